// The direct simulation of coloured continuous nets below its dialog: the folding of the
// solver's columns, the loading of the net's instances into a solver, the auxiliary variables
// over a direct run against those over an unfolded one, the direct solver against the unfolded
// net simulated as a plain continuous net, summed per coloured place, and seeded random nets
// (several predicates per transition, guards, product colour sets) against their mass-action
// equations written out and integrated here.
#include <gtest/gtest.h>


#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "../../ColCheckNets.h"
#include "../CpnFixtures.h"
#include "LogCapture.h"
#include "../../RecordingLoad.h"
#include "../../UnfoldNets.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"
#include "kr_ds/extensions/colpn/simulation/KR_DS_ColDirNetLoader.h"
#include "kr_ds/extensions/colpn/simulation/KR_DS_ColPN_Coloring.h"
#include "kr_ds/extensions/colpn/simulation/KR_DS_ColTraceAnalyzer.h"
#include "kr_ds/extensions/colpn/simulation/KR_DS_ColoredPNDirSimulation.h"
#include "kr_ds/extensions/colpn/simulation/KR_DS_DColTraceAnalyzer.h"
#include "kr_ds/netclasses/KR_DS_ColCPN.h"
#include "kr_ds/netclasses/KR_DS_ContinuousPed.h"
#include "kr_ds/simulation/KR_DS_ContinuousNetLoader.h"
#include "krsim/CVODEContinuous.h"

namespace {

using ds_test::ColNet;
// One row per output point. The columns are places or transitions, either one per colour as a
// solver returns them or one per coloured place after folding.
typedef std::vector<std::vector<double>> Matrix;

// RandomNet repeats these sets by hand: g_apchC, the loops over three x and n from 1 to 3, and the
// names in Build must agree with the text here.
const char* const DECLARATIONS = R"(
    colorset: C | enum | a,b,c
    colorset: N | int | 1-3
    compound: CN | product | C,N
    variable: x | C
    variable: n | N
)";

// Coloured continuous nets over C = {a, b, c} (and N = 1..3), the rate constant a "Parameter"
// node k with the sets Main (0.5) and Fast (1.5), and the marking sets Main and Second.
struct DirNet {
  // k gets two named rows and no formula, so a rate such as MassAction(k) follows whichever row is
  // active when the net is loaded. The table pointer is kept for ChooseSets and K.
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
    // The cells of a row come in pairs of colour and value, one pair per marking set, and the
    // labels follow that order.
    const wxChar* l_apchLabels[] = {wxT("Main: Color(s)"), wxT("Main: Marking"), wxT("Second: Color(s)"),
                                    wxT("Second: Marking")};
    // Bounded by the table as well as by the four labels, because a row of two cells, as for place
    // Z further down, fills a single marking set.
    for (unsigned l_n = 0; l_n < l_pcTable->GetColCount() && l_n < 4; ++l_n) l_pcTable->SetColLabel(l_n, l_apchLabels[l_n]);
    return l_pcPlace;
  }
  // The single predicate "true" gives each binding the same rate text, so just the guard can tell
  // bindings apart.
  KR_DS_Node* Transition(const wxString& p_sName, const wxString& p_sRate, const wxString& p_sGuard = wxT("")) {
    return m_cNet.Transition(p_sName, p_sGuard, {{wxT("true"), p_sRate}}, KR_DS_CONTINUOUS_TRANS);
  }
  // Both arguments count from 0: marking 0 is Main and 1 is Second, parameters 0 is Main and 1 is
  // Fast. The marking set is switched in all places at once, so each place needs a row layout that
  // has the chosen set.
  void ChooseSets(unsigned p_nMarking, unsigned p_nParameters) {
    KR_DS_Nodeclass* l_pcPlaces = m_cNet.Graph()->GetNodeclass(KR_DS_CONTINUOUS_PLACE);
    for (KR_DS_Node* l_pcPlace : *l_pcPlaces->GetElements())
      ColNet::Table(l_pcPlace, KR_DS_CPN_MARKINGLIST)->SetActiveColumn(p_nMarking);
    m_pcParameterSets->SetActiveList(p_nParameters);
  }
  // Cell 1 of the active row, 0.5 for Main and 1.5 for Fast. Unfolded writes this number into the
  // rates, so it has to be read after ChooseSets.
  double K() const { return m_pcParameterSets->GetActiveCellValueDouble(1); }

  ColNet m_cNet;
  // Borrowed from the node k inside m_cNet and not deleted here, so it is good only as long as the
  // net is.
  KR_DS_ColListAttribute* m_pcParameterSets;
};

// A linear net, whose colours behave alike whatever their markings: P --x--> t (MassAction(k))
// --x--> Q, and Q --x--> u (rate 0.2*Q) --x--> P.
std::unique_ptr<DirNet> LinearNet() {
  // Main puts 2+1+3 = 6 into P and nothing into Q; Second puts 6+0+1 = 7 into P and 3 into Q. Each
  // firing moves one unit of one colour, so the totals 6 and 10 stay constant, which the
  // simulation test relies on.
  auto l_pcNet = std::make_unique<DirNet>();
  KR_DS_Node* l_pcP = l_pcNet->Place(wxT("P"), wxT("C"),
                                     {{wxT("a"), wxT("2"), wxT("a"), wxT("6")},
                                      {wxT("b"), wxT("1"), wxT("b"), wxT("0")},
                                      {wxT("c"), wxT("3"), wxT("c"), wxT("1")}});
  KR_DS_Node* l_pcQ = l_pcNet->Place(wxT("Q"), wxT("C"),
                                     {{wxT("a"), wxT("0"), wxT("a"), wxT("1")},
                                      {wxT("b"), wxT("0"), wxT("b"), wxT("1")},
                                      {wxT("c"), wxT("0"), wxT("c"), wxT("1")}});
  // The two transitions use the two ways to write a rate: a mass-action call on the parameter, and
  // a formula that names the coloured place and has to be resolved to the instance of the bound
  // colour.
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
  // The markings are chosen so that folding before the rates are computed would show. At the start
  // the rates by colour add up to 0.5*(4*1 + 1*3 + 0.5*2) = 4, while the folded totals 5.5 and 6
  // would give 0.5*33 = 16.5.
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

// A failed colouring is reported but still returned, as the expectation does not stop the test.
// Callers hand the result over with release() to a direct simulation, or keep it and lend the
// pointer.
std::unique_ptr<KR_DS_ColPN_Coloring> Colour(KR_DS_Graph* p_pcGraph) {
  auto l_pcColoring = std::make_unique<KR_DS_ColPN_Coloring>(p_pcGraph);
  EXPECT_TRUE(KR_DS_ColoredPNDirSimulation::ColourNet(*l_pcColoring)) << l_pcColoring->GetLastError();
  return l_pcColoring;
}

// The start is a point too, so p_nSteps steps give p_nSteps + 1 rows: an end of 4 with 8 steps
// means a step of 0.5 and 9 rows. p_nSteps must not be 0.
void SetInterval(krsim::Simulator& p_rcSim, double p_dEnd, unsigned p_nSteps) {
  p_rcSim.m_dOutputStart = 0;
  p_rcSim.m_dOutputEnd = p_dEnd;
  p_rcSim.m_dOutputStep = p_dEnd / p_nSteps;
}

// An initialisation that fails gives a matrix without rows instead of a test failure, so the tests
// check the row count before they look at values.
Matrix Run(krsim::ContinuousSimulator& p_rcSim) {
  if (!p_rcSim.Initialise(true)) return {};
  // Time starts at 0 and the end is included in the comparison, so the solver is still asked for a
  // step when it stands exactly on the end. IsSimulationRunning ends the loop when the solver
  // stops early.
  double l_dTime = 0;
  while (p_rcSim.m_dOutputEnd >= l_dTime && p_rcSim.IsSimulationRunning()) l_dTime = p_rcSim.RunNextStep();
  return p_rcSim.GetResultMatrix();
}

// The curves of two separate integrations are compared to about 1e-5, so the error of each has to
// lie far below that. An option the solver does not have is skipped.
void Tight(krsim::Simulator& p_rcSim) {
  for (const char* l_pchOption : {"RelTol", "AbsTol"})
    if (krsim::Option* l_pcOption = p_rcSim.GetSimulatorOptions()->GetOption(wxString::FromAscii(l_pchOption)))
      l_pcOption->SetValue(wxT("1e-10"));
}

// The direct simulation as the dialog runs it: the colouring into the coloured solver, the
// columns folded per coloured place.
Matrix Direct(KR_DS_Graph* p_pcGraph, int p_nMethod, double p_dEnd, unsigned p_nSteps) {
  // The simulation takes over the colouring. It has to outlive the loader, which works on the
  // instances it hands out, and it is needed again at the end to fold the result.
  KR_DS_ColoredPNDirSimulation l_cDirect(Colour(p_pcGraph).release());
  krsim::CVODECOL l_cSim(p_nMethod, p_nMethod);
  Tight(l_cSim);
  EXPECT_NE(l_cDirect.GetInstances(), nullptr);
  KR_DS_ColDirNetLoader l_cLoader(p_pcGraph, l_cDirect.GetInstances(), &l_cSim);
  // Parameters and places go in before the transitions whose rates name them, and the connections
  // between places and transitions come last. The loaders in this file are all driven in this
  // order.
  l_cLoader.LoadParameters();
  l_cLoader.LoadPlaces();
  l_cLoader.LoadTransitions();
  l_cLoader.LoadConnections();
  EXPECT_TRUE(l_cLoader.IsComplete()) << l_cLoader.GetLastError();
  SetInterval(l_cSim, p_dEnd, p_nSteps);
  Matrix l_vvColored;
  // The solver's columns are one per colour; for the linear net this turns six columns into two, P
  // and Q.
  l_cDirect.GetColPlaceResults(Run(l_cSim), l_vvColored);
  return l_vvColored;
}

// The text with every whole word p_sName replaced.
wxString ReplaceName(const wxString& p_sText, const wxString& p_sName, const wxString& p_sBy) {
  // Only ASCII letters, digits and the underscore belong to a word. Replacing k by 0.5 turns
  // MassAction(k) into MassAction(0.5) but leaves k_a or rank as they are.
  auto l_fWord = [](wxUniChar p_c) { return p_c == wxT('_') || (p_c < 128 && wxIsalnum(p_c)); };
  wxString l_sOut;
  // The loop header does not advance: a match jumps past the whole name, anything else copies one
  // character. p_sName must not be empty, since an empty match would leave l_n where it is.
  for (size_t l_n = 0; l_n < p_sText.length();) {
    // The character before is taken from the source text, not from the output, so text already put
    // in has no influence on later matches.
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
  // Created before the unfolding starts, so that what is reported on the way can be printed with a
  // failure.
  KR_CPN_ErrorSink::Recorder l_cRecorder;
  bool l_bUnfolded = false;
  std::unique_ptr<KR_DS_ColPN_Unfolding> l_pcHolder = ds_test::BuiltIn(p_pcGraph, 1, false, &l_bUnfolded);
  EXPECT_TRUE(l_bUnfolded) << cpn_test::Reports(l_cRecorder);
  // The expectation above only records the failure, and the ASSERT macros cannot be used in a
  // function that returns a value, so the way out is written by hand.
  if (!l_bUnfolded) return {};
  const KR_DS_UnfoldedNet& l_rcNet = l_pcHolder->GetUnfolded();
  // Declared before the graph that is given its address, so that it is destroyed after the graph.
  KR_DS_ContinuousPed l_cClass;
  KR_DS_Graph l_cPlain(&l_cClass);
  std::vector<KR_DS_Node*> l_vPlaces;
  std::vector<KR_DS_Node*> l_vTransitions;
  // The marking, the place names and the node vector share one index, the position of the instance
  // in the unfolded net. The arcs further down refer to places by that position.
  const std::vector<double> l_adMarking = *l_pcHolder->GetUnfolded().GetCurCPNMarking();
  for (size_t l_n = 0; l_n < l_rcNet.m_msPlaceNames.size(); ++l_n) {
    KR_DS_Node* l_pcPlace = l_cPlain.GetNodeclass(KR_DS_CONTINUOUS_PLACE)->NewElement(1);
    l_pcPlace->GetAttribute(wxT("Name"))->SetValueString(l_rcNet.m_msPlaceNames[l_n], false);
    // Seventeen significant digits bring a double back unchanged from its text, so the plain net
    // starts from exactly the same marking.
    l_pcPlace->GetAttribute(wxT("Marking"))->SetValueString(wxString::Format(wxT("%.17g"), l_adMarking[l_n]), true);
    l_vPlaces.push_back(l_pcPlace);
  }
  const std::vector<wxString> l_asRates = *l_pcHolder->GetUnfolded().GetCurRateFunction();
  for (size_t l_n = 0; l_n < l_rcNet.m_msTransitionNames.size(); ++l_n) {
    KR_DS_Node* l_pcTransition = l_cPlain.GetNodeclass(KR_DS_CONTINUOUS_TRANS)->NewElement(1);
    l_pcTransition->GetAttribute(wxT("Name"))->SetValueString(l_rcNet.m_msTransitionNames[l_n], false);
    wxString l_sRate = l_asRates[l_n];
    // The plain net gets no parameter node, so the name k would mean nothing there. With the set
    // Fast, each whole word k in the rate becomes 1.5.
    l_sRate = ReplaceName(l_sRate, wxT("k"), wxString::Format(wxT("%.17g"), p_dK));
    auto* l_pcFunctions = dynamic_cast<KR_DS_ColListAttribute*>(l_pcTransition->GetAttribute(wxT("FunctionList")));
    // Column 1 of the active list holds the rate function.
    l_pcFunctions->SetCell(l_pcFunctions->GetActiveList(), 1, l_sRate);
    l_vTransitions.push_back(l_pcTransition);
  }
  // The arc type names the edge class, so each kind of arc in the unfolding becomes the same kind
  // in the plain net. The ASSERT leaves this lambda alone, not the function around it, and is
  // possible because the lambda returns nothing.
  auto l_fArc = [&l_cPlain](KR_DS_Node* p_pcFrom, KR_DS_Node* p_pcTo, const KR_CPN_ContinuousArc& p_rcArc) {
    KR_DS_Edge* l_pcEdge = l_cPlain.GetEdgeclass(p_rcArc.m_sArcType)->NewElement(1, nullptr, nullptr);
    ASSERT_NE(nullptr, l_pcEdge->SetNodes(p_pcFrom, p_pcTo));
    l_pcEdge->GetAttribute(wxT("Multiplicity"))->SetValueString(p_rcArc.m_sMultiplicity, false);
  };
  // Input arcs run from place to transition, output arcs the other way round. The positions are
  // valid because both node vectors were filled in the order of the unfolded names.
  for (const KR_CPN_ContinuousArc& l_rcArc : l_rcNet.m_vInputArcs)
    l_fArc(l_vPlaces[size_t(l_rcArc.m_nPlacePos)], l_vTransitions[size_t(l_rcArc.m_nTransPos)], l_rcArc);
  for (const KR_CPN_ContinuousArc& l_rcArc : l_rcNet.m_vOutputArcs)
    l_fArc(l_vTransitions[size_t(l_rcArc.m_nTransPos)], l_vPlaces[size_t(l_rcArc.m_nPlacePos)], l_rcArc);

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
  // The intervals give, per coloured place, the range of its instances in the unfolded order. The
  // sums are right only if the solver's columns keep that order, which is why the places were
  // created in it.
  KR_DS_ColoredPNSimulation::Fold(Run(l_cSim), l_rcNet.m_msColoredPlaceNames.size(),
                                  l_rcNet.m_mnColPlaceIntervals, l_vvColored);
  return l_vvColored;
}

// The sizes are asserted before the indexing, but a failed ASSERT returns only from this helper
// and the calling test goes on. Two matrices without rows would pass, so callers first assert the
// number of rows they expect.
void ExpectNear(const Matrix& p_vvDirect, const Matrix& p_vvUnfolded, double p_dTolerance) {
  ASSERT_EQ(p_vvDirect.size(), p_vvUnfolded.size());
  for (size_t l_nRow = 0; l_nRow < p_vvDirect.size(); ++l_nRow) {
    ASSERT_EQ(p_vvDirect[l_nRow].size(), p_vvUnfolded[l_nRow].size());
    for (size_t l_n = 0; l_n < p_vvDirect[l_nRow].size(); ++l_n)
      EXPECT_NEAR(p_vvDirect[l_nRow][l_n], p_vvUnfolded[l_nRow][l_n], p_dTolerance) << "row " << l_nRow << " place " << l_n;
  }
}

TEST(CpnDirFolding, AColouredPlaceIsTheSumOfTheColumnsOfItsColours) {
  KR_CPN_ErrorSink::Recorder l_cRecorder;
  std::unique_ptr<DirNet> l_pcNet = LinearNet();
  KR_DS_ColoredPNDirSimulation l_cDirect(Colour(l_pcNet->m_cNet.Graph()).release());
  ASSERT_NE(l_cDirect.GetInstances(), nullptr) << cpn_test::Reports(l_cRecorder);
  // P's three colours are the columns 0 to 2, Q's 3 to 5; t and u have one binding per colour.
  Matrix l_vvPlaces;
  // First row: 1+2+3 = 6 for P and 4+5+6 = 15 for Q. Second row: 0+0+0.5 = 0.5 and 1+0+0 = 1.
  l_cDirect.GetColPlaceResults({{1, 2, 3, 4, 5, 6}, {0, 0, 0.5, 1, 0, 0}}, l_vvPlaces);
  EXPECT_EQ(l_vvPlaces, (Matrix{{6, 15}, {0.5, 1}}));
  Matrix l_vvTransitions;
  // The same folding over bindings: 0.25+0.75+1 = 2 for t and 2+0+0 = 2 for u.
  l_cDirect.GetColTransResults({{0.25, 0.75, 1, 2, 0, 0}}, l_vvTransitions);
  EXPECT_EQ(l_vvTransitions, (Matrix{{2, 2}}));
  // The target still holds two rows from above, so this also shows that the result replaces the
  // old content and is not appended to it.
  l_cDirect.GetColPlaceResults({}, l_vvPlaces);
  EXPECT_TRUE(l_vvPlaces.empty());
  // A short row adds nothing beyond its end.
  l_cDirect.GetColPlaceResults({{1}}, l_vvPlaces);
  // Column 0 is the only one present: P gets 1 from it, and Q, whose columns start at 3, gets 0
  // rather than a read past the end.
  EXPECT_EQ(l_vvPlaces, (Matrix{{1, 0}}));
  EXPECT_EQ(l_cDirect.PlaceLabel(0), wxT("P__C"));

  // Must exist before LoadColoringData is called, or the message would be missed.
  korvel_test::LogCapture l_cLog;
  KR_DS_ColoredPNDirSimulation l_cNone(nullptr);
  EXPECT_FALSE(l_cNone.LoadColoringData());
  EXPECT_TRUE(l_cLog.Contains("unexpected error, cannot locate the Colored Net"));
  l_cNone.GetColPlaceResults({{1, 2}}, l_vvPlaces);
  // Without a colouring there are no coloured places, yet each input row still yields a row.
  // Matrix{{}} is one empty row, not a matrix without rows.
  EXPECT_EQ(l_vvPlaces, (Matrix{{}}));
}

TEST(CpnDirFolding, APreparationThatFailsKeepsTheColouringInUse) {
  KR_CPN_ErrorSink::Recorder l_cRecorder;
  std::unique_ptr<DirNet> l_pcNet = LinearNet();
  KR_DS_ColoredPNDirSimulation l_cDirect(Colour(l_pcNet->m_cNet.Graph()).release());
  // Plain pointers, kept to compare identity: after the failure the simulation must hold the very
  // same objects, not equal copies.
  KR_DS_ColPN_Coloring* l_pcBefore = l_cDirect.GetColoring();
  const KR_DS_UnfoldedNet* l_pcInstancesBefore = l_cDirect.GetInstances();
  // A place whose colour set is not declared: the net cannot be coloured any more.
  l_pcNet->Place(wxT("Z"), wxT("Undeclared"), {{wxT("a"), wxT("1")}});
  wxString l_sReason;
  // The graph already contains Z at this point, so the attempt has to fail without having touched
  // the colouring in use.
  EXPECT_FALSE(l_cDirect.PrepareColoringAnew(&l_sReason));
  EXPECT_FALSE(l_sReason.IsEmpty());
  EXPECT_EQ(l_cDirect.GetColoring(), l_pcBefore);
  EXPECT_EQ(l_cDirect.GetInstances(), l_pcInstancesBefore);
  Matrix l_vvPlaces;
  // Folding still works on the old layout of six columns and two places, 1+1+1 = 3 each, although
  // the graph now has a third place.
  l_cDirect.GetColPlaceResults({{1, 1, 1, 1, 1, 1}}, l_vvPlaces);
  EXPECT_EQ(l_vvPlaces, (Matrix{{3, 3}}));
}

TEST(CpnDirLoader, TheInstancesReachTheSolverByName) {
  KR_CPN_ErrorSink::Recorder l_cRecorder;
  std::unique_ptr<DirNet> l_pcNet = LinearNet();
  KR_DS_ColoredPNDirSimulation l_cDirect(Colour(l_pcNet->m_cNet.Graph()).release());
  ASSERT_NE(l_cDirect.GetInstances(), nullptr) << cpn_test::Reports(l_cRecorder);
  // Stands in for a solver and keeps each call as a line of text, so the loader is tested without
  // an integration.
  ds_test::RecordingLoad l_cTarget;
  KR_DS_ColDirNetLoader l_cLoader(l_pcNet->m_cNet.Graph(), l_cDirect.GetInstances(), l_cTarget);
  l_cLoader.LoadParameters();
  l_cLoader.LoadPlaces();
  l_cLoader.LoadTransitions();
  l_cLoader.LoadConnections();
  EXPECT_TRUE(l_cLoader.IsComplete());
  // One state per colour, one rate per binding, each with its own instance of P or Q.
  EXPECT_EQ(l_cLoader.GetPlaceNames(),
            (std::vector<wxString>{wxT("P_a"), wxT("P_b"), wxT("P_c"), wxT("Q_a"), wxT("Q_b"), wxT("Q_c")}));
  // Every call ends with a line break, and so do the expected texts. A match therefore has to
  // reach the end of the call, closing bracket included.
  std::string l_sCalls;
  for (const std::string& l_sCall : l_cTarget.m_asCalls) l_sCalls += l_sCall + "\n";
  // The values are those of the active sets: k is 0.5 from Main, and the marking is P's 2, 1, 3
  // followed by Q's three zeros.
  for (const char* l_pchCall : {"SetParameterNames(k)\n", "SetParameterValues(0.5)\n", "SetPlaceCount(6)\n",
                                "SetInitialMarking(2 1 3 0 0 0)\n", "SetTransitionCount(6)\n"})
    EXPECT_NE(l_sCalls.find(l_pchCall), std::string::npos) << l_pchCall << " in\n" << l_sCalls;
  // Two transitions with one binding for each of the three colours of x.
  EXPECT_EQ(l_cLoader.GetTransitionNames().size(), 6u);
}

// One net coloured and unfolded: the direct analyser over the direct run's columns and the
// unfolded analyser over the unfolded run in which every colour of a place holds that column.
TEST(CpnDirAnalyzer, BothAnalysersAgreeOnAColouringThatMatchesAnUnfolding) {
  KR_CPN_ErrorSink::Recorder l_cRecorder;
  DirNet l_cNet;
  // The markings serve only to make a complete net; the analysers below are fed a trace written by
  // hand, so nothing is simulated.
  KR_DS_Node* l_pcP = l_cNet.Place(wxT("p"), wxT("N"), {{wxT("1"), wxT("1")}});
  KR_DS_Node* l_pcQ = l_cNet.Place(wxT("q"), wxT("N"), {{wxT("1"), wxT("1")}});
  KR_DS_Node* l_pcT = l_cNet.Transition(wxT("t"), wxT("MassAction(k)"));
  l_cNet.m_cNet.Arc(l_pcP, l_pcT, wxT("n"));
  l_cNet.m_cNet.Arc(l_pcT, l_pcQ, wxT("n"));
  KR_DS_Metadataclass* l_pcClass = l_cNet.m_cNet.Graph()->GetMetadataclass(KR_DS_CPN_AUXILIARVARIABLESCLASS);
  ASSERT_NE(l_pcClass, nullptr);
  // The class may have no element yet, and front() on an empty list would be undefined.
  if (l_pcClass->GetElements()->empty()) l_pcClass->NewElement(1);
  auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(
      l_pcClass->GetElements()->front()->GetAttribute(wxT("AuxiliaryVariableList")));
  ASSERT_NE(l_pcTable, nullptr);
  ColNet::SetRows(l_pcTable, {{wxT("odd"), wxT("p,q"), wxT("SUM"), wxT("n=1|n=3"), wxT("")},
                              {wxT("lonely"), wxT("p"), wxT("SUM"), wxT("Neighbor1D()=2"), wxT("")},
                              {wxT("two"), wxT("q"), wxT("SUM"), wxT("Neighbor1D()>=1"), wxT("")}});

  bool l_bUnfolded = false;
  std::unique_ptr<KR_DS_ColPN_Unfolding> l_pcHolder = ds_test::BuiltIn(l_cNet.m_cNet.Graph(), 1, false, &l_bUnfolded);
  ASSERT_TRUE(l_bUnfolded) << cpn_test::Reports(l_cRecorder);
  const KR_DS_UnfoldedNet& l_rcNet = l_pcHolder->GetUnfolded();
  std::unique_ptr<KR_DS_ColPN_Coloring> l_pcColoring = Colour(l_cNet.m_cNet.Graph());
  // Both traces are matched by the index of the coloured place, so names and order have to be the
  // same before anything else is compared.
  ASSERT_EQ(l_pcColoring->m_msColoredPlaceNames, l_rcNet.m_msColoredPlaceNames);

  // p and q by point: empty, then marked, then q only.
  const Matrix l_vvDirect = {{0, 0}, {0.5, 2}, {0.0000005, 1}};
  Matrix l_vvUnfoldedTrace(l_vvDirect.size(), std::vector<double>(l_rcNet.m_msPlaceNames.size(), 0.0));
  // Copies the value of a coloured place to each of its colours. The interval includes both ends,
  // so p and q with three colours each fill six columns: 0.5, 0.5, 0.5, 2, 2, 2 in the second row.
  for (size_t l_nRow = 0; l_nRow < l_vvDirect.size(); ++l_nRow)
    for (const auto& l_rInterval : l_rcNet.m_mnColPlaceIntervals)
      for (int32_t l_n = l_rInterval.second.m_nLow; l_n <= l_rInterval.second.m_nHigh; ++l_n)
        l_vvUnfoldedTrace[l_nRow][size_t(l_n)] = l_vvDirect[l_nRow][size_t(l_rInterval.first)];

  Matrix l_vvFromUnfolded, l_vvFromDirect;
  std::vector<wxString> l_vsUnfoldedNames, l_vsDirectNames;
  // Both analysers write into the matrix and the name list they are given by address, so these
  // have to stay alive through Compute.
  KR_DS_ColTraceAnalyzer l_cUnfolded(&l_pcHolder->GetUnfolded(), &l_vvUnfoldedTrace, &l_vvFromUnfolded, &l_vsUnfoldedNames);
  ASSERT_TRUE(l_cUnfolded.Compute());
  KR_DS_DColTraceAnalyzer l_cDirect(l_pcColoring.get(), &l_vvDirect, &l_vvFromDirect, &l_vsDirectNames);
  ASSERT_TRUE(l_cDirect.Compute());
  // The direct analyser spreads its folded columns over the colours by itself; the outcome must
  // equal the trace spread by hand above.
  EXPECT_EQ(l_cDirect.GetColorTrace(), l_vvUnfoldedTrace);
  EXPECT_EQ(l_cDirect.GetInstanceColors(), l_rcNet.m_msPlaceColors);
  EXPECT_EQ(l_vsDirectNames, (std::vector<wxString>{wxT("odd"), wxT("lonely"), wxT("two")}));
  EXPECT_EQ(l_vsDirectNames, l_vsUnfoldedNames);
  // Compared exactly, without a tolerance, since both analysers are given the same numbers.
  EXPECT_EQ(l_vvFromDirect, l_vvFromUnfolded);
  // Two of three colours of both places; on a fully marked line of three only the middle
  // cell has two neighbours; p's cells below the threshold are not marked.
  ASSERT_EQ(l_vvFromDirect.size(), 3u);
  EXPECT_EQ(l_vvFromDirect[0], (std::vector<double>{0, 0, 0}));
  // Colours 1 and 3 of both places give 2*0.5 + 2*2 = 5. With a neighbour predicate the expected
  // value is a number of cells, not a sum of levels: 1 for the middle cell of p although it holds
  // 0.5, and 3 for q although its cells add up to 6.
  EXPECT_EQ(l_vvFromDirect[1], (std::vector<double>{5, 1, 3}));
  // 2*0.0000005 + 2*1. The predicate on colours sums p's tiny values as well; the marking
  // threshold matters only to the neighbour predicates.
  EXPECT_NEAR(l_vvFromDirect[2][0], 2.000001, 1e-12);
  EXPECT_EQ(l_vvFromDirect[2][1], 0);
  EXPECT_EQ(l_vvFromDirect[2][2], 3);
}

// The parameter is the integration method passed to both solvers, so each test below runs once per
// method.
class CpnDirSimulation : public ::testing::TestWithParam<int> {};

TEST_P(CpnDirSimulation, TheDirectCurvesAreTheUnfoldedSumsWhereTheColoursBehaveAlike) {
  KR_CPN_ErrorSink::Recorder l_cRecorder;
  std::unique_ptr<DirNet> l_pcNet = LinearNet();
  const double l_dTolerance = 1e-5;
  // Pairs of marking set and parameter set. Each step changes one of them, so a set that is not
  // picked up shows in the trace of its own pair.
  for (const auto& l_rSets : {std::pair<unsigned, unsigned>{0, 0}, {1, 0}, {1, 1}}) {
    SCOPED_TRACE(::testing::Message() << "marking set " << l_rSets.first << ", parameter set " << l_rSets.second);
    // The net is reused across the pairs. Direct and Unfolded each start again from the graph, so
    // the sets have to be chosen before either runs.
    l_pcNet->ChooseSets(l_rSets.first, l_rSets.second);
    const Matrix l_vvDirect = Direct(l_pcNet->m_cNet.Graph(), GetParam(), 4, 8);
    const Matrix l_vvUnfolded = Unfolded(l_pcNet->m_cNet.Graph(), l_pcNet->K(), GetParam(), 4, 8);
    ASSERT_EQ(l_vvDirect.size(), 9u) << cpn_test::Reports(l_cRecorder);
    ExpectNear(l_vvDirect, l_vvUnfolded, l_dTolerance);
    // The marking set in use: 6 (Main) or 7 (Second) in P at the start, all of it conserved.
    const double l_dTotal = l_rSets.first == 0 ? 6 : 10;
    // For Second the total is P's 7 plus Q's 3. The first row is the initial marking and not yet
    // integrated, hence the much tighter bound than for the last row.
    EXPECT_NEAR(l_vvDirect.front()[0] + l_vvDirect.front()[1], l_dTotal, 1e-9);
    EXPECT_NEAR(l_vvDirect.back()[0] + l_vvDirect.back()[1], l_dTotal, l_dTolerance);
  }
}

TEST_P(CpnDirSimulation, WhereTheColoursDifferTheDirectCurvesAreStillTheUnfoldedSums) {
  KR_CPN_ErrorSink::Recorder l_cRecorder;
  std::unique_ptr<DirNet> l_pcNet = BindingNet();
  // An end of 3 in 6 steps gives points 0.5 apart and 7 rows; the time computed in the loop below
  // repeats that spacing.
  const Matrix l_vvDirect = Direct(l_pcNet->m_cNet.Graph(), GetParam(), 3, 6);
  const Matrix l_vvUnfolded = Unfolded(l_pcNet->m_cNet.Graph(), l_pcNet->K(), GetParam(), 3, 6);
  ASSERT_EQ(l_vvDirect.size(), 7u) << cpn_test::Reports(l_cRecorder);
  ExpectNear(l_vvDirect, l_vvUnfolded, 1e-5);
  // Each colour on its own: A + B -> D at 0.5*A*B, so D = A0 - A (by colour) at every point;
  // by hand, with a = A0 - B0 per colour, A(t) = a / (1 - (B0/A0) e^(-a k t)).
  const double l_adA0[] = {4, 1, 0.5}, l_adB0[] = {1, 3, 2};
  // At t = 0 colour a gives 3 / (1 - 0.25) = 4, b gives -2 / (1 - 3) = 1 and c gives -1.5 / (1 -
  // 4) = 0.5, the initial markings. The formula needs A0 and B0 to differ in each colour, or it
  // becomes 0/0.
  for (size_t l_nRow = 0; l_nRow < l_vvDirect.size(); ++l_nRow) {
    const double l_dTime = 0.5 * double(l_nRow);
    double l_dA = 0;
    for (size_t l_nColour = 0; l_nColour < 3; ++l_nColour) {
      const double l_dDiff = l_adA0[l_nColour] - l_adB0[l_nColour];
      // The factor 0.5 is k from the set Main, which is active because this test does not choose
      // sets.
      l_dA += l_dDiff / (1 - l_adB0[l_nColour] / l_adA0[l_nColour] * std::exp(-l_dDiff * 0.5 * l_dTime));
    }
    EXPECT_NEAR(l_vvDirect[l_nRow][0], l_dA, 1e-5) << "t=" << l_dTime;
    // Column 2 is D. What A has lost from its initial 4 + 1 + 0.5 = 5.5 has become D.
    EXPECT_NEAR(l_vvDirect[l_nRow][2], 5.5 - l_dA, 1e-5) << "t=" << l_dTime;
  }
}

// --- seeded random coloured continuous nets against their own equations ---

// A colour of any of the three sets, by its parts: x in C (-1 when not part), n in N (0 when
// not part).
struct Colour3 {
  int m_nX = -1;
  int m_nN = 0;
  // Orders by x and then by n, as the key of the marking maps. A part that does not belong to the
  // set has to keep its default, or one colour would appear under two keys.
  bool operator<(const Colour3& p_rOther) const {
    return m_nX != p_rOther.m_nX ? m_nX < p_rOther.m_nX : m_nN < p_rOther.m_nN;
  }
};
// Indexed by m_nX, so the value -1 must not get here; ColourText handles the set N before it reads
// the array for pairs.
const char* const g_apchC[] = {"a", "b", "c"};
// The values are also used as numbers: the constructor casts place indexes to RSet, and Build
// looks up the set name by it. The order has to match the names listed there.
enum RSet { kC, kN, kCN };

// A binding of the transition's variables.
struct RBinding {
  // The defaults are those of Colour3 for a missing part, so an arc can copy x and n straight into
  // a colour.
  int m_nX = -1;
  int m_nN = 0;
};

// An arc: its place, multiplicity and what it takes or gives under a binding.
struct RArc {
  size_t m_nPlace;
  int m_nWeight;
  // The text goes into the net under test and the function next to it into the model. Both must
  // describe the same colour, otherwise the comparison would fail for a reason outside the
  // simulator.
  wxString m_sInscription;
  std::function<Colour3(const RBinding&)> m_fColour;
};

struct RPredicate {
  // Again a text for the net and a function for the model that have to mean the same.
  wxString m_sText;
  std::function<bool(const RBinding&)> m_fHolds;
  double m_dRate;
};

struct RTransition {
  wxString m_sGuard;
  std::function<bool(const RBinding&)> m_fGuard;
  // Set by NewArc when an arc names the variable. They decide which guards and predicates may be
  // drawn and over which variables Derivative runs.
  bool m_bUsesX = false;
  bool m_bUsesN = false;
  std::vector<RArc> m_vIn;
  std::vector<RArc> m_vOut;
  std::vector<RPredicate> m_vPredicates;
};

struct RPlace {
  RSet m_eSet;
  // Holds an entry for each colour of the set, zero values included, because the integration looks
  // colours up with at(), which throws on a missing key.
  std::map<Colour3, double> m_mMarking;
};

// One double loop serves all three sets. C keeps only the pass n = 1 and N only the pass x = 0, so
// they yield three colours each without repeats, and the product yields nine.
std::vector<Colour3> ColoursOf(RSet p_eSet) {
  std::vector<Colour3> l_v;
  for (int l_nX = 0; l_nX < 3; ++l_nX)
    for (int l_nN = 1; l_nN <= 3; ++l_nN) {
      if (p_eSet == kC && l_nN > 1) continue;
      if (p_eSet == kN && l_nX > 0) continue;
      l_v.push_back(Colour3{p_eSet == kN ? -1 : l_nX, p_eSet == kC ? 0 : l_nN});
    }
  return l_v;
}

// Writes the colour as the declarations spell it: b, 2 or (b,2).
wxString ColourText(RSet p_eSet, const Colour3& p_rColour) {
  if (p_eSet == kC) return wxString::FromAscii(g_apchC[p_rColour.m_nX]);
  if (p_eSet == kN) return wxString::Format(wxT("%d"), p_rColour.m_nN);
  return wxString::Format(wxT("(%s,%d)"), g_apchC[p_rColour.m_nX], p_rColour.m_nN);
}

// A random net of three or four places over C, N and C x N and three or four transitions,
// each with one or two input and output arcs, a guard or none and one to three predicates.
struct RandomNet {
  // All draws come from one generator in a fixed order, so a seed names a net. An added, removed
  // or moved draw changes the nets of all seeds.
  explicit RandomNet(unsigned p_nSeed) : m_cRandom(p_nSeed) {
    std::uniform_real_distribution<double> l_cValue(0.0, 3.0);
    const size_t l_nPlaces = 3 + m_cRandom() % 2;
    for (size_t l_n = 0; l_n < l_nPlaces; ++l_n) {
      RPlace l_cPlace;
      // The first three places take C, N and C x N in turn, so each set occurs in each net; a
      // fourth place takes one at random.
      l_cPlace.m_eSet = l_n < 3 ? RSet(l_n) : RSet(m_cRandom() % 3);
      // Markings are rounded to quarters between 0 and 3, for example 1.37 to 1.25. Build prints
      // them with %g, which writes such values exactly, so net and model start alike.
      for (const Colour3& l_rColour : ColoursOf(l_cPlace.m_eSet))
        l_cPlace.m_mMarking[l_rColour] = std::round(l_cValue(m_cRandom) * 4) / 4;
      m_vPlaces.push_back(l_cPlace);
    }
    const size_t l_nTransitions = 3 + m_cRandom() % 2;
    // Comes after the places, since the arcs pick from m_vPlaces and read the set of the place
    // they pick.
    for (size_t l_n = 0; l_n < l_nTransitions; ++l_n) m_vTransitions.push_back(NewTransition());
  }

  // Besides returning the arc it records on the transition which variables the arc binds.
  RArc NewArc(RTransition& p_rTransition) {
    RArc l_cArc;
    l_cArc.m_nPlace = m_cRandom() % m_vPlaces.size();
    // The multiplicity is 2 in one draw out of four and otherwise 1; a 1 is left out of the
    // inscription.
    l_cArc.m_nWeight = 1 + int(m_cRandom() % 4 == 0);
    const wxString l_sWeight = l_cArc.m_nWeight == 1 ? wxString() : wxString::Format(wxT("%d`"), l_cArc.m_nWeight);
    switch (m_vPlaces[l_cArc.m_nPlace].m_eSet) {
      case kC:
        if (m_cRandom() % 4 == 0) {
          // A constant colour.
          const int l_nX = int(m_cRandom() % 3);
          l_cArc.m_sInscription = l_sWeight + wxString::FromAscii(g_apchC[l_nX]);
          // The colour index is captured by value because the function outlives this block. A
          // constant arc binds no variable, so m_bUsesX stays as it is.
          l_cArc.m_fColour = [l_nX](const RBinding&) { return Colour3{l_nX, 0}; };
        } else {
          p_rTransition.m_bUsesX = true;
          l_cArc.m_sInscription = l_sWeight + wxT("x");
          l_cArc.m_fColour = [](const RBinding& p_r) { return Colour3{p_r.m_nX, 0}; };
        }
        break;
      case kN:
        p_rTransition.m_bUsesN = true;
        l_cArc.m_sInscription = l_sWeight + wxT("n");
        l_cArc.m_fColour = [](const RBinding& p_r) { return Colour3{-1, p_r.m_nN}; };
        break;
      case kCN:
        p_rTransition.m_bUsesX = p_rTransition.m_bUsesN = true;
        l_cArc.m_sInscription = l_sWeight + wxT("(x,n)");
        l_cArc.m_fColour = [](const RBinding& p_r) { return Colour3{p_r.m_nX, p_r.m_nN}; };
        break;
    }
    return l_cArc;
  }

  // One of 0.1, 0.2, 0.3, 0.4 and 0.5, never 0, so a predicate that holds always has a rate.
  double Rate() { return 0.1 + 0.1 * double(m_cRandom() % 5); }

  RTransition NewTransition() {
    RTransition l_cTransition;
    const size_t l_nIn = 1 + m_cRandom() % 2, l_nOut = 1 + m_cRandom() % 2;
    for (size_t l_n = 0; l_n < l_nIn; ++l_n) l_cTransition.m_vIn.push_back(NewArc(l_cTransition));
    for (size_t l_n = 0; l_n < l_nOut; ++l_n) l_cTransition.m_vOut.push_back(NewArc(l_cTransition));
    // Read only after both loops: an output arc can bind a variable that no input arc names.
    const bool l_bX = l_cTransition.m_bUsesX, l_bN = l_cTransition.m_bUsesN;
    // Guards over the variables the arcs bind.
    std::vector<std::pair<wxString, std::function<bool(const RBinding&)>>> l_vGuards = {
        {wxT(""), [](const RBinding&) { return true; }}};
    // A guard may use only variables that some arc binds, so the choice grows with them: one guard
    // without variables, three with x alone, two with n alone and five with both.
    if (l_bX) {
      l_vGuards.push_back({wxT("x=a"), [](const RBinding& p_r) { return p_r.m_nX == 0; }});
      l_vGuards.push_back({wxT("x<>b"), [](const RBinding& p_r) { return p_r.m_nX != 1; }});
    }
    if (l_bN) l_vGuards.push_back({wxT("n>=2"), [](const RBinding& p_r) { return p_r.m_nN >= 2; }});
    if (l_bX && l_bN)
      l_vGuards.push_back({wxT("x=c|n=1"), [](const RBinding& p_r) { return p_r.m_nX == 2 || p_r.m_nN == 1; }});
    const auto& l_rGuard = l_vGuards[m_cRandom() % l_vGuards.size()];
    l_cTransition.m_sGuard = l_rGuard.first;
    l_cTransition.m_fGuard = l_rGuard.second;
    // Predicates that part the bindings: one for all, or split by a variable.
    const unsigned l_nKind = unsigned(m_cRandom() % 3);
    // When the kind drawn asks for a variable the transition does not bind, the last branch
    // applies and one predicate covers all bindings.
    if (l_nKind == 1 && l_bX) {
      l_cTransition.m_vPredicates = {
          {wxT("x=a"), [](const RBinding& p_r) { return p_r.m_nX == 0; }, Rate()},
          {wxT("x=b"), [](const RBinding& p_r) { return p_r.m_nX == 1; }, Rate()},
          {wxT("x=c"), [](const RBinding& p_r) { return p_r.m_nX == 2; }, Rate()}};
    } else if (l_nKind == 2 && l_bN) {
      // Like the split by x, the two predicates exclude each other and cover all values, so
      // exactly one holds for each binding and their order does not matter.
      l_cTransition.m_vPredicates = {{wxT("n=1"), [](const RBinding& p_r) { return p_r.m_nN == 1; }, Rate()},
                                     {wxT("n<>1"), [](const RBinding& p_r) { return p_r.m_nN != 1; }, Rate()}};
    } else {
      l_cTransition.m_vPredicates = {{wxT("true"), [](const RBinding&) { return true; }, Rate()}};
    }
    return l_cTransition;
  }

  // The net as a coloured continuous net.
  void Build(DirNet& p_rcNet) const {
    std::vector<KR_DS_Node*> l_vPlaces;
    // Indexed by RSet.
    const wxChar* const l_apchSets[] = {wxT("C"), wxT("N"), wxT("CN")};
    for (size_t l_n = 0; l_n < m_vPlaces.size(); ++l_n) {
      ds_test::Rows l_vRows;
      for (const auto& l_rMarking : m_vPlaces[l_n].m_mMarking)
        l_vRows.push_back({ColourText(m_vPlaces[l_n].m_eSet, l_rMarking.first),
                           wxString::Format(wxT("%g"), l_rMarking.second)});
      // Goes to the fixture directly and not through DirNet::Place, as there is only one marking
      // set here. The places are created in model order, so the folded columns can be compared
      // with the model by index.
      l_vPlaces.push_back(p_rcNet.m_cNet.Place(wxString::Format(wxT("P%zu"), l_n), l_apchSets[m_vPlaces[l_n].m_eSet],
                                               l_vRows, KR_DS_CONTINUOUS_PLACE));
    }
    for (size_t l_n = 0; l_n < m_vTransitions.size(); ++l_n) {
      const RTransition& l_rTransition = m_vTransitions[l_n];
      ds_test::Rows l_vRows;
      // The rate is written into the function as a number, so these nets do not depend on the
      // parameter k.
      for (const RPredicate& l_rPredicate : l_rTransition.m_vPredicates)
        l_vRows.push_back({l_rPredicate.m_sText, wxString::Format(wxT("MassAction(%g)"), l_rPredicate.m_dRate)});
      KR_DS_Node* l_pcTransition = p_rcNet.m_cNet.Transition(wxString::Format(wxT("T%zu"), l_n), l_rTransition.m_sGuard,
                                                             l_vRows, KR_DS_CONTINUOUS_TRANS);
      for (const RArc& l_rArc : l_rTransition.m_vIn)
        p_rcNet.m_cNet.Arc(l_vPlaces[l_rArc.m_nPlace], l_pcTransition, l_rArc.m_sInscription);
      for (const RArc& l_rArc : l_rTransition.m_vOut)
        p_rcNet.m_cNet.Arc(l_pcTransition, l_vPlaces[l_rArc.m_nPlace], l_rArc.m_sInscription);
    }
  }

  // Two arcs of a transition between the same place and transition are one arc in the net:
  // such nets are not drawn.
  bool HasParallelArcs() const {
    // Only arcs of the same direction are compared. A place that is both input and output of a
    // transition is allowed, since those two arcs run opposite ways.
    for (const RTransition& l_rTransition : m_vTransitions)
      for (const std::vector<RArc>* l_pv : {&l_rTransition.m_vIn, &l_rTransition.m_vOut})
        for (size_t l_n = 0; l_n < l_pv->size(); ++l_n)
          for (size_t l_m = l_n + 1; l_m < l_pv->size(); ++l_m)
            if ((*l_pv)[l_n].m_nPlace == (*l_pv)[l_m].m_nPlace) return true;
    return false;
  }

  typedef std::vector<std::map<Colour3, double>> State;

  // The mass-action equations of every binding the guard lets fire, its rate chosen by the
  // first predicate that holds.
  State Derivative(const State& p_rState) const {
    // Starts with a zero for each colour of each place, so the sums in Integrate find a key even
    // for colours that no transition touches.
    State l_vDerivative(p_rState.size());
    for (size_t l_n = 0; l_n < p_rState.size(); ++l_n)
      for (const auto& l_rValue : p_rState[l_n]) l_vDerivative[l_n][l_rValue.first] = 0;
    for (const RTransition& l_rTransition : m_vTransitions)
      for (int l_nX = 0; l_nX < 3; ++l_nX)
        for (int l_nN = 1; l_nN <= 3; ++l_nN) {
          // A variable the transition does not use is passed through once instead of three times,
          // otherwise its rate would count threefold. With x and n there are nine bindings, with
          // one of them three, with none a single one.
          if ((!l_rTransition.m_bUsesX && l_nX > 0) || (!l_rTransition.m_bUsesN && l_nN > 1)) continue;
          const RBinding l_cBinding{l_rTransition.m_bUsesX ? l_nX : -1, l_rTransition.m_bUsesN ? l_nN : 0};
          if (!l_rTransition.m_fGuard(l_cBinding)) continue;
          double l_dRate = 0;
          for (const RPredicate& l_rPredicate : l_rTransition.m_vPredicates)
            if (l_rPredicate.m_fHolds(l_cBinding)) {
              l_dRate = l_rPredicate.m_dRate;
              break;
            }
          // The product is finished before the state changes are written. With rate 0.2,
          // multiplicity 2 and a marking of 3 the rate becomes 0.2*9 = 1.8, and the place loses
          // 2*1.8 = 3.6 per time unit.
          for (const RArc& l_rArc : l_rTransition.m_vIn)
            l_dRate *= std::pow(p_rState[l_rArc.m_nPlace].at(l_rArc.m_fColour(l_cBinding)), l_rArc.m_nWeight);
          // Contributions are added up, because several bindings can meet in one colour, for
          // instance through an arc with a constant.
          for (const RArc& l_rArc : l_rTransition.m_vIn)
            l_vDerivative[l_rArc.m_nPlace][l_rArc.m_fColour(l_cBinding)] -= l_rArc.m_nWeight * l_dRate;
          for (const RArc& l_rArc : l_rTransition.m_vOut)
            l_vDerivative[l_rArc.m_nPlace][l_rArc.m_fColour(l_cBinding)] += l_rArc.m_nWeight * l_dRate;
        }
    return l_vDerivative;
  }

  // Classic Runge-Kutta with a small fixed step; each coloured place summed at the points.
  Matrix Integrate(double p_dEnd, unsigned p_nPoints) const {
    State l_vState;
    for (const RPlace& l_rPlace : m_vPlaces) l_vState.push_back(l_rPlace.m_mMarking);
    // Returns A + factor*B as a new state and leaves A alone, so the same starting state can serve
    // all four slopes.
    auto l_fAdd = [](const State& p_rA, const State& p_rB, double p_dFactor) {
      State l_v = p_rA;
      for (size_t l_n = 0; l_n < l_v.size(); ++l_n)
        for (auto& l_rValue : l_v[l_n]) l_rValue.second += p_dFactor * p_rB[l_n].at(l_rValue.first);
      return l_v;
    };
    auto l_fSums = [](const State& p_rState) {
      std::vector<double> l_v;
      for (const auto& l_rPlace : p_rState) {
        double l_dSum = 0;
        for (const auto& l_rValue : l_rPlace) l_dSum += l_rValue.second;
        l_v.push_back(l_dSum);
      }
      return l_v;
    };
    // For an end of 2 with 4 points the step is 2/4/2000 = 0.00025, so the reference should add
    // little to the error of the comparison.
    const unsigned l_nSubSteps = 2000;
    const double l_dStep = p_dEnd / p_nPoints / l_nSubSteps;
    // The initial state is the first row, so there are p_nPoints + 1 rows, as in the solver's
    // result.
    Matrix l_vvResult = {l_fSums(l_vState)};
    for (unsigned l_nPoint = 0; l_nPoint < p_nPoints; ++l_nPoint) {
      for (unsigned l_n = 0; l_n < l_nSubSteps; ++l_n) {
        const State l_vK1 = Derivative(l_vState);
        const State l_vK2 = Derivative(l_fAdd(l_vState, l_vK1, l_dStep / 2));
        const State l_vK3 = Derivative(l_fAdd(l_vState, l_vK2, l_dStep / 2));
        const State l_vK4 = Derivative(l_fAdd(l_vState, l_vK3, l_dStep));
        // The state may change only now that all four slopes are known. The weights 1/6, 1/3, 1/3
        // and 1/6 add up to one whole step.
        l_vState = l_fAdd(l_vState, l_vK1, l_dStep / 6);
        l_vState = l_fAdd(l_vState, l_vK2, l_dStep / 3);
        l_vState = l_fAdd(l_vState, l_vK3, l_dStep / 3);
        l_vState = l_fAdd(l_vState, l_vK4, l_dStep / 6);
      }
      l_vvResult.push_back(l_fSums(l_vState));
    }
    return l_vvResult;
  }

  // Used only while the net is drawn; Build and Integrate are const and see the finished net, so
  // they can be called in either order.
  std::mt19937 m_cRandom;
  std::vector<RPlace> m_vPlaces;
  std::vector<RTransition> m_vTransitions;
};

TEST_P(CpnDirSimulation, SeededRandomNetsFollowTheirMassActionEquations) {
  unsigned l_nChecked = 0;
  // Runs until twelve nets have been compared, since an unknown number of seeds is passed over.
  // The bound on the seed keeps the loop finite.
  for (unsigned l_nSeed = 1; l_nChecked < 12 && l_nSeed < 200; ++l_nSeed) {
    RandomNet l_cModel(l_nSeed);
    if (l_cModel.HasParallelArcs()) continue;
    ++l_nChecked;
    SCOPED_TRACE(::testing::Message() << "seed " << l_nSeed);
    // A new recorder for each seed, so a failure prints the reports of its own net.
    KR_CPN_ErrorSink::Recorder l_cRecorder;
    DirNet l_cNet;
    l_cModel.Build(l_cNet);
    const Matrix l_vvDirect = Direct(l_cNet.m_cNet.Graph(), GetParam(), 2, 4);
    ASSERT_EQ(l_vvDirect.size(), 5u) << cpn_test::Reports(l_cRecorder);
    const Matrix l_vvExpected = l_cModel.Integrate(2, 4);
    for (size_t l_nRow = 0; l_nRow < l_vvExpected.size(); ++l_nRow) {
      ASSERT_EQ(l_vvDirect[l_nRow].size(), l_vvExpected[l_nRow].size());
      // The bound is absolute near zero and relative for large sums: 1e-5 at 0, 1e-4 at 9.
      for (size_t l_n = 0; l_n < l_vvExpected[l_nRow].size(); ++l_n)
        EXPECT_NEAR(l_vvDirect[l_nRow][l_n], l_vvExpected[l_nRow][l_n], 1e-5 * (1 + std::fabs(l_vvExpected[l_nRow][l_n])))
            << "row " << l_nRow << " place P" << l_n;
    }
  }
  // Without this the test would pass when too few seeds gave a usable net.
  EXPECT_EQ(l_nChecked, 12u);
}

// The values are CVODE's codes for its two methods, 2 for BDF and 1 for Adams; the function turns
// them into readable test names.
INSTANTIATE_TEST_SUITE_P(BdfAndAdams, CpnDirSimulation, ::testing::Values(2, 1),
                         [](const ::testing::TestParamInfo<int>& p_rInfo) {
                           return std::string(p_rInfo.param == 2 ? "BDF" : "ADAMS");
                         });

}  // namespace
