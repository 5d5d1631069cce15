#include "kr_gui/dialogs/KR_DLG_DeclarationFrame.h"

#include <wx/busyinfo.h>
#include <wx/button.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

#include <set>
#include <vector>

#include "kr_core/KR_Core.h"
#include "kr_core/KR_ErrorLines.h"
#include "kr_core/KR_UserServices.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorSetClass.h"
#include "kr_ds/extensions/colpn/check/KR_CPN_SyntaxChecking.h"
#include "kr_ds/extensions/colpn/binding/KR_CPN_ValueAssign.h"
#include "kr_ds/netclasses/KR_DS_NetclassTraits.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/widgets/KR_WDG_DeclarationTreectrl.h"
#include "kr_gui/widgets/KR_WDG_GridCellChoiceEditor.h"
#include "kr_gui/widgets/dialogs/KR_WDG_GridModel.h"

namespace {

// RefuseSeparator compares whole texts, so both spellings of the user-defined heading are listed.
// TypeChoices uses the one with "color sets"; a heading in a choice list that is missing here
// would pass as a type.
const wxChar* const s_apchSeparators[] = {wxT("----Basic types----"), wxT("----Structured types----"),
                                          wxT("----User-defined colorsets----"),
                                          wxT("----User-defined color sets----")};

}  // namespace

// Creates no controls. Build calls virtual methods such as Choices, which do not reach the derived
// class from this constructor, so the derived class has to call Build itself.
KR_DLG_DeclarationFrame::KR_DLG_DeclarationFrame(wxWindow* p_pcParent, const wxString& p_sTitle, long p_nStyle,
                                                 const std::vector<Table>& p_vTables,
                                                 const wxString& p_sCheckSubject)
    : wxDialog(p_pcParent, wxID_ANY, p_sTitle, wxPoint(120, 120), wxSize(1500, 400),
               p_nStyle | wxRESIZE_BORDER | wxMAXIMIZE_BOX | wxSTAY_ON_TOP),
      m_vTables(p_vTables),
      m_sCheckSubject(p_sCheckSubject) {}

void KR_DLG_DeclarationFrame::Build(int p_nFirst) {
  auto* l_pcTop = new wxBoxSizer(wxVERTICAL);
  const bool l_bPages = m_vTables.size() > 1;
  if (l_bPages) {
    m_pcNotebook = new wxNotebook(this, wxID_ANY, wxDefaultPosition, wxSize(700, 360), 0, wxT("ColorSetSetting"));
    l_pcTop->Add(m_pcNotebook, 1, wxEXPAND | wxALL, 5);
  }
  for (size_t l_n = 0; l_n < m_vTables.size(); ++l_n) {
    const Table& l_rTable = m_vTables[l_n];
    wxWindow* l_pcParent = this;
    if (l_bPages) {
      l_pcParent = new wxPanel(m_pcNotebook);
      m_pcNotebook->AddPage(l_pcParent, l_rTable.m_sPage);
    }
    std::vector<std::pair<wxString, int>> l_vColumns;
    for (const Column& l_rColumn : l_rTable.m_vColumns) l_vColumns.emplace_back(l_rColumn.m_sLabel, l_rColumn.m_nWidth);
    wxGrid* l_pcGrid = KR_WDG_GridModel::NewGrid(l_pcParent, wxID_ANY, l_vColumns);
    l_pcGrid->SetDefaultColSize(220);
    for (size_t l_nCol = 0; l_nCol < l_vColumns.size(); ++l_nCol)
      l_pcGrid->SetColSize(static_cast<int>(l_nCol), l_vColumns[l_nCol].second);
    // Comes after the column sizes are set, because setting them later would undo the widening.
    KR_WDG_GridModel::WidenToHeadings(l_pcGrid);
    if (l_bPages) l_pcGrid->SetColLabelSize(30);
    l_pcGrid->SetMinSize(wxSize(350, 250));
    // The grid must be in m_vGrids before LoadData runs: GetGrid indexes this vector, and GetTable
    // refuses an index that is not below its size.
    m_vGrids.push_back(l_pcGrid);
    l_pcGrid->Bind(wxEVT_GRID_CELL_CHANGED, &KR_DLG_DeclarationFrame::OnCellChanged, this);
    l_pcGrid->Bind(wxEVT_GRID_CELL_LEFT_CLICK, &KR_DLG_DeclarationFrame::OnLeftClick, this);

    auto* l_pcButtons = new wxBoxSizer(wxHORIZONTAL);
    const int l_nTable = static_cast<int>(l_n);
    // The ids follow from the table index: the delete button of table 1 is 100 + 10 * 1 + 1 = 111.
    // With ten ids per table, further buttons of a derived dialog have to avoid the first three.
    const std::pair<const wxString*, int> l_aButtons[] = {
        {&l_rTable.m_sAdd, ID_ADD}, {&l_rTable.m_sDelete, ID_DELETE}, {&l_rTable.m_sCheck, ID_CHECK}};
    for (const auto& l_rButton : l_aButtons)
      l_pcButtons->Add(new wxButton(l_pcParent, ButtonId(l_nTable, l_rButton.second), *l_rButton.first), 1, wxALL, 5);
    AddButtons(l_pcParent, l_pcButtons, l_nTable);
    Bind(wxEVT_BUTTON, &KR_DLG_DeclarationFrame::OnAdd, this, ButtonId(l_nTable, ID_ADD));
    Bind(wxEVT_BUTTON, &KR_DLG_DeclarationFrame::OnDelete, this, ButtonId(l_nTable, ID_DELETE));
    Bind(wxEVT_BUTTON, &KR_DLG_DeclarationFrame::OnCheck, this, ButtonId(l_nTable, ID_CHECK));

    auto* l_pcGridRow = new wxBoxSizer(wxHORIZONTAL);
    l_pcGridRow->Add(l_pcGrid, 1, wxEXPAND | wxALL, 2);
    if (l_bPages) {
      auto* l_pcPage = new wxBoxSizer(wxVERTICAL);
      l_pcPage->Add(l_pcGridRow, 1, wxEXPAND | wxALL, 5);
      l_pcPage->Add(l_pcButtons, 0, wxEXPAND | wxALL, 5);
      l_pcParent->SetSizer(l_pcPage);
    } else {
      l_pcTop->Add(l_pcGridRow, 1, wxEXPAND | wxALL, 5);
      // With one table the button row is kept back, so that OK, Cancel and Apply can join it on
      // the same line below.
      m_pcButtonRow = l_pcButtons;
    }
    // A missing table and a table without rows are treated alike: the derived dialog may fill the
    // grid.
    if (!LoadData(l_nTable) || l_pcGrid->GetNumberRows() == 0) OnEmptyLoad(l_nTable);
  }
  wxStdDialogButtonSizer* l_pcStd = CreateStdDialogButtonSizer(wxOK | wxCANCEL | wxAPPLY);
  if (m_pcButtonRow) {
    m_pcButtonRow->Add(l_pcStd, 0, wxEXPAND);
    l_pcTop->Add(m_pcButtonRow, 0, wxEXPAND);
  } else {
    l_pcTop->Add(l_pcStd, 0, wxEXPAND);
  }
  Bind(wxEVT_BUTTON, &KR_DLG_DeclarationFrame::OnOk, this, wxID_OK);
  Bind(wxEVT_BUTTON, &KR_DLG_DeclarationFrame::OnCancel, this, wxID_CANCEL);
  Bind(wxEVT_BUTTON, &KR_DLG_DeclarationFrame::OnApply, this, wxID_APPLY);
  if (m_pcNotebook) {
    // ChangeSelection sends no page events, so opening on a later page does not trigger the save
    // and reload bound below. An index out of range leaves the first page showing.
    if (p_nFirst >= 0 && static_cast<size_t>(p_nFirst) < m_pcNotebook->GetPageCount())
      m_pcNotebook->ChangeSelection(static_cast<size_t>(p_nFirst));
    m_pcNotebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, &KR_DLG_DeclarationFrame::OnPageChanging, this);
    m_pcNotebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &KR_DLG_DeclarationFrame::OnPageChanged, this);
  }
  SetSizerAndFit(l_pcTop);
  if (m_pcNotebook) Centre();
  // Last step, so that the state Cancel returns to is the one after the loads and the OnEmptyLoad
  // calls.
  KeepTables();
}

KR_DS_Graph* KR_DLG_DeclarationFrame::Graph() const {
  // The document is asked for anew at each call and the graph is not cached, so callers have to
  // handle null each time.
  KR_MDI_Doc* l_pcDoc = KR_Core::Instance()->GetCurrentDoc();
  return l_pcDoc ? l_pcDoc->GetGraph() : nullptr;
}

KR_DS_ColListAttribute* KR_DLG_DeclarationFrame::GetTable(int p_nTable) const {
  KR_DS_Graph* l_pcGraph = Graph();
  // While Build runs, GetTableCount grows with each grid, so a table can be reached only once its
  // grid exists.
  if (!l_pcGraph || p_nTable < 0 || p_nTable >= GetTableCount()) return nullptr;
  const Table& l_rTable = m_vTables[static_cast<size_t>(p_nTable)];
  return l_pcGraph->GetFirstTable(l_rTable.m_sClass, l_rTable.m_sTable);
}

int KR_DLG_DeclarationFrame::CurrentTable() const {
  // The notebook gives -1 when no page is selected, which is why OnAdd and OnDelete check the
  // range.
  return m_pcNotebook ? m_pcNotebook->GetSelection() : 0;
}

void KR_DLG_DeclarationFrame::SetChoiceCell(int p_nTable, int p_nRow, int p_nCol, const wxString& p_sValue) {
  wxGrid* l_pcGrid = GetGrid(p_nTable);
  // The list is built when the editor is made. A name stored later appears in this cell only after
  // the row is loaded again. The grid takes over the editor.
  l_pcGrid->SetCellEditor(p_nRow, p_nCol, new KR_WDG_GridCellChoiceEditor(Choices(p_nTable)));
  l_pcGrid->SetCellValue(p_nRow, p_nCol, p_sValue);
  l_pcGrid->SetCellOverflow(p_nRow, p_nCol, false);
}

void KR_DLG_DeclarationFrame::SetCheckCell(int p_nTable, int p_nRow, int p_nCol) {
  GetGrid(p_nTable)->SetCellEditor(p_nRow, p_nCol, new wxGridCellBoolEditor());
  GetGrid(p_nTable)->SetCellRenderer(p_nRow, p_nCol, new wxGridCellBoolRenderer());
}

bool KR_DLG_DeclarationFrame::LoadData(int p_nTable) {
  KR_DS_ColListAttribute* l_pcTable = GetTable(p_nTable);
  if (!l_pcTable) return false;
  wxGrid* l_pcGrid = GetGrid(p_nTable);
  const std::vector<Column>& l_vColumns = m_vTables[static_cast<size_t>(p_nTable)].m_vColumns;
  const int l_nRows = static_cast<int>(l_pcTable->GetRowCount());
  KR_WDG_GridModel::ResizeRows(l_pcGrid, l_nRows);
  for (int l_nRow = 0; l_nRow < l_nRows; ++l_nRow) {
    // Shading starts with grey: rows 0, 2 and 4 are grey, rows 1 and 3 white.
    const bool l_bGrey = l_nRow % 2 == 0;
    for (size_t l_n = 0; l_n < l_vColumns.size(); ++l_n) {
      const int l_nCol = static_cast<int>(l_n);
      const wxString l_sText = l_pcTable->GetCell(static_cast<unsigned>(l_nRow), static_cast<unsigned>(l_nCol));
      switch (l_vColumns[l_n].m_eKind) {
        // The background itself is the value of a colour cell. The continue skips the shading
        // below, which would overwrite it, and SaveData would then store the shade as the colour.
        // A text that is no colour leaves the background as it was.
        case CELL_COLOUR: {
          wxColour l_cColour(l_sText);
          if (l_cColour.IsOk()) l_pcGrid->SetCellBackgroundColour(l_nRow, l_nCol, l_cColour);
          l_pcGrid->SetReadOnly(l_nRow, l_nCol, true);
          continue;
        }
        // Check cells skip the shading and alignment below too.
        case CELL_CHECK:
          l_pcGrid->SetCellValue(l_nRow, l_nCol, l_sText);
          SetCheckCell(p_nTable, l_nRow, l_nCol);
          continue;
        case CELL_CHOICE:
          SetChoiceCell(p_nTable, l_nRow, l_nCol, l_sText);
          break;
        case CELL_READONLY:
          l_pcGrid->SetReadOnly(l_nRow, l_nCol, true);
          l_pcGrid->SetCellValue(l_nRow, l_nCol, l_sText);
          break;
        case CELL_TEXT:
          l_pcGrid->SetCellValue(l_nRow, l_nCol, l_sText);
          break;
      }
      l_pcGrid->SetCellAlignment(l_nRow, l_nCol, wxALIGN_LEFT, wxALIGN_CENTRE);
      l_pcGrid->SetCellBackgroundColour(l_nRow, l_nCol, l_bGrey ? *wxLIGHT_GREY : *wxWHITE);
    }
  }
  return true;
}

bool KR_DLG_DeclarationFrame::SaveData(int p_nTable) {
  KR_DS_ColListAttribute* l_pcTable = GetTable(p_nTable);
  if (!l_pcTable) return false;
  wxGrid* l_pcGrid = GetGrid(p_nTable);
  // Text in a cell editor that is still open is not yet in the grid's cells, so the editor is
  // closed before they are read. This can run CheckCell and show its message.
  KR_WDG_GridModel::CommitEditor(l_pcGrid);
  const std::vector<Column>& l_vColumns = m_vTables[static_cast<size_t>(p_nTable)].m_vColumns;
  // The old content is copied before Clear, since the result compares the stored table before and
  // after the rewrite.
  std::vector<std::vector<wxString>> l_vBefore(l_pcTable->GetRowCount());
  for (unsigned l_nRow = 0; l_nRow < l_pcTable->GetRowCount(); ++l_nRow)
    for (unsigned l_nCol = 0; l_nCol < l_pcTable->GetColCount(); ++l_nCol)
      l_vBefore[l_nRow].push_back(l_pcTable->GetCell(l_nRow, l_nCol));
  l_pcTable->Clear();
  for (int l_nRow = 0; l_nRow < l_pcGrid->GetNumberRows(); ++l_nRow) {
    const unsigned l_nNew = l_pcTable->AppendEmptyRow();
    for (size_t l_n = 0; l_n < l_vColumns.size(); ++l_n) {
      const int l_nCol = static_cast<int>(l_n);
      // A colour is written by name when wxWidgets knows one, otherwise as CSS text such as
      // rgb(10, 20, 30). The wxColour built in LoadData reads both forms.
      const wxString l_sText =
          l_vColumns[l_n].m_eKind == CELL_COLOUR
              ? l_pcGrid->GetCellBackgroundColour(l_nRow, l_nCol).GetAsString(wxC2S_NAME | wxC2S_CSS_SYNTAX)
              : l_pcGrid->GetCellValue(l_nRow, l_nCol);
      l_pcTable->SetCell(l_nNew, static_cast<unsigned>(l_nCol), l_sText);
    }
  }
  std::vector<std::vector<wxString>> l_vAfter(l_pcTable->GetRowCount());
  for (unsigned l_nRow = 0; l_nRow < l_pcTable->GetRowCount(); ++l_nRow)
    for (unsigned l_nCol = 0; l_nCol < l_pcTable->GetColCount(); ++l_nCol)
      l_vAfter[l_nRow].push_back(l_pcTable->GetCell(l_nRow, l_nCol));
  // Order counts: two swapped rows are a change, while retyping the same text is none.
  return l_vBefore != l_vAfter;
}

void KR_DLG_DeclarationFrame::SaveAll() {
  bool l_bChanged = false;
  // SaveData stands left of the || so that it runs for each table. The other way round, the first
  // changed table would keep the later ones from being saved.
  for (int l_n = 0; l_n < GetTableCount(); ++l_n) l_bChanged = SaveData(l_n) || l_bChanged;
  if (l_bChanged) MarkChanged();
}

void KR_DLG_DeclarationFrame::MarkChanged() {
  if (KR_MDI_Doc* l_pcDoc = KR_Core::Instance()->GetCurrentDoc()) l_pcDoc->Modify(true);
  RefreshTree();
}

void KR_DLG_DeclarationFrame::RefreshTree() {
  KR_DS_Graph* l_pcGraph = Graph();
  KR_WDG_DeclarationTreectrl* l_pcTree = l_pcGraph ? l_pcGraph->CreateDeclarationTree() : nullptr;
  if (!l_pcTree) return;
  if (KR_DS_NetclassTraits::OfGraph(l_pcGraph).m_bColored)
    l_pcTree->UpdateColorSetTree();
  else
    l_pcTree->UpdateOtherTree();
}

void KR_DLG_DeclarationFrame::ShowCheckTip(const wxString& p_sText) {
  m_sLastTip = p_sText;
  KR_WDG_GridModel::ShowTip(m_pcNotebook ? static_cast<wxWindow*>(m_pcNotebook) : this, m_sLastTip);
}

void KR_DLG_DeclarationFrame::LoadAll() {
  for (int l_n = 0; l_n < GetTableCount(); ++l_n) LoadData(l_n);
}

wxArrayString KR_DLG_DeclarationFrame::DeclaredColorSetsOf(KR_DS_Graph* p_pcGraph) {
  wxArrayString l_asNames;
  if (!p_pcGraph) return l_asNames;
  // The order of the tables is the order of the names in the choice lists. A table the net lacks
  // is skipped.
  const std::pair<const wxString*, const wxChar*> l_aTables[] = {
      {&KR_DS_CPN_BASICCOLORSETCLASS, wxT("ColorsetList")},
      {&KR_DS_CPN_STRUCTUREDCOLORSETCLASS, wxT("StructuredColorsetList")},
      {&KR_DS_CPN_ALIASCOLORSETCLASS, wxT("AliasColorsetList")}};
  for (const auto& l_rTable : l_aTables) {
    KR_DS_ColListAttribute* l_pcList = p_pcGraph->GetFirstTable(*l_rTable.first, l_rTable.second);
    if (!l_pcList) continue;
    for (unsigned l_nRow = 0; l_nRow < l_pcList->GetRowCount(); ++l_nRow) l_asNames.Add(l_pcList->GetCell(l_nRow, 0));
  }
  return l_asNames;
}

wxArrayString KR_DLG_DeclarationFrame::TypeChoices(const wxArrayString& p_asColorSets) {
  wxArrayString l_asChoices;
  // The 10 stands for the fixed entries below, headings included. With two declared colour sets
  // the list has 12 entries, and the first set is at index 10.
  l_asChoices.reserve(p_asColorSets.size() + 10);
  for (const wxChar* l_pchEntry : {wxT("----Basic types----"), wxT("string"), wxT("int"), wxT("bool"), wxT("enum"),
                                   wxT("index"), wxT("----Structured types----"), wxT("product"), wxT("union"),
                                   wxT("----User-defined color sets----")})
    l_asChoices.Add(l_pchEntry);
  for (const wxString& l_sSet : p_asColorSets) l_asChoices.Add(l_sSet);
  return l_asChoices;
}

void KR_DLG_DeclarationFrame::DeleteSelectedRows(wxGrid* p_pcGrid) {
  if (p_pcGrid->GetNumberRows() == 0 || !p_pcGrid->IsSelection()) return;
  wxGridUpdateLocker l_cLock(p_pcGrid);
  // The index moves on only past a row that stays, because a deletion pulls the next row up. With
  // rows 1 and 2 of four selected, row 1 goes, old row 2 becomes row 1 and goes too, then old row
  // 3 is kept at index 1.
  for (int l_nRow = 0; l_nRow < p_pcGrid->GetNumberRows();) {
    if (p_pcGrid->IsInSelection(l_nRow, 0))
      p_pcGrid->DeleteRows(l_nRow, 1);
    else
      ++l_nRow;
  }
}

bool KR_DLG_DeclarationFrame::RefuseSeparator(const wxString& p_sText, const wxString& p_sCaption) {
  for (const wxChar* l_pchSeparator : s_apchSeparators)
    if (p_sText == l_pchSeparator) {
      KR_MESSAGEBOX(wxT("Please select data type"), p_sCaption, wxOK | wxICON_ERROR);
      return true;
    }
  return false;
}

void KR_DLG_DeclarationFrame::UpdateMarkings() {
  // The notice stays up until the method returns, so it must remain a named local.
  wxBusyInfo l_cBusy(wxT("Please wait, updating marking..."), this);
  KR_CPN_SyntaxChecking l_cCheck;
  l_cCheck.SetGraph(Graph());
  // If the check cannot initialize, for example on declarations it does not accept, this method
  // does not start the marking update.
  if (l_cCheck.Initialize()) l_cCheck.UpdateNetMarking();
}

int KR_DLG_DeclarationFrame::TableOf(wxObject* p_pcGrid) const {
  // Maps the sender of a grid event to its table; -1 means the sender is none of these grids.
  for (size_t l_n = 0; l_n < m_vGrids.size(); ++l_n)
    if (m_vGrids[l_n] == p_pcGrid) return static_cast<int>(l_n);
  return -1;
}

namespace {

// Stands in for the services while it lives and passes what it does not take on.
class ServicesStandIn : public KR_UserServices {
 public:
  ServicesStandIn() : m_pcPrevious(KR_UserServices::Install(this)) {}
  ~ServicesStandIn() override { KR_UserServices::Install(m_pcPrevious); }

 protected:
  int PassOn(const wxString& p_sMessage, const wxString& p_sCaption, long p_nStyle, wxWindow* p_pcParent, int p_nX,
             int p_nY) {
    // The qualified call runs the base class's own box. A plain MessageBox call would come back to
    // the override of the derived class and recurse.
    return m_pcPrevious ? m_pcPrevious->MessageBox(p_sMessage, p_sCaption, p_nStyle, p_pcParent, p_nX, p_nY)
                        : KR_UserServices::MessageBox(p_sMessage, p_sCaption, p_nStyle, p_pcParent, p_nX, p_nY);
  }

 private:
  KR_UserServices* m_pcPrevious;
};

// While the loader runs: counts its boxes and passes them on, or, for a check whose findings
// are not the user's to read, answers them unshown.
class BoxWatch : public ServicesStandIn {
 public:
  explicit BoxWatch(bool p_bQuiet) : m_bQuiet(p_bQuiet) {}
  int MessageBox(const wxString& p_sMessage, const wxString& p_sCaption, long p_nStyle, wxWindow* p_pcParent,
                 int p_nX, int p_nY) override {
    ++m_nShown;
    // Quiet mode answers wxOK to questions as well; the box is still counted.
    if (m_bQuiet) return wxOK;
    return PassOn(p_sMessage, p_sCaption, p_nStyle, p_pcParent, p_nX, p_nY);
  }
  int GetShown() const { return m_nShown; }

 private:
  bool m_bQuiet;
  int m_nShown = 0;
};

// While OK stores and checks: a box that only tells, with a caption and text shown once
// already, is not shown again. The check of a cell whose editor the store closes and the loader
// then refuse the same text: one refusal, one box.
class OneBoxEach : public ServicesStandIn {
 public:
  int MessageBox(const wxString& p_sMessage, const wxString& p_sCaption, long p_nStyle, wxWindow* p_pcParent,
                 int p_nX, int p_nY) override {
    // A box with a choice needs a fresh answer each time, so it is passed on even when repeated.
    const bool l_bAsks = (p_nStyle & (wxYES_NO | wxCANCEL)) != 0;
    // insert reports false in second when the same caption and text are already in the set.
    if (!l_bAsks && !m_sShown.insert(p_sCaption + wxT("\n") + p_sMessage).second) return wxOK;
    return PassOn(p_sMessage, p_sCaption, p_nStyle, p_pcParent, p_nX, p_nY);
  }

 private:
  std::set<wxString> m_sShown;
};

}  // namespace

void KR_DLG_DeclarationFrame::OnOk(wxCommandEvent&) {
  if (!CanClose()) return;
  bool l_bRefused = false;
  {
    OneBoxEach l_cOnce;
    SaveAll();
    // The loader reads the stored tables, so SaveAll must come first. Dialogs that do not ask for
    // the check skip it and are never refused here.
    l_bRefused = ChecksAtOk() && !DeclarationsLoad(false);
  }
  if (l_bRefused) {
    // The loader has said what it refuses. Declarations that loaded before the dialog stay as
    // they were, and the grids keep the text to mend. When they did not load before either,
    // the fault is not this dialog's: refusing would leave no dialog in which to mend it.
    const std::vector<std::vector<std::vector<wxString>>> l_vTyped = TableCells();
    WriteTableCells(m_vKeptCells);
    if (DeclarationsLoad(true)) {
      // The tree showed what the save stored; the document is as it was.
      RefreshTree();
      // The tables already hold the kept cells here, so this call finds no difference and does not
      // refresh the tree. What it adds is the document's modified state.
      RestoreKeptTables();
      return;
    }
    // The kept declarations fail as well, so the user's text is stored again and OK goes on as
    // after a passed check.
    WriteTableCells(l_vTyped);
  }
  // Runs on the tables just stored and before the dialog closes; a derived dialog can recompute
  // here what depends on them.
  AfterOk();
  RefreshTree();
  // OK marks the document modified even when no cell changed, unlike SaveAll.
  if (KR_MDI_Doc* l_pcDoc = KR_Core::Instance()->GetCurrentDoc()) l_pcDoc->Modify(true);
  EndModal(wxID_OK);
}

void KR_DLG_DeclarationFrame::OnCancel(wxCommandEvent&) {
  // Needed because page changes and saves write to the net while the dialog is open. After an
  // Apply it goes back to the applied state, not to the one at opening.
  RestoreKeptTables();
  EndModal(wxID_CANCEL);
}

void KR_DLG_DeclarationFrame::OnApply(wxCommandEvent&) { ApplyTables(); }

void KR_DLG_DeclarationFrame::ApplyTables() {
  SaveAll();
  // The reload rebuilds the choice lists from what was just stored, so a name added in one table
  // can be chosen in another.
  LoadAll();
  KeepTables();
}

std::vector<std::vector<std::vector<wxString>>> KR_DLG_DeclarationFrame::TableCells() const {
  // There is one entry per table, even for a missing one, so two copies can be compared and
  // written back by index.
  std::vector<std::vector<std::vector<wxString>>> l_vCells(static_cast<size_t>(GetTableCount()));
  for (int l_n = 0; l_n < GetTableCount(); ++l_n)
    if (KR_DS_ColListAttribute* l_pcTable = GetTable(l_n)) {
      auto& l_rRows = l_vCells[static_cast<size_t>(l_n)];
      for (unsigned l_nRow = 0; l_nRow < l_pcTable->GetRowCount(); ++l_nRow) {
        l_rRows.emplace_back();
        for (unsigned l_nCol = 0; l_nCol < l_pcTable->GetColCount(); ++l_nCol)
          l_rRows.back().push_back(l_pcTable->GetCell(l_nRow, l_nCol));
      }
    }
  return l_vCells;
}

void KR_DLG_DeclarationFrame::WriteTableCells(const std::vector<std::vector<std::vector<wxString>>>& p_vCells) {
  for (int l_n = 0; l_n < GetTableCount() && static_cast<size_t>(l_n) < p_vCells.size(); ++l_n) {
    KR_DS_ColListAttribute* l_pcTable = GetTable(l_n);
    if (!l_pcTable) continue;
    // Replaces the whole content. Neither the tree nor the modified state is touched, which is
    // left to the callers.
    l_pcTable->Clear();
    for (const std::vector<wxString>& l_rRow : p_vCells[static_cast<size_t>(l_n)]) {
      const unsigned l_nRow = l_pcTable->AppendEmptyRow();
      for (size_t l_nCol = 0; l_nCol < l_rRow.size(); ++l_nCol)
        l_pcTable->SetCell(l_nRow, static_cast<unsigned>(l_nCol), l_rRow[l_nCol]);
    }
  }
}

void KR_DLG_DeclarationFrame::KeepTables() {
  m_vKeptCells = TableCells();
  KR_MDI_Doc* l_pcDoc = KR_Core::Instance()->GetCurrentDoc();
  // Without a document the kept state is "not modified".
  m_bKeptModified = l_pcDoc && l_pcDoc->IsModified();
}

void KR_DLG_DeclarationFrame::RestoreKeptTables() {
  // Tables and tree are left alone when nothing differs, but the modified state is put back in
  // either case.
  if (TableCells() != m_vKeptCells) {
    WriteTableCells(m_vKeptCells);
    RefreshTree();
  }
  if (KR_MDI_Doc* l_pcDoc = KR_Core::Instance()->GetCurrentDoc()) l_pcDoc->Modify(m_bKeptModified);
}


bool KR_DLG_DeclarationFrame::DeclarationsLoad(bool p_bQuiet) {
  KR_DS_Graph* l_pcGraph = Graph();
  if (!l_pcGraph) return false;
  // The log target created below writes into this vector through a pointer, so it is declared
  // outside the block and outlives that target.
  std::vector<wxString> l_vLogged;
  bool l_bLoaded = false;
  int l_nBoxes = 0;
  {
    // The box counter and the log target are in place before the loader is created. Both end with
    // the block, so the message below is neither counted nor collected.
    BoxWatch l_cBoxes(p_bQuiet);
    wxLogChain l_cChain(new KR_ErrorLines(&l_vLogged));
    KR_CPN_ValueAssign l_cLoader;
    l_cLoader.SetGraph(l_pcGraph);
    KR_CPN_ColorSetClass l_cSets;
    l_bLoaded = l_cLoader.InitializeColorset(l_cSets, true);
    // Read inside the block, because the counter does not outlive it.
    l_nBoxes = l_cBoxes.GetShown();
  }
  // Some refusals the loader only logs: the user is told all the same.
  if (!l_bLoaded && !p_bQuiet && l_nBoxes == 0) {
    wxString l_sLines;
    for (const wxString& l_sLine : l_vLogged) l_sLines << wxT("\n") << KR_WithoutSourcePlaces(l_sLine).Strip(wxString::both);
    KR_MESSAGEBOX(wxT("The declarations do not load:") + l_sLines, GetTitle(), wxOK | wxICON_ERROR, this);
  }
  return l_bLoaded;
}

void KR_DLG_DeclarationFrame::OnAdd(wxCommandEvent&) {
  const int l_nTable = CurrentTable();
  if (l_nTable < 0 || l_nTable >= GetTableCount()) return;
  wxGrid* l_pcGrid = GetGrid(l_nTable);
  l_pcGrid->AppendRows(1);
  // The new row has none of the editors or shading that LoadData sets, so NewRow has to supply
  // what the cells need.
  NewRow(l_nTable, l_pcGrid->GetNumberRows() - 1);
}

void KR_DLG_DeclarationFrame::OnDelete(wxCommandEvent&) {
  const int l_nTable = CurrentTable();
  if (l_nTable < 0 || l_nTable >= GetTableCount()) return;
  // Removes rows from the grid only; the table follows at the next save, so a Cancel before that
  // has nothing to undo for them.
  DeleteSelectedRows(GetGrid(l_nTable));
}

void KR_DLG_DeclarationFrame::OnCheck(wxCommandEvent&) { CheckTables(); }

bool KR_DLG_DeclarationFrame::CheckTables() {
  // Reads the stored tables: an edit still only in the grid is not checked unless a derived dialog
  // stores it first. On a refusal the loader's messages take the place of the tip.
  if (!DeclarationsLoad(false)) return false;
  ShowCheckTip(m_sCheckSubject + wxT(" is correct."));
  return true;
}

void KR_DLG_DeclarationFrame::OnCellChanged(wxGridEvent& p_cEvent) {
  const int l_nTable = TableOf(p_cEvent.GetEventObject());
  // The test for -1 comes first, so CheckCell is not called without a valid table.
  if (l_nTable < 0 || CheckCell(l_nTable, p_cEvent.GetRow(), p_cEvent.GetCol())) p_cEvent.Skip();
}

void KR_DLG_DeclarationFrame::OnLeftClick(wxGridEvent& p_cEvent) {
  const int l_nTable = TableOf(p_cEvent.GetEventObject());
  // The derived dialog acts first; the Skip below then lets the grid do its own handling of the
  // click.
  if (l_nTable >= 0) OnCellClick(l_nTable, p_cEvent.GetRow(), p_cEvent.GetCol());
  p_cEvent.Skip();
}

void KR_DLG_DeclarationFrame::OnPageChanging(wxBookCtrlEvent& p_cEvent) {
  // Stores the tables before the page changes, since the choice lists of the next page are built
  // from stored tables. KeepTables is not called, so Cancel still undoes this save.
  SaveAll();
  p_cEvent.Skip();
}

void KR_DLG_DeclarationFrame::OnPageChanged(wxBookCtrlEvent& p_cEvent) {
  // Reloads the grids so that their choice cells list the names the other page has just stored.
  LoadAll();
  p_cEvent.Skip();
}
