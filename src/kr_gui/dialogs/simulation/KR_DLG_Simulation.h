// The abstract simulation dialog: the common layout (model configuration, simulator
// configuration with the interval, import/export details, the views box, the start row, the run
// time and "Close"), the value-set choices and the net's constants as parameters, the chosen
// simulator with its options kept in the net's "Simulation Properties", and the progress and
// run-time display. A concrete dialog supplies the twelve hooks; it creates the simulator (owned
// here) and loads the net into it. Modeless; it destroys itself when closed.
#pragma once
#include <wx/stopwatch.h>
#include <wx/string.h>

#include <map>
#include <set>
#include <vector>

#include "kr_gui/dialogs/simulation/KR_DLG_BaseSimulation.h"

class wxButton;
class wxChoice;
class wxCollapsiblePaneEvent;
class wxGauge;
class wxListBox;
class wxRadioButton;
class wxStaticText;
class wxTimer;
class wxTimerEvent;
class KR_DS_ColListAttribute;
class KR_DS_Graph;
class KR_DS_Metadata;
class KR_MDI_Doc;

namespace krsim {
class Simulator;
}

enum {
  KR_ID_BUTTON_DIRECT_EXPORT_PROPERTIES = 12265,
  KR_ID_BUTTON_SIMULATION_PROPERTIES = 12268,
  KR_ID_BUTTON_START_SIMULATION = 12269,
  KR_ID_BUTTON_ZOOM_H_IN = 12270,
  KR_ID_BUTTON_ZOOM_H_OUT = 12271,
  KR_ID_BUTTON_ZOOM_V_IN = 12272,
  KR_ID_BUTTON_ZOOM_V_OUT = 12273,
  KR_ID_BUTTON_ZOOM_HV_IN = 12274,
  KR_ID_BUTTON_ZOOM_HV_OUT = 12275,
  KR_ID_BUTTON_SAVE_AREA = 12276,
  KR_ID_BUTTON_LOAD_DATA = 12277,
  KR_ID_BUTTON_ZOOM_CENTRAL = 12279,
  KR_ID_BUTTON_PRINT = 12281,
  KR_ID_TIMER = 12283,
  KR_ID_PANE_SIMULATOR_CONFIG = 12284,
  KR_ID_PANE_EXPORT_CONFIG = 12285,
  KR_ID_PANE_MODEL_CONFIG = 12286,
  KR_ID_MENU_OPEN_SELECTED_VIEWS = 12288,
  KR_ID_MENU_OPEN_ALL_VIEWS = 12289,
  KR_ID_BUTTON_ADD_VIEW = 12290,
  KR_ID_BUTTON_REMOVE_VIEWS = 12291,
  KR_ID_BUTTON_RENAME_VIEW = 12292,
  KR_ID_LISTBOX_VIEWS = 12293,
  KR_ID_BUTTON_MORE_VIEW_OPTIONS = 12294
};

class KR_DLG_Simulation : public KR_DLG_BaseSimulation {
 public:
  // The graph may be null (a dialog without a net: no start row, no simulator). The third
  // argument is not used.
  KR_DLG_Simulation(KR_DS_Graph* p_pcGraph, wxWindow* p_pcParent, wxString p_sUnused, wxString p_sTitle,
                    long p_nStyle);
  ~KR_DLG_Simulation() override;

  // Opening: LoadNetInformation, InitializeViews, LoadSets, under a busy notice.
  void OnInitDialog(wxInitDialogEvent& p_cEvent) override;

  // --- hooks a concrete dialog supplies ---
  // Runs the prepared simulation.
  virtual void DoStartSimulation() = 0;
  // The views: nothing is shown by the base yet; an empty list box.
  virtual void InitializeViews();
  // Redraws the viewer of the view (the current one when null).
  virtual void UpdateViewer(KR_DS_Metadata* p_pcView = nullptr) = 0;
  virtual void UpdateXAxisValues() = 0;
  // Fills the value-set choices (base: one "ValueList" per constant group).
  virtual void LoadSets();
  // Evaluates the constants and hands their names and values to the simulator.
  virtual void LoadParameters();
  // Loads the net and the settings into the simulator; false means no run.
  virtual bool InitializeSimulator() = 0;
  // Fills the interval fields from the net.
  virtual void LoadInitialSimulatorConfig();
  virtual void OnStartAbortSimulation(wxCommandEvent& p_cEvent) = 0;
  // Opens the options dialog of the simulator (a no-op while a run goes on).
  virtual void OnSimulationProperties(wxCommandEvent& p_cEvent);
  virtual void OnTimer(wxTimerEvent& p_cEvent) {}
  virtual void OnCollapsePropertySizer(wxCollapsiblePaneEvent& p_cEvent);
  virtual void OnCollapseSetsSizer(wxCollapsiblePaneEvent& p_cEvent);
  virtual void OnCollapseDirectExportSizer(wxCollapsiblePaneEvent& p_cEvent);
  // Adds a marking set of that name to every place, from the row of the simulator's place
  // results. False (nothing added) when the row or the result width does not fit the net.
  virtual bool AddNewMarkingSet(const wxString& p_sName, const int& p_nRow);
  // The separator of CSV output: 0 ":", 1 ",", 2 ";", 3 a tab, any other a blank.
  virtual wxString GetSpacer(int p_nKind);
  // Builds the common layout.
  virtual void SetMinimalLayout();
  // The "MarkingList" of the first place (continuous places first), or null.
  virtual KR_DS_ColListAttribute* GetOneMakingAttribute();
  // Case-sensitive; true also when the net has no place to ask.
  virtual bool IsMarkingSetNameExist(const wxString& p_sName);
  virtual void UpdateSimulationMatrix(KR_DS_Metadata* p_pcView) = 0;
  // Collects the places and transitions in the order they are loaded into the simulator.
  virtual void LoadNetInformation() = 0;
  virtual void CreateStartSimulationButton();
  virtual void InitializeEmptyView(KR_DS_Metadata* p_pcView) = 0;
  // Adds "InBetweenVisualization" and "Refreshrate" to the simulator's options.
  virtual void AddGuiOption2Simulator();
  // Creates the simulator the net names and restores the stored option values by name; the
  // stored index, 0 when none is stored, -1 when the option table is missing.
  virtual int LoadSimulatorProperties();
  // Stores the simulator index and one row per option.
  virtual void SaveSimulatorProperties();
  // Index of the simulator chosen in the concrete dialog.
  virtual int GetCureentSelectedSimulator() = 0;
  // A new simulator for the index; the dialog takes it over.
  virtual krsim::Simulator* CreateSimulator(const int& p_nIndex) = 0;
  wxButton* GetStartButton() { return m_pcStartButton; }
  virtual void SetSimulationProgressGauge(long p_nValue);
  virtual void SetSimulationProgressGaugeRange(long p_nRange);
  const wxString& GetDirectExportFilename() const { return m_sExportFilename; }
  void SetDirectExportFilename(const wxString& p_sName) { m_sExportFilename = p_sName; }
  long GetDirectExportSpacer() const { return m_nExportSpacer; }
  void SetDirectExportSpacer(long p_nKind) { m_nExportSpacer = p_nKind; }
  // Close and cancel: refused while the simulator runs; otherwise the dialog goes.
  virtual void OnDlgCancel(wxCommandEvent& p_cEvent);
  virtual void OnCloseWindow(wxCloseEvent& p_cEvent);
  virtual void DirectExportToCSV() = 0;
  virtual void SetSimulationStopWatch(long p_nMilliseconds);
  virtual wxString GetApFormulae() { return m_sApFormulae; }
  virtual void CalculateXAxisValues(KR_DS_Metadata* p_pcView, std::vector<double>& p_adValues) = 0;

  // Runs DoStartSimulation.
  void StartSimulation() { DoStartSimulation(); }
  // The library's log hook: level 1 error, 2 warning, else a plain message. Only logs, so the
  // library may call it from its own threads.
  static void SimulatorLogFunction(unsigned long p_nLevel, const wxString& p_sText);

  // The run time as shown: "1.234 s", "1 m 1.500 s", "1 h 2 m 3.004 s".
  static wxString FormatStopWatch(long p_nMilliseconds);
  // The progress text: value * 100 / range as "37 %".
  static wxString FormatProgress(long p_nValue, long p_nRange);
  // The direct-export file of a net file: its stem (everything before the last "." of the
  // file name, the whole name when it has none) plus ".csv"; ".csv" for no name.
  static wxString ExportFilenameFor(const wxString& p_sNetFile);

  krsim::Simulator* GetSimulator() const { return m_pcMainSimulator; }
  KR_DS_Graph* GetGraph() const { return m_pcGraph; }
  long GetRefreshRate() const { return m_nRefreshRate; }
  const std::set<wxString>& GetGroups() const { return m_asGroups; }
  const std::map<wxString, double>& GetParameterValues() const { return m_mParameterValues; }

 protected:
  // Rebuilds the constant groups from the net.
  void UpdateChoices();
  // The first "Simulation Properties" element of the net, or null.
  KR_DS_Metadata* GetSimulationSettings();
  // The document of this dialog's own net (never the one last activated), or null.
  KR_MDI_Doc* GetOwnDocument();
  // Marks the dialog's own net modified.
  void MarkModified();

  KR_DS_Graph* m_pcGraph;
  long m_nRefreshRate = 5000;
  krsim::Simulator* m_pcMainSimulator = nullptr;
  long m_nResultPointCount = 0;
  std::vector<wxChoice*> m_apcSetChoices;
  std::vector<KR_DS_ColListAttribute*> m_apcSetAttributes;
  std::set<wxString> m_asGroups;
  std::map<wxString, double> m_mParameterValues;
  std::vector<wxString> m_asPlaceNames;
  std::vector<wxString> m_asTransitionNames;
  std::map<wxString, std::vector<wxString>*> m_mNodeNames;
  wxString m_sExportFilename;
  long m_nExportSpacer = 1;
  bool m_bCompressExactOutput = false;
  wxString m_sApFormulae;
  wxStopWatch m_cStopWatch;
  wxTimer* m_pcTimer = nullptr;
  wxButton* m_pcStartButton = nullptr;
  wxGauge* m_pcSimulationProgressGauge = nullptr;
  wxStaticText* m_pcSimulationProgressText = nullptr;
  wxStaticText* m_pcSimulationTimeText = nullptr;
  wxListBox* m_pcViewsListBox = nullptr;
  wxRadioButton* m_pcNoExportRadio = nullptr;
  wxRadioButton* m_pcDirectExportRadio = nullptr;

 private:
  wxDECLARE_EVENT_TABLE();
};
