// The coloured token game on a producer-consumer net and small nets around one transition:
// firing moves exactly the bound colours and rewrites the marking rows, backward steps replay
// the history, coarse clicks fire their subnet, conflicts are won at random without ever taking
// more tokens than there are, the arc classes, the stepping modes, the binding dialogue, the
// dead-state texts, place clicks, keep and reset, and the start refused by the syntax check.
#include <gtest/gtest.h>
#include <wx/arrstr.h>
#include <wx/choice.h>
#include <wx/defs.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "CpnGame.h"
#include "DialogAnswers.h"
#include "kr_core/MTRand.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/animators/KR_DS_CPN_TransAnimator.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/KR_DS_Coarse.h"
#include "kr_gui/dialogs/coloured/KR_DLG_BindingSelection.h"
#include "kr_gui/dialogs/coloured/KR_DLG_RandomColor.h"

namespace {

using ds_test::CpnGame;
using ds_test::ColNet;

const wxChar* const DECLARATIONS = wxT(R"(
    colorset: C | enum | a,b,c
    colorset: E | enum | e
    variable: x | C
    variable: y | C
)");

const char* const TAIL = "\n \n * Not enough tokens in preplaces; \n Or \n * Color is out of range in postplaces.";

std::vector<std::string> Messages() {
  std::vector<std::string> l_vTexts;
  for (const auto& l_rcShown : korvel_test::TakeShownDialogs()) l_vTexts.push_back(l_rcShown.message);
  return l_vTexts;
}

class CpnGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    korvel_test::TakeShownDialogs();
    KR_MTRand().seed(7u);
  }
  void TearDown() override { korvel_test::TakeShownDialogs(); }
};

// ready -x-> produce -x-> buffer -x-> consume -x-> ready, ready holding 2`a and 1`b.
struct ProducerConsumer {
  CpnGame game{DECLARATIONS};
  KR_DS_Node* ready;
  KR_DS_Node* buffer;
  KR_DS_Node* produce;
  KR_DS_Node* consume;
  ProducerConsumer() {
    ColNet& l_rNet = game.Net();
    ready = l_rNet.Place(wxT("ready"), wxT("C"), {{wxT("a"), wxT("2")}, {wxT("b"), wxT("1")}});
    buffer = l_rNet.Place(wxT("buffer"), wxT("C"), {});
    produce = l_rNet.Transition(wxT("produce"), wxT(""));
    consume = l_rNet.Transition(wxT("consume"), wxT(""));
    l_rNet.Arc(ready, produce, wxT("x"));
    l_rNet.Arc(produce, buffer, wxT("x"));
    l_rNet.Arc(buffer, consume, wxT("x"));
    l_rNet.Arc(consume, ready, wxT("x"));
  }
};

TEST_F(CpnGameTest, AClickFiresTheChosenBindingAndRewritesTheRowsInColourOrder) {
  ProducerConsumer l_cNet;
  KR_DS_CPN_Animation* l_pcGame = l_cNet.game.Start();
  ASSERT_NE(nullptr, l_pcGame);
  // A new game: Single, "More than one binding", random colours.
  EXPECT_EQ(KR_ANIM_STEP_SINGLE, l_pcGame->GetStepping());
  EXPECT_EQ(CPN_DIALOGUE_SEVERAL, l_pcGame->GetBindingDialogue());
  EXPECT_TRUE(l_pcGame->GetRandomColor());
  EXPECT_EQ("a:2,b:1", l_cNet.game.Tokens(l_cNet.ready));

  CpnGame::AnswerBinding(1);  // "x = b;"
  ASSERT_TRUE(l_cNet.game.Click(l_cNet.produce));
  const auto l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(1u, l_vShown.size());
  EXPECT_EQ("Binding selection", l_vShown[0].title);
  EXPECT_EQ("a:2=2", l_cNet.game.Rows(l_cNet.ready));
  EXPECT_EQ("b:1=1", l_cNet.game.Rows(l_cNet.buffer));

  // Three more firings of produce: two go, the third finds nothing.
  l_pcGame->SetBindingDialogue(CPN_DIALOGUE_NEVER);
  ASSERT_TRUE(l_cNet.game.Click(l_cNet.produce));
  ASSERT_TRUE(l_cNet.game.Click(l_cNet.produce));
  EXPECT_EQ("=0", l_cNet.game.Rows(l_cNet.ready));
  EXPECT_EQ("a:2,b:1=3", l_cNet.game.Rows(l_cNet.buffer));
  EXPECT_TRUE(Messages().empty());
  ASSERT_TRUE(l_cNet.game.Click(l_cNet.produce));
  EXPECT_EQ(std::vector<std::string>{std::string("This transition is not enabled!") + TAIL}, Messages());
  EXPECT_EQ("a:2,b:1=3", l_cNet.game.Rows(l_cNet.buffer));
}

TEST_F(CpnGameTest, TheDialogueModesCountTheDialogsAndCancelFiresTheFirstBinding) {
  const struct {
    int m_nMode;
    const char* m_pchRows;
    size_t m_nDialogs;
  } l_aCases[] = {
      {CPN_DIALOGUE_ALWAYS, "a:1", 1}, {CPN_DIALOGUE_ALWAYS, "a:1,b:1", 1},
      {CPN_DIALOGUE_SEVERAL, "a:1", 0}, {CPN_DIALOGUE_SEVERAL, "a:1,b:1", 1},
      {CPN_DIALOGUE_NEVER, "a:1,b:1", 0},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(std::to_string(l_rCase.m_nMode) + " " + l_rCase.m_pchRows);
    CpnGame l_cGame(DECLARATIONS);
    ds_test::Rows l_vRows;
    for (const wxString& l_rsToken : wxSplit(wxString::FromUTF8(l_rCase.m_pchRows), ','))
      l_vRows.push_back({l_rsToken.BeforeFirst(':'), l_rsToken.AfterFirst(':')});
    KR_DS_Node* l_pcP = l_cGame.Net().Place(wxT("p"), wxT("C"), l_vRows);
    KR_DS_Node* l_pcQ = l_cGame.Net().Place(wxT("q"), wxT("C"), {});
    KR_DS_Node* l_pcT = l_cGame.Net().Transition(wxT("t"), wxT(""));
    l_cGame.Net().Arc(l_pcP, l_pcT, wxT("x"));
    l_cGame.Net().Arc(l_pcT, l_pcQ, wxT("x"));
    KR_DS_CPN_Animation* l_pcGame = l_cGame.Start();
    ASSERT_NE(nullptr, l_pcGame);
    l_pcGame->SetBindingDialogue(l_rCase.m_nMode);
    // Closed without OK: the first binding fires.
    if (l_rCase.m_nDialogs) korvel_test::PushDialogAnswer(wxID_CANCEL);
    ASSERT_TRUE(l_cGame.Click(l_pcT));
    EXPECT_EQ(l_rCase.m_nDialogs, korvel_test::TakeShownDialogs().size());
    if (l_rCase.m_nDialogs) {
      EXPECT_EQ("a:1=1", l_cGame.Rows(l_pcQ));
    }
    EXPECT_EQ(1, std::stoi(l_cGame.Rows(l_pcQ).substr(l_cGame.Rows(l_pcQ).find('=') + 1)));
  }
  // Fired from the step button, no dialog is shown, whatever the mode.
  ProducerConsumer l_cNet;
  ASSERT_NE(nullptr, l_cNet.game.Start());
  l_cNet.game.Game()->SetBindingDialogue(CPN_DIALOGUE_ALWAYS);
  ASSERT_TRUE(l_cNet.game.StepOnce(0));
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
  EXPECT_EQ("=2", l_cNet.game.Rows(l_cNet.ready).substr(l_cNet.game.Rows(l_cNet.ready).find('=')));
}

int Total(const std::string& p_sRows) { return std::stoi(p_sRows.substr(p_sRows.find('=') + 1)); }

TEST_F(CpnGameTest, BackwardStepsReplayTheHistoryAndARightClickEmptiesIt) {
  ProducerConsumer l_cNet;
  KR_DS_CPN_Animation* l_pcGame = l_cNet.game.Start();
  ASSERT_NE(nullptr, l_pcGame);
  // History size 0 (nothing stored for the class): nothing is recorded.
  EXPECT_EQ(0u, l_pcGame->GetHistoryDepth());
  ASSERT_TRUE(l_cNet.game.StepOnce(0));
  EXPECT_EQ(0u, l_pcGame->GetHistorySize());
  // Backward without history: every transition is a candidate.
  ASSERT_TRUE(l_cNet.game.StepOnce(1));
  EXPECT_EQ(2u, l_pcGame->GetCandidates().size());
  l_pcGame->OnReset();
  EXPECT_EQ("a:2,b:1=3", l_cNet.game.Rows(l_cNet.ready));

  l_pcGame->SetHistoryDepth(3);
  l_pcGame->SetStepping(KR_ANIM_STEP_MAXIMUM);
  l_pcGame->SetBindingDialogue(CPN_DIALOGUE_NEVER);
  ASSERT_TRUE(l_cNet.game.Click(l_cNet.produce));  // a click forward records too
  EXPECT_EQ(1u, l_pcGame->GetHistorySize());
  ASSERT_TRUE(l_cNet.game.StepOnce(0));  // both transitions fire in Maximum mode
  EXPECT_EQ(2u, l_pcGame->GetHistorySize());
  ASSERT_TRUE(l_cNet.game.StepOnce(1));
  EXPECT_EQ(1u, l_pcGame->GetHistorySize());
  EXPECT_EQ(2u, l_pcGame->GetCandidates().size());
  ASSERT_TRUE(l_cNet.game.StepOnce(1));
  // The latest entry was produce alone: only it is considered.
  ASSERT_EQ(1u, l_pcGame->GetCandidates().size());
  EXPECT_EQ(l_cNet.produce, l_pcGame->GetCandidates().front()->GetNode());
  EXPECT_EQ(0u, l_pcGame->GetHistorySize());
  EXPECT_EQ(3, Total(l_cNet.game.Rows(l_cNet.ready)) + Total(l_cNet.game.Rows(l_cNet.buffer)));

  l_pcGame->OnReset();
  EXPECT_EQ(0u, l_pcGame->GetHistorySize());
  ASSERT_TRUE(l_cNet.game.Click(l_cNet.produce));
  ASSERT_TRUE(l_cNet.game.Click(l_cNet.produce));
  EXPECT_EQ(2u, l_pcGame->GetHistorySize());
  // A right click on a transition empties the history.
  ASSERT_TRUE(l_cNet.game.Click(l_cNet.consume, false));
  EXPECT_EQ(0u, l_pcGame->GetHistorySize());
  Messages();
}

TEST_F(CpnGameTest, ACoarseClickConsidersExactlyItsSubnet) {
  CpnGame l_cGame(DECLARATIONS);
  ColNet& l_rNet = l_cGame.Net();
  KR_DS_Node* l_pcCoarse = l_rNet.Graph()->GetNodeclass(wxT("Coarse Transition"))->NewElement(1);
  ASSERT_NE(nullptr, l_pcCoarse);
  ASSERT_NE(nullptr, l_pcCoarse->GetCoarse());
  const unsigned l_nSubnet = l_pcCoarse->GetCoarse()->GetNetnumber();
  KR_DS_Node* l_pcP = l_rNet.Place(wxT("p"), wxT("C"), {{wxT("a"), wxT("1")}, {wxT("b"), wxT("1")}});
  KR_DS_Node* l_pcInside = l_rNet.Graph()->GetNodeclass(wxT("Transition"))->NewElement(l_nSubnet);
  l_pcInside->GetAttribute(wxT("Name"))->SetValueString(wxT("inside"), true);
  KR_DS_Node* l_pcOutside = l_rNet.Transition(wxT("outside"), wxT(""));
  l_rNet.Arc(l_pcP, l_pcInside, wxT("x"));
  l_rNet.Arc(l_pcP, l_pcOutside, wxT("x"));
  KR_DS_CPN_Animation* l_pcGame = l_cGame.Start();
  ASSERT_NE(nullptr, l_pcGame);
  l_pcGame->SetHistoryDepth(2);
  ASSERT_TRUE(l_cGame.StepOnce(0));
  ASSERT_EQ(1u, l_pcGame->GetHistorySize());
  EXPECT_TRUE(l_pcGame->OnLeftClick(l_pcCoarse));
  ASSERT_TRUE(l_cGame.RunUntilStopped());
  ASSERT_EQ(1u, l_pcGame->GetCandidates().size());
  EXPECT_EQ(l_pcInside, l_pcGame->GetCandidates().front()->GetNode());
  EXPECT_EQ("=0", l_cGame.Rows(l_pcP));
  // The coarse click leaves the recorded steps alone and records its own.
  EXPECT_EQ(2u, l_pcGame->GetHistorySize());
  EXPECT_TRUE(Messages().empty());
}

// Two transitions each take 2`a from a place with 3`a; in Maximum and Intermediate mode
// exactly one fires, and over seeds both win.
TEST_F(CpnGameTest, TwoConsumersOfTooFewTokensNeverBothFire) {
  for (KR_ANIM_STEP_T l_nMode : {KR_ANIM_STEP_MAXIMUM, KR_ANIM_STEP_INTERMEDIATE}) {
    int l_nFirstWins = 0;
    for (uint32_t l_nSeed = 1; l_nSeed <= 60; ++l_nSeed) {
      SCOPED_TRACE(testing::Message() << "mode " << l_nMode << " seed " << l_nSeed);
      KR_MTRand().seed(l_nSeed);
      CpnGame l_cGame(DECLARATIONS);
      ColNet& l_rNet = l_cGame.Net();
      KR_DS_Node* l_pcP = l_rNet.Place(wxT("p"), wxT("C"), {{wxT("a"), wxT("3")}});
      KR_DS_Node* l_pcO1 = l_rNet.Place(wxT("o1"), wxT("C"), {});
      KR_DS_Node* l_pcO2 = l_rNet.Place(wxT("o2"), wxT("C"), {});
      for (KR_DS_Node* l_pcOut : {l_pcO1, l_pcO2}) {
        KR_DS_Node* l_pcT = l_rNet.Transition(l_pcOut == l_pcO1 ? wxT("t1") : wxT("t2"), wxT(""));
        l_rNet.Arc(l_pcP, l_pcT, wxT("2`a"));
        l_rNet.Arc(l_pcT, l_pcOut, wxT("a"));
      }
      KR_DS_CPN_Animation* l_pcGame = l_cGame.Start();
      ASSERT_NE(nullptr, l_pcGame);
      l_pcGame->SetStepping(l_nMode);
      ASSERT_TRUE(l_cGame.StepOnce(0));
      EXPECT_EQ("a:1=1", l_cGame.Rows(l_pcP));
      const std::string l_sO1 = l_cGame.Rows(l_pcO1), l_sO2 = l_cGame.Rows(l_pcO2);
      EXPECT_TRUE((l_sO1 == "a:1=1" && l_sO2 == "=0") || (l_sO1 == "=0" && l_sO2 == "a:1=1"))
          << l_sO1 << " " << l_sO2;
      l_nFirstWins += l_sO1 == "a:1=1";
      ASSERT_TRUE(l_cGame.StepOnce(0));
      EXPECT_EQ(std::vector<std::string>{std::string("Dead state: there are no enabled transitions") + TAIL},
                Messages());
    }
    EXPECT_GT(l_nFirstWins, 10);
    EXPECT_LT(l_nFirstWins, 50);
  }
}

// One token and three bindings that each need it: Maximum mode fires one, never three.
TEST_F(CpnGameTest, MaximumModeNeverTakesMoreThanThePlaceHolds) {
  for (uint32_t l_nSeed = 1; l_nSeed <= 20; ++l_nSeed) {
    SCOPED_TRACE(l_nSeed);
    KR_MTRand().seed(l_nSeed);
    CpnGame l_cGame(DECLARATIONS);
    ColNet& l_rNet = l_cGame.Net();
    KR_DS_Node* l_pcP = l_rNet.Place(wxT("p"), wxT("C"), {{wxT("a"), wxT("1")}});
    KR_DS_Node* l_pcQ = l_rNet.Place(wxT("q"), wxT("C"), {});
    KR_DS_Node* l_pcT = l_rNet.Transition(wxT("t"), wxT(""));
    // Two arcs from p: their demands add up.
    l_rNet.Arc(l_pcP, l_pcT, wxT("a"));
    l_rNet.Arc(l_pcT, l_pcQ, wxT("y"));
    KR_DS_CPN_Animation* l_pcGame = l_cGame.Start();
    ASSERT_NE(nullptr, l_pcGame);
    l_pcGame->SetStepping(KR_ANIM_STEP_MAXIMUM);
    ASSERT_TRUE(l_cGame.StepOnce(0));
    EXPECT_EQ("=0", l_cGame.Rows(l_pcP));
    const std::string l_sQ = l_cGame.Rows(l_pcQ);
    EXPECT_TRUE(l_sQ == "a:1=1" || l_sQ == "b:1=1" || l_sQ == "c:1=1") << l_sQ;
  }
  // Two arcs from one place under one binding need their tokens together, in every mode.
  CpnGame l_cGame(DECLARATIONS);
  ColNet& l_rNet = l_cGame.Net();
  KR_DS_Node* l_pcP = l_rNet.Place(wxT("p"), wxT("C"), {{wxT("a"), wxT("1")}});
  KR_DS_Node* l_pcT = l_rNet.Transition(wxT("t"), wxT(""));
  l_rNet.Arc(l_pcP, l_pcT, wxT("a"));
  l_rNet.Arc(l_pcP, l_pcT, wxT("a"));
  ASSERT_NE(nullptr, l_cGame.Start());
  for (KR_ANIM_STEP_T l_nMode : {KR_ANIM_STEP_MAXIMUM, KR_ANIM_STEP_SINGLE}) {
    l_cGame.Game()->SetStepping(l_nMode);
    ASSERT_TRUE(l_cGame.StepOnce(0));
    EXPECT_EQ("a:1=1", l_cGame.Rows(l_pcP));
    EXPECT_EQ(std::vector<std::string>{std::string("Dead state: there are no enabled transitions") + TAIL},
              Messages());
  }
}

TEST_F(CpnGameTest, ArcClassesTakeWhatTheyShould) {
  const struct {
    const char* m_pchClass;
    const char* m_pchInscription;
    const char* m_pchAfter;
  } l_aCases[] = {
      {"Edge", "a", "a:1,b:2=3"},
      {"Read Edge", "a", "a:2,b:2=4"},
      {"Equal Edge", "2`a++2`b", "a:2,b:2=4"},
      {"Inhibitor Edge", "3`a", "a:2,b:2=4"},
      {"Reset Edge", "a", "b:2=2"},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchClass);
    CpnGame l_cGame(DECLARATIONS);
    ColNet& l_rNet = l_cGame.Net();
    KR_DS_Node* l_pcP = l_rNet.Place(wxT("p"), wxT("C"), {{wxT("a"), wxT("2")}, {wxT("b"), wxT("2")}});
    KR_DS_Node* l_pcQ = l_rNet.Place(wxT("q"), wxT("E"), {});
    KR_DS_Node* l_pcT = l_rNet.Transition(wxT("t"), wxT(""));
    ASSERT_NE(nullptr, l_rNet.Arc(l_pcP, l_pcT, wxString::FromUTF8(l_rCase.m_pchInscription),
                                  wxString::FromUTF8(l_rCase.m_pchClass)));
    l_rNet.Arc(l_pcT, l_pcQ, wxT("e"));
    ASSERT_NE(nullptr, l_cGame.Start());
    ASSERT_TRUE(l_cGame.Click(l_pcT));
    EXPECT_EQ(l_rCase.m_pchAfter, l_cGame.Rows(l_pcP));
    EXPECT_EQ("e:1=1", l_cGame.Rows(l_pcQ));
    // Backward the arcs other than standard ones give nothing back.
    ASSERT_TRUE(l_cGame.Click(l_pcT, false));
    EXPECT_EQ(std::string(l_rCase.m_pchClass) == "Edge" ? "a:2,b:2=4" : l_rCase.m_pchAfter,
              l_cGame.Rows(l_pcP));
    EXPECT_EQ("=0", l_cGame.Rows(l_pcQ));
    EXPECT_TRUE(Messages().empty());
  }
}

// The arc's further expression sets are the user's: firing leaves them.
TEST_F(CpnGameTest, FiringKeepsTheArcsFurtherExpressionSets) {
  CpnGame l_cGame(DECLARATIONS);
  ColNet& l_rNet = l_cGame.Net();
  KR_DS_Node* l_pcP = l_rNet.Place(wxT("p"), wxT("C"), {{wxT("a"), wxT("1")}});
  KR_DS_Node* l_pcT = l_rNet.Transition(wxT("t"), wxT(""));
  KR_DS_Edge* l_pcArc = l_rNet.Arc(l_pcP, l_pcT, wxT("x"));
  auto* l_pcSets = dynamic_cast<KR_DS_ColListAttribute*>(l_pcArc->GetAttribute(wxT("ExpressionList")));
  ASSERT_NE(nullptr, l_pcSets);
  ColNet::SetRows(l_pcSets, {{wxT("Main"), wxT("x")}, {wxT("Other"), wxT("2`x")}, {wxT("Third"), wxT("a")}});
  ASSERT_NE(nullptr, l_cGame.Start());
  ASSERT_TRUE(l_cGame.Click(l_pcT));
  EXPECT_EQ("=0", l_cGame.Rows(l_pcP));
  ASSERT_EQ(3u, l_pcSets->GetRowCount());
  EXPECT_EQ(wxT("2`x"), l_pcSets->GetCell(1, 1));
  EXPECT_EQ(wxT("a"), l_pcSets->GetCell(2, 1));
}

TEST_F(CpnGameTest, KeepAndResetRestoreTheRowsVerbatim) {
  CpnGame l_cGame(DECLARATIONS);
  ColNet& l_rNet = l_cGame.Net();
  // One colour on two rows, and an expression row.
  KR_DS_Node* l_pcP = l_rNet.Place(wxT("p"), wxT("C"),
                                   {{wxT("a"), wxT("1")}, {wxT("a"), wxT("2")}, {wxT("all()"), wxT("1")}});
  KR_DS_Node* l_pcQ = l_rNet.Place(wxT("q"), wxT("C"), {});
  KR_DS_Node* l_pcT = l_rNet.Transition(wxT("t"), wxT(""));
  l_rNet.Arc(l_pcP, l_pcT, wxT("x"));
  l_rNet.Arc(l_pcT, l_pcQ, wxT("x"));
  KR_DS_CPN_Animation* l_pcGame = l_cGame.Start();
  ASSERT_NE(nullptr, l_pcGame);
  // The rows as written; the shown count is the tokens' total.
  const std::string l_sStart = l_cGame.Rows(l_pcP);
  EXPECT_EQ("a:1,a:2,all():1=6", l_sStart);
  EXPECT_EQ("a:4,b:1,c:1", l_cGame.Tokens(l_pcP));
  l_pcGame->SetStepping(KR_ANIM_STEP_MAXIMUM);
  ASSERT_TRUE(l_cGame.StepOnce(0));
  EXPECT_EQ("a:3=3", l_cGame.Rows(l_pcP));
  EXPECT_EQ("a:1,b:1,c:1=3", l_cGame.Rows(l_pcQ));
  // Reset: the rows come back as the user wrote them.
  l_pcGame->OnReset();
  EXPECT_EQ(l_sStart, l_cGame.Rows(l_pcP));
  EXPECT_EQ("a:4,b:1,c:1", l_cGame.Tokens(l_pcP));
  EXPECT_EQ("=0", l_cGame.Rows(l_pcQ));
  // Kept, fired, reset: the kept marking comes back.
  ASSERT_TRUE(l_cGame.StepOnce(0));
  l_pcGame->KeepMarking();
  const std::string l_sKept = l_cGame.Rows(l_pcP) + " " + l_cGame.Rows(l_pcQ);
  ASSERT_TRUE(l_cGame.StepOnce(0));
  ASSERT_NE(l_sKept, l_cGame.Rows(l_pcP) + " " + l_cGame.Rows(l_pcQ));
  l_pcGame->OnReset();
  EXPECT_EQ(l_sKept, l_cGame.Rows(l_pcP) + " " + l_cGame.Rows(l_pcQ));
  // Without a control window the game leaves the marking as it is when it ends.
  ASSERT_TRUE(l_cGame.StepOnce(0));
  const std::string l_sEnd = l_cGame.Rows(l_pcP);
  l_cGame.Stop();
  EXPECT_EQ(l_sEnd, l_cGame.Rows(l_pcP));
  Messages();
}

// The game plays the first column pair; a further marking set's columns survive firing, keep
// and reset unchanged, also when the game's rows are fewer than the set's.
TEST_F(CpnGameTest, FurtherMarkingSetsKeepTheirColumns) {
  CpnGame l_cGame(DECLARATIONS);
  ColNet& l_rNet = l_cGame.Net();
  KR_DS_Node* l_pcP = l_rNet.Place(wxT("p"), wxT("C"), {{wxT("a"), wxT("1")}, {wxT("b"), wxT("1")}});
  KR_DS_Node* l_pcQ = l_rNet.Place(wxT("q"), wxT("C"), {});
  KR_DS_Node* l_pcT = l_rNet.Transition(wxT("t"), wxT(""));
  l_rNet.Arc(l_pcP, l_pcT, wxT("x"));
  l_rNet.Arc(l_pcT, l_pcQ, wxT("x"));
  auto* l_pcList = dynamic_cast<KR_DS_ColListAttribute*>(l_pcP->GetAttribute(wxT("MarkingList")));
  ASSERT_NE(nullptr, l_pcList);
  while (l_pcList->GetColCount() < 4) l_pcList->AppendEmptyColum();
  l_pcList->AppendEmptyRow();
  const std::vector<std::pair<wxString, wxString>> l_vSecond = {{wxT("c"), wxT("5")}, {wxT("a"), wxT("7")}, {wxT("b"), wxT("2")}};
  for (unsigned l_nRow = 0; l_nRow < l_vSecond.size(); ++l_nRow) {
    l_pcList->SetCell(l_nRow, 2, l_vSecond[l_nRow].first);
    l_pcList->SetCell(l_nRow, 3, l_vSecond[l_nRow].second);
  }
  auto l_fSecond = [&] {
    std::string l_s;
    for (unsigned l_nRow = 0; l_nRow < l_pcList->GetRowCount(); ++l_nRow)
      l_s += (l_pcList->GetCell(l_nRow, 2) + wxT(":") + l_pcList->GetCell(l_nRow, 3) + wxT(" ")).utf8_string();
    return l_s;
  };
  const std::string l_sSecond = l_fSecond();
  ASSERT_EQ("c:5 a:7 b:2 ", l_sSecond);
  KR_DS_CPN_Animation* l_pcGame = l_cGame.Start();
  ASSERT_NE(nullptr, l_pcGame);
  l_pcGame->SetStepping(KR_ANIM_STEP_MAXIMUM);
  ASSERT_TRUE(l_cGame.StepOnce(0));
  EXPECT_EQ("=0", l_cGame.Rows(l_pcP).substr(l_cGame.Rows(l_pcP).find('=')));
  EXPECT_EQ(l_sSecond, l_fSecond());
  l_pcGame->KeepMarking();
  l_pcGame->OnReset();
  EXPECT_EQ(l_sSecond, l_fSecond());
  l_cGame.Stop();
  EXPECT_EQ(l_sSecond, l_fSecond());
  Messages();
}

TEST_F(CpnGameTest, PlaceClicksAddAndTakeOneRandomToken) {
  CpnGame l_cGame(DECLARATIONS);
  KR_DS_Node* l_pcP = l_cGame.Net().Place(wxT("p"), wxT("C"), {});
  KR_DS_CPN_Animation* l_pcGame = l_cGame.Start();
  ASSERT_NE(nullptr, l_pcGame);
  std::set<std::string> l_sSeen;
  for (int l_n = 0; l_n < 30; ++l_n) {
    ASSERT_TRUE(l_pcGame->OnLeftClick(l_pcP));
    EXPECT_EQ(l_n + 1, std::stoi(l_cGame.Rows(l_pcP).substr(l_cGame.Rows(l_pcP).find('=') + 1)));
  }
  for (const wxString& l_rsRow : wxSplit(wxString::FromUTF8(l_cGame.Rows(l_pcP)).BeforeFirst('='), ','))
    l_sSeen.insert(l_rsRow.BeforeFirst(':').utf8_string());
  EXPECT_EQ((std::set<std::string>{"a", "b", "c"}), l_sSeen);
  for (int l_n = 30; l_n > 0; --l_n) ASSERT_TRUE(l_pcGame->OnRightClick(l_pcP));
  EXPECT_EQ("=0", l_cGame.Rows(l_pcP));
  // A right click on an empty place does nothing.
  EXPECT_TRUE(l_pcGame->OnRightClick(l_pcP));
  EXPECT_EQ("=0", l_cGame.Rows(l_pcP));
  EXPECT_TRUE(Messages().empty());
}

TEST_F(CpnGameTest, NoGameStartsWhenTheCheckFails) {
  CpnGame l_cGame(DECLARATIONS);
  KR_DS_Node* l_pcP = l_cGame.Net().Place(wxT("p"), wxT("C"), {{wxT("a"), wxT("1")}});
  KR_DS_Node* l_pcT = l_cGame.Net().Transition(wxT("t"), wxT(""));
  l_cGame.Net().Arc(l_pcP, l_pcT, wxT("z"));
  EXPECT_EQ(nullptr, l_cGame.Start());
  korvel_test::TakeShownDialogs();
}


// Single mode draws a transition uniformly among those that can fire, then one of its bindings
// uniformly: from one marking, t1 (two bindings) and t2 (three) fire with 1/4, 1/4 and 1/6
// each, by a chi-square test over seeded firings (4 degrees of freedom, 0.1 % level).
TEST_F(CpnGameTest, SingleModeDrawsATransitionThenABindingUniformly) {
  CpnGame l_cGame(DECLARATIONS);
  ColNet& l_rNet = l_cGame.Net();
  KR_DS_Node* l_pcP1 = l_rNet.Place(wxT("p1"), wxT("C"), {{wxT("a"), wxT("1")}, {wxT("b"), wxT("1")}});
  KR_DS_Node* l_pcP2 = l_rNet.Place(wxT("p2"), wxT("C"), {{wxT("a"), wxT("1")}, {wxT("b"), wxT("1")}, {wxT("c"), wxT("1")}});
  KR_DS_Node* l_pcQ = l_rNet.Place(wxT("q"), wxT("C"), {});
  KR_DS_Node* l_pcR = l_rNet.Place(wxT("r"), wxT("C"), {});
  KR_DS_Node* l_pcT1 = l_rNet.Transition(wxT("t1"), wxT(""));
  KR_DS_Node* l_pcT2 = l_rNet.Transition(wxT("t2"), wxT(""));
  l_rNet.Arc(l_pcP1, l_pcT1, wxT("x"));
  l_rNet.Arc(l_pcT1, l_pcQ, wxT("x"));
  l_rNet.Arc(l_pcP2, l_pcT2, wxT("y"));
  l_rNet.Arc(l_pcT2, l_pcR, wxT("y"));
  KR_DS_CPN_Animation* l_pcGame = l_cGame.Start();
  ASSERT_NE(nullptr, l_pcGame);
  KR_MTRand().seed(20261218u);
  std::map<std::string, int> l_mSeen;
  const int l_nRuns = 1200;
  for (int l_n = 0; l_n < l_nRuns; ++l_n) {
    ASSERT_TRUE(l_cGame.StepOnce(0));
    ++l_mSeen["q " + l_cGame.Rows(l_pcQ) + " r " + l_cGame.Rows(l_pcR)];
    l_pcGame->OnReset();
  }
  const std::map<std::string, double> l_mLaw = {
      {"q a:1=1 r =0", 0.25}, {"q b:1=1 r =0", 0.25}, {"q =0 r a:1=1", 1.0 / 6},
      {"q =0 r b:1=1", 1.0 / 6}, {"q =0 r c:1=1", 1.0 / 6}};
  double l_nChiSquare = 0;
  int l_nCounted = 0;
  for (const auto& l_rEntry : l_mLaw) {
    const double l_nExpected = l_rEntry.second * l_nRuns;
    const int l_nObserved = l_mSeen[l_rEntry.first];
    l_nCounted += l_nObserved;
    l_nChiSquare += (l_nObserved - l_nExpected) * (l_nObserved - l_nExpected) / l_nExpected;
  }
  EXPECT_EQ(l_nRuns, l_nCounted);
  EXPECT_LT(l_nChiSquare, 18.47);
  EXPECT_TRUE(Messages().empty());
}

// With random colours off, a place click asks the colour and the number in "Choose a color":
// the count goes into the rows and "Marking" alike, counts below 1 are refused and change
// nothing, cancelling changes nothing.
TEST_F(CpnGameTest, PlaceClicksThroughTheColourDialog) {
  CpnGame l_cGame(DECLARATIONS);
  KR_DS_Node* l_pcP = l_cGame.Net().Place(wxT("p"), wxT("C"), {{wxT("a"), wxT("1")}});
  KR_DS_CPN_Animation* l_pcGame = l_cGame.Start();
  ASSERT_NE(nullptr, l_pcGame);
  l_pcGame->SetRandomColor(false);
  // Chooses the colour, types the number and presses the button, as the user would.
  auto l_fAnswer = [](const char* p_pchColor, const char* p_pchCount, int p_nButton) {
    korvel_test::PushDialogAction([=](wxDialog* p_pcDialog) {
      auto* l_pcDialog = dynamic_cast<KR_DLG_RandomColor*>(p_pcDialog);
      ASSERT_NE(nullptr, l_pcDialog);
      EXPECT_EQ(wxT("Choose a color"), l_pcDialog->GetTitle());
      l_pcDialog->GetChoice()->SetStringSelection(wxString::FromUTF8(p_pchColor));
      l_pcDialog->GetNumberField()->SetValue(wxString::FromUTF8(p_pchCount));
      wxCommandEvent l_cPress(wxEVT_BUTTON, p_nButton);
      l_cPress.SetEventObject(l_pcDialog);
      l_pcDialog->GetEventHandler()->ProcessEvent(l_cPress);
    });
  };
  const struct {
    bool m_bLeft;
    const char* m_pchColor;
    const char* m_pchCount;
    int m_nButton;
    const char* m_pchRows;
    const char* m_pchMessage;
  } l_aCases[] = {
      {true, "b", "3", wxID_OK, "a:1,b:3=4", ""},
      {true, "c", "-5", wxID_OK, "a:1,b:3=4", "The number of tokens must be a whole number from 1 to 1000000000."},
      {true, "c", "0", wxID_OK, "a:1,b:3=4", "The number of tokens must be a whole number from 1 to 1000000000."},
      {true, "c", "2", wxID_CANCEL, "a:1,b:3=4", ""},
      {false, "b", "2", wxID_OK, "a:1,b:1=2", ""},
      {false, "a", "4", wxID_OK, "a:1,b:1=2", "Not enough tokens for choosing"},
      {false, "b", "-1", wxID_OK, "a:1,b:1=2", "The number of tokens must be a whole number from 1 to 1000000000."},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(std::string(l_rCase.m_bLeft ? "left " : "right ") + l_rCase.m_pchColor + " " + l_rCase.m_pchCount);
    l_fAnswer(l_rCase.m_pchColor, l_rCase.m_pchCount, l_rCase.m_nButton);
    if (l_rCase.m_bLeft)
      l_pcGame->OnLeftClick(l_pcP);
    else
      l_pcGame->OnRightClick(l_pcP);
    std::string l_sMessage;
    for (const auto& l_rcShown : korvel_test::TakeShownDialogs())
      if (!l_rcShown.message.empty()) l_sMessage = l_rcShown.message;
    EXPECT_EQ(l_rCase.m_pchMessage, l_sMessage);
    EXPECT_EQ(l_rCase.m_pchRows, l_cGame.Rows(l_pcP));
  }
}

// The rows a firing or a click writes back list the colours in their set's order: a range by
// value (1, 2, ..., 10, 11, 12, not 1, 10, 11, 12, 2), an enumeration as declared; so do the
// binding dialogue and the choice of colours a right click offers.
TEST_F(CpnGameTest, RowsAndChoicesFollowTheColourSetsOrder) {
  CpnGame l_cGame(wxT(R"(
    colorset: N | int | 1-12
    colorset: Z | enum | pear,apple,fig
    variable: n | N
    variable: z | Z
  )"));
  ColNet& l_rNet = l_cGame.Net();
  // from -v-> move -v-> to, both places of the set.
  auto l_fMove = [&l_rNet](const wxChar* p_pchFrom, const wxChar* p_pchMove, const wxChar* p_pchTo,
                           const wxChar* p_pchSet, const wxChar* p_pchVariable, const ds_test::Rows& p_vRows) {
    KR_DS_Node* l_pcFrom = l_rNet.Place(p_pchFrom, p_pchSet, p_vRows);
    KR_DS_Node* l_pcMove = l_rNet.Transition(p_pchMove, wxT(""));
    KR_DS_Node* l_pcTo = l_rNet.Place(p_pchTo, p_pchSet, {});
    l_rNet.Arc(l_pcFrom, l_pcMove, p_pchVariable);
    l_rNet.Arc(l_pcMove, l_pcTo, p_pchVariable);
    return std::vector<KR_DS_Node*>{l_pcFrom, l_pcMove, l_pcTo};
  };
  const std::vector<KR_DS_Node*> l_vTake =
      l_fMove(wxT("numbers"), wxT("take"), wxT("taken"), wxT("N"), wxT("n"), {{wxT("all()"), wxT("1")}});
  KR_DS_Node* l_pcNumbers = l_vTake[0];
  KR_DS_Node* l_pcTake = l_vTake[1];
  KR_DS_Node* l_pcTaken = l_vTake[2];
  const std::vector<KR_DS_Node*> l_vEat = l_fMove(wxT("fruit"), wxT("eat"), wxT("eaten"), wxT("Z"), wxT("z"),
                                                  {{wxT("fig"), wxT("1")}, {wxT("apple"), wxT("2")}, {wxT("pear"), wxT("3")}});
  KR_DS_Node* l_pcFruit = l_vEat[0];
  KR_DS_Node* l_pcEat = l_vEat[1];
  KR_DS_Node* l_pcEaten = l_vEat[2];
  KR_DS_CPN_Animation* l_pcGame = l_cGame.Start();
  ASSERT_NE(nullptr, l_pcGame);
  l_pcGame->SetBindingDialogue(CPN_DIALOGUE_NEVER);

  // The expected rows, built from the declared order with the counts held.
  auto l_fRows = [](const std::vector<std::string>& p_rvOrder, const std::map<std::string, int>& p_rmHeld) {
    std::string l_s;
    int l_nTotal = 0;
    for (const std::string& l_rsColor : p_rvOrder) {
      auto l_it = p_rmHeld.find(l_rsColor);
      if (l_it == p_rmHeld.end() || l_it->second == 0) continue;
      l_s += (l_s.empty() ? "" : ",") + l_rsColor + ":" + std::to_string(l_it->second);
      l_nTotal += l_it->second;
    }
    return l_s + "=" + std::to_string(l_nTotal);
  };
  std::vector<std::string> l_vNumbers;
  std::map<std::string, int> l_mNumbers, l_mTaken;
  for (int l_n = 1; l_n <= 12; ++l_n) {
    l_vNumbers.push_back(std::to_string(l_n));
    l_mNumbers[l_vNumbers.back()] = 1;
  }
  for (int l_nFiring = 0; l_nFiring < 3; ++l_nFiring) {
    ASSERT_TRUE(l_cGame.Click(l_pcTake));
    const std::string l_sTaken = l_cGame.Rows(l_pcTaken);
    // Whatever colours were drawn, numbers lost exactly those taken holds.
    for (const wxString& l_rsRow : wxSplit(wxString::FromUTF8(l_sTaken).BeforeFirst('='), ',')) {
      l_mTaken[l_rsRow.BeforeFirst(':').utf8_string()] = 1;
      l_mNumbers[l_rsRow.BeforeFirst(':').utf8_string()] = 0;
    }
    ASSERT_EQ(static_cast<size_t>(l_nFiring + 1), l_mTaken.size());
    EXPECT_EQ(l_fRows(l_vNumbers, l_mNumbers), l_cGame.Rows(l_pcNumbers));
    EXPECT_EQ(l_fRows(l_vNumbers, l_mTaken), l_sTaken);
  }

  const std::vector<std::string> l_vFruit{"pear", "apple", "fig"};
  std::map<std::string, int> l_mFruit{{"pear", 3}, {"apple", 2}, {"fig", 1}};
  EXPECT_EQ("fig:1,apple:2,pear:3=6", l_cGame.Rows(l_pcFruit)) << "the start keeps the rows as written";
  ASSERT_TRUE(l_cGame.Click(l_pcEat));
  for (auto& l_rHeld : l_mFruit)
    if (l_cGame.Rows(l_pcEaten).rfind(l_rHeld.first + ":", 0) == 0) --l_rHeld.second;
  EXPECT_EQ(l_fRows(l_vFruit, l_mFruit), l_cGame.Rows(l_pcFruit));

  // The binding dialogue lists the bindings in the same order; its first row fires.
  auto l_fHeld = [&]() {
    std::vector<std::string> l_vHeld;
    for (const std::string& l_rsColor : l_vNumbers)
      if (l_mNumbers[l_rsColor] > 0) l_vHeld.push_back(l_rsColor);
    return l_vHeld;
  };
  std::vector<std::string> l_vBindings, l_vListed;
  for (const std::string& l_rsColor : l_fHeld()) l_vBindings.push_back("n = " + l_rsColor + ";");
  l_pcGame->SetBindingDialogue(CPN_DIALOGUE_ALWAYS);
  CpnGame::AnswerBinding(0, &l_vListed);
  ASSERT_TRUE(l_cGame.Click(l_pcTake));
  EXPECT_EQ(l_vBindings, l_vListed);
  l_mNumbers[l_fHeld().front()] = 0;
  EXPECT_EQ(l_fRows(l_vNumbers, l_mNumbers), l_cGame.Rows(l_pcNumbers));

  // A right click asks among the held colours, in the set's order.
  l_pcGame->SetRandomColor(false);
  std::vector<std::string> l_vOffered;
  korvel_test::PushDialogAction([&l_vOffered](wxDialog* p_pcDialog) {
    auto* l_pcDialog = dynamic_cast<KR_DLG_RandomColor*>(p_pcDialog);
    ASSERT_NE(nullptr, l_pcDialog);
    for (const wxString& l_rsColor : l_pcDialog->GetChoice()->GetStrings()) l_vOffered.push_back(l_rsColor.utf8_string());
    wxCommandEvent l_cPress(wxEVT_BUTTON, wxID_CANCEL);
    l_cPress.SetEventObject(l_pcDialog);
    l_pcDialog->GetEventHandler()->ProcessEvent(l_cPress);
  });
  l_pcGame->OnRightClick(l_pcNumbers);
  EXPECT_EQ(l_fHeld(), l_vOffered);
  Messages();
}

}  // namespace

// Every kind of marking cell gives the game its tokens: a predicate over a variable, a colour,
// all() with a count of nothing, a list; the counts add up per colour. The start checks the
// net first, and the tokens are those the cells denote all the same.
TEST_F(CpnGameTest, TheGameStartsWithTheTokensOfEveryKindOfMarkingCell) {
  CpnGame l_cGame(wxT(R"(
    colorset: I | int | 1-12
    variable: x | I
  )"));
  ColNet& l_rNet = l_cGame.Net();
  KR_DS_Node* l_pcStore = l_rNet.Place(
      wxT("store"), wxT("I"),
      {{wxT("x>10"), wxT("1")}, {wxT("2"), wxT("3")}, {wxT("all()"), wxT("0")}, {wxT("3,11"), wxT("2")}});
  KR_DS_Node* l_pcMove = l_rNet.Transition(wxT("move"), wxT(""));
  KR_DS_Node* l_pcMoved = l_rNet.Place(wxT("moved"), wxT("I"), {{wxT("all()"), wxT("0")}});
  l_rNet.Arc(l_pcStore, l_pcMove, wxT("x"));
  l_rNet.Arc(l_pcMove, l_pcMoved, wxT("x"));
  KR_DS_CPN_Animation* l_pcGame = l_cGame.Start();
  ASSERT_NE(nullptr, l_pcGame);
  // x>10 is 11 and 12 once each; 3 and 11 twice more; 2 three times (the map's text order).
  EXPECT_EQ("11:3,12:1,2:3,3:2", l_cGame.Tokens(l_pcStore));
  EXPECT_EQ("", l_cGame.Tokens(l_pcMoved));

  l_pcGame->SetBindingDialogue(CPN_DIALOGUE_ALWAYS);
  std::vector<std::string> l_vListed;
  CpnGame::AnswerBinding(2, &l_vListed);
  ASSERT_TRUE(l_cGame.Click(l_pcMove));
  EXPECT_EQ((std::vector<std::string>{"x = 2;", "x = 3;", "x = 11;", "x = 12;"}), l_vListed);
  EXPECT_EQ("2:3,3:2,11:2,12:1=8", l_cGame.Rows(l_pcStore));
  EXPECT_EQ("11:1=1", l_cGame.Rows(l_pcMoved));
}

// The binding dialogue of a clicked transition lists every binding, in the order of the
// variables' sets (the variables by name), for each way a variable takes its colours: tokens
// of its own place, a set no token binds, a guard, two arcs from one place that need their
// tokens together, a few tokens of a large set, a union place, and a tuple binding two
// variables at once. The expected lists are written out from the markings by hand; the chosen
// row (the last) is the one that fires.
TEST_F(CpnGameTest, TheBindingDialogueListsEveryBindingInTheSetsOrder) {
  struct Case {
    const char* m_sName;
    const char* m_sDeclarations;
    std::vector<std::pair<const char*, ds_test::Rows>> m_vPlaces;  // name "set:place", marking
    std::vector<std::pair<const char*, const char*>> m_vArcs;      // "place>" or ">place", inscription
    const char* m_sGuard;
    std::vector<std::string> m_vListed;
    const char* m_sFired;  // the rows of r after the last binding fired
  };
  const std::vector<Case> l_vCases = {
      {"two places", "colorset: I | int | 1-20\ncolorset: E | enum | b,a\nvariable: x | I\nvariable: y | E\n",
       {{"I:p", {{wxT("10"), wxT("1")}, {wxT("3"), wxT("1")}, {wxT("1"), wxT("2")}}},
        {"E:q", {{wxT("all()"), wxT("1")}}}, {"I:r", {}}},
       {{"p>", "x"}, {"q>", "y"}, {">r", "x"}},
       "",
       {"x = 1;y = b;", "x = 1;y = a;", "x = 3;y = b;", "x = 3;y = a;", "x = 10;y = b;", "x = 10;y = a;"}, "10:1=1"},
      {"a set no token binds", "colorset: I | int | 1-20\ncolorset: E | enum | d,c\nvariable: x | I\nvariable: y | E\n",
       {{"I:p", {{wxT("2"), wxT("1")}, {wxT("12"), wxT("1")}}}, {"E:r", {}}},
       {{"p>", "x"}, {">r", "y"}},
       "",
       {"x = 2;y = d;", "x = 2;y = c;", "x = 12;y = d;", "x = 12;y = c;"}, "c:1=1"},
      {"a guard", "colorset: I | int | 1-3\nvariable: x | I\nvariable: y | I\n",
       {{"I:p", {{wxT("all()"), wxT("1")}}}, {"I:q", {{wxT("all()"), wxT("1")}}}, {"I:r", {}}},
       {{"p>", "x"}, {"q>", "y"}, {">r", "x"}},
       "x<y",
       {"x = 1;y = 2;", "x = 1;y = 3;", "x = 2;y = 3;"}, "2:1=1"},
      {"two arcs from one place", "colorset: I | int | 1-9\nvariable: x | I\nvariable: y | I\n",
       {{"I:p", {{wxT("1"), wxT("1")}, {wxT("2"), wxT("2")}}}, {"I:r", {}}},
       {{"p>", "x"}, {"p>", "y"}, {">r", "x"}},
       "",
       {"x = 1;y = 2;", "x = 2;y = 1;", "x = 2;y = 2;"}, "2:1=1"},
      {"a few tokens of a large set", "colorset: I | int | 1-100000\nvariable: x | I\n",
       {{"I:p", {{wxT("70000"), wxT("1")}, {wxT("9"), wxT("1")}, {wxT("100000"), wxT("1")}, {wxT("10"), wxT("1")}}},
        {"I:r", {}}},
       {{"p>", "x"}, {">r", "x"}},
       "",
       {"x = 9;", "x = 10;", "x = 70000;", "x = 100000;"}, "100000:1=1"},
      {"a union place", "colorset: A | int | 1-3\ncolorset: E | enum | k,j\ncompound: U | union | E,A\nvariable: x | A\n",
       {{"U:p", {{wxT("j"), wxT("1")}, {wxT("3"), wxT("1")}, {wxT("1"), wxT("1")}}}, {"A:r", {}}},
       {{"p>", "x"}, {">r", "x"}},
       "",
       {"x = 1;", "x = 3;"}, "3:1=1"},
      {"a tuple", "colorset: I | int | 1-12\ncompound: P | product | I,I\nvariable: x | I\nvariable: y | I\n",
       {{"P:p", {{wxT("(10,2)"), wxT("1")}, {wxT("(2,10)"), wxT("1")}, {wxT("(2,9)"), wxT("1")}}}, {"I:r", {}}},
       {{"p>", "(x,y)"}, {">r", "x"}},
       "",
       {"x = 2;y = 9;", "x = 2;y = 10;", "x = 10;y = 2;"}, "10:1=1"},
  };
  for (const Case& l_rCase : l_vCases) {
    SCOPED_TRACE(l_rCase.m_sName);
    CpnGame l_cGame(wxString::FromUTF8(l_rCase.m_sDeclarations));
    ColNet& l_rNet = l_cGame.Net();
    std::map<std::string, KR_DS_Node*> l_mPlaces;
    for (const auto& l_rPlace : l_rCase.m_vPlaces) {
      const wxString l_sSpec = wxString::FromUTF8(l_rPlace.first);
      l_mPlaces[l_sSpec.AfterFirst(wxT(':')).utf8_string()] =
          l_rNet.Place(l_sSpec.AfterFirst(wxT(':')), l_sSpec.BeforeFirst(wxT(':')), l_rPlace.second);
    }
    KR_DS_Node* l_pcFire = l_rNet.Transition(wxT("fire"), wxString::FromUTF8(l_rCase.m_sGuard));
    for (const auto& l_rArc : l_rCase.m_vArcs) {
      const std::string l_sEnd = l_rArc.first;
      if (l_sEnd.front() == '>')
        l_rNet.Arc(l_pcFire, l_mPlaces.at(l_sEnd.substr(1)), wxString::FromUTF8(l_rArc.second));
      else
        l_rNet.Arc(l_mPlaces.at(l_sEnd.substr(0, l_sEnd.size() - 1)), l_pcFire, wxString::FromUTF8(l_rArc.second));
    }
    KR_DS_CPN_Animation* l_pcGame = l_cGame.Start();
    ASSERT_NE(nullptr, l_pcGame);
    l_pcGame->SetBindingDialogue(CPN_DIALOGUE_ALWAYS);
    std::vector<std::string> l_vListed;
    CpnGame::AnswerBinding(static_cast<int>(l_rCase.m_vListed.size()) - 1, &l_vListed);
    ASSERT_TRUE(l_cGame.Click(l_pcFire));
    EXPECT_EQ(l_rCase.m_vListed, l_vListed);
    EXPECT_EQ(l_rCase.m_sFired, l_cGame.Rows(l_mPlaces.at("r")));
  }
}
