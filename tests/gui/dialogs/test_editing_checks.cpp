// The checks a user runs while editing: Check Net on a net just made through File/New.
#include <wx/app.h>

#include <algorithm>

#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "GuiFixtures.h"
#include "LogCapture.h"
#include "ViewFixture.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"
#include "test_widgets_table_support.h"

namespace {

class FreshNetCheckTest : public DocumentTest, public ::testing::WithParamInterface<std::string> {};

// Every coloured class: a new net holds only its empty declarations (and the colour set Dot),
// which are all well formed.
TEST_P(FreshNetCheckTest, CheckNetOnANewNetFindsNothing) {
  ASSERT_TRUE(Start({}));
  korvel_test::PushChoiceAnswer(GetParam());
  korvel_test::PushDialogAnswer(wxID_OK);
  ASSERT_TRUE(gui_test::ChooseMenuEntry(KR_GUI_Mainframe::GetMainframe(), wxID_NEW));
  Settle();
  ASSERT_EQ(Docs().size(), 1u);
  EXPECT_EQ(Docs().front()->GetGraph()->GetNetclass()->GetName(), wxString::FromUTF8(GetParam()));
  KR_GUI_Childframe* l_pcFrame = ViewOf(Docs().front())->GetChildframe();
  korvel_test::TakeShownDialogs();
  // The check dialog's OK with its boxes as they come.
  korvel_test::PushDialogAction([](wxDialog* p_pcDialog) { widgets_test::Press(p_pcDialog, wxID_OK); });
  korvel_test::LogCapture l_cLog;
  ASSERT_TRUE(gui_test::ChooseMenuEntry(l_pcFrame, KR_ID_CHECK_NET));
  Settle();
  std::vector<std::string> l_vWarnings;
  for (const korvel_test::LoggedLine& l_rLine : l_cLog.Lines())
    if (l_rLine.level <= wxLOG_Warning) l_vWarnings.push_back(l_rLine.text);
  EXPECT_EQ(l_vWarnings, std::vector<std::string>{});
  EXPECT_TRUE(l_cLog.Contains(" All Nodes have unique names.\n"));
  EXPECT_TRUE(l_cLog.Contains(" No errors found. \n"));
}

INSTANTIATE_TEST_SUITE_P(ColouredClasses, FreshNetCheckTest,
                         ::testing::Values("Colored Petri Net", "Colored Extended Petri Net",
                                           "Colored Stochastic Petri Net", "Colored Continuous Petri Net",
                                           "Colored Hybrid Petri Net"),
                         [](const auto& p_info) {
                           std::string l_s = p_info.param.substr(8);
                           l_s.erase(std::remove(l_s.begin(), l_s.end(), ' '), l_s.end());
                           return l_s;
                         });

}  // namespace
