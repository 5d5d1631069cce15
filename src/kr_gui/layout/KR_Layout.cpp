/*
 * Works in two halves joined by id-keyed records: Init copies one net's edge graphics and their
 * end nodes in, and the Reset methods carry the engine's centres and bends back out. LayoutNet
 * fixes the order, and Visualization only picks the net numbers and calls it for each. The order
 * matters, because edges are drawn between the new node centres and edge attributes are placed by
 * the finished edges. The records point at graphics they do not own and are emptied after each
 * net, so the next one starts from nothing.
 */
#include "kr_gui/layout/KR_Layout.h"

#include <wx/busyinfo.h>

#include <memory>

#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_gr/KR_GR_Edge.h"
#include "kr_gr/KR_GR_Node.h"
#include "kr_gui/dialogs/KR_DLG_LayoutProperties.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

namespace {

// The busy notice only where someone can see it.
std::unique_ptr<wxBusyInfo> BusyNotice(const wxString& p_sText) {
  // A null result is a normal outcome: the caller only holds the pointer, and a notice that was
  // made closes when the pointer goes out of scope.
  KR_GUI_Mainframe* l_pcMainframe = KR_GUI_Mainframe::GetMainframe();
  if (!l_pcMainframe || !l_pcMainframe->IsShown()) return nullptr;
  return std::make_unique<wxBusyInfo>(p_sText);
}

// The attribute graphics of the element that hang on this graphic.
template <class FUNCTION>
void ForAttributeGraphics(KR_Graphic* p_pcGraphic, FUNCTION p_fDo) {
  // An element can have several graphics, and so can each of its attributes. Comparing the
  // parent's id picks the attribute graphics that hang on this one, so those belonging to the
  // element's other graphics stay where they are.
  KR_Data* l_pcData = p_pcGraphic->GetParent();
  KR_AttributeList* l_plAttributes = l_pcData ? l_pcData->GetAttributes() : nullptr;
  if (!l_plAttributes) return;
  for (KR_DS_Attribute* l_pcAttr : *l_plAttributes)
    for (KR_Graphic* l_pcAttrGraphic : *l_pcAttr->GetGraphics()) {
      KR_Graphic* l_pcParent = l_pcAttrGraphic->GetGraphicParent();
      if (l_pcParent && l_pcParent->GetId() == p_pcGraphic->GetId()) p_fDo(l_pcAttrGraphic);
    }
}

}  // namespace

bool KR_Layout::Visualization(KR_DLG_LayoutProperties* p_pcDlg, KR_MDI_Doc* p_pcDoc) {
  KR_CHECK_POINTER(p_pcDlg, return false);
  KR_CHECK_POINTER(p_pcDoc, return false);
  auto l_pcBusy = BusyNotice(wxT("Please wait, layouting..."));
  m_pcDoc = p_pcDoc;
  m_pcGraph = p_pcDoc->GetGraph();
  m_sAlgorithm = p_pcDlg->GetLayout();
  if (!m_pcGraph) return false;

  bool l_bOk = true;
  // Without the dialog's view choice only the net shown in the first view is laid out, or net 1
  // when there is no such view.
  if (!p_pcDlg->GetView()) {
    auto* l_pcView = dynamic_cast<KR_MDI_View*>(p_pcDoc->GetFirstView());
    l_bOk = LayoutNet(m_pcGraph, l_pcView ? l_pcView->GetNetnumber() : 1, m_sAlgorithm);
  } else {
    // Net 1 is taken unconditionally, any higher number only if a coarse node exists for it.
    // LayoutNet stands before "&& l_bOk" so that it still runs after an earlier net has failed;
    // the other way round, the first failure would skip all later nets.
    for (unsigned l_nNet = 1; l_nNet <= m_pcGraph->GetNetnumber(); ++l_nNet)
      if (l_nNet == 1 || m_pcGraph->GetCoarseNode(l_nNet))
        l_bOk = LayoutNet(m_pcGraph, l_nNet, m_sAlgorithm) && l_bOk;
  }
  p_pcDoc->Refresh();
  return l_bOk;
}

bool KR_Layout::LayoutNet(KR_DS_Graph* p_pcGraph, unsigned p_nNet, const wxString& p_sAlgorithm) {
  m_pcGraph = p_pcGraph;
  m_sAlgorithm = p_sAlgorithm;
  if (!m_pcGraph) return false;
  // Init adds to the maps without emptying them, so it relies on the Clear at the end of the
  // previous run.
  Init(p_nNet);
  bool l_bOk = DoVisualization();
  // The graphics are touched only after the engine succeeded. The result of RefreshNodes is not
  // used: without a view there is no canvas to refresh, and the layout still counts as done.
  if (l_bOk) {
    ResetNodes();
    ResetEdges();
    ResetEdgesAttributes();
    RefreshNodes();
  }
  Clear();
  return l_bOk;
}

void KR_Layout::Init(unsigned p_nNet) {
  if (!m_pcGraph) return;
  // A node at the end of several edges is offered once for each of them; the id check keeps the
  // first record. Graphics that are not nodes are passed over.
  auto l_fAddNode = [this](KR_Graphic* p_pcGraphic) {
    auto* l_pcNode = dynamic_cast<KR_GR_Node*>(p_pcGraphic);
    if (!l_pcNode || m_mNodes.count(l_pcNode->GetId())) return;
    NodeData l_cData;
    l_cData.id = l_pcNode->GetId();
    l_cData.width = l_pcNode->GetWidth();
    l_cData.height = l_pcNode->GetHeight();
    l_cData.graphic = l_pcNode;
    m_mNodes[l_cData.id] = l_cData;
  };
  for (KR_DS_Edgeclass* l_pcClass : *m_pcGraph->GetEdgeclasses())
    for (KR_DS_Edge* l_pcEdge : *l_pcClass->GetElements())
      for (KR_Graphic* l_pcGraphic : *l_pcEdge->GetGraphics()) {
        auto* l_pcEdgeGraphic = dynamic_cast<KR_GR_Edge*>(l_pcGraphic);
        if (!l_pcEdgeGraphic || l_pcEdgeGraphic->GetNetnumber() != p_nNet) continue;
        if (!l_pcEdgeGraphic->GetSource() || !l_pcEdgeGraphic->GetTarget()) continue;
        if (m_mEdges.count(l_pcEdgeGraphic->GetId())) continue;
        EdgeData l_cData;
        l_cData.id = l_pcEdgeGraphic->GetId();
        l_cData.source = l_pcEdgeGraphic->GetSource()->GetId();
        l_cData.target = l_pcEdgeGraphic->GetTarget()->GetId();
        l_cData.graphic = l_pcEdgeGraphic;
        m_mEdges[l_cData.id] = l_cData;
        // The ends are recorded together with their edge, so a node gets into the layout only
        // through an edge.
        l_fAddNode(l_pcEdgeGraphic->GetSource());
        l_fAddNode(l_pcEdgeGraphic->GetTarget());
      }
}

bool KR_Layout::ResetNodes() {
  for (auto& [l_nId, l_cNode] : m_mNodes) {
    KR_GR_Node* l_pcNode = l_cNode.graphic;
    l_pcNode->SetPosXY(l_cNode.x, l_cNode.y);
    // A lambda may not capture a structured binding before C++20 (clang refuses it).
    const double l_nX = l_cNode.x;
    const double l_nY = l_cNode.y;
    // The offset is added to the new centre: with the node at (140, 60) and an offset of (20, 15)
    // the attribute goes to (160, 75).
    ForAttributeGraphics(l_pcNode, [&](KR_Graphic* p_pcAttr) {
      p_pcAttr->SetPosXY(l_nX + p_pcAttr->GetOffsetX(), l_nY + p_pcAttr->GetOffsetY());
      p_pcAttr->Update(true);
    });
    l_pcNode->Update(true);
  }
  return true;
}

bool KR_Layout::ResetEdges() {
  bool l_bOk = true;
  for (auto& [l_nId, l_cEdge] : m_mEdges) {
    auto l_itSource = m_mNodes.find(l_cEdge.source);
    auto l_itTarget = m_mNodes.find(l_cEdge.target);
    // An end that was no node graphic has no record, and such an edge keeps its old course.
    if (l_itSource == m_mNodes.end() || l_itTarget == m_mNodes.end()) continue;
    // The line's first and last control points are its ends: the bends go between them, so
    // the edge stays attached to both nodes.
    wxRealPointList l_lPoints;
    l_lPoints.Append(new wxRealPoint(l_itSource->second.x, l_itSource->second.y));
    for (size_t l_n = 0; l_n < l_cEdge.bendX.size() && l_n < l_cEdge.bendY.size(); ++l_n)
      l_lPoints.Append(new wxRealPoint(l_cEdge.bendX[l_n], l_cEdge.bendY[l_n]));
    l_lPoints.Append(new wxRealPoint(l_itTarget->second.x, l_itTarget->second.y));
    l_bOk = l_cEdge.graphic->SetControlPoints(&l_lPoints, 0.0) && l_bOk;
    // The list does not delete its points by itself, so they are freed here once the edge has been
    // given its course.
    for (auto l_node = l_lPoints.GetFirst(); l_node; l_node = l_node->GetNext())
      delete l_node->GetData();
    l_cEdge.graphic->Update(false);
  }
  return l_bOk;
}

bool KR_Layout::ResetEdgesAttributes() {
  for (auto& [l_nId, l_cEdge] : m_mEdges)
    ForAttributeGraphics(l_cEdge.graphic, [&](KR_Graphic* p_pcAttr) {
      KR_Graphic* l_pcParent = p_pcAttr->GetGraphicParent();
      // Reads the edge's position after ResetEdges has set the new control points. The parent
      // cannot be null here, since ForAttributeGraphics passes on only graphics that have one.
      p_pcAttr->SetPosXY(l_pcParent->GetPosX(), l_pcParent->GetPosY());
      p_pcAttr->SetOffsetX(0.0);
      p_pcAttr->SetOffsetY(0.0);
    });
  return true;
}

bool KR_Layout::RefreshNodes() {
  auto* l_pcView = m_pcDoc ? dynamic_cast<KR_MDI_View*>(m_pcDoc->GetFirstView()) : nullptr;
  KR_GUI_Canvas* l_pcCanvas = l_pcView ? l_pcView->GetCanvas() : nullptr;
  if (!l_pcCanvas) return false;
  // The move by (0, 0) is made for its side effect on the lines, and it needs the shapes selected
  // first; the selection is taken off again afterwards.
  l_pcCanvas->SelectAll(true);
  bool l_bOk = l_pcCanvas->MoveShapes(0, 0);
  l_pcCanvas->SelectAll(false);
  return l_bOk;
}

void KR_Layout::Clear() {
  m_mNodes.clear();
  m_mEdges.clear();
}
