// The simulation dialog's frame in the running program: the texts it formats, the opening order
// of its hooks, refusing to close during a run, the simulation mode while any dialog is open,
// marking its own net modified, and what it looks like.
#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/collpane.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <algorithm>

#include "DialogAnswers.h"
#include "LogCapture.h"
#include "ScreenGrab.h"
#include "kr_core/KR_Core.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_SimulationMetadata.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_gui/dialogs/simulation/KR_DLG_SimulationProperties.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "krsim/Options.h"
#include "test_simdialog_fixture.h"

using korvel_test::SimCalls;
using korvel_test::Press;
using korvel_test::TestSimDialog;

namespace {

// The calls recorded after the first one of that name.
std::vector<std::string> CallsAfter(const std::string& p_sCall) {
  // Only the first match counts, and an unrecorded name gives the same empty list as a name
  // recorded last. A test that expects some calls therefore fails in both cases, but an expected
  // empty list would not tell them apart.
  const std::vector<std::string>& l_v = SimCalls();
  auto l_it = std::find(l_v.begin(), l_v.end(), p_sCall);
  return l_it == l_v.end() ? std::vector<std::string>() : std::vector<std::string>(l_it + 1, l_v.end());
}

}  // namespace

TEST(SimDialogTexts, RunTimeProgressAndExportName) {
  // Larger units appear only once they are reached, and the smaller ones are then kept even at
  // zero: 3600000 gives "1 h 0 m 0.000 s". 3723004 splits into 3600000 + 2 * 60000 + 3004.
  // Negative times show as zero. The 100 hour entry lies beyond 16777216, up to which a float
  // holds every whole number exactly.
  const std::pair<long, const char*> l_aTimes[] = {
      {0, "0.000 s"},          {1234, "1.234 s"},           {59999, "59.999 s"},
      {60000, "1 m 0.000 s"},  {61500, "1 m 1.500 s"},      {3600000, "1 h 0 m 0.000 s"},
      {3723004, "1 h 2 m 3.004 s"},
      // Past about four and a half hours a single-precision quotient loses the milliseconds.
      {360000001, "100 h 0 m 0.001 s"}, {-5, "0.000 s"}};
  for (const auto& l_time : l_aTimes) {
    SCOPED_TRACE(l_time.first);
    EXPECT_EQ(KR_DLG_Simulation::FormatStopWatch(l_time.first), wxString(l_time.second));
  }
  // The pairs are value and range. A range of 0 must give "0 %" instead of dividing by zero, and 1
  // of 3 shows as a whole number.
  const std::tuple<long, long, const char*> l_aProgress[] = {
      {37, 100, "37 %"}, {100, 100, "100 %"}, {0, 100, "0 %"}, {1, 3, "33 %"}, {5, 0, "0 %"}};
  for (const auto& l_progress : l_aProgress) {
    SCOPED_TRACE(std::get<2>(l_progress));
    EXPECT_EQ(KR_DLG_Simulation::FormatProgress(std::get<0>(l_progress), std::get<1>(l_progress)),
              wxString(std::get<2>(l_progress)));
  }
  // Only the last extension of the file name itself is replaced, so "m.tar.cpn" keeps its ".tar"
  // and the dot in the directory "/nets.d" is left alone. A name without an extension gets one
  // appended.
  const std::pair<const char*, const char*> l_aNames[] = {{"/nets/m.spn", "/nets/m.csv"},
                                                          {"/nets/m", "/nets/m.csv"},
                                                          {"/nets.d/m", "/nets.d/m.csv"},
                                                          {"/nets/m.tar.cpn", "/nets/m.tar.csv"},
                                                          {"", ".csv"}};
  for (const auto& l_name : l_aNames) {
    SCOPED_TRACE(l_name.first);
    EXPECT_EQ(KR_DLG_Simulation::ExportFilenameFor(l_name.first), wxString(l_name.second));
  }
}

TEST_F(SimDialogTest, WithoutANetTheLayoutStandsAloneAndSeparatorsFollowTheKind) {
  // The null graph means there are no stored settings to read, so the interval shows 0, 100 and
  // 100 and the export name is the bare extension.
  auto* l_pcDialog = new TestSimDialog(nullptr);
  EXPECT_EQ(l_pcDialog->GetStartButton(), nullptr);
  EXPECT_EQ(l_pcDialog->m_pcIntervalStartTextCtrl->GetValue(), wxT("0"));
  EXPECT_EQ(l_pcDialog->m_pcIntervalEndTextCtrl->GetValue(), wxT("100"));
  EXPECT_EQ(l_pcDialog->m_pcIntervalSplittingTextCtrl->GetValue(), wxT("100"));
  EXPECT_EQ(l_pcDialog->GetDirectExportFilename(), wxT(".csv"));
  // Kinds 0 to 3 have their own separator. A number outside them, negative ones included, falls
  // back to a space.
  const std::pair<int, const char*> l_aSpacers[] = {{0, ":"}, {1, ","}, {2, ";"}, {3, "\t"}, {7, " "}, {-1, " "}};
  for (const auto& l_spacer : l_aSpacers) {
    SCOPED_TRACE(l_spacer.first);
    EXPECT_EQ(l_pcDialog->GetSpacer(l_spacer.first), wxString(l_spacer.second));
  }
  // Destroy() on a top-level window puts the deletion off until the event loop is idle, so the
  // pending deletions have to be flushed before the simulator's destructor can show up in the
  // record.
  l_pcDialog->Destroy();
  Flush();
  // The simulator it made is freed with it.
  EXPECT_EQ(SimCalls().back(), "~Simulator 0");
}

TEST_F(SimDialogTest, OpeningFillsTheIntervalAndCallsTheHooksInOrder) {
  Open();
  // The settings are written before the dialog is built because its constructor reads them. 5, 15
  // and 20 differ from the 0, 100 and 100 shown without a net, so matching fields prove that the
  // values came from this one.
  Settings()->GetAttribute(wxT("interval start"))->SetValueString(wxT("5"), true);
  Settings()->GetAttribute(wxT("interval end"))->SetValueString(wxT("15"), true);
  Settings()->GetAttribute(wxT("output step"))->SetValueString(wxT("20"), true);
  auto* l_pcDialog = new TestSimDialog(m_pcGraph);
  EXPECT_EQ(l_pcDialog->m_pcIntervalStartTextCtrl->GetValue(), Settings()->GetAttribute(wxT("interval start"))->GetValueString());
  EXPECT_EQ(l_pcDialog->m_pcIntervalEndTextCtrl->GetValue(), wxT("15"));
  EXPECT_EQ(l_pcDialog->m_pcIntervalSplittingTextCtrl->GetValue(), wxT("20"));
  EXPECT_EQ(l_pcDialog->GetDirectExportFilename(), wxString::FromUTF8(m_cDir.file("enzyme_reaction.csv")));
  EXPECT_EQ(l_pcDialog->GetStartButton()->GetLabel(), wxT("Start Simulation"));
  EXPECT_EQ(l_pcDialog->m_pcSimulationProgressText->GetLabel(), wxT("    0 %"));
  EXPECT_EQ(l_pcDialog->m_pcSimulationTimeText->GetLabel(), wxT("0.000 s"));
  // Construction makes the simulator and nothing more. The other hooks are expected only after
  // Show(), with the net information loaded first and the sets last.
  EXPECT_EQ(SimCalls(), (std::vector<std::string>{"CreateSimulator 0"}));
  l_pcDialog->Show();
  Settle();
  EXPECT_EQ(CallsAfter("CreateSimulator 0"),
            (std::vector<std::string>{"LoadNetInformation", "InitializeViews", "InitializeEmptyView", "LoadSets"}));

  // The range is still 100 here, so the value and the percentage are the same number.
  l_pcDialog->SetSimulationProgressGauge(37);
  EXPECT_EQ(l_pcDialog->m_pcSimulationProgressText->GetLabel(), wxT("37 %"));
  // A new range also sets the progress back to zero. After it the value 50 means 50 of 200, which
  // is 25 %.
  l_pcDialog->SetSimulationProgressGaugeRange(200);
  EXPECT_EQ(l_pcDialog->m_pcSimulationProgressText->GetLabel(), wxT("0 %"));
  l_pcDialog->SetSimulationProgressGauge(50);
  EXPECT_EQ(l_pcDialog->m_pcSimulationProgressText->GetLabel(), wxT("25 %"));
  // The text is not capped at the range: 300 of 200 reads 150 %.
  l_pcDialog->SetSimulationProgressGauge(300);  // beyond the range: no toolkit assertion
  EXPECT_EQ(l_pcDialog->m_pcSimulationProgressText->GetLabel(), wxT("150 %"));
  l_pcDialog->SetSimulationStopWatch(61500);
  EXPECT_EQ(l_pcDialog->m_pcSimulationTimeText->GetLabel(), wxT("1 m 1.500 s"));
}

TEST_F(SimDialogTest, CloseAndCancelAreRefusedWhileTheSimulatorRuns) {
  Open();
  auto* l_pcDialog = new TestSimDialog(m_pcGraph);
  // The weak reference turns null when the window is deleted, so the test can ask whether the
  // dialog still exists without touching a dangling pointer.
  wxWeakRef<TestSimDialog> l_pcAlive(l_pcDialog);
  l_pcDialog->Show();
  Settle();
  Press(l_pcDialog, KR_ID_BUTTON_START_SIMULATION);
  EXPECT_EQ(CallsAfter("LoadSets"), (std::vector<std::string>{"InitializeSimulator", "Initialise", "DoStartSimulation"}));
  ASSERT_TRUE(l_pcDialog->GetSimulator()->IsSimulationRunning());

  // Both ways out are tried, the window's close and the Cancel button. The flush afterwards would
  // carry out a deletion that either had scheduled, so the check on the weak reference means
  // something.
  l_pcDialog->Close();
  Press(l_pcDialog, wxID_CANCEL);
  Flush();
  ASSERT_TRUE(l_pcAlive);
  EXPECT_TRUE(l_pcDialog->IsShown());
  // The options dialog cannot be opened during the run either.
  Press(l_pcDialog, KR_ID_BUTTON_SIMULATION_PROPERTIES);
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());

  Press(l_pcDialog, KR_ID_BUTTON_START_SIMULATION);  // aborts
  EXPECT_FALSE(l_pcDialog->GetSimulator()->IsSimulationRunning());
  // With the run aborted the same call succeeds. The exact list below also fixes the order: the
  // properties are saved while the simulator still exists, and the abort itself records no call.
  l_pcDialog->Close();
  Flush();
  EXPECT_FALSE(l_pcAlive);
  EXPECT_EQ(CallsAfter("DoStartSimulation"), (std::vector<std::string>{"SaveSimulatorProperties", "~Simulator 0"}));
}

TEST_F(SimDialogTest, SimulationModeStaysOnUntilTheLastDialogCloses) {
  Open();
  KR_Core* l_pcCore = KR_Core::Instance();
  // The mode belongs to the one KR_Core instance that all dialogs share, so it has to be off at
  // the start for the later checks to say anything about these two.
  ASSERT_FALSE(l_pcCore->GetSimulationMode());
  auto* l_pcFirst = new TestSimDialog(m_pcGraph);
  auto* l_pcSecond = new TestSimDialog(m_pcGraph);
  l_pcFirst->Show();
  l_pcSecond->Show();
  Settle();
  EXPECT_EQ(KR_DLG_BaseSimulation::GetOpenCount(), 2);
  // Closing one of two dialogs lowers the count from 2 to 1 and must leave the mode on. Only the
  // step from 1 to 0 switches it off.
  l_pcFirst->Close();
  Flush();
  EXPECT_EQ(KR_DLG_BaseSimulation::GetOpenCount(), 1);
  EXPECT_TRUE(l_pcCore->GetSimulationMode());
  l_pcSecond->Close();
  Flush();
  EXPECT_EQ(KR_DLG_BaseSimulation::GetOpenCount(), 0);
  EXPECT_FALSE(l_pcCore->GetSimulationMode());
}

TEST_F(SimDialogTest, TheOptionsButtonReadsTheRefreshRateAndMarksTheDialogsOwnNet) {
  Open();
  // A second net, activated last, is the registry's current document.
  ASSERT_TRUE(m_pcApp->GetDocmanager()->CreateDocument(wxString::FromUTF8(CopyExample("tank_with_valve.hpn")),
                                                       wxDOC_SILENT));
  Settle();
  ASSERT_EQ(Docs().size(), 2u);
  KR_MDI_Doc* l_pcOther = Docs().back();
  // Both flags are cleared so that a mark found at the end can only come from what the dialog did.
  l_pcOther->Modify(false);
  m_pcDoc->Modify(false);
  auto* l_pcDialog = new TestSimDialog(m_pcGraph);
  EXPECT_EQ(l_pcDialog->GetRefreshRate(), 5000);
  // The options dialog runs; the user types another refresh rate and presses OK.
  ASSERT_TRUE(korvel_test::AnswerOptionsDialog(l_pcDialog, wxT("Refreshrate"), wxT("250")));
  // The answer has to be prepared before this press, since the dialog is expected to have been
  // shown and answered by the next line.
  Press(l_pcDialog, KR_ID_BUTTON_SIMULATION_PROPERTIES);
  std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(l_vShown.size(), 1u);
  EXPECT_EQ(l_vShown[0].title, "Simulation Properties");
  EXPECT_EQ(l_pcDialog->GetRefreshRate(), 250);
  // The mark must go to the document of the dialog's own graph. A dialog that asked the registry
  // for the current document would mark the tank net instead.
  EXPECT_TRUE(m_pcDoc->IsModified());
  EXPECT_FALSE(l_pcOther->IsModified());
}

TEST_F(SimDialogTest, ScreenshotShowsTheCommonLayout) {
  Open();
  auto* l_pcDialog = new TestSimDialog(m_pcGraph);
  l_pcDialog->Show();
  l_pcDialog->Raise();
  Settle();
  wxButton* l_pcStart = l_pcDialog->GetStartButton();
  const wxRect l_cDialog(l_pcDialog->GetClientAreaOrigin() + l_pcDialog->GetScreenPosition(),
                         l_pcDialog->GetClientSize());
  // Taken in screen coordinates, like the window's rectangle, so that the two can be compared and
  // later subtracted.
  const wxRect l_cStart(l_pcStart->GetScreenPosition(), l_pcStart->GetSize());
  ASSERT_GT(l_cDialog.width, 300);
  ASSERT_TRUE(wxRect(l_pcDialog->GetScreenPosition(), l_pcDialog->GetSize()).Contains(l_cStart));

  const std::string l_sPng = m_cDir.file("simulation-dialog.png");
  bool l_bGreen = false, l_bText = false;
  // What is on the screen may lag behind the paint request, so the picture is taken up to five
  // times and the loop ends as soon as both colours are found.
  for (int l_nAttempt = 0; l_nAttempt < 5 && !(l_bGreen && l_bText); ++l_nAttempt) {
    l_pcDialog->Raise();
    l_pcDialog->Refresh();
    l_pcDialog->Update();
    Settle();
    const wxRect l_cShotRect(l_pcDialog->GetScreenPosition(), l_pcDialog->GetSize());
    wxImage l_cShot = korvel_test::GrabScreen(l_cShotRect);
    // The picture goes through the PNG file and back, so the pixels checked are those of the file
    // that a failure message names.
    ASSERT_TRUE(l_cShot.SaveFile(wxString::FromUTF8(l_sPng), wxBITMAP_TYPE_PNG));
    wxImage l_cImage(wxString::FromUTF8(l_sPng), wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(l_cImage.IsOk());
    // The start button shows green and its dark label.
    l_bGreen = l_bText = false;
    // Subtracting the picture's origin turns screen positions into pixels of the image: a button
    // at x 420 in a window at x 300 starts in column 120.
    for (int l_nY = l_cStart.y - l_cShotRect.y; l_nY < l_cStart.GetBottom() - l_cShotRect.y; ++l_nY)
      for (int l_nX = l_cStart.x - l_cShotRect.x; l_nX < l_cStart.GetRight() - l_cShotRect.x; ++l_nX) {
        // wxImage must not be asked for a pixel outside its bounds, so positions beyond the
        // picture are skipped.
        if (l_nX < 0 || l_nY < 0 || l_nX >= l_cImage.GetWidth() || l_nY >= l_cImage.GetHeight()) continue;
        const int l_nR = l_cImage.GetRed(l_nX, l_nY), l_nG = l_cImage.GetGreen(l_nX, l_nY),
                  l_nB = l_cImage.GetBlue(l_nX, l_nY);
        // One matching pixel is enough for each flag. The limits are wide so that the exact shade
        // and the smoothing of the letters do not matter.
        l_bGreen = l_bGreen || (l_nG > 150 && l_nR < 100 && l_nB < 100);
        l_bText = l_bText || (l_nR < 80 && l_nG < 80 && l_nB < 80);
      }
  }
  EXPECT_TRUE(l_bGreen) << l_sPng;
  EXPECT_TRUE(l_bText) << l_sPng;
}

TEST(SimDialogTexts, TheLibrarysLogLinesKeepTheirLevel) {
  korvel_test::LogCapture l_cLog;
  const std::tuple<unsigned long, wxLogLevel, bool> l_aLevels[] = {
      {1, wxLOG_Error, true}, {2, wxLOG_Warning, true}, {0, wxLOG_Message, false}, {3, wxLOG_Message, false}};
  for (const auto& l_level : l_aLevels) {
    SCOPED_TRACE(std::get<0>(l_level));
    l_cLog.Clear();
    // The text holds a percent sign on purpose. Used as a format string, "% d" would be read as a
    // conversion and the line would come out changed.
    KR_DLG_Simulation::SimulatorLogFunction(std::get<0>(l_level), wxT("solver said 50% done"));
    ASSERT_EQ(l_cLog.Lines().size(), 1u);
    EXPECT_EQ(l_cLog.Lines()[0].level, std::get<1>(l_level));
    const std::string& l_sText = l_cLog.Lines()[0].text;
    // Errors and warnings carry the source position in front, which rfind with position 0 tests as
    // a prefix. Other levels must give the bare text.
    if (std::get<2>(l_level))
      EXPECT_EQ(l_sText.rfind("KR_DLG_Simulation.cpp(", 0), 0u) << l_sText;
    else
      EXPECT_EQ(l_sText, "solver said 50% done");
    EXPECT_NE(l_sText.find("solver said 50% done"), std::string::npos);
  }
}

TEST_F(SimDialogTest, PanesKeepTheDialogsSizeAndViewsWithAnExpressionLoseTheirCurves) {
  Open();
  KR_DS_Metadataclass* l_pcPlots = m_pcGraph->GetMetadataclass(KR_DS_META_PLOT);
  std::vector<KR_DS_ColListAttribute*> l_apcCurves;
  // Two views that differ only in their expression, each with one curve row, so that the empty one
  // serves as the control.
  for (const wxChar* l_pchRegEx : {wxT("sub.*"), wxT("")}) {
    KR_DS_Metadata* l_pcView = l_pcPlots->NewElement(1);
    l_pcView->GetAttribute(wxT("RegEx"))->SetValueString(l_pchRegEx, false);
    auto* l_pcCurves = dynamic_cast<KR_DS_ColListAttribute*>(l_pcView->GetAttribute(wxT("CurveInfo")));
    l_pcCurves->SetCell(l_pcCurves->AppendEmptyRow(), 0u, wxT("0"));
    l_apcCurves.push_back(l_pcCurves);
  }
  auto* l_pcDialog = new TestSimDialog(m_pcGraph);
  l_pcDialog->Show();
  Settle();
  const wxSize l_cSize = l_pcDialog->GetSize();
  for (int l_nId : {KR_ID_PANE_MODEL_CONFIG, KR_ID_PANE_SIMULATOR_CONFIG, KR_ID_PANE_EXPORT_CONFIG}) {
    SCOPED_TRACE(l_nId);
    auto* l_pcPane = dynamic_cast<wxCollapsiblePane*>(l_pcDialog->FindWindow(l_nId));
    ASSERT_NE(l_pcPane, nullptr);
    // Expanding comes first, then collapsing, and the size is compared after each step with the
    // one measured before any pane was touched.
    for (bool l_bCollapse : {false, true}) {
      l_pcPane->Collapse(l_bCollapse);
      // Collapse() called from code does not stand for a user's click, so the event that a click
      // would send is built and sent by hand to reach the dialog's handler.
      wxCollapsiblePaneEvent l_cEvent(l_pcPane, l_nId, l_bCollapse);
      l_pcPane->ProcessWindowEvent(l_cEvent);
      Settle();
      EXPECT_EQ(l_pcDialog->GetSize(), l_cSize);
    }
  }
  l_pcDialog->Close();
  Flush();
  // Closing drops the curve rows of the view with "sub.*" and leaves the row of the other one. The
  // tables belong to the net, so they can still be read after the dialog is gone.
  EXPECT_EQ(l_apcCurves[0]->GetRowCount(), 0u);
  EXPECT_EQ(l_apcCurves[1]->GetRowCount(), 1u);
  // Only the curves are removed; the expression itself has to stay in the net.
  EXPECT_EQ(l_pcPlots->GetElements()->front()->GetAttribute(wxT("RegEx"))->GetValueString(), wxT("sub.*"));
}
