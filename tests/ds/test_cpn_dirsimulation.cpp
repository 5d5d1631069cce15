// The direct simulation of coloured continuous nets below its dialog: the folding of the
// solver's columns, the loading of the colouring into a solver, the auxiliary variables over a
// direct run against those over an unfolded one, and the direct solver against the unfolded
// net simulated as a plain continuous net, summed per coloured place.
#include <gtest/gtest.h>


#include <cmath>
#include <memory>
#include <string>

#include "ColCheckNets.h"
#include "CpnFixtures.h"
#include "LogCapture.h"
#include "RecordingLoad.h"
#include "UnfoldNets.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/KR_CPN_ErrorSink.h"
#include "kr_ds/extensions/colpn/KR_DS_ColDirNetLoader.h"
#include "kr_ds/extensions/colpn/KR_DS_ColPN_Coloring.h"
#include "kr_ds/extensions/colpn/KR_DS_ColTraceAnalyzer.h"
#include "kr_ds/extensions/colpn/KR_DS_ColoredPNDirSimulation.h"
#include "kr_ds/extensions/colpn/KR_DS_DColTraceAnalyzer.h"
#include "kr_ds/netclasses/KR_DS_ColCPN.h"
#include "kr_ds/netclasses/KR_DS_ContinuousPed.h"
#include "kr_ds/simulation/KR_DS_ContinuousNetLoader.h"
#include "krsim/CVODEContinuous.h"

namespace {

using ds_test::ColNet;
// One row per output point, one column per place or transition.
typedef std::vector<std::vector<double>> Matrix;

// Both colour sets have three members, which is where the factor 3 in the folded results comes
// from.
const char* const DECLARATIONS = R"(
    colorset: C | enum | a,b,c
    colorset: N | int | 1-3
    variable: x | C
    variable: n | N
)";

// Coloured continuous nets over C = {a, b, c} (and N = 1..3), the rate constant a "Parameter"
// node k with the sets Main (0.5) and Fast (1.5), and the marking sets Main and Second.
struct DirNet {
  // The rates name this node as k. Row 0 of its table is Main and row 1 is Fast, the numbers that
  // ChooseSets takes for the parameter set.
  DirNet() : m_cNet(new KR_DS_ColCPN, DECLARATIONS) {
    KR_DS_Node* l_pcK = m_cNet.Graph()->GetNodeclass(KR_DS_PARAM)->NewElement(1);
    l_pcK->GetAttribute(wxT("Name"))->SetValueString(wxT("k"), false);
    m_pcParameterSets = ColNet::Table(l_pcK, wxT("ParameterList"));
    ColNet::SetRows(m_pcParameterSets, {{wxT("Main"), wxT("0.5")}, {wxT("Fast"), wxT("1.5")}});
  }
  // Two marking sets per place: the colour and the value of Main, then of Second.
  KR_DS_Node* Place(const wxString& p_sName, const wxString& p_sSet, const ds_test::Rows& p_vRows) {
    KR_DS_Node* l_pcPlace = m_cNet.Place(p_sName, p_sSet, p_vRows, KR_DS_CONTINUOUS_PLACE);
    KR_DS_ColListAttribute* l_pcTable = ColNet::Table(l_pcPlace, KR_DS_CPN_MARKINGLIST);
    const wxChar* l_apchLabels[] = {wxT("Main: Color(s)"), wxT("Main: Marking"), wxT("Second: Color(s)"),
                                    wxT("Second: Marking")};
    // Stops at the last column when the table has fewer than four.
    for (unsigned l_n = 0; l_n < l_pcTable->GetColCount() && l_n < 4; ++l_n) l_pcTable->SetColLabel(l_n, l_apchLabels[l_n]);
    return l_pcPlace;
  }
  // The rate is given once, under the predicate true, and is not split by colour.
  KR_DS_Node* Transition(const wxString& p_sName, const wxString& p_sRate, const wxString& p_sGuard = wxT("")) {
    return m_cNet.Transition(p_sName, p_sGuard, {{wxT("true"), p_sRate}}, KR_DS_CONTINUOUS_TRANS);
  }
  // The marking set is chosen in each place's own table, so every continuous place has to be
  // switched. p_nMarking counts sets, not columns: 1 means Second, although its cells are columns
  // 2 and 3.
  void ChooseSets(unsigned p_nMarking, unsigned p_nParameters) {
    KR_DS_Nodeclass* l_pcPlaces = m_cNet.Graph()->GetNodeclass(KR_DS_CONTINUOUS_PLACE);
    for (KR_DS_Node* l_pcPlace : *l_pcPlaces->GetElements())
      ColNet::Table(l_pcPlace, KR_DS_CPN_MARKINGLIST)->SetActiveColumn(p_nMarking);
    m_pcParameterSets->SetActiveList(p_nParameters);
  }
  // The value of k in the active set, 0.5 for Main and 1.5 for Fast. The unfolded run needs it as
  // a number because its plain net has no node k.
  double K() const { return m_pcParameterSets->GetActiveCellValueDouble(1); }

  ColNet m_cNet;
  KR_DS_ColListAttribute* m_pcParameterSets;
};

// A linear net, whose colours behave alike whatever their markings: P --x--> t (MassAction(k))
// --x--> Q, and Q --x--> u (rate 0.2*Q) --x--> P.
std::unique_ptr<DirNet> LinearNet() {
  // Both rates are linear, so the sums over the colours obey the same equations as one colour: P
  // changes by -k*P + 0.2*Q whether P is one cell or the total. That is why one column times 3 can
  // equal the unfolded sum. Main puts 2+1+3 = 6 in P and nothing in Q; Second puts 6+0+1 = 7 in P
  // and 3 in Q.
  auto l_pcNet = std::make_unique<DirNet>();
  KR_DS_Node* l_pcP = l_pcNet->Place(wxT("P"), wxT("C"),
                                     {{wxT("a"), wxT("2"), wxT("a"), wxT("6")},
                                      {wxT("b"), wxT("1"), wxT("b"), wxT("0")},
                                      {wxT("c"), wxT("3"), wxT("c"), wxT("1")}});
  KR_DS_Node* l_pcQ = l_pcNet->Place(wxT("Q"), wxT("C"),
                                     {{wxT("a"), wxT("0"), wxT("a"), wxT("1")},
                                      {wxT("b"), wxT("0"), wxT("b"), wxT("1")},
                                      {wxT("c"), wxT("0"), wxT("c"), wxT("1")}});
  KR_DS_Node* l_pcT = l_pcNet->Transition(wxT("t"), wxT("MassAction(k)"));
  KR_DS_Node* l_pcU = l_pcNet->Transition(wxT("u"), wxT("0.2*Q"));
  l_pcNet->m_cNet.Arc(l_pcP, l_pcT, wxT("x"));
  l_pcNet->m_cNet.Arc(l_pcT, l_pcQ, wxT("x"));
  l_pcNet->m_cNet.Arc(l_pcQ, l_pcU, wxT("x"));
  l_pcNet->m_cNet.Arc(l_pcU, l_pcP, wxT("x"));
  return l_pcNet;
}

// A net whose colours differ: A + B -> D per colour at MassAction(k), with other markings per
// colour. It conserves A + D and B + D.
std::unique_ptr<DirNet> BindingNet() {
  // The rate is a product, so averaging the colours changes it. With k = 0.5 the unfolded net
  // starts to make D at 0.5*(4*1 + 1*3 + 0.5*2) = 4, while three colours at the means 5.5/3 and 2
  // start at 0.5*3*(5.5/3)*2 = 5.5.
  auto l_pcNet = std::make_unique<DirNet>();
  KR_DS_Node* l_pcA = l_pcNet->Place(wxT("A"), wxT("C"),
                                     {{wxT("a"), wxT("4"), wxT("a"), wxT("1")},
                                      {wxT("b"), wxT("1"), wxT("b"), wxT("1")},
                                      {wxT("c"), wxT("0.5"), wxT("c"), wxT("1")}});
  KR_DS_Node* l_pcB = l_pcNet->Place(wxT("B"), wxT("C"),
                                     {{wxT("a"), wxT("1"), wxT("a"), wxT("1")},
                                      {wxT("b"), wxT("3"), wxT("b"), wxT("1")},
                                      {wxT("c"), wxT("2"), wxT("c"), wxT("1")}});
  KR_DS_Node* l_pcD = l_pcNet->Place(wxT("D"), wxT("C"),
                                     {{wxT("a"), wxT("0"), wxT("a"), wxT("0")},
                                      {wxT("b"), wxT("0"), wxT("b"), wxT("0")},
                                      {wxT("c"), wxT("0"), wxT("c"), wxT("0")}});
  KR_DS_Node* l_pcT = l_pcNet->Transition(wxT("t"), wxT("MassAction(k)"));
  l_pcNet->m_cNet.Arc(l_pcA, l_pcT, wxT("x"));
  l_pcNet->m_cNet.Arc(l_pcB, l_pcT, wxT("x"));
  l_pcNet->m_cNet.Arc(l_pcT, l_pcD, wxT("x"));
  return l_pcNet;
}

// A failed colouring is reported with its reason but does not end the test; the object is returned
// all the same.
std::unique_ptr<KR_DS_ColPN_Coloring> Colour(KR_DS_Graph* p_pcGraph) {
  auto l_pcColoring = std::make_unique<KR_DS_ColPN_Coloring>(p_pcGraph);
  EXPECT_TRUE(KR_DS_ColoredPNDirSimulation::ColourNet(*l_pcColoring)) << l_pcColoring->GetLastError();
  return l_pcColoring;
}

// p_nSteps must not be 0. An end of 4 in 8 steps gives a step of 0.5 and 9 result rows, as the
// start counts as a row too.
void SetInterval(krsim::Simulator& p_rcSim, double p_dEnd, unsigned p_nSteps) {
  p_rcSim.m_dOutputStart = 0;
  p_rcSim.m_dOutputEnd = p_dEnd;
  p_rcSim.m_dOutputStep = p_dEnd / p_nSteps;
}

// A simulator that does not initialise gives an empty matrix, which the row counts asserted in the
// tests then catch.
Matrix Run(krsim::ContinuousSimulator& p_rcSim) {
  if (!p_rcSim.Initialise(true)) return {};
  // Holds the time that the last step returned. The loop stops once that has passed the end or the
  // simulator is no longer running.
  double l_dTime = 0;
  while (p_rcSim.m_dOutputEnd >= l_dTime && p_rcSim.IsSimulationRunning()) l_dTime = p_rcSim.RunNextStep();
  return p_rcSim.GetResultMatrix();
}

// Tolerances far below the 1e-5 that the curves are compared with, so that the error of the
// integration does not hide or fake a difference. An option that the simulator does not have is
// skipped.
void Tight(krsim::Simulator& p_rcSim) {
  for (const char* l_pchOption : {"RelTol", "AbsTol"})
    if (krsim::Option* l_pcOption = p_rcSim.GetSimulatorOptions()->GetOption(wxString::FromAscii(l_pchOption)))
      l_pcOption->SetValue(wxT("1e-10"));
}

// The direct simulation as the dialog runs it: the colouring into the coloured solver, the
// columns folded per coloured place.
Matrix Direct(KR_DS_Graph* p_pcGraph, int p_nMethod, double p_dEnd, unsigned p_nSteps) {
  // release() hands the colouring over as a raw pointer, and the loader gets it back through
  // GetColoring. The simulation object is therefore declared before the loader and outlives it.
  KR_DS_ColoredPNDirSimulation l_cDirect(Colour(p_pcGraph).release());
  krsim::CVODECOL l_cSim(p_nMethod, p_nMethod);
  Tight(l_cSim);
  KR_DS_ColDirNetLoader l_cLoader(p_pcGraph, l_cDirect.GetColoring(), &l_cSim);
  // Parameters and places go in ahead of the transitions whose rates name them, and the arcs come
  // last because they name both a transition and a place.
  l_cLoader.LoadParameters();
  l_cLoader.LoadPlaces();
  l_cLoader.LoadTransitions();
  l_cLoader.LoadConnections();
  EXPECT_TRUE(l_cLoader.IsComplete()) << l_cLoader.GetLastError();
  // The interval has to be set before Run, which initialises the simulator and reads the end time.
  SetInterval(l_cSim, p_dEnd, p_nSteps);
  Matrix l_vvColored;
  // Turns the solver's one column per coloured place into the total over its colours, the quantity
  // that Unfolded returns as well.
  l_cDirect.GetColPlaceResults(Run(l_cSim), l_vvColored);
  return l_vvColored;
}

// The text with every whole word p_sName replaced.
wxString ReplaceName(const wxString& p_sText, const wxString& p_sName, const wxString& p_sBy) {
  // Letters, digits and the underscore form words. Characters outside ASCII count as word
  // boundaries.
  auto l_fWord = [](wxUniChar p_c) { return p_c == wxT('_') || (p_c < 128 && wxIsalnum(p_c)); };
  wxString l_sOut;
  // Neither branch leaves l_n where it is as long as p_sName is not empty, which the caller has to
  // ensure. Replacing k by 0.5 in "k*P_k+k1" gives "0.5*P_k+k1": the second k follows an
  // underscore and the third is followed by a digit.
  for (size_t l_n = 0; l_n < p_sText.length();) {
    // The preceding character is taken from the input and not from the output, so inserted text is
    // never searched again.
    const bool l_bStart = l_n == 0 || !l_fWord(p_sText[l_n - 1]);
    const size_t l_nEnd = l_n + p_sName.length();
    if (l_bStart && p_sText.compare(l_n, p_sName.length(), p_sName) == 0 &&
        (l_nEnd >= p_sText.length() || !l_fWord(p_sText[l_nEnd]))) {
      l_sOut << p_sBy;
      l_n = l_nEnd;
    } else {
      l_sOut << p_sText[l_n++];
    }
  }
  return l_sOut;
}

// The unfolding of the net written as a plain continuous net (parameters by their values),
// simulated through the plain loader, its places summed per coloured place.
Matrix Unfolded(KR_DS_Graph* p_pcGraph, double p_dK, int p_nMethod, double p_dEnd, unsigned p_nSteps) {
  // Collects the reports of the unfolding, so that a failure can print them.
  KR_CPN_ErrorSink::Recorder l_cRecorder;
  bool l_bUnfolded = false;
  std::unique_ptr<KR_DS_ColPN_Unfolding> l_pcHolder = ds_test::BuiltIn(p_pcGraph, 1, false, &l_bUnfolded);
  EXPECT_TRUE(l_bUnfolded) << cpn_test::Reports(l_cRecorder);
  if (!l_bUnfolded) return {};
  // Declared before the graph that refers to it, so that it is destroyed after the graph.
  KR_DS_ContinuousPed l_cClass;
  KR_DS_Graph l_cPlain(&l_cClass);
  std::vector<KR_DS_Node*> l_vPlaces;
  std::vector<KR_DS_Node*> l_vTransitions;
  const std::vector<double> l_adMarking = *l_pcHolder->GetCurCPNMarking();
  // Places are created in the holder's order. The arcs index l_vPlaces by the holder's positions,
  // and the folding at the end takes the result columns in the same order.
  for (size_t l_n = 0; l_n < l_pcHolder->m_msPlaceNames.size(); ++l_n) {
    KR_DS_Node* l_pcPlace = l_cPlain.GetNodeclass(KR_DS_CONTINUOUS_PLACE)->NewElement(1);
    l_pcPlace->GetAttribute(wxT("Name"))->SetValueString(l_pcHolder->m_msPlaceNames[l_n], false);
    // 17 significant digits bring a double back unchanged from its text.
    l_pcPlace->GetAttribute(wxT("Marking"))->SetValueString(wxString::Format(wxT("%.17g"), l_adMarking[l_n]), true);
    l_vPlaces.push_back(l_pcPlace);
  }
  const std::vector<wxString> l_asRates = *l_pcHolder->GetCurRateFunction();
  for (size_t l_n = 0; l_n < l_pcHolder->m_msTransitionNames.size(); ++l_n) {
    KR_DS_Node* l_pcTransition = l_cPlain.GetNodeclass(KR_DS_CONTINUOUS_TRANS)->NewElement(1);
    l_pcTransition->GetAttribute(wxT("Name"))->SetValueString(l_pcHolder->m_msTransitionNames[l_n], false);
    wxString l_sRate = l_asRates[l_n];
    // The plain net gets no parameter node, so k is written out as its value. Only whole words are
    // replaced, which keeps names that merely contain a k.
    l_sRate = ReplaceName(l_sRate, wxT("k"), wxString::Format(wxT("%.17g"), p_dK));
    auto* l_pcFunctions = dynamic_cast<KR_DS_ColListAttribute*>(l_pcTransition->GetAttribute(wxT("FunctionList")));
    // The rate goes into the active row, column 1 being the function and column 0 the name of its
    // set.
    l_pcFunctions->SetCell(l_pcFunctions->GetActiveList(), 1, l_sRate);
    l_vTransitions.push_back(l_pcTransition);
  }
  // The edge is created without graphics and tied to its nodes by SetNodes. An ASSERT in here
  // leaves only the lambda, so the remaining arcs are still made.
  auto l_fArc = [&l_cPlain](KR_DS_Node* p_pcFrom, KR_DS_Node* p_pcTo, const KR_CPN_ContinuousArc& p_rcArc) {
    KR_DS_Edge* l_pcEdge = l_cPlain.GetEdgeclass(p_rcArc.m_sArcType)->NewElement(1, nullptr, nullptr);
    ASSERT_NE(nullptr, l_pcEdge->SetNodes(p_pcFrom, p_pcTo));
    l_pcEdge->GetAttribute(wxT("Multiplicity"))->SetValueString(p_rcArc.m_sMultiplicity, false);
  };
  // The positions in the arcs are indexes into the holder's place and transition lists, which the
  // two node vectors mirror.
  for (const KR_CPN_ContinuousArc& l_rcArc : l_pcHolder->m_vInputArcs)
    l_fArc(l_vPlaces[size_t(l_rcArc.m_nPlacePos)], l_vTransitions[size_t(l_rcArc.m_nTransPos)], l_rcArc);
  // The ends are swapped here: output arcs run from the transition to the place.
  for (const KR_CPN_ContinuousArc& l_rcArc : l_pcHolder->m_vOutputArcs)
    l_fArc(l_vTransitions[size_t(l_rcArc.m_nTransPos)], l_vPlaces[size_t(l_rcArc.m_nPlacePos)], l_rcArc);

  // Method and tolerances are the same as in Direct, which leaves the net as the thing that
  // differs between the two runs.
  krsim::CVODEContinuous l_cSim(p_nMethod, p_nMethod);
  Tight(l_cSim);
  KR_DS_ContinuousNetLoader l_cLoader(&l_cPlain, &l_cSim);
  l_cLoader.LoadParameters();
  l_cLoader.LoadPlaces();
  l_cLoader.LoadTransitions();
  l_cLoader.LoadConnections();
  EXPECT_TRUE(l_cLoader.IsComplete()) << l_cLoader.GetLastError();
  SetInterval(l_cSim, p_dEnd, p_nSteps);
  Matrix l_vvColored;
  // Adds up the columns in each coloured place's interval. At the start of LinearNet with Main,
  // the cells 2, 1 and 3 of P become 6.
  KR_DS_ColoredPNSimulation::Fold(Run(l_cSim), l_pcHolder->m_msColoredPlaceNames.size(),
                                  l_pcHolder->m_mnColPlaceIntervals, l_vvColored);
  return l_vvColored;
}

// The size checks keep the indexes in range. Two empty matrices would pass as equal, and an ASSERT
// here does not stop the caller, so callers assert the row count themselves first.
void ExpectNear(const Matrix& p_vvDirect, const Matrix& p_vvUnfolded, double p_dTolerance) {
  ASSERT_EQ(p_vvDirect.size(), p_vvUnfolded.size());
  for (size_t l_nRow = 0; l_nRow < p_vvDirect.size(); ++l_nRow) {
    ASSERT_EQ(p_vvDirect[l_nRow].size(), p_vvUnfolded[l_nRow].size());
    for (size_t l_n = 0; l_n < p_vvDirect[l_nRow].size(); ++l_n)
      EXPECT_NEAR(p_vvDirect[l_nRow][l_n], p_vvUnfolded[l_nRow][l_n], p_dTolerance) << "row " << l_nRow << " place " << l_n;
  }
}

TEST(CpnDirFolding, EachColumnCountsOncePerColourItStandsFor) {
  KR_CPN_ErrorSink::Recorder l_cRecorder;
  std::unique_ptr<DirNet> l_pcNet = LinearNet();
  KR_DS_ColoredPNDirSimulation l_cDirect(Colour(l_pcNet->m_cNet.Graph()).release());
  // P over three colours, Q over three: the column times 3; the transitions as they are.
  Matrix l_vvPlaces;
  // Row by row: 2 becomes 6, 1.5 becomes 4.5 and 0.5 becomes 1.5.
  l_cDirect.GetColPlaceResults({{2, 0}, {1.5, 0.5}}, l_vvPlaces);
  EXPECT_EQ(l_vvPlaces, (Matrix{{6, 0}, {4.5, 1.5}}));
  Matrix l_vvTransitions;
  l_cDirect.GetColTransResults({{0.25, 0.75}}, l_vvTransitions);
  EXPECT_EQ(l_vvTransitions, (Matrix{{0.25, 0.75}}));
  // l_vvPlaces still holds the two rows from above, so this also shows that the output is cleared
  // and not appended to.
  l_cDirect.GetColPlaceResults({}, l_vvPlaces);
  EXPECT_TRUE(l_vvPlaces.empty());
  // A short row adds nothing beyond its end.
  l_cDirect.GetColPlaceResults({{1}}, l_vvPlaces);
  EXPECT_EQ(l_vvPlaces, (Matrix{{3, 0}}));
  // The label joins the place and its colour set.
  EXPECT_EQ(l_cDirect.PlaceLabel(0), wxT("P__C"));

  korvel_test::LogCapture l_cLog;
  // Without a colouring, loading fails with a log entry, while folding still has to cope.
  KR_DS_ColoredPNDirSimulation l_cNone(nullptr);
  EXPECT_FALSE(l_cNone.LoadColoringData());
  EXPECT_TRUE(l_cLog.Contains("unexpected error, cannot locate the Colored Net"));
  l_cNone.GetColPlaceResults({{1, 2}}, l_vvPlaces);
  // One row without columns, not an empty matrix: the number of rows is kept although there are no
  // places to fill them.
  EXPECT_EQ(l_vvPlaces, (Matrix{{}}));
}

TEST(CpnDirFolding, APreparationThatFailsKeepsTheColouringInUse) {
  KR_CPN_ErrorSink::Recorder l_cRecorder;
  std::unique_ptr<DirNet> l_pcNet = LinearNet();
  KR_DS_ColoredPNDirSimulation l_cDirect(Colour(l_pcNet->m_cNet.Graph()).release());
  // Kept to compare addresses, which shows that the failed preparation did not put another
  // colouring in its place.
  KR_DS_ColPN_Coloring* l_pcBefore = l_cDirect.GetColoring();
  // A place whose colour set is not declared: the net cannot be coloured any more.
  l_pcNet->Place(wxT("Z"), wxT("Undeclared"), {{wxT("a"), wxT("1")}});
  wxString l_sReason;
  EXPECT_FALSE(l_cDirect.PrepareColoringAnew(&l_sReason));
  EXPECT_FALSE(l_sReason.IsEmpty());
  EXPECT_EQ(l_cDirect.GetColoring(), l_pcBefore);
  Matrix l_vvPlaces;
  // Still folds by the old colouring: two columns times 3, and none for Z.
  l_cDirect.GetColPlaceResults({{1, 1}}, l_vvPlaces);
  EXPECT_EQ(l_vvPlaces, (Matrix{{3, 3}}));
}

TEST(CpnDirLoader, TheColouringReachesTheSolverByName) {
  KR_CPN_ErrorSink::Recorder l_cRecorder;
  std::unique_ptr<DirNet> l_pcNet = LinearNet();
  // Equal and reset arcs never reach the solver; a weight that is no number goes as text.
  KR_DS_Node* l_pcP = l_pcNet->m_cNet.Graph()->GetNodeclass(KR_DS_CONTINUOUS_PLACE)->GetElements()->front();
  // v has a read arc from P and an ordinary arc of weight 2 back to it, so both kinds are seen on
  // one transition.
  KR_DS_Node* l_pcV = l_pcNet->Transition(wxT("v"), wxT("1"));
  l_pcNet->m_cNet.Arc(l_pcP, l_pcV, wxT("x"), KR_DS_READ_EDGE);
  l_pcNet->m_cNet.Arc(l_pcV, l_pcP, wxT("2`x"));
  std::unique_ptr<KR_DS_ColPN_Coloring> l_pcColoring = Colour(l_pcNet->m_cNet.Graph());
  // Takes the place of a solver and keeps each call as text, so what is checked is what the loader
  // sends and not what a solver makes of it.
  ds_test::RecordingLoad l_cTarget;
  KR_DS_ColDirNetLoader l_cLoader(l_pcNet->m_cNet.Graph(), l_pcColoring.get(), l_cTarget);
  l_cLoader.LoadParameters();
  l_cLoader.LoadPlaces();
  l_cLoader.LoadTransitions();
  l_cLoader.LoadConnections();
  EXPECT_TRUE(l_cLoader.IsComplete());
  // The calls are compared in order, so a loader that sends the same calls in another sequence
  // fails too. P starts at 2, the mean of 2, 1 and 3, and MassAction(k) arrives multiplied out as
  // k * P. The read arc of v comes last although it was added before the arc back, and has a 3
  // where the ordinary input arcs have a 2.
  const std::vector<std::string> l_asExpected = {
      "SetParameterNames(k)",
      "SetParameterValues(0.5)",
      "SetPlaceCount(2)",
      "SetPlaceNames(P Q)",
      "SetInitialMarking(2 0)",
      "SetFixedPlaces(00)",
      "ClearTransitions()",
      "SetTransitionCount(3)",
      "AddTransition(t, (k * P), 2)",
      "AddTransition(u, (0.2 * Q), 2)",
      "AddTransition(v, 1, 2)",
      "ClearPreArcs()",
      "ClearPostArcs()",
      "AddPreArcConstant(t, P, 2, 1)",
      "AddPostArcConstant(t, Q, 1)",
      "AddPreArcConstant(u, Q, 2, 1)",
      "AddPostArcConstant(u, P, 1)",
      "AddPostArcConstant(v, P, 2)",
      "AddPreArcConstant(v, P, 3, 1)",
  };
  EXPECT_EQ(l_cTarget.m_asCalls, l_asExpected);
  EXPECT_EQ(l_cLoader.GetPlaceNames(), (std::vector<wxString>{wxT("P"), wxT("Q")}));
  // The map gives the position in loading order: t is 0, u is 1 and v is 2.
  EXPECT_EQ(l_cLoader.GetTransitionMap().at(wxT("u")), 1u);
}

// One net coloured and unfolded: the direct analyser over the direct run's columns and the
// unfolded analyser over the unfolded run in which every colour of a place holds that column.
TEST(CpnDirAnalyzer, BothAnalysersAgreeOnAColouringThatMatchesAnUnfolding) {
  KR_CPN_ErrorSink::Recorder l_cRecorder;
  DirNet l_cNet;
  // No solver runs in this test. The traces are written by hand below, so the values here are not
  // what the variables are computed from.
  KR_DS_Node* l_pcP = l_cNet.Place(wxT("p"), wxT("N"), {{wxT("1"), wxT("1")}});
  KR_DS_Node* l_pcQ = l_cNet.Place(wxT("q"), wxT("N"), {{wxT("1"), wxT("1")}});
  KR_DS_Node* l_pcT = l_cNet.Transition(wxT("t"), wxT("MassAction(k)"));
  l_cNet.m_cNet.Arc(l_pcP, l_pcT, wxT("n"));
  l_cNet.m_cNet.Arc(l_pcT, l_pcQ, wxT("n"));
  KR_DS_Metadataclass* l_pcClass = l_cNet.m_cNet.Graph()->GetMetadataclass(KR_DS_CPN_AUXILIARVARIABLESCLASS);
  ASSERT_NE(l_pcClass, nullptr);
  // The class may have no declaration yet; the table belongs to one, so it is created when
  // missing.
  if (l_pcClass->GetElements()->empty()) l_pcClass->NewElement(1);
  auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(
      l_pcClass->GetElements()->front()->GetAttribute(wxT("AuxiliaryVariableList")));
  ASSERT_NE(l_pcTable, nullptr);
  // The first variable picks colours by value from both places, while the other two pick cells by
  // the number of marked neighbours.
  ColNet::SetRows(l_pcTable, {{wxT("odd"), wxT("p,q"), wxT("SUM"), wxT("n=1|n=3"), wxT("")},
                              {wxT("lonely"), wxT("p"), wxT("SUM"), wxT("Neighbor1D()=2"), wxT("")},
                              {wxT("two"), wxT("q"), wxT("SUM"), wxT("Neighbor1D()>=1"), wxT("")}});

  bool l_bUnfolded = false;
  std::unique_ptr<KR_DS_ColPN_Unfolding> l_pcHolder = ds_test::BuiltIn(l_cNet.m_cNet.Graph(), 1, false, &l_bUnfolded);
  ASSERT_TRUE(l_bUnfolded) << cpn_test::Reports(l_cRecorder);
  std::unique_ptr<KR_DS_ColPN_Coloring> l_pcColoring = Colour(l_cNet.m_cNet.Graph());
  // The intervals are keyed by coloured place, and that key also indexes the columns of
  // l_vvDirect. The copying below is right only when both sides list the places in the same order.
  ASSERT_EQ(l_pcColoring->m_msColoredPlaceNames, l_pcHolder->m_msColoredPlaceNames);

  // p and q by point: empty, then marked, then q only.
  const Matrix l_vvDirect = {{0, 0}, {0.5, 2}, {0.0000005, 1}};
  Matrix l_vvUnfoldedTrace(l_vvDirect.size(), std::vector<double>(l_pcHolder->m_msPlaceNames.size(), 0.0));
  // Copies each coloured column into all its instances, with both ends of the interval included.
  // The second row becomes 0.5 in the three cells of p and 2 in the three cells of q.
  for (size_t l_nRow = 0; l_nRow < l_vvDirect.size(); ++l_nRow)
    for (const auto& l_rInterval : l_pcHolder->m_mnColPlaceIntervals)
      for (int32_t l_n = l_rInterval.second.m_nLow; l_n <= l_rInterval.second.m_nHigh; ++l_n)
        l_vvUnfoldedTrace[l_nRow][size_t(l_n)] = l_vvDirect[l_nRow][size_t(l_rInterval.first)];

  Matrix l_vvFromUnfolded, l_vvFromDirect;
  std::vector<wxString> l_vsUnfoldedNames, l_vsDirectNames;
  // The analysers take the traces and result vectors by address, so these are declared first and
  // outlive them.
  KR_DS_ColTraceAnalyzer l_cUnfolded(l_pcHolder.get(), &l_vvUnfoldedTrace, &l_vvFromUnfolded, &l_vsUnfoldedNames);
  ASSERT_TRUE(l_cUnfolded.Compute());
  KR_DS_DColTraceAnalyzer l_cDirect(l_pcColoring.get(), &l_vvDirect, &l_vvFromDirect, &l_vsDirectNames);
  ASSERT_TRUE(l_cDirect.Compute());
  // The direct analyser spreads its columns over the colours by itself and has to arrive at the
  // trace built by hand above.
  EXPECT_EQ(l_cDirect.GetColorTrace(), l_vvUnfoldedTrace);
  EXPECT_EQ(l_cDirect.GetInstanceColors(), l_pcHolder->m_msPlaceColors);
  EXPECT_EQ(l_vsDirectNames, (std::vector<wxString>{wxT("odd"), wxT("lonely"), wxT("two")}));
  EXPECT_EQ(l_vsDirectNames, l_vsUnfoldedNames);
  EXPECT_EQ(l_vvFromDirect, l_vvFromUnfolded);
  // Two of three colours of both places; on a fully marked line of three only the middle
  // cell has two neighbours; p's cells below the threshold are not marked.
  ASSERT_EQ(l_vvFromDirect.size(), 3u);
  EXPECT_EQ(l_vvFromDirect[0], (std::vector<double>{0, 0, 0}));
  // The variable odd adds the values for n = 1 and n = 3: 2*0.5 + 2*2 = 5. The neighbour variables
  // count cells instead of adding values, so lonely gives 1 for the middle cell of p and two gives
  // 3, not 6, for q.
  EXPECT_EQ(l_vvFromDirect[1], (std::vector<double>{5, 1, 3}));
  // 2*0.0000005 + 2*1. The threshold matters to the neighbour count only; a plain sum still
  // includes the tiny cells.
  EXPECT_NEAR(l_vvFromDirect[2][0], 2.000001, 1e-12);
  EXPECT_EQ(l_vvFromDirect[2][1], 0);
  EXPECT_EQ(l_vvFromDirect[2][2], 3);
}

// The parameter is the method number handed to both solvers, 2 for BDF and 1 for ADAMS.
class CpnDirSimulation : public ::testing::TestWithParam<int> {};

TEST_P(CpnDirSimulation, TheDirectCurvesAreTheUnfoldedSumsWhereTheColoursBehaveAlike) {
  KR_CPN_ErrorSink::Recorder l_cRecorder;
  std::unique_ptr<DirNet> l_pcNet = LinearNet();
  const double l_dTolerance = 1e-5;
  // The net is reused from round to round, so each round has to choose both of its sets.
  for (const auto& l_rSets : {std::pair<unsigned, unsigned>{0, 0}, {1, 0}, {1, 1}}) {
    SCOPED_TRACE(::testing::Message() << "marking set " << l_rSets.first << ", parameter set " << l_rSets.second);
    l_pcNet->ChooseSets(l_rSets.first, l_rSets.second);
    const Matrix l_vvDirect = Direct(l_pcNet->m_cNet.Graph(), GetParam(), 4, 8);
    // K() is read after ChooseSets, so the number written into the plain rates matches the set
    // that the direct run loads.
    const Matrix l_vvUnfolded = Unfolded(l_pcNet->m_cNet.Graph(), l_pcNet->K(), GetParam(), 4, 8);
    // Rules out a run that failed and returned no rows before front() and back() are used.
    ASSERT_EQ(l_vvDirect.size(), 9u) << cpn_test::Reports(l_cRecorder);
    ExpectNear(l_vvDirect, l_vvUnfolded, l_dTolerance);
    // The marking set in use: 6 (Main) or 7 (Second) in P at the start, all of it conserved.
    const double l_dTotal = l_rSets.first == 0 ? 6 : 10;
    // Second starts with 7 in P and 3 in Q, hence 10. Nothing has been integrated in the first
    // row, so the bound is tighter there than at the end.
    EXPECT_NEAR(l_vvDirect.front()[0] + l_vvDirect.front()[1], l_dTotal, 1e-9);
    EXPECT_NEAR(l_vvDirect.back()[0] + l_vvDirect.back()[1], l_dTotal, l_dTolerance);
  }
}

TEST_P(CpnDirSimulation, WhereTheColoursDifferTheDirectCurveStartsAtTheSumAndConservesWhatTheNetDoes) {
  KR_CPN_ErrorSink::Recorder l_cRecorder;
  std::unique_ptr<DirNet> l_pcNet = BindingNet();
  const Matrix l_vvDirect = Direct(l_pcNet->m_cNet.Graph(), GetParam(), 3, 6);
  const Matrix l_vvUnfolded = Unfolded(l_pcNet->m_cNet.Graph(), l_pcNet->K(), GetParam(), 3, 6);
  ASSERT_EQ(l_vvDirect.size(), 7u) << cpn_test::Reports(l_cRecorder);
  ASSERT_EQ(l_vvUnfolded.size(), 7u);
  // Only the first row is compared between the runs: 5.5 in A, 6 in B and none in D. After that
  // the curves may part.
  for (size_t l_n = 0; l_n < 3; ++l_n) EXPECT_NEAR(l_vvDirect[0][l_n], l_vvUnfolded[0][l_n], 1e-12);
  for (const Matrix* l_pvv : {&l_vvDirect, &l_vvUnfolded})
    for (const std::vector<double>& l_rvRow : *l_pvv) {
      // Each firing turns one A and one B into one D, so A + D stays at 4+1+0.5 = 5.5 and B + D at
      // 1+3+2 = 6 in both runs.
      EXPECT_NEAR(l_rvRow[0] + l_rvRow[2], 5.5, 1e-5);
      EXPECT_NEAR(l_rvRow[1] + l_rvRow[2], 6, 1e-5);
    }
  // The colours do differ: the two simulations part on the way.
  EXPECT_GT(std::fabs(l_vvDirect.back()[2] - l_vvUnfolded.back()[2]), 1e-3);
}

INSTANTIATE_TEST_SUITE_P(BdfAndAdams, CpnDirSimulation, ::testing::Values(2, 1),
                         [](const ::testing::TestParamInfo<int>& p_rInfo) {
                           // Names the instances in the test output. Names must be unique within a
                           // suite, so a third method would need a name of its own here.
                           return std::string(p_rInfo.param == 2 ? "BDF" : "ADAMS");
                         });

}  // namespace
