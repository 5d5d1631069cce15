/*
 * Offers an attribute's permitted values in drop-down lists and writes the picked text back.
 * AddToDialog first finds the graph and lets LoadData fill m_asChoices, then NewChoice builds each
 * control from that list, so the loading has to come first. m_pcChoice keeps the controls in
 * creation order, and OnDlgOk answers WriteValues by index into it. A fixed list skips the loading
 * altogether.
 */
#include "kr_gui/widgets/dialogs/KR_WDG_DialogChoice.h"

#include <wx/choice.h>
#include <wx/sizer.h>

#include "kr_core/KR_Core.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/widgets/dialogs/KR_WDG_GridModel.h"
#include "kr_toolkit/KR_WDG_NotebookPage.h"

// A fixed list travels with the clone; otherwise the clone starts with an empty list, which its
// own AddToDialog fills from the graph.
KR_WDG_DialogBase* KR_WDG_DialogChoice::Clone() {
  if (m_bFixedChoices) return new KR_WDG_DialogChoice(GetName(), m_asChoices, GetOrdering());
  return new KR_WDG_DialogChoice(GetName(), GetOrdering());
}

void KR_WDG_DialogChoice::LoadData(KR_DS_Graph* p_pcGraph) {
  if (m_bFixedChoices || !p_pcGraph) return;
  if (!p_pcGraph->GetMetadataclass(KR_DS_CPN_BASICCOLORSETCLASS)) return;
  const KR_DS_ColListAttribute* l_apcTables[] = {
      p_pcGraph->GetFirstTable(KR_DS_CPN_BASICCOLORSETCLASS, wxT("ColorsetList")),
      p_pcGraph->GetFirstTable(KR_DS_CPN_STRUCTUREDCOLORSETCLASS, wxT("StructuredColorsetList")),
      p_pcGraph->GetFirstTable(KR_DS_CPN_ALIASCOLORSETCLASS, wxT("AliasColorsetList")),
  };
  // Cleared only after the basic class was found, so the early returns above keep the previous
  // list. Tables of 3, 2 and 1 rows then give 6 entries, the first three being the basic sets.
  m_asChoices.Clear();
  size_t l_nRows = 0;
  for (const KR_DS_ColListAttribute* l_pcTable : l_apcTables)
    if (l_pcTable) l_nRows += l_pcTable->GetRowCount();
  m_asChoices.reserve(l_nRows);
  // A graph missing the structured or alias declarations still offers what it declares.
  for (const KR_DS_ColListAttribute* l_pcTable : l_apcTables) {
    if (!l_pcTable) continue;
    auto* l_pcEditable = const_cast<KR_DS_ColListAttribute*>(l_pcTable);
    for (unsigned l_nRow = 0; l_nRow < l_pcTable->GetRowCount(); ++l_nRow)
      m_asChoices.Add(l_pcEditable->GetCell(l_nRow, 0u));
  }
}

wxChoice* KR_WDG_DialogChoice::NewChoice(wxWindow* p_pcParent, KR_DS_Attribute* p_pcAttr, bool p_bMarker) {
  auto* l_pcChoice = new wxChoice(p_pcParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, m_asChoices);
  m_pcChoice.push_back(l_pcChoice);
  if (p_bMarker) {
    // The marker goes into the control alone, not into m_asChoices, so here entry n of the list
    // sits at position n + 1.
    l_pcChoice->Insert(KR_WILDCARD, 0);
    l_pcChoice->SetSelection(0);
    return l_pcChoice;
  }
  const wxString l_sValue = p_pcAttr->GetValueString();
  // Case is ignored and the first match wins: a stored "red" selects "Red", and OnDlgOk then
  // writes "Red". Without the marker, list index and control position agree.
  for (size_t l_n = 0; l_n < m_asChoices.size(); ++l_n)
    if (m_asChoices[l_n].IsSameAs(l_sValue, false)) {
      l_pcChoice->SetSelection(static_cast<int>(l_n));
      break;
    }
  return l_pcChoice;
}

bool KR_WDG_DialogChoice::AddToDialog(const KR_AttributeList* p_ptlAttributes,
                                      KR_DLG_ShapeProperties* p_pcDlg, bool p_bOverview) {
  m_pcChoice.clear();
  KR_WDG_NotebookPage* l_pcPage = BeginGroup(p_ptlAttributes, p_pcDlg, p_bOverview);
  if (!l_pcPage) return false;
  m_pcDlg = p_pcDlg;
  // The net of the edited elements; the current document's when they have none.
  KR_DS_Graph* l_pcGraph = KR_WDG_GridModel::OwnerGraph(m_tlAttributes.front());
  if (!l_pcGraph && KR_Core::Instance()->GetCurrentDoc())
    l_pcGraph = KR_Core::Instance()->GetCurrentDoc()->GetGraph();
  LoadData(l_pcGraph);
  if (p_bOverview)
    return AddOverviewGrid(l_pcPage, true, [&](KR_DS_Attribute* p_pcAttr, wxBoxSizer* p_pcRow) {
      p_pcRow->Add(NewChoice(l_pcPage, p_pcAttr, false), 1, wxALL, 5);
      AddShowFlag(l_pcPage, p_pcRow, p_pcAttr);
    });
  KR_DS_Attribute* l_pcFirst = m_tlAttributes.front();
  wxBoxSizer* l_pcRow = NewLabelRow(l_pcPage, l_pcFirst->GetName());
  l_pcRow->Add(NewChoice(l_pcPage, l_pcFirst, m_bMultiple), 1, wxALL, 5);
  AddShowFlag(l_pcPage, l_pcRow, l_pcFirst);
  return l_pcPage->AddControl(l_pcRow, 0, wxEXPAND, 0);
}

bool KR_WDG_DialogChoice::OnDlgOk() {
  KR_CHECK_BOOL(!m_tlAttributes.empty(), return false);
  KR_CHECK_BOOL(!m_pcChoice.empty(), return false);
  const bool l_bOk = WriteValues(m_pcChoice.size(), [&](size_t p_n, wxString* p_psValue) {
    // A control with nothing chosen (the value was none of the choices) keeps the value.
    if (m_pcChoice[p_n]->GetSelection() == wxNOT_FOUND) return false;
    *p_psValue = m_pcChoice[p_n]->GetStringSelection();
    // With one control for several elements, a marker left in place means no choice was made, so
    // nothing is written.
    return !(m_bMultiple && m_pcChoice.size() == 1 && *p_psValue == KR_WILDCARD);
  });
  m_pcChoice.clear();
  return l_bOk;
}
