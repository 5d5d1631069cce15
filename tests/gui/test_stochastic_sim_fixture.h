// New stochastic and hybrid nets made in the running program, for the simulation dialogs that
// run them: nodes, lists and arcs, waiting for a run's end while the worker's events are
// handled, and a shown dialog's settings.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "kr_ds/KR_DS_Node.h"
#include "krsim/Simulator.h"
#include "test_simdialog_fixture.h"

class KR_DLG_RunsSimulation;

class RunsDialogTest : public SimDialogTest {
 protected:
  // A new, empty net of the class as a document of the running program.
  void NewNet(const std::string& p_sNetclass);
  KR_DS_Node* New(const wxString& p_sClass, const wxString& p_sName);
  void Set(KR_DS_Node* p_pcNode, const wxString& p_sAttribute, const wxString& p_sValue);
  // The cell of the node's list in its active row.
  void SetCell(KR_DS_Node* p_pcNode, const wxString& p_sList, unsigned p_nColumn, const wxString& p_sValue);
  void Connect(const wxString& p_sClass, KR_DS_Node* p_pcSource, KR_DS_Node* p_pcTarget, const wxString& p_sWeight);
  // Handles queued events until the condition holds; false after 60 s.
  bool WaitFor(const std::function<bool()>& p_fDone);
  // The interval fields, and a simulator option.
  void SetInterval(KR_DLG_Simulation* p_pcDialog, const wxString& p_sStart, const wxString& p_sEnd,
                   const wxString& p_sSplitting);
  void SetOption(KR_DLG_Simulation* p_pcDialog, const wxString& p_sName, const wxString& p_sValue);
  // Presses start and waits for the final event.
  bool RunToEnd(KR_DLG_RunsSimulation* p_pcDialog);
  // Shows every curve of the dialog's current view.
  void ShowAllCurves(KR_DLG_Simulation* p_pcDialog);
  // The simulator's sums divided by the runs finished.
  static krsim::ResultMatrix Divided(const krsim::ResultMatrix& p_aadSums, unsigned long p_nRuns);
  // A screenshot of the dialog's window showing its current view, kept beside the test binary;
  // the number of pixels of the curve colour in it.
  size_t Screenshot(KR_DLG_Simulation* p_pcDialog, const std::string& p_sName, const wxColour& p_cCurve);
};
