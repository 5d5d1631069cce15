// A table of edge-rule cases for the net classes of the place/transition family: each case
// draws its edges between a new place P and a new transition T, asks the net class about one
// more, and names the message box the refusal shows ("" for none).
#pragma once
#include <vector>

class KR_DS_Graph;
class KR_DS_Netclass;

namespace ds_test {

struct EdgeRuleEdge {
  const char* m_pchClass;
  bool m_bPlaceToTransition;
  // Marked deleted after it is drawn.
  bool m_bDeleted = false;
};

struct EdgeRuleCase {
  const char* m_pchName;
  std::vector<EdgeRuleEdge> m_vExisting;
  EdgeRuleEdge m_cNew;
  bool m_bAccepted;
  const char* m_pchMessage;
};

// Runs every case on fresh nodes of the graph, whose net class is asked.
void CheckEdgeRules(KR_DS_Graph* p_pcGraph, const std::vector<EdgeRuleCase>& p_vCases);

}  // namespace ds_test
