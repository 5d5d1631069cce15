// What every caller relies on: loading in any order, reloading, options and their hand-over, the
// running flag, refusals while running, result sizes, averages after an abort and with threads.
#include <gtest/gtest.h>

#include <climits>
#include <thread>

#include "KrsimTestUtil.h"
#include "krsim/engine/Results.h"

using krsim_test::KrsimLog;
using krsim_test::Net;
using krsim_test::SetInterval;
using krsim_test::SetOption;

namespace {

// A small net with every arc type, parameters and a marking-dependent weight.
Net MixedNet() {
  Net l_cNet;
  // tiny makes the rate of t4 about 4e-8 at the start, so t4 hardly ever fires, but its rate
  // reveals any loss of precision in the constants. The weight B/5+1 has to be evaluated from the
  // marking at each firing of t3; with B = 5 it is 2.
  l_cNet.Param("k", 0.3).Param("tiny", 1e-9)
      .Place("A", 40).Place("B", 5).Place("C").Place("I", 0).Place("R", 2)
      .Trans("t1", "MassAction(k)").In("t1", "A").Out("t1", "B", "2")
      .Trans("t2", "k*B/(1+C)").In("t2", "B", "2").In("t2", "R", "1", krsim::READ_ARC).Out("t2", "C")
      .Trans("t3", "0.2").In("t3", "C", "1").In("t3", "I", "1", krsim::INHIBITOR_ARC).Out("t3", "A", "B/5+1")
      .Trans("t4", "tiny*A").In("t4", "C", "1", krsim::RESET_ARC).Out("t4", "I");
  return l_cNet;
}

// Runs an already loaded simulator 40 times with a fixed seed and returns the summed token counts.
// The seed, the interval and the run count are the same for each caller, so two results can be
// compared for exact equality.
krsim::ResultMatrix RunSums(krsim::StochasticSimulator& p_cSim, const char* p_sThreads = "1") {
  SetOption(p_cSim, "RunCount", "40");
  SetOption(p_cSim, "ThreadCount", p_sThreads);
  SetOption(p_cSim, "Seed", "77");
  SetInterval(p_cSim, 0, 10, 0.5);
  // Options and interval are set before Initialise, and the running flag only after it, because
  // Initialise is refused while the flag is set.
  EXPECT_TRUE(p_cSim.Initialise(true));
  p_cSim.SetSimulationRunning(true);
  p_cSim.RunAllRuns();
  // Clears the running flag. Loading and Initialise are refused while it is set, and some callers
  // load and run the same simulator again.
  p_cSim.AbortSimulation();
  // Also holds when a simulator is used a second time, so the runs of an earlier model must not be
  // counted.
  EXPECT_EQ(p_cSim.GetFinishedRunCount(), 40u);
  // The smallest net used here moves 7 tokens once each, so 40 runs give 7 * 40 = 280 firings. At
  // rate 2 over 10 time units a token stays behind with probability e^-20, which is negligible.
  EXPECT_GE(p_cSim.m_nFiringEventCount, 280u);
  return p_cSim.GetResultMatrix();
}

}  // namespace

// Loads one net in three orders and expects identical sums. This works only if names are resolved
// no earlier than Initialise and if places and transitions get the same indices each time, since
// the indices decide which transition a random draw selects.
TEST(SimulatorApi, LoadOrderDoesNotMatter) {
  const Net l_cNet = MixedNet();
  krsim::Gillespie l_cDialogOrder;
  l_cNet.LoadInto(l_cDialogOrder);
  const krsim::ResultMatrix l_aadWant = RunSums(l_cDialogOrder);

  // Names, then marking and flags, transitions, then arcs by position and parameters last, with the
  // counts declared first (the coloured loaders).
  krsim::Gillespie l_cPositions;
  l_cPositions.SetPlaceCount(static_cast<unsigned long>(l_cNet.m_asPlaces.size()));
  l_cPositions.SetPlaceNames(Net::Wx(l_cNet.m_asPlaces));
  // Uses the overload for whole numbers. The markings of this net are whole, so the conversion to
  // long loses nothing.
  l_cPositions.SetInitialMarking(std::vector<long>(l_cNet.m_adMarking.begin(), l_cNet.m_adMarking.end()));
  l_cPositions.SetFixedPlaces(l_cNet.m_abFixed);
  l_cPositions.SetTransitionCount(static_cast<unsigned long>(l_cNet.m_acTrans.size()));
  l_cNet.LoadTransitions(l_cPositions);
  l_cNet.LoadArcs(l_cPositions, true);
  // The transitions are already loaded at this point, and their functions use k and tiny. An
  // unknown name therefore must not be refused while loading.
  l_cPositions.SetParameterNames(Net::Wx(l_cNet.m_asParams));
  l_cPositions.SetParameterValues(l_cNet.m_adParams);
  EXPECT_EQ(RunSums(l_cPositions), l_aadWant);

  // Arcs before transitions and places (a reload of connections only).
  krsim::Gillespie l_cArcsFirst;
  // These arcs name places and transitions that do not exist yet, so they have to be kept by name
  // until the model is built.
  l_cNet.LoadArcs(l_cArcsFirst, false);
  l_cArcsFirst.SetPlaceNames(Net::Wx(l_cNet.m_asPlaces));
  l_cArcsFirst.SetInitialMarking(l_cNet.m_adMarking);
  // Values before names, the reverse of the order above; the two lists are matched by position
  // once both are there.
  l_cArcsFirst.SetParameterValues(l_cNet.m_adParams);
  l_cArcsFirst.SetParameterNames(Net::Wx(l_cNet.m_asParams));
  // Keeps the order of the net, because the position of a transition is its index in the results
  // and in the random selection.
  for (const auto& l_cT : l_cNet.m_acTrans)
    l_cArcsFirst.AddTransition(wxString(l_cT.m_sName), wxString(l_cT.m_sFunction), l_cT.m_nKind);
  EXPECT_EQ(RunSums(l_cArcsFirst), l_aadWant);
}

TEST(SimulatorApi, ReloadReplacesTheModel) {
  Net l_cOther;
  // Smaller than the mixed net on purpose: a load that appended instead of replacing would leave 5
  // + 2 = 7 places and 4 + 1 = 5 transitions.
  l_cOther.Place("X", 7).Place("Y").Trans("u", "MassAction(2)").In("u", "X").Out("u", "Y");
  krsim::Gillespie l_cFresh;
  l_cOther.LoadInto(l_cFresh);
  const krsim::ResultMatrix l_aadWant = RunSums(l_cFresh);

  krsim::Gillespie l_cReused;
  MixedNet().LoadInto(l_cReused);
  // Only fills the simulator with results, counts and a built model, which the next load has to
  // replace.
  RunSums(l_cReused);
  l_cOther.LoadInto(l_cReused);
  EXPECT_EQ(RunSums(l_cReused), l_aadWant);
  EXPECT_EQ(l_cReused.GetPlaceCount(), 2u);
  EXPECT_EQ(l_cReused.GetTransitionCount(), 1u);
  EXPECT_EQ(l_cReused.GetPlaceNames(), (std::vector<wxString>{"X", "Y"}));
}

TEST(SimulatorApi, OneOrTwoThreadsGiveTheSameSums) {
  krsim::Gillespie l_cOne;
  krsim::Gillespie l_cTwo;
  MixedNet().LoadInto(l_cOne);
  MixedNet().LoadInto(l_cTwo);
  const krsim::ResultMatrix l_aadOne = RunSums(l_cOne, "1");
  // Exact equality holds because the random stream of a run does not depend on the thread that
  // executes it, and because sums of whole token counts come out the same in whatever order the
  // runs finish.
  EXPECT_EQ(RunSums(l_cTwo, "2"), l_aadOne);
  // Single runs one after the other use the same random streams as RunAllRuns.
  krsim::Gillespie l_cSingles;
  MixedNet().LoadInto(l_cSingles);
  SetOption(l_cSingles, "Seed", "77");
  SetInterval(l_cSingles, 0, 10, 0.5);
  ASSERT_TRUE(l_cSingles.Initialise(true));
  l_cSingles.SetSimulationRunning(true);
  // The loop count matches the RunCount of RunSums. Each call adds one run to the same sums, so
  // after 40 calls they equal those of RunAllRuns.
  for (int l_n = 0; l_n < 40; ++l_n) l_cSingles.SimulateSingleRun();
  EXPECT_EQ(l_cSingles.GetResultMatrix(), l_aadOne);
  // Rate sums are reals added in another order; they agree to rounding.
  const krsim::ResultMatrix l_aadRatesOne = l_cOne.GetRateResultMatrix();
  const krsim::ResultMatrix l_aadRatesTwo = l_cTwo.GetRateResultMatrix();
  // The tolerance is about 1e-9 relative for large sums and 1e-9 absolute near 0, where a purely
  // relative bound would leave no room.
  for (std::size_t l_r = 0; l_r < l_aadRatesOne.size(); ++l_r)
    for (std::size_t l_c = 0; l_c < l_aadRatesOne[l_r].size(); ++l_c)
      EXPECT_NEAR(l_aadRatesTwo[l_r][l_c], l_aadRatesOne[l_r][l_c], 1e-9 * (1 + std::fabs(l_aadRatesOne[l_r][l_c])));
}

TEST(SimulatorApi, ConstantsKeepFullPrecision) {
  // The hazard of t4 is tiny * A = 1e-9 * 40 at the first row; six significant digits or a fixed
  // notation would lose or zero it.
  krsim::Gillespie l_cSim;
  MixedNet().LoadInto(l_cSim);
  SetInterval(l_cSim, 0, 1, 1);
  ASSERT_TRUE(l_cSim.Initialise(true));
  l_cSim.SetSimulationRunning(true);
  l_cSim.SimulateSingleRun();
  // Row 0 is the start time and column 3 is t4. After a single run the sum is the hazard itself,
  // so it can be compared exactly, without a tolerance.
  EXPECT_EQ(l_cSim.GetRateResultMatrix()[0][3], 1e-9 * 40);
}

TEST(SimulatorApi, OptionsAreIdempotentAndHandedOverByName) {
  krsim::Gillespie l_cOld;
  krsim::SimulatorOptions* l_pcOptions = l_cOld.GetSimulatorOptions();
  // The number of built-in options is read instead of written down, so the check below depends
  // only on what is added here.
  const std::size_t l_nBase = l_pcOptions->GetOptionCount();
  EXPECT_EQ(l_pcOptions->GetOption(std::size_t(0))->GetName(), wxString("RunCount"));
  krsim::Option* l_pcRefresh = l_pcOptions->AddOption(1, wxT("Refreshrate"), wxT("5000"), wxT("Refresh rate(ms)"), 0);
  // Adding a name that exists returns the existing option and leaves it alone: the value stays
  // 5000, not 9, and three AddOption calls raise the count by only 2.
  EXPECT_EQ(l_pcOptions->AddOption(1, wxT("Refreshrate"), wxT("9"), wxT("other"), 0), l_pcRefresh);
  l_pcOptions->AddOption(0, wxT("InBetweenVisualization"), wxT("1"), wxT("Visualize in between results"), 2);
  EXPECT_EQ(l_pcOptions->GetOptionCount(), l_nBase + 2);
  EXPECT_EQ(l_pcRefresh->GetValueInt(), 5000);
  // A number option without a range accepts every sensible value.
  EXPECT_EQ(l_pcRefresh->GetMin(), 0);
  // 2147483647 is 2^31 - 1, the largest 32-bit signed integer.
  EXPECT_EQ(l_pcRefresh->GetMax(), 2147483647.0);
  EXPECT_TRUE(l_pcOptions->GetOption(wxT("InBetweenVisualization"))->GetValueBool());
  EXPECT_EQ(l_pcOptions->GetOption(wxT("Missing")), nullptr);
  l_pcRefresh->SetValue(wxT("250"));
  SetOption(l_cOld, "RunCount", "12");
  l_cOld.m_dOutputEnd = 42;

  krsim::TauLeaping l_cNew;
  // Copies the values of options that both simulators have, and the output interval. Refreshrate
  // was added to the old simulator only, so it is not created in the new one.
  l_cNew.TakeOverSettings(&l_cOld);
  // A null source must leave the settings taken over just before unchanged.
  l_cNew.TakeOverSettings(nullptr);
  EXPECT_EQ(l_cNew.GetSimulatorOptions()->GetOption(wxT("RunCount"))->GetValueInt(), 12);
  EXPECT_EQ(l_cNew.GetSimulatorOptions()->GetOption(wxT("Refreshrate")), nullptr);  // never added
  EXPECT_EQ(l_cNew.m_dOutputEnd, 42);
  EXPECT_EQ(l_cNew.GetSimulatorName(), wxString("Stochastic"));
  EXPECT_EQ(l_cNew.GetAlgorithmName(), wxString("TauLeaping"));
}

TEST(SimulatorApi, BadOptionValuesFallBackToTheirDefaults) {
  KrsimLog l_cLog;
  krsim::Gillespie l_cSim;
  MixedNet().LoadInto(l_cSim);
  // One value is a number out of range, the other no number at all. Both are replaced by the
  // default with a warning, and Initialise still succeeds.
  SetOption(l_cSim, "RunCount", "-3");
  SetOption(l_cSim, "ThreadCount", "many");
  SetInterval(l_cSim, 0, 1, 1);
  ASSERT_TRUE(l_cSim.Initialise(true));
  l_cSim.SetSimulationRunning(true);
  l_cSim.RunAllRuns();
  // One finished run shows that the default run count was used in place of -3.
  EXPECT_EQ(l_cSim.GetFinishedRunCount(), 1u);
  EXPECT_TRUE(l_cLog.Has(krsim::LOG_WARNING, "RunCount has the value \"-3\"")) << l_cLog.All();
  EXPECT_TRUE(l_cLog.Has(krsim::LOG_WARNING, "ThreadCount has the value \"many\"")) << l_cLog.All();
}

TEST(SimulatorApi, ChangesWhileRunningAreRefused) {
  KrsimLog l_cLog;
  krsim::Gillespie l_cSim;
  MixedNet().LoadInto(l_cSim);
  SetInterval(l_cSim, 0, 1, 1);
  ASSERT_TRUE(l_cSim.Initialise(true));
  // The flag alone makes the simulator count as running; no run has to be in progress for the
  // calls below to be refused.
  l_cSim.SetSimulationRunning(true);
  l_cSim.ClearTransitions();
  l_cSim.AddTransition(wxT("x"), wxT("1"), 1);
  l_cSim.SetPlaceNames(std::vector<wxString>{"Q"});
  l_cSim.SetInitialMarking(std::vector<long>{1});
  EXPECT_FALSE(l_cSim.SetResultMatrix({{1.0}}));
  EXPECT_FALSE(l_cSim.SetOutputIntervalCount(3));
  EXPECT_FALSE(l_cSim.Initialise(true));
  // One warning for each of the seven refused calls. The void setters have no return value to
  // report a refusal, so the log is the only sign of it.
  EXPECT_EQ(l_cLog.Count(krsim::LOG_WARNING), 7u) << l_cLog.All();
  EXPECT_TRUE(l_cLog.Has(krsim::LOG_WARNING, "ClearTransitions is refused while a simulation is running"));
  // The net still has its four transitions: neither the clearing nor the adding took effect, and
  // the run below still works on the built model.
  EXPECT_EQ(l_cSim.GetTransitionCount(), 4u);
  l_cSim.SimulateSingleRun();
  EXPECT_EQ(l_cSim.GetFinishedRunCount(), 1u);
  l_cSim.AbortSimulation();
  // A second abort is allowed and changes nothing.
  l_cSim.AbortSimulation();
  EXPECT_FALSE(l_cSim.IsSimulationRunning());
  // Runs only start while the flag is set, and only after a successful Initialise.
  l_cSim.SimulateSingleRun();
  EXPECT_EQ(l_cSim.GetFinishedRunCount(), 1u);
  krsim::Gillespie l_cEmpty;
  l_cEmpty.SetSimulationRunning(true);
  l_cEmpty.RunAllRuns();
  EXPECT_TRUE(l_cLog.Has(krsim::LOG_ERROR, "need a successful Initialise"));
  // Without a built model there is no next firing, and the answer is a null pointer that callers
  // have to expect.
  EXPECT_EQ(l_cEmpty.NextFiring(), nullptr);
}

TEST(SimulatorApi, ResultSizesAreGuarded) {
  KrsimLog l_cLog;
  krsim::Gillespie l_cSim;
  MixedNet().LoadInto(l_cSim);
  // A header-only result file hands over 0 rows minus one.
  EXPECT_FALSE(l_cSim.SetOutputIntervalCount(static_cast<unsigned long>(-1)));
  // This count does not wrap, so it has to be caught by the limit on the result size.
  EXPECT_FALSE(l_cSim.SetOutputIntervalCount(ULONG_MAX / 2));
  EXPECT_TRUE(l_cLog.Has(krsim::LOG_ERROR, "more than the results can hold"));
  EXPECT_TRUE(l_cSim.SetOutputIntervalCount(3));
  EXPECT_EQ(l_cSim.GetResultMatrix().size(), 4u);
  // Replaces the results as a whole: two rows, with one column for each of the five places. The
  // values read back as their own averages, so 10 stays 10.
  EXPECT_TRUE(l_cSim.SetResultMatrix({{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}}));
  EXPECT_EQ(l_cSim.GetAveragedResultMatrix()[1][4], 10);
  // Intervals that cannot give output points fail Initialise with a reason.
  struct Case {
    // Start equal to end is refused as well as a negative start. The last case asks for 1e12 /
    // 1e-6 = 1e18 points, which has to be refused before memory is reserved.
    double m_dStart, m_dEnd, m_dStep;
    const char* m_sMessage;
  } l_acCases[] = {{5, 5, 1, "needs 0 <= start < end"}, {-1, 5, 1, "needs 0 <= start < end"},
                   {0, 5, 0, "needs to be above 0"},   {0, 1e12, 1e-6, "more output points"}};
  for (const auto& l_c : l_acCases) {
    SCOPED_TRACE(l_c.m_sMessage);
    SetInterval(l_cSim, l_c.m_dStart, l_c.m_dEnd, l_c.m_dStep);
    EXPECT_FALSE(l_cSim.Initialise(true));
    EXPECT_TRUE(l_cLog.Has(krsim::LOG_ERROR, l_c.m_sMessage)) << l_cLog.All();
  }
  // A declared place count is never trusted for sizing.
  krsim::Gillespie l_cHuge;
  l_cHuge.SetPlaceCount(ULONG_MAX);
  EXPECT_FALSE(l_cHuge.Initialise(true));
  EXPECT_TRUE(l_cLog.Has(krsim::LOG_ERROR, "more places or transitions than the simulator can index")) << l_cLog.All();
  // Small enough to index, so the first limit lets it pass; the missing marking values then stop
  // it. Reserving memory from the declared count before that check would ask for a billion places.
  l_cHuge.SetPlaceCount(1000000000UL);
  EXPECT_FALSE(l_cHuge.Initialise(true));
  EXPECT_TRUE(l_cLog.Has(krsim::LOG_ERROR, "the initial marking has 0 values for 1000000000 places"));
  // An empty net runs.
  krsim::Gillespie l_cEmpty;
  // Setting empty lists gives a valid net without places, unlike a declared count with no data
  // behind it.
  l_cEmpty.SetPlaceNames(std::vector<wxString>{});
  l_cEmpty.SetInitialMarking(std::vector<long>{});
  ASSERT_TRUE(l_cEmpty.Initialise(true));
  l_cEmpty.SetSimulationRunning(true);
  l_cEmpty.RunAllRuns();
  EXPECT_EQ(l_cEmpty.GetFinishedRunCount(), 1u);
  // No interval was set here, so these are the default 100 intervals plus the starting point.
  EXPECT_EQ(l_cEmpty.GetResultMatrix().size(), 101u);
  // The last point lands exactly on the end even when the step does not divide the interval.
  SetInterval(l_cSim, 0, 0.3, 0.1);
  ASSERT_TRUE(l_cSim.Initialise(true));
  // In doubles 0.3 / 0.1 is slightly below 3, so plain truncation would give 2 intervals and lose
  // the last point.
  EXPECT_EQ(l_cSim.m_nOutputIntervalCount, 3u);
  EXPECT_EQ(l_cSim.GetResultMatrix().size(), 4u);
}

TEST(SimulatorApi, AveragesDivideByTheRunsThatWroteEachRow) {
  krsim::engine::ResultStore l_cStore;
  // Three rows, one place and no transitions, which is why the rate pointer of AddRow can be null
  // below.
  l_cStore.Reset(3, 1, 0);
  const double l_adA[] = {2}, l_adB[] = {4};
  // Run 1 wrote all rows, run 2 was aborted after row 0.
  for (std::size_t l_r = 0; l_r < 3; ++l_r) l_cStore.AddRow(l_r, l_adA, nullptr);
  l_cStore.FinishRun(true, false, {}, {});
  l_cStore.AddRow(0, l_adB, nullptr);
  l_cStore.FinishRun(false, false, {}, {});
  // Row 0 has two runs: (2 + 4) / 2 = 3. The other rows have one: 2 / 1 = 2. Dividing each row by
  // both runs would give 1 there, and dividing by the one finished run would give 6 in row 0.
  EXPECT_EQ(l_cStore.Averages(), (krsim::ResultMatrix{{3}, {2}, {2}}));
  EXPECT_EQ(l_cStore.RowRuns(), (std::vector<unsigned long>{2, 1, 1}));
  EXPECT_EQ(l_cStore.FinishedRuns(), 1u);
}

// A reader takes snapshots while two threads run; under ThreadSanitizer this is the race check.
TEST(SimulatorApi, SnapshotsDuringThreadedRunsAreConsistent) {
  krsim::Gillespie l_cSim;
  MixedNet().LoadInto(l_cSim);
  SetOption(l_cSim, "RunCount", "300");
  SetOption(l_cSim, "ThreadCount", "2");
  SetOption(l_cSim, "Seed", "8");
  SetInterval(l_cSim, 0, 50, 1);
  ASSERT_TRUE(l_cSim.Initialise(true));
  l_cSim.SetSimulationRunning(true);
  std::atomic<bool> l_bDone{false};
  std::atomic<int> l_nBad{0};
  std::atomic<int> l_nSnapshots{0};
  // The reader only counts bad snapshots in an atomic, and the main thread checks the count after
  // the join.
  std::thread l_cReader([&] {
    double l_dLastProgress = 0;
    while (!l_bDone.load()) {
      // Each getter is a snapshot of its own and runs may finish between two calls, so sums and
      // averages are checked separately and not against each other.
      const krsim::ResultMatrix l_aadSums = l_cSim.GetResultMatrix();
      const krsim::ResultMatrix l_aadAvg = l_cSim.GetAveragedResultMatrix();
      const double l_dProgress = l_cSim.GetSimulationProgress();
      // The interval 0 to 50 in steps of 1 gives 51 rows, and no snapshot may show a different
      // size while runs are being added.
      if (l_aadSums.size() != 51 || l_aadAvg.size() != 51 || l_dProgress < 0 || l_dProgress > 100) ++l_nBad;
      // Places A, B, C hold whole tokens, so every average is at most the largest possible count.
      for (const auto& l_adRow : l_aadAvg)
        for (double l_d : l_adRow)
          if (l_d < 0 || l_d > 1e6) ++l_nBad;
      (void)l_cSim.GetSingleResultMatrix();
      (void)l_cSim.IsSimulationRunning();
      l_dLastProgress = l_dProgress;
      ++l_nSnapshots;
      std::this_thread::yield();
    }
    (void)l_dLastProgress;
  });
  l_cSim.RunAllRuns();
  // Has to come before the join, because the reader loops until it sees the flag.
  l_bDone = true;
  l_cReader.join();
  EXPECT_EQ(l_nBad.load(), 0);
  EXPECT_GT(l_nSnapshots.load(), 0);
  EXPECT_EQ(l_cSim.GetFinishedRunCount(), 300u);
  EXPECT_EQ(l_cSim.GetSimulationProgress(), 100);
}

TEST(SimulatorApi, AbortFromAnotherThreadKeepsAveragesRight) {
  krsim::Gillespie l_cSim;
  Net l_cNet;
  // The expected count is 1000 (1 - e^-t), which is practically 1000 after t = 10.
  l_cNet.Place("X", 0).Trans("birth", "1000").Out("birth", "X").Trans("death", "MassAction(1)").In("death", "X");
  l_cNet.LoadInto(l_cSim);
  // Far more runs than can finish in the time, so that the abort is what ends RunAllRuns.
  SetOption(l_cSim, "RunCount", "1000000");
  SetOption(l_cSim, "ThreadCount", "2");
  SetInterval(l_cSim, 0, 100, 1);
  ASSERT_TRUE(l_cSim.Initialise(true));
  l_cSim.SetSimulationRunning(true);
  // Waits for three finished runs, so that there are averages to check when the abort comes.
  std::thread l_cAborter([&] {
    while (l_cSim.GetFinishedRunCount() < 3) std::this_thread::yield();
    l_cSim.AbortSimulation();
  });
  l_cSim.RunAllRuns();
  l_cAborter.join();
  const krsim::ResultMatrix l_aadSums = l_cSim.GetResultMatrix();
  const krsim::ResultMatrix l_aadAvg = l_cSim.GetAveragedResultMatrix();
  const std::vector<unsigned long> l_anRuns = l_cSim.GetRowRunCounts();
  EXPECT_LT(l_cSim.GetFinishedRunCount(), 1000000u);
  for (std::size_t l_r = 0; l_r < l_aadSums.size(); ++l_r) {
    EXPECT_GE(l_anRuns[l_r], l_r == 0 ? 3u : 0u);
    // Each of the two threads can leave one unfinished run behind, so a row may have been written
    // by up to two runs more than were finished.
    EXPECT_LE(l_anRuns[l_r], l_cSim.GetFinishedRunCount() + 2);
    // Skips rows that no run reached and the early rise towards 1000. The count of a single run
    // has a standard deviation of about sqrt(1000) = 32, so 150 leaves wide room even for a row
    // with few runs.
    if (l_anRuns[l_r] && l_r > 10) {
      EXPECT_NEAR(l_aadAvg[l_r][0], 1000, 150);
    }
    // Must hold for each row with its own run count, also after an abort; a row without runs has
    // to give 0 on both sides.
    EXPECT_DOUBLE_EQ(l_aadAvg[l_r][0] * static_cast<double>(l_anRuns[l_r]), l_aadSums[l_r][0]);
  }
}

TEST(SimulatorApi, ParserChecksTextsWithoutASimulator) {
  KrsimLog l_cLog;
  krsim::Parser l_cParser;
  l_cParser.SetParameterNames(std::vector<wxString>{"k", "Km"});
  // P1 appears twice to show that a repeated place name does not make the parser reject texts that
  // use it.
  l_cParser.SetPlaceNames(std::vector<wxString>{"P1", "P2", "P1"});
  struct Case {
    const char* m_sText;
    // The refused texts cover an unknown name, a missing operand, a missing operator between two
    // factors, a firing wrapper used as part of a larger expression, and an empty text.
    bool m_bOk;
  } l_acCases[] = {
      {"MassAction(1)", true},
      {"MassAction(k)*P1/(Km+P2)", true},
      {"ImmediateFiring(0.5)", true},
      {"TimedFiring(k)", true},
      {"FixedTimedFiring_Periodic(_SimStart,10,_SimEnd)", true},
      {"Summation(_PrePlaces)+Multiplicity(P2)", true},
      {"MichaelisMenten(k, Km)", true},
      {"(P1 + (2 * P2))", true},
      {"P3", false},
      {"k*", false},
      {"sin(P1)P2", false},
      {"ImmediateFiring(1)+1", false},
      {"", false},
  };
  for (const auto& l_c : l_acCases) {
    SCOPED_TRACE(l_c.m_sText);
    EXPECT_EQ(l_cParser.Parse(wxString(l_c.m_sText)), l_c.m_bOk);
    // The error list is empty exactly when the text is accepted, so callers may use either answer.
    EXPECT_EQ(l_cParser.GetErrors().empty(), l_c.m_bOk);
  }
  EXPECT_TRUE(l_cLog.Has(krsim::LOG_ERROR, "unknown name 'P3'")) << l_cLog.All();
}

TEST(SimulatorApi, ParametersReadBackAsLoadedAndKeptWhileRunning) {
  KrsimLog l_cLog;
  krsim::Gillespie l_cSim;
  // The second name has characters outside ASCII and is built from UTF-8; it has to read back
  // unchanged.
  const std::vector<wxString> l_asNames{wxT("k"), wxString::FromUTF8("\xce\xba_2")};
  l_cSim.SetParameterNames(l_asNames);
  // 1/3000000 has no short decimal form, so passing it through text with six digits would break
  // the exact comparison below.
  l_cSim.SetParameterValues(std::vector<double>{1.0 / 3000000, -2.5});
  EXPECT_EQ(l_cSim.GetParameterNames(), l_asNames);
  EXPECT_EQ(l_cSim.GetParameterValues(), (std::vector<double>{1.0 / 3000000, -2.5}));
  // Parameters are protected by the flag as well, even though Initialise was never called. Each of
  // the two setters below is refused with one warning and the loaded lists stay as they were.
  l_cSim.SetSimulationRunning(true);
  l_cSim.SetParameterNames(std::vector<wxString>{wxT("x")});
  l_cSim.SetParameterValues(std::vector<double>{7});
  EXPECT_EQ(l_cSim.GetParameterNames(), l_asNames);
  EXPECT_EQ(l_cSim.GetParameterValues().size(), 2u);
  EXPECT_EQ(l_cLog.Count(krsim::LOG_WARNING), 2u) << l_cLog.All();
}
