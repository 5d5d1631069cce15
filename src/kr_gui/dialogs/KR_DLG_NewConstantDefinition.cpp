/*
 * Edits the constants of a net in a grid: fixed columns for the properties, then one column per
 * value set. m_cSets mirrors the value columns, and grid row i and model row i must stay the same
 * constant, so rows and sets are added and removed in both together. GridToModel copies the cell
 * texts over before the sets change or are saved. Single edits are checked in
 * OnGridCellValueChanged, the whole grid in CheckInput. SaveData then removes, creates and fills
 * the constants; until then deletions only wait in m_lDeletedConstants.
 */
#include "kr_gui/dialogs/KR_DLG_NewConstantDefinition.h"

#include <wx/busyinfo.h>
#include <wx/button.h>
#include <wx/grid.h>
#include <wx/sizer.h>

#include <climits>
#include <cmath>

#include "kr_core/KR_Core.h"
#include "kr_core/KR_UserServices.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_ds/extensions/KR_DS_FunctionEvaluator.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/widgets/KR_WDG_DeclarationTreectrl.h"
#include "kr_gui/widgets/KR_WDG_GridCellChoiceEditor.h"
#include "kr_gui/widgets/dialogs/KR_WDG_GridModel.h"

// The editor-shown entry matters for every refused edit: it records the text that Restore puts
// back.
wxBEGIN_EVENT_TABLE(KR_DLG_NewConstantDefinition, KR_DLG_ValueSetEditor)
  EVT_BUTTON(KR_DLG_NewConstantDefinition::ID_ADD_CONSTANT, KR_DLG_NewConstantDefinition::OnAddSet)
  EVT_BUTTON(KR_DLG_NewConstantDefinition::ID_DELETE_CONSTANT, KR_DLG_NewConstantDefinition::OnDeleteSet)
  EVT_BUTTON(KR_DLG_NewConstantDefinition::ID_CHECK_CONSTANT, KR_DLG_NewConstantDefinition::OnCheckFunction)
  EVT_BUTTON(KR_DLG_NewConstantDefinition::ID_ADD_VALUE_SET, KR_DLG_NewConstantDefinition::OnAddValueSet)
  EVT_BUTTON(KR_DLG_NewConstantDefinition::ID_DELETE_VALUE_SET, KR_DLG_NewConstantDefinition::OnDeleteValueSet)
  EVT_BUTTON(KR_DLG_NewConstantDefinition::ID_NEW_GROUP, KR_DLG_NewConstantDefinition::AddNewChoice)
  EVT_BUTTON(KR_DLG_NewConstantDefinition::ID_RENAME_VALUE_SET, KR_DLG_NewConstantDefinition::OnRenameSet)
  EVT_BUTTON(wxID_OK, KR_DLG_NewConstantDefinition::OnDlgOk)
  EVT_BUTTON(wxID_APPLY, KR_DLG_NewConstantDefinition::OnDlgApply)
  EVT_BUTTON(wxID_CANCEL, KR_DLG_NewConstantDefinition::OnDlgCancel)
  EVT_GRID_CELL_CHANGED(KR_DLG_NewConstantDefinition::OnGridCellValueChanged)
  EVT_GRID_SELECT_CELL(KR_DLG_NewConstantDefinition::OnGridCellSelected)
  EVT_GRID_EDITOR_SHOWN(KR_DLG_NewConstantDefinition::OnEditorShown)
wxEND_EVENT_TABLE()

namespace {

// Characters outside ASCII do not count as part of an identifier, so they end a word in
// NamesIdentifier.
bool IsIdentifierChar(wxUniChar p_cChar) {
  return p_cChar == wxT('_') || (p_cChar.IsAscii() && wxIsalnum(p_cChar));
}

// Finds the name by attribute type, whatever the attribute is called. A null element or a missing
// attribute gives an empty string.
wxString NameOf(KR_Data* p_pcElement) {
  KR_DS_Attribute* l_pcName = p_pcElement ? p_pcElement->GetFirstAttributeByType(KR_ATTRIBUTE_NAME) : nullptr;
  return l_pcName ? l_pcName->GetValueString() : wxString();
}

wxString TextOf(KR_Data* p_pcElement, const wxString& p_sAttribute) {
  KR_DS_Attribute* l_pcAttr = p_pcElement ? p_pcElement->GetAttribute(p_sAttribute) : nullptr;
  return l_pcAttr ? l_pcAttr->GetValueString() : wxString();
}

}  // namespace

// A directed graph for FindCycle: each vertex is a grid row, and an edge leads from a constant to
// one that its expression uses. A negative vertex count gives an empty graph.
CyclicGraph::CyclicGraph(int p_nVertices)
    : m_nVertices(p_nVertices), m_vSuccessors(static_cast<size_t>(std::max(p_nVertices, 0))) {}

// Edges with an end outside the graph are dropped, so the indexing below stays in range. The same
// edge may be added twice without changing the result.
void CyclicGraph::addEdge(int p_nFrom, int p_nTo) {
  if (p_nFrom < 0 || p_nFrom >= m_nVertices || p_nTo < 0 || p_nTo >= m_nVertices) return;
  m_vSuccessors[p_nFrom].push_back(p_nTo);
}

// Searches depth first from each vertex, since the constants may fall into several unconnected
// groups. The visited marks are shared by all the searches, so no vertex is expanded twice.
bool CyclicGraph::isCyclic() {
  std::vector<bool> l_vVisited(m_vSuccessors.size(), false);
  std::vector<bool> l_vOnPath(m_vSuccessors.size(), false);
  for (int l_nVertex = 0; l_nVertex < m_nVertices; ++l_nVertex)
    if (isCyclicUtil(l_nVertex, l_vVisited, l_vOnPath)) return true;
  return false;
}

// Recursive: the depth is at most the number of constants.
bool CyclicGraph::isCyclicUtil(int p_nVertex, std::vector<bool>& p_vVisited, std::vector<bool>& p_vOnPath) {
  if (!p_vVisited[p_nVertex]) {
    p_vVisited[p_nVertex] = true;
    p_vOnPath[p_nVertex] = true;
    // Take a = b + 1 in row 0 and b = 2 * a in row 1, giving edges 0 to 1 and 1 to 0. The search
    // enters 0, then 1, and there meets 0, which is still on the path: a cycle.
    for (int l_nNext : m_vSuccessors[p_nVertex]) {
      if (!p_vVisited[l_nNext] && isCyclicUtil(l_nNext, p_vVisited, p_vOnPath)) return true;
      // Being visited is not enough for a cycle. With edges 0 to 1, 0 to 2 and 1 to 2, vertex 2 is
      // met twice, but the second time it has already left the path.
      if (p_vOnPath[l_nNext]) return true;
    }
  }
  // The vertex leaves the path once all its successors are done, so that later routes to it are
  // not taken for cycles.
  p_vOnPath[p_nVertex] = false;
  return false;
}

KR_DLG_NewConstantDefinition::KR_DLG_NewConstantDefinition(wxWindow* p_pcParent, const wxString& p_sTitle,
                                                           long p_nStyle, KR_DS_Graph* p_pcGraph)
    : KR_DLG_ValueSetEditor(p_pcParent, p_sTitle, wxSize(1500, 400), p_nStyle),
      m_pcParent(p_pcParent),
      m_pcGraph(p_pcGraph ? p_pcGraph : CurrentGraph()) {
  RefreshRegistry(m_pcGraph);
  m_pcConstantClass = m_pcGraph ? m_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT) : nullptr;
  // Grid editors are reference counted. This one is shared by the group cells of all rows, so a
  // group added later is offered in each of them; the dialog keeps the first reference until its
  // destructor.
  m_pcGroupEditor = new KR_WDG_GridCellChoiceEditor(wxArrayString(), false);

  m_pcSizer = new wxBoxSizer(wxVERTICAL);
  m_pcGrid = new wxGrid(this, 3, wxDefaultPosition, wxSize(700, 300), wxSUNKEN_BORDER);
  m_pcGrid->CreateGrid(0, 0);
  m_pcGrid->SetSelectionMode(wxGrid::wxGridSelectCells);
  m_pcGrid->EnableEditing(true);
  m_pcGrid->SetDefaultColSize(70);
  m_pcGrid->SetDefaultRowSize(20);
  m_pcGrid->SetColLabelSize(16);
  m_pcGrid->SetDefaultCellAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
  m_pcGrid->SetRowLabelSize(0);
  // LoadSetNames has to run before LoadData: it fills m_cSets, from which the rows are made, and
  // creates the columns into which they are written.
  LoadSetNames();
  LoadData();
  // The place names serve only to refuse a constant named like a place. They are collected once,
  // here, so they reflect the net at the time the dialog opens.
  LoadPlaceOfType(KR_DS_DISCRETE_PLACE);
  LoadPlaceOfType(KR_DS_CONTINUOUS_PLACE);
  KR_AutoSizeRowLabelSize(m_pcGrid);

  auto* l_pcGridBox = new wxBoxSizer(wxVERTICAL);
  l_pcGridBox->Add(m_pcGrid, 1, wxALL | wxEXPAND, 2);
  m_pcSizer->Add(l_pcGridBox, 1, wxALL | wxEXPAND, 5);
  // Builds a row of equally wide buttons; the ids connect them to the handlers in the event table.
  auto l_fnRow = [this](std::initializer_list<std::pair<int, const wxChar*>> p_lButtons) {
    auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
    for (const auto& l_rButton : p_lButtons)
      l_pcRow->Add(new wxButton(this, l_rButton.first, l_rButton.second), 1, wxALL | wxEXPAND, 5);
    return l_pcRow;
  };
  m_pcSizer->Add(l_fnRow({{ID_ADD_CONSTANT, wxT("Add constant")},
                          {ID_DELETE_CONSTANT, wxT("Delete constant")},
                          {ID_CHECK_CONSTANT, wxT("Check constant")},
                          {ID_NEW_GROUP, wxT("New Group")}}),
                 0, wxEXPAND);
  wxBoxSizer* l_pcSetRow = l_fnRow({{ID_ADD_VALUE_SET, wxT("New Value Set")},
                                    {ID_DELETE_VALUE_SET, wxT("Delete Value Set")},
                                    {ID_RENAME_VALUE_SET, wxT("Rename Value Set")}});
  // These buttons get no label text, so wxWidgets supplies the stock label for each id.
  for (int l_nId : {wxID_OK, wxID_CANCEL, wxID_APPLY})
    l_pcSetRow->Add(new wxButton(this, l_nId), 1, wxALL | wxEXPAND, 5);
  m_pcSizer->Add(l_pcSetRow, 0, wxEXPAND);
  SetSizerAndFit(m_pcSizer);
}

KR_DLG_NewConstantDefinition::~KR_DLG_NewConstantDefinition() {
  // The grid holds its own references to the group editor.
  m_pcGroupEditor->DecRef();
}

// Loads the value sets of all constants into m_cSets and creates the grid's columns from them.
// Without a constant class there are no rows, but the "Main" column still exists.
void KR_DLG_NewConstantDefinition::LoadSetNames() {
  std::vector<KR_DS_Element*> l_vConstants;
  // The order of the class is kept, because SaveData later binds rows to constants by that order.
  if (m_pcConstantClass)
    for (KR_DS_Metadata* l_pcConstant : *m_pcConstantClass->GetElements()) l_vConstants.push_back(l_pcConstant);
  m_cSets.Load(l_vConstants, wxT("ValueList"), 1, true);
  // The first set is the main one whatever its stored name; a save writes the name back.
  if (m_cSets.GetColCount() == 0)
    m_cSets.AddSet(wxT("Main"));
  else
    m_cSets.SetColLabel(0, wxT("Main"));

  const std::pair<const wxChar*, int> l_aFixed[] = {
      {wxT("Show"), 50}, {wxT("Constant"), 100}, {wxT("Group"), 120}, {wxT("Type"), 120}, {wxT("Comment"), 120}};
  m_pcGrid->AppendCols(m_nFirstValueSetColumn + static_cast<int>(m_cSets.GetColCount()));
  for (int l_nCol = 0; l_nCol < m_nFirstValueSetColumn; ++l_nCol) {
    m_pcGrid->SetColLabelValue(l_nCol, l_aFixed[l_nCol].first);
    m_pcGrid->SetColSize(l_nCol, l_aFixed[l_nCol].second);
  }
  for (size_t l_nSet = 0; l_nSet < m_cSets.GetColCount(); ++l_nSet) {
    // Set n stands in grid column m_nFirstValueSetColumn + n, so "Main", set 0, is the first value
    // column. All conversions between grid and model use this offset.
    m_pcGrid->SetColLabelValue(m_nFirstValueSetColumn + static_cast<int>(l_nSet), m_cSets.GetColLabel(l_nSet));
    m_pcGrid->SetColSize(m_nFirstValueSetColumn + static_cast<int>(l_nSet), 70);
  }
  KR_WDG_GridModel::WidenToHeadings(m_pcGrid);
}

// Collects the group names, sorted and without duplicates by the std::set, from three fixed names
// and the groups in use. A group that no constant uses is therefore not offered when the dialog is
// opened again. A constant without a group adds an empty choice.
void KR_DLG_NewConstantDefinition::InitializeChoice() {
  std::set<wxString> l_setGroups{wxT("all"), wxT("marking"), wxT("parameter")};
  if (m_pcConstantClass)
    for (KR_DS_Metadata* l_pcConstant : *m_pcConstantClass->GetElements())
      l_setGroups.insert(TextOf(l_pcConstant, wxT("Group")));
  m_aGroupChoices.Clear();
  for (const wxString& l_sGroup : l_setGroups) {
    m_aGroupChoices.Add(l_sGroup);
    m_pcGroupEditor->AddItem(l_sGroup);
  }
}

// Reads the permitted types from the prototype of the constant class. The types int and double
// would give the list " int double ", which SaveData shows when it refuses a type. Without the
// attribute there are no choices.
void KR_DLG_NewConstantDefinition::InitializeDataTypes() {
  m_aTypeChoices.Clear();
  m_sTypeList = wxT(" ");
  auto* l_pcType = m_pcConstantClass ? dynamic_cast<KR_DS_TypeAttribute*>(
                                           m_pcConstantClass->GetPrototype()->GetAttribute(wxT("Type")))
                                     : nullptr;
  if (!l_pcType) return;
  for (const wxString& l_sType : l_pcType->GetPossibleValues()) {
    m_aTypeChoices.Add(l_sType);
    m_sTypeList += l_sType + wxT(" ");
  }
}

void KR_DLG_NewConstantDefinition::LoadPlaceOfType(const wxString& p_sNodeclass) {
  KR_DS_Nodeclass* l_pcClass = m_pcGraph ? m_pcGraph->GetNodeclass(p_sNodeclass) : nullptr;
  if (!l_pcClass) return;
  for (KR_DS_Node* l_pcPlace : *l_pcClass->GetElements()) m_setPlaceNames.insert(NameOf(l_pcPlace));
}

// Adds an empty row with its editors and returns its index. The type choices must be loaded
// before, because they are handed to the new row's editor here. The caller keeps m_cSets in step.
int KR_DLG_NewConstantDefinition::AppendGridRow() {
  m_pcGrid->AppendRows(1);
  const int l_nRow = m_pcGrid->GetNumberRows() - 1;
  m_pcGrid->SetCellEditor(l_nRow, COL_SHOW, new wxGridCellBoolEditor());
  m_pcGrid->SetCellRenderer(l_nRow, COL_SHOW, new wxGridCellBoolRenderer());
  // SetCellEditor takes over one reference, so the shared editor needs one more for each row.
  // Without it, the grid would release the editor too often when its cells go.
  m_pcGroupEditor->IncRef();
  m_pcGrid->SetCellEditor(l_nRow, COL_GROUP, m_pcGroupEditor);
  m_pcGrid->SetCellEditor(l_nRow, COL_TYPE, new wxGridCellChoiceEditor(m_aTypeChoices, false));
  for (int l_nCol : {COL_SHOW, COL_GROUP, COL_TYPE}) m_pcGrid->SetCellOverflow(l_nRow, l_nCol, false);
  m_pcGrid->SetCellAlignment(l_nRow, COL_SHOW, wxALIGN_CENTRE, wxALIGN_CENTRE);
  ShadeRow(l_nRow);
  // Toggled after the shading, so rows alternate: the first is grey, the second white.
  m_bRowColour = !m_bRowColour;
  return l_nRow;
}

void KR_DLG_NewConstantDefinition::ShadeRow(int p_nRow) {
  const wxColour l_cShade = m_bRowColour ? *wxWHITE : *wxLIGHT_GREY;
  for (int l_nCol = 0; l_nCol < m_pcGrid->GetNumberCols(); ++l_nCol)
    m_pcGrid->SetCellBackgroundColour(p_nRow, l_nCol, l_cShade);
}

// Fills the grid from m_cSets and the constants behind its rows. The choices come first, since
// AppendGridRow uses them.
void KR_DLG_NewConstantDefinition::LoadData() {
  InitializeChoice();
  InitializeDataTypes();
  m_bRowColour = false;
  for (size_t l_nRow = 0; l_nRow < m_cSets.GetRowCount(); ++l_nRow) {
    KR_DS_Element* l_pcConstant = m_cSets.GetElement(l_nRow);
    const int l_nGridRow = AppendGridRow();
    m_pcGrid->SetCellValue(l_nGridRow, COL_SHOW, l_pcConstant->GetShow() ? wxT("1") : wxT("0"));
    m_pcGrid->SetCellValue(l_nGridRow, COL_NAME, NameOf(l_pcConstant));
    m_pcGrid->SetCellValue(l_nGridRow, COL_GROUP, TextOf(l_pcConstant, wxT("Group")));
    m_pcGrid->SetCellValue(l_nGridRow, COL_TYPE, TextOf(l_pcConstant, wxT("Type")));
    m_pcGrid->SetCellValue(l_nGridRow, COL_COMMENT, TextOf(l_pcConstant, wxT("Comment")));
    for (size_t l_nSet = 0; l_nSet < m_cSets.GetColCount(); ++l_nSet)
      m_pcGrid->SetCellValue(l_nGridRow, m_nFirstValueSetColumn + static_cast<int>(l_nSet),
                             m_cSets.GetCell(l_nRow, l_nSet));
  }
}

// Runs before the user can type, so the cell still holds the text from before the edit.
void KR_DLG_NewConstantDefinition::OnEditorShown(wxGridEvent& p_cEvent) {
  m_sOldCellValue = m_pcGrid->GetCellValue(p_cEvent.GetRow(), p_cEvent.GetCol());
  p_cEvent.Skip();
}

void KR_DLG_NewConstantDefinition::OnGridCellSelected(wxGridEvent& p_cEvent) { p_cEvent.Skip(); }

// Undoes the edit whose start OnEditorShown recorded. An empty message restores silently, for
// callers that have already told the user why.
void KR_DLG_NewConstantDefinition::Restore(int p_nRow, int p_nCol, const wxString& p_sMessage,
                                           const wxString& p_sCaption) {
  if (!p_sMessage.IsEmpty()) ShowMessage(p_sMessage, p_sCaption);
  m_pcGrid->SetCellValue(p_nRow, p_nCol, m_sOldCellValue);
}

// Tells whether the name occurs in the text as a whole word. In "k1*k10" the name "k1" is found at
// position 0, bounded by the start and "*". In "k10+2" it is followed by "0", an identifier
// character, and does not count. An empty name matches nothing, so unnamed rows give no edges in
// FindCycle.
bool KR_DLG_NewConstantDefinition::NamesIdentifier(const wxString& p_sText, const wxString& p_sName) {
  if (p_sName.IsEmpty()) return false;
  for (size_t l_nPos = p_sText.find(p_sName); l_nPos != wxString::npos;
       l_nPos = p_sText.find(p_sName, l_nPos + 1)) {
    const size_t l_nEnd = l_nPos + p_sName.length();
    const bool l_bStartsWord = l_nPos == 0 || !IsIdentifierChar(p_sText[l_nPos - 1]);
    const bool l_bEndsWord = l_nEnd >= p_sText.length() || !IsIdentifierChar(p_sText[l_nEnd]);
    if (l_bStartsWord && l_bEndsWord) return true;
  }
  return false;
}

// Checks one edited cell and restores the old text if it is refused. Names must differ from the
// other constants and from the places; of the remaining columns only the value sets are checked.
// The new text is already in the grid at this point, which FindCycle relies on.
void KR_DLG_NewConstantDefinition::OnGridCellValueChanged(wxGridEvent& p_cEvent) {
  const int l_nRow = p_cEvent.GetRow();
  const int l_nCol = p_cEvent.GetCol();
  p_cEvent.Skip();
  const wxString l_sText = m_pcGrid->GetCellValue(l_nRow, l_nCol);
  if (l_nCol == COL_NAME) {
    if (ExistConstant(l_sText, l_nRow))
      Restore(l_nRow, l_nCol, wxT("the constant '") + l_sText + wxT("' already exists !"), wxT("Error"));
    else if (m_setPlaceNames.count(l_sText))
      Restore(l_nRow, l_nCol, wxT("the constant '") + l_sText + wxT("' already exists as place!"), wxT("Error"));
    return;
  }
  if (!IsValueSetColumn(l_nCol)) return;
  const wxString l_sName = m_pcGrid->GetCellValue(l_nRow, COL_NAME);
  // Only the main set demands a value; in the other sets an empty cell is accepted without further
  // checks.
  if (l_sText.IsEmpty()) {
    if (l_nCol == m_nFirstValueSetColumn)
      Restore(l_nRow, l_nCol, wxT("Value set 'Main'") + wxString(wxT(" for '")) + l_sName + wxT("' must not be empty!"),
              wxT("Error"));
    return;
  }
  // A plain number refers to no constant, so it needs neither the test for its own name nor the
  // search for cycles.
  if (!KR_WDG_GridModel::IsRealNumber(l_sText)) {
    if (NamesIdentifier(l_sText, l_sName)) {
      Restore(l_nRow, l_nCol,
              wxT("the constant '") + l_sName + wxT("' is not allowed in the expression: ") + l_sText, wxT("Error"));
      return;
    }
    if (FindCycle()) {
      Restore(l_nRow, l_nCol, wxT("cycle in definition detected"), wxT("Error"));
      return;
    }
  }
  // This also refuses a value while the row has no name, so a new constant must be named before
  // its first value is entered.
  if (!DoCheckFunction(l_sName, m_pcGrid->GetCellValue(l_nRow, COL_TYPE), l_sText))
    Restore(l_nRow, l_nCol, wxString(), wxString());
}

// Returns false, with a message, if name, value or type are unusable or the text does not parse. A
// text that parses but does not evaluate to 0 or more only brings a warning and returns true, so
// the edit stays.
bool KR_DLG_NewConstantDefinition::DoCheckFunction(const wxString& p_sName, const wxString& p_sType,
                                                   const wxString& p_sValue) {
  const wxString l_sCaption = wxT("Check Constant");
  if (p_sName.IsEmpty()) {
    ShowMessage(wxT("the constant'name is empty"), l_sCaption);
    return false;
  }
  if (p_sValue.IsEmpty()) {
    ShowMessage(wxT("the constant ") + p_sName + wxT(" is empty "), l_sCaption);
    return false;
  }
  if (p_sType != wxT("int") && p_sType != wxT("double")) {
    ShowMessage(wxT("the constant ") + p_sName + wxT(" has unknown type ") + p_sType, l_sCaption);
    return false;
  }
  KR_DS_FunctionRegistry* l_pcRegistry = m_pcGraph ? m_pcGraph->GetFunctionRegistry() : nullptr;
  KR_FunctionPtr l_pcFunction = l_pcRegistry ? l_pcRegistry->parseFunctionString(p_sValue) : nullptr;
  if (!l_pcFunction) {
    ShowMessage(wxT("the constant ") + p_sName + wxT(" with value ") + p_sValue + wxT(" is not correct"), l_sCaption);
    return false;
  }
  wxString l_sResult;
  if (p_sType == wxT("int")) {
    const long l_nValue = KR_DS_FunctionEvaluator<long>(l_pcRegistry, l_pcFunction, LONG_MIN)();
    if (l_nValue >= 0) l_sResult = wxString::Format(wxT("%ld"), l_nValue);
  } else {
    // A NaN fails the comparison below like a negative value does, so both leave the result empty
    // and lead to the warning.
    const double l_dValue = KR_DS_FunctionEvaluator<double>(l_pcRegistry, l_pcFunction, std::nan(""))();
    // The tip shows at most six significant digits: 0.25 appears as 0.25, but 1234567 as
    // 1.23457e+06. The cell keeps the text as typed.
    if (l_dValue >= 0) l_sResult = wxString::Format(wxT("%g"), l_dValue);
  }
  if (l_sResult.IsEmpty()) {
    ShowMessage(wxT("the constant ") + p_sName + wxT(" with value ") + p_sValue + wxT(" is possibly not correct"),
                l_sCaption, wxICON_WARNING);
  } else {
    m_sLastTip = wxT("the constant ") + p_sName + wxT(" with value ") + l_sResult + wxT(" is correct");
    ShowTip(m_sLastTip);
  }
  return true;
}

// Adds an edge for each constant named in any value cell of a row. All value sets share one graph,
// so a using b in one set and b using a in another also counts as a cycle.
bool KR_DLG_NewConstantDefinition::FindCycle() {
  const int l_nRows = m_pcGrid->GetNumberRows();
  CyclicGraph l_cGraph(l_nRows);
  for (int l_nRow = 0; l_nRow < l_nRows; ++l_nRow)
    for (int l_nCol = m_nFirstValueSetColumn; l_nCol < m_pcGrid->GetNumberCols(); ++l_nCol) {
      const wxString l_sText = m_pcGrid->GetCellValue(l_nRow, l_nCol);
      for (int l_nOther = 0; l_nOther < l_nRows; ++l_nOther)
        if (NamesIdentifier(l_sText, m_pcGrid->GetCellValue(l_nOther, COL_NAME))) l_cGraph.addEdge(l_nRow, l_nOther);
    }
  return l_cGraph.isCyclic();
}

// The row being edited is left out, as it already holds the new name and would otherwise match
// itself.
bool KR_DLG_NewConstantDefinition::ExistConstant(const wxString& p_sName, int p_nRow) {
  for (int l_nRow = 0; l_nRow < m_pcGrid->GetNumberRows(); ++l_nRow)
    if (l_nRow != p_nRow && m_pcGrid->GetCellValue(l_nRow, COL_NAME) == p_sName) return true;
  return false;
}

// Compares with all column headings, the fixed ones included, so a value set cannot be called
// "Type" or "Group" either.
bool KR_DLG_NewConstantDefinition::ExistSetName(const wxString& p_sName) {
  for (int l_nCol = 0; l_nCol < m_pcGrid->GetNumberCols(); ++l_nCol)
    if (m_pcGrid->GetColLabelValue(l_nCol) == p_sName) return true;
  return false;
}

// Adds the row to the model and to the grid, which keeps their indices equal. The constant itself
// is created in SaveData, and CheckInput refuses the row until its main value is filled in.
void KR_DLG_NewConstantDefinition::OnAddSet(wxCommandEvent&) {
  m_cSets.AppendRow(wxString());
  const int l_nRow = AppendGridRow();
  m_pcGrid->SetCellValue(l_nRow, COL_SHOW, wxT("0"));
  m_pcGrid->SetCellValue(l_nRow, COL_GROUP, wxT("all"));
  m_pcGrid->SetCellValue(l_nRow, COL_TYPE, wxT("int"));
}

void KR_DLG_NewConstantDefinition::OnDeleteSet(wxCommandEvent&) {
  if (m_pcGrid->GetNumberRows() == 0 || !m_pcGrid->IsSelection()) return;
  m_pcGrid->BeginBatch();
  // The index moves on only past rows that stay. After a deletion the next row has slid into the
  // same index and must be tested there.
  for (int l_nRow = 0; l_nRow < m_pcGrid->GetNumberRows();) {
    if (!m_pcGrid->IsInSelection(l_nRow, COL_SHOW)) {
      ++l_nRow;
      continue;
    }
    // A row made here has no constant yet and queues nothing.
    if (auto* l_pcConstant = static_cast<KR_DS_Metadata*>(m_cSets.DeleteRow(static_cast<size_t>(l_nRow))))
      m_lDeletedConstants.push_back(l_pcConstant);
    m_pcGrid->DeleteRows(l_nRow, 1);
  }
  m_pcGrid->EndBatch();
}

void KR_DLG_NewConstantDefinition::AddNewChoice(wxCommandEvent&) {
  wxString l_sGroup = wxT("default");
  if (!KR_UserServices::Get()->PromptText(wxT("New Group"), wxT("Enter a new Group"), &l_sGroup) ||
      l_sGroup.IsEmpty())
    return;
  // The comparison is case sensitive: "Marking" is accepted beside "marking".
  if (m_aGroupChoices.Index(l_sGroup, true) != wxNOT_FOUND) {
    ShowMessage(wxT("group name '") + l_sGroup + wxT("' already exists"), wxT("Error"));
    return;
  }
  m_aGroupChoices.Add(l_sGroup);
  m_pcGroupEditor->AddItem(l_sGroup);
}

void KR_DLG_NewConstantDefinition::OnAddValueSet(wxCommandEvent&) {
  // Counted up past the names in use: two sets of one name would both be written into every
  // constant's value list.
  long l_nNumber = m_pcGrid->GetNumberCols() - m_nFirstValueSetColumn - 1;
  wxString l_sName;
  do {
    l_sName = wxString::Format(wxT("V-Set %ld"), l_nNumber++);
  } while (ExistSetName(l_sName));
  // Has to run while grid and model still have the same number of sets; after AddSet it would read
  // a grid column that does not exist yet.
  GridToModel();
  if (!m_cSets.AddSet(l_sName)) return;
  m_pcGrid->AppendCols(1);
  const int l_nCol = m_pcGrid->GetNumberCols() - 1;
  m_pcGrid->SetColLabelValue(l_nCol, l_sName);
  m_pcGrid->SetColSize(l_nCol, 70);
  KR_WDG_GridModel::WidenToHeadings(m_pcGrid);
  for (int l_nRow = 0; l_nRow < m_pcGrid->GetNumberRows(); ++l_nRow) {
    m_pcGrid->SetCellValue(l_nRow, l_nCol, wxString());
    m_pcGrid->SetCellAlignment(l_nRow, l_nCol, wxALIGN_CENTRE, wxALIGN_CENTRE);
    m_pcGrid->SetCellBackgroundColour(l_nRow, l_nCol, l_nRow % 2 == 0 ? *wxLIGHT_GREY : *wxWHITE);
  }
}

// Deletes the selected value sets. Selected fixed columns and "Main" bring a message and are left
// alone, while the other selected columns are still deleted.
void KR_DLG_NewConstantDefinition::OnDeleteValueSet(wxCommandEvent&) {
  wxArrayInt l_anCols = m_pcGrid->GetSelectedCols();
  if (l_anCols.empty()) {
    ShowMessage(wxT("Select column(s) to delete."), wxT("Invalid marking choice"));
    return;
  }
  std::vector<size_t> l_vSets;
  bool l_bProtected = false;
  for (int l_nCol : l_anCols) {
    if (l_nCol <= m_nFirstValueSetColumn)
      l_bProtected = true;
    else
      l_vSets.push_back(static_cast<size_t>(l_nCol - m_nFirstValueSetColumn));
  }
  if (l_bProtected) ShowMessage(wxT("Main marking set cannot be removed."), wxT("Error"));
  if (l_vSets.empty()) return;
  // Saves the edited texts into the model while the columns of both still correspond.
  GridToModel();
  m_cSets.DeleteSets(l_vSets);
  // Deleting from the right keeps the remaining indices valid. For sets 1 and 3, removing 1 first
  // would move set 3 to index 2, and the wrong column would go.
  std::sort(l_vSets.rbegin(), l_vSets.rend());
  for (size_t l_nSet : l_vSets) m_pcGrid->DeleteCols(m_nFirstValueSetColumn + static_cast<int>(l_nSet), 1);
}

void KR_DLG_NewConstantDefinition::OnRenameSet(wxCommandEvent&) {
  wxArrayInt l_anCols = m_pcGrid->GetSelectedCols();
  if (l_anCols.size() != 1) {
    ShowMessage(wxT("Select a single column to rename."), wxT("Invalid column choice"));
    return;
  }
  const int l_nCol = l_anCols[0];
  if (l_nCol <= m_nFirstValueSetColumn) {
    ShowMessage(wxT("This column cannot be renamed."), wxT("Invalid column choice"));
    return;
  }
  wxString l_sName = m_pcGrid->GetColLabelValue(l_nCol);
  if (!KR_UserServices::Get()->PromptText(wxT("Rename value set"), wxT("New name of the value set: ") + l_sName,
                                          &l_sName))
    return;
  if (l_sName.Find(wxT('@')) != wxNOT_FOUND) {
    ShowMessage(wxT("Do not use the symbol @ in the value set name."), wxT("Invalid value set name"));
    return;
  }
  // The column's own heading is among those compared, so confirming the prompt with the name
  // unchanged ends here too.
  if (ExistSetName(l_sName)) {
    ShowMessage(wxT("Do not use an already existing value set name."), wxT("Invalid value set name"));
    return;
  }
  wxString l_sError;
  // The model is renamed first and may refuse; the heading changes only after it has accepted, so
  // the two keep the same name.
  if (!m_cSets.RenameSet(static_cast<size_t>(l_nCol - m_nFirstValueSetColumn), l_sName, &l_sError)) {
    ShowMessage(l_sError, wxT("Invalid value set name"));
    return;
  }
  m_pcGrid->SetColLabelValue(l_nCol, l_sName);
  KR_WDG_GridModel::WidenToHeadings(m_pcGrid);
}

void KR_DLG_NewConstantDefinition::OnCheckFunction(wxCommandEvent&) {
  const int l_nRow = m_pcGrid->GetGridCursorRow();
  const int l_nCol = m_pcGrid->GetGridCursorCol();
  if (l_nRow < 0 || !IsValueSetColumn(l_nCol)) {
    ShowMessage(wxT("Please select a value of a constant!"), wxT("Check Constant"), wxICON_INFORMATION);
    return;
  }
  // An open editor's text is not yet in the cell, so it is committed before the values are read.
  KR_WDG_GridModel::CommitEditor(m_pcGrid);
  DoCheckFunction(m_pcGrid->GetCellValue(l_nRow, COL_NAME), m_pcGrid->GetCellValue(l_nRow, COL_TYPE),
                  m_pcGrid->GetCellValue(l_nRow, l_nCol));
}

// Checks every value cell and stops with a message at the first bad one. A filled cell must parse,
// which it cannot without a registry, and the main set must not be empty. Types are not checked
// here but in SaveData.
bool KR_DLG_NewConstantDefinition::CheckInput() {
  KR_DS_FunctionRegistry* l_pcRegistry = m_pcGraph ? m_pcGraph->GetFunctionRegistry() : nullptr;
  for (int l_nRow = 0; l_nRow < m_pcGrid->GetNumberRows(); ++l_nRow) {
    const wxString l_sName = m_pcGrid->GetCellValue(l_nRow, COL_NAME);
    for (int l_nCol = m_nFirstValueSetColumn; l_nCol < m_pcGrid->GetNumberCols(); ++l_nCol) {
      const wxString l_sText = m_pcGrid->GetCellValue(l_nRow, l_nCol);
      if (!l_sText.IsEmpty() && !(l_pcRegistry && l_pcRegistry->parseFunctionString(l_sText))) {
        ShowMessage(wxT("Invalid value for '") + l_sName + wxT("' in value set ") + m_pcGrid->GetColLabelValue(l_nCol),
                    wxT("Error"));
        return false;
      }
      if (l_sText.IsEmpty() && l_nCol == m_nFirstValueSetColumn) {
        ShowMessage(wxT("Value set 'Main'") + wxString(wxT(" for '")) + l_sName + wxT("' must not be empty!"),
                    wxT("Error"));
        return false;
      }
    }
  }
  return true;
}

// Relies on the grid having at least as many rows and value columns as the model, in the same
// order. Only the values are copied; name, group, type and comment are read from the grid in
// SaveData.
void KR_DLG_NewConstantDefinition::GridToModel() {
  for (size_t l_nRow = 0; l_nRow < m_cSets.GetRowCount(); ++l_nRow)
    for (size_t l_nSet = 0; l_nSet < m_cSets.GetColCount(); ++l_nSet)
      m_cSets.SetCell(l_nRow, l_nSet,
                      m_pcGrid->GetCellValue(static_cast<int>(l_nRow), m_nFirstValueSetColumn + static_cast<int>(l_nSet)));
}

// Brings the class in line with the grid: queued constants go first, then missing ones are made,
// then each row is written to its constant. Returns false without a constant class, or when a
// constant cannot be made or a type is refused.
bool KR_DLG_NewConstantDefinition::SaveData() {
  KR_WDG_GridModel::CommitEditor(m_pcGrid);
  if (!m_pcConstantClass) return false;
  for (KR_DS_Metadata* l_pcConstant : m_lDeletedConstants) {
    m_pcConstantClass->RemoveElement(l_pcConstant);
    delete l_pcConstant;
  }
  // Cleared at once, since the pointers are dangling now and a later Apply or OK runs this loop
  // again.
  m_lDeletedConstants.clear();
  // Counts only after the removals. With five constants, two deleted and one added, the grid has
  // four rows and the class three elements, so one is created.
  while (m_pcConstantClass->GetElements()->size() < static_cast<size_t>(m_pcGrid->GetNumberRows()))
    if (!m_pcConstantClass->NewElement(1)) return false;
  // Row i belongs to the i-th constant again, rows made here to the constants just made.
  size_t l_nBound = 0;
  for (KR_DS_Metadata* l_pcConstant : *m_pcConstantClass->GetElements())
    if (l_nBound < m_cSets.GetRowCount()) m_cSets.SetElement(l_nBound++, l_pcConstant);
  GridToModel();

  for (size_t l_nRow = 0; l_nRow < m_cSets.GetRowCount(); ++l_nRow) {
    const int l_nGridRow = static_cast<int>(l_nRow);
    KR_DS_Element* l_pcConstant = m_cSets.GetElement(l_nRow);
    const wxString l_sName = m_pcGrid->GetCellValue(l_nGridRow, COL_NAME);
    if (KR_DS_Attribute* l_pcName = l_pcConstant->GetFirstAttributeByType(KR_ATTRIBUTE_NAME))
      l_pcName->SetValueString(l_sName, false);
    if (KR_DS_Attribute* l_pcGroup = l_pcConstant->GetAttribute(wxT("Group")))
      l_pcGroup->SetValueString(m_pcGrid->GetCellValue(l_nGridRow, COL_GROUP), false);
    if (KR_DS_Attribute* l_pcComment = l_pcConstant->GetAttribute(wxT("Comment")))
      l_pcComment->SetValueString(m_pcGrid->GetCellValue(l_nGridRow, COL_COMMENT), false);
    const wxString l_sType = m_pcGrid->GetCellValue(l_nGridRow, COL_TYPE);
    KR_DS_Attribute* l_pcType = l_pcConstant->GetAttribute(wxT("Type"));
    // The only attribute here whose result is checked, as a type outside the permitted list ends
    // the save with a message.
    if (!l_pcType || !l_pcType->SetValueString(l_sType, true)) {
      ShowMessage(wxT("datatype '") + l_sType + wxT("' for constant '") + l_sName +
                      wxT("' is not allowed (use one of '") + m_sTypeList + wxT("')"),
                  wxT("Error"));
      return false;
    }
    m_cSets.SaveRow(l_nRow);
    if (auto* l_pcValues = dynamic_cast<KR_DS_ColListAttribute*>(l_pcConstant->GetAttribute(wxT("ValueList")))) {
      // A deleted set may have been the chosen one.
      if (l_pcValues->GetActiveList() >= l_pcValues->GetRowCount()) l_pcValues->SetActiveList(0);
      l_pcValues->UpdateActiveListColumnPtr();
    }
    // Only the exact text "1" means shown; "0" and an empty cell both give false.
    const bool l_bShow = m_pcGrid->GetCellValue(l_nGridRow, COL_SHOW) == wxT("1");
    l_pcConstant->SetShow(l_bShow);
    // The flag goes to each attribute as well as to the constant itself, so both are shown or
    // hidden together.
    for (KR_DS_Attribute* l_pcAttr : *l_pcConstant->GetAttributes()) l_pcAttr->SetShow(l_bShow);
    l_pcConstant->Update(true);
  }
  // The registry reads every constant again, with its chosen set, on its next use: constants
  // removed here must not stay known to rate functions and markings.
  RefreshRegistry(m_pcGraph);
  m_pcGraph->Update();
  return true;
}

void KR_DLG_NewConstantDefinition::OnDlgOk(wxCommandEvent&) {
  KR_WDG_GridModel::CommitEditor(m_pcGrid);
  if (!CheckInput()) return;
  if (!Validate() || !TransferDataFromWindow()) return;
  if (!SaveData()) return;
  {
    wxBusyInfo l_cWait(wxT("Please wait, updating marking..."));
    if (KR_WDG_DeclarationTreectrl* l_pcTree = m_pcGraph->CreateDeclarationTree()) l_pcTree->UpdateOtherTree();
    if (KR_MDI_Doc* l_pcDoc = KR_Core::Instance()->GetCurrentDoc())
      if (l_pcDoc->GetGraph() == m_pcGraph) l_pcDoc->Modify(true);
  }
  NotifyValueSetsChanged(m_pcGraph);
  Close(wxID_OK);
}

// Saves like OK but leaves the dialog open. SaveData has bound each row to its constant and
// emptied the deletion queue, so editing can go on and be saved again.
void KR_DLG_NewConstantDefinition::OnDlgApply(wxCommandEvent&) {
  KR_WDG_GridModel::CommitEditor(m_pcGrid);
  if (!CheckInput() || !SaveData()) return;
  // Applied edits are in the net: the document must ask before it is closed unsaved, and
  // the open windows must not keep constants this save removed.
  if (KR_WDG_DeclarationTreectrl* l_pcTree = m_pcGraph->CreateDeclarationTree()) l_pcTree->UpdateOtherTree();
  if (KR_MDI_Doc* l_pcDoc = KR_Core::Instance()->GetCurrentDoc())
    if (l_pcDoc->GetGraph() == m_pcGraph) l_pcDoc->Modify(true);
  NotifyValueSetsChanged(m_pcGraph);
}

void KR_DLG_NewConstantDefinition::OnDlgCancel(wxCommandEvent&) {
  // Drops the queue without deleting anything, because the constants in it still belong to their
  // class. Edits saved earlier with Apply remain in the net.
  m_lDeletedConstants.clear();
  Close(wxID_CANCEL);
}
