// "Load Data" of the simulation dialogs: a result table read through the button into the
// simulator's rows, every separator, unknown columns, tables that cannot be read (nothing
// shown changes), and a dialog's own CSV export loading back into the same rows.
#include <wx/button.h>
#include <wx/ffile.h>
#include <wx/textctrl.h>

#include <fstream>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "import/csv/KR_ImportCSV.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_gui/dialogs/simulation/KR_DLG_StSimulationResults.h"
#include "kr_gui/formats/KR_ImportManager.h"
#include "krsim/Simulator.h"
#include "test_continuous_sim_fixture.h"
#include "test_stochastic_sim_fixture.h"

namespace {

// Feeds small result tables to the simulation dialogs and checks which rows, interval fields and
// messages come out. The stochastic tests go the whole way through the button: the text is written
// to a file, its path is queued as the answer of the file selector, and the press makes the dialog
// read it into the simulator. The reader tests skip the dialog and inspect the members of the
// importer directly. The last test closes the circle by loading a file the continuous dialog
// exported itself. LoadStDialog only makes three protected text fields readable for these checks.
class LoadStDialog : public KR_DLG_StSimulationResults {
 public:
  using KR_DLG_StSimulationResults::KR_DLG_StSimulationResults;
  using KR_DLG_StSimulationResults::m_pcIntervalEndTextCtrl;
  using KR_DLG_StSimulationResults::m_pcIntervalSplittingTextCtrl;
  using KR_DLG_StSimulationResults::m_pcIntervalStartTextCtrl;
};

std::string Interval(wxTextCtrl* p_pcStart, wxTextCtrl* p_pcEnd, wxTextCtrl* p_pcSplitting) {
  // Joins the three fields into one text, so "0 4 1" means start 0, end 4 and one step.
  return (p_pcStart->GetValue() + wxT(" ") + p_pcEnd->GetValue() + wxT(" ") + p_pcSplitting->GetValue()).utf8_string();
}

std::string FileText(const std::string& p_sPath) {
  wxFFile l_cFile(wxString::FromUTF8(p_sPath), wxT("rb"));
  wxString l_sText;
  // As with the export tests, an unreadable file must differ from an empty one, so it gives a
  // marker text.
  if (!l_cFile.IsOpened() || !l_cFile.ReadAll(&l_sText, wxConvUTF8)) return "<unreadable>";
  return l_sText.utf8_string();
}

}  // namespace

// Builds a net with more transitions than places, so that a transition's position can exceed the
// length of a place row.
class StLoadDataTest : public RunsDialogTest {
 protected:
  // A stochastic net with the places P1, P2 and the transitions T1, T2, T3, its dialog shown.
  LoadStDialog* OpenDialog() {
    NewNet("Stochastic Petri Net");
    New(wxT("Place"), wxT("P1"));
    New(wxT("Place"), wxT("P2"));
    // T3 gets position 2, while a row for P1 and P2 has only the indices 0 and 1; the column order
    // test below relies on this.
    for (const wxChar* l_pchName : {wxT("T1"), wxT("T2"), wxT("T3")}) New(wxT("Transition"), l_pchName);
    auto* l_pcDialog = new LoadStDialog(m_pcGraph, nullptr);
    l_pcDialog->Show();
    Settle();
    korvel_test::TakeShownDialogs();
    return l_pcDialog;
  }
  // "Load Data" pressed with the text as the chosen file; the dialogs shown meanwhile.
  std::vector<korvel_test::ShownDialog> Load(KR_DLG_Simulation* p_pcDialog, const std::string& p_sText) {
    const std::string l_sPath = m_cDir.file("results.csv");
    // The temporary stream is closed at the end of the statement, so the text is complete before
    // the dialog reads it. Binary mode keeps the line ends exactly as given.
    std::ofstream(l_sPath, std::ios::binary) << p_sText;
    // Clears older entries, so the returned list begins with the file selector of this load.
    korvel_test::TakeShownDialogs();
    // The selector opens while the button press is being handled, so its answer has to be waiting
    // already.
    korvel_test::PushFileAnswer(l_sPath);
    korvel_test::Press(p_pcDialog, KR_ID_BUTTON_LOAD_DATA);
    return korvel_test::TakeShownDialogs();
  }
};

TEST_F(StLoadDataTest, ATableLoadsThroughTheButtonIntoThePlaceRows) {
  LoadStDialog* l_pcDialog = OpenDialog();
  wxWindow* l_pcButton = l_pcDialog->FindWindow(KR_ID_BUTTON_LOAD_DATA);
  ASSERT_NE(l_pcButton, nullptr);
  EXPECT_TRUE(l_pcButton->IsEnabled());

  const auto l_vShown = Load(l_pcDialog, "time,P1,P2\n0,10,0\n1,9,1\n");
  ASSERT_EQ(l_vShown.size(), 1u);  // the file selector only
  // The time column is not part of the matrix; a row holds only the place values, in the order of
  // the places.
  EXPECT_EQ(l_pcDialog->GetSimulator()->GetResultMatrix(), (krsim::ResultMatrix{{10, 0}, {9, 1}}));
  // Start and end come from the first and last time, and two rows make one step, hence "0 1 1".
  EXPECT_EQ(Interval(l_pcDialog->m_pcIntervalStartTextCtrl, l_pcDialog->m_pcIntervalEndTextCtrl,
                     l_pcDialog->m_pcIntervalSplittingTextCtrl),
            "0 1 1");
  EXPECT_FALSE(l_pcDialog->GetSimulator()->IsSimulationRunning());

  // A transition column whose position lies beyond a place row is dropped, never written past
  // the row; each value lands at its own place whatever the column order.
  EXPECT_EQ(Load(l_pcDialog, "time;T3;P2;P1\n2;5;7;8\n3;6;1;2\n").size(), 1u);
  EXPECT_EQ(l_pcDialog->GetSimulator()->GetResultMatrix(), (krsim::ResultMatrix{{8, 7}, {2, 1}}));
  l_pcDialog->Destroy();
  Flush();
}

TEST_F(StLoadDataTest, ATableThatCannotBeReadIsReportedAndTheShownResultsStay) {
  LoadStDialog* l_pcDialog = OpenDialog();
  // A valid table comes first, so that there are results on display which a failed load could
  // damage.
  ASSERT_EQ(Load(l_pcDialog, "time,P1,P2\n0,10,0\n4,9,1\n").size(), 1u);
  // A copy, not a reference, since it has to keep the old rows even if a later load changed the
  // matrix.
  const krsim::ResultMatrix l_aShown = l_pcDialog->GetSimulator()->GetResultMatrix();
  struct Case {
    const char* m_pchName;
    const char* m_pchText;
    const char* m_pchMessage;
  };
  const Case l_aCases[] = {
      {"wrong header", "step,P1,P2\n0,1,2\n", "Error: wrong data format."},
      {"time alone", "time\n0\n", "Error: wrong data format."},
      {"short line", "time,P1,P2\n0,1,2\n1,3\n", "Error: line 3 has 2 fields, the header 3."},
      {"long line", "time,P1,P2\n0,1,2,3\n", "Error: line 2 has 4 fields, the header 3."},
      {"no number", "time,P1,P2\n0,1,2\n1,x,2\n", "Error: no double value \"x\"."},
      {"empty body", "time,P1,P2\n\n", "Error: the file holds no data rows."},
      {"empty file", "", "Error: wrong data format."},
      {"no known column", "time,Q\n0,1\n", "Error: no column names a place or transition of the net."},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    const auto l_vShown = Load(l_pcDialog, l_rCase.m_pchText);
    ASSERT_FALSE(l_vShown.empty());
    // The file selector is recorded before the message, so the error is the last entry.
    EXPECT_EQ(l_vShown.back().title, "Error");
    EXPECT_EQ(l_vShown.back().message, l_rCase.m_pchMessage);
    EXPECT_EQ(l_pcDialog->GetSimulator()->GetResultMatrix(), l_aShown);
    // The times 0 and 4 of the first table are still shown, with one step for its two rows.
    EXPECT_EQ(Interval(l_pcDialog->m_pcIntervalStartTextCtrl, l_pcDialog->m_pcIntervalEndTextCtrl,
                       l_pcDialog->m_pcIntervalSplittingTextCtrl),
              "0 4 1");
    EXPECT_FALSE(l_pcDialog->GetSimulator()->IsSimulationRunning());
  }
  l_pcDialog->Destroy();
  Flush();
}

// The reader alone, against a simulator's place names (a net of another class than the
// stochastic one): separators, letter case, unknown columns.
class ImportCsvTest : public SimDialogTest {};

TEST_F(ImportCsvTest, EverySeparatorReadsTheSameRows) {
  Open();
  korvel_test::TakeShownDialogs();
  korvel_test::RecordingSimulator l_cSimulator(0);
  // The position of a name in this list decides the index its column gets in a result row.
  l_cSimulator.SetPlaceNames(std::vector<wxString>{wxT("P1"), wxT("P2")});
  // The spelling of "time" varies in letter case among the cases. The last one swaps the columns
  // and has a blank line in between: 0,0,10 means P2 = 0 and P1 = 10, so it still yields {10, 0},
  // and the blank line adds no row.
  const std::pair<const char*, const char*> l_aCases[] = {
      {"comma", "time,P1,P2\n0,10,0\n1,9,1\n"},     {"semicolon", "Time;P1;P2\n0;10;0\n1;9;1\n"},
      {"tab", "TIME\tP1\tP2\n0\t10\t0\n1\t9\t1\n"}, {"blank", "time P1 P2\n0 10 0\n1 9 1\n"},
      {"colon", "Time:P1:P2\n0:10:0\n1:9:1\n"},     {"reordered", "time,P2,P1\n0,0,10\n\n1,1,9\n"},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.first);
    const std::string l_sPath = m_cDir.file("sep.csv");
    std::ofstream(l_sPath, std::ios::binary) << l_rCase.second;
    // A new reader for each case, so no rows of an earlier case can be taken for the result of
    // this one.
    KR_ImportCSV l_cImport(KR_ImportManager::Context());
    ASSERT_TRUE(l_cImport.ReadFile(wxString::FromUTF8(l_sPath), &l_cSimulator, nullptr));
    EXPECT_EQ(l_cImport.m_aResults, (std::vector<std::vector<double>>{{10, 0}, {9, 1}}));
    EXPECT_EQ(l_cImport.m_nRowCount, 2u);
    EXPECT_EQ(l_cImport.m_dMinTime, 0);
    EXPECT_EQ(l_cImport.m_dMaxTime, 1);
    EXPECT_EQ(l_cImport.m_sNodeType, wxT("Place"));
  }
  // None of the separators may cause a warning, for instance through a column name that was split
  // wrongly.
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
}

TEST_F(ImportCsvTest, AnUnknownColumnWarnsAndIsIgnoredButItsValuesMustBeNumbers) {
  Open();
  korvel_test::TakeShownDialogs();
  korvel_test::RecordingSimulator l_cSimulator(0);
  l_cSimulator.SetPlaceNames(std::vector<wxString>{wxT("P1"), wxT("P2")});
  const std::string l_sPath = m_cDir.file("unknown.csv");
  std::ofstream(l_sPath, std::ios::binary) << "time,Q,P2\n0,5,3\n";
  KR_ImportCSV l_cImport(KR_ImportManager::Context());
  ASSERT_TRUE(l_cImport.ReadFile(wxString::FromUTF8(l_sPath), &l_cSimulator, nullptr));
  // P2 keeps its index 1 and gets the 3. P1 has no column in the table, so its place in the row is
  // filled with 0.
  EXPECT_EQ(l_cImport.m_aResults, (std::vector<std::vector<double>>{{0, 3}}));
  auto l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(l_vShown.size(), 1u);
  EXPECT_EQ(l_vShown[0].title, "Warning");
  EXPECT_EQ(l_vShown[0].message, " \"Q\" not found.");

  std::ofstream(l_sPath, std::ios::binary) << "time,Q,P2\n0,five,3\n";
  EXPECT_FALSE(l_cImport.ReadFile(wxString::FromUTF8(l_sPath), &l_cSimulator, nullptr));
  l_vShown = korvel_test::TakeShownDialogs();
  // The unknown column is warned about first, then its value "five" stops the load: values are
  // checked even where the column is ignored.
  ASSERT_EQ(l_vShown.size(), 2u);
  EXPECT_EQ(l_vShown[1].message, "Error: no double value \"five\".");
  EXPECT_FALSE(l_cImport.ReadFile(wxString::FromUTF8(m_cDir.file("none.csv")), &l_cSimulator, nullptr));
  EXPECT_EQ(l_cImport.GetLastError(), wxT("Error: file not found  ") + wxString::FromUTF8(m_cDir.file("none.csv")));
  korvel_test::TakeShownDialogs();
}

TEST_F(ContinuousSimTest, TheDialogsOwnExportLoadsBackIntoTheSameRows) {
  korvel_test::CpnDialog* l_pcDialog = NewDialog();
  ShowCurves(l_pcDialog, 3);
  EXPECT_TRUE(l_pcDialog->FindWindow(KR_ID_BUTTON_LOAD_DATA)->IsEnabled());
  KR_LoadedResults l_cResults;
  l_cResults.m_dMinTime = 0;
  l_cResults.m_dMaxTime = 2;
  l_cResults.m_nRowCount = 3;
  l_cResults.m_sNodeType = wxT("Place");
  // These fractions are exact in binary and short in decimal, so writing and reading them loses
  // nothing and the matrices can be compared for equality.
  l_cResults.m_aResults = {{11, 0, 1}, {7.25, 3.5, 1}, {0.5, 10.125, 1}};
  ASSERT_TRUE(l_pcDialog->ApplyLoadedResults(l_cResults));
  // Runs a full export under the given name: open, let the dialog write its rows, close, and only
  // then read the file, as the close completes it.
  auto l_fnExport = [&](const std::string& p_sName) {
    l_pcDialog->m_sExportFilename = wxString::FromUTF8(File(p_sName));
    EXPECT_TRUE(l_pcDialog->OpenExportFile());
    l_pcDialog->DirectExportToCSV();
    EXPECT_TRUE(l_pcDialog->CloseExportFile());
    return FileText(File(p_sName));
  };
  const std::string l_sFirst = l_fnExport("first.csv");
  // A search backwards from position 0 can match only at the start, so this checks that the text
  // begins with the header.
  ASSERT_EQ(l_sFirst.rfind("Time,substrate,product,enzyme\n", 0), 0u) << l_sFirst;

  // Other results are shown meanwhile; the loaded file brings the exported ones back.
  KR_LoadedResults l_cOther = l_cResults;
  // Rows that differ from the exported ones in each line, so the comparison after the load cannot
  // succeed by leaving the matrix as it was.
  l_cOther.m_aResults = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
  ASSERT_TRUE(l_pcDialog->ApplyLoadedResults(l_cOther));
  korvel_test::TakeShownDialogs();
  korvel_test::PushFileAnswer(File("first.csv"));
  korvel_test::Press(l_pcDialog, KR_ID_BUTTON_LOAD_DATA);
  EXPECT_EQ(l_pcDialog->GetSimulator()->GetResultMatrix(), l_cResults.m_aResults);
  // Three rows at the times 0, 1 and 2 make two steps.
  EXPECT_EQ(Interval(l_pcDialog->m_pcIntervalStartTextCtrl, l_pcDialog->m_pcIntervalEndTextCtrl,
                     l_pcDialog->m_pcIntervalSplittingTextCtrl),
            "0 2 2");
  // Exporting the loaded rows again must give the same text, so neither names, times nor values
  // changed on the way.
  EXPECT_EQ(l_fnExport("second.csv"), l_sFirst);
  l_pcDialog->Destroy();
  Flush();
}
