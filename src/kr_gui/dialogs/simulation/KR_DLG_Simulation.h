// The abstract simulation dialog: the common layout (model configuration, simulator
// configuration with the interval, import/export details, the views box, the start row, the run
// time and "Close"), the value-set choices and the net's constants as parameters, the chosen
// simulator with its options kept in the net's "Simulation Properties", and the progress and
// run-time display. A concrete dialog supplies the twelve hooks; it creates the simulator (owned
// here) and loads the net into it. Modeless; it destroys itself when closed.
#pragma once
#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/datetime.h>
#include <wx/stopwatch.h>
#include <wx/string.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kr_core/KR_AtomicFile.h"
#include "kr_ds/simulation/KR_DS_CsvLineWriter.h"
#include "kr_ds/simulation/KR_DS_OutputType.h"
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
class wxTextOutputStream;
class wxBufferedOutputStream;
class KR_DS_ColListAttribute;
class KR_DS_Graph;
class KR_DS_Metadata;
class KR_DS_Node;
class KR_DS_ResultViewer;
class KR_DLG_ViewerWindow;
class KR_DLG_ShowAllModelView;
class KR_DLG_SimulationProperties;
class KR_MDI_Doc;

namespace krsim {
class Simulator;
class SimulatorOptions;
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

// Results read from a CSV table for "Load Data": the time range, the number of data rows, the
// node kind of the columns ("Place" or another) and one row of values per time point.
struct KR_LoadedResults {
  double m_dMinTime = 0;
  double m_dMaxTime = 0;
  unsigned long m_nRowCount = 0;
  wxString m_sNodeType;
  std::vector<std::vector<double>> m_aResults;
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
  // Fills the view list from the net's "Plot" class and settles the one current view; a net
  // without views gets "Default View".
  virtual void InitializeViews();
  // Redraws the viewer of the view (the current one when null).
  virtual void UpdateViewer(KR_DS_Metadata* p_pcView = nullptr) = 0;
  virtual void UpdateXAxisValues() = 0;
  // Fills the value-set choices (base: one "ValueList" per constant group).
  virtual void LoadSets();
  // The set chosen in each value-set choice becomes the active list of its table; true when that
  // changed a choice the net keeps.
  bool ActivateChosenSets();
  // Evaluates the constants and hands their names and values to the simulator.
  virtual void LoadParameters();
  // Opens the constants dialog; the value-set choices are filled again once it saved.
  virtual void OnModifyConstantSets(wxCommandEvent& p_cEvent);
  // An editor saved the value sets of this net: the choices look their lists up again.
  void OnValueSetsChanged(wxCommandEvent& p_cEvent);
  // Loads the net and the settings into the simulator; false means no run.
  virtual bool InitializeSimulator() = 0;
  // Whether every node the simulator knows by name has a name of its own. When one lacks a name
  // or shares one, a box names them and says what to do, and false comes back: the simulator
  // would take one bearer of a shared name for all of them, and a rate reading it would read
  // that one without a word. p_sRefused heads the box and is the last error, p_sCaption titles
  // the box (Save ODE's equations read the names as the simulator does).
  bool NamesServe(const wxString& p_sRefused = wxT("The simulation can not be initialized"),
                  const wxString& p_sCaption = wxT("Simulation"));
  // The same for a net whose dialog is not open yet (a coloured net is unfolded first).
  static bool NamesServe(KR_DS_Graph* p_pcGraph,
                         const wxString& p_sRefused = wxT("The simulation can not be initialized"),
                         const wxString& p_sCaption = wxT("Simulation"));
  // Makes set p_nIndex the active row (or, with p_bColumn, column) of the table of every node
  // of the class; true when that changed a node's choice, which the net keeps.
  static bool ActivateSet(KR_DS_Graph* p_pcGraph, const wxString& p_sClass, const wxString& p_sTable,
                          unsigned p_nIndex, bool p_bColumn);
  // Fills the interval fields from the net.
  virtual void LoadInitialSimulatorConfig();
  virtual void OnStartAbortSimulation(wxCommandEvent& p_cEvent) = 0;
  // The start button: the start or abort as a command of the user's (KR_UserCommand).
  void OnStartButton(wxCommandEvent& p_cEvent);
  // Opens the options dialog of the simulator (a no-op while a run goes on).
  virtual void OnSimulationProperties(wxCommandEvent& p_cEvent);
  // The options dialog OnSimulationProperties shows for the simulator.
  virtual std::unique_ptr<KR_DLG_SimulationProperties> NewPropertiesDialog();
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
  void SetDirectExportSpacer(long p_nKind) { m_nExportSpacer = int(p_nKind); }
  // Close and cancel: refused while the simulator runs; otherwise the dialog goes.
  virtual void OnDlgCancel(wxCommandEvent& p_cEvent);
  virtual void OnCloseWindow(wxCloseEvent& p_cEvent);
  virtual void DirectExportToCSV() = 0;
  virtual void SetSimulationStopWatch(long p_nMilliseconds);
  virtual wxString GetApFormulae() { return m_sApFormulae; }
  // Evaluates the auxiliary variables of a coloured net over the current results (the names
  // then in m_asAuxPlaceVariables); true for a dialog without them.
  virtual bool ComputeAuxiliaryVars() { return true; }
  // Whether a stochastic simulation of a coloured net evaluates the auxiliary variables after
  // every single run and averages them, instead of once over the averaged results. Set by the
  // coloured curve selection after its auxiliary-variable editor; a start takes it over.
  void SetComputeAuxiliaryVarsEachRun(bool p_bEachRun) { m_bComputeAuxiliaryVarsEachRun = p_bEachRun; }
  bool GetComputeAuxiliaryVarsEachRun() const { return m_bComputeAuxiliaryVarsEachRun; }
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

  // --- views ---
  // Called after the current view changed (false) or a view was removed or renamed (true).
  virtual void LoadData(bool p_bRemovedOrRenamed) {}
  virtual void SetViewAttributeValue(KR_DS_Metadata* p_pcView, const wxString& p_sKey, const wxString& p_sValue);
  // Empty when the view or the attribute is missing.
  virtual wxString GetViewAttributeValue(KR_DS_Metadata* p_pcView, const wxString& p_sKey);
  virtual void OnAddingNewModalView(wxCommandEvent& p_cEvent);
  virtual void OnRemovingModalViews(wxCommandEvent& p_cEvent);
  virtual void OnRenameModalView(wxCommandEvent& p_cEvent);
  virtual bool IsViewNameExist(const wxString& p_sName);
  // The first view whose name equals the text exactly (case-sensitive), or null.
  virtual KR_DS_Metadata* FindView(const wxString& p_sName);
  virtual void ChangeCurrentView(KR_DS_Metadata* p_pcView);
  // A new view (a copy of the current one when cloning), not yet current; null on failure.
  KR_DS_Metadata* CreateNewView(const wxString& p_sName, bool p_bClone);
  KR_DS_Metadata* GetCurrentView() const { return m_pcCurrentTablePlot; }
  // The message that refuses a name for a new or renamed view, empty when the name may be used.
  wxString CheckViewName(const wxString& p_sName);
  // Adds a view of that name and makes it current; false (nothing changed) when the name is
  // refused or the view cannot be made.
  bool AddView(const wxString& p_sName);
  // Renames the view; false when the name is refused.
  bool RenameView(KR_DS_Metadata* p_pcView, const wxString& p_sName);
  // Removes the named views, one by one, never the last one; marks the net modified.
  void RemoveViews(const wxArrayString& p_asNames);

  // --- loading results ---
  // Shows results read from a file as if just simulated: the interval fields, the simulator
  // prepared again and left stopped, its result rows replaced, the views redrawn. False, with a
  // message and nothing changed but a stopped simulator, for a table without data rows or
  // results the simulator refuses.
  bool ApplyLoadedResults(const KR_LoadedResults& p_cResults);
  // "Load Data": a table the user picks, read against this dialog's net and simulator, shown
  // as results; a table that cannot be read leaves the shown results as they were.
  virtual void OnLoadData(wxCommandEvent& p_cEvent);

  // --- viewer windows ---
  // Opens a window for the view unless one shows it already (then only logs).
  virtual void OpenViewInSeparateWindow(KR_DS_Metadata* p_pcView);
  // The window OpenViewInSeparateWindow opens for the view; null opens none.
  virtual KR_DLG_ShowAllModelView* NewViewWindow(KR_DS_Metadata* p_pcView);
  virtual void OnOpenAllViewsSeparately(wxCommandEvent& p_cEvent);
  virtual void OnOpenSelectedGraphViews(wxCommandEvent& p_cEvent);
  virtual void OnMoreViewOptions(wxCommandEvent& p_cEvent);
  virtual void RefreshExternalWindows();
  virtual void RefreshCurrentExternalView(int p_nCurve, wxString p_sColour, int p_nWidth, int p_nStyle);
  // A window showing the view becomes active: the view becomes current, unless the x-axis
  // choice is open.
  void ChangeViewTo(KR_DS_Metadata* p_pcView);
  // Takes every occurrence of the window out of the list; the window is not destroyed.
  void RemoveExternalWindow(KR_DLG_ViewerWindow* p_pcWindow);
  const std::vector<KR_DLG_ViewerWindow*>& GetExternalWindows() const { return m_lExternalWindows; }
  // The viewer windows' export command: 0 exports the current results as CSV.
  virtual void OnExportClicked(wxWindow* p_pcParent, int p_nChoice);
  // Lets the user choose the current view's x-axis variable; nothing before any results.
  virtual void OnEditXAxis(wxWindow* p_pcParent);
  // Marks the dialog's own net modified.
  void MarkModified();

  // --- curve tables ---
  // Loads the view's curves into the viewer.
  virtual void LoadData(KR_DS_ResultViewer* p_pcViewer, KR_DS_Metadata* p_pcView);
  // Loads the view's curves into the viewer and appends their names; false when the view, its
  // node kind, its curve table or the viewer is missing.
  virtual bool LoadViewerData(KR_DS_ResultViewer* p_pcViewer, KR_DS_Metadata* p_pcView, wxArrayString& p_asNames);
  // After new results: the x axis, the dialog's viewer.
  virtual void LoadResults();
  // The names of the curves of a node kind ("Place", "Transition") and output type, in the
  // order of the result columns this dialog's curves read; empty where it has no such curves.
  virtual std::vector<wxString> CurveNames(const wxString& p_sNodeclass, KR_DS_OutputType p_eType);
  // Puts the view's curve rows in step with this dialog's columns. The views belong to the net,
  // and another dialog may have written a row's position against its own order of the nodes: a
  // row whose name this dialog lists goes on naming that node, its position following the name;
  // a row whose name it does not list takes the name at its position. Rows without a position,
  // an output type or names of their kind stay as they are.
  void AlignCurveRows(KR_DS_Metadata* p_pcView);
  // Fills an empty curve table from the view's "RegEx"; false when the table has rows or no
  // expression is set.
  bool CreateViewerDataFromRegex(KR_DS_Metadata* p_pcView);
  // Appends one colour text per node of the class: empty for a white node or when the current
  // view does not use node colours.
  void LoadNodeColours(const wxString& p_sNodeClassName, std::vector<wxString>& p_asColours);
  // The same with the node-colour flag of the given view (the one whose table is being filled).
  void LoadNodeColours(const wxString& p_sNodeClassName, std::vector<wxString>& p_asColours,
                       KR_DS_Metadata* p_pcView);
  // Fills an empty view: one curve row per name, in order, each in its node's colour (else the
  // palette's) and shown, so that a view listing nothing of its own shows the whole net.
  void AppendShownCurves(KR_DS_Metadata* p_pcView, const std::vector<wxString>& p_asNames,
                         const std::vector<wxString>& p_asColours, KR_DS_OutputType p_eType);
  // The curve palette's HTML colour for the index modulo 10.
  static wxString GetColourString(unsigned int p_nIndex);
  // A curve row's position ("CurveInfo", first column): an unsigned decimal number of nine
  // digits at most; anything else ("abc", "-1", "") is not one and gives false.
  static bool ParsePosition(const wxString& p_sText, unsigned long* p_pnPosition);
  // The HTML colour of the first non-white brush among the node's drawn graphics (normal or
  // on a coarse node's top border); empty when the node is drawn white.
  static wxString GetNodeColourText(KR_DS_Node* p_pcNode);
  // The brush colour of the node's graphic in its own net; white when it has none.
  static wxColour GetNodeColour(KR_DS_Node* p_pcNode);
  // The result table the dialog's curves refer to by column.
  std::vector<std::vector<double>>& GetResultMatrix() { return m_anResultMatrix; }

  // --- result export ---
  virtual void OnDirectExportProperties(wxCommandEvent& p_cEvent);
  // A one-off export of the current results to a file the user picks.
  virtual void OnExportToCSV();
  int GetExportType() const { return m_nExportType; }
  // Opens the export file and writes its header line; false with an error text when no file
  // could be opened.
  virtual bool OpenExportFile();
  // Flushes and closes the export file and tells the user what was exported, or that it failed.
  // False when the file could not be opened or written.
  virtual bool CloseExportFile();
  // The export file name for this export: the stem time-stamped when it equals the net's stem.
  wxString ExportFileForWriting(const wxString& p_sNetFile, const wxDateTime& p_cNow) const;
  // The header line, without the line end, of the current view's shown curves.
  wxString ExportHeader();
  // The current view's exported curves: the one selection that the header line and the data
  // lines both follow. A row whose position is no number is left out and counted in *p_pnSkipped.
  std::vector<KR_DS_CsvCurve> SelectExportCurves(unsigned* p_pnSkipped = nullptr);
  // Writes one data line to the open export file: the time ("%.15g"), then for each column the
  // separator and the row's value there ("%.16g"; 0 beyond the row). False when no file is
  // open or the write failed.
  bool WriteExportRow(double p_dTime, const std::vector<double>& p_adRow,
                      const std::vector<unsigned long>& p_anColumns);
  // The text stream the data lines go through; null when no file is open.
  wxTextOutputStream* GetExportStream() { return m_pcExportTextStream; }
  // The file the open export writes.
  const wxString& GetExportPath() const { return m_sExportPath; }

  krsim::Simulator* GetSimulator() const { return m_pcMainSimulator; }
  KR_DS_Graph* GetGraph() const { return m_pcGraph; }
  long GetRefreshRate() const { return m_nRefreshRate; }
  const std::set<wxString>& GetGroups() const { return m_asGroups; }
  const std::map<wxString, double>& GetParameterValues() const { return m_mParameterValues; }
  // The names of a node kind and output type in the order of the result columns its curves
  // read; null for another node kind. The coloured node selection chooses among them.
  const wxArrayString* GetNodeNames(const wxString& p_sNodeclass, KR_DS_OutputType p_eOutputType) {
    return NodeNameList(p_sNodeclass, p_eOutputType);
  }

 protected:
  // Where the views box puts its commands and the start row goes.
  enum class ViewsLayout {
    // "Add", "Remove", "Rename" and "..." under the list; the start row below the column.
    Compact,
    // "Show Selected Views", "Show All", "Add a New View" and "Remove Views" under the list; the
    // start and run-time rows inside the views panel.
    Direct
  };
  KR_DLG_Simulation(KR_DS_Graph* p_pcGraph, wxWindow* p_pcParent, wxString p_sUnused, wxString p_sTitle,
                    long p_nStyle, ViewsLayout p_eLayout);

  // Option values stored as (name, value) rows, restored by name: a row naming no option, or a
  // value the option refuses (with a warning), is skipped; the other rows still count.
  static void RestoreOptions(KR_DS_ColListAttribute* p_pcRows, krsim::SimulatorOptions* p_pcOptions);
  // Option values as (name, value) pairs, in the options' order; empty without options.
  using OptionValues = std::vector<std::pair<wxString, wxString>>;
  static OptionValues ValuesOf(krsim::SimulatorOptions* p_pcOptions);
  // Rewrites the rows from the options; true when they changed. Given the values the options had
  // when the net was read, rows never written stay empty while the options still hold those
  // values: opening the dialog and running it change nothing in the net.
  static bool StoreOptions(KR_DS_ColListAttribute* p_pcRows, krsim::SimulatorOptions* p_pcOptions,
                           const OptionValues* p_paRead);
  // Deletes the export streams; keeps the file only when asked and everything was written.
  // True when the file was kept.
  bool CloseExportStreams(bool p_bKeep);
  // The name list of a node kind and output type; null for another node kind.
  const wxArrayString* NodeNameList(const wxString& p_sNodeclass, KR_DS_OutputType p_eOutputType);
  // Rebuilds the constant groups from the net.
  void UpdateChoices();
  // The first "Simulation Properties" element of the net, or null.
  KR_DS_Metadata* GetSimulationSettings();
  // Writes the text into that setting of the net's "Simulation Properties"; true when the value
  // kept there changed, and the net is marked modified then. False without the setting or for
  // a text it does not take.
  bool KeepSetting(const wxString& p_sKey, const wxString& p_sValue);
  // The interval fields into the net's settings as they are typed, once together they are an
  // interval a run takes: a net saved with the dialog open keeps what it shows.
  void KeepInterval();
  // The document of this dialog's own net (never the one last activated), or null.
  KR_MDI_Doc* GetOwnDocument();
  // Closes and forgets the windows (those of the view only, when one is given).
  void CloseExternalWindows(KR_DS_Metadata* p_pcView = nullptr);

  KR_DS_Graph* m_pcGraph;
  const ViewsLayout m_eLayout;
  long m_nRefreshRate = 5000;
  krsim::Simulator* m_pcMainSimulator = nullptr;
  // The simulator's options as the net's rows left them when the dialog read them.
  OptionValues m_aReadOptions;
  long m_nResultPointCount = 0;
  std::vector<wxChoice*> m_apcSetChoices;
  std::vector<KR_DS_ColListAttribute*> m_apcSetAttributes;
  std::set<wxString> m_asGroups;
  std::map<wxString, double> m_mParameterValues;
  std::vector<wxString> m_asPlaceNames;
  std::vector<wxString> m_asTransitionNames;
  std::map<wxString, std::vector<wxString>*> m_mNodeNames;
  wxString m_sExportFilename;
  // The viewer window a CSV export was asked from while it runs: the export's boxes open over
  // that window, which stands above this dialog.
  wxWindow* m_pcExportWindow = nullptr;
  // The window the export's boxes belong to.
  wxWindow* ExportParent() { return m_pcExportWindow ? m_pcExportWindow : this; }
  int m_nExportSpacer = 1;
  int m_nExportType = 0;
  KR_AtomicFile::Session* m_pcExportFileStream = nullptr;
  wxBufferedOutputStream* m_pcExportBufferedStream = nullptr;
  wxTextOutputStream* m_pcExportTextStream = nullptr;
  wxString m_sExportPath;
  unsigned m_nExportedCurves = 0;
  // Averaged exports keep full precision: times round-trip at 15 digits, values at 16.
  KR_DS_CsvLineWriter m_cExportLines{",", "%.15g", "%.16g", false};
  KR_DS_Metadata* m_pcCurrentTablePlot = nullptr;
  std::vector<KR_DLG_ViewerWindow*> m_lExternalWindows;
  std::vector<wxString> m_asTimeVariables{wxT("Simulation Time"), wxT("Run Time")};
  bool m_bViewChange = true;
  std::vector<std::vector<double>> m_anResultMatrix;
  wxArrayString m_asUnfoldedPlaceNames;
  wxArrayString m_asUnfoldedTransitionNames;
  // Filled by the coloured dialogs.
  wxArrayString m_asColoredPlaceNames;
  wxArrayString m_asColoredTransitionNames;
  wxArrayString m_asAuxPlaceVariables;
  wxArrayString m_asAuxTransitionVariables;
  // While set, a stochastic run evaluates the auxiliary variables after every single run; the
  // coloured node selection sets it after the auxiliary-variable definitions.
  bool m_bComputeAuxiliaryVarsEachRun = false;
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
