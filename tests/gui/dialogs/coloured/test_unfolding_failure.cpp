// A coloured net whose unfolding fails, started as the user starts it ("Start Simulation-Mode"
// in the net window's menu, then Start in the unfolding dialog with its default engine): the
// reason is shown in a message box, the unfolding dialog ends with Abort, not Cancel, and no
// simulation dialog opens; also with a library engine chosen, which only logs its reasons.
#include <wx/button.h>

#include <set>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "GuiFixtures.h"
#include "ViewFixture.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColStUnfolding.h"
#include "kr_gui/dialogs/simulation/KR_DLG_Simulation.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"

namespace {

class UnfoldingFailure : public ViewTest {};

TEST_F(UnfoldingFailure, TheReasonIsShownAndTheDialogEndsWithAbort) {
  Open("species_decay.colcpn");
  // A place naming a colour set that is not declared cannot be unfolded.
  KR_DS_Node* l_pcPlace = m_pcGraph->GetNodeclass(KR_DS_CONTINUOUS_PLACE)->GetElements()->front();
  l_pcPlace->GetAttribute(KR_DS_CPN_COLORSETNAME)->SetValueString(wxT("Undeclared"), true);
  // The dialog's default engine first, then a library engine, whose reasons are only logged.
  for (const wxString& l_sEngine : {wxString(), wxString(wxT("IDD (zelk_util)"))}) {
    SCOPED_TRACE(l_sEngine.IsEmpty() ? "default engine" : l_sEngine.utf8_string());
    korvel_test::TakeShownDialogs();
    const std::set<wxWindow*> l_sBefore(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
    int l_nCode = 0;
    bool l_bEndedByTheRun = false;
    korvel_test::PushDialogAction([&](wxDialog* p_pcDialog) {
      auto* l_pcDialog = dynamic_cast<KR_DLG_ColStUnfolding*>(p_pcDialog);
      ASSERT_NE(l_pcDialog, nullptr);
      korvel_test::TakeShownDialogs();  // the unfolding dialog itself
      if (l_sEngine.IsEmpty())
        EXPECT_EQ(l_pcDialog->GetEngineBox()->GetStringSelection(), wxT("Gecode (intern)"));
      else
        ASSERT_TRUE(l_pcDialog->GetEngineBox()->SetStringSelection(l_sEngine));
      wxCommandEvent l_cPress(wxEVT_BUTTON, l_pcDialog->GetStartButton()->GetId());
      l_cPress.SetEventObject(l_pcDialog->GetStartButton());
      l_pcDialog->GetStartButton()->ProcessWindowEvent(l_cPress);
      l_bEndedByTheRun = !p_pcDialog->IsModal();
      l_nCode = p_pcDialog->GetReturnCode();
      if (p_pcDialog->IsModal()) p_pcDialog->EndModal(wxID_CANCEL);
    });
    EXPECT_TRUE(gui_test::ChooseMenuEntry(m_pcView->GetChildframe(), KR_ID_SIMULATION));
    Settle();
    EXPECT_TRUE(l_bEndedByTheRun);
    EXPECT_EQ(l_nCode, wxID_ABORT);
    // One box with what the engine logged: the built-in check names the colour set, the
    // library the text it could not read and the engine.
    const std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
    ASSERT_EQ(l_vShown.size(), 1u);
    EXPECT_EQ(l_vShown[0].title, "Unfolding");
    EXPECT_EQ(l_vShown[0].message.rfind("The unfolding failed.\n\n", 0), 0u) << l_vShown[0].message;
    const char* const l_pchReason =
        l_sEngine.IsEmpty() ? "Undeclared" : "while unfolding colored net using IDD (zelk_util) engine!";
    EXPECT_NE(l_vShown[0].message.find(l_pchReason), std::string::npos) << l_vShown[0].message;
    for (wxWindow* l_pcWindow : wxTopLevelWindows) {
      if (!l_sBefore.count(l_pcWindow) && !l_pcWindow->IsBeingDeleted()) {
        EXPECT_EQ(dynamic_cast<KR_DLG_Simulation*>(l_pcWindow), nullptr);
      }
    }
  }
}

}  // namespace
