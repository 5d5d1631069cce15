/*
 * Highlights nodes and undoes it with two records that must stay in step: m_cGraphics holds the
 * former look of each graphic, m_lAllNodes the nodes highlighted. ColourNode saves, then fills and
 * redraws; the restoring methods give the look back, drop the list entries and redraw.
 */
#include "kr_core/tools/KR_FTreeNodeColourizer.h"

#include <algorithm>
#include <set>

#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_gr/KR_GR_Canvas.h"
#include "kr_gr/KR_Graphic.h"

KR_FTreeNodeColourizer::KR_FTreeNodeColourizer(KR_DS_Graph* p_pcGraph)
    : m_cGraphics(p_pcGraph), m_pcGraph(p_pcGraph) {}

KR_FTreeNodeColourizer::~KR_FTreeNodeColourizer() = default;

// Goes by graphic, since one node may be shown on several canvases; a graphic on no canvas is
// passed over.
void KR_FTreeNodeColourizer::RefreshCanvases(KR_DS_Node* p_pcNode) {
  for (KR_Graphic* l_pcGraphic : *p_pcNode->GetGraphics())
    if (KR_GR_Canvas* l_pcCanvas = KR_GR_Canvas::OfShape(l_pcGraphic->GetPrimitive()))
      l_pcCanvas->Refresh(false, nullptr);
}

void KR_FTreeNodeColourizer::ColourNodes(std::list<KR_DS_Node*>* p_plNodes, wxColour p_cColour) {
  KR_CHECK_POINTER(p_plNodes, return);
  // A copy: the list may be the colourizer's own.
  const std::list<KR_DS_Node*> l_lNodes(*p_plNodes);
  for (KR_DS_Node* l_pcNode : l_lNodes) ColourNode(l_pcNode, p_cColour);
}

void KR_FTreeNodeColourizer::ColourNode(KR_DS_Node* p_pcNode, wxColour p_cColour) {
  KR_CHECK_POINTER(p_pcNode, return);
  // Must come before the fill, or the highlight itself would be kept as the look to restore.
  SaveColour(p_pcNode);
  ColourGraphic(p_pcNode, p_cColour, true);
}

bool KR_FTreeNodeColourizer::SaveColour(KR_DS_Node* p_pcNode) {
  KR_CHECK_POINTER(p_pcNode, return false);
  // A graphic already kept keeps what it had before its first highlight.
  for (KR_Graphic* l_pcGraphic : *p_pcNode->GetGraphics()) m_cGraphics.SaveColour(l_pcGraphic);
  m_lAllNodes.push_back(p_pcNode);
  return true;
}

// Does not list the node, so a node coloured through this call alone is ignored by
// RestoreColourNode.
bool KR_FTreeNodeColourizer::ColourGraphic(KR_DS_Node* p_pcNode, wxColour p_cColour, bool p_bFill,
                                           bool) {
  KR_CHECK_POINTER(p_pcNode, return false);
  for (KR_Graphic* l_pcGraphic : *p_pcNode->GetGraphics())
    m_cGraphics.ColourGraphic(l_pcGraphic, p_cColour, p_bFill, false);
  RefreshCanvases(p_pcNode);
  return true;
}

bool KR_FTreeNodeColourizer::ColourGraphic(KR_DS_Node* p_pcNode, wxColour p_cColour, bool) {
  return ColourGraphic(p_pcNode, p_cColour, true, false);
}

void KR_FTreeNodeColourizer::RestoreColourNode(KR_DS_Node* p_pcNode) {
  KR_CHECK_POINTER(p_pcNode, return);
  if (std::find(m_lAllNodes.begin(), m_lAllNodes.end(), p_pcNode) == m_lAllNodes.end()) return;
  m_cGraphics.RestoreGraphics(p_pcNode);
  // Removes every entry of the node, so one restore undoes repeated highlights.
  m_lAllNodes.remove(p_pcNode);
  RefreshCanvases(p_pcNode);
}

void KR_FTreeNodeColourizer::RestoreColours() {
  if (m_lAllNodes.empty()) return;
  // Nodes deleted since their highlight are not touched: the graph-wide restore skips
  // graphics that are gone.
  m_cGraphics.RestoreColours();
  // Listed pointers are merely compared with the graph's present nodes until a match shows that
  // they may be dereferenced. Without a graph nothing is redrawn.
  std::set<KR_DS_Node*> l_setLive;
  if (m_pcGraph)
    for (KR_DS_Nodeclass* l_pcClass : *m_pcGraph->GetNodeclasses())
      l_setLive.insert(l_pcClass->GetElements()->begin(), l_pcClass->GetElements()->end());
  // A node listed twice is redrawn once.
  std::set<KR_DS_Node*> l_setDone;
  for (KR_DS_Node* l_pcNode : m_lAllNodes)
    if (l_setLive.count(l_pcNode) && l_setDone.insert(l_pcNode).second) RefreshCanvases(l_pcNode);
  m_lAllNodes.clear();
}

void KR_FTreeNodeColourizer::DiscardOldColours() {
  m_cGraphics.DiscardOldColours();
  m_lAllNodes.clear();
}

// Also true for a node that was never highlighted.
bool KR_FTreeNodeColourizer::IsNodeRestore(KR_DS_Node* p_pcNode) const {
  return std::find(m_lAllNodes.begin(), m_lAllNodes.end(), p_pcNode) == m_lAllNodes.end();
}
