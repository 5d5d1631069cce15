/*
 * Answers questions about a fault tree by walking the drawn graph: the sources of the arcs that
 * end at a node are its inputs, and recursion runs from the top event's first input down to the
 * leaves. Leaves are gathered as sorted, unique identifiers, and a leaf's position in that list is
 * its bit in a state number, which ties the truth table's rows to the probability sum. A small
 * recursive-descent reader evaluates token lists against the same kind of map from identifier to
 * failed. The walk has no guard against cycles, so the drawing must be free of them.
 */
#include "FaultTreeOracle.h"

#include <gtest/gtest.h>
#include <wx/arrstr.h>

#include <algorithm>
#include <set>

#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"

namespace ds_test {
namespace {

std::vector<KR_DS_Node*> InputsOf(KR_DS_Node* p_pcNode) {
  std::vector<KR_DS_Node*> l_vInputs;
  for (KR_DS_Edge* l_pcEdge : *p_pcNode->GetTargetEdges())
    l_vInputs.push_back(static_cast<KR_DS_Node*>(l_pcEdge->GetSource()));
  return l_vInputs;
}

bool Is(KR_DS_Node* p_pcNode, const wxChar* p_pchClass) {
  return p_pcNode->GetClassName() == p_pchClass;
}

bool IsLeaf(KR_DS_Node* p_pcNode) {
  return Is(p_pcNode, wxT("Basic Event")) || Is(p_pcNode, wxT("Undeveloped Event"));
}

long IdOf(KR_DS_Node* p_pcNode) {
  long l_nId = 0;
  p_pcNode->GetAttribute(wxT("ID"))->GetValueString().ToLong(&l_nId);
  return l_nId;
}

KR_DS_Node* FirstInput(KR_DS_Node* p_pcTop) {
  const std::vector<KR_DS_Node*> l_vInputs = InputsOf(p_pcTop);
  return l_vInputs.empty() ? nullptr : l_vInputs.front();
}

// The set merges logical copies, since equal identifiers are inserted once, and its ascending
// order later fixes the bit order of the states.
void CollectLeaves(KR_DS_Node* p_pcNode, std::set<long>& p_sLeaves) {
  if (IsLeaf(p_pcNode)) {
    p_sLeaves.insert(IdOf(p_pcNode));
    return;
  }
  for (KR_DS_Node* l_pcInput : InputsOf(p_pcNode))
    if (!Is(l_pcInput, wxT("COND-Parameter"))) CollectLeaves(l_pcInput, p_sLeaves);
}

// The map must hold an entry for every leaf reached, because at() throws on an unknown identifier.
bool Occurs(KR_DS_Node* p_pcNode, const std::map<long, bool>& p_mFailed) {
  if (IsLeaf(p_pcNode)) return p_mFailed.at(IdOf(p_pcNode));
  std::vector<bool> l_vIn;
  for (KR_DS_Node* l_pcInput : InputsOf(p_pcNode))
    if (!(Is(p_pcNode, wxT("COND")) && Is(l_pcInput, wxT("COND-Parameter"))))
      l_vIn.push_back(Occurs(l_pcInput, p_mFailed));
  const long l_nTrue = std::count(l_vIn.begin(), l_vIn.end(), true);
  const long l_nAll = static_cast<long>(l_vIn.size());
  // With no counted input 0 == 0 holds, so such a gate occurs, while an OR without inputs does
  // not.
  if (Is(p_pcNode, wxT("AND")) || Is(p_pcNode, wxT("COND"))) return l_nTrue == l_nAll;
  if (Is(p_pcNode, wxT("OR"))) return l_nTrue > 0;
  // Exactly one input, not odd parity: three inputs that all occur give 3 == 1, hence false.
  if (Is(p_pcNode, wxT("XOR"))) return l_nTrue == 1;
  if (Is(p_pcNode, wxT("NEG"))) return l_nAll == 1 && l_nTrue == 0;
  if (Is(p_pcNode, wxT("M-OF-N"))) {
    long l_nM = 0;
    p_pcNode->GetAttribute(wxT("M"))->GetValueString().ToLong(&l_nM);
    // With M = 2 and three inputs of which two occur, 2 >= 2 holds. M = 4 over three inputs, or M
    // = 0, is false in every state.
    return l_nM >= 1 && l_nM <= l_nAll && l_nTrue >= l_nM;
  }
  // An event passes its one input on.
  return l_nAll == 1 && l_nTrue == 1;
}

// A recursive reader of the expression notation.
class ExpressionEvaluator {
 public:
  ExpressionEvaluator(const std::vector<wxString>& p_vTokens, const std::map<long, bool>& p_mFailed)
      : m_vTokens(p_vTokens), m_mFailed(p_mFailed) {}
  bool Run() {
    const bool l_bValue = Disjunction();
    // Reading stops at the first token that continues nothing: "X11 X12" ends after one token of
    // two, and the mismatch fails the test.
    EXPECT_EQ(m_nAt, m_vTokens.size()) << "tokens left over";
    return l_bValue;
  }

 private:
  bool Peek(const wxChar* p_pchText) const {
    return m_nAt < m_vTokens.size() && m_vTokens[m_nAt] == p_pchText;
  }
  // OR is handled here and AND one level deeper, which makes AND bind first: "X11 OR X12 AND X13"
  // is read as X11 OR (X12 AND X13).
  bool Disjunction() {
    bool l_bValue = Conjunction();
    while (Peek(wxT("OR"))) {
      ++m_nAt;
      // The call stands left of || so that its tokens are consumed even when the value is already
      // true; swapped, short-circuiting would leave m_nAt in front of the unread operand. The same
      // holds for && below.
      l_bValue = Conjunction() || l_bValue;
    }
    return l_bValue;
  }
  bool Conjunction() {
    bool l_bValue = Operand();
    while (Peek(wxT("AND"))) {
      ++m_nAt;
      l_bValue = Operand() && l_bValue;
    }
    return l_bValue;
  }
  bool Operand() {
    if (m_nAt >= m_vTokens.size()) {
      ADD_FAILURE() << "expression ends early";
      return false;
    }
    const wxString l_sText = m_vTokens[m_nAt++];
    if (l_sText == wxT("(")) {
      if (Peek(wxT(")"))) {
        ++m_nAt;
        return false;
      }
      const bool l_bValue = Disjunction();
      EXPECT_TRUE(Peek(wxT(")"))) << "no closing bracket at " << m_nAt;
      ++m_nAt;
      return l_bValue;
    }
    long l_nId = 0;
    // The second character is the wanted state and the rest is the identifier: "X112" holds when
    // leaf 12 has failed, "X012" when it has not. An identifier that is not in the map counts as
    // unreadable.
    if (l_sText.Length() > 2 && l_sText[0] == 'X' && (l_sText[1] == '0' || l_sText[1] == '1') &&
        l_sText.Mid(2).ToLong(&l_nId) && m_mFailed.count(l_nId))
      return m_mFailed.at(l_nId) == (l_sText[1] == '1');
    ADD_FAILURE() << "unreadable token " << l_sText.ToStdString();
    return false;
  }

  // Both are references, so the caller's tokens and map must outlive the evaluator.
  const std::vector<wxString>& m_vTokens;
  const std::map<long, bool>& m_mFailed;
  size_t m_nAt = 0;
};

}  // namespace

std::vector<long> FaultTreeLeaves(KR_DS_Node* p_pcTop) {
  std::set<long> l_sLeaves;
  if (KR_DS_Node* l_pcInput = FirstInput(p_pcTop)) CollectLeaves(l_pcInput, l_sLeaves);
  return std::vector<long>(l_sLeaves.begin(), l_sLeaves.end());
}

bool FaultTreeOccurs(KR_DS_Node* p_pcTop, const std::map<long, bool>& p_mFailed) {
  KR_DS_Node* l_pcInput = FirstInput(p_pcTop);
  return l_pcInput && Occurs(l_pcInput, p_mFailed);
}

std::map<long, bool> LeafState(const std::vector<long>& p_vLeaves, uint64_t p_nState) {
  std::map<long, bool> l_mFailed;
  // Bit l_n belongs to the leaf at position l_n: for leaves 3, 7, 9 and state 5 (binary 101),
  // leaves 3 and 9 fail and 7 does not.
  for (size_t l_n = 0; l_n < p_vLeaves.size(); ++l_n)
    l_mFailed[p_vLeaves[l_n]] = ((p_nState >> l_n) & 1U) != 0;
  return l_mFailed;
}

FaultTreeTable FaultTreeTruthTable(KR_DS_Node* p_pcTop) {
  FaultTreeTable l_cTable;
  l_cTable.m_vLeaves = FaultTreeLeaves(p_pcTop);
  // Rows double with each leaf, and the shift needs fewer than 64 of them. A top event without
  // input has no leaves and gets one row, false.
  const uint64_t l_nStates = uint64_t{1} << l_cTable.m_vLeaves.size();
  for (uint64_t l_nState = 0; l_nState < l_nStates; ++l_nState)
    l_cTable.m_vRows.push_back(
        FaultTreeOccurs(p_pcTop, LeafState(l_cTable.m_vLeaves, l_nState)));
  return l_cTable;
}

double FaultTreeProbability(const FaultTreeTable& p_rTable, const std::map<long, double>& p_mQ) {
  double l_nSum = 0;
  for (uint64_t l_nState = 0; l_nState < p_rTable.m_vRows.size(); ++l_nState) {
    if (!p_rTable.m_vRows[l_nState]) continue;
    double l_nProduct = 1;
    for (size_t l_n = 0; l_n < p_rTable.m_vLeaves.size(); ++l_n) {
      const double l_nQ = p_mQ.at(p_rTable.m_vLeaves[l_n]);
      // An OR of two leaves with probabilities 0.1 and 0.2 sums rows 1 to 3: 0.08 + 0.18 + 0.02 =
      // 0.28.
      l_nProduct *= ((l_nState >> l_n) & 1U) ? l_nQ : 1 - l_nQ;
    }
    l_nSum += l_nProduct;
  }
  return l_nSum;
}

bool EvaluateExpression(const std::vector<wxString>& p_vTokens,
                        const std::map<long, bool>& p_mFailed) {
  if (p_vTokens.empty()) return false;
  return ExpressionEvaluator(p_vTokens, p_mFailed).Run();
}

bool EvaluateNormalForm(const std::vector<wxString>& p_vList,
                        const std::map<long, bool>& p_mFailed) {
  std::vector<wxString> l_vTokens;
  for (const wxString& l_sEntry : p_vList) {
    // AND goes only between neighbouring literals, not at the start or beside an OR: "X11 X02 OR
    // X13" becomes "X11 AND X02 OR X13".
    if (l_sEntry != wxT("OR") && !l_vTokens.empty() && l_vTokens.back() != wxT("OR"))
      l_vTokens.push_back(wxT("AND"));
    l_vTokens.push_back(l_sEntry);
  }
  return EvaluateExpression(l_vTokens, p_mFailed);
}

std::map<long, wxString> ExpressionFromText(const wxString& p_sText) {
  std::map<long, wxString> l_mTable;
  long l_nKey = 0;
  // Repeated blanks give empty parts, which use up no key, so the keys stay consecutive.
  for (const wxString& l_sToken : wxSplit(p_sText, ' '))
    if (!l_sToken.IsEmpty()) l_mTable[++l_nKey] = l_sToken;
  return l_mTable;
}

}  // namespace ds_test
