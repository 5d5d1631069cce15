// The fast adaptive uniformisation simulator: Fox-Glynn weights through it, its state space,
// transient accuracy against closed forms, a matrix-exponential oracle and the library's run,
// the raising of Lambda, and the guards of dead nets and short result matrices.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "../../krsim/KrsimTestUtil.h"
#include "LogCapture.h"
#include "TestPaths.h"
#include "../StSimFixtures.h"
#include "kr_ds/extensions/ext_SPN/KR_DS_StSimFAU.h"

namespace {

using stsim_test::RecordingDialog;
using stsim_test::Spn;

std::unique_ptr<KR_DS_StSimFAU> Fau(Spn& p_rNet, double p_nStart, double p_nEnd, double p_nStep) {
  auto l_pcSim = std::make_unique<KR_DS_StSimFAU>(p_rNet.Graph());
  const double l_nPoints = p_nStep > 0 ? (p_nEnd - p_nStart) / p_nStep : 0;
  l_pcSim->SetOutputInterval(p_nStart, p_nEnd, p_nStep, static_cast<unsigned long>(l_nPoints + 0.5));
  return l_pcSim;
}

// A(1) -> B at rate 1.
void Decay(Spn& p_rNet) {
  KR_DS_Node* A = p_rNet.Place(wxT("A"), wxT("1"));
  KR_DS_Node* B = p_rNet.Place(wxT("B"));
  KR_DS_Node* t = p_rNet.Stochastic(wxT("t"), wxT("1"));
  p_rNet.Arc(A, t);
  p_rNet.Arc(t, B);
}

// A(1) -> B at rate 1, B -> C at MassAction(2).
void Chain(Spn& p_rNet) {
  KR_DS_Node* A = p_rNet.Place(wxT("A"), wxT("1"));
  KR_DS_Node* B = p_rNet.Place(wxT("B"));
  KR_DS_Node* C = p_rNet.Place(wxT("C"));
  KR_DS_Node* t1 = p_rNet.Stochastic(wxT("t1"), wxT("1"));
  KR_DS_Node* t2 = p_rNet.Stochastic(wxT("t2"), wxT("MassAction(2)"));
  p_rNet.Arc(A, t1);
  p_rNet.Arc(t1, B);
  p_rNet.Arc(B, t2);
  p_rNet.Arc(t2, C);
}

// X(2): birth at rate 3, death MassAction(1).
void BirthDeath(Spn& p_rNet, const wxString& p_sBirth = wxT("3")) {
  KR_DS_Node* X = p_rNet.Place(wxT("X"), wxT("2"));
  KR_DS_Node* b = p_rNet.Stochastic(wxT("birth"), p_sBirth);
  KR_DS_Node* d = p_rNet.Stochastic(wxT("death"), wxT("MassAction(1)"));
  p_rNet.Arc(b, X);
  p_rNet.Arc(X, d);
}

// The oracle rows of one net: time -> expected marking per place.
std::map<double, std::vector<double>> Oracle(const std::string& p_sNet) {
  std::ifstream l_cIn(korvel_test::SourceDir() + "/tests/data/fau/oracle.txt");
  EXPECT_TRUE(l_cIn.good());
  std::map<double, std::vector<double>> l_m;
  std::string l_sLine;
  while (std::getline(l_cIn, l_sLine)) {
    std::istringstream l_cLine(l_sLine);
    std::string l_sNet;
    double l_nTime = 0;
    l_cLine >> l_sNet >> l_nTime;
    if (l_sNet != p_sNet) continue;
    for (double v; l_cLine >> v;) l_m[l_nTime].push_back(v);
  }
  return l_m;
}

TEST(StSimFau, FoxGlynnPointsAndWeights) {
  struct Case {
    double lambda;
    int left, right;
  } cases[] = {{10, 0, 38}, {25, -7, 69}, {100, 38, 186}};
  Spn l_cNet;
  KR_DS_StSimFAU l_cSim(l_cNet.Graph());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lambda);
    EXPECT_EQ(c.left, KR_DS_StSimFAU::FoxGlynn_Left(c.lambda, 1e-7));
    EXPECT_EQ(c.right, KR_DS_StSimFAU::FoxGlynn_Right(c.lambda, 1e-7));
    l_cSim.FoxGlynn_w(c.lambda, 1e-7);
    EXPECT_EQ(c.left, l_cSim.m_nFoxGlynnLeft);
    EXPECT_EQ(c.right, l_cSim.m_nFoxGlynnRight);
    ASSERT_EQ(size_t(c.right - c.left + 1), l_cSim.m_anFoxGlynnWeights.size());
    double l_nSum = 0;
    for (double w : l_cSim.m_anFoxGlynnWeights) l_nSum += w;
    EXPECT_NEAR(1.0, l_nSum, 1e-12);
  }
  l_cSim.FoxGlynn_w(10, 1e-7);
  EXPECT_NEAR(0.1251100357, l_cSim.m_anFoxGlynnWeights[10], 1e-10);
}

// A marking reached twice is one state; a freed slot is taken before the vector grows, and a
// full vector grows by a quarter.
TEST(StSimFau, StateSpaceFindsReusesAndGrows) {
  Spn l_cNet;
  Decay(l_cNet);
  auto l_pcSim = Fau(l_cNet, 0, 1, 1);
  ASSERT_TRUE(l_pcSim->Initialise());
  l_pcSim->m_acNodes.resize(4);
  for (long i = 0; i < 4; ++i) EXPECT_EQ(i, l_pcSim->NewNode({i, 0}));
  EXPECT_EQ(2, l_pcSim->NewNode({2, 0}));
  EXPECT_EQ(4u, l_pcSim->m_nNodeCount);
  // The state of A = 1 can fire t at rate 1; the one of A = 0 is dead.
  EXPECT_EQ(1.0, l_pcSim->m_acNodes[1].exitRate);
  EXPECT_EQ(0.0, l_pcSim->m_acNodes[0].exitRate);
  l_pcSim->RemoveNode(1);
  EXPECT_EQ(1, l_pcSim->NewNode({7, 7}));
  EXPECT_EQ(4u, l_pcSim->m_acNodes.size());
  EXPECT_EQ(4, l_pcSim->NewNode({8, 0}));
  EXPECT_EQ(5u, l_pcSim->m_acNodes.size());
  EXPECT_EQ(5u, l_pcSim->m_nNodeCount);
  EXPECT_EQ(1, l_pcSim->NewNode({7, 7}));
  EXPECT_EQ(0u, l_pcSim->m_mMarking2Node.count({1, 0}));
}

TEST(StSimFau, DecayFollowsTheExponential) {
  Spn l_cNet;
  Decay(l_cNet);
  auto l_pcSim = Fau(l_cNet, 0, 5, 0.5);
  ASSERT_TRUE(l_pcSim->Initialise());
  l_pcSim->StartSimulation();
  const auto& l_aan = l_pcSim->GetResultMatrix();
  ASSERT_EQ(12u, l_aan.size());
  for (size_t r = 0; r <= 10; ++r) {
    SCOPED_TRACE(r);
    EXPECT_NEAR(std::exp(-0.5 * double(r)), l_aan[r][0], 1e-7);
    // Each span may leave out Epsilon of the mass.
    EXPECT_NEAR(1 - std::exp(-0.5 * double(r)), l_aan[r][1], 1e-7 * double(r));
  }
  EXPECT_EQ((std::vector<double>{0, 0}), l_aan[11]);
  EXPECT_EQ(1.0, l_pcSim->m_nMaxLambda);  // the exit rate of the initial state
}

// Output start 2: row 0 is time 0, row 1 time 2, then one row per step.
TEST(StSimFau, AnOutputStartAfterZeroIsItsOwnRow) {
  Spn l_cNet;
  Decay(l_cNet);
  auto l_pcSim = Fau(l_cNet, 2, 5, 1);
  ASSERT_TRUE(l_pcSim->Initialise());
  l_pcSim->StartSimulation();
  const auto& l_aan = l_pcSim->GetResultMatrix();
  const double l_anTimes[] = {0, 2, 3, 4, 5};
  for (size_t r = 0; r < 5; ++r) EXPECT_NEAR(std::exp(-l_anTimes[r]), l_aan[r][0], 1e-7) << r;
}

TEST(StSimFau, ChainAndBirthDeathMatchTheOracle) {
  for (const char* l_sNet : {"chain", "birthdeath"}) {
    SCOPED_TRACE(l_sNet);
    Spn l_cNet;
    if (std::string(l_sNet) == "chain")
      Chain(l_cNet);
    else
      BirthDeath(l_cNet);
    auto l_pcSim = Fau(l_cNet, 0, 5, 0.5);
    ASSERT_TRUE(l_pcSim->Initialise());
    l_pcSim->StartSimulation();
    const auto l_mOracle = Oracle(l_sNet);
    ASSERT_EQ(11u, l_mOracle.size());
    size_t r = 0;
    for (const auto& l_rRow : l_mOracle) {
      SCOPED_TRACE(l_rRow.first);
      ASSERT_EQ(l_rRow.second.size(), l_pcSim->GetPlaceCount());
      for (size_t p = 0; p < l_rRow.second.size(); ++p)
        EXPECT_NEAR(l_rRow.second[p], l_pcSim->GetResultMatrix()[r][p], 1e-6);
      ++r;
    }
  }
}

// The library's uniformisation on the same nets gives the same expected markings.
TEST(StSimFau, AgreesWithTheLibrarysRun) {
  struct Case {
    const char* name;
    void (*build)(Spn&);
    krsim_test::Net net;
  };
  krsim_test::Net l_cDecay, l_cChain, l_cBirthDeath;
  l_cDecay.Place("A", 1).Place("B").Trans("t", "1").In("t", "A").Out("t", "B");
  l_cChain.Place("A", 1).Place("B").Place("C").Trans("t1", "1").Trans("t2", "MassAction(2)");
  l_cChain.In("t1", "A").Out("t1", "B").In("t2", "B").Out("t2", "C");
  l_cBirthDeath.Place("X", 2).Trans("birth", "3").Trans("death", "MassAction(1)").Out("birth", "X").In("death", "X");
  const Case cases[] = {{"decay", &Decay, l_cDecay}, {"chain", &Chain, l_cChain},
                        {"birthdeath", [](Spn& n) { BirthDeath(n); }, l_cBirthDeath}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Spn l_cNet;
    c.build(l_cNet);
    auto l_pcSim = Fau(l_cNet, 0, 4, 0.5);
    ASSERT_TRUE(l_pcSim->Initialise());
    l_pcSim->StartSimulation();
    krsim::Fau l_cLibrary;
    c.net.LoadInto(l_cLibrary);
    krsim_test::SetInterval(l_cLibrary, 0, 4, 0.5);
    ASSERT_TRUE(l_cLibrary.Initialise(true));
    l_cLibrary.SetSimulationRunning(true);
    l_cLibrary.RunAllRuns();
    const krsim::ResultMatrix l_aanLibrary = l_cLibrary.GetAveragedResultMatrix();
    ASSERT_EQ(9u, l_aanLibrary.size());
    for (size_t r = 0; r < l_aanLibrary.size(); ++r)
      for (size_t p = 0; p < l_aanLibrary[r].size(); ++p)
        EXPECT_NEAR(l_aanLibrary[r][p], l_pcSim->GetResultMatrix()[r][p], 1e-6) << r << "," << p;
  }
}

// Max Lambda 0 takes the initial exit rate 3 (birth alone); the death rate met later raises it
// with the message, and the run ends equal to one started with the larger Lambda.
TEST(StSimFau, ATooSmallLambdaRestartsTheRun) {
  Spn l_cNet;
  KR_DS_Node* X = l_cNet.Place(wxT("X"), wxT("0"));
  KR_DS_Node* b = l_cNet.Stochastic(wxT("birth"), wxT("3"));
  KR_DS_Node* d = l_cNet.Stochastic(wxT("death"), wxT("MassAction(1)"));
  l_cNet.Arc(b, X);
  l_cNet.Arc(X, d);
  auto l_pcSim = Fau(l_cNet, 0, 3, 0.5);
  ASSERT_TRUE(l_pcSim->Initialise());
  korvel_test::LogCapture l_cLog;
  l_pcSim->StartSimulation();
  std::vector<std::string> l_asRaised;
  for (const korvel_test::LoggedLine& l_r : l_cLog.Lines())
    if (l_r.text.rfind("Max Lambda = ", 0) == 0) l_asRaised.push_back(l_r.text);
  ASSERT_FALSE(l_asRaised.empty());
  EXPECT_EQ("Max Lambda = 3 is to small, found Lambda = 4", l_asRaised[0]);
  const double l_nLambda = l_pcSim->m_nMaxLambda;
  EXPECT_GT(l_nLambda, 3.0);

  auto l_pcFresh = Fau(l_cNet, 0, 3, 0.5);
  l_pcFresh->m_nMaxLambda = l_nLambda;
  ASSERT_TRUE(l_pcFresh->Initialise());
  korvel_test::LogCapture l_cFreshLog;
  l_pcFresh->StartSimulation();
  EXPECT_FALSE(l_cFreshLog.Contains("is to small"));
  EXPECT_EQ(l_pcFresh->GetResultMatrix(), l_pcSim->GetResultMatrix());
  for (size_t r = 0; r <= 6; ++r)
    EXPECT_NEAR(3 * (1 - std::exp(-0.5 * double(r))), l_pcSim->GetResultMatrix()[r][0], 1e-6) << r;
}

// Deterministic and scheduled transitions never fire: the distribution stays where it is.
TEST(StSimFau, TimedAndScheduledTransitionsChangeNothing) {
  Spn l_cNet;
  KR_DS_Node* A = l_cNet.Place(wxT("A"), wxT("1"));
  KR_DS_Node* B = l_cNet.Place(wxT("B"));
  KR_DS_Node* C = l_cNet.Place(wxT("C"));
  KR_DS_Node* D = l_cNet.Transition(wxT("Deterministic Transition"), wxT("D"), {wxT("1")});
  KR_DS_Node* S = l_cNet.Transition(wxT("Scheduled Transition"), wxT("S"), {wxT("0"), wxT("1"), wxT("5")});
  KR_DS_Node* t = l_cNet.Stochastic(wxT("t"), wxT("1"));
  l_cNet.Arc(A, D);
  l_cNet.Arc(D, B);
  l_cNet.Arc(A, S);
  l_cNet.Arc(S, B);
  l_cNet.Arc(B, t);
  l_cNet.Arc(t, C);
  auto l_pcSim = Fau(l_cNet, 0, 4, 1);
  ASSERT_TRUE(l_pcSim->Initialise());
  l_pcSim->StartSimulation();
  for (size_t r = 0; r <= 4; ++r)
    EXPECT_EQ((std::vector<double>{1, 0, 0}), l_pcSim->GetResultMatrix()[r]) << r;
}

// A dead initial state, with Max Lambda 0 or set: every row holds the initial marking and the
// run ends; a net that dies on the way keeps its last distribution.
TEST(StSimFau, DeadNetsKeepTheirDistributionAndEnd) {
  for (double l_nLambda : {0.0, 2.0}) {
    SCOPED_TRACE(l_nLambda);
    Spn l_cNet;
    KR_DS_Node* A = l_cNet.Place(wxT("A"), wxT("3"));
    KR_DS_Node* B = l_cNet.Place(wxT("B"), wxT("0"));
    KR_DS_Node* t = l_cNet.Stochastic(wxT("t"), wxT("1"));
    l_cNet.Arc(B, t);
    l_cNet.Arc(t, A);
    auto l_pcSim = Fau(l_cNet, 0, 3, 1);
    l_pcSim->m_nMaxLambda = l_nLambda;
    ASSERT_TRUE(l_pcSim->Initialise());
    l_pcSim->StartSimulation();
    for (size_t r = 0; r <= 3; ++r) EXPECT_EQ((std::vector<double>{3, 0}), l_pcSim->GetResultMatrix()[r]) << r;
    EXPECT_EQ((std::vector<double>{0, 0}), l_pcSim->GetResultMatrix()[4]);
  }
  // A(2) -> B at MassAction(1): once both tokens moved the net is dead; B's mean still rises.
  Spn l_cNet;
  KR_DS_Node* A = l_cNet.Place(wxT("A"), wxT("1"));
  KR_DS_Node* B = l_cNet.Place(wxT("B"));
  KR_DS_Node* t = l_cNet.Stochastic(wxT("t"), wxT("5"));
  l_cNet.Arc(A, t);
  l_cNet.Arc(t, B);
  auto l_pcSim = Fau(l_cNet, 0, 20, 10);
  ASSERT_TRUE(l_pcSim->Initialise());
  l_pcSim->StartSimulation();
  EXPECT_NEAR(1.0, l_pcSim->GetResultMatrix()[1][1], 1e-7);
  EXPECT_NEAR(1.0, l_pcSim->GetResultMatrix()[2][1], 1e-7);
}

// The rows are bounded: a result-point count of 0 still gets its two rows, zeroed, and a grid
// with more points than rows records only what fits; a step of 0 ends the run.
TEST(StSimFau, ResultRowsAreBounded) {
  struct Case {
    double step;
    unsigned long points;
    size_t rows;
    double second;  // A in row 1
  } cases[] = {{1, 0, 2, std::exp(-1.0)}, {0.5, 2, 4, std::exp(-0.5)}, {0, 3, 5, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    Spn l_cNet;
    Decay(l_cNet);
    KR_DS_StSimFAU l_cSim(l_cNet.Graph());
    l_cSim.SetOutputInterval(0, 5, c.step, c.points);
    ASSERT_TRUE(l_cSim.Initialise());
    l_cSim.StartSimulation();
    ASSERT_EQ(c.rows, l_cSim.GetResultMatrix().size());
    EXPECT_EQ((std::vector<double>{1, 0}), l_cSim.GetResultMatrix()[0]);
    EXPECT_NEAR(c.second, l_cSim.GetResultMatrix()[1][0], 1e-7);
  }
}

long long FixedClock() { return 3723500000LL; }  // 1 h 2 min 3.5 s

// The formula probabilities and state counts in their lines, afresh in each simulation; the
// dialog hears the end. The last formula decides which states keep their probability: here
// the states where B holds a token.
TEST(StSimFau, FormulaLinesAndTheirResults) {
  Spn l_cNet;
  Decay(l_cNet);
  RecordingDialog l_cDialog;
  l_cDialog.m_sFormulae = wxT("A > 5; B > 0");
  auto l_pcSim = Fau(l_cNet, 0, 1, 1);
  l_pcSim->SetSimulationResultsDlg(&l_cDialog);
  l_pcSim->SetRunTimeClock(&FixedClock);
  ASSERT_TRUE(l_pcSim->Initialise());
  ASSERT_EQ(2u, l_pcSim->GetApFormulaTexts().size());
  for (int l_nRun = 0; l_nRun < 2; ++l_nRun) {
    SCOPED_TRACE(l_nRun);
    korvel_test::LogCapture l_cLog;
    l_pcSim->StartSimulation();
    ASSERT_EQ(2u, l_pcSim->GetApResults().size());
    EXPECT_EQ(0.0, l_pcSim->GetApResults()[0]);
    EXPECT_NEAR(1 - std::exp(-1.0), l_pcSim->GetApResults()[1], 1e-7);
    EXPECT_EQ((std::vector<uint64_t>{0, 1}), l_pcSim->GetApStateCounts());
    std::vector<std::string> l_asLines;
    for (const korvel_test::LoggedLine& l_r : l_cLog.Lines()) l_asLines.push_back(l_r.text);
    const std::string l_sA(l_pcSim->GetApFormulaTexts()[0].utf8_str());
    const std::string l_sB(l_pcSim->GetApFormulaTexts()[1].utf8_str());
    EXPECT_EQ((std::vector<std::string>{
                  "Result of formula " + l_sA + " at interval [0, 1]", "runtime: 1h 2min 3sec", "Prop: 0 states: 0",
                  "Result of formula " + l_sB + " at interval [0, 1]", "runtime: 1h 2min 3sec",
                  wxString::Format(wxT("Prop: %g states: 1"), l_pcSim->GetApResults()[1]).ToStdString()}),
              l_asLines);
  }
  EXPECT_EQ((std::vector<std::string>{"results", "gauge 100", "watch 3723500", "button"}),
            std::vector<std::string>(l_cDialog.m_asCalls.end() - 4, l_cDialog.m_asCalls.end()));
}

}  // namespace

namespace {

// Immediate transitions pass probability on at once: B never holds any, also when the initial
// marking already enables the immediate transition.
TEST(StSimFau, VanishingStatesPassTheirProbabilityOn) {
  for (const wxChar* l_sStartB : {wxT("0"), wxT("1")}) {
    SCOPED_TRACE(wxString(l_sStartB).ToStdString());
    Spn l_cNet;
    KR_DS_Node* A = l_cNet.Place(wxT("A"), wxT("1"));
    KR_DS_Node* B = l_cNet.Place(wxT("B"), l_sStartB);
    KR_DS_Node* C = l_cNet.Place(wxT("C"));
    KR_DS_Node* t = l_cNet.Stochastic(wxT("t"), wxT("1"));
    KR_DS_Node* i = l_cNet.Transition(wxT("Immediate Transition"), wxT("i"), {wxT("1")});
    l_cNet.Arc(A, t);
    l_cNet.Arc(t, B);
    l_cNet.Arc(B, i);
    l_cNet.Arc(i, C);
    auto l_pcSim = Fau(l_cNet, 0, 3, 1);
    ASSERT_TRUE(l_pcSim->Initialise());
    l_pcSim->StartSimulation();
    const double l_nOffset = wxString(l_sStartB) == wxT("1") ? 1 : 0;
    for (size_t r = 0; r <= 3; ++r) {
      SCOPED_TRACE(r);
      const auto& l_anRow = l_pcSim->GetResultMatrix()[r];
      EXPECT_NEAR(std::exp(-double(r)), l_anRow[0], 1e-7);
      EXPECT_NEAR(0, l_anRow[1], 1e-12);
      EXPECT_NEAR(l_nOffset + 1 - std::exp(-double(r)), l_anRow[2], 1e-6);
    }
  }
}

// An abort from the dialog ends the run after the current span; the later rows stay 0.
TEST(StSimFau, AnAbortEndsTheRunAfterTheSpan) {
  Spn l_cNet;
  Decay(l_cNet);
  RecordingDialog l_cDialog;
  auto l_pcSim = Fau(l_cNet, 0, 10, 1);
  l_cDialog.m_fOnDispatch = [&]() {
    if (l_pcSim->m_nCurrentTime >= 3) l_pcSim->AbortSimulation();
  };
  l_pcSim->SetSimulationResultsDlg(&l_cDialog);
  ASSERT_TRUE(l_pcSim->Initialise());
  l_pcSim->StartSimulation();
  EXPECT_NEAR(std::exp(-3.0), l_pcSim->GetResultMatrix()[3][0], 1e-7);
  EXPECT_EQ((std::vector<double>{0, 0}), l_pcSim->GetResultMatrix()[4]);
  EXPECT_FALSE(l_pcSim->IsSimulationRunning());
}

}  // namespace

namespace {

// A flow of exactly Delta makes no state and forgets a known successor; a larger one makes it.
TEST(StSimFau, AFlowOfDeltaIsDropped) {
  Spn l_cNet;
  Decay(l_cNet);
  auto l_pcSim = Fau(l_cNet, 0, 1, 1);
  ASSERT_TRUE(l_pcSim->Initialise());
  l_pcSim->m_acNodes.resize(4);
  const long l_nStart = l_pcSim->NewNode({1, 0});
  l_pcSim->m_acNodes[size_t(l_nStart)].successors[0] = 3;
  l_pcSim->m_acNodes[size_t(l_nStart)].probCurrent = l_pcSim->m_nDelta;
  l_pcSim->Propagate(1, 1);
  EXPECT_EQ(1u, l_pcSim->m_nNodeCount);
  EXPECT_EQ(-1, l_pcSim->m_acNodes[size_t(l_nStart)].successors[0]);
  l_pcSim->m_acNodes[size_t(l_nStart)].probCurrent = 2 * l_pcSim->m_nDelta;
  l_pcSim->Propagate(1, 1);
  EXPECT_EQ(2u, l_pcSim->m_nNodeCount);
  EXPECT_EQ(1, l_pcSim->m_acNodes[size_t(l_nStart)].successors[0]);
  EXPECT_EQ(2 * l_pcSim->m_nDelta, l_pcSim->m_acNodes[1].probIncoming);
}

}  // namespace
