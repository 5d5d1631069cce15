// The fault-tree analysis as the user reaches it: F5 typed on the pump station's canvas starts
// the game, a click on the control window's Options opens "Animation Properties", whose title
// the title bar shows whole, as it does the one of the "Select Cut Set" dialog its "Cut Sets"
// button opens; a click on " quantitative" and on OK, then on Play, analyses the tree. The
// example's rates are all 0, events that never fail: the play analyses them without a box and
// shows every event at 0 %.
#include <wx/button.h>
#include <wx/radiobox.h>

#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "GuiFixtures.h"
#include "InputFixture.h"
#include "RealInput.h"
#include "WaitUntil.h"
#include "kr_core/KR_Core.h"
#include "kr_core/tools/KR_FTreeNodeColourizer.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/extensions/faulttree/KR_DS_FTreeCutSetsCreater.h"
#include "kr_ds/extensions/faulttree/KR_DS_FTreeIrreparableSystemAnalyser.h"
#include "kr_ds/extensions/faulttree/KR_DS_FTreePedAnimation.h"
#include "kr_ds/extensions/faulttree/KR_DS_FTreeRepairableSystemAnalyser.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/dialogs/animation/KR_DLG_Animation.h"
#include "kr_gui/dialogs/faulttree/KR_DLG_ChooseFTreeCutSet.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"

namespace {

class FaultTreeAnalysisTest : public InputTest {
 protected:
  void TearDown() override {
    KR_Core* l_pcCore = KR_Core::Instance();
    if (l_pcCore->GetAnimMode() && l_pcCore->GetCurrentDoc()) l_pcCore->GetCurrentDoc()->GetGraph()->OnToggleAnim(false);
    for (KR_MDI_Doc* l_pcDoc : Docs()) l_pcDoc->Modify(false);
    InputTest::TearDown();
  }
  // The radio box of the window with that label that is shown.
  static wxRadioBox* RadioBox(wxWindow* p_pcWindow, const wxString& p_sLabel) {
    for (wxWindow* l_pcChild : p_pcWindow->GetChildren()) {
      auto* l_pcBox = dynamic_cast<wxRadioBox*>(l_pcChild);
      if (l_pcBox && l_pcBox->GetLabel() == p_sLabel && l_pcBox->IsShownOnScreen()) return l_pcBox;
      if (wxRadioBox* l_pcFound = RadioBox(l_pcChild, p_sLabel)) return l_pcFound;
    }
    return nullptr;
  }
  // A click on the item of the radio box, where the box shows it.
  static void ClickItem(wxRadioBox* p_pcBox, int p_nItem) {
    const wxSize l_cSize = p_pcBox->GetSize();
    for (int l_nY = 0; l_nY < l_cSize.y; l_nY += 2)
      for (int l_nX = 0; l_nX < l_cSize.x; l_nX += 2)
        if (p_pcBox->GetItemFromPoint(p_pcBox->ClientToScreen(wxPoint(l_nX, l_nY))) == p_nItem) {
          // Well inside the item: its round button and the start of its text.
          korvel_test::ClickAt(p_pcBox, wxPoint(l_nX + 8, l_nY + 8));
          korvel_test::SettleInput();
          return;
        }
    ADD_FAILURE() << "no item " << p_nItem << " in " << p_pcBox->GetLabel();
  }
  static wxButton* Button(wxWindow* p_pcWindow, const wxString& p_sLabel) {
    for (wxWindow* l_pcChild : p_pcWindow->GetChildren()) {
      auto* l_pcButton = dynamic_cast<wxButton*>(l_pcChild);
      if (l_pcButton && l_pcButton->GetLabel() == p_sLabel) return l_pcButton;
      if (wxButton* l_pcFound = Button(l_pcChild, p_sLabel)) return l_pcFound;
    }
    return nullptr;
  }
};

}  // namespace

TEST_F(FaultTreeAnalysisTest, AQuantitativePlayFromTheOptionsAnalysesEventsThatNeverFail) {
  OpenOnScreen("pump_station.krft");
  korvel_test::ClickAt(m_pcCanvas, EmptySpot(0.9, 0.5));
  korvel_test::TypeKey(WXK_F5);
  korvel_test::SettleInput();
  ASSERT_TRUE(KR_Core::Instance()->GetAnimMode());
  auto* l_pcGame = dynamic_cast<KR_DS_FTreePedAnimation*>(gui_test::CurrentGame());
  ASSERT_NE(nullptr, l_pcGame);
  KR_DLG_Animation* l_pcWindow = gui_test::ControlWindowOf(l_pcGame);
  ASSERT_NE(nullptr, l_pcWindow);
  ASSERT_TRUE(WaitUntilViewable(l_pcWindow));
  korvel_test::TakeShownDialogs();

  bool l_bOptions = false, l_bCutSets = false;
  korvel_test::PushDialogAction([&](wxDialog* p_pcOptions) {
    ASSERT_EQ(wxT("Animation Properties"), p_pcOptions->GetTitle());
    l_bOptions = true;
    ASSERT_TRUE(WaitUntilViewable(p_pcOptions));
    EXPECT_TRUE(TitleShownWhole(p_pcOptions));
    korvel_test::PushDialogAction([&](wxDialog* p_pcCutSets) {
      ASSERT_NE(nullptr, dynamic_cast<KR_DLG_ChooseFTreeCutSet*>(p_pcCutSets));
      l_bCutSets = true;
      ASSERT_TRUE(WaitUntilViewable(p_pcCutSets));
      EXPECT_TRUE(TitleShownWhole(p_pcCutSets));
      ClickButton(p_pcCutSets, wxID_CANCEL);
      korvel_test::SettleInput();
      if (p_pcCutSets->IsModal()) p_pcCutSets->EndModal(wxID_CANCEL);
    });
    wxButton* l_pcCutSets = Button(p_pcOptions, wxT("Cut Sets"));
    ASSERT_NE(nullptr, l_pcCutSets);
    ClickOn(l_pcCutSets);
    korvel_test::SettleInput();
    wxRadioBox* l_pcType = RadioBox(p_pcOptions, wxT("Type"));
    ASSERT_NE(nullptr, l_pcType);
    ClickItem(l_pcType, 1);
    EXPECT_EQ(1, l_pcType->GetSelection());
    ClickButton(p_pcOptions, wxID_OK);
    korvel_test::SettleInput();
    if (p_pcOptions->IsModal()) p_pcOptions->EndModal(wxID_CANCEL);
  });
  ClickOn(l_pcWindow->FindWindow(KR_ID_ANIM_OPTIONS));
  korvel_test::SettleInput();
  EXPECT_TRUE(l_bOptions);
  EXPECT_TRUE(l_bCutSets);
  ASSERT_EQ(KR_FT_QUANTITATIVE, l_pcGame->GetAnalysisType());

  ClickOn(l_pcWindow->FindWindow(KR_ID_ANIM_PLAY_FWD));
  EXPECT_TRUE(korvel_test::WaitUntil([&] { return !l_pcGame->IsTimerRunning(); }, korvel_test::WAIT_BOUND,
                                     "the play to end"));
  korvel_test::SettleInput();
  std::vector<std::string> l_vBoxes;
  // The dialogs answered above are recorded without a message; no box said anything.
  for (const korvel_test::ShownDialog& l_rBox : korvel_test::TakeShownDialogs())
    if (!l_rBox.message.empty()) l_vBoxes.push_back(l_rBox.message);
  EXPECT_EQ(std::vector<std::string>{}, l_vBoxes);
  // Events that never fail: none is ever down, and none ever fails.
  for (const wxChar* l_pchClass : {wxT("Basic Event"), wxT("Intermediate Event"), wxT("Top Event")})
    for (KR_DS_Node* l_pcEvent : *m_pcGraph->GetNodeclass(l_pchClass)->GetElements()) {
      SCOPED_TRACE(l_pcEvent->GetAttribute(wxT("Name"))->GetValueString().utf8_string());
      KR_DS_Attribute* l_pcShown = l_pcEvent->GetAttribute(wxT("Probability of Failure (%)"));
      EXPECT_TRUE(l_pcShown->GetShow());
      EXPECT_EQ(wxT("0"), l_pcShown->GetValueString());
      EXPECT_EQ(wxT("0"), l_pcEvent->GetAttribute(wxT("Repairable System - Unavailability"))->GetValueString());
      EXPECT_EQ(wxT("INF"), l_pcEvent->GetAttribute(wxT("MTTF"))->GetValueString());
    }
  korvel_test::ClickAt(m_pcCanvas, EmptySpot(0.9, 0.5));
  korvel_test::TypeKey(WXK_F5);
  korvel_test::SettleInput();
  EXPECT_FALSE(KR_Core::Instance()->GetAnimMode());
}
