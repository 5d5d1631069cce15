// The program's log: routine lines never come up in message boxes.
#include <gtest/gtest.h>
#include <wx/apptrait.h>
#include <wx/log.h>

#include "DialogAnswers.h"
#include "DocumentFixture.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

class ShellLogTest : public DocumentTest {
 protected:
  // The program's own log target, as the toolkit makes it on first use, while the test runs.
  void UseProgramLogTarget() {
    m_pcApp = std::make_unique<Korvel>();
    wxLog* l_pcTarget = m_pcApp->GetTraits()->CreateLogTarget();
    Drop();
    m_pcPrevious = wxLog::SetActiveTarget(l_pcTarget);
    m_pcOwnTarget.reset(l_pcTarget);
  }
  void TearDown() override {
    DocumentTest::TearDown();
    if (m_pcOwnTarget) wxLog::SetActiveTarget(m_pcPrevious);
    m_pcOwnTarget.reset();
  }

 private:
  wxLog* m_pcPrevious = nullptr;
  std::unique_ptr<wxLog> m_pcOwnTarget;
};

// The toolkit's file chooser cannot be handed a path without showing it, so the net is
// opened from the File menu's list of recent files, through the same document opening.
TEST_F(ShellLogTest, OpeningANetThroughTheFileMenuShowsNoMessageBox) {
  const std::string l_sNet = CopyExample("mutual_exclusion.pn");
  UseProgramLogTarget();
  // Before the main frame: a routine line is written, not shown in a box.
  wxLogMessage("routine line before the main frame");
  wxLog::FlushActive();
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());

  ASSERT_TRUE(Start({}));
  Settle();
  korvel_test::TakeShownDialogs();
  m_pcApp->GetDocmanager()->AddFileToHistory(wxString::FromUTF8(l_sNet));
  wxCommandEvent l_cOpen(wxEVT_MENU, wxID_FILE1);
  m_pcApp->GetMainframe()->ProcessWindowEvent(l_cOpen);
  wxLog::FlushActive();
  Settle();
  EXPECT_EQ(1u, Docs().size());
  for (const auto& l_rShown : korvel_test::TakeShownDialogs())
    ADD_FAILURE() << "a box was shown: " << l_rShown.title << ": " << l_rShown.message;
}
