// Small random coloured nets (integer ranges that overlap, enumerations whose values begin one
// another's, pairs, guards, differences, constants, inscriptions on both sides, places and
// transitions whose names begin others', inhibitor and reset arcs of a place that stays empty)
// through all four engines. Each unfolded net's markings reachable breadth first, folded back to
// colours, are those the coloured token game reaches firing its own bindings without unfolding;
// a net one engine refuses, every engine refuses, and Check Net names what it can see of it. The
// generator's own marking is the oracle of the first marking, and the game on the net without
// the empty place's arcs the oracle of what those arcs change: nothing. Drawn also with outputs
// and guards naming variables no input binds, the game's bindings in each marking it reaches do
// what the instances every engine unfolds do, and a click lists them.
#include <gtest/gtest.h>
#include <wx/log.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "../../UnfoldNets.h"
#include "../../animators/CpnGame.h"
#include "DialogAnswers.h"
#include "LogCapture.h"
#include "UnfoldedReach.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/animators/KR_DS_CPN_PlaceAnimator.h"
#include "kr_ds/animators/KR_DS_CPN_TransAnimator.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"
#include "kr_ds/formulas/KR_DS_FormulaNames.h"
#include "kr_ds/tools/KR_DS_NetCheck.h"

namespace {

using ds_test::FoldedMarking;

const wxChar* const DECLARATIONS = wxT(R"(
    colorset: I | int | 1-3
    colorset: J | int | 2-4
    colorset: E | enum | a,b,c
    colorset: F | enum | ab,d
    compound: IE | product | I,E
    compound: IJ | product | I,J
    constant: k | int | 2
    constant: kk | int | 3
    variable: x | I
    variable: xx | I
    variable: z | J
    variable: e | E
    variable: h | F
    compound: EE | product | E,E
    variable: y | I
    variable: f | E
)");

// The colours of each set, for the markings the generator writes.
const std::map<std::string, std::vector<std::string>> COLOURS = {
    {"I", {"1", "2", "3"}}, {"J", {"2", "3", "4"}}, {"E", {"a", "b", "c"}}, {"F", {"ab", "d"}}, {"Dot", {"dot"}}};
const std::map<std::string, std::pair<std::string, std::string>> PAIRS = {
    {"IE", {"I", "E"}}, {"IJ", {"I", "J"}}, {"EE", {"E", "E"}}};

// Inscriptions by the colour set of the arc's place: variables of the place's own set and of
// others (overlapping, smaller, of another kind), constants, successors past a set's end, sums
// and differences.
const std::map<std::string, std::vector<const char*>> INSCRIPTIONS = {
    {"I", {"x", "xx", "z", "2`x", "x+1", "k", "1", "x++xx", "2`x--1`xx", "kk", "z--1`3", "x++1`k"}},
    {"J", {"z", "x", "z+1", "k", "2`z--1`x", "x+1", "kk++z"}},
    {"E", {"e", "a", "e++b", "2`e--1`a", "h", "k"}},
    {"F", {"h", "ab", "d", "h++d", "e"}},
    {"IE", {"(x,e)", "(xx,a)", "(k,e)", "(z,e)", "(x,h)", "(x,e)++(1,b)", "2`(x,e)--1`(xx,e)"}},
    {"IJ", {"(x,z)", "(x,x)", "(xx,k)", "(z,z)", "(x,x+1)", "(x,z)++(1,2)"}},
    {"EE", {"(e,e)", "(e,a)", "(e,b)++(a,e)"}},
    {"Dot", {"dot", "2`dot", "dot--dot"}}};
// Outputs now and then drawn instead, when free outputs are asked for: y and f, which no other
// inscription names, alone, in tuples and in sums of tuples, beside variables inputs may bind.
const std::map<std::string, std::vector<const char*>> FREE_OUTPUTS = {
    {"I", {"y", "y++x", "2`y"}},
    {"J", {"y+1"}},
    {"E", {"f", "f++e"}},
    {"IE", {"(x,e)++(y,f)", "(y,f)", "(y,e)++(x,f)", "(y,f)++(1,b)", "2`(y,f)"}},
    {"IJ", {"(y,z)++(x,z)", "(y,y+1)", "(x,y+1)++(y,x+1)"}},
    {"EE", {"(e,f)++(f,e)", "(e,f)", "(f,f)++(e,a)", "(e,f)++(f,e)++(e,e)"}}};
const std::vector<const char*> FREE_GUARDS = {"y<x", "f<>e", "y=k", "f<>a & y<3"};
const std::vector<const char*> GUARDS = {"x<xx", "x<>2", "x=k", "e<>b", "x+1=z", "z>x", "e=a | x=1", "x<=kk & z<4",
                                         "xx>k"};
const std::vector<const char*> PLACE_NAMES = {"P", "P_1", "Pa", "Q"};
const std::vector<const char*> TRANSITION_NAMES = {"t", "tb", "t_1", "u"};
const std::vector<const char*> SETS = {"I", "J", "E", "F", "IE", "IJ", "Dot"};
const std::vector<const char*> FREE_SETS = {"I", "J", "E", "F", "IE", "IJ", "EE", "Dot"};

struct RandomNet {
  ds_test::CpnGame game{DECLARATIONS};
  std::vector<KR_DS_Node*> places, transitions;
  FoldedMarking start;  // as the generator writes it
  std::string text;     // the net in a few lines, for a failure's message
  bool testsEmpty = false;  // some transition has a test arc of the empty place Z
  bool namesFree = false;   // some output or guard was drawn from those naming y or f

  // p_bBare: the same net without the inhibitor and reset arcs of Z, which no marking and no
  // arc ever gives a token (the same numbers are drawn either way). p_bFree: outputs and guards
  // are also drawn from those naming variables no input binds, and places of the set EE.
  explicit RandomNet(std::mt19937& p_rRandom, bool p_bBare = false, bool p_bFree = false) {
    auto l_fPick = [&p_rRandom](size_t p_nCount) {
      return std::uniform_int_distribution<size_t>(0, p_nCount - 1)(p_rRandom);
    };
    ds_test::ColNet& l_rNet = game.Net();
    std::vector<const char*> l_vNames = PLACE_NAMES;
    std::shuffle(l_vNames.begin(), l_vNames.end(), p_rRandom);
    const size_t l_nPlaces = 2 + l_fPick(3);
    std::map<KR_DS_Node*, std::string> l_mSets;
    const std::vector<const char*>& l_rvSets = p_bFree ? FREE_SETS : SETS;
    for (size_t l_n = 0; l_n < l_nPlaces; ++l_n) {
      const std::string l_sSet = l_rvSets[l_fPick(l_rvSets.size())];
      std::vector<std::string> l_vColours;
      if (PAIRS.count(l_sSet)) {
        for (const std::string& l_sFirst : COLOURS.at(PAIRS.at(l_sSet).first))
          for (const std::string& l_sSecond : COLOURS.at(PAIRS.at(l_sSet).second))
            l_vColours.push_back("(" + l_sFirst + "," + l_sSecond + ")");
      } else {
        l_vColours = COLOURS.at(l_sSet);
      }
      ds_test::Rows l_vRows;
      if (l_fPick(5) == 0) {
        l_vRows.push_back({wxT("all()"), wxT("1")});
        for (const std::string& l_sColour : l_vColours) start[{l_vNames[l_n], l_sColour}] = 1;
      } else {
        for (const std::string& l_sColour : l_vColours) {
          if (l_fPick(3) != 0) continue;
          const long l_nCount = long(1 + l_fPick(2));
          l_vRows.push_back({wxString::FromUTF8(l_sColour), wxString::Format(wxT("%ld"), l_nCount)});
          start[{l_vNames[l_n], l_sColour}] = l_nCount;
        }
      }
      KR_DS_Node* l_pcPlace = l_rNet.Place(wxString::FromUTF8(l_vNames[l_n]), wxString::FromUTF8(l_sSet), l_vRows);
      text += std::string("place ") + l_vNames[l_n] + " : " + l_sSet + " {";
      for (const auto& l_rRow : l_vRows) text += " " + l_rRow[1].utf8_string() + "`" + l_rRow[0].utf8_string();
      text += " }\n";
      places.push_back(l_pcPlace);
      l_mSets[l_pcPlace] = l_sSet;
    }
    const std::string l_sEmptySet = SETS[l_fPick(SETS.size())];
    KR_DS_Node* l_pcEmpty = l_rNet.Place(wxT("Z"), wxString::FromUTF8(l_sEmptySet), {});
    text += "place Z : " + l_sEmptySet + " { }\n";
    std::vector<const char*> l_vTransitions = TRANSITION_NAMES;
    std::shuffle(l_vTransitions.begin(), l_vTransitions.end(), p_rRandom);
    const size_t l_nTransitions = 1 + l_fPick(3);
    for (size_t l_nT = 0; l_nT < l_nTransitions; ++l_nT) {
      wxString l_sGuard = l_fPick(5) < 2 ? wxString::FromUTF8(GUARDS[l_fPick(GUARDS.size())]) : wxString();
      if (p_bFree && l_fPick(4) == 0) {
        l_sGuard = wxString::FromUTF8(FREE_GUARDS[l_fPick(FREE_GUARDS.size())]);
        namesFree = true;
      }
      KR_DS_Node* l_pcT = l_rNet.Transition(wxString::FromUTF8(l_vTransitions[l_nT]), l_sGuard);
      transitions.push_back(l_pcT);
      text += std::string("transition ") + l_vTransitions[l_nT] + " [" + l_sGuard.utf8_string() + "]\n";
      const size_t l_nArcs = 1 + l_fPick(3);
      for (size_t l_n = 0; l_n < l_nArcs; ++l_n) {
        KR_DS_Node* l_pcPlace = places[l_fPick(places.size())];
        const auto& l_rvTexts = INSCRIPTIONS.at(l_mSets[l_pcPlace]);
        wxString l_sText = wxString::FromUTF8(l_rvTexts[l_fPick(l_rvTexts.size())]);
        // Outputs, standard inputs, and now and then a read, inhibitor, equal or reset arc.
        const size_t l_nKind = l_fPick(12);
        const auto l_itFree = FREE_OUTPUTS.find(l_mSets[l_pcPlace]);
        if (p_bFree && l_nKind < 5 && l_itFree != FREE_OUTPUTS.end() && l_fPick(2) == 0) {
          l_sText = wxString::FromUTF8(l_itFree->second[l_fPick(l_itFree->second.size())]);
          namesFree = true;
        }
        const wxString* const l_apsClasses[] = {&KR_DS_READ_EDGE, &KR_DS_INHIBITOR_EDGE, &KR_DS_EQUAL_EDGE,
                                                &KR_DS_RESET_EDGE};
        const wxString l_sClass = l_nKind >= 8 ? *l_apsClasses[l_nKind - 8] : KR_DS_EDGE;
        if (l_nKind < 5)
          l_rNet.Arc(l_pcT, l_pcPlace, l_sText);
        else
          l_rNet.Arc(l_pcPlace, l_pcT, l_sText, l_sClass);
        text += "  " + std::string(l_nKind < 5 ? "-> " : "<- ") + Name(l_pcPlace) + " " + l_sText.utf8_string() +
                (l_nKind < 5 ? std::string() : " " + l_sClass.utf8_string()) + "\n";
      }
      // Now and then an inhibitor or reset arc of Z: it never stops the transition nor changes
      // a marking, so it must add no firing either.
      if (l_fPick(3) == 0) {
        const auto& l_rvTexts = INSCRIPTIONS.at(l_sEmptySet);
        const wxString l_sText = wxString::FromUTF8(l_rvTexts[l_fPick(l_rvTexts.size())]);
        const wxString& l_rsClass = l_fPick(2) ? KR_DS_INHIBITOR_EDGE : KR_DS_RESET_EDGE;
        testsEmpty = true;
        if (!p_bBare) l_rNet.Arc(l_pcEmpty, l_pcT, l_sText, l_rsClass);
        text += "  <- Z " + l_sText.utf8_string() + " " + l_rsClass.utf8_string() + "\n";
      }
    }
  }

  std::string Name(KR_Data* p_pcNode) const { return kr_formula::NameOf(p_pcNode).utf8_string(); }

  // The game's tokens, folded.
  FoldedMarking Current() {
    FoldedMarking l_mMarking;
    for (KR_DS_CPN_PlaceAnimator* l_pcPlace : game.Game()->GetPlaces())
      for (const auto& l_rEntry : l_pcPlace->GetMultiSet().GetMultiSetMap())
        if (l_rEntry.second != 0) l_mMarking[{Name(l_pcPlace->GetParent()), l_rEntry.first.utf8_string()}] = l_rEntry.second;
    return l_mMarking;
  }

  // Each binding the game finds for each transition in a marking, as it finds them before a
  // firing: the transition, the binding's text and the colours and counts on each arc.
  void ForEachGameBinding(const FoldedMarking& p_rmMarking,
                          const std::function<void(KR_DS_Node*, const wxString&, const KR_CPN_EdgeColors&)>& p_fVisit) {
    KR_DS_CPN_Animation* l_pcGame = game.Game();
    for (KR_DS_CPN_PlaceAnimator* l_pcPlace : l_pcGame->GetPlaces()) {
      KR_CPN_PlaceMultiSet& l_rTokens = l_pcPlace->GetMultiSet();
      l_rTokens.clear();
      for (const auto& l_rEntry : p_rmMarking)
        if (l_rEntry.first.first == Name(l_pcPlace->GetParent()))
          l_rTokens.AddMultiSet(wxString::FromUTF8(l_rEntry.first.second), int(l_rEntry.second));
    }
    l_pcGame->SetDirection(0);
    for (KR_DS_Node* l_pcT : transitions) {
      auto* l_pcAnimator =
          dynamic_cast<KR_DS_CPN_TransAnimator*>(l_pcGame->GetAnimator(l_pcT, KR_DS_ANIMATOR_TRANSITION));
      if (!l_pcAnimator) continue;
      if (l_pcAnimator->InformPrePlaces())
        for (const auto& l_rBinding : l_pcAnimator->GetBindings()) p_fVisit(l_pcT, l_rBinding.first, l_rBinding.second);
      l_pcAnimator->Reset();
      for (KR_DS_CPN_PlaceAnimator* l_pcPlace : l_pcGame->GetPlaces()) l_pcPlace->ClearCandidates();
    }
  }

  // The marking one binding of the transition gives, fired as its places would fire it:
  // standard arcs take, then reset arcs empty the colours they name, then outputs give.
  FoldedMarking Fire(const FoldedMarking& p_rmMarking, KR_DS_Node* p_pcT, const KR_CPN_EdgeColors& p_rmArcs) const {
    FoldedMarking l_mNext = p_rmMarking;
    for (int l_nPhase = 0; l_nPhase < 3; ++l_nPhase)
      for (const auto& l_rArc : p_rmArcs) {
        KR_DS_Edge* l_pcEdge = const_cast<KR_DS_Edge*>(l_rArc.first);
        const bool l_bIn = l_pcEdge->GetTarget() == p_pcT;
        const std::string l_sPlace = Name(l_bIn ? l_pcEdge->GetSource() : l_pcEdge->GetTarget());
        const wxString l_sClass = l_pcEdge->GetClassName();
        for (const auto& l_rColour : l_rArc.second) {
          long& l_rnHeld = l_mNext[{l_sPlace, l_rColour.first.utf8_string()}];
          if (l_nPhase == 0 && l_bIn && l_sClass == KR_DS_EDGE)
            l_rnHeld -= l_rColour.second;
          else if (l_nPhase == 1 && l_bIn && l_sClass == KR_DS_RESET_EDGE && l_rColour.second != 0)
            l_rnHeld = 0;
          else if (l_nPhase == 2 && !l_bIn)
            l_rnHeld += l_rColour.second;
        }
      }
    for (auto l_it = l_mNext.begin(); l_it != l_mNext.end();)
      l_it = l_it->second == 0 ? l_mNext.erase(l_it) : std::next(l_it);
    return l_mNext;
  }

  // What the game's own bindings give from a marking.
  std::set<FoldedMarking> GameSuccessors(const FoldedMarking& p_rmMarking) {
    std::set<FoldedMarking> l_setNext;
    ForEachGameBinding(p_rmMarking, [&](KR_DS_Node* p_pcT, const wxString&, const KR_CPN_EdgeColors& p_rmArcs) {
      l_setNext.insert(Fire(p_rmMarking, p_pcT, p_rmArcs));
    });
    return l_setNext;
  }
};

// Transition name to the markings the firings of its instances the marking enables give,
// those that give the marking back left out: an instance whose arcs all weigh nothing, or name
// only colours its places do not hold, the library leaves out where the built-in engines keep it.
std::map<std::string, std::set<FoldedMarking>> UnfoldedFirings(const KR_DS_ColPN_Unfolding& p_rcHolder,
                                                               const FoldedMarking& p_rmMarking) {
  std::map<std::string, std::set<FoldedMarking>> l_mFirings;
  for (const KR_CPN_UnfoldedTransitions* l_pmMap : ds_test::TransitionMaps(p_rcHolder))
    for (const auto& l_rTransition : *l_pmMap)
      for (const auto& l_rInstance : l_rTransition.second) {
        if (!ds_test::InstanceEnabled(l_rInstance.second, p_rmMarking)) continue;
        FoldedMarking l_mNext = ds_test::FireInstance(l_rInstance.second, p_rmMarking);
        if (l_mNext != p_rmMarking) l_mFirings[l_rTransition.first.utf8_string()].insert(std::move(l_mNext));
      }
  return l_mFirings;
}

// How far the markings are followed: firings from the first marking, and markings known.
const size_t kDepth = 4, kCap = 60;

std::string Texts(const std::vector<KR_CPN_Report>& p_vReports) {
  std::string l_s;
  for (const KR_CPN_Report& l_rReport : p_vReports) l_s += l_rReport.m_sText.utf8_string() + " | ";
  return l_s;
}

TEST(CpnUnfoldRandom, EveryEngineReachesWhatTheColouredGameReaches) {
  std::mt19937 l_cRandom(20270117);
  size_t l_nCompared = 0, l_nRefused = 0, l_nMarkings = 0, l_nTestsEmpty = 0;
  for (int l_nNet = 0; l_nNet < 300; ++l_nNet) {
    SCOPED_TRACE("net " + std::to_string(l_nNet));
    std::mt19937 l_cSame = l_cRandom;
    RandomNet l_cNet(l_cRandom);
    RandomNet l_cBare(l_cSame, true);
    KR_DS_Graph* l_pcGraph = l_cNet.game.Net().Graph();
    // Check Net's verdict.
    bool l_bCheckFails = false;
    {
      korvel_test::LogCapture l_cLog;
      KR_DS_NetCheck::Options l_cOptions;
      l_cOptions.m_bDuplicates = l_cOptions.m_bSqueeze = l_cOptions.m_bIntegrity = false;
      KR_DS_NetCheck(l_pcGraph).Check(l_cOptions);
      l_bCheckFails = l_cLog.Contains(" Errors found. \n");
    }
    wxLogNull l_cQuiet;
    std::vector<std::unique_ptr<KR_DS_ColPN_Unfolding>> l_vHolders;
    std::vector<std::string> l_vRefusals;
    for (const ds_test::EngineRun& l_rEngine : ds_test::Engines()) {
      KR_CPN_ErrorSink::Recorder l_cRecorder;
      bool l_bResult = false;
      l_vHolders.push_back(l_rEngine.m_fRun(l_pcGraph, &l_bResult));
      l_vRefusals.push_back(l_bResult ? std::string() : "refused: " + Texts(l_cRecorder.Take()));
      if (!l_bResult) l_vHolders.back().reset();
    }
    // Every engine refuses a net any one refuses; Check Net finds what the built-in engines'
    // check finds. The two kinds of engine may list a transition's variables in other orders
    // in its instances' names, so that only one kind finds two instances named alike: such a
    // refusal says so in words, and the nets of the others are compared.
    size_t l_nRefusing = 0, l_nNamesAlike = 0;
    for (const std::string& l_sRefusal : l_vRefusals) {
      l_nRefusing += !l_sRefusal.empty();
      l_nNamesAlike += l_sRefusal.find("would both be named") != std::string::npos;
    }
    for (const std::string& l_sRefusal : l_vRefusals)
      EXPECT_TRUE(l_sRefusal.empty() || l_sRefusal.size() > std::string("refused:  | ").size()) << "refused without a word";
    if (l_nRefusing == l_vRefusals.size()) {
      ++l_nRefused;
      // Check Net sees every reason but instances named alike, and the coloured game does not
      // start on what it finds.
      EXPECT_TRUE(l_bCheckFails || l_nNamesAlike > 0) << "Check Net finds no fault in a net every engine refuses: "
                                                      << l_vRefusals[0] << "\n" << l_cNet.text;
      if (l_bCheckFails) EXPECT_EQ(nullptr, l_cNet.game.Start());
      continue;
    }
    EXPECT_EQ(l_nRefusing, l_nNamesAlike) << "one engine unfolds what another refuses: " << l_vRefusals[0]
                                          << l_vRefusals[2] << "\n" << l_cNet.text;
    EXPECT_FALSE(l_bCheckFails) << "Check Net finds a fault in a net an engine unfolds\n" << l_cNet.text;
    // The coloured game from the generator's marking.
    ASSERT_NE(nullptr, l_cNet.game.Start());
    const FoldedMarking l_mStart = l_cNet.Current();
    ASSERT_EQ(l_mStart, l_cNet.start) << ds_test::MarkingText(l_mStart);
    const std::set<FoldedMarking> l_setGame = ds_test::Reachable(
        l_mStart, [&l_cNet](const FoldedMarking& p_rmMarking) { return l_cNet.GameSuccessors(p_rmMarking); }, kDepth,
        kCap);
    l_nMarkings += l_setGame.size();
    // The test arcs of the empty place change nothing: the game reaches what it reaches without
    // them.
    if (l_cNet.testsEmpty) {
      if (!l_cBare.game.Start()) {
        ADD_FAILURE() << "the net is refused without the test arcs of the empty place Z\n" << l_cNet.text;
        continue;
      }
      const std::set<FoldedMarking> l_setBare = ds_test::Reachable(
          l_mStart, [&l_cBare](const FoldedMarking& p_rmMarking) { return l_cBare.GameSuccessors(p_rmMarking); },
          kDepth, kCap);
      EXPECT_EQ(l_setGame, l_setBare) << "the test arcs of the empty place Z change what the game reaches\n"
                                      << l_cNet.text;
      l_cBare.game.Stop();
      ++l_nTestsEmpty;
    }
    for (size_t l_n = 0; l_n < l_vHolders.size(); ++l_n) {
      if (!l_vHolders[l_n]) continue;
      SCOPED_TRACE(ds_test::Engines()[l_n].m_pchName);
      const KR_DS_ColPN_Unfolding& l_rcHolder = *l_vHolders[l_n];
      ASSERT_EQ(ds_test::UnfoldedStart(l_rcHolder), l_mStart);
      const std::set<FoldedMarking> l_setUnfolded = ds_test::Reachable(
          l_mStart,
          [&l_rcHolder](const FoldedMarking& p_rmMarking) { return ds_test::UnfoldedSuccessors(l_rcHolder, p_rmMarking); },
          kDepth, kCap);
      if (l_setUnfolded != l_setGame) {
        std::string l_sOnly;
        size_t l_nShown = 0;
        for (const FoldedMarking& l_rMarking : l_setUnfolded)
          if (!l_setGame.count(l_rMarking) && ++l_nShown <= 3)
            l_sOnly += "\n  unfolded only: " + ds_test::MarkingText(l_rMarking);
        for (const FoldedMarking& l_rMarking : l_setGame)
          if (!l_setUnfolded.count(l_rMarking) && ++l_nShown <= 6)
            l_sOnly += "\n  game only: " + ds_test::MarkingText(l_rMarking);
        // The first marking both reach whose next markings differ.
        for (const FoldedMarking& l_rMarking : l_setGame) {
          if (!l_setUnfolded.count(l_rMarking)) continue;
          const std::set<FoldedMarking> l_setNextGame = l_cNet.GameSuccessors(l_rMarking);
          const std::set<FoldedMarking> l_setNextUnfolded = ds_test::UnfoldedSuccessors(l_rcHolder, l_rMarking);
          if (l_setNextGame == l_setNextUnfolded) continue;
          l_sOnly += "\n  from " + ds_test::MarkingText(l_rMarking);
          for (const FoldedMarking& l_rNext : l_setNextUnfolded)
            if (!l_setNextGame.count(l_rNext)) l_sOnly += "\n    the unfolded net alone reaches " + ds_test::MarkingText(l_rNext);
          for (const FoldedMarking& l_rNext : l_setNextGame)
            if (!l_setNextUnfolded.count(l_rNext)) l_sOnly += "\n    the game alone reaches " + ds_test::MarkingText(l_rNext);
          break;
        }
        ADD_FAILURE() << "the markings differ:" << l_sOnly << "\n" << l_cNet.text << ds_test::TransitionText(l_rcHolder);
      }
    }
    l_cNet.game.Stop();
    ++l_nCompared;
  }
  // The nets are not trivial: most are compared, on many markings; some are refused.
  EXPECT_GT(l_nCompared, 150u);
  EXPECT_GT(l_nMarkings, 8 * l_nCompared);
  EXPECT_GT(l_nRefused, 30u);
  EXPECT_GT(l_nTestsEmpty, 50u);
}

// Nets whose outputs and guards also name variables no input binds, alone, in tuples and in sums
// of tuples: in every marking the game reaches within two firings, each transition's bindings as
// the game finds them give the markings that the instances of that transition the marking
// enables give, in every engine; and a click on a transition in the first marking lists those
// bindings in the binding dialogue, each once, or says the transition is not enabled.
TEST(CpnUnfoldRandom, TheColouredGameOffersTheBindingsEveryEngineUnfolds) {
  std::mt19937 l_cRandom(20270102);
  size_t l_nCompared = 0, l_nFree = 0, l_nFirings = 0, l_nClicked = 0, l_nDead = 0;
  for (int l_nNet = 0; l_nNet < 300; ++l_nNet) {
    SCOPED_TRACE("net " + std::to_string(l_nNet));
    const std::mt19937 l_cSame = l_cRandom;
    RandomNet l_cNet(l_cRandom, false, true);
    KR_DS_Graph* l_pcGraph = l_cNet.game.Net().Graph();
    wxLogNull l_cQuiet;
    std::vector<std::unique_ptr<KR_DS_ColPN_Unfolding>> l_vHolders;
    for (const ds_test::EngineRun& l_rEngine : ds_test::Engines()) {
      KR_CPN_ErrorSink::Recorder l_cRecorder;
      bool l_bResult = false;
      l_vHolders.push_back(l_rEngine.m_fRun(l_pcGraph, &l_bResult));
      if (!l_bResult) l_vHolders.back().reset();
    }
    if (std::none_of(l_vHolders.begin(), l_vHolders.end(), [](const auto& p_rpcHolder) { return bool(p_rpcHolder); }))
      continue;
    ASSERT_NE(nullptr, l_cNet.game.Start());
    const FoldedMarking l_mStart = l_cNet.Current();
    l_nFree += l_cNet.namesFree;
    // The game's bindings in a marking: transition name to binding text to what it gives.
    const auto l_fGame = [&l_cNet](const FoldedMarking& p_rmMarking) {
      std::map<std::string, std::map<std::string, FoldedMarking>> l_mBindings;
      l_cNet.ForEachGameBinding(p_rmMarking, [&](KR_DS_Node* p_pcT, const wxString& p_sText,
                                                 const KR_CPN_EdgeColors& p_rmArcs) {
        l_mBindings[l_cNet.Name(p_pcT)][p_sText.utf8_string()] = l_cNet.Fire(p_rmMarking, p_pcT, p_rmArcs);
      });
      return l_mBindings;
    };
    const std::set<FoldedMarking> l_setReached = ds_test::Reachable(
        l_mStart, [&l_cNet](const FoldedMarking& p_rmMarking) { return l_cNet.GameSuccessors(p_rmMarking); }, 2, 20);
    const auto l_mFirst = l_fGame(l_mStart);
    for (const FoldedMarking& l_rMarking : l_setReached) {
      std::map<std::string, std::set<FoldedMarking>> l_mGameFirings;
      for (const auto& l_rTransition : l_fGame(l_rMarking))
        for (const auto& l_rBinding : l_rTransition.second)
          if (l_rBinding.second != l_rMarking) {
            l_mGameFirings[l_rTransition.first].insert(l_rBinding.second);
            ++l_nFirings;
          }
      for (size_t l_n = 0; l_n < l_vHolders.size(); ++l_n) {
        if (!l_vHolders[l_n]) continue;
        const auto l_mUnfolded = UnfoldedFirings(*l_vHolders[l_n], l_rMarking);
        if (l_mUnfolded == l_mGameFirings) continue;
        std::string l_sOnly;
        for (const auto& l_rTransition : l_mUnfolded)
          for (const FoldedMarking& l_rNext : l_rTransition.second)
            if (!l_mGameFirings[l_rTransition.first].count(l_rNext))
              l_sOnly += "\n  unfolded only: " + l_rTransition.first + " gives " + ds_test::MarkingText(l_rNext);
        for (const auto& l_rTransition : l_mGameFirings)
          for (const FoldedMarking& l_rNext : l_rTransition.second)
            if (!l_mUnfolded.count(l_rTransition.first) || !l_mUnfolded.at(l_rTransition.first).count(l_rNext))
              l_sOnly += "\n  game only: " + l_rTransition.first + " gives " + ds_test::MarkingText(l_rNext);
        ADD_FAILURE() << ds_test::Engines()[l_n].m_pchName << ": the bindings differ in "
                      << ds_test::MarkingText(l_rMarking) << ":" << l_sOnly << "\n" << l_cNet.text;
        break;
      }
    }
    // A click on each transition in the first marking, in a game of its own on the same net
    // drawn afresh, the binding dialogue always shown.
    l_cNet.game.Stop();
    for (size_t l_nT = 0; l_nT < l_cNet.transitions.size(); ++l_nT) {
      const std::string l_sName = l_cNet.Name(l_cNet.transitions[l_nT]);
      const auto l_it = l_mFirst.find(l_sName);
      if (l_it != l_mFirst.end() && l_it->second.count(l_sName + "_constant")) continue;
      std::mt19937 l_cAgain = l_cSame;
      RandomNet l_cFresh(l_cAgain, false, true);
      KR_DS_CPN_Animation* l_pcGame = l_cFresh.game.Start();
      ASSERT_NE(nullptr, l_pcGame);
      ASSERT_EQ(l_cFresh.Current(), l_mStart);
      l_pcGame->SetBindingDialogue(CPN_DIALOGUE_ALWAYS);
      korvel_test::TakeShownDialogs();
      std::vector<std::string> l_vListed;
      if (l_it != l_mFirst.end()) ds_test::CpnGame::AnswerBinding(0, &l_vListed);
      ASSERT_TRUE(l_cFresh.game.Click(l_cFresh.transitions[l_nT]));
      const std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
      ASSERT_EQ(l_vShown.size(), 1u) << l_sName << "\n" << l_cNet.text;
      if (l_it == l_mFirst.end()) {
        EXPECT_EQ(l_vShown[0].message.rfind("This transition is not enabled!", 0), 0u) << l_vShown[0].message;
        ++l_nDead;
        continue;
      }
      EXPECT_EQ(l_vShown[0].title, "Binding selection");
      // The dialogue lists a first page of a great many bindings.
      std::set<std::string> l_setListed(l_vListed.begin(), l_vListed.end());
      EXPECT_EQ(l_setListed.size(), l_vListed.size()) << "a binding listed twice";
      EXPECT_GE(l_vListed.size(), std::min<size_t>(l_it->second.size(), 200));
      for (const std::string& l_rsListed : l_vListed)
        EXPECT_TRUE(l_it->second.count(l_rsListed)) << l_sName << " lists " << l_rsListed << "\n" << l_cNet.text;
      ++l_nClicked;
    }
    ++l_nCompared;
  }
  // Most nets are compared, most of them name a free variable, and many bindings are met.
  EXPECT_GT(l_nCompared, 150u);
  EXPECT_GT(l_nFree, l_nCompared / 2);
  EXPECT_GT(l_nFirings, 20 * l_nCompared);
  EXPECT_GT(l_nClicked, 100u);
  EXPECT_GT(l_nDead, 10u);
}

}  // namespace
