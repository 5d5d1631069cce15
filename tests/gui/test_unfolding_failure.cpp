// A coloured net whose unfolding fails, started as the user starts it ("Start Simulation-Mode"
// in the net window's menu, then Start in the unfolding dialog with its default engine): the
// reason is shown in a message box, the unfolding dialog ends with Abort, not Cancel, and no
// simulation dialog opens.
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
  korvel_test::TakeShownDialogs();
  const std::set<wxWindow*> l_sBefore(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
  int l_nCode = 0;
  bool l_bEndedByTheRun = false;
  const wxString l_sDefaultEngine = wxT("Gecode (intern)");
  korvel_test::PushDialogAction([&](wxDialog* p_pcDialog) {
    auto* l_pcDialog = dynamic_cast<KR_DLG_ColStUnfolding*>(p_pcDialog);
    ASSERT_NE(l_pcDialog, nullptr);
    korvel_test::TakeShownDialogs();  // the unfolding dialog itself
    EXPECT_EQ(l_pcDialog->GetEngineBox()->GetStringSelection(), l_sDefaultEngine);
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
  EXPECT_NE(l_nCode, wxID_CANCEL);
  // One box, which names the colour set the check refused.
  const std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(l_vShown.size(), 1u);
  EXPECT_EQ(l_vShown[0].title, "Unfolding");
  EXPECT_EQ(l_vShown[0].message.rfind("The unfolding failed.", 0), 0u) << l_vShown[0].message;
  EXPECT_NE(l_vShown[0].message.find("Undeclared"), std::string::npos) << l_vShown[0].message;
  for (wxWindow* l_pcWindow : wxTopLevelWindows)
    if (!l_sBefore.count(l_pcWindow) && !l_pcWindow->IsBeingDeleted())
      EXPECT_EQ(dynamic_cast<KR_DLG_Simulation*>(l_pcWindow), nullptr);
}

}  // namespace
