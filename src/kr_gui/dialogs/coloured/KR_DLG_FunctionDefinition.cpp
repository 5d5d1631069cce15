/*
 * Edits a net's functions in one grid over two kinds of storage, chosen once by m_bColoured: rows
 * of the "FunctionList" table in a coloured net, metadata elements in other nets. LoadData and
 * SaveData branch on that flag. The coloured check has to store the grid first, because the loader
 * reads the graph; a refusal puts m_vBackup back, and a pass loads the table again and so renews
 * that backup. The other check parses the grid's texts and leaves the net as it is, so storing
 * remains a separate step.
 */
#include "kr_gui/dialogs/coloured/KR_DLG_FunctionDefinition.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/sizer.h>

#include <iterator>

#include "kr_core/KR_Core.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_ds/extensions/KR_DS_FunctionRegistry.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorSetClass.h"
#include "kr_ds/extensions/colpn/binding/KR_CPN_ValueAssign.h"
#include "kr_ds/netclasses/KR_DS_NetclassTraits.h"
#include "kr_gui/dialogs/coloured/KR_DLG_FuncParaDecl.h"
#include "kr_gui/dialogs/coloured/KR_DLG_FunctionAssistent.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/widgets/dialogs/KR_WDG_GridModel.h"

namespace {

// The attributes of an uncoloured function element in grid order, from the name column on.
const wxChar* const s_apchParts[] = {wxT("Name"), wxT("Parameter"), wxT("Body"), wxT("Comment")};

// An element that lacks the attribute reads as empty text.
wxString ValueOf(KR_DS_Metadata* p_pcElement, const wxString& p_sName) {
  KR_DS_Attribute* l_pcAttr = p_pcElement->GetAttribute(p_sName);
  return l_pcAttr ? l_pcAttr->GetValueString() : wxString();
}

}  // namespace

// Static because the constructor needs the answer for the base class's arguments, before any
// member of this object exists.
bool KR_DLG_FunctionDefinition::ColouredNet() {
  KR_MDI_Doc* l_pcDoc = KR_Core::Instance()->GetCurrentDoc();
  return KR_DS_NetclassTraits::OfGraph(l_pcDoc ? l_pcDoc->GetGraph() : nullptr).m_bColored;
}

// Both kinds of net get the same six columns in the order of the COL_ values, so an index means
// the same in both. The column a net does not use gets width 0: "Show" in a coloured net, "Return
// Type" in the others.
std::vector<KR_DLG_DeclarationFrame::Table> KR_DLG_FunctionDefinition::Tables(bool p_bColoured) {
  return {{wxString(), KR_DS_CPN_FUNCTIONCLASS, wxT("FunctionList"),
           {{wxT("Show"), p_bColoured ? 0 : 50, CELL_CHECK},
            {wxT("Return Type"), p_bColoured ? 100 : 0, CELL_CHOICE},
            {wxT("Function Name"), 150, CELL_TEXT},
            {wxT("Parameter List"), 150, CELL_TEXT},
            {wxT("Function Body"), 300, CELL_TEXT},
            {wxT("Comment"), 100, CELL_TEXT}},
           wxT("Add function"), wxT("Delete function"), wxT("Check functions")}};
}

KR_DLG_FunctionDefinition::KR_DLG_FunctionDefinition(wxWindow* p_pcParent, const wxString& p_sTitle, long p_nStyle)
    : KR_DLG_DeclarationFrame(p_pcParent, p_sTitle, p_nStyle, Tables(ColouredNet()), wxT("The function definition")),
      m_bColoured(ColouredNet()) {
  // Called from this body and not from the base constructor: by now m_bColoured is set and the
  // overrides of this class are in effect.
  Build(0);
  KR_AutoSizeRowLabelSize(GetGrid(0));
}

// The button is added in every net, but OnAssistent returns at once when the net is not coloured.
void KR_DLG_FunctionDefinition::AddButtons(wxWindow* p_pcParent, wxBoxSizer* p_pcRow, int p_nTable) {
  p_pcRow->Add(new wxButton(p_pcParent, ButtonId(p_nTable, ID_ASSISTENT), wxT("Function assistent")), 1, wxALL, 5);
  Bind(wxEVT_BUTTON, &KR_DLG_FunctionDefinition::OnAssistent, this, ButtonId(p_nTable, ID_ASSISTENT));
}

// A coloured net offers its declared colour sets. Other nets offer the possible values of the
// "Return" attribute of the class prototype, or an empty list when the graph, the class, the
// prototype or an attribute of that type is absent.
wxArrayString KR_DLG_FunctionDefinition::Choices(int) const {
  if (m_bColoured) return TypeChoices(DeclaredColorSets());
  wxArrayString l_asChoices;
  KR_DS_Metadataclass* l_pcClass = Graph() ? Graph()->GetMetadataclass(KR_DS_META_FUNCTION) : nullptr;
  auto* l_pcReturn = l_pcClass && l_pcClass->GetPrototype()
                         ? dynamic_cast<KR_DS_TypeAttribute*>(l_pcClass->GetPrototype()->GetAttribute(wxT("Return")))
                         : nullptr;
  if (l_pcReturn)
    for (const wxString& l_sValue : l_pcReturn->GetPossibleValues()) l_asChoices.Add(l_sValue);
  return l_asChoices;
}

bool KR_DLG_FunctionDefinition::LoadData(int) { return m_bColoured ? LoadColoured() : LoadElements(); }

bool KR_DLG_FunctionDefinition::SaveData(int) { return m_bColoured ? SaveColoured() : SaveElements(); }

bool KR_DLG_FunctionDefinition::LoadColoured() {
  KR_DS_ColListAttribute* l_pcTable = GetTable(0);
  if (!l_pcTable) return false;
  wxGrid* l_pcGrid = GetGrid(0);
  const int l_nRows = static_cast<int>(l_pcTable->GetRowCount());
  KR_WDG_GridModel::ResizeRows(l_pcGrid, l_nRows);
  // The backup is taken in the same pass that fills the grid, so it holds exactly the table
  // RestoreBackup has to write back.
  m_vBackup.assign(static_cast<size_t>(l_nRows), std::vector<wxString>(5));
  for (int l_nRow = 0; l_nRow < l_nRows; ++l_nRow) {
    for (unsigned l_nCol = 0; l_nCol < 5; ++l_nCol) {
      const wxString l_sCell = l_pcTable->GetCell(static_cast<unsigned>(l_nRow), l_nCol);
      m_vBackup[static_cast<size_t>(l_nRow)][l_nCol] = l_sCell;
      // The table has no show flag, so its columns sit one further right in the grid: stored
      // column 0, the return type, goes to COL_RETURN (1), and stored column 4, the comment, to
      // COL_COMMENT (5).
      l_pcGrid->SetCellValue(l_nRow, static_cast<int>(l_nCol) + 1, l_sCell);
    }
    SetChoiceCell(0, l_nRow, COL_RETURN, l_pcGrid->GetCellValue(l_nRow, COL_RETURN));
    for (int l_nCol = 0; l_nCol < l_pcGrid->GetNumberCols(); ++l_nCol)
      l_pcGrid->SetCellAlignment(l_nRow, l_nCol, wxALIGN_LEFT, wxALIGN_CENTRE);
    KR_WDG_GridModel::ShadeRow(l_pcGrid, l_nRow, l_nRow % 2 == 0);
  }
  return true;
}

// Grid row n shows element n of the class, and SaveElements relies on this pairing by position. No
// backup is needed, since CheckElements does not store.
bool KR_DLG_FunctionDefinition::LoadElements() {
  KR_DS_Metadataclass* l_pcClass = Graph() ? Graph()->GetMetadataclass(KR_DS_META_FUNCTION) : nullptr;
  if (!l_pcClass) return false;
  wxGrid* l_pcGrid = GetGrid(0);
  KR_WDG_GridModel::ResizeRows(l_pcGrid, static_cast<int>(l_pcClass->GetElements()->size()));
  int l_nRow = 0;
  for (KR_DS_Metadata* l_pcFunction : *l_pcClass->GetElements()) {
    l_pcGrid->SetCellValue(l_nRow, COL_SHOW, l_pcFunction->GetShow() ? wxT("1") : wxT("0"));
    SetCheckCell(0, l_nRow, COL_SHOW);
    l_pcGrid->SetCellAlignment(l_nRow, COL_SHOW, wxALIGN_CENTRE, wxALIGN_CENTRE);
    l_pcGrid->SetCellValue(l_nRow, COL_RETURN, ValueOf(l_pcFunction, wxT("Return")));
    for (int l_n = 0; l_n < 4; ++l_n) l_pcGrid->SetCellValue(l_nRow, COL_NAME + l_n, ValueOf(l_pcFunction, s_apchParts[l_n]));
    KR_WDG_GridModel::ShadeRow(l_pcGrid, l_nRow, l_nRow % 2 == 0);
    ++l_nRow;
  }
  return true;
}

// The result tells whether the table's content changed, not whether storing worked; a missing
// table also gives false. The table is rewritten even when nothing differs.
bool KR_DLG_FunctionDefinition::SaveColoured() {
  KR_DS_ColListAttribute* l_pcTable = GetTable(0);
  if (!l_pcTable) return false;
  wxGrid* l_pcGrid = GetGrid(0);
  KR_WDG_GridModel::CommitEditor(l_pcGrid);
  std::vector<std::vector<wxString>> l_vRows;
  for (int l_nRow = 0; l_nRow < l_pcGrid->GetNumberRows(); ++l_nRow) {
    l_vRows.emplace_back();
    for (int l_nCol = COL_RETURN; l_nCol <= COL_COMMENT; ++l_nCol) l_vRows.back().push_back(l_pcGrid->GetCellValue(l_nRow, l_nCol));
  }
  // Copied before Clear, since the old rows are gone afterwards and the comparison at the end
  // needs them.
  std::vector<std::vector<wxString>> l_vBefore;
  for (unsigned l_nRow = 0; l_nRow < l_pcTable->GetRowCount(); ++l_nRow) {
    l_vBefore.emplace_back();
    for (unsigned l_nCol = 0; l_nCol < 5; ++l_nCol) l_vBefore.back().push_back(l_pcTable->GetCell(l_nRow, l_nCol));
  }
  l_pcTable->Clear();
  for (const std::vector<wxString>& l_vRow : l_vRows) {
    const unsigned l_nNew = l_pcTable->AppendEmptyRow();
    for (unsigned l_nCol = 0; l_nCol < 5; ++l_nCol) l_pcTable->SetCell(l_nNew, l_nCol, l_vRow[l_nCol]);
  }
  return l_vBefore != l_vRows;
}

// Pairs rows and elements by position. With elements A, B, C, D and row B deleted, the rows A, C,
// D go into the first three elements and the fourth is removed, so an element can end up holding
// another function's texts. Like SaveColoured, it returns whether anything changed.
bool KR_DLG_FunctionDefinition::SaveElements() {
  KR_DS_Graph* l_pcGraph = Graph();
  KR_DS_Metadataclass* l_pcClass = l_pcGraph ? l_pcGraph->GetMetadataclass(KR_DS_META_FUNCTION) : nullptr;
  if (!l_pcClass) return false;
  wxGrid* l_pcGrid = GetGrid(0);
  KR_WDG_GridModel::CommitEditor(l_pcGrid);
  // Covers the show flag and the four attributes the loop below writes; "Return" is neither
  // written nor compared.
  auto l_fSnapshot = [l_pcClass]() {
    std::vector<std::vector<wxString>> l_v;
    for (KR_DS_Metadata* l_pcFunction : *l_pcClass->GetElements()) {
      l_v.push_back({l_pcFunction->GetShow() ? wxT("1") : wxT("0")});
      for (const wxChar* l_pchPart : s_apchParts) l_v.back().push_back(ValueOf(l_pcFunction, l_pchPart));
    }
    return l_v;
  };
  const std::vector<std::vector<wxString>> l_vBefore = l_fSnapshot();
  KR_DS_FunctionRegistry* l_pcRegistry = l_pcGraph->GetFunctionRegistry();
  const size_t l_nRows = static_cast<size_t>(l_pcGrid->GetNumberRows());
  for (size_t l_nRow = 0; l_nRow < l_nRows; ++l_nRow) {
    KR_DS_Metadata* l_pcFunction = nullptr;
    // The size is read again for each row because the elements created for earlier rows count too.
    if (l_nRow < l_pcClass->GetElements()->size()) {
      auto l_it = l_pcClass->GetElements()->begin();
      std::advance(l_it, static_cast<long>(l_nRow));
      l_pcFunction = *l_it;
    } else {
      l_pcFunction = l_pcClass->NewElement(1);
    }
    if (!l_pcFunction) break;
    const int l_nGridRow = static_cast<int>(l_nRow);
    for (int l_n = 0; l_n < 4; ++l_n)
      if (KR_DS_Attribute* l_pcAttr = l_pcFunction->GetAttribute(s_apchParts[l_n]))
        l_pcAttr->SetValueString(l_pcGrid->GetCellValue(l_nGridRow, COL_NAME + l_n), false);
    // The registry gets the head and the body separately: name f, parameters x,y and body x+y are
    // registered as "f(x,y)" with "x+y".
    if (l_pcRegistry)
      l_pcRegistry->registerFunction(l_pcGrid->GetCellValue(l_nGridRow, COL_NAME) + wxT("(") +
                                         l_pcGrid->GetCellValue(l_nGridRow, COL_PARAMETERS) + wxT(")"),
                                     l_pcGrid->GetCellValue(l_nGridRow, COL_BODY));
    const bool l_bShow = l_pcGrid->GetCellValue(l_nGridRow, COL_SHOW) == wxT("1");
    l_pcFunction->SetShow(l_bShow);
    // The attributes follow the flag of their function, so one check box governs them all.
    for (KR_DS_Attribute* l_pcAttr : *l_pcFunction->GetAttributes()) l_pcAttr->SetShow(l_bShow);
    l_pcFunction->Update(true);
  }
  // Surplus elements go from the end. Each is taken out of the class before it is deleted, so the
  // list never holds a dangling pointer, and the loop ends only because RemoveElement shortens the
  // list.
  while (l_pcClass->GetElements()->size() > l_nRows) {
    KR_DS_Metadata* l_pcSurplus = l_pcClass->GetElements()->back();
    l_pcClass->RemoveElement(l_pcSurplus);
    delete l_pcSurplus;
  }
  l_pcGraph->Update();
  // Removed functions must not resolve any longer: the registry reads the net again.
  if (l_pcRegistry) l_pcRegistry->invalidate();
  return l_vBefore != l_fSnapshot();
}

// Does nothing in an uncoloured net, where m_vBackup is never filled.
void KR_DLG_FunctionDefinition::RestoreBackup() {
  KR_DS_ColListAttribute* l_pcTable = GetTable(0);
  if (!m_bColoured || !l_pcTable) return;
  l_pcTable->Clear();
  for (const std::vector<wxString>& l_vRow : m_vBackup) {
    const unsigned l_nNew = l_pcTable->AppendEmptyRow();
    for (unsigned l_nCol = 0; l_nCol < 5; ++l_nCol) l_pcTable->SetCell(l_nNew, l_nCol, l_vRow[l_nCol]);
  }
}

bool KR_DLG_FunctionDefinition::DoCheckFunction() {
  if (!m_bColoured) return CheckElements();
  // The answer has to be kept from here: once the grid is stored, table and grid no longer differ.
  const bool l_bChanged = SaveColoured();
  KR_CPN_ValueAssign l_cLoader;
  l_cLoader.SetGraph(Graph());
  // The registry serves this check alone and is dropped on return; only the loader's verdict
  // counts.
  KR_CPN_ColorSetClass l_cRegistry;
  if (!l_cLoader.InitializeColorset(l_cRegistry, true)) {
    // The grid keeps the user's edits; the net keeps what it had.
    RestoreBackup();
    return false;
  }
  // Moves the backup forward to the state that just passed. If g is added and passes, and then a
  // faulty h is refused, the table returns to the rows with g, not to those the dialog opened
  // with.
  LoadColoured();
  if (l_bChanged) MarkChanged();
  KeepTables();
  ShowCheckTip(wxT("The function definition is correct."));
  return true;
}

// Stops at the first faulty row. A grid without rows passes, while a graph without a function
// registry fails.
bool KR_DLG_FunctionDefinition::CheckElements() {
  KR_DS_Graph* l_pcGraph = Graph();
  KR_DS_FunctionRegistry* l_pcRegistry = l_pcGraph ? l_pcGraph->GetFunctionRegistry() : nullptr;
  if (!l_pcRegistry) return false;
  wxGrid* l_pcGrid = GetGrid(0);
  KR_WDG_GridModel::CommitEditor(l_pcGrid);
  for (int l_nRow = 0; l_nRow < l_pcGrid->GetNumberRows(); ++l_nRow) {
    const wxString l_sName = l_pcGrid->GetCellValue(l_nRow, COL_NAME);
    const wxString l_sBody = l_pcGrid->GetCellValue(l_nRow, COL_BODY);
    if (l_sName.IsEmpty()) {
      KR_LOGERROR_(KR_AT(wxT("empty function name!")));
      return false;
    }
    if (l_sBody.IsEmpty()) {
      KR_LOGERROR_(KR_AT(wxT("empty function body!")));
      return false;
    }
    // The head is parsed as a call such as "f(x,y)", built the same way SaveElements registers it;
    // the body is parsed on its own.
    if (!l_pcRegistry->parseFunctionString(l_sName + wxT("(") + l_pcGrid->GetCellValue(l_nRow, COL_PARAMETERS) + wxT(")")))
      return false;
    if (!l_pcRegistry->parseFunctionString(l_sBody)) return false;
  }
  ShowCheckTip(wxT("The function definition is correct."));
  return true;
}

// In a coloured net the check has already stored the grid by the time SaveAll runs; in other nets
// nothing has been stored yet.
void KR_DLG_FunctionDefinition::ApplyTables() {
  if (DoCheckFunction()) SaveAll();
}

bool KR_DLG_FunctionDefinition::CanClose() {
  // The check stands last because in a coloured net it writes to the table; a failed validation or
  // transfer ends the expression before that.
  return Validate() && TransferDataFromWindow() && DoCheckFunction();
}

// The first row starts as an empty function returning int. A later row copies the return type,
// parameters and body of another row and adds "_copy" to its name, so f becomes f_copy; the
// comment is not copied.
void KR_DLG_FunctionDefinition::NewRow(int p_nTable, int p_nRow) {
  wxGrid* l_pcGrid = GetGrid(p_nTable);
  l_pcGrid->SetCellValue(p_nRow, COL_SHOW, wxT("0"));
  SetCheckCell(p_nTable, p_nRow, COL_SHOW);
  l_pcGrid->SetCellAlignment(p_nRow, COL_SHOW, wxALIGN_CENTRE, wxALIGN_CENTRE);
  if (p_nRow == 0) {
    SetChoiceCell(p_nTable, p_nRow, COL_RETURN, wxT("int"));
    return;
  }
  // The row under the cursor, or the last one before the new row.
  const int l_nCursor = l_pcGrid->GetGridCursorRow();
  // With new row 3, a cursor on row 1 copies row 1; no cursor (-1) or a cursor on row 3 itself
  // copies row 2. Row 0 returned above, so p_nRow - 1 is never negative.
  const int l_nSource = l_nCursor >= 0 && l_nCursor < p_nRow ? l_nCursor : p_nRow - 1;
  SetChoiceCell(p_nTable, p_nRow, COL_RETURN, l_pcGrid->GetCellValue(l_nSource, COL_RETURN));
  l_pcGrid->SetCellValue(p_nRow, COL_NAME, l_pcGrid->GetCellValue(l_nSource, COL_NAME) + wxT("_copy"));
  l_pcGrid->SetCellValue(p_nRow, COL_PARAMETERS, l_pcGrid->GetCellValue(l_nSource, COL_PARAMETERS));
  l_pcGrid->SetCellValue(p_nRow, COL_BODY, l_pcGrid->GetCellValue(l_nSource, COL_BODY));
}

// Tests the return type whichever column changed, and returns true whatever RefuseSeparator
// answers.
bool KR_DLG_FunctionDefinition::CheckCell(int p_nTable, int p_nRow, int) {
  RefuseSeparator(GetGrid(p_nTable)->GetCellValue(p_nRow, COL_RETURN), wxT("Function checking"));
  return true;
}

// A negative row means the click was on no function row, so there is no cell to read.
void KR_DLG_FunctionDefinition::OnCellClick(int p_nTable, int p_nRow, int p_nCol) {
  if (!m_bColoured || p_nCol != COL_PARAMETERS || p_nRow < 0) return;
  wxGrid* l_pcGrid = GetGrid(p_nTable);
  auto* l_pcDialog = new KR_DLG_FuncParaDecl(l_pcGrid->GetCellValue(p_nRow, COL_NAME),
                                             l_pcGrid->GetCellValue(p_nRow, COL_PARAMETERS), nullptr);
  // The rows must be read before Destroy, as they live in the dialog's grid. Only the cell changes
  // here; the net's table gets the new text when the grid is next stored.
  if (l_pcDialog->ShowModal() == wxID_OK)
    l_pcGrid->SetCellValue(p_nRow, COL_PARAMETERS, KR_DLG_FuncParaDecl::JoinParameters(l_pcDialog->GetParameters()));
  l_pcDialog->Destroy();
}

void KR_DLG_FunctionDefinition::OnAssistent(wxCommandEvent&) {
  wxGrid* l_pcGrid = GetGrid(0);
  if (!m_bColoured || l_pcGrid->GetNumberRows() == 0) return;
  // Brings a body or parameter text still being typed into its cell before the cells are read
  // below.
  KR_WDG_GridModel::CommitEditor(l_pcGrid);
  const int l_nCursor = l_pcGrid->GetGridCursorRow();
  // Falls back to the first row when the cursor is on none; the early return above ensures that
  // row exists.
  const int l_nRow = l_nCursor >= 0 && l_nCursor < l_pcGrid->GetNumberRows() ? l_nCursor : 0;
  // The assistant opens on whatever loads: a faulty declaration elsewhere is the check's to say.
  KR_CPN_ValueAssign l_cLoader;
  // The loader reads the graph and not the grid, so edits that have not been stored are absent
  // from the registry.
  l_cLoader.SetGraph(Graph());
  KR_CPN_ColorSetClass l_cRegistry;
  l_cLoader.InitializeColorset(l_cRegistry, true);
  // SplitParameters keeps the order of the text, colour set then name, which is the order the
  // assistant expects: "int x,int y" arrives as int, x, int, y.
  auto* l_pcAssistent = new KR_DLG_FunctionAssistent(
      KR_DLG_FuncParaDecl::SplitParameters(l_pcGrid->GetCellValue(l_nRow, COL_PARAMETERS)),
      l_pcGrid->GetCellValue(l_nRow, COL_RETURN), &l_cRegistry, l_pcGrid->GetCellValue(l_nRow, COL_BODY), this);
  if (l_pcAssistent->ShowModal() == wxID_OK) l_pcGrid->SetCellValue(l_nRow, COL_BODY, l_pcAssistent->GetReturnText());
  l_pcAssistent->Destroy();
}
