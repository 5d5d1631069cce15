// Results of the direct simulation dialog: the CSV export (its name, header, closing report and
// rows a CSV reader of its own takes back), loading a result table through "Load Data", the view
// window with its size, viewer type, disconnection and picture export, and a screenshot.
#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "ScreenGrab.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_gui/dialogs/simulation/KR_DLG_DShowAllModelView.h"
#include "kr_gui/dialogs/simulation/KR_DLG_DirSimulation.h"
#include "kr_gui/viewers/KR_DS_PlotViewer.h"
#include "krsim/Simulator.h"
#include "test_simdialog_fixture.h"

using korvel_test::Press;
using korvel_test::Captions;
using korvel_test::TakeShownDialogs;
using korvel_test::Texts;

namespace {

// A direct dialog that loads the places P1 .. P5 into its simulator and writes the simulator's
// rows, one line per output point, as its export.
class ExportingDialog : public korvel_test::TestSimDialogOn<KR_DLG_DirSimulation> {
 public:
  using TestSimDialogOn::TestSimDialogOn;
  // The place names must reach the simulator before the base class initialises it. OpenDialog
  // fills m_asPlaceNames only after the dialog has been shown, so they are copied afresh on each
  // call.
  bool InitializeSimulator() override {
    m_pcMainSimulator->SetPlaceNames(std::vector<wxString>(m_asPlaceNames.begin(), m_asPlaceNames.end()));
    return TestSimDialogOn::InitializeSimulator();
  }
  // Joins two sources: the selected curves say which matrix columns to write and in what order,
  // and the simulator's matrix supplies the values. OpenExportFile has to come first and
  // CloseExportFile afterwards. The time is the row index times 0.5, so three rows get 0, 0.5 and
  // 1.
  void DirectExportToCSV() override {
    std::vector<unsigned long> l_anColumns;
    for (const KR_DS_CsvCurve& l_cCurve : SelectExportCurves()) l_anColumns.push_back(l_cCurve.m_nPosition);
    const krsim::ResultMatrix l_aRows = m_pcMainSimulator->GetResultMatrix();
    for (size_t l_nRow = 0; l_nRow < l_aRows.size(); ++l_nRow)
      WriteExportRow(0.5 * double(l_nRow), l_aRows[l_nRow], l_anColumns);
  }
};

// Counts the pixels for which the test returns true. The test gets red, green and blue, each from
// 0 to 255, so callers state a colour as a range and tolerate blended edges.
template <class Test>
size_t CountPixels(const wxImage& p_cImage, Test p_fTest) {
  size_t l_nCount = 0;
  for (int l_nY = 0; l_nY < p_cImage.GetHeight(); ++l_nY)
    for (int l_nX = 0; l_nX < p_cImage.GetWidth(); ++l_nX)
      if (p_fTest(p_cImage.GetRed(l_nX, l_nY), p_cImage.GetGreen(l_nX, l_nY), p_cImage.GetBlue(l_nX, l_nY))) ++l_nCount;
  return l_nCount;
}

// Runs a command through the shell and returns what it wrote to standard output. Error output and
// exit status are not part of the result. If the pipe cannot be opened the result is empty, which
// then fails the comparison in the caller.
std::string Output(const std::string& p_sCommand) {
  std::string l_sOut;
  if (FILE* l_pFile = popen(p_sCommand.c_str(), "r")) {
    // A line longer than 511 characters arrives in several pieces, which the appending joins
    // again.
    char l_achBuffer[512];
    while (fgets(l_achBuffer, sizeof l_achBuffer, l_pFile)) l_sOut += l_achBuffer;
    pclose(l_pFile);
  }
  return l_sOut;
}

}  // namespace

// OpenDialog has to run first in each test: it sets the dialog, the view and the output folder
// that OpenWindow and the test bodies use without checking.
class DirResultsTest : public SimDialogTest {
 protected:
  // A shown dialog whose current view lists P1 .. P5 with P1, P3 and P4 shown, over a simulator
  // holding three rows.
  ExportingDialog* OpenDialog() {
    Open();
    m_sFolder = wxString::FromUTF8(m_cDir.file("out"));
    wxFileName::Mkdir(m_sFolder);
    m_pcDialog = new ExportingDialog(m_pcGraph);
    m_pcDialog->Show();
    Settle();
    // The same five names serve twice: InitializeSimulator passes them to the simulator, and the
    // loop below puts them in the last column of the curve table.
    m_pcDialog->m_asPlaceNames = {wxT("P1"), wxT("P2"), wxT("P3"), wxT("P4"), wxT("P5")};
    m_pcView = m_pcDialog->GetCurrentView();
    m_pcView->GetAttribute(wxT("Nodeclass"))->SetValueString(wxT("Place"), true);
    KR_DS_ColListAttribute* l_pcCurves = korvel_test::CurveTable(m_pcView);
    // Starts from an empty table, so that row n belongs to place n + 1. Later tests rely on this
    // when they address P2 as row 1.
    l_pcCurves->Clear();
    // The last flag has a leading space and must not count as shown. That leaves P1, P3 and P4,
    // the three of five that the export reports.
    const wxChar* l_apchShown[] = {wxT("1"), wxT("0"), wxT("1"), wxT("1"), wxT(" 1")};
    const wxChar* l_apchColours[] = {wxT("#FF0000"), wxT("#00FF00"), wxT("#0000FF"), wxT("#C86464"), wxT("#000000")};
    for (unsigned l_n = 0; l_n < 5; ++l_n) {
      const unsigned l_nRow = l_pcCurves->AppendEmptyRow();
      // Of the seven columns, 0 holds the index of the place, 2 the shown flag, 3 the colour and 6
      // the name. Tests that change a flag write to column 2.
      const wxString l_asCells[] = {wxString::Format(wxT("%u"), l_n), wxT("Unfolded"), l_apchShown[l_n],
                                    l_apchColours[l_n], wxT("-1"), wxT("-1"), m_pcDialog->m_asPlaceNames[l_n]};
      for (unsigned l_nCol = 0; l_nCol < 7; ++l_nCol) l_pcCurves->SetCell(l_nRow, l_nCol, l_asCells[l_nCol]);
    }
    // One row per output point and one column per place. The values include a third, a very small
    // number and a negative one, so an export that drops digits or signs is noticed. The second
    // and fifth columns belong to hidden curves and must not turn up in the file.
    m_pcDialog->GetSimulator()->SetResultMatrix(
        {{1, 2, 3, 4, 5}, {0.25, 7, 1.0 / 3.0, 1e-9, 0}, {12345.5, 0, -2, 6, 1}});
    // Discards whatever was shown while opening, so that the tests can count just the dialogs they
    // cause themselves.
    TakeShownDialogs();
    return m_pcDialog;
  }
  // Opens the view and returns the newest entry in the dialog's list of external windows. The
  // result is null if that window has another type, so callers check it before use.
  KR_DLG_DShowAllModelView* OpenWindow() {
    m_pcDialog->OpenViewInSeparateWindow(m_pcView);
    Settle();
    return dynamic_cast<KR_DLG_DShowAllModelView*>(m_pcDialog->GetExternalWindows().back());
  }
  std::string ReadText(const wxString& p_sPath) {
    wxFFile l_cFile(p_sPath, wxT("rb"));
    wxString l_sText;
    if (!l_cFile.IsOpened() || !l_cFile.ReadAll(&l_sText, wxConvUTF8)) return "<unreadable>";
    return l_sText.utf8_string();
  }

  // Null until OpenDialog has run, like the view below.
  ExportingDialog* m_pcDialog = nullptr;
  KR_DS_Metadata* m_pcView = nullptr;
  wxString m_sFolder;
};

TEST_F(DirResultsTest, TheExportIsNamedHeadedAndReportedAndReadsBackWithItsValues) {
  ExportingDialog* l_pcDialog = OpenDialog();
  // Only the net's own name is time-stamped, with the clock of the export.
  const wxDateTime l_cNow(18, wxDateTime::Dec, 2026, 13, 4, 5);
  // The expected stamp is built with the same format instead of being written out, because %Z
  // depends on the time zone of the machine. The part before the zone is 2026-12-18T13:04:05.
  const wxString l_sStamp = l_cNow.Format(wxT("%Y-%m-%dT%H:%M:%S%Z"));
  l_pcDialog->SetDirectExportFilename(wxT("/nets/model.csv"));
  EXPECT_EQ(l_pcDialog->ExportFileForWriting(wxT("/nets/model.spn"), l_cNow), wxT("/nets/model(") + l_sStamp + wxT(").csv"));
  // This name differs from that of the net, model, so it is kept as given.
  l_pcDialog->SetDirectExportFilename(wxT("/nets/other.csv"));
  EXPECT_EQ(l_pcDialog->ExportFileForWriting(wxT("/nets/model.spn"), l_cNow), wxT("/nets/other.csv"));
  // A name without an extension gets ".csv" appended, again without a stamp.
  l_pcDialog->SetDirectExportFilename(wxT("/data/out"));
  EXPECT_EQ(l_pcDialog->ExportFileForWriting(wxT("/nets/model.spn"), l_cNow), wxT("/data/out.csv"));

  // Exactly "1" counts as shown, in the header and in the count.
  const std::pair<int, const char*> l_aHeaders[] = {{3, "Time\tP1\tP3\tP4"}, {7, "Time P1 P3 P4"}};
  for (const auto& l_header : l_aHeaders) {
    // Spacer 3 separates with a tab and 7 with a space, as the two expected headers show.
    l_pcDialog->SetDirectExportSpacer(l_header.first);
    EXPECT_EQ(l_pcDialog->ExportHeader().utf8_string(), l_header.second);
  }

  // The space separator is not run here, since the reader below chooses only among comma,
  // semicolon and tab.
  for (int l_nSpacer : {1, 2, 3}) {
    SCOPED_TRACE(l_nSpacer);
    // Each spacer writes its own file, so a result left by an earlier pass cannot satisfy the
    // check.
    const wxString l_sPath = m_sFolder + wxString::Format(wxT("/run%d.csv"), l_nSpacer);
    l_pcDialog->SetDirectExportFilename(l_sPath);
    l_pcDialog->SetDirectExportSpacer(l_nSpacer);
    // Name and spacer are set before the file is opened. The rows go in between opening and
    // closing, and the report is expected once the file has been closed.
    ASSERT_TRUE(l_pcDialog->OpenExportFile());
    l_pcDialog->DirectExportToCSV();
    EXPECT_TRUE(l_pcDialog->CloseExportFile());
    const auto l_vShown = TakeShownDialogs();
    // Stops the test here if the count is wrong, because the next lines index the first element.
    ASSERT_EQ(l_vShown.size(), 1u);
    EXPECT_EQ(l_vShown[0].title, "Export Information");
    EXPECT_EQ(l_vShown[0].message,
              "\n        You exported 3/5 Places.        \n        File: " + l_sPath.utf8_string() + "        \n");
    // Another reader, guessing the separator itself, takes back the same values.
    const std::string l_sScript =
        "import csv,sys\n"
        "t=open(sys.argv[1],newline='').read()\n"
        "d=csv.Sniffer().sniff(t,delimiters=',;\\t')\n"
        "r=list(csv.reader(t.splitlines(),d))\n"
        "print(r[0]); print([[float(x) for x in row] for row in r[1:]])\n";
    const std::string l_sScriptPath = m_cDir.file("read.py");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // script before Python starts.
    std::ofstream(l_sScriptPath) << l_sScript;
    // Python prints the shortest text that identifies a double, so 0.3333333333333333 appears only
    // if the file kept enough digits to restore exactly 1/3. The path is quoted for the shell.
    EXPECT_EQ(Output("/usr/bin/python3 " + l_sScriptPath + " '" + l_sPath.utf8_string() + "'"),
              "['Time', 'P1', 'P3', 'P4']\n"
              "[[0.0, 1.0, 3.0, 4.0], [0.5, 0.25, 0.3333333333333333, 1e-09], [1.0, 12345.5, -2.0, 6.0]]\n");
  }

  // A file that cannot be opened is reported with its path, and nothing is counted.
  const wxString l_sMissing = m_sFolder + wxT("/no/such/run.csv");
  // The parent folders do not exist, so opening has to fail. The export and the closing are still
  // called, as they must cope with having no open file.
  l_pcDialog->SetDirectExportFilename(l_sMissing);
  EXPECT_FALSE(l_pcDialog->OpenExportFile());
  l_pcDialog->DirectExportToCSV();
  EXPECT_FALSE(l_pcDialog->CloseExportFile());
  const auto l_vShown = TakeShownDialogs();
  // One message covers the whole failed sequence of opening, writing and closing.
  ASSERT_EQ(l_vShown.size(), 1u);
  EXPECT_EQ(l_vShown[0].message.find("You exported"), std::string::npos);
  EXPECT_NE(l_vShown[0].message.find(l_sMissing.utf8_string()), std::string::npos);
}

TEST_F(DirResultsTest, LoadDataReadsATableIntoTheIntervalAndTheSimulatorsPlaceRows) {
  ExportingDialog* l_pcDialog = OpenDialog();
  const std::string l_sPath = m_cDir.file("results.csv");
  krsim::ResultMatrix l_aExpected;
  {
    // The block ends the life of the stream, so the table is completely on disk before the dialog
    // loads it.
    std::ofstream l_cFile(l_sPath);
    l_cFile << "time,P1,P2,P3,P4,P5\n";
    for (int l_n = 0; l_n <= 100; ++l_n) {
      l_cFile << l_n << "," << l_n * 2 << ",1,0.5," << 100 - l_n << ",3\n";
      // The expected row leaves out the time column. For l_n = 10 the file has "10,20,1,0.5,90,3"
      // and the matrix row is 20, 1, 0.5, 90, 3.
      l_aExpected.push_back({2.0 * l_n, 1, 0.5, 100.0 - l_n, 3});
    }
  }
  // The answer has to be queued before the button is pressed, since the file dialog is answered
  // during the press.
  korvel_test::PushFileAnswer(l_sPath);
  // Empties the call log, so the calls compared at the end come from loading the table.
  korvel_test::SimCalls().clear();
  Press(l_pcDialog, KR_ID_BUTTON_LOAD_DATA);
  EXPECT_EQ(Captions(TakeShownDialogs()), std::vector<std::string>{"Choose a file to open: "});
  EXPECT_EQ(l_pcDialog->m_pcIntervalStartTextCtrl->GetValue(), wxT("0"));
  EXPECT_EQ(l_pcDialog->m_pcIntervalEndTextCtrl->GetValue(), wxT("100"));
  // The 101 rows from time 0 to 100 make 100 intervals.
  EXPECT_EQ(l_pcDialog->m_pcIntervalSplittingTextCtrl->GetValue(), wxT("100"));
  EXPECT_EQ(l_pcDialog->GetSimulator()->GetResultMatrix(), l_aExpected);
  EXPECT_FALSE(l_pcDialog->GetSimulator()->IsSimulationRunning());
  const std::vector<std::string>& l_vCalls = korvel_test::SimCalls();
  // Guards the iterator arithmetic below, which would otherwise step before the beginning of a
  // shorter log. Only the last two calls are compared; earlier ones are left open.
  ASSERT_GE(l_vCalls.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(l_vCalls.end() - 2, l_vCalls.end()),
            (std::vector<std::string>{"UpdateXAxisValues", "UpdateViewer"}));
}

TEST_F(DirResultsTest, TheViewWindowIsSizedFromTheViewAndSwitchesItsExportsAndConnection) {
  OpenDialog();
  // The width is 600 + 284 = 884. The height is the view's plus 210, but at least 810: 634 gives
  // 844 and 700 gives 910, while 633 would give 843 and still gets 810, as does 400.
  const std::tuple<const wxChar*, const wxChar*, wxSize> l_aSizes[] = {{wxT("600"), wxT("400"), wxSize(884, 810)},
                                                                      {wxT("600"), wxT("633"), wxSize(884, 810)},
                                                                      {wxT("600"), wxT("634"), wxSize(884, 844)},
                                                                      {wxT("600"), wxT("700"), wxSize(884, 910)}};
  for (const auto& l_size : l_aSizes) {
    SCOPED_TRACE(wxString(std::get<1>(l_size)).utf8_string());
    m_pcView->GetAttribute(wxT("WindowWidth"))->SetValueString(std::get<0>(l_size), true);
    m_pcView->GetAttribute(wxT("WindowHeight"))->SetValueString(std::get<1>(l_size), true);
    KR_DLG_DShowAllModelView* l_pcWindow = OpenWindow();
    ASSERT_NE(l_pcWindow, nullptr);
    EXPECT_EQ(l_pcWindow->GetSize(), std::get<2>(l_size));
    Press(l_pcWindow, wxID_CANCEL);
    // Pending events are handled before the list is checked, because wxWidgets puts off the
    // destruction of top-level windows.
    Flush();
    EXPECT_TRUE(m_pcDialog->GetExternalWindows().empty());
  }

  KR_DLG_DShowAllModelView* l_pcWindow = OpenWindow();
  EXPECT_EQ(l_pcWindow->GetTitle(), wxT("Default View"));
  // SetStringSelection sends no event in wxWidgets, so the choice event is sent by hand. The
  // lambda returns the export entries that the window offers afterwards.
  auto l_fnChoose = [l_pcWindow](const wxString& p_sType) {
    l_pcWindow->GetViewerTypeChoice()->SetStringSelection(p_sType);
    wxCommandEvent l_cEvent(wxEVT_CHOICE, KR_ID_VIEWERWINDOW_VIEWERTYPE);
    l_pcWindow->ProcessWindowEvent(l_cEvent);
    return Texts(l_pcWindow->GetExportChoice()->GetStrings());
  };
  EXPECT_EQ(l_fnChoose(wxT("Tabular")), std::vector<std::string>{"CSV Export"});
  EXPECT_FALSE(l_pcWindow->FindWindow(KR_ID_VIEWERWINDOW_XAXIS)->IsEnabled());
  EXPECT_EQ(l_fnChoose(wxT("xyPlot")), (std::vector<std::string>{"CSV Export", "Image Export"}));
  // Choosing the same type again must not add a second "Image Export".
  EXPECT_EQ(l_fnChoose(wxT("xyPlot")), (std::vector<std::string>{"CSV Export", "Image Export"}));
  EXPECT_TRUE(l_pcWindow->FindWindow(KR_ID_VIEWERWINDOW_XAXIS)->IsEnabled());
  // The choice made in the window is stored in the view itself.
  EXPECT_EQ(m_pcView->GetAttribute(wxT("ViewerType"))->GetValueString(), wxT("xyPlot"));

  // Disconnected, the window keeps its viewer and check marks whatever the dialog refreshes.
  Press(l_pcWindow, KR_ID_VIEWERWINDOW_DISCONNECT);
  // Remembered so that a rebuilt viewer can be told from one that was kept.
  KR_DS_ResultViewer* l_pcViewer = l_pcWindow->GetResultViewer();
  // Row 1 is P2, hidden until now. The changed flag is what the disconnected window must not pick
  // up and the reconnected one must.
  korvel_test::CurveTable(m_pcView)->SetCell(1, 2u, wxT("1"));
  m_pcDialog->LoadResults();
  m_pcDialog->RefreshCurrentExternalView(0, wxT("#00FF00"), 2, -1);
  EXPECT_EQ(l_pcWindow->GetResultViewer(), l_pcViewer);
  EXPECT_FALSE(l_pcWindow->GetNodeList()->IsChecked(1));
  // The second press connects the window again, and the refresh then reads the view, so P2 becomes
  // checked.
  Press(l_pcWindow, KR_ID_VIEWERWINDOW_DISCONNECT);
  Press(l_pcWindow, KR_ID_VIEWERWINDOW_REFRESH);
  EXPECT_TRUE(l_pcWindow->GetNodeList()->IsChecked(1));

  // An unknown viewer type builds no viewer; the window still lists the curves and stays usable.
  m_pcView->GetAttribute(wxT("ViewerType"))->SetValueString(wxT("Pie"), true);
  Press(l_pcWindow, KR_ID_VIEWERWINDOW_REFRESH);
  EXPECT_EQ(l_pcWindow->GetResultViewer(), nullptr);
  // Entry 1 was the picture export for a plot. With no viewer to draw from, pressing the button
  // must not even ask for a file name.
  l_pcWindow->GetExportChoice()->SetSelection(1);
  Press(l_pcWindow, KR_ID_VIEWERWINDOW_EXPORT);
  EXPECT_TRUE(TakeShownDialogs().empty());
}

TEST_F(DirResultsTest, APictureOfAPlotIsWrittenAsPngUnderTheExportNameAndTheViewByScreenshot) {
  OpenDialog();
  // The proposed picture name is this name without its extension, an underscore and the title of
  // the view, giving "run_Default View".
  m_pcDialog->SetDirectExportFilename(m_sFolder + wxT("/run.csv"));
  // The dialog's curves read its own result table: P1 (red) rises, P2 (green, hidden) falls.
  for (int l_n = 0; l_n <= 10; ++l_n) m_pcDialog->GetResultMatrix().push_back({double(l_n), 10.0 - l_n, 0, 0, 0});
  // Opened after the rows were added, so the viewer is built with data to draw.
  KR_DLG_DShowAllModelView* l_pcWindow = OpenWindow();
  ASSERT_NE(dynamic_cast<KR_DS_PlotViewer*>(l_pcWindow->GetResultViewer()), nullptr);
  const wxString l_sPicture = m_sFolder + wxT("/run_Default View.png");
  // The user keeps the proposed PNG filter and name.
  korvel_test::PushFileAnswer((m_sFolder + wxT("/run_Default View")).utf8_string());
  l_pcWindow->GetExportChoice()->SetSelection(1);
  Press(l_pcWindow, KR_ID_VIEWERWINDOW_EXPORT);
  EXPECT_EQ(Captions(TakeShownDialogs()), std::vector<std::string>{"Export file name: "});
  ASSERT_TRUE(wxFileName::FileExists(l_sPicture));
  const std::string l_sQuoted = "'" + l_sPicture.utf8_string() + "'";
  // Judges the file by its content, not by its extension.
  EXPECT_NE(Output("file -b " + l_sQuoted).find("PNG image data"), std::string::npos);
  EXPECT_EQ(Output("/usr/bin/python3 -c 'import sys; from PIL import Image; i=Image.open(sys.argv[1]); i.verify(); "
                "print(i.format)' " + l_sQuoted),
            "PNG\n");
  wxImage l_cPicture(l_sPicture, wxBITMAP_TYPE_PNG);
  ASSERT_TRUE(l_cPicture.IsOk());
  // P1 is drawn in pure red and must leave a visible line. The hidden P2 would be pure green, and
  // the limit of 20 allows for a few stray pixels.
  EXPECT_GT(CountPixels(l_cPicture, [](int r, int g, int b) { return r > 200 && g < 60 && b < 60; }), 200u);
  EXPECT_LT(CountPixels(l_cPicture, [](int r, int g, int b) { return g > 200 && r < 60 && b < 60; }), 20u);
}

TEST_F(DirResultsTest, ScreenshotOfTheDirectDialogShowsItsGreenStartInTheViewsBox) {
  OpenDialog();
  const wxString l_sBeside = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
  // The dialog: its green start button sits in the views box.
  m_pcDialog->Move(0, 0);
  size_t l_nStartGreen = 0;
  wxImage l_cImage;
  // Painting may lag behind the calls that ask for it, so the screen is grabbed up to ten times,
  // ending with the first picture that has green in the button.
  for (int l_nRound = 0; l_nRound < 10 && l_nStartGreen == 0; ++l_nRound) {
    m_pcDialog->Raise();
    m_pcDialog->Refresh();
    m_pcDialog->Update();
    Settle();
    l_cImage = korvel_test::GrabScreen(wxRect(m_pcDialog->GetScreenPosition(), m_pcDialog->GetSize()));
    wxButton* l_pcStart = m_pcDialog->GetStartButton();
    // The image starts at the corner of the dialog, so the button's screen position is made
    // relative to that corner.
    const wxRect l_cStart(l_pcStart->GetScreenPosition() - m_pcDialog->GetScreenPosition(), l_pcStart->GetSize());
    // GetSubImage needs a rectangle inside the image, which the intersection ensures.
    l_nStartGreen = CountPixels(l_cImage.GetSubImage(l_cStart.Intersect(wxRect(l_cImage.GetSize()))),
                                [](int r, int g, int b) { return g > 150 && r < 100 && b < 100; });
  }
  // Saved before the check, so the picture is there to look at when the check fails.
  l_cImage.SaveFile(l_sBeside + wxT("/dirsim_dialog_screenshot.png"), wxBITMAP_TYPE_PNG);
  EXPECT_GT(l_nStartGreen, 0u);
}
