// The stochastic token game's panel in the control window of an opened stochastic net: the set
// rows with the constant groups sorted, a choice that makes the next start reload the net from
// time 0, the buttons whose dialogs are not wired yet, the options dialog's stepping box, a
// removed constant, and the panel on the screen.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <string>

#include "DialogAnswers.h"
#include "TimerTick.h"
#include "DocumentFixture.h"
#include "ScreenGrab.h"
#include "kr_core/KR_Core.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/KR_DS_FunctionRegistry.h"
#include "kr_ds/animators/KR_DS_StAnimation.h"
#include "kr_gui/KR_GUI_UserServices.h"
#include "kr_gui/dialogs/animation/KR_DLG_Animation.h"
#include "kr_gui/dialogs/animation/KR_DLG_AnimationProperties.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"
#include "krsim/Gillespie.h"

namespace {

class StochasticPanel : public DocumentTest {
 protected:
  void TearDown() override {
    if (m_pcGame) m_pcGame->StopTimer();
    if (KR_Core::Instance()->GetAnimMode() && m_pcDoc) m_pcDoc->GetGraph()->OnToggleAnim(false);
    KR_Core::Instance()->ManageDocChange(nullptr);
    DocumentTest::TearDown();
  }
  // The example net with its constant in group "B", a constant "gamma" of group "A" with two
  // value sets and a second function set of "infect"; then animation mode.
  void Open() {
    ASSERT_TRUE(Start({CopyExample("epidemic_vaccination.spn")}));
    KR_GUI_Mainframe::GetMainframe()->SetSize(10, 10, 700, 560);
    Settle();
    m_pcDoc = Docs().at(0);
    KR_DS_Graph* l_pcGraph = m_pcDoc->GetGraph();
    KR_DS_Metadataclass* l_pcConstants = l_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT);
    ASSERT_EQ(1u, l_pcConstants->GetElements()->size());
    l_pcConstants->GetElements()->front()->GetAttribute(wxT("Group"))->SetValueString(wxT("B"), false);
    KR_DS_Metadata* l_pcGamma = l_pcConstants->NewElement(1);
    l_pcGamma->GetAttribute(wxT("Name"))->SetValueString(wxT("gamma"), false);
    l_pcGamma->GetAttribute(wxT("Group"))->SetValueString(wxT("A"), false);
    auto* l_pcGammaSets = dynamic_cast<KR_DS_ColListAttribute*>(l_pcGamma->GetAttribute(wxT("ValueList")));
    ASSERT_NE(nullptr, l_pcGammaSets);
    l_pcGammaSets->SetCell(0u, 1u, wxT("1"));
    AddSet(l_pcGammaSets, wxT("high"), wxT("3"));
    AddSet(Sets(wxT("Transition"), wxT("FunctionList")), wxT("Fast"), wxT("MassAction(50)"));
    l_pcGraph->GetFunctionRegistry()->invalidate();
    ASSERT_TRUE(KR_Core::Instance()->ManageDocChange(m_pcDoc));
    ASSERT_TRUE(l_pcGraph->OnToggleAnim(true));
    m_pcGame = dynamic_cast<KR_DS_StAnimation*>(KR_Core::Instance()->GetCurrentAnimation());
    ASSERT_NE(nullptr, m_pcGame);
    m_pcGame->GetSimulator()->GetSimulatorOptions()->GetOption(wxT("Seed"))->SetValue(wxT("5"));
    auto* l_pcServices = dynamic_cast<KR_GUI_UserServices*>(KR_UserServices::Get());
    ASSERT_NE(nullptr, l_pcServices);
    m_pcWindow = l_pcServices->GetAnimationWindow(m_pcGame);
    ASSERT_NE(nullptr, m_pcWindow);
    Settle();
  }
  static void AddSet(KR_DS_ColListAttribute* p_pcSets, const wxString& p_sName, const wxString& p_sValue) {
    ASSERT_NE(nullptr, p_pcSets);
    const unsigned l_nRow = p_pcSets->AppendEmptyRow();
    p_pcSets->SetCell(l_nRow, 0u, p_sName);
    p_pcSets->SetCell(l_nRow, 1u, p_sValue);
  }
  // The sets of the first element of the class.
  KR_DS_ColListAttribute* Sets(const wxString& p_sClass, const wxString& p_sList) {
    KR_DS_Nodeclass* l_pcClass = m_pcDoc->GetGraph()->GetNodeclass(p_sClass);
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
  // One step through the control window's step button, run to its end.
  void Step() {
    wxCommandEvent l_cEvent(wxEVT_BUTTON, KR_ID_ANIM_STEP_FWD);
    l_cEvent.SetEventObject(m_pcWindow);
    m_pcWindow->GetEventHandler()->ProcessEvent(l_cEvent);
    wxTimerEvent l_cTick = korvel_test::TimerTick();
    for (int l_n = 0; l_n < 10000 && m_pcGame->IsTimerRunning(); ++l_n) m_pcGame->OnTimer(l_cTick);
    ASSERT_FALSE(m_pcGame->IsTimerRunning());
  }
  // The panel's buttons: simulation and the "Modify" of every row.
  std::vector<wxWindow*> Buttons() {
    std::vector<wxWindow*> l_vButtons;
    for (wxWindow* l_pcChild : m_pcWindow->GetChildren())
      if (l_pcChild->GetId() >= KR_ID_ST_SIMULATION && l_pcChild->GetId() <= KR_ID_ST_MODIFY_WEIGHTS &&
          dynamic_cast<wxButton*>(l_pcChild))
        l_vButtons.push_back(l_pcChild);
    return l_vButtons;
  }
  std::string Label(int p_nId) {
    wxWindow* l_pcWindow = m_pcWindow->FindWindow(p_nId);
    return l_pcWindow ? std::string(l_pcWindow->GetLabel().utf8_str()) : std::string("<none>");
  }

  KR_MDI_Doc* m_pcDoc = nullptr;
  KR_DS_StAnimation* m_pcGame = nullptr;
  KR_DLG_Animation* m_pcWindow = nullptr;
};

TEST_F(StochasticPanel, SetRowsWithTheGroupsSortedAndNothingChangesWhilePlaying) {
  Open();
  EXPECT_EQ("Start new animation ...", Label(KR_ID_ST_STATUS));
  EXPECT_EQ("Stochastic simulation", Label(KR_ID_ST_SIMULATION));
  ASSERT_EQ(6u, m_pcGame->GetChoices().size());
  EXPECT_EQ((std::vector<wxString>{wxT("Main"), wxT("Fast")}), Items(0));
  for (size_t l_nSlot = 1; l_nSlot < 4; ++l_nSlot) EXPECT_EQ(1u, Choice(l_nSlot)->GetCount()) << l_nSlot;
  EXPECT_EQ(0, Choice(0)->GetSelection());
  // Constant groups in sorted order, named after their group, listing the first constant's sets.
  EXPECT_EQ(wxT("A"), Choice(4)->GetName());
  EXPECT_EQ(wxT("B"), Choice(5)->GetName());
  EXPECT_EQ((std::vector<wxString>{wxT("Main"), wxT("high")}), Items(4));
  EXPECT_EQ(KR_ID_ST_CONSTANT_SETS, Choice(4)->GetId());

  m_pcWindow->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  for (size_t l_nSlot = 0; l_nSlot < 6; ++l_nSlot) EXPECT_TRUE(Choice(l_nSlot)->IsEnabled()) << l_nSlot;
  // Simulation, markings, functions, weights, delays, schedules and one per group.
  EXPECT_EQ(8u, Buttons().size());
  for (wxWindow* l_pcButton : Buttons()) EXPECT_TRUE(l_pcButton->IsEnabled()) << l_pcButton->GetId();
  EXPECT_FALSE(m_pcWindow->GetBackStepping());
  EXPECT_FALSE(m_pcWindow->IsControlEnabled(KR_ID_ANIM_STEP_BWD));

  // While the game plays, no choice can change.
  wxCommandEvent l_cPlay(wxEVT_BUTTON, KR_ID_ANIM_PLAY_FWD);
  l_cPlay.SetEventObject(m_pcWindow);
  m_pcWindow->GetEventHandler()->ProcessEvent(l_cPlay);
  ASSERT_TRUE(m_pcGame->GetRunning());
  m_pcWindow->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  for (size_t l_nSlot = 0; l_nSlot < 6; ++l_nSlot) EXPECT_FALSE(Choice(l_nSlot)->IsEnabled()) << l_nSlot;
  for (wxWindow* l_pcButton : Buttons()) EXPECT_FALSE(l_pcButton->IsEnabled()) << l_pcButton->GetId();
}

TEST_F(StochasticPanel, EachButtonOpensItsEditorOrTheSimulationDialog) {
  Open();
  struct Case {
    int id;
    const char* title;
  };
  const Case l_aCases[] = {{KR_ID_ST_MODIFY_MARKINGS, "Marking overview"},
                           {KR_ID_ST_MODIFY_FUNCTIONS, "Function overview"},
                           {KR_ID_ST_MODIFY_WEIGHTS, "Function overview"},
                           {KR_ID_ST_MODIFY_DELAYS, "Lists overview"},
                           {KR_ID_ST_MODIFY_SCHEDULES, "Lists overview"},
                           {KR_ID_ST_MODIFY_CONSTANTS, "Constant Definition"},
                           {KR_ID_ST_SIMULATION, "Simulation results"}};
  korvel_test::TakeShownDialogs();
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.title);
    korvel_test::PushDialogAnswer(wxID_CANCEL);
    wxCommandEvent l_cPress(wxEVT_BUTTON, l_rCase.id);
    l_cPress.SetEventObject(m_pcWindow);
    m_pcWindow->GetEventHandler()->ProcessEvent(l_cPress);
    const auto l_vShown = korvel_test::TakeShownDialogs();
    ASSERT_EQ(1u, l_vShown.size());
    EXPECT_EQ(l_rCase.title, l_vShown[0].title);
    // The control window is back after the simulation dialog.
    EXPECT_TRUE(m_pcWindow->IsShown());
  }
  // The sets are still offered after the editors and the simulation.
  EXPECT_EQ((std::vector<wxString>{wxT("Main"), wxT("Fast")}), Items(0));
}

TEST_F(StochasticPanel, AChoiceTakesEffectAtTheNextStartWhichBeginsAtTimeZero) {
  Open();
  for (int l_n = 0; l_n < 4; ++l_n) Step();
  const double l_dBefore = m_pcGame->GetSimulatedTime();
  ASSERT_GT(l_dBefore, 0.0);
  EXPECT_EQ(std::string(m_pcGame->GetStatus().utf8_str()), Label(KR_ID_ST_STATUS));
  EXPECT_NE(std::string::npos, Label(KR_ID_ST_STATUS).find("  :  "));

  Choose(0, 1);
  EXPECT_EQ("Start new animation ...", Label(KR_ID_ST_STATUS));
  EXPECT_TRUE(m_pcGame->IsRestartPending());
  // Nothing changes before the start.
  EXPECT_EQ(0u, Sets(wxT("Transition"), wxT("FunctionList"))->GetActiveList());
  EXPECT_FALSE(m_pcDoc->IsModified());
  Step();
  EXPECT_EQ(1u, Sets(wxT("Transition"), wxT("FunctionList"))->GetActiveList());
  // The net keeps the set the game started with.
  EXPECT_TRUE(m_pcDoc->IsModified());
  EXPECT_FALSE(m_pcGame->IsRestartPending());
  EXPECT_LT(m_pcGame->GetSimulatedTime(), l_dBefore);
  EXPECT_NE(std::string::npos, Label(KR_ID_ST_STATUS).find("  :  "));
}

// The constant dialog may delete a constant while the panel is up: the panel holds no pointer
// to it, the group keeps its row (now empty) and the other group still gets its own sets.
TEST_F(StochasticPanel, AVanishedGroupKeepsAnEmptyRowAndNothingPointsToItsConstant) {
  Open();
  KR_DS_Metadataclass* l_pcConstants = m_pcDoc->GetGraph()->GetMetadataclass(KR_DS_META_CONSTANT);
  KR_DS_Metadata* l_pcBeta = l_pcConstants->GetElements()->front();
  AddSet(dynamic_cast<KR_DS_ColListAttribute*>(l_pcBeta->GetAttribute(wxT("ValueList"))), wxT("low"), wxT("0.1"));
  m_pcGame->LoadSets();
  KR_DS_Metadata* l_pcGamma = l_pcConstants->GetElements()->back();
  ASSERT_EQ(wxT("A"), l_pcGamma->GetAttribute(wxT("Group"))->GetValueString());
  l_pcGamma->Remove();
  delete l_pcGamma;
  m_pcDoc->GetGraph()->GetFunctionRegistry()->invalidate();

  // A set chosen before the panel learns of it, then a start.
  Choose(5, 1);
  Step();
  EXPECT_EQ(1u, dynamic_cast<KR_DS_ColListAttribute*>(l_pcBeta->GetAttribute(wxT("ValueList")))->GetActiveList());

  m_pcGame->LoadSets();
  EXPECT_EQ(0u, Choice(4)->GetCount());
  EXPECT_EQ((std::vector<wxString>{wxT("Main"), wxT("low")}), Items(5));
  EXPECT_EQ(1, Choice(5)->GetSelection());
  Step();
  EXPECT_EQ(nullptr, m_pcGame->GetSetsAttribute(4));
}

TEST_F(StochasticPanel, TheOptionsDialogOffersOnlyTheSteppingBox) {
  Open();
  KR_DLG_AnimationProperties l_cDialog(m_pcGame, m_pcWindow, wxT("Options"), wxDEFAULT_DIALOG_STYLE);
  std::vector<wxRadioBox*> l_vBoxes;
  int l_nChecks = 0;
  for (wxWindow* l_pcChild : l_cDialog.GetChildren()) {
    if (auto* l_pcBox = dynamic_cast<wxRadioBox*>(l_pcChild)) l_vBoxes.push_back(l_pcBox);
    l_nChecks += dynamic_cast<wxCheckBox*>(l_pcChild) != nullptr;
  }
  ASSERT_EQ(1u, l_vBoxes.size());
  EXPECT_EQ(0, l_nChecks);
  EXPECT_EQ(wxT("Stepping"), l_vBoxes[0]->GetLabel());
  EXPECT_EQ(3u, l_vBoxes[0]->GetCount());
  // A new stochastic net plays in Single mode.
  EXPECT_EQ(2, l_vBoxes[0]->GetSelection());
  l_vBoxes[0]->SetSelection(0);
  ASSERT_TRUE(m_pcGame->OnDialogOk());
  EXPECT_EQ(KR_ANIM_STEP_MAXIMUM, m_pcGame->GetStepping());
}

TEST_F(StochasticPanel, ScreenshotOfThePanel) {
  Open();
  Step();
  wxWindow* l_pcStatus = m_pcWindow->FindWindow(KR_ID_ST_STATUS);
  ASSERT_NE(nullptr, l_pcStatus);
  // In front of the main frame.
  m_pcWindow->Raise();
  m_pcWindow->Refresh();
  m_pcWindow->Update();
  Settle();
  const wxImage l_cImage = korvel_test::GrabClient(m_pcWindow);
  ASSERT_TRUE(l_cImage.IsOk());
  EXPECT_TRUE(l_cImage.SaveFile(wxString::FromUTF8(m_cDir.file("stochastic_panel.png")), wxBITMAP_TYPE_PNG));
  // The status line and a group's choice are drawn where the panel put them.
  for (wxWindow* l_pcControl : {l_pcStatus, static_cast<wxWindow*>(Choice(4))})
    EXPECT_GT(ColoursIn(l_cImage, l_pcControl->GetRect()), 2u) << l_pcControl->GetName();
}

}  // namespace
