// The reference the exact simulator is measured against: a tight direct-method loop written for
// speed alone. Dependency graph, total hazard kept incrementally, xoshiro256+, Gillespie's
// combinatorial hazards (c, c x, c x y, c x (x - 1) / 2), the state recorded at each output point.
// Two searches: linear over the transitions in index order (dm), and the sorting direct method,
// which moves the chosen transition one place towards the front after every firing (sdm).
#pragma once
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace krsim_bench {

// A reaction with at most two reactant molecules.
struct RefReaction {
  double m_dRate = 0;
  std::vector<std::pair<int, int>> m_acReactants;  // species, molecules (1 or 2 in all)
  std::vector<std::pair<int, int>> m_acChanges;    // species, net change
};

struct RefNet {
  std::vector<std::int64_t> m_anInitial;
  std::vector<RefReaction> m_acReactions;
};

class Xoshiro256Plus {
 public:
  explicit Xoshiro256Plus(std::uint64_t p_nSeed) {
    for (auto& l_n : m_an) {
      std::uint64_t l_nZ = (p_nSeed += 0x9E3779B97F4A7C15ULL);
      l_nZ = (l_nZ ^ (l_nZ >> 30)) * 0xBF58476D1CE4E5B9ULL;
      l_nZ = (l_nZ ^ (l_nZ >> 27)) * 0x94D049BB133111EBULL;
      l_n = l_nZ ^ (l_nZ >> 31);
    }
  }
  std::uint64_t Next() {
    const std::uint64_t l_nResult = m_an[0] + m_an[3];
    const std::uint64_t l_nT = m_an[1] << 17;
    m_an[2] ^= m_an[0];
    m_an[3] ^= m_an[1];
    m_an[1] ^= m_an[2];
    m_an[0] ^= m_an[3];
    m_an[2] ^= l_nT;
    m_an[3] = (m_an[3] << 45) | (m_an[3] >> 19);
    return l_nResult;
  }
  double Open() { return static_cast<double>((Next() >> 11) + 1) * 0x1.0p-53; }  // (0, 1]
  double Half() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }        // [0, 1)

 private:
  std::uint64_t m_an[4];
};

template <bool kSorting>
class DirectLoop {
 public:
  explicit DirectLoop(const RefNet& p_cNet) : m_cNet(p_cNet) {
    const std::size_t l_nR = p_cNet.m_acReactions.size();
    m_acForm.resize(l_nR);
    m_aanDeps.resize(l_nR);
    std::vector<std::vector<int>> l_aanReaders(p_cNet.m_anInitial.size());
    for (std::size_t l_r = 0; l_r < l_nR; ++l_r) {
      const RefReaction& l_c = p_cNet.m_acReactions[l_r];
      Form& l_cF = m_acForm[l_r];
      l_cF.m_dRate = l_c.m_dRate;
      if (l_c.m_acReactants.size() == 2) {
        l_cF.m_nKind = 2;
        l_cF.m_nA = l_c.m_acReactants[0].first;
        l_cF.m_nB = l_c.m_acReactants[1].first;
      } else if (l_c.m_acReactants.size() == 1) {
        l_cF.m_nKind = l_c.m_acReactants[0].second == 2 ? 3 : 1;
        l_cF.m_nA = l_c.m_acReactants[0].first;
        if (l_cF.m_nKind == 3) l_cF.m_dRate *= 0.5;
      }
      for (const auto& l_cR : l_c.m_acReactants) l_aanReaders[l_cR.first].push_back(static_cast<int>(l_r));
    }
    for (std::size_t l_r = 0; l_r < l_nR; ++l_r) {
      std::vector<char> l_abSeen(l_nR, 0);
      for (const auto& l_cC : p_cNet.m_acReactions[l_r].m_acChanges)
        for (int l_nD : l_aanReaders[l_cC.first])
          if (!l_abSeen[l_nD]) {
            l_abSeen[l_nD] = 1;
            m_aanDeps[l_r].push_back(l_nD);
          }
    }
  }

  // One run to p_dEnd with p_nIntervals + 1 output points; returns the firings.
  std::uint64_t Run(std::uint64_t p_nSeed, double p_dEnd, std::size_t p_nIntervals) {
    Xoshiro256Plus l_cRng(p_nSeed);
    const std::size_t l_nR = m_acForm.size();
    std::vector<std::int64_t> l_anX = m_cNet.m_anInitial;
    m_adRows.assign((p_nIntervals + 1) * l_anX.size(), 0.0);
    std::vector<double> l_adA(l_nR);   // hazards, in search order
    std::vector<int> l_anOrder(l_nR);  // search position -> reaction
    std::vector<int> l_anPos(l_nR);    // reaction -> search position
    double l_dA0 = 0;
    for (std::size_t l_r = 0; l_r < l_nR; ++l_r) {
      l_anOrder[l_r] = l_anPos[l_r] = static_cast<int>(l_r);
      l_adA[l_r] = Hazard(m_acForm[l_r], l_anX.data());
      l_dA0 += l_adA[l_r];
    }
    const double l_dStep = p_dEnd / static_cast<double>(p_nIntervals);
    std::size_t l_nRow = 0;
    double l_dNextRow = 0;
    double l_dTime = 0;
    std::uint64_t l_nFirings = 0;
    for (;;) {
      l_dTime += -std::log(l_cRng.Open()) / l_dA0;
      while (l_nRow <= p_nIntervals && l_dNextRow <= l_dTime) {
        for (std::size_t l_p = 0; l_p < l_anX.size(); ++l_p)
          m_adRows[l_nRow * l_anX.size() + l_p] = static_cast<double>(l_anX[l_p]);
        ++l_nRow;
        l_dNextRow = l_nRow == p_nIntervals ? p_dEnd : static_cast<double>(l_nRow) * l_dStep;
      }
      if (l_dTime > p_dEnd || !(l_dA0 > 0)) break;
      const double l_dTarget = l_cRng.Half() * l_dA0;
      std::size_t l_nPos = 0;
      double l_dSum = l_adA[0];
      while (l_dSum <= l_dTarget && l_nPos + 1 < l_nR) l_dSum += l_adA[++l_nPos];
      const int l_nR0 = kSorting ? l_anOrder[l_nPos] : static_cast<int>(l_nPos);
      if (kSorting && l_nPos > 0) {
        const int l_nPrev = l_anOrder[l_nPos - 1];
        std::swap(l_adA[l_nPos], l_adA[l_nPos - 1]);
        l_anOrder[l_nPos - 1] = l_nR0;
        l_anOrder[l_nPos] = l_nPrev;
        l_anPos[l_nR0] = static_cast<int>(l_nPos - 1);
        l_anPos[l_nPrev] = static_cast<int>(l_nPos);
      }
      for (const auto& l_cC : m_cNet.m_acReactions[l_nR0].m_acChanges) l_anX[l_cC.first] += l_cC.second;
      for (int l_nD : m_aanDeps[l_nR0]) {
        const double l_dNew = Hazard(m_acForm[l_nD], l_anX.data());
        double& l_dOld = l_adA[kSorting ? l_anPos[l_nD] : l_nD];
        l_dA0 += l_dNew - l_dOld;
        l_dOld = l_dNew;
      }
      ++l_nFirings;
    }
    return l_nFirings;
  }
  const std::vector<double>& Rows() const { return m_adRows; }

 private:
  struct Form {
    int m_nKind = 0;  // 0 constant, 1 c x, 2 c x y, 3 c x (x - 1) / 2 (rate halved already)
    int m_nA = 0;
    int m_nB = 0;
    double m_dRate = 0;
  };
  static double Hazard(const Form& p_c, const std::int64_t* p_pnX) {
    switch (p_c.m_nKind) {
      case 1: return p_c.m_dRate * static_cast<double>(p_pnX[p_c.m_nA]);
      case 2: return p_c.m_dRate * static_cast<double>(p_pnX[p_c.m_nA]) * static_cast<double>(p_pnX[p_c.m_nB]);
      case 3: {
        const double l_d = static_cast<double>(p_pnX[p_c.m_nA]);
        return p_c.m_dRate * l_d * (l_d - 1);
      }
      default: return p_c.m_dRate;
    }
  }

  const RefNet& m_cNet;
  std::vector<Form> m_acForm;
  std::vector<std::vector<int>> m_aanDeps;
  std::vector<double> m_adRows;
};

using DmLoop = DirectLoop<false>;
using SdmLoop = DirectLoop<true>;

}  // namespace krsim_bench
