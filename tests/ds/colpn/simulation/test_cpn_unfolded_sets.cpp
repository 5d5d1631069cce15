// The records of an unfolded coloured net hold every marking set, by every engine, and the sums
// of a coloured place count the colours that no arc reaches (they have no position and keep their
// tokens). The oracle is the hand count of the two marking sets.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "../../ColCheckNets.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"
#include "kr_ds/extensions/colpn/simulation/KR_DS_ColoredPNSimulation.h"
#include "kr_ds/netclasses/KR_DS_ColCPN.h"

namespace {

using ds_test::ColNet;

// P of colours a, b, c; only colour a is moved by t, from P to Q. Set 1 (Main) holds one token
// of each colour on P; set 2 (Spare) two of a and five of b, and Q's b three tokens in Spare
// alone.
struct TwoSetNet {
  TwoSetNet() : m_cNet(new KR_DS_ColCPN, wxT("colorset: C | enum | a,b,c\n")) {
    P = m_cNet.Place(wxT("P"), wxT("C"),
                     {{wxT("a"), wxT("1"), wxT("a"), wxT("2")},
                      {wxT("b"), wxT("1"), wxT("b"), wxT("5")},
                      {wxT("c"), wxT("1"), wxT(""), wxT("")}},
                     KR_DS_CONTINUOUS_PLACE);
    Q = m_cNet.Place(wxT("Q"), wxT("C"), {{wxT("a"), wxT("0"), wxT("b"), wxT("3")}}, KR_DS_CONTINUOUS_PLACE);
    KR_DS_Node* l_pcT = m_cNet.Transition(wxT("t"), wxT(""), {}, KR_DS_CONTINUOUS_TRANS);
    m_cNet.Arc(P, l_pcT, wxT("a"));
    m_cNet.Arc(l_pcT, Q, wxT("a"));
  }
  void Activate(unsigned p_nSet) {
    for (KR_DS_Node* l_pcPlace : {P, Q}) ColNet::Table(l_pcPlace, KR_DS_CPN_MARKINGLIST)->SetActiveColumn(p_nSet);
  }
  ColNet m_cNet;
  KR_DS_Node *P = nullptr, *Q = nullptr;
};

// Instance to its markings by set and whether it is isolated, as "1 2 isolated".
std::map<std::string, std::string> Records(const KR_DS_ColPN_Unfolding& p_rcHolder) {
  std::map<std::string, std::string> l_mOut;
  for (const auto& l_rPlace : p_rcHolder.GetUnfolded().UnfoldedContPlaces())
    for (const auto& l_rInstance : l_rPlace.second) {
      std::string l_s;
      for (double l_d : l_rInstance.second.m_adNetMarkings) l_s += std::to_string(int(l_d)) + " ";
      l_mOut[(l_rPlace.first + wxT("_") + l_rInstance.first).utf8_string()] =
          l_s + (l_rInstance.second.m_bIsolated ? "isolated" : "reached");
    }
  return l_mOut;
}

struct Engine {
  const char* m_pchName;
  bool m_bIdd, m_bGecode;
};
const Engine ENGINES[] = {{"built-in", false, false}, {"IDD", true, false}, {"Gecode", false, true}};

std::unique_ptr<KR_DS_ColPN_Unfolding> Unfold(TwoSetNet& p_rNet, const Engine& p_rEngine) {
  auto l_pcHolder = std::make_unique<KR_DS_ColPN_Unfolding>();
  l_pcHolder->SetGraph(p_rNet.m_cNet.Graph());
  l_pcHolder->EditSettings().m_bIDDEngine = p_rEngine.m_bIdd;
  l_pcHolder->EditSettings().m_bGecodeEngine = p_rEngine.m_bGecode;
  l_pcHolder->EditSettings().m_sUnfoldingMode = wxT("Unfold");
  l_pcHolder->EditSettings().m_nThreadCount = 2;
  EXPECT_TRUE(l_pcHolder->Start());
  return l_pcHolder;
}

TEST(UnfoldedMarkingSets, EveryEngineRecordsEachSetAndTheMarkedIsolatedColours) {
  for (const Engine& l_rEngine : ENGINES) {
    SCOPED_TRACE(l_rEngine.m_pchName);
    TwoSetNet l_cNet;
    std::unique_ptr<KR_DS_ColPN_Unfolding> l_pcHolder = Unfold(l_cNet, l_rEngine);
    std::map<std::string, std::string> l_mRecords = Records(*l_pcHolder);
    EXPECT_EQ("1 2 reached", l_mRecords["P_a"]);
    EXPECT_EQ("1 5 isolated", l_mRecords["P_b"]);
    EXPECT_EQ("1 0 isolated", l_mRecords["P_c"]);
    EXPECT_EQ("0 0 reached", l_mRecords["Q_a"]);
    EXPECT_EQ("0 3 isolated", l_mRecords["Q_b"]);
    // Only the reached instances have positions, and each set its own start.
    EXPECT_EQ((std::vector<wxString>{wxT("P_a"), wxT("Q_a")}), l_pcHolder->GetUnfolded().m_msPlaceNames);
    for (unsigned l_nSet : {0u, 1u}) {
      l_cNet.Activate(l_nSet);
      const std::vector<double>* l_padMarking = l_pcHolder->GetUnfolded().GetCurCPNMarking();
      ASSERT_NE(nullptr, l_padMarking);
      EXPECT_EQ((std::vector<double>{l_nSet == 0 ? 1.0 : 2.0, 0.0}), *l_padMarking) << "set " << l_nSet;
    }
  }
}

TEST(UnfoldedMarkingSets, ColouredSumsCountTheIsolatedColoursOfTheActiveSet) {
  for (const Engine& l_rEngine : ENGINES) {
    SCOPED_TRACE(l_rEngine.m_pchName);
    TwoSetNet l_cNet;
    KR_DS_ColoredPNSimulation l_cSimulation(Unfold(l_cNet, l_rEngine).release());
    ASSERT_EQ((std::vector<wxString>{wxT("P"), wxT("Q")}), l_cSimulation.GetUnfolding()->m_msColoredPlaceNames);
    // Two points of a run over the positions P_a, Q_a.
    const KR_CPN_ResultMatrix l_aadRun = {{1.0, 0.0}, {0.25, 0.75}};
    for (unsigned l_nSet : {0u, 1u}) {
      l_cNet.Activate(l_nSet);
      KR_CPN_ResultMatrix l_aadColoured;
      l_cSimulation.GetColPlaceResults(l_aadRun, l_aadColoured);
      // P: its a, with b and c as they start (1 + 1 in Main, 5 + 0 in Spare); Q: its a and b.
      const double l_dP = l_nSet == 0 ? 2 : 5, l_dQ = l_nSet == 0 ? 0 : 3;
      EXPECT_EQ((KR_CPN_ResultMatrix{{1.0 + l_dP, 0.0 + l_dQ}, {0.25 + l_dP, 0.75 + l_dQ}}), l_aadColoured)
          << "set " << l_nSet;
    }
  }
}

}  // namespace
