// Every coloured contest model of the test data through both engines of the unfolding holder:
// the built-in engine ("Generic (intern)") and the library's IDD engine. Each row holds what
// both give: the places, transitions, arcs as written (one per place instance, transition
// instance and direction), the total arc weight and the initial marking of every place. A
// model with a place/transition twin unfolds to the twin's counts and markings, read from the
// twin's file; a model without one has its counts in the row, with why they differ from the
// contest's own unfolder; a model an engine cannot unfold has the refusal as its result.
#include <gtest/gtest.h>
#include <wx/log.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ContestNets.h"
#include "LogCapture.h"
#include "NetShape.h"
#include "TestPaths.h"
#include "../../UnfoldNets.h"

namespace {

// The counts an unfolding is compared by. The markings are the initial tokens of every place
// instance, sorted (names differ between an unfolding and a twin written by hand).
struct Counts {
  size_t places = 0, transitions = 0, arcs = 0;
  long weight = 0, tokens = 0;
  std::vector<long> markings;
};

std::ostream& operator<<(std::ostream& p_rcOut, const Counts& p_rcCounts) {
  return p_rcOut << p_rcCounts.places << "/" << p_rcCounts.transitions << "/" << p_rcCounts.arcs << " weight "
                 << p_rcCounts.weight << " tokens " << p_rcCounts.tokens;
}

// An engine's unfolding as the holder keeps it: every arc record is one arc as written, every
// place instance that an arc reaches or that the library engine gives is a place.
Counts CountsOf(const KR_DS_ColPN_Unfolding& p_rcHolder) {
  Counts l_cCounts;
  for (const auto& l_rPlace : p_rcHolder.GetUnfolded().UnfoldedDiscPlaces())
    for (const auto& l_rInstance : l_rPlace.second) {
      // The built-in engine leaves out the instances that no arc reaches.
      if (l_rInstance.second.m_bIsolated) continue;
      ++l_cCounts.places;
      const long l_nTokens = l_rInstance.second.m_anNetMarkings.empty() ? 0 : long(l_rInstance.second.m_anNetMarkings[0]);
      l_cCounts.markings.push_back(l_nTokens);
      l_cCounts.tokens += l_nTokens;
    }
  for (const KR_CPN_UnfoldedTransitions* l_pmMap : ds_test::TransitionMaps(p_rcHolder))
    for (const auto& l_rTransition : *l_pmMap)
      for (const auto& l_rInstance : l_rTransition.second) {
        ++l_cCounts.transitions;
        for (const auto* l_pvArcs : {&l_rInstance.second.m_vInputArcs, &l_rInstance.second.m_vOutputArcs})
          for (const KR_CPN_UnfoldedArcInfo& l_rcArc : *l_pvArcs) {
            ++l_cCounts.arcs;
            l_cCounts.weight += long(l_rcArc.m_nMultiplicity);
          }
      }
  std::sort(l_cCounts.markings.begin(), l_cCounts.markings.end());
  return l_cCounts;
}

// A place/transition net read from its file: every condition and update is an arc as written.
Counts CountsOf(const zelkmc::andl::Net& p_rcNet) {
  Counts l_cCounts;
  l_cCounts.places = p_rcNet.places_->size();
  l_cCounts.transitions = p_rcNet.transitions_->size();
  for (const auto& l_pcPlace : *p_rcNet.places_) {
    l_cCounts.markings.push_back(std::atol(l_pcPlace->marking_.c_str()));
    l_cCounts.tokens += l_cCounts.markings.back();
  }
  for (const auto& l_pcTransition : *p_rcNet.transitions_) {
    for (const auto& l_pcCondition : *l_pcTransition->conditions_) l_cCounts.weight += std::atol(l_pcCondition->value_.c_str());
    for (const auto& l_pcUpdate : *l_pcTransition->updates_) l_cCounts.weight += std::atol(l_pcUpdate->value_.c_str());
    l_cCounts.arcs += l_pcTransition->conditions_->size() + l_pcTransition->updates_->size();
  }
  std::sort(l_cCounts.markings.begin(), l_cCounts.markings.end());
  return l_cCounts;
}

// What an engine gives for a model: its counts, or the start of the first error it logs.
struct Result {
  bool unfolded = false;
  Counts counts;
  std::string refusal;
};

Result Run(KR_DS_Graph* p_pcGraph, bool p_bLibrary) {
  Result l_cResult;
  korvel_test::LogCapture l_cLog;
  bool l_bOk = false;
  std::streambuf* l_pcOut = std::cout.rdbuf(nullptr);  // the library reports its diagrams there
  const auto l_pcHolder = p_bLibrary ? ds_test::Library(p_pcGraph, true, &l_bOk) : ds_test::BuiltIn(p_pcGraph, 2, false, &l_bOk);
  std::cout.rdbuf(l_pcOut);
  l_cResult.unfolded = l_bOk;
  if (l_bOk) {
    l_cResult.counts = CountsOf(*l_pcHolder);
    return l_cResult;
  }
  for (const auto& l_rLine : l_cLog.Lines())
    if (l_rLine.level == wxLOG_Error && l_cResult.refusal.empty()) l_cResult.refusal = l_rLine.text;
  return l_cResult;
}

// What an engine is to give for a model: the twin's counts and markings, the counts written in
// the row, or a refusal whose text holds the words given.
struct Expect {
  bool twin = false;
  Counts counts;
  const char* refusal = nullptr;
};

Expect Twin() {
  Expect l_cExpect;
  l_cExpect.twin = true;
  return l_cExpect;
}

Expect Unfolds(size_t p_nPlaces, size_t p_nTransitions, size_t p_nArcs, long p_nWeight, long p_nTokens) {
  Expect l_cExpect;
  l_cExpect.counts.places = p_nPlaces;
  l_cExpect.counts.transitions = p_nTransitions;
  l_cExpect.counts.arcs = p_nArcs;
  l_cExpect.counts.weight = p_nWeight;
  l_cExpect.counts.tokens = p_nTokens;
  return l_cExpect;
}

Expect Refused(const char* p_pchWords) {
  Expect l_cExpect;
  l_cExpect.refusal = p_pchWords;
  return l_cExpect;
}

// A model of the test data, what each engine gives for it, and why where it is not the twin.
struct Row {
  const char* model;
  Expect builtIn, library;
  const char* why;
};

void CheckRow(const Row& p_rcRow) {
  SCOPED_TRACE(std::string(p_rcRow.model) + ": " + p_rcRow.why);
  const auto l_pcModel = korvel_test::ReadContestModel(korvel_test::TestDataFile(std::string("pnml/") + p_rcRow.model + "-COL.pnml"));
  ASSERT_TRUE(l_pcModel);
  korvel_test::ContestGraph l_cGraph = korvel_test::ColouredGraphOf(*l_pcModel);
  ASSERT_EQ(l_cGraph.m_sRefusal, "");
  Counts l_cTwin;
  if (p_rcRow.builtIn.twin || p_rcRow.library.twin) {
    const auto l_pcTwin = korvel_test::ReadContestModel(korvel_test::TestDataFile(std::string("pnml/") + p_rcRow.model + "-PT.pnml"));
    ASSERT_TRUE(l_pcTwin);
    l_cTwin = CountsOf(*l_pcTwin);
  }
  std::vector<Result> l_vResults;
  for (bool l_bLibrary : {false, true}) {
    SCOPED_TRACE(l_bLibrary ? "IDD (zelk_util)" : "Generic (intern)");
    const Result l_cResult = Run(l_cGraph.m_pcGraph.get(), l_bLibrary);
    l_vResults.push_back(l_cResult);
    const Expect& l_rcExpect = l_bLibrary ? p_rcRow.library : p_rcRow.builtIn;
    if (l_rcExpect.refusal) {
      EXPECT_FALSE(l_cResult.unfolded) << l_cResult.counts;
      EXPECT_NE(l_cResult.refusal.find(l_rcExpect.refusal), std::string::npos) << l_cResult.refusal;
      continue;
    }
    // Each engine is checked, whatever the other gives.
    EXPECT_TRUE(l_cResult.unfolded) << l_cResult.refusal;
    if (!l_cResult.unfolded) continue;
    const Counts& l_rcExpected = l_rcExpect.twin ? l_cTwin : l_rcExpect.counts;
    const Counts& l_rcOurs = l_cResult.counts;
    EXPECT_EQ(l_rcOurs.places, l_rcExpected.places);
    EXPECT_EQ(l_rcOurs.transitions, l_rcExpected.transitions);
    EXPECT_EQ(l_rcOurs.arcs, l_rcExpected.arcs);
    EXPECT_EQ(l_rcOurs.weight, l_rcExpected.weight);
    EXPECT_EQ(l_rcOurs.tokens, l_rcExpected.tokens);
    if (l_rcExpect.twin) {
      EXPECT_TRUE(l_rcOurs.markings == l_rcExpected.markings);
    }
  }
  // Where both unfold to the same places, every place instance starts with the same tokens in both.
  if (l_vResults[0].unfolded && l_vResults[1].unfolded && l_vResults[0].counts.places == l_vResults[1].counts.places) {
    EXPECT_TRUE(l_vResults[0].counts.markings == l_vResults[1].counts.markings);
  }
}

// The words of the library's refusal of an unfolding beyond its bound.
const char* const LIBRARY_TOO_LARGE =
    "the unfolding is too large: it would make at least 8000010 arcs, more than 4 for each of the 2000000 instances "
    "the bound allows, at transition TrainStable";

// Counts: places, transitions, arcs, total arc weight, initial tokens. The contest's unfolder
// gives the same places and transitions for AirplaneLD, BridgeAndVehicles, DatabaseWithMutex
// and UtilityControlRoom.
// Self-loops are kept and isolated places are left out, where the contest's unfolder leaves
// out the instances that are never marked and the transition instances that need them
// (41,902/83,836/301,810): 73,664 instances of the read-only BackoffMappings are never marked.
const Row VEHICULAR_WIFI = {"VehicularWifi-none", Unfolds(115566, 378492, 2135794, 2234490, 8272),
                            Unfolds(115566, 378492, 2135794, 2234490, 8272),
                            "instances never marked and the transition instances that need them"};
// No twin: the places, transitions and arcs are the contest's unfolder's (the test data's
// SOURCES.md), the total weight and the tokens the library's, unfolding the file read directly.
// Both engines unfold them, GlobalResAllocation's 1.2 million arcs in seconds.
const Row FAMILY_REUNION = {"FamilyReunion-L00100M0010C005P005G002", Unfolds(40605, 36871, 112728, 112728, 135),
                            Unfolds(40605, 36871, 112728, 112728, 135), "no twin; the contest's unfolder gives the same counts"};
const Row GLOBAL_RES_ALLOCATION = {"GlobalResAllocation-06", Unfolds(102, 136662, 1226388, 1746966, 18),
                                   Unfolds(102, 136662, 1226388, 1746966, 18),
                                   "no twin; the contest's unfolder gives the same counts"};
// The models whose unfoldings take a test of their own (korvel_test::IsLargeContestModel).
const Row* const LARGE_ROWS[] = {&VEHICULAR_WIFI, &FAMILY_REUNION, &GLOBAL_RES_ALLOCATION};

const char* const SAME_AS_CONTEST = "no twin; the contest's unfolder gives the same places and transitions";

const std::vector<Row> ROWS = {
    {"Philosophers-000005", Twin(), Twin(), ""},
    {"Referendum-0010", Twin(), Twin(), ""},
    {"TokenRing-005", Twin(), Twin(), ""},
    {"DrinkVendingMachine-02", Twin(), Twin(), ""},
    {"Peterson-2", Unfolds(108, 138, 432, 432, 8), Unfolds(108, 138, 432, 432, 8),
     "every instance: the twin (102/126/384) leaves out the dead ones, and neither engine of the holder "
     "prunes"},
    {"NeoElection-2", Unfolds(195, 375, 2106, 2106, 12), Unfolds(195, 375, 2106, 2106, 12),
     "the contest's unfolder gives 422/343/1906: it keeps place instances no arc reaches and leaves out "
     "the transition instances that read instances never marked; a breadth-first token game over the "
     "unfolding reaches the same markings with the dead instances left out"},
    {"Sudoku-AN01", Unfolds(4, 1, 4, 4, 3), Unfolds(4, 1, 4, 4, 3), "no twin, and no count of the contest's unfolder"},
    {"DatabaseWithMutex-02", Unfolds(38, 32, 88, 88, 6), Unfolds(38, 32, 88, 88, 6), SAME_AS_CONTEST},
    {"BridgeAndVehicles-V04P05N02", Unfolds(28, 52, 326, 342, 17), Unfolds(28, 52, 326, 342, 17), SAME_AS_CONTEST},
    {"UtilityControlRoom-Z2T3N04", Unfolds(72, 108, 340, 340, 9), Unfolds(72, 108, 340, 340, 9), SAME_AS_CONTEST},
    {"AirplaneLD-0010", Unfolds(89, 88, 333, 333, 38), Unfolds(89, 88, 333, 333, 38), SAME_AS_CONTEST},
    // The built-in engine binds the train transitions from the read-only tables StopTable and
    // NewDistTable, leaving out only instances that ask them for a token they never hold
    // (TrainStable 152, TrainDecc 70, TrainAcc 260 instances, as an enumeration of the model's
    // bindings by hand gives); the others are whole (TooEarly 80, MissStation 10, AtStation 82,
    // TrainStop 2). The twin (474/404/3240) keeps only instances that can fire: none of TooEarly
    // and MissStation, 72 of AtStation, 136, 18 and 176 of the train transitions. The library
    // engine meets its bound at TrainStable.
    {"BART-002", Unfolds(721, 656, 4722, 4722, 274), Refused(LIBRARY_TOO_LARGE),
     "the built-in engine keeps instances that never fire; the twin does not"},
    // Markings and arcs subtract multisets ("all minus the colours taken").
    {"PolyORBLF-S02J04T06", Twin(), Twin(), ""},
};

TEST(CpnUnfoldTable, EveryContestModelUnfoldsToItsRowInBothEngines) {
  const std::vector<std::string> l_vFiles = korvel_test::TestDataFiles("pnml", "-COL.pnml");
  // Every coloured model of the test data has a row, here or in the large models' test.
  for (const std::string& l_sFile : l_vFiles) {
    const std::string l_sModel = l_sFile.substr(l_sFile.rfind('/') + 1);
    size_t l_nRows = 0;
    for (const Row& l_rcRow : ROWS) l_nRows += l_sModel == std::string(l_rcRow.model) + "-COL.pnml";
    for (const Row* l_pcRow : LARGE_ROWS) l_nRows += l_sModel == std::string(l_pcRow->model) + "-COL.pnml";
    EXPECT_EQ(l_nRows, 1u) << l_sModel << " has no row or more than one";
    EXPECT_EQ(korvel_test::IsLargeContestModel(l_sModel),
              std::any_of(std::begin(LARGE_ROWS), std::end(LARGE_ROWS),
                          [&l_sModel](const Row* p_pcRow) { return l_sModel == std::string(p_pcRow->model) + "-COL.pnml"; }))
        << l_sModel << ": its row is where the large models' are, or among the others";
  }
  for (const Row& l_rcRow : ROWS) CheckRow(l_rcRow);
}

// A transition of four variables over a hundred colours (1e8 combinations, beyond the built-in
// engine's bound) that reads two tokens of a table place and puts them back: its instances are
// the bindings a hand enumeration of the table's tokens gives, each with its arcs. Where the
// transition puts other tokens back, the table's marking may change and nothing binds from it:
// the transition is refused as too large.
TEST(CpnUnfoldReadOnlyPlaces, ALargeTransitionIsBoundFromItsTable) {
  const std::vector<std::pair<int, int>> l_vTable = {{1, 2}, {2, 3}, {3, 4}};
  for (bool l_bReadOnly : {true, false}) {
    SCOPED_TRACE(l_bReadOnly ? "read-only" : "the marking changes");
    ds_test::ColNet l_cNet(ds_test::ColouredStochasticClass(), wxT("colorset: H | int | 1-100\n"
                                                                   "compound: HH | product | H,H\n"
                                                                   "variable: a | H\nvariable: b | H\n"
                                                                   "variable: c | H\nvariable: d | H\n"));
    ds_test::Rows l_vRows;
    for (const auto& l_rToken : l_vTable)
      l_vRows.push_back({wxString::Format(wxT("(%d,%d)"), l_rToken.first, l_rToken.second), wxT("1")});
    KR_DS_Node* l_pcTable = l_cNet.Place(wxT("R"), wxT("HH"), l_vRows);
    KR_DS_Node* l_pcIn = l_cNet.Place(wxT("P"), wxT("H"), {{wxT("all()"), wxT("1")}});
    KR_DS_Node* l_pcOut = l_cNet.Place(wxT("Q"), wxT("H"), {});
    KR_DS_Node* l_pcT = l_cNet.Transition(wxT("T"), wxT("a<d"));
    l_cNet.Arc(l_pcTable, l_pcT, wxT("(a,b)++(c,d)"));
    l_cNet.Arc(l_pcT, l_pcTable, l_bReadOnly ? wxT("(a,b)++(c,d)") : wxT("(b,a)++(c,d)"));
    l_cNet.Arc(l_pcIn, l_pcT, wxT("a"));
    l_cNet.Arc(l_pcT, l_pcOut, wxT("d"));
    korvel_test::LogCapture l_cLog;
    bool l_bResult = false;
    const auto l_pcHolder = ds_test::BuiltIn(l_cNet.Graph(), 2, false, &l_bResult);
    if (!l_bReadOnly) {
      EXPECT_FALSE(l_bResult);
      EXPECT_TRUE(l_cLog.Contains("The unfolding is too large: it would try at least 100000000 bindings, more than 5 "
                                  "for each of the 2000000 instances the bound allows, at transition T"));
      continue;
    }
    ASSERT_TRUE(l_bResult);
    std::multiset<std::string> l_mExpected, l_mOurs;
    for (const auto& l_rFirst : l_vTable)
      for (const auto& l_rSecond : l_vTable) {
        if (l_rFirst.first >= l_rSecond.second) continue;
        std::map<std::string, int> l_mIn;
        l_mIn["P[" + std::to_string(l_rFirst.first) + "]"] += 1;
        for (const auto& l_rToken : {l_rFirst, l_rSecond})
          l_mIn["R[(" + std::to_string(l_rToken.first) + "," + std::to_string(l_rToken.second) + ")]"] += 1;
        std::string l_sArcs;
        for (const auto& l_rArc : l_mIn) l_sArcs += l_rArc.first + std::to_string(l_rArc.second) + " ";
        l_mExpected.insert(l_sArcs + "Q[" + std::to_string(l_rSecond.second) + "]");
      }
    for (const KR_CPN_UnfoldedTransitions* l_pmMap : ds_test::TransitionMaps(*l_pcHolder))
      for (const auto& l_rTransition : *l_pmMap)
        for (const auto& l_rInstance : l_rTransition.second) {
          std::map<std::string, int> l_mIn;
          for (const KR_CPN_UnfoldedArcInfo& l_rcArc : l_rInstance.second.m_vInputArcs)
            l_mIn[(l_rcArc.m_sColPlaceName + wxT("[") + l_rcArc.m_sColor + wxT("]")).utf8_string()] +=
                int(l_rcArc.m_nMultiplicity);
          std::string l_sArcs;
          for (const auto& l_rArc : l_mIn) l_sArcs += l_rArc.first + std::to_string(l_rArc.second) + " ";
          for (const KR_CPN_UnfoldedArcInfo& l_rcArc : l_rInstance.second.m_vOutputArcs)
            if (l_rcArc.m_sColPlaceName == wxT("Q")) l_sArcs += "Q[" + l_rcArc.m_sColor.utf8_string() + "]";
          l_mOurs.insert(l_sArcs);
        }
    EXPECT_EQ(l_mOurs, l_mExpected);
    EXPECT_EQ(l_mOurs.size(), 6u);
  }
}

// VehicularWifi unfolds to two million arcs, GlobalResAllocation to over a million,
// FamilyReunion to some forty thousand places and transitions: tests of their own.
TEST(CpnContestLargeModels, VehicularWifiUnfoldsToItsRowInBothEngines) { CheckRow(VEHICULAR_WIFI); }
TEST(CpnContestLargeModels, FamilyReunionUnfoldsToItsRowInBothEngines) { CheckRow(FAMILY_REUNION); }
TEST(CpnContestLargeModels, GlobalResAllocationUnfoldsToItsRowInBothEngines) { CheckRow(GLOBAL_RES_ALLOCATION); }

}  // namespace
