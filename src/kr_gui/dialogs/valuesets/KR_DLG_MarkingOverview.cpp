/*
 * Loads each place's "Marking" text into a one-column grid, checks edits by evaluating them and
 * writes the texts back. LoadData and SaveData both walk Places(), and a row's index is its only
 * link to its place, so the two must keep the same order.
 */
#include "kr_gui/dialogs/valuesets/KR_DLG_MarkingOverview.h"

#include <wx/grid.h>
#include <wx/sizer.h>

#include <algorithm>

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/extensions/KR_DS_FunctionEvaluator.h"
#include "kr_gui/widgets/dialogs/KR_WDG_GridModel.h"

KR_DLG_MarkingOverview::KR_DLG_MarkingOverview(wxWindow* p_pcParent, const wxString& p_sTitle,
                                               long p_nStyle, KR_DS_Graph* p_pcGraph)
    : KR_DLG_PlaceGridEditor(p_pcParent, p_sTitle, p_nStyle, p_pcGraph,
                             {KR_DS_DISCRETE_PLACE, KR_DS_CONTINUOUS_PLACE}, wxID_ANY) {
  // Comes before any editing, since CheckValue parses with the net's function registry.
  RefreshRegistry(m_pcGraph);
  LoadData();
  KR_AutoSizeRowLabelSize(m_pcGrid);
  AddGridArea(1);
  m_pcSizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 5);
  SetSizerAndFit(m_pcSizer);
}

void KR_DLG_MarkingOverview::LoadData() {
  ClearGrid();
  m_pcGrid->AppendCols(1);
  m_pcGrid->SetColLabelValue(0, wxT("Marking"));
  KR_WDG_GridModel::WidenToHeadings(m_pcGrid);
  for (KR_DS_Node* l_pcPlace : Places()) {
    const int l_nRow = AppendPlaceRow(l_pcPlace);
    KR_DS_Attribute* l_pcMarking = l_pcPlace->GetAttribute(wxT("Marking"));
    // A place without the attribute still gets a row, with an empty cell, so that the later rows
    // keep their positions.
    m_pcGrid->SetCellValue(l_nRow, 0, l_pcMarking ? l_pcMarking->GetValueString() : wxString());
    StyleCell(l_nRow, 0);
  }
}

// An empty result means accepted. Text that does not parse is refused, and so is any text when
// there is no registry. The -1 handed to the evaluator fails the test for 0 or more, so it cannot
// pass as a valid marking if it comes back as the result.
wxString KR_DLG_MarkingOverview::CheckValue(int p_nRow, int, const wxString& p_sText) {
  KR_DS_FunctionRegistry* l_pcRegistry = m_pcGraph ? m_pcGraph->GetFunctionRegistry() : nullptr;
  KR_FunctionPtr l_pcFunction = l_pcRegistry ? l_pcRegistry->parseFunctionString(p_sText) : nullptr;
  bool l_bAllowed = false;
  if (l_pcFunction) {
    if (IsDiscreteRow(p_nRow))
      l_bAllowed = KR_DS_FunctionEvaluator<long>(l_pcRegistry, l_pcFunction, -1)() >= 0;
    else
      l_bAllowed = KR_DS_FunctionEvaluator<double>(l_pcRegistry, l_pcFunction, -1.0)() >= 0;
  }
  return l_bAllowed ? wxString() : wxT("the value ") + p_sText + wxT(" is not allowed");
}

void KR_DLG_MarkingOverview::SaveData() {
  // Closes an open cell editor first; text still being typed would otherwise be missing from
  // GetCellValue.
  KR_WDG_GridModel::CommitEditor(m_pcGrid);
  const std::vector<KR_DS_Node*> l_vPlaces = Places();
  // The rows are bound to the places by position; a net changed under the dialog would put
  // markings on the wrong places, so only the rows that still match are written.
  const size_t l_nRows = std::min<size_t>(l_vPlaces.size(), m_pcGrid->GetNumberRows());
  for (size_t l_nRow = 0; l_nRow < l_nRows; ++l_nRow) {
    // The text itself is stored, not the number it evaluates to, so a formula remains a formula.
    if (KR_DS_Attribute* l_pcMarking = l_vPlaces[l_nRow]->GetAttribute(wxT("Marking")))
      l_pcMarking->SetValueString(m_pcGrid->GetCellValue(static_cast<int>(l_nRow), 0), true);
    l_vPlaces[l_nRow]->Update(false);
  }
  MarkModified();
}
