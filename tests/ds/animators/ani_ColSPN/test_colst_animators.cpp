// The animators of the coloured stochastic token game on a small net: a firing binds, leaves
// the bound tokens on the arcs (beside their inscription tables, whose further expression sets
// stay), takes the tokens of standard arcs, clears the colours of reset
// arcs, takes nothing through read arcs and delivers at the end; the marking table follows the
// active marking set and is restored row for row; clicks add and remove tokens.
#include <memory>
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "kr_core/KR_UserServices.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/animators/KR_DS_CoarseTransAnimator.h"
#include "kr_ds/animators/ani_ColSPN/KR_DS_ColStAnimation.h"
#include "kr_ds/animators/ani_ColSPN/KR_DS_ColStPlaceAnimator.h"
#include "kr_ds/animators/ani_ColSPN/KR_DS_ColStTransAnimator.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/attributes/KR_DS_MarkingAttribute.h"
#include "kr_ds/netclasses/KR_DS_ColSPN.h"

namespace {

using Rows = std::vector<std::vector<wxString>>;
using Tokens = std::map<wxString, int32_t>;

KR_DS_ColListAttribute* Table(KR_Data* p_pcElement, const wxString& p_sName) {
  return dynamic_cast<KR_DS_ColListAttribute*>(p_pcElement->GetAttribute(p_sName));
}

void SetRows(KR_DS_ColListAttribute* p_pcTable, const Rows& p_vRows) {
  p_pcTable->Clear();
  for (const auto& l_rvRow : p_vRows) {
    while (p_pcTable->GetColCount() < l_rvRow.size()) p_pcTable->AppendEmptyColum();
    const unsigned l_nRow = p_pcTable->AppendEmptyRow();
    for (unsigned l_nColumn = 0; l_nColumn < l_rvRow.size(); ++l_nColumn)
      p_pcTable->SetCell(l_nRow, l_nColumn, l_rvRow[l_nColumn]);
  }
}

Rows RowsOf(KR_DS_ColListAttribute* p_pcTable) {
  Rows l_vRows;
  for (unsigned l_nRow = 0; l_nRow < p_pcTable->GetRowCount(); ++l_nRow) {
    l_vRows.emplace_back();
    for (unsigned l_nColumn = 0; l_nColumn < p_pcTable->GetColCount(); ++l_nColumn)
      l_vRows.back().push_back(p_pcTable->GetCell(l_nRow, l_nColumn));
  }
  return l_vRows;
}

std::string Shown() {
  std::string l_s;
  for (const auto& l_rShown : korvel_test::TakeShownDialogs()) l_s += l_rShown.title + ": " + l_rShown.message + "\n";
  return l_s;
}

// Answers the colour choice of a click from a queue (an empty colour cancels) and records its
// titles; message boxes go on to the services it replaced, which record them.
class ColourAnswers : public KR_UserServices {
 public:
  ColourAnswers() : m_pcPrevious(KR_UserServices::Install(this)) {}
  ~ColourAnswers() override { KR_UserServices::Install(m_pcPrevious); }
  int MessageBox(const wxString& p_sText, const wxString& p_sCaption, long p_nStyle, wxWindow* p_pcParent,
                 int p_nX, int p_nY) override {
    return m_pcPrevious ? m_pcPrevious->MessageBox(p_sText, p_sCaption, p_nStyle, p_pcParent, p_nX, p_nY) : wxOK;
  }
  bool ChooseColorTokens(const wxString& p_sTitle, const wxArrayString& p_asColors, wxString* p_psColor,
                         wxString* p_psNumber) override {
    m_vTitles.push_back(p_sTitle);
    m_asOffered = p_asColors;
    if (m_dAnswers.empty()) return false;
    const auto l_cAnswer = m_dAnswers.front();
    m_dAnswers.pop_front();
    if (l_cAnswer.first.empty()) return false;
    *p_psColor = l_cAnswer.first;
    *p_psNumber = l_cAnswer.second;
    return true;
  }

  std::deque<std::pair<wxString, wxString>> m_dAnswers;
  std::vector<wxString> m_vTitles;
  wxArrayString m_asOffered;

 private:
  KR_UserServices* m_pcPrevious;
};

// Jobs of two sizes (and an empty colour set Nothing, a subset no colour satisfies). The
// transition t takes a job j from P, reads it in S, resets it in R, passes it through L and
// puts it into Q.
class ColStAnimators : public ::testing::Test {
 protected:
  void SetUp() override {
    korvel_test::TakeShownDialogs();
    SetRows(Table(Declaration(KR_DS_CPN_BASICCOLORSETCLASS), wxT("ColorsetList")),
            {{wxT("Dot"), wxT("dot"), wxT("dot"), wxT(""), wxT("")},
             {wxT("Job"), wxT("enum"), wxT("small,large"), wxT(""), wxT("")},
             {wxT("Count"), wxT("int"), wxT("1-3"), wxT(""), wxT("")}});
    SetRows(Table(Declaration(KR_DS_CPN_STRUCTUREDCOLORSETCLASS), wxT("StructuredColorsetList")),
            {{wxT("Nothing"), wxT("Count"), wxT("x>5"), wxT(""), wxT(""), wxT("")}});
    SetRows(Table(Declaration(KR_DS_CPN_VARIABLECLASS), wxT("VariableList")),
            {{wxT("j"), wxT("Job"), wxT("")}, {wxT("x"), wxT("Count"), wxT("")}});
    m_pcT = Node(KR_DS_STOCHASTIC_TRANS, wxT("t"));
    for (const wxChar* l_pchName : {wxT("P"), wxT("Q"), wxT("R"), wxT("S"), wxT("L")}) {
      KR_DS_Node* l_pcPlace = Node(KR_DS_DISCRETE_PLACE, l_pchName);
      l_pcPlace->GetAttribute(KR_DS_CPN_COLORSETNAME)->SetValueString(wxT("Job"), false);
      m_mPlaces[l_pchName] = l_pcPlace;
    }
    m_pcIn = Arc(m_mPlaces[wxT("P")], m_pcT, KR_DS_EDGE);
    m_pcOut = Arc(m_pcT, m_mPlaces[wxT("Q")], KR_DS_EDGE);
    m_pcReset = Arc(m_mPlaces[wxT("R")], m_pcT, KR_DS_RESET_EDGE);
    m_pcRead = Arc(m_mPlaces[wxT("S")], m_pcT, KR_DS_READ_EDGE);
    m_pcLoopIn = Arc(m_mPlaces[wxT("L")], m_pcT, KR_DS_EDGE);
    m_pcLoopOut = Arc(m_pcT, m_mPlaces[wxT("L")], KR_DS_EDGE);
    m_pcGame = new KR_DS_ColStAnimation(50, 1000, KR_ANIM_STEP_SINGLE);
    for (auto& l_rEntry : m_mPlaces)
      m_mAnimators[l_rEntry.first] = new KR_DS_ColStPlaceAnimator(wxT("Marking"), m_pcGame, l_rEntry.second);
    m_pcTransition = new KR_DS_ColStTransAnimator(m_pcGame, m_pcT);
  }
  void TearDown() override {
    for (auto& l_rEntry : m_mAnimators) delete l_rEntry.second;
    delete m_pcTransition;
    delete m_pcGame;
    korvel_test::TakeShownDialogs();
  }

  KR_DS_Metadata* Declaration(const wxString& p_sClass) {
    return m_cGraph.GetMetadataclass(p_sClass)->GetElements()->front();
  }
  KR_DS_Node* Node(const wxString& p_sClass, const wxString& p_sName) {
    KR_DS_Node* l_pcNode = m_cGraph.GetNodeclass(p_sClass)->NewElement(1);
    l_pcNode->GetAttribute(wxT("Name"))->SetValueString(p_sName, false);
    return l_pcNode;
  }
  KR_DS_Edge* Arc(KR_DS_Node* p_pcFrom, KR_DS_Node* p_pcTo, const wxString& p_sClass) {
    KR_DS_Edge* l_pcArc = m_cGraph.GetEdgeclass(p_sClass)->NewElement(1, p_pcFrom->GetGraphics()->front(),
                                                                      p_pcTo->GetGraphics()->front());
    SetRows(Table(l_pcArc, KR_DS_CPN_INSCRIPTION), m_vInscriptions);
    return l_pcArc;
  }
  Tokens& TokensOf(const wxChar* p_pchPlace) { return m_mAnimators[p_pchPlace]->GetMultiSet().GetMultiSetMap(); }
  long Count(const wxChar* p_pchPlace) {
    return static_cast<KR_DS_MarkingAttribute*>(m_mPlaces[p_pchPlace]->GetAttribute(wxT("Marking")))->GetValue(false);
  }
  // One firing of t as the animation's cycle runs it, up to the middle of the firing.
  bool Fire() {
    if (!m_pcTransition->InformStPrePlaces()) return false;
    for (auto& l_rEntry : m_mAnimators) l_rEntry.second->TestMarking();
    if (!m_pcTransition->TestConcession()) return false;
    m_pcTransition->PreStep(4, 0);
    for (auto& l_rEntry : m_mAnimators) l_rEntry.second->PreStep(4, 0);
    return true;
  }
  void Finish() {
    for (auto& l_rEntry : m_mAnimators) l_rEntry.second->PostStep();
    m_pcTransition->PostStep();
  }

  // A second expression set that the game must leave alone.
  const Rows m_vInscriptions = {{wxT("Main"), wxT("j")}, {wxT("Spare"), wxT("2`j")}};
  KR_DS_ColSPN m_cNetclass;
  KR_DS_Graph m_cGraph{&m_cNetclass};
  KR_DS_Node* m_pcT = nullptr;
  std::map<wxString, KR_DS_Node*> m_mPlaces;
  KR_DS_Edge *m_pcIn = nullptr, *m_pcOut = nullptr, *m_pcReset = nullptr, *m_pcRead = nullptr;
  KR_DS_Edge *m_pcLoopIn = nullptr, *m_pcLoopOut = nullptr;
  KR_DS_ColStAnimation* m_pcGame = nullptr;
  std::map<wxString, KR_DS_ColStPlaceAnimator*> m_mAnimators;
  KR_DS_ColStTransAnimator* m_pcTransition = nullptr;
};

}  // namespace

// One firing binds j = small (the only job P holds): every arc carries the bound token while
// the firing runs; P loses its small job, R all its small ones, S keeps its job, L loses one
// and gets it back, Q receives it; at the end no arc carries a token, and every arc keeps both
// of its expression sets throughout.
TEST_F(ColStAnimators, AFiringMovesExactlyTheBoundTokens) {
  TokensOf(wxT("P")) = {{wxT("small"), 2}};
  TokensOf(wxT("R")) = {{wxT("small"), 3}, {wxT("large"), 1}};
  TokensOf(wxT("S")) = {{wxT("small"), 1}};
  TokensOf(wxT("L")) = {{wxT("small"), 1}};
  ASSERT_TRUE(Fire());
  const std::vector<KR_DS_Edge*> l_vArcs = {m_pcIn, m_pcOut, m_pcReset, m_pcRead, m_pcLoopIn, m_pcLoopOut};
  for (KR_DS_Edge* l_pcArc : l_vArcs) {
    SCOPED_TRACE(l_pcArc->GetClassName().utf8_string());
    const KR_DS_ColStAnimation::BoundTokens* l_pvBound = m_pcGame->FindBoundTokens(l_pcArc);
    ASSERT_NE(nullptr, l_pvBound);
    EXPECT_EQ((KR_DS_ColStAnimation::BoundTokens{{wxT("small"), 1}}), *l_pvBound);
    EXPECT_EQ(m_vInscriptions, RowsOf(Table(l_pcArc, KR_DS_CPN_INSCRIPTION)));
  }
  EXPECT_EQ((Tokens{{wxT("small"), 1}}), TokensOf(wxT("P")));
  EXPECT_EQ((Tokens{{wxT("large"), 1}}), TokensOf(wxT("R")));
  EXPECT_EQ((Tokens{{wxT("small"), 1}}), TokensOf(wxT("S")));
  EXPECT_EQ(Tokens{}, TokensOf(wxT("L")));
  EXPECT_EQ(1, Count(wxT("P")));
  Finish();
  EXPECT_EQ((Tokens{{wxT("small"), 1}}), TokensOf(wxT("Q")));
  EXPECT_EQ((Tokens{{wxT("small"), 1}}), TokensOf(wxT("L")));
  EXPECT_EQ((Rows{{wxT("small"), wxT("1")}}), RowsOf(Table(m_mPlaces[wxT("Q")], KR_DS_CPN_MARKINGLIST)));
  EXPECT_EQ(1, Count(wxT("Q")));
  for (KR_DS_Edge* l_pcArc : l_vArcs) {
    SCOPED_TRACE(l_pcArc->GetClassName().utf8_string());
    EXPECT_EQ(nullptr, m_pcGame->FindBoundTokens(l_pcArc));
    EXPECT_EQ(m_vInscriptions, RowsOf(Table(l_pcArc, KR_DS_CPN_INSCRIPTION)));
  }
  EXPECT_TRUE(m_mAnimators[wxT("P")]->GetCandidates().empty());
  EXPECT_EQ("", Shown());
}

// The transition does not fire: without a binding (P is empty), backwards (nothing is bound
// or written), and with an empty input inscription, which is shown.
TEST_F(ColStAnimators, NoFiringWithoutBindingBackwardsOrWithAnEmptyInscription) {
  TokensOf(wxT("S")) = {{wxT("small"), 1}};
  TokensOf(wxT("L")) = {{wxT("small"), 1}};
  EXPECT_FALSE(m_pcTransition->InformStPrePlaces());
  EXPECT_FALSE(m_pcTransition->GetEnabled());
  TokensOf(wxT("P")) = {{wxT("small"), 1}};
  m_pcGame->SetDirection(1);
  EXPECT_TRUE(m_pcTransition->InformStPrePlaces());
  EXPECT_FALSE(m_pcTransition->GetEnabled());
  EXPECT_FALSE(m_pcTransition->PreStep(4, 1));
  EXPECT_EQ(nullptr, m_pcGame->FindBoundTokens(m_pcIn));
  m_pcGame->SetDirection(0);
  Table(m_pcIn, KR_DS_CPN_INSCRIPTION)->SetCell(0, 1u, wxT(""));
  EXPECT_FALSE(m_pcTransition->InformStPrePlaces());
  EXPECT_EQ("Expression checking: Arc exprssion should not be empty\n", Shown());
  EXPECT_EQ((Tokens{{wxT("small"), 1}}), TokensOf(wxT("P")));
}

// Written into the active marking set 1, the tokens fill columns 2 and 3 in their colour set's
// order and the other cells of the new rows stay empty; the count is their sum.
TEST_F(ColStAnimators, TokensGoIntoTheActiveMarkingSet) {
  KR_DS_ColListAttribute* l_pcTable = Table(m_mPlaces[wxT("P")], KR_DS_CPN_MARKINGLIST);
  SetRows(l_pcTable, {{wxT("small"), wxT("1"), wxT("large"), wxT("2")}});
  l_pcTable->SetActiveColumn(1);
  TokensOf(wxT("P")) = {{wxT("large"), 2}, {wxT("small"), 3}};
  ASSERT_TRUE(m_mAnimators[wxT("P")]->UpdateMarking());
  EXPECT_EQ((Rows{{wxT(""), wxT(""), wxT("small"), wxT("3")}, {wxT(""), wxT(""), wxT("large"), wxT("2")}}),
            RowsOf(l_pcTable));
  EXPECT_EQ(5, Count(wxT("P")));
}

// The saved table comes back row for row, with rows that share a colour and the blank colour
// cells of a second marking set, whatever the animation wrote meanwhile.
TEST_F(ColStAnimators, ResetMarkingRestoresTheTableRowForRow) {
  KR_DS_ColListAttribute* l_pcTable = Table(m_mPlaces[wxT("P")], KR_DS_CPN_MARKINGLIST);
  const Rows l_vSaved = {{wxT("small"), wxT("1"), wxT("large"), wxT("1")},
                         {wxT("small"), wxT("2"), wxT(""), wxT("")},
                         {wxT(""), wxT(""), wxT("all()"), wxT("3")},
                         {wxT("large"), wxT("4"), wxT(""), wxT("")}};
  SetRows(l_pcTable, l_vSaved);
  KR_DS_ColStPlaceAnimator* l_pcPlace = m_mAnimators[wxT("P")];
  l_pcPlace->UpdateDefaultMarking();
  TokensOf(wxT("P")) = {{wxT("large"), 9}};
  l_pcPlace->UpdateMarking();
  ASSERT_NE(l_vSaved, RowsOf(l_pcTable));
  EXPECT_TRUE(l_pcPlace->ResetMarking());
  EXPECT_EQ(l_vSaved, RowsOf(l_pcTable));
  EXPECT_EQ((Tokens{{wxT("large"), 9}}), TokensOf(wxT("P")));
}

// Clicks on a place, through the colour choice: the title, the colours offered, what changes
// and what is shown. Counts below 1 are refused and change nothing.
TEST_F(ColStAnimators, ClicksAddAndRemoveTokensOfAChosenColour) {
  const struct {
    const char* m_pchCase;
    bool m_bLeft;
    std::pair<wxString, wxString> m_cAnswer;  // empty colour: cancelled
    bool m_bResult;
    Tokens m_mAfter;
    const char* m_pchShown;
  } l_aCases[] = {
      {"add 3", true, {wxT("large"), wxT("3")}, true, {{wxT("small"), 2}, {wxT("large"), 3}}, ""},
      {"add text", true, {wxT("large"), wxT("many")}, true, {{wxT("small"), 2}, {wxT("large"), 1}}, ""},
      {"add cancelled", true, {wxT(""), wxT("")}, false, {{wxT("small"), 2}}, ""},
      {"add -3", true, {wxT("small"), wxT("-3")}, false, {{wxT("small"), 2}},
       "Notification: The number of tokens must be a whole number from 1 to 2147483647.\n"},
      {"add 0", true, {wxT("small"), wxT("0")}, false, {{wxT("small"), 2}},
       "Notification: The number of tokens must be a whole number from 1 to 2147483647.\n"},
      {"remove 2", false, {wxT("small"), wxT("2")}, true, {}, ""},
      {"remove 3 of 2", false, {wxT("small"), wxT("3")}, true, {{wxT("small"), 2}},
       "Notification: Not enough tokens for choosing\n"},
      {"remove -3", false, {wxT("small"), wxT("-3")}, false, {{wxT("small"), 2}},
       "Notification: The number of tokens must be a whole number from 1 to 2147483647.\n"},
      {"remove cancelled", false, {wxT(""), wxT("")}, false, {{wxT("small"), 2}}, ""},
  };
  // The user chooses the colour and the count.
  m_pcGame->SetRandomToken(false);
  KR_DS_ColStPlaceAnimator* l_pcPlace = m_mAnimators[wxT("P")];
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchCase);
    TokensOf(wxT("P")) = {{wxT("small"), 2}};
    ColourAnswers l_cAnswers;
    l_cAnswers.m_dAnswers.push_back(l_rCase.m_cAnswer);
    EXPECT_EQ(l_rCase.m_bResult, l_rCase.m_bLeft ? l_pcPlace->OnLeftClick() : l_pcPlace->OnRightClick());
    EXPECT_EQ(l_rCase.m_mAfter, TokensOf(wxT("P")));
    if (l_rCase.m_bResult && !*l_rCase.m_pchShown) {
      long l_nSum = 0;
      for (const auto& l_rEntry : l_rCase.m_mAfter) l_nSum += l_rEntry.second;
      EXPECT_EQ(l_nSum, Count(wxT("P")));
    }
    EXPECT_EQ(l_rCase.m_pchShown, Shown());
    ASSERT_EQ(1u, l_cAnswers.m_vTitles.size());
    EXPECT_EQ(l_rCase.m_bLeft ? wxT("Increase tokens") : wxT("Decrease tokens"), l_cAnswers.m_vTitles[0]);
    const wxArrayString l_asOffered = l_rCase.m_bLeft ? wxArrayString(2, std::vector<wxString>{wxT("small"), wxT("large")}.data())
                                                     : wxArrayString(1, std::vector<wxString>{wxT("small")}.data());
    EXPECT_EQ(l_asOffered, l_cAnswers.m_asOffered);
  }
}

// With "Choose a random token." a left click adds one token of a colour of the set and a right
// click removes one, without asking; a right click on an empty place and a left click on a
// place whose colour set holds no colour change nothing; the latter says so.
TEST_F(ColStAnimators, RandomClicksAndPlacesWithoutTokensOrColours) {
  m_pcGame->SetRandomToken(true);
  ColourAnswers l_cAnswers;
  KR_DS_ColStPlaceAnimator* l_pcPlace = m_mAnimators[wxT("P")];
  EXPECT_TRUE(l_pcPlace->OnLeftClick());
  ASSERT_EQ(1u, TokensOf(wxT("P")).size());
  EXPECT_EQ(1, TokensOf(wxT("P")).begin()->second);
  EXPECT_EQ(1, Count(wxT("P")));
  EXPECT_TRUE(l_pcPlace->OnRightClick());
  EXPECT_TRUE(TokensOf(wxT("P")).empty());
  EXPECT_TRUE(l_pcPlace->OnRightClick());
  EXPECT_TRUE(TokensOf(wxT("P")).empty());
  EXPECT_TRUE(l_cAnswers.m_vTitles.empty());
  EXPECT_EQ("", Shown());
  // A place of the empty subset, with and without the random option.
  for (bool l_bRandom : {true, false}) {
    m_pcGame->SetRandomToken(l_bRandom);
    KR_DS_Node* l_pcEmpty = Node(KR_DS_DISCRETE_PLACE, wxT("E"));
    l_pcEmpty->GetAttribute(KR_DS_CPN_COLORSETNAME)->SetValueString(wxT("Nothing"), false);
    auto l_pcAnimator = std::make_unique<KR_DS_ColStPlaceAnimator>(wxT("Marking"), m_pcGame, l_pcEmpty);
    EXPECT_TRUE(l_pcAnimator->OnLeftClick());
    EXPECT_TRUE(l_pcAnimator->GetMultiSet().IsEmpty());
    EXPECT_EQ("Notification: No tokens for choosing\n", Shown());
  }
}

// A click on a transition asks the game to fire it alone: forwards with the game's binding
// dialogue mode, backwards with the mode the animator held (the game's default before any left
// click). A coarse transition's clicks do the same for the node. This game has no net, so its
// start fails and nothing is left selected.
TEST_F(ColStAnimators, TransitionClicksAskTheGameForASingleFiring) {
  EXPECT_EQ(1, m_pcTransition->GetBindingDialogue());
  m_pcGame->SetBindingDialogue(2);
  EXPECT_TRUE(m_pcTransition->OnRightClick());
  EXPECT_TRUE(m_pcTransition->GetClicked());
  EXPECT_EQ(1, m_pcTransition->GetBindingDialogue());
  EXPECT_EQ(1, m_pcGame->GetDirection());
  EXPECT_EQ(nullptr, m_pcGame->GetSingleAnimator());
  EXPECT_FALSE(m_pcGame->IsTimerRunning());
  EXPECT_TRUE(m_pcTransition->OnLeftClick());
  EXPECT_EQ(2, m_pcTransition->GetBindingDialogue());
  EXPECT_EQ(0, m_pcGame->GetDirection());
  KR_DS_Node* l_pcCoarse = m_cGraph.GetNodeclass(KR_DS_COARSE_TRANSITION)->NewElement(1);
  auto l_pcCoarseAnimator = std::make_unique<KR_DS_CoarseTransAnimator>(m_pcGame, l_pcCoarse);
  EXPECT_TRUE(l_pcCoarseAnimator->OnRightClick());
  EXPECT_EQ(nullptr, m_pcGame->GetSingleAnimator());
  EXPECT_EQ(1, m_pcGame->GetDirection());
  // The prototypes the class registers have no node: their clicks do nothing.
  KR_DS_ColStTransAnimator l_cPrototype(nullptr, nullptr);
  EXPECT_FALSE(l_cPrototype.OnLeftClick());
}
