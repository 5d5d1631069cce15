// The enabled immediate transitions of a run with their weights (always above 0), ordered by
// position, and the choice among them by weight or uniformly, from a generator of its own.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>

class MTRand;

class KR_DS_StSimImmediateTransitionList {
 public:
  // Seeds the own generator with one value of the C library's rand().
  KR_DS_StSimImmediateTransitionList();
  virtual ~KR_DS_StSimImmediateTransitionList();
  KR_DS_StSimImmediateTransitionList(const KR_DS_StSimImmediateTransitionList&) = delete;
  KR_DS_StSimImmediateTransitionList& operator=(const KR_DS_StSimImmediateTransitionList&) = delete;

  // A weight above 0 sets or adds the entry; any other weight (0, negative, not a number)
  // removes it.
  void InsertImmediateTransition(int64_t p_nPosition, double p_nWeight);
  void RemoveElem(int64_t p_nPosition);
  size_t GetElemCount() const { return m_mImmediateTransitions.size(); }
  // The generator keeps its state.
  void Clear();
  // Both remove the chosen entry and return its position; -1, nothing changed, when none.
  int64_t ChooseTransitionByWeight();
  int64_t ChooseTransitionByUniformDistribution();
  MTRand* GetRandomGenerator() { return m_pcRandomGenerator; }

  MTRand* m_pcRandomGenerator;
  std::map<int64_t, double> m_mImmediateTransitions;
  double m_nWeightSum = 0;
};
