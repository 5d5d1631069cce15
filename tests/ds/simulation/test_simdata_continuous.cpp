// The continuous dialog's solver table and interval check: every stored index makes the solver
// its label names and integrates a mass-action decay correctly; the interval texts are refused
// with the message of the first bad field.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "kr_ds/simulation/KR_DS_ContinuousSolvers.h"
#include "kr_ds/simulation/KR_DS_SimulationInterval.h"
#include "krsim/CVODEContinuous.h"
#include "krsim/FixedStepSolvers.h"
#include "krsim/RosenBrock.h"

namespace {

using Solvers = KR_DS_ContinuousSolvers;

// A -> B by mass action with k = 0.1 from A = 10, on [0, 10] in 100 intervals.
krsim::ResultMatrix RunDecay(krsim::ContinuousSimulator& p_cSim) {
  // The marking goes by position in the name list, so A gets 10 and B gets 0.
  p_cSim.SetPlaceNames(std::vector<wxString>{wxT("A"), wxT("B")});
  p_cSim.SetInitialMarking(std::vector<double>{10, 0});
  p_cSim.ClearTransitions();
  p_cSim.AddTransition(wxT("T"), wxT("MassAction(0.1)"), krsim::CONTINUOUS_TRANSITION);
  p_cSim.ClearPreArcs();
  p_cSim.ClearPostArcs();
  // The arcs refer to the transition and the places by name, so they come after both.
  p_cSim.AddPreArcConstant(wxT("T"), wxT("A"), krsim::STANDARD_ARC, 1.0);
  p_cSim.AddPostArcConstant(wxT("T"), wxT("B"), 1.0);
  // From 0 to 10 in steps of 0.1 gives 100 intervals and, with the row for the start, 101 result
  // rows.
  p_cSim.m_dOutputStart = 0;
  p_cSim.m_dOutputEnd = 10;
  p_cSim.m_dOutputStep = 0.1;
  // A solver that cannot start gives an empty matrix, which the caller's check for 101 rows turns
  // into a failure.
  if (!p_cSim.Initialise(true)) return {};
  double l_dTime = 0;
  // The loop goes on while the time returned has not passed the end, so a time of exactly 10 still
  // allows one more step. The cap of 10000 steps ends the run for a solver whose time stops
  // advancing.
  for (int l_n = 0; l_n < 10000 && p_cSim.IsSimulationRunning() && p_cSim.m_dOutputEnd >= l_dTime; ++l_n)
    l_dTime = p_cSim.RunNextStep();
  return p_cSim.GetResultMatrix();
}

// Takes every index of both semantics through the same steps: the label, an empty message, the
// algorithm name, then a full decay run measured against the exact solution.
TEST(ContinuousSolvers, EachStoredIndexMakesTheSolverItsLabelNames) {
  struct Case {
    long semantics;
    int index;
    const char* label;
    const char* algorithm;
    // The tolerance is absolute, on values that fall from 10 to about 3.68 at t = 10. It is set
    // per solver, from 1e-6 for the classic Runge-Kutta method to 5e-2 for Euler.
    double tolerance;  // on A(t) against 10 e^(-0.1 t)
  } l_aCases[] = {
      {Solvers::BIO, 0, "BDF (stiff)", "CVODE", 1e-3},
      {Solvers::BIO, 1, "ADAMS (unstiff)", "CVODE", 1e-3},
      {Solvers::BIO, 2, "Rosenbrock-Method (stiff)", "RosenBrock", 1e-2},
      {Solvers::BIO, 3, "Euler (unstiff)", "Euler", 5e-2},
      {Solvers::BIO, 4, "Modificated Euler (unstiff)", "ModifiedEuler", 1e-3},
      {Solvers::BIO, 5, "Rosenbrock 4th order (stiff)", "RosenBrock", 1e-3},
      {Solvers::BIO, 6, "Classic Runge-Kutta (unstiff)", "ClassicRungeKutta", 1e-6},
      {Solvers::BIO, 7, "Kuntzmann 4th order (unstiff)", "SolverKuntzmann4", 1e-6},
      {Solvers::ADAPTIVE, 0, "BDF (stiff)", "ContinuousAdaptive", 1e-3},
      {Solvers::ADAPTIVE, 1, "ADAMS (unstiff)", "ContinuousAdaptive", 1e-3},
  };
  for (const Case& l_cCase : l_aCases) {
    SCOPED_TRACE(l_cCase.label);
    SCOPED_TRACE(l_cCase.semantics);
    const wxArrayString l_asLabels = Solvers::Labels(l_cCase.semantics);
    // Guards the label lookup below against an index past the end of the list.
    ASSERT_LT(size_t(l_cCase.index), l_asLabels.size());
    EXPECT_EQ(wxString::FromUTF8(l_cCase.label), l_asLabels[size_t(l_cCase.index)]);
    // Starts with a text so that the check below proves a valid index clears the message, not
    // merely leaves it alone.
    wxString l_sMessage = wxT("stale");
    std::unique_ptr<krsim::ContinuousSimulator> l_pcSim(Solvers::Create(l_cCase.semantics, l_cCase.index, &l_sMessage));
    EXPECT_TRUE(l_sMessage.IsEmpty());
    EXPECT_EQ(wxString::FromUTF8(l_cCase.algorithm), l_pcSim->GetAlgorithmName());
    const krsim::ResultMatrix l_aadRows = RunDecay(*l_pcSim);
    // Has to hold before the rows are compared, since an empty matrix would leave the worst error
    // at 0 and pass the tolerance.
    ASSERT_EQ(101u, l_aadRows.size());
    double l_dWorst = 0;
    // Row n belongs to time 0.1 * n and column 0 is A. Row 50 is therefore t = 5, where the exact
    // value is 10 e^(-0.5), about 6.065. Only the largest deviation is kept, so a solver gets one
    // verdict and not one per row.
    for (size_t l_nRow = 0; l_nRow < l_aadRows.size(); ++l_nRow)
      l_dWorst = std::max(l_dWorst, std::fabs(l_aadRows[l_nRow][0] - 10 * std::exp(-0.1 * 0.1 * double(l_nRow))));
    EXPECT_LT(l_dWorst, l_cCase.tolerance);
  }
  // The variants the labels promise.
  std::unique_ptr<krsim::ContinuousSimulator> l_pcRos(Solvers::Create(Solvers::BIO, 5, nullptr));
  // Indices 2 and 5 both report RosenBrock, and 0 and 1 both report CVODE, so the algorithm name
  // cannot tell them apart and the solver object itself is asked. A cast to a reference throws on
  // the wrong type, which also fails the test. These calls pass no message string.
  EXPECT_EQ(4, dynamic_cast<krsim::RosenBrock&>(*l_pcRos).GetVariant());
  std::unique_ptr<krsim::ContinuousSimulator> l_pcAdams(Solvers::Create(Solvers::BIO, 1, nullptr));
  EXPECT_FALSE(dynamic_cast<krsim::CVODEContinuous&>(*l_pcAdams).IsBdf());
}

// The indices lie just outside the ranges: BIO offers 0 to 7, so 8 and -1 are refused, and
// ADAPTIVE offers 0 and 1, so 2 is refused. The caller still gets a usable solver, and the message
// names the semantics that was asked for.
TEST(ContinuousSolvers, AnIndexTheSemanticsDoesNotOfferGivesBdfAndAMessage) {
  struct Case {
    long semantics;
    int index;
    const char* message;
  } l_aCases[] = {{Solvers::BIO, 8, "Invalid value for the simulator index, we use BDF with bio semantics."},
                  {Solvers::BIO, -1, "Invalid value for the simulator index, we use BDF with bio semantics."},
                  {Solvers::ADAPTIVE, 2, "Invalid value for the simulator index, we use BDF with server semantics."}};
  for (const Case& l_cCase : l_aCases) {
    SCOPED_TRACE(l_cCase.index);
    wxString l_sMessage;
    std::unique_ptr<krsim::ContinuousSimulator> l_pcSim(Solvers::Create(l_cCase.semantics, l_cCase.index, &l_sMessage));
    EXPECT_EQ(wxString::FromUTF8(l_cCase.message), l_sMessage);
    // The fallback has to be a CVODEContinuous set to BDF for both semantics, whichever message
    // was given.
    auto* l_pcCvode = dynamic_cast<krsim::CVODEContinuous*>(l_pcSim.get());
    ASSERT_NE(nullptr, l_pcCvode);
    EXPECT_TRUE(l_pcCvode->IsBdf());
  }
  // These counts fix the limits used above; with a ninth BIO solver, index 8 would become valid
  // and its case would have to move.
  EXPECT_EQ(8u, Solvers::Labels(Solvers::BIO).size());
  EXPECT_EQ(2u, Solvers::Labels(Solvers::ADAPTIVE).size());
}

// The end is checked first, then the start, then the count: with "abc", "0", "0" all three fields
// are bad and the end is the one reported. A start equal to the end is refused, as is a negative
// one, and the count must be a whole number, so 2.5 fails like 0 and -5.
TEST(SimulationInterval, TheFirstBadFieldIsRefusedWithItsMessage) {
  const wxString l_sEnd =
      wxT("The interval end value must be non-negative real number >0. The inputed value is invalid.");
  const wxString l_sStart =
      wxT("The interval start value must be smaller than the interval end value. The inputed values are invalid.");
  const wxString l_sCount = wxT("The output interval count value must be positive real number. The inputed value is invalid.");
  struct Case {
    const char *start, *end, *count;
    KR_DS_SimulationInterval::Field failed;
  } l_aCases[] = {
      {"0", "0", "10", KR_DS_SimulationInterval::END},      {"0", "-1", "10", KR_DS_SimulationInterval::END},
      {"0", "abc", "10", KR_DS_SimulationInterval::END},    {"0", "inf", "10", KR_DS_SimulationInterval::END},
      {"5", "5", "10", KR_DS_SimulationInterval::START},    {"-1", "5", "10", KR_DS_SimulationInterval::START},
      {"x", "5", "10", KR_DS_SimulationInterval::START},    {"0", "5", "0", KR_DS_SimulationInterval::COUNT},
      {"0", "5", "-5", KR_DS_SimulationInterval::COUNT},    {"0", "5", "2.5", KR_DS_SimulationInterval::COUNT},
      {"abc", "0", "0", KR_DS_SimulationInterval::END},     {"0", "100", "100", KR_DS_SimulationInterval::NONE},
  };
  for (const Case& l_cCase : l_aCases) {
    SCOPED_TRACE(std::string(l_cCase.start) + " " + l_cCase.end + " " + l_cCase.count);
    const KR_DS_SimulationInterval l_cInterval = KR_DS_SimulationInterval::Check(
        wxString::FromUTF8(l_cCase.start), wxString::FromUTF8(l_cCase.end), wxString::FromUTF8(l_cCase.count));
    EXPECT_EQ(l_cCase.failed, l_cInterval.m_eFailed);
    // For NONE the expected text is empty, so an accepted interval must not carry a message.
    const wxString l_sWant = l_cCase.failed == KR_DS_SimulationInterval::END     ? l_sEnd
                             : l_cCase.failed == KR_DS_SimulationInterval::START ? l_sStart
                             : l_cCase.failed == KR_DS_SimulationInterval::COUNT ? l_sCount
                                                                                 : wxString();
    EXPECT_EQ(l_sWant, l_cInterval.m_sMessage);
  }
  const KR_DS_SimulationInterval l_cFine = KR_DS_SimulationInterval::Check(wxT("0"), wxT("100"), wxT("100"));
  // The step is the length divided by the count, here (100 - 0) / 100 = 1.
  EXPECT_DOUBLE_EQ(1.0, l_cFine.GetStep());
  EXPECT_EQ(100, l_cFine.m_nCount);
}

}  // namespace
