// The simulation workers against a small receiving window on the GUI thread: per-run values, the
// wait for the handler, the final event, the library's own threads, stops and missing simulators.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <ostream>
#include <thread>
#include <vector>

#include "WaitUntil.h"
#include "../krsim/KrsimTestUtil.h"
#include "kr_ds/extensions/HybridPN/KR_DS_SimulatorThreadHybrid.h"
#include "kr_ds/extensions/ext_SPN/KR_DS_SimulatorThreadStochastic.h"

namespace {

// Counts which of its run operations the worker called.
class ScriptedGillespie : public krsim::Gillespie {
 public:
  // Both overrides count and then hand over to the real simulator, so runs and results are
  // unchanged; m_nAll tells whether a worker left all runs to one library call.
  void SimulateSingleRun() override {
    ++m_nSingle;
    krsim::Gillespie::SimulateSingleRun();
  }
  void RunAllRuns() override {
    ++m_nAll;
    krsim::Gillespie::RunAllRuns();
  }
  std::atomic<int> m_nSingle{0};
  std::atomic<int> m_nAll{0};
};

struct Received {
  int m_nCode;
  // The run's number in a per-run event, the simulation's runtime in the final one.
  long long m_nValue;
  unsigned m_nRunsFinished;
  unsigned long m_nSummed;  // runs in the simulator's sums while the handler ran
};

// Stands in for a simulation dialog: records the events and releases the worker, or stops the
// simulation instead at the given per-run event.
class Receiver : public wxFrame {
 public:
  explicit Receiver(krsim::Simulator* p_pcSim) : wxFrame(nullptr, wxID_ANY, wxT("receiver")), m_pcSim(p_pcSim) {
    Bind(krEVT_THREAD, &Receiver::OnThreadEvent, this, KR_SIMULATION_THREAD_EVENT);
  }
  void OnThreadEvent(KR_DS_ThreadEvent& p_cEvent) {
    // Read before ReleaseWorker(): until then the worker is blocked and the sums stand still;
    // afterwards the next run could already be in them. A null simulator counts as 0.
    const unsigned long l_nSummed = m_pcSim ? m_pcSim->GetFinishedRunCount() : 0;
    m_acEvents.push_back({p_cEvent.GetCode(), p_cEvent.GetValue(), p_cEvent.GetRunsFinished(), l_nSummed});
    if (p_cEvent.GetCode() == 0) {
      // Code 0 is the final event. The worker does not wait for an answer to it, so there is
      // nothing to release.
      m_bFinal = true;
      return;
    }
    // The event is already stored, so m_nStopAt counts from 1: with 2, the second per-run event is
    // recorded and then stops the simulation. -1 never equals a size.
    if (static_cast<int>(m_acEvents.size()) == m_nStopAt) {
      // Give the worker time to block before the stop.
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      // Takes the place of ReleaseWorker(), so the abort alone has to wake the blocked worker;
      // without that its final event would not come and RunToEnd() would hit its bound.
      m_pcSim->AbortSimulation();
    } else {
      m_pcWorker->ReleaseWorker();
    }
  }
  krsim::Simulator* m_pcSim;
  KR_DS_SimulatorThread* m_pcWorker = nullptr;
  int m_nStopAt = -1;
  bool m_bFinal = false;
  std::vector<Received> m_acEvents;
};

std::unique_ptr<ScriptedGillespie> MakeSimulator(int p_nThreads, int p_nRunCountOption) {
  krsim_test::Net l_cNet;
  l_cNet.Param("lambda", 5).Place("X", 2).Trans("birth", "lambda").Out("birth", "X")
      .Trans("death", "MassAction(1)").In("death", "X");
  auto l_pcSim = std::make_unique<ScriptedGillespie>();
  l_cNet.LoadInto(*l_pcSim);
  krsim_test::SetInterval(*l_pcSim, 0, 5, 1);
  krsim_test::SetOption(*l_pcSim, "Seed", wxT("3"));
  krsim_test::SetOption(*l_pcSim, "ThreadCount", wxString::Format(wxT("%d"), p_nThreads));
  krsim_test::SetOption(*l_pcSim, "RunCount", wxString::Format(wxT("%d"), p_nRunCountOption));
  EXPECT_TRUE(l_pcSim->Initialise(true));
  return l_pcSim;
}

// Runs the worker to its end, handling its events on this (the GUI) thread, with a bound.
void RunToEnd(KR_DS_SimulatorThread& p_cWorker, Receiver& p_cReceiver) {
  // Set before Run(), because the first event may need it to release the worker.
  p_cReceiver.m_pcWorker = &p_cWorker;
  ASSERT_EQ(p_cWorker.Run(), wxTHREAD_NO_ERROR);
  korvel_test::WaitUntil(
      [&p_cReceiver] {
        // The GUI thread is held in this wait, so this call delivers the queued events. The worker
        // blocks after a per-run event until the handler has run; without pumping it would stay
        // there.
        wxTheApp->ProcessPendingEvents();
        return p_cReceiver.m_bFinal;
      },
      korvel_test::WAIT_BOUND, "the worker's final event");
  // Joins the thread only once the final event is in: waiting earlier would hold up the very
  // thread that must handle its events.
  p_cWorker.Wait();
  // Nothing may follow the final event.
  wxTheApp->ProcessPendingEvents();
  ASSERT_TRUE(p_cReceiver.m_bFinal);
}

struct WorkerCase {
  const char* m_pchName;
  bool m_bHybrid;
  int m_nThreads;
  // The simulator's own option; m_nRuns below is what the worker is told. They differ in
  // RunCountZero, with 1 here and 0 there.
  int m_nRunCountOption;
  unsigned m_nRuns;               // SetRunCount
  int m_nStopAt;                  // per-run event at which the receiver stops, -1: never
  // Its length fixes the event count too: the test expects one event for each value and one final
  // event.
  std::vector<long long> m_anValues;  // per-run values expected
  unsigned m_nFinished;           // runs really finished
  bool m_bLibraryThreads;
};

void PrintTo(const WorkerCase& p_c, std::ostream* p_pcOut) { *p_pcOut << p_c.m_pchName; }

class SimulatorWorker : public ::testing::TestWithParam<WorkerCase> {};

TEST_P(SimulatorWorker, SendsPerRunValuesAndOneFinalEvent) {
  const WorkerCase& l_c = GetParam();
  krsim_test::KrsimLog l_cLog;
  auto l_pcSim = MakeSimulator(l_c.m_nThreads, l_c.m_nRunCountOption);
  Receiver* l_pcReceiver = new Receiver(l_pcSim.get());
  l_pcReceiver->m_nStopAt = l_c.m_nStopAt;
  std::unique_ptr<KR_DS_SimulatorThread> l_pcWorker;
  if (l_c.m_bHybrid) l_pcWorker = std::make_unique<KR_DS_SimulatorThreadHybrid>(l_pcReceiver, l_pcSim.get());
  else l_pcWorker = std::make_unique<KR_DS_SimulatorThreadStochastic>(l_pcReceiver, l_pcSim.get());
  EXPECT_EQ(l_pcWorker->GetRunCount(), 1u);
  l_pcWorker->SetRunCount(l_c.m_nRuns);
  RunToEnd(*l_pcWorker, *l_pcReceiver);

  const auto& l_ac = l_pcReceiver->m_acEvents;
  // Fatal on a mismatch, as the loop and back() below rely on this size.
  ASSERT_EQ(l_ac.size(), l_c.m_anValues.size() + 1);
  for (std::size_t l_n = 0; l_n < l_c.m_anValues.size(); ++l_n) {
    SCOPED_TRACE(l_n);
    EXPECT_EQ(l_ac[l_n].m_nCode, 1);
    EXPECT_EQ(l_ac[l_n].m_nValue, l_c.m_anValues[l_n]);
    // This count starts at 1 for both workers, unlike the value: for the third event the
    // stochastic worker sends value 2 and the hybrid one 3, with 3 runs finished in both.
    EXPECT_EQ(l_ac[l_n].m_nRunsFinished, l_n + 1);
    // The worker waited for the handler: the next run had not started.
    EXPECT_EQ(l_ac[l_n].m_nSummed, l_n + 1);
  }
  const Received& l_cFinal = l_ac.back();
  EXPECT_EQ(l_cFinal.m_nCode, 0);
  // After a stop this is below the request: with 5 runs asked for and a stop at the second event,
  // 2 are finished.
  EXPECT_EQ(l_cFinal.m_nRunsFinished, l_c.m_nFinished);
  EXPECT_EQ(l_pcWorker->GetCurrentRun(), l_c.m_nFinished);
  EXPECT_EQ(l_pcSim->GetFinishedRunCount(), l_c.m_nFinished);
  EXPECT_EQ(l_pcSim->m_nAll.load(), l_c.m_bLibraryThreads ? 1 : 0);
  EXPECT_FALSE(l_pcSim->IsSimulationRunning());
  // The watch is paused: later reads give the final event's value.
  korvel_test::HoldsThroughout([&] { return l_pcWorker->GetSimulationRuntime() == l_cFinal.m_nValue; },
                               std::chrono::milliseconds(15), 3, "the paused watch to read the final event's value");
  EXPECT_FALSE(l_pcWorker->IsError());
  l_pcReceiver->Destroy();
}

// With two threads both kinds can leave the runs to the library, and then no per-run event comes.
// For one run they part: the stochastic worker still does so, the hybrid one loops itself and
// sends value 1.
INSTANTIATE_TEST_SUITE_P(
    Runs, SimulatorWorker,
    ::testing::Values(
        WorkerCase{"StochasticIndexesFromZero", false, 1, 3, 3, -1, {0, 1, 2}, 3, false},
        WorkerCase{"HybridCountsFromOne", true, 1, 3, 3, -1, {1, 2, 3}, 3, false},
        WorkerCase{"StochasticTwoThreadsFinalOnly", false, 2, 4, 4, -1, {}, 4, true},
        WorkerCase{"StochasticTwoThreadsOneRun", false, 2, 1, 1, -1, {}, 1, true},
        WorkerCase{"HybridTwoThreadsOneRunLoops", true, 2, 1, 1, -1, {1}, 1, false},
        WorkerCase{"HybridTwoThreadsFinalOnly", true, 2, 3, 3, -1, {}, 3, true},
        WorkerCase{"RunCountZero", false, 1, 1, 0, -1, {}, 0, false},
        WorkerCase{"StochasticStopWhileWaiting", false, 1, 5, 5, 1, {0}, 1, false},
        WorkerCase{"HybridStopWhileWaiting", true, 1, 5, 5, 2, {1, 2}, 2, false}),
    [](const ::testing::TestParamInfo<WorkerCase>& p_c) { return std::string(p_c.param.m_pchName); });

// A worker without a usable simulator still ends the dialog's run with a final event.
TEST(SimulatorWorkerFailure, WithoutSimulatorSendsTheFinalEventAndTheErrorText) {
  struct Case {
    bool m_bHybrid;
    bool m_bContinuous;
    const char* m_pchText;
  };
  // A simulator that is there but not stochastic; the worker treats it like a missing one.
  // Declared outside the loop so that it outlives the workers.
  krsim::Euler l_cContinuous;
  for (const Case& l_c : {Case{false, false, "pointer error in kr_ds/extensions/ext_SPN/KR_DS_SimulatorThreadStochastic("},
                          Case{true, false, "pointer error in kr_ds/extensions/HybridPN/KR_DS_SimulatorThreadHybrid("},
                          Case{false, true, "the stochastic simulator is NULL, we return NULL"}}) {
    SCOPED_TRACE(l_c.m_pchText);
    krsim::Simulator* l_pcSim = l_c.m_bContinuous ? &l_cContinuous : nullptr;
    Receiver* l_pcReceiver = new Receiver(nullptr);
    std::unique_ptr<KR_DS_SimulatorThread> l_pcWorker;
    if (l_c.m_bHybrid) l_pcWorker = std::make_unique<KR_DS_SimulatorThreadHybrid>(l_pcReceiver, l_pcSim);
    else l_pcWorker = std::make_unique<KR_DS_SimulatorThreadStochastic>(l_pcReceiver, l_pcSim);
    l_pcWorker->SetRunCount(3);
    RunToEnd(*l_pcWorker, *l_pcReceiver);
    ASSERT_EQ(l_pcReceiver->m_acEvents.size(), 1u);
    // Three runs were asked for and none took place: the event reports the real count, 0.
    EXPECT_EQ(l_pcReceiver->m_acEvents[0].m_nRunsFinished, 0u);
    EXPECT_EQ(l_pcWorker->GetCurrentRun(), 0u);
    EXPECT_TRUE(l_pcWorker->IsError());
    EXPECT_NE(l_pcWorker->GetLastError().Find(wxString::FromUTF8(l_c.m_pchText)), wxNOT_FOUND)
        << l_pcWorker->GetLastError();
    l_pcReceiver->Destroy();
  }
}

TEST(SimulatorWorkerEvent, CloneCarriesEveryField) {
  KR_DS_ThreadEvent l_cEvent(krEVT_THREAD, KR_SIMULATION_THREAD_EVENT);
  int l_nData = 0;
  l_cEvent.SetCode(1);
  // Too large for 32 bits, so a field narrowed on the way would show.
  l_cEvent.SetValue(1LL << 40);
  l_cEvent.SetData(&l_nData);
  l_cEvent.SetRunsFinished(7);
  // An event passed with wxPostEvent() is cloned for the queue, and a field missing from the copy
  // would never reach the handler. The caller owns the copy made here.
  std::unique_ptr<wxEvent> l_pcCopy(l_cEvent.Clone());
  // The cast gives null if Clone() yields a plain base-class event instead of the full type.
  auto* l_pcThreadEvent = dynamic_cast<KR_DS_ThreadEvent*>(l_pcCopy.get());
  ASSERT_NE(l_pcThreadEvent, nullptr);
  EXPECT_EQ(l_pcThreadEvent->GetEventType(), krEVT_THREAD);
  EXPECT_EQ(l_pcThreadEvent->GetId(), KR_SIMULATION_THREAD_EVENT);
  EXPECT_EQ(l_pcThreadEvent->GetCode(), 1);
  EXPECT_EQ(l_pcThreadEvent->GetValue(), 1LL << 40);
  EXPECT_EQ(l_pcThreadEvent->GetData(), &l_nData);
  EXPECT_EQ(l_pcThreadEvent->GetRunsFinished(), 7u);
}

}  // namespace
