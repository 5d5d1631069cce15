#include "MassActionKernel.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <type_traits>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

// The passes are small next to the calls between them on small nets: one body per step.
#if defined(__GNUC__)
#define KRSIM_INLINE inline __attribute__((always_inline))
#else
#define KRSIM_INLINE inline
#endif

namespace krsim::engine {

namespace {

// Two doubles side by side: the passes below handle places and flows in pairs, which the
// vectorizer does not do by itself for loops of unknown length at the optimisation level we build with.
#ifdef __SSE2__
using Pair = __m128d;
inline Pair Load(const double* p_pd) { return _mm_loadu_pd(p_pd); }
// For values written a moment ago by other pairs: a pair read across two writes still in flight
// waits for both to land, two single reads are forwarded at once.
inline Pair LoadFresh(const double* p_pd) { return _mm_loadh_pd(_mm_load_sd(p_pd), p_pd + 1); }
inline void Store(double* p_pd, Pair p_c) { _mm_storeu_pd(p_pd, p_c); }
inline Pair Add(Pair p_a, Pair p_b) { return _mm_add_pd(p_a, p_b); }
inline Pair Mul(Pair p_a, Pair p_b) { return _mm_mul_pd(p_a, p_b); }
inline Pair Splat(double p_d) { return _mm_set1_pd(p_d); }
inline Pair Make(double p_dLow, double p_dHigh) { return _mm_set_pd(p_dHigh, p_dLow); }
// An undefined rate gives 0 as in the scalar form: the mask of the ordered lanes keeps the rest.
inline Pair Defined(Pair p_c) { return _mm_and_pd(p_c, _mm_cmpord_pd(p_c, p_c)); }
inline double Low(Pair p_c) { return _mm_cvtsd_f64(p_c); }
#else
struct Pair {
  double m_dLow, m_dHigh;
};
inline Pair Load(const double* p_pd) { return {p_pd[0], p_pd[1]}; }
inline Pair LoadFresh(const double* p_pd) { return {p_pd[0], p_pd[1]}; }
inline void Store(double* p_pd, Pair p_c) {
  p_pd[0] = p_c.m_dLow;
  p_pd[1] = p_c.m_dHigh;
}
inline Pair Add(Pair p_a, Pair p_b) { return {p_a.m_dLow + p_b.m_dLow, p_a.m_dHigh + p_b.m_dHigh}; }
inline Pair Mul(Pair p_a, Pair p_b) { return {p_a.m_dLow * p_b.m_dLow, p_a.m_dHigh * p_b.m_dHigh}; }
inline Pair Splat(double p_d) { return {p_d, p_d}; }
inline Pair Make(double p_dLow, double p_dHigh) { return {p_dLow, p_dHigh}; }
inline Pair Defined(Pair p_c) {
  return {std::isnan(p_c.m_dLow) ? 0.0 : p_c.m_dLow, std::isnan(p_c.m_dHigh) ? 0.0 : p_c.m_dHigh};
}
inline double Low(Pair p_c) { return p_c.m_dLow; }
#endif

// Rates are taken as they are, negative ones flowing backwards as the equations say (the flows
// held at 0 from below are not run here); an undefined one does not flow. Without a branch.
inline double Defined(double p_d) {
#ifdef __SSE2__
  const __m128d l_c = _mm_set_sd(p_d);
  return _mm_cvtsd_f64(_mm_and_pd(l_c, _mm_cmpord_sd(l_c, l_c)));
#else
  return std::isnan(p_d) ? 0.0 : p_d;
#endif
}

// What a pass does with the derivative v of place p (and with those of p and p + 1).
struct RhsEmit {
  double* m_pdDx;
  void operator()(std::size_t p_n, double p_dV) const { m_pdDx[p_n] = p_dV; }
  void operator()(std::size_t p_n, Pair p_cV) const { Store(m_pdDx + p_n, p_cV); }
};

// s = y + a v and acc_out = acc_in + b v; reads before it writes, so acc_in may be acc_out.
struct StageEmit {
  const double* m_pdY;
  double m_dA;
  double* m_pdS;
  const double* m_pdAccIn;
  double m_dB;
  double* m_pdAccOut;
  void operator()(std::size_t p_n, double p_dV) const {
    const double l_dAcc = m_pdAccIn[p_n] + m_dB * p_dV;
    m_pdS[p_n] = m_pdY[p_n] + m_dA * p_dV;
    m_pdAccOut[p_n] = l_dAcc;
  }
  void operator()(std::size_t p_n, Pair p_cV) const {
    const Pair l_cAcc = Add(Load(m_pdAccIn + p_n), Mul(Splat(m_dB), p_cV));
    Store(m_pdS + p_n, Add(Load(m_pdY + p_n), Mul(Splat(m_dA), p_cV)));
    Store(m_pdAccOut + p_n, l_cAcc);
  }
};

struct LastStageEmit {
  const double* m_pdAccIn;
  double m_dB;
  double* m_pdAccOut;
  void operator()(std::size_t p_n, double p_dV) const { m_pdAccOut[p_n] = m_pdAccIn[p_n] + m_dB * p_dV; }
  void operator()(std::size_t p_n, Pair p_cV) const {
    Store(m_pdAccOut + p_n, Add(Load(m_pdAccIn + p_n), Mul(Splat(m_dB), p_cV)));
  }
};

constexpr int kMaxDiagonals = 4;
constexpr int kMaxRowLength = 4;
// Below this many places rows were measured faster than diagonals.
constexpr std::size_t kMinDiagonalPlaces = 16;
// Up to this many places the stoichiometry is a dense matrix, and each flow is added to all
// places as it is computed: on small nets the passes' own costs outweigh their work.
constexpr std::size_t kMaxDensePlaces = 4;
// A group reads its places as runs when its flows continue runs this long on average.
constexpr std::uint32_t kMinRunLength = 4;

}  // namespace

MassActionKernel::MassActionKernel(std::size_t p_nPlaces, const std::vector<Reaction>& p_acReactions) : m_nPlaces(p_nPlaces) {
  // Small whole exponents become repeated unit factors; anything else goes to the general rows.
  const std::size_t l_nFlows = p_acReactions.size();
  std::vector<std::vector<std::int32_t>> l_aanUnit(l_nFlows);
  std::vector<int> l_anShape(l_nFlows);  // 0 constant, 1-3 unit factors, 4 general
  for (std::size_t l_n = 0; l_n < l_nFlows; ++l_n) {
    bool l_bWhole = true;
    for (const auto& [l_nP, l_dW] : p_acReactions[l_n].m_acFactors) {
      const bool l_b = l_dW == std::floor(l_dW) && l_dW >= 1 && l_dW <= 4;
      l_bWhole = l_bWhole && l_b;
      for (int l_nRepeat = l_b ? static_cast<int>(l_dW) : 0; l_nRepeat > 0; --l_nRepeat) l_aanUnit[l_n].push_back(l_nP);
    }
    const std::size_t l_nUnits = l_aanUnit[l_n].size();
    l_anShape[l_n] = l_bWhole && l_nUnits <= 3 ? static_cast<int>(l_nUnits) : 4;
  }

  // Rate slots: the groups in order, then the general flows, then the constant ones.
  std::vector<std::uint32_t> l_anSlot(l_nFlows);
  std::uint32_t l_nNext = 0;
  m_acGroups.resize(3);
  for (int l_nShape = 1; l_nShape <= 3; ++l_nShape) {
    Group& l_cGroup = m_acGroups[static_cast<std::size_t>(l_nShape - 1)];
    l_cGroup.m_nFactors = l_nShape;
    l_cGroup.m_nFirst = l_nNext;
    for (std::size_t l_n = 0; l_n < l_nFlows; ++l_n) {
      if (l_anShape[l_n] != l_nShape) continue;
      l_anSlot[l_n] = l_nNext++;
      l_cGroup.m_adK.push_back(p_acReactions[l_n].m_dK);
      l_cGroup.m_anPlace.insert(l_cGroup.m_anPlace.end(), l_aanUnit[l_n].begin(), l_aanUnit[l_n].end());
    }
    l_cGroup.m_nCount = l_nNext - l_cGroup.m_nFirst;
    // Runs: flows whose every factor place is one past the previous flow's.
    std::vector<Group::Run> l_acRuns;
    for (std::uint32_t l_nI = 0; l_nI < l_cGroup.m_nCount; ++l_nI) {
      const std::int32_t* l_pnPlace = &l_cGroup.m_anPlace[static_cast<std::size_t>(l_nI) * l_nShape];
      bool l_bContinues = !l_acRuns.empty();
      for (int l_nF = 0; l_nF < l_nShape && l_bContinues; ++l_nF)
        l_bContinues = l_pnPlace[l_nF] == l_acRuns.back().m_anPlace[l_nF] + static_cast<std::int32_t>(l_acRuns.back().m_nLength);
      if (l_bContinues) {
        ++l_acRuns.back().m_nLength;
        continue;
      }
      Group::Run l_cRun{l_nI, 1, {0, 0, 0}};
      for (int l_nF = 0; l_nF < l_nShape; ++l_nF) l_cRun.m_anPlace[l_nF] = l_pnPlace[l_nF];
      l_acRuns.push_back(l_cRun);
    }
    if (!l_acRuns.empty() && l_cGroup.m_nCount >= kMinRunLength * l_acRuns.size()) l_cGroup.m_acRuns = std::move(l_acRuns);
  }
  m_nGeneralFirst = l_nNext;
  m_anGeneralStart.push_back(0);
  for (std::size_t l_n = 0; l_n < l_nFlows; ++l_n) {
    if (l_anShape[l_n] != 4) continue;
    l_anSlot[l_n] = l_nNext++;
    m_adGeneralK.push_back(p_acReactions[l_n].m_dK);
    for (const auto& [l_nP, l_dW] : p_acReactions[l_n].m_acFactors) {
      m_anGeneralPlace.push_back(l_nP);
      m_adGeneralExponent.push_back(l_dW);
    }
    m_anGeneralStart.push_back(static_cast<std::uint32_t>(m_anGeneralPlace.size()));
  }
  std::vector<std::pair<std::uint32_t, double>> l_acConstant;
  for (std::size_t l_n = 0; l_n < l_nFlows; ++l_n) {
    if (l_anShape[l_n] != 0) continue;
    l_anSlot[l_n] = l_nNext++;
    l_acConstant.emplace_back(l_anSlot[l_n], Defined(p_acReactions[l_n].m_dK));
  }

  // The stoichiometry by place: (rate slot, coefficient), terms of one flow on one place merged,
  // in the order of the flows: a row sums its terms as the net lists its transitions, whatever
  // slots the groups gave them.
  std::vector<std::vector<std::pair<std::uint32_t, double>>> l_amRows(p_nPlaces);
  for (std::size_t l_n = 0; l_n < l_nFlows; ++l_n)
    for (const auto& [l_nP, l_dC] : p_acReactions[l_n].m_acTerms) {
      auto& l_acRow = l_amRows[static_cast<std::size_t>(l_nP)];
      if (!l_acRow.empty() && l_acRow.back().first == l_anSlot[l_n]) l_acRow.back().second += l_dC;
      else l_acRow.emplace_back(l_anSlot[l_n], l_dC);
    }
  std::size_t l_nNonZeros = 0, l_nLongest = 0;
  std::set<std::int64_t> l_snOffsets;
  for (std::size_t l_nP = 0; l_nP < p_nPlaces; ++l_nP) {
    auto& l_acRow = l_amRows[l_nP];
    l_acRow.erase(std::remove_if(l_acRow.begin(), l_acRow.end(), [](const auto& p_c) { return p_c.second == 0; }), l_acRow.end());
    l_nNonZeros += l_amRows[l_nP].size();
    l_nLongest = std::max(l_nLongest, l_amRows[l_nP].size());
    for (const auto& l_c : l_amRows[l_nP]) l_snOffsets.insert(static_cast<std::int64_t>(l_c.first) - static_cast<std::int64_t>(l_nP));
  }

  // Diagonals pay when few of them hold most of the terms: every place reads every diagonal.
  std::size_t l_nBufferEnd = l_nNext + 1;  // the zero slot
  m_nZeroSlot = l_nNext;
  if (p_nPlaces >= 1 && p_nPlaces <= kMaxDensePlaces) {
    m_eLayout = Layout::Dense;
    m_nDensePairs = (p_nPlaces + 1) / 2;
    const std::size_t l_nWidth = 2 * m_nDensePairs;
    m_adDenseColumn.assign(l_nNext * l_nWidth, 0.0);
    for (std::size_t l_nP = 0; l_nP < p_nPlaces; ++l_nP)
      for (const auto& [l_nSlot, l_dC] : l_amRows[l_nP]) m_adDenseColumn[l_nSlot * l_nWidth + l_nP] = l_dC;
    m_adDenseConstant.assign(l_nWidth, 0.0);
    for (const auto& [l_nSlot, l_dRate] : l_acConstant)
      for (std::size_t l_n = 0; l_n < l_nWidth; ++l_n) m_adDenseConstant[l_n] += m_adDenseColumn[l_nSlot * l_nWidth + l_n] * l_dRate;
  } else if (p_nPlaces >= kMinDiagonalPlaces && !l_snOffsets.empty() && l_snOffsets.size() <= kMaxDiagonals && l_snOffsets.size() * p_nPlaces <= 2 * l_nNonZeros) {
    m_eLayout = Layout::Diagonals;
    m_anOffset.assign(l_snOffsets.begin(), l_snOffsets.end());
    m_nMargin = static_cast<std::size_t>(std::max<std::int64_t>(0, -m_anOffset.front()));
    l_nBufferEnd = std::max<std::size_t>(l_nBufferEnd, static_cast<std::size_t>(std::max<std::int64_t>(
                                                           0, static_cast<std::int64_t>(p_nPlaces) + m_anOffset.back())));
    m_adDiagCoef.assign(m_anOffset.size() * p_nPlaces, 0.0);
    for (std::size_t l_nP = 0; l_nP < p_nPlaces; ++l_nP)
      for (const auto& [l_nSlot, l_dC] : l_amRows[l_nP]) {
        const std::int64_t l_nOffset = static_cast<std::int64_t>(l_nSlot) - static_cast<std::int64_t>(l_nP);
        const auto l_nD = static_cast<std::size_t>(std::lower_bound(m_anOffset.begin(), m_anOffset.end(), l_nOffset) - m_anOffset.begin());
        m_adDiagCoef[l_nD * p_nPlaces + l_nP] = l_dC;
      }
  } else {
    m_eLayout = l_nLongest <= kMaxRowLength ? Layout::FixedRows : Layout::Rows;
    m_nRowLength = static_cast<int>(std::max<std::size_t>(1, l_nLongest));
    m_anRowStart.push_back(0);
    for (std::size_t l_nP = 0; l_nP < p_nPlaces; ++l_nP) {
      for (const auto& [l_nSlot, l_dC] : l_amRows[l_nP]) {
        m_anRowSlot.push_back(l_nSlot);
        m_adRowCoef.push_back(l_dC);
      }
      // A fixed row is padded with the zero slot, so that every place takes the same path.
      for (std::size_t l_n = l_amRows[l_nP].size(); m_eLayout == Layout::FixedRows && l_n < static_cast<std::size_t>(m_nRowLength); ++l_n) {
        m_anRowSlot.push_back(static_cast<std::uint32_t>(m_nZeroSlot));
        m_adRowCoef.push_back(0.0);
      }
      m_anRowStart.push_back(static_cast<std::uint32_t>(m_anRowSlot.size()));
    }
  }
  m_adRateBuffer.assign(m_nMargin + l_nBufferEnd, 0.0);
  for (const auto& [l_nSlot, l_dRate] : l_acConstant) m_adRateBuffer[m_nMargin + l_nSlot] = l_dRate;
}

namespace {

// k times N factors from x.
template <int N>
inline double Product(double p_dK, const double* p_pdX, const std::int32_t* p_pnPlace) {
  double l_d = p_dK * p_pdX[p_pnPlace[0]];
  for (int l_n = 1; l_n < N; ++l_n) l_d *= p_pdX[p_pnPlace[l_n]];
  return l_d;
}

template <int N>
inline Pair Product(Pair p_cK, const double* const* p_apdX, std::size_t p_nAt) {
  Pair l_c = Mul(p_cK, LoadFresh(p_apdX[0] + p_nAt));
  for (int l_n = 1; l_n < N; ++l_n) l_c = Mul(l_c, LoadFresh(p_apdX[l_n] + p_nAt));
  return l_c;
}

}  // namespace

template <int N>
KRSIM_INLINE void MassActionKernel::EvalGroup(const Group& p_cGroup, const double* p_pdX, double* p_pdRate) const {
  double* __restrict l_pdOut = p_pdRate + p_cGroup.m_nFirst;
  const double* __restrict l_pdK = p_cGroup.m_adK.data();
  if (p_cGroup.m_acRuns.empty()) {
    const std::int32_t* __restrict l_pnPlace = p_cGroup.m_anPlace.data();
    const std::size_t l_nCount = p_cGroup.m_nCount;
    for (std::size_t l_n = 0; l_n < l_nCount; ++l_n) l_pdOut[l_n] = Defined(Product<N>(l_pdK[l_n], p_pdX, l_pnPlace + N * l_n));
    return;
  }
  for (const Group::Run& l_cRun : p_cGroup.m_acRuns) {
    double* l_pdRunOut = l_pdOut + l_cRun.m_nFlow;
    const double* l_pdRunK = l_pdK + l_cRun.m_nFlow;
    const double* l_apdX[N];
    for (int l_nF = 0; l_nF < N; ++l_nF) l_apdX[l_nF] = p_pdX + l_cRun.m_anPlace[l_nF];
    std::uint32_t l_n = 0;
    for (; l_n + 2 <= l_cRun.m_nLength; l_n += 2) Store(l_pdRunOut + l_n, Defined(Product<N>(Load(l_pdRunK + l_n), l_apdX, l_n)));
    for (; l_n < l_cRun.m_nLength; ++l_n) {
      double l_d = l_pdRunK[l_n];
      for (int l_nF = 0; l_nF < N; ++l_nF) l_d *= l_apdX[l_nF][l_n];
      l_pdRunOut[l_n] = Defined(l_d);
    }
  }
}

double MassActionKernel::GeneralRate(std::size_t p_nFlow, const double* p_pdX) const {
  double l_d = m_adGeneralK[p_nFlow];
  for (std::uint32_t l_n = m_anGeneralStart[p_nFlow]; l_n < m_anGeneralStart[p_nFlow + 1]; ++l_n) {
    const double l_dM = p_pdX[m_anGeneralPlace[l_n]], l_dW = m_adGeneralExponent[l_n];
    l_d *= l_dW == 1 ? l_dM : l_dW == 2 ? l_dM * l_dM : std::pow(l_dM, l_dW);
  }
  return Defined(l_d);
}

template <int K, class Emit>
KRSIM_INLINE void MassActionKernel::DensePass(const double* p_pdX, Emit p_cEmit) const {
  Pair l_acV[K];
  for (int l_n = 0; l_n < K; ++l_n) l_acV[l_n] = Load(m_adDenseConstant.data() + 2 * l_n);
  const double* l_pdColumn = m_adDenseColumn.data();
  auto l_fAdd = [&](std::size_t p_nSlot, double p_dRate) {
    const Pair l_cRate = Splat(p_dRate);
    for (int l_n = 0; l_n < K; ++l_n) l_acV[l_n] = Add(l_acV[l_n], Mul(Load(l_pdColumn + p_nSlot * 2 * K + 2 * l_n), l_cRate));
  };
  auto l_fGroup = [&](auto p_cN, const Group& p_cGroup) {
    constexpr int N = decltype(p_cN)::value;
    const double* l_pdK = p_cGroup.m_adK.data();
    const std::int32_t* l_pnPlace = p_cGroup.m_anPlace.data();
    for (std::uint32_t l_n = 0; l_n < p_cGroup.m_nCount; ++l_n)
      l_fAdd(p_cGroup.m_nFirst + l_n, Defined(Product<N>(l_pdK[l_n], p_pdX, l_pnPlace + N * l_n)));
  };
  l_fGroup(std::integral_constant<int, 1>(), m_acGroups[0]);
  l_fGroup(std::integral_constant<int, 2>(), m_acGroups[1]);
  l_fGroup(std::integral_constant<int, 3>(), m_acGroups[2]);
  for (std::size_t l_nF = 0; l_nF < m_adGeneralK.size(); ++l_nF) l_fAdd(m_nGeneralFirst + l_nF, GeneralRate(l_nF, p_pdX));
  for (int l_n = 0; l_n < K; ++l_n) {
    if (2 * static_cast<std::size_t>(l_n) + 1 < m_nPlaces) p_cEmit(2 * static_cast<std::size_t>(l_n), l_acV[l_n]);
    else p_cEmit(2 * static_cast<std::size_t>(l_n), Low(l_acV[l_n]));
  }
}

template <class Emit>
KRSIM_INLINE void MassActionKernel::Evaluate(const double* p_pdX, Emit p_cEmit) const {
  if (m_eLayout == Layout::Dense) {
    if (m_nDensePairs == 1) DensePass<1>(p_pdX, p_cEmit);
    else DensePass<2>(p_pdX, p_cEmit);
    return;
  }
  EvalRates(p_pdX);
  Places(p_cEmit);
}

KRSIM_INLINE void MassActionKernel::EvalRates(const double* p_pdX) const {
  double* l_pdRate = m_adRateBuffer.data() + m_nMargin;
  if (m_acGroups[0].m_nCount) EvalGroup<1>(m_acGroups[0], p_pdX, l_pdRate);
  if (m_acGroups[1].m_nCount) EvalGroup<2>(m_acGroups[1], p_pdX, l_pdRate);
  if (m_acGroups[2].m_nCount) EvalGroup<3>(m_acGroups[2], p_pdX, l_pdRate);
  for (std::size_t l_nF = 0; l_nF < m_adGeneralK.size(); ++l_nF) l_pdRate[m_nGeneralFirst + l_nF] = GeneralRate(l_nF, p_pdX);
}

// A diagonal's coefficient is 0 where it has no term; the rate it then reads is some other flow's,
// finite or not, and an infinite one makes the step non-finite in any case.
template <int D, class Emit>
KRSIM_INLINE void MassActionKernel::DiagonalPass(Emit p_cEmit) const {
  const double* __restrict l_apdRate[D];
  const double* __restrict l_apdCoef[D];
  for (int l_nD = 0; l_nD < D; ++l_nD) {
    l_apdRate[l_nD] = m_adRateBuffer.data() + m_nMargin + m_anOffset[static_cast<std::size_t>(l_nD)];
    l_apdCoef[l_nD] = m_adDiagCoef.data() + static_cast<std::size_t>(l_nD) * m_nPlaces;
  }
  const std::size_t l_nPlaces = m_nPlaces;
  std::size_t l_nP = 0;
  for (; l_nP + 2 <= l_nPlaces; l_nP += 2) {
    Pair l_cV = Mul(Load(l_apdCoef[0] + l_nP), LoadFresh(l_apdRate[0] + l_nP));
    for (int l_nD = 1; l_nD < D; ++l_nD) l_cV = Add(l_cV, Mul(Load(l_apdCoef[l_nD] + l_nP), LoadFresh(l_apdRate[l_nD] + l_nP)));
    p_cEmit(l_nP, l_cV);
  }
  for (; l_nP < l_nPlaces; ++l_nP) {
    double l_dV = l_apdCoef[0][l_nP] * l_apdRate[0][l_nP];
    for (int l_nD = 1; l_nD < D; ++l_nD) l_dV += l_apdCoef[l_nD][l_nP] * l_apdRate[l_nD][l_nP];
    p_cEmit(l_nP, l_dV);
  }
}

template <int P, class Emit>
KRSIM_INLINE void MassActionKernel::FixedRowPass(Emit p_cEmit) const {
  const double* __restrict l_pdRate = m_adRateBuffer.data() + m_nMargin;
  const std::uint32_t* __restrict l_pnSlot = m_anRowSlot.data();
  const double* __restrict l_pdCoef = m_adRowCoef.data();
  const std::size_t l_nPlaces = m_nPlaces;
  auto l_fRow = [&](std::size_t p_nP) {
    double l_dV = l_pdCoef[p_nP * P] * l_pdRate[l_pnSlot[p_nP * P]];
    for (int l_n = 1; l_n < P; ++l_n) l_dV += l_pdCoef[p_nP * P + l_n] * l_pdRate[l_pnSlot[p_nP * P + l_n]];
    return l_dV;
  };
  std::size_t l_nP = 0;
  for (; l_nP + 2 <= l_nPlaces; l_nP += 2) p_cEmit(l_nP, Make(l_fRow(l_nP), l_fRow(l_nP + 1)));
  for (; l_nP < l_nPlaces; ++l_nP) p_cEmit(l_nP, l_fRow(l_nP));
}

template <class Emit>
KRSIM_INLINE void MassActionKernel::RowPass(Emit p_cEmit) const {
  const double* __restrict l_pdRate = m_adRateBuffer.data() + m_nMargin;
  for (std::size_t l_nP = 0; l_nP < m_nPlaces; ++l_nP) {
    double l_dV = 0;
    for (std::uint32_t l_n = m_anRowStart[l_nP]; l_n < m_anRowStart[l_nP + 1]; ++l_n) l_dV += m_adRowCoef[l_n] * l_pdRate[m_anRowSlot[l_n]];
    p_cEmit(l_nP, l_dV);
  }
}

template <class Emit>
KRSIM_INLINE void MassActionKernel::Places(Emit p_cEmit) const {
  switch (m_eLayout) {
    case Layout::Diagonals:
      switch (m_anOffset.size()) {
        case 1: return DiagonalPass<1>(p_cEmit);
        case 2: return DiagonalPass<2>(p_cEmit);
        case 3: return DiagonalPass<3>(p_cEmit);
        default: return DiagonalPass<4>(p_cEmit);
      }
    case Layout::FixedRows:
      switch (m_nRowLength) {
        case 1: return FixedRowPass<1>(p_cEmit);
        case 2: return FixedRowPass<2>(p_cEmit);
        case 3: return FixedRowPass<3>(p_cEmit);
        default: return FixedRowPass<4>(p_cEmit);
      }
    case Layout::Rows: return RowPass(p_cEmit);
    case Layout::Dense: return;  // evaluated with the rates, see Evaluate
  }
}

void MassActionKernel::Rhs(const double* p_pdX, double* p_pdDx) const { Evaluate(p_pdX, RhsEmit{p_pdDx}); }

void MassActionKernel::Stage(const double* p_pdX, const double* p_pdY, double p_dA, double* p_pdS, const double* p_pdAccIn,
                             double p_dB, double* p_pdAccOut) const {
  if (p_pdS) Evaluate(p_pdX, StageEmit{p_pdY, p_dA, p_pdS, p_pdAccIn, p_dB, p_pdAccOut});
  else Evaluate(p_pdX, LastStageEmit{p_pdAccIn, p_dB, p_pdAccOut});
}

void MassActionKernel::ChainedStep(int p_nStages, const double* p_pdA, const double* p_pdB, double* p_pdY, double* p_pdS,
                                   double* p_pdAcc) const {
  for (int l_nS = 0; l_nS < p_nStages; ++l_nS) {
    const bool l_bFirst = l_nS == 0;
    const double* l_pdX = l_bFirst ? p_pdY : p_pdS;
    if (l_nS + 1 == p_nStages) Evaluate(l_pdX, LastStageEmit{l_bFirst ? p_pdY : p_pdAcc, p_pdB[l_nS], p_pdY});
    else Evaluate(l_pdX, StageEmit{p_pdY, p_pdA[l_nS], p_pdS, l_bFirst ? p_pdY : p_pdAcc, p_pdB[l_nS], p_pdAcc});
  }
}

}  // namespace krsim::engine
