// What an in-program simulator reports to its simulation dialog: progress, run time, the
// export calls of each export type, the auxiliary-variable hooks and the results. The model
// floor talks to this interface; the window floor's adapter forwards it to a simulation dialog,
// and tests record it. Every operation but the getters does nothing by default.
#pragma once
#include <wx/string.h>

#include <vector>

class KR_DS_SimulationDialogLink {
 public:
  virtual ~KR_DS_SimulationDialogLink() = default;

  // 0 no export, 1 direct export, 2 single trace export, 3 exact trace export.
  virtual int GetExportType() { return 0; }
  // Whether auxiliary variables are to be computed per run.
  virtual bool GetComputeAuxiliaryVars() { return false; }
  // The atomic-proposition formula text, empty when there is none.
  virtual wxString GetApFormulae() { return wxString(); }
  virtual void SetSimulationProgressGauge(long) {}
  virtual void SetSimulationStopWatch(long) {}
  virtual void OpenExportFile() {}
  virtual void CloseExportFile() {}
  virtual void DirectExportToCSV() {}
  virtual void DirectSingleExportToCSV(long) {}
  virtual void DirectSingleExactExportToCSV(long, double, const std::vector<double>&, const std::vector<double>&) {}
  virtual void ComputeEachSimulationAuxiliaryVars() {}
  virtual void ComputeAverageAuxiliaryVars(long, long) {}
  virtual void LoadResults() {}
  // The start button goes back to "Start simulation" on the stock green.
  virtual void ResetStartButton() {}
  // Dispatches the pending GUI events, so that an abort reaches a running simulation.
  virtual void DispatchPendingEvents() {}
};
