// The Gillespie simulator over the unfolding of a coloured stochastic net: names, positions,
// marking, rate functions and the structure come from the unfolding's records (filled by hand,
// and made by the real unfolding of a net of the coloured stochastic class), and a
// deterministic two-colour net gives exactly the rows of its unfolded plain net.
#include <gtest/gtest.h>

#include <map>

#include "../StSimFixtures.h"
#include "../UnfoldNets.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"
#include "kr_ds/netclasses/KR_DS_ColHPN.h"
#include "kr_ds/netclasses/KR_DS_ColSPN.h"

using stsim_test::Spn;

namespace {

// P with colours a (2 tokens) and b (1 token); D moves a token of a colour from P to Q after a
// delay of 3 for a and 5 for b.
class StSimColoured : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pcGraph = std::make_unique<KR_DS_Graph>(&m_cNetclass);
    KR_DS_ColPN_Unfolding& u = m_cUnfolding;
    KR_DS_UnfoldedNet& l_rcNet = u.EditUnfolded();
    u.SetGraph(m_pcGraph.get());
    const std::vector<wxString> l_asPlaces = {wxT("P_a"), wxT("P_b"), wxT("Q_a"), wxT("Q_b")};
    const std::vector<long> l_anMarking = {2, 1, 0, 0};
    for (size_t p = 0; p < l_asPlaces.size(); ++p) {
      l_rcNet.m_msPlaceNames.push_back(l_asPlaces[p]);
      l_rcNet.m_vvnDiscMarkings.push_back({l_anMarking[p]});
    }
    l_rcNet.m_msColoredPlaceNames = {wxT("P"), wxT("Q")};
    const std::vector<wxString> l_asTransitions = {wxT("D_a"), wxT("D_b")};
    // D_a as an unfolding file may hold it, D_b as the unfolding keeps a delay.
    const std::vector<wxString> l_asRates = {wxT("TimedFiring(3)"), wxT("5")};
    for (size_t t = 0; t < l_asTransitions.size(); ++t) {
      l_rcNet.m_msTransitionNames.push_back(l_asTransitions[t]);
      l_rcNet.m_msTransNodeTypes.emplace_back(wxT("Deterministic Transition"));
      l_rcNet.m_vvsRateFunctions.push_back({l_asRates[t]});
      l_rcNet.m_vInputArcs.emplace_back(long(t), wxT("Edge"), wxT("1"), long(t));
      l_rcNet.m_vOutputArcs.emplace_back(long(t), wxT("Edge"), wxT("1"), long(t) + 2);
    }
  }

  KR_DS_ColHPN m_cNetclass{wxT("Colored Stochastic Petri Net")};
  std::unique_ptr<KR_DS_Graph> m_pcGraph;
  KR_DS_ColPN_Unfolding m_cUnfolding;
};

}  // namespace

TEST_F(StSimColoured, ATwoColourNetGivesTheRowsOfItsUnfoldedPlainNet) {
  KR_DS_StSimGillespie l_cColoured(m_pcGraph.get());
  l_cColoured.SetUnfolding(&m_cUnfolding.GetUnfolded());
  l_cColoured.SetOutputInterval(0, 8, 1, 8);
  l_cColoured.SetSimulationRunCount(2);
  ASSERT_TRUE(l_cColoured.Initialise());
  EXPECT_EQ((std::vector<wxString>{wxT("P_a"), wxT("P_b"), wxT("Q_a"), wxT("Q_b")}), l_cColoured.GetPlaceNames());
  EXPECT_EQ((std::vector<long>{2, 1, 0, 0}), l_cColoured.GetInitialMarking());
  l_cColoured.StartSimulation();

  Spn l_cPlain;
  KR_DS_Node* Pa = l_cPlain.Place(wxT("P_a"), wxT("2"));
  KR_DS_Node* Pb = l_cPlain.Place(wxT("P_b"), wxT("1"));
  KR_DS_Node* Qa = l_cPlain.Place(wxT("Q_a"));
  KR_DS_Node* Qb = l_cPlain.Place(wxT("Q_b"));
  KR_DS_Node* Da = l_cPlain.Transition(wxT("Deterministic Transition"), wxT("D_a"), {wxT("3")});
  KR_DS_Node* Db = l_cPlain.Transition(wxT("Deterministic Transition"), wxT("D_b"), {wxT("5")});
  l_cPlain.Arc(Pa, Da);
  l_cPlain.Arc(Da, Qa);
  l_cPlain.Arc(Pb, Db);
  l_cPlain.Arc(Db, Qb);
  auto l_pcPlain = stsim_test::Simulator(l_cPlain, 0, 8, 1, 2);
  ASSERT_TRUE(l_pcPlain->Initialise());
  l_pcPlain->StartSimulation();

  EXPECT_EQ(l_pcPlain->GetResultMatrix(), l_cColoured.GetResultMatrix());
  EXPECT_EQ(l_pcPlain->GetResultFireCount(), l_cColoured.GetResultFireCount());
  // Q_a gets its tokens at 3 and 6, Q_b at 5 (each row before the firing at its time).
  EXPECT_EQ((std::vector<double>{0, 0, 0, 0, 1, 1, 1, 2, 2, 2}), stsim_test::Column(l_cColoured.GetResultMatrix(), 2));
  EXPECT_EQ((std::vector<double>{0, 0, 0, 0, 0, 0, 1, 1, 1, 1}), stsim_test::Column(l_cColoured.GetResultMatrix(), 3));
}

TEST_F(StSimColoured, WithoutAStochasticUnfoldingInitialiseFails) {
  m_cUnfolding.EditUnfolded().m_vvsRateFunctions.pop_back();  // one transition without rate functions
  KR_DS_StSimGillespie l_cSim(m_pcGraph.get());
  l_cSim.SetUnfolding(&m_cUnfolding.GetUnfolded());
  l_cSim.SetOutputInterval(0, 8, 1, 8);
  EXPECT_FALSE(l_cSim.Initialise());
  // An arc outside the unfolded net is refused as well.
  m_cUnfolding.EditUnfolded().m_vvsRateFunctions.push_back({wxT("TimedFiring(5)")});
  m_cUnfolding.EditUnfolded().m_vOutputArcs.emplace_back(1, wxT("Edge"), wxT("1"), 9);
  EXPECT_FALSE(l_cSim.Initialise());
}

// ---------------------------------------------------------------------------------------------
// A coloured stochastic net of the real class through its real unfolding

namespace {

const wxChar* const TWO_COLOURS = wxT(R"(
    colorset: E | enum | a,b
    variable: x | E
)");

// P holds two a and one b. D takes a token of its colour from P to Q after 3 (a) or 5 (b),
// unless R holds two of that colour; I passes every b from Q to R at once; S puts an a into P
// at 0, 2, ..., 10. Nothing is left to chance, so every run gives the same rows.
class StSimColouredNet : public ::testing::Test {
 protected:
  StSimColouredNet() : m_cNet(new KR_DS_ColSPN, TWO_COLOURS) {
    KR_DS_Node* P = m_cNet.Place(wxT("P"), wxT("E"), {{wxT("a"), wxT("2")}, {wxT("b"), wxT("1")}});
    KR_DS_Node* Q = m_cNet.Place(wxT("Q"), wxT("E"), {});
    KR_DS_Node* R = m_cNet.Place(wxT("R"), wxT("E"), {});
    KR_DS_Node* D = m_cNet.Transition(wxT("D"), wxT(""), {{wxT("x=a"), wxT("3")}, {wxT("x=b"), wxT("5")}},
                                      wxT("Deterministic Transition"));
    KR_DS_Node* I = m_cNet.Transition(wxT("I"), wxT("x=b"), {{wxT("true"), wxT("1")}}, wxT("Immediate Transition"));
    KR_DS_Node* S = m_cNet.Transition(wxT("S"), wxT(""), {{wxT("true"), wxT("0"), wxT("2"), wxT("10")}},
                                      wxT("Scheduled Transition"));
    m_cNet.Arc(P, D, wxT("x"));
    m_cNet.Arc(D, Q, wxT("x"));
    m_cNet.Arc(R, D, wxT("2`x"), wxT("Inhibitor Edge"));
    m_cNet.Arc(Q, I, wxT("x"));
    m_cNet.Arc(I, R, wxT("x"));
    m_cNet.Arc(S, P, wxT("a"));
  }

  // The same net drawn plain, node by node, in the positions of the unfolding.
  std::unique_ptr<KR_DS_StSimGillespie> Plain(const wxString& p_sFormulae) {
    std::map<wxString, KR_DS_Node*> l_mPlaces;
    for (const wxChar* l_pchName : {wxT("P_a"), wxT("P_b"), wxT("Q_a"), wxT("Q_b"), wxT("R_a"), wxT("R_b")})
      l_mPlaces[l_pchName] = m_cPlain.Place(l_pchName);
    l_mPlaces[wxT("P_a")]->GetAttribute(wxT("Marking"))->SetValueString(wxT("2"), false);
    l_mPlaces[wxT("P_b")]->GetAttribute(wxT("Marking"))->SetValueString(wxT("1"), false);
    KR_DS_Node* Ib = m_cPlain.Transition(wxT("Immediate Transition"), m_asTransitions[0], {wxT("1")});
    KR_DS_Node* Da = m_cPlain.Transition(wxT("Deterministic Transition"), m_asTransitions[1], {wxT("3")});
    KR_DS_Node* Db = m_cPlain.Transition(wxT("Deterministic Transition"), m_asTransitions[2], {wxT("5")});
    KR_DS_Node* S = m_cPlain.Transition(wxT("Scheduled Transition"), m_asTransitions[3], {wxT("0"), wxT("2"), wxT("10")});
    m_cPlain.Arc(l_mPlaces[wxT("P_a")], Da);
    m_cPlain.Arc(Da, l_mPlaces[wxT("Q_a")]);
    m_cPlain.Arc(l_mPlaces[wxT("R_a")], Da, wxT("2"), wxT("Inhibitor Edge"));
    m_cPlain.Arc(l_mPlaces[wxT("P_b")], Db);
    m_cPlain.Arc(Db, l_mPlaces[wxT("Q_b")]);
    m_cPlain.Arc(l_mPlaces[wxT("R_b")], Db, wxT("2"), wxT("Inhibitor Edge"));
    m_cPlain.Arc(l_mPlaces[wxT("Q_b")], Ib);
    m_cPlain.Arc(Ib, l_mPlaces[wxT("R_b")]);
    m_cPlain.Arc(S, l_mPlaces[wxT("P_a")]);
    auto l_pcSim = stsim_test::Simulator(m_cPlain, 0, 12, 1, 3);
    m_cPlainDialog.m_sFormulae = p_sFormulae;
    l_pcSim->SetSimulationResultsDlg(&m_cPlainDialog);
    return l_pcSim;
  }

  ds_test::ColNet m_cNet;
  Spn m_cPlain;
  stsim_test::RecordingDialog m_cPlainDialog;
  const std::vector<wxString> m_asTransitions = {wxT("I_b"), wxT("D_a"), wxT("D_b"), wxT("S_constant")};
};

}  // namespace

// The unfolding of either engine, set through the setter, loads names, marking, firing functions
// and the structure of its arc records; the runs then give exactly the rows and firing counts of
// the plain net, and a formula over a coloured place and one over an instance the
// probabilities of the plain net's formulas over the instances.
TEST_F(StSimColouredNet, ATwoColourNetGivesExactlyTheRowsOfItsUnfoldedPlainNet) {
  auto l_pcPlain = Plain(wxT("R_b = 1 & Q_a + Q_b >= 3; Q_a = 2"));
  ASSERT_TRUE(l_pcPlain->Initialise());
  l_pcPlain->StartSimulation();
  // S puts a's in at 0, 2, ...; D_a moves one on every 3 (its delay starts anew after each
  // firing); D_b's b passes on to R at once at 5. A row shows the marking before a firing at
  // its time.
  EXPECT_EQ((std::vector<double>{0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4}),
            stsim_test::Column(l_pcPlain->GetResultMatrix(), 2));
  EXPECT_EQ((std::vector<double>{0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1}),
            stsim_test::Column(l_pcPlain->GetResultMatrix(), 5));

  for (const bool l_bLibrary : {false, true}) {
    SCOPED_TRACE(l_bLibrary ? "library engine" : "built-in engine");
    bool l_bUnfolded = false;
    std::unique_ptr<KR_DS_ColPN_Unfolding> l_pcUnfolding =
        l_bLibrary ? ds_test::Library(m_cNet.Graph(), true, &l_bUnfolded)
                   : ds_test::BuiltIn(m_cNet.Graph(), 2, false, &l_bUnfolded);
    ASSERT_TRUE(l_bUnfolded);
    KR_DS_StSimGillespie l_cColoured(m_cNet.Graph());
    l_cColoured.SetUnfolding(&l_pcUnfolding->GetUnfolded());
    l_cColoured.SetOutputInterval(0, 12, 1, 12);
    l_cColoured.SetSimulationRunCount(3);
    stsim_test::RecordingDialog l_cDialog;
    l_cDialog.m_sFormulae = wxT("R_b = 1 & Q >= 3; Q_a = 2");
    l_cColoured.SetSimulationResultsDlg(&l_cDialog);
    ASSERT_TRUE(l_cColoured.Initialise());
    EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
    EXPECT_EQ(l_pcPlain->GetPlaceNames(), l_cColoured.GetPlaceNames());
    // Either engine names a binding by its colours.
    EXPECT_EQ(l_pcPlain->GetTransitionNames(), l_cColoured.GetTransitionNames());
    EXPECT_EQ(l_pcPlain->GetInitialMarking(), l_cColoured.GetInitialMarking());
    EXPECT_EQ(l_pcPlain->GetRateFunctions(), l_cColoured.GetRateFunctions());
    EXPECT_EQ(l_pcPlain->GetSimTransitions().size(), l_cColoured.GetSimTransitions().size());
    for (size_t t = 0; t < l_cColoured.GetSimTransitions().size(); ++t) {
      const KR_DS_StSimTransition* l_pcExpected = l_pcPlain->GetSimTransitions()[t];
      const KR_DS_StSimTransition* l_pcLoaded = l_cColoured.GetSimTransitions()[t];
      ASSERT_NE(nullptr, l_pcLoaded);
      EXPECT_EQ(l_pcExpected->m_eHazardFunctionType, l_pcLoaded->m_eHazardFunctionType) << t;
      EXPECT_EQ(l_pcExpected->m_anBasedPlacePos, l_pcLoaded->m_anBasedPlacePos) << t;
      EXPECT_EQ(l_pcExpected->m_anLowerBound, l_pcLoaded->m_anLowerBound) << t;
      EXPECT_EQ(l_pcExpected->m_anUpperBound, l_pcLoaded->m_anUpperBound) << t;
      EXPECT_EQ(l_pcExpected->m_anManipulatedPlacePos, l_pcLoaded->m_anManipulatedPlacePos) << t;
      EXPECT_EQ(l_pcExpected->m_anDelta, l_pcLoaded->m_anDelta) << t;
      EXPECT_EQ(l_pcExpected->m_anToUpdateTransitionPos, l_pcLoaded->m_anToUpdateTransitionPos) << t;
    }
    l_cColoured.StartSimulation();
    EXPECT_EQ(3u, l_cColoured.GetCompletedRunCount());
    EXPECT_EQ(l_pcPlain->GetResultMatrix(), l_cColoured.GetResultMatrix());
    EXPECT_EQ(l_pcPlain->GetResultSDMatrix(), l_cColoured.GetResultSDMatrix());
    EXPECT_EQ(l_pcPlain->GetResultFireCount(), l_cColoured.GetResultFireCount());
    EXPECT_EQ(2u, l_cColoured.GetApResults().size());
    EXPECT_EQ(l_pcPlain->GetApResults(), l_cColoured.GetApResults());
  }
}
