// The boxes and questions of an export open above the window the user is in, as the window
// manager stacks them: the question of an SBML Level 1 export above the export's dialog and its
// progress window, the box that ends a view's CSV export above the view's window. Each has the
// keys: Return typed into the focused window answers it. Where windows are stacked is asked of
// the X server.
#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/display.h>
#include <wx/radiobut.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "GuiFixtures.h"
#include "InputFixture.h"
#include "RealInput.h"
#include "ServerView.h"
#include "SimulationInput.h"
#include "TestPaths.h"
#include "export/KR_DLG_ExportProperties.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"

namespace {

using korvel_test::AnswerTheNextBoxByKey;
using korvel_test::BoxSeen;

class BoxesAboveTest : public SimulationInputTest {
 protected:
  void TearDown() override {
    DestroySimulationWindows();
    SimulationInputTest::TearDown();
  }
};

// The arcs of these kinds in the net file.
size_t ArcsOfKinds(const std::string& p_sPath, const std::vector<std::string>& p_vKinds) {
  const std::string l_sText = korvel_test::ReadFile(p_sPath);
  size_t l_nArcs = 0;
  for (const std::string& l_sKind : p_vKinds) {
    std::smatch l_cMatch;
    if (std::regex_search(l_sText, l_cMatch, std::regex("<edgeclass count=\"([0-9]+)\" name=\"" + l_sKind + "\"")))
      l_nArcs += std::stoul(l_cMatch[1]);
  }
  return l_nArcs;
}

}  // namespace

// The net with a read, an inhibitor and an equal arc exported to SBML Level 1 through File/Export
// (Ctrl+Shift+E typed into the net window), the level and OK clicked in the dialog: the question
// that SBML Level 1 has no place for these arcs opens above every window, the dialog and the
// progress window among them, and counts each arc; Return answers Yes and the file is written.
TEST_F(BoxesAboveTest, TheSbmlLevelOneQuestionIsAboveTheExportDialogAndCountsEachArc) {
  ASSERT_NO_FATAL_FAILURE(OpenOnScreen("archived_requests.xpn"));
  CloseLogWindow();
  const size_t l_nArcs = ArcsOfKinds(CopyExample("archived_requests.xpn", "arcs_of_the_net.xpn"),
                                     {"Read Edge", "Inhibitor Edge", "Equal Edge"});
  ASSERT_EQ(3u, l_nArcs);
  const std::string l_sFile = m_cDir.file("level_one");
  korvel_test::TakeShownDialogs();
  BoxSeen l_cSeen;
  bool l_bDialog = false;
  korvel_test::PushDialogAction([&](wxDialog* p_pcShown) {
    auto* l_pcDialog = dynamic_cast<KR_DLG_ExportProperties*>(p_pcShown);
    ASSERT_NE(nullptr, l_pcDialog) << p_pcShown->GetTitle();
    l_bDialog = true;
    ASSERT_TRUE(WaitUntilViewable(l_pcDialog));
    l_pcDialog->GetFilePicker()->SetPath(wxString::FromUTF8(l_sFile));
    wxRadioButton* l_pcLevel1 = gui_test::RadioOf(l_pcDialog, "SBML LEVEL1 V2");
    ASSERT_NE(nullptr, l_pcLevel1);
    // The level's page chosen by its tab.
    wxBookCtrlBase* l_pcBook = nullptr;
    for (wxWindow* l_pc = l_pcLevel1->GetParent(); l_pc && !l_pcBook; l_pc = l_pc->GetParent())
      l_pcBook = dynamic_cast<wxBookCtrlBase*>(l_pc);
    ASSERT_NE(nullptr, l_pcBook);
    for (size_t l_nPage = 0; l_nPage < l_pcBook->GetPageCount(); ++l_nPage)
      if (l_pcBook->GetPageText(l_nPage) == wxT("SBML LEVELS")) l_pcBook->SetSelection(l_nPage);
    ASSERT_TRUE(WaitUntilViewable(l_pcLevel1));
    ClickOn(l_pcLevel1);
    korvel_test::SettleInput();
    ASSERT_TRUE(l_pcLevel1->GetValue());
    AnswerTheNextBoxByKey(l_cSeen);
    ClickButton(l_pcDialog, wxID_OK);
    korvel_test::SettleInput();
    if (l_pcDialog->IsModal()) {
      ADD_FAILURE() << "the export dialog stayed open after OK";
      l_pcDialog->EndModal(wxID_CANCEL);
    }
  });
  korvel_test::PushMultiChoiceAnswer({"Export to SBML"});
  korvel_test::ClickAt(m_pcCanvas, EmptySpot(0.5, 0.5));
  korvel_test::TypeKey('E', wxMOD_CONTROL | wxMOD_SHIFT);
  korvel_test::SettleInput();
  ASSERT_TRUE(l_bDialog);
  std::vector<korvel_test::ShownDialog> l_vShown;
  for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
    if (l_rShown.message.find("Creating the SBML file") != std::string::npos) l_vShown.push_back(l_rShown);
  ASSERT_EQ(1u, l_vShown.size());
  EXPECT_NE(std::string::npos, l_vShown[0].message.find(std::to_string(l_nArcs) + " parts of the net cannot be written"))
      << l_vShown[0].message;
  EXPECT_TRUE(l_cSeen.shown);
  EXPECT_TRUE(l_cSeen.above) << l_cSeen.stack;
  EXPECT_TRUE(l_cSeen.topmost) << l_cSeen.stack;
  EXPECT_TRUE(l_cSeen.hasKeys) << l_cSeen.stack;
  EXPECT_TRUE(l_cSeen.closedByKey);
  // It belongs to the export's dialog, whose progress window may go at any moment.
  EXPECT_EQ("Export Properties", l_cSeen.owner) << l_cSeen.stack;
  EXPECT_TRUE(wxFileExists(wxString::FromUTF8(l_sFile + ".xml")));
  Stop();
  Drop();
}

// A continuous run of the enzyme example (F6), its "Default View" opened and its curves exported
// by the view window's "CSV Export": the box that tells what was exported opens above the view's
// window and has the keys; once Return answered it, the view's own Export works again.
TEST_F(BoxesAboveTest, TheBoxOfAViewsCsvExportIsAboveTheViewsWindow) {
  ASSERT_NO_FATAL_FAILURE(OpenOnScreen("enzyme_reaction.cpn"));
  CloseLogWindow();
  KR_DLG_Simulation* l_pcDialog = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenByKey(Way::Plain, &l_pcDialog));
  ASSERT_NO_FATAL_FAILURE(Simulate(l_pcDialog));
  KR_DLG_ViewerWindow* l_pcWindow = OpenDefaultView(l_pcDialog);
  ASSERT_NE(nullptr, l_pcWindow);
  ASSERT_EQ(l_pcWindow->GetExportChoice()->GetStringSelection(), wxT("CSV Export"));
  korvel_test::TakeShownDialogs();
  for (int l_nExport = 1; l_nExport <= 2; ++l_nExport) {
    SCOPED_TRACE(l_nExport);
    const std::string l_sFile = m_cDir.file("view" + std::to_string(l_nExport) + ".csv");
    BoxSeen l_cSeen;
    QueueFile(l_sFile);
    AnswerTheNextBoxByKey(l_cSeen);
    ClickButton(l_pcWindow, KR_ID_VIEWERWINDOW_EXPORT);
    ASSERT_TRUE(Until([&] { return wxFileExists(wxString::FromUTF8(l_sFile)); })) << l_sFile;
    korvel_test::SettleInput();
    std::vector<korvel_test::ShownDialog> l_vBoxes;
    for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
      if (l_rShown.title == "Export Information") l_vBoxes.push_back(l_rShown);
    ASSERT_EQ(1u, l_vBoxes.size());
    EXPECT_NE(std::string::npos, l_vBoxes[0].message.find(l_sFile)) << l_vBoxes[0].message;
    EXPECT_TRUE(l_cSeen.shown);
    EXPECT_TRUE(l_cSeen.above) << l_cSeen.stack;
    EXPECT_TRUE(l_cSeen.topmost) << l_cSeen.stack;
    EXPECT_TRUE(l_cSeen.hasKeys) << l_cSeen.stack;
    EXPECT_TRUE(l_cSeen.closedByKey);
    EXPECT_EQ(l_pcWindow->GetLabel().utf8_string(), l_cSeen.owner) << l_cSeen.stack;
  }
  // The view's window, closed as by its title bar's close box, leaves the dialog's Close free.
  l_pcWindow->Close();
  korvel_test::SettleInput();
  ASSERT_NO_FATAL_FAILURE(CloseDialog(l_pcDialog));
  korvel_test::TakeShownDialogs();
  Stop();
  Drop();
}

// The report of the example with the most files, written twice through File/Export without a
// PDF: the second time the question whether to replace its files stands whole on the screen,
// its buttons with it, taking less than half of its height, and Return answers it (No, which
// keeps the files).
TEST_F(BoxesAboveTest, TheReportsOverwriteQuestionStandsWholeOnTheScreen) {
  ASSERT_NO_FATAL_FAILURE(OpenOnScreen("two_tanks.colhpn"));
  CloseLogWindow();
  const std::string l_sMain = m_cDir.file("two_tanks_report.tex");
  auto l_fExport = [&](const std::function<void()>& p_fBeforeOk) {
    korvel_test::PushDialogAction([&](wxDialog* p_pcShown) {
      auto* l_pcDialog = dynamic_cast<KR_DLG_ExportProperties*>(p_pcShown);
      ASSERT_NE(nullptr, l_pcDialog) << p_pcShown->GetTitle();
      ASSERT_TRUE(WaitUntilViewable(l_pcDialog));
      l_pcDialog->GetFilePicker()->SetPath(wxString::FromUTF8(l_sMain));
      wxCheckBox* l_pcPdf = nullptr;
      std::function<void(wxWindow*)> l_fFind = [&](wxWindow* p_pcWindow) {
        if (auto* l_pcBox = dynamic_cast<wxCheckBox*>(p_pcWindow))
          if (l_pcBox->GetLabel() == wxT("Generate PDF Report")) l_pcPdf = l_pcBox;
        for (wxWindow* l_pcChild : p_pcWindow->GetChildren()) l_fFind(l_pcChild);
      };
      l_fFind(l_pcDialog);
      ASSERT_NE(nullptr, l_pcPdf);
      l_pcPdf->SetValue(false);
      wxCommandEvent l_cPdf(wxEVT_CHECKBOX, l_pcPdf->GetId());
      l_cPdf.SetEventObject(l_pcPdf);
      l_cPdf.SetInt(0);
      l_pcPdf->ProcessWindowEvent(l_cPdf);
      if (p_fBeforeOk) p_fBeforeOk();
      ClickButton(l_pcDialog, wxID_OK);
      korvel_test::SettleInput();
      if (l_pcDialog->IsModal()) l_pcDialog->EndModal(wxID_CANCEL);
    });
    korvel_test::PushMultiChoiceAnswer({"Export to Report"});
    korvel_test::ClickAt(m_pcCanvas, EmptySpot(0.5, 0.5));
    korvel_test::TypeKey('E', wxMOD_CONTROL | wxMOD_SHIFT);
    korvel_test::SettleInput();
  };
  korvel_test::TakeShownDialogs();
  l_fExport(nullptr);
  ASSERT_TRUE(wxFileExists(wxString::FromUTF8(l_sMain)));
  const std::string l_sBefore = korvel_test::ReadFile(l_sMain);
  korvel_test::TakeShownDialogs();
  wxRect l_cBox;
  bool l_bAnswered = false;
  l_fExport([&] {
    korvel_test::PushDialogAction([&](wxDialog* p_pcBox) {
      korvel_test::SettleInput();
      korvel_test::Server l_cServer;
      l_cBox = l_cServer.RectOf(l_cServer.FrameOf(p_pcBox->m_widget));
      const gulong l_nHandler = g_signal_connect(
          p_pcBox->m_widget, "response", G_CALLBACK(+[](GtkDialog*, gint, gpointer p_pAnswered) {
            *static_cast<bool*>(p_pAnswered) = true;
          }),
          &l_bAnswered);
      korvel_test::TypeKey(WXK_RETURN);
      korvel_test::SettleInput();
      g_signal_handler_disconnect(p_pcBox->m_widget, l_nHandler);
      if (!l_bAnswered) korvel_test::AnswerMessageDialog(p_pcBox, wxID_NO);
    });
  });
  std::vector<korvel_test::ShownDialog> l_vQuestions;
  for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
    if (l_rShown.title == "Overwrite?") l_vQuestions.push_back(l_rShown);
  ASSERT_EQ(1u, l_vQuestions.size());
  EXPECT_NE(std::string::npos, l_vQuestions[0].message.find("These 37 files exist")) << l_vQuestions[0].message;
  const wxRect l_cScreen = wxDisplay(0u).GetGeometry();
  EXPECT_FALSE(l_cBox.IsEmpty());
  EXPECT_TRUE(l_cScreen.Contains(l_cBox)) << l_cBox.x << "," << l_cBox.y << " " << l_cBox.width << "x" << l_cBox.height
                                          << " on " << l_cScreen.width << "x" << l_cScreen.height;
  // Within half of this screen's height, so that it stands whole on a smaller screen or in a
  // larger font as well: a line for each file would take most of this screen.
  EXPECT_LT(l_cBox.height, l_cScreen.height / 2) << l_vQuestions[0].message;
  EXPECT_TRUE(l_bAnswered);
  EXPECT_EQ(l_sBefore, korvel_test::ReadFile(l_sMain));
  Stop();
  Drop();
}
