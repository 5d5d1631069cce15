// The steering server's runs against closed forms: a continuous decay with a rate the net's own
// function gives, a stochastic death process whose mean and variance are known, a hybrid net with
// a periodic transition, steered values that change the run, and a model no simulator can run,
// refused at upload with its reason.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "RecordFixtures.h"
#include "RunWait.h"
#include "ServerProcess.h"
#include <krsa/ds/Model.h>
#include <krsa/helper/ResultMatrixInfo.h>
#include <krsa/helper/SimulatorAttribute.h>

using namespace steering_test;
using krsa::SteeringClient;

namespace {

std::vector<wxString> Texts(std::initializer_list<const char*> p_a) {
  std::vector<wxString> l_as;
  for (const char* l_s : p_a) l_as.push_back(wxString::FromUTF8(l_s));
  return l_as;
}

// p -> q by the rate text p_sRate, of the given transition and place kinds and net type.
std::unique_ptr<krsa::Model> Decay(const char* p_sName, const char* p_sRate, double p_dStart, krsa::TransType p_eKind,
                                   unsigned p_nNetType) {
  std::unique_ptr<krsa::Model> l_pcModel(new krsa::Model(nullptr, wxString::FromUTF8(p_sName), 1, 2));
  l_pcModel->SetPlaceNames(Texts({"p", "q"}));
  l_pcModel->SetTransitionNames(Texts({"t"}));
  l_pcModel->SetTransitionFunctions(Texts({p_sRate}));
  l_pcModel->SetParameterNames(Texts({"d"}));
  l_pcModel->SetInitialParameterValues({0.5});
  l_pcModel->SetInitialMarking({p_dStart, 0.0});
  const krsa::PlaceType l_eKind = p_nNetType == 2 ? krsa::PLACE_CONTINUOUS : krsa::PLACE_DISCRETE;
  l_pcModel->SetPlaceTypes({l_eKind, l_eKind});
  l_pcModel->SetTransitionTypes({p_eKind});
  l_pcModel->SetTransitionPreConnection(wxT("t"), wxT("p"), krsa::CONNECTION_STANDARD, 1.0);
  l_pcModel->SetTransitionPostConnection(wxT("t"), wxT("q"), 1.0);
  l_pcModel->SetNetType(p_nNetType);
  return l_pcModel;
}

// The rows of the places 0 and 1.
krsa::DoubleMatrix Places(SteeringClient& p_cClient) {
  krsa::ResultMatrixInfo l_cRows(2);
  l_cRows.SetRowInfo(0, 0, krsa::RM_UNFOLDED_PLACE);
  l_cRows.SetRowInfo(1, 1, krsa::RM_UNFOLDED_PLACE);
  EXPECT_EQ(p_cClient.UpdateResultMatrixInfo(&l_cRows), krsa::SUCCESS);
  krsa::DoubleMatrix l_aad;
  EXPECT_EQ(p_cClient.ReadResultMatrix(l_aad), krsa::SUCCESS);
  return l_aad;
}

void SetOnlySetting(SteeringClient& p_cClient, const wxString& p_sSimulator, const wxString& p_sValue) {
  krsa::SimulatorAttribute l_cSettings;
  ASSERT_EQ(p_cClient.ReceiveSimulatorSetting(p_sSimulator, &l_cSettings), krsa::SUCCESS);
  ASSERT_EQ(l_cSettings.size(), 1u);
  wxString l_sName, l_sCaption, l_sValue;
  unsigned int l_nGui = 0;
  double l_dMin = 0, l_dMax = 0;
  ASSERT_TRUE(l_cSettings.GetAttribute(0, l_sName, l_sCaption, l_sValue, l_nGui, l_dMin, l_dMax));
  l_sValue = p_sValue;
  l_cSettings.UpdateAttribute(0, l_sName, l_sCaption, l_sValue, l_nGui, l_dMin, l_dMax);
  ASSERT_EQ(p_cClient.SendSimulatorSetting(p_sSimulator, &l_cSettings), krsa::SUCCESS);
}

}  // namespace

TEST(SteeringServerSimulation, ContinuousRunsFollowTheNetsOwnRateAndTheSteeredValues) {
  ServerProcess l_cServer;
  std::unique_ptr<SteeringClient> l_pcClient = l_cServer.Connect();
  // A rate that is no mass action: p' = -d p with d = 0.5.
  ASSERT_EQ(l_pcClient->Initialize(Decay("decay", "d*p", 4.0, krsa::TRANS_CONTINUOUS, 2).release()), krsa::SUCCESS);
  for (const char* l_sSimulator : {"Euler", "ADAMS (unstiff)", "BDF (stiff)"}) {
    SCOPED_TRACE(l_sSimulator);
    const double l_dTolerance = std::string(l_sSimulator) == "Euler" ? 0.02 : 1e-3;
    ASSERT_EQ(l_pcClient->CMD_Restart(wxString::FromUTF8(l_sSimulator), 0.0, 4.0, 0.5), krsa::SUCCESS);
    ASSERT_TRUE(WaitForEnd(*l_pcClient));
    krsa::DoubleMatrix l_aad = Places(*l_pcClient);
    ASSERT_EQ(l_aad.size(), 9u);
    for (size_t i = 0; i < l_aad.size(); ++i) {
      EXPECT_NEAR(l_aad[i][0], 4.0 * std::exp(-0.25 * double(i)), l_dTolerance) << i;
      EXPECT_NEAR(l_aad[i][0] + l_aad[i][1], 4.0, 1e-6) << i;
    }
  }
  // A parameter and a marking steered after the end leave the ended run as it was; the next
  // start begins from them.
  const krsa::DoubleMatrix l_aadEnded = Places(*l_pcClient);
  ASSERT_EQ(l_pcClient->ChangeCurrentParameterValues(0, 2.0), krsa::SUCCESS);
  ASSERT_EQ(l_pcClient->ChangeCurrentPlaceValues(0, 10.0), krsa::SUCCESS);
  EXPECT_EQ(Places(*l_pcClient), l_aadEnded);
  ASSERT_EQ(l_pcClient->CMD_Start(wxT("BDF (stiff)"), 0.0, 4.0, 0.5), krsa::SUCCESS);
  ASSERT_TRUE(WaitForEnd(*l_pcClient));
  krsa::DoubleMatrix l_aad = Places(*l_pcClient);
  ASSERT_EQ(l_aad.size(), 9u);
  for (size_t i = 0; i < l_aad.size(); ++i) EXPECT_NEAR(l_aad[i][0], 10.0 * std::exp(-1.0 * double(i)), 1e-3) << i;
  EXPECT_TRUE(l_cServer.Stop());
}

TEST(SteeringServerSimulation, StochasticMeansLieWithinFourStandardErrorsOfTheExactMean) {
  ServerProcess l_cServer;
  std::unique_ptr<SteeringClient> l_pcClient = l_cServer.Connect();
  // A death process at the rate d p: each of the 20 tokens is still there at t with e^(-d t).
  ASSERT_EQ(l_pcClient->Initialize(Decay("death", "d*p", 20.0, krsa::TRANS_STOCHASTIC, 1).release()), krsa::SUCCESS);
  const unsigned l_nRuns = 400;
  SetOnlySetting(*l_pcClient, wxT("Mean value"), wxString::Format(wxT("%u"), l_nRuns));
  ASSERT_EQ(l_pcClient->CMD_Start(wxT("Mean value"), 0.0, 4.0, 1.0), krsa::SUCCESS);
  ASSERT_TRUE(WaitForEnd(*l_pcClient));
  krsa::DoubleMatrix l_aad = Places(*l_pcClient);
  ASSERT_EQ(l_aad.size(), 5u);
  for (size_t i = 0; i < l_aad.size(); ++i) {
    const double l_dStays = std::exp(-0.5 * double(i));
    const double l_dError = std::sqrt(20.0 * l_dStays * (1.0 - l_dStays) / l_nRuns);
    EXPECT_NEAR(l_aad[i][0], 20.0 * l_dStays, 4.0 * l_dError + 1e-9) << i;
    EXPECT_NEAR(l_aad[i][0] + l_aad[i][1], 20.0, 1e-9) << i;
  }
  // Something happened at all: half of the tokens are gone by t = 2 (e^-1 stay).
  EXPECT_LT(l_aad[2][0], 10.0);
  EXPECT_TRUE(l_cServer.Stop());
}

TEST(SteeringServerSimulation, AHybridNetRunsItsFlowsAndItsPeriodicTransition) {
  ServerProcess l_cServer;
  std::unique_ptr<krsa::Model> l_pcModel(new krsa::Model(nullptr, wxT("hybrid"), 2, 2));
  l_pcModel->SetPlaceNames(Texts({"C", "P"}));
  l_pcModel->SetTransitionNames(Texts({"c", "s"}));
  l_pcModel->SetTransitionFunctions(Texts({"r*C", "FixedTimedFiring_Periodic(0,10,_SimEnd)"}));
  l_pcModel->SetParameterNames(Texts({"r"}));
  l_pcModel->SetInitialParameterValues({0.2});
  l_pcModel->SetInitialMarking({3.0, 0.0});
  l_pcModel->SetPlaceTypes({krsa::PLACE_CONTINUOUS, krsa::PLACE_DISCRETE});
  l_pcModel->SetTransitionTypes({krsa::TRANS_CONTINUOUS, krsa::TRANS_SCHEDULED});
  l_pcModel->SetTransitionPreConnection(wxT("c"), wxT("C"), krsa::CONNECTION_STANDARD, 1.0);
  l_pcModel->SetTransitionPostConnection(wxT("s"), wxT("P"), 2.0);
  l_pcModel->SetNetType(3);
  std::unique_ptr<SteeringClient> l_pcClient = l_cServer.Connect();
  ASSERT_EQ(l_pcClient->Initialize(l_pcModel.release()), krsa::SUCCESS);
  SetOnlySetting(*l_pcClient, wxT("Hybrid mean value"), wxT("2"));
  ASSERT_EQ(l_pcClient->CMD_Start(wxT("Hybrid mean value"), 0.0, 30.0, 5.0), krsa::SUCCESS);
  ASSERT_TRUE(WaitForEnd(*l_pcClient));
  krsa::DoubleMatrix l_aad = Places(*l_pcClient);
  ASSERT_EQ(l_aad.size(), 7u);
  for (size_t i = 0; i < l_aad.size(); ++i) {
    const double l_dTime = 5.0 * double(i);
    EXPECT_NEAR(l_aad[i][0], 3.0 * std::exp(-0.2 * l_dTime), 1e-3) << i;
    // Firings at 0, 10, 20, 30 of two tokens each; between them the count is plain.
    if (i % 2 == 1) EXPECT_EQ(l_aad[i][1], 2.0 * (std::floor(l_dTime / 10.0) + 1.0)) << i;
  }
  EXPECT_TRUE(l_cServer.Stop());
}

TEST(SteeringServerSimulation, AModelTheSimulatorCannotRunIsRefusedAtUploadWithItsReason) {
  ServerProcess l_cServer;
  struct Case {
    const char* what;
    std::function<std::unique_ptr<krsa::Model>()> model;
    const char* reason;
  };
  const Case l_aCases[] = {
      {"an unknown name in a rate", [] { return Decay("unknown", "nonsense*p", 1.0, krsa::TRANS_CONTINUOUS, 2); },
       "nonsense"},
      {"a net type no simulator runs", [] { return Decay("none", "d*p", 1.0, krsa::TRANS_CONTINUOUS, 0); }, "net type 0"},
      {"lists that do not fit", [] {
         std::unique_ptr<krsa::Model> l_pcModel = Decay("odd", "d*p", 1.0, krsa::TRANS_CONTINUOUS, 2);
         l_pcModel->SetAttributeValue(wxT("TRANSITION_COUNT"), 1ull << 40);
         return l_pcModel;
       }, "do not fit together"},
  };
  for (const Case& l_cCase : l_aCases) {
    SCOPED_TRACE(l_cCase.what);
    std::unique_ptr<SteeringClient> l_pcClient = l_cServer.Connect();
    EXPECT_EQ(l_pcClient->Initialize(l_cCase.model().release()), krsa::MODEL_REFUSED);
    EXPECT_NE(l_pcClient->GetRefusal().Find(wxString::FromUTF8(l_cCase.reason)), wxNOT_FOUND)
        << l_pcClient->GetRefusal();
    // Nothing of it is kept.
    std::unique_ptr<SteeringClient> l_pcReader = l_cServer.Connect();
    std::vector<wxString> l_asNames;
    ASSERT_EQ(l_pcReader->GetRuningModelNames(l_asNames), krsa::SUCCESS);
    EXPECT_TRUE(l_asNames.empty());
  }
  EXPECT_TRUE(l_cServer.Stop());
}
