// Loading a hybrid net into the simulator library under the three time synchronisations:
// place order and kinds, real markings truncated for "Stochastic", fixed flags at their own
// positions, transition kinds swapped, and a linear decay run against its closed form.
#include <gtest/gtest.h>

#include <cmath>

#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "../RecordingLoad.h"
#include "kr_ds/simulation/KR_DS_HybridNetLoader.h"
#include "krsim/Gillespie.h"
#include "krsim/HybridStatic.h"
#include "../test_formula_nets.h"

namespace {

// Brings TransitionClasses() into reach of the tests and takes over the base constructors, so the
// kind given to a transition can be read without running a simulation.
struct Loader : KR_DS_HybridNetLoader {
  using KR_DS_HybridNetLoader::KR_DS_HybridNetLoader;
  using KR_DS_HybridNetLoader::TransitionClasses;
};

class HybridLoaderTest : public formula_test::HybridNetTest {
 protected:
  // Creates D before C and K before T, the reverse of the order in which they are loaded. The
  // tests can therefore tell the loader's own ordering (C, D and T, K) from plain creation order.
  void SetUp() override {
    HybridNetTest::SetUp();
    KR_DS_Node* l_pcD = New(wxT("Place"), wxT("D"));
    KR_DS_Node* l_pcC = New(wxT("Place, Continuous"), wxT("C"));
    ASSERT_TRUE(l_pcD->GetAttribute(wxT("Marking"))->SetValueString(wxT("3"), true));
    ASSERT_TRUE(l_pcD->GetAttribute(wxT("Fixed"))->SetValueString(wxT("1"), true));
    // Not a whole number, so that a truncated marking (2) differs from a kept one (2.7).
    ASSERT_TRUE(l_pcC->GetAttribute(wxT("Marking"))->SetValueString(wxT("2.7"), true));
    KR_DS_Node* l_pcK = New(wxT("Transition, Continuous"), wxT("K"));
    KR_DS_Node* l_pcT = New(wxT("Transition"), wxT("T"));
    SetRate(l_pcK, wxT("MassAction(0.5)"));
    // With rate 0, T never changes a marking. K is the only transition that moves anything, and C
    // falls at the rate 0.5 * C.
    SetRate(l_pcT, wxT("MassAction(0)"));
    Connect(wxT("Edge"), l_pcC, l_pcK);
    Connect(wxT("Read Edge"), l_pcD, l_pcT);
  }
};

TEST_F(HybridLoaderTest, PlacesAndKindsFollowTheSynchronisation) {
  // The kinds are listed in loaded place order, C then D, and true means continuous. "Continuous"
  // turns D and T continuous as well. "Stochastic" turns K stochastic but leaves C marked as a
  // continuous place.
  struct Case {
    const char* label;
    std::vector<bool> kinds;
    unsigned long continuous;
    int kindT, kindK;
  } l_aCases[] = {{"Dynamic", {true, false}, 1, krsim::STOCHASTIC_TRANSITION, krsim::CONTINUOUS_TRANSITION},
                  {"Continuous", {true, true}, 2, krsim::CONTINUOUS_TRANSITION, krsim::CONTINUOUS_TRANSITION},
                  {"Stochastic", {true, false}, 1, krsim::STOCHASTIC_TRANSITION, krsim::STOCHASTIC_TRANSITION}};
  for (const Case& l_cCase : l_aCases) {
    SCOPED_TRACE(l_cCase.label);
    krsim::HybridStatic l_cSim;
    Loader l_cLoader(m_pcGraph.get(), &l_cSim, wxString::FromUTF8(l_cCase.label));
    l_cLoader.LoadPlaces();
    l_cLoader.LoadTransitions();
    l_cLoader.LoadConnections();
    EXPECT_EQ((std::vector<wxString>{wxT("C"), wxT("D")}), l_cLoader.GetPlaceNames());
    // The loader keeps 2.7 in all three cases, "Stochastic" included. Truncation shows only in the
    // marking that the simulator receives.
    EXPECT_EQ((std::vector<double>{2.7, 3}), l_cLoader.GetRealMarking());
    EXPECT_EQ(l_cCase.kinds, l_cLoader.GetPlaceKinds());
    EXPECT_EQ(l_cCase.continuous, l_cLoader.GetContinuousPlaceCount());
    // The discrete place's flag at its own position, after the continuous places.
    EXPECT_EQ((std::vector<bool>{false, true}), l_cSim.m_abFixedPlaces);
    EXPECT_EQ((std::vector<wxString>{wxT("T"), wxT("K")}), l_cLoader.GetTransitionNames());
    // Entry 0 goes with T and entry 1 with K, in the same order as the transition names.
    const auto l_acClasses = l_cLoader.TransitionClasses();
    EXPECT_EQ(l_cCase.kindT, l_acClasses[0].m_nKind);
    EXPECT_EQ(l_cCase.kindK, l_acClasses[1].m_nKind);
  }
}

TEST_F(HybridLoaderTest, StochasticSynchronisationTruncatesMarkings) {
  krsim::Gillespie l_cSim;
  Loader l_cLoader(m_pcGraph.get(), &l_cSim, wxT("Stochastic"));
  l_cLoader.LoadPlaces();
  l_cLoader.LoadTransitions();
  l_cLoader.LoadConnections();
  l_cSim.m_dOutputEnd = 1;
  ASSERT_TRUE(l_cSim.Initialise(true));
  l_cSim.SetSimulationRunning(true);
  l_cSim.RunAllRuns();
  l_cSim.SetSimulationRunning(false);
  // The first row is the marking at time 0, before K can fire, so the comparison is exact although
  // the run is random.
  EXPECT_EQ((std::vector<double>{2, 3}), l_cSim.GetResultMatrix().front());
}

TEST_F(HybridLoaderTest, ContinuousSynchronisationMatchesTheClosedFormDecay) {
  krsim::HybridStatic l_cSim;
  Loader l_cLoader(m_pcGraph.get(), &l_cSim, wxT("Continuous"));
  l_cLoader.LoadPlaces();
  l_cLoader.LoadTransitions();
  l_cLoader.LoadConnections();
  l_cSim.m_dOutputEnd = 4;
  ASSERT_TRUE(l_cSim.Initialise(true));
  l_cSim.SetSimulationRunning(true);
  l_cSim.RunAllRuns();
  l_cSim.SetSimulationRunning(false);
  const krsim::ResultMatrix l_aadRows = l_cSim.GetAveragedResultMatrix();
  // Output points 0 to 4 give five rows. The test has to stop here on another count, because the
  // loop below indexes the rows directly.
  ASSERT_EQ(5u, l_aadRows.size());
  // C follows 2.7 * e^(-0.5 t): 2.7 at t = 0, about 0.993 at t = 2 and about 0.365 at t = 4. D is
  // computed as a continuous place here too, yet must stay at exactly 3: it is fixed, and T only
  // reads it at rate 0.
  for (unsigned t = 0; t <= 4; ++t) {
    SCOPED_TRACE(t);
    // Within the solver's default tolerances.
    EXPECT_NEAR(2.7 * std::exp(-0.5 * t), l_aadRows[t][0], 1e-4);
    EXPECT_EQ(3.0, l_aadRows[t][1]);
  }
}

}  // namespace

namespace {

TEST_F(HybridLoaderTest, CallsInOrderUnderEachSynchronisation) {
  struct Case {
    const char* label;
    // Digits in the place calls follow the order C, D: "01" means only D is fixed, "10" that only
    // C is continuous. The last argument of AddTransition is the kind, 1 for stochastic and 2 for
    // continuous. Under "Stochastic" no place types are sent at all.
    std::vector<std::string> calls;
  } l_aCases[] = {
      {"Dynamic",
       {"SetFixedPlaces(01)", "SetInitialMarking(2.7 3)", "SetPlaceTypes(10)", "SetPlaceNames(C D)",
        "ClearTransitions()", "AddTransition(T, MassAction(0), 1)", "AddTransition(K, MassAction(0.5), 2)"}},
      {"Continuous",
       {"SetFixedPlaces(01)", "SetInitialMarking(2.7 3)", "SetPlaceTypes(11)", "SetPlaceNames(C D)",
        "ClearTransitions()", "AddTransition(T, MassAction(0), 2)", "AddTransition(K, MassAction(0.5), 2)"}},
      // Whole numbers only: 2.7 is truncated.
      {"Stochastic",
       {"SetFixedPlaces(01)", "SetInitialMarking(long: 2 3)", "SetPlaceNames(C D)", "ClearTransitions()",
        "AddTransition(T, MassAction(0), 1)", "AddTransition(K, MassAction(0.5), 1)"}},
  };
  for (const Case& l_cCase : l_aCases) {
    SCOPED_TRACE(l_cCase.label);
    // Stands in for the simulator and notes each call as text, so the order of the calls is
    // checked as well as their arguments.
    ds_test::RecordingLoad l_cCalls;
    Loader l_cLoader(m_pcGraph.get(), l_cCalls, wxString::FromUTF8(l_cCase.label));
    l_cLoader.LoadPlaces();
    l_cLoader.LoadTransitions();
    l_cLoader.LoadConnections();
    std::vector<std::string> l_asWant = l_cCase.calls;
    // The arc calls are the same under each synchronisation, so they are added to every expected
    // list. The third argument tells the arc class: 2 for the edge from C to K, 3 for the read
    // edge from D to T.
    for (const char* l_pchArc : {"ClearPreArcs()", "ClearPostArcs()", "AddPreArcConstant(K, C, 2, 1)",
                                 "AddPreArcConstant(T, D, 3, 1)"})
      l_asWant.push_back(l_pchArc);
    EXPECT_EQ(l_asWant, l_cCalls.m_asCalls);
  }
}

}  // namespace
