/*
 * Builds the controls for a stochastic simulation, loads the net into the chosen simulator and
 * starts its runs in a worker. PrepareStart activates the chosen value sets and fixes the export
 * type; InitializeSimulator fills the simulator from the net; DoStartSimulation passes the run
 * count on. The steps share m_pcMainSimulator, which is replaced only while no run goes on, and
 * m_pcLoader, which LoadPlaces creates and the later load steps reuse. When a run ends,
 * OnRunFinished may append its single trace to the open export stream. The state-property commands
 * work on their own object and use the simulator just for the check.
 */
#include "kr_gui/dialogs/simulation/KR_DLG_StSimulationResults.h"

#include <wx/busyinfo.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "kr_core/KR_UserServices.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/ext_SPN/KR_DS_SimulatorThreadStochastic.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_ds/netclasses/KR_DS_NetclassTraits.h"
#include "kr_ds/simulation/KR_DS_StNetLoader.h"
#include "kr_ds/simulation/KR_DS_StateProperties.h"
#include "kr_gui/dialogs/valuesets/KR_DLG_MarkingOverview.h"
#include "kr_gui/dialogs/valuesets/KR_DLG_StFunctionOverview.h"
#include "krsim/Fau.h"
#include "krsim/Gillespie.h"
#include "krsim/Options.h"
#include "krsim/ParameterFree.h"
#include "krsim/TauLeaping.h"

namespace {
// Marking sets are kept by the plain stochastic class; its coloured kin keeps its own lists.
bool IsPlainStochastic(KR_DS_Graph* p_pcGraph) {
  // Both conditions count: a coloured net is turned down even if it can be simulated
  // stochastically.
  const KR_DS_NetclassTraits l_cFlags = KR_DS_NetclassTraits::OfGraph(p_pcGraph);
  return !l_cFlags.m_bColored && l_cFlags.Simulates(KR_DS_SIMULATION_STOCHASTIC);
}
}  // namespace

KR_DLG_StSimulationResults::KR_DLG_StSimulationResults(KR_DS_Graph* p_pcGraph, wxWindow* p_pcParent,
                                                       wxString p_sHelp, wxString p_sTitle, long p_nStyle)
    : KR_DLG_RunsSimulation(p_pcGraph, p_pcParent, p_sHelp, p_sTitle, p_nStyle),
      m_pcStateProperties(std::make_unique<KR_DS_StateProperties>(p_pcGraph)) {
  // Has to precede BuildControls, whose initial selection is read from m_pcMainSimulator. With no
  // simulator at all SimulatorIndex yields 0.
  LoadSimulatorProperties();
  // The choice names the simulator really made, also when the net stores an unknown index or
  // no option table.
  BuildControls(SimulatorIndex(m_pcMainSimulator));
}

KR_DLG_StSimulationResults::KR_DLG_StSimulationResults(wxWindow* p_pcParent, KR_DS_Graph* p_pcGraph)
    : KR_DLG_StSimulationResults(p_pcGraph, p_pcParent) {}

KR_DLG_StSimulationResults::~KR_DLG_StSimulationResults() {
  // Runs before the base class is torn down, while its simulator and graph members can still be
  // used. Without a graph there is nowhere to store the options.
  if (m_pcGraph) SaveSimulatorProperties();
}

int KR_DLG_StSimulationResults::ShowModalFor(wxWindow* p_pcParent, KR_DS_Graph* p_pcGraph) {
  // Gone when this returns, not at the next idle time: the net counts as simulated while the
  // dialog exists.
  KR_DLG_StSimulationResults l_cDialog(p_pcParent, p_pcGraph);
  return l_cDialog.ShowModal();
}

void KR_DLG_StSimulationResults::BuildControls(int p_nSelected) {
  KR_DLG_SimulationLayout l_cModel(m_pcModelConfigWindow, m_pcModelConfigSizer);
  // The coloured dialogs build their own value-set rows.
  if (!KR_DS_NetclassTraits::OfGraph(m_pcGraph).m_bColored) {
    l_cModel.AddLabelRow(wxT("Marking overview:"), KR_ID_BUTTON_STMARKING_SETS, true);
    // The order of these choices is fixed by LoadSets, which fills m_apcSetAttributes by the same
    // positions: 0 functions, 1 weights, 2 delays, 3 schedules. The constant groups follow from 4
    // on. The marking row above is a label and takes no position.
    m_apcSetChoices.push_back(l_cModel.AddChoiceRow(wxT("Function set:"), KR_ID_BUTTON_STFUNCTION_SETS, true));
    m_apcSetChoices.push_back(l_cModel.AddChoiceRow(wxT("Weight set:"), KR_ID_BUTTON_STWEIGHT_SETS, true));
    m_apcSetChoices.push_back(l_cModel.AddChoiceRow(wxT("Delay set:"), KR_ID_BUTTON_STDELAY_SETS, true));
    m_apcSetChoices.push_back(l_cModel.AddChoiceRow(wxT("Schedule set:"), KR_ID_BUTTON_STSCHEDULE_SETS, true));
    UpdateChoices();
    for (const wxString& l_sGroup : m_asGroups)
      m_apcSetChoices.push_back(l_cModel.AddChoiceRow(l_sGroup + wxT(":"), KR_ID_BUTTON_STCONSTANT_SETS, true));
  }
  l_cModel.AddButton(KR_ID_BUTTON_CHECK_FORMULA, wxT("Check Formula ..."));

  KR_DLG_SimulationLayout l_cSimulator(m_pcSimulatorConfigWindow, m_pcSimulatorConfigSizer);
  m_pcSimulatorChoice = l_cSimulator.AddChoiceRow(wxT("Simulator:"), KR_ID_BUTTON_STSIMULATOR_PROPERTIES, true,
                                                  KR_ID_CHOICE_STSIMULATOR, wxT("Properties"));
  // The positions must agree with CreateSimulator and SimulatorIndex; position 2, shown as
  // Delta-Leaping, is krsim::ParameterFree.
  for (const wxChar* l_pchName : {wxT("Gillespie"), wxT("Tau-Leaping"), wxT("Delta-Leaping"), wxT("FAU")})
    m_pcSimulatorChoice->Append(l_pchName);
  m_pcSimulatorChoice->SetSelection(p_nSelected);

  // The new buttons go into the sizer that already holds the direct export button. Created without
  // wxRB_GROUP, they continue the group of the radio button made before them in the same window.
  wxSizer* l_pcRadios = m_pcDirectExportRadio->GetContainingSizer();
  m_pcSingleTraceRadio = new wxRadioButton(m_pcExportConfigWindow, wxID_ANY, wxT("Single trace export"));
  m_pcExactTraceRadio = new wxRadioButton(m_pcExportConfigWindow, wxID_ANY, wxT("Exact trace export"));
  // Kept hidden here, though ChosenExportType still maps it to 3.
  m_pcExactTraceRadio->Hide();
  l_pcRadios->Add(m_pcSingleTraceRadio, 0, wxALL, 5);
  l_pcRadios->Add(m_pcExactTraceRadio, 0, wxALL, 5);

  Bind(wxEVT_CHOICE, &KR_DLG_StSimulationResults::OnSimulatorSelect, this, KR_ID_CHOICE_STSIMULATOR);
  // Bound at each choice itself, because the rows above were given button ids but no choice id. A
  // choice added to m_apcSetChoices after this loop would not reach OnSetChosen.
  for (wxChoice* l_pcChoice : m_apcSetChoices) l_pcChoice->Bind(wxEVT_CHOICE, &KR_DLG_StSimulationResults::OnSetChosen, this);
  Bind(wxEVT_BUTTON, &KR_DLG_StSimulationResults::OnModifyMarkingSets, this, KR_ID_BUTTON_STMARKING_SETS);
  Bind(wxEVT_BUTTON, &KR_DLG_StSimulationResults::OnModifyFunctionSets, this, KR_ID_BUTTON_STFUNCTION_SETS);
  Bind(wxEVT_BUTTON, &KR_DLG_StSimulationResults::OnModifyConstantSets, this, KR_ID_BUTTON_STCONSTANT_SETS);
  Bind(wxEVT_BUTTON, &KR_DLG_StSimulationResults::OnModifyWeightSets, this, KR_ID_BUTTON_STWEIGHT_SETS);
  // Delays and schedules are edited as plain lists, under the attribute names LoadSets looks up.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EditList(wxT("DelayList")); }, KR_ID_BUTTON_STDELAY_SETS);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EditList(wxT("PeriodicList")); }, KR_ID_BUTTON_STSCHEDULE_SETS);
  Bind(wxEVT_BUTTON, &KR_DLG_StSimulationResults::OnSimulationProperties, this, KR_ID_BUTTON_STSIMULATOR_PROPERTIES);
  Bind(wxEVT_BUTTON, &KR_DLG_StSimulationResults::OnCheckFormulaMenu, this, KR_ID_BUTTON_CHECK_FORMULA);
  Bind(wxEVT_MENU, &KR_DLG_StSimulationResults::OnLoadApFormulae, this, KR_ID_MENU_LOAD_AP_FORMULAE);
  Bind(wxEVT_MENU, &KR_DLG_StSimulationResults::OnEnterApFormulae, this, KR_ID_MENU_ENTER_AP_FORMULAE);
  Bind(wxEVT_MENU, &KR_DLG_StSimulationResults::CheckApFormulae, this, KR_ID_MENU_CHECK_AP_FORMULAE);

  // Each pane takes its minimum size from its now complete sizer before the dialog is laid out and
  // fitted around them.
  for (wxWindow* l_pcWindow : {m_pcModelConfigWindow, m_pcSimulatorConfigWindow, m_pcExportConfigWindow})
    l_pcWindow->GetSizer()->SetSizeHints(l_pcWindow);
  Layout();
  Fit();
}

// The reverse of CreateSimulator, found from the object's real type instead of a stored number.
// Null and any type not tested here give 0, the same as Gillespie.
int KR_DLG_StSimulationResults::SimulatorIndex(const krsim::Simulator* p_pcSimulator) {
  if (dynamic_cast<const krsim::TauLeaping*>(p_pcSimulator)) return 1;
  if (dynamic_cast<const krsim::ParameterFree*>(p_pcSimulator)) return 2;
  if (dynamic_cast<const krsim::Fau*>(p_pcSimulator)) return 3;
  return 0;
}

// The caller owns the new object; OnSimulatorSelect stores it in m_pcMainSimulator and deletes the
// one before. Any index outside 1 to 3 gives Gillespie, so the -1 of an empty choice still yields
// a usable simulator.
krsim::Simulator* KR_DLG_StSimulationResults::CreateSimulator(const int& p_nIndex) {
  switch (p_nIndex) {
    case 1:
      return new krsim::TauLeaping();
    case 2:
      return new krsim::ParameterFree();
    case 3:
      return new krsim::Fau();
    default:
      return new krsim::Gillespie();
  }
}

int KR_DLG_StSimulationResults::GetCureentSelectedSimulator() {
  // Until BuildControls has made the choice, the answer comes from the simulator itself.
  return m_pcSimulatorChoice ? m_pcSimulatorChoice->GetSelection() : SimulatorIndex(m_pcMainSimulator);
}

void KR_DLG_StSimulationResults::OnSimulatorSelect(wxCommandEvent&) {
  // The worker runs on the simulator: replacing it now would pull it away under the runs.
  if (IsRunActive() || (m_pcMainSimulator && m_pcMainSimulator->IsSimulationRunning())) {
    // Setting the selection from code sends no choice event, so this does not call the handler
    // again.
    m_pcSimulatorChoice->SetSelection(SimulatorIndex(m_pcMainSimulator));
    return;
  }
  // The options of the old simulator go with it; the new one starts with those its constructor and
  // AddGuiOption2Simulator give it.
  delete m_pcMainSimulator;
  m_pcMainSimulator = CreateSimulator(m_pcSimulatorChoice->GetSelection());
  // Without them the options stored at closing would miss two rows of what the next opening has.
  AddGuiOption2Simulator();
  // Stores the new simulator at once instead of waiting for the destructor.
  SaveSimulatorProperties();
}

void KR_DLG_StSimulationResults::LoadSets() {
  // LoadSets runs again after each edit of the sets; without the clear the list would grow by four
  // entries a time and no longer match the choices.
  m_apcSetAttributes.clear();
  for (const auto& l_list : {std::make_pair(KR_DS_STOCHASTIC_TRANS, wxT("FunctionList")),
                             std::make_pair(KR_DS_IMMEDIATE_TRANS, wxT("FunctionList")),
                             std::make_pair(KR_DS_DETERMINISTIC_TRANS, wxT("DelayList")),
                             std::make_pair(KR_DS_SCHEDULED_TRANS, wxT("PeriodicList"))}) {
    KR_DS_Nodeclass* l_pcClass = m_pcGraph ? m_pcGraph->GetNodeclass(l_list.first) : nullptr;
    // The first node stands for its whole class: its list attribute is the one the choice works
    // on. Without immediate transitions, for example, the list is functions, null, delays,
    // schedules, and choice 2 still finds the delays. Users of m_apcSetAttributes must therefore
    // expect null entries, also where the attribute is no column list.
    KR_DS_Node* l_pcFirst =
        l_pcClass && !l_pcClass->GetElements()->empty() ? l_pcClass->GetElements()->front() : nullptr;
    // An empty class keeps its place, so that attribute i stays the one of choice i.
    m_apcSetAttributes.push_back(
        l_pcFirst ? dynamic_cast<KR_DS_ColListAttribute*>(l_pcFirst->GetAttribute(l_list.second)) : nullptr);
  }
  // Called last, so that the base class meets the rebuilt attribute list and not the old one.
  KR_DLG_Simulation::LoadSets();
}

bool KR_DLG_StSimulationResults::LoadSimulatorData() { return ActivateChosenSets(); }

void KR_DLG_StSimulationResults::OnSetChosen(wxCommandEvent&) {
  if (IsRunActive() || (m_pcMainSimulator && m_pcMainSimulator->IsSimulationRunning())) {
    LoadSets();
    return;
  }
  // Picking the set that is already active changes nothing and leaves the net unmodified.
  if (LoadSimulatorData()) MarkModified();
}

// The null tests let this be called before the buttons exist; the answer is then 0. The first
// button found set decides.
int KR_DLG_StSimulationResults::ChosenExportType() const {
  if (m_pcDirectExportRadio && m_pcDirectExportRadio->GetValue()) return 1;
  if (m_pcSingleTraceRadio && m_pcSingleTraceRadio->GetValue()) return 2;
  if (m_pcExactTraceRadio && m_pcExactTraceRadio->GetValue()) return 3;
  return 0;
}

bool KR_DLG_StSimulationResults::PrepareStart() {
  // Applies the sets once more at the start, so the run uses what the choices show now.
  if (LoadSimulatorData()) MarkModified();
  // Fixed here for the whole simulation: DoSingleExport and NeedsRunValues read the member, so a
  // button clicked during the runs does not change the export.
  m_nExportType = ChosenExportType();
  krsim::Option* l_pcThreads = m_pcMainSimulator->GetSimulatorOptions()->GetOption(wxT("ThreadCount"));
  // With type 2 and ThreadCount 4 the start is refused; ThreadCount 1 passes, and so does a
  // simulator without that option. The other export types may use several threads.
  if (m_nExportType == 2 && l_pcThreads && l_pcThreads->GetValueInt() > 1) {
    // The library's threads hand over no single run, so the file would hold a header only.
    const wxString l_sWhy = wxT("A single trace export needs the runs one after another: set the simulator's "
                                "option ThreadCount to 1. The simulation was not started.");
    SetLastError(l_sWhy);
    KR_MESSAGEBOX(l_sWhy, wxT("Single trace export"), wxOK | wxICON_ERROR);
    return false;
  }
  m_cExportLines.SetCompress(m_bCompressExactOutput);
  // A simulator of another kind gets no export type, and the start still goes on.
  if (auto* l_pcStochastic = dynamic_cast<krsim::StochasticSimulator*>(m_pcMainSimulator))
    l_pcStochastic->SetExportType(m_nExportType);
  return true;
}

bool KR_DLG_StSimulationResults::InitializeSimulator() {
  // Read first: an invalid interval ends the start before anything has been loaded into the
  // simulator.
  if (!ReadInterval(wxT("The interval end value must be non-negative real number > 0. The inputed value is invalid.")))
    return false;
  // The notice stays up until this object is destroyed at the end of the method, so it covers the
  // loading and Initialise.
  wxBusyInfo l_cNotice(wxBusyInfoFlags().Parent(this).Text(wxT("Initialising, please wait....")));
  SetSimulationProgressGaugeRange(100);
  // The order of the four loads matters. LoadPlaces passes the parameter values to the loader it
  // creates, and LoadTransitions and LoadConnections continue with that same loader.
  LoadParameters();
  LoadPlaces();
  LoadTransitions();
  LoadConnections();
  return m_pcMainSimulator->Initialise(true);
}

void KR_DLG_StSimulationResults::DoStartSimulation() {
  SetSimulationStopWatch(0);
  Refresh();
  krsim::Option* l_pcRuns = m_pcMainSimulator->GetSimulatorOptions()->GetOption(wxT("RunCount"));
  // A missing option means one run. Negative counts become 0, because converting -1 straight to a
  // 32-bit unsigned would ask for 4294967295 runs.
  const long l_nRuns = l_pcRuns ? l_pcRuns->GetValueInt() : 1;
  StartWorker(unsigned(l_nRuns > 0 ? l_nRuns : 0), wxT("Can not start the simulation"));
}

KR_DS_SimulatorThread* KR_DLG_StSimulationResults::MakeWorker() {
  // The worker gets the dialog's own simulator, not a copy, which is why that object must stay in
  // place while runs go on.
  return new KR_DS_SimulatorThreadStochastic(this, m_pcMainSimulator);
}

std::vector<wxString> KR_DLG_StSimulationResults::CurveNodeClasses(bool p_bTransitions) const {
  // The same four transition classes that LoadSets reads; a class added to one list usually
  // belongs in the other too.
  if (p_bTransitions)
    return {KR_DS_STOCHASTIC_TRANS, KR_DS_IMMEDIATE_TRANS, KR_DS_DETERMINISTIC_TRANS, KR_DS_SCHEDULED_TRANS};
  return {KR_DS_DISCRETE_PLACE};
}

void KR_DLG_StSimulationResults::OnRunFinished(KR_DS_ThreadEvent& p_cEvent) {
  // A negative value carries no run number and is ignored; cast to unsigned it would turn into a
  // huge one.
  if (p_cEvent.GetValue() >= 0) DoSingleExport(static_cast<unsigned long>(p_cEvent.GetValue()));
}

void KR_DLG_StSimulationResults::DoSingleExport(unsigned long p_nRun) {
  if (m_nExportType == 2) DirectSingleExportToCSV(p_nRun);
}

void KR_DLG_StSimulationResults::DirectSingleExportToCSV(unsigned long p_nRun) {
  auto* l_pcStochastic = dynamic_cast<krsim::StochasticSimulator*>(m_pcMainSimulator);
  KR_CHECK_POINTER(l_pcStochastic, return);
  // With no export stream open there is nothing to write to, and the run is passed over silently.
  if (!m_pcExportBufferedStream) return;
  // The worker waits for this handler, so the single-run matrices are still the run's own.
  const krsim::ResultMatrix l_aadPlaces = l_pcStochastic->GetSingleResultMatrix();
  const krsim::ResultMatrix l_aadTransitions = l_pcStochastic->GetSingleRateResultMatrix();
  const std::string& l_sHeader = m_cExportLines.RunHeader(p_nRun);
  m_pcExportBufferedStream->Write(l_sHeader.data(), l_sHeader.size());
  // Asked once for each run, so all rows of one trace have the same columns.
  const std::vector<KR_DS_CsvCurve> l_acCurves = SelectExportCurves();
  // Stands in for a missing row. Being a named object of the row type, it lets the conditional
  // expressions below pass a reference instead of copying a row.
  static const std::vector<double> s_adNone;
  // Runs to the length of the longer matrix. With 101 place rows and 100 transition rows, row 100
  // is still written, with its place values and the empty vector for the transitions.
  for (unsigned long l_nRow = 0; l_nRow < l_aadPlaces.size() || l_nRow < l_aadTransitions.size(); ++l_nRow)
    WriteCurvesLine(l_acCurves, PointTime(l_nRow), l_nRow < l_aadPlaces.size() ? l_aadPlaces[l_nRow] : s_adNone,
                    l_nRow < l_aadTransitions.size() ? l_aadTransitions[l_nRow] : s_adNone);
}

void KR_DLG_StSimulationResults::LoadNetInformation() {
  KR_CHECK_POINTER(m_pcGraph, return);
  // A loader for this call alone; the one in m_pcLoader, which belongs to a simulation start, is
  // left untouched.
  KR_DS_StNetLoader l_cLoader(m_pcGraph, m_pcMainSimulator);
  l_cLoader.LoadNetInformation();
  TakeNames(l_cLoader);
}

void KR_DLG_StSimulationResults::LoadPlaces() {
  // A new loader for each start, so nothing collected for an earlier one remains. The parameters
  // have to be set before the places are loaded with them.
  m_pcLoader = std::make_unique<KR_DS_StNetLoader>(m_pcGraph, m_pcMainSimulator);
  m_pcLoader->SetParameters(GetParameterValues());
  m_pcLoader->LoadPlaces();
  m_anInitialMarking = m_pcLoader->GetInitialMarking();
  TakeNames(*m_pcLoader);
}

void KR_DLG_StSimulationResults::LoadTransitions() {
  // Depends on LoadPlaces having run, since that is where the loader is created.
  KR_CHECK_POINTER(m_pcLoader, return);
  m_pcLoader->LoadTransitions();
  // Taken again, because the loader has now read the transitions as well.
  TakeNames(*m_pcLoader);
}

void KR_DLG_StSimulationResults::LoadConnections() {
  KR_CHECK_POINTER(m_pcLoader, return);
  m_pcLoader->LoadConnections();
}

bool KR_DLG_StSimulationResults::AddNewMarkingSet(const wxString& p_sName, const int& p_nRow) {
  // For a net that is not plain stochastic the base class is not asked and false is returned: no
  // set was added.
  if (IsPlainStochastic(m_pcGraph)) return KR_DLG_Simulation::AddNewMarkingSet(p_sName, p_nRow);
  return false;
}

bool KR_DLG_StSimulationResults::IsMarkingSetNameExist(const wxString& p_sName) {
  if (IsPlainStochastic(m_pcGraph)) return KR_DLG_Simulation::IsMarkingSetNameExist(p_sName);
  return false;
}

void KR_DLG_StSimulationResults::OnModifyMarkingSets(wxCommandEvent&) {
  // The sets are not opened for editing while a run goes on. After OK the choices are filled
  // again, as sets may have been added, renamed or removed.
  if (IsRunActive()) return;
  KR_DLG_MarkingOverview l_cDialog(this, wxT("Marking overview"), wxDEFAULT_DIALOG_STYLE, m_pcGraph);
  if (l_cDialog.ShowModal() == wxID_OK) LoadSets();
}

void KR_DLG_StSimulationResults::OnModifyFunctionSets(wxCommandEvent&) {
  if (IsRunActive()) return;
  KR_DLG_StFunctionOverview l_cDialog(KR_DS_STOCHASTIC_TRANS, this, wxT("Function overview"),
                                      wxDEFAULT_DIALOG_STYLE, m_pcGraph);
  if (l_cDialog.ShowModal() == wxID_OK) LoadSets();
}

void KR_DLG_StSimulationResults::OnModifyWeightSets(wxCommandEvent&) {
  if (IsRunActive()) return;
  // The same overview as for the functions, but opened on the immediate transitions, whose
  // FunctionList supplies the weight set.
  KR_DLG_StFunctionOverview l_cDialog(KR_DS_IMMEDIATE_TRANS, this, wxT("Function overview"), wxDEFAULT_DIALOG_STYLE,
                                      m_pcGraph);
  if (l_cDialog.ShowModal() == wxID_OK) LoadSets();
}

void KR_DLG_StSimulationResults::OnCheckFormulaMenu(wxCommandEvent&) {
  wxMenu l_cMenu;
  l_cMenu.Append(KR_ID_MENU_LOAD_AP_FORMULAE, wxT("Load State Property"));
  l_cMenu.Append(KR_ID_MENU_ENTER_AP_FORMULAE, wxT("Enter State Property"));
  l_cMenu.Append(KR_ID_MENU_CHECK_AP_FORMULAE, wxT("Check State Property"));
  // PopupMenu returns once the menu is closed, so a local menu lives long enough. The chosen item
  // reaches the handlers bound by id in BuildControls.
  PopupMenu(&l_cMenu);
}

void KR_DLG_StSimulationResults::OnLoadApFormulae(wxCommandEvent&) {
  const wxString l_sPath = wxFileSelector(wxT("Choose a file to open"), wxEmptyString, wxEmptyString, wxEmptyString,
                                          wxFileSelectorDefaultWildcardStr, wxFD_OPEN);
  // wxFileSelector returns an empty string when the user cancels.
  if (l_sPath.IsEmpty()) return;
  // Two different failures are told apart: a file that could not be loaded is reported through
  // GetLastError, while text that was loaded but refused shows up in ShowSyntaxError.
  if (!m_pcStateProperties->LoadApFormulae(l_sPath))
    KR_MESSAGEBOX(m_pcStateProperties->GetLastError(), wxT("AP Formulae"), wxOK | wxICON_ERROR);
  else
    ShowSyntaxError();
}

void KR_DLG_StSimulationResults::OnEnterApFormulae(wxCommandEvent&) {
  // The prompt starts with the current text, so a refused formula can be corrected instead of
  // typed again.
  wxString l_sText = m_pcStateProperties->GetText();
  const bool l_bAccepted =
      KR_UserServices::Get()->PromptText(wxT("AP Formulae"), wxT("Please enter at least one ap formula."), &l_sText);
  // Called on cancel too, with l_bAccepted false. The syntax box is limited to accepted text, so
  // cancelling does not bring up an earlier error again.
  m_pcStateProperties->EnterApFormulae(l_sText, l_bAccepted);
  if (l_bAccepted) ShowSyntaxError();
}

void KR_DLG_StSimulationResults::CheckApFormulae(wxCommandEvent&) {
  KR_CHECK_POINTER(m_pcMainSimulator, return);
  m_pcStateProperties->CheckApFormulae(*m_pcMainSimulator);
  // Repeats the reason if the text was refused earlier, so a check without results does not go
  // unexplained.
  ShowSyntaxError();
}

void KR_DLG_StSimulationResults::ShowSyntaxError() {
  // Said where the user works; the log holds it as well.
  const wxString& l_sError = m_pcStateProperties->GetSyntaxError();
  // An empty error means there is nothing to report, so callers need not test for one first.
  if (!l_sError.IsEmpty())
    KR_MESSAGEBOX(l_sError + wxT("\n\nNo state property is checked until the text reads; Enter State Property "
                                 "shows it for mending."),
                  wxT("AP Formulae"), wxOK | wxICON_ERROR, this);
}
