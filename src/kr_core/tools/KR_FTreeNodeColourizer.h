// Highlights nodes of a fault tree by the fill colour of all their graphics and gives them their
// own brushes and pens back, one node or all at once. The fault-tree animation shows the gates
// that have not switched with it; the cut-set dialog shows the events of a cut set. What every
// graphic had before its first highlight is kept exactly (brush, pen and their set flags), so a
// restore leaves the net as it was, file output included.
#pragma once
#include <wx/colour.h>

#include <list>

#include "kr_core/KR_Error.h"
#include "kr_core/tools/KR_NodeColourizer.h"

class KR_DS_Graph;
class KR_DS_Node;

class KR_FTreeNodeColourizer : public KR_Error {
 public:
  // The graph is not owned; it tells which graphics still exist when all are restored.
  explicit KR_FTreeNodeColourizer(KR_DS_Graph* p_pcGraph);
  // Forgets, but does not restore, what it holds.
  ~KR_FTreeNodeColourizer();

  // Highlights every node of the list in order; nothing for an empty list.
  void ColourNodes(std::list<KR_DS_Node*>* p_plNodes, wxColour p_cColour);
  void ColourNode(KR_DS_Node* p_pcNode, wxColour p_cColour);
  // Keeps the node's graphics as they are unless kept before, and lists the node (again).
  bool SaveColour(KR_DS_Node* p_pcNode);
  // Fills (or outlines) every graphic of the node with the colour; false for no node.
  bool ColourGraphic(KR_DS_Node* p_pcNode, wxColour p_cColour, bool p_bFill, bool p_bUnused);
  // Fills, whatever the flag says.
  bool ColourGraphic(KR_DS_Node* p_pcNode, wxColour p_cColour, bool p_bUnused);
  // Gives the node its own graphics back and drops every entry of it; the others stay.
  void RestoreColourNode(KR_DS_Node* p_pcNode);
  // Gives every highlighted node its own graphics back and forgets them all.
  void RestoreColours();
  // Forgets them all: the highlight colours become the nodes' own.
  void DiscardOldColours();
  // The highlighted nodes in the order of highlighting (a node highlighted twice twice); the
  // colourizer's own list.
  std::list<KR_DS_Node*>* GetNodeList() { return &m_lAllNodes; }
  // True while the node shows its own colours.
  bool IsNodeRestore(KR_DS_Node* p_pcNode) const;

 private:
  // Redraws the canvases that show the node.
  static void RefreshCanvases(KR_DS_Node* p_pcNode);

  KR_NodeColourizer m_cGraphics;
  KR_DS_Graph* m_pcGraph;
  std::list<KR_DS_Node*> m_lAllNodes;
};
