// The truth of a drawn fault tree, worked out from the graph alone: which leaves it has, whether
// the top event occurs in a state of its leaves, its truth table over all states, and the
// probability of the top event summed over those states. Fault-tree analyses are checked
// against it. An evaluator of expression tables in the analyses' text notation stands beside.
#pragma once
#include <wx/string.h>

#include <cstdint>
#include <map>
#include <vector>

class KR_DS_Node;

namespace ds_test {

struct FaultTreeTable {
  // The identifiers of the basic and undeveloped events below the top event, ascending;
  // logical copies share their identifier and are one leaf.
  std::vector<long> m_vLeaves;
  // Row s: whether the top event occurs when leaf i fails exactly when bit i of s is set.
  std::vector<bool> m_vRows;
};

// The leaves below the top event (through its first input, as the analyses read it).
std::vector<long> FaultTreeLeaves(KR_DS_Node* p_pcTop);
// Whether the top event occurs when exactly the leaves in p_sFailed fail.
bool FaultTreeOccurs(KR_DS_Node* p_pcTop, const std::map<long, bool>& p_mFailed);
// The truth table over all 2^n states of the n leaves.
FaultTreeTable FaultTreeTruthTable(KR_DS_Node* p_pcTop);
// The probability that the top event occurs when leaf i fails with probability p_mQ[leaf],
// independently: the sum over all states where it occurs.
double FaultTreeProbability(const FaultTreeTable& p_rTable, const std::map<long, double>& p_mQ);

// Evaluates tokens "(", ")", "AND", "OR", "X1"+ID (the event occurs) and "X0"+ID (it does not),
// AND binding before OR; an empty bracket pair is false. Fails the running test on a token it
// can not read.
bool EvaluateExpression(const std::vector<wxString>& p_vTokens,
                        const std::map<long, bool>& p_mFailed);
// Whether a normal form (literals, "OR" between its conjunctions) holds; an empty one never.
bool EvaluateNormalForm(const std::vector<wxString>& p_vList,
                        const std::map<long, bool>& p_mFailed);
// An expression table from its tokens separated by blanks, keyed from 1.
std::map<long, wxString> ExpressionFromText(const wxString& p_sText);
// The states of the leaves as a map, from the bits of p_nState.
std::map<long, bool> LeafState(const std::vector<long>& p_vLeaves, uint64_t p_nState);

}  // namespace ds_test
