// The library unfolder in the program: a coloured graph unfolded by both library engines into
// the holder's records (coloured names by their longest prefix, set updates as reset arcs, read
// and modifier arcs, transitions without variables), numbered straight into the tables by
// position as the holder numbers the records, its log, and its failures.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "ColCheckNets.h"
#include "LogCapture.h"
#include "UnfoldNets.h"
#include "colpn/CpnFixtures.h"
#include "TestPaths.h"
#include "kr_core/KR_XmlReader.h"
#include "kr_core/kr_defines.h"
#include "kr_core/tools/KR_NetUnfolder.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_BoolAttribute.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"
#include "kr_ds/netclasses/KR_DS_ColCPN.h"
#include "kr_ds/netclasses/KR_DS_ColExtPT.h"
#include "kr_ds/netclasses/KR_DS_ColHPN.h"
#include "kr_ds/netclasses/KR_DS_ColPT.h"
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
  for (const auto* l_pmPlaces : {&l_rcNet.UnfoldedDiscPlaces(), &l_rcNet.UnfoldedContPlaces()})
    for (const auto& l_rPlace : *l_pmPlaces)
      for (const auto& l_rInstance : l_rPlace.second) {
        l_cOut << "place " << l_rPlace.first << "[" << l_rInstance.first << "] " << l_rInstance.second.m_sColorSet
               << " " << l_rInstance.second.m_sNodeType << " =";
        for (int64_t l_n : l_rInstance.second.m_anNetMarkings) l_cOut << " " << l_n;
        l_cOut << "\n";
      }
  for (const auto& l_rTransition : l_rcNet.UnfoldedStochTransitions())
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

// The holder on the net, to run the library's IDD engine or else its Gecode engine.
void UseLibraryEngine(KR_DS_ColPN_Unfolding& p_rcHolder, BridgeNet& p_rcNet, bool p_bIdd) {
  p_rcHolder.SetGraph(p_rcNet.m_cNet.Graph());
  p_rcHolder.EditSettings().m_bIDDEngine = p_bIdd;
  p_rcHolder.EditSettings().m_bGecodeEngine = !p_bIdd;
}

TEST(NetUnfolderBridge, BothEnginesFillTheHolderWithTheSameRecords) {
  BridgeNet l_cNet;
  for (bool l_bIdd : {true, false}) {
    SCOPED_TRACE(l_bIdd ? "IDD" : "Gecode");
    korvel_test::LogCapture l_cLog;
    KR_DS_ColPN_Unfolding l_cHolder;
    UseLibraryEngine(l_cHolder, l_cNet, l_bIdd);
    ASSERT_TRUE(l_cHolder.Start());
    EXPECT_EQ(Records(l_cHolder), EXPECTED);
    EXPECT_TRUE(l_cLog.Contains("time for unfolding: "));
    EXPECT_TRUE(l_cLog.Contains("\nunfolding complete |P|=5|T|=3|A|="));
    // Unfolding again with the same holder starts afresh: nothing of the first run is kept
    // beside the second's (each arc once, each instance once, positions as before).
    const size_t l_nPlaces = l_cHolder.GetUnfolded().m_msPlaceNames.size();
    const size_t l_nArcs = l_cHolder.GetUnfolded().m_vInputArcs.size();
    ASSERT_TRUE(l_cHolder.Start());
    EXPECT_EQ(Records(l_cHolder), EXPECTED);
    EXPECT_EQ(l_cHolder.GetUnfolded().m_msPlaceNames.size(), l_nPlaces);
    EXPECT_EQ(l_cHolder.GetUnfolded().m_vInputArcs.size(), l_nArcs);
  }
}

// The log's counts are those of the library's unfolded net, its arcs counted arc by arc, both
// when the library unfolds alone and when a holder's engine runs it and fills the holder.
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
  for (bool l_bIdd : {true, false}) {
    SCOPED_TRACE(l_bIdd ? "IDD" : "Gecode");
    korvel_test::LogCapture l_cHolderLog;
    KR_DS_ColPN_Unfolding l_cHolder;
    UseLibraryEngine(l_cHolder, l_cNet, l_bIdd);
    ASSERT_TRUE(l_cHolder.Start());
    EXPECT_TRUE(l_cHolderLog.Contains(l_sCounts)) << l_sCounts;
  }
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
  for (const auto& l_rTransition : l_cHolder.GetUnfolded().UnfoldedStochTransitions())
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

// Every table by position in one text, with the tables derived from them.
std::string Tables(const KR_DS_UnfoldedNet& p_rcNet) {
  std::ostringstream l_cOut;
  l_cOut << p_rcNet.m_nPlaceCount << " " << p_rcNet.m_nTransitionCount << " " << p_rcNet.m_nUnfoldedPlaceCount << " arcs "
         << p_rcNet.m_nStandardArcCount << " " << p_rcNet.m_nReadArcCount << " " << p_rcNet.m_nInhibitorArcCount << " "
         << p_rcNet.m_nResetArcCount << " " << p_rcNet.m_nEqualArcCount << " " << p_rcNet.m_nModifierArcCount << "\n";
  for (size_t l_n = 0; l_n < p_rcNet.m_msPlaceNames.size(); ++l_n)
    l_cOut << "place " << p_rcNet.m_msPlaceNames[l_n] << " " << p_rcNet.m_msPlaceColors[l_n] << " "
           << p_rcNet.m_msPlaceNodeTypes[l_n] << "\n";
  for (const auto& l_rvMarkings : p_rcNet.m_vvnDiscMarkings) {
    l_cOut << "tokens";
    for (long l_nTokens : l_rvMarkings) l_cOut << " " << l_nTokens;
    l_cOut << "\n";
  }
  for (const auto& l_rvMarkings : p_rcNet.m_vvdContMarkings) {
    l_cOut << "amounts";
    for (double l_dAmount : l_rvMarkings) l_cOut << " " << l_dAmount;
    l_cOut << "\n";
  }
  for (const auto& l_rSet : p_rcNet.m_mColPlace2ColorSet) l_cOut << "set " << l_rSet.first << " " << l_rSet.second << "\n";
  for (const auto* l_pmIntervals : {&p_rcNet.m_mnColPlaceIntervals, &p_rcNet.m_mnColTransIntervals})
    for (const auto& l_rInterval : *l_pmIntervals)
      l_cOut << "range " << l_rInterval.first << " " << l_rInterval.second.m_nLow << "-" << l_rInterval.second.m_nHigh << "\n";
  for (const auto* l_pvNames : {&p_rcNet.m_msColoredPlaceNames, &p_rcNet.m_msColoredTransNames})
    for (const wxString& l_rsName : *l_pvNames) l_cOut << "coloured " << l_rsName << "\n";
  for (size_t l_n = 0; l_n < p_rcNet.m_msTransitionNames.size(); ++l_n) {
    l_cOut << "transition " << p_rcNet.m_msTransitionNames[l_n] << " " << p_rcNet.m_msTransNodeTypes[l_n];
    for (const wxString& l_rsRate : p_rcNet.m_vvsRateFunctions[l_n].Get()) l_cOut << " {" << l_rsRate << "}";
    l_cOut << "\n";
  }
  for (const auto* l_pvArcs : {&p_rcNet.m_vInputArcs, &p_rcNet.m_vOutputArcs})
    for (const KR_CPN_ContinuousArc& l_rcArc : *l_pvArcs)
      l_cOut << "arc " << l_rcArc.m_nTransPos << " " << l_rcArc.m_nPlacePos << " " << l_rcArc.m_sArcType << " "
             << l_rcArc.m_sMultiplicity << "\n";
  for (const auto& l_rPosition : p_rcNet.AnimationPositions())
    l_cOut << "animation " << l_rPosition.first << " " << l_rPosition.second << "\n";
  std::vector<wxString> l_vsPlaces(p_rcNet.m_msColoredPlaceNames);
  l_vsPlaces.push_back(wxT("R"));
  const std::vector<double> l_vdSums = p_rcNet.IsolatedSums(l_vsPlaces);
  for (size_t l_n = 0; l_n < l_vsPlaces.size(); ++l_n) l_cOut << "isolated " << l_vsPlaces[l_n] << " " << l_vdSums[l_n] << "\n";
  return l_cOut.str();
}

// The library engine numbers its result straight; its records, made when first read, numbered
// by the holder as a file's or the built-in engine's are, give the same tables: on the bridge
// net with an instance no arc reaches (R's b, marked), and on the
// coloured examples of four classes (marking and function sets, continuous places).
TEST(NetUnfolderBridge, TheStraightNumberingIsTheRecordsNumbered) {
  wxLogNull l_cQuiet;
  struct Case {
    const char* m_pchName;
    std::function<KR_DS_Netclass*()> m_fClass;
  };
  const std::vector<Case> l_vCases = {{"bridge", nullptr},
                                      {"shared_printers.colpn", [] { return new KR_DS_ColPT; }},
                                      {"printers_with_priority.colxpn", [] { return new KR_DS_ColExtPT; }},
                                      {"species_decay.colcpn", [] { return new KR_DS_ColCPN; }},
                                      {"two_tanks.colhpn", [] { return new KR_DS_ColHPN; }}};
  for (const Case& l_rCase : l_vCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    BridgeNet l_cBridge;
    std::unique_ptr<KR_DS_Netclass> l_pcClass(l_rCase.m_fClass ? l_rCase.m_fClass() : nullptr);
    std::unique_ptr<KR_DS_Graph> l_pcExample;
    KR_DS_Graph* l_pcGraph = l_cBridge.m_cNet.Graph();
    if (l_pcClass) {
      l_pcExample = std::make_unique<KR_DS_Graph>(l_pcClass.get());
      KR_XmlReader l_cReader;
      ASSERT_TRUE(l_cReader.Read(l_pcExample.get(),
                                 wxString::FromUTF8(korvel_test::SourceDir() + "/examples/" + l_rCase.m_pchName)));
      l_pcGraph = l_pcExample.get();
    } else {
      KR_DS_Node* l_pcR = l_cBridge.m_cNet.Place(wxT("R"), wxT("E"), {{wxT("a"), wxT("1")}, {wxT("b"), wxT("4")}});
      KR_DS_Node* l_pcU = l_cBridge.m_cNet.Transition(wxT("u"), wxT(""));
      l_cBridge.m_cNet.Arc(l_pcR, l_pcU, wxT("a"));
    }
    KR_DS_ColPN_Unfolding l_cStraight;
    l_cStraight.SetGraph(l_pcGraph);
    l_cStraight.EditSettings().m_bIDDEngine = true;
    ASSERT_TRUE(l_cStraight.Start());
    ASSERT_TRUE(l_cStraight.GetUnfolded().NumberedStraight());
    const std::string l_sStraight = Tables(l_cStraight.GetUnfolded());
    KR_DS_ColPN_Unfolding l_cNumbered;
    l_cNumbered.SetGraph(l_pcGraph);
    l_cNumbered.EditSettings().m_bIDDEngine = true;
    const KR_DS_UnfoldedNet& l_rcMade = l_cStraight.GetUnfolded();
    KR_DS_UnfoldedNet& l_rcRecords = l_cNumbered.EditUnfolded();
    l_rcRecords.m_mmUnfoldedDiscPlaces = l_rcMade.UnfoldedDiscPlaces();
    l_rcRecords.m_mmUnfoldedContPlaces = l_rcMade.UnfoldedContPlaces();
    l_rcRecords.m_mmUnfoldedStochTransitions = l_rcMade.UnfoldedStochTransitions();
    l_rcRecords.m_mmUnfoldedContTransitions = l_rcMade.UnfoldedContTransitions();
    l_rcRecords.m_mmUnfoldedImmTransitions = l_rcMade.UnfoldedImmTransitions();
    l_rcRecords.m_mmUnfoldedDetTransitions = l_rcMade.UnfoldedDetTransitions();
    l_rcRecords.m_mmUnfoldedSchedTransitions = l_rcMade.UnfoldedSchedTransitions();
    ASSERT_TRUE(l_cNumbered.ProcessResult());
    EXPECT_EQ(Tables(l_cNumbered.GetUnfolded()), l_sStraight);
    if (!l_pcClass) {
      // R's b has no position and keeps its tokens.
      EXPECT_NE(l_sStraight.find("isolated R 4\n"), std::string::npos) << l_sStraight;
      EXPECT_EQ(l_rcMade.UnfoldedDiscPlaces().at(wxT("R")).at(wxT("b")).m_bIsolated, true);
    }
    // The made records stand as the tables after them: the tables are unchanged.
    EXPECT_EQ(Tables(l_cStraight.GetUnfolded()), l_sStraight);
  }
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
    EXPECT_TRUE(l_cHolder.GetUnfolded().UnfoldedDiscPlaces().empty());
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

// ---- The library engines against the built-in one, net by net ----

// Every place instance record, one line each: coloured place, colour, class, whether it is
// fixed and isolated, its markings.
std::string PlaceText(const KR_DS_ColPN_Unfolding& p_rcHolder) {
  const KR_DS_UnfoldedNet& l_rcNet = p_rcHolder.GetUnfolded();
  std::ostringstream l_cOut;
  for (const auto* l_pmPlaces : {&l_rcNet.UnfoldedDiscPlaces(), &l_rcNet.UnfoldedContPlaces()})
    for (const auto& l_rPlace : *l_pmPlaces)
      for (const auto& l_rInstance : l_rPlace.second) {
        const KR_CPN_UnfoldedPlaceInfo& l_rcInfo = l_rInstance.second;
        l_cOut << l_rPlace.first << "[" << l_rInstance.first << "] " << l_rcInfo.m_sNodeType
               << (l_rcInfo.m_bFixed ? " fixed" : "") << (l_rcInfo.m_bIsolated ? " isolated" : "") << " =";
        for (int64_t l_n : l_rcInfo.m_anNetMarkings) l_cOut << " " << l_n;
        for (double l_d : l_rcInfo.m_adNetMarkings) l_cOut << " " << l_d;
        l_cOut << "\n";
      }
  return l_cOut.str();
}

void SetFixed(KR_DS_Node* p_pcPlace) {
  auto* l_pcFixed = dynamic_cast<KR_DS_BoolAttribute*>(p_pcPlace->GetAttribute(wxT("Fixed")));
  ASSERT_NE(l_pcFixed, nullptr);
  l_pcFixed->SetValue(true);
}

const char* const ENGINE_DECLARATIONS = R"(
    colorset: I | int | 1-2
    colorset: J | int | 1-3
    variable: y | I
    variable: w | J
)";

// Nets whose records the straight numbering makes apart from the positions: fixed places,
// marked and not, one no arc reaches among them; and rate functions that differ binding by
// binding after instances that all share one rate.
struct EngineCase {
  const char* m_pchName;
  std::function<KR_DS_Netclass*()> m_fClass;
  std::function<void(ColNet&)> m_fDraw;
  std::vector<const char*> m_vpchLines;  // lines the records must hold, written by hand
};

TEST(NetUnfolderBridge, LibraryEnginesGiveTheBuiltInEnginesRecords) {
  wxLogNull l_cQuiet;
  const std::vector<EngineCase> l_vCases = {
      {"fixed places", [] { return new KR_DS_ColHPN; },
       [](ColNet& p_rNet) {
         KR_DS_Node* l_pcC = p_rNet.Place(wxT("C"), wxT("I"), {{wxT("1"), wxT("1.5")}, {wxT("2"), wxT("1")}},
                                          wxT("Place, Continuous"));
         SetFixed(l_pcC);
         KR_DS_Node* l_pcP = p_rNet.Place(wxT("P"), wxT("J"), {{wxT("all()"), wxT("2")}});
         SetFixed(l_pcP);
         KR_DS_Node* l_pcQ = p_rNet.Place(wxT("Q"), wxT("I"), {});
         KR_DS_Node* l_pcT = p_rNet.Transition(wxT("t"), wxT(""));
         p_rNet.Arc(l_pcC, l_pcT, wxT("y"), wxT("Read Edge"));
         p_rNet.Arc(l_pcP, l_pcT, wxT("y"));
         p_rNet.Arc(l_pcT, l_pcQ, wxT("y"));
       },
       {"C[1] Place, Continuous fixed = 1.5\n", "C[2] Place, Continuous fixed = 1\n", "P[1] Place fixed = 2\n",
        "P[3] Place fixed isolated = 2\n", "Q[2] Place = 0\n"}},
      {"rates by binding", [] { return ds_test::ColouredStochasticClass(); },
       [](ColNet& p_rNet) {
         KR_DS_Node* l_pcP = p_rNet.Place(wxT("P"), wxT("I"), {{wxT("all()"), wxT("1")}});
         // u's instances all have one rate, then t's differ by binding.
         KR_DS_Node* l_pcU = p_rNet.Transition(wxT("u"), wxT(""), {{wxT("true"), wxT("3")}});
         KR_DS_Node* l_pcT = p_rNet.Transition(wxT("t"), wxT(""), {{wxT("true"), wxT("2*P")}});
         p_rNet.Arc(l_pcP, l_pcU, wxT("y"));
         p_rNet.Arc(l_pcP, l_pcT, wxT("y"));
       },
       {"{2*P_1}", "{2*P_2}", "u[1] 1 {3}", "u[2] 2 {3}"}},
  };
  for (const EngineCase& l_rCase : l_vCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    ColNet l_cNet(l_rCase.m_fClass(), ENGINE_DECLARATIONS);
    l_rCase.m_fDraw(l_cNet);
    bool l_bResult = false;
    KR_CPN_ErrorSink::Recorder l_cRecorder;
    const auto l_pcReference = ds_test::BuiltIn(l_cNet.Graph(), 1, false, &l_bResult);
    ASSERT_TRUE(l_bResult) << cpn_test::Reports(l_cRecorder);
    const std::string l_sPlaces = PlaceText(*l_pcReference), l_sTransitions = ds_test::TransitionText(*l_pcReference);
    for (const char* l_pchLine : l_rCase.m_vpchLines)
      EXPECT_NE((l_sPlaces + l_sTransitions).find(l_pchLine), std::string::npos)
          << l_pchLine << " in\n" << l_sPlaces << l_sTransitions;
    for (bool l_bIdd : {true, false}) {
      SCOPED_TRACE(l_bIdd ? "IDD" : "Gecode");
      const auto l_pcLibrary = ds_test::Library(l_cNet.Graph(), l_bIdd, &l_bResult);
      ASSERT_TRUE(l_bResult);
      EXPECT_EQ(PlaceText(*l_pcLibrary), l_sPlaces);
      EXPECT_EQ(ds_test::TransitionText(*l_pcLibrary), l_sTransitions);
    }
  }
}

// Nets where the library leaves out by itself what the numbering would keep as records or
// refuse: the instances of a transition without arcs and a binding whose only inscription is
// empty (the built-in engine keeps them without a position), and a colour an input arc
// computes outside its place's colour set (no instance of the place holds it: that binding
// makes no instance). The tables by position are the built-in engine's.
TEST(NetUnfolderBridge, WhatTheLibraryLeavesOutLeavesTheBuiltInEnginesPositions) {
  wxLogNull l_cQuiet;
  const struct {
    const char* m_pchName;
    std::function<void(ColNet&)> m_fDraw;
    const char* m_pchTransitions;  // the transition names by position, counted by hand
  } l_aCases[] = {
      {"no arcs, and no arcs for one binding",
       [](ColNet& p_rNet) {
         KR_DS_Node* l_pcQ = p_rNet.Place(wxT("Q"), wxT("J"), {{wxT("all()"), wxT("1")}});
         KR_DS_Node* l_pcT = p_rNet.Transition(wxT("t"), wxT(""));
         p_rNet.Arc(l_pcQ, l_pcT, wxT("[w<3]w"));
         p_rNet.Transition(wxT("idle"), wxT(""));
       },
       "t_1 t_2"},
      {"a colour outside the colour set",
       [](ColNet& p_rNet) {
         KR_DS_Node* l_pcP = p_rNet.Place(wxT("P"), wxT("I"), {{wxT("all()"), wxT("1")}});
         KR_DS_Node* l_pcQ = p_rNet.Place(wxT("Q"), wxT("I"), {});
         KR_DS_Node* l_pcT = p_rNet.Transition(wxT("t"), wxT(""));
         p_rNet.Arc(l_pcP, l_pcT, wxT("y+1"));
         p_rNet.Arc(l_pcT, l_pcQ, wxT("y"));
       },
       // y = 2 takes a token of colour 3, which I (1-2) does not hold.
       "t_1"},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    ColNet l_cNet(new KR_DS_ColHPN, ENGINE_DECLARATIONS);
    l_rCase.m_fDraw(l_cNet);
    bool l_bResult = false;
    const auto l_pcReference = ds_test::BuiltIn(l_cNet.Graph(), 1, false, &l_bResult);
    ASSERT_TRUE(l_bResult);
    const std::string l_sTables = Tables(l_pcReference->GetUnfolded());
    std::string l_sNames;
    for (const wxString& l_rsName : l_pcReference->GetUnfolded().m_msTransitionNames)
      l_sNames += (l_sNames.empty() ? "" : " ") + l_rsName.utf8_string();
    EXPECT_EQ(l_sNames, l_rCase.m_pchTransitions);
    for (bool l_bIdd : {true, false}) {
      SCOPED_TRACE(l_bIdd ? "IDD" : "Gecode");
      const auto l_pcLibrary = ds_test::Library(l_cNet.Graph(), l_bIdd, &l_bResult);
      ASSERT_TRUE(l_bResult);
      EXPECT_EQ(Tables(l_pcLibrary->GetUnfolded()), l_sTables);
    }
  }
}

}  // namespace
