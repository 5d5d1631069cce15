// Help/Help opens Korvel's own help book from the data folder; a missing book is reported.
#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpdata.h>
#include <wx/html/helpwnd.h>
#include <wx/stdpaths.h>

#include <filesystem>

#include "DialogAnswers.h"
#include "DocumentFixture.h"
#include "ScreenGrab.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

namespace {

// Points the standard paths at a prefix inside the test's folder, starts the application and sends
// it the Help command. The prefix is set before Start in both tests, and the result is read from
// the help controller's window or from the dialogs recorded meanwhile. The standard paths object
// is shared by the whole process, so TearDown has to reset the prefix after the application has
// been taken down.
class ShellHelpTest : public DocumentTest {
 protected:
  // The data folder of a program installed under the test's folder.
  void InstallUnder(const std::string& p_sPrefix) {
    Paths().SetInstallPrefix(wxString::FromUTF8(p_sPrefix));
  }
  void TearDown() override {
    DocumentTest::TearDown();
    Paths().SetInstallPrefix(wxEmptyString);
  }
  // The cast is needed because Get returns the base class, which has no SetInstallPrefix.
  static wxStandardPaths& Paths() { return static_cast<wxStandardPaths&>(wxStandardPaths::Get()); }

  void PressHelp() {
    wxCommandEvent l_cHelp(wxEVT_MENU, wxID_HELP);
    m_pcApp->GetMainframe()->ProcessWindowEvent(l_cHelp);
    Settle();
  }
};

}  // namespace

TEST_F(ShellHelpTest, HelpShowsTheContentsOfTheInstalledBookByScreenshot) {
  // The book as the build installs it: "help" in the data folder.
  const std::string l_sData = m_cDir.path() + "/share/Korvel";
  std::filesystem::create_directories(l_sData);
  // Copying a folder onto an existing one copies its contents, not the folder itself, so the
  // book's files land directly in share/Korvel.
  std::filesystem::copy(korvel_test::SourceDir() + "/help", l_sData, std::filesystem::copy_options::recursive);
  InstallUnder(m_cDir.path());
  ASSERT_TRUE(Start({}));
  KR_GUI_Mainframe* l_pcFrame = m_pcApp->GetMainframe();
  // The base is a file path without its extension, not a folder: for this book the file is
  // help.hhp beside it.
  EXPECT_EQ(wxString::FromUTF8(l_sData + "/help"), KR_GUI_Mainframe::HelpBookBase());
  wxHtmlHelpController* l_pcHelp = l_pcFrame->GetHelpController();
  ASSERT_NE(nullptr, l_pcHelp);

  PressHelp();
  // A book that could not be found would have been reported in a dialog.
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
  ASSERT_NE(nullptr, l_pcHelp->GetFrame());
  EXPECT_TRUE(l_pcHelp->GetFrame()->IsShown());
  wxHtmlHelpData* l_pcData = l_pcHelp->GetHelpWindow()->GetData();
  // Pressing Help must register the book once, or its contents would be listed twice.
  ASSERT_EQ(1u, l_pcData->GetBookRecArray().size());
  EXPECT_EQ(wxT("Korvel Help"), l_pcData->GetBookRecArray()[0].GetTitle());
  EXPECT_EQ(wxT("index.html"), l_pcData->GetBookRecArray()[0].GetStart());
  std::vector<std::string> l_vContents;
  const wxHtmlHelpDataItems& l_rItems = l_pcData->GetContentsArray();
  // The contents array is flat and in book order, so comparing whole vectors also catches a page
  // that is missing, added or moved.
  for (size_t l_n = 0; l_n < l_rItems.size(); ++l_n) l_vContents.push_back(l_rItems[l_n].name.utf8_string());
  // The book itself, then its pages.
  EXPECT_EQ((std::vector<std::string>{"Korvel Help", "Your first net", "Introduction", "The main window", "Net classes",
                                      "Drawing and editing a net", "Hierarchical nets", "Net files and their bounds",
                                      "Token games", "Stochastic, continuous and hybrid simulation",
                                      "Coloured nets and unfolding", "Fault trees", "Net interaction",
                                      "Steering a simulation", "Exporting nets", "Importing nets and values",
                                      "The report", "Preferences"}),
            l_vContents);
  // The contents page is the one shown.
  EXPECT_NE(wxNOT_FOUND, l_pcHelp->GetHelpWindow()->GetHtmlWindow()->GetOpenedPage().Find(wxT("index.html")));

  l_pcHelp->GetFrame()->SetSize(20, 20, 760, 520);
  l_pcHelp->GetFrame()->Raise();
  Settle();
  wxImage l_cShot = korvel_test::GrabClient(l_pcHelp->GetFrame());
  EXPECT_TRUE(l_cShot.SaveFile(wxT("shell_help.png"), wxBITMAP_TYPE_PNG));
  EXPECT_GT(ColoursIn(l_cShot, wxRect(0, 0, l_cShot.GetWidth(), l_cShot.GetHeight())), 3u);
}

TEST_F(ShellHelpTest, AMissingBookIsReported) {
  InstallUnder(m_cDir.path());
  ASSERT_TRUE(Start({}));
  EXPECT_FALSE(KR_GUI_Mainframe::HelpBookExists(KR_GUI_Mainframe::HelpBookBase()));
  // Discards dialogs left from the start, so that the count below covers only those raised by
  // Help.
  korvel_test::TakeShownDialogs();
  PressHelp();
  std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(1u, l_vShown.size());
  EXPECT_EQ("Help", l_vShown[0].title);
  // Position 0 means that the message begins with this sentence; the path searched for may follow
  // anywhere.
  EXPECT_EQ(0u, l_vShown[0].message.find("The help book was not found.")) << l_vShown[0].message;
  EXPECT_NE(std::string::npos, l_vShown[0].message.find(m_cDir.path() + "/share/Korvel/help.hhp"));
}
