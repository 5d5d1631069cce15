// "Check Net" on a fault tree drawn in the running program: a sound tree has no errors; a cycle
// of gates and a gate without input are each named as errors and the summary says that errors
// were found; an event that does not lead to the top event is named in a warning.
#include <gtest/gtest.h>

#include <string>

#include "DialogAnswers.h"
#include "FaultTreeEditFixture.h"
#include "GuiFixtures.h"
#include "LogCapture.h"
#include "kr_core/kr_defines.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/dialogs/KR_DLG_CheckNet.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"

namespace {

class FaultTreeCheck : public FaultTreeEditTest {
 protected:
  // Check Net from the view's menu, its dialog confirmed; the log of the check.
  std::string Check() {
    korvel_test::LogCapture l_cLog;
    korvel_test::PushDialogAction([](wxDialog* p_pcDialog) {
      EXPECT_NE(dynamic_cast<KR_DLG_CheckNet*>(p_pcDialog), nullptr);
      wxCommandEvent l_cPress(wxEVT_BUTTON, wxID_OK);
      l_cPress.SetEventObject(p_pcDialog);
      p_pcDialog->ProcessWindowEvent(l_cPress);
    });
    EXPECT_TRUE(gui_test::ChooseMenuEntry(m_pcView->GetChildframe(), KR_ID_CHECK_NET));
    std::string l_sText;
    for (const korvel_test::LoggedLine& l_rLine : l_cLog.Lines()) l_sText += l_rLine.text + "\n";
    return l_sText;
  }
};

}  // namespace

TEST_F(FaultTreeCheck, NamesCyclesGatesWithoutInputAndEventsBesideTheTree) {
  SetUpTree(KR_DS_FAULTTREE_CLASS);
  KR_DS_Node* l_pcOr = Gate(wxT("OR"), {Leaf(1), Leaf(2)});
  Top(l_pcOr);
  std::string l_sLog = Check();
  EXPECT_NE(l_sLog.find(" No errors found. \n"), std::string::npos) << l_sLog;
  EXPECT_EQ(l_sLog.find("does not lead"), std::string::npos) << l_sLog;

  // A spare basic event that feeds nothing: a warning, no error.
  Leaf(5);
  l_sLog = Check();
  EXPECT_NE(l_sLog.find(" No errors found. \n"), std::string::npos) << l_sLog;
  EXPECT_NE(l_sLog.find("does not lead to the top event; the analyses leave it out."), std::string::npos) << l_sLog;

  // OR feeding AND feeding OR, beside the tree; a negation without input under the top's OR.
  KR_DS_Node* l_pcCycleOr = Gate(wxT("OR"), {Leaf(3)});
  KR_DS_Node* l_pcAnd = Gate(wxT("AND"), {l_pcCycleOr, Leaf(4)});
  ASSERT_TRUE(Edge(l_pcAnd, l_pcCycleOr));
  KR_DS_Node* l_pcNeg = Gate(wxT("NEG"), {});
  ASSERT_TRUE(Edge(l_pcNeg, l_pcOr));
  l_sLog = Check();
  for (const char* l_pchFault : {"form a cycle; the fault tree can not be analysed.",
                                 "has no input; the fault tree can not be analysed.",
                                 "does not lead to the top event; the analyses leave it out.",
                                 " Errors found. \n"})
    EXPECT_NE(l_sLog.find(l_pchFault), std::string::npos) << l_pchFault << " in\n" << l_sLog;
  EXPECT_EQ(l_sLog.find("No errors found"), std::string::npos);
}
