// The value-set editors beside a running token game: its "Modify" buttons open them, and a
// constant removed in the constants dialog leaves the game with no list of it, so that choosing
// sets and playing on touch only what is still in the net.
#include <gtest/gtest.h>
#include <wx/choice.h>

#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "TimerTick.h"
#include "DocumentFixture.h"
#include "test_valueset_constants_support.h"
#include "test_widgets_table_support.h"
#include "kr_core/KR_Core.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/animators/KR_DS_PedAnimation.h"
#include "kr_gui/KR_GUI_UserServices.h"
#include "kr_gui/dialogs/animation/KR_DLG_Animation.h"
#include "kr_gui/dialogs/KR_DLG_NewConstantDefinition.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

namespace {

// Runs a token game on the producer/consumer example and drives its window with hand-made events,
// so no user input is needed. SetUp must finish first: it opens the net, adds the constants,
// starts the animation and keeps the document, the game and the game's window, which the tests
// share. Button presses go through the window's event handler, while timer ticks go straight to
// the game. The tests then look at the dialogs shown, the choices in the window, the constants in
// the net and the messages.
class ValueSetsBesideTheGame : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    ASSERT_TRUE(Start({CopyExample("producer_consumer.pn")}));
    KR_GUI_Mainframe::GetMainframe()->SetSize(10, 10, 600, 440);
    m_pcDoc = Docs().at(0);
    KR_DS_Graph* l_pcGraph = m_pcDoc->GetGraph();
    // Both constants go in before the animation starts, so the game's window finds them when it is
    // built. Each has its own group and two sets, which gives one choice per group with two
    // entries.
    valueset_test::AddConstant(l_pcGraph, wxT("A"), wxT("g1"), wxT("int"), {{wxT("Main"), wxT("1")}, {wxT("S2"), wxT("3")}});
    valueset_test::AddConstant(l_pcGraph, wxT("B"), wxT("g2"), wxT("int"), {{wxT("Main"), wxT("2")}, {wxT("S2"), wxT("5")}});
    ASSERT_TRUE(KR_Core::Instance()->ManageDocChange(m_pcDoc));
    ASSERT_TRUE(l_pcGraph->OnToggleAnim(true));
    m_pcGame = dynamic_cast<KR_DS_PedAnimation*>(KR_Core::Instance()->GetCurrentAnimation());
    ASSERT_NE(nullptr, m_pcGame);
    auto* l_pcServices = dynamic_cast<KR_GUI_UserServices*>(KR_UserServices::Get());
    ASSERT_NE(nullptr, l_pcServices);
    m_pcWindow = l_pcServices->GetAnimationWindow(m_pcGame);
    ASSERT_NE(nullptr, m_pcWindow);
    // Drops whatever was recorded while opening and starting, because ModifyButtonsOpenTheEditors
    // compares the complete list of titles.
    korvel_test::TakeShownDialogs();
  }
  void TearDown() override {
    // GoogleTest runs TearDown even when an assertion in SetUp failed, so the document may still
    // be null and the animation may never have started. The game is switched off while its
    // document is still the current one.
    if (KR_Core::Instance()->GetAnimMode() && m_pcDoc) m_pcDoc->GetGraph()->OnToggleAnim(false);
    KR_Core::Instance()->ManageDocChange(nullptr);
    DocumentTest::TearDown();
  }
  void Press(int p_nId) {
    wxCommandEvent l_cEvent(wxEVT_BUTTON, p_nId);
    l_cEvent.SetEventObject(m_pcWindow);
    // ProcessEvent runs the handler before it returns, so a test can check the result on the next
    // line.
    m_pcWindow->GetEventHandler()->ProcessEvent(l_cEvent);
  }
  wxChoice* GroupChoice(const wxString& p_sGroup) {
    // The choice is found by its window name, which is the constant's group. The result is null if
    // there is no such window or it is not a wxChoice.
    return dynamic_cast<wxChoice*>(m_pcWindow->FindWindow(p_sGroup));
  }
  bool RunUntilStopped() {
    wxTimerEvent l_cEvent = korvel_test::TimerTick();
    // Ticks by hand instead of waiting for real time. The bound turns a game that never stops into
    // a failed assertion rather than a hanging test.
    for (int l_n = 0; l_n < 10000; ++l_n) {
      if (!m_pcGame->IsTimerRunning()) return true;
      m_pcGame->OnTimer(l_cEvent);
    }
    return false;
  }

  KR_MDI_Doc* m_pcDoc = nullptr;
  KR_DS_PedAnimation* m_pcGame = nullptr;
  KR_DLG_Animation* m_pcWindow = nullptr;
};

}  // namespace

TEST_F(ValueSetsBesideTheGame, ModifyButtonsOpenTheEditors) {
  EXPECT_TRUE(m_pcWindow->FindWindow(KR_ID_PED_MARKING_SETS)->IsEnabled());
  Press(KR_ID_PED_MARKING_SETS);
  Press(KR_ID_PED_CONSTANT_SETS);
  std::vector<std::string> l_vTitles;
  for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs()) l_vTitles.push_back(l_rShown.title);
  EXPECT_EQ((std::vector<std::string>{"Marking overview", "Constant Definition"}), l_vTitles);
}

// A set chosen beside the game is the net's choice: the tab shows "*".
TEST_F(ValueSetsBesideTheGame, AChosenSetMarksTheNet) {
  wxChoice* l_pcFirst = GroupChoice(wxT("g1"));
  ASSERT_NE(nullptr, l_pcFirst);
  const wxString l_sTab = ViewOf(m_pcDoc)->GetChildframe()->GetTitle();
  // The net must start out unmodified, or the star expected below could come from SetUp's own
  // changes.
  ASSERT_FALSE(m_pcDoc->IsModified());
  // SetSelection sends no event in wxWidgets, so the choice event has to be built and sent
  // separately.
  l_pcFirst->SetSelection(1);
  wxCommandEvent l_cChosen(wxEVT_CHOICE, KR_ID_PED_CONSTANT_CHOICE);
  l_cChosen.SetEventObject(l_pcFirst);
  m_pcWindow->GetEventHandler()->ProcessEvent(l_cChosen);
  EXPECT_EQ(l_sTab + wxT("*"), ViewOf(m_pcDoc)->GetChildframe()->GetTitle());
}

TEST_F(ValueSetsBesideTheGame, RemovingAConstantInTheDialogAndPlayingOn) {
  wxChoice* l_pcFirst = GroupChoice(wxT("g1"));
  wxChoice* l_pcSecond = GroupChoice(wxT("g2"));
  ASSERT_NE(nullptr, l_pcFirst);
  ASSERT_NE(nullptr, l_pcSecond);
  EXPECT_EQ(2u, l_pcSecond->GetCount());

  // B goes, as the user removes it in the dialog opened beside the game.
  EXPECT_EQ(wxID_OK, valueset_test::RemoveInDialog(wxT("B")));
  EXPECT_EQ((std::vector<std::string>{"A:Main=1,S2=3"}), valueset_test::Constants(m_pcDoc->GetGraph()));

  // The game looked its lists up again: the removed constant's group offers no sets.
  EXPECT_EQ(0u, l_pcSecond->GetCount());
  EXPECT_EQ(2u, l_pcFirst->GetCount());
  l_pcFirst->SetSelection(1);
  wxCommandEvent l_cChosen(wxEVT_CHOICE, KR_ID_PED_CONSTANT_CHOICE);
  l_cChosen.SetEventObject(l_pcFirst);
  m_pcWindow->GetEventHandler()->ProcessEvent(l_cChosen);
  EXPECT_EQ((std::vector<std::string>{"A:Main=1,S2=3"}), valueset_test::Constants(m_pcDoc->GetGraph()));

  // Each step has to come to rest before the next button is pressed. The empty message list at the
  // end covers the steps in both directions as well as the removal and the choice before them.
  Press(KR_ID_ANIM_STEP_FWD);
  ASSERT_TRUE(RunUntilStopped());
  Press(KR_ID_ANIM_STEP_BWD);
  ASSERT_TRUE(RunUntilStopped());
  EXPECT_EQ(std::vector<std::string>{}, widgets_test::Messages());
}
