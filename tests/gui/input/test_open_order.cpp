// Nets that fail to open as the user meets them, with the toolkit's idle handling running as
// in its event loop: the main window is on the screen before any message box over it, and no
// check of the toolkit fails (a failed check fails the test).
#include <wx/filefn.h>

#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "GuiFixtures.h"
#include "InputFixture.h"
#include "RealInput.h"
#include "TestPaths.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

namespace {

class OpenOrderTest : public InputTest {
 protected:
  // Files that hold no net: empty, binary, and a file that is missing.
  std::vector<std::string> BadFiles() {
    const std::string l_sEmpty = m_cDir.file("empty.pn");
    korvel_test::WriteFile(l_sEmpty, "");
    const std::string l_sBinary = m_cDir.file("binary.pn");
    korvel_test::WriteFile(l_sBinary, std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 18));
    return {l_sEmpty, l_sBinary, m_cDir.file("missing.pn")};
  }
};

TEST_F(OpenOrderTest, TheMainWindowIsOnTheScreenBeforeTheBoxOfAFileThatDoesNotOpen) {
  for (const std::string& l_sBad : BadFiles()) {
    SCOPED_TRACE(l_sBad);
    std::vector<bool> l_vFrameViewable;
    korvel_test::WatchShownDialogs([&](const korvel_test::ShownDialog&) {
      l_vFrameViewable.push_back(Viewable(KR_GUI_Mainframe::GetMainframe()));
      // The box's own event loop runs the toolkit's idle time.
      korvel_test::SettleInput();
    });
    ASSERT_TRUE(Start({CopyExample("producer_consumer.pn"), l_sBad}));
    korvel_test::SettleInput();
    korvel_test::WatchShownDialogs(nullptr);
    EXPECT_EQ(l_vFrameViewable, std::vector<bool>{true});
    EXPECT_EQ(Docs().size(), 1u);
    korvel_test::TakeShownDialogs();
    Stop();
  }
}

TEST_F(OpenOrderTest, FileOpenOfAFileThatDoesNotOpenBesideAnOpenNet) {
  OpenOnScreen("producer_consumer.pn");
  KR_GUI_Childframe* l_pcFrame = m_pcView->GetChildframe();
  for (const std::string& l_sBad : BadFiles()) {
    if (!wxFileExists(wxString::FromUTF8(l_sBad))) continue;
    SCOPED_TRACE(l_sBad);
    korvel_test::TakeShownDialogs();
    korvel_test::WatchShownDialogs([](const korvel_test::ShownDialog&) { korvel_test::SettleInput(); });
    korvel_test::PushFileAnswer(l_sBad);
    EXPECT_TRUE(gui_test::ChooseMenuEntry(l_pcFrame, wxID_OPEN));
    korvel_test::SettleInput();
    korvel_test::WatchShownDialogs(nullptr);
    std::vector<std::string> l_vTitles;
    for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
      if (l_rShown.title != "Open File") l_vTitles.push_back(l_rShown.title);
    EXPECT_EQ(l_vTitles, std::vector<std::string>{"Error while opening"});
    EXPECT_EQ(Docs().size(), 1u);
    // The open net's window keeps its menus.
    EXPECT_EQ(KR_GUI_Mainframe::GetMainframe()->GetActiveChildframe(), l_pcFrame);
    ASSERT_NE(l_pcFrame->GetMenuBar(), nullptr);
    EXPECT_NE(l_pcFrame->GetMenuBar()->FindMenu(wxT("Elements")), wxNOT_FOUND);
  }
}

}  // namespace
