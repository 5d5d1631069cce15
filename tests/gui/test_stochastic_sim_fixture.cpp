/*
 * Builds small nets in the started program and drives simulation dialogs on them for the tests of
 * RunsDialogTest. NewNet has to come first, as it sets the m_pcGraph from which New and Connect
 * create nodes and edges. A dialog is then prepared with SetInterval and SetOption before RunToEnd
 * presses its start button and waits. A failed ASSERT in one of the void helpers leaves only that
 * helper, so a test that cannot go on must check for the failure itself.
 */
#include "test_stochastic_sim_fixture.h"

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdlib>

#include "DialogAnswers.h"
#include "ScreenGrab.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_gui/dialogs/simulation/KR_DLG_RunsSimulation.h"
#include "kr_gui/dialogs/simulation/KR_DLG_ViewerWindow.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "krsim/Options.h"

void RunsDialogTest::NewNet(const std::string& p_sNetclass) {
  ASSERT_TRUE(Start({}));
  Settle();
  // Both answers are queued before CreateDocument, which does not return until its dialogs are
  // answered.
  korvel_test::PushChoiceAnswer(p_sNetclass);
  korvel_test::PushDialogAnswer(wxID_OK);
  m_pcDoc = dynamic_cast<KR_MDI_Doc*>(m_pcApp->GetDocmanager()->CreateDocument(wxEmptyString, wxDOC_NEW));
  ASSERT_NE(m_pcDoc, nullptr);
  m_pcGraph = m_pcDoc->GetGraph();
  ASSERT_NE(m_pcGraph, nullptr);
  Settle();
  // Drops the record of dialogs shown so far, so that a test later finds only its own.
  korvel_test::TakeShownDialogs();
}

// The net must have this node class and its nodes a Name attribute; both are used unchecked.
KR_DS_Node* RunsDialogTest::New(const wxString& p_sClass, const wxString& p_sName) {
  KR_DS_Node* l_pcNode = m_pcGraph->GetNodeclass(p_sClass)->NewElement(1);
  l_pcNode->GetAttribute(wxT("Name"))->SetValueString(p_sName, false);
  return l_pcNode;
}

void RunsDialogTest::Set(KR_DS_Node* p_pcNode, const wxString& p_sAttribute, const wxString& p_sValue) {
  ASSERT_TRUE(p_pcNode->GetAttribute(p_sAttribute)->SetValueString(p_sValue, true)) << p_sAttribute;
}

// Writes into the row that is the list's active one. The cast gives null for a missing attribute
// as well as for one of another type, so the assertion covers both.
void RunsDialogTest::SetCell(KR_DS_Node* p_pcNode, const wxString& p_sList, unsigned p_nColumn,
                             const wxString& p_sValue) {
  auto* l_pcList = dynamic_cast<KR_DS_ColListAttribute*>(p_pcNode->GetAttribute(p_sList));
  ASSERT_NE(nullptr, l_pcList) << p_sList;
  l_pcList->SetCell(l_pcList->GetActiveList(), p_nColumn, p_sValue);
}

// The edge class must exist in the net. The weight is passed over without a failure where the edge
// class has no Multiplicity.
void RunsDialogTest::Connect(const wxString& p_sClass, KR_DS_Node* p_pcSource, KR_DS_Node* p_pcTarget,
                             const wxString& p_sWeight) {
  KR_DS_Edge* l_pcEdge = m_pcGraph->GetEdgeclass(p_sClass)->NewElement(1, nullptr, nullptr);
  ASSERT_NE(nullptr, l_pcEdge->SetNodes(p_pcSource, p_pcTarget));
  if (KR_DS_Attribute* l_pcWeight = l_pcEdge->GetAttribute(wxT("Multiplicity")))
    l_pcWeight->SetValueString(p_sWeight, false);
}

bool RunsDialogTest::WaitFor(const std::function<bool()>& p_fDone) { return korvel_test::WaitFor(p_fDone); }

void RunsDialogTest::SetInterval(KR_DLG_Simulation* p_pcDialog, const wxString& p_sStart, const wxString& p_sEnd,
                                 const wxString& p_sSplitting) {
  // The protected fields are named through a subclass; their member pointers belong to the
  // dialog's own class, so they apply to the dialog without casting it to a class it is not.
  struct Access : KR_DLG_Simulation {
    using KR_DLG_Simulation::m_pcIntervalEndTextCtrl;
    using KR_DLG_Simulation::m_pcIntervalSplittingTextCtrl;
    using KR_DLG_Simulation::m_pcIntervalStartTextCtrl;
  };
  (p_pcDialog->*&Access::m_pcIntervalStartTextCtrl)->SetValue(p_sStart);
  (p_pcDialog->*&Access::m_pcIntervalEndTextCtrl)->SetValue(p_sEnd);
  (p_pcDialog->*&Access::m_pcIntervalSplittingTextCtrl)->SetValue(p_sSplitting);
}

// Changes the option on the dialog's current simulator, not through a control. Values are given as
// text, numbers too: a RunCount of ten is "10".
void RunsDialogTest::SetOption(KR_DLG_Simulation* p_pcDialog, const wxString& p_sName, const wxString& p_sValue) {
  krsim::Option* l_pcOption = p_pcDialog->GetSimulator()->GetSimulatorOptions()->GetOption(p_sName);
  ASSERT_NE(l_pcOption, nullptr) << p_sName;
  l_pcOption->SetValue(p_sValue);
}

// False means that no run was active right after the press, or that the wait ended with the run
// still active. The first check is needed because the wait would otherwise succeed at once for a
// run that never started.
bool RunsDialogTest::RunToEnd(KR_DLG_RunsSimulation* p_pcDialog) {
  korvel_test::Press(p_pcDialog, KR_ID_BUTTON_START_SIMULATION);
  if (!p_pcDialog->IsRunActive()) return false;
  return WaitFor([p_pcDialog] { return !p_pcDialog->IsRunActive(); });
}

// Sets the third column, index 2, to 1 in every row of the current view's curve table.
void RunsDialogTest::ShowAllCurves(KR_DLG_Simulation* p_pcDialog) {
  KR_DS_ColListAttribute* l_pcCurves = korvel_test::CurveTable(p_pcDialog->GetCurrentView());
  for (unsigned l_nRow = 0; l_nRow < l_pcCurves->GetRowCount(); ++l_nRow) l_pcCurves->SetCell(l_nRow, 2u, wxT("1"));
}

// Works on a copy, so the sums stay usable. p_nRuns must not be zero; a sum of 30 over 4 runs
// becomes 7.5.
krsim::ResultMatrix RunsDialogTest::Divided(const krsim::ResultMatrix& p_aadSums, unsigned long p_nRuns) {
  krsim::ResultMatrix l_aadMeans = p_aadSums;
  for (auto& l_adRow : l_aadMeans)
    for (double& l_dValue : l_adRow) l_dValue /= double(p_nRuns);
  return l_aadMeans;
}

// Returns how many pixels of the window's last grab come close to p_cCurve, or 0 when no separate
// window opened. The picture is saved beside the test executable.
size_t RunsDialogTest::Screenshot(KR_DLG_Simulation* p_pcDialog, const std::string& p_sName,
                                  const wxColour& p_cCurve) {
  const wxString l_sFolder = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
  // Only one picture per test: the screen shows no change after the first read-back here.
  p_pcDialog->OpenViewInSeparateWindow(p_pcDialog->GetCurrentView());
  if (p_pcDialog->GetExternalWindows().empty()) return 0;
  wxWindow* l_pcWindow = p_pcDialog->GetExternalWindows().back();
  l_pcWindow->Move(0, 0);
  size_t l_nCurve = 0;
  wxImage l_cImage;
  // The server may take a few rounds to show the window on top and painted.
  for (int l_nRound = 0; l_nRound < 10 && l_nCurve <= 100; ++l_nRound) {
    l_pcWindow->Raise();
    l_pcWindow->Refresh();
    l_pcWindow->Update();
    // The repaint has to be handled before the grab, which would otherwise read the old screen
    // content.
    Settle();
    l_cImage = korvel_test::GrabClient(l_pcWindow);
    // Counting starts anew each round, so the result belongs to the picture that is saved and not
    // to a sum of rounds. More than 100 matching pixels end the loop; otherwise it stops after ten
    // rounds with the last count.
    l_nCurve = 0;
    // A pixel counts when each channel differs by less than 40: for a curve with red 200, red
    // values from 161 to 239 pass.
    for (int l_nY = 0; l_nY < l_cImage.GetHeight(); ++l_nY)
      for (int l_nX = 0; l_nX < l_cImage.GetWidth(); ++l_nX)
        if (std::abs(l_cImage.GetRed(l_nX, l_nY) - p_cCurve.Red()) < 40 &&
            std::abs(l_cImage.GetGreen(l_nX, l_nY) - p_cCurve.Green()) < 40 &&
            std::abs(l_cImage.GetBlue(l_nX, l_nY) - p_cCurve.Blue()) < 40)
          ++l_nCurve;
  }
  // Saved even when too few pixels matched, which leaves a picture to look at after a failed test.
  l_cImage.SaveFile(l_sFolder + wxT("/") + p_sName + wxT("_view.png"), wxBITMAP_TYPE_PNG);
  return l_nCurve;
}
