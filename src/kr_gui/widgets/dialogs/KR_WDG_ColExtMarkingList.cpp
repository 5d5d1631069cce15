/*
 * Adapts the marking page to nets whose table has a colour and a marking column, with its own
 * buttons, headings and rule for which rows go. Loading and the remaining behaviour come from the
 * base page.
 */
#include "kr_gui/widgets/dialogs/KR_WDG_ColExtMarkingList.h"

#include <wx/grid.h>
#include <wx/sizer.h>

#include "kr_core/kr_defines.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_gui/widgets/dialogs/KR_WDG_GridModel.h"
#include "kr_toolkit/KR_WDG_NotebookPage.h"

KR_WDG_ColExtMarkingList::KR_WDG_ColExtMarkingList(const wxString& p_sName, unsigned p_nOrdering)
    : KR_WDG_ColStMarkingList(p_sName, p_nOrdering) {}

void KR_WDG_ColExtMarkingList::AddButtonRows(KR_WDG_NotebookPage* p_pcPage) {
  auto* l_pcRows = new wxBoxSizer(wxHORIZONTAL);
  AddButton(p_pcPage, l_pcRows, AddId(), wxT("Add marking"));
  AddButton(p_pcPage, l_pcRows, DeleteId(), wxT("Delete marking"));
  p_pcPage->AddControl(l_pcRows, 0, wxEXPAND, 0);
  auto* l_pcChecks = new wxBoxSizer(wxHORIZONTAL);
  AddButton(p_pcPage, l_pcChecks, CheckId(), wxT("Check marking"));
  AddButton(p_pcPage, l_pcChecks, ColorsetOverviewId(), wxT("Colorset overview"), [this]() { OnImport(); });
  p_pcPage->AddControl(l_pcChecks, 0, wxEXPAND, 0);
  KR_WDG_GridModel::AddEmptyLabel(p_pcPage);
}

bool KR_WDG_ColExtMarkingList::LoadData() {
  KR_CHECK_BOOL(!m_tlAttributes.empty(), return false);
  if (!LoadWholeTable(dynamic_cast<KR_DS_ColListAttribute*>(m_tlAttributes.front()), true)) return false;
  // The two columns of these nets keep their own labels and widths.
  if (m_pcGrid->GetNumberCols() >= 2) {
    m_pcGrid->SetColLabelValue(0, wxT("Color/Predicate/Function"));
    m_pcGrid->SetColSize(0, 150);
    m_pcGrid->SetColLabelValue(1, wxT("Marking"));
    m_pcGrid->SetColSize(1, 100);
    KR_WDG_GridModel::WidenToHeadings(m_pcGrid);
  }
  return true;
}

// A row selected only in its marking cell is not taken. The numbers come in ascending order: for
// {0, 2}, deleting row 0 first would turn row 2 into row 1, so single deletions have to run from
// the back.
std::vector<int> KR_WDG_ColExtMarkingList::RowsToDelete() const {
  std::vector<int> l_vRows;
  for (int l_nRow = 0; l_nRow < m_pcGrid->GetNumberRows(); ++l_nRow)
    if (m_pcGrid->IsInSelection(l_nRow, 0)) l_vRows.push_back(l_nRow);
  return l_vRows;
}
