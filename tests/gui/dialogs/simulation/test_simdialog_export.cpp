// Result export of the simulation dialog: the export-settings dialog editing its caller's
// values, the CSV file's name, header and data lines for every separator, and the closing
// report, which never claims an export that did not happen.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cerrno>
#include <map>

#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "kr_core/KR_AtomicFile.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_gui/dialogs/simulation/KR_DLG_SelectXAxisVariable.h"
#include "kr_gui/dialogs/simulation/KR_DLG_StDirectExportProperties.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "krsim/Simulator.h"
#include "test_simdialog_fixture.h"

using korvel_test::Press;
using korvel_test::TestSimDialog;

namespace {

// Drives the simulation dialog's export calls and compares the files, the caller's variables and
// the recorded dialogs with exact expectations. The fixture gives a test its own output folder
// and, through OpenDialog, a shown dialog with three curves; the two helpers turn files and folder
// listings into plain strings. An export takes its file name and separator first, then runs
// through open, rows and close, and the close decides whether the file appears and what is
// reported. Dialog answers and shown dialogs are shared state: an answer is queued before the
// action that opens a dialog, and the shown ones are taken before an action whose own dialogs are
// to be counted.
std::string ReadFile(const wxString& p_sPath) {
  wxFFile l_cFile(p_sPath, wxT("rb"));
  wxString l_sText;
  // A marker text instead of an empty string keeps an unreadable file from passing for an empty
  // one in a comparison.
  if (!l_cFile.IsOpened() || !l_cFile.ReadAll(&l_sText, wxConvUTF8)) return "<unreadable>";
  return l_sText.utf8_string();
}

// The files of the folder, hidden ones too when asked.
std::vector<std::string> FilesIn(const wxString& p_sFolder, bool p_bHidden = false) {
  wxArrayString l_asFiles;
  // Without wxDIR_DIRS the search stays in this folder and does not descend into subfolders.
  wxDir::GetAllFiles(p_sFolder, &l_asFiles, wxEmptyString, wxDIR_FILES | (p_bHidden ? wxDIR_HIDDEN : 0));
  std::vector<std::string> l_vNames;
  // GetAllFiles returns full paths; only the name with its extension is kept, so expectations need
  // not know the folder.
  for (const wxString& l_sFile : l_asFiles) l_vNames.push_back(wxFileName(l_sFile).GetFullName().utf8_string());
  // The order in which a file system lists its entries is not fixed, so the names are sorted
  // before they are compared.
  std::sort(l_vNames.begin(), l_vNames.end());
  return l_vNames;
}

}  // namespace

// Gives a test a folder that holds nothing but what the test and its export put there, so a
// listing of it also shows leftovers.
class SimExportTest : public SimDialogTest {
 protected:
  void SetUp() override {
    SimDialogTest::SetUp();
    m_sFolder = wxString::FromUTF8(m_cDir.file("out"));
    // The folder has to exist before an export starts: opening a file below a folder that does not
    // exist fails, as one of the tests checks.
    wxFileName::Mkdir(m_sFolder);
  }
  // A shown dialog whose current view has the curves P1, P2, P3 with P1 and P3 shown.
  TestSimDialog* OpenDialog() {
    Open();
    auto* l_pcDialog = new TestSimDialog(m_pcGraph);
    l_pcDialog->Show();
    Settle();
    auto* l_pcCurves =
        dynamic_cast<KR_DS_ColListAttribute*>(l_pcDialog->GetCurrentView()->GetAttribute(wxT("CurveInfo")));
    for (int l_n = 0; l_n < 3; ++l_n) {
      const unsigned l_nRow = l_pcCurves->AppendEmptyRow();
      // One row per curve: cell 0 is the position, cell 1 the output type, cell 2 the shown flag
      // and cell 6 the name. For l_n = 1 this gives "1", "Unfolded", "0" and "P2", the one hidden
      // curve, which is why later headers read Time, P1, P3.
      const wxString l_asCells[] = {wxString::Format(wxT("%d"), l_n), wxT("Unfolded"), l_n == 1 ? wxT("0") : wxT("1"),
                                    wxT(""), wxT("-1"), wxT("-1"), wxString::Format(wxT("P%d"), l_n + 1)};
      for (unsigned l_nCol = 0; l_nCol < 7; ++l_nCol) l_pcCurves->SetCell(l_nRow, l_nCol, l_asCells[l_nCol]);
    }
    // Forgets dialogs recorded while opening, so that a test counts only those it causes itself.
    korvel_test::TakeShownDialogs();
    return l_pcDialog;
  }
  wxString m_sFolder;
};

// The dialog works on pointers to three variables of the caller. The test checks them after a
// direct SaveData, after a declined overwrite followed by Cancel, and after an accepted overwrite.
TEST_F(SimExportTest, TheSettingsDialogWritesBackOnlyOnASuccessfulOk) {
  Open();
  const wxString l_sExisting = m_sFolder + wxT("/old.csv");
  // The temporary wxFFile closes at the end of this statement, so the file exists on disk before
  // the dialog asks about it.
  ASSERT_TRUE(wxFFile(l_sExisting, wxT("w")).Write(wxT("x")));
  wxDialog l_cParent(nullptr, wxID_ANY, wxT("parent"));

  // The one-off export: no compress box, the caller's flag untouched; tab comes back as 3.
  wxString l_sName = m_sFolder + wxT("/a.csv");
  int l_nSpacer = 3;
  bool l_bCompress = true;
  {
    KR_DLG_StDirectExportProperties l_cDialog(KR_DS_EXPORT_CSV_EXPORT, &l_cParent, &l_sName, &l_nSpacer,
                                              &l_bCompress, wxT("Direct export properties"));
    EXPECT_EQ(l_cDialog.GetTitle(), wxT("Export properties"));
    EXPECT_EQ(l_cDialog.GetCompressCheckBox(), nullptr);
    EXPECT_EQ(l_cDialog.FindWindow(wxID_OK)->GetLabel(), wxT("Export"));
    EXPECT_EQ(l_cDialog.GetSpacerChoice()->GetStringSelection(), wxT("Tabulator"));
    l_cDialog.GetFilePicker()->SetPath(m_sFolder + wxT("/b.csv"));
    // SaveData is called directly, without a modal loop, because no further dialog has to be
    // answered for a file name that is still free.
    EXPECT_TRUE(l_cDialog.SaveData());
    EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());  // a new file needs no question
  }
  EXPECT_EQ(l_sName, m_sFolder + wxT("/b.csv"));
  EXPECT_EQ(l_nSpacer, 3);
  EXPECT_TRUE(l_bCompress);

  // The direct export: an existing file is asked about even though it is written later; No
  // keeps the dialog open and the caller's values, Cancel then leaves them too.
  l_sName = m_sFolder + wxT("/a.csv");
  // The first part changed the name, so the three values are set again; each differs from what is
  // entered below (1 against 2, false against true), which makes an unwanted write-back visible.
  l_nSpacer = 1;
  l_bCompress = false;
  KR_DLG_StDirectExportProperties l_cDialog(KR_DS_EXPORT_CSV_DIRECT_EXPORT, &l_cParent, &l_sName, &l_nSpacer,
                                            &l_bCompress, wxT("Direct export properties"));
  EXPECT_EQ(l_cDialog.GetTitle(), wxT("Direct export properties"));
  EXPECT_EQ(l_cDialog.FindWindow(wxID_OK)->GetLabel(), wxT("Ok"));
  ASSERT_NE(l_cDialog.GetCompressCheckBox(), nullptr);
  bool l_bStillOpen = false;
  // ShowModal blocks until the dialog ends, so the user's steps are posted beforehand and run
  // inside its event loop.
  l_cDialog.CallAfter([&]() {
    l_cDialog.GetFilePicker()->SetPath(l_sExisting);
    l_cDialog.GetSpacerChoice()->SetSelection(2);
    l_cDialog.GetCompressCheckBox()->SetValue(true);
    Press(&l_cDialog, wxID_OK);
    // Has to be read between the two presses: after a refused Ok the modal loop is still active,
    // and the Cancel that follows ends it in either case.
    l_bStillOpen = l_cDialog.IsModal();
    Press(&l_cDialog, wxID_CANCEL);
  });
  // Answers are used in the order they are queued. The settings dialog takes the first one and the
  // overwrite question the second, so swapping the two lines would answer the wrong dialog.
  korvel_test::PushDialogAnswer(wxID_NONE);  // the settings dialog really runs
  korvel_test::PushDialogAnswer(wxID_NO);    // "Overwrite?"
  EXPECT_EQ(l_cDialog.ShowModal(), wxID_CANCEL);
  EXPECT_TRUE(l_bStillOpen);
  const auto l_vShown = korvel_test::TakeShownDialogs();
  // Entry 0 is the settings dialog itself, entry 1 the question it raised.
  ASSERT_EQ(l_vShown.size(), 2u);
  EXPECT_EQ(l_vShown[1].title, "Overwrite?");
  EXPECT_EQ(l_vShown[1].message, ("File " + l_sExisting + " exists. Overwrite?").utf8_string());
  EXPECT_EQ(l_sName, m_sFolder + wxT("/a.csv"));
  EXPECT_EQ(l_nSpacer, 1);
  EXPECT_FALSE(l_bCompress);

  // Yes takes all three.
  l_cDialog.CallAfter([&]() { Press(&l_cDialog, wxID_OK); });
  // The cancelled dialog kept what was entered, so this second run only presses Ok: old.csv,
  // separator 2 and the set compress box are still in the controls and now reach the caller.
  korvel_test::PushDialogAnswer(wxID_NONE);
  korvel_test::PushDialogAnswer(wxID_YES);
  EXPECT_EQ(l_cDialog.ShowModal(), wxID_OK);
  EXPECT_EQ(l_sName, l_sExisting);
  EXPECT_EQ(l_nSpacer, 2);
  EXPECT_TRUE(l_bCompress);
}

TEST_F(SimExportTest, TheHeaderNamesTheShownCurvesWithEverySeparator) {
  TestSimDialog* l_pcDialog = OpenDialog();
  // Numbers 0 to 3 select colon, comma, semicolon and tabulator. 7 and -1 lie outside that range
  // and are expected to fall back to a blank rather than fail. P2 is absent from each header
  // because its shown flag is "0".
  const std::pair<int, const wxChar*> l_aCases[] = {{0, wxT("Time:P1:P3")},  {1, wxT("Time,P1,P3")},
                                                    {2, wxT("Time;P1;P3")},  {3, wxT("Time\tP1\tP3")},
                                                    {7, wxT("Time P1 P3")}, {-1, wxT("Time P1 P3")}};
  for (const auto& l_case : l_aCases) {
    // Names the separator number in a failure message, since the cases share the same check.
    SCOPED_TRACE(l_case.first);
    l_pcDialog->SetDirectExportSpacer(l_case.first);
    EXPECT_EQ(l_pcDialog->ExportHeader(), l_case.second);
  }
}

TEST_F(SimExportTest, OnlyTheNetsOwnNameIsTimeStamped) {
  TestSimDialog* l_pcDialog = OpenDialog();
  // A fixed moment is passed in instead of the clock, so the stamped name can be predicted.
  const wxDateTime l_cNow(17, wxDateTime::Dec, 2026, 6, 5, 4);
  // The expected stamp is formatted here and not written out, because %Z depends on the time zone
  // of the machine.
  const wxString l_sStamp = l_cNow.Format(wxT("%Y-%m-%dT%H:%M:%S%Z"));
  struct Case {
    const wxChar* exportName;
    wxString file;
  };
  // The net is /nets/m.spn, so its own name is /nets/m. Both m.csv and m.txt have that stem and
  // get the stamp, with csv as the extension in either case. m2 merely begins alike and stays as
  // it is. In /tmp/v1.0/results the dot belongs to the folder, so it does not count as the start
  // of an extension.
  const Case l_aCases[] = {
      {wxT("/nets/m.csv"), wxT("/nets/m(") + l_sStamp + wxT(").csv")},
      {wxT("/nets/m.txt"), wxT("/nets/m(") + l_sStamp + wxT(").csv")},
      {wxT("/tmp/out.csv"), wxT("/tmp/out.csv")},
      {wxT("/nets/m2.csv"), wxT("/nets/m2.csv")},
      // Without an extension the whole name is the stem, never a hidden ".csv".
      {wxT("/tmp/results"), wxT("/tmp/results.csv")},
      {wxT("/tmp/v1.0/results"), wxT("/tmp/v1.0/results.csv")},
  };
  for (const Case& l_case : l_aCases) {
    SCOPED_TRACE(wxString(l_case.exportName).utf8_string());
    l_pcDialog->SetDirectExportFilename(l_case.exportName);
    EXPECT_EQ(l_pcDialog->ExportFileForWriting(wxT("/nets/m.spn"), l_cNow), l_case.file);
  }
  l_pcDialog->SetDirectExportFilename(wxT("/nets/m.csv"));
  // With an empty net path there is no own name to match, so the same /nets/m.csv that was stamped
  // above now stays unchanged.
  EXPECT_EQ(l_pcDialog->ExportFileForWriting(wxEmptyString, l_cNow), wxT("/nets/m.csv"));
}

TEST_F(SimExportTest, AnExportWritesTheFileWholeAndReportsWhatWasExported) {
  TestSimDialog* l_pcDialog = OpenDialog();
  l_pcDialog->SetDirectExportFilename(m_sFolder + wxT("/run.csv"));
  l_pcDialog->SetDirectExportSpacer(2);
  ASSERT_TRUE(l_pcDialog->OpenExportFile());
  EXPECT_EQ(l_pcDialog->GetExportPath(), m_sFolder + wxT("/run.csv"));
  // Indices into the value list of a row, counted from 0. From {1.0, 2.0, 1/3} they pick the first
  // and third value, and the 2.0 never reaches the file.
  const std::vector<unsigned long> l_anShown{0, 2};
  EXPECT_TRUE(l_pcDialog->WriteExportRow(0.0, {1.0, 2.0, 1.0 / 3.0}, l_anShown));
  // Very small and very large values check the number format: 12345678901234567 is written with 16
  // significant digits as 1.234567890123457e+16. The -0.0 sits in the hidden column and does not
  // appear.
  EXPECT_TRUE(l_pcDialog->WriteExportRow(0.1, {1e-300, -0.0, 12345678901234567.0}, l_anShown));
  // Nothing is in place before the export is closed.
  EXPECT_FALSE(wxFileName::FileExists(m_sFolder + wxT("/run.csv")));
  // The close is the step that puts the file under its final name, so its result, not that of the
  // single rows, tells whether the export succeeded.
  EXPECT_TRUE(l_pcDialog->CloseExportFile());
  EXPECT_EQ(ReadFile(m_sFolder + wxT("/run.csv")),
            "Time;P1;P3\n0;1;0.3333333333333333\n0.1;1e-300;1.234567890123457e+16\n");
  EXPECT_EQ(FilesIn(m_sFolder), std::vector<std::string>{"run.csv"});
  const auto l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(l_vShown.size(), 1u);
  EXPECT_EQ(l_vShown[0].title, "Export Information");
  // The count is shown curves over existing curves: P1 and P3 out of three give 2/3.
  EXPECT_EQ(l_vShown[0].message, "\n        You exported 2/3 Places.        \n        File: " +
                                     (m_sFolder + wxT("/run.csv")).utf8_string() + "        \n");
  EXPECT_FALSE(l_pcDialog->WriteExportRow(0.2, {1.0}, l_anShown));  // closed
}

TEST_F(SimExportTest, AFailedOpenIsReportedAndNeverCalledAnExport) {
  TestSimDialog* l_pcDialog = OpenDialog();
  // Several folder levels are absent, so the open has to fail; the last check makes sure that the
  // attempt did not create them either.
  const wxString l_sMissing = m_sFolder + wxT("/no/such/folder/run.csv");
  l_pcDialog->SetDirectExportFilename(l_sMissing);
  EXPECT_FALSE(l_pcDialog->OpenExportFile());
  EXPECT_EQ(l_pcDialog->GetExportStream(), nullptr);
  // After a failed open the later calls must remain harmless: with no stream, writing a row and
  // closing both return false.
  EXPECT_FALSE(l_pcDialog->WriteExportRow(0.0, {1.0}, {0}));
  EXPECT_FALSE(l_pcDialog->CloseExportFile());
  const auto l_vShown = korvel_test::TakeShownDialogs();
  // Three calls failed, yet the user sees a single message; a second one from the close would
  // break this count.
  ASSERT_EQ(l_vShown.size(), 1u);
  EXPECT_EQ(l_vShown[0].message.find("You exported"), std::string::npos);
  EXPECT_NE(l_vShown[0].message.find(l_sMissing.utf8_string()), std::string::npos);
  EXPECT_FALSE(wxFileName::DirExists(m_sFolder + wxT("/no")));
}

// A result export whose file cannot reach the disk at its end leaves the earlier export whole,
// no temporary file beside it, and says that nothing was exported.
TEST_F(SimExportTest, AnExportThatFailsLeavesTheEarlierFileWholeAndNoTemporaryFile) {
  TestSimDialog* l_pcDialog = OpenDialog();
  const wxString l_sFile = m_sFolder + wxT("/run.csv");
  {
    // The enclosing block closes this file, so its text is on disk before the export starts.
    wxFFile l_cEarlier(l_sFile, wxT("wb"));
    ASSERT_TRUE(l_cEarlier.Write(wxString(wxT("earlier results\n"))));
  }
  l_pcDialog->SetDirectExportFilename(l_sFile);
  ASSERT_TRUE(l_pcDialog->OpenExportFile());
  // The rows are accepted as usual; the failure set up below concerns only the closing step, so it
  // can be noticed nowhere but in the result of the close.
  for (int l_n = 0; l_n < 2000; ++l_n) ASSERT_TRUE(l_pcDialog->WriteExportRow(l_n * 0.1, {1.0, 2.0, 3.0}, {0, 2}));
  // Hidden files are included, so that a temporary file with a name starting with a dot is counted
  // as well.
  EXPECT_EQ(FilesIn(m_sFolder, true).size(), 2u);  // the earlier file and the one being written
  // The hook is asked at each step of the save. A nonzero result is taken as that step's error
  // number, so EIO fails the syncing of the file while 0 lets the other steps go ahead.
  KR_AtomicFile::SetFault([](KR_AtomicFile::Step p_eStep) { return p_eStep == KR_AtomicFile::SAVE_SYNC_FILE ? EIO : 0; });
  EXPECT_FALSE(l_pcDialog->CloseExportFile());
  // The hook is set on the class and not on one file object, so it would outlive this test and
  // fail later saves if it were not removed.
  KR_AtomicFile::SetFault({});
  EXPECT_EQ(ReadFile(l_sFile), "earlier results\n");
  EXPECT_EQ(FilesIn(m_sFolder, true), std::vector<std::string>{"run.csv"});
  const auto l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(l_vShown.size(), 1u);
  EXPECT_NE(l_vShown[0].message.find("nothing was exported"), std::string::npos) << l_vShown[0].message;
}

TEST_F(SimExportTest, AOneOffExportKeepsTheDirectExportFileButTakesTheSeparator) {
  TestSimDialog* l_pcDialog = OpenDialog();
  // Remembered before the one-off export so that the check at the end can show that the setting
  // did not change.
  const wxString l_sDirect = l_pcDialog->GetDirectExportFilename();
  const wxString l_sOnce = m_sFolder + wxT("/once.csv");
  wxDialog* l_pcSettings = nullptr;
  // The settings dialog is the top window the toolkit creates next: fill it once it runs.
  l_pcDialog->CallAfter([&]() {
    // The test has no pointer to the settings dialog, which OnExportToCSV creates itself, so it is
    // looked up by type among the open top-level windows.
    for (wxWindow* l_pcWindow : wxTopLevelWindows)
      if (auto* l_pcFound = dynamic_cast<KR_DLG_StDirectExportProperties*>(l_pcWindow)) {
        l_pcSettings = l_pcFound;
        l_pcFound->GetFilePicker()->SetPath(l_sOnce);
        l_pcFound->GetSpacerChoice()->SetSelection(0);
        Press(l_pcFound, wxID_OK);
      }
  });
  // Lets the settings dialog run its real loop, in which the posted function fills it and presses
  // Ok.
  korvel_test::PushDialogAnswer(wxID_NONE);
  korvel_test::SimCalls().clear();
  l_pcDialog->OnExportToCSV();
  // Proves that the posted function found the dialog. The pointer is only compared with null, as
  // the dialog need not exist any more.
  ASSERT_NE(l_pcSettings, nullptr);
  EXPECT_EQ(korvel_test::SimCalls(), std::vector<std::string>{"DirectExportToCSV"});
  // Separator 0 gives the colon. Only the header is there because the recorded simulator call adds
  // no rows of its own.
  EXPECT_EQ(ReadFile(l_sOnce), "Time:P1:P3\n");
  EXPECT_EQ(l_pcDialog->GetDirectExportFilename(), l_sDirect);
  EXPECT_EQ(l_pcDialog->GetDirectExportSpacer(), 0);
}

TEST_F(SimExportTest, LoadedResultsFillTheIntervalAndReplaceTheSimulatorsRows) {
  TestSimDialog* l_pcDialog = OpenDialog();
  KR_LoadedResults l_cResults;
  l_cResults.m_dMinTime = 0;
  l_cResults.m_dMaxTime = 100;
  l_cResults.m_nRowCount = 101;
  l_cResults.m_sNodeType = wxT("Place");
  // The 101 rows stand for the times 0 to 100, which makes 100 steps: the splitting field is
  // expected to show one less than the row count.
  for (int l_n = 0; l_n <= 100; ++l_n) l_cResults.m_aResults.push_back({double(l_n), 2.0 * l_n});
  korvel_test::SimCalls().clear();
  ASSERT_TRUE(l_pcDialog->ApplyLoadedResults(l_cResults));
  EXPECT_EQ(l_pcDialog->m_pcIntervalStartTextCtrl->GetValue(), wxT("0"));
  EXPECT_EQ(l_pcDialog->m_pcIntervalEndTextCtrl->GetValue(), wxT("100"));
  EXPECT_EQ(l_pcDialog->m_pcIntervalSplittingTextCtrl->GetValue(), wxT("100"));
  EXPECT_EQ(l_pcDialog->GetSimulator()->GetResultMatrix(), l_cResults.m_aResults);
  EXPECT_FALSE(l_pcDialog->GetSimulator()->IsSimulationRunning());
  // The order matters as well as the calls: the simulator is initialised before the x values and
  // then the viewer are updated from the new rows.
  EXPECT_EQ(korvel_test::SimCalls(), (std::vector<std::string>{"InitializeSimulator", "Initialise",
                                                               "UpdateXAxisValues", "UpdateViewer"}));

  // A table without data rows changes nothing, and the dialog still closes.
  KR_LoadedResults l_cEmpty;
  // An end time of 7 differs from the 100 on display, so the interval field would give away a
  // table that was applied in part.
  l_cEmpty.m_dMaxTime = 7;
  l_cEmpty.m_sNodeType = wxT("Place");
  l_pcDialog->GetSimulator()->SetSimulationRunning(true);  // as the load prepared it
  korvel_test::TakeShownDialogs();
  EXPECT_FALSE(l_pcDialog->ApplyLoadedResults(l_cEmpty));
  const auto l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(l_vShown.size(), 1u);
  EXPECT_EQ(l_vShown[0].message, "The file holds no result rows; nothing was loaded.");
  EXPECT_EQ(l_pcDialog->m_pcIntervalEndTextCtrl->GetValue(), wxT("100"));
  EXPECT_EQ(l_pcDialog->GetSimulator()->GetResultMatrix(), l_cResults.m_aResults);
  // The weak reference turns null when the window is destroyed, so it can be tested after the
  // dialog is gone, which a plain pointer could not.
  wxWeakRef<TestSimDialog> l_pcAlive(l_pcDialog);
  Press(l_pcDialog, wxID_CANCEL);
  // Closing a top-level window only schedules its deletion; the pending events have to run before
  // the reference is checked.
  Flush();
  EXPECT_FALSE(l_pcAlive);
}

TEST_F(SimExportTest, TheXAxisChoiceOffersTheDialogsVariablesAndNothingBeforeResults) {
  std::vector<wxString> l_asPlaces{wxT("P1"), wxT("P2")}, l_asTime{wxT("Simulation Time"), wxT("Run Time")},
      l_asNone;
  // The map holds pointers, so the three lists must outlive the dialog. It is ordered by key,
  // hence Place, Time, Transition below, while the names within a type keep the order of their
  // list.
  std::map<wxString, std::vector<wxString>*> l_mNames{
      {wxT("Place"), &l_asPlaces}, {wxT("Transition"), &l_asNone}, {wxT("Time"), &l_asTime}};
  KR_DLG_SelectXAxisVariable l_cDialog(nullptr, &l_mNames, wxT("Time"), wxT("Run Time"));
  auto l_fnEntries = [](wxChoice* p_pcChoice) {
    std::vector<std::string> l_vEntries;
    for (const wxString& l_sEntry : p_pcChoice->GetStrings()) l_vEntries.push_back(l_sEntry.utf8_string());
    return l_vEntries;
  };
  EXPECT_EQ(l_fnEntries(l_cDialog.GetTypeChoice()), (std::vector<std::string>{"Place", "Time", "Transition"}));
  EXPECT_EQ(l_fnEntries(l_cDialog.GetNameChoice()), (std::vector<std::string>{"Simulation Time", "Run Time"}));
  EXPECT_EQ(l_cDialog.GetNameChoice()->GetStringSelection(), wxT("Run Time"));
  // Each change expects the first name of the new type, or a disabled empty choice when the type
  // has none. Returning to Time therefore gives "Simulation Time" and not the "Run Time" chosen at
  // the start.
  const std::pair<const wxChar*, std::pair<const wxChar*, bool>> l_aChanges[] = {
      {wxT("Place"), {wxT("P1"), true}}, {wxT("Transition"), {wxT(""), false}}, {wxT("Time"), {wxT("Simulation Time"), true}}};
  for (const auto& l_change : l_aChanges) {
    SCOPED_TRACE(wxString(l_change.first).utf8_string());
    l_cDialog.GetTypeChoice()->SetStringSelection(l_change.first);
    wxCommandEvent l_cEvent(wxEVT_CHOICE, 0);
    // Changing the selection from code sends no event in wxWidgets, so the one a user would cause
    // is delivered by hand.
    l_cDialog.ProcessWindowEvent(l_cEvent);
    EXPECT_EQ(l_cDialog.GetChosenType(), l_change.first);
    EXPECT_EQ(l_cDialog.GetChosenName(), l_change.second.first);
    EXPECT_EQ(l_cDialog.GetNameChoice()->IsEnabled(), l_change.second.second);
  }

  // The command before any run shows nothing and changes nothing.
  TestSimDialog* l_pcSim = OpenDialog();
  korvel_test::TakeShownDialogs();
  l_pcSim->OnEditXAxis(l_pcSim);
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
  // The stored variable still has its initial value, so the command did not write to the view
  // either.
  EXPECT_EQ(l_pcSim->GetCurrentView()->GetAttribute(wxT("XAxisVariableName"))->GetValueString(),
            wxT("Simulation Time"));
}
