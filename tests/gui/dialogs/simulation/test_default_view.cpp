// The view a coloured net's simulation dialog makes for a net without views, "Default View":
// opened from the net window's menu after the unfolding, it lists every coloured place of the
// net and shows each (the plain classes' view windows are looked at in the first-run tests).
#include <gtest/gtest.h>
#include <wx/button.h>

#include <functional>
#include <set>
#include <string>

#include "DialogAnswers.h"
#include "GuiFixtures.h"
#include "ViewFixture.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColStUnfolding.h"
#include "kr_gui/dialogs/simulation/KR_DLG_Simulation.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"

namespace {

class SimulationDefaultView : public ViewTest {
 protected:
  void TearDown() override {
    CloseDialogs();
    ViewTest::TearDown();
  }
  void CloseDialogs() {
    for (wxWindow* l_pcWindow : wxTopLevelWindows)
      if (dynamic_cast<KR_DLG_Simulation*>(l_pcWindow) && !l_pcWindow->IsBeingDeleted()) l_pcWindow->Destroy();
    Settle();
  }
  // "Start Simulation-Mode" in the net window's menu, the unfolding started; the dialog that
  // opened.
  KR_DLG_Simulation* StartFromMenu() {
    korvel_test::PushDialogAction([](wxDialog* p_pcDialog) {
      auto* l_pcUnfolding = dynamic_cast<KR_DLG_ColStUnfolding*>(p_pcDialog);
      ASSERT_NE(l_pcUnfolding, nullptr);
      gui_test::PressButton(l_pcUnfolding->GetStartButton());
      if (p_pcDialog->IsModal()) p_pcDialog->EndModal(wxID_CANCEL);
    });
    std::set<wxWindow*> l_sBefore(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
    EXPECT_TRUE(gui_test::ChooseMenuEntry(m_pcView->GetChildframe(), KR_ID_SIMULATION));
    Settle();
    for (wxWindow* l_pcWindow : wxTopLevelWindows)
      if (!l_sBefore.count(l_pcWindow) && !l_pcWindow->IsBeingDeleted())
        if (auto* l_pcDialog = dynamic_cast<KR_DLG_Simulation*>(l_pcWindow)) return l_pcDialog;
    return nullptr;
  }
  // The names of the net's coloured places, discrete and continuous.
  std::multiset<std::string> PlaceNames() {
    std::multiset<std::string> l_setNames;
    for (const wxString& l_sClass : {KR_DS_DISCRETE_PLACE, KR_DS_CONTINUOUS_PLACE})
      if (KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(l_sClass))
        for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements())
          l_setNames.insert(l_pcNode->GetAttribute(wxT("Name"))->GetValueString().utf8_string());
    return l_setNames;
  }
};

TEST_F(SimulationDefaultView, TheDefaultViewListsAndShowsEveryPlace) {
  for (const char* l_pchExample : {"print_shop.colspn", "species_decay.colcpn", "two_tanks.colhpn"}) {
    SCOPED_TRACE(l_pchExample);
    Open(l_pchExample);
    KR_DLG_Simulation* l_pcDialog = StartFromMenu();
    ASSERT_NE(l_pcDialog, nullptr);
    KR_DS_Metadata* l_pcView = l_pcDialog->GetCurrentView();
    ASSERT_NE(l_pcView, nullptr);
    EXPECT_EQ(l_pcView->GetAttribute(wxT("Name"))->GetValueString(), wxT("Default View"));
    auto* l_pcCurves = dynamic_cast<KR_DS_ColListAttribute*>(l_pcView->GetAttribute(wxT("CurveInfo")));
    ASSERT_NE(l_pcCurves, nullptr);
    std::multiset<std::string> l_setListed;
    for (unsigned l_nRow = 0; l_nRow < l_pcCurves->GetRowCount(); ++l_nRow) {
      l_setListed.insert(l_pcCurves->GetCell(l_nRow, 6).utf8_string());
      EXPECT_EQ(l_pcCurves->GetCell(l_nRow, 2), wxT("1")) << l_pcCurves->GetCell(l_nRow, 6).utf8_string();
    }
    EXPECT_EQ(l_setListed, PlaceNames());
    m_pcDoc->Modify(false);
    CloseDialogs();
    Stop();
  }
}

}  // namespace
