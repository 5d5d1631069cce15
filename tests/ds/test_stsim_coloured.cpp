// The Gillespie simulator over the unfolding of a coloured stochastic net: names, positions,
// marking, rate functions and the structure come from the unfolding's records, and a
// deterministic two-colour net gives exactly the rows of its unfolded plain net.
#include <gtest/gtest.h>

#include "StSimFixtures.h"
#include "kr_ds/extensions/colpn/KR_DS_ColPN_Unfolding.h"
#include "kr_ds/netclasses/KR_DS_ColHPN.h"

using stsim_test::Spn;

namespace {

// P with colours a (2 tokens) and b (1 token); D moves a token of a colour from P to Q after a
// delay of 3 for a and 5 for b; R (colour a only) inhibits nothing but reads as a modifier.
class StSimColoured : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pcGraph = std::make_unique<KR_DS_Graph>(&m_cNetclass);
    KR_DS_ColPN_Unfolding& u = m_cUnfolding;
    u.SetGraph(m_pcGraph.get());
    const std::vector<wxString> l_asPlaces = {wxT("P_a"), wxT("P_b"), wxT("Q_a"), wxT("Q_b")};
    const std::vector<long> l_anMarking = {2, 1, 0, 0};
    for (size_t p = 0; p < l_asPlaces.size(); ++p) {
      u.m_msPlaceNames.push_back(l_asPlaces[p]);
      u.m_mnPlaceArrayPos[l_asPlaces[p]] = long(p);
      u.m_msPlaceArrayPos2Name[wxString::Format(wxT("%ld"), long(p))] = l_asPlaces[p];
      u.m_vvnDiscMarkings.push_back({l_anMarking[p]});
    }
    u.m_msColoredPlaceNames = {wxT("P"), wxT("Q")};
    const std::vector<wxString> l_asTransitions = {wxT("D_a"), wxT("D_b")};
    const std::vector<wxString> l_asRates = {wxT("TimedFiring(3)"), wxT("TimedFiring(5)")};
    for (size_t t = 0; t < l_asTransitions.size(); ++t) {
      u.m_msTransitionNames.push_back(l_asTransitions[t]);
      u.m_mnTransArrayPos[l_asTransitions[t]] = long(t);
      u.m_msTransArrayPos2Name[wxString::Format(wxT("%ld"), long(t))] = l_asTransitions[t];
      u.m_msTransNodeTypes.push_back(wxT("Deterministic Transition"));
      u.m_vvsRateFunctions.push_back({l_asRates[t]});
      u.m_vInputArcs.emplace_back(long(t), wxT("Edge"), wxT("1"), long(t));
      u.m_vOutputArcs.emplace_back(long(t), wxT("Edge"), wxT("1"), long(t) + 2);
      u.m_mnInputPlacePos[long(t)] = {{l_asPlaces[t], long(t)}};
    }
  }

  KR_DS_ColHPN m_cNetclass{wxT("Colored Stochastic Petri Net")};
  std::unique_ptr<KR_DS_Graph> m_pcGraph;
  KR_DS_ColPN_Unfolding m_cUnfolding;
};

}  // namespace

TEST_F(StSimColoured, ATwoColourNetGivesTheRowsOfItsUnfoldedPlainNet) {
  KR_DS_StSimGillespie l_cColoured(m_pcGraph.get());
  l_cColoured.SetUnfolding(&m_cUnfolding);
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
  m_cUnfolding.m_vvsRateFunctions.pop_back();  // one transition without rate functions
  KR_DS_StSimGillespie l_cSim(m_pcGraph.get());
  l_cSim.SetUnfolding(&m_cUnfolding);
  l_cSim.SetOutputInterval(0, 8, 1, 8);
  EXPECT_FALSE(l_cSim.Initialise());
  // An arc outside the unfolded net is refused as well.
  m_cUnfolding.m_vvsRateFunctions.push_back({wxT("TimedFiring(5)")});
  m_cUnfolding.m_vOutputArcs.emplace_back(1, wxT("Edge"), wxT("1"), 9);
  EXPECT_FALSE(l_cSim.Initialise());
}
