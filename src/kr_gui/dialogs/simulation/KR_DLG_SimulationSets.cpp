// The value-set choices, the net's constants handed to the simulator as parameters, and marking
// sets made from simulated states.
#include <wx/choice.h>

#include <cmath>

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/attributes/KR_DS_NameAttribute.h"
#include "kr_ds/extensions/KR_DS_FunctionEvaluator.h"
#include "kr_ds/extensions/KR_DS_FunctionRegistry.h"
#include "kr_gui/dialogs/KR_DLG_NewConstantDefinition.h"
#include "kr_gui/dialogs/simulation/KR_DLG_Simulation.h"
#include "kr_ds/simulation/KR_DS_StNetLoader.h"
#include "krsim/Simulator.h"
#include "zelk/functions/Function.h"

namespace {

// Null both when there is no graph and when the net's class has no constants class, so callers
// test one pointer before looping. The list belongs to the class and is neither copied nor to be
// freed here.
std::list<KR_DS_Metadata*>* Constants(KR_DS_Graph* p_pcGraph) {
  KR_DS_Metadataclass* l_pcClass = p_pcGraph ? p_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT) : nullptr;
  return l_pcClass ? l_pcClass->GetElements() : nullptr;
}


}  // namespace

// Each distinct "Group" text gives one entry however many constants share it; a constant without
// that attribute adds none. With no graph or no constants class the groups end up empty. LoadSets
// walks these groups, so this has to run first.
void KR_DLG_Simulation::UpdateChoices() {
  m_asGroups.clear();
  if (std::list<KR_DS_Metadata*>* l_plConstants = Constants(m_pcGraph))
    for (KR_DS_Metadata* l_pcConstant : *l_plConstants)
      if (KR_DS_Attribute* l_pcGroup = l_pcConstant->GetAttribute(wxT("Group")))
        m_asGroups.insert(l_pcGroup->GetValueString());
}

// Fills m_apcSetAttributes with one entry per group and then the choice controls from it. Entry n,
// choice n and the n-th group belong together by position alone. The entries are appended, so a
// second call needs the vector emptied first, as OnValueSetsChanged does.
void KR_DLG_Simulation::LoadSets() {
  std::list<KR_DS_Metadata*>* l_plConstants = Constants(m_pcGraph);
  for (const wxString& l_sGroup : m_asGroups) {
    // A group whose constants are gone keeps its place (with no list), so that every later
    // group's list stays beside its own choice.
    KR_DS_ColListAttribute* l_pcList = nullptr;
    if (l_plConstants)
      for (KR_DS_Metadata* l_pcConstant : *l_plConstants) {
        // The first constant of a group stands for the whole group: its "ValueList" names the sets
        // and the search stops there, even when the cast gives null. With constants a (group X), b
        // (group Y) and c (group X), the choice for X is filled from a and c is not looked at.
        KR_DS_Attribute* l_pcGroup = l_pcConstant->GetAttribute(wxT("Group"));
        if (!l_pcGroup || l_pcGroup->GetValueString() != l_sGroup) continue;
        l_pcList = dynamic_cast<KR_DS_ColListAttribute*>(l_pcConstant->GetAttribute(wxT("ValueList")));
        break;
      }
    m_apcSetAttributes.push_back(l_pcList);
  }
  for (size_t l_n = 0; l_n < m_apcSetAttributes.size(); ++l_n) {
    if (l_n >= m_apcSetChoices.size() || !m_apcSetChoices[l_n]) {
      KR_LOGERROR_(KR_AT(wxString::Format(wxT("value set %zu has no choice to show it"), l_n)));
      continue;
    }
    wxChoice* l_pcChoice = m_apcSetChoices[l_n];
    l_pcChoice->Clear();
    KR_DS_ColListAttribute* l_pcSets = m_apcSetAttributes[l_n];
    // The choice was cleared before this test, so a group that lost its constants shows an empty
    // choice and not its old entries.
    if (!l_pcSets) continue;
    for (unsigned l_nRow = 0; l_nRow < l_pcSets->GetRowCount(); ++l_nRow)
      l_pcChoice->Append(l_pcSets->GetCell(l_nRow, 0u));
    // The active set can lie past the last row, for instance in an empty list where 0 is not below
    // 0. The choice then stays without a selection, and ActivateChosenSets leaves that list alone.
    if (l_pcSets->GetActiveList() < l_pcChoice->GetCount()) l_pcChoice->SetSelection(int(l_pcSets->GetActiveList()));
  }
}

// Returns true only if at least one list reports a change from SetActiveList. A missing choice, a
// choice without selection and a group without a list are passed over. The row number of the
// choice is the list's row number because LoadSets appends one entry per row, in order.
bool KR_DLG_Simulation::ActivateChosenSets() {
  bool l_bChanged = false;
  for (size_t l_n = 0; l_n < m_apcSetAttributes.size() && l_n < m_apcSetChoices.size(); ++l_n) {
    KR_DS_ColListAttribute* l_pcList = m_apcSetAttributes[l_n];
    const int l_nChosen = m_apcSetChoices[l_n] ? m_apcSetChoices[l_n]->GetSelection() : wxNOT_FOUND;
    if (l_pcList && l_nChosen != wxNOT_FOUND && l_pcList->SetActiveList(unsigned(l_nChosen))) l_bChanged = true;
  }
  return l_bChanged;
}

void KR_DLG_Simulation::OnModifyConstantSets(wxCommandEvent&) {
  auto* l_pcEditor = new KR_DLG_NewConstantDefinition(nullptr, wxT("Constant Definition"), wxDEFAULT_DIALOG_STYLE);
  // Its saves (OK and Apply) announce themselves; OnValueSetsChanged reloads the choices then.
  l_pcEditor->ShowModal();
  l_pcEditor->Destroy();
}

// Skip lets further handlers see the event as well. The client data is only compared with this
// dialog's graph, so changes in another net are ignored. The groups are not collected again:
// LoadSets refills the same positions, which keeps each list beside its existing choice.
void KR_DLG_Simulation::OnValueSetsChanged(wxCommandEvent& p_cEvent) {
  p_cEvent.Skip();
  if (p_cEvent.GetClientData() != m_pcGraph) return;
  // The lists found before may be gone with their constants.
  m_apcSetAttributes.clear();
  LoadSets();
}

// Names and values are parallel vectors: value n belongs to name n, and the simulator receives
// both in that order. The map is filled even without a simulator; should a name occur twice, the
// map keeps the later value while the vectors hold both.
void KR_DLG_Simulation::LoadParameters() {
  m_mParameterValues.clear();
  std::vector<wxString> l_asNames;
  std::vector<double> l_adValues;
  // Every constant is passed on (0 when it has no value): the simulator gets one value per name.
  KR_DS_StNetLoader::ConstantValues(m_pcGraph, &l_asNames, &l_adValues, true);
  for (size_t l_n = 0; l_n < l_asNames.size(); ++l_n) m_mParameterValues[l_asNames[l_n]] = l_adValues[l_n];
  if (!m_pcMainSimulator) return;
  m_pcMainSimulator->SetParameterNames(l_asNames);
  m_pcMainSimulator->SetParameterValues(l_adValues);
}

// Turns row p_nRow of the simulation results into a new marking set at the places. All checks come
// before the first write, so a false return leaves the lists untouched. Whether p_sName is already
// in use is not tested here; IsMarkingSetNameExist answers that.
bool KR_DLG_Simulation::AddNewMarkingSet(const wxString& p_sName, const int& p_nRow) {
  KR_CHECK_POINTER(m_pcGraph, return false);
  KR_CHECK_POINTER(m_pcMainSimulator, return false);
  const krsim::ResultMatrix l_aadResults = m_pcMainSimulator->GetResultMatrix();
  KR_CHECK_BOOL(p_nRow >= 0 && size_t(p_nRow) < l_aadResults.size(), return false);
  const std::vector<double>& l_adRow = l_aadResults[size_t(p_nRow)];
  std::vector<std::pair<KR_DS_ColListAttribute*, bool>> l_vLists;  // list, continuous
  // Values are matched to places by position, so this order must be that of the result columns:
  // continuous places first, then discrete ones. With 2 continuous and 3 discrete places, columns
  // 0 and 1 go to the continuous and 2 to 4 to the discrete places.
  for (const wxString& l_sClass : {KR_DS_CONTINUOUS_PLACE, KR_DS_DISCRETE_PLACE})
    if (KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(l_sClass))
      for (KR_DS_Node* l_pcPlace : *l_pcClass->GetElements())
        l_vLists.emplace_back(dynamic_cast<KR_DS_ColListAttribute*>(l_pcPlace->GetAttribute(wxT("MarkingList"))),
                              l_sClass == KR_DS_CONTINUOUS_PLACE);
  // A row of another width belongs to another net (results loaded before the net changed):
  // adding part of it would give the places wrong markings.
  KR_CHECK_BOOL(l_adRow.size() == l_vLists.size(), return false);
  // The bound 9e18 lies just below the largest 64-bit integer (about 9.22e18), so the cast to long
  // long further down is defined. NaN and infinity are refused too, for continuous places as well.
  for (double l_dValue : l_adRow) KR_CHECK_BOOL(std::isfinite(l_dValue) && std::fabs(l_dValue) < 9e18, return false);
  // Every place gets the set or none does: a set missing at some places is no marking.
  for (const auto& l_list : l_vLists) {
    KR_DS_ColListAttribute* l_pcColList = l_list.first;
    KR_CHECK_POINTER(l_pcColList, return false);
  }
  for (size_t l_n = 0; l_n < l_vLists.size(); ++l_n) {
    KR_DS_ColListAttribute* l_pcList = l_vLists[l_n].first;
    const unsigned l_nNewRow = l_pcList->AppendEmptyRow();
    l_pcList->SetCell(l_nNewRow, 0u, p_sName);
    const double l_dValue = l_adRow[l_n];
    if (l_vLists[l_n].second) {
      // Fifteen significant digits keep 0.1 as "0.1", where seventeen would give
      // 0.10000000000000001. Even with sign and exponent the text is far shorter than 40
      // characters.
      char l_achText[40];
      snprintf(l_achText, sizeof l_achText, "%.15g", l_dValue);
      l_pcList->SetCell(l_nNewRow, 1u, wxString::FromAscii(l_achText));
    } else {
      l_pcList->SetCell(l_nNewRow, 1u, wxString::Format(wxT("%lld"), static_cast<long long>(l_dValue)));
    }
  }
  MarkModified();
  return true;
}

// Gives the marking list of a single place. That is enough to look up set names, because
// AddNewMarkingSet adds a set to every place or to none.
KR_DS_ColListAttribute* KR_DLG_Simulation::GetOneMakingAttribute() {
  KR_CHECK_POINTER(m_pcGraph, return nullptr);
  KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(KR_DS_CONTINUOUS_PLACE);
  if (!l_pcClass) l_pcClass = m_pcGraph->GetNodeclass(KR_DS_DISCRETE_PLACE);
  KR_DS_Node* l_pcNode = l_pcClass && !l_pcClass->GetElements()->empty() ? l_pcClass->GetElements()->front() : nullptr;
  KR_CHECK_POINTER(l_pcNode, return nullptr);
  return dynamic_cast<KR_DS_ColListAttribute*>(l_pcNode->GetAttribute(wxT("MarkingList")));
}

// The comparison respects case. When no marking list can be found the answer is true, so the name
// counts as taken and a caller does not go on to add a set.
bool KR_DLG_Simulation::IsMarkingSetNameExist(const wxString& p_sName) {
  KR_DS_ColListAttribute* l_pcColList = GetOneMakingAttribute();
  KR_CHECK_POINTER(l_pcColList, return true);
  for (unsigned l_nRow = 0; l_nRow < l_pcColList->GetRowCount(); ++l_nRow)
    if (l_pcColList->GetCell(l_nRow, 0u) == p_sName) return true;
  return false;
}
