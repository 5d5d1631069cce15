/*
 * Moves cells between a wxGrid and the column-list attributes behind a dialog page, and lets a
 * check see edits before they are stored. LoadSets fills the grid and WriteCells carries it back;
 * CheckAsTyped puts such a write between a copy of the tables and their restoring, so that the
 * check reads what was typed while the model keeps its cells. The later functions run a rate
 * formula through a parser and turn the result into message boxes and tips. No state is kept
 * between calls: grid, attributes and text fields come from the caller.
 */
#include "kr_core/kr_utilities.h"
#include "kr_gui/widgets/dialogs/KR_WDG_GridModel.h"

#include <utility>
#include <vector>

#include <wx/dcclient.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"
#include "kr_ds/KR_ElementClass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_toolkit/KR_WDG_NotebookPage.h"

namespace KR_WDG_GridModel {

wxGrid* NewGrid(wxWindow* p_pcParent, int p_nId,
                const std::vector<std::pair<wxString, int>>& p_vColumns) {
  auto* l_pcGrid = new wxGrid(p_pcParent, p_nId);
  // The grid needs its table before columns can be appended or labelled, so it starts with no rows
  // and no columns.
  l_pcGrid->CreateGrid(0, 0);
  l_pcGrid->EnableEditing(true);
  l_pcGrid->SetSelectionMode(wxGrid::wxGridSelectCells);
  l_pcGrid->SetDefaultColSize(120);
  l_pcGrid->SetDefaultRowSize(20);
  l_pcGrid->SetColLabelSize(16);
  l_pcGrid->SetRowLabelSize(0);
  if (!p_vColumns.empty()) l_pcGrid->AppendCols(static_cast<int>(p_vColumns.size()));
  for (size_t l_n = 0; l_n < p_vColumns.size(); ++l_n) {
    l_pcGrid->SetColLabelValue(static_cast<int>(l_n), p_vColumns[l_n].first);
    l_pcGrid->SetColSize(static_cast<int>(l_n), p_vColumns[l_n].second);
  }
  // Comes after the loop, because the widths set there would otherwise overwrite the widened ones.
  WidenToHeadings(l_pcGrid);
  return l_pcGrid;
}

void WidenToHeadings(wxGrid* p_pcGrid) {
  if (!p_pcGrid || p_pcGrid->GetNumberCols() == 0) return;
  // Text is measured on the grid's own device context. The label font has to be selected first, or
  // the extents would belong to another font.
  wxClientDC l_cDC(p_pcGrid);
  l_cDC.SetFont(p_pcGrid->GetLabelFont());
  // The grid leaves a few pixels beside the heading at either edge of its column.
  constexpr int kMargin = 8;
  for (int l_nCol = 0; l_nCol < p_pcGrid->GetNumberCols(); ++l_nCol) {
    // A heading 70 pixels wide needs 78 with the margin, so a column of 60 grows to 78 and one of
    // 120 stays.
    const int l_nNeeds = l_cDC.GetMultiLineTextExtent(p_pcGrid->GetColLabelValue(l_nCol)).x + kMargin;
    // A column of size 0 is hidden; the first test keeps it from being shown again by the
    // widening.
    if (p_pcGrid->GetColSize(l_nCol) > 0 && p_pcGrid->GetColSize(l_nCol) < l_nNeeds) p_pcGrid->SetColSize(l_nCol, l_nNeeds);
  }
}

wxGrid* AddGrid(KR_WDG_NotebookPage* p_pcPage, int p_nId,
                const std::vector<std::pair<wxString, int>>& p_vColumns) {
  wxGrid* l_pcGrid = NewGrid(p_pcPage, p_nId, p_vColumns);
  auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
  l_pcRow->Add(l_pcGrid, 1, wxEXPAND | wxALL, 5);
  // Proportion 1 lets this row grow with the page, whereas AddEmptyLabel passes 0 and its row
  // keeps its own height.
  p_pcPage->AddControl(l_pcRow, 1, wxEXPAND, 0);
  return l_pcGrid;
}

void AddEmptyLabel(KR_WDG_NotebookPage* p_pcPage) {
  auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
  l_pcRow->Add(new wxStaticText(p_pcPage, wxID_ANY, wxEmptyString), 0, wxALL, 5);
  p_pcPage->AddControl(l_pcRow, 0, wxEXPAND, 0);
}

void ResizeRows(wxGrid* p_pcGrid, int p_nRows) {
  // The old rows go first, so no earlier text carries over into the new ones. Both calls are
  // guarded, so an empty grid or a request for no rows is fine.
  if (p_pcGrid->GetNumberRows() > 0) p_pcGrid->DeleteRows(0, p_pcGrid->GetNumberRows());
  if (p_nRows > 0) p_pcGrid->AppendRows(p_nRows);
}

void ShadeRow(wxGrid* p_pcGrid, int p_nRow, bool p_bGrey) {
  const wxColour l_cColour = p_bGrey ? *wxLIGHT_GREY : *wxWHITE;
  // Covers however many columns the grid has, not just two.
  for (int l_nCol = 0; l_nCol < p_pcGrid->GetNumberCols(); ++l_nCol)
    p_pcGrid->SetCellBackgroundColour(p_nRow, l_nCol, l_cColour);
}

void CommitEditor(wxGrid* p_pcGrid) {
  if (!p_pcGrid || !p_pcGrid->IsCellEditControlEnabled()) return;
  // Hides the editor and stores its text once. A save before it would store the text twice
  // (the editor compares it with the cell as it was when editing began), and the check of a
  // changed cell would say twice what it refuses.
  p_pcGrid->DisableCellEditControl();
}

bool IsRealNumber(const wxString& p_sText, double* p_pnValue) {
  double l_nValue = 0;
  // ToCDouble reads the whole text in the C locale, so a decimal comma or trailing letters fail.
  if (p_sText.empty() || !p_sText.ToCDouble(&l_nValue)) return false;
  // Written only on success: after a failed parse the caller's variable still holds its former
  // value.
  if (p_pnValue) *p_pnValue = l_nValue;
  return true;
}

void LoadSets(wxGrid* p_pcGrid, KR_DS_ColListAttribute* p_pcTable, bool p_bMultiple,
              bool p_bGreyFirst) {
  const int l_nRows = static_cast<int>(p_pcTable->GetRowCount());
  // Only the row count follows the table. The columns are those the grid already has, so they must
  // be set up before loading.
  ResizeRows(p_pcGrid, l_nRows);
  for (int l_nRow = 0; l_nRow < l_nRows; ++l_nRow) {
    for (int l_nCol = 0; l_nCol < p_pcGrid->GetNumberCols(); ++l_nCol) {
      // With several elements selected the value columns show the marker, but column 0 still takes
      // its names from this one table.
      const wxString l_sText = (p_bMultiple && l_nCol > 0)
                                   ? KR_WILDCARD
                                   : p_pcTable->GetCell(static_cast<unsigned>(l_nRow),
                                                        static_cast<unsigned>(l_nCol));
      p_pcGrid->SetCellValue(l_nRow, l_nCol, l_sText);
      p_pcGrid->SetCellAlignment(l_nRow, l_nCol, wxALIGN_LEFT, wxALIGN_CENTRE);
    }
    p_pcGrid->SetReadOnly(l_nRow, 0, true);
    // With p_bGreyFirst, row 0 gives true == true and is grey, row 1 gives false == true and is
    // white. Without it the two swap.
    ShadeRow(p_pcGrid, l_nRow, (l_nRow % 2 == 0) == p_bGreyFirst);
  }
}

void WriteCells(wxGrid* p_pcGrid, const KR_AttributeList& p_tlAttributes, bool p_bMultiple) {
  for (KR_DS_Attribute* l_pcAttr : p_tlAttributes) {
    auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(l_pcAttr);
    // The list may hold attributes of other types; they are passed over.
    if (!l_pcTable) continue;
    for (int l_nRow = 0; l_nRow < p_pcGrid->GetNumberRows(); ++l_nRow)
      for (int l_nCol = 0; l_nCol < p_pcGrid->GetNumberCols(); ++l_nCol) {
        const wxString l_sText = p_pcGrid->GetCellValue(l_nRow, l_nCol);
        // A marker still in place means nobody typed there, so each table keeps its own value.
        // LoadSets puts no marker in column 0, so the set names shown are written to every table.
        if (p_bMultiple && l_sText == KR_WILDCARD) continue;
        // A cell beyond the attribute's rows or columns is refused by it and skipped.
        l_pcTable->SetCell(static_cast<unsigned>(l_nRow), static_cast<unsigned>(l_nCol), l_sText);
      }
  }
}

// Copies the tables, writes, compares, checks, then puts the copies back; the answer is held until
// the tables are restored. p_fWrite may change labels, cells and the number of rows, but must
// leave the number of columns alone, since that is not put back.
int CheckAsTyped(const KR_AttributeList& p_tlAttributes, const std::function<void()>& p_fWrite,
                 const std::function<int()>& p_fCheck, bool p_bSkipUnchanged, int p_nUnchanged) {
  // Each table as it is stored: its column labels and its rows.
  struct Kept {
    KR_DS_ColListAttribute* m_pcTable;
    std::vector<wxString> m_vLabels;
    std::vector<std::vector<wxString>> m_vRows;
  };
  auto l_fKeep = [](KR_DS_ColListAttribute* p_pcTable) {
    // The outer vector gets its full row count here, so the loops below can index a row and only
    // append its cells.
    Kept l_cKept{p_pcTable, {}, std::vector<std::vector<wxString>>(p_pcTable->GetRowCount())};
    for (unsigned l_nCol = 0; l_nCol < p_pcTable->GetColCount(); ++l_nCol)
      l_cKept.m_vLabels.push_back(p_pcTable->GetColLabel(l_nCol));
    for (unsigned l_nRow = 0; l_nRow < p_pcTable->GetRowCount(); ++l_nRow)
      for (unsigned l_nCol = 0; l_nCol < p_pcTable->GetColCount(); ++l_nCol)
        l_cKept.m_vRows[l_nRow].push_back(p_pcTable->GetCell(l_nRow, l_nCol));
    return l_cKept;
  };
  std::vector<Kept> l_vKept;
  // Only column lists are copied, so anything p_fWrite does to another kind of attribute stays
  // after the check.
  for (KR_DS_Attribute* l_pcAttr : p_tlAttributes)
    if (auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(l_pcAttr)) l_vKept.push_back(l_fKeep(l_pcTable));
  p_fWrite();
  bool l_bChanged = false;
  for (const Kept& l_rKept : l_vKept) {
    // Contents are compared rather than edits tracked, so retyping the same value counts as no
    // change.
    const Kept l_cNow = l_fKeep(l_rKept.m_pcTable);
    l_bChanged = l_bChanged || l_cNow.m_vLabels != l_rKept.m_vLabels || l_cNow.m_vRows != l_rKept.m_vRows;
  }
  // The whole "or" is the condition. Without p_bSkipUnchanged the check runs regardless; with it,
  // an unchanged grid yields p_nUnchanged, -1 by default.
  const int l_nResult = !p_bSkipUnchanged || l_bChanged ? p_fCheck() : p_nUnchanged;
  for (const Kept& l_rKept : l_vKept) {
    KR_DS_ColListAttribute* l_pcTable = l_rKept.m_pcTable;
    // The row count is put right before any cell is written, so that each kept cell has a place.
    // If three rows were kept and five are there now, the surplus is cut from index 3; if one is
    // there, two empty rows are added and filled below.
    if (l_pcTable->GetRowCount() != l_rKept.m_vRows.size()) {
      if (l_pcTable->GetRowCount() > l_rKept.m_vRows.size())
        l_pcTable->RemoveRemainingRows(static_cast<unsigned>(l_rKept.m_vRows.size()));
      while (l_pcTable->GetRowCount() < l_rKept.m_vRows.size()) l_pcTable->AppendEmptyRow();
    }
    for (unsigned l_nCol = 0; l_nCol < l_rKept.m_vLabels.size(); ++l_nCol)
      if (l_pcTable->GetColLabel(l_nCol) != l_rKept.m_vLabels[l_nCol])
        l_pcTable->SetColLabel(l_nCol, l_rKept.m_vLabels[l_nCol]);
    for (unsigned l_nRow = 0; l_nRow < l_rKept.m_vRows.size(); ++l_nRow)
      for (unsigned l_nCol = 0; l_nCol < l_rKept.m_vRows[l_nRow].size(); ++l_nCol)
        l_pcTable->SetCell(l_nRow, l_nCol, l_rKept.m_vRows[l_nRow][l_nCol]);
  }
  return l_nResult;
}

int CheckAsTyped(wxGrid* p_pcGrid, const KR_AttributeList& p_tlAttributes, bool p_bMultiple,
                 const std::function<int()>& p_fCheck, bool p_bSkipUnchanged, int p_nUnchanged) {
  // Text in a cell editor that is still open is not yet in the grid. Without this step the check
  // would judge the old value.
  CommitEditor(p_pcGrid);
  return CheckAsTyped(
      p_tlAttributes, [&]() { WriteCells(p_pcGrid, p_tlAttributes, p_bMultiple); }, p_fCheck, p_bSkipUnchanged,
      p_nUnchanged);
}

bool RefuseFailedCheck(const std::function<bool()>& p_fFails, const wxString& p_sCaption) {
  // Must exist before p_fFails runs, or the reports made during the check would not be collected.
  KR_CPN_ErrorSink::Recorder l_cReports;
  if (!p_fFails()) return false;
  // What the checker showed itself is not shown again.
  wxString l_sText;
  bool l_bShown = false;
  for (const KR_CPN_Report& l_rReport : l_cReports.Take()) {
    l_bShown = l_bShown || l_rReport.m_bShown;
    if (!l_rReport.m_bShown) l_sText << (l_sText.IsEmpty() ? wxT("") : wxT("\n")) << l_rReport.m_sText;
  }
  // Only a failure that left neither text nor a box of its own gets this general message, so a
  // refusal never goes by silently.
  if (l_sText.IsEmpty() && !l_bShown) l_sText = wxT("The check failed; the log window may tell more.");
  if (!l_sText.IsEmpty()) KR_MESSAGEBOX(KR_WithoutSourcePlaces(l_sText), p_sCaption, wxOK | wxICON_ERROR);
  return true;
}

KR_DS_Node* OwnerNode(KR_DS_Attribute* p_pcAttr) {
  if (!p_pcAttr || !p_pcAttr->GetParent()) return nullptr;
  // The type is asked before the cast, so attributes of edges and other elements give null.
  if (p_pcAttr->GetParent()->GetElementType() != KR_ELEMENT_NODE) return nullptr;
  return dynamic_cast<KR_DS_Node*>(p_pcAttr->GetParent());
}

KR_DS_Graph* OwnerGraph(KR_DS_Attribute* p_pcAttr) {
  if (!p_pcAttr || !p_pcAttr->GetParent()) return nullptr;
  // Goes through the element's class and so serves any owner, not just nodes. An owner without a
  // class object gives null.
  KR_ElementClass* l_pcClass = p_pcAttr->GetParent()->GetClassObject();
  return l_pcClass ? l_pcClass->GetParentGraph() : nullptr;
}

}  // namespace KR_WDG_GridModel

#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/tipwin.h>

#include "kr_ds/extensions/ext_SPN/KR_DS_StParser.h"

namespace KR_WDG_GridModel {

KR_WDG_FormulaResult CheckRateFormula(const wxString& p_sFormula, KR_DS_Node* p_pcNode,
                                      bool p_bColoredPrePlaces) {
  KR_WDG_FormulaResult l_cResult;
  // The parser learns the places, constants and look-up tables from the transition's own net;
  // without them every name in a formula reads as unknown.
  KR_ElementClass* l_pcClass = p_pcNode ? p_pcNode->GetClassObject() : nullptr;
  KR_DS_StParser l_cParser(l_pcClass ? l_pcClass->GetParentGraph() : nullptr);
  l_cResult.m_bCorrect = l_cParser.CheckFormulaFunction(p_sFormula, p_pcNode, p_bColoredPrePlaces);
  // The findings are copied out because the parser is local and ends with this call.
  l_cResult.m_asErrors = l_cParser.m_asErrors;
  l_cResult.m_asUnusedModifierPlaces = l_cParser.m_asUnusedModifierPlaces;
  l_cResult.m_asUnusedPrePlaces = l_cParser.m_asUnusedPrePlaces;
  return l_cResult;
}

wxString CorrectText(const wxString& p_sFormula) {
  return wxT("The formula \"") + p_sFormula + wxT("\" is correct.");
}

wxString IncorrectText(const wxString& p_sFormula, const wxArrayString& p_asErrors) {
  wxString l_sText = wxT("The formula \"") + p_sFormula + wxT("\" is incorrect. \n\nOccured problems:\n\n");
  for (const wxString& l_sError : p_asErrors) l_sText << l_sError << wxT("\n");
  return l_sText;
}

wxString ConsistenceText(const KR_WDG_FormulaResult& p_rResult) {
  wxString l_sText;
  if (!p_rResult.m_asUnusedModifierPlaces.empty()) {
    l_sText << wxT("The formula has unused modifier places: \n ");
    for (const wxString& l_sName : p_rResult.m_asUnusedModifierPlaces) l_sText << l_sName << wxT("\n");
  }
  if (!p_rResult.m_asUnusedPrePlaces.empty()) {
    l_sText << wxT("The formula has unused preplaces: \n ");
    for (const wxString& l_sName : p_rResult.m_asUnusedPrePlaces) l_sText << l_sName << wxT("\n");
  }
  return l_sText;
}

void ShowTip(wxWindow* p_pcParent, const wxString& p_sText) {
  // Not kept or deleted here: a wxTipWindow destroys itself once it is dismissed.
  new wxTipWindow(p_pcParent, p_sText, 1000);
}

void InsertIntoText(wxTextCtrl* p_pcField, const wxString& p_sText) {
  if (!p_pcField) return;
  long l_nFrom = 0;
  long l_nTo = 0;
  p_pcField->GetSelection(&l_nFrom, &l_nTo);
  // Equal ends mean no selection. With "bcd" selected in "abcde", inserting "X" gives "aXe"; with
  // only a cursor the text goes in there.
  if (l_nFrom != l_nTo)
    p_pcField->Replace(l_nFrom, l_nTo, p_sText);
  else
    p_pcField->WriteText(p_sText);
}

void CloseDialog(wxDialog* p_pcDialog, int p_nResult) {
  // EndModal may be called only while a modal loop runs. In neither branch is the dialog
  // destroyed; that stays with its owner.
  if (p_pcDialog->IsModal()) {
    p_pcDialog->EndModal(p_nResult);
    return;
  }
  p_pcDialog->SetReturnCode(p_nResult);
  p_pcDialog->Hide();
}

wxString ShowFormulaCheck(wxWindow* p_pcTipParent, const wxString& p_sFormula,
                          const KR_WDG_FormulaResult& p_rResult) {
  if (!p_rResult.m_bCorrect) {
    KR_MESSAGEBOX(IncorrectText(p_sFormula, p_rResult.m_asErrors), wxT("Error"), wxOK | wxICON_ERROR);
    return wxString();
  }
  // Unused places are a warning only: after the box is closed the formula still counts as correct
  // and the tip follows.
  const wxString l_sWarning = ConsistenceText(p_rResult);
  if (!l_sWarning.empty())
    KR_MESSAGEBOX(l_sWarning, wxT("Consistence checking"), wxOK | wxICON_WARNING);
  const wxString l_sTip = CorrectText(p_sFormula);
  ShowTip(p_pcTipParent, l_sTip);
  return l_sTip;
}

}  // namespace KR_WDG_GridModel
