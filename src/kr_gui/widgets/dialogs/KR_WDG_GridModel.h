// What the table widgets of the property dialog share: the grid they put on a page, the
// shading of value-set rows, the real-number rule of value cells, and moving cells between a
// grid and column-list attributes.
#pragma once
#include <functional>
#include <wx/string.h>

#include <utility>
#include <vector>

#include "kr_ds/KR_Data.h"

class KR_DS_ColListAttribute;
class KR_DS_Graph;
class KR_DS_Node;
class KR_WDG_NotebookPage;
class wxDialog;
class wxGrid;
class wxTextCtrl;
class wxWindow;

namespace KR_WDG_GridModel {

// An empty editable grid with cell selection, no row labels, 120 x 20 pixel default cells and
// 16-pixel column labels, then the columns given as (label, width).
wxGrid* NewGrid(wxWindow* p_pcParent, int p_nId,
                const std::vector<std::pair<wxString, int>>& p_vColumns);
// Every column at least as wide as its heading needs to show whole (a heading wider than the
// width a table gives its column would read cut at both ends); wider columns stay as they are.
// Called wherever headings are set.
void WidenToHeadings(wxGrid* p_pcGrid);
// The same grid in a row of its own that takes the page's spare height.
wxGrid* AddGrid(KR_WDG_NotebookPage* p_pcPage, int p_nId,
                const std::vector<std::pair<wxString, int>>& p_vColumns);
// A row holding an empty label, which opens the pages of the table widgets.
void AddEmptyLabel(KR_WDG_NotebookPage* p_pcPage);
// Replaces the rows by p_nRows empty ones.
void ResizeRows(wxGrid* p_pcGrid, int p_nRows);
// Both cells of a row alike; p_bGrey picks light grey, otherwise white.
void ShadeRow(wxGrid* p_pcGrid, int p_nRow, bool p_bGrey);
// Closes an open cell editor, keeping what was typed.
void CommitEditor(wxGrid* p_pcGrid);
// The whole text reads as a real number with a decimal point (not "<*>", not "1,5").
bool IsRealNumber(const wxString& p_sText, double* p_pnValue = nullptr);
// Fills a value-set grid from the table: column 0 the set name (read-only), the further columns
// the table's cells, or the multiple-selection marker for them. Rows are shaded alternately,
// grey first when p_bGreyFirst.
void LoadSets(wxGrid* p_pcGrid, KR_DS_ColListAttribute* p_pcTable, bool p_bMultiple,
              bool p_bGreyFirst);
// Writes every grid cell to the same row and column of every column-list attribute; with a
// multiple selection a cell still showing the marker leaves the attributes' cells alone.
void WriteCells(wxGrid* p_pcGrid, const KR_AttributeList& p_tlAttributes, bool p_bMultiple);
// Runs the check on the tables as the grid shows them: they take the grid's cells as
// WriteCells writes them, and get their own cells back after the check. The check's answer;
// p_nUnchanged, without running it, when asked to skip a grid that changes no cell.
// The same with the writing given: p_fWrite puts the grid into the tables in whatever way the
// page stores them (rows added or removed too); every table is as it was after the check.
int CheckAsTyped(const KR_AttributeList& p_tlAttributes, const std::function<void()>& p_fWrite,
                 const std::function<int()>& p_fCheck, bool p_bSkipUnchanged = false, int p_nUnchanged = -1);
// Before OK stores a page: runs p_fFails while the checker's reports are recorded; when it
// answers true, a message box with the caption shows the reports the checker did not show in
// boxes of its own (none when it showed them all), and the answer is true.
bool RefuseFailedCheck(const std::function<bool()>& p_fFails, const wxString& p_sCaption);
int CheckAsTyped(wxGrid* p_pcGrid, const KR_AttributeList& p_tlAttributes, bool p_bMultiple,
                 const std::function<int()>& p_fCheck, bool p_bSkipUnchanged = false, int p_nUnchanged = -1);
// The node that owns the attribute, or null for other owners.
KR_DS_Node* OwnerNode(KR_DS_Attribute* p_pcAttr);
// The graph of the element that owns the attribute, or null.
KR_DS_Graph* OwnerGraph(KR_DS_Attribute* p_pcAttr);

}  // namespace KR_WDG_GridModel

// What a rate-function check found.
struct KR_WDG_FormulaResult {
  bool m_bCorrect = false;
  wxArrayString m_asErrors;
  wxArrayString m_asUnusedModifierPlaces;
  wxArrayString m_asUnusedPrePlaces;
};

namespace KR_WDG_GridModel {

// Checks the formula for the transition against the places, constants and look-up tables of
// the transition's net.
KR_WDG_FormulaResult CheckRateFormula(const wxString& p_sFormula, KR_DS_Node* p_pcNode,
                                      bool p_bColoredPrePlaces);
// "The formula "<f>" is correct."
wxString CorrectText(const wxString& p_sFormula);
// The refusal with every error of the check, each on its own line.
wxString IncorrectText(const wxString& p_sFormula, const wxArrayString& p_asErrors);
// The warning about unused modifier places and pre-places; empty when there are none.
wxString ConsistenceText(const KR_WDG_FormulaResult& p_rResult);
// A tip window over the dialog, at most 1000 pixels wide.
void ShowTip(wxWindow* p_pcParent, const wxString& p_sText);
// What the assistants do with an activated entry: the text replaces the field's selection, or
// goes in at the cursor without one.
void InsertIntoText(wxTextCtrl* p_pcField, const wxString& p_sText);
// A dialog's OK or Cancel: ends its modal loop; shown without one, it keeps the result and
// hides.
void CloseDialog(wxDialog* p_pcDialog, int p_nResult);
// What a check button shows for a checked formula: the refusal in an "Error" box, or the
// consistence warning (when there is one) and the correct text as a tip over p_pcTipParent.
// Returns the tip shown, empty when the formula was refused.
wxString ShowFormulaCheck(wxWindow* p_pcTipParent, const wxString& p_sFormula,
                          const KR_WDG_FormulaResult& p_rResult);

}  // namespace KR_WDG_GridModel
