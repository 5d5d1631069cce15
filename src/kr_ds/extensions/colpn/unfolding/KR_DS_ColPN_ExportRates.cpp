// The rate tables of the plain transitions the export unfolding makes: each transition class's
// table laid out anew with one row per rate set of the coloured transition, holding the
// instance's unfolded functions, delays or periodic arguments, the chosen set kept active.
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_ExportUnfolding.h"

#include <wx/string.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "kr_core/KR_Core.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_ClassTable.h"

namespace {

// How the rate table of each transition class is laid out.
struct RateLayout {
  const wxChar* m_pchClass;
  const wxChar* m_pchTable;
  // Handed to the editor factory when the clone's table gets its widget.
  KR_DS_EditorKind m_eEditor;
  const wxChar* m_pchPage;
  // One label per column of the rebuilt table. The first heads the column of set names, and the
  // number of labels is the number of columns, two or four.
  std::vector<const wxChar*> m_vLabels;
};

// Finds the layout by exact class name. The result points into a static array and stays valid.
// Null means the class has no rate table, and the callers then leave the node as it is.
const RateLayout* RateLayoutOf(const wxString& p_sNodeClass) {
  static const RateLayout s_aLayouts[] = {
      {wxT("Transition"), wxT("FunctionList"), KR_DS_EditorKind::FunctionList, wxT("Function"),
       {wxT("Function set"), wxT("Function")}},
      {wxT("Transition, Continuous"), wxT("FunctionList"), KR_DS_EditorKind::FunctionList, wxT("Function"),
       {wxT("Function set"), wxT("Function")}},
      {wxT("Immediate Transition"), wxT("FunctionList"), KR_DS_EditorKind::FunctionList, wxT("Function"),
       {wxT("Weight set"), wxT("Weight")}},
      {wxT("Deterministic Transition"), wxT("DelayList"), KR_DS_EditorKind::ColList, wxT("Delay"),
       {wxT("Delay set"), wxT("Delay")}},
      {wxT("Scheduled Transition"), wxT("PeriodicList"), KR_DS_EditorKind::ColList, wxT("Periodic"),
       {wxT("Periodic List"), wxT("Begin"), wxT("Repetition"), wxT("End")}},
  };
  for (const RateLayout& l_rLayout : s_aLayouts)
    if (p_sNodeClass == l_rLayout.m_pchClass) return &l_rLayout;
  return nullptr;
}

}  // namespace

// Reads the set names from the column labels, taking the text before the first colon and skipping
// column 0. A scheduled transition has three columns per set, so labels A:x, A:y, A:z give A three
// times. RebuildRateTable counts on this repetition.
std::vector<wxString> KR_DS_ColPN_ExportUnfolding::RateSets(KR_DS_Node* p_pcNode, KR_DS_ColListAttribute** p_ppcTable) {
  KR_DS_ColListAttribute* l_pcOld = nullptr;
  for (const wxChar* l_pchTable : {wxT("FunctionList"), wxT("DelayList"), wxT("PeriodicList")})
    if (!l_pcOld) l_pcOld = dynamic_cast<KR_DS_ColListAttribute*>(p_pcNode->GetAttribute(l_pchTable));
  // The caller may pass null if it wants only the names. Otherwise it gets the table, or null for
  // a node without one.
  if (p_ppcTable) *p_ppcTable = l_pcOld;
  std::vector<wxString> l_vSets;
  if (l_pcOld)
    for (unsigned l_nCol = 1; l_nCol < l_pcOld->GetColCount(); ++l_nCol)
      l_vSets.push_back(l_pcOld->GetColLabel(l_nCol).BeforeFirst(wxT(':')));
  return l_vSets;
}

// Asks the first table of the class in the graph, not the node at hand, so the instances of one
// class share one choice. Without a graph or table the answer is 0.
unsigned KR_DS_ColPN_ExportUnfolding::ChosenRateSet(KR_DS_Graph* p_pcGraph, const wxString& p_sNodeClass) {
  KR_DS_ColListAttribute* l_pcTable =
      p_pcGraph ? p_pcGraph->GetFirstTable(p_sNodeClass, RateTableName(p_sNodeClass)) : nullptr;
  return l_pcTable ? l_pcTable->GetActiveColumn() : 0;
}

wxString KR_DS_ColPN_ExportUnfolding::RateTableName(const wxString& p_sNodeClass) {
  const RateLayout* l_pcLayout = RateLayoutOf(p_sNodeClass);
  return l_pcLayout ? wxString(l_pcLayout->m_pchTable) : wxString();
}

// Collects the new values first, then empties the table and fills it row by row. It returns false,
// with the table untouched, for a class without a layout or a null table.
bool KR_DS_ColPN_ExportUnfolding::RebuildRateTable(KR_DS_ColListAttribute* p_pcTable, const wxString& p_sNodeClass,
                                                   const std::vector<wxString>& p_vSets,
                                                   const KR_CPN_UnfoldedTransInfo& p_rcInfo, unsigned p_nChosen) {
  const RateLayout* l_pcLayout = RateLayoutOf(p_sNodeClass);
  if (!l_pcLayout || !p_pcTable) return false;
  const bool l_bScheduled = p_sNodeClass == wxT("Scheduled Transition");
  std::vector<wxString> l_vValues;
  for (const wxString& l_sFunction : p_rcInfo.m_vsRateFunctions) {
    if (!l_bScheduled) {
      l_vValues.push_back(l_sFunction);
      continue;
    }
    // The three arguments of the periodic call, blanks kept.
    const wxString l_sArguments = l_sFunction.AfterFirst(wxT('(')).BeforeLast(wxT(')'));
    // For f(0, 5, 100) the arguments are "0, 5, 100", and the three values become "0", " 5" and "
    // 100". Each function adds exactly three values, even if some are empty, which keeps the index
    // arithmetic below in step.
    l_vValues.push_back(l_sArguments.BeforeFirst(wxT(',')));
    l_vValues.push_back(l_sArguments.AfterFirst(wxT(',')).BeforeFirst(wxT(',')));
    l_vValues.push_back(l_sArguments.AfterFirst(wxT(',')).AfterFirst(wxT(',')));
  }
  // The plain table, one row per set, keeps the chosen set as its active row.
  const unsigned l_nChosen = p_nChosen;
  p_pcTable->Clear();
  p_pcTable->RemoveAllColumns();
  for (size_t l_nCol = 0; l_nCol < l_pcLayout->m_vLabels.size(); ++l_nCol) {
    p_pcTable->AppendEmptyColum();
    p_pcTable->SetColLabel(unsigned(l_nCol), l_pcLayout->m_vLabels[l_nCol]);
  }
  if (!l_bScheduled) {
    // The shorter of the two lists sets the number of rows, so neither is read past its end.
    for (size_t l_nRow = 0; l_nRow < std::min(p_vSets.size(), l_vValues.size()); ++l_nRow) {
      const unsigned l_nNew = p_pcTable->AppendEmptyRow();
      p_pcTable->SetCell(l_nNew, 0u, p_vSets[l_nRow]);
      p_pcTable->SetCell(l_nNew, 1u, l_vValues[l_nRow]);
    }
    // A chosen set beyond the rows falls back to the first row.
    p_pcTable->SetActiveList(l_nChosen < p_pcTable->GetRowCount() ? l_nChosen : 0);
    return true;
  }
  // A periodic list has three columns per set, each label beginning with the set's name.
  for (size_t l_nRow = 0; l_nRow < std::min(p_vSets.size(), l_vValues.size()) / 3; ++l_nRow) {
    const unsigned l_nNew = p_pcTable->AppendEmptyRow();
    // With sets A and B the names are A, A, A, B, B, B. Six entries make two rows, and row 1 takes
    // name 3, which is B, with values 3 to 5.
    p_pcTable->SetCell(l_nNew, 0u, p_vSets[3 * l_nRow]);
    for (unsigned l_nCol = 0; l_nCol < 3; ++l_nCol) p_pcTable->SetCell(l_nNew, l_nCol + 1, l_vValues[3 * l_nRow + l_nCol]);
  }
  p_pcTable->SetActiveList(l_nChosen < p_pcTable->GetRowCount() ? l_nChosen : 0);
  return true;
}

void KR_DS_ColPN_ExportUnfolding::RebuildRates(KR_DS_Node* p_pcClone, const wxString& p_sNodeClass,
                                               const KR_CPN_UnfoldedTransInfo& p_rcInfo) {
  // The names are copied out now because RebuildRateTable removes the columns they are read from.
  const std::vector<wxString> l_vSets = RateSets(p_pcClone);
  const RateLayout* l_pcLayout = RateLayoutOf(p_sNodeClass);
  if (!l_pcLayout) return;
  auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(p_pcClone->GetAttribute(l_pcLayout->m_pchTable));
  if (!l_pcTable) return;
  // Without an editor factory the table is still rebuilt, just without a widget. A widget the core
  // does not register is deleted at once.
  if (KR_DS_EditorFactory l_fFactory = KR_DS_GetEditorFactory())
    if (KR_WDG_DialogBase* l_pcWidget =
            l_fFactory(l_pcLayout->m_eEditor, l_pcLayout->m_pchPage, UINT_MAX, 0, 2147483647u))
      if (!KR_Core::Instance()->RegisterDialogWidget(l_pcTable, l_pcWidget)) KR_DeleteDialogWidget(l_pcWidget);
  RebuildRateTable(l_pcTable, p_sNodeClass, l_vSets, p_rcInfo, ChosenRateSet(GetGraph(), p_sNodeClass));
}
