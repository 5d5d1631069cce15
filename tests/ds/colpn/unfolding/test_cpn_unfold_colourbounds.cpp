// An arc's values against its place's colour set, in every engine and in Check Net: a variable
// of another integer set than its place's (overlapping, disjoint, in a pair's component too)
// makes instances only for the bindings whose tokens the place can hold; a variable or value of
// another kind (another enumeration) is refused; an output that gives a colour its place does
// not hold is refused, naming the transition, the place, the inscription and the value. Hand
// counts of each unfolded net, and the markings its token game reaches, are the oracles.
#include <gtest/gtest.h>
#include <wx/log.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "../../ColCheckNets.h"
#include "../../UnfoldNets.h"
#include "../../animators/CpnGame.h"
#include "../CpnFixtures.h"
#include "DialogAnswers.h"
#include "LogCapture.h"
#include "UnfoldedReach.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"
#include "kr_ds/netclasses/KR_DS_ColExtPT.h"
#include "kr_ds/tools/KR_DS_NetCheck.h"

namespace {

using ds_test::ColNet;

const wxChar* const DECLARATIONS = wxT(R"(
    colorset: I | int | 1-3
    colorset: V | int | 2-5
    colorset: D | int | 4-5
    colorset: J | int | 1-2
    colorset: E | enum | red,green
    colorset: F | enum | blue,cyan
    compound: EE | product | E,E
    compound: II | product | I,I
    variable: a | I
    variable: b | I
    variable: v | V
    variable: d | D
    variable: j | J
    variable: x | E
    variable: f | F
)");

// The refusal of an output (or a read weight) outside its place's set, as Check Net logs it.
std::string Outside(const std::string& p_sTransition, const std::string& p_sPlace, const std::string& p_sInscription,
                    const std::string& p_sValue, const std::string& p_sSet) {
  return "The arc between the transition '" + p_sTransition + "' and the place '" + p_sPlace + "' is inscribed '" +
         p_sInscription + "', which gives the value '" + p_sValue +
         "' under a binding the transition can fire with, and '" + p_sValue +
         "' is not a colour of the place's colour set '" + p_sSet + "'.";
}

// The library's box for a variable or value of another kind than its place's set.
std::string Foreign(const std::string& p_sTransition, const std::string& p_sPlace, const std::string& p_sInscription,
                    const std::string& p_sName, const std::string& p_sWhat, const std::string& p_sWhere) {
  return "The net cannot be unfolded: the arc between the transition '" + p_sTransition + "' and the place '" +
         p_sPlace + "' is inscribed '" + p_sInscription + "', and '" + p_sName + p_sWhat + ", not of " + p_sWhere +
         ".";
}

// The number of instances of every transition, of arcs and of reachable markings.
struct Counted {
  std::set<std::string> m_setTransitions;
  size_t m_nArcs = 0;
  size_t m_nMarkings = 0;
};

Counted Count(const KR_DS_ColPN_Unfolding& p_rcHolder) {
  Counted l_cCounted;
  for (const KR_CPN_UnfoldedTransitions* l_pmMap : ds_test::TransitionMaps(p_rcHolder))
    for (const auto& l_rTransition : *l_pmMap)
      for (const auto& l_rInstance : l_rTransition.second) {
        l_cCounted.m_setTransitions.insert(l_rTransition.first.utf8_string() + "_" + l_rInstance.first.utf8_string());
        l_cCounted.m_nArcs += l_rInstance.second.m_vInputArcs.size() + l_rInstance.second.m_vOutputArcs.size();
      }
  bool l_bComplete = false;
  l_cCounted.m_nMarkings =
      ds_test::Reachable(
          ds_test::UnfoldedStart(p_rcHolder),
          [&p_rcHolder](const ds_test::FoldedMarking& p_rmMarking) { return ds_test::UnfoldedSuccessors(p_rcHolder, p_rmMarking); },
          1000, 1000, &l_bComplete)
          .size();
  // An unbounded game (a transition that gives from nothing) never completes.
  if (!l_bComplete) l_cCounted.m_nMarkings = 0;
  return l_cCounted;
}

struct Case {
  const char* m_pchName;
  std::function<void(ColNet&)> m_fDraw;
  // Hand counts where every engine unfolds the net.
  std::set<std::string> m_setTransitions;
  size_t m_nArcs;
  size_t m_nMarkings;
  // Where the net is refused: what Check Net and the built-in engines log, and the library's box.
  std::string m_sBuiltIn;
  std::string m_sLibrary;
};

// P over the set holding one token of each colour (or the rows given), the transition T, and
// an arc P -> T.
KR_DS_Node* Start(ColNet& p_rNet, const wxString& p_sSet, const wxString& p_sInput,
                  const ds_test::Rows& p_vRows = {{wxT("all()"), wxT("1")}}) {
  KR_DS_Node* l_pcP = p_rNet.Place(wxT("P"), p_sSet, p_vRows);
  KR_DS_Node* l_pcT = p_rNet.Transition(wxT("T"), wxT(""));
  p_rNet.Arc(l_pcP, l_pcT, p_sInput);
  return l_pcT;
}

TEST(CpnUnfoldColourBounds, EveryEngineAndCheckNetTakeAnArcsValuesAlike) {
  const Case l_aCases[] = {
      // T_4 and T_5 would take from P's instances 4 and 5, which P over 1..3 has not: they can
      // never fire. T_2 and T_3 each fire once: 2 x 2 markings.
      {"an input variable of an overlapping set",
       [](ColNet& p_rNet) {
         KR_DS_Node* l_pcT = Start(p_rNet, wxT("I"), wxT("v"));
         p_rNet.Arc(l_pcT, p_rNet.Place(wxT("Q"), wxT("V"), {}), wxT("v"));
       },
       {"T_2", "T_3"}, 4, 4, "", ""},
      {"an input variable of a disjoint set",
       [](ColNet& p_rNet) {
         KR_DS_Node* l_pcT = Start(p_rNet, wxT("I"), wxT("d"));
         p_rNet.Arc(l_pcT, p_rNet.Place(wxT("Q"), wxT("D"), {}), wxT("d"));
       },
       {}, 0, 1, "", ""},
      // A read arc needs what a standard arc takes; it leaves the token.
      {"a read arc of an overlapping set",
       [](ColNet& p_rNet) {
         KR_DS_Node* l_pcP = p_rNet.Place(wxT("P"), wxT("I"), {{wxT("all()"), wxT("1")}});
         KR_DS_Node* l_pcT = p_rNet.Transition(wxT("T"), wxT(""));
         p_rNet.Arc(l_pcP, l_pcT, wxT("v"), KR_DS_READ_EDGE);
         KR_DS_Node* l_pcR = p_rNet.Place(wxT("R"), wxT("Dot"), {{wxT("dot"), wxT("2")}});
         p_rNet.Arc(l_pcR, l_pcT, wxT("dot"));
       },
       // T_2 and T_3 each take one of R's two tokens: R holds 2, 1 or 0.
       {"T_2", "T_3"}, 4, 3, "", ""},
      // An inhibitor arc of a colour no instance holds never stops the transition.
      {"an inhibitor arc past the set's end",
       [](ColNet& p_rNet) {
         KR_DS_Node* l_pcT = Start(p_rNet, wxT("I"), wxT("a"));
         p_rNet.Arc(p_rNet.Place(wxT("Z"), wxT("I"), {}), l_pcT, wxT("a+1"), KR_DS_INHIBITOR_EDGE);
       },
       {"T_1", "T_2", "T_3"}, 5, 8, "", ""},
      // Two read arcs of one place ask each for its tokens: the larger weight, not the sum.
      // Each T_x fires once for one of D's three tokens.
      {"two read arcs of one place",
       [](ColNet& p_rNet) {
         KR_DS_Node* l_pcT = Start(p_rNet, wxT("Dot"), wxT("dot"), {{wxT("dot"), wxT("3")}});
         KR_DS_Node* l_pcQ = p_rNet.Place(wxT("Q"), wxT("I"), {{wxT("all()"), wxT("2")}});
         p_rNet.Arc(l_pcQ, l_pcT, wxT("a"), KR_DS_READ_EDGE);
         p_rNet.Arc(l_pcQ, l_pcT, wxT("2`a"), KR_DS_READ_EDGE);
       },
       {"T_1", "T_2", "T_3"}, 6, 4, "", ""},
      // Under a = 2 and 3 the input arc names no token: the coloured game never fires those
      // bindings, and their instances would fire from nothing.
      {"an input arc that names no token",
       [](ColNet& p_rNet) {
         KR_DS_Node* l_pcT = Start(p_rNet, wxT("I"), wxT("[a=1]a"));
         p_rNet.Arc(l_pcT, p_rNet.Place(wxT("Q"), wxT("I"), {}), wxT("a"));
       },
       {"T_1"}, 2, 2, "", ""},
      // Without an input that holds tokens, T(a) fires under every a, with the inhibitor arc
      // or without it; Q gains a token of any colour each time, without end.
      {"an inhibitor arc of an empty place as the only input",
       [](ColNet& p_rNet) {
         KR_DS_Node* l_pcT = p_rNet.Transition(wxT("T"), wxT(""));
         p_rNet.Arc(p_rNet.Place(wxT("Z"), wxT("I"), {}), l_pcT, wxT("a"), KR_DS_INHIBITOR_EDGE);
         p_rNet.Arc(l_pcT, p_rNet.Place(wxT("Q"), wxT("I"), {}), wxT("a"));
       },
       {"T_1", "T_2", "T_3"}, 6, 0, "", ""},
      // A pair's component of another integer set: (a,v) over I x I for v of 2..5 has
      // the six instances of v = 2, 3, each firing once: 2^6 markings.
      {"a pair's component of an overlapping set",
       [](ColNet& p_rNet) {
         KR_DS_Node* l_pcT = Start(p_rNet, wxT("II"), wxT("(a,v)"));
         p_rNet.Arc(l_pcT, p_rNet.Place(wxT("Q"), wxT("I"), {}), wxT("a"));
       },
       {"T_1_2", "T_1_3", "T_2_2", "T_2_3", "T_3_2", "T_3_3"}, 12, 64, "", ""},
      {"a pair's component of a disjoint set",
       [](ColNet& p_rNet) {
         KR_DS_Node* l_pcT = Start(p_rNet, wxT("II"), wxT("(a,d)"));
         p_rNet.Arc(l_pcT, p_rNet.Place(wxT("Q"), wxT("I"), {}), wxT("a"));
       },
       {}, 0, 1, "", ""},
      // j of 1..2 gives Q over 1..3 only its colours: P's three tokens each go to Q as 1 or
      // 2, so Q holds k tokens (k = 0 to 3) in k+1 ways: 1 + 2 + 3 + 4 markings.
      {"an output variable of a smaller set",
       [](ColNet& p_rNet) {
         KR_DS_Node* l_pcT = Start(p_rNet, wxT("Dot"), wxT("dot"), {{wxT("dot"), wxT("3")}});
         p_rNet.Arc(l_pcT, p_rNet.Place(wxT("Q"), wxT("I"), {}), wxT("j"));
       },
       {"T_1", "T_2"}, 4, 10, "", ""},
      {"an input variable of a smaller set",
       [](ColNet& p_rNet) {
         KR_DS_Node* l_pcT = Start(p_rNet, wxT("I"), wxT("j"));
         p_rNet.Arc(l_pcT, p_rNet.Place(wxT("Q"), wxT("J"), {}), wxT("j"));
       },
       {"T_1", "T_2"}, 4, 4, "", ""},
      // The output refusals: the token would be taken and given to no instance.
      {"an output variable of an overlapping set",
       [](ColNet& p_rNet) {
         KR_DS_Node* l_pcT = Start(p_rNet, wxT("I"), wxT("a"));
         p_rNet.Arc(l_pcT, p_rNet.Place(wxT("Q"), wxT("I"), {}), wxT("v"));
       },
       {}, 0, 0, Outside("T", "Q", "v", "4", "I"), ""},
      {"an output past the end of an integer set",
       [](ColNet& p_rNet) {
         KR_DS_Node* l_pcP = p_rNet.Place(wxT("P"), wxT("I"), {{wxT("1"), wxT("1")}});
         KR_DS_Node* l_pcT = p_rNet.Transition(wxT("T"), wxT(""));
         p_rNet.Arc(l_pcP, l_pcT, wxT("a"));
         p_rNet.Arc(l_pcT, l_pcP, wxT("a+1"));
       },
       {}, 0, 0, Outside("T", "P", "a+1", "4", "I"), ""},
      {"an integer output into an enumeration",
       [](ColNet& p_rNet) {
         KR_DS_Node* l_pcT = Start(p_rNet, wxT("I"), wxT("a"));
         p_rNet.Arc(l_pcT, p_rNet.Place(wxT("Q"), wxT("E"), {}), wxT("a+1"));
       },
       {}, 0, 0, Outside("T", "Q", "a+1", "2", "E"), ""},
      // A guard that keeps a+1 within the set: nothing to refuse. T_1 and T_2 each fire once.
      {"an output kept within its set by the guard",
       [](ColNet& p_rNet) {
         KR_DS_Node* l_pcP = p_rNet.Place(wxT("P"), wxT("I"), {{wxT("1"), wxT("1")}, {wxT("2"), wxT("1")}});
         KR_DS_Node* l_pcT = p_rNet.Transition(wxT("T"), wxT("a<3"));
         p_rNet.Arc(l_pcP, l_pcT, wxT("a"));
         p_rNet.Arc(l_pcT, p_rNet.Place(wxT("Q"), wxT("I"), {}), wxT("a+1"));
       },
       // From {P1, P2}: fire T_1 or T_2 or both in either order: 4 markings.
       {"T_1", "T_2"}, 4, 4, "", ""},
      // Other kinds: one enumeration against another, as a variable, as a value and in a pair.
      {"an enumeration variable on a place over another enumeration",
       [](ColNet& p_rNet) {
         KR_DS_Node* l_pcT = Start(p_rNet, wxT("E"), wxT("f"));
         p_rNet.Arc(l_pcT, p_rNet.Place(wxT("Q"), wxT("F"), {}), wxT("f"));
       },
       {}, 0, 0, "f mismatches the color set ** E. Position: Error Position: f | P -> T",
       Foreign("T", "P", "f", "f", "' is a variable of the colour set 'F'", "the place's colour set 'E'")},
      {"a value of another enumeration",
       [](ColNet& p_rNet) { Start(p_rNet, wxT("E"), wxT("blue")); },
       {}, 0, 0, "blue mismatches the color set ** E. Position: Error Position: blue | P -> T",
       Foreign("T", "P", "blue", "blue", "' is a value of the enumeration 'F'", "the place's colour set 'E'")},
      {"a pair's component of another enumeration",
       [](ColNet& p_rNet) { Start(p_rNet, wxT("EE"), wxT("(x,f)")); },
       {}, 0, 0, " product type mismatch. Position: Error Position: (x,f) | P -> T",
       Foreign("T", "P", "(x,f)", "f", "' is a variable of the colour set 'F'",
               "the colour set 'E' the place's colour set 'EE' holds there")},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    ColNet l_cNet(new KR_DS_ColExtPT, DECLARATIONS);
    l_rCase.m_fDraw(l_cNet);
    const bool l_bRefused = !l_rCase.m_sBuiltIn.empty();
    // Check Net, with its verdict.
    {
      korvel_test::LogCapture l_cLog;
      KR_DS_NetCheck::Options l_cOptions;
      l_cOptions.m_bDuplicates = false;
      l_cOptions.m_bSqueeze = false;
      KR_DS_NetCheck(l_cNet.Graph()).Check(l_cOptions);
      if (l_bRefused) {
        EXPECT_TRUE(l_cLog.Contains(l_rCase.m_sBuiltIn)) << l_rCase.m_sBuiltIn;
        EXPECT_TRUE(l_cLog.Contains(" Errors found. \n"));
      } else {
        EXPECT_TRUE(l_cLog.Contains(" No errors found. \n"));
      }
    }
    for (const ds_test::EngineRun& l_rEngine : ds_test::Engines()) {
      SCOPED_TRACE(l_rEngine.m_pchName);
      wxLogNull l_cQuiet;
      KR_CPN_ErrorSink::Recorder l_cRecorder;
      bool l_bResult = false;
      const auto l_pcHolder = l_rEngine.m_fRun(l_cNet.Graph(), &l_bResult);
      const std::vector<KR_CPN_Report> l_vReports = l_cRecorder.Take();
      if (l_bRefused) {
        EXPECT_FALSE(l_bResult);
        // The built-in engines' reasons go into the unfolding's failure box; the library's
        // refusal is a box of its own, in the same words where the library has its own.
        std::string l_sExpected = l_rCase.m_sBuiltIn, l_sBoxes, l_sLogged;
        if (l_rEngine.m_bLibrary)
          l_sExpected = !l_rCase.m_sLibrary.empty() ? l_rCase.m_sLibrary
                                                    : "The net cannot be unfolded: t" + l_rCase.m_sBuiltIn.substr(1);
        for (const KR_CPN_Report& l_rReport : l_vReports)
          (l_rReport.m_sCaption.IsEmpty() ? l_sLogged : l_sBoxes) += l_rReport.m_sText.utf8_string() + "\n";
        EXPECT_NE((l_rEngine.m_bLibrary ? l_sBoxes : l_sLogged).find(l_sExpected), std::string::npos)
            << l_sExpected << "\nboxes: " << l_sBoxes << "\nlogged: " << l_sLogged;
        continue;
      }
      ASSERT_TRUE(l_bResult);
      const Counted l_cCounted = Count(*l_pcHolder);
      EXPECT_EQ(l_cCounted.m_setTransitions, l_rCase.m_setTransitions);
      EXPECT_EQ(l_cCounted.m_nArcs, l_rCase.m_nArcs);
      EXPECT_EQ(l_cCounted.m_nMarkings, l_rCase.m_nMarkings) << ds_test::TransitionText(*l_pcHolder);
    }
  }
}

// P over 1..3 holding each colour once; T(a,b) under a<=b takes the input from P where a<b and
// gives a back: T(1,2), T(1,3) and T(2,3) leave the marking as it is. Under a = b the input
// names no token, and the binding fires nowhere. An inhibitor or reset arc from Z, which nothing
// ever marks, holds no token to bind: with it every engine and the coloured game have the firings
// they have without it, not three more that give tokens from nothing without end.
TEST(CpnUnfoldColourBounds, AnArcOfAnEmptyPlaceThatHoldsNoTokenAddsNoFiring) {
  struct Net {
    ds_test::CpnGame game{DECLARATIONS};
    KR_DS_Node* transition = nullptr;
    KR_DS_Node* place = nullptr;
    Net(const wxString& p_sInput, const wxString* p_psTestClass) {
      ColNet& l_rNet = game.Net();
      place = l_rNet.Place(wxT("P"), wxT("I"), {{wxT("all()"), wxT("1")}});
      transition = l_rNet.Transition(wxT("T"), wxT("a<=b"));
      l_rNet.Arc(place, transition, p_sInput);
      l_rNet.Arc(transition, place, wxT("1`a"));
      KR_DS_Node* l_pcZ = l_rNet.Place(wxT("Z"), wxT("I"), {});
      if (p_psTestClass) l_rNet.Arc(l_pcZ, transition, wxT("a"), *p_psTestClass);
    }
  };
  for (const wxChar* l_pchInput : {wxT("[a<b]1`a"), wxT("1`a--1`b")})
    for (const wxString* l_psClass : {&KR_DS_INHIBITOR_EDGE, &KR_DS_RESET_EDGE}) {
      SCOPED_TRACE(wxString(l_pchInput).utf8_string() + ", " + l_psClass->utf8_string());
      Net l_cTested(l_pchInput, l_psClass), l_cBare(l_pchInput, nullptr);
      for (const ds_test::EngineRun& l_rEngine : ds_test::Engines()) {
        SCOPED_TRACE(l_rEngine.m_pchName);
        wxLogNull l_cQuiet;
        bool l_bTested = false, l_bBare = false;
        const auto l_pcTested = l_rEngine.m_fRun(l_cTested.game.Net().Graph(), &l_bTested);
        const auto l_pcBare = l_rEngine.m_fRun(l_cBare.game.Net().Graph(), &l_bBare);
        ASSERT_TRUE(l_bTested && l_bBare);
        const Counted l_cWith = Count(*l_pcTested), l_cWithout = Count(*l_pcBare);
        EXPECT_EQ(l_cWith.m_setTransitions.size(), 3u) << ds_test::TransitionText(*l_pcTested);
        EXPECT_EQ(l_cWith.m_setTransitions, l_cWithout.m_setTransitions);
        // Each instance: its input, its output and the test arc of Z.
        EXPECT_EQ(l_cWith.m_nArcs, 9u);
        EXPECT_EQ(l_cWith.m_nMarkings, 1u);
        EXPECT_EQ(l_cWithout.m_nMarkings, 1u);
      }
      // The game's bindings, as the binding dialog lists them on a click on T.
      std::vector<std::string> l_avListed[2];
      Net* const l_apcNets[] = {&l_cTested, &l_cBare};
      for (int l_n = 0; l_n < 2; ++l_n) {
        ASSERT_NE(nullptr, l_apcNets[l_n]->game.Start());
        ds_test::CpnGame::AnswerBinding(0, &l_avListed[l_n]);
        ASSERT_TRUE(l_apcNets[l_n]->game.Click(l_apcNets[l_n]->transition));
        korvel_test::TakeShownDialogs();
        EXPECT_EQ(l_apcNets[l_n]->game.Tokens(l_apcNets[l_n]->place), "1:1,2:1,3:1");
        l_apcNets[l_n]->game.Stop();
      }
      // The game lists a firing once: T(1,2) and T(1,3) take and give the same tokens.
      EXPECT_EQ(l_avListed[0].size(), 2u);
      EXPECT_EQ(l_avListed[0], l_avListed[1]);
    }
}

// A place marked with a colour its set does not hold: every engine refuses the net in one
// wording naming the place and the colour (the library in a box of its own, after "The net
// cannot be unfolded: "), where the library would otherwise keep the token on an instance no
// colour of the place names, or read another enumeration's value as one of the place's. Check
// Net refuses the marking too.
TEST(CpnUnfoldColourBounds, EveryEngineRefusesAMarkingOfAColourOutsideItsPlacesSet) {
  struct MarkingCase {
    const char* m_pchSet;
    ds_test::Rows m_vRows;
    const char* m_pchColour;  // as the refusal names it
    const wxChar* m_pchInput;  // of the place's own kind: the arc is no fault
  };
  const MarkingCase l_aCases[] = {
      {"I", {{wxT("2"), wxT("1")}, {wxT("5"), wxT("1")}}, "5", wxT("a")},
      {"I", {{wxT("all()"), wxT("1")}, {wxT("0"), wxT("2")}}, "0", wxT("a")},
      // cyan is F's second value, at the place of E's green.
      {"E", {{wxT("red"), wxT("1")}, {wxT("cyan"), wxT("1")}}, "cyan", wxT("x")},
      {"II", {{wxT("(1,2)"), wxT("1")}, {wxT("(1,5)"), wxT("1")}}, "(1,5)", wxT("(a,b)")},
      {"EE", {{wxT("(red,green)"), wxT("1")}, {wxT("(red,cyan)"), wxT("2")}}, "(red,cyan)", wxT("(x,x)")},
      // In the second marking set, which the first does not show.
      {"I", {{wxT("1"), wxT("1"), wxT("1"), wxT("1")}, {wxT("2"), wxT("1"), wxT("4"), wxT("1")}}, "4", wxT("a")},
  };
  for (const MarkingCase& l_rCase : l_aCases) {
    SCOPED_TRACE(std::string(l_rCase.m_pchSet) + " marked " + l_rCase.m_pchColour);
    ColNet l_cNet(new KR_DS_ColExtPT, DECLARATIONS);
    KR_DS_Node* l_pcT = Start(l_cNet, wxString::FromUTF8(l_rCase.m_pchSet), l_rCase.m_pchInput, l_rCase.m_vRows);
    l_cNet.Arc(l_pcT, l_cNet.Place(wxT("Q"), wxT("Dot"), {}), wxT("dot"));
    {
      korvel_test::LogCapture l_cLog;
      KR_DS_NetCheck::Options l_cOptions;
      l_cOptions.m_bDuplicates = false;
      l_cOptions.m_bSqueeze = false;
      KR_DS_NetCheck(l_cNet.Graph()).Check(l_cOptions);
      EXPECT_TRUE(l_cLog.Contains("marking definition error "));
      EXPECT_TRUE(l_cLog.Contains(" Errors found. \n"));
    }
    const std::string l_sRefusal = std::string("he marking of the place 'P' gives the colour '") + l_rCase.m_pchColour +
                                   "', and '" + l_rCase.m_pchColour +
                                   "' is not a colour of the place's colour set '" + l_rCase.m_pchSet + "'.";
    for (const ds_test::EngineRun& l_rEngine : ds_test::Engines()) {
      SCOPED_TRACE(l_rEngine.m_pchName);
      wxLogNull l_cQuiet;
      KR_CPN_ErrorSink::Recorder l_cRecorder;
      bool l_bResult = true;
      l_rEngine.m_fRun(l_cNet.Graph(), &l_bResult);
      EXPECT_FALSE(l_bResult);
      std::string l_sBoxes, l_sLogged;
      for (const KR_CPN_Report& l_rReport : l_cRecorder.Take())
        (l_rReport.m_sCaption.IsEmpty() ? l_sLogged : l_sBoxes) += l_rReport.m_sText.utf8_string() + "\n";
      const std::string l_sExpected = (l_rEngine.m_bLibrary ? "The net cannot be unfolded: t" : "T") + l_sRefusal;
      EXPECT_NE((l_rEngine.m_bLibrary ? l_sBoxes : l_sLogged).find(l_sExpected), std::string::npos)
          << l_sExpected << "\nboxes: " << l_sBoxes << "\nlogged: " << l_sLogged;
    }
  }
}

}  // namespace
