// One kept run steered by two connections at once: a start is one step for the other connection,
// whose stop or start comes wholly before it or wholly after, so that the news of the run tells
// the state it is in, and two starts at once leave one run under way.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "KR_SS_Run.h"
#include <krsa/SteeringAPI/SteeringClient.h>
#include <krsa/ds/Model.h>

namespace {

enum { STATE_STOPPED = 1, STATE_RUNNING = 2 };

// A -> (nothing) at the rate 0.1*A, continuous.
std::unique_ptr<krsa::Model> Decay() {
  std::unique_ptr<krsa::Model> l_pcModel(new krsa::Model(nullptr, wxT("raced"), 1, 1));
  l_pcModel->SetPlaceNames({wxT("A")});
  l_pcModel->SetTransitionNames({wxT("t")});
  l_pcModel->SetTransitionFunctions({wxT("k*A")});
  l_pcModel->SetParameterNames({wxT("k")});
  l_pcModel->SetInitialParameterValues({0.1});
  l_pcModel->SetInitialMarking({10.0});
  l_pcModel->SetPlaceTypes({krsa::PLACE_CONTINUOUS});
  l_pcModel->SetTransitionTypes({krsa::TRANS_CONTINUOUS});
  l_pcModel->SetTransitionPreConnection(wxT("t"), wxT("A"), krsa::CONNECTION_STANDARD, 1.0);
  l_pcModel->SetNetType(2);
  return l_pcModel;
}

}  // namespace

// The run is under way (paced at one time unit per second over 40) when the connections B and C
// act at the same moment, again and again: a restart by B against a stop by C, and a start by
// each. Whatever order they take, the notices tell it, and the state is the one the later act
// left.
TEST(SteeringServerRun, ACommandOfAnotherConnectionComesBeforeOrAfterAStartNeverAmidIt) {
  KR_SS_Run l_cRun(Decay(), 0, 0);
  KR_SS_Method l_cMethod;
  l_cMethod.m_sSimulator = wxT("ADAMS (unstiff)");
  const int l_nA = 0, l_nB = 0, l_nC = 0, l_nWatcher = 0;
  const KR_SS_Run::Actor l_cA{&l_nA, wxT("127.0.0.1:1")}, l_cB{&l_nB, wxT("127.0.0.1:2")},
      l_cC{&l_nC, wxT("127.0.0.1:3")};
  l_cRun.SetSpeed(10);
  unsigned long long l_nSeen = 0;
  const auto l_fStart = [&](const KR_SS_Run::Actor& p_cBy, bool p_bRestart) {
    l_cRun.Start(l_cMethod, wxT("Continuous"), 0.0, 40.0, 0.25, p_bRestart, p_cBy);
  };
  const wxString l_sStopped = krsa::SteeringClient::RunEndedLine(wxT("raced"), l_cC.m_sClient,
                                                                 krsa::SteeringClient::RUN_STOPPED);
  const wxString l_sRestarted = krsa::SteeringClient::RunEndedLine(wxT("raced"), l_cB.m_sClient,
                                                                   krsa::SteeringClient::RUN_RESTARTED);
  for (int l_nRound = 0; l_nRound < 2000; ++l_nRound) {
    SCOPED_TRACE(l_nRound);
    const bool l_bStopRace = l_nRound % 2 == 0;
    l_fStart(l_cA, false);
    l_cRun.With([&](KR_SS_Run& p_cRun) { p_cRun.TakeNotices(&l_nWatcher, l_nSeen); });
    std::atomic<int> l_nReady{0};
    const auto l_fTogether = [&l_nReady] {
      ++l_nReady;
      while (l_nReady.load() < 2) std::this_thread::yield();
    };
    std::thread l_cFirst([&] {
      l_fTogether();
      l_fStart(l_cB, l_bStopRace);
    });
    std::thread l_cSecond([&] {
      l_fTogether();
      if (l_bStopRace)
        l_cRun.Stop(l_cC);
      else
        l_fStart(l_cC, false);
    });
    l_cFirst.join();
    l_cSecond.join();
    const wxString l_sNews = l_cRun.With([&](KR_SS_Run& p_cRun) { return p_cRun.TakeNotices(&l_nWatcher, l_nSeen); });
    const int l_nState = l_cRun.With([](KR_SS_Run& p_cRun) { return p_cRun.GetSimulatorState(); });
    if (l_bStopRace) {
      if (l_sNews == l_sStopped) {
        // The stop came first: the restart found no run under way to end.
        EXPECT_EQ(l_nState, STATE_RUNNING);
      } else {
        // The restart came first, and the stop ended its run.
        EXPECT_EQ(l_sNews, l_sRestarted + wxT("\n") + l_sStopped);
        EXPECT_EQ(l_nState, STATE_STOPPED) << l_sNews;
      }
    } else {
      // The second start ends the first's run: two notices, and one run under way.
      EXPECT_EQ(l_sNews.Freq(wxT('\n')), 1) << l_sNews;
      EXPECT_EQ(l_nState, STATE_RUNNING);
    }
    l_cRun.Stop(l_cA);
    if (HasFailure()) break;
  }
}
