// The bare loop that the token game's benchmarks compare the game with: the same step through
// the same marking and weight attributes, reading their cached values as the game does. For
// Maximum a snapshot of the enabled transitions, the per-place sums and random draws among the
// transitions competing for too few tokens, then taking before giving; for Single a test of all
// and one random firing.
#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "kr_ds/attributes/KR_DS_MarkingAttribute.h"
#include "kr_ds/attributes/KR_DS_MultiplicityAttribute.h"

namespace kr_bench {

struct Arc {
  KR_DS_MarkingAttribute* m_pcPlace;
  KR_DS_MultiplicityAttribute* m_pcWeight;
  // The place's index in the net, for the per-place sums.
  uint32_t m_nPlace;
};

struct BareTransition {
  std::vector<Arc> m_vInputs;
  std::vector<Arc> m_vOutputs;
};

inline bool Enabled(const BareTransition& p_rcTransition) {
  // Arcs from one place are summed, as the game does.
  for (size_t l_n = 0; l_n < p_rcTransition.m_vInputs.size(); ++l_n) {
    const Arc& l_rcArc = p_rcTransition.m_vInputs[l_n];
    long l_nNeed = 0;
    for (const Arc& l_rcOther : p_rcTransition.m_vInputs)
      if (l_rcOther.m_pcPlace == l_rcArc.m_pcPlace) l_nNeed += l_rcOther.m_pcWeight->GetCachedValue();
    if (l_rcArc.m_pcPlace->GetCachedValue() < l_nNeed) return false;
  }
  return true;
}

inline void Fire(const BareTransition& p_rcTransition) {
  for (const Arc& l_rcArc : p_rcTransition.m_vInputs)
    l_rcArc.m_pcPlace->SetValue(l_rcArc.m_pcPlace->GetCachedValue() - l_rcArc.m_pcWeight->GetCachedValue());
  for (const Arc& l_rcArc : p_rcTransition.m_vOutputs)
    l_rcArc.m_pcPlace->SetValue(l_rcArc.m_pcPlace->GetCachedValue() + l_rcArc.m_pcWeight->GetCachedValue());
}

// Single: tests every transition and fires one drawn among the enabled; the firings (0 or 1).
inline int64_t SingleStep(const std::vector<BareTransition>& p_rvTransitions, std::mt19937& p_rcRandom,
                          std::vector<const BareTransition*>& p_rvEnabled) {
  p_rvEnabled.clear();
  for (const BareTransition& l_rcTransition : p_rvTransitions)
    if (Enabled(l_rcTransition)) p_rvEnabled.push_back(&l_rcTransition);
  if (p_rvEnabled.empty()) return 0;
  Fire(*p_rvEnabled[p_rcRandom() % p_rvEnabled.size()]);
  return 1;
}

// A Maximum step as the game makes it: a snapshot of every transition with concession, what
// each place is asked for, random draws among the transitions that compete for a place that
// cannot serve them all (a drawn transition that the earlier winners starved on the working
// markings fires nothing), then every chosen transition takes its tokens before any output
// place receives its own. Templated over the marking store, so that the same algorithm runs
// through the attributes (the reference) and over raw arrays (a lower bound, not a target).
template <class Store>
int64_t MaximumStep(const std::vector<BareTransition>& p_rvTransitions, Store& p_rcStore,
                    std::mt19937& p_rcRandom, std::vector<uint32_t>& p_rvEnabled,
                    std::vector<uint32_t>& p_rvLeft, std::vector<uint8_t>& p_rvFires) {
  p_rvEnabled.clear();
  for (uint32_t l_n = 0; l_n < p_rvTransitions.size(); ++l_n)
    if (p_rcStore.Enabled(p_rvTransitions[l_n])) p_rvEnabled.push_back(l_n);
  p_rcStore.ClearDemand();
  for (uint32_t l_n : p_rvEnabled)
    for (const Arc& l_rcArc : p_rvTransitions[l_n].m_vInputs) p_rcStore.AddDemand(l_rcArc);
  p_rvLeft.clear();
  for (uint32_t l_n : p_rvEnabled) {
    bool l_bCompetes = false;
    for (const Arc& l_rcArc : p_rvTransitions[l_n].m_vInputs)
      l_bCompetes = l_bCompetes || p_rcStore.OverAsked(l_rcArc);
    p_rvFires[l_n] = !l_bCompetes;
    if (l_bCompetes) p_rvLeft.push_back(l_n);
  }
  p_rcStore.StartWorking();
  while (!p_rvLeft.empty()) {
    const size_t l_nAt = p_rcRandom() % p_rvLeft.size();
    const uint32_t l_nWinner = p_rvLeft[l_nAt];
    p_rvLeft[l_nAt] = p_rvLeft.back();
    p_rvLeft.pop_back();
    p_rvFires[l_nWinner] = p_rcStore.TakeWorking(p_rvTransitions[l_nWinner]);
  }
  int64_t l_nFirings = 0;
  for (uint32_t l_n : p_rvEnabled)
    if (p_rvFires[l_n]) {
      for (const Arc& l_rcArc : p_rvTransitions[l_n].m_vInputs) p_rcStore.Take(l_rcArc);
      ++l_nFirings;
    }
  for (uint32_t l_n : p_rvEnabled)
    if (p_rvFires[l_n])
      for (const Arc& l_rcArc : p_rvTransitions[l_n].m_vOutputs) p_rcStore.Give(l_rcArc);
  return l_nFirings;
}

// Markings and weights read and written through the net's attributes, as the game does; the
// per-place sums are arrays indexed by place, as the game's flat step keeps them.
struct AttributeStore {
  explicit AttributeStore(const std::vector<KR_DS_MarkingAttribute*>& p_rvMarkings)
      : m_rvMarkings(p_rvMarkings),
        m_vDemand(p_rvMarkings.size(), 0),
        m_vWorking(p_rvMarkings.size(), 0) {}
  const std::vector<KR_DS_MarkingAttribute*>& m_rvMarkings;
  std::vector<int64_t> m_vDemand;
  std::vector<int64_t> m_vWorking;
  std::vector<uint32_t> m_vTouched;
  bool Enabled(const BareTransition& p_rcTransition) const { return kr_bench::Enabled(p_rcTransition); }
  void ClearDemand() {
    for (uint32_t l_nPlace : m_vTouched) m_vDemand[l_nPlace] = 0;
    m_vTouched.clear();
  }
  void AddDemand(const Arc& p_rcArc) {
    if (m_vDemand[p_rcArc.m_nPlace] == 0) m_vTouched.push_back(p_rcArc.m_nPlace);
    m_vDemand[p_rcArc.m_nPlace] += p_rcArc.m_pcWeight->GetCachedValue();
  }
  bool OverAsked(const Arc& p_rcArc) const {
    return p_rcArc.m_pcPlace->GetCachedValue() < m_vDemand[p_rcArc.m_nPlace];
  }
  void StartWorking() {
    for (uint32_t l_nPlace : m_vTouched) m_vWorking[l_nPlace] = m_rvMarkings[l_nPlace]->GetCachedValue();
  }
  bool TakeWorking(const BareTransition& p_rcTransition) {
    for (const Arc& l_rcArc : p_rcTransition.m_vInputs) {
      int64_t l_nNeed = 0;
      for (const Arc& l_rcOther : p_rcTransition.m_vInputs)
        if (l_rcOther.m_nPlace == l_rcArc.m_nPlace) l_nNeed += l_rcOther.m_pcWeight->GetCachedValue();
      if (m_vWorking[l_rcArc.m_nPlace] < l_nNeed) return false;
    }
    for (const Arc& l_rcArc : p_rcTransition.m_vInputs)
      m_vWorking[l_rcArc.m_nPlace] -= l_rcArc.m_pcWeight->GetCachedValue();
    return true;
  }
  void Take(const Arc& p_rcArc) {
    p_rcArc.m_pcPlace->SetValue(p_rcArc.m_pcPlace->GetCachedValue() - p_rcArc.m_pcWeight->GetCachedValue());
  }
  void Give(const Arc& p_rcArc) {
    p_rcArc.m_pcPlace->SetValue(p_rcArc.m_pcPlace->GetCachedValue() + p_rcArc.m_pcWeight->GetCachedValue());
  }
};

}  // namespace kr_bench
