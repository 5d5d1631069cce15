// A table of edge-rule cases for the net classes of the place/transition family: each case
// draws its edges between a new place P and a new transition T, asks the net class about one
// more, and names the message box the refusal shows ("" for none). A case may name other
// node classes for P and T.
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
  const char* m_pchPlaceClass = nullptr;
  const char* m_pchTransitionClass = nullptr;
};

// Runs every case on fresh nodes of the graph, whose net class is asked; P and T are of the
// given classes unless the case names its own.
void CheckEdgeRules(KR_DS_Graph* p_pcGraph, const std::vector<EdgeRuleCase>& p_vCases,
                    const char* p_pchPlaceClass = "Place",
                    const char* p_pchTransitionClass = "Transition");

}  // namespace ds_test
