// The approximate (frozen propensities) and the rejection-based hybrid methods.
#include <algorithm>
#include <cmath>
#include <limits>

#include "krsim/engine/HybridRun.h"

namespace krsim::engine {

namespace {
// As a box end, infinity drops out of std::min, so a box without time-dependent propensities does
// not expire.
constexpr double kNever = std::numeric_limits<double>::infinity();
const char* const kEndless = "immediate transitions fire at one instant without end";
// Bounds over every corner of the box up to this many varying coordinates; above, the two
// extreme corners and the centre.
constexpr std::size_t kMaxCornerDimensions = 10;
}  // namespace

// Advances m_adX by p_dH with the classical fourth-order scheme. The caller must have put the
// slope at the current state in m_adK1, and m_dT must still be the start of the step, since the
// stage times are taken from it and it is not moved here.
void HybridRun::RungeKutta4(double p_dH) {
  const OdeSystem& l_cSys = *m_pcPart->m_pcSystem;
  const std::size_t l_nN = m_cModel.PlaceCount();
  m_adK2.resize(l_nN);
  m_adK3.resize(l_nN);
  m_adK4.resize(l_nN);
  std::vector<double>& l_adY = m_adScratch;  // k1 is in m_adK1
  l_adY.resize(std::max(l_nN, m_cModel.TransitionCount()));
  for (std::size_t l_n = 0; l_n < l_nN; ++l_n) l_adY[l_n] = m_adX[l_n] + 0.5 * p_dH * m_adK1[l_n];
  l_cSys.Rhs(m_dT + 0.5 * p_dH, l_adY.data(), m_adK2.data());
  for (std::size_t l_n = 0; l_n < l_nN; ++l_n) l_adY[l_n] = m_adX[l_n] + 0.5 * p_dH * m_adK2[l_n];
  l_cSys.Rhs(m_dT + 0.5 * p_dH, l_adY.data(), m_adK3.data());
  for (std::size_t l_n = 0; l_n < l_nN; ++l_n) l_adY[l_n] = m_adX[l_n] + p_dH * m_adK3[l_n];
  l_cSys.Rhs(m_dT + p_dH, l_adY.data(), m_adK4.data());
  for (std::size_t l_n = 0; l_n < l_nN; ++l_n)
    m_adX[l_n] += p_dH / 6.0 * (m_adK1[l_n] + 2 * m_adK2[l_n] + 2 * m_adK3[l_n] + m_adK4[l_n]);
  // Three, because the caller counts the evaluation for k1 itself.
  m_pcCounters->m_nRhs.fetch_add(3, std::memory_order_relaxed);
}

// Draws one exponential wait per round from propensities taken at the start of the step. If the
// step ends first, the wait is thrown away and a new one drawn, which is valid because an
// exponential wait has no memory.
RunOutcome HybridRun::RunAccelerated() {
  const std::size_t l_nN = m_cModel.PlaceCount();
  const double l_dRel = m_cSettings.m_dMaxRelativeChange;
  m_adK1.assign(l_nN, 0);
  while (!m_pcWriter->Done()) {
    RunOutcome l_cEnd;
    const Due l_eDue = SettleDue(l_cEnd);
    if (l_eDue == Due::End) return l_cEnd;
    // Whatever was settled may have changed the state or the next due time, so both are read
    // afresh.
    if (l_eDue != Due::Nothing) continue;
    const double l_dLimit = std::min(m_pcWriter->NextTime(), NextTimed());
    const double l_dTotal = Hazards();
    // The propensities hold over a step in which no continuous place changes by more than the
    // allowed fraction of itself (of one token near 0).
    double l_dStep = l_dLimit - m_dT;
    if (HasFlows()) {
      m_pcPart->m_pcSystem->Rhs(m_dT, m_adX.data(), m_adK1.data());
      m_pcCounters->m_nRhs.fetch_add(1, std::memory_order_relaxed);
      // With a fraction of 0.05, a place at 200 changing by -40 per unit time allows a step of
      // 0.05 * 200 / 40 = 0.25; a place at 0.2 changing by 2 counts as 1 and allows 0.025.
      for (std::size_t l_n = 0; l_n < l_nN; ++l_n)
        if (m_adK1[l_n] != 0) l_dStep = std::min(l_dStep, l_dRel * std::max(std::fabs(m_adX[l_n]), 1.0) / std::fabs(m_adK1[l_n]));
    }
    const double l_dWait = m_pcRng->Exponential(l_dTotal);
    const bool l_bEvent = l_dWait < l_dStep;
    const double l_dH = l_bEvent ? l_dWait : l_dStep;
    // Must come before m_dT moves, as the stages start from the old time.
    if (HasFlows()) RungeKutta4(l_dH);
    // A step that reaches the limit takes its exact value, since m_dT + l_dH could round to just
    // beside it and miss the due time.
    m_dT = !l_bEvent && l_dStep == l_dLimit - m_dT ? l_dLimit : m_dT + l_dH;
    if (!l_bEvent) continue;
    Fire(static_cast<std::size_t>(Choose(m_pcRng->Uniform() * l_dTotal, m_adHazard)));
    bool l_bTouched = false;
    if (!SettleImmediates(l_bTouched)) return Ended(RunOutcome::Failed, kEndless);
  }
  return RunOutcome();
}

// Collects the continuous places that stochastic transitions read, each once and in index order,
// and puts an interval around its present value. Other places need no interval, as no stochastic
// propensity depends on them through the flows.
void HybridRun::NewBox() {
  m_anBoxPlaces.clear();
  std::vector<bool> l_abIn(m_cModel.PlaceCount(), false);
  for (std::int32_t l_nT : m_anStochastic)
    for (std::int32_t l_nP : m_cModel.m_acTransitions[l_nT].m_anReads)
      if (m_pcPart->m_abContinuous[l_nP] && !l_abIn[l_nP]) {
        l_abIn[l_nP] = true;
        m_anBoxPlaces.push_back(l_nP);
      }
  std::sort(m_anBoxPlaces.begin(), m_anBoxPlaces.end());
  m_adLow.resize(m_anBoxPlaces.size());
  m_adHigh.resize(m_anBoxPlaces.size());
  for (std::size_t l_n = 0; l_n < m_anBoxPlaces.size(); ++l_n) {
    const double l_dX = m_adX[m_anBoxPlaces[l_n]];
    // With a factor of 0.1, a place at 50 gets 45 to 55, and one at 0.5 gets 0.4 to 0.6, because
    // the width is based on at least 1.
    const double l_dHalf = m_cSettings.m_dBoundFactor * std::max(std::fabs(l_dX), 1.0);
    m_adLow[l_n] = l_dX - l_dHalf;
    m_adHigh[l_n] = l_dX + l_dHalf;
  }
  NewBounds();
}

// Sets an upper rate for each stochastic transition and their sum, from which candidate times are
// drawn. It keeps the box as it is, so it can also be called alone after a discrete change.
void HybridRun::NewBounds() {
  // The box spans the time as well, up to the next output time, for propensities that read it.
  const double l_dUntil = m_pcWriter->Done() ? m_dT : std::max(m_pcWriter->NextTime(), m_dT);
  std::vector<double> l_adY(m_adX.begin(), m_adX.end());
  m_adBound.assign(m_cModel.TransitionCount(), 0);
  m_dBoundTotal = 0;
  std::vector<std::size_t> l_anVary;
  for (std::int32_t l_nT : m_anStochastic) {
    const ModelTransition& l_cT = m_cModel.m_acTransitions[l_nT];
    l_anVary.clear();
    for (std::size_t l_n = 0; l_n < m_anBoxPlaces.size(); ++l_n)
      if (std::find(l_cT.m_anReads.begin(), l_cT.m_anReads.end(), m_anBoxPlaces[l_n]) != l_cT.m_anReads.end())
        l_anVary.push_back(l_n);
    const bool l_bTime = l_cT.m_bTimeDependent;
    const std::size_t l_nDims = l_anVary.size() + (l_bTime ? 1 : 0);
    // Bit n of the corner number picks the high or low side of the n-th varying place, and the bit
    // after the last place picks the end time. With two places and time, corner 5 (binary 101)
    // means first high, second low, time at l_dUntil.
    auto l_fAt = [&](std::uint64_t p_nCorner, bool p_bCentre) {
      double l_dTime = m_dT;
      for (std::size_t l_n = 0; l_n < l_anVary.size(); ++l_n) {
        const std::size_t l_nB = l_anVary[l_n];
        l_adY[m_anBoxPlaces[l_nB]] =
            p_bCentre ? m_adX[m_anBoxPlaces[l_nB]] : ((p_nCorner >> l_n) & 1 ? m_adHigh[l_nB] : m_adLow[l_nB]);
      }
      if (l_bTime && !p_bCentre && ((p_nCorner >> l_anVary.size()) & 1)) l_dTime = l_dUntil;
      return Hazard(static_cast<std::size_t>(l_nT), EvalContext{l_adY.data(), l_dTime, m_cGrid.m_dStart, m_cGrid.m_dEnd});
    };
    double l_dBound = l_fAt(0, true);
    if (l_nDims <= kMaxCornerDimensions) {
      for (std::uint64_t l_nC = 0; l_nC < (1ULL << l_nDims); ++l_nC) l_dBound = std::max(l_dBound, l_fAt(l_nC, false));
    } else {
      l_dBound = std::max({l_dBound, l_fAt(0, false), l_fAt(~0ULL, false)});
    }
    // The next transition shares this copy of the state, so the corner values must be undone.
    for (std::size_t l_nB : l_anVary) l_adY[m_anBoxPlaces[l_nB]] = m_adX[m_anBoxPlaces[l_nB]];
    // A little above, so that rounding in the solver's state does not count as a miss.
    m_adBound[l_nT] = l_dBound * (1 + 1e-9);
    m_dBoundTotal += m_adBound[l_nT];
  }
}

// Thinning: candidates come at the constant rate m_dBoundTotal and are accepted in proportion to
// the true propensity. The bounds hold for one box, so whenever the box or the bounds are renewed,
// the candidate time must be redrawn from the new total.
RunOutcome HybridRun::RunImproved() {
  std::string l_sError;
  auto l_fReboxed = [&]() {
    // The box comes first because the solver is given two stop conditions per boxed place.
    NewBox();
    return StartSolver(static_cast<int>(2 * m_anBoxPlaces.size()), l_sError);
  };
  if (!l_fReboxed()) return Ended(RunOutcome::Failed, l_sError);
  bool l_bTimeBox = false;
  for (std::int32_t l_nT : m_anStochastic) l_bTimeBox = l_bTimeBox || m_cModel.m_acTransitions[l_nT].m_bTimeDependent;
  double l_dBoxEnd = l_bTimeBox ? m_pcWriter->NextTime() : kNever;
  double l_dCandidate = m_dT + m_pcRng->Exponential(m_dBoundTotal);
  while (!m_pcWriter->Done()) {
    RunOutcome l_cEnd;
    const Due l_eDue = SettleDue(l_cEnd);
    if (l_eDue == Due::End) return l_cEnd;
    // Writing rows leaves the state alone, so the pending candidate stays valid.
    if (l_eDue == Due::Rows) continue;
    if (l_eDue == Due::Timed) {
      if (!l_fReboxed()) return Ended(RunOutcome::Failed, l_sError);
      l_dCandidate = m_dT + m_pcRng->Exponential(m_dBoundTotal);
      continue;
    }
    const double l_dOut = m_pcWriter->NextTime();
    const double l_dTarget = std::min({l_dCandidate, l_dOut, l_dBoxEnd, NextTimed()});
    if (HasFlows()) {
      const HybridOde::Stop l_eStop = m_pcSolver->Advance(l_dTarget, l_sError);
      if (l_eStop == HybridOde::Stop::Failed) return Ended(RunOutcome::Failed, l_sError);
      CopyState();
      if (l_eStop == HybridOde::Stop::Root) {
        // The state left the box: new bounds, and (the process being memoryless) a new candidate.
        if (!l_fReboxed()) return Ended(RunOutcome::Failed, l_sError);
        if (l_bTimeBox) l_dBoxEnd = m_pcWriter->NextTime();
        l_dCandidate = m_dT + m_pcRng->Exponential(m_dBoundTotal);
        continue;
      }
      if (m_dT < l_dTarget) continue;  // stopped by an abort
    } else {
      m_dT = l_dTarget;
    }
    // Due output is settled before a candidate at the same instant is judged.
    if (l_dTarget == l_dOut) {
      RunOutcome l_cStop;
      const Due l_eRows = SettleDue(l_cStop);
      if (l_eRows == Due::End) return l_cStop;
      if (l_eRows == Due::Timed) {
        // Immediate transitions that the flows enabled fired before the rows: a jump as any other.
        if (!l_fReboxed()) return Ended(RunOutcome::Failed, l_sError);
        l_dCandidate = m_dT + m_pcRng->Exponential(m_dBoundTotal);
        continue;
      }
    }
    if (l_dTarget != l_dCandidate) {
      if (l_dTarget == l_dBoxEnd) {
        if (!l_fReboxed()) return Ended(RunOutcome::Failed, l_sError);
        // Read after the rows were settled, so this is the following output time, if one is left.
        l_dBoxEnd = m_pcWriter->Done() ? kNever : m_pcWriter->NextTime();
        l_dCandidate = m_dT + m_pcRng->Exponential(m_dBoundTotal);
      }
      continue;
    }
    const std::int32_t l_nT = Choose(m_pcRng->Uniform() * m_dBoundTotal, m_adBound);
    const double l_dHazard = Hazard(static_cast<std::size_t>(l_nT), Context());
    if (l_dHazard > m_adBound[l_nT]) m_pcCounters->m_nBoundMisses.fetch_add(1, std::memory_order_relaxed);
    // With a bound of 8 and a propensity of 6, three in four candidates fire. Choosing by bound
    // and then accepting by this ratio gives each transition its own true rate.
    if (m_pcRng->Uniform() * m_adBound[l_nT] < l_dHazard) {
      bool l_bTouched = Fire(static_cast<std::size_t>(l_nT));
      if (!SettleImmediates(l_bTouched)) return Ended(RunOutcome::Failed, kEndless);
      if (l_bTouched) {
        if (!l_fReboxed()) return Ended(RunOutcome::Failed, l_sError);
      } else {
        NewBounds();  // only discrete places changed: the box and the solver go on
      }
    } else {
      // Counts rejected candidates; accepted ones do not pass here.
      m_pcCounters->m_nCandidates.fetch_add(1, std::memory_order_relaxed);
    }
    // Needed after a rejection too, as the old candidate time is used up.
    l_dCandidate = m_dT + m_pcRng->Exponential(m_dBoundTotal);
  }
  return RunOutcome();
}

}  // namespace krsim::engine
