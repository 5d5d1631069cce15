/*
 * Swaps nodes for new ones of another node class and hands their arcs over. ConvertNodes goes
 * through the selection; for each fitting node CheckEdgeRequirementofNode asks the net class about
 * its arcs, ConvertNode builds the replacement and moves the arcs and their lines onto it, and
 * only then is the old node unlisted and deleted. That order is essential, because the old node
 * and its graphics are read until ConvertNode returns. A refused node stays and the run goes on
 * with the next one.
 */
#include "kr_ds/tools/KR_DS_ConvertNodes.h"

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_ds/netclasses/KR_DS_SimpleGraph.h"
#include "kr_gr/KR_GR_Canvas.h"
#include "kr_gr/KR_GR_Edge.h"
#include "kr_gr/KR_Graphic.h"
#include "ogl/ogl.h"

namespace {

// Takes the graphic's shape and those of its children off whatever canvas shows them.
void RemoveGraphicFromCanvas(KR_Graphic* p_pcGraphic) {
  for (KR_Graphic* l_pcChild : *p_pcGraphic->GetGraphicChildren()) RemoveGraphicFromCanvas(l_pcChild);
  p_pcGraphic->RemoveFromCanvas();
}

// Moves one end of the edge's graphics from the old node's graphics to the new node's at the
// same place in the list.
void MoveEnds(KR_DS_Edge* p_pcEdge, const std::vector<KR_Graphic*>& p_vOld,
              const std::vector<KR_Graphic*>& p_vNew, bool p_bSource) {
  // An edge can have several graphics, so each line is looked at on its own. If its end is
  // p_vOld[2], it is joined to p_vNew[2]; a line whose end is not found in p_vOld keeps that end.
  for (KR_Graphic* l_pcGraphic : *p_pcEdge->GetGraphics()) {
    auto* l_pcLine = dynamic_cast<KR_GR_Edge*>(l_pcGraphic);
    if (!l_pcLine) continue;
    KR_Graphic* l_pcEnd = p_bSource ? l_pcLine->GetSource() : l_pcLine->GetTarget();
    for (size_t i = 0; i < p_vOld.size() && i < p_vNew.size(); ++i)
      if (p_vOld[i] == l_pcEnd) {
        p_bSource ? l_pcLine->SetSource(p_vNew[i]) : l_pcLine->SetTarget(p_vNew[i]);
        break;
      }
  }
}

wxString NameOf(KR_Data* p_pcElement) {
  KR_DS_Attribute* l_pcName = p_pcElement->GetFirstAttributeByType(KR_ATTRIBUTE_NAME);
  return l_pcName ? l_pcName->GetValueString() : wxString();
}

}  // namespace

wxString KR_DS_ConvertNodes::GetSelectedType(const wxString& p_sClass) {
  // The search respects case: "Continuous Place" gives "Place", but "place" gives "None".
  for (const wxChar* l_pchType : {wxT("Place"), wxT("Transition"), wxT("Edge")})
    if (p_sClass.Contains(l_pchType)) return l_pchType;
  return wxT("None");
}

std::vector<wxString> KR_DS_ConvertNodes::GetPossibleConversionType(const wxString& p_sSourceClass,
                                                                    const wxString& p_sType) const {
  std::vector<wxString> l_vOffered;
  if (!m_pcGraph) return l_vOffered;
  // The source class is ruled out by its internal name, while the type word and the coarse names
  // are matched against the display name; p_sSourceClass must therefore not be a display name. The
  // prototype test also drops classes whose nodes are coarse under another display name.
  for (KR_DS_Nodeclass* l_pcClass : *m_pcGraph->GetNodeclasses()) {
    const wxString l_sDisplay = l_pcClass->GetDisplayName();
    if (l_sDisplay.Contains(p_sType) && l_pcClass->GetName() != p_sSourceClass &&
        l_sDisplay != KR_DS_COARSE_PLACE && l_sDisplay != KR_DS_COARSE_TRANSITION &&
        !(l_pcClass->GetPrototype() && l_pcClass->GetPrototype()->GetCoarse()))
      l_vOffered.push_back(l_sDisplay);
  }
  return l_vOffered;
}

bool KR_DS_ConvertNodes::CheckEdgeRequirementofNode(KR_DS_Node* p_pcNode,
                                                    KR_DS_Nodeclass* p_pcTarget) {
  KR_DS_Netclass* l_pcNetclass = m_pcGraph ? m_pcGraph->GetNetclass() : nullptr;
  KR_CHECK_POINTER(l_pcNetclass, return false);
  // The prototype stands in for the replacement, so the answer is known before anything is created
  // or changed. It takes the node's end of each arc, while the edge's own node is passed for the
  // other end. One refused arc refuses the node; a node without arcs passes.
  KR_DS_Node* l_pcPrototype = p_pcTarget->GetPrototype();
  KR_CHECK_POINTER(l_pcPrototype, return false);
  for (KR_DS_Edge* l_pcEdge : *p_pcNode->GetSourceEdges())
    if (!KR_DS_SimpleGraph::AllowsEdge(l_pcNetclass, l_pcEdge, l_pcEdge->GetEdgeclass(),
                                       l_pcPrototype, l_pcEdge->GetTarget()))
      return false;
  for (KR_DS_Edge* l_pcEdge : *p_pcNode->GetTargetEdges())
    if (!KR_DS_SimpleGraph::AllowsEdge(l_pcNetclass, l_pcEdge, l_pcEdge->GetEdgeclass(),
                                       l_pcEdge->GetSource(), l_pcPrototype))
      return false;
  return true;
}

KR_DS_Node* KR_DS_ConvertNodes::ConvertNode(KR_DS_Node* p_pcOld, KR_DS_Nodeclass* p_pcTarget,
                                            bool p_bCopyGraphics) {
  KR_GraphicList* l_plOld = p_pcOld->GetGraphics();
  // The first graphic decides the net in which the replacement is created, so a node without
  // graphics cannot be converted.
  KR_CHECK_BOOL(!l_plOld->empty(), return nullptr);
  KR_DS_Node* l_pcNew = p_pcTarget->NewElement(l_plOld->front()->GetNetnumber());
  if (!l_pcNew) return nullptr;
  KR_GraphicList* l_plNew = l_pcNew->GetGraphics();
  KR_CHECK_BOOL(!l_plNew->empty(), return nullptr);
  for (KR_DS_Attribute* l_pcAttr : *p_pcOld->GetAttributes())
    if (KR_DS_Attribute* l_pcTo = l_pcNew->GetAttribute(l_pcAttr->GetName())) {
      // Attributes of one name may differ in kind between classes (a discrete marking and a
      // continuous one); the value then goes over as its text.
      if (!l_pcTo->CopyValueFrom(l_pcAttr)) l_pcTo->SetValueString(l_pcAttr->GetValueString(), false);
      l_pcTo->SetShow(l_pcAttr->GetShow());
    }
  // The two vectors run in step, old drawing i beside new drawing i; MoveEnds relies on that
  // pairing.
  std::vector<KR_Graphic*> l_vOld(l_plOld->begin(), l_plOld->end());
  std::vector<KR_Graphic*> l_vNew;
  for (size_t i = 0; i < l_vOld.size(); ++i) {
    KR_Graphic* l_pcOld = l_vOld[i];
    KR_Graphic* l_pcGraphic;
    // The new node already brings a graphic, which is reused for the first old drawing; each
    // further one is made in its own net. A node drawn in nets 1, 4 and 4 ends with drawings in 1,
    // 4 and 4 again.
    if (i == 0) {
      l_pcGraphic = l_plNew->front();
      l_pcGraphic->SetNetnumber(l_pcOld->GetNetnumber(), l_pcGraphic->GetNetnumber());
    } else {
      l_pcGraphic = l_pcNew->NewGraphicInSubnet(l_pcOld->GetNetnumber());
      KR_CHECK_POINTER(l_pcGraphic, return l_pcNew);
    }
    l_vNew.push_back(l_pcGraphic);
    // Brush and pen go over only on request and only where the old drawing has them. Size,
    // position and offsets go over in either case.
    if (p_bCopyGraphics) {
      if (l_pcOld->GetBrush()) {
        l_pcGraphic->SetBrush(l_pcOld->GetBrush());
        l_pcGraphic->SetBrushSet(true);
      }
      if (l_pcOld->GetPen()) {
        l_pcGraphic->SetPen(l_pcOld->GetPen());
        l_pcGraphic->SetPenSet(true);
      }
    }
    l_pcGraphic->SetHeight(l_pcOld->GetHeight());
    l_pcGraphic->SetWidth(l_pcOld->GetWidth());
    l_pcGraphic->SetPosX(l_pcOld->GetPosX());
    l_pcGraphic->SetPosY(l_pcOld->GetPosY());
    l_pcGraphic->SetOffsetX(l_pcOld->GetOffsetX());
    l_pcGraphic->SetOffsetY(l_pcOld->GetOffsetY());
    // Child graphics are paired by their order. The walk stops at the shorter list, so surplus
    // children of the new drawing keep their own places.
    auto l_itOld = l_pcOld->GetGraphicChildren()->begin();
    auto l_itNew = l_pcGraphic->GetGraphicChildren()->begin();
    for (; l_itOld != l_pcOld->GetGraphicChildren()->end() &&
           l_itNew != l_pcGraphic->GetGraphicChildren()->end();
         ++l_itOld, ++l_itNew) {
      (*l_itNew)->SetPosX((*l_itOld)->GetPosX());
      (*l_itNew)->SetPosY((*l_itOld)->GetPosY());
      (*l_itNew)->SetOffsetX((*l_itOld)->GetOffsetX());
      (*l_itNew)->SetOffsetY((*l_itOld)->GetOffsetY());
    }
    // The new drawing goes where the old one was shown: the canvas of its own net.
    if (KR_GR_Canvas* l_pcCanvas = KR_GR_Canvas::OfShape(l_pcOld->GetPrimitive()))
      l_pcGraphic->AddToCanvas(KR_GR_Canvas::ToWindow(l_pcCanvas), l_pcOld->GetPosX(),
                               l_pcOld->GetPosY(), 0);
  }
  // The lists are copied because the originals are emptied before the edges are handed on; the old
  // node then lists no edge when ConvertNodes deletes it. An edge from the node to itself is in
  // both copies and has one end moved by each loop.
  const KR_EdgeList l_lOut = *p_pcOld->GetSourceEdges();
  const KR_EdgeList l_lIn = *p_pcOld->GetTargetEdges();
  p_pcOld->GetSourceEdges()->clear();
  p_pcOld->GetTargetEdges()->clear();
  for (KR_DS_Edge* l_pcEdge : l_lOut) {
    l_pcNew->AddSourceEdge(l_pcEdge);
    MoveEnds(l_pcEdge, l_vOld, l_vNew, true);
  }
  for (KR_DS_Edge* l_pcEdge : l_lIn) {
    l_pcNew->AddTargetEdge(l_pcEdge);
    MoveEnds(l_pcEdge, l_vOld, l_vNew, false);
  }
  // Every old drawing leaves its canvas, not only the first: a logical node is drawn in
  // several places and a shape left behind would outlive its graphic.
  for (KR_Graphic* l_pcOld : l_vOld) RemoveGraphicFromCanvas(l_pcOld);
  return l_pcNew;
}

bool KR_DS_ConvertNodes::ConvertNodes(const std::vector<KR_Data*>& p_vElements,
                                      const wxString& p_sSourceClass,
                                      const wxString& p_sTargetDisplay, bool p_bCopyGraphics,
                                      std::vector<wxString>* p_pvConverted) {
  KR_CHECK_POINTER(m_pcGraph, return false);
  KR_DS_Nodeclass* l_pcTarget = m_pcGraph->GetNodeclassByDisplayedName(p_sTargetDisplay);
  KR_DS_Nodeclass* l_pcSource = m_pcGraph->GetNodeclass(p_sSourceClass);
  KR_CHECK_POINTER(l_pcTarget, return false);
  KR_CHECK_POINTER(l_pcSource, return false);
  // Pointers to converted nodes in p_vElements are dead after this loop: the caller must not
  // follow them, and a node may be listed only once.
  for (KR_Data* l_pcElement : p_vElements) {
    auto* l_pcNode = dynamic_cast<KR_DS_Node*>(l_pcElement);
    // Only the class the conversion was offered for; a coarse node would lose its subnet.
    if (!l_pcNode || l_pcNode->GetNodeclass() != l_pcSource || l_pcNode->GetCoarse()) continue;
    const wxString l_sName = NameOf(l_pcNode);
    if (!CheckEdgeRequirementofNode(l_pcNode, l_pcTarget)) {
      const wxString l_sText = wxT("Can not convert this node (") + l_sName +
                               wxT("). This type of conversion is not allowed\n");
      KR_LOGERROR_(l_sText);
      KR_MESSAGEBOX(l_sText, wxT("Error"), wxOK | wxICON_ERROR);
      continue;
    }
    KR_DS_Node* l_pcNew = ConvertNode(l_pcNode, l_pcTarget, p_bCopyGraphics);
    if (!l_pcNew) continue;
    if (p_pvConverted) p_pvConverted->push_back(l_sName);
    // Unlisting comes before the delete so that the class does not list a destroyed node.
    l_pcSource->RemoveElement(l_pcNode);
    delete l_pcNode;
    l_pcNew->Update(false);
  }
  // True says that the run was made, not that a node was converted; p_pvConverted tells that.
  return true;
}

void KR_DS_ConvertNodes::ShowConversionMessage(const std::vector<wxString>& p_vNames,
                                               const wxString& p_sFrom, const wxString& p_sTo) {
  if (p_vNames.empty()) return;
  wxString l_sText = wxT("The following elements have been converted from ") + p_sFrom +
                     wxT(" to ") + p_sTo;
  for (const wxString& l_sName : p_vNames) l_sText << wxT("\n") << l_sName;
  KR_LOGMESSAGE_(l_sText + wxT("\n"));
  KR_MESSAGEBOX(l_sText, wxT("Notice"), wxOK | wxICON_INFORMATION);
}
