// The library unfolder in the program: a coloured graph unfolded by both library engines into
// the holder's records (coloured names by their longest prefix, set updates as reset arcs, read
// and modifier arcs, transitions without variables), its log, and its failures.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>

#include "ColCheckNets.h"
#include "LogCapture.h"
#include "kr_core/kr_defines.h"
#include "kr_core/tools/KR_NetUnfolder.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"
#include "kr_ds/netclasses/KR_DS_ColHPN.h"
#include "zelk/andl/Net.h"
#include "zelk/unfolding/GecodeGuardRepresentation.h"
#include "zelk/unfolding/IddGuardRepresentation.h"

namespace {

using ds_test::ColNet;

const char* const DECLARATIONS = R"(
    colorset: D | dot | dot
    colorset: A | int | 1-2
    colorset: E | enum | a,b
    variable: x | A
)";

// P and P1: the name of one is the other's followed by a digit, P1 listed first.
struct BridgeNet {
  BridgeNet() : m_cNet(new KR_DS_ColHPN, DECLARATIONS) {
    KR_DS_Node* l_pcP1 = m_cNet.Place(wxT("P1"), wxT("E"), {{wxT("a"), wxT("2")}});
    KR_DS_Node* l_pcP = m_cNet.Place(wxT("P"), wxT("A"), {{wxT("all()"), wxT("1")}});
    KR_DS_Node* l_pcQ = m_cNet.Place(wxT("Q"), wxT("D"), {{wxT("dot"), wxT("3")}});
    KR_DS_Node* l_pcT = m_cNet.Transition(wxT("t"), wxT(""));
    KR_DS_Node* l_pcC = m_cNet.Transition(wxT("c"), wxT(""));
    m_cNet.Arc(l_pcP, l_pcT, wxT("x"));
    m_cNet.Arc(l_pcT, l_pcP1, wxT("a"));
    m_cNet.Arc(l_pcP1, l_pcT, wxT("1`b"), wxT("Read Edge"));
    m_cNet.Arc(l_pcQ, l_pcT, wxT("dot"), wxT("Modifier Edge"));
    // The transition without variables: a reset of Q, and P1's b tokens emptied besides the
    // two it gains (the count of a reset inscription names colours; nothing is put back).
    m_cNet.Arc(l_pcQ, l_pcC, wxT("dot"), wxT("Reset Edge"));
    m_cNet.Arc(l_pcC, l_pcP1, wxT("2`b"));
    m_cNet.Arc(l_pcP1, l_pcC, wxT("2`b"), wxT("Reset Edge"));
  }
  ColNet m_cNet;
};

// The holder's transition records in one text: class, coloured name, binding, then the arcs.
std::string Records(const KR_DS_ColPN_Unfolding& p_rcHolder) {
  const KR_DS_UnfoldedNet& l_rcNet = p_rcHolder.GetUnfolded();
  std::ostringstream l_cOut;
  for (const auto* l_pmPlaces : {&l_rcNet.m_mmUnfoldedDiscPlaces, &l_rcNet.m_mmUnfoldedContPlaces})
    for (const auto& l_rPlace : *l_pmPlaces)
      for (const auto& l_rInstance : l_rPlace.second) {
        l_cOut << "place " << l_rPlace.first << "[" << l_rInstance.first << "] " << l_rInstance.second.m_sColorSet
               << " " << l_rInstance.second.m_sNodeType << " =";
        for (int64_t l_n : l_rInstance.second.m_anNetMarkings) l_cOut << " " << l_n;
        l_cOut << "\n";
      }
  for (const auto& l_rTransition : l_rcNet.m_mmUnfoldedStochTransitions)
    for (const auto& l_rInstance : l_rTransition.second) {
      l_cOut << "transition " << l_rTransition.first << "[" << l_rInstance.first << "] "
             << l_rInstance.second.m_sNodeType << " " << l_rInstance.second.m_sAnimationName << " :";
      for (const auto& l_rArc : l_rInstance.second.m_vInputArcs)
        l_cOut << " " << l_rArc.m_sArcType << "(" << l_rArc.m_sColPlaceName << "[" << l_rArc.m_sColor << "] "
               << l_rArc.m_nMultiplicity << " '" << l_rArc.m_sMultiplicity << "')";
      l_cOut << " :";
      for (const auto& l_rArc : l_rInstance.second.m_vOutputArcs)
        l_cOut << " " << l_rArc.m_sArcType << "(" << l_rArc.m_sColPlaceName << "[" << l_rArc.m_sColor << "] "
               << l_rArc.m_nMultiplicity << " '" << l_rArc.m_sMultiplicity << "')";
      l_cOut << "\n";
    }
  return l_cOut.str();
}

const char* const EXPECTED =
    "place P[1] A Place = 1\n"
    "place P[2] A Place = 1\n"
    "place P1[a] E Place = 2\n"
    "place P1[b] E Place = 0\n"
    "place Q[dot] D Place = 3\n"
    "transition c[constant] Transition constant : Reset Edge(Q[dot] 0 '0') Reset Edge(P1[b] 0 '2') :"
    " Edge(P1[b] 2 '2')\n"
    "transition t[1] Transition 1 : Read Edge(P1[b] 1 '1') Modifier Edge(Q[dot] 0 '0') Edge(P[1] 1 '1') :"
    " Edge(P1[a] 1 '1')\n"
    "transition t[2] Transition 2 : Read Edge(P1[b] 1 '1') Modifier Edge(Q[dot] 0 '0') Edge(P[2] 1 '1') :"
    " Edge(P1[a] 1 '1')\n";

TEST(NetUnfolderBridge, BothEnginesFillTheHolderWithTheSameRecords) {
  BridgeNet l_cNet;
  for (bool l_bIdd : {true, false}) {
    SCOPED_TRACE(l_bIdd ? "IDD" : "Gecode");
    korvel_test::LogCapture l_cLog;
    KR_DS_ColPN_Unfolding l_cHolder;
    l_cHolder.SetGraph(l_cNet.m_cNet.Graph());
    l_cHolder.EditSettings().m_bIDDEngine = l_bIdd;
    l_cHolder.EditSettings().m_bGecodeEngine = !l_bIdd;
    ASSERT_TRUE(l_cHolder.Start());
    EXPECT_EQ(Records(l_cHolder), EXPECTED);
    EXPECT_TRUE(l_cLog.Contains("time for unfolding: "));
    EXPECT_TRUE(l_cLog.Contains("\nunfolding complete |P|=5|T|=3|A|="));
  }
}

// The log's counts are those of the library's unfolded net, its arcs counted arc by arc.
TEST(NetUnfolderBridge, TheLogCountsTheUnfoldedNet) {
  BridgeNet l_cNet;
  korvel_test::LogCapture l_cLog;
  KR_AbstractNetUnfolder<zelkmc::unfolding::idd_guard_representation> l_cUnfolder;
  ASSERT_TRUE(l_cUnfolder(l_cNet.m_cNet.Graph(), true, true));
  const zelkmc::andl::Net& l_rcUnfolded = *l_cUnfolder.GetUnfoldedNet();
  size_t l_nTransitions = 0;
  for (const auto& l_pcTransition : *l_rcUnfolded.transitions_) l_nTransitions += l_pcTransition != nullptr;
  ASSERT_GT(l_rcUnfolded.nrArcs(), 0u);
  const std::string l_sCounts = "\nunfolding complete |P|=" + std::to_string(l_rcUnfolded.places_->size()) +
                                "|T|=" + std::to_string(l_nTransitions) +
                                "|A|=" + std::to_string(l_rcUnfolded.nrArcs()) + "\n";
  EXPECT_TRUE(l_cLog.Contains(l_sCounts)) << l_sCounts;
}

// Records repeat a few texts: the arcs of one place instance share its coloured place and
// colour, and equal classes and values are one text each.
TEST(NetUnfolderBridge, ArcRecordsShareTheirRepeatedTexts) {
  BridgeNet l_cNet;
  KR_AbstractNetUnfolder<zelkmc::unfolding::idd_guard_representation> l_cUnfolder;
  ASSERT_TRUE(l_cUnfolder(l_cNet.m_cNet.Graph(), true, true));
  KR_DS_ColPN_Unfolding l_cHolder;
  ASSERT_TRUE(l_cUnfolder.FillInResults(&l_cHolder));
  std::map<wxString, std::set<const wxString*>> l_mTexts;
  size_t l_nArcs = 0;
  for (const auto& l_rTransition : l_cHolder.GetUnfolded().m_mmUnfoldedStochTransitions)
    for (const auto& l_rInstance : l_rTransition.second)
      for (const auto* l_pvArcs : {&l_rInstance.second.m_vInputArcs, &l_rInstance.second.m_vOutputArcs})
        for (const KR_CPN_UnfoldedArcInfo& l_rArc : *l_pvArcs) {
          ++l_nArcs;
          l_mTexts["place " + l_rArc.m_sColPlaceName.Get()].insert(&l_rArc.m_sColPlaceName.Get());
          l_mTexts["colour " + l_rArc.m_sColPlaceName.Get() + "[" + l_rArc.m_sColor.Get() + "]"].insert(
              &l_rArc.m_sColor.Get());
          l_mTexts["class " + l_rArc.m_sArcType.Get()].insert(&l_rArc.m_sArcType.Get());
          l_mTexts["node class " + l_rArc.m_sDiscContType.Get()].insert(&l_rArc.m_sDiscContType.Get());
          l_mTexts["value " + l_rArc.m_sMultiplicity.Get()].insert(&l_rArc.m_sMultiplicity.Get());
        }
  EXPECT_EQ(l_nArcs, 11u);
  EXPECT_EQ(l_mTexts.at("colour P1[b]").size(), 1u);
  EXPECT_EQ(l_mTexts.at("class Read Edge").size(), 1u);
  for (const auto& l_rText : l_mTexts) EXPECT_EQ(l_rText.second.size(), 1u) << l_rText.first;
}

TEST(NetUnfolderBridge, TheUnfolderAloneKeepsBothNets) {
  BridgeNet l_cNet;
  KR_AbstractNetUnfolder<zelkmc::unfolding::idd_guard_representation> l_cUnfolder;
  EXPECT_FALSE(l_cUnfolder(nullptr, true, true));
  EXPECT_FALSE(l_cUnfolder.FillInResults(nullptr));
  ASSERT_TRUE(l_cUnfolder(l_cNet.m_cNet.Graph(), true, true));
  EXPECT_EQ(l_cUnfolder.GetGraph(), l_cNet.m_cNet.Graph());
  ASSERT_NE(l_cUnfolder.GetColoredNet(), nullptr);
  ASSERT_NE(l_cUnfolder.GetUnfoldedNet(), nullptr);
  EXPECT_EQ(l_cUnfolder.GetColoredNet()->places_->size(), 3u);
  EXPECT_EQ(l_cUnfolder.GetUnfoldedNet()->places_->size(), 5u);
}

TEST(NetUnfolderBridge, FailuresAreLoggedAndNothingIsCopied) {
  {
    BridgeNet l_cNet;
    KR_DS_Metadataclass* l_pcVariables = l_cNet.m_cNet.Graph()->GetMetadataclass(KR_DS_CPN_VARIABLECLASS);
    while (!l_pcVariables->GetElements()->empty()) {
      KR_DS_Metadata* l_pcElement = l_pcVariables->GetElements()->front();
      l_pcVariables->RemoveElement(l_pcElement);
      delete l_pcElement;
    }
    korvel_test::LogCapture l_cLog;
    KR_AbstractNetUnfolder<zelkmc::unfolding::gecode_guard_representation> l_cUnfolder;
    EXPECT_FALSE(l_cUnfolder(l_cNet.m_cNet.Graph(), true, true));
    EXPECT_TRUE(l_cLog.Contains(" while building colored net!"));
    KR_DS_ColPN_Unfolding l_cHolder;
    EXPECT_FALSE(l_cUnfolder.FillInResults(&l_cHolder));
    EXPECT_TRUE(l_cHolder.GetUnfolded().m_mmUnfoldedDiscPlaces.empty());
  }
  {
    ColNet l_cNet(new KR_DS_ColHPN, DECLARATIONS);
    KR_DS_Node* l_pcP = l_cNet.Place(wxT("P"), wxT("A"), {{wxT("1"), wxT("1")}});
    KR_DS_Node* l_pcT = l_cNet.Transition(wxT("t"), wxT(""));
    l_cNet.Arc(l_pcP, l_pcT, wxT("nowhere"));
    korvel_test::LogCapture l_cLog;
    KR_AbstractNetUnfolder<zelkmc::unfolding::idd_guard_representation> l_cUnfolder;
    EXPECT_FALSE(l_cUnfolder(l_cNet.Graph(), true, true));
    EXPECT_FALSE(l_cLog.Lines().empty());
    EXPECT_TRUE(l_cLog.Contains("nowhere")) << (l_cLog.Lines().empty() ? "" : l_cLog.Lines().back().text);
    EXPECT_EQ(l_cUnfolder.GetUnfoldedNet(), nullptr);
  }
}

}  // namespace
