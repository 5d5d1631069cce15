// The steps of a simulation reached as the user reaches it, for the input tests: the dialog
// opened by its key typed into the net window, a run, the "Default View" window opened by a
// double click, and a file given in the export settings the next click opens.
#pragma once
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/filepicker.h>

#include <chrono>
#include <functional>
#include <set>
#include <string>

#include "DialogAnswers.h"
#include "InputFixture.h"
#include "RealInput.h"
#include "WaitUntil.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColStUnfolding.h"
#include "kr_gui/dialogs/simulation/KR_DLG_RunsSimulation.h"
#include "kr_gui/dialogs/simulation/KR_DLG_Simulation.h"
#include "kr_gui/dialogs/simulation/KR_DLG_StDirectExportProperties.h"
#include "kr_gui/dialogs/simulation/KR_DLG_ViewerWindow.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"

// F6 on a coloured net (answered in the unfolding dialog), Ctrl+F6, F6 on a plain net.
enum class Way { Unfolded, Direct, Plain };
inline const char* NameOf(Way p_eWay) { return p_eWay == Way::Direct ? "Ctrl+F6" : "F6"; }

class SimulationInputTest : public InputTest {
 protected:
  // Input settled until the condition holds; false after a generous bound.
  static bool Until(const std::function<bool()>& p_fDone) {
    const auto l_cEnd = std::chrono::steady_clock::now() + korvel_test::WAIT_BOUND;
    while (!p_fDone()) {
      if (std::chrono::steady_clock::now() > l_cEnd) return false;
      korvel_test::SettleInput();
    }
    return true;
  }

  // The simulation dialog the key typed into the net window opens, once on the screen; F6 is
  // answered in its unfolding dialog with a click on "Start".
  void OpenByKey(Way p_eWay, KR_DLG_Simulation** p_ppcDialog) {
    *p_ppcDialog = nullptr;
    if (p_eWay == Way::Unfolded)
      korvel_test::PushDialogAction([](wxDialog* p_pcShown) {
        auto* l_pcUnfolding = dynamic_cast<KR_DLG_ColStUnfolding*>(p_pcShown);
        ASSERT_NE(l_pcUnfolding, nullptr) << p_pcShown->GetTitle();
        ASSERT_TRUE(WaitUntilViewable(l_pcUnfolding));
        ClickOn(l_pcUnfolding->GetStartButton());
        if (!Until([l_pcUnfolding] { return !l_pcUnfolding->IsModal(); })) {
          ADD_FAILURE() << "the unfolding dialog stayed open after Start";
          l_pcUnfolding->EndModal(wxID_CANCEL);
        }
      });
    const std::set<wxWindow*> l_setBefore(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
    ClickOn(m_pcCanvas);
    korvel_test::TypeKey(WXK_F6, p_eWay == Way::Direct ? wxMOD_CONTROL : 0);
    KR_DLG_Simulation*& l_rpcDialog = *p_ppcDialog;
    ASSERT_TRUE(Until([&] {
      for (wxWindow* l_pcWindow : wxTopLevelWindows)
        if (!l_setBefore.count(l_pcWindow))
          if (auto* l_pcOne = dynamic_cast<KR_DLG_Simulation*>(l_pcWindow)) l_rpcDialog = l_pcOne;
      return l_rpcDialog && Viewable(l_rpcDialog);
    })) << NameOf(p_eWay) << " opened no simulation dialog";
  }

  // "Start Simulation" clicked, until the run is over.
  static void Simulate(KR_DLG_Simulation* p_pcDialog) {
    ClickButton(p_pcDialog, KR_ID_BUTTON_START_SIMULATION);
    auto* l_pcRuns = dynamic_cast<KR_DLG_RunsSimulation*>(p_pcDialog);
    ASSERT_TRUE(Until([&] {
      return !p_pcDialog->GetResultMatrix().empty() && (!l_pcRuns || !l_pcRuns->IsRunActive()) &&
             p_pcDialog->GetStartButton()->GetLabel() == wxT("Start Simulation");
    }));
  }

  // A double click on "Default View" in the dialog's list of views; its window, once shown.
  static KR_DLG_ViewerWindow* OpenDefaultView(KR_DLG_Simulation* p_pcDialog) {
    auto* l_pcViews = dynamic_cast<wxListBox*>(p_pcDialog->FindWindow(KR_ID_LISTBOX_VIEWS));
    EXPECT_NE(l_pcViews, nullptr);
    if (!l_pcViews) return nullptr;
    const wxPoint l_cAt = EntryAt(l_pcViews, wxT("Default View"), false);
    EXPECT_NE(l_cAt, wxDefaultPosition);
    if (l_cAt == wxDefaultPosition) return nullptr;
    const size_t l_nBefore = p_pcDialog->GetExternalWindows().size();
    korvel_test::DoubleClickAt(l_pcViews, l_cAt);
    KR_DLG_ViewerWindow* l_pcWindow = nullptr;
    EXPECT_TRUE(Until([&] {
      if (p_pcDialog->GetExternalWindows().size() > l_nBefore) l_pcWindow = p_pcDialog->GetExternalWindows().back();
      return l_pcWindow && Viewable(l_pcWindow);
    }));
    return l_pcWindow;
  }

  // What the user does in the export settings the next click opens: the file typed into the
  // name field over what it holds, then OK.
  static void QueueFile(const std::string& p_sPath) {
    korvel_test::PushDialogAction([p_sPath](wxDialog* p_pcShown) {
      auto* l_pcSettings = dynamic_cast<KR_DLG_StDirectExportProperties*>(p_pcShown);
      ASSERT_NE(l_pcSettings, nullptr) << p_pcShown->GetTitle();
      ASSERT_TRUE(WaitUntilViewable(l_pcSettings));
      // Typed key by key over what the field holds, selected first.
      wxTextCtrl* l_pcField = l_pcSettings->GetFilePicker()->GetTextCtrl();
      l_pcField->SetFocus();
      l_pcField->SelectAll();
      for (wxUniChar l_cChar : wxString::FromUTF8(p_sPath)) {
        wxKeyEvent l_cKey(wxEVT_CHAR);
        l_cKey.m_keyCode = int(l_cChar.GetValue());
        l_cKey.m_uniChar = l_cChar;
        l_cKey.SetEventObject(l_pcField);
        l_pcField->EmulateKeyPress(l_cKey);
      }
      ASSERT_EQ(l_pcField->GetValue().utf8_string(), p_sPath);
      ClickButton(l_pcSettings, wxID_OK);
      if (!Until([l_pcSettings] { return !l_pcSettings->IsModal(); })) {
        ADD_FAILURE() << "the export settings stayed open after OK";
        l_pcSettings->EndModal(wxID_CANCEL);
      }
    });
  }

  // "Close" clicked, until the dialog and its windows are gone.
  static void CloseDialog(KR_DLG_Simulation* p_pcDialog) {
    ClickButton(p_pcDialog, wxID_CANCEL);
    ASSERT_TRUE(Until([] {
      for (wxWindow* l_pcWindow : wxTopLevelWindows)
        if ((dynamic_cast<KR_DLG_Simulation*>(l_pcWindow) || dynamic_cast<KR_DLG_ViewerWindow*>(l_pcWindow)) &&
            l_pcWindow->IsShown())
          return false;
      return true;
    }));
  }
};
