// The bound on the instances of an unfolding ("Most instances of an unfolding", 2,000,000 by
// default) in every engine: nets whose colour sets prove them too large are refused before any
// colour is listed, each engine with the same text naming the bound and the figure beyond it;
// nets that fit are unfolded, to the places, transitions and arcs counted by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "../../UnfoldNets.h"
#include "kr_core/KR_GPR_Elements.h"
#include "kr_core/tools/KR_NetUnfolder.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"

namespace {

using Holder = KR_DS_ColPN_Unfolding;

struct Engine {
  const char* m_pchName;
  bool m_bIDD, m_bGecode;
};
const Engine ENGINES[] = {{"Generic (intern)", false, false}, {"IDD (zelk_util)", true, false},
                          {"Gecode (zelk_util)", false, true}};

// What a run gave: its counts (instances an arc reaches, transition instances, arcs), or the
// first error it reported, and the most work it counted at a look at Abort.
struct Outcome {
  bool unfolded = false;
  size_t places = 0, transitions = 0, arcs = 0;
  std::string refusal;
  uint64_t work = 0;
};

Outcome RunEngine(const Engine& p_rEngine, KR_DS_Graph* p_pcGraph) {
  Holder::InstallEngine(KR_CPN_UnfoldingEngineKind::IDD,
                        &KR_RunLibraryUnfolding<zelkmc::unfolding::idd_guard_representation>);
  Holder::InstallEngine(KR_CPN_UnfoldingEngineKind::Gecode,
                        &KR_RunLibraryUnfolding<zelkmc::unfolding::gecode_guard_representation>);
  Outcome l_cOutcome;
  korvel_test::LogCapture l_cLog;  // keeps the log quiet
  KR_CPN_ErrorSink::Recorder l_cReports;
  Holder l_cHolder;
  l_cHolder.SetGraph(p_pcGraph);
  KR_DS_UnfoldingSettings& l_rSettings = l_cHolder.EditSettings();
  l_rSettings.m_sUnfoldingMode = wxT("Unfold");
  l_rSettings.m_nThreadCount = 2;
  l_rSettings.m_bIDDEngine = p_rEngine.m_bIDD;
  l_rSettings.m_bGecodeEngine = p_rEngine.m_bGecode;
  Holder::SetLookProbe([&l_cOutcome](uint64_t p_nWork) { l_cOutcome.work = std::max(l_cOutcome.work, p_nWork); });
  testing::internal::CaptureStdout();  // the library reports its diagrams there
  l_cOutcome.unfolded = l_cHolder.Start();
  testing::internal::GetCapturedStdout();
  Holder::SetLookProbe(nullptr);
  if (!l_cOutcome.unfolded) {
    // The error the user is shown; engines log the library's or a worker's text before it.
    for (const KR_CPN_Report& l_rReport : l_cReports.Take())
      if (!l_rReport.m_sCaption.IsEmpty() && l_cOutcome.refusal.empty())
        l_cOutcome.refusal = l_rReport.m_sText.utf8_string();
    return l_cOutcome;
  }
  for (const auto& l_rPlace : l_cHolder.GetUnfolded().UnfoldedDiscPlaces())
    for (const auto& l_rInstance : l_rPlace.second) l_cOutcome.places += !l_rInstance.second.m_bIsolated;
  for (const KR_CPN_UnfoldedTransitions* l_pmMap : ds_test::TransitionMaps(l_cHolder))
    for (const auto& l_rTransition : *l_pmMap)
      for (const auto& l_rInstance : l_rTransition.second) {
        ++l_cOutcome.transitions;
        l_cOutcome.arcs += l_rInstance.second.m_vInputArcs.size() + l_rInstance.second.m_vOutputArcs.size();
      }
  return l_cOutcome;
}

// A net of the table, built on demand: it holds large colour sets.
struct NetCase {
  const char* m_pchName;
  const wxChar* m_pchDeclarations;
  // Places: name, colour set, whether marked with one token of every colour.
  std::vector<std::tuple<const wxChar*, const wxChar*, bool>> m_vPlaces;
  const wxChar* m_pchGuard;  // of the one transition T, when there are arcs
  // Arcs: place, whether it is T's input, inscription.
  std::vector<std::tuple<const wxChar*, bool, const wxChar*>> m_vArcs;
};

// What an engine gives: a refusal with this text, or these counts (places, transitions, arcs).
struct Expect {
  std::string m_sRefusal;
  size_t m_nPlaces, m_nTransitions, m_nArcs;
};
const char* const HINT =
    " The bound follows \"Most instances of an unfolding\" (now 2000000) on the page \"Elements\" of the preferences "
    "of a colored net class, where it can be raised.";
// For the bound's sake, with the way to raise it.
Expect Refused(const char* p_pchText) { return Expect{std::string(p_pchText) + HINT, 0, 0, 0}; }
// The built-in engine's declarations hold at most 1,000,000 colours per colour set, a limit of
// their own: it refuses such a set as the declarations are loaded, before the bound is looked at.
Expect Declined(const char* p_pchText) { return Expect{p_pchText, 0, 0, 0}; }
Expect Unfolds(size_t p_nPlaces, size_t p_nTransitions, size_t p_nArcs) {
  return Expect{std::string(), p_nPlaces, p_nTransitions, p_nArcs};
}

struct Row {
  NetCase m_cNet;
  Expect m_aExpect[3];  // by ENGINES
};

const char* const TEN_MILLION =
    "The unfolding is too large: it would make at least 10000000 instances, more than the bound of 2000000, at place "
    "P (10000000 colours of colour set C).";
const char* const PRODUCT =
    "The unfolding is too large: it would make at least 1000000000000 instances, more than the bound of 2000000, at "
    "place P (1000000000000 colours of colour set C4).";
// 4,000 place instances, then T's 10^12 bindings.
const char* const FOUR_PLACES =
    "The unfolding is too large: it would make at least 1000000004000 instances, more than the bound of 2000000, at "
    "transition T (1000000000000 bindings).";
// Every combination of the four variables is tried against the guard.
const char* const TRIED =
    "The unfolding is too large: it would try at least 1000000000000 bindings, more than 5 for each of the 2000000 "
    "instances the bound allows, at transition T (1000000000000 bindings).";

const wxChar* const THOUSAND = wxT("colorset: A | int | 1-1000\nvariable: x | A\nvariable: y | A\n"
                                   "variable: z | A\nvariable: w | A\n");

std::vector<Row> Rows() {
  const NetCase l_cFour = {"four places of 1000 colours into T", THOUSAND,
                           {{wxT("A1"), wxT("A"), true}, {wxT("A2"), wxT("A"), true}, {wxT("A3"), wxT("A"), true},
                            {wxT("A4"), wxT("A"), true}},
                           wxT(""),
                           {{wxT("A1"), true, wxT("x")}, {wxT("A2"), true, wxT("y")}, {wxT("A3"), true, wxT("z")},
                            {wxT("A4"), true, wxT("w")}}};
  NetCase l_cGuarded = l_cFour;
  l_cGuarded.m_pchName = "the same with the guard x=y & y=z & z=w";
  l_cGuarded.m_pchGuard = wxT("x=y & y=z & z=w");
  return {
      {{"a place marked with every one of 10^7 colours", wxT("colorset: C | int | 1-10000000\n"),
        {{wxT("P"), wxT("C"), true}}, wxT(""), {}},
       {Declined("1-10000000: More than 1000000 colors when defining the colorset: C"), Refused(TEN_MILLION),
        Refused(TEN_MILLION)}},
      {{"an empty place over a product of four sets of 1000", wxT("colorset: A | int | 1-1000\n"
                                                                  "compound: C4 | product | A,A,A,A\n"),
        {{wxT("P"), wxT("C4"), false}}, wxT(""), {}},
       {Declined("The colorset C4 would have more than 1000000 colors."), Refused(PRODUCT), Refused(PRODUCT)}},
      {l_cFour, {Refused(FOUR_PLACES), Refused(FOUR_PLACES), Refused(FOUR_PLACES)}},
      // The library makes the 1000 instances of P that T fills, and T's 1000 instances with
      // two arcs each.
      {{"an empty place over 10^9 colours fed by 1000 bindings",
        wxT("colorset: I | int | 1-1000\ncolorset: Big | int | 1-1000000000\nvariable: x | I\n"),
        {{wxT("Q"), wxT("I"), true}, {wxT("P"), wxT("Big"), false}}, wxT(""),
        {{wxT("Q"), true, wxT("x")}, {wxT("P"), false, wxT("x")}}},
       {Declined("1-1000000000: More than 1000000 colors when defining the colorset: Big"), Unfolds(2000, 1000, 2000),
        Unfolds(2000, 1000, 2000)}},
      // The guard leaves the 1000 bindings with four equal colours, four arcs each; the built-in
      // engine tries every combination and is refused for the work.
      {l_cGuarded, {Refused(TRIED), Unfolds(4000, 1000, 4000), Unfolds(4000, 1000, 4000)}},
  };
}

void Build(const NetCase& p_rcCase, ds_test::ColNet& p_rcNet) {
  std::map<wxString, KR_DS_Node*> l_mPlaces;
  for (const auto& l_rPlace : p_rcCase.m_vPlaces) {
    ds_test::Rows l_vRows;
    if (std::get<2>(l_rPlace)) l_vRows.push_back({wxT("all()"), wxT("1")});
    l_mPlaces[std::get<0>(l_rPlace)] = p_rcNet.Place(std::get<0>(l_rPlace), std::get<1>(l_rPlace), l_vRows);
  }
  if (p_rcCase.m_vArcs.empty()) return;
  KR_DS_Node* l_pcT = p_rcNet.Transition(wxT("T"), p_rcCase.m_pchGuard);
  for (const auto& l_rArc : p_rcCase.m_vArcs) {
    KR_DS_Node* l_pcPlace = l_mPlaces.at(std::get<0>(l_rArc));
    if (std::get<1>(l_rArc))
      p_rcNet.Arc(l_pcPlace, l_pcT, std::get<2>(l_rArc));
    else
      p_rcNet.Arc(l_pcT, l_pcPlace, std::get<2>(l_rArc));
  }
}

class CpnUnfoldBound : public ::testing::Test {
 protected:
  void TearDown() override { KR_GPR_Elements::Instance()->SetUnfoldingBound(KR_GPR_Elements::kDefaultUnfoldingBound); }
};

// Each net through each engine: a refusal comes before the engine lists the colours it would
// need (less work counted than a twentieth of the bound; listing them counts one unit each)
// and reads as the row says, the same text for every engine that refuses the net for the bound.
TEST_F(CpnUnfoldBound, NetsBeyondTheBoundAreRefusedUpFrontAndNetsThatFitUnfold) {
  ASSERT_EQ(KR_GPR_Elements::Instance()->GetUnfoldingBound(), 2000000);
  for (const Row& l_rcRow : Rows()) {
    SCOPED_TRACE(l_rcRow.m_cNet.m_pchName);
    ds_test::ColNet l_cNet(ds_test::ColouredStochasticClass(), l_rcRow.m_cNet.m_pchDeclarations);
    Build(l_rcRow.m_cNet, l_cNet);
    for (size_t l_n = 0; l_n < 3; ++l_n) {
      SCOPED_TRACE(ENGINES[l_n].m_pchName);
      const Expect& l_rcExpect = l_rcRow.m_aExpect[l_n];
      const Outcome l_cOutcome = RunEngine(ENGINES[l_n], l_cNet.Graph());
      if (!l_rcExpect.m_sRefusal.empty()) {
        EXPECT_FALSE(l_cOutcome.unfolded);
        EXPECT_EQ(l_cOutcome.refusal, l_rcExpect.m_sRefusal);
        EXPECT_LT(l_cOutcome.work, 100000u);
        continue;
      }
      ASSERT_TRUE(l_cOutcome.unfolded) << l_cOutcome.refusal;
      EXPECT_EQ(l_cOutcome.places, l_rcExpect.m_nPlaces);
      EXPECT_EQ(l_cOutcome.transitions, l_rcExpect.m_nTransitions);
      EXPECT_EQ(l_cOutcome.arcs, l_rcExpect.m_nArcs);
    }
  }
}

// At the bound itself a net unfolds in every engine; one instance fewer allowed and every
// engine refuses it up front with the same text. P and Q over three colours, P marked with
// each, T moving x from P to Q: 6 place instances and 3 transition instances, 9 in all.
TEST_F(CpnUnfoldBound, ANetOfExactlyTheBoundUnfoldsAndOneMoreIsRefused) {
  ds_test::ColNet l_cNet(ds_test::ColouredStochasticClass(), wxT("colorset: I | int | 1-3\nvariable: x | I\n"));
  Build({"three colours", nullptr, {{wxT("P"), wxT("I"), true}, {wxT("Q"), wxT("I"), false}}, wxT(""),
         {{wxT("P"), true, wxT("x")}, {wxT("Q"), false, wxT("x")}}},
        l_cNet);
  for (const Engine& l_rEngine : ENGINES) {
    SCOPED_TRACE(l_rEngine.m_pchName);
    KR_GPR_Elements::Instance()->SetUnfoldingBound(9);
    const Outcome l_cFits = RunEngine(l_rEngine, l_cNet.Graph());
    ASSERT_TRUE(l_cFits.unfolded) << l_cFits.refusal;
    EXPECT_EQ(l_cFits.places, 6u);
    EXPECT_EQ(l_cFits.transitions, 3u);
    EXPECT_EQ(l_cFits.arcs, 6u);
    KR_GPR_Elements::Instance()->SetUnfoldingBound(8);
    const Outcome l_cRefused = RunEngine(l_rEngine, l_cNet.Graph());
    EXPECT_FALSE(l_cRefused.unfolded);
    EXPECT_EQ(l_cRefused.refusal,
              "The unfolding is too large: it would make at least 9 instances, more than the bound of 8, at "
              "transition T (3 bindings). The bound follows \"Most instances of an unfolding\" (now 8) on the page "
              "\"Elements\" of the preferences of a colored net class, where it can be raised.");
  }
}

}  // namespace
