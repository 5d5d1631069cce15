/*
 * Keeps a running weight sum beside a map of positions, so a weighted draw takes one random number
 * and one pass through the map. Every insertion and removal adjusts m_nWeightSum together with the
 * map, and both draws take their entry out through RemoveElem. A caller that wants a drawn
 * transition to stay eligible has to insert it again.
 */
#include "kr_ds/extensions/ext_SPN/KR_DS_StSimImmediateTransitionList.h"

#include <cstdlib>
#include <iterator>

#include "kr_core/MTRand.h"

KR_DS_StSimImmediateTransitionList::KR_DS_StSimImmediateTransitionList()
    : m_pcRandomGenerator(new MTRand(static_cast<uint32_t>(std::rand()))) {}

KR_DS_StSimImmediateTransitionList::~KR_DS_StSimImmediateTransitionList() {
  delete m_pcRandomGenerator;
  m_mImmediateTransitions.clear();
}

void KR_DS_StSimImmediateTransitionList::InsertImmediateTransition(int64_t p_nPosition, double p_nWeight) {
  // The negated test also catches a weight that is not a number, for which p_nWeight <= 0 would be
  // false.
  if (!(p_nWeight > 0)) {
    RemoveElem(p_nPosition);
    return;
  }
  auto l_it = m_mImmediateTransitions.find(p_nPosition);
  if (l_it != m_mImmediateTransitions.end()) {
    m_nWeightSum -= l_it->second;
    l_it->second = p_nWeight;
  } else {
    m_mImmediateTransitions[p_nPosition] = p_nWeight;
  }
  m_nWeightSum += p_nWeight;
}

void KR_DS_StSimImmediateTransitionList::RemoveElem(int64_t p_nPosition) {
  auto l_it = m_mImmediateTransitions.find(p_nPosition);
  if (l_it == m_mImmediateTransitions.end()) return;
  m_nWeightSum -= l_it->second;
  m_mImmediateTransitions.erase(l_it);
}

void KR_DS_StSimImmediateTransitionList::Clear() {
  m_nWeightSum = 0;
  m_mImmediateTransitions.clear();
}

int64_t KR_DS_StSimImmediateTransitionList::ChooseTransitionByWeight() {
  // With weights 2 at position 4 and 3 at position 9, a draw of 0.5 gives the limit 2.5; the
  // partial sums are 2 and 5, so 9 is chosen.
  const double l_nLimit = m_nWeightSum * m_pcRandomGenerator->randExc();
  double l_nSum = 0;
  for (const auto& l_rEntry : m_mImmediateTransitions) {
    l_nSum += l_rEntry.second;
    if (l_nSum > l_nLimit) {
      const int64_t l_nPosition = l_rEntry.first;
      RemoveElem(l_nPosition);
      return l_nPosition;
    }
  }
  return -1;
}

int64_t KR_DS_StSimImmediateTransitionList::ChooseTransitionByUniformDistribution() {
  if (m_mImmediateTransitions.empty()) return -1;
  const size_t l_nIndex = m_pcRandomGenerator->randInt() % m_mImmediateTransitions.size();
  const int64_t l_nPosition = std::next(m_mImmediateTransitions.begin(), long(l_nIndex))->first;
  RemoveElem(l_nPosition);
  return l_nPosition;
}
