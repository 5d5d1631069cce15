/*
 * Builds fault trees node by node in a net owned by the drawing, either piece by piece or at
 * random from a seed. Every node goes through Place, which gives it a spot on a grid; Leaf and
 * Gate then fill in attributes, and Gate and Top add the arcs from inputs that must already be
 * drawn. RandomTree works recursively on these same methods and joins its result to a top event.
 */
#include "FaultTreeDrawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "kr_ds/attributes/KR_DS_ListAttribute.h"

namespace ds_test {

FaultTreeDrawing::FaultTreeDrawing() : m_cNet(&m_cClass, wxT("Tree"), wxT("A fault tree.")) {}

// Fills rows of twenty. The counter rises first, so the first node stands at (50, 20) and the
// twentieth starts the next row at (20, 60).
KR_DS_Node* FaultTreeDrawing::Place(const wxChar* p_pchClass) {
  ++m_nPlaced;
  return m_cNet.Node(p_pchClass, wxEmptyString, 20 + 30 * (m_nPlaced % 20),
                     20 + 40 * (m_nPlaced / 20));
}

KR_DS_Node* FaultTreeDrawing::Leaf(long p_nId, const wxChar* p_pchClass) {
  KR_DS_Node* l_pcLeaf = Place(p_pchClass);
  l_pcLeaf->GetAttribute(wxT("ID"))->SetValueString(wxString::Format(wxT("%ld"), p_nId), false);
  return l_pcLeaf;
}

KR_DS_Node* FaultTreeDrawing::Gate(const wxChar* p_pchClass,
                                   const std::vector<KR_DS_Node*>& p_vInputs, long p_nM) {
  KR_DS_Node* l_pcGate = Place(p_pchClass);
  // With M at 0 both attributes keep their defaults. Otherwise N is the number of inputs but at
  // least M: two inputs with M = 3 give N = 3.
  if (p_nM > 0) {
    l_pcGate->GetAttribute(wxT("N"))->SetValueString(
        wxString::Format(wxT("%zu"), std::max<size_t>(p_vInputs.size(), p_nM)), false);
    l_pcGate->GetAttribute(wxT("M"))->SetValueString(wxString::Format(wxT("%ld"), p_nM), false);
  }
  for (KR_DS_Node* l_pcInput : p_vInputs) m_cNet.Arc(l_pcInput, l_pcGate);
  return l_pcGate;
}

KR_DS_Node* FaultTreeDrawing::Top(KR_DS_Node* p_pcInput) {
  KR_DS_Node* l_pcTop = Place(wxT("Top Event"));
  if (p_pcInput) m_cNet.Arc(p_pcInput, l_pcTop);
  return l_pcTop;
}

std::vector<KR_DS_Node*> FaultTreeDrawing::Leaves() {
  std::vector<KR_DS_Node*> l_vLeaves;
  // The order follows the node classes, not the order of drawing.
  for (KR_DS_Nodeclass* l_pcClass : *Graph()->GetNodeclasses())
    if (l_pcClass->GetName() == wxT("Basic Event") ||
        l_pcClass->GetName() == wxT("Undeveloped Event"))
      l_vLeaves.insert(l_vLeaves.end(), l_pcClass->GetElements()->begin(),
                       l_pcClass->GetElements()->end());
  return l_vLeaves;
}

void FaultTreeDrawing::SetRate(KR_DS_Node* p_pcEvent, const wxChar* p_pchRate, double p_nValue) {
  auto* l_pcList = dynamic_cast<KR_DS_DoubleListAttribute*>(p_pcEvent->GetAttribute(p_pchRate));
  // A failed assertion leaves only this function; the calling test runs on with the rate unset.
  ASSERT_NE(nullptr, l_pcList);
  l_pcList->SetValueDouble(p_nValue);
}

std::string FaultTreeDrawing::Value(KR_DS_Node* p_pcNode, const wxChar* p_pchAttribute) {
  return p_pcNode->GetAttribute(p_pchAttribute)->GetValueString().ToStdString();
}

KR_DS_Node* FaultTreeDrawing::RandomTree(unsigned p_nSeed, int p_nLeaves, bool p_bNegations,
                                         int p_nDepth, int p_nInputs) {
  // All picks share this one generator, so adding, dropping or reordering a pick changes the trees
  // of every seed.
  std::mt19937 l_cRandom(p_nSeed);
  auto l_fPick = [&](int p_nFrom, int p_nTo) {
    return std::uniform_int_distribution<int>(p_nFrom, p_nTo)(l_cRandom);
  };
  // Each leaf is drawn when the tree first takes it: a drawn event always leads to the top.
  std::vector<const wxChar*> l_vLeafClasses;
  // The classes are picked before the recursion, so a leaf's class does not depend on when the
  // tree first takes it.
  for (int l_n = 1; l_n <= p_nLeaves; ++l_n)
    l_vLeafClasses.push_back(l_fPick(0, 3) == 0 ? wxT("Undeveloped Event") : wxT("Basic Event"));
  std::vector<KR_DS_Node*> l_vLeaves(size_t(p_nLeaves), nullptr);
  std::vector<KR_DS_Node*> l_vGates;
  std::function<KR_DS_Node*(int)> l_fBuild = [&](int p_nDepth) -> KR_DS_Node* {
    const int l_nChoice = l_fPick(0, 9);
    // Depth 0 forces a leaf and so ends the recursion; above it, three picks in ten end a branch
    // early.
    if (p_nDepth == 0 || l_nChoice < 3) {
      const int l_nLeaf = l_fPick(0, p_nLeaves - 1);
      if (!l_vLeaves[size_t(l_nLeaf)]) l_vLeaves[size_t(l_nLeaf)] = Leaf(l_nLeaf + 1, l_vLeafClasses[size_t(l_nLeaf)]);
      KR_DS_Node* l_pcLeaf = l_vLeaves[size_t(l_nLeaf)];
      // Now and then a logical copy of the leaf instead of the leaf itself.
      if (l_fPick(0, 4) == 0) {
        long l_nId = 0;
        l_pcLeaf->GetAttribute(wxT("ID"))->GetValueString().ToLong(&l_nId);
        return Leaf(l_nId, l_pcLeaf->GetClassName().wc_str());
      }
      return l_pcLeaf;
    }
    // Now and then a subtree already drawn feeds a second gate.
    if (l_nChoice == 3 && !l_vGates.empty()) return l_vGates[l_fPick(0, l_vGates.size() - 1)];
    static const wxChar* const s_apchGates[] = {wxT("AND"), wxT("OR"),     wxT("NEG"),
                                                wxT("XOR"), wxT("M-OF-N"), wxT("COND"),
                                                wxT("Intermediate Event")};
    wxString l_sGate = s_apchGates[l_fPick(0, 6)];
    // Both negating kinds turn into OR, which then comes up in three of seven picks.
    if (!p_bNegations && (l_sGate == wxT("NEG") || l_sGate == wxT("XOR"))) l_sGate = wxT("OR");
    const bool l_bSingle = l_sGate == wxT("NEG") || l_sGate == wxT("Intermediate Event");
    // The range needs p_nInputs to be at least 2.
    const int l_nInputs = l_bSingle ? 1 : l_fPick(2, p_nInputs);
    std::vector<KR_DS_Node*> l_vInputs;
    for (int l_n = 0; l_n < l_nInputs; ++l_n) l_vInputs.push_back(l_fBuild(p_nDepth - 1));
    if (l_sGate == wxT("COND") && l_fPick(0, 1) == 0)
      l_vInputs.insert(l_vInputs.begin() + l_fPick(0, l_nInputs), Place(wxT("COND-Parameter")));
    KR_DS_Node* l_pcGate =
        Gate(l_sGate.wc_str(), l_vInputs, l_sGate == wxT("M-OF-N") ? l_fPick(1, l_nInputs) : 0);
    // A gate is listed only after its inputs are drawn, so reusing one can not close a cycle.
    l_vGates.push_back(l_pcGate);
    return l_pcGate;
  };
  return Top(l_fBuild(p_nDepth));
}

}  // namespace ds_test
