// The main window's menu keys typed while another window of the program has the keyboard: the
// windows the main window opens (the token game's "Animation" window after a click on one of
// its buttons, the log window, the simulation dialog, its plot, the steering window) pass a key
// of the main window's menus on to the net window in front, as if it were typed there; a modal
// dialog keeps every key to itself.
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <functional>
#include <set>
#include <string>

#include "DialogAnswers.h"
#include "GuiFixtures.h"
#include "InputFixture.h"
#include "RealInput.h"
#include "WaitUntil.h"
#include "kr_core/KR_Core.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/animators/KR_DS_Animation.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/dialogs/animation/KR_DLG_Animation.h"
#include "kr_gui/dialogs/simulation/KR_DLG_RunsSimulation.h"
#include "kr_gui/dialogs/simulation/KR_DLG_Simulation.h"
#include "kr_gui/dialogs/simulation/KR_DLG_ViewerWindow.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "kr_gui/windows/KR_GUI_LogWindow.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

namespace {

class MainKeysTest : public InputTest {
 protected:
  void TearDown() override {
    // What a failed step left open goes before the nets do.
    DestroySimulationWindows();
    if (KR_Core::Instance()->GetAnimMode() && m_pcGraph) m_pcGraph->OnToggleAnim(false);
    Settle();
    InputTest::TearDown();
  }

  static wxFrame* Log() { return KR_GUI_Mainframe::GetMainframe()->GetExportLogWindow()->GetFrame(); }
  static bool LogShown() { return Log()->IsShown(); }

  // The shown top-level window that is new since the set and of that class, or null.
  template <class T>
  static T* NewWindow(const std::set<wxWindow*>& p_setBefore) {
    for (wxWindow* l_pcWindow : wxTopLevelWindows)
      if (!p_setBefore.count(l_pcWindow))
        if (auto* l_pcFound = dynamic_cast<T*>(l_pcWindow))
          if (l_pcFound->IsShown() && !l_pcFound->IsBeingDeleted()) return l_pcFound;
    return nullptr;
  }

  // The key typed into the net window; the new window of that class it opens, once on the screen.
  template <class T>
  T* OpenByKey(int p_nKey, int p_nModifiers = 0) {
    const std::set<wxWindow*> l_setBefore(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
    korvel_test::ClickAt(m_pcCanvas, EmptySpot(0.5, 0.5));
    korvel_test::TypeKey(p_nKey, p_nModifiers);
    T* l_pcWindow = nullptr;
    korvel_test::WaitUntil([&] { return (l_pcWindow = NewWindow<T>(l_setBefore)) && Viewable(l_pcWindow); },
                           korvel_test::WAIT_BOUND, "the window the key opens");
    return l_pcWindow;
  }
};

TEST_F(MainKeysTest, TheMainWindowsKeysWorkFromTheWindowsItOpens) {
  ASSERT_NO_FATAL_FAILURE(OpenOnScreen("epidemic_vaccination.spn"));
  KR_Core* l_pcCore = KR_Core::Instance();
  struct Case {
    const char* window;
    // Opens the window; the part of it the user clicks into.
    std::function<wxWindow*()> open;
    int key;
    int modifiers;
    // What the key has done once it holds.
    std::function<bool()> done;
    // What closes the window afterwards, if anything.
    std::function<void()> close;
  };
  KR_DLG_RunsSimulation* l_pcSimulation = nullptr;
  wxFrame* l_pcSteering = nullptr;
  bool l_bLogWas = false;
  const Case l_aCases[] = {
      {"Animation, after a click on its Reset Marking button",
       [&]() -> wxWindow* {
         wxDialog* l_pcGame = OpenByKey<wxDialog>(WXK_F5);
         if (!l_pcGame) return nullptr;
         for (wxWindow* l_pcChild : l_pcGame->GetChildren())
           if (auto* l_pcButton = dynamic_cast<wxBitmapButton*>(l_pcChild))
             if (l_pcButton->GetToolTipText() == wxT("Reset Marking")) return l_pcButton;
         return nullptr;
       },
       WXK_F5, 0, [&] { return !l_pcCore->GetAnimMode(); }, nullptr},
      {"Log window",
       [&]() -> wxWindow* {
         korvel_test::ClickAt(m_pcCanvas, EmptySpot(0.5, 0.5));
         korvel_test::TypeKey('3', wxMOD_ALT);
         if (!korvel_test::WaitUntil([] { return LogShown() && Viewable(Log()); }, korvel_test::WAIT_BOUND, "the log"))
           return nullptr;
         return Shown<wxTextCtrl>(Log());
       },
       '3', wxMOD_ALT, [] { return !LogShown(); }, nullptr},
      {"simulation dialog",
       [&]() -> wxWindow* {
         l_pcSimulation = OpenByKey<KR_DLG_RunsSimulation>(WXK_F6);
         return l_pcSimulation ? l_pcSimulation->FindWindow(KR_ID_LISTBOX_VIEWS) : nullptr;
       },
       '3', wxMOD_ALT, [&] { return LogShown() != l_bLogWas; }, nullptr},
      {"plot of the simulation",
       [&]() -> wxWindow* {
         ClickButton(l_pcSimulation, KR_ID_BUTTON_START_SIMULATION);
         korvel_test::WaitUntil(
             [&] { return !l_pcSimulation->IsRunActive() && !l_pcSimulation->GetResultMatrix().empty(); },
             korvel_test::WAIT_BOUND, "the run");
         auto* l_pcViews = dynamic_cast<wxListBox*>(l_pcSimulation->FindWindow(KR_ID_LISTBOX_VIEWS));
         if (!l_pcViews) return nullptr;
         korvel_test::DoubleClickAt(l_pcViews, wxPoint(l_pcViews->GetClientSize().x / 2, 10));
         KR_DLG_ViewerWindow* l_pcPlot = nullptr;
         korvel_test::WaitUntil(
             [&] {
               const std::vector<KR_DLG_ViewerWindow*>& l_vPlots = l_pcSimulation->GetExternalWindows();
               l_pcPlot = l_vPlots.empty() ? nullptr : l_vPlots.back();
               return l_pcPlot && Viewable(l_pcPlot);
             },
             korvel_test::WAIT_BOUND, "the plot");
         if (!l_pcPlot) return nullptr;
         // Whole on the screen, as the user places it.
         l_pcPlot->Move(0, 0);
         return l_pcPlot->GetNodeList();
       },
       '3', wxMOD_ALT, [&] { return LogShown() != l_bLogWas; },
       [&] {
         ClickButton(l_pcSimulation, wxID_CANCEL);
         korvel_test::WaitUntil([&] { return !l_pcCore->GetSimulationMode(); }, korvel_test::WAIT_BOUND,
                                "the simulation dialog to close");
       }},
      {"steering window, after a click on Show Details",
       [&]() -> wxWindow* {
         l_pcSteering = OpenByKey<wxFrame>(WXK_F7);
         if (!l_pcSteering) return nullptr;
         for (wxWindow* l_pcChild : l_pcSteering->GetChildren())
           if (auto* l_pcButton = dynamic_cast<wxButton*>(l_pcChild))
             if (l_pcButton->GetLabel() == wxT("Show Details")) return l_pcButton;
         return nullptr;
       },
       '3', wxMOD_ALT, [&] { return LogShown() != l_bLogWas; },
       [&] {
         // A letter stays with the window: P, typed there, does not choose "Place" in the net
         // window as it would in the main window.
         korvel_test::TypeKey('P');
         korvel_test::SettleInput();
         EXPECT_EQ(nullptr, m_pcCanvas->GetEditElement());
         l_pcSteering->Close(true);
       }},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.window);
    CloseLogWindow();
    wxWindow* l_pcPart = l_rCase.open();
    ASSERT_NE(nullptr, l_pcPart);
    korvel_test::SettleInput();
    l_bLogWas = LogShown();
    ClickOn(l_pcPart);
    // The click leaves the keyboard in the window (a button that shows more may hand it on).
    ASSERT_TRUE(korvel_test::WaitUntilFocusedIn(wxGetTopLevelParent(l_pcPart)));
    korvel_test::TypeKey(l_rCase.key, l_rCase.modifiers);
    EXPECT_TRUE(korvel_test::WaitUntil(l_rCase.done, korvel_test::WAIT_BOUND, "what the key does"));
    if (l_rCase.close) l_rCase.close();
    korvel_test::SettleInput();
  }
  // While a modal dialog runs, its keys stay with it: F5 typed into Check Net's dialog starts no
  // token game.
  CloseLogWindow();
  bool l_bAsked = false;
  korvel_test::PushDialogAction([&](wxDialog* p_pcDialog) {
    l_bAsked = true;
    ASSERT_TRUE(WaitUntilViewable(p_pcDialog));
    // A click on one of its boxes, which Cancel undoes.
    wxCheckBox* l_pcBox = Shown<wxCheckBox>(p_pcDialog);
    ASSERT_NE(nullptr, l_pcBox);
    ClickOn(l_pcBox);
    ASSERT_TRUE(korvel_test::WaitUntilFocused(l_pcBox));
    korvel_test::TypeKey(WXK_F5);
    korvel_test::SettleInput();
    EXPECT_FALSE(l_pcCore->GetAnimMode());
    p_pcDialog->EndModal(wxID_CANCEL);
  });
  ASSERT_TRUE(gui_test::ChooseMenuEntry(m_pcView->GetChildframe(), KR_ID_CHECK_NET));
  EXPECT_TRUE(l_bAsked);
  EXPECT_FALSE(l_pcCore->GetAnimMode());
  Stop();
  Drop();
}

// F5 typed into the "Animation" window after a click on any of its buttons ends the game, as
// typed into the net window: a step disables the buttons while it runs, the clicked one too,
// and the keyboard comes back to the window once it is over.
TEST_F(MainKeysTest, TheMainWindowsKeysWorkFromTheAnimationWindowAfterEachOfItsButtons) {
  ASSERT_NO_FATAL_FAILURE(OpenOnScreen("producer_consumer.pn"));
  KR_Core* l_pcCore = KR_Core::Instance();
  auto l_fGameRests = [l_pcCore] {
    KR_DS_Animation* l_pcGame = l_pcCore->GetAnimMode() ? l_pcCore->GetCurrentAnimation() : nullptr;
    return l_pcGame && !l_pcGame->GetRunning() && !l_pcGame->GetSingleStep();
  };
  struct Case {
    // The button's tool tip, or its label.
    const char* button;
    // Clicks on it; the game then rests (play backward once no step is left to take back).
    int clicks;
  };
  const Case l_aCases[] = {
      {"Step forward", 1},  {"Step backward", 1}, {"Step forward", 2}, {"Play backward / Pause", 1},
      {"Reset Marking", 1}, {"Options", 1},       {"Keep Marking", 1},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(std::string(l_rCase.button) + " clicked " + std::to_string(l_rCase.clicks) + " times");
    KR_DLG_Animation* l_pcWindow = OpenByKey<KR_DLG_Animation>(WXK_F5);
    ASSERT_NE(nullptr, l_pcWindow);
    wxWindow* l_pcButton = nullptr;
    for (wxWindow* l_pcChild : l_pcWindow->GetChildren())
      if (l_pcChild->GetToolTipText() == l_rCase.button || l_pcChild->GetLabel() == l_rCase.button)
        l_pcButton = l_pcChild;
    ASSERT_NE(nullptr, l_pcButton);
    korvel_test::SettleInput();
    for (int l_nClick = 0; l_nClick < l_rCase.clicks; ++l_nClick) {
      // The options dialog is left as it came.
      if (l_rCase.button == std::string("Options"))
        korvel_test::PushDialogAction([](wxDialog* p_pcDialog) { p_pcDialog->EndModal(wxID_CANCEL); });
      ClickOn(l_pcButton);
      ASSERT_TRUE(korvel_test::WaitUntil(l_fGameRests, korvel_test::WAIT_BOUND, "the game to rest"));
    }
    // Keys typed now reach the window, as they reached it before the click.
    ASSERT_TRUE(korvel_test::WaitUntilFocusedIn(l_pcWindow));
    ASSERT_TRUE(l_pcCore->GetAnimMode());
    korvel_test::TypeKey(WXK_F5);
    EXPECT_TRUE(korvel_test::WaitUntil([&] { return !l_pcCore->GetAnimMode(); }, korvel_test::WAIT_BOUND,
                                       "F5 to end the game"));
    if (l_pcCore->GetAnimMode()) m_pcGraph->OnToggleAnim(false);
    korvel_test::SettleInput();
  }
  m_pcDoc->Modify(false);
}

}  // namespace
