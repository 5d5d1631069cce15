// Runs that advance on the server while a client steers them: a value steered at the time a run
// has reached takes effect from there on and leaves the points before as they were, checked
// against a closed form for a continuous net and against a Gillespie simulation of this file for a
// stochastic one; a pause holds the run and a resume goes on without a gap or a jump; the speed
// paces the run; a client is told at once when another stops or restarts its run.
#include <gtest/gtest.h>
#include <wx/socket.h>

#include <chrono>
#include <cmath>
#include <random>
#include <thread>

#include "RunWait.h"
#include "ServerProcess.h"
#include "WaitUntil.h"
#include <krsa/ds/Model.h>
#include <krsa/ds/ModelRuntimeState.h>
#include <krsa/helper/ResultMatrixInfo.h>
#include <krsa/helper/SimulatorAttribute.h>

using namespace steering_test;
using krsa::SteeringClient;

namespace {

enum { STATE_STOPPED = 1, STATE_RUNNING = 2, STATE_PAUSED = 3 };

// A -> (nothing) at the rate k*A, k a parameter of 0.1.
std::unique_ptr<krsa::Model> Decay(const char* p_sName, double p_dStart, bool p_bContinuous) {
  std::unique_ptr<krsa::Model> l_pcModel(new krsa::Model(nullptr, wxString::FromUTF8(p_sName), 1, 1));
  l_pcModel->SetPlaceNames({wxT("A")});
  l_pcModel->SetTransitionNames({wxT("t")});
  l_pcModel->SetTransitionFunctions({wxT("k*A")});
  l_pcModel->SetParameterNames({wxT("k")});
  l_pcModel->SetInitialParameterValues({0.1});
  l_pcModel->SetInitialMarking({p_dStart});
  l_pcModel->SetPlaceTypes({p_bContinuous ? krsa::PLACE_CONTINUOUS : krsa::PLACE_DISCRETE});
  l_pcModel->SetTransitionTypes({p_bContinuous ? krsa::TRANS_CONTINUOUS : krsa::TRANS_STOCHASTIC});
  l_pcModel->SetTransitionPreConnection(wxT("t"), wxT("A"), krsa::CONNECTION_STANDARD, 1.0);
  l_pcModel->SetNetType(p_bContinuous ? 2 : 1);
  return l_pcModel;
}

int State(SteeringClient& p_cClient) {
  krsa::ModelRuntimeState l_cState;
  EXPECT_EQ(p_cClient.ReadModelStatistics(l_cState), krsa::SUCCESS);
  return l_cState.GetAttributeValueInt(wxT("SIMULATOR_STATE"));
}

// The points reached so far of place 0.
std::vector<double> Curve(SteeringClient& p_cClient) {
  krsa::DoubleMatrix l_aad;
  EXPECT_EQ(p_cClient.ReadResultMatrix(l_aad), krsa::SUCCESS);
  std::vector<double> l_ad;
  for (const std::vector<double>& l_adRow : l_aad) l_ad.push_back(l_adRow.empty() ? NAN : l_adRow[0]);
  return l_ad;
}

// The run keeps the points it has over 300 ms of wall time and over at least 30 answers of the
// server: a server slowed by a loaded machine is watched for as many of its turns as an idle one,
// and a paced run that went on would have added points meanwhile.
void HoldsWhileServed(SteeringClient& p_cClient, size_t p_nPoints, const char* p_pchWhat) {
  korvel_test::HoldsThroughout([&] { return Curve(p_cClient).size() == p_nPoints; }, std::chrono::milliseconds(300),
                               30, p_pchWhat);
}

void ShowPlaceZero(SteeringClient& p_cClient) {
  krsa::ResultMatrixInfo l_cRows(1);
  l_cRows.SetRowInfo(0, 0, krsa::RM_UNFOLDED_PLACE);
  ASSERT_EQ(p_cClient.UpdateResultMatrixInfo(&l_cRows), krsa::SUCCESS);
}

// Starts a paced run and pauses it once it has reached at least p_nPoints points, before its end;
// the points it holds then.
std::vector<double> RunAndPause(SteeringClient& p_cClient, const wxString& p_sSimulator, double p_dEnd,
                                double p_dStep, size_t p_nPoints) {
  // 2^(10 - 7) = 8 time units per second of wall time.
  EXPECT_EQ(p_cClient.ChanageSimulatorSpeed(7), krsa::SUCCESS);
  EXPECT_EQ(p_cClient.CMD_Start(p_sSimulator, 0.0, p_dEnd, p_dStep), krsa::SUCCESS);
  EXPECT_TRUE(WaitForRun(p_cClient, [&](krsa::ModelRuntimeState&) { return Curve(p_cClient).size() >= p_nPoints; }));
  EXPECT_EQ(p_cClient.CMD_Pause(), krsa::SUCCESS);
  EXPECT_EQ(State(p_cClient), STATE_PAUSED);
  return Curve(p_cClient);
}

// What a run steered once shows: the points it had when it was paused, the time it had reached
// then, and all its points at its end.
struct Steered {
  std::vector<double> m_adBefore;
  double m_dChanged = 0;
  std::vector<double> m_adAll;
};

// Runs the model uploaded by p_cClient paced from 0 to p_dEnd, pauses it once it has at least
// p_nPoints points, sets k to 0.5 there and lets it run to its end unpaced.
Steered SteerK(SteeringClient& p_cClient, const wxString& p_sSimulator, double p_dEnd, double p_dStep,
               size_t p_nPoints) {
  Steered l_c;
  const size_t l_nAll = size_t(std::lround(p_dEnd / p_dStep)) + 1;
  l_c.m_adBefore = RunAndPause(p_cClient, p_sSimulator, p_dEnd, p_dStep, p_nPoints);
  EXPECT_GE(l_c.m_adBefore.size(), p_nPoints);
  EXPECT_LT(l_c.m_adBefore.size(), l_nAll) << "the run ended before it was paused";
  if (l_c.m_adBefore.empty()) return l_c;
  // Paused, it holds.
  HoldsWhileServed(p_cClient, l_c.m_adBefore.size(), "the paused run to hold");
  l_c.m_dChanged = p_dStep * double(l_c.m_adBefore.size() - 1);
  EXPECT_EQ(p_cClient.ChangeCurrentParameterValues(0, 0.5), krsa::SUCCESS);
  EXPECT_EQ(p_cClient.ChanageSimulatorSpeed(0), krsa::SUCCESS);
  EXPECT_EQ(p_cClient.CMD_Resume(), krsa::SUCCESS);
  EXPECT_TRUE(WaitForEnd(p_cClient));
  l_c.m_adAll = Curve(p_cClient);
  EXPECT_EQ(l_c.m_adAll.size(), l_nAll);
  return l_c;
}

void SetRuns(SteeringClient& p_cClient, unsigned p_nRuns) {
  krsa::SimulatorAttribute l_cSettings;
  ASSERT_EQ(p_cClient.ReceiveSimulatorSetting(wxT("Mean value"), &l_cSettings), krsa::SUCCESS);
  wxString l_sName, l_sCaption, l_sValue;
  unsigned int l_nGui = 0;
  double l_dMin = 0, l_dMax = 0;
  ASSERT_TRUE(l_cSettings.GetAttribute(0, l_sName, l_sCaption, l_sValue, l_nGui, l_dMin, l_dMax));
  l_sValue = wxString::Format(wxT("%u"), p_nRuns);
  l_cSettings.UpdateAttribute(0, l_sName, l_sCaption, l_sValue, l_nGui, l_dMin, l_dMax);
  ASSERT_EQ(p_cClient.SendSimulatorSetting(wxT("Mean value"), &l_cSettings), krsa::SUCCESS);
}

}  // namespace

// k goes from 0.1 to 0.5 at the time t0 >= 5 the run has reached: A(t) = 10 e^(-0.1 t) up to t0,
// A(t0) e^(-0.5 (t - t0)) after it. While paused the run holds; the points before t0 are those of
// the first rate.
TEST(SteeringServerSteering, AParameterSteeredDuringAContinuousRunTakesEffectFromTheTimeReached) {
  ServerProcess l_cServer;
  std::unique_ptr<SteeringClient> l_pcClient = l_cServer.Connect();
  ASSERT_EQ(l_pcClient->Initialize(Decay("decay", 10.0, true).release()), krsa::SUCCESS);
  ShowPlaceZero(*l_pcClient);
  const double l_dStep = 0.5;
  const Steered l_cRun = SteerK(*l_pcClient, wxT("BDF (stiff)"), 20.0, l_dStep, 11);
  const std::vector<double>& l_adBefore = l_cRun.m_adBefore;
  const std::vector<double>& l_adAll = l_cRun.m_adAll;
  const double l_dChanged = l_cRun.m_dChanged;
  ASSERT_EQ(l_adAll.size(), 41u);
  const double l_dAtChange = 10.0 * std::exp(-0.1 * l_dChanged);
  for (size_t i = 0; i < l_adAll.size(); ++i) {
    const double l_dTime = l_dStep * double(i);
    const double l_dExact =
        l_dTime <= l_dChanged ? 10.0 * std::exp(-0.1 * l_dTime) : l_dAtChange * std::exp(-0.5 * (l_dTime - l_dChanged));
    EXPECT_NEAR(l_adAll[i], l_dExact, 1e-3 * l_dExact + 1e-6) << "t = " << l_dTime << ", changed at " << l_dChanged;
    if (i < l_adBefore.size()) EXPECT_EQ(l_adAll[i], l_adBefore[i]) << "t = " << l_dTime;
  }
  // The model's current value is the steered one.
  std::vector<double> l_adParameters;
  ASSERT_EQ(l_pcClient->ReadCurrentParameterValues(l_adParameters), krsa::SUCCESS);
  EXPECT_EQ(l_adParameters, std::vector<double>{0.5});
  EXPECT_TRUE(l_cServer.Stop());
}

// The same change on the stochastic net of 30 tokens: the server's mean over 400 runs against the
// mean of 4000 runs of the Gillespie simulation below, within four and a half standard errors of
// their difference at every point. A marking steered as well sets every run's tokens.
TEST(SteeringServerSteering, AStochasticMeanWithASteeredParameterMeetsAnIndependentGillespie) {
  ServerProcess l_cServer;
  std::unique_ptr<SteeringClient> l_pcClient = l_cServer.Connect();
  ASSERT_EQ(l_pcClient->Initialize(Decay("death", 30.0, false).release()), krsa::SUCCESS);
  ShowPlaceZero(*l_pcClient);
  const unsigned l_nRuns = 400;
  SetRuns(*l_pcClient, l_nRuns);
  const double l_dStep = 1.0;
  const Steered l_cRun = SteerK(*l_pcClient, wxT("Mean value"), 20.0, l_dStep, 6);
  const std::vector<double>& l_adBefore = l_cRun.m_adBefore;
  const std::vector<double>& l_adAll = l_cRun.m_adAll;
  const double l_dChanged = l_cRun.m_dChanged;
  ASSERT_EQ(l_adAll.size(), 21u);

  // Gillespie's direct method on the one transition, the rate changed at the same time.
  const unsigned l_nOwnRuns = 4000;
  std::mt19937_64 l_cRandom(20261229);
  std::exponential_distribution<double> l_cUnit(1.0);
  std::vector<double> l_adSum(21, 0.0), l_adSquares(21, 0.0);
  for (unsigned r = 0; r < l_nOwnRuns; ++r) {
    double l_dTime = 0.0;
    long l_nTokens = 30;
    for (size_t i = 0; i < l_adSum.size(); ++i) {
      const double l_dPoint = l_dStep * double(i);
      for (;;) {
        // The rate in force from l_dTime; a waiting time that crosses the change is drawn afresh there.
        const double l_dRate = (l_dTime < l_dChanged ? 0.1 : 0.5) * double(l_nTokens);
        const double l_dLimit = l_dTime < l_dChanged ? std::min(l_dChanged, l_dPoint) : l_dPoint;
        const double l_dNext = l_dRate > 0 ? l_dTime + l_cUnit(l_cRandom) / l_dRate : INFINITY;
        if (l_dNext > l_dLimit) {
          l_dTime = l_dLimit;
          if (l_dLimit >= l_dPoint) break;
          continue;
        }
        l_dTime = l_dNext;
        --l_nTokens;
      }
      l_adSum[i] += double(l_nTokens);
      l_adSquares[i] += double(l_nTokens) * double(l_nTokens);
    }
  }
  for (size_t i = 0; i < l_adAll.size(); ++i) {
    const double l_dMean = l_adSum[i] / l_nOwnRuns;
    const double l_dVariance = std::max(0.0, l_adSquares[i] / l_nOwnRuns - l_dMean * l_dMean);
    const double l_dError = std::sqrt(l_dVariance / l_nRuns + l_dVariance / l_nOwnRuns);
    EXPECT_NEAR(l_adAll[i], l_dMean, 4.5 * l_dError + 1e-9) << "t = " << l_dStep * double(i) << ", changed at "
                                                            << l_dChanged;
    if (i < l_adBefore.size()) EXPECT_EQ(l_adAll[i], l_adBefore[i]);
  }
  // The change shows: with 0.1 throughout, 30 e^(-2) = 4.06 would be left at the end.
  EXPECT_LT(l_adAll.back(), 2.0);

  // A marking steered after the end changes nothing of the ended run; the next start begins
  // from it.
  ASSERT_EQ(l_pcClient->ChangeCurrentPlaceValues(0, 7.0), krsa::SUCCESS);
  EXPECT_EQ(Curve(*l_pcClient), l_adAll);
  ASSERT_EQ(l_pcClient->CMD_Start(wxT("Mean value"), 0.0, 2.0, 1.0), krsa::SUCCESS);
  ASSERT_TRUE(WaitForEnd(*l_pcClient));
  const std::vector<double> l_adAgain = Curve(*l_pcClient);
  ASSERT_EQ(l_adAgain.size(), 3u);
  EXPECT_EQ(l_adAgain[0], 7.0);
  EXPECT_TRUE(l_cServer.Stop());
}

// A run paused and resumed at once, and again after a wait: its points lie on the closed form
// without a gap or a jump, and its time points are the whole interval. Stop ends a run where it is.
TEST(SteeringServerSteering, PauseHoldsResumeGoesOnAndStopEndsWhereTheRunIs) {
  ServerProcess l_cServer;
  std::unique_ptr<SteeringClient> l_pcClient = l_cServer.Connect();
  ASSERT_EQ(l_pcClient->Initialize(Decay("pause", 10.0, true).release()), krsa::SUCCESS);
  ShowPlaceZero(*l_pcClient);
  // The run's time is the wall time it has run: none before its start, none while it is paused.
  const auto l_cBegun = std::chrono::steady_clock::now();
  const auto l_fWallMs = [&l_cBegun] {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - l_cBegun).count();
  };
  const std::vector<double> l_adPaused = RunAndPause(*l_pcClient, wxT("ADAMS (unstiff)"), 10.0, 0.25, 9);
  ASSERT_LT(l_adPaused.size(), 41u);
  krsa::ModelRuntimeState l_cState;
  ASSERT_EQ(l_pcClient->ReadModelStatistics(l_cState), krsa::SUCCESS);
  const double l_dProgress = l_cState.GetAttributeValueDouble(wxT("SIMULATOR_PROGRESS"));
  EXPECT_NEAR(l_dProgress, 100.0 * double(l_adPaused.size()) / 41.0, 1e-9);
  const double l_dRunMsPaused = l_cState.GetAttributeValueDouble(wxT("SIMULATOR_RUNTIME"));
  EXPECT_GT(l_dRunMsPaused, 0.0);
  EXPECT_LE(l_dRunMsPaused, l_fWallMs());
  HoldsWhileServed(*l_pcClient, l_adPaused.size(), "the paused run to hold");
  ASSERT_EQ(l_pcClient->ReadModelStatistics(l_cState), krsa::SUCCESS);
  EXPECT_EQ(l_cState.GetAttributeValueDouble(wxT("SIMULATOR_RUNTIME")), l_dRunMsPaused);
  ASSERT_EQ(l_pcClient->CMD_Resume(), krsa::SUCCESS);
  EXPECT_EQ(State(*l_pcClient), STATE_RUNNING);
  ASSERT_EQ(l_pcClient->CMD_Pause(), krsa::SUCCESS);
  ASSERT_EQ(l_pcClient->CMD_Resume(), krsa::SUCCESS);
  ASSERT_TRUE(WaitForEnd(*l_pcClient));
  ASSERT_EQ(l_pcClient->ReadModelStatistics(l_cState), krsa::SUCCESS);
  EXPECT_LE(l_cState.GetAttributeValueDouble(wxT("SIMULATOR_RUNTIME")), l_fWallMs() - 300.0);
  const std::vector<double> l_adAll = Curve(*l_pcClient);
  ASSERT_EQ(l_adAll.size(), 41u);
  for (size_t i = 0; i < l_adAll.size(); ++i)
    EXPECT_NEAR(l_adAll[i], 10.0 * std::exp(-0.1 * 0.25 * double(i)), 1e-3) << i;
  ASSERT_EQ(l_pcClient->ReadModelStatistics(l_cState), krsa::SUCCESS);
  EXPECT_EQ(l_cState.GetAttributeValueDouble(wxT("SIMULATOR_PROGRESS")), 100.0);

  // A run at the slowest setting (one time unit per second) stopped early keeps the points it had.
  ASSERT_EQ(l_pcClient->ChanageSimulatorSpeed(10), krsa::SUCCESS);
  ASSERT_EQ(l_pcClient->CMD_Start(wxT("ADAMS (unstiff)"), 0.0, 10.0, 0.25), krsa::SUCCESS);
  ASSERT_TRUE(WaitForRun(*l_pcClient, [&](krsa::ModelRuntimeState&) { return Curve(*l_pcClient).size() >= 2; }));
  ASSERT_EQ(l_pcClient->CMD_Stop(), krsa::SUCCESS);
  EXPECT_EQ(State(*l_pcClient), STATE_STOPPED);
  const std::vector<double> l_adStopped = Curve(*l_pcClient);
  EXPECT_GE(l_adStopped.size(), 2u);
  EXPECT_LT(l_adStopped.size(), 10u);
  HoldsWhileServed(*l_pcClient, l_adStopped.size(), "the stopped run to keep its points");
  ASSERT_EQ(l_pcClient->ReadModelStatistics(l_cState), krsa::SUCCESS);
  EXPECT_LT(l_cState.GetAttributeValueDouble(wxT("SIMULATOR_PROGRESS")), 100.0);
  EXPECT_TRUE(l_cServer.Stop());
}

// Tau-leaping computes its runs whole when they begin: a value steered while such a run goes on
// is declined with a message and kept for the next start.
TEST(SteeringServerSteering, ARunComputedWholeDeclinesAValueSteeredDuringItWithAMessage) {
  ServerProcess l_cServer;
  std::unique_ptr<SteeringClient> l_pcClient = l_cServer.Connect();
  ASSERT_EQ(l_pcClient->Initialize(Decay("leaping", 30.0, false).release()), krsa::SUCCESS);
  ShowPlaceZero(*l_pcClient);
  ASSERT_EQ(l_pcClient->ChanageSimulatorSpeed(10), krsa::SUCCESS);
  ASSERT_EQ(l_pcClient->CMD_Start(wxT("Tau-Leaping"), 0.0, 20.0, 1.0), krsa::SUCCESS);
  ASSERT_TRUE(WaitForRun(*l_pcClient, [&](krsa::ModelRuntimeState&) { return !Curve(*l_pcClient).empty(); }));
  ASSERT_EQ(l_pcClient->ChangeCurrentParameterValues(0, 0.5), krsa::SUCCESS);
  krsa::ModelRuntimeState l_cState;
  ASSERT_EQ(l_pcClient->ReadModelStatistics(l_cState), krsa::SUCCESS);
  EXPECT_EQ(l_cState.GetAttributeValueInt(wxT("SIMULATOR_STATE")), STATE_RUNNING);
  EXPECT_EQ(l_cState.GetAttributeValueInt(wxT("ERROR_STATE")), 1);
  wxString l_sMessage;
  ASSERT_EQ(l_pcClient->ReadLogMessage(l_sMessage), krsa::SUCCESS);
  EXPECT_EQ(l_sMessage, wxT("The simulator \"Tau-Leaping\" computes its runs whole when they begin: a value steered "
                            "during its run takes effect at the next start."));
  std::vector<double> l_adParameters;
  ASSERT_EQ(l_pcClient->ReadCurrentParameterValues(l_adParameters), krsa::SUCCESS);
  EXPECT_EQ(l_adParameters, std::vector<double>{0.5});
  ASSERT_EQ(l_pcClient->CMD_Stop(), krsa::SUCCESS);
  EXPECT_EQ(State(*l_pcClient), STATE_STOPPED);
  EXPECT_TRUE(l_cServer.Stop());
}

// A place and k steered at the time t1 the run has reached, and both reset at a later t2: from
// t1 on A = 8 e^(-0.5 (t - t1)), from t2 on again the net's own A = 10 at the rate 0.1.
TEST(SteeringServerSteering, APlaceSteeredAndTheValuesResetTakeEffectFromTheTimesReached) {
  ServerProcess l_cServer;
  std::unique_ptr<SteeringClient> l_pcClient = l_cServer.Connect();
  ASSERT_EQ(l_pcClient->Initialize(Decay("reset", 10.0, true).release()), krsa::SUCCESS);
  ShowPlaceZero(*l_pcClient);
  const double l_dStep = 0.5;
  const std::vector<double> l_adFirst = RunAndPause(*l_pcClient, wxT("BDF (stiff)"), 20.0, l_dStep, 5);
  ASSERT_GE(l_adFirst.size(), 5u);
  const double l_dFirst = l_dStep * double(l_adFirst.size() - 1);
  ASSERT_EQ(l_pcClient->ChangeCurrentPlaceValues(0, 8.0), krsa::SUCCESS);
  ASSERT_EQ(l_pcClient->ChangeCurrentParameterValues(0, 0.5), krsa::SUCCESS);
  ASSERT_EQ(l_pcClient->CMD_Resume(), krsa::SUCCESS);
  ASSERT_TRUE(WaitForRun(*l_pcClient, [&](krsa::ModelRuntimeState&) {
    return Curve(*l_pcClient).size() >= l_adFirst.size() + 4;
  }));
  ASSERT_EQ(l_pcClient->CMD_Pause(), krsa::SUCCESS);
  const std::vector<double> l_adSecond = Curve(*l_pcClient);
  ASSERT_LT(l_adSecond.size(), 41u) << "the run ended before it was paused";
  const double l_dSecond = l_dStep * double(l_adSecond.size() - 1);
  ASSERT_EQ(l_pcClient->ResetMarkingValues(), krsa::SUCCESS);
  ASSERT_EQ(l_pcClient->ResetParameterValues(), krsa::SUCCESS);
  ASSERT_EQ(l_pcClient->ChanageSimulatorSpeed(0), krsa::SUCCESS);
  ASSERT_EQ(l_pcClient->CMD_Resume(), krsa::SUCCESS);
  ASSERT_TRUE(WaitForEnd(*l_pcClient));
  const std::vector<double> l_adAll = Curve(*l_pcClient);
  ASSERT_EQ(l_adAll.size(), 41u);
  for (size_t i = 0; i < l_adAll.size(); ++i) {
    const double l_dTime = l_dStep * double(i);
    const double l_dExact = l_dTime <= l_dFirst    ? 10.0 * std::exp(-0.1 * l_dTime)
                            : l_dTime <= l_dSecond ? 8.0 * std::exp(-0.5 * (l_dTime - l_dFirst))
                                                   : 10.0 * std::exp(-0.1 * (l_dTime - l_dSecond));
    EXPECT_NEAR(l_adAll[i], l_dExact, 1e-3 * l_dExact + 1e-6)
        << "t = " << l_dTime << ", steered at " << l_dFirst << ", reset at " << l_dSecond;
  }
  EXPECT_TRUE(l_cServer.Stop());
}

namespace {

// How the server names p_cClient's connection: "127.0.0.1:" and the client's own port.
wxString ClientAddress(SteeringClient& p_cClient) {
  wxIPV4address l_cLocal;
  EXPECT_TRUE(p_cClient.GetClientSocket()->GetLocal(l_cLocal));
  return wxString::Format(wxT("127.0.0.1:%u"), unsigned(l_cLocal.Service()));
}

// The statistics' state and error flag, and then, when the flag is set, the server's messages.
struct Told {
  int m_nState = -1;
  double m_dProgress = -1;
  int m_nError = -1;
  wxString m_sMessages;
};

// A command is acknowledged as it arrives and carried out after; the server serves one
// connection's requests in turn, so p_cClient's next answer shows that its command has been carried
// out, and another client looks at the run only then.
void Served(SteeringClient& p_cClient) {
  krsa::ModelRuntimeState l_cState;
  EXPECT_EQ(p_cClient.ReadModelStatistics(l_cState), krsa::SUCCESS);
}

Told ReadTold(SteeringClient& p_cClient) {
  Told l_c;
  krsa::ModelRuntimeState l_cState;
  EXPECT_EQ(p_cClient.ReadModelStatistics(l_cState), krsa::SUCCESS);
  l_c.m_nState = l_cState.GetAttributeValueInt(wxT("SIMULATOR_STATE"));
  l_c.m_dProgress = l_cState.GetAttributeValueDouble(wxT("SIMULATOR_PROGRESS"));
  l_c.m_nError = l_cState.GetAttributeValueInt(wxT("ERROR_STATE"));
  if (l_c.m_nError > 0) {
    EXPECT_EQ(p_cClient.ReadLogMessage(l_c.m_sMessages), krsa::SUCCESS);
  }
  return l_c;
}

}  // namespace

// The owner of a run that another client stops or restarts learns it with its first look at the
// run's state afterwards, with who did it; the client that did it, and one that attaches later,
// are not told. A run that ends on its own is told as before: stopped at 100 %, no message.
TEST(SteeringServerSteering, ARunStoppedOrRestartedByAnotherClientIsToldAtOnceWithWhoDidIt) {
  ServerProcess l_cServer;
  std::unique_ptr<SteeringClient> l_pcOwner = l_cServer.Connect();
  ASSERT_EQ(l_pcOwner->Initialize(Decay("shared", 10.0, true).release()), krsa::SUCCESS);
  ShowPlaceZero(*l_pcOwner);
  std::unique_ptr<SteeringClient> l_pcOther = l_cServer.Connect();
  ASSERT_EQ(l_pcOther->Initialize(0), krsa::SUCCESS);
  const wxString l_sOther = ClientAddress(*l_pcOther);
  // One time unit per second: the run of 40 s is under way while the other client acts.
  ASSERT_EQ(l_pcOwner->ChanageSimulatorSpeed(10), krsa::SUCCESS);

  struct Case {
    const char* m_sAct;
    int m_nState;
    wxString m_sTold;
  };
  const Case l_acCases[] = {
      {"stop", STATE_STOPPED, wxT("The run of \"shared\" was stopped by the client at ") + l_sOther + wxT(".")},
      {"restart", STATE_RUNNING,
       wxT("The run of \"shared\" was ended by the client at ") + l_sOther + wxT(", which restarted it.")},
      {"start", STATE_RUNNING,
       wxT("The run of \"shared\" was ended by the client at ") + l_sOther + wxT(", which started it again.")},
  };
  for (const Case& l_cCase : l_acCases) {
    SCOPED_TRACE(l_cCase.m_sAct);
    ASSERT_EQ(l_pcOwner->CMD_Start(wxT("ADAMS (unstiff)"), 0.0, 40.0, 0.25), krsa::SUCCESS);
    ASSERT_TRUE(WaitForRun(*l_pcOwner, [&](krsa::ModelRuntimeState&) { return Curve(*l_pcOwner).size() >= 2; }));
    EXPECT_EQ(ReadTold(*l_pcOwner).m_nError, 0);
    const std::string l_sAct = l_cCase.m_sAct;
    if (l_sAct == "stop")
      ASSERT_EQ(l_pcOther->CMD_Stop(), krsa::SUCCESS);
    else if (l_sAct == "restart")
      ASSERT_EQ(l_pcOther->CMD_Restart(wxT("ADAMS (unstiff)"), 0.0, 40.0, 0.25), krsa::SUCCESS);
    else
      ASSERT_EQ(l_pcOther->CMD_Start(wxT("ADAMS (unstiff)"), 0.0, 40.0, 0.25), krsa::SUCCESS);
    Served(*l_pcOther);
    // A client attaching now finds the run as it is, without news of what came before.
    std::unique_ptr<SteeringClient> l_pcLater = l_cServer.Connect();
    ASSERT_EQ(l_pcLater->Initialize(0), krsa::SUCCESS);

    const Told l_cOwner = ReadTold(*l_pcOwner);
    EXPECT_EQ(l_cOwner.m_nState, l_cCase.m_nState);
    EXPECT_LT(l_cOwner.m_dProgress, 100.0);
    EXPECT_EQ(l_cOwner.m_nError, 1);
    EXPECT_EQ(l_cOwner.m_sMessages, l_cCase.m_sTold);
    // Told once.
    EXPECT_EQ(ReadTold(*l_pcOwner).m_nError, 0);
    const Told l_cActor = ReadTold(*l_pcOther);
    EXPECT_EQ(l_cActor.m_nState, l_cCase.m_nState);
    EXPECT_EQ(l_cActor.m_nError, 0) << l_cActor.m_sMessages;
    EXPECT_EQ(ReadTold(*l_pcLater).m_nError, 0);
    // The owner stops what is left: a run the other client started, which it is told in turn, or
    // a run already stopped, which ends nothing and tells nobody.
    ASSERT_EQ(l_pcOwner->CMD_Stop(), krsa::SUCCESS);
    Served(*l_pcOwner);
    const Told l_cTurn = ReadTold(*l_pcOther);
    EXPECT_EQ(l_cTurn.m_nState, STATE_STOPPED);
    if (l_cCase.m_nState == STATE_RUNNING) {
      EXPECT_EQ(l_cTurn.m_sMessages,
                wxT("The run of \"shared\" was stopped by the client at ") + ClientAddress(*l_pcOwner) + wxT("."));
    } else {
      EXPECT_EQ(l_cTurn.m_nError, 0) << l_cTurn.m_sMessages;
    }
    EXPECT_EQ(ReadTold(*l_pcOwner).m_nError, 0);
  }

  // Nor is a client told what it does itself; a run that ends on its own is stopped at 100 % with
  // nothing more to tell anyone.
  ASSERT_EQ(l_pcOwner->ChanageSimulatorSpeed(0), krsa::SUCCESS);
  ASSERT_EQ(l_pcOwner->CMD_Start(wxT("ADAMS (unstiff)"), 0.0, 10.0, 0.25), krsa::SUCCESS);
  ASSERT_TRUE(WaitForEnd(*l_pcOwner));
  for (SteeringClient* l_pcClient : {l_pcOwner.get(), l_pcOther.get()}) {
    const Told l_cEnd = ReadTold(*l_pcClient);
    EXPECT_EQ(l_cEnd.m_nState, STATE_STOPPED);
    EXPECT_EQ(l_cEnd.m_dProgress, 100.0);
    EXPECT_EQ(l_cEnd.m_nError, 0) << l_cEnd.m_sMessages;
  }
  EXPECT_TRUE(l_cServer.Stop());
}

// Why a run failed reaches every client attached to its model, not only the first to read it.
TEST(SteeringServerSteering, WhyARunFailedIsToldToEveryClientOfItsModel) {
  ServerProcess l_cServer;
  // An immediate transition that gives back the token it takes fires at time 0 without end.
  std::unique_ptr<krsa::Model> l_pcLoop(new krsa::Model(nullptr, wxT("loop"), 1, 1));
  l_pcLoop->SetPlaceNames({wxT("A")});
  l_pcLoop->SetTransitionNames({wxT("t")});
  l_pcLoop->SetTransitionFunctions({wxT("1")});
  l_pcLoop->SetParameterNames({});
  l_pcLoop->SetInitialParameterValues({});
  l_pcLoop->SetInitialMarking({1.0});
  l_pcLoop->SetPlaceTypes({krsa::PLACE_DISCRETE});
  l_pcLoop->SetTransitionTypes({krsa::TRANS_IMMEDIATE});
  l_pcLoop->SetTransitionPreConnection(wxT("t"), wxT("A"), krsa::CONNECTION_STANDARD, 1.0);
  l_pcLoop->SetTransitionPostConnection(wxT("t"), wxT("A"), 1.0);
  l_pcLoop->SetNetType(1);
  std::unique_ptr<SteeringClient> l_pcOwner = l_cServer.Connect();
  ASSERT_EQ(l_pcOwner->Initialize(l_pcLoop.release()), krsa::SUCCESS) << l_pcOwner->GetRefusal();
  std::unique_ptr<SteeringClient> l_pcOther = l_cServer.Connect();
  ASSERT_EQ(l_pcOther->Initialize(0), krsa::SUCCESS);
  ASSERT_EQ(l_pcOwner->CMD_Start(wxT("Mean value"), 0.0, 10.0, 1.0), krsa::SUCCESS);
  ASSERT_TRUE(WaitForRun(*l_pcOwner, [](krsa::ModelRuntimeState& p_cState) {
    return p_cState.GetAttributeValueInt(wxT("SIMULATOR_STATE")) == STATE_STOPPED;
  }));
  for (SteeringClient* l_pcClient : {l_pcOwner.get(), l_pcOther.get()}) {
    const Told l_cFailed = ReadTold(*l_pcClient);
    EXPECT_EQ(l_cFailed.m_nState, STATE_STOPPED);
    EXPECT_LT(l_cFailed.m_dProgress, 100.0);
    EXPECT_EQ(l_cFailed.m_sMessages.ToStdString(),
              "The simulator \"Mean value\" can not run the model: immediate or zero-delay transitions keep firing at "
              "time 0 without end");
    EXPECT_EQ(ReadTold(*l_pcClient).m_nError, 0);
  }
  EXPECT_TRUE(l_cServer.Stop());
}
