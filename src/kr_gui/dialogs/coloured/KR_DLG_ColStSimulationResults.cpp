#include "kr_gui/dialogs/coloured/KR_DLG_ColStSimulationResults.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stream.h>

#include <algorithm>

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/simulation/KR_DS_CsvLineWriter.h"
#include "kr_ds/simulation/KR_DS_ColStNetLoader.h"
#include "kr_gui/dialogs/KR_DLG_ColListOverview.h"
#include "kr_gui/dialogs/KR_DLG_StParameterOverview.h"
#include "krsim/StochasticSimulator.h"

KR_DLG_ColStSimulationResults::KR_DLG_ColStSimulationResults(KR_DS_Graph* p_pcGraph,
                                                             KR_DS_ColPN_Unfolding* p_pcUnfolding,
                                                             wxWindow* p_pcParent, const wxString& p_sHelp,
                                                             const wxString& p_sTitle, long p_nStyle)
    : KR_DLG_ColUnfoldedResults<KR_DLG_StSimulationResults>(p_pcGraph, p_pcUnfolding, p_pcParent, p_sHelp, p_sTitle,
                                                            p_nStyle) {
  AddSetRow(wxT("Marking set:"), wxID_ANY, KR_ID_COLST_MARKING_SETS, KR_DS_DISCRETE_PLACE, KR_DS_CPN_MARKINGLIST, 2,
            false);
  AddSetRow(wxT("Function set:"), wxID_ANY, KR_ID_COLST_FUNCTION_SETS, KR_DS_STOCHASTIC_TRANS, wxT("FunctionList"), 1,
            false);
  AddSetRow(wxT("Weight set:"), wxID_ANY, KR_ID_COLST_WEIGHT_SETS, KR_DS_IMMEDIATE_TRANS, wxT("FunctionList"), 1, false);
  AddSetRow(wxT("Delay set:"), wxID_ANY, KR_ID_COLST_DELAY_SETS, KR_DS_DETERMINISTIC_TRANS, wxT("DelayList"), 1, true);
  AddSetRow(wxT("Schedule set:"), wxID_ANY, KR_ID_COLST_SCHEDULE_SETS, KR_DS_SCHEDULED_TRANS, wxT("PeriodicList"), 3,
            true);
  AddSetRow(wxT("Parameter set:"), wxID_ANY, KR_ID_COLST_PARAMETER_SETS, KR_DS_PARAM, wxT("ParameterList"), 0, true);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EditUnfoldedList(wxT("DelayList")); }, KR_ID_COLST_DELAY_SETS);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EditUnfoldedList(wxT("PeriodicList")); }, KR_ID_COLST_SCHEDULE_SETS);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EditParameters(); }, KR_ID_COLST_PARAMETER_SETS);
  m_pcModelConfigWindow->GetSizer()->SetSizeHints(m_pcModelConfigWindow);
  Layout();
  Fit();
}

std::vector<wxString> KR_DLG_ColStSimulationResults::ColouredNodeClasses(bool p_bTransitions) const {
  if (p_bTransitions)
    return {KR_DS_STOCHASTIC_TRANS, KR_DS_IMMEDIATE_TRANS, KR_DS_DETERMINISTIC_TRANS, KR_DS_SCHEDULED_TRANS};
  return {KR_DS_DISCRETE_PLACE};
}

void KR_DLG_ColStSimulationResults::EnsureLoader() {
  if (m_pcLoader && m_pcLoadedFor[0] == m_pcMainSimulator && m_pcLoadedFor[1] == GetUnfolding()) return;
  m_pcLoader = std::make_unique<KR_DS_ColStNetLoader>(m_pcGraph, m_pcMainSimulator, GetUnfolding());
  m_pcLoadedFor[0] = m_pcMainSimulator;
  m_pcLoadedFor[1] = GetUnfolding();
}

void KR_DLG_ColStSimulationResults::LoadParameters() {
  EnsureLoader();
  m_pcLoader->LoadParameters();
}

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

void KR_DLG_ColStSimulationResults::LoadSimulatorData() {
  for (const KR_DLG_ColSetRow& l_rRow : m_vSetRows) l_rRow.Apply(m_pcGraph);
}

void KR_DLG_ColStSimulationResults::EditUnfoldedList(const wxString& p_sList) {
  if (IsRunActive()) return;
  KR_DLG_ColListOverview l_cEditor(p_sList, this, wxT("Lists overview"), wxDEFAULT_DIALOG_STYLE, m_pcGraph);
  if (l_cEditor.ShowModal() != wxID_OK) return;
  LoadSets();
  // Delays and schedules are instantiated per binding: the unfolding must be made again.
  Reunfold(true);
}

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
  const KR_CPN_ResultMatrix l_vvPlaces = l_pcStochastic->GetSingleResultMatrix();
  const KR_CPN_ResultMatrix l_vvTransitions = l_pcStochastic->GetSingleRateResultMatrix();
  KR_CPN_ResultMatrix l_vvColPlaces, l_vvColTransitions;
  GetColPlaceResults(l_vvPlaces, l_vvColPlaces);
  GetColTransResults(l_vvTransitions, l_vvColTransitions);
  const std::string& l_sHeader = m_cExportLines.RunHeader(p_nRun);
  m_pcExportBufferedStream->Write(l_sHeader.data(), l_sHeader.size());
  const std::vector<KR_DS_CsvCurve> l_acCurves = SelectExportCurves();
  std::vector<const KR_CPN_ResultMatrix*> l_apvvSources;
  for (const KR_DS_CsvCurve& l_cCurve : l_acCurves) {
    const wxString l_sType = l_pcCurveInfo->GetCell(l_cCurve.m_nRow, 1);
    // Auxiliary variables are evaluated over the averages only: their columns stay 0 here.
    l_apvvSources.push_back(l_sType == wxT("Colored")    ? (l_bPlace ? &l_vvColPlaces : &l_vvColTransitions)
                            : l_sType == wxT("Unfolded") ? (l_bPlace ? &l_vvPlaces : &l_vvTransitions)
                                                         : nullptr);
  }
  std::vector<double> l_adValues(l_acCurves.size());
  const size_t l_nRows = std::max(l_vvPlaces.size(), l_vvTransitions.size());
  for (size_t l_nRow = 0; l_nRow < l_nRows; ++l_nRow) {
    for (size_t l_n = 0; l_n < l_acCurves.size(); ++l_n) {
      const KR_CPN_ResultMatrix* l_pvvRows = l_apvvSources[l_n];
      const unsigned long l_nColumn = l_acCurves[l_n].m_nPosition;
      l_adValues[l_n] = l_pvvRows && l_nRow < l_pvvRows->size() && l_nColumn < (*l_pvvRows)[l_nRow].size()
                            ? (*l_pvvRows)[l_nRow][l_nColumn]
                            : 0.0;
    }
    if (!m_cExportLines.FormatLine(PointTime(l_nRow), l_adValues)) continue;
    const std::string& l_sLine = m_cExportLines.GetLine();
    m_pcExportBufferedStream->Write(l_sLine.data(), l_sLine.size());
  }
}
