/*
 * Describes three declaration tables to KR_DLG_DeclarationFrame and supplies, through overrides,
 * what differs between them: the choices of a type cell, the defaults of a new row, the checks of
 * an edited cell and the reaction to a click. The overrides receive a page number and address
 * cells by fixed column positions, so the column lists in Tables and the numbers used in the
 * methods have to change together. Parsing of names and colours is left to m_cColorProcessing,
 * whose results are used for messages and not kept.
 */
#include "kr_gui/dialogs/coloured/KR_DLG_ColorSetSetting.h"

#include <wx/colordlg.h>
#include <wx/grid.h>

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColorSetSelection.h"

namespace {

// The entries stand in the order of PAGE_SIMPLE, PAGE_COMPOUND and PAGE_ALIAS. Column positions
// matter as well: the compound table has one more column before its colour cell, so "Place color"
// is column 3 on the simple page and 4 on the compound page, and "Show" is 4 and 5.
std::vector<KR_DLG_DeclarationFrame::Table> Tables() {
  using F = KR_DLG_DeclarationFrame;
  return {
      {wxT("Simple Color sets"), KR_DS_CPN_BASICCOLORSETCLASS, wxT("ColorsetList"),
       {{wxT("Name"), 100, F::CELL_TEXT},
        {wxT("Type"), 100, F::CELL_CHOICE},
        {wxT("Colors"), 200, F::CELL_TEXT},
        {wxT("Place color"), 70, F::CELL_COLOUR},
        {wxT("Show"), 70, F::CELL_CHECK}},
       wxT("Add colorset"), wxT("Delete colorset"), wxT("Check colorsets")},
      {wxT("Compound Color Sets"), KR_DS_CPN_STRUCTUREDCOLORSETCLASS, wxT("StructuredColorsetList"),
       {{wxT("Name"), 100, F::CELL_TEXT},
        {wxT("Type"), 100, F::CELL_CHOICE},
        {wxT("Component color sets"), 200, F::CELL_TEXT},
        {wxT("Colors"), 100, F::CELL_READONLY},
        {wxT("Place color"), 70, F::CELL_COLOUR},
        {wxT("Show"), 70, F::CELL_CHECK}},
       wxT("Add colorset"), wxT("Delete colorset"), wxT("Check colorset")},
      {wxT("Alias Color Sets"), KR_DS_CPN_ALIASCOLORSETCLASS, wxT("AliasColorsetList"),
       {{wxT("Alias name"), 200, F::CELL_TEXT}, {wxT("Original color set"), 200, F::CELL_CHOICE}},
       wxT("Add colorset"), wxT("Delete colorset"), wxT("Check colorset")},
  };
}

// The names in column 0 of one stored colour-set table.
wxArrayString NamesOf(KR_DS_ColListAttribute* p_pcTable) {
  // A null table yields an empty list, so callers can pass the result of GetTable unchecked.
  wxArrayString l_asNames;
  if (p_pcTable)
    for (unsigned l_nRow = 0; l_nRow < p_pcTable->GetRowCount(); ++l_nRow) l_asNames.Add(p_pcTable->GetCell(l_nRow, 0));
  return l_asNames;
}

// CheckSimpleCell and NewRow compare or write these spellings as literals, so a renamed type has
// to be changed there too. "dot" is the type; "Dot" with a capital is the name of the colour set.
const wxChar* const s_apchBasicTypes[] = {wxT("dot"), wxT("string"), wxT("int"), wxT("bool"), wxT("enum"), wxT("index")};

}  // namespace

KR_DLG_ColorSetSetting::KR_DLG_ColorSetSetting(wxWindow* p_pcParent, int p_nFirstPage, const wxString& p_sTitle,
                                               long p_nStyle)
    : KR_DLG_DeclarationFrame(p_pcParent, p_sTitle, p_nStyle, Tables(), wxT("The colorset definition")) {
  // Build is called here and not from the base constructor because virtual calls made while the
  // base is under construction would not reach the overrides of this class.
  Build(p_nFirstPage);
}

// The entries in dashes are headings within the drop-down list, not types; the cell checks use
// RefuseSeparator against them. User-defined names are read from the table objects, not from the
// grid cells. The alias page offers the declared colour sets without headings.
wxArrayString KR_DLG_ColorSetSetting::Choices(int p_nTable) const {
  wxArrayString l_asChoices;
  if (p_nTable == PAGE_SIMPLE) {
    l_asChoices.Add(wxT("----Basic types----"));
    for (const wxChar* l_pchType : s_apchBasicTypes) l_asChoices.Add(l_pchType);
    l_asChoices.Add(wxT("----User-defined colorsets----"));
    for (const wxString& l_sName : NamesOf(GetTable(PAGE_SIMPLE))) l_asChoices.Add(l_sName);
  } else if (p_nTable == PAGE_COMPOUND) {
    for (const wxChar* l_pchEntry : {wxT("----Structured types----"), wxT("product"), wxT("union"),
                                     wxT("----User-defined colorsets----")})
      l_asChoices.Add(l_pchEntry);
    for (const wxString& l_sName : NamesOf(GetTable(PAGE_COMPOUND))) l_asChoices.Add(l_sName);
  } else {
    l_asChoices = DeclaredColorSets();
  }
  return l_asChoices;
}

// Seeds the simple page with one row: name "Dot", type "dot", colour "dot". The other pages stay
// empty. The cells are written to row 0 although AppendRows adds at the end, so the grid must have
// no rows on entry.
void KR_DLG_ColorSetSetting::OnEmptyLoad(int p_nTable) {
  if (p_nTable != PAGE_SIMPLE) return;
  wxGrid* l_pcGrid = GetGrid(PAGE_SIMPLE);
  l_pcGrid->AppendRows(1);
  l_pcGrid->SetCellValue(0, 0, wxT("Dot"));
  wxArrayString l_asTypes;
  for (const wxChar* l_pchType : s_apchBasicTypes) l_asTypes.Add(l_pchType);
  // This row offers the basic types alone, without the headings and user-defined names of Choices.
  // The grid takes ownership of the editor.
  l_pcGrid->SetCellEditor(0, 1, new wxGridCellChoiceEditor(l_asTypes));
  l_pcGrid->SetCellValue(0, 1, wxT("dot"));
  l_pcGrid->SetCellOverflow(0, 1, false);
  l_pcGrid->SetCellValue(0, 2, wxT("dot"));
  l_pcGrid->SetReadOnly(0, 3, true);
  SetCheckCell(PAGE_SIMPLE, 0, 4);
}

// The defaults make a new row consistent at once: a simple set starts as "int" with the colours
// "0-100000", the same text CheckSimpleCell writes when a type is changed to "int". A compound set
// starts as "product" with its colours locked, and an alias starts with no original chosen.
void KR_DLG_ColorSetSetting::NewRow(int p_nTable, int p_nRow) {
  wxGrid* l_pcGrid = GetGrid(p_nTable);
  switch (p_nTable) {
    case PAGE_SIMPLE:
      SetChoiceCell(p_nTable, p_nRow, 1, wxT("int"));
      l_pcGrid->SetCellValue(p_nRow, 2, wxT("0-100000"));
      SetCheckCell(p_nTable, p_nRow, 4);
      break;
    case PAGE_COMPOUND:
      SetChoiceCell(p_nTable, p_nRow, 1, wxT("product"));
      l_pcGrid->SetReadOnly(p_nRow, 3, true);
      SetCheckCell(p_nTable, p_nRow, 5);
      break;
    default:
      SetChoiceCell(p_nTable, p_nRow, 1, wxString());
      break;
  }
}

// Shows the parser's message with the place of the error added; the return value tells the caller
// whether the name was accepted.
bool KR_DLG_ColorSetSetting::CheckName(const wxString& p_sName) {
  wxString l_sMessage;
  if (m_cColorProcessing.ProcessingIdentifier(p_sName, l_sMessage)) return true;
  KR_MESSAGEBOX(l_sMessage + wxT(" in the colorset definition"), wxT("Colorset definition checking"),
                wxOK | wxICON_ERROR);
  return false;
}

// Type and colours depend on each other, so a change in column 1 may rewrite column 2, and a
// change in column 2 is judged by the type in column 1. The name and the remaining columns pass
// without a check here.
bool KR_DLG_ColorSetSetting::CheckSimpleCell(int p_nRow, int p_nCol) {
  wxGrid* l_pcGrid = GetGrid(PAGE_SIMPLE);
  const wxString l_sValue = l_pcGrid->GetCellValue(p_nRow, p_nCol);
  const wxString l_sName = l_pcGrid->GetCellValue(p_nRow, 0);
  const wxString l_sType = l_pcGrid->GetCellValue(p_nRow, 1);
  if (p_nCol == 1) {
    if (l_sValue == wxT("dot") && l_sName != wxT("Dot"))
      KR_MESSAGEBOX(wxT("The colorset should be \"Dot\" "), wxT("Colorset check"), wxOK | wxICON_INFORMATION);
    // Choosing "int" or "bool" overwrites colours typed before, as they were written for another
    // type. Other types leave the colours cell alone.
    if (l_sValue == wxT("int")) l_pcGrid->SetCellValue(p_nRow, 2, wxT("0-100000"));
    if (l_sValue == wxT("bool")) l_pcGrid->SetCellValue(p_nRow, 2, wxT("true,false"));
    return true;
  }
  if (p_nCol != 2) return true;
  // The one case that returns false: the colours cannot be judged while the type cell holds a
  // heading. A wrong "dot" colour or a text the parsers report still returns true.
  if (RefuseSeparator(l_sType, wxT("Color set definition checking"))) return false;
  if (l_sType == wxT("dot") && l_sValue != wxT("dot"))
    KR_MESSAGEBOX(wxT("The color should be \"dot\" "), wxT("Colorset check"), wxOK | wxICON_INFORMATION);
  // Required by the parsers as output arguments and dropped on return; the calls are made for
  // their messages.
  std::vector<uint32_t> l_vNumbers;
  std::vector<wxString> l_vColors;
  bool l_bSuccessive = false;
  wxString l_sIndex;
  // The parsers report what they refuse themselves.
  if (l_sType == wxT("int"))
    m_cColorProcessing.ProcessingInt(l_sName, l_sValue, l_vNumbers, l_bSuccessive);
  else if (l_sType == wxT("string") || l_sType == wxT("enum"))
    m_cColorProcessing.ProcessingString(l_sName, l_sValue, l_vColors);
  else if (l_sType == wxT("index"))
    m_cColorProcessing.ProcessingIndex(l_sName, l_sValue, l_sIndex, l_vNumbers);
  return true;
}

// Names are checked on the simple and compound pages, while alias cells pass unchecked. A bad name
// or component list is reported but still returns true; a refused type makes the result false.
bool KR_DLG_ColorSetSetting::CheckCell(int p_nTable, int p_nRow, int p_nCol) {
  wxGrid* l_pcGrid = GetGrid(p_nTable);
  if (p_nTable != PAGE_ALIAS && p_nCol == 0) {
    CheckName(l_pcGrid->GetCellValue(p_nRow, 0));
    return true;
  }
  if (p_nTable == PAGE_SIMPLE) return CheckSimpleCell(p_nRow, p_nCol);
  if (p_nTable != PAGE_COMPOUND) return true;
  if (p_nCol == 1)
    return !RefuseSeparator(l_pcGrid->GetCellValue(p_nRow, 1), wxT("Color set definition checking"));
  if (p_nCol == 2) {
    std::vector<wxString> l_vComponents;
    m_cColorProcessing.ProcessingComponent(l_pcGrid->GetCellValue(p_nRow, 0), l_pcGrid->GetCellValue(p_nRow, 2),
                                           l_vComponents);
  }
  return true;
}

void KR_DLG_ColorSetSetting::OnCellClick(int p_nTable, int p_nRow, int p_nCol) {
  wxGrid* l_pcGrid = GetGrid(p_nTable);
  if (p_nRow < 0 || p_nRow >= l_pcGrid->GetNumberRows()) return;
  // The place colour is kept as the background of the cell, not as its text, which is why the
  // dialog result goes to SetCellBackgroundColour.
  const bool l_bColourCell = (p_nTable == PAGE_SIMPLE && p_nCol == 3) || (p_nTable == PAGE_COMPOUND && p_nCol == 4);
  if (l_bColourCell) {
    wxColourData l_cData;
    wxColourDialog l_cDialog(this, &l_cData);
    if (l_cDialog.ShowModal() == wxID_OK)
      l_pcGrid->SetCellBackgroundColour(p_nRow, p_nCol, l_cDialog.GetColourData().GetColour());
    return;
  }
  if (p_nTable != PAGE_COMPOUND) return;
  if (p_nCol == 3) {
    KR_MESSAGEBOX(wxT("The colors will be generated automatically."), wxT("Notification"), wxOK | wxICON_INFORMATION);
    return;
  }
  const wxString l_sType = l_pcGrid->GetCellValue(p_nRow, 1);
  // Component sets make sense for "product" and "union" alone, so with another type, such as a
  // heading, the click does nothing.
  if (p_nCol != 2 || (l_sType != wxT("product") && l_sType != wxT("union"))) return;
  // The selection opens with an empty component list, so OK replaces the former text of the cell.
  // Choosing A, B and A again gives "A,B,A"; the last argument 0 makes wxJoin add no escape
  // characters.
  KR_DLG_ColorSetSelection l_cSelection(DeclaredColorSets(), nullptr);
  if (l_cSelection.ShowModal() == wxID_OK) l_pcGrid->SetCellValue(p_nRow, 2, wxJoin(l_cSelection.GetStrings(), ',', 0));
}
