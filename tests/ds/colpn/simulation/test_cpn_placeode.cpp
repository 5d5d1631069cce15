// The place equations of an unfolded coloured continuous net, built from a holder filled by
// hand as an engine leaves it, against the equations of the unfolded net written by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../ColCheckNets.h"
#include "LogCapture.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"
#include "kr_ds/extensions/colpn/simulation/KR_DS_ColPlaceODE.h"
#include "kr_ds/netclasses/KR_DS_ColCPN.h"

namespace {

using ds_test::ColNet;

KR_CPN_UnfoldedArcInfo Arc(const char* p_pchPlace, const char* p_pchColor, const wxString& p_sType,
                           const char* p_pchWeight) {
  KR_CPN_UnfoldedArcInfo l_cArc;
  l_cArc.m_sColPlaceName = p_pchPlace;
  l_cArc.m_sColor = p_pchColor;
  l_cArc.m_sMultiplicity = p_pchWeight;
  l_cArc.m_sArcType = p_sType;
  l_cArc.m_sDiscContType = KR_DS_CONTINUOUS_PLACE;
  return l_cArc;
}

// A two-colour net: continuous places A and B over C = {a, b}, transitions t and u. Unfolded:
// t_a takes A_a twice and reads B_a, puts 3 on B_b, at MassAction(0.5); t_b moves A_b to A_a at
// A_b/(1+B_a); u_a takes B_b at a rate that does not parse.
class CpnPlaceEquations : public ::testing::Test {
 protected:
  CpnPlaceEquations() : m_cNet(new KR_DS_ColCPN, "colorset: C | enum | a,b\n") {
    m_cNet.Place(wxT("A"), wxT("C"), {{wxT(""), wxT("1`a")}}, KR_DS_CONTINUOUS_PLACE);
    m_cNet.Place(wxT("B"), wxT("C"), {{wxT(""), wxT("1`a")}}, KR_DS_CONTINUOUS_PLACE);
    m_cNet.Transition(wxT("t"), wxT(""), {}, KR_DS_CONTINUOUS_TRANS);
    m_cNet.Transition(wxT("u"), wxT(""), {}, KR_DS_CONTINUOUS_TRANS);
    m_cHolder.SetGraph(m_cNet.Graph());
  }
  void Fill() {
    ASSERT_TRUE(m_cHolder.Initialize());
    KR_DS_UnfoldedNet& l_rcNet = m_cHolder.EditUnfolded();
    l_rcNet.m_mPlaceName2ColorSet = {{"A", "C"}, {"B", "C"}};
    for (const char* l_pchPlace : {"A", "B"})
      for (const char* l_pchColor : {"a", "b"}) {
        KR_CPN_UnfoldedPlaceInfo& l_rcInfo = l_rcNet.m_mmUnfoldedContPlaces[l_pchPlace][l_pchColor];
        l_rcInfo.m_bIsolated = true;
        l_rcInfo.m_sNodeType = KR_DS_CONTINUOUS_PLACE;
        l_rcInfo.m_sColorSet = "C";
        l_rcInfo.m_adNetMarkings = {1.0};
      }
    auto l_fTransition = [this](const char* p_pchName, const char* p_pchBinding, const char* p_pchRate) -> KR_CPN_UnfoldedTransInfo& {
      KR_CPN_UnfoldedTransInfo& l_rcInfo =
          m_cHolder.EditUnfolded().m_mmUnfoldedContTransitions[p_pchName][p_pchBinding];
      l_rcInfo.m_sNodeType = KR_DS_CONTINUOUS_TRANS;
      l_rcInfo.m_sAnimationName = p_pchBinding;
      l_rcInfo.m_vsRateFunctions = {p_pchRate};
      return l_rcInfo;
    };
    KR_CPN_UnfoldedTransInfo& l_rcTa = l_fTransition("t", "a", "MassAction(0.5)");
    l_rcTa.m_vInputArcs = {Arc("A", "a", KR_DS_EDGE, "2"), Arc("B", "a", KR_DS_READ_EDGE, "1")};
    l_rcTa.m_vOutputArcs = {Arc("B", "b", KR_DS_EDGE, "3")};
    KR_CPN_UnfoldedTransInfo& l_rcTb = l_fTransition("t", "b", "A_b/(1+B_a)");
    l_rcTb.m_vInputArcs = {Arc("A", "b", KR_DS_EDGE, "1")};
    l_rcTb.m_vOutputArcs = {Arc("A", "a", KR_DS_EDGE, "1")};
    KR_CPN_UnfoldedTransInfo& l_rcUa = l_fTransition("u", "a", "2*(");
    l_rcUa.m_vInputArcs = {Arc("B", "b", KR_DS_EDGE, "1")};
    ASSERT_TRUE(m_cHolder.ProcessResult());
  }

  ColNet m_cNet;
  KR_DS_ColPN_Unfolding m_cHolder;
  KR_CPN_ErrorSink::Recorder m_cRecorder;
};

TEST_F(CpnPlaceEquations, EachUnfoldedPlaceGetsTheEquationOfTheUnfoldedNet) {
  Fill();
  ASSERT_EQ(std::vector<wxString>({"A_a", "A_b", "B_a", "B_b"}), m_cHolder.GetUnfolded().m_msPlaceNames);
  korvel_test::LogCapture l_cLog;
  KR_DS_ColPlaceODE l_cEquations(m_cNet.Graph(), &m_cHolder.GetUnfolded());
  ASSERT_TRUE(l_cEquations.Initialize()) << l_cEquations.GetLastError().utf8_string();
  ASSERT_EQ(4u, l_cEquations.GetPlaceCount());
  // The equations of the unfolded net, written by hand: mass action over the pre-places in
  // name order with their arcs' multiplicities, the read arc as a factor.
  const char* const l_apchExpected[] = {
      "(A_b/(1+B_a))-2*(0.5*A_a^2*B_a)*Read(1,B_a)",
      "-(A_b/(1+B_a))",
      "0",
      "3*(0.5*A_a^2*B_a)*Read(1,B_a)-(0)",
  };
  for (long p = 0; p < 4; ++p) {
    SCOPED_TRACE(m_cHolder.GetUnfolded().m_msPlaceNames[size_t(p)].utf8_string());
    EXPECT_EQ(l_apchExpected[p], l_cEquations.ConstructODE(p).utf8_string());
  }
  // The rate that does not parse is 0, and said so.
  EXPECT_TRUE(l_cLog.Contains("Error in the transition's Formula: u_a"));
}

TEST_F(CpnPlaceEquations, EdgeClassesAndEmptyUnfoldings) {
  const std::pair<wxString, ConnectionType> l_aCases[] = {
      {KR_DS_EDGE, KR_DS_CONNECTION_STANDARD},      {KR_DS_READ_EDGE, KR_DS_CONNECTION_READ},
      {KR_DS_EQUAL_EDGE, KR_DS_CONNECTION_EQUAL},   {KR_DS_INHIBITOR_EDGE, KR_DS_CONNECTION_INHIBITOR},
      {KR_DS_MODIFIER_EDGE, KR_DS_CONNECTION_MODIFIER}, {KR_DS_RESET_EDGE, KR_DS_CONNECTION_OTHER},
      {wxT(""), KR_DS_CONNECTION_OTHER}};
  for (const auto& l_rCase : l_aCases) EXPECT_EQ(l_rCase.second, KR_DS_ColPlaceODE::GetConnectionType(l_rCase.first));
  // Nothing unfolded: no places, no equations, and the builder still loads.
  ASSERT_TRUE(m_cHolder.ProcessResult());
  KR_DS_ColPlaceODE l_cEmpty(m_cNet.Graph(), &m_cHolder.GetUnfolded());
  EXPECT_TRUE(l_cEmpty.Initialize());
  EXPECT_EQ(0u, l_cEmpty.GetPlaceCount());
}

}  // namespace
