/*
 * Lets the user edit a table of auxiliary variables in a grid and check the definitions against
 * the net's colour sets. Initialize collects the place names, their colour sets and the
 * declarations; the chooser and the checks draw on these. LoadData and SaveData copy between grid
 * and net table, so edits stay in the grid until OK or Apply. OnCheck walks the rows, puts each
 * row's texts into members, and hands over to ProcessSelPlaces and then ProcessPredicate, which
 * read those members. Storing does not depend on a successful check.
 */
#include "kr_gui/dialogs/simulation/KR_DLG_ColAuxiliaryVariable.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/tokenzr.h>

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorSet.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_Driver.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_Parse_Context.h"
#include "kr_ds/extensions/colpn/simulation/KR_DS_ColTraceAnalyzer.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ExpressionAssistent.h"
#include "kr_gui/dialogs/simulation/KR_DLG_ColColoredPlaceSelection.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/widgets/KR_WDG_GridCellChoiceEditor.h"
#include "kr_gui/widgets/dialogs/KR_WDG_GridModel.h"

wxIMPLEMENT_CLASS(KR_DLG_ColAuxiliaryVariable, wxDialog);

// OnEditorShown is tied to a left click on a cell, so the place chooser does not open when a cell
// editor is started from the keyboard.
wxBEGIN_EVENT_TABLE(KR_DLG_ColAuxiliaryVariable, wxDialog)
  EVT_BUTTON(wxID_OK, KR_DLG_ColAuxiliaryVariable::OnDlgOk)
  EVT_BUTTON(wxID_CANCEL, KR_DLG_ColAuxiliaryVariable::OnDlgCancel)
  EVT_BUTTON(wxID_APPLY, KR_DLG_ColAuxiliaryVariable::OnDlgApply)
  EVT_BUTTON(KR_DLG_ColAuxiliaryVariable::ID_ADD, KR_DLG_ColAuxiliaryVariable::OnAdd)
  EVT_BUTTON(KR_DLG_ColAuxiliaryVariable::ID_DELETE, KR_DLG_ColAuxiliaryVariable::OnDelete)
  EVT_BUTTON(KR_DLG_ColAuxiliaryVariable::ID_CHECK, KR_DLG_ColAuxiliaryVariable::OnCheck)
  EVT_BUTTON(KR_DLG_ColAuxiliaryVariable::ID_ASSISTANT, KR_DLG_ColAuxiliaryVariable::OnAssistent)
  EVT_GRID_CELL_CHANGED(KR_DLG_ColAuxiliaryVariable::OnCellValueChanged)
  EVT_GRID_CELL_LEFT_CLICK(KR_DLG_ColAuxiliaryVariable::OnEditorShown)
wxEND_EVENT_TABLE()

namespace {
// The only function of a definition.
const wxChar* const kSum = wxT("SUM");
const wxChar* const kCaption = wxT("Auxiliary variable definition");
}  // namespace

KR_DLG_ColAuxiliaryVariable::KR_DLG_ColAuxiliaryVariable(KR_DS_Graph* p_pcGraph, wxWindow* p_pcParent,
                                                         const wxString& p_sTitle, long p_nStyle)
    : wxDialog(p_pcParent, wxID_ANY, p_sTitle, wxPoint(120, 120), wxSize(1500, 400),
               p_nStyle | wxRESIZE_BORDER | wxMAXIMIZE_BOX | wxSTAY_ON_TOP),
      m_pcGraph(p_pcGraph) {
  auto* l_pcTop = new wxBoxSizer(wxVERTICAL);
  m_pcGrid = KR_WDG_GridModel::NewGrid(this, ID_GRID,
                                       {{wxT("Variable name"), 100},
                                        {wxT("Selected places"), 200},
                                        {wxT("Function"), 50},
                                        {wxT("Predicate"), 200},
                                        {wxT("Comments"), 140}});
  m_pcGrid->SetWindowStyleFlag(m_pcGrid->GetWindowStyleFlag() | wxSUNKEN_BORDER);
  m_pcGrid->SetInitialSize(wxSize(700, 300));
  m_pcGrid->SetDefaultColSize(220);
  KR_AutoSizeRowLabelSize(m_pcGrid);
  l_pcTop->Add(m_pcGrid, 1, wxEXPAND | wxALL, 2);

  auto* l_pcEachRunRow = new wxBoxSizer(wxHORIZONTAL);
  m_pcEachRunBox = new wxCheckBox(this, wxID_ANY, wxT("Compute for each simulation run"));
  l_pcEachRunRow->Add(m_pcEachRunBox, 0, wxALL, 5);
  l_pcTop->Add(l_pcEachRunRow, 0, wxEXPAND);

  auto* l_pcActions = new wxBoxSizer(wxHORIZONTAL);
  l_pcActions->Add(new wxButton(this, ID_ADD, wxT("Add")), 1, wxALL, 5);
  l_pcActions->Add(new wxButton(this, ID_DELETE, wxT("Delete")), 1, wxALL, 5);
  l_pcActions->Add(new wxButton(this, ID_CHECK, wxT("Check")), 1, wxALL, 5);
  l_pcActions->Add(new wxButton(this, ID_ASSISTANT, wxT("Assistant")), 1, wxALL, 5);
  l_pcTop->Add(l_pcActions, 0, wxEXPAND);
  l_pcTop->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL | wxAPPLY), 0, wxEXPAND | wxALL, 5);

  // The result is not tested: the dialog still opens and shows the stored rows when the
  // declarations fail to load.
  Initialize();
  LoadData();
  SetSizerAndFit(l_pcTop);
  l_pcTop->SetSizeHints(this);
  Layout();
}

KR_DLG_ColAuxiliaryVariable::~KR_DLG_ColAuxiliaryVariable() = default;

// Both containers are emptied first, so a repeated call does not list places twice. A class absent
// from the net is skipped, but a place without a name or colour set attribute ends the load with
// false, keeping the places read up to then.
bool KR_DLG_ColAuxiliaryVariable::Initialize() {
  if (!m_pcGraph) return false;
  m_asPlaceNames.Clear();
  m_mPlaceColorSets.clear();
  for (const wxString& l_sClass : {KR_DS_CONTINUOUS_PLACE, KR_DS_DISCRETE_PLACE}) {
    KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(l_sClass);
    if (!l_pcClass) continue;
    for (KR_DS_Node* l_pcPlace : *l_pcClass->GetElements()) {
      KR_DS_Attribute* l_pcName = l_pcPlace->GetFirstAttributeByType(KR_ATTRIBUTE_NAME);
      KR_DS_Attribute* l_pcColorSet = l_pcPlace->GetAttribute(KR_DS_CPN_COLORSETNAME);
      if (!l_pcName || !l_pcColorSet) return false;
      m_asPlaceNames.Add(l_pcName->GetValueString());
      m_mPlaceColorSets[l_pcName->GetValueString()] = l_pcColorSet->GetValueString();
    }
  }
  // The value assigner gets its net before it is asked to fill m_cColorSetClass, which the
  // assistant and both checks use afterwards.
  m_cValueAssign.SetGraph(m_pcGraph);
  return m_cValueAssign.InitializeColorset(m_cColorSetClass, true);
}

KR_DS_ColListAttribute* KR_DLG_ColAuxiliaryVariable::Table() const {
  return m_pcGraph ? m_pcGraph->GetFirstTable(KR_DS_CPN_AUXILIARVARIABLESCLASS, wxT("AuxiliaryVariableList")) : nullptr;
}

void KR_DLG_ColAuxiliaryVariable::SetFunctionEditor(int p_nRow) {
  wxArrayString l_asFunctions;
  l_asFunctions.Add(kSum);
  // Each row gets an editor object of its own, because the grid takes over the reference passed to
  // SetCellEditor.
  m_pcGrid->SetCellEditor(p_nRow, 2, new KR_WDG_GridCellChoiceEditor(l_asFunctions));
  m_pcGrid->SetCellOverflow(p_nRow, 2, false);
}

void KR_DLG_ColAuxiliaryVariable::LoadData() {
  // The grid is emptied before the table is looked up, so a net without the table shows no rows
  // rather than old ones.
  KR_WDG_GridModel::ResizeRows(m_pcGrid, 0);
  KR_DS_ColListAttribute* l_pcTable = Table();
  if (!l_pcTable) return;
  const int l_nRows = int(l_pcTable->GetRowCount());
  if (l_nRows > 0) m_pcGrid->AppendRows(l_nRows);
  for (int l_nRow = 0; l_nRow < l_nRows; ++l_nRow) {
    // A table with fewer than five columns is accepted; the remaining cells stay empty.
    for (int l_nCol = 0; l_nCol < 5 && unsigned(l_nCol) < l_pcTable->GetColCount(); ++l_nCol)
      m_pcGrid->SetCellValue(l_nRow, l_nCol, l_pcTable->GetCell(unsigned(l_nRow), unsigned(l_nCol)));
    // Rows 0, 2, 4 and so on are grey and the others white. Column 2 is left out of the styling
    // and gets its choice editor instead.
    const wxColour l_cShade = l_nRow % 2 == 0 ? *wxLIGHT_GREY : *wxWHITE;
    for (int l_nCol : {0, 1, 3, 4}) {
      m_pcGrid->SetCellAlignment(l_nRow, l_nCol, wxALIGN_LEFT, wxALIGN_CENTRE);
      m_pcGrid->SetCellBackgroundColour(l_nRow, l_nCol, l_cShade);
    }
    SetFunctionEditor(l_nRow);
  }
}

void KR_DLG_ColAuxiliaryVariable::SaveData() {
  // The open editor is committed before any cell is read, so that text still being typed is part
  // of what gets stored.
  KR_WDG_GridModel::CommitEditor(m_pcGrid);
  KR_DS_ColListAttribute* l_pcTable = Table();
  if (!l_pcTable) return;
  // The table is rebuilt from nothing, which carries deleted rows and the current row order over
  // without comparing old and new. Without a table the method has already returned, and the
  // document is not marked.
  l_pcTable->Clear();
  while (l_pcTable->GetColCount() < 5) l_pcTable->AppendEmptyColum();
  for (int l_nRow = 0; l_nRow < m_pcGrid->GetNumberRows(); ++l_nRow) {
    const unsigned l_nNew = l_pcTable->AppendEmptyRow();
    for (int l_nCol = 0; l_nCol < 5; ++l_nCol) l_pcTable->SetCell(l_nNew, unsigned(l_nCol), m_pcGrid->GetCellValue(l_nRow, l_nCol));
  }
  // The definitions are part of the net: its own document has changed.
  if (KR_MDI_Doc* l_pcDoc = KR_MDI_Doc::FindDocument(m_pcGraph)) l_pcDoc->Modify(true);
}

// The new row is the last one: with three rows present it gets index 3. The function and predicate
// are preset, while the name and places stay empty and fail OnCheck until they are filled in.
void KR_DLG_ColAuxiliaryVariable::OnAdd(wxCommandEvent&) {
  m_pcGrid->AppendRows(1);
  const int l_nRow = m_pcGrid->GetNumberRows() - 1;
  SetFunctionEditor(l_nRow);
  m_pcGrid->SetCellValue(l_nRow, 2, kSum);
  m_pcGrid->SetCellValue(l_nRow, 3, wxT("true"));
}

void KR_DLG_ColAuxiliaryVariable::OnDelete(wxCommandEvent&) {
  if (m_pcGrid->GetNumberRows() == 0 || !m_pcGrid->IsSelection()) return;
  m_pcGrid->BeginBatch();
  // Runs from the bottom up, because deleting a row shifts those below it. With rows 1 and 3
  // selected, removing 3 first leaves 1 in place, whereas removing 1 first would turn 3 into 2.
  // Only column 0 is tested, so a row counts when its first cell is in the selection; selecting
  // just its predicate cell does not delete it.
  for (int l_nRow = m_pcGrid->GetNumberRows() - 1; l_nRow >= 0; --l_nRow)
    if (m_pcGrid->IsInSelection(l_nRow, 0)) m_pcGrid->DeleteRows(l_nRow, 1);
  m_pcGrid->EndBatch();
}

void KR_DLG_ColAuxiliaryVariable::OnAssistent(wxCommandEvent&) {
  if (m_pcGrid->GetNumberRows() == 0) return;
  // The cursor row is -1 when the grid has no current cell; the first row is used then.
  const int l_nRow = std::max(0, m_pcGrid->GetGridCursorRow());
  KR_DLG_ExpressionAssistent l_cAssistant(KR_CPN_ASSIST_AUXILIARY, wxEmptyString, wxT("Place"), &m_cColorSetClass,
                                          m_pcGrid->GetCellValue(l_nRow, 3), this, wxEmptyString, wxT("Assistent"),
                                          wxDEFAULT_DIALOG_STYLE);
  // The assistant starts with the row's predicate and its text replaces the whole cell; any other
  // way out leaves the cell as it was.
  if (l_cAssistant.ShowModal() == wxID_OK) m_pcGrid->SetCellValue(l_nRow, 3, l_cAssistant.GetReturnText());
}

void KR_DLG_ColAuxiliaryVariable::OnCellValueChanged(wxGridEvent& p_cEvent) { p_cEvent.Skip(); }

void KR_DLG_ColAuxiliaryVariable::OnEditorShown(wxGridEvent& p_cEvent) {
  if (p_cEvent.GetCol() == 1) {
    // The chosen places replace the cell's earlier content instead of being added to it. The '\0'
    // passed to wxJoin switches off its escape character, so the names are joined unchanged and
    // ProcessSelPlaces can split them at plain commas.
    KR_DLG_ColColoredPlaceSelection l_cChooser(m_asPlaceNames, nullptr, wxT("Select colored places"));
    if (l_cChooser.ShowModal() == wxID_OK)
      m_pcGrid->SetCellValue(p_cEvent.GetRow(), 1, wxJoin(l_cChooser.GetStrings(), wxT(','), wxT('\0')));
  }
  // Skipped for every column, so the grid still does its own click handling, such as moving the
  // cursor.
  p_cEvent.Skip();
}

void KR_DLG_ColAuxiliaryVariable::OnDlgOk(wxCommandEvent&) {
  if (!Validate() || !TransferDataFromWindow()) return;
  // Shown without a modal loop as well, OK stores what it shows.
  m_bComputeEachRun = m_pcEachRunBox->GetValue();
  // The rows are stored without running OnCheck, so incomplete or incorrect definitions can reach
  // the net's table.
  SaveData();
  KR_WDG_GridModel::CloseDialog(this, wxID_OK);
}

void KR_DLG_ColAuxiliaryVariable::OnDlgApply(wxCommandEvent&) {
  m_bComputeEachRun = m_pcEachRunBox->GetValue();
  SaveData();
}

void KR_DLG_ColAuxiliaryVariable::OnDlgCancel(wxCommandEvent&) { KR_WDG_GridModel::CloseDialog(this, wxID_CANCEL); }

void KR_DLG_ColAuxiliaryVariable::Fail(const wxString& p_sMessage) {
  KR_MESSAGEBOX(p_sMessage, kCaption, wxOK | wxICON_ERROR);
}

int KR_DLG_ColAuxiliaryVariable::GetPredicateType(const wxString& p_sPredicate) {
  return KR_DS_ColTraceAnalyzer::GetPredicateType(p_sPredicate);
}

// Stops at the first row that fails, so the success tip appears only after every row has passed.
// The last tip is cleared at the start, which leaves it empty after a failure or for an empty
// grid.
void KR_DLG_ColAuxiliaryVariable::OnCheck(wxCommandEvent&) {
  m_sLastTip.Clear();
  KR_WDG_GridModel::CommitEditor(m_pcGrid);
  if (m_pcGrid->GetNumberRows() == 0) return;
  for (int l_nRow = 0; l_nRow < m_pcGrid->GetNumberRows(); ++l_nRow) {
    m_sVariableName = m_pcGrid->GetCellValue(l_nRow, 0);
    if (m_sVariableName.IsEmpty()) {
      Fail(wxT("The variable name should not be empty."));
      return;
    }
    m_sFunction = m_pcGrid->GetCellValue(l_nRow, 2);
    m_sPredicate = m_pcGrid->GetCellValue(l_nRow, 3);
    // Must be set before ProcessSelPlaces runs, since that method picks its colour set rules by
    // this type.
    m_nPredicateType = GetPredicateType(m_sPredicate);
    if (!ProcessSelPlaces(m_pcGrid->GetCellValue(l_nRow, 1))) return;
    if (m_sPredicate.IsEmpty()) {
      Fail(wxT("Not define a predicate."));
      return;
    }
    if (!ProcessPredicate()) return;
  }
  m_sLastTip = wxT("The definitions are correct.");
  KR_WDG_GridModel::ShowTip(this, m_sLastTip);
}

bool KR_DLG_ColAuxiliaryVariable::ProcessSelPlaces(const wxString& p_sPlaces) {
  if (p_sPlaces.IsEmpty()) {
    Fail(wxT("The selected colored places should not be empty."));
    return false;
  }
  // The names between the commas as they stand: blanks belong to the names.
  const wxArrayString l_asPlaces = wxStringTokenize(p_sPlaces, wxT(","), wxTOKEN_RET_EMPTY_ALL);
  // A name that is not in the map yields an empty colour set name instead of an error.
  auto l_fnColorSet = [this](const wxString& p_sPlace) {
    const auto l_it = m_mPlaceColorSets.find(p_sPlace);
    return l_it == m_mPlaceColorSets.end() ? wxString() : l_it->second;
  };
  // The text is not empty here, so there is at least one token. The first place sets the standard
  // for the others: in "P1,P2" with P2 unknown, P2's empty result differs from P1's set and the
  // row is refused.
  m_sColorSet = l_fnColorSet(l_asPlaces[0]);
  for (const wxString& l_sPlace : l_asPlaces)
    if (l_fnColorSet(l_sPlace) != m_sColorSet) {
      Fail(wxT("The selected colored places should have an identical color set."));
      return false;
    }
  // A set that is not declared is reported through KR_LOGWARNING_, not through the message box of
  // Fail.
  KR_CPN_ColorSet* l_pcSet = m_cColorSetClass.LookupColorSet(m_sColorSet);
  if (!l_pcSet) {
    KR_LOGWARNING_(KR_AT(wxT("The color set \"") + m_sColorSet + wxT("\" of the places ") + p_sPlaces +
                         wxT(" is not declared")));
    return false;
  }
  // Type 0 needs integer colours. Type 2, a predicate without a neighbour function, skips this
  // test and the next and accepts any declared set.
  if (m_nPredicateType == 0 && l_pcSet->m_DataType != CPN_INTEGER) {
    Fail(wxT("The color set of selected places mismatches the function Neighbor(x)"));
    return false;
  }
  if (m_nPredicateType == 1) {
    if (l_pcSet->m_DataType != CPN_PRODUCT) {
      Fail(wxT("The color set of selected places mismatches the function Neighbor(x,y)"));
      return false;
    }
    // Type 1 needs a product of exactly two components, each present and with at least one colour;
    // three components already fail on the size. The null test stands before the access to
    // m_vColors, and the && chain relies on that order.
    bool l_bGrid = l_pcSet->m_mComponents.size() == 2;
    for (const auto& l_rComponent : l_pcSet->m_mComponents)
      l_bGrid = l_bGrid && l_rComponent.second && !l_rComponent.second->m_vColors.empty();
    if (!l_bGrid) {
      KR_LOGWARNING_(KR_AT(wxT("The color set \"") + m_sColorSet +
                           wxT("\" is no grid of two distinct component sets for Neighbor2D")));
      return false;
    }
  }
  return true;
}

bool KR_DLG_ColAuxiliaryVariable::ProcessPredicate() {
  // Context and driver are made anew for each predicate, so nothing from an earlier row's parse
  // carries over. The driver is built on the context, which therefore comes first, and the
  // settings below must be in place before parse_string runs.
  m_pcParseContext = make_CPN_Parse_Context();
  m_pcDriver = make_CPN_Driver(*m_pcParseContext);
  m_pcParseContext->SetErrorPosition(m_sPredicate);
  m_pcParseContext->SetColorSetClass(&m_cColorSetClass);
  m_pcParseContext->SetColorSetName(wxEmptyString);
  m_pcParseContext->SetFunctionFlag(false);
  m_pcParseContext->SetPlaceType(wxT("Place"));
  // The text goes to the parser as UTF-8: a character outside the language is a syntax error,
  // never a predicate read as empty.
  if (!m_pcDriver->parse_string(m_sPredicate, "input")) {
    Fail(m_pcDriver->m_sErrorMessage + wxT(" | ") + m_sPredicate);
    return false;
  }
  // A type error is reported by the check itself.
  if (!m_pcParseContext->CheckExpression()) return false;
  // The type is asked for only after parsing and CheckExpression have succeeded. An expression
  // that is well typed but yields, for instance, an integer gets through both and is refused here.
  if (m_pcParseContext->GetHighLevelNodeDataType() != CPN_BOOLEAN) {
    Fail(wxT("predicate should be a boolean expression. "));
    return false;
  }
  return true;
}
