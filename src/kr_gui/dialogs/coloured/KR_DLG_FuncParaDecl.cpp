/*
 * Edits the parameter text of one function as a grid with the name in column 0 and the type in
 * column 1. The constructor builds the grid and fills it through LoadData, which splits the text
 * into type and name tokens and swaps them into grid order. OK closes the dialog only after
 * CheckParaSyntax has committed the open editor and passed every row. The opener then reads the
 * cells with GetParameters and turns them back into text with JoinParameters, so the dialog itself
 * stores nothing.
 */
#include "kr_gui/dialogs/coloured/KR_DLG_FuncParaDecl.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/tokenzr.h>

#include "kr_core/KR_Core.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/extensions/colpn/binding/KR_CPN_ColorProcessing.h"
#include "kr_gui/dialogs/KR_DLG_DeclarationFrame.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/widgets/KR_WDG_GridCellChoiceEditor.h"
#include "kr_gui/widgets/dialogs/KR_WDG_GridModel.h"

KR_DLG_FuncParaDecl::KR_DLG_FuncParaDecl(const wxString& p_sFunction, const wxString& p_sParameters,
                                         wxWindow* p_pcParent, const wxString& p_sTitle, long p_nStyle)
    : wxDialog(p_pcParent, wxID_ANY, p_sTitle, wxPoint(120, 120), wxSize(1500, 400),
               p_nStyle | wxSTAY_ON_TOP | wxMAXIMIZE_BOX | wxRESIZE_BORDER),
      m_sFunction(p_sFunction),
      m_sParameters(p_sParameters) {
  auto* l_pcTop = new wxBoxSizer(wxVERTICAL);
  m_pcGrid = KR_WDG_GridModel::NewGrid(this, ID_GRID, {{wxT("Name"), 100}, {wxT("Type"), 100}});
  m_pcGrid->SetWindowStyleFlag(m_pcGrid->GetWindowStyleFlag() | wxSUNKEN_BORDER);
  m_pcGrid->SetInitialSize(wxSize(700, 300));
  m_pcGrid->SetDefaultColSize(220);
  LoadData();
  KR_AutoSizeRowLabelSize(m_pcGrid);
  auto* l_pcGridRow = new wxBoxSizer(wxHORIZONTAL);
  l_pcGridRow->Add(m_pcGrid, 1, wxEXPAND | wxALL, 2);
  l_pcTop->Add(l_pcGridRow, 1, wxEXPAND | wxALL, 5);

  auto* l_pcButtons = new wxBoxSizer(wxHORIZONTAL);
  auto* l_pcActions = new wxBoxSizer(wxHORIZONTAL);
  l_pcActions->Add(new wxButton(this, ID_ADD, wxT("Add parameter")), 1, wxLEFT | wxRIGHT | wxTOP, 5);
  l_pcActions->Add(new wxButton(this, ID_DELETE, wxT("Delete parameter")), 1, wxLEFT | wxRIGHT | wxTOP, 5);
  l_pcButtons->Add(l_pcActions, 1, wxEXPAND);
  l_pcButtons->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND);
  l_pcTop->Add(l_pcButtons, 0, wxEXPAND);

  // Neither handler skips its event, so wxDialog's own OK and Cancel handling does not run as well
  // and OK cannot get past CheckParaSyntax.
  Bind(wxEVT_BUTTON, &KR_DLG_FuncParaDecl::OnDlgOk, this, wxID_OK);
  Bind(wxEVT_BUTTON, &KR_DLG_FuncParaDecl::OnDlgCancel, this, wxID_CANCEL);
  Bind(wxEVT_BUTTON, &KR_DLG_FuncParaDecl::OnAddColorSet, this, ID_ADD);
  Bind(wxEVT_BUTTON, &KR_DLG_FuncParaDecl::OnDeleteColorSet, this, ID_DELETE);
  m_pcGrid->Bind(wxEVT_GRID_CELL_CHANGED, &KR_DLG_FuncParaDecl::OnGridCellValueChanged, this);
  // The fit replaces the 1500 by 400 passed to wxDialog with the size the sizers ask for.
  SetSizerAndFit(l_pcTop);
}

// Reads the colour sets of the current document anew on each call; without a document the list is
// built from a null graph.
void KR_DLG_FuncParaDecl::InitializeChoice() {
  KR_MDI_Doc* l_pcDoc = KR_Core::Instance()->GetCurrentDoc();
  m_asChoices = KR_DLG_DeclarationFrame::TypeChoices(
      KR_DLG_DeclarationFrame::DeclaredColorSetsOf(l_pcDoc ? l_pcDoc->GetGraph() : nullptr));
}

void KR_DLG_FuncParaDecl::LoadData() {
  std::vector<wxString> l_vTokens;
  KR_CPN_ColorProcessing l_cSplit;
  const bool l_bRead = l_cSplit.ProcessingParameter(m_sFunction, m_sParameters, l_vTokens);
  // Emptied before the result of the split is looked at, so a refused text cannot leave old rows
  // behind.
  KR_WDG_GridModel::ResizeRows(m_pcGrid, 0);
  if (!l_bRead) return;
  // Two tokens make a row: int, x, string, y give 4 / 2 = 2 rows, and row 1 takes its name from
  // token 3 (y) and its type from token 2 (string). The division drops a last token without a
  // partner.
  const int l_nRows = static_cast<int>(l_vTokens.size() / 2);
  if (l_nRows > 0) m_pcGrid->AppendRows(l_nRows);
  InitializeChoice();
  for (int l_nRow = 0; l_nRow < l_nRows; ++l_nRow) {
    m_pcGrid->SetCellValue(l_nRow, 0, l_vTokens[2 * l_nRow + 1]);
    // The grid takes over the editor passed to it, so each cell needs a new one.
    m_pcGrid->SetCellEditor(l_nRow, 1, new KR_WDG_GridCellChoiceEditor(m_asChoices));
    m_pcGrid->SetCellValue(l_nRow, 1, l_vTokens[2 * l_nRow]);
    for (int l_nCol = 0; l_nCol < 2; ++l_nCol) m_pcGrid->SetCellAlignment(l_nRow, l_nCol, wxALIGN_LEFT, wxALIGN_CENTRE);
    KR_WDG_GridModel::ShadeRow(m_pcGrid, l_nRow, l_nRow % 2 == 0);
  }
}

// Reads the cells only; text in an editor that is still open is missing unless CommitEditor ran
// before, as it does on the way through OK. The rows live in the grid, so call this before the
// dialog is destroyed.
std::vector<wxString> KR_DLG_FuncParaDecl::GetParameters() const {
  std::vector<wxString> l_v;
  for (int l_nRow = 0; l_nRow < m_pcGrid->GetNumberRows(); ++l_nRow) {
    l_v.push_back(m_pcGrid->GetCellValue(l_nRow, 0));
    l_v.push_back(m_pcGrid->GetCellValue(l_nRow, 1));
  }
  return l_v;
}

// Swaps each pair back into the order of the declaration: x, int, y, string becomes "int x,string
// y".
wxString KR_DLG_FuncParaDecl::JoinParameters(const std::vector<wxString>& p_vNamesAndTypes) {
  wxString l_sText;
  // Comparing l_n + 1 with the size keeps an empty vector out of the loop and leaves out a last
  // entry without a partner.
  for (size_t l_n = 0; l_n + 1 < p_vNamesAndTypes.size(); l_n += 2) {
    if (l_n > 0) l_sText << wxT(",");
    l_sText << p_vNamesAndTypes[l_n + 1] << wxT(" ") << p_vNamesAndTypes[l_n];
  }
  return l_sText;
}

std::vector<wxString> KR_DLG_FuncParaDecl::SplitParameters(const wxString& p_sParameters) {
  std::vector<wxString> l_v;
  // In this mode a run of separators counts as one and yields no empty token: "int x, string y"
  // gives int, x, string, y. Nothing checks that the tokens form pairs.
  wxStringTokenizer l_cTokens(p_sParameters, wxT(" \t\r\n,"), wxTOKEN_STRTOK);
  while (l_cTokens.HasMoreTokens()) l_v.push_back(l_cTokens.GetNextToken());
  return l_v;
}

// Stops at the first row that fails, so one message is shown at a time; a grid without rows
// passes.
bool KR_DLG_FuncParaDecl::CheckParaSyntax() {
  KR_WDG_GridModel::CommitEditor(m_pcGrid);
  KR_CPN_ColorProcessing l_cCheck;
  for (int l_nRow = 0; l_nRow < m_pcGrid->GetNumberRows(); ++l_nRow) {
    wxString l_sMessage;
    if (!l_cCheck.ProcessingIdentifier(m_pcGrid->GetCellValue(l_nRow, 0), l_sMessage)) {
      KR_MESSAGEBOX(m_sFunction + l_sMessage + wxT("in the function definition"), wxT("Function definition checking"),
                    wxOK | wxICON_ERROR);
      return false;
    }
    // A true result from RefuseSeparator means the type was refused.
    if (KR_DLG_DeclarationFrame::RefuseSeparator(m_pcGrid->GetCellValue(l_nRow, 1),
                                                 wxT("Function Parameter Definition checking")))
      return false;
  }
  return true;
}

void KR_DLG_FuncParaDecl::OnAddColorSet(wxCommandEvent&) {
  m_pcGrid->AppendRows(1);
  const int l_nRow = m_pcGrid->GetNumberRows() - 1;
  // Fetched again because LoadData leaves before this step when the split refuses the text.
  InitializeChoice();
  m_pcGrid->SetCellEditor(l_nRow, 1, new KR_WDG_GridCellChoiceEditor(m_asChoices));
  m_pcGrid->SetCellOverflow(l_nRow, 1, false);
  m_pcGrid->SetCellValue(l_nRow, 1, wxT("string"));
}

void KR_DLG_FuncParaDecl::OnDeleteColorSet(wxCommandEvent&) { KR_DLG_DeclarationFrame::DeleteSelectedRows(m_pcGrid); }

// Tests the type of the changed row whichever column was edited. The answer is dropped, so the
// value stays in the cell; CheckParaSyntax repeats the test and holds OK back.
void KR_DLG_FuncParaDecl::OnGridCellValueChanged(wxGridEvent& p_cEvent) {
  KR_DLG_DeclarationFrame::RefuseSeparator(m_pcGrid->GetCellValue(p_cEvent.GetRow(), 1), wxT("Variable checking"));
  p_cEvent.Skip();
}

void KR_DLG_FuncParaDecl::OnDlgOk(wxCommandEvent&) {
  if (!CheckParaSyntax()) return;
  if (!Validate() || !TransferDataFromWindow()) return;
  Close(wxID_OK);
}

void KR_DLG_FuncParaDecl::OnDlgCancel(wxCommandEvent&) { Close(wxID_CANCEL); }

// Hides wxWindow::Close(bool) inside this class: Close(true) would arrive here as result 1.
void KR_DLG_FuncParaDecl::Close(int p_nResult) { KR_WDG_GridModel::CloseDialog(this, p_nResult); }
