// Applies candidate reductions of the reduction finder to the fault tree of an open document,
// the way a user would edit it: gates are deleted through the document's view, new gates are
// placed on its canvas, and edges are drawn through the graph's edge class, so that the net
// class's connection rules judge each of them. The changes are not undoable.
#pragma once
#include <wx/string.h>

#include <list>

class KR_DS_Graph;
class KR_DS_Node;
class KR_Graphic;
class KR_MDI_Doc;
class KR_MDI_View;

class KR_DS_FTreeReductionTransformer {
 public:
  // Neither is owned.
  KR_DS_FTreeReductionTransformer(KR_DS_Graph* p_pcGraph, KR_MDI_Doc* p_pcDoc)
      : m_pcGraph(p_pcGraph), m_pcDoc(p_pcDoc) {}

  // Kinds 1 and 3: each listed gate with an input and a parent goes; its first input feeds
  // its first parent instead.
  void DoEliminateUnneededNodes(const std::list<KR_DS_Node*>& p_lNodes);
  // Kind 2: the first gate stays and takes the inputs of the others, which go; when it lost its
  // parent, it feeds the parent of the topmost gate that went.
  void DoCombineIdenticalGates(const std::list<KR_DS_Node*>& p_lChain);
  // Kind 4: the OR gate and its AND gates become one M-OF-N gate over their distinct events,
  // N the number of those events and M the AND gates' common number of inputs.
  void DoCombineToMofNGate(const std::list<KR_DS_Node*>& p_lNodes);
  // Kind 5, [X, H, G1, ...]: by the distributive law X comes out of the lower gates G; the
  // other inputs of each lower gate stay together under a gate of that gate's class.
  void DoRelocateMultipleInputs(const std::list<KR_DS_Node*>& p_lNodes);

  // An edge from the source (an input) to the target; whether the rules made it.
  bool drawEdge(KR_DS_Node* p_pcTarget, KR_DS_Node* p_pcSource);
  // Deletes the node with its graphics and edges.
  void DeleteNode(KR_DS_Node* p_pcNode);
  static void RefreshFrame(KR_MDI_Doc* p_pcDoc);
  // The first parent, or null.
  static KR_DS_Node* FindTargetNode(KR_DS_Node* p_pcNode);
  // All inputs in edge order.
  static std::list<KR_DS_Node*> FindAllSourceNodes(KR_DS_Node* p_pcNode);
  // Each node once, in the order of first occurrence.
  static std::list<KR_DS_Node*> EliminateDuplicateNodes(const std::list<KR_DS_Node*>& p_lNodes);
  // For each listed node with several graphics, removes its first graphic that no outgoing
  // edge leaves from (one per visit). A node's only graphic is never removed.
  void FindNodesWithoutEdges(const std::list<KR_DS_Node*>& p_lNodes);
  // Whether the node is still one of the graph's: a lookup in the node classes, the pointer is
  // never followed.
  static bool IsInGraph(KR_DS_Graph* p_pcGraph, const KR_DS_Node* p_pcNode);

 private:
  KR_MDI_View* View() const;
  // A new node of the class on the first view's canvas at (x, y); null when refused.
  KR_DS_Node* NewGate(const wxString& p_sClass, double p_nX, double p_nY);
  bool Exists(const KR_DS_Node* p_pcNode) const { return IsInGraph(m_pcGraph, p_pcNode); }

  KR_DS_Graph* m_pcGraph;
  KR_MDI_Doc* m_pcDoc;
};
