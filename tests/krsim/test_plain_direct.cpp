// The direct method's loop for plain nets: draw for draw the general step where both search in index
// order, the law kept by the sorting and tree searches, and the nets it must leave to the general step.
#include <gtest/gtest.h>

#include <cmath>

#include "KrsimTestUtil.h"
#include "krsim/engine/DirectMethod.h"
#include "krsim/engine/ModelBuilder.h"
#include "krsim/engine/PlainDirect.h"

using krsim_test::Net;
using namespace krsim::engine;

namespace {

CompiledModel Build(const Net& p_cNet) {
  CompiledModel l_cModel;
  Diagnostics l_acLog;
  EXPECT_TRUE(BuildModel(p_cNet.Raw(), {}, BuildOptions(), l_cModel, l_acLog));
  return l_cModel;
}

struct SingleRun {
  Matrix m_aadPlaces;
  Matrix m_aadRates;
  std::uint64_t m_nFirings = 0;
  RunOutcome::End m_eEnd = RunOutcome::Completed;
  int m_nSearch = -1;
};

// p_nIndexMode 0 lets a plain net take the plain loop; 1 forces the general step.
SingleRun RunOnce(const CompiledModel& p_cModel, const OutputGrid& p_cGrid, std::uint64_t p_nSeed, int p_nIndexMode,
                  const RunControl& p_cControl = RunControl{}) {
  DirectMethod l_cState(p_cModel, p_nIndexMode);
  ResultStore l_cStore;
  l_cStore.Reset(p_cGrid.Rows(), p_cModel.PlaceCount(), p_cModel.TransitionCount());
  RowWriter l_cWriter(p_cGrid, p_cModel, l_cStore, true);
  Random l_cRng(p_nSeed);
  SingleRun l_c;
  l_c.m_eEnd = RunDirectMethod(l_cState, l_cRng, l_cWriter, p_cGrid, p_cControl).m_eEnd;
  l_c.m_aadPlaces = l_cStore.SinglePlaces();
  l_c.m_aadRates = l_cStore.SingleRates();
  l_c.m_nFirings = l_cStore.Firings();
  if (PlainDirect* l_pc = l_cState.Plain()) l_c.m_nSearch = l_pc->LastSearch();
  return l_c;
}

}  // namespace

// Rates are sums of powers of two, so every hazard and every total is exact and the kept total
// equals a fresh sum: the two loops must then draw the same transitions at the same times.
TEST(PlainDirect, SmallNetsRunDrawForDrawLikeTheGeneralStep) {
  struct Case {
    const char* m_sName;
    Net m_cNet;
    double m_dEnd;
  };
  Net l_cDecay;
  l_cDecay.Place("A", 30).Trans("t", "MassAction(1)").In("t", "A");
  Net l_cBirthDeath;
  l_cBirthDeath.Place("X").Trans("birth", "MassAction(8)").Out("birth", "X").Trans("death", "MassAction(0.5)").In("death", "X");
  Net l_cDimer;
  l_cDimer.Place("A", 60).Place("B").Place("C")
      .Trans("decay", "MassAction(1)").In("decay", "A")
      .Trans("dimerise", "MassAction(0.25)").In("dimerise", "A", "2").Out("dimerise", "B")
      .Trans("split", "MassAction(0.5)").In("split", "B").Out("split", "A", "2")
      .Trans("convert", "MassAction(0.125)").In("convert", "B").Out("convert", "C");
  Net l_cBinding;
  l_cBinding.Place("A", 40).Place("B", 25).Place("C", 3).Place("F", 2, true)
      .Trans("bind", "MassAction(0.0625)").In("bind", "A").In("bind", "B").Out("bind", "C")
      .Trans("unbind", "MassAction(2)").In("unbind", "C").Out("unbind", "A").Out("unbind", "B")
      .Trans("feed", "MassAction(1)").In("feed", "F").Out("feed", "A", "3");
  const Case l_acCases[] = {{"decay to extinction", l_cDecay, 20},
                            {"birth-death from 0", l_cBirthDeath, 10},
                            {"dimer decay", l_cDimer, 10},
                            {"binding with a fixed feed", l_cBinding, 5}};
  for (const Case& l_cCase : l_acCases) {
    SCOPED_TRACE(l_cCase.m_sName);
    const CompiledModel l_cModel = Build(l_cCase.m_cNet);
    ASSERT_TRUE(PlainDirect::Suits(l_cModel));
    const OutputGrid l_cGrid{0, l_cCase.m_dEnd / 20, l_cCase.m_dEnd, 20};
    for (std::uint64_t l_nSeed : {1u, 2u, 3u}) {
      const SingleRun l_cPlain = RunOnce(l_cModel, l_cGrid, l_nSeed, 0);
      const SingleRun l_cGeneral = RunOnce(l_cModel, l_cGrid, l_nSeed, 1);
      EXPECT_EQ(l_cPlain.m_nSearch, 0);
      EXPECT_GT(l_cPlain.m_nFirings, 20u);
      EXPECT_EQ(l_cPlain.m_nFirings, l_cGeneral.m_nFirings);
      EXPECT_EQ(l_cPlain.m_aadPlaces, l_cGeneral.m_aadPlaces);
      EXPECT_EQ(l_cPlain.m_aadRates, l_cGeneral.m_aadRates);
    }
  }
}

// Independent birth-death pairs from 0 (birth at lambda, death at 1 per token): each place ends
// with a Poisson count of mean lambda (1 - e^-T). Six pairs at different rates take the sorting
// search; three hundred at one rate make it scan so far that the run goes over to the tree.
TEST(PlainDirect, SortingAndTreeSearchesKeepTheLaw) {
  struct Case {
    std::size_t m_nPairs;
    bool m_bSameRate;
    int m_nSearch;
  };
  for (const Case& l_cCase : {Case{6, false, 1}, Case{300, true, 2}}) {
    SCOPED_TRACE(l_cCase.m_nPairs);
    Net l_cNet;
    std::vector<double> l_adRate;
    for (std::size_t l_n = 0; l_n < l_cCase.m_nPairs; ++l_n) {
      const std::string l_s = std::to_string(l_n);
      l_adRate.push_back(l_cCase.m_bSameRate ? 5.0 : 10.0 * static_cast<double>(l_n + 1));
      l_cNet.Place("P" + l_s)
          .Trans("b" + l_s, "MassAction(" + std::to_string(l_adRate.back()) + ")").Out("b" + l_s, "P" + l_s)
          .Trans("d" + l_s, "MassAction(1)").In("d" + l_s, "P" + l_s);
    }
    const CompiledModel l_cModel = Build(l_cNet);
    ASSERT_TRUE(PlainDirect::Suits(l_cModel));
    const double l_dEnd = 3;
    const OutputGrid l_cGrid{0, l_dEnd / 2, l_dEnd, 2};
    const int l_nRuns = 300;
    std::vector<double> l_adSum(l_cCase.m_nPairs, 0.0);
    for (int l_nRun = 0; l_nRun < l_nRuns; ++l_nRun) {
      const SingleRun l_c = RunOnce(l_cModel, l_cGrid, 1000 + static_cast<std::uint64_t>(l_nRun), 0);
      ASSERT_EQ(l_c.m_nSearch, l_cCase.m_nSearch);
      for (std::size_t l_n = 0; l_n < l_adSum.size(); ++l_n) l_adSum[l_n] += l_c.m_aadPlaces[2][l_n];
    }
    for (std::size_t l_n = 0; l_n < l_adSum.size(); ++l_n) {
      const double l_dMean = l_adRate[l_n] * (1 - std::exp(-l_dEnd));
      EXPECT_NEAR(l_adSum[l_n] / l_nRuns, l_dMean, 5 * std::sqrt(l_dMean / l_nRuns)) << "pair " << l_n;
    }
  }
}

// Anything that needs the general step's checks keeps the general step.
TEST(PlainDirect, NetsWithOtherFeaturesAreNotPlain) {
  auto l_fNet = [](const std::string& p_sFunction, int p_nKind) {
    Net l_c;
    l_c.Place("A", 5).Place("B").Trans("t", p_sFunction, p_nKind).In("t", "A").Out("t", "B");
    return l_c;
  };
  struct Case {
    const char* m_sName;
    Net m_cNet;
  };
  Net l_cInhibited = l_fNet("MassAction(1)", krsim::STOCHASTIC_TRANSITION);
  l_cInhibited.In("t", "B", "3", krsim::INHIBITOR_ARC);
  Net l_cReset = l_fNet("MassAction(1)", krsim::STOCHASTIC_TRANSITION);
  l_cReset.In("t", "B", "1", krsim::RESET_ARC);
  Net l_cThree;
  l_cThree.Place("A", 5).Trans("t", "MassAction(1)").In("t", "A", "3");
  Net l_cMarkingWeight = l_fNet("MassAction(1)", krsim::STOCHASTIC_TRANSITION);
  l_cMarkingWeight.Out("t", "A", "B");
  const Case l_acCases[] = {
      {"a rate that is not mass action", l_fNet("2*A", krsim::STOCHASTIC_TRANSITION)},
      {"a rate that reads the time", l_fNet("MassAction(1)*_SimTime", krsim::STOCHASTIC_TRANSITION)},
      {"an immediate transition", l_fNet("1", krsim::IMMEDIATE_TRANSITION)},
      {"a delay", l_fNet("2", krsim::DETERMINISTIC_TRANSITION)},
      {"an inhibitor arc", l_cInhibited},
      {"a reset arc", l_cReset},
      {"three tokens taken at once", l_cThree},
      {"a weight that reads the marking", l_cMarkingWeight},
  };
  for (const Case& l_cCase : l_acCases) {
    SCOPED_TRACE(l_cCase.m_sName);
    EXPECT_FALSE(PlainDirect::Suits(Build(l_cCase.m_cNet)));
  }
}

// A stop request ends the plain loop as an abort.
TEST(PlainDirect, StopsWhenTheRunIsStopped) {
  Net l_cNet;
  l_cNet.Place("X").Trans("birth", "MassAction(1000)").Out("birth", "X");
  const CompiledModel l_cModel = Build(l_cNet);
  std::atomic<bool> l_bRunning{false};
  const SingleRun l_c = RunOnce(l_cModel, OutputGrid{0, 100, 1000, 10}, 1, 0, RunControl{&l_bRunning});
  EXPECT_EQ(l_c.m_eEnd, RunOutcome::Aborted);
  EXPECT_LT(l_c.m_nFirings, 10000u);
}
