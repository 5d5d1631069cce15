// Page Setup, Print and Print Preview from the File menus of the main frame and a net's window:
// the preview shows the net, printing to a PDF file through the system's print dialog makes a
// file that a PDF reader accepts and that holds the net's names, and a net wider than the page
// is scaled to fit rather than cut.
#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/filefn.h>
#include <wx/print.h>

#include <cstdio>

#include "DialogAnswers.h"
#include "GuiFixtures.h"
#include "LogCapture.h"
#include "ScreenGrab.h"
#include "ViewFixture.h"
#include "WaitUntil.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

namespace {

// What a command prints on its standard output; empty when it fails.
std::string Output(const std::string& p_sCommand) {
  std::string l_sText;
  FILE* l_pcPipe = popen((p_sCommand + " 2>/dev/null").c_str(), "r");
  if (!l_pcPipe) return l_sText;
  char l_aBuffer[4096];
  size_t l_nRead;
  while ((l_nRead = fread(l_aBuffer, 1, sizeof l_aBuffer, l_pcPipe)) > 0) l_sText.append(l_aBuffer, l_nRead);
  return pclose(l_pcPipe) == 0 ? l_sText : std::string();
}

class ShellPrintTest : public ViewTest {
 protected:
  void TearDown() override {
    for (wxWindow* l_pcWindow : wxTopLevelWindows)
      if (dynamic_cast<wxPreviewFrame*>(l_pcWindow)) l_pcWindow->Close(true);
    Settle();
    ViewTest::TearDown();
  }

  KR_GUI_Childframe* Child() { return m_pcView->GetChildframe(); }
  KR_GM_Docmanager* Manager() { return m_pcApp->GetDocmanager(); }

  // Prints the active net through File/Print of its window into a PDF file; the file's text as
  // a PDF reader extracts it, empty when the reader refuses the file.
  std::string PrintToPdf(const std::string& p_sName) {
    const std::string l_sPdf = m_cDir.file(p_sName);
    korvel_test::PrintToPdfFile(Manager()->GetPrintData(), l_sPdf);
    korvel_test::PushPrintAnswer(wxID_OK);
    EXPECT_TRUE(gui_test::ChooseMenuEntry(Child(), wxID_PRINT));
    EXPECT_FALSE(korvel_test::PrintAnswersPending());
    // The printer writes the file while the program waits for events.
    korvel_test::WaitUntil([&] { return !Output("pdfinfo '" + l_sPdf + "'").empty(); }, korvel_test::WAIT_BOUND,
                           "the printer to write a PDF file that the reader takes");
    m_sInfo = Output("pdfinfo '" + l_sPdf + "'");
    EXPECT_TRUE(::testing::internal::RE::PartialMatch(m_sInfo, "Pages: +1\n")) << m_sInfo;
    // Kept beside the screenshots, to be looked at.
    wxCopyFile(wxString::FromUTF8(l_sPdf), wxString::FromUTF8("shell_print_" + p_sName));
    return Output("pdftotext '" + l_sPdf + "' -");
  }

  // What the PDF reader said of the last file printed.
  std::string m_sInfo;

  wxPreviewFrame* PreviewFrame() {
    for (wxWindow* l_pcWindow : wxTopLevelWindows)
      if (auto* l_pcFrame = dynamic_cast<wxPreviewFrame*>(l_pcWindow)) return l_pcFrame;
    return nullptr;
  }
};

}  // namespace

TEST_F(ShellPrintTest, BothFileMenusOfferPageSetupPrintAndPreview) {
  Open("mutual_exclusion.pn");
  for (wxFrame* l_pcFrame : {static_cast<wxFrame*>(m_pcApp->GetMainframe()), static_cast<wxFrame*>(Child())}) {
    SCOPED_TRACE(l_pcFrame->GetTitle().utf8_string());
    wxMenu* l_pcFile = l_pcFrame->GetMenuBar()->GetMenu(0);
    std::vector<std::string> l_vLabels;
    for (int l_nId : {wxID_PAGE_SETUP, wxID_PRINT, wxID_PREVIEW}) {
      wxMenuItem* l_pcItem = l_pcFile->FindItem(l_nId);
      ASSERT_NE(nullptr, l_pcItem);
      l_vLabels.push_back(l_pcItem->GetItemLabel().utf8_string());
    }
    EXPECT_EQ((std::vector<std::string>{"Page Setup...\tShift+Ctrl+P", "&Print...\tCtrl+P", "Print Preview..."}),
              l_vLabels);
  }
}

TEST_F(ShellPrintTest, ScreenshotOfThePreviewShowsTheNet) {
  Open("mutual_exclusion.pn");
  ASSERT_TRUE(gui_test::ChooseMenuEntry(Child(), wxID_PREVIEW));
  Settle();
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
  wxPreviewFrame* l_pcFrame = PreviewFrame();
  ASSERT_NE(nullptr, l_pcFrame);
  EXPECT_EQ("Print Preview", l_pcFrame->GetTitle().utf8_string());
  // The preview's buttons may make it wider.
  EXPECT_EQ(650, l_pcFrame->GetSize().GetHeight());
  l_pcFrame->Raise();
  Settle();
  wxImage l_cShot = korvel_test::GrabClient(l_pcFrame);
  EXPECT_TRUE(l_cShot.SaveFile(wxT("shell_print_preview.png"), wxBITMAP_TYPE_PNG));
  // The page is white; the net's places, transitions, arcs and names draw in further colours.
  const wxRect l_cPage(l_cShot.GetWidth() / 4, 80, l_cShot.GetWidth() / 2, l_cShot.GetHeight() / 3);
  EXPECT_GT(ColoursIn(l_cShot, l_cPage), 3u);
}

TEST_F(ShellPrintTest, PrintWritesAPdfFileWithTheNetsNames) {
  Open("mutual_exclusion.pn");
  const std::string l_sText = PrintToPdf("mutual_exclusion.pdf");
  for (const char* l_pchName : {"mutex", "idle1", "critical1", "idle2", "critical2", "enter1", "leave2"})
    EXPECT_NE(std::string::npos, l_sText.find(l_pchName)) << l_pchName << " in:\n" << l_sText;
}

TEST_F(ShellPrintTest, ANetWiderThanThePageIsScaledToFit) {
  Open();
  struct Place {
    double x;
    const char* name;
  } l_aPlaces[] = {{200, "westmost"}, {3000, "middle"}, {6000, "eastmost"}};
  for (const Place& l_rPlace : l_aPlaces) {
    KR_Graphic* l_pcGraphic = ClickNode(wxT("Place"), l_rPlace.x, 300);
    ASSERT_NE(nullptr, l_pcGraphic);
    auto* l_pcNode = dynamic_cast<KR_DS_Node*>(l_pcGraphic->GetParent());
    ASSERT_NE(nullptr, l_pcNode);
    KR_DS_Attribute* l_pcName = l_pcNode->GetAttribute(wxT("Name"));
    l_pcName->SetValueString(wxString::FromUTF8(l_rPlace.name), true);
    l_pcName->SetShow(true);
    l_pcName->Update(true);
  }
  const std::string l_sText = PrintToPdf("wide.pdf");
  for (const Place& l_rPlace : l_aPlaces)
    EXPECT_NE(std::string::npos, l_sText.find(l_rPlace.name)) << l_rPlace.name << " in:\n" << l_sText;
}

TEST_F(ShellPrintTest, CancelledPrintWritesNothing) {
  Open("mutual_exclusion.pn");
  const std::string l_sPdf = m_cDir.file("cancelled.pdf");
  korvel_test::PrintToPdfFile(Manager()->GetPrintData(), l_sPdf);
  korvel_test::PushPrintAnswer(wxID_CANCEL);
  ASSERT_TRUE(gui_test::ChooseMenuEntry(Child(), wxID_PRINT));
  Settle();
  EXPECT_FALSE(wxFileExists(wxString::FromUTF8(l_sPdf)));
}

TEST_F(ShellPrintTest, PageSetupKeepsItsAnswerForPrinting) {
  Open("mutual_exclusion.pn");
  // The page turned to landscape earlier in the run stays so through Page Setup and is printed.
  Manager()->GetPrintData().SetOrientation(wxLANDSCAPE);
  korvel_test::PushDialogAnswer(wxID_OK);
  ASSERT_TRUE(gui_test::ChooseMenuEntry(Child(), wxID_PAGE_SETUP));
  EXPECT_EQ(1u, korvel_test::TakeShownDialogs().size());
  EXPECT_EQ(wxLANDSCAPE, Manager()->GetPageSetupData().GetPrintData().GetOrientation());
  EXPECT_NE(std::string::npos, PrintToPdf("landscape.pdf").find("mutex"));
  EXPECT_TRUE(::testing::internal::RE::PartialMatch(m_sInfo, "Page size: +841.89 x 595.276")) << m_sInfo;
}

TEST_F(ShellPrintTest, APrinterThatFailsIsReported) {
  Open("mutual_exclusion.pn");
  const std::string l_sPdf = m_cDir.file("no such folder/net.pdf");
  korvel_test::PrintToPdfFile(Manager()->GetPrintData(), l_sPdf);
  korvel_test::LogCapture l_cLog;
  korvel_test::PushPrintAnswer(wxID_OK);
  ASSERT_TRUE(gui_test::ChooseMenuEntry(Child(), wxID_PRINT));
  Settle();
  EXPECT_EQ(wxPRINTER_ERROR, wxPrinter::GetLastError());
  bool l_bError = false;
  for (const korvel_test::LoggedLine& l_rLine : l_cLog.Lines())
    l_bError = l_bError || (l_rLine.level == wxLOG_Error && l_rLine.text.find("printing") != std::string::npos);
  EXPECT_TRUE(l_bError);
  EXPECT_FALSE(wxFileExists(wxString::FromUTF8(l_sPdf)));
}

TEST_F(ShellPrintTest, WithoutANetOnlyPageSetupIsOffered) {
  ASSERT_TRUE(Start({}));
  wxFrame* l_pcFrame = m_pcApp->GetMainframe();
  Settle();
  std::vector<bool> l_vEnabled;
  for (int l_nId : {wxID_PAGE_SETUP, wxID_PRINT, wxID_PREVIEW}) {
    wxMenuItem* l_pcItem = gui_test::OpenMenuAt(l_pcFrame, l_nId);
    ASSERT_NE(nullptr, l_pcItem);
    l_vEnabled.push_back(l_pcItem->IsEnabled());
  }
  EXPECT_EQ((std::vector<bool>{true, false, false}), l_vEnabled);
  // Set up without a net's window to stand on.
  ASSERT_TRUE(gui_test::ChooseMenuEntry(l_pcFrame, wxID_PAGE_SETUP));
  EXPECT_EQ(1u, korvel_test::TakeShownDialogs().size());
}
