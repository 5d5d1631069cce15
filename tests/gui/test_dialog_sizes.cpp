// Windows that open at a size showing every control whole: the windows of steering, simulation,
// unfolding and export, each opened through the net window's menu as the user opens it, with no
// control on the screen smaller than its best size.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "GuiFixtures.h"
#include "ViewFixture.h"
#include "export/KR_ExportContext.h"
#include "export/KR_ExportManager.h"
#include "export/KR_ExportRoutine.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColStUnfolding.h"
#include "kr_gui/dialogs/simulation/KR_DLG_Simulation.h"
#include "kr_gui/dialogs/steering/KR_GUI_ConnectToServer.h"
#include "kr_gui/korvel.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"

namespace {

class DialogSizes : public ViewTest {
 protected:
  void TearDown() override {
    CloseWindows();
    ViewTest::TearDown();
  }
  void CloseWindows() {
    for (wxWindow* l_pcWindow : wxTopLevelWindows)
      if ((dynamic_cast<KR_DLG_Simulation*>(l_pcWindow) || dynamic_cast<KR_GUI_ConnectToServer*>(l_pcWindow)) &&
          !l_pcWindow->IsBeingDeleted())
        l_pcWindow->Destroy();
    Settle();
    korvel_test::TakeShownDialogs();
  }
  // The next case opens its net in a new start.
  void Restart() {
    if (m_pcDoc) m_pcDoc->Modify(false);
    CloseWindows();
    Stop();
  }

  // The top-level windows that the menu command of the window opened, each checked as it
  // stands; modal dialogs on the way are checked inside their loop and cancelled.
  std::vector<std::string> OpenFromMenu(wxFrame* p_pcFrame, int p_nId, int p_nModals) {
    std::vector<std::string> l_vFound;
    for (int l_n = 0; l_n < p_nModals; ++l_n)
      korvel_test::PushDialogAction([this, &l_vFound](wxDialog* p_pcDialog) {
        Settle();
        l_vFound.push_back(p_pcDialog->GetTitle().utf8_string() + ":\n" + gui_test::SquashedControls(p_pcDialog));
        // The unfolding dialog goes on to what the command opens after it.
        if (auto* l_pcUnfolding = dynamic_cast<KR_DLG_ColStUnfolding*>(p_pcDialog))
          gui_test::PressButton(l_pcUnfolding->GetStartButton());
        if (p_pcDialog->IsModal()) p_pcDialog->EndModal(wxID_CANCEL);
      });
    std::set<wxWindow*> l_sBefore(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
    EXPECT_TRUE(gui_test::ChooseMenuEntry(p_pcFrame, p_nId));
    Settle();
    for (wxWindow* l_pcWindow : wxTopLevelWindows)
      if (!l_sBefore.count(l_pcWindow) && !l_pcWindow->IsBeingDeleted() && l_pcWindow->IsShown())
        l_vFound.push_back(l_pcWindow->GetLabel().utf8_string() + ":\n" + gui_test::SquashedControls(l_pcWindow));
    return l_vFound;
  }

  static std::vector<std::string> Whole(const std::vector<std::string>& p_vFound) {
    std::vector<std::string> l_v;
    for (const std::string& l_s : p_vFound) l_v.push_back(l_s.substr(0, l_s.find('\n') + 1));
    return l_v;
  }
};

TEST_F(DialogSizes, TheSteeringWindowShowsItsButtonsWholeWithAndWithoutDetails) {
  Open("tank_with_valve.hpn");
  const std::vector<std::string> l_vFound = OpenFromMenu(m_pcView->GetChildframe(), KR_ID_STEERING_MODE, 0);
  ASSERT_EQ(l_vFound.size(), 1u);
  EXPECT_EQ(l_vFound, Whole(l_vFound));
  KR_GUI_ConnectToServer* l_pcWindow = nullptr;
  for (wxWindow* l_pcTop : wxTopLevelWindows)
    if (auto* l_pcConnect = dynamic_cast<KR_GUI_ConnectToServer*>(l_pcTop)) l_pcWindow = l_pcConnect;
  ASSERT_NE(l_pcWindow, nullptr);
  for (const char* l_pchDetails : {"Show Details", "Hide Details"}) {
    SCOPED_TRACE(l_pchDetails);
    ASSERT_NE(l_pcWindow->FindWindow(1), nullptr);
    gui_test::PressButton(l_pcWindow->FindWindow(1));
    Settle();
    EXPECT_EQ(gui_test::SquashedControls(l_pcWindow), "");
  }
}

TEST_F(DialogSizes, SimulationAndUnfoldingDialogsShowEveryControlWhole) {
  const struct {
    const char* m_pchExample;
    int m_nModals;  // the unfolding dialog of a coloured net
  } l_aCases[] = {
      {"epidemic_vaccination.spn", 0}, {"enzyme_reaction.cpn", 0}, {"tank_with_valve.hpn", 0},
      {"print_shop.colspn", 1},        {"species_decay.colcpn", 1}, {"two_tanks.colhpn", 1},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchExample);
    Open(l_rCase.m_pchExample);
    const std::vector<std::string> l_vFound =
        OpenFromMenu(m_pcView->GetChildframe(), KR_ID_SIMULATION, l_rCase.m_nModals);
    ASSERT_EQ(l_vFound.size(), size_t(1 + l_rCase.m_nModals));
    EXPECT_EQ(l_vFound, Whole(l_vFound));
    Restart();
  }
}

TEST_F(DialogSizes, EveryExportDialogShowsEveryControlWhole) {
  for (const char* l_pchExample : {"epidemic_vaccination.spn", "shared_printers.colpn"}) {
    SCOPED_TRACE(l_pchExample);
    Open(l_pchExample);
    const KR_ExportContext l_cContext(m_pcDoc);
    std::vector<wxString> l_asNames;
    for (KR_ExportRoutine* l_pcRoutine : m_pcApp->GetExportManager()->GetRoutines())
      if (l_pcRoutine->AcceptsDoc(l_cContext)) l_asNames.push_back(l_pcRoutine->GetName());
    ASSERT_FALSE(l_asNames.empty());
    for (const wxString& l_sName : l_asNames) {
      SCOPED_TRACE(l_sName.utf8_string());
      korvel_test::PushMultiChoiceAnswer({l_sName.utf8_string()});
      const std::vector<std::string> l_vFound = OpenFromMenu(m_pcView->GetChildframe(), KR_ID_EXPORT, 1);
      ASSERT_EQ(l_vFound.size(), 1u);
      EXPECT_EQ(l_vFound, Whole(l_vFound));
    }
    Restart();
  }
}

}  // namespace
