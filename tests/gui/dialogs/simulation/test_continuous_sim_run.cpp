// Runs of the continuous simulation dialog: the direct CSV export with its times and the zero
// replacement, the equation file checked with sympy, Abort at the next refresh with the solver
// choice locked, failures to write reported, the export options, and a screenshot of two curves.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/stdpaths.h>
#include <wx/textctrl.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "DialogAnswers.h"
#include "ScreenGrab.h"
#include "chart/wxchartpanel.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_gui/dialogs/simulation/KR_DLG_CSVExport.h"
#include "kr_gui/dialogs/simulation/KR_DLG_ShowAllModelView.h"
#include "kr_gui/viewers/KR_DS_PlotViewer.h"
#include "krsim/ContinuousSimulator.h"
#include "test_continuous_sim_fixture.h"

using korvel_test::CpnDialog;
using korvel_test::ReadLines;

// The run itself must write the file, since the test calls no export method after the press. The
// rows are then read back from disk and checked for time, order and direction of change.
TEST_F(ContinuousSimTest, DirectExportWritesARowPerOutputPointFromTheIntervalStart) {
  CpnDialog* l_pcDialog = NewDialog();
  ShowCurves(l_pcDialog, 2);
  // A shown row whose position is no number is left out of the header and the lines alike.
  KR_DS_ColListAttribute* l_pcCurves = korvel_test::CurveTable(l_pcDialog->GetCurrentView());
  // The row is marked as shown in column 2, so its position "x" in column 0 is the only reason to
  // leave it out. The text "broken" in the other cells would appear in the header if the row were
  // taken.
  const unsigned l_nBroken = l_pcCurves->AppendEmptyRow();
  for (unsigned l_nColumn = 0; l_nColumn < 7; ++l_nColumn)
    l_pcCurves->SetCell(l_nBroken, l_nColumn, l_nColumn == 0 ? wxT("x") : l_nColumn == 2 ? wxT("1") : wxT("broken"));
  // (15 - 5) / 5 gives a step of 2, so the points are 5, 7, 9, 11, 13 and 15. Both ends count,
  // which makes six rows, or seven lines with the header.
  SetInterval(l_pcDialog, wxT("5"), wxT("15"), wxT("5"));
  // The export mode and the file name have to be set before the press, because the rows are
  // written as part of the run.
  l_pcDialog->m_pcDirectExportRadio->SetValue(true);
  l_pcDialog->SetDirectExportFilename(wxString::FromUTF8(File("direct.csv")));
  korvel_test::Press(l_pcDialog, KR_ID_BUTTON_START_SIMULATION);
  const std::vector<std::string> l_asLines = ReadLines(File("direct.csv"));
  // This must stop the test on a wrong count: the loop below indexes the six expected times by
  // line number and would read past them if there were more lines.
  ASSERT_EQ(7u, l_asLines.size());
  EXPECT_EQ("Time,substrate,product", l_asLines[0]);
  const double l_adTimes[] = {5, 7, 9, 11, 13, 15};
  // This only has to lie above the first exported substrate value, so that the strict comparison
  // in the loop holds for the first row as well.
  double l_dSubstrate = 11;
  for (size_t l_n = 1; l_n < l_asLines.size(); ++l_n) {
    SCOPED_TRACE(l_asLines[l_n]);
    double l_dTime = 0, l_dProduct = 0, l_dNow = 0;
    ASSERT_EQ(3, std::sscanf(l_asLines[l_n].c_str(), "%lf,%lf,%lf", &l_dTime, &l_dNow, &l_dProduct));
    EXPECT_DOUBLE_EQ(l_adTimes[l_n - 1], l_dTime);
    // The substrate is converted faster than the product decays back.
    EXPECT_LT(l_dNow, l_dSubstrate);
    // Each row becomes the upper bound of the next one, so the loop checks a strict fall over the
    // whole interval.
    l_dSubstrate = l_dNow;
  }
  EXPECT_EQ(wxT("15.000 units"), l_pcDialog->GetCurrentTimeText()->GetLabel());
}

// The values are loaded instead of computed, so each one sits exactly where it is wanted around
// the threshold 1e-10: below it (5e-11), negative (-3), equal to it (1e-10) and above it (2e-10).
TEST_F(ContinuousSimTest, ZeroReplacementWritesZeroForValuesNotAboveTheThreshold) {
  CpnDialog* l_pcDialog = NewDialog();
  ShowCurves(l_pcDialog, 3);
  KR_LoadedResults l_cResults;
  l_cResults.m_dMinTime = 0;
  l_cResults.m_dMaxTime = 1;
  // Two rows between the times 0 and 1 give those two times in the export. Each row of m_aResults
  // holds three values, one for each of the three curves shown above.
  l_cResults.m_nRowCount = 2;
  l_cResults.m_sNodeType = wxT("Place");
  l_cResults.m_aResults = {{5e-11, -3, 2e-10}, {1e-10, 0.5, 7}};
  ASSERT_TRUE(l_pcDialog->ApplyLoadedResults(l_cResults));
  // The expected text of the two data lines. With the replacement on, 5e-11, -3 and 1e-10 become
  // 0, since a value equal to the threshold is not above it, while 2e-10, 0.5 and 7 stay. With it
  // off, even the negative value is written as it is.
  struct Case {
    bool on;
    const char* lines[2];
  } l_aCases[] = {{true, {"0,0,0,2e-10", "1,0,0.5,7"}}, {false, {"0,5e-11,-3,2e-10", "1,1e-10,0.5,7"}}};
  for (const Case& l_cCase : l_aCases) {
    SCOPED_TRACE(l_cCase.on);
    l_pcDialog->SetZeroReplacement(l_cCase.on, 1e-10);
    // Both cases write to the same name. Finding three lines again the second time shows that the
    // file is started anew and not appended to.
    l_pcDialog->m_sExportFilename = wxString::FromUTF8(File("zero.csv"));
    ASSERT_TRUE(l_pcDialog->OpenExportFile());
    l_pcDialog->DirectExportToCSV();
    // The file is read only after the close has succeeded, so that every line has reached the
    // disk.
    ASSERT_TRUE(l_pcDialog->CloseExportFile());
    const std::vector<std::string> l_asLines = ReadLines(File("zero.csv"));
    ASSERT_EQ(3u, l_asLines.size());
    EXPECT_EQ(l_cCase.lines[0], l_asLines[1]);
    EXPECT_EQ(l_cCase.lines[1], l_asLines[2]);
  }
}

// The equations are compared as algebra and not as text, so the order of the terms and the way
// numbers are printed do not matter. Only the order of the places and the layout of the blocks are
// fixed.
TEST_F(ContinuousSimTest, EquationFileHoldsTheMassActionTermsOfEachPlace) {
  // All mass action: convert takes substrate at kcat = 1.5; decay takes one product at 0.05
  // and gives two substrate; the enzyme is fixed.
  SetRate(wxT("convert"), wxT("MassAction(kcat)"));
  SetWeight(wxT("product"), wxT("decay"), wxT("1"));
  SetWeight(wxT("decay"), wxT("substrate"), wxT("2"));
  CpnDialog* l_pcDialog = NewDialog();
  SetInterval(l_pcDialog, wxT("0"), wxT("10"), wxT("10"));
  const std::string l_sPath = File("parsed-ode.txt");
  ASSERT_TRUE(l_pcDialog->WriteODE(wxString::FromUTF8(l_sPath)));
  // Writing the equations must neither start a run nor leave the simulator's data loaded.
  EXPECT_FALSE(l_pcDialog->GetSimulator()->IsSimulationRunning());
  EXPECT_FALSE(l_pcDialog->IsSimulatorDataLoaded());

  const std::string l_sScript = File("check.py");
  // The temporary stream is destroyed at the end of this statement, which closes the file before
  // Python opens it. The script splits at blank lines, so the last block must be empty. From a
  // head such as "dsubstrate/dt" the slice [1:-3] keeps "substrate". Differences are compared by
  // their coefficients with a tolerance of 1e-12, as the rates are floating-point numbers.
  std::ofstream(l_sScript) << R"PY(import sys
import sympy
s, p, e = sympy.symbols('substrate product enzyme')
want = {'substrate': 2*0.05*p - 1.5*s, 'product': 1.5*s - 0.05*p, 'enzyme': 0}
blocks = open(sys.argv[1]).read().split('\n\n')
assert blocks[-1] == '', 'the file ends with an empty line'
got = {}
for block in blocks[:-1]:
    head, rhs = block.split(' = ', 1)
    assert head.startswith('d') and head.endswith('/dt'), head
    got[head[1:-3]] = sympy.sympify(rhs.replace('^', '**'), locals={'substrate': s, 'product': p, 'enzyme': e})
assert list(got) == ['substrate', 'product', 'enzyme'], list(got)
for name, expr in want.items():
    diff = sympy.simplify(got[name] - expr)
    assert all(abs(c) < 1e-12 for c in sympy.Poly(diff, s, p, e).coeffs()), (name, got[name])
)PY";
  // Debian's own interpreter, which has the python3-sympy package.
  const std::string l_sCommand = "/usr/bin/python3 " + l_sScript + " " + l_sPath + " 2>&1";
  // A failed Python assertion ends the interpreter with a non-zero status, so 0 means that all the
  // checks in the script held.
  EXPECT_EQ(0, std::system(l_sCommand.c_str())) << korvel_test::ReadLines(l_sPath).size() << " lines";
}

TEST_F(ContinuousSimTest, FilesThatCannotBeWrittenAreReported) {
  CpnDialog* l_pcDialog = NewDialog();
  SetInterval(l_pcDialog, wxT("0"), wxT("10"), wxT("10"));
  // Neither folder exists, so the file cannot be created. The check for "missing" further down
  // shows that the attempt does not create the folders either.
  const wxString l_sNowhere = wxString::FromUTF8(File("missing/folder/out.txt"));
  // Empties the record of shown dialogs, so that the count of one below belongs to WriteODE alone.
  korvel_test::TakeShownDialogs();
  EXPECT_FALSE(l_pcDialog->WriteODE(l_sNowhere));
  auto l_acShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(1u, l_acShown.size());
  EXPECT_NE(std::string::npos, l_acShown[0].message.find("could not be written"));
  EXPECT_FALSE(wxFileName::DirExists(wxString::FromUTF8(File("missing"))));

  // The export command: its options dialog answered with OK keeps the proposed file name.
  korvel_test::Press(l_pcDialog, KR_ID_BUTTON_START_SIMULATION);
  l_pcDialog->SetDirectExportFilename(wxString::FromUTF8(File("missing/out.csv")));
  // The answer has to be queued before the command, because the options dialog opens inside
  // OnExportToCSV and takes its answer there.
  korvel_test::PushDialogAnswer(wxID_OK);
  l_pcDialog->OnExportToCSV();
  l_acShown = korvel_test::TakeShownDialogs();
  // Two dialogs are expected in this order: the export options at index 0, then the failure
  // message at index 1.
  ASSERT_EQ(2u, l_acShown.size());
  EXPECT_NE(std::string::npos, l_acShown[1].message.find("nothing was exported"));
  // The direct export's own file name is kept.
  EXPECT_EQ(wxString::FromUTF8(File("missing/out.csv")), l_pcDialog->GetDirectExportFilename());
}

// The options dialog gets pointers to the caller's file name and spacer and writes through them
// only when SaveData accepts the threshold.
TEST_F(ContinuousSimTest, ExportOptionsCheckTheThresholdBeforeWritingAnything) {
  CpnDialog* l_pcDialog = NewDialog();
  wxString l_sName = wxT("kept.csv");
  int l_nSpacer = 1;
  KR_DLG_CSVExport l_cOptions(KR_DS_EXPORT_CSV_EXPORT, l_pcDialog, &l_sName, &l_nSpacer, nullptr, true, 0.001,
                              wxT("Direct export properties"));
  EXPECT_TRUE(l_cOptions.GetReplaceWithZeroCheckBox()->GetValue());
  EXPECT_EQ(wxT("0.001"), l_cOptions.GetZeroThresholdTextCtrl()->GetValue());
  l_cOptions.GetFilePicker()->SetPath(wxString::FromUTF8(File("chosen.csv")));
  l_cOptions.GetSpacerChoice()->SetSelection(3);
  // The accepted case has to come last. It changes l_sName and l_nSpacer, and the refused cases
  // compare against their first values, "kept.csv" and 1.
  struct Case {
    const char* threshold;
    bool accepted;
  } l_aCases[] = {{"abc", false}, {"", false}, {"1e-10", true}};
  for (const Case& l_cCase : l_aCases) {
    SCOPED_TRACE(l_cCase.threshold);
    l_cOptions.GetZeroThresholdTextCtrl()->SetValue(l_cCase.threshold);
    // The box is unticked in each case, so a bad threshold is refused even when the replacement is
    // switched off.
    l_cOptions.GetReplaceWithZeroCheckBox()->SetValue(false);
    korvel_test::TakeShownDialogs();
    EXPECT_EQ(l_cCase.accepted, l_cOptions.SaveData());
    EXPECT_EQ(l_cCase.accepted ? 0u : 1u, korvel_test::TakeShownDialogs().size());
    // A refused OK leaves the caller's settings as they were.
    EXPECT_EQ(l_cCase.accepted ? wxString::FromUTF8(File("chosen.csv")) : wxString(wxT("kept.csv")), l_sName);
    EXPECT_EQ(l_cCase.accepted ? 3 : 1, l_nSpacer);
  }
  EXPECT_FALSE(l_cOptions.m_bReplaceWithZero);
  EXPECT_DOUBLE_EQ(1e-10, l_cOptions.m_dZeroThreshold);
}

TEST_F(ContinuousSimTest, AbortStopsAtTheNextRefreshAndTheSolverIsLockedDuringTheRun) {
  CpnDialog* l_pcDialog = NewDialog();
  l_pcDialog->Show();
  ShowCurves(l_pcDialog, 2);
  // Many cheap output points, refreshed every millisecond.
  SetInterval(l_pcDialog, wxT("0"), wxT("100"), wxT("2000000"));
  // The refresh is where the run handles waiting events, so a short interval lets the abort arrive
  // long before the 2000001 output points are done.
  l_pcDialog->GetSimulator()->GetSimulatorOptions()->GetOption(wxT("Refreshrate"))->SetValue(wxT("1"));
  krsim::Simulator* const l_pcBefore = l_pcDialog->GetSimulator();
  const int l_nSolver = l_pcDialog->GetSolverChoice()->GetSelection();
  bool l_bRan = false;
  std::vector<bool> l_abEnabled;
  // Queued before the run starts and carried out from within it. The captures by reference stay
  // valid because the press further down returns only after the run has ended.
  l_pcDialog->CallAfter([&]() {
    l_bRan = true;
    for (wxWindow* l_pcControl : l_pcDialog->GetRunLockedControls()) l_abEnabled.push_back(l_pcControl->IsEnabled());
    // A solver choice that still arrives is ignored, and the choice shows the solver in use.
    l_pcDialog->GetSolverChoice()->SetSelection(3);
    // SetSelection sends no event in wxWidgets, so the choice event is built by hand and given to
    // the dialog directly.
    wxCommandEvent l_cChoice(wxEVT_CHOICE, KR_ID_CHOICE_SOLVER);
    l_cChoice.SetEventObject(l_pcDialog->GetSolverChoice());
    l_pcDialog->ProcessWindowEvent(l_cChoice);
    EXPECT_EQ(l_pcBefore, l_pcDialog->GetSimulator());
    EXPECT_EQ(l_nSolver, l_pcDialog->GetSolverChoice()->GetSelection());
    EXPECT_EQ(wxT("Abort Simulation"), l_pcDialog->m_pcStartButton->GetLabel());
    // The start button serves as the abort button during a run, so the same press that began the
    // run now ends it.
    korvel_test::Press(l_pcDialog, KR_ID_BUTTON_START_SIMULATION);
  });
  korvel_test::Press(l_pcDialog, KR_ID_BUTTON_START_SIMULATION);
  ASSERT_TRUE(l_bRan);
  // Compares with a list of the same length that is all false, so a single control left enabled
  // fails the test.
  EXPECT_EQ(std::vector<bool>(l_abEnabled.size(), false), l_abEnabled);
  const unsigned long l_nRows = l_pcDialog->GetSimulator()->GetGeneratedResultPointsCount();
  EXPECT_GT(l_nRows, 0u);
  // A full run would give 2000000 steps plus the starting point, 2000001 rows. Fewer rows show
  // that the abort took effect.
  EXPECT_LT(l_nRows, 2000001u);
  EXPECT_FALSE(l_pcDialog->GetSimulator()->IsSimulationRunning());
  EXPECT_EQ(l_pcBefore, l_pcDialog->GetSimulator());
  EXPECT_EQ(wxT("Start Simulation"), l_pcDialog->m_pcStartButton->GetLabel());
  // The views hold the rows up to where the run stopped, and the controls are back.
  EXPECT_EQ(size_t(l_nRows), l_pcDialog->GetResultMatrix().size());
  for (wxWindow* l_pcControl : l_pcDialog->GetRunLockedControls()) EXPECT_TRUE(l_pcControl->IsEnabled());
  // The run can close now.
  korvel_test::Press(l_pcDialog, wxID_CANCEL);
  Flush();
}

TEST_F(ContinuousSimTest, ScreenshotOfAViewWithTwoCurvesAfterARun) {
  CpnDialog* l_pcDialog = NewDialog();
  l_pcDialog->Show();
  ShowCurves(l_pcDialog, 2);
  l_pcDialog->SetViewAttributeValue(l_pcDialog->GetCurrentView(), wxT("ViewerType"), wxT("xyPlot"));
  SetInterval(l_pcDialog, wxT("0"), wxT("20"), wxT("100"));
  korvel_test::Press(l_pcDialog, KR_ID_BUTTON_START_SIMULATION);
  // 100 steps give 101 rows, as the starting point is a row of its own.
  ASSERT_EQ(101u, l_pcDialog->GetResultMatrix().size());
  l_pcDialog->OpenViewInSeparateWindow(l_pcDialog->GetCurrentView());
  ASSERT_EQ(1u, l_pcDialog->GetExternalWindows().size());
  auto* l_pcWindow = dynamic_cast<KR_DLG_ShowAllModelView*>(l_pcDialog->GetExternalWindows().back());
  ASSERT_NE(nullptr, l_pcWindow);
  l_pcWindow->Raise();
  Settle();
  auto* l_pcPlot = dynamic_cast<KR_DS_PlotViewer*>(l_pcWindow->GetResultViewer());
  ASSERT_NE(nullptr, l_pcPlot);
  wxChartPanel* l_pcPanel = l_pcPlot->GetChartPanel();
  ASSERT_NE(nullptr, l_pcPanel);
  l_pcPanel->Update();
  Settle();
  const wxImage l_cImage = korvel_test::GrabClient(l_pcPanel);
  // The picture is stored in the folder of the test program and not in the temporary folder, so it
  // can be looked at after the run.
  l_cImage.SaveFile(wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath() +
                        wxT("/continuous_sim_screenshot.png"),
                    wxBITMAP_TYPE_PNG);
  // Pixels of each curve's colour (the palette's first two).
  for (unsigned l_nCurve = 0; l_nCurve < 2; ++l_nCurve) {
    SCOPED_TRACE(l_nCurve);
    // A pixel counts as a hit when red, green and blue are each less than 40 away from the curve's
    // colour, which leaves room for smoothed line edges. More than 100 hits are needed, so a few
    // stray pixels do not pass for a curve.
    const wxColour l_cColour(KR_DLG_Simulation::GetColourString(l_nCurve));
    long l_nHits = 0;
    for (int l_nY = 0; l_nY < l_cImage.GetHeight(); ++l_nY)
      for (int l_nX = 0; l_nX < l_cImage.GetWidth(); ++l_nX)
        if (std::abs(l_cImage.GetRed(l_nX, l_nY) - l_cColour.Red()) < 40 &&
            std::abs(l_cImage.GetGreen(l_nX, l_nY) - l_cColour.Green()) < 40 &&
            std::abs(l_cImage.GetBlue(l_nX, l_nY) - l_cColour.Blue()) < 40)
          ++l_nHits;
    EXPECT_GT(l_nHits, 100);
  }
}
