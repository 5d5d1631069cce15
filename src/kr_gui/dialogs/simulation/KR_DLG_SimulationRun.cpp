// The simulator settings of the simulation dialog: the interval from the net, the chosen
// simulator and its options kept in the net's "Simulation Properties", the options the dialog
// adds to every simulator, and the options dialog.
#include <wx/textctrl.h>

#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/simulation/KR_DS_SimulationInterval.h"
#include "kr_ds/tools/KR_DS_NetCheck.h"
#include "kr_gui/dialogs/simulation/KR_DLG_Simulation.h"
#include "kr_gui/dialogs/simulation/KR_DLG_SimulationProperties.h"
#include "krsim/Options.h"
#include "krsim/Simulator.h"

bool KR_DLG_Simulation::NamesServe(KR_DS_Graph* p_pcGraph, const wxString& p_sRefused, const wxString& p_sCaption) {
  const wxString l_sNames = KR_DS_NetCheck::FindNameFaults(p_pcGraph).Describe(p_sRefused + wxT("."));
  if (l_sNames.IsEmpty()) return true;
  KR_LOGERROR_(p_sRefused);
  KR_MESSAGEBOX(l_sNames, p_sCaption, wxOK | wxICON_ERROR);
  return false;
}

bool KR_DLG_Simulation::NamesServe(const wxString& p_sRefused, const wxString& p_sCaption) {
  if (NamesServe(m_pcGraph, p_sRefused, p_sCaption)) return true;
  SetLastError(p_sRefused);
  return false;
}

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

bool KR_DLG_Simulation::ActivateSet(KR_DS_Graph* p_pcGraph, const wxString& p_sClass, const wxString& p_sTable,
                                    unsigned p_nIndex, bool p_bColumn) {
  KR_DS_Nodeclass* l_pcClass = p_pcGraph ? p_pcGraph->GetNodeclass(p_sClass) : nullptr;
  if (!l_pcClass) return false;
  bool l_bChanged = false;
  for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements())
    if (auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(l_pcNode->GetAttribute(p_sTable)))
      if (p_bColumn ? l_pcTable->SetActiveColumn(p_nIndex) : l_pcTable->SetActiveList(p_nIndex)) l_bChanged = true;
  return l_bChanged;
}

bool KR_DLG_Simulation::KeepSetting(const wxString& p_sKey, const wxString& p_sValue) {
  KR_DS_Metadata* l_pcSettings = GetSimulationSettings();
  KR_DS_Attribute* l_pcAttr = l_pcSettings ? l_pcSettings->GetAttribute(p_sKey) : nullptr;
  if (!l_pcAttr) return false;
  // Compared as the attribute writes its value: "0.50" keeps a 0.5 as it was.
  const wxString l_sBefore = l_pcAttr->GetValueString();
  if (!l_pcAttr->SetValueString(p_sValue, true) || l_pcAttr->GetValueString() == l_sBefore) return false;
  MarkModified();
  return true;
}

void KR_DLG_Simulation::KeepInterval() {
  if (!m_pcIntervalStartTextCtrl || !m_pcIntervalEndTextCtrl || !m_pcIntervalSplittingTextCtrl) return;
  const wxString l_sStart = m_pcIntervalStartTextCtrl->GetValue();
  const wxString l_sEnd = m_pcIntervalEndTextCtrl->GetValue();
  const wxString l_sSplitting = m_pcIntervalSplittingTextCtrl->GetValue();
  // Half typed ("1e", an end below the start) the net keeps the last interval that was whole.
  if (!KR_DS_SimulationInterval::Check(l_sStart, l_sEnd, l_sSplitting).IsValid()) return;
  KeepSetting(wxT("interval start"), l_sStart);
  KeepSetting(wxT("interval end"), l_sEnd);
  KeepSetting(wxT("output step"), l_sSplitting);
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
  krsim::SimulatorOptions* l_pcOptions = m_pcMainSimulator ? m_pcMainSimulator->GetSimulatorOptions() : nullptr;
  m_aReadOptions = ValuesOf(l_pcOptions);
  if (!l_pcIndex) return 0;

  auto* l_pcAttr = dynamic_cast<KR_DS_ColListAttribute*>(l_pcSettings->GetAttribute(wxT("simulator properties")));
  KR_CHECK_POINTER(l_pcAttr, return -1);
  if (!l_pcOptions) return int(l_nIndex);
  // By name: an option the library added later, or one it dropped, costs no other stored value.
  RestoreOptions(l_pcAttr, l_pcOptions);
  m_aReadOptions = ValuesOf(l_pcOptions);
  return int(l_nIndex);
}

KR_DLG_Simulation::OptionValues KR_DLG_Simulation::ValuesOf(krsim::SimulatorOptions* p_pcOptions) {
  OptionValues l_aValues;
  if (p_pcOptions)
    for (const krsim::Option* l_pcOption : p_pcOptions->GetOptions())
      l_aValues.emplace_back(l_pcOption->GetName(), l_pcOption->GetValue());
  return l_aValues;
}

bool KR_DLG_Simulation::StoreOptions(KR_DS_ColListAttribute* p_pcRows, krsim::SimulatorOptions* p_pcOptions,
                                     const OptionValues* p_paRead) {
  if (!p_pcRows || !p_pcOptions) return false;
  const OptionValues l_aNow = ValuesOf(p_pcOptions);
  if (p_paRead && p_pcRows->GetRowCount() == 0 && l_aNow == *p_paRead) return false;
  bool l_bChanged = p_pcRows->GetRowCount() != l_aNow.size();
  for (unsigned l_nRow = 0; !l_bChanged && l_nRow < l_aNow.size(); ++l_nRow)
    l_bChanged = p_pcRows->GetCell(l_nRow, 0u) != l_aNow[l_nRow].first || p_pcRows->GetCell(l_nRow, 1u) != l_aNow[l_nRow].second;
  if (!l_bChanged) return false;
  p_pcRows->RemoveRemainingRows(0);
  for (const auto& l_option : l_aNow) {
    const unsigned l_nRow = p_pcRows->AppendEmptyRow();
    p_pcRows->SetCell(l_nRow, 0u, l_option.first);
    p_pcRows->SetCell(l_nRow, 1u, l_option.second);
  }
  return true;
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
  const wxString l_sIndex = wxString::Format(wxT("%d"), GetCureentSelectedSimulator());
  bool l_bChanged = l_pcAttr->GetValueString() != l_sIndex;
  if (l_bChanged) l_pcAttr->SetValueString(l_sIndex, true);
  l_pcAttr = l_pcSettings->GetAttribute(wxT("simulator properties"));
  auto* l_pcRows = dynamic_cast<KR_DS_ColListAttribute*>(l_pcAttr);
  // Another simulator chosen: its options are stored with it, even at their defaults.
  if (StoreOptions(l_pcRows, m_pcMainSimulator ? m_pcMainSimulator->GetSimulatorOptions() : nullptr,
                   l_bChanged ? nullptr : &m_aReadOptions))
    l_bChanged = true;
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

std::unique_ptr<KR_DLG_SimulationProperties> KR_DLG_Simulation::NewPropertiesDialog() {
  return std::make_unique<KR_DLG_SimulationProperties>(m_pcMainSimulator, this, wxT("Simulation Properties"));
}

void KR_DLG_Simulation::OnSimulationProperties(wxCommandEvent&) {
  if (!m_pcMainSimulator || m_pcMainSimulator->IsSimulationRunning()) return;
  const OptionValues l_aBefore = ValuesOf(m_pcMainSimulator->GetSimulatorOptions());
  NewPropertiesDialog()->ShowModal();
  SetFocus();
  KR_CHECK_POINTER(m_pcMainSimulator->GetSimulatorOptions(), return);
  krsim::Option* l_pcRefershRate = m_pcMainSimulator->GetSimulatorOptions()->GetOption(wxT("Refreshrate"));
  KR_CHECK_POINTER(l_pcRefershRate, return);
  m_nRefreshRate = l_pcRefershRate->GetValueInt();
  // This dialog's own net (the document last activated may be another one), and only when an
  // option really changed: a dialog left with its values as they were changes nothing. The
  // values go into the net at once, so that a save with the dialog open keeps them.
  if (ValuesOf(m_pcMainSimulator->GetSimulatorOptions()) == l_aBefore) return;
  SaveSimulatorProperties();
  MarkModified();
}
