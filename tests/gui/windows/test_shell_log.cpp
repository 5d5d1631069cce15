// The program's log: routine lines never come up in message boxes, before and after the main
// frame's log window exists.
#include <gtest/gtest.h>
#include <wx/apptrait.h>
#include <wx/log.h>
#include <wx/textctrl.h>

#include "DialogAnswers.h"
#include "DocumentFixture.h"
#include "kr_core/kr_utilities.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/windows/KR_GUI_LogWindow.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

namespace {

}  // namespace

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
  LogToWindow();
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

namespace {

bool LogFrameShown(KR_GUI_Mainframe* p_pcFrame) {
  KR_GUI_LogWindow* l_pcLog = p_pcFrame->GetExportLogWindow();
  return l_pcLog && l_pcLog->GetFrame() && l_pcLog->GetFrame()->IsShown();
}

// The pass of interface updates the toolkit makes when it is idle, for one of the frame's items.
void UpdatePass(KR_GUI_Mainframe* p_pcFrame) {
  wxUpdateUIEvent l_cUpdate(KR_ID_TOGGLE_LOG);
  l_cUpdate.SetEventObject(p_pcFrame);
  p_pcFrame->ProcessWindowEvent(l_cUpdate);
}

void Toggle(KR_GUI_Mainframe* p_pcFrame, int p_nId) {
  wxCommandEvent l_cToggle(wxEVT_MENU, p_nId);
  l_cToggle.SetEventObject(p_pcFrame);
  p_pcFrame->ProcessWindowEvent(l_cToggle);
}

std::string LogText(KR_GUI_Mainframe* p_pcFrame) {
  wxFrame* l_pcLogFrame = p_pcFrame->GetExportLogWindow()->GetFrame();
  for (wxWindow* l_pcChild : l_pcLogFrame->GetChildren())
    if (auto* l_pcText = dynamic_cast<wxTextCtrl*>(l_pcChild)) return l_pcText->GetValue().utf8_string();
  return "";
}

}  // namespace

TEST_F(ShellLogTest, TheLogWindowCollectsTheLinesAndComesUpWhenTextArrives) {
  ASSERT_TRUE(Start({}));
  LogToWindow();
  KR_GUI_Mainframe* l_pcFrame = m_pcApp->GetMainframe();
  ASSERT_NE(nullptr, l_pcFrame->GetExportLogWindow());
  EXPECT_EQ(wxT("Log window"), l_pcFrame->GetExportLogWindow()->GetFrame()->GetTitle());
  Settle();
  wxLog::FlushActive();
  l_pcFrame->GetExportLogWindow()->Show(false);
  l_pcFrame->GetExportLogWindow()->SetPendingShow(false);
  UpdatePass(l_pcFrame);
  EXPECT_FALSE(LogFrameShown(l_pcFrame));

  // Debug lines stay out while verbose logging is off.
  wxLog::SetVerbose(false);
  KR_LOGDEBUG_(wxT("a debug line"));
  wxLog::FlushActive();
  UpdatePass(l_pcFrame);
  EXPECT_FALSE(LogFrameShown(l_pcFrame));

  // Every level reaches the window, a "%" literally.
  KR_LOGMESSAGE_(wxT("a routine line with %d in it"));
  KR_LOGWARNING_(wxT("a warning line"));
  KR_LOGERROR_(wxT("an error line"));
  wxLog::FlushActive();
  EXPECT_FALSE(LogFrameShown(l_pcFrame)) << "shown before the update pass";
  UpdatePass(l_pcFrame);
  EXPECT_TRUE(LogFrameShown(l_pcFrame));
  const std::string l_sText = LogText(l_pcFrame);
  EXPECT_NE(std::string::npos, l_sText.find("a routine line with %d in it")) << l_sText;
  EXPECT_NE(std::string::npos, l_sText.find("a warning line"));
  EXPECT_NE(std::string::npos, l_sText.find("an error line"));
  EXPECT_EQ(std::string::npos, l_sText.find("a debug line"));
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());

  // View/Toggle Log window hides and shows it; closing the frame only hides it, text kept.
  Toggle(l_pcFrame, KR_ID_TOGGLE_LOG);
  EXPECT_FALSE(LogFrameShown(l_pcFrame));
  Toggle(l_pcFrame, KR_ID_TOGGLE_LOG);
  EXPECT_TRUE(LogFrameShown(l_pcFrame));
  wxLog::FlushActive();
  l_pcFrame->GetExportLogWindow()->GetFrame()->Close();
  ASSERT_NE(nullptr, l_pcFrame->GetExportLogWindow()->GetFrame());
  EXPECT_FALSE(LogFrameShown(l_pcFrame));
  EXPECT_EQ(l_sText, LogText(l_pcFrame));
  KR_LOGMESSAGE_(wxT("one more line"));
  wxLog::FlushActive();
  UpdatePass(l_pcFrame);
  EXPECT_TRUE(LogFrameShown(l_pcFrame));
}

TEST_F(ShellLogTest, TheLogWindowKeepsItsGeometry) {
  ASSERT_TRUE(Start({}));
  wxFrame* l_pcLogFrame = m_pcApp->GetMainframe()->GetExportLogWindow()->GetFrame();
  l_pcLogFrame->SetSize(70, 80, 330, 210);
  Stop();
  EXPECT_NE(std::string::npos, OptionsText().find("70;80;330;210;0")) << OptionsText();

  ASSERT_TRUE(Start({}));
  l_pcLogFrame = m_pcApp->GetMainframe()->GetExportLogWindow()->GetFrame();
  EXPECT_EQ(wxRect(70, 80, 330, 210), l_pcLogFrame->GetRect());
}
