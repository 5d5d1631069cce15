// The simulator settings of the simulation dialog: the interval from the net, the chosen
// simulator and its options kept in the net's "Simulation Properties", the options the dialog
// adds to every simulator, and the options dialog.
#include <wx/textctrl.h>

#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_gui/dialogs/simulation/KR_DLG_Simulation.h"
#include "kr_gui/dialogs/simulation/KR_DLG_SimulationProperties.h"
#include "krsim/Options.h"
#include "krsim/Simulator.h"

void KR_DLG_Simulation::LoadInitialSimulatorConfig() {
  KR_DS_Metadata* l_pcSettings = GetSimulationSettings();
  if (!l_pcSettings) return;
  const std::pair<const wxChar*, wxTextCtrl*> l_aFields[] = {{wxT("interval start"), m_pcIntervalStartTextCtrl},
                                                             {wxT("interval end"), m_pcIntervalEndTextCtrl},
                                                             {wxT("output step"), m_pcIntervalSplittingTextCtrl}};
  for (const auto& l_field : l_aFields)
    if (KR_DS_Attribute* l_pcAttr = l_pcSettings->GetAttribute(l_field.first))
      if (l_field.second) l_field.second->SetValue(l_pcAttr->GetValueString());
}

int KR_DLG_Simulation::LoadSimulatorProperties() {
  KR_DS_Metadata* l_pcSettings = GetSimulationSettings();
  KR_DS_Attribute* l_pcIndex = l_pcSettings ? l_pcSettings->GetAttribute(wxT("simulator")) : nullptr;
  long l_nIndex = 0;
  if (l_pcIndex && !l_pcIndex->GetValueString().ToLong(&l_nIndex)) {
    KR_LOGWARNING_(KR_AT(wxT("The stored simulator \"") + l_pcIndex->GetValueString() +
                         wxT("\" is no number; the first simulator is used")));
    l_nIndex = 0;
  }
  delete m_pcMainSimulator;
  m_pcMainSimulator = CreateSimulator(int(l_nIndex));
  // Every simulator gets the dialog's own options, also one the net names no index for: the
  // refresh rate is read from them after the options dialog.
  if (m_pcMainSimulator) AddGuiOption2Simulator();
  if (!l_pcIndex) return 0;

  auto* l_pcAttr = dynamic_cast<KR_DS_ColListAttribute*>(l_pcSettings->GetAttribute(wxT("simulator properties")));
  KR_CHECK_POINTER(l_pcAttr, return -1);
  krsim::SimulatorOptions* l_pcOptions = m_pcMainSimulator ? m_pcMainSimulator->GetSimulatorOptions() : nullptr;
  if (!l_pcOptions) return int(l_nIndex);
  // By name: an option the library added later, or one it dropped, costs no other stored value.
  RestoreOptions(l_pcAttr, l_pcOptions);
  return int(l_nIndex);
}

void KR_DLG_Simulation::RestoreOptions(KR_DS_ColListAttribute* p_pcRows, krsim::SimulatorOptions* p_pcOptions) {
  if (!p_pcRows || !p_pcOptions) return;
  for (unsigned l_nRow = 0; l_nRow < p_pcRows->GetRowCount(); ++l_nRow) {
    krsim::Option* l_pcOption = p_pcOptions->GetOption(p_pcRows->GetCell(l_nRow, 0u));
    if (!l_pcOption) continue;
    const wxString l_sValue = p_pcRows->GetCell(l_nRow, 1u);
    wxString l_sMessage;
    if (KR_DLG_SimulationProperties::CheckValue(*l_pcOption, l_sValue, &l_sMessage))
      l_pcOption->SetValue(l_sValue);
    else
      KR_LOGWARNING_(KR_AT(l_sMessage + wxT("; the stored value is ignored and ") + l_pcOption->GetValue() +
                           wxT(" kept")));
  }
}

void KR_DLG_Simulation::SaveSimulatorProperties() {
  KR_DS_Metadata* l_pcSettings = GetSimulationSettings();
  if (!l_pcSettings) return;
  KR_DS_Attribute* l_pcAttr = l_pcSettings->GetAttribute(wxT("simulator"));
  KR_CHECK_POINTER(l_pcAttr, return);
  const wxString l_sIndex = l_pcAttr->GetValueString();
  l_pcAttr->SetValueString(wxString::Format(wxT("%d"), GetCureentSelectedSimulator()), true);
  bool l_bChanged = l_pcAttr->GetValueString() != l_sIndex;
  l_pcAttr = l_pcSettings->GetAttribute(wxT("simulator properties"));
  auto* l_pcRows = dynamic_cast<KR_DS_ColListAttribute*>(l_pcAttr);
  krsim::SimulatorOptions* l_pcOptions = m_pcMainSimulator ? m_pcMainSimulator->GetSimulatorOptions() : nullptr;
  if (l_pcAttr && l_pcRows && l_pcOptions) {
    const std::vector<krsim::Option*>& l_apcOptions = l_pcOptions->GetOptions();
    l_bChanged = l_bChanged || l_pcRows->GetRowCount() != l_apcOptions.size();
    for (unsigned l_nRow = 0; !l_bChanged && l_nRow < l_apcOptions.size(); ++l_nRow)
      l_bChanged = l_pcRows->GetCell(l_nRow, 0u) != l_apcOptions[l_nRow]->GetName() ||
                   l_pcRows->GetCell(l_nRow, 1u) != l_apcOptions[l_nRow]->GetValue();
    l_pcRows->RemoveRemainingRows(0);
    for (const krsim::Option* l_pcOption : l_apcOptions) {
      const unsigned l_nRow = l_pcRows->AppendEmptyRow();
      l_pcRows->SetCell(l_nRow, 0u, l_pcOption->GetName());
      l_pcRows->SetCell(l_nRow, 1u, l_pcOption->GetValue());
    }
  }
  // Settings that changed in the net must not be lost by closing it without the save question.
  if (l_bChanged) MarkModified();
  KR_CHECK_POINTER(l_pcAttr, return);
  KR_CHECK_POINTER(l_pcRows, return);
}

void KR_DLG_Simulation::AddGuiOption2Simulator() {
  krsim::SimulatorOptions* l_pcOptions = m_pcMainSimulator ? m_pcMainSimulator->GetSimulatorOptions() : nullptr;
  KR_CHECK_POINTER(l_pcOptions, return);
  l_pcOptions->AddOption(0, wxT("InBetweenVisualization"), wxT("1"), wxT("Visualize in between results"), 2);
  l_pcOptions->AddOption(1, wxT("Refreshrate"), wxT("5000"), wxT("Refresh rate(ms)"), 0);
}

void KR_DLG_Simulation::OnSimulationProperties(wxCommandEvent&) {
  if (!m_pcMainSimulator || m_pcMainSimulator->IsSimulationRunning()) return;
  {
    KR_DLG_SimulationProperties l_cDialog(m_pcMainSimulator, this, wxT("Simulation Properties"));
    l_cDialog.ShowModal();
  }
  SetFocus();
  KR_CHECK_POINTER(m_pcMainSimulator->GetSimulatorOptions(), return);
  krsim::Option* l_pcRefershRate = m_pcMainSimulator->GetSimulatorOptions()->GetOption(wxT("Refreshrate"));
  KR_CHECK_POINTER(l_pcRefershRate, return);
  m_nRefreshRate = l_pcRefershRate->GetValueInt();
  // This dialog's own net: the document last activated may be another one.
  MarkModified();
}
