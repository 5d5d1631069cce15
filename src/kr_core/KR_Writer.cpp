/*
 * Walks a graph depth first: its netclass, then its classes, their elements, each element's
 * attributes and at last the graphics. Write() starts the walk, and WriteData() starts it anew for
 * the graph behind a coarse element, so the methods call each other recursively. Enter() and
 * Leave() bracket each graph, and m_vWriting decides which graphs may not be entered again. The
 * methods here only visit and read the parts.
 */
#include "kr_core/KR_Writer.h"

#include <wx/brush.h>
#include <wx/pen.h>

#include <algorithm>

#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/extensions/KR_DS_Coarse.h"
#include "kr_gr/KR_GR_Edge.h"
#include "ogl/ogl.h"

namespace {

// Pure red gives "255,0,0". The alpha value is left out, so colours that differ only in it give
// the same text.
wxString ColourText(const wxColour& p_cColour) {
  return wxString::Format(wxT("%d,%d,%d"), int(p_cColour.Red()), int(p_cColour.Green()),
                          int(p_cColour.Blue()));
}

}  // namespace

bool KR_Writer::WriteNetclass(KR_DS_Netclass* p_pcNetclass) { return true; }

// Nodes come before edges, and edges before metadata. The results of the single classes are not
// looked at: one that fails does not stop the others, and true says only that the graph was there.
bool KR_Writer::WriteClasses(KR_DS_Graph* p_pcGraph) {
  KR_CHECK_POINTER(p_pcGraph, return false);
  for (KR_DS_Nodeclass* l_pcClass : *p_pcGraph->GetNodeclasses()) WriteNodeclass(l_pcClass);
  for (KR_DS_Edgeclass* l_pcClass : *p_pcGraph->GetEdgeclasses()) WriteEdgeclass(l_pcClass);
  for (KR_DS_Metadataclass* l_pcClass : *p_pcGraph->GetMetadataclasses())
    WriteMetadataclass(l_pcClass);
  return true;
}

bool KR_Writer::WriteNodeclass(KR_DS_Nodeclass* p_pcClass) {
  KR_CHECK_POINTER(p_pcClass, return false);
  for (KR_DS_Node* l_pcNode : *p_pcClass->GetElements()) WriteNode(l_pcNode);
  return true;
}

bool KR_Writer::WriteEdgeclass(KR_DS_Edgeclass* p_pcClass) {
  KR_CHECK_POINTER(p_pcClass, return false);
  for (KR_DS_Edge* l_pcEdge : *p_pcClass->GetElements()) WriteEdge(l_pcEdge);
  return true;
}

bool KR_Writer::WriteMetadataclass(KR_DS_Metadataclass* p_pcClass) {
  KR_CHECK_POINTER(p_pcClass, return false);
  for (KR_DS_Metadata* l_pcMetadata : *p_pcClass->GetElements()) WriteMetadata(l_pcMetadata);
  return true;
}

bool KR_Writer::WriteNode(KR_DS_Node* p_pcNode) { return WriteElement(p_pcNode); }

bool KR_Writer::WriteEdge(KR_DS_Edge* p_pcEdge) { return WriteElement(p_pcEdge); }

bool KR_Writer::WriteMetadata(KR_DS_Metadata* p_pcMetadata) { return WriteElement(p_pcMetadata); }

// Attributes go first, then the element's own subnet and graphics. An element without an attribute
// list returns false before WriteData(), so its graphics are not visited either.
bool KR_Writer::WriteElement(KR_Data* p_pcElement) {
  KR_CHECK_POINTER(p_pcElement, return false);
  KR_AttributeList* l_plAttributes = p_pcElement->GetAttributes();
  KR_CHECK_POINTER(l_plAttributes, return false);
  for (KR_DS_Attribute* l_pcAttr : *l_plAttributes) WriteAttribute(l_pcAttr);
  return WriteData(p_pcElement);
}

// An attribute takes the same path through WriteData() as its element, which is how its own
// graphics are reached.
bool KR_Writer::WriteAttribute(KR_DS_Attribute* p_pcAttr) {
  KR_CHECK_POINTER(p_pcAttr, return false);
  p_pcAttr->GetValueString();
  return WriteData(p_pcAttr);
}

bool KR_Writer::WriteData(KR_Data* p_pcData) {
  KR_CHECK_POINTER(p_pcData, return false);
  // The subnet is walked completely before the graphics of the element that holds it. Enter() and
  // Leave() have to stay paired around the walk, since it can come back here for a deeper subnet.
  if (KR_DS_Graph* l_pcForeign = GetForeignGraph(p_pcData)) {
    Enter(l_pcForeign);
    WriteNetclass(l_pcForeign->GetNetclass());
    WriteClasses(l_pcForeign);
    Leave();
  }
  // A missing list counts as no graphics and is no failure.
  if (KR_GraphicList* l_plGraphics = p_pcData->GetGraphics())
    for (KR_Graphic* l_pcGraphic : *l_plGraphics) WriteGraphic(l_pcGraphic);
  return true;
}

bool KR_Writer::WriteGraphic(KR_Graphic* p_pcGraphic) {
  KR_CHECK_POINTER(p_pcGraphic, return false);
  // The type value is what justifies the static_cast. Edge graphics leave here and so do not reach
  // WriteColourInformation().
  if (p_pcGraphic->GetGraphicType() == KR_GRAPHIC_EDGE)
    return WriteEdgeGraphic(static_cast<KR_GR_Edge*>(p_pcGraphic));
  WriteColourInformation(p_pcGraphic);
  return true;
}

bool KR_Writer::WriteEdgeGraphic(KR_GR_Edge* p_pcGraphic) {
  KR_CHECK_POINTER(p_pcGraphic, return false);
  // The cast gives null for a missing primitive as well as for one that is no line; both skip the
  // points and still return true.
  auto* l_pcLine = dynamic_cast<wxLineShape*>(p_pcGraphic->GetPrimitive());
  if (wxRealPointList* l_plPoints = l_pcLine ? l_pcLine->GetLineControlPoints() : nullptr)
    for (wxRealPointList::compatibility_iterator l_it = l_plPoints->GetFirst(); l_it; l_it = l_it->GetNext())
      l_it->GetData();
  return true;
}

bool KR_Writer::Write(KR_DS_Graph* p_pcGraph, const wxString& p_sFile) {
  KR_CHECK_POINTER(p_pcGraph, return false);
  KR_CHECK_BOOL((!p_sFile.IsEmpty()), return false);
  // Set only for the length of the walk; the two checks above return before it is touched.
  m_pcGraph = p_pcGraph;
  Enter(p_pcGraph);
  WriteNetclass(p_pcGraph->GetNetclass());
  WriteClasses(p_pcGraph);
  Leave();
  m_pcGraph = nullptr;
  // The walk's own results are dropped on the way up, so the error state alone decides the
  // outcome.
  return !IsError();
}

// Both texts are cleared first, so an empty one means that the default applies, also for a null
// graphic. The two text pointers themselves must not be null.
void KR_Writer::ColourTexts(KR_Graphic* p_pcGraphic, wxString* p_psPen, wxString* p_psBrush) {
  p_psPen->Clear();
  p_psBrush->Clear();
  if (!p_pcGraphic) return;
  // A pen or brush is the graphic's own when it differs from the class's default.
  const wxPen* l_pcPen = p_pcGraphic->GetOwnPen();
  // Without a default, an own pen always counts. The comparison covers the whole pen, not just its
  // colour: one that differs only in width still yields its colour text.
  if (l_pcPen && (!p_pcGraphic->GetDefaultPen() || *l_pcPen != *p_pcGraphic->GetDefaultPen()))
    *p_psPen = ColourText(l_pcPen->GetColour());
  const wxBrush* l_pcBrush = p_pcGraphic->GetOwnBrush();
  if (l_pcBrush && (!p_pcGraphic->GetDefaultBrush() || *l_pcBrush != *p_pcGraphic->GetDefaultBrush()))
    *p_psBrush = ColourText(l_pcBrush->GetColour());
}

void KR_Writer::WriteColourInformation(KR_Graphic* p_pcGraphic) {
  wxString l_sPen, l_sBrush;
  ColourTexts(p_pcGraphic, &l_sPen, &l_sBrush);
}

// Gives the graph behind a coarse element, or null when there is none or when it is already in
// m_vWriting. The second case ends the recursion where a subnet leads back to a graph on that
// list; without it WriteData() would descend forever.
KR_DS_Graph* KR_Writer::GetForeignGraph(KR_Data* p_pcData) const {
  KR_DS_Coarse* l_pcCoarse = p_pcData ? p_pcData->GetCoarse() : nullptr;
  KR_DS_Graph* l_pcGraph = l_pcCoarse ? l_pcCoarse->GetGraph() : nullptr;
  if (!l_pcGraph || std::find(m_vWriting.begin(), m_vWriting.end(), l_pcGraph) != m_vWriting.end())
    return nullptr;
  return l_pcGraph;
}
