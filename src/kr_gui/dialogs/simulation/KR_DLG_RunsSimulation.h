// What the stochastic and the hybrid simulation dialogs share: many runs of one simulator in a
// worker thread, the interval check, the views fed with the results averaged over the runs that
// really wrote each row, the x axis, the start/abort button and the end of a run with its CSV
// export. The concrete dialog makes the simulator, the worker and loads the net.
#pragma once
#include <map>
#include <vector>

#include "kr_gui/dialogs/simulation/KR_DLG_Simulation.h"

class KR_DS_SimulatorThread;
class KR_DS_StNetLoader;
class KR_DS_ThreadEvent;
class wxBoxSizer;
namespace krsim {
class SimulatorOptions;
}
class wxSizer;

// Builds the rows the simulation dialogs add to a section: a label, a control and a button.
class KR_DLG_SimulationLayout {
 public:
  KR_DLG_SimulationLayout(wxWindow* p_pcWindow, wxSizer* p_pcSizer) : m_pcWindow(p_pcWindow), m_pcSizer(p_pcSizer) {}
  // A label, an empty text and the button.
  void AddLabelRow(const wxString& p_sLabel, int p_nButtonId, bool p_bEnabled);
  // A label, a choice 100 pixels wide and the button; the choice.
  wxChoice* AddChoiceRow(const wxString& p_sLabel, int p_nButtonId, bool p_bEnabled, int p_nChoiceId = wxID_ANY,
                         const wxString& p_sButton = wxT("Modify"), const wxString& p_sChoiceName = wxT("choice"));
  wxButton* AddButton(int p_nId, const wxString& p_sLabel);
  // The button of the last row.
  wxButton* GetLastButton() const { return m_pcLastButton; }

 private:
  wxBoxSizer* Row(const wxString& p_sLabel);
  wxWindow* m_pcWindow;
  wxSizer* m_pcSizer;
  wxButton* m_pcLastButton = nullptr;
};

class KR_DLG_RunsSimulation : public KR_DLG_Simulation {
 public:
  KR_DLG_RunsSimulation(KR_DS_Graph* p_pcGraph, wxWindow* p_pcParent, wxString p_sHelp, wxString p_sTitle,
                        long p_nStyle);
  // Stops a run still going and waits for its worker.
  ~KR_DLG_RunsSimulation() override;

  // The view's matrix (places, or transitions for a "Transition" view) averaged row by row over
  // the runs that wrote the row, then the x axis.
  void UpdateSimulationMatrix(KR_DS_Metadata* p_pcView) override;
  void UpdateViewer(KR_DS_Metadata* p_pcView) override;
  void UpdateXAxisValues() override;
  // Time points start + i * step, or the averaged column of the place or transition the view
  // names as its x axis.
  void CalculateXAxisValues(KR_DS_Metadata* p_pcView, std::vector<double>& p_adValues) override;
  // One hidden curve row per place, or per transition for a "Transition" view.
  void InitializeEmptyView(KR_DS_Metadata* p_pcView) override;
  // The averaged matrix of the current view as data lines, one per output point.
  void DirectExportToCSV() override;
  void OnTimer(wxTimerEvent& p_cEvent) override;
  // The start button: aborts the runs going on; otherwise prepares, opens the export file of the
  // export type, initialises the simulator and starts the worker. A simulator that cannot be
  // initialised is said in a box (one the interval check has shown is not repeated).
  void OnStartAbortSimulation(wxCommandEvent& p_cEvent) override;
  virtual double GetSimulatorProgress();

  // True from a start until its final thread event was handled.
  bool IsRunActive() const { return m_bRunActive; }
  KR_DS_SimulatorThread* GetWorker() const { return m_pcWorkerThread; }
  const std::map<wxString, unsigned long>& GetPlaceMap() const { return m_mPlaces; }
  const std::map<wxString, unsigned long>& GetTransitionMap() const { return m_mTransitions; }

 protected:
  // The "Lists overview" of the list ("DelayList", "PeriodicList") over the dialog's net; not
  // while a run goes on. Its save tells the dialog to look its sets up again.
  void EditList(const wxString& p_sList);
  // The worker of a new start, for the current simulator; owned by this dialog.
  virtual KR_DS_SimulatorThread* MakeWorker() = 0;
  // The node classes whose colours the curves of places or of transitions take, in load order.
  virtual std::vector<wxString> CurveNodeClasses(bool p_bTransitions) const = 0;
  // Whether the per-run handler reads the finished run's own values, so that the worker must wait
  // for it before the next run replaces them.
  virtual bool NeedsRunValues() const { return false; }
  // Whether the dialog does something at each run's event; without, the library's own loop makes
  // the runs (the views follow its count of finished runs).
  virtual bool NeedsRunEvents() const { return true; }
  // Before a start: the export type and what the concrete dialog needs; false refuses the start.
  virtual bool PrepareStart() = 0;
  // After a successful initialisation at a start.
  virtual void OnInitialised() {}
  // Why the simulator could not be initialised, for the box: where the simulator's findings
  // are (names that cannot serve are refused before, by NamesServe).
  wxString InitialisationFailure() const;
  // Copies the loader's names and maps into the dialog's.
  void TakeNames(const KR_DS_StNetLoader& p_cLoader);
  // Per-run event (code 1).
  virtual void OnRunFinished(KR_DS_ThreadEvent& p_cEvent) {}
  // Final event (code 0), after the results and the export are done.
  virtual void OnAllRunsFinished(KR_DS_ThreadEvent& p_cEvent) {}
  // Dispatches the worker's events; every per-run event releases the waiting worker afterwards.
  void OnSimulatorThreadEvent(KR_DS_ThreadEvent& p_cEvent);

  // Reads the three interval fields into the simulator and the net's "Simulation Properties".
  // False, after a message box naming the field, when one is not valid; nothing is written then.
  bool ReadInterval(const wxString& p_sEndMessage);
  // Waits for the previous worker (it has ended: no run is active) and deletes it, then starts a
  // new one for the runs and the timer. False, with the text logged, when the thread cannot run.
  bool StartWorker(unsigned int p_nRunCount, const wxString& p_sFailure);
  // Waits for the worker when it ran, and deletes it.
  void DeleteWorker();
  // The start button's look while a run goes on or not.
  void ShowRunning(bool p_bRunning);
  // A data line of the current view's curves for one output point. False when nothing is written.
  bool WriteCurvesLine(const std::vector<KR_DS_CsvCurve>& p_acCurves, double p_dTime,
                       const std::vector<double>& p_adPlaceRow, const std::vector<double>& p_adTransitionRow);
  // The time of output point i: start + i * step, so that long intervals do not drift.
  double PointTime(unsigned long p_nPoint) const;
  // The export file kept open by a start whose initialisation failed is dropped.
  void DropExport() { CloseExportStreams(false); }

  KR_DS_SimulatorThread* m_pcWorkerThread = nullptr;
  bool m_bWorkerStarted = false;
  bool m_bRunActive = false;
  std::map<wxString, unsigned long> m_mPlaces;
  std::map<wxString, unsigned long> m_mTransitions;
};
