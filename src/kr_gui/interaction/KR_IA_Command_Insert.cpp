/*
 * Merges processed nodes and edges into the target net and draws what is new on its canvas. Do
 * walks the processed list in order: edges are noted, and each node is matched or created, then
 * joined to the edge source by way of Connect. Edge source, position and marking belong to the
 * active command that FindTwin looks up by file names and command name. A run therefore starts
 * from the twin's edge source and hands the last node and the position back to it at the end,
 * which lets the next run continue from there.
 */
#include "kr_gui/interaction/KR_IA_Command_Insert.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <climits>
#include <vector>

#include "kr_core/KR_UserServices.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_gr/KR_GR_Edge.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/commands/KR_CMD_ColorizeGraphic.h"
#include "kr_gui/interaction/KR_IA_Manager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "ogl/ogl.h"

wxBEGIN_EVENT_TABLE(KR_IA_Command_Insert, wxEvtHandler)
wxEND_EVENT_TABLE()

namespace {

int PositionRule(int p_nValue) { return p_nValue < 0 ? 50 : p_nValue; }
// Both bounds are accepted: -500 and 500 stay as they are, while 501 becomes 50 and is not clamped
// to 500.
int OffsetRule(int p_nValue) { return p_nValue < -500 || p_nValue > 500 ? 50 : p_nValue; }

}  // namespace

KR_IA_Command_Insert::KR_IA_Command_Insert()
    : KR_IA_Command(KR_IA_CMD_INSERT, wxT("Command: Insert <Default Name>"), true, true) {}

KR_IA_Command_Insert::KR_IA_Command_Insert(const wxString& p_sName, int p_nPosX, int p_nPosY,
                                           int p_nOffsetX, int p_nOffsetY, bool p_bConfigurable,
                                           bool p_bCanUndo)
    : KR_IA_Command(KR_IA_CMD_INSERT, p_sName, p_bConfigurable, p_bCanUndo) {
  SetPosition(p_nPosX, p_nPosY);
  SetOffset(p_nOffsetX, p_nOffsetY);
}

KR_IA_Command_Insert::~KR_IA_Command_Insert() { delete m_pcMarking; }

void KR_IA_Command_Insert::SetPosition(int p_nX, int p_nY) {
  m_nPosX = PositionRule(p_nX);
  m_nPosY = PositionRule(p_nY);
}

void KR_IA_Command_Insert::SetOffset(int p_nX, int p_nY) {
  m_nOffsetX = OffsetRule(p_nX);
  m_nOffsetY = OffsetRule(p_nY);
}

KR_IA_Command* KR_IA_Command_Insert::Copy(bool p_bBind) {
  auto* l_pcCopy = new KR_IA_Command_Insert(GetName(), m_nPosX, m_nPosY, m_nOffsetX, m_nOffsetY,
                                            GetConfigurable(), CanUndo());
  // Taken from the active command, not from this object's own field, which may be out of date. The
  // fields are set directly and not through SetEdgeSource, so copying recolours nothing, and the
  // marking stays with its single owner.
  KR_Graphic* l_pcSource = GetEdgeSource();
  l_pcCopy->m_pcEdgeSource = l_pcSource;
  l_pcCopy->m_cEdgeSourceRef = KR_CMD_GraphicRef(l_pcSource);
  l_pcCopy->m_cMarkerColour = m_cMarkerColour;
  l_pcCopy->m_sLabelAttribute = m_sLabelAttribute;
  return CopyBase(l_pcCopy, p_bBind);
}

// The lookup key is source file, target file and name, so a command finds its twin only while all
// three agree. The cast yields null when the command found is of another kind.
KR_IA_Command_Insert* KR_IA_Command_Insert::FindTwin() {
  KR_IA_Manager* l_pcManager = KR_IA_Manager::GetApplicationManager();
  if (!l_pcManager) return nullptr;
  return dynamic_cast<KR_IA_Command_Insert*>(l_pcManager->GetActiveCommand(
      l_pcManager->GetFilenameFromGraph(GetSourceGraph()),
      l_pcManager->GetFilenameFromGraph(GetTargetGraph()), GetName()));
}

KR_Graphic* KR_IA_Command_Insert::OwnEdgeSource() {
  if (!m_pcEdgeSource) return nullptr;
  // m_pcEdgeSource is only tested for null and not dereferenced, because its graphic may be gone;
  // the graphic itself comes from the reference.
  KR_Graphic* l_pcGraphic = m_cEdgeSourceRef.GetGraphic();
  KR_Data* l_pcNode = l_pcGraphic ? l_pcGraphic->GetParent() : nullptr;
  KR_ElementClass* l_pcClass = l_pcNode ? l_pcNode->GetClassObject() : nullptr;
  // A deleted (or hidden) node has left the net's class for the edit command's holding graph.
  if (!l_pcClass || !GetTargetGraph() || l_pcClass->GetParentGraph() != GetTargetGraph() ||
      l_pcNode->GetElementType() != KR_ELEMENT_NODE) {
    m_pcEdgeSource = nullptr;
    m_cEdgeSourceRef = KR_CMD_GraphicRef(static_cast<KR_Graphic*>(nullptr));
    return nullptr;
  }
  return l_pcGraphic;
}

KR_Graphic* KR_IA_Command_Insert::GetEdgeSource() {
  KR_IA_Command_Insert* l_pcTwin = FindTwin();
  if (!l_pcTwin) return nullptr;
  // The active command finds itself here, which ends the recursion; a copy goes one step further
  // and asks its twin.
  if (l_pcTwin == this) return OwnEdgeSource();
  return l_pcTwin->GetEdgeSource();
}

void KR_IA_Command_Insert::SetEdgeSource(KR_Graphic* p_pcGraphic, bool p_bMark) {
  m_pcEdgeSource = p_pcGraphic;
  m_cEdgeSourceRef = KR_CMD_GraphicRef(p_pcGraphic);
  if (!p_pcGraphic || !p_bMark || m_cMarkerColour == wxNullColour) return;
  // The old marking is undone before the new one is made, so that marking the same graphic again
  // starts from its own colour and not from the marker colour.
  if (m_pcMarking) {
    m_pcMarking->Undo();
    delete m_pcMarking;
  }
  m_pcMarking = new KR_CMD_ColorizeGraphic(p_pcGraphic, m_cMarkerColour, m_cMarkerColour);
  m_pcMarking->Do();
}

// Names are compared without the marker prefix, so "#IA#VALUE#Weight" is checked against the
// node's "Weight". A node that lacks a listed attribute does not match. With a null or empty list
// nothing can fail, and the first node of the class is returned.
KR_DS_Node* KR_IA_Command_Insert::FindNode(KR_DS_Nodeclass* p_pcClass,
                                           const std::list<KR_DS_Attribute*>* p_plAttrs) {
  if (!p_pcClass) return nullptr;
  const wxString l_sValueMarker = KR_IA_MARKER_VALUE;
  for (KR_DS_Node* l_pcNode : *p_pcClass->GetElements()) {
    bool l_bMatch = true;
    if (p_plAttrs)
      for (KR_DS_Attribute* l_pcAttr : *p_plAttrs) {
        wxString l_sName = l_pcAttr->GetName();
        if (l_sName.StartsWith(l_sValueMarker)) l_sName = l_sName.Mid(l_sValueMarker.length());
        KR_DS_Attribute* l_pcPartner = l_pcNode->GetAttribute(l_sName);
        if (!l_pcPartner || !KR_IA_DataProcessor::EqualValues(l_pcAttr, l_pcPartner, false)) {
          l_bMatch = false;
          break;
        }
      }
    if (l_bMatch) return l_pcNode;
  }
  return nullptr;
}

// Direction counts: an edge from B to A does not answer for A to B. A source that is not a node
// has no list of outgoing edges to search, so for it the edges of the class are walked.
bool KR_IA_Command_Insert::FindEdge(KR_DS_Edgeclass* p_pcClass, KR_Data* p_pcSource,
                                    KR_Data* p_pcTarget) {
  if (!p_pcClass || !p_pcSource || !p_pcTarget) return false;
  // A node knows the edges that leave it: no walk over every edge of the class.
  if (auto* l_pcNode = dynamic_cast<KR_DS_Node*>(p_pcSource)) {
    for (KR_DS_Edge* l_pcEdge : *l_pcNode->GetSourceEdges())
      if (l_pcEdge->GetTarget() == p_pcTarget && l_pcEdge->GetEdgeclass() == p_pcClass) return true;
    return false;
  }
  for (KR_DS_Edge* l_pcEdge : *p_pcClass->GetElements())
    if (l_pcEdge->GetSource() == p_pcSource && l_pcEdge->GetTarget() == p_pcTarget) return true;
  return false;
}

// Nothing is created when the target graph lacks the edge class, when such an edge already runs
// from the source to the node, or when the net class does not permit it. The duplicate test is
// what keeps a repeated run from adding parallel edges.
void KR_IA_Command_Insert::Connect(KR_Graphic* p_pcSource, KR_DS_Node* p_pcNode,
                                   KR_Graphic* p_pcNodeGraphic, KR_Data* p_pcEdgeElement,
                                   int p_nEdgesBetween, unsigned p_nNet, KR_GUI_Canvas* p_pcCanvas) {
  KR_DS_Graph* l_pcGraph = GetTargetGraph();
  KR_DS_Edgeclass* l_pcClass = l_pcGraph->GetEdgeclass(p_pcEdgeElement->GetClassName());
  if (!l_pcClass || !p_pcNodeGraphic) return;
  KR_Data* l_pcFrom = p_pcSource->GetParent();
  if (FindEdge(l_pcClass, l_pcFrom, p_pcNode)) return;
  if (!l_pcGraph->GetNetclass() ||
      !l_pcGraph->GetNetclass()->EdgeRequirement(l_pcClass, l_pcFrom, p_pcNode))
    return;
  KR_DS_Edge* l_pcEdge = l_pcClass->NewElement(p_nNet, p_pcSource, p_pcNodeGraphic);
  if (!l_pcEdge) return;
  const wxString l_sValueMarker = KR_IA_MARKER_VALUE;
  if (KR_AttributeList* l_plAttrs = p_pcEdgeElement->GetAttributes())
    for (KR_DS_Attribute* l_pcMarker : *l_plAttrs) {
      if (!l_pcMarker->GetName().StartsWith(l_sValueMarker)) continue;
      // Marker values are taken over only when exactly one edge preceded the node. With any other
      // count no single value describes the connection, so the marked attributes are set to "?".
      if (KR_DS_Attribute* l_pcAttr =
              l_pcEdge->GetAttribute(l_pcMarker->GetName().Mid(l_sValueMarker.length())))
        l_pcAttr->SetValueString(p_nEdgesBetween == 1 ? l_pcMarker->GetValueString() : wxT("?"),
                                 true);
    }
  // A loop would have both ends at the same point, so it is bent out to the right of the node. For
  // a node at (100,100), 40 wide and 20 high, the points are (100,100), (135,90), (150,100),
  // (135,110) and (100,100).
  if (l_pcFrom == p_pcNode) {
    const double l_nX = p_pcNodeGraphic->GetPosX(), l_nY = p_pcNodeGraphic->GetPosY();
    const double l_nW = p_pcNodeGraphic->GetWidth() / 2, l_nH = p_pcNodeGraphic->GetHeight() / 2;
    for (KR_Graphic* l_pcGraphic : *l_pcEdge->GetGraphics()) {
      auto* l_pcEdgeGraphic = dynamic_cast<KR_GR_Edge*>(l_pcGraphic);
      if (!l_pcEdgeGraphic) continue;
      wxRealPointList l_lPoints;
      const wxRealPoint l_aPoints[] = {{l_nX, l_nY},
                                       {l_nX + l_nW + 15, l_nY - l_nH},
                                       {l_nX + l_nW + 30, l_nY},
                                       {l_nX + l_nW + 15, l_nY + l_nH},
                                       {l_nX, l_nY}};
      std::vector<wxRealPoint> l_vPoints(std::begin(l_aPoints), std::end(l_aPoints));
      // The list receives addresses of the vector's elements, so the vector must neither grow nor
      // go away before SetControlPoints returns.
      for (wxRealPoint& l_rPoint : l_vPoints) l_lPoints.Append(&l_rPoint);
      l_pcEdgeGraphic->SetControlPoints(&l_lPoints, 0.0);
    }
  }
  l_pcEdge->ShowOnCanvas(p_pcCanvas, false, -1.0, -1.0, 0);
}

bool KR_IA_Command_Insert::Do(KR_IA_DataList* p_plElements) {
  KR_IA_DataList* l_plList = DoDataProcessing(p_plElements);
  if (!l_plList || l_plList->empty()) return false;
  KR_DS_Graph* l_pcGraph = GetTargetGraph();
  m_pcDoc = KR_MDI_Doc::FindDocument(l_pcGraph);
  auto* l_pcCanvas =
      m_pcDoc ? dynamic_cast<KR_GUI_Canvas*>(m_pcDoc->GetDiagram()->GetCanvas()) : nullptr;
  if (!l_pcCanvas) return false;
  const unsigned l_nNet = l_pcCanvas->GetNetnumber();
  // Read once before the loop: all nodes of this run are joined to the same source, not chained to
  // one another.
  KR_Graphic* l_pcSource = GetEdgeSource();
  KR_Data* l_pcLastEdge = nullptr;
  int l_nEdges = 0;
  KR_Graphic* l_pcLastNode = nullptr;
  const wxString l_sValueMarker = KR_IA_MARKER_VALUE;
  for (KR_Data* l_pcElement : *l_plList) {
    // An edge must come before its node in the list. It is only noted here, and Connect later uses
    // the class and markers of the last one seen.
    if (l_pcElement->GetElementType() == KR_ELEMENT_EDGE) {
      l_pcLastEdge = l_pcElement;
      ++l_nEdges;
      continue;
    }
    if (l_pcElement->GetElementType() != KR_ELEMENT_NODE) continue;
    KR_DS_Nodeclass* l_pcClass = l_pcGraph->GetNodeclass(l_pcElement->GetClassName());
    if (!l_pcClass) {
      l_nEdges = 0;
      continue;
    }
    // A node that is found keeps its place and values and does not use up a position.
    KR_DS_Node* l_pcNode = FindNode(l_pcClass, l_pcElement->GetAttributes());
    if (!l_pcNode) {
      l_pcNode = l_pcClass->NewElement(l_nNet, nullptr);
      if (!l_pcNode) {
        l_nEdges = 0;
        continue;
      }
      if (KR_AttributeList* l_plAttrs = l_pcElement->GetAttributes())
        for (KR_DS_Attribute* l_pcMarker : *l_plAttrs)
          if (l_pcMarker->GetName().StartsWith(l_sValueMarker))
            if (KR_DS_Attribute* l_pcAttr =
                    l_pcNode->GetAttribute(l_pcMarker->GetName().Mid(l_sValueMarker.length())))
              l_pcAttr->SetValueString(l_pcMarker->GetValueString(), true);
      // The offset is added before drawing, so with start and offset both at 50 the first two new
      // nodes land at (100,100) and (150,150). SetPosition also catches a negative sum: 20 with
      // offset -50 gives -30, which becomes 50.
      SetPosition(m_nPosX + m_nOffsetX, m_nPosY + m_nOffsetY);
      l_pcNode->ShowOnCanvas(l_pcCanvas, false, m_nPosX, m_nPosY, 0);
    }
    KR_GraphicList l_lGraphics;
    l_pcNode->GetGraphicsInNet(&l_lGraphics, l_nNet, KR_ELEMENT_NODE);
    if (!l_lGraphics.empty()) l_pcLastNode = l_lGraphics.front();
    // The source must be drawn on this very canvas; otherwise the node stays unconnected.
    if (l_pcLastEdge && l_pcSource && l_pcSource->GetPrimitive() &&
        l_pcSource->GetPrimitive()->GetCanvas() == l_pcCanvas)
      Connect(l_pcSource, l_pcNode, l_pcLastNode, l_pcLastEdge, l_nEdges, l_nNet, l_pcCanvas);
    // The count covers only the edges since the previous node, which is why the early exits above
    // reset it too.
    l_nEdges = 0;
  }
  // Written back only now, so the source used in the loop does not change midway. If no node had a
  // graphic, null is passed and the twin forgets its edge source.
  if (KR_IA_Command_Insert* l_pcTwin = FindTwin()) {
    l_pcTwin->SetEdgeSource(l_pcLastNode, true);
    l_pcTwin->SetPosition(m_nPosX, m_nPosY);
  }
  m_pcDoc->Refresh();
  // Released last, because the loop reads attributes from these elements and l_pcLastEdge points
  // to one of them.
  for (KR_Data* l_pcElement : *l_plList) KR_IA_DataProcessor::ReleaseData(l_pcElement, true, false);
  return true;
}

bool KR_IA_Command_Insert::Undo() {
  if (m_cMarkerColour == wxNullColour) return true;
  KR_IA_Command_Insert* l_pcTwin = FindTwin();
  // Do placed the marking on the twin, so it is removed there and not on this copy. Clearing the
  // pointer keeps a later SetEdgeSource from undoing a deleted command.
  if (l_pcTwin && l_pcTwin->m_pcMarking) {
    l_pcTwin->m_pcMarking->Undo();
    delete l_pcTwin->m_pcMarking;
    l_pcTwin->m_pcMarking = nullptr;
  }
  return true;
}

void KR_IA_Command_Insert::AddToConfigDialog(wxWindow* p_pcDialog, wxSizer* p_pcSizer) {
  auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
  auto* l_pcLabels = new wxBoxSizer(wxVERTICAL);
  auto* l_pcValues = new wxBoxSizer(wxVERTICAL);
  const wxChar* const l_aLabels[] = {wxT("Starting Position X:"), wxT("Starting Position Y:"),
                                     wxT("Offset X:"), wxT("Offset Y:")};
  const int l_aValues[] = {m_nPosX, m_nPosY, m_nOffsetX, m_nOffsetY};
  for (int l_n = 0; l_n < 4; ++l_n) {
    l_pcLabels->Add(new wxStaticText(p_pcDialog, wxID_ANY, l_aLabels[l_n]), 0, wxALL, 4);
    const bool l_bOffset = l_n >= 2;
    // The ranges agree with PositionRule and OffsetRule, so no value the user can enter is
    // replaced by 50.
    m_pcSpins[l_n] = new wxSpinCtrl(p_pcDialog, l_n + 1, wxEmptyString, wxDefaultPosition,
                                    wxDefaultSize, wxSP_ARROW_KEYS, l_bOffset ? -500 : 0,
                                    l_bOffset ? 500 : INT_MAX, l_aValues[l_n]);
    l_pcValues->Add(m_pcSpins[l_n], 0, wxLEFT, 5);
  }
  l_pcRow->Add(l_pcLabels);
  l_pcRow->Add(l_pcValues);
  p_pcSizer->Add(l_pcRow, 0, wxALL, 10);
  p_pcSizer->Add(new wxButton(p_pcDialog, 5, wxT("Set Current Edge Source...")), 0,
                 wxEXPAND | wxALL, 10);
}

void KR_IA_Command_Insert::OnConfigDialogOk() {
  // The four controls are created together, so the first one stands for all; without a dialog the
  // values stay as they are.
  if (!m_pcSpins[0]) return;
  SetPosition(m_pcSpins[0]->GetValue(), m_pcSpins[1]->GetValue());
  SetOffset(m_pcSpins[2]->GetValue(), m_pcSpins[3]->GetValue());
}

void KR_IA_Command_Insert::OnSetCurrentNode(wxCommandEvent&) {
  KR_DS_Graph* l_pcGraph = GetTargetGraph();
  if (!l_pcGraph) return;
  wxArrayString l_asChoices;
  std::vector<KR_DS_Node*> l_vNodes;
  for (KR_DS_Nodeclass* l_pcClass : *l_pcGraph->GetNodeclasses())
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
      KR_DS_Attribute* l_pcLabel = l_pcNode->GetAttribute(m_sLabelAttribute);
      wxString l_sText = l_pcLabel ? l_pcLabel->GetValueString() : wxString();
      // Every node gets an entry, even without a label text, because the chosen index is used
      // directly in l_vNodes and both lists must stay in step.
      l_asChoices.Add(l_sText.IsEmpty() ? wxString(wxT("No attribute value found.")) : l_sText);
      l_vNodes.push_back(l_pcNode);
    }
  if (l_vNodes.empty()) return;
  int l_nChoice = KR_UserServices::Get()->ChooseOne(
      wxEmptyString, wxT("Select one node as current edge source..."), l_asChoices);
  // An index outside the list, negative ones included, leaves the edge source unchanged.
  if (l_nChoice < 0 || size_t(l_nChoice) >= l_vNodes.size()) return;
  KR_GraphicList l_lGraphics;
  l_vNodes[l_nChoice]->GetGraphicsInNet(&l_lGraphics, l_pcGraph->GetNetnumber(), KR_ELEMENT_NODE);
  if (!l_lGraphics.empty()) SetEdgeSource(l_lGraphics.front(), true);
}
