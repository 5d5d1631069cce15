/*
 * Searches a fault tree for five patterns that could be simplified and records each find as a
 * numbered candidate, without changing the graph. Each finder walks the nodes of the relevant
 * classes, follows their edges through Inputs and Parents, and hands the nodes it collected to Add
 * together with a kind from 1 to 5. Depending on the pattern, a candidate holds all finds of the
 * graph or just one. Finders do nothing when no graph is set, and they share only the candidate
 * map and its counter.
 */
#include "kr_ds/extensions/faulttree/KR_DS_FTreeReductionFinder.h"

#include <algorithm>
#include <set>
#include <vector>

#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"

namespace {

// Indexed by the kind passed to Add; the blank first entry lets the kinds start at 1, so the order
// here must match those numbers.
const wxChar* const kTexts[] = {wxT(""), wxT("unneeded Gates"), wxT("chains of identical gates"),
                                wxT("unneeded Negations"), wxT("possible gates for M-OF-N-Gate"),
                                wxT("multiple inputs")};

bool Is(KR_DS_Node* p_pcNode, const wxChar* p_pchClass) {
  return p_pcNode && p_pcNode->GetClassName() == p_pchClass;
}

bool IsLeaf(KR_DS_Node* p_pcNode) {
  return Is(p_pcNode, wxT("Basic Event")) || Is(p_pcNode, wxT("Undeveloped Event"));
}

// The sources of the node's incoming edges, in edge order.
std::vector<KR_DS_Node*> Inputs(KR_DS_Node* p_pcNode) {
  // Sources that are not nodes are skipped, so the result can be shorter than the edge list and
  // even empty. A source joined by two edges appears twice.
  std::vector<KR_DS_Node*> l_vInputs;
  for (KR_DS_Edge* l_pcEdge : *p_pcNode->GetTargetEdges())
    if (auto* l_pcSource = dynamic_cast<KR_DS_Node*>(l_pcEdge->GetSource()))
      l_vInputs.push_back(l_pcSource);
  return l_vInputs;
}

// The targets of the node's outgoing edges, in edge order.
std::vector<KR_DS_Node*> Parents(KR_DS_Node* p_pcNode) {
  std::vector<KR_DS_Node*> l_vParents;
  for (KR_DS_Edge* l_pcEdge : *p_pcNode->GetSourceEdges())
    if (auto* l_pcTarget = dynamic_cast<KR_DS_Node*>(l_pcEdge->GetTarget()))
      l_vParents.push_back(l_pcTarget);
  return l_vParents;
}

KR_DS_Node* FirstParent(KR_DS_Node* p_pcNode) {
  const std::vector<KR_DS_Node*> l_vParents = Parents(p_pcNode);
  return l_vParents.empty() ? nullptr : l_vParents.front();
}

wxString IdOf(KR_DS_Node* p_pcNode) {
  KR_DS_Attribute* l_pcId = p_pcNode->GetAttribute(wxT("ID"));
  return l_pcId ? l_pcId->GetValueString() : wxString();
}

bool Contains(const std::list<KR_DS_Node*>& p_lNodes, KR_DS_Node* p_pcNode) {
  return std::find(p_lNodes.begin(), p_lNodes.end(), p_pcNode) != p_lNodes.end();
}

// A voting gate with a single input passes it on only when it asks for one input.
bool PassesSingleInput(KR_DS_Node* p_pcGate) {
  if (!Is(p_pcGate, wxT("M-OF-N"))) return true;
  KR_DS_Attribute* l_pcM = p_pcGate->GetAttribute(wxT("M"));
  long l_nM = 1;
  // A missing or non-numeric M is treated like 1, so such a gate counts as passing its input on.
  return !l_pcM || !l_pcM->GetValueString().ToLong(&l_nM) || l_nM <= 1;
}

unsigned long long Binomial(size_t p_nN, size_t p_nK) {
  if (p_nK > p_nN) return 0;
  unsigned long long l_nResult = 1;
  // Multiplying before dividing keeps each division exact, because every intermediate result is
  // itself a binomial coefficient. For 4 over 2 the steps are 1 * 3 / 1 = 3 and 3 * 4 / 2 = 6.
  for (size_t l_n = 1; l_n <= p_nK; ++l_n) l_nResult = l_nResult * (p_nN - p_nK + l_n) / l_n;
  return l_nResult;
}

}  // namespace

void KR_DS_FTreeReductionFinder::Add(long p_nKind, const std::list<KR_DS_Node*>& p_lNodes) {
  m_mCandidates[++m_nCount] = std::make_shared<NodeList>(p_nKind, kTexts[p_nKind], p_lNodes);
}

void KR_DS_FTreeReductionFinder::FindUnneededGates() {
  if (!m_pcGraph) return;
  std::list<KR_DS_Node*> l_lGates;
  for (KR_DS_Nodeclass* l_pcClass : *m_pcGraph->GetNodeclasses()) {
    const wxString& l_sClass = l_pcClass->GetName();
    if (l_sClass != wxT("OR") && l_sClass != wxT("AND") && l_sClass != wxT("XOR") &&
        l_sClass != wxT("M-OF-N") && l_sClass != wxT("COND"))
      continue;
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
      // With exactly one edge in and one out, the gate combines nothing and its input could be
      // joined directly to its parent.
      if (l_pcNode->GetTargetEdges()->size() != 1 || l_pcNode->GetSourceEdges()->size() != 1)
        continue;
      const std::vector<KR_DS_Node*> l_vInputs = Inputs(l_pcNode);
      // Gates fed by a leaf, an intermediate event or a condition parameter are kept out, as is a
      // voting gate that needs more than one input.
      if (l_vInputs.empty() || IsLeaf(l_vInputs.front()) ||
          Is(l_vInputs.front(), wxT("Intermediate Event")) ||
          Is(l_vInputs.front(), wxT("COND-Parameter")) || !PassesSingleInput(l_pcNode))
        continue;
      l_lGates.push_back(l_pcNode);
    }
  }
  if (!l_lGates.empty()) Add(1, l_lGates);
}

// Groups directly connected gates of the same class, one candidate per chain. A pair of gate and
// input starts a new chain when neither is held yet; otherwise the missing partner joins the chain
// holding the other. If A is fed by B and B by C, visiting A gives {A, B} and visiting B extends
// it to {A, B, C}.
void KR_DS_FTreeReductionFinder::FindChainsOfIdenticalGates() {
  if (!m_pcGraph) return;
  for (KR_DS_Nodeclass* l_pcClass : *m_pcGraph->GetNodeclasses()) {
    const wxString& l_sClass = l_pcClass->GetName();
    if (l_sClass != wxT("OR") && l_sClass != wxT("AND") && l_sClass != wxT("COND")) continue;
    std::list<std::list<KR_DS_Node*>> l_lChains;
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
      // A gate with a single input starts no pair of its own, but can still enter a chain as the
      // input of another gate.
      if (l_pcNode->GetTargetEdges()->size() <= 1) continue;
      for (KR_DS_Node* l_pcInput : Inputs(l_pcNode)) {
        if (l_pcInput->GetClassName() != l_sClass) continue;
        bool l_bHeld = false;
        for (const auto& l_rChain : l_lChains)
          l_bHeld = l_bHeld || Contains(l_rChain, l_pcNode) || Contains(l_rChain, l_pcInput);
        if (!l_bHeld) {
          l_lChains.push_back({l_pcNode, l_pcInput});
          continue;
        }
        for (auto& l_rChain : l_lChains) {
          const bool l_bNode = Contains(l_rChain, l_pcNode);
          const bool l_bInput = Contains(l_rChain, l_pcInput);
          if (l_bNode && !l_bInput) l_rChain.push_back(l_pcInput);
          if (l_bInput && !l_bNode) l_rChain.push_back(l_pcNode);
        }
      }
    }
    for (const auto& l_rChain : l_lChains) Add(2, l_rChain);
  }
}

void KR_DS_FTreeReductionFinder::FindUnneededNegations() {
  if (!m_pcGraph) return;
  KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(wxT("NEG"));
  if (!l_pcClass) return;
  std::list<KR_DS_Node*> l_lPairs;
  for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
    const std::vector<KR_DS_Node*> l_vInputs = Inputs(l_pcNode);
    if (l_vInputs.empty() || !Is(l_vInputs.front(), wxT("NEG"))) continue;
    // Pairs must not overlap, since only two negations together cancel out. Of three in a row, one
    // pair is listed and the third stays, which preserves the meaning of the tree.
    if (Contains(l_lPairs, l_pcNode) || Contains(l_lPairs, l_vInputs.front())) continue;
    l_lPairs.push_back(l_pcNode);
    l_lPairs.push_back(l_vInputs.front());
  }
  if (!l_lPairs.empty()) Add(3, l_lPairs);
}

// Returns the inputs of the gate only if all are leaves. One other input empties the list, so the
// caller reads an empty list as a refusal.
std::list<KR_DS_Node*> KR_DS_FTreeReductionFinder::FindAllSourceNodes(KR_DS_Node* p_pcGate) {
  std::list<KR_DS_Node*> l_lInputs;
  for (KR_DS_Node* l_pcInput : Inputs(p_pcGate)) {
    if (!IsLeaf(l_pcInput)) return {};
    l_lInputs.push_back(l_pcInput);
  }
  return l_lInputs;
}

// Decides whether the AND gates' input sets are exactly all k-element subsets of their n events.
// The sets are distinct and equally large, so comparing their number with n over k is enough. {A,
// B}, {A, C} and {B, C} have 3 events in the union, and 3 over 2 is 3, which makes a 2-of-3 gate.
bool KR_DS_FTreeReductionFinder::CheckList(const std::list<std::list<KR_DS_Node*>>& p_lSets) {
  if (p_lSets.size() < 2) return false;
  std::set<std::set<wxString>> l_sSets;
  std::set<wxString> l_sUnion;
  const size_t l_nSize = p_lSets.front().size();
  for (const auto& l_rSet : p_lSets) {
    std::set<wxString> l_sIds;
    for (KR_DS_Node* l_pcNode : l_rSet) {
      if (!l_pcNode->GetLogical()) return false;
      // Events are compared by ID, not by node, so different nodes with the same ID count as one
      // event.
      l_sIds.insert(IdOf(l_pcNode));
    }
    // An event twice in one AND gate, or two equal AND gates, is no voting pattern.
    if (l_rSet.size() != l_nSize || l_sIds.size() != l_nSize || !l_sSets.insert(l_sIds).second)
      return false;
    l_sUnion.insert(l_sIds.begin(), l_sIds.end());
  }
  return l_nSize >= 1 && l_nSize < l_sUnion.size() &&
         Binomial(l_sUnion.size(), l_nSize) == l_sSets.size();
}

void KR_DS_FTreeReductionFinder::FindPossibleMOFNInputs() {
  if (!m_pcGraph) return;
  KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(wxT("OR"));
  if (!l_pcClass) return;
  for (KR_DS_Node* l_pcOr : *l_pcClass->GetElements()) {
    if (l_pcOr->GetTargetEdges()->size() <= 1) continue;
    // The OR gate comes first in the candidate, followed by its AND gates in edge order.
    std::list<KR_DS_Node*> l_lCandidate{l_pcOr};
    std::list<std::list<KR_DS_Node*>> l_lSets;
    bool l_bFailed = false;
    for (KR_DS_Node* l_pcInput : Inputs(l_pcOr)) {
      // One input that is not an AND gate rules out the whole OR gate, because the voting pattern
      // must account for all of its inputs.
      if (!Is(l_pcInput, wxT("AND"))) {
        l_bFailed = true;
        break;
      }
      l_lCandidate.push_back(l_pcInput);
      std::list<KR_DS_Node*> l_lSet = FindAllSourceNodes(l_pcInput);
      if (l_lSet.empty()) {
        l_bFailed = true;
        break;
      }
      l_lSets.push_back(l_lSet);
    }
    if (!l_bFailed && CheckList(l_lSets)) Add(4, l_lCandidate);
  }
}

// Both directions of the distributive law are covered: (A or B) and (A or C) equals A or (B and
// C), while (A and B) or (A and C) equals A and (B or C).
void KR_DS_FTreeReductionFinder::FindMultipleInputs() {
  CheckMultipleInputs(wxT("AND"), wxT("OR"));
  CheckMultipleInputs(wxT("OR"), wxT("AND"));
}

void KR_DS_FTreeReductionFinder::CheckMultipleInputs(const wxString& p_sUpper,
                                                     const wxString& p_sLower) {
  if (!m_pcGraph) return;
  for (const wxChar* l_pchLeaves : {wxT("Basic Event"), wxT("Undeveloped Event")}) {
    KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(l_pchLeaves);
    if (!l_pcClass) continue;
    for (KR_DS_Node* l_pcEvent : *l_pcClass->GetElements()) {
      if (!l_pcEvent->GetLogical()) continue;
      // The lower gates fed by the event, each once; a lower gate with the event as its only
      // input has nothing to relocate and is left alone.
      std::vector<KR_DS_Node*> l_vLower;
      for (KR_DS_Node* l_pcParent : Parents(l_pcEvent))
        if (l_pcParent->GetClassName() == p_sLower && l_pcParent->GetTargetEdges()->size() > 1 &&
            std::find(l_vLower.begin(), l_vLower.end(), l_pcParent) == l_vLower.end())
          l_vLower.push_back(l_pcParent);
      std::list<KR_DS_Node*> l_lCandidate;
      KR_DS_Node* l_pcUpper = nullptr;
      for (KR_DS_Node* l_pcGate : l_vLower) {
        KR_DS_Node* l_pcParent = FirstParent(l_pcGate);
        if (!l_pcParent) continue;
        // The first lower gate whose first parent has the upper class fixes the upper gate; later
        // ones count only under that same parent. Each event therefore yields at most one
        // candidate per call, in the order event, upper gate, lower gates.
        if (!l_pcUpper) {
          if (l_pcParent->GetClassName() != p_sUpper) continue;
          l_pcUpper = l_pcParent;
          l_lCandidate = {l_pcEvent, l_pcUpper, l_pcGate};
        } else if (l_pcParent == l_pcUpper) {
          l_lCandidate.push_back(l_pcGate);
        }
      }
      // Event, upper gate and one lower gate make three entries, so more than three means that at
      // least two lower gates share the event and there is something to factor out.
      if (l_lCandidate.size() > 3) Add(5, l_lCandidate);
    }
  }
}
