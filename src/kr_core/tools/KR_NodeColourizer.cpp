/*
 * Changes the brushes and pens of graphics to show a choice of nodes, and keeps what it needs to
 * undo that. A colouring call empties the list of coarse nodes, then saves and fills the graphics
 * of each chosen node, which collects the coarse nodes above it, and outlines its surroundings.
 * The collected coarse nodes are outlined last and the change hook is called. The saved looks pile
 * up over several colourings until they are restored or discarded. ColourGraphic does not save by
 * itself, so SaveColour has to come before it.
 */
#include "kr_core/tools/KR_NodeColourizer.h"

#include <wx/brush.h>
#include <wx/pen.h>

#include <algorithm>
#include <set>

#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_NodeVector.h"
#include "kr_ds/KR_DS_NodeVectorSystem.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_gr/KR_Graphic.h"

KR_NodeColourizer::KR_NodeColourizer(KR_DS_Graph* p_pcGraph)
    : m_pcGraph(p_pcGraph), m_pclCoarseNodes(new std::list<KR_Data*>) {}

KR_NodeColourizer::~KR_NodeColourizer() { delete m_pclCoarseNodes; }

void KR_NodeColourizer::Changed() {
  if (m_fnChanged) m_fnChanged();
}

// An empty set only clears the list of coarse nodes: earlier colours stay and the hook is not
// called. A chosen node that is also the neighbour of another keeps its fill, because neighbours
// only have their pen changed.
void KR_NodeColourizer::ColourNodeSet(std::list<KR_DS_Node*>* p_nodesToColour, wxColour p_cColour) {
  KR_CHECK_POINTER(p_nodesToColour, return);
  KR_CHECK_POINTER(m_pclCoarseNodes, return);
  m_pclCoarseNodes->clear();
  if (p_nodesToColour->empty()) return;
  for (KR_DS_Node* l_pcNode : *p_nodesToColour) {
    for (KR_Graphic* l_pcGraphic : *l_pcNode->GetGraphics()) {
      SaveColour(l_pcGraphic);
      ColourGraphic(l_pcGraphic, p_cColour, true, true);
    }
    ColourNeighbourNodesAndEdges(l_pcNode, p_cColour);
  }
  // Must wait until all nodes are done, since each of them may add to the list.
  ColourCoarseNodes(p_cColour);
  Changed();
}

void KR_NodeColourizer::ColourNodeVector(KR_DS_NodeVector* p_pcNodeVector, wxColour p_cColour,
                                         bool p_bGradient) {
  KR_CHECK_POINTER(p_pcNodeVector, return);
  KR_CHECK_POINTER(p_pcNodeVector->GetNodeVectorSystem(), return);
  KR_CHECK_POINTER(m_pclCoarseNodes, return);
  m_pclCoarseNodes->clear();
  KR_DS_NodeVectorSystem* l_pcSystem = p_pcNodeVector->GetNodeVectorSystem();
  const KR_NodeValues& l_vValues = p_pcNodeVector->GetValues();
  // The values carry no node of their own: the value at index n belongs to the n-th node of the
  // system's list, so both are walked in step, up to the end of the shorter one.
  auto l_itNode = l_pcSystem->GetNodeList().begin();
  for (size_t l_n = 0; l_n < l_vValues.size() && l_itNode != l_pcSystem->GetNodeList().end();
       ++l_n, ++l_itNode) {
    const int64_t l_nValue = l_vValues[l_n];
    if (l_nValue <= 0) continue;
    const wxColour l_cFill = p_bGradient
                                 ? GetGradientColour(l_pcSystem->GetMinimum(),
                                                     l_pcSystem->GetMaximum(), l_nValue, p_cColour)
                                 : p_cColour;
    for (KR_Graphic* l_pcGraphic : *(*l_itNode)->GetGraphics()) {
      SaveColour(l_pcGraphic);
      ColourGraphic(l_pcGraphic, l_cFill, true, true);
    }
    // The surroundings get the plain base colour even when the node itself has a gradient colour.
    ColourNeighbourNodesAndEdges(*l_itNode, p_cColour);
  }
  ColourCoarseNodes(p_cColour);
  Changed();
}

void KR_NodeColourizer::ColourNodeVector(KR_DS_NodeVector* p_pcNodeVector) {
  ColourNodeVector(p_pcNodeVector, *wxRED, true);
}

// Works on a level from 0 to 285. With a red base and bounds 0 and 10, the value 0 gives (255,
// 200, 200), 5 gives level 142 and (255, 58, 58), and 10 gives (170, 0, 0).
wxColour KR_NodeColourizer::GetGradientColour(int64_t p_nMinimum, int64_t p_nMaximum,
                                              int64_t p_nValue, wxColour p_cBase) {
  if (p_nValue < p_nMinimum || p_nValue > p_nMaximum) {
    KR_LOGDEBUG_(wxT("occurrence not gradient-colourable"));
    return *wxRED;
  }
  int l_nLevel = 0;
  // Equal bounds would divide by zero and keep level 0, the palest shade. The values become
  // doubles before the subtraction, as the difference of two far-apart 64-bit numbers could
  // overflow.
  if (p_nMaximum != p_nMinimum)
    l_nLevel = int((double(p_nValue) - double(p_nMinimum)) * 285.0 /
                   (double(p_nMaximum) - double(p_nMinimum)));
  l_nLevel = std::max(0, std::min(285, l_nLevel));
  const int l_nRed = p_cBase.Red(), l_nGreen = p_cBase.Green(), l_nBlue = p_cBase.Blue();
  enum { RED, GREEN, BLUE } l_eDominant = RED;
  // Ties go to blue first, then to green: a grey base gives blue shades, a pure yellow one green.
  if (l_nBlue >= l_nRed && l_nBlue >= l_nGreen)
    l_eDominant = BLUE;
  else if (l_nGreen >= l_nRed && l_nGreen >= l_nBlue)
    l_eDominant = GREEN;
  // Up to level 200 the other two channels fade out; from there the main one darkens from 255 down
  // to 170. Both halves meet at (255, 0, 0) for a red base.
  const int l_nMain = l_nLevel < 200 ? 255 : 455 - l_nLevel;
  const int l_nOther = l_nLevel < 200 ? 200 - l_nLevel : 0;
  return wxColour(l_eDominant == RED ? l_nMain : l_nOther, l_eDominant == GREEN ? l_nMain : l_nOther,
                  l_eDominant == BLUE ? l_nMain : l_nOther, 255);
}

// Only the colour changes: the brush style, or the pen's width and style, are taken over from the
// old one if it is valid.
bool KR_NodeColourizer::ColourGraphic(KR_Graphic* p_pcGraphic, wxColour p_cColour, bool p_bBrush,
                                      bool p_bTrackCoarse) {
  KR_CHECK_POINTER(p_pcGraphic, return false);
  if (p_bBrush) {
    const wxBrush* l_pcOld = p_pcGraphic->GetBrush();
    const wxBrushStyle l_eStyle = l_pcOld && l_pcOld->IsOk() ? l_pcOld->GetStyle() : wxBRUSHSTYLE_SOLID;
    p_pcGraphic->SetBrush(wxTheBrushList->FindOrCreateBrush(p_cColour, l_eStyle));
    p_pcGraphic->SetBrushSet(true);
  } else {
    const wxPen* l_pcOld = p_pcGraphic->GetPen();
    const bool l_bOld = l_pcOld && l_pcOld->IsOk();
    p_pcGraphic->SetPen(wxThePenList->FindOrCreatePen(p_cColour, l_bOld ? l_pcOld->GetWidth() : 1,
                                                      l_bOld ? l_pcOld->GetStyle() : wxPENSTYLE_SOLID));
    p_pcGraphic->SetPenSet(true);
  }
  p_pcGraphic->Update(true);
  SelectGraphic(p_pcGraphic);
  if (p_bTrackCoarse && m_pcGraph && m_pclCoarseNodes) {
    // A graphic in net 3, whose coarse node lies in net 2 under one in net 1, adds both coarse
    // nodes. Stopping at a known one loses nothing, as the walk that added it went on upwards from
    // there.
    unsigned l_nNet = p_pcGraphic->GetNetnumber();
    // Each subnet lies in the net of its coarse node; the walk ends at the top-level net, and a
    // coarse node met twice (a broken hierarchy) ends it too.
    while (l_nNet > 1) {
      KR_DS_Node* l_pcCoarse = m_pcGraph->GetCoarseNode(l_nNet);
      if (!l_pcCoarse) break;
      if (std::find(m_pclCoarseNodes->begin(), m_pclCoarseNodes->end(), l_pcCoarse) !=
          m_pclCoarseNodes->end())
        break;
      m_pclCoarseNodes->push_back(l_pcCoarse);
      l_nNet = l_pcCoarse->GetNetnumber();
    }
  }
  return true;
}

bool KR_NodeColourizer::ColourGraphics(KR_Data* p_pcNode, wxColour p_cColour, bool p_bBrush,
                                       bool p_bTrackCoarse) {
  KR_CHECK_POINTER(p_pcNode, return false);
  KR_GraphicList* l_plGraphics = p_pcNode->GetGraphics();
  if (!l_plGraphics || l_plGraphics->empty()) return false;
  for (KR_Graphic* l_pcGraphic : *l_plGraphics) {
    SaveColour(l_pcGraphic);
    ColourGraphic(l_pcGraphic, p_cColour, p_bBrush, p_bTrackCoarse);
  }
  return true;
}

// Edges get the colour on both brush and pen, the nodes at their other ends on the pen alone. An
// edge without a node at the other end is still coloured. Nothing here is tracked, so neighbours
// do not bring in coarse nodes of their own.
bool KR_NodeColourizer::ColourNeighbourNodesAndEdges(KR_DS_Node* p_pcNode, wxColour p_cColour) {
  KR_CHECK_POINTER(p_pcNode, return false);
  auto l_fnEdge = [&](KR_DS_Edge* p_pcEdge, KR_Data* p_pcOther) {
    if (p_pcOther) ColourGraphics(p_pcOther, p_cColour, false, false);
    for (KR_Graphic* l_pcGraphic : *p_pcEdge->GetGraphics()) {
      SaveColour(l_pcGraphic);
      ColourGraphic(l_pcGraphic, p_cColour, true, false);
      ColourGraphic(l_pcGraphic, p_cColour, false, false);
    }
  };
  for (KR_DS_Edge* l_pcEdge : *p_pcNode->GetTargetEdges()) l_fnEdge(l_pcEdge, l_pcEdge->GetSource());
  for (KR_DS_Edge* l_pcEdge : *p_pcNode->GetSourceEdges()) l_fnEdge(l_pcEdge, l_pcEdge->GetTarget());
  return true;
}

bool KR_NodeColourizer::ColourCoarseNodes(wxColour p_cColour) {
  KR_CHECK_POINTER(m_pclCoarseNodes, return false);
  // Tracking has to be off here, since it would append to the list being walked.
  for (KR_Data* l_pcCoarse : *m_pclCoarseNodes) ColourGraphics(l_pcCoarse, p_cColour, false, false);
  return true;
}

bool KR_NodeColourizer::SaveColour(KR_Graphic* p_pcGraphic) {
  KR_CHECK_POINTER(p_pcGraphic, return false);
  // The emplace leaves an existing entry alone, so a graphic coloured red and then blue still goes
  // back to its look before the red.
  m_mSaved.emplace(p_pcGraphic, Saved{p_pcGraphic->GetOwnBrush(), p_pcGraphic->GetOwnPen(),
                                      p_pcGraphic->GetBrushSet(), p_pcGraphic->GetPenSet()});
  return true;
}

bool KR_NodeColourizer::SelectGraphic(KR_Graphic* p_pcGraphic) {
  if (!m_bSelect || !p_pcGraphic) return false;
  p_pcGraphic->Select(true, nullptr);
  return true;
}

void KR_NodeColourizer::RestoreColours() {
  if (m_mSaved.empty()) return;
  // Elements may have been deleted since they were coloured; only graphics still in the net
  // are touched.
  std::set<KR_Graphic*> l_setLive;
  // The saved pointers are only compared by address until they are found here. Nodes and edges
  // must both be collected, or the graphics of one sort would be taken for deleted and keep their
  // colour. Without a graph every entry is restored unchecked.
  if (m_pcGraph) {
    auto l_fnCollect = [&l_setLive](auto* p_plClasses) {
      for (auto* l_pcClass : *p_plClasses)
        for (KR_Data* l_pcElement : *l_pcClass->GetElements())
          for (KR_Graphic* l_pcGraphic : *l_pcElement->GetGraphics()) l_setLive.insert(l_pcGraphic);
    };
    l_fnCollect(m_pcGraph->GetNodeclasses());
    l_fnCollect(m_pcGraph->GetEdgeclasses());
  }
  for (auto& l_rEntry : m_mSaved) {
    KR_Graphic* l_pcGraphic = l_rEntry.first;
    if (m_pcGraph && !l_setLive.count(l_pcGraphic)) continue;
    Restore(l_pcGraphic, l_rEntry.second);
  }
  m_mSaved.clear();
  Changed();
}

void KR_NodeColourizer::Restore(KR_Graphic* p_pcGraphic, const Saved& p_rSaved) {
  p_pcGraphic->SetBrush(p_rSaved.m_pcBrush);
  p_pcGraphic->SetPen(p_rSaved.m_pcPen);
  // The flags are written after the brush and pen, so the saved values are the ones that stand.
  p_pcGraphic->SetBrushSet(p_rSaved.m_bBrushSet);
  p_pcGraphic->SetPenSet(p_rSaved.m_bPenSet);
  p_pcGraphic->Update(true);
}

// Takes a live element, and does not call the change hook, unlike RestoreColours.
bool KR_NodeColourizer::RestoreGraphics(KR_Data* p_pcElement) {
  KR_CHECK_POINTER(p_pcElement, return false);
  bool l_bRestored = false;
  // The element's graphics are its own, so a live element has only live graphics.
  for (KR_Graphic* l_pcGraphic : *p_pcElement->GetGraphics()) {
    auto l_it = m_mSaved.find(l_pcGraphic);
    if (l_it == m_mSaved.end()) continue;
    Restore(l_pcGraphic, l_it->second);
    m_mSaved.erase(l_it);
    l_bRestored = true;
  }
  return l_bRestored;
}

// The present look becomes the new starting point: the next colouring saves it as the state to go
// back to.
void KR_NodeColourizer::DiscardOldColours() { m_mSaved.clear(); }
