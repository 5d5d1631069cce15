// The coloured stochastic game of the example print shop, started from the net's menu: the
// panel's six set rows with their ids, the set names, a choice that makes the next start
// prepare again, the buttons whose editors come later, the options, steps through the
// unfolding dialog's "Start", and the panel on the screen.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "DocumentFixture.h"
#include "GuiFixtures.h"
#include "ScreenGrab.h"
#include "TimerTick.h"
#include "kr_core/KR_Core.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/animators/ani_ColSPN/KR_DS_ColStAnimation.h"
#include "kr_ds/animators/ani_ColSPN/KR_DS_ColStPlaceAnimator.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/KR_GUI_UserServices.h"
#include "kr_gui/dialogs/animation/KR_DLG_Animation.h"
#include "kr_gui/dialogs/animation/KR_DLG_AnimationProperties.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColStUnfolding.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"
#include "krsim/Gillespie.h"
#include "ogl/ogl.h"

namespace {

class ColStPanel : public DocumentTest {
 protected:
  void TearDown() override {
    if (m_pcGame) m_pcGame->StopTimer();
    if (KR_Core::Instance()->GetAnimMode() && m_pcDoc) m_pcDoc->GetGraph()->OnToggleAnim(false);
    KR_Core::Instance()->ManageDocChange(nullptr);
    DocumentTest::TearDown();
  }
  // The example net, a second function set of "finish", and animation mode from the menu.
  void Open() {
    ASSERT_TRUE(Start({CopyExample("print_shop.colspn")}));
    KR_GUI_Mainframe::GetMainframe()->SetSize(10, 10, 900, 700);
    Settle();
    m_pcDoc = Docs().at(0);
    KR_DS_ColListAttribute* l_pcFunctions = Sets(wxT("Transition"), wxT("FunctionList"));
    ASSERT_NE(nullptr, l_pcFunctions);
    l_pcFunctions->AppendEmptyColum();
    l_pcFunctions->SetColLabel(l_pcFunctions->GetColCount() - 1, wxT("Fast: Function"));
    for (unsigned l_nRow = 0; l_nRow < l_pcFunctions->GetRowCount(); ++l_nRow)
      l_pcFunctions->SetCell(l_nRow, l_pcFunctions->GetColCount() - 1, wxT("MassAction(3*lambda)"));
    ASSERT_TRUE(KR_Core::Instance()->ManageDocChange(m_pcDoc));
    KR_GUI_Childframe* l_pcFrame = ViewOf(m_pcDoc)->GetChildframe();
    wxMenuItem* l_pcItem = gui_test::OpenMenuAt(l_pcFrame, KR_ID_ANIM_MODE);
    ASSERT_NE(nullptr, l_pcItem);
    EXPECT_TRUE(l_pcItem->IsEnabled());
    ASSERT_TRUE(gui_test::ChooseMenuEntry(l_pcFrame, KR_ID_ANIM_MODE));
    m_pcGame = dynamic_cast<KR_DS_ColStAnimation*>(KR_Core::Instance()->GetCurrentAnimation());
    ASSERT_NE(nullptr, m_pcGame);
    m_pcGame->GetSimulator()->GetSimulatorOptions()->GetOption(wxT("Seed"))->SetValue(wxT("5"));
    auto* l_pcServices = dynamic_cast<KR_GUI_UserServices*>(KR_UserServices::Get());
    ASSERT_NE(nullptr, l_pcServices);
    m_pcWindow = l_pcServices->GetAnimationWindow(m_pcGame);
    ASSERT_NE(nullptr, m_pcWindow);
    Settle();
  }
  KR_DS_ColListAttribute* Sets(const wxString& p_sClass, const wxString& p_sList) {
    KR_DS_Nodeclass* l_pcClass = m_pcDoc->GetGraph()->GetNodeclass(p_sClass);
    if (!l_pcClass || l_pcClass->GetElements()->empty()) return nullptr;
    return dynamic_cast<KR_DS_ColListAttribute*>(l_pcClass->GetElements()->front()->GetAttribute(p_sList));
  }
  wxChoice* Choice(size_t p_nSlot) { return m_pcGame->GetChoices().at(p_nSlot); }
  std::vector<wxString> Items(size_t p_nSlot) {
    const wxArrayString l_asItems = Choice(p_nSlot)->GetStrings();
    return std::vector<wxString>(l_asItems.begin(), l_asItems.end());
  }
  void Choose(size_t p_nSlot, int p_nSet) {
    wxChoice* l_pcChoice = Choice(p_nSlot);
    l_pcChoice->SetSelection(p_nSet);
    wxCommandEvent l_cEvent(wxEVT_CHOICE, l_pcChoice->GetId());
    l_cEvent.SetEventObject(l_pcChoice);
    l_cEvent.SetInt(p_nSet);
    m_pcWindow->GetEventHandler()->ProcessEvent(l_cEvent);
  }
  // Answers the unfolding dialog of the next start with its "Start" button.
  static void AnswerUnfolding() {
    korvel_test::PushDialogAction([](wxDialog* p_pcDialog) {
      auto* l_pcDialog = dynamic_cast<KR_DLG_ColStUnfolding*>(p_pcDialog);
      ASSERT_NE(nullptr, l_pcDialog);
      gui_test::PressButton(l_pcDialog->GetStartButton());
      if (l_pcDialog->IsModal()) l_pcDialog->EndModal(wxID_CANCEL);
    });
  }
  // One step through the control window's step button, run to its end.
  void Step() {
    wxCommandEvent l_cEvent(wxEVT_BUTTON, KR_ID_ANIM_STEP_FWD);
    l_cEvent.SetEventObject(m_pcWindow);
    m_pcWindow->GetEventHandler()->ProcessEvent(l_cEvent);
    wxTimerEvent l_cTick = korvel_test::TimerTick();
    for (int l_n = 0; l_n < 10000 && m_pcGame->IsTimerRunning(); ++l_n) m_pcGame->OnTimer(l_cTick);
    ASSERT_FALSE(m_pcGame->IsTimerRunning());
  }
  std::string Label(int p_nId) {
    wxWindow* l_pcWindow = m_pcWindow->FindWindow(p_nId);
    return l_pcWindow ? std::string(l_pcWindow->GetLabel().utf8_str()) : std::string("<none>");
  }
  bool Enabled(int p_nId) {
    wxUpdateUIEvent l_cEvent(p_nId);
    l_cEvent.SetEventObject(m_pcWindow->FindWindow(p_nId));
    m_pcWindow->GetEventHandler()->ProcessEvent(l_cEvent);
    return !l_cEvent.GetSetEnabled() || l_cEvent.GetEnabled();
  }

  KR_MDI_Doc* m_pcDoc = nullptr;
  KR_DS_ColStAnimation* m_pcGame = nullptr;
  KR_DLG_Animation* m_pcWindow = nullptr;
};

// Six rows in their order with their choices and "Modify" buttons; the set names of every list;
// a choice of another set shows "Start new animation ..." and the next start unfolds again;
// every "Modify" button opens its editor.
TEST_F(ColStPanel, SixSetRowsAndAChoiceThatPreparesAgain) {
  Open();
  EXPECT_EQ("Start new animation ...", Label(KR_ID_COLST_STATUS));
  ASSERT_EQ(6u, m_pcGame->GetChoices().size());
  const int l_anChoices[] = {KR_ID_COLST_MARKING_SETS, KR_ID_COLST_FUNCTION_SETS, KR_ID_COLST_WEIGHT_SETS,
                             KR_ID_COLST_DELAY_SETS,   KR_ID_COLST_SCHEDULE_SETS, KR_ID_COLST_PARAMETER_SETS};
  const int l_anButtons[] = {KR_ID_COLST_MODIFY_MARKINGS, KR_ID_COLST_MODIFY_FUNCTIONS,
                             KR_ID_COLST_MODIFY_WEIGHTS,  KR_ID_COLST_MODIFY_DELAYS,
                             KR_ID_COLST_MODIFY_SCHEDULES, KR_ID_COLST_MODIFY_PARAMETERS};
  std::vector<int> l_vIds;
  for (size_t l_nSlot = 0; l_nSlot < 6; ++l_nSlot) {
    EXPECT_EQ(l_anChoices[l_nSlot], Choice(l_nSlot)->GetId());
    EXPECT_EQ("Modify", Label(l_anButtons[l_nSlot]));
    l_vIds.push_back(l_anChoices[l_nSlot]);
    l_vIds.push_back(l_anButtons[l_nSlot]);
  }
  std::sort(l_vIds.begin(), l_vIds.end());
  for (int l_n = 0; l_n < 12; ++l_n) EXPECT_EQ(12266 + l_n, l_vIds[size_t(l_n)]);
  EXPECT_EQ((std::vector<wxString>{wxT("Main"), wxT("Spare")}), Items(0));
  EXPECT_EQ((std::vector<wxString>{wxT("Main"), wxT("Fast")}), Items(1));
  EXPECT_EQ(0, Choice(1)->GetSelection());
  for (int l_nId : {KR_ID_COLST_MODIFY_MARKINGS, KR_ID_COLST_MODIFY_FUNCTIONS, KR_ID_COLST_MODIFY_WEIGHTS,
                    KR_ID_COLST_MODIFY_DELAYS, KR_ID_COLST_MODIFY_SCHEDULES, KR_ID_COLST_MODIFY_PARAMETERS,
                    KR_ID_COLST_MARKING_SETS})
    EXPECT_TRUE(Enabled(l_nId)) << l_nId;
  // The marking, function and weight buttons open the coloured overviews of the game's net.
  const std::vector<std::pair<int, std::string>> l_vEditors = {{KR_ID_COLST_MODIFY_MARKINGS, "Marking overview"},
                                                               {KR_ID_COLST_MODIFY_FUNCTIONS, "Function Overview"},
                                                               {KR_ID_COLST_MODIFY_WEIGHTS, "Weight Overview"}};
  for (const auto& l_rEditor : l_vEditors) {
    korvel_test::TakeShownDialogs();
    korvel_test::PushDialogAnswer(wxID_CANCEL);
    wxCommandEvent l_cPress(wxEVT_BUTTON, l_rEditor.first);
    l_cPress.SetEventObject(m_pcWindow->FindWindow(l_rEditor.first));
    m_pcWindow->GetEventHandler()->ProcessEvent(l_cPress);
    const std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
    ASSERT_EQ(1u, l_vShown.size()) << l_rEditor.second;
    EXPECT_EQ(l_rEditor.second, l_vShown[0].title);
  }

  // The first step unfolds through the dialog's "Start" and fires one transition.
  AnswerUnfolding();
  Step();
  EXPECT_FALSE(m_pcGame->IsRestartPending());
  EXPECT_NE(std::string::npos, Label(KR_ID_COLST_STATUS).find("  :  ")) << Label(KR_ID_COLST_STATUS);
  korvel_test::TakeShownDialogs();
  m_pcDoc->Modify(false);
  Choose(1, 1);
  EXPECT_EQ(1u, Sets(wxT("Transition"), wxT("FunctionList"))->GetActiveColumn());
  // The net keeps the set chosen.
  EXPECT_TRUE(m_pcDoc->IsModified());
  EXPECT_EQ("Start new animation ...", Label(KR_ID_COLST_STATUS));
  EXPECT_TRUE(m_pcGame->IsRestartPending());
  // The marking set "Spare" at the next start: all jobs once in the queue.
  Choose(0, 1);
  AnswerUnfolding();
  Step();
  EXPECT_EQ(1u, korvel_test::TakeShownDialogs().size());
  EXPECT_FALSE(m_pcGame->IsRestartPending());
}

// A list whose active set is beyond its sets selects the first one and becomes set 0 again;
// the options show Single, "More than one binding" and "Choose a random token." ticked.
TEST_F(ColStPanel, AnActiveSetOutOfRangeFallsBackAndTheOptions) {
  Open();
  KR_DS_ColListAttribute* l_pcMarkings = Sets(wxT("Place"), wxT("MarkingList"));
  ASSERT_NE(nullptr, l_pcMarkings);
  l_pcMarkings->AppendEmptyColum();
  l_pcMarkings->AppendEmptyColum();
  l_pcMarkings->SetActiveColumn(2);
  l_pcMarkings->RemoveAllColumns();
  for (const wxChar* l_pchLabel : {wxT("Main: Color(s)"), wxT("Main: Marking")}) {
    l_pcMarkings->AppendEmptyColum();
    l_pcMarkings->SetColLabel(l_pcMarkings->GetColCount() - 1, l_pchLabel);
  }
  m_pcGame->LoadSets();
  EXPECT_EQ(std::vector<wxString>{wxT("Main")}, Items(0));
  EXPECT_EQ(0, Choice(0)->GetSelection());
  EXPECT_EQ(0u, l_pcMarkings->GetActiveColumn());

  KR_DLG_AnimationProperties l_cOptions(m_pcGame, m_pcWindow, wxT("Options"), wxDEFAULT_DIALOG_STYLE);
  auto* l_pcRandom = dynamic_cast<wxCheckBox*>(l_cOptions.FindWindow(KR_ID_COLST_RANDOM_TOKEN));
  ASSERT_NE(nullptr, l_pcRandom);
  EXPECT_EQ("Choose a random token.", l_pcRandom->GetLabel());
  EXPECT_TRUE(l_pcRandom->GetValue());
  std::vector<std::string> l_vBoxes;
  for (wxWindow* l_pcChild : l_cOptions.GetChildren())
    if (auto* l_pcBox = dynamic_cast<wxRadioBox*>(l_pcChild))
      l_vBoxes.push_back(l_pcBox->GetLabel().utf8_string() + "=" + l_pcBox->GetStringSelection().utf8_string());
  EXPECT_EQ((std::vector<std::string>{"Stepping=Single", "Show binding dialogue=More than one binding"}), l_vBoxes);

  // A refresh longer than a quarter of the step's duration: OK says why and takes nothing, and
  // Cancel leaves the game's options as they were.
  l_pcRandom->SetValue(false);
  std::vector<wxTextCtrl*> l_vTimes;  // refresh, duration
  for (wxWindow* l_pcChild : l_cOptions.GetChildren())
    if (auto* l_pcText = dynamic_cast<wxTextCtrl*>(l_pcChild)) l_vTimes.push_back(l_pcText);
  ASSERT_EQ(2u, l_vTimes.size());
  l_vTimes[0]->SetValue(wxT("1000"));
  l_vTimes[1]->SetValue(wxT("1000"));
  for (int l_nButton : {wxID_OK, wxID_CANCEL}) {
    wxCommandEvent l_cPress(wxEVT_BUTTON, l_nButton);
    l_cPress.SetEventObject(l_cOptions.FindWindow(l_nButton));
    l_cOptions.ProcessWindowEvent(l_cPress);
    EXPECT_TRUE(m_pcGame->GetRandomToken()) << l_nButton;
    if (l_nButton == wxID_OK) EXPECT_EQ("Duration has to be at least 4 * Refresh", m_pcGame->GetLastError().utf8_string());
  }
}

// Rectangles of what the canvas shows of the net: each place's marking label, its name label,
// and every node.
struct Box {
  double m_nLeft, m_nTop, m_nRight, m_nBottom;
  bool Meets(const Box& p_rOther) const {
    return m_nLeft < p_rOther.m_nRight && p_rOther.m_nLeft < m_nRight && m_nTop < p_rOther.m_nBottom &&
           p_rOther.m_nTop < m_nBottom;
  }
};
Box BoxOf(KR_Graphic* p_pcGraphic) {
  const double l_nX = p_pcGraphic->GetPosX(), l_nY = p_pcGraphic->GetPosY();
  const double l_nW = p_pcGraphic->GetWidth() / 2, l_nH = p_pcGraphic->GetHeight() / 2;
  return {l_nX - l_nW, l_nY - l_nH, l_nX + l_nW, l_nY + l_nH};
}
bool OnCanvas(KR_Graphic* p_pcGraphic) {
  wxShape* l_pcShape = p_pcGraphic->GetPrimitive();
  return p_pcGraphic->GetShow() && l_pcShape && l_pcShape->GetCanvas() && l_pcShape->IsShown();
}
KR_Graphic* LabelOf(KR_DS_Node* p_pcNode, const wxString& p_sAttribute) {
  KR_DS_Attribute* l_pcAttribute = p_pcNode->GetAttribute(p_sAttribute);
  if (!l_pcAttribute || l_pcAttribute->GetGraphics()->empty()) return nullptr;
  KR_Graphic* l_pcLabel = l_pcAttribute->GetGraphics()->front();
  return OnCanvas(l_pcLabel) ? l_pcLabel : nullptr;
}

// After each step every coloured marking stands beside its place: it covers no node of the net
// and not its place's name, however many lines it grew to.
TEST_F(ColStPanel, MarkingLabelsStayBesideTheirPlacesThroughTheSteps) {
  Open();
  AnswerUnfolding();
  std::vector<Box> l_acNodes;
  std::vector<KR_DS_Node*> l_apcPlaces;
  for (KR_DS_Nodeclass* l_pcClass : *m_pcDoc->GetGraph()->GetNodeclasses())
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
      if (l_pcClass->GetName() == wxT("Place")) l_apcPlaces.push_back(l_pcNode);
      for (KR_Graphic* l_pcGraphic : *l_pcNode->GetGraphics())
        if (OnCanvas(l_pcGraphic)) l_acNodes.push_back(BoxOf(l_pcGraphic));
    }
  ASSERT_FALSE(l_apcPlaces.empty());
  const auto l_fBeside = [&]() {
    for (KR_DS_Node* l_pcPlace : l_apcPlaces) {
      KR_Graphic* l_pcMarking = LabelOf(l_pcPlace, wxT("MarkingList"));
      if (!l_pcMarking) continue;
      SCOPED_TRACE(l_pcPlace->GetAttribute(wxT("Name"))->GetValueString().utf8_string());
      const Box l_cMarking = BoxOf(l_pcMarking);
      for (const Box& l_rNode : l_acNodes) EXPECT_FALSE(l_cMarking.Meets(l_rNode));
      if (KR_Graphic* l_pcName = LabelOf(l_pcPlace, wxT("Name"))) EXPECT_FALSE(l_cMarking.Meets(BoxOf(l_pcName)));
    }
  };
  for (int l_nStep = 1; l_nStep <= 4; ++l_nStep) {
    SCOPED_TRACE(testing::Message() << "after step " << l_nStep);
    Step();
    Settle();
    l_fBeside();
  }
  // A marking of eleven colours, written into the place as the game writes a firing's tokens,
  // then the one before it again: the label grows away from its place and comes back.
  KR_DS_Node* l_pcQueue = l_apcPlaces.front();
  auto* l_pcList = dynamic_cast<KR_DS_ColListAttribute*>(l_pcQueue->GetAttribute(wxT("MarkingList")));
  ASSERT_NE(l_pcList, nullptr);
  std::vector<std::vector<wxString>> l_vBefore;
  for (unsigned l_nRow = 0; l_nRow < l_pcList->GetRowCount(); ++l_nRow) {
    l_vBefore.emplace_back();
    for (unsigned l_nColumn = 0; l_nColumn < l_pcList->GetColCount(); ++l_nColumn)
      l_vBefore.back().push_back(l_pcList->GetCell(l_nRow, l_nColumn));
  }
  const auto l_fWrite = [&](const std::vector<std::vector<wxString>>& p_vRows) {
    l_pcList->Clear();
    for (const std::vector<wxString>& l_rRow : p_vRows) {
      const unsigned l_nRow = l_pcList->AppendEmptyRow();
      for (unsigned l_nColumn = 0; l_nColumn < l_rRow.size(); ++l_nColumn) l_pcList->SetCell(l_nRow, l_nColumn, l_rRow[l_nColumn]);
    }
    l_pcQueue->Update(true);
    Settle();
  };
  KR_Graphic* l_pcLabel = LabelOf(l_pcQueue, wxT("MarkingList"));
  const Box l_cFirst = l_pcLabel ? BoxOf(l_pcLabel) : Box{0, 0, 0, 0};
  std::vector<std::vector<wxString>> l_vEleven;
  for (int l_n = 1; l_n <= 11; ++l_n)
    l_vEleven.push_back({wxString::Format(wxT("colour_%d"), l_n), wxT("1"), wxT("all()"), wxT("1")});
  l_fWrite(l_vEleven);
  l_pcLabel = LabelOf(l_pcQueue, wxT("MarkingList"));
  ASSERT_NE(l_pcLabel, nullptr);
  EXPECT_GT(l_pcLabel->GetHeight(), 100);
  l_fBeside();
  l_fWrite(l_vBefore);
  if (l_cFirst.m_nRight > l_cFirst.m_nLeft) {
    const Box l_cAgain = BoxOf(l_pcLabel);
    EXPECT_NEAR(l_cAgain.m_nLeft, l_cFirst.m_nLeft, 0.5);
    EXPECT_NEAR(l_cAgain.m_nBottom, l_cFirst.m_nBottom, 0.5);
  }
}

// The panel after a step, on the screen.
TEST_F(ColStPanel, ScreenshotOfThePanel) {
  Open();
  AnswerUnfolding();
  Step();
  korvel_test::TakeShownDialogs();
  m_pcWindow->Raise();
  m_pcWindow->Refresh();
  m_pcWindow->Update();
  Settle();
  m_pcWindow->Raise();
  Settle();
  const wxImage l_cImage = korvel_test::GrabClient(m_pcWindow);
  ASSERT_TRUE(l_cImage.IsOk());
  EXPECT_TRUE(l_cImage.SaveFile(wxString::FromUTF8(m_cDir.file("colst_panel.png")), wxBITMAP_TYPE_PNG));
  if (const char* l_pchShots = std::getenv("KORVEL_COLST_SHOTS"))
    l_cImage.SaveFile(wxString::FromUTF8(std::string(l_pchShots) + "/colst_panel.png"), wxBITMAP_TYPE_PNG);
  for (wxWindow* l_pcControl : {m_pcWindow->FindWindow(KR_ID_COLST_STATUS), static_cast<wxWindow*>(Choice(0))}) {
    ASSERT_NE(nullptr, l_pcControl);
    EXPECT_GT(ColoursIn(l_cImage, l_pcControl->GetRect()), 2u) << l_pcControl->GetName();
  }
}

}  // namespace
