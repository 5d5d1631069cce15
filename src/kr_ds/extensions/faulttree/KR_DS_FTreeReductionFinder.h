// Looks through a fault tree (plain or extended) for places where a reduction rule makes the
// tree smaller without changing its logic: unneeded gates (1), chains of identical gates (2),
// double negations (3), AND gates under an OR gate that one M-OF-N gate can replace (4), and an
// event shared by several lower gates that the distributive law can pull out (5). Every place
// found is a candidate under a running number, counted from 1 across the rules in the order
// they are run. The finder only reads the graph.
#pragma once
#include <wx/string.h>

#include <list>
#include <map>
#include <memory>

class KR_DS_Graph;
class KR_DS_Node;

// One candidate reduction: its rule (1 to 5), the rule's text and its nodes in the order the
// reduction transformer expects. The nodes are referenced, never owned; the record is shared by
// the finder, the rules dialog and every chooser dialog that lists it.
struct NodeList {
  NodeList(long p_nKind, const wxString& p_sText, const std::list<KR_DS_Node*>& p_lNodes)
      : m_nKind(p_nKind), m_sText(p_sText), m_lNodes(p_lNodes) {}
  long m_nKind;
  wxString m_sText;
  std::list<KR_DS_Node*> m_lNodes;
};

using KR_FTreeCandidates = std::map<long, std::shared_ptr<NodeList>>;

class KR_DS_FTreeReductionFinder {
 public:
  // The graph is not owned.
  explicit KR_DS_FTreeReductionFinder(KR_DS_Graph* p_pcGraph) : m_pcGraph(p_pcGraph) {}

  void FindUnneededGates();
  // Chains of AND, OR and COND gates. Exclusive-or gates are left out: XOR(XOR(a, b), c) is
  // true when all three inputs are, XOR(a, b, c) is not.
  void FindChainsOfIdenticalGates();
  void FindUnneededNegations();
  // Only where the AND gates' input sets are exactly all M-subsets of their union: then the OR
  // gate is "M of the union".
  void FindPossibleMOFNInputs();
  void FindMultipleInputs();
  // One pass of rule 5 with the upper and the lower gate class.
  void CheckMultipleInputs(const wxString& p_sUpper, const wxString& p_sLower);
  // The gate's inputs in edge order when all of them are basic or undeveloped events; empty as
  // soon as one is not.
  static std::list<KR_DS_Node*> FindAllSourceNodes(KR_DS_Node* p_pcGate);
  // Whether the input sets are exactly all subsets of one size of their union (events compared
  // by their "ID"), with two or more sets of logical events.
  static bool CheckList(const std::list<std::list<KR_DS_Node*>>& p_lSets);

  // The candidates by number; the records are shared.
  KR_FTreeCandidates GetMap() const { return m_mCandidates; }

 private:
  void Add(long p_nKind, const std::list<KR_DS_Node*>& p_lNodes);

  KR_DS_Graph* m_pcGraph;
  long m_nCount = 0;
  KR_FTreeCandidates m_mCandidates;
};
