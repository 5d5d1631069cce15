// The base of the program's own stochastic simulators: the net, the output interval and the
// run count, the dialog that receives progress, the running and abort flag, the run-time stop
// watch, the tables of the loaded net (names, positions, the sparse structure matrices) and,
// for coloured nets, the unfolding. It contributes the run-count row of the simulator
// properties dialog and the throttled progress report. A caller constructs a subclass, sets the
// interval, attaches a dialog, calls Initialise and StartSimulation, then reads the results.
#pragma once
#include <wx/event.h>
#include <wx/stopwatch.h>
#include <wx/string.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "kr_ds/extensions/ext_SPN/KR_Matrix.h"

class KR_DS_Graph;
class KR_DS_Node;
struct KR_DS_UnfoldedNet;
class KR_DS_SimulationDialogLink;
class KR_DLG_SimulationProperties;
class wxSizer;
class wxTextCtrl;

typedef std::pair<double, double> KR_DS_SimInterval;

class KR_DS_Simulation : public wxEvtHandler {
 public:
  explicit KR_DS_Simulation(KR_DS_Graph* p_pcGraph);
  // Deletes neither the matrices (SetMemoryFree does) nor the graph, dialog or unfolding.
  ~KR_DS_Simulation() override;
  KR_DS_Simulation(const KR_DS_Simulation&) = delete;
  KR_DS_Simulation& operator=(const KR_DS_Simulation&) = delete;

  // The "Simulation run count:" row; true. (The body lives with the windows.)
  virtual bool AddToSimulationProperties(KR_DLG_SimulationProperties* p_pcDialog, wxSizer* p_pcSizer);
  // Takes the run count from the row; false, with a message and the old count kept, unless it
  // is a whole number above 0.
  virtual bool OnSimulationPropertiesOk();
  virtual bool Initialise() = 0;
  virtual bool LoadPlaces() = 0;
  virtual bool LoadTransitions() = 0;
  virtual void StartSimulation() = 0;
  virtual void AbortSimulation() { m_bSimulationRunning = false; }
  virtual bool IsSimulationRunning() const { return m_bSimulationRunning; }
  // Not owned; null leaves the simulator without progress and results reports.
  virtual void SetSimulationResultsDlg(KR_DS_SimulationDialogLink* p_pcDialog) { m_pcSimulationResultsDlg = p_pcDialog; }
  virtual std::vector<std::vector<double>>& GetResultMatrix() = 0;
  virtual std::vector<std::vector<double>>& GetResultSDMatrix() = 0;
  virtual std::vector<std::vector<double>>& GetSingleResultMatrix() = 0;
  virtual std::vector<std::vector<double>>& GetResultFireCount() = 0;
  virtual std::vector<std::vector<double>>& GetSingleResultFireCount() = 0;
  virtual unsigned long GetCurrentSimulationRunCount() const { return m_nCurrentSimulationRunCount; }
  virtual void SetMemoryFree() = 0;

  // The output interval: first recorded time, end, step and the number of result points.
  void SetOutputInterval(double p_nStart, double p_nEnd, double p_nStep, unsigned long p_nPointCount);
  unsigned long GetSimulationRunCount() const { return m_nSimulationRunCount; }
  void SetSimulationRunCount(unsigned long p_nCount) { m_nSimulationRunCount = p_nCount; }
  // The unfolding of a coloured net, not owned; the simulator then loads the unfolded net.
  void SetUnfolding(const KR_DS_UnfoldedNet* p_pcUnfolding) { m_pcUnfolding = p_pcUnfolding; }
  const KR_DS_UnfoldedNet* GetUnfolding() const { return m_pcUnfolding; }
  // Progress report of the run loops (finished runs plus the current time of the run in
  // progress); refreshes the dialog at each new tenth and at least every 5000 ms.
  void UpdateSimulationDialog(unsigned long p_nFinishedRuns);
  // Copies the unfolded net's names, positions and pre-places from the unfolding.
  void SetUnFoldingInformation();
  // Replaces the run-time clock in milliseconds (tests); null restores the stop watch.
  void SetRunTimeClock(long long (*p_pfMicroseconds)()) { m_pfClock = p_pfMicroseconds; }
  // The run time so far in microseconds.
  long long RunTimeMicro() const;

  const std::vector<wxString>& GetPlaceNames() const { return m_asPlaceNames; }
  const std::vector<wxString>& GetTransitionNames() const { return m_asTransitionNames; }
  unsigned long GetPlaceCount() const { return m_nPlaceCount; }
  unsigned long GetTransitionCount() const { return m_nTransitionCount; }
  unsigned long GetLastProgressPercent() const { return m_nLastProgressPercent; }

  KR_DS_Graph* m_pcGraph;
  KR_DS_SimulationDialogLink* m_pcSimulationResultsDlg = nullptr;
  std::atomic<bool> m_bSimulationRunning{false};
  double m_nOutputStartPoint = 0;
  double m_nOutputEndPoint = 0;
  double m_nOutputSampleSize = 0;
  unsigned long m_nResultPointCount = 0;
  unsigned long m_nSimulationRunCount = 1;
  wxTextCtrl* m_pcSimulationRunCountTextCtrl = nullptr;
  unsigned long m_nCurrentSimulationRunCount = 0;
  unsigned long m_nLastProgressPercent = 0;
  long long m_nLastUpdateTime = 0;
  double m_nCurrentTime = 0;
  double m_nLastTime = 0;
  unsigned long m_nPlaceCount = 0;
  unsigned long m_nTransitionCount = 0;
  std::map<wxString, long> m_mPlaceName2Position;
  std::vector<wxString> m_asPlaceNames;
  std::map<wxString, wxString> m_mPlaceId2Name;
  std::vector<KR_DS_Node*> m_apcPlaceNodes;
  std::map<wxString, long> m_mTransitionName2Position;
  std::vector<wxString> m_asTransitionNames;
  std::map<wxString, wxString> m_mTransitionId2Name;
  std::vector<KR_DS_Node*> m_apcTransitionNodes;
  wxStopWatch m_cSimulationStopWatch;
  int m_nExportType = 0;
  bool m_bComputeAuxiliaryVars = false;
  const KR_DS_UnfoldedNet* m_pcUnfolding = nullptr;
  KR_Matrix<double>* m_pcDeltaMatrix = nullptr;
  KR_Matrix<bool>* m_pcResetMatrix = nullptr;
  KR_Matrix<KR_DS_SimInterval>* m_pcIntervalMatrix = nullptr;
  // The lower bounds alone, the pre-arc weights that the rate-function parser reads.
  KR_Matrix<double>* m_pcPreWeightMatrix = nullptr;
  std::vector<bool> m_abNoStandardPrePlace;
  std::map<long, std::map<wxString, long>> m_mPrePlacesOfTransitions;

 protected:
  // Deletes the four matrices.
  void DeleteMatrices();

 private:
  long long (*m_pfClock)() = nullptr;
};
