#include "krsim/engine/PlainDirect.h"

#include <algorithm>
#include <cmath>

namespace krsim::engine {

bool PlainDirect::Suits(const CompiledModel& p_cModel) {
  if (!p_cModel.m_anTimeDependent.empty() || p_cModel.TransitionCount() == 0) return false;
  for (const HotTransition& l_cH : p_cModel.m_acHot) {
    if (l_cH.m_nKind != kKindStochastic && l_cH.m_nKind != kKindContinuous) return false;
    if (!l_cH.m_bMassAction || l_cH.m_nShortForm < 0 || l_cH.m_bDynEffects) return false;
    for (std::uint32_t l_n = l_cH.m_nEffects; l_n < l_cH.m_nEffectsEnd; ++l_n) {
      const ConstEffect& l_cE = p_cModel.m_acHotEffects[l_n];
      // Changes stay exact in a double; a larger one takes the general path with its checks.
      if (l_cE.m_bReset || l_cE.m_nDelta > (std::int64_t{1} << 40) || l_cE.m_nDelta < -(std::int64_t{1} << 40))
        return false;
    }
  }
  return true;
}

PlainDirect::PlainDirect(const CompiledModel& p_cModel) : m_nPlaces(p_cModel.PlaceCount()) {
  const std::int32_t l_nOne = static_cast<std::int32_t>(m_nPlaces);
  m_acTransitions.resize(p_cModel.TransitionCount());
  for (std::size_t l_nT = 0; l_nT < m_acTransitions.size(); ++l_nT) {
    const HotTransition& l_cH = p_cModel.m_acHot[l_nT];
    Transition& l_c = m_acTransitions[l_nT];
    l_c.m_dK = l_cH.m_dK;
    l_c.m_nA = l_cH.m_nShortForm >= 1 ? l_cH.m_nPlaceA : l_nOne;
    l_c.m_nB = l_cH.m_nShortForm == 2 ? l_cH.m_nPlaceB : l_cH.m_nShortForm == 3 ? l_cH.m_nPlaceA : l_nOne;
    if (l_cH.m_nShortForm == 3) {
      // B(x, 2) = x (x - 1) / 2: 0 for 0 and 1 tokens, as it must be.
      l_c.m_dK *= 0.5;
      l_c.m_dShift = 1;
    }
    l_c.m_nEffects = static_cast<std::uint32_t>(m_acEffects.size());
    for (std::uint32_t l_n = l_cH.m_nEffects; l_n < l_cH.m_nEffectsEnd; ++l_n) {
      const ConstEffect& l_cE = p_cModel.m_acHotEffects[l_n];
      m_acEffects.push_back({l_cE.m_nPlace, static_cast<double>(l_cE.m_nDelta)});
    }
    l_c.m_nEffectsEnd = static_cast<std::uint32_t>(m_acEffects.size());
    l_c.m_nDependents = l_cH.m_nDependents;
    l_c.m_nDependentsEnd = l_cH.m_nDependentsEnd;
  }
  m_anDependents = p_cModel.m_anHotDependents;
  while (m_nLeaves < m_acTransitions.size()) m_nLeaves *= 2;
}

double PlainDirect::HazardOf(std::size_t p_nT) const {
  if (m_eSearch == kTree) return m_adTree[m_nLeaves + p_nT];
  return m_adHazard[static_cast<std::size_t>(m_anPos[p_nT])];
}

void PlainDirect::Start(Search p_eSearch) {
  const std::size_t l_nT = m_acTransitions.size();
  m_eSearch = p_eSearch;
  if (p_eSearch == kTree) {
    m_adTree.assign(2 * m_nLeaves, 0.0);
    for (std::size_t l_n = 0; l_n < l_nT; ++l_n) m_adTree[m_nLeaves + l_n] = Hazard(m_acTransitions[l_n]);
    for (std::size_t l_n = m_nLeaves - 1; l_n >= 1; --l_n) m_adTree[l_n] = m_adTree[2 * l_n] + m_adTree[2 * l_n + 1];
    m_dTotal = m_adTree[1];
    return;
  }
  m_adHazard.resize(l_nT);
  m_anOrder.resize(l_nT);
  m_anPos.resize(l_nT);
  for (std::size_t l_n = 0; l_n < l_nT; ++l_n) {
    m_anOrder[l_n] = m_anPos[l_n] = static_cast<std::int32_t>(l_n);
    m_adHazard[l_n] = Hazard(m_acTransitions[l_n]);
  }
  Resum();
}

double PlainDirect::Resum() {
  double l_d = 0;
  for (double l_dH : m_adHazard) l_d += l_dH;
  return m_dTotal = l_d;
}

std::int32_t PlainDirect::TreeChoose(double p_dTarget) const {
  // Both children are read and the step is taken by arithmetic, so the descent does not depend on
  // the branch predictor guessing which half the target falls in.
  const double* l_pd = m_adTree.data();
  std::size_t l_n = 1;
  double l_dRest = p_dTarget;
  while (l_n < m_nLeaves) {
    const double l_dLeft = l_pd[2 * l_n];
    const bool l_bRight = !(l_dRest < l_dLeft);
    l_dRest -= l_bRight ? l_dLeft : 0.0;
    l_n = 2 * l_n + static_cast<std::size_t>(l_bRight);
  }
  const std::size_t l_nT = l_n - m_nLeaves;
  return l_nT < m_acTransitions.size() && l_pd[l_n] > 0 ? static_cast<std::int32_t>(l_nT) : -1;
}

void PlainDirect::TreeSet(std::size_t p_nT, double p_dHazard) {
  double* l_pd = m_adTree.data();
  std::size_t l_n = m_nLeaves + p_nT;
  l_pd[l_n] = p_dHazard;
  // Each sum is rebuilt from its children, so the total never drifts.
  for (l_n /= 2; l_n >= 1; l_n /= 2) l_pd[l_n] = l_pd[2 * l_n] + l_pd[2 * l_n + 1];
}

StepResult PlainDirect::Run(DirectMethod& p_cState, Random& p_cRng, RowWriter& p_cWriter, double p_dEnd,
                            const RunControl& p_cControl) {
  const Marking& l_cMarking = p_cState.State();
  m_adX.assign(l_cMarking.m_adValues.begin(), l_cMarking.m_adValues.end());
  m_adX.push_back(1.0);
  m_dTime = p_cState.Time();
  m_nFirings = 0;
  m_nScanned = 0;
  StepResult l_eResult;
  if (m_acTransitions.size() <= kLinearUpTo) {
    Start(kLinear);
    l_eResult = Loop<kLinear>(p_cRng, p_cWriter, p_dEnd, p_cControl);
  } else {
    Start(kSorting);
    l_eResult = Loop<kSorting>(p_cRng, p_cWriter, p_dEnd, p_cControl);
    if (l_eResult == StepResult::Advanced) {
      // The sorted search scanned too far: the rest of the run searches the tree.
      Start(kTree);
      l_eResult = Loop<kTree>(p_cRng, p_cWriter, p_dEnd, p_cControl);
    }
  }
  m_nLastSearch = static_cast<int>(m_eSearch);
  std::vector<std::int64_t> l_anTokens(m_nPlaces);
  for (std::size_t l_n = 0; l_n < m_nPlaces; ++l_n) l_anTokens[l_n] = static_cast<std::int64_t>(m_adX[l_n]);
  p_cState.SetTime(m_dTime);
  p_cState.Refresh(l_anTokens);
  p_cState.AddFirings(m_nFirings);
  return l_eResult;
}

// Returns ReachedEnd at the end, Endless when time stops advancing, Advanced when the sorted search
// should give way to the tree; an abort leaves with ReachedEnd and the control says why.
template <int kSearch>
StepResult PlainDirect::Loop(Random& p_cRng, RowWriter& p_cWriter, double p_dEnd, const RunControl& p_cControl) {
  // The generator, the counters and the total live in locals for the loop, so that they stay in
  // registers across the calls out of the loop (the rare draws, the rows); they go back at the end.
  Random l_cRng = p_cRng;
  std::uint64_t l_nFirings = 0;
  std::uint64_t l_nScanned = m_nScanned;
  const Transition* l_pcT = m_acTransitions.data();
  const Effect* l_pcE = m_acEffects.data();
  const std::int32_t* l_pnDep = m_anDependents.data();
  double* l_pdX = m_adX.data();
  double* l_pdH = kSearch == kTree ? m_adTree.data() : m_adHazard.data();
  std::int32_t* l_pnOrder = m_anOrder.data();
  std::int32_t* l_pnPos = m_anPos.data();
  const std::size_t l_nLast = m_acTransitions.size() - 1;
  // Past this scan length per firing the tree's log2(n) steps are cheaper.
  double l_dLog2 = 0;
  for (std::size_t l_n = m_nLeaves; l_n > 1; l_n /= 2) l_dLog2 += 1;
  const double l_dScanLimit = 4 * l_dLog2 + 8;
  auto l_fHazard = [this](std::size_t p_nT) { return HazardOf(p_nT); };
  double l_dCheck = std::min(p_cWriter.NextTime(), p_dEnd);
  std::uint64_t l_nUntilResum = kResumEvery;
  std::uint64_t l_nUntilControl = 1024;
  std::uint64_t l_nUntilScanCheck = kScanWindow;
  std::uint64_t l_nSameTime = 0;
  double l_dTotal = m_dTotal;
  double l_dTime = m_dTime;
  StepResult l_eResult = StepResult::ReachedEnd;
  for (;;) {
    const double l_dNext = l_dTime + l_cRng.Exponential(l_dTotal);
    if (l_dNext >= l_dCheck) {
      if (l_dNext > p_dEnd) break;
      p_cWriter.WriteUpTo(l_dNext, l_pdX, l_fHazard);
      l_dCheck = std::min(p_cWriter.NextTime(), p_dEnd);
    }
    if (l_dNext == l_dTime) {
      if (++l_nSameTime > DirectMethod::kMaxFiringsAtOneTime) {
        l_eResult = StepResult::Endless;
        break;
      }
    } else {
      l_nSameTime = 0;
    }
    l_dTime = l_dNext;
    // Choose the transition. Rounding may make a search miss (an empty leaf, or a kept total above
    // the hazards' sum); it draws again at the same time, after summing afresh.
    std::size_t l_nT = 0;
    bool l_bChosen = false;
    while (!l_bChosen) {
      const double l_dTarget = l_cRng.Uniform() * l_dTotal;
      if (kSearch == kTree) {
        const std::int32_t l_n = TreeChoose(l_dTarget);
        l_bChosen = l_n >= 0;
        l_nT = static_cast<std::size_t>(l_n);
        continue;
      }
      // The first position whose running sum exceeds the target; its hazard is positive.
      std::size_t l_nPos = 0;
      double l_dSum = l_pdH[0];
      while (l_dSum <= l_dTarget && l_nPos < l_nLast) l_dSum += l_pdH[++l_nPos];
      if (!(l_dSum > l_dTarget)) {
        l_dTotal = Resum();
        if (!(l_dTotal > 0)) break;
        continue;
      }
      l_bChosen = true;
      if (kSearch == kSorting) {
        l_nScanned += l_nPos;
        l_nT = static_cast<std::size_t>(l_pnOrder[l_nPos]);
        if (l_nPos > 0) {
          const std::int32_t l_nPrev = l_pnOrder[l_nPos - 1];
          std::swap(l_pdH[l_nPos], l_pdH[l_nPos - 1]);
          l_pnOrder[l_nPos - 1] = static_cast<std::int32_t>(l_nT);
          l_pnOrder[l_nPos] = l_nPrev;
          l_pnPos[l_nT] = static_cast<std::int32_t>(l_nPos - 1);
          l_pnPos[l_nPrev] = static_cast<std::int32_t>(l_nPos);
        }
      } else {
        l_nT = l_nPos;
      }
    }
    if (!l_bChosen) break;  // nothing can fire: the total was rounding alone
    // Fire it and evaluate what depends on it.
    const Transition& l_cT = l_pcT[l_nT];
    // Walked by pointer: the end is read, not worked out from a 32-bit count.
    for (const Effect *l_pc = l_pcE + l_cT.m_nEffects, *l_pcEnd = l_pcE + l_cT.m_nEffectsEnd; l_pc != l_pcEnd; ++l_pc)
      l_pdX[l_pc->m_nPlace] += l_pc->m_dDelta;
    for (const std::int32_t *l_pn = l_pnDep + l_cT.m_nDependents, *l_pnEnd = l_pnDep + l_cT.m_nDependentsEnd;
         l_pn != l_pnEnd; ++l_pn) {
      const std::size_t l_nD = static_cast<std::size_t>(*l_pn);
      const Transition& l_cD = l_pcT[l_nD];
      const double l_dNew = l_cD.m_dK * l_pdX[l_cD.m_nA] * (l_pdX[l_cD.m_nB] - l_cD.m_dShift);
      if (kSearch == kTree) {
        TreeSet(l_nD, l_dNew);
      } else {
        double& l_dOld = l_pdH[kSearch == kSorting ? static_cast<std::size_t>(l_pnPos[l_nD]) : l_nD];
        l_dTotal += l_dNew - l_dOld;
        l_dOld = l_dNew;
      }
    }
    if (kSearch == kTree) l_dTotal = l_pdH[1];
    ++l_nFirings;
    if (kSearch != kTree && --l_nUntilResum == 0) {
      l_nUntilResum = kResumEvery;
      l_dTotal = Resum();
    }
    if (--l_nUntilControl == 0) {
      l_nUntilControl = 1024;
      if (!p_cControl.Running()) break;
    }
    if (kSearch == kSorting && --l_nUntilScanCheck == 0) {
      l_nUntilScanCheck = kScanWindow;
      const bool l_bTooFar = static_cast<double>(l_nScanned) > l_dScanLimit * static_cast<double>(kScanWindow);
      l_nScanned = 0;
      if (l_bTooFar) {
        l_eResult = StepResult::Advanced;
        break;
      }
    }
  }
  m_dTime = l_dTime;
  m_dTotal = l_dTotal;
  m_nFirings += l_nFirings;
  m_nScanned = l_nScanned;
  p_cRng = l_cRng;
  return l_eResult;
}

template StepResult PlainDirect::Loop<0>(Random&, RowWriter&, double, const RunControl&);
template StepResult PlainDirect::Loop<1>(Random&, RowWriter&, double, const RunControl&);
template StepResult PlainDirect::Loop<2>(Random&, RowWriter&, double, const RunControl&);

}  // namespace krsim::engine
