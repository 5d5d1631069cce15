// The net class "MTBDD": multi-terminal binary decision diagrams drawn by hand. Inner nodes name
// a variable and leave by at most one drawn "High" and one drawn "Low" edge; terminal nodes show
// their "Value" and have no outgoing edges. The class fixes vocabulary and rules only; nothing
// evaluates a diagram.
#pragma once
#include "kr_ds/netclasses/KR_DS_SimpleGraph.h"

struct KR_DS_ClassTable;

class KR_DS_MTBDD : public KR_DS_SimpleGraph {
 public:
  KR_DS_MTBDD();
  explicit KR_DS_MTBDD(const wxString& p_sName);

  KR_DS_Graph* CreateGraph(KR_DS_Graph* p_pcGraph) override;
  // The decision-diagram rules, then one drawn edge of each class at most out of a node.
  bool EdgeRequirement(KR_DS_Edgeclass* p_pcClass, KR_Data* p_pcSrc, KR_Data* p_pcTrg) override;
};

// The nodes both decision diagrams share: the base's "Node" as "Inner Node" with its variable,
// comment and root mark, and the "Terminal Node" showing its value inside a box of the
// preferred size.
const KR_DS_ClassTable& KR_DS_DecisionNodeClasses();
// Registers the preference keys of both node classes under the net class.
void KR_DS_RegisterDecisionNodes(const wxString& p_sNetclass);
// The rules both decision diagrams share: edges join two nodes, terminal nodes have no outgoing
// edge and no node an edge to itself (both shown).
bool KR_DS_DecisionEdgeAllowed(KR_Data* p_pcSrc, KR_Data* p_pcTrg);
