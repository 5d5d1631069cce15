/*
 * Puts the unfolding of a coloured stochastic net into the simulator and turns the results of its
 * runs into curves and export lines. The four load methods share one loader, which EnsureLoader
 * renews when the simulator or the unfolding is another one. PrepareStart fixes the per-run flag
 * and empties the sums; after that, OnRunFinished evaluates the auxiliary variables of a run
 * before the base class handles the same event. DirectSingleExportToCSV reads those values from
 * m_vvAuxRun, so they have to be computed before it is called for that run.
 */
#include "kr_gui/dialogs/coloured/KR_DLG_ColStSimulationResults.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stream.h>

#include <algorithm>
#include <memory>

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/simulation/KR_DS_CsvLineWriter.h"
#include "kr_ds/extensions/ext_SPN/KR_DS_SimulatorThread.h"
#include "kr_ds/formulas/KR_DS_ApFormula.h"
#include "kr_ds/formulas/KR_DS_ApParser.h"
#include "kr_ds/simulation/KR_DS_ColStNetLoader.h"
#include "kr_ds/simulation/KR_DS_OutputType.h"
#include "kr_ds/simulation/KR_DS_StateProperties.h"
#include "kr_gui/dialogs/valuesets/KR_DLG_ColListOverview.h"
#include "kr_gui/dialogs/valuesets/KR_DLG_StParameterOverview.h"
#include "krsim/StochasticSimulator.h"

namespace {

// State properties over the dialog's present unfolding: formulae name unfolded places ("P_a")
// and coloured places (the sum of their instances).
class UnfoldedStateProperties : public KR_DS_StateProperties {
 public:
  UnfoldedStateProperties(KR_DS_Graph* p_pcGraph, const KR_DS_ColoredPNSimulation* p_pcSimulation)
      : KR_DS_StateProperties(p_pcGraph), m_pcSimulation(p_pcSimulation) {}

 protected:
  std::unique_ptr<KR_DS_ApParser> MakeParser() override {
    auto l_pcParser = std::make_unique<KR_DS_ApParser>(m_pcGraph);
    l_pcParser->m_pcUnfolded = m_pcSimulation->GetUnfolding();
    return l_pcParser;
  }
  std::unique_ptr<KR_DS_ApFormula> MakeFormula(const rfdag::RFDAG& p_cExpression) override {
    return std::make_unique<KR_DS_ApFormula>(m_pcSimulation->GetUnfolding(), m_pcGraph, p_cExpression);
  }

 private:
  // The dialog is kept rather than its unfolding: GetUnfolding() is asked again for each parser
  // and formula, so formulae follow the net when it is unfolded anew.
  const KR_DS_ColoredPNSimulation* m_pcSimulation;
};

}  // namespace

KR_DLG_ColStSimulationResults::KR_DLG_ColStSimulationResults(KR_DS_Graph* p_pcGraph,
                                                             KR_DS_ColPN_Unfolding* p_pcUnfolding,
                                                             wxWindow* p_pcParent, const wxString& p_sHelp,
                                                             const wxString& p_sTitle, long p_nStyle)
    : KR_DLG_ColUnfoldedResults<KR_DLG_StSimulationResults>(p_pcGraph, p_pcUnfolding, p_pcParent, p_sHelp, p_sTitle,
                                                            p_nStyle) {
  // The order of these calls fixes the row numbers that GetSetChoice takes (0 marking to 5
  // parameter), so a row put in between would shift the ones after it.
  AddSetRow(wxT("Marking set:"), wxID_ANY, KR_ID_COLST_MARKING_SETS, KR_DS_DISCRETE_PLACE, KR_DS_CPN_MARKINGLIST, 2);
  AddSetRow(wxT("Function set:"), wxID_ANY, KR_ID_COLST_FUNCTION_SETS, KR_DS_STOCHASTIC_TRANS, wxT("FunctionList"), 1);
  AddSetRow(wxT("Weight set:"), wxID_ANY, KR_ID_COLST_WEIGHT_SETS, KR_DS_IMMEDIATE_TRANS, wxT("FunctionList"), 1);
  AddSetRow(wxT("Delay set:"), wxID_ANY, KR_ID_COLST_DELAY_SETS, KR_DS_DETERMINISTIC_TRANS, wxT("DelayList"), 1);
  AddSetRow(wxT("Schedule set:"), wxID_ANY, KR_ID_COLST_SCHEDULE_SETS, KR_DS_SCHEDULED_TRANS, wxT("PeriodicList"), 3);
  AddSetRow(wxT("Parameter set:"), wxID_ANY, KR_ID_COLST_PARAMETER_SETS, KR_DS_PARAM, wxT("ParameterList"), 0);
  // Bound on each choice itself, so no id is needed. The loop must come after the last AddSetRow,
  // since a row added later would not report its choice.
  for (const KR_DLG_ColSetRow& l_rRow : m_vSetRows)
    l_rRow.m_pcChoice->Bind(wxEVT_CHOICE, &KR_DLG_ColStSimulationResults::OnSetChosen, this);
  // The button events travel up from the rows to the dialog, where the id alone tells which set is
  // to be edited.
  Bind(wxEVT_BUTTON, &KR_DLG_ColStSimulationResults::OnModifyMarkingSets, this, KR_ID_COLST_MARKING_SETS);
  Bind(wxEVT_BUTTON, &KR_DLG_ColStSimulationResults::OnModifyFunctionSets, this, KR_ID_COLST_FUNCTION_SETS);
  Bind(wxEVT_BUTTON, &KR_DLG_ColStSimulationResults::OnModifyWeightSets, this, KR_ID_COLST_WEIGHT_SETS);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EditUnfoldedList(wxT("DelayList")); }, KR_ID_COLST_DELAY_SETS);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EditUnfoldedList(wxT("PeriodicList")); }, KR_ID_COLST_SCHEDULE_SETS);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EditParameters(); }, KR_ID_COLST_PARAMETER_SETS);
  m_pcStateProperties = std::make_unique<UnfoldedStateProperties>(m_pcGraph, this);
  // The rows were added after the base constructor had run, so the minimum size of the
  // configuration window is worked out again before the dialog is fitted round it.
  m_pcModelConfigWindow->GetSizer()->SetSizeHints(m_pcModelConfigWindow);
  Layout();
  Fit();
}

// The four transition classes are the ones the constructor gives a set row; a class added here
// without a row there would have no set to choose.
std::vector<wxString> KR_DLG_ColStSimulationResults::ColouredNodeClasses(bool p_bTransitions) const {
  if (p_bTransitions)
    return {KR_DS_STOCHASTIC_TRANS, KR_DS_IMMEDIATE_TRANS, KR_DS_DETERMINISTIC_TRANS, KR_DS_SCHEDULED_TRANS};
  return {KR_DS_DISCRETE_PLACE};
}

// A loader belongs to the simulator and unfolding it was made with and is reused only while both
// pointers are unchanged. They are compared as addresses and not followed, hence the untyped
// m_pcLoadedFor.
void KR_DLG_ColStSimulationResults::EnsureLoader() {
  if (m_pcLoader && m_pcLoadedFor[0] == m_pcMainSimulator && m_pcLoadedFor[1] == GetUnfolding()) return;
  m_pcLoader = std::make_unique<KR_DS_ColStNetLoader>(m_pcGraph, m_pcMainSimulator, GetUnfolding());
  m_pcLoadedFor[0] = m_pcMainSimulator;
  m_pcLoadedFor[1] = GetUnfolding();
}

// Each load method calls EnsureLoader itself, so whichever comes first makes the loader and the
// others go on with the same one.
void KR_DLG_ColStSimulationResults::LoadParameters() {
  EnsureLoader();
  m_pcLoader->LoadParameters();
}

// The initial marking and the names are fetched after the loader has run, so that they belong to
// the places just loaded.
void KR_DLG_ColStSimulationResults::LoadPlaces() {
  EnsureLoader();
  m_pcLoader->LoadPlaces();
  m_anInitialMarking = m_pcLoader->GetInitialMarking();
  TakeNames(*m_pcLoader);
}

void KR_DLG_ColStSimulationResults::LoadTransitions() {
  EnsureLoader();
  m_pcLoader->LoadTransitions();
  TakeNames(*m_pcLoader);
}

void KR_DLG_ColStSimulationResults::LoadConnections() {
  EnsureLoader();
  m_pcLoader->LoadConnections();
}

// One flag is handed to the rows in turn and gathers what they report. The loop does not stop at
// the first change, because the rows after it still have to put their sets in force.
bool KR_DLG_ColStSimulationResults::LoadSimulatorData() {
  bool l_bChanged = false;
  for (const KR_DLG_ColSetRow& l_rRow : m_vSetRows) l_rRow.Apply(m_pcGraph, &l_bChanged);
  return l_bChanged;
}

// The net is loaded into the simulator at every start, so a new unfolding needs nothing more.
void KR_DLG_ColStSimulationResults::OnModifyMarkingSets(wxCommandEvent&) {
  // The empty class name asks for the marking sets; the function and weight buttons pass a
  // transition class instead.
  if (!IsRunActive()) EditColouredSets(wxEmptyString, this);
}

void KR_DLG_ColStSimulationResults::OnModifyFunctionSets(wxCommandEvent&) {
  if (!IsRunActive()) EditColouredSets(KR_DS_STOCHASTIC_TRANS, this);
}

void KR_DLG_ColStSimulationResults::OnModifyWeightSets(wxCommandEvent&) {
  // The weight overview opens on its own, without this dialog as its parent.
  if (!IsRunActive()) EditColouredSets(KR_DS_IMMEDIATE_TRANS, nullptr);
}

// Serves the delay and the schedule button; p_sList is the list name that the matching row was
// created with. A cancelled editor leaves the choices and the unfolding as they were.
void KR_DLG_ColStSimulationResults::EditUnfoldedList(const wxString& p_sList) {
  if (IsRunActive()) return;
  KR_DLG_ColListOverview l_cEditor(p_sList, this, wxT("Lists overview"), wxDEFAULT_DIALOG_STYLE, m_pcGraph);
  if (l_cEditor.ShowModal() != wxID_OK) return;
  LoadSets();
  // Delays and schedules are instantiated per binding: the unfolding must be made again.
  Reunfold(true);
}

// Only the choices are refreshed, without a new unfolding: parameter values reach the simulator
// through LoadParameters when the net is loaded.
void KR_DLG_ColStSimulationResults::EditParameters() {
  if (IsRunActive()) return;
  KR_DLG_StParameterOverview l_cEditor(this, wxT("Parameter overview"), wxDEFAULT_DIALOG_STYLE, m_pcGraph);
  if (l_cEditor.ShowModal() == wxID_OK) LoadSets();
}

void KR_DLG_ColStSimulationResults::DirectSingleExportToCSV(unsigned long p_nRun) {
  auto* l_pcStochastic = dynamic_cast<krsim::StochasticSimulator*>(m_pcMainSimulator);
  KR_CHECK_POINTER(l_pcStochastic, return);
  if (!m_pcExportBufferedStream || !m_pcCurrentTablePlot) return;
  auto* l_pcCurveInfo = dynamic_cast<KR_DS_ColListAttribute*>(m_pcCurrentTablePlot->GetAttribute(wxT("CurveInfo")));
  if (!l_pcCurveInfo) return;
  const bool l_bPlace = GetViewAttributeValue(m_pcCurrentTablePlot, wxT("Nodeclass")) == wxT("Place");
  // These are copies of the run's matrices; the coloured ones below are derived from them, not
  // from averages over several runs.
  const KR_CPN_ResultMatrix l_vvPlaces = l_pcStochastic->GetSingleResultMatrix();
  const KR_CPN_ResultMatrix l_vvTransitions = l_pcStochastic->GetSingleRateResultMatrix();
  KR_CPN_ResultMatrix l_vvColPlaces, l_vvColTransitions;
  GetColPlaceResults(l_vvPlaces, l_vvColPlaces);
  GetColTransResults(l_vvTransitions, l_vvColTransitions);
  const std::string& l_sHeader = m_cExportLines.RunHeader(p_nRun);
  m_pcExportBufferedStream->Write(l_sHeader.data(), l_sHeader.size());
  const std::vector<KR_DS_CsvCurve> l_acCurves = SelectExportCurves();
  // Holds one source per curve at the same index as l_acCurves. The pointers lead into the local
  // matrices and m_vvAuxRun, so none of these may be resized before the last line is written.
  std::vector<const KR_CPN_ResultMatrix*> l_apvvSources;
  for (const KR_DS_CsvCurve& l_cCurve : l_acCurves) {
    // The run's own auxiliary values (there are none over transitions); nothing for a row of
    // no output type.
    KR_DS_OutputType l_eType = KR_DS_OutputType::Unfolded;
    const bool l_bTyped = KR_DS_OutputTypeFromText(l_pcCurveInfo->GetCell(l_cCurve.m_nRow, 1), &l_eType);
    // A coloured curve in a transition view reads l_vvColTransitions, for example, while an
    // auxiliary curve there gets no source and its column is filled with 0.
    l_apvvSources.push_back(!l_bTyped                                  ? nullptr
                            : l_eType == KR_DS_OutputType::Colored  ? (l_bPlace ? &l_vvColPlaces : &l_vvColTransitions)
                            : l_eType == KR_DS_OutputType::Unfolded ? (l_bPlace ? &l_vvPlaces : &l_vvTransitions)
                                                                    : (l_bPlace ? &m_vvAuxRun : nullptr));
  }
  std::vector<double> l_adValues(l_acCurves.size());
  // The longer matrix sets the number of lines. With 101 place rows and 100 rate rows, a
  // transition view still goes through row index 100, with 0 as its rates.
  const size_t l_nRows = std::max(l_vvPlaces.size(), l_vvTransitions.size());
  for (size_t l_nRow = 0; l_nRow < l_nRows; ++l_nRow) {
    for (size_t l_n = 0; l_n < l_acCurves.size(); ++l_n) {
      const KR_CPN_ResultMatrix* l_pvvRows = l_apvvSources[l_n];
      const unsigned long l_nColumn = l_acCurves[l_n].m_nPosition;
      // The row is checked before its column, as m_vvAuxRun may be empty after a failed evaluation
      // and a source may be shorter than l_nRows.
      l_adValues[l_n] = l_pvvRows && l_nRow < l_pvvRows->size() && l_nColumn < (*l_pvvRows)[l_nRow].size()
                            ? (*l_pvvRows)[l_nRow][l_nColumn]
                            : 0.0;
    }
    if (!m_cExportLines.FormatLine(PointTime(l_nRow), l_adValues)) continue;
    const std::string& l_sLine = m_cExportLines.GetLine();
    m_pcExportBufferedStream->Write(l_sLine.data(), l_sLine.size());
  }
}

bool KR_DLG_ColStSimulationResults::PrepareStart() {
  // The base class goes first: when it refuses the start, the flag, the sums and the curves of the
  // earlier start stay untouched.
  if (!KR_DLG_StSimulationResults::PrepareStart()) return false;
  // A change of the flag during the runs waits for the next start.
  m_bAuxEachRun = GetComputeAuxiliaryVarsEachRun();
  m_vvAuxRun.clear();
  m_vsAuxRunNames.clear();
  m_vvAuxSums.clear();
  m_nAuxRuns = 0;
  if (m_bAuxEachRun || m_nExportType == 2) {
    // A variable that cannot be evaluated is told once here; after the runs it is only logged.
    KR_CPN_ResultMatrix l_vvValues;
    std::vector<wxString> l_asNames;
    // No run exists yet, so an empty matrix is passed and the values and names are thrown away.
    // The result is not looked at: a variable that fails here does not stop the start.
    EvaluateAuxiliaryVars(KR_CPN_ResultMatrix(), &l_vvValues, &l_asNames, false);
  }
  if (m_bAuxEachRun) {
    // The curves of an earlier start do not stand for this one.
    m_vvAuxPlaceResults.clear();
    m_vsAuxPlaceNames.clear();
    m_asAuxPlaceVariables.Clear();
  }
  return true;
}

// The average needs the values of each run, even when the base dialog itself would not ask for
// them.
bool KR_DLG_ColStSimulationResults::NeedsRunValues() const {
  return m_bAuxEachRun || KR_DLG_StSimulationResults::NeedsRunValues();
}

bool KR_DLG_ColStSimulationResults::NeedsRunEvents() const {
  return m_bAuxEachRun || KR_DLG_StSimulationResults::NeedsRunEvents();
}

void KR_DLG_ColStSimulationResults::OnRunFinished(KR_DS_ThreadEvent& p_cEvent) {
  // A negative event value skips the evaluation, but the base class still gets the event.
  // Evaluating first means that code reached from the base call finds this run's values, not those
  // of the run before.
  if (p_cEvent.GetValue() >= 0 && (m_bAuxEachRun || m_nExportType == 2)) {
    ComputeEachSimulationAuxiliaryVars();
    if (m_bAuxEachRun) ComputeAverageAuxiliaryVars();
  }
  KR_DLG_StSimulationResults::OnRunFinished(p_cEvent);
}

void KR_DLG_ColStSimulationResults::ComputeEachSimulationAuxiliaryVars() {
  auto* l_pcStochastic = dynamic_cast<krsim::StochasticSimulator*>(m_pcMainSimulator);
  KR_CHECK_POINTER(l_pcStochastic, return);
  // Emptying the matrix after a failure makes an export write 0 in the auxiliary columns instead
  // of repeating the previous run.
  if (!EvaluateAuxiliaryVars(l_pcStochastic->GetSingleResultMatrix(), &m_vvAuxRun, &m_vsAuxRunNames, true))
    m_vvAuxRun.clear();
}

// Keeps undivided sums and derives the average from them after each run. Values of 4, 6 and 11 in
// one cell give sums of 4, 10 and 21, and so averages of 4, 5 and 7.
void KR_DLG_ColStSimulationResults::ComputeAverageAuxiliaryVars() {
  const size_t l_nCount = m_vsAuxRunNames.size();
  // Matrices of different shape cannot be added cell by cell. Sums and counter restart together,
  // so that the divisor matches the runs in the sums.
  if (m_nAuxRuns == 0 || m_vvAuxSums.size() != m_vvAuxRun.size() ||
      (!m_vvAuxSums.empty() && m_vvAuxSums[0].size() != l_nCount)) {
    m_vvAuxSums.assign(m_vvAuxRun.size(), std::vector<double>(l_nCount, 0.0));
    m_nAuxRuns = 0;
  }
  for (size_t l_nRow = 0; l_nRow < m_vvAuxRun.size(); ++l_nRow)
    for (size_t l_n = 0; l_n < l_nCount && l_n < m_vvAuxRun[l_nRow].size(); ++l_n)
      m_vvAuxSums[l_nRow][l_n] += m_vvAuxRun[l_nRow][l_n];
  // Counted before the division below, so the divisor is at least 1.
  ++m_nAuxRuns;
  // The average over the runs done, so that the curves follow the runs and an abort keeps them.
  m_vvAuxPlaceResults = m_vvAuxSums;
  for (std::vector<double>& l_rvRow : m_vvAuxPlaceResults)
    for (double& l_rdValue : l_rvRow) l_rdValue /= double(m_nAuxRuns);
  m_vsAuxPlaceNames = m_vsAuxRunNames;
  m_asAuxPlaceVariables.Clear();
  for (const wxString& l_sName : m_vsAuxPlaceNames) m_asAuxPlaceVariables.Add(l_sName);
}
