// The quantitative measures of fault trees against the continuous-time Markov chain of their
// components, each up or down, failing and repaired at its own rates: a tree with a negation
// (the pump station: both pumps, or the mains without the backup's self-test), a tree without
// one, and a tree with an event both under a negation and beside it, each with three sets of
// rates (one with an event never repaired and one never failing). The chain is solved
// numerically: its stationary distribution for the unavailability and the failure frequency
// (the flow over the transitions from working into failed states), and, with repair rates 0,
// the mean time of its first passage into the failed states for the irreparable MTTF. The
// frequency is also worked out by hand for each tree, and the figures of the pump
// station are checked as they were reported.
#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/sstream.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "DialogAnswers.h"
#include "FaultTreeGame.h"
#include "../FaultTreeOracle.h"
#include "kr_core/KR_Core.h"
#include "kr_core/KR_GPR_Animation.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/extensions/faulttree/KR_DS_FTreeRepairableSystemAnalyser.h"
#include "kr_ds/netclasses/KR_DS_ExtendedFaultTree.h"

namespace {

using ds_test::FaultTreeDrawing;
using ds_test::FaultTreeGame;

struct Rates {
  double m_nLambda;
  double m_nMu;
};

// Solves the square system by Gaussian elimination with partial pivoting.
std::vector<double> Solve(std::vector<std::vector<double>> p_vA, std::vector<double> p_vB) {
  const size_t l_nN = p_vB.size();
  for (size_t l_nCol = 0; l_nCol < l_nN; ++l_nCol) {
    size_t l_nPivot = l_nCol;
    for (size_t l_nRow = l_nCol + 1; l_nRow < l_nN; ++l_nRow)
      if (std::fabs(p_vA[l_nRow][l_nCol]) > std::fabs(p_vA[l_nPivot][l_nCol])) l_nPivot = l_nRow;
    std::swap(p_vA[l_nCol], p_vA[l_nPivot]);
    std::swap(p_vB[l_nCol], p_vB[l_nPivot]);
    EXPECT_GT(std::fabs(p_vA[l_nCol][l_nCol]), 1e-300) << "singular system";
    for (size_t l_nRow = 0; l_nRow < l_nN; ++l_nRow) {
      if (l_nRow == l_nCol) continue;
      const double l_nFactor = p_vA[l_nRow][l_nCol] / p_vA[l_nCol][l_nCol];
      for (size_t l_nK = l_nCol; l_nK < l_nN; ++l_nK) p_vA[l_nRow][l_nK] -= l_nFactor * p_vA[l_nCol][l_nK];
      p_vB[l_nRow] -= l_nFactor * p_vB[l_nCol];
    }
  }
  for (size_t l_n = 0; l_n < l_nN; ++l_n) p_vB[l_n] /= p_vA[l_n][l_n];
  return p_vB;
}

// The chain over the states of the components: bit i set while component i is down.
class ComponentChain {
 public:
  ComponentChain(const std::vector<Rates>& p_vRates, std::function<bool(uint32_t)> p_fFailed)
      : m_vRates(p_vRates), m_fFailed(std::move(p_fFailed)), m_nStates(uint32_t{1} << p_vRates.size()) {}

  // The rate from state x to the state with component i changed.
  double Rate(uint32_t p_nState, size_t p_nComponent, bool p_bRepairs) const {
    const bool l_bDown = (p_nState >> p_nComponent) & 1U;
    return l_bDown ? (p_bRepairs ? m_vRates[p_nComponent].m_nMu : 0) : m_vRates[p_nComponent].m_nLambda;
  }

  // pi Q = 0, the sum of pi 1: the last balance equation replaced by the sum.
  std::vector<double> Stationary() const {
    std::vector<std::vector<double>> l_vA(m_nStates, std::vector<double>(m_nStates, 0));
    for (uint32_t l_nX = 0; l_nX < m_nStates; ++l_nX)
      for (size_t l_nI = 0; l_nI < m_vRates.size(); ++l_nI) {
        const double l_nRate = Rate(l_nX, l_nI, true);
        const uint32_t l_nY = l_nX ^ (uint32_t{1} << l_nI);
        // Column x of Q^T is row x of Q.
        l_vA[l_nY][l_nX] += l_nRate;
        l_vA[l_nX][l_nX] -= l_nRate;
      }
    std::vector<double> l_vB(m_nStates, 0);
    l_vA.back().assign(m_nStates, 1);
    l_vB.back() = 1;
    return Solve(l_vA, l_vB);
  }

  double Unavailability() const {
    const std::vector<double> l_vPi = Stationary();
    double l_nQ = 0;
    for (uint32_t l_nX = 0; l_nX < m_nStates; ++l_nX)
      if (m_fFailed(l_nX)) l_nQ += l_vPi[l_nX];
    return l_nQ;
  }

  // The stationary flow over the transitions from working into failed states.
  double Frequency() const {
    const std::vector<double> l_vPi = Stationary();
    double l_nFlow = 0;
    for (uint32_t l_nX = 0; l_nX < m_nStates; ++l_nX) {
      if (m_fFailed(l_nX)) continue;
      for (size_t l_nI = 0; l_nI < m_vRates.size(); ++l_nI)
        if (m_fFailed(l_nX ^ (uint32_t{1} << l_nI))) l_nFlow += l_vPi[l_nX] * Rate(l_nX, l_nI, true);
    }
    return l_nFlow;
  }

  // Without repairs, from every component up: the mean time until a failed state is first
  // reached, over the working states reachable, by -Q_TT m = 1.
  double FirstPassage() const {
    std::vector<uint32_t> l_vStates;
    std::map<uint32_t, size_t> l_mIndex;
    std::vector<uint32_t> l_vOpen{0};
    while (!l_vOpen.empty()) {
      const uint32_t l_nX = l_vOpen.back();
      l_vOpen.pop_back();
      if (m_fFailed(l_nX) || l_mIndex.count(l_nX)) continue;
      l_mIndex[l_nX] = l_vStates.size();
      l_vStates.push_back(l_nX);
      for (size_t l_nI = 0; l_nI < m_vRates.size(); ++l_nI)
        if (Rate(l_nX, l_nI, false) > 0) l_vOpen.push_back(l_nX | (uint32_t{1} << l_nI));
    }
    if (l_vStates.empty()) return 0;
    const size_t l_nN = l_vStates.size();
    std::vector<std::vector<double>> l_vA(l_nN, std::vector<double>(l_nN, 0));
    for (size_t l_nRow = 0; l_nRow < l_nN; ++l_nRow)
      for (size_t l_nI = 0; l_nI < m_vRates.size(); ++l_nI) {
        const double l_nRate = Rate(l_vStates[l_nRow], l_nI, false);
        if (l_nRate == 0) continue;
        l_vA[l_nRow][l_nRow] += l_nRate;
        auto l_it = l_mIndex.find(l_vStates[l_nRow] | (uint32_t{1} << l_nI));
        if (l_it != l_mIndex.end()) l_vA[l_nRow][l_it->second] -= l_nRate;
      }
    return Solve(l_vA, std::vector<double>(l_nN, 1))[l_mIndex.at(0)];
  }

 private:
  std::vector<Rates> m_vRates;
  std::function<bool(uint32_t)> m_fFailed;
  uint32_t m_nStates;
};

// A tree over leaves 1 to n, its top event returned; the failure frequency worked out by hand
// from the components' unavailabilities q and their rates of failing while up, w = lambda (1 - q):
// each component adds w times the probability of the others' states in which its change changes
// the top event.
struct TreeCase {
  const char* m_pchName;
  size_t m_nLeaves;
  std::function<KR_DS_Node*(FaultTreeDrawing&)> m_fDraw;
  std::function<double(const std::vector<double>& q, const std::vector<double>& w)> m_fFrequency;
};

const TreeCase g_aTrees[] = {
    {"OR(AND(a, b), AND(m, NEG(t))), with a negation",
     4,
     [](FaultTreeDrawing& d) {
       KR_DS_Node* l_pcPumps = d.Gate(wxT("Intermediate Event"), {d.Gate(wxT("AND"), {d.Leaf(1), d.Leaf(2)})});
       KR_DS_Node* l_pcMains = d.Gate(wxT("AND"), {d.Leaf(3), d.Gate(wxT("NEG"), {d.Leaf(4)})});
       return d.Top(d.Gate(wxT("OR"), {l_pcPumps, l_pcMains}));
     },
     [](const std::vector<double>& q, const std::vector<double>& w) {
       // a and b matter while the other pump is down and the mains' branch has not failed; m
       // and t while not both pumps are down, m with t up, t with m down.
       const double l_nMainsBranch = q[2] * (1 - q[3]), l_nPumps = q[0] * q[1];
       return w[0] * q[1] * (1 - l_nMainsBranch) + w[1] * q[0] * (1 - l_nMainsBranch) +
              (w[2] * (1 - q[3]) + w[3] * q[2]) * (1 - l_nPumps);
     }},
    {"OR(AND(a, b), AND(b, c)), without a negation",
     3,
     [](FaultTreeDrawing& d) {
       return d.Top(d.Gate(wxT("OR"), {d.Gate(wxT("AND"), {d.Leaf(1), d.Leaf(2)}),
                                       d.Gate(wxT("AND"), {d.Leaf(2), d.Leaf(3)})}));
     },
     [](const std::vector<double>& q, const std::vector<double>& w) {
       // b AND (a OR c): a matters while b is down and c up, c likewise, b while a or c is down.
       return w[0] * q[1] * (1 - q[2]) + w[2] * q[1] * (1 - q[0]) + w[1] * (1 - (1 - q[0]) * (1 - q[2]));
     }},
    {"OR(AND(a, b), AND(NEG(a), c)), a under a negation and beside it",
     3,
     [](FaultTreeDrawing& d) {
       return d.Top(d.Gate(wxT("OR"), {d.Gate(wxT("AND"), {d.Leaf(1), d.Leaf(2)}),
                                       d.Gate(wxT("AND"), {d.Gate(wxT("NEG"), {d.Leaf(1)}), d.Leaf(3)})}));
     },
     [](const std::vector<double>& q, const std::vector<double>& w) {
       // a matters while b and c differ, b while a is down, c while a is up.
       return w[0] * (q[1] * (1 - q[2]) + (1 - q[1]) * q[2]) + w[1] * q[0] + w[2] * (1 - q[0]);
     }},
};

struct RateCase {
  const char* m_pchName;
  std::vector<Rates> m_vRates;
};

const RateCase g_aRateSets[] = {
    {"rare pump failures, a slow mains repair", {{0.01, 1}, {0.01, 1}, {0.05, 0.1}, {2, 0.6}}},
    {"ordinary rates", {{0.1, 0.5}, {0.2, 0.4}, {0.05, 1}, {0.3, 0.6}}},
    {"b never repaired, t never fails", {{0.1, 0.5}, {0.2, 0}, {0.05, 1}, {0, 0.6}}},
};

const wxChar* const g_pchNetclass = wxT("Extended Fault Tree");

class FaultTreeChain : public ::testing::Test {
 protected:
  void SetUp() override {
    korvel_test::TakeShownDialogs();
    if (!KR_Core::Instance()->GetNetclass(g_pchNetclass)) KR_Core::Instance()->AddNetclass(new KR_DS_ExtendedFaultTree);
    wxStringInputStream l_cEmpty(wxEmptyString);
    wxFileConfig l_cConfig(l_cEmpty);
    KR_GPR_Animation::Instance()->UpdateFromConfig(l_cConfig);
    KR_GPR_Animation::Instance()->SetAnalysisType(g_pchNetclass, KR_FT_QUANTITATIVE);
  }
  void TearDown() override {
    KR_GPR_Animation::Instance()->SetAnalysisType(g_pchNetclass, 0);
    KR_GPR_Animation::Instance()->SetSystemType(g_pchNetclass, 0);
    EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
  }

  // The tree drawn with the rates on its leaves and analysed by a play of the animation for
  // the system; its top event.
  KR_DS_Node* Play(FaultTreeGame& p_rGame, const TreeCase& p_rTree, const std::vector<Rates>& p_vRates,
                   KR_FT_SYSTEM_TYPE p_eSystem) {
    KR_GPR_Animation::Instance()->SetSystemType(g_pchNetclass, p_eSystem);
    KR_DS_Node* l_pcTop = p_rTree.m_fDraw(p_rGame.Tree());
    for (KR_DS_Node* l_pcLeaf : p_rGame.Tree().Leaves()) {
      const size_t l_nLeaf = size_t(std::stol(FaultTreeDrawing::Value(l_pcLeaf, wxT("ID")))) - 1;
      FaultTreeDrawing::SetRate(l_pcLeaf, wxT("Failure Rate"), p_vRates[l_nLeaf].m_nLambda);
      FaultTreeDrawing::SetRate(l_pcLeaf, wxT("Repair Rate"), p_vRates[l_nLeaf].m_nMu);
    }
    EXPECT_NE(nullptr, p_rGame.Start());
    EXPECT_GE(p_rGame.Step(), 0);
    return l_pcTop;
  }

  static double Number(KR_DS_Node* p_pcNode, const wxChar* p_pchAttribute) {
    return std::stod(FaultTreeDrawing::Value(p_pcNode, p_pchAttribute));
  }
};

// A tree of the table with a set of rates.
class FaultTreeMarkov : public FaultTreeChain, public ::testing::WithParamInterface<std::tuple<int, int>> {};

// The structure function of the drawn tree over the chain's states, from its truth table (the
// graph walked by the oracle, not the analysis's expression).
std::function<bool(uint32_t)> Structure(KR_DS_Node* p_pcTop) {
  const ds_test::FaultTreeTable l_cTruth = ds_test::FaultTreeTruthTable(p_pcTop);
  return [l_cTruth](uint32_t p_nState) {
    // Leaf ids 1 to n, ascending: bit i of the chain is leaf i + 1, and so row bit i.
    return bool(l_cTruth.m_vRows[p_nState]);
  };
}

void ExpectRelative(double p_nExpected, double p_nActual, const char* p_pchWhat) {
  EXPECT_NEAR(p_nExpected, p_nActual, 1e-9 * std::fabs(p_nExpected)) << p_pchWhat;
}

}  // namespace

TEST_P(FaultTreeMarkov, MeasuresOfTheTopEventAreThoseOfTheComponentChain) {
  const TreeCase& l_rTree = g_aTrees[std::get<0>(GetParam())];
  const RateCase& l_rSet = g_aRateSets[std::get<1>(GetParam())];
  const std::vector<Rates> l_vRates(l_rSet.m_vRates.begin(), l_rSet.m_vRates.begin() + long(l_rTree.m_nLeaves));

  // Repairable: the steady state.
  {
    FaultTreeGame l_cGame;
    KR_DS_Node* l_pcTop = Play(l_cGame, l_rTree, l_vRates, KR_FT_REPAIRABLE);
    ASSERT_EQ(l_rTree.m_nLeaves, ds_test::FaultTreeTruthTable(l_pcTop).m_vLeaves.size());
    const ComponentChain l_cChain(l_vRates, Structure(l_pcTop));
    const double l_nQ = l_cChain.Unavailability(), l_nW = l_cChain.Frequency();
    ASSERT_GT(l_nW, 0);
    std::vector<double> l_vQ, l_vW;
    for (const Rates& l_rRates : l_vRates) {
      l_vQ.push_back(l_rRates.m_nLambda == 0 ? 0 : l_rRates.m_nLambda / (l_rRates.m_nLambda + l_rRates.m_nMu));
      l_vW.push_back(l_rRates.m_nLambda * (1 - l_vQ.back()));
    }
    ExpectRelative(l_rTree.m_fFrequency(l_vQ, l_vW), l_nW, "the chain's frequency against the hand-worked one");
    KR_DS_FTreeRepairableSystemAnalyser l_cAnalyser;
    ASSERT_TRUE(l_cAnalyser.DoAnalyseRepairableSystem(l_pcTop)) << l_cAnalyser.GetError().ToStdString();
    ExpectRelative(l_nW, l_cAnalyser.GetAverageFailureFrequency(), "frequency");
    ExpectRelative(l_nQ, Number(l_pcTop, wxT("Repairable System - Unavailability")), "unavailability");
    ExpectRelative((1 - l_nQ) / l_nW, Number(l_pcTop, wxT("MTTF")), "MTTF");
    ExpectRelative(l_nQ / l_nW, Number(l_pcTop, wxT("MTTR")), "MTTR");
    ExpectRelative(1 / l_nW, Number(l_pcTop, wxT("MTBF")), "MTBF");
    ExpectRelative(l_nW / (1 - l_nQ), Number(l_pcTop, wxT("Failure Rate")), "failure rate");
    ExpectRelative(l_nW / l_nQ, Number(l_pcTop, wxT("Repair Rate")), "repair rate");
    l_cGame.Stop();
  }
  // Irreparable: the first passage with the same failure rates.
  {
    FaultTreeGame l_cGame;
    KR_DS_Node* l_pcTop = Play(l_cGame, l_rTree, l_vRates, KR_FT_IRREPARABLE);
    std::vector<Rates> l_vNoRepair = l_vRates;
    for (Rates& l_rRates : l_vNoRepair) l_rRates.m_nMu = 0;
    const double l_nMean = ComponentChain(l_vNoRepair, Structure(l_pcTop)).FirstPassage();
    ExpectRelative(l_nMean, Number(l_pcTop, wxT("MTTF")), "irreparable MTTF");
    ExpectRelative(1 / l_nMean, Number(l_pcTop, wxT("Failure Rate")), "irreparable failure rate");
    l_cGame.Stop();
  }
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<int, int>>& p_rInfo) {
  static const char* const s_apchTrees[] = {"Negation", "Coherent", "BothSides"};
  static const char* const s_apchRates[] = {"RarePumpFailures", "Ordinary", "NeverRepairedNeverFails"};
  return std::string(s_apchTrees[std::get<0>(p_rInfo.param)]) + s_apchRates[std::get<1>(p_rInfo.param)];
}

INSTANTIATE_TEST_SUITE_P(TreesAndRates, FaultTreeMarkov,
                         ::testing::Combine(::testing::Range(0, 3), ::testing::Range(0, 3)), CaseName);

// The pump station's figures as the issue gave them, worked out apart from this program:
// MTTF 5.708 and MTTR 0.476 with the rare pump failures, 10.46, 0.98 and 11.44 with the
// ordinary rates, and an irreparable MTTF of 4.589 with the ordinary rates and pump_a failing at 2.
TEST_F(FaultTreeChain, ThePumpStationsFiguresAsReported) {
  struct Figures {
    std::vector<Rates> m_vRates;
    KR_FT_SYSTEM_TYPE m_eSystem;
    double m_nMTTF, m_nMTTR, m_nMTBF, m_nTolerance;
  };
  const Figures l_aFigures[] = {
      {g_aRateSets[0].m_vRates, KR_FT_REPAIRABLE, 5.708, 0.476, 6.184, 5e-4},
      {g_aRateSets[1].m_vRates, KR_FT_REPAIRABLE, 10.46, 0.98, 11.44, 5e-3},
      {{{2, 0.5}, {0.2, 0.4}, {0.05, 1}, {0.3, 0.6}}, KR_FT_IRREPARABLE, 4.589, 0, 0, 5e-4},
  };
  for (const Figures& l_rFigures : l_aFigures) {
    SCOPED_TRACE(l_rFigures.m_nMTTF);
    FaultTreeGame l_cGame;
    KR_DS_Node* l_pcTop = Play(l_cGame, g_aTrees[0], l_rFigures.m_vRates, l_rFigures.m_eSystem);
    EXPECT_NEAR(l_rFigures.m_nMTTF, Number(l_pcTop, wxT("MTTF")), l_rFigures.m_nTolerance);
    if (l_rFigures.m_eSystem == KR_FT_REPAIRABLE) {
      EXPECT_NEAR(l_rFigures.m_nMTTR, Number(l_pcTop, wxT("MTTR")), l_rFigures.m_nTolerance);
      EXPECT_NEAR(l_rFigures.m_nMTBF, Number(l_pcTop, wxT("MTBF")), l_rFigures.m_nTolerance);
    }
    l_cGame.Stop();
  }
}
