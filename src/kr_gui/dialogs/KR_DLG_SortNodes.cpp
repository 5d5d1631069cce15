/*
 * Shows the elements of one class as rows and turns the user's choices into a sort of the net.
 * Each row carries a pointer to its element, so moving rows changes only the list until OK or
 * Apply runs DoApply. The hand-order flag links the two halves: moving a row sets it, DoApply uses
 * it up by renumbering before it sorts, and choosing another class drops it. Without any sortable
 * class the list and radio boxes are never created, and the methods that need them return early.
 */
#include "kr_gui/dialogs/KR_DLG_SortNodes.h"

#include <wx/listctrl.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_Data.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/tools/KR_DS_SortNodes.h"
#include "kr_gui/dialogs/KR_DLG_CheckNet.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"

namespace {
// Only the class box needs a fixed id, because it is the only radio box with an event table entry;
// key and direction are simply read when the order is applied.
enum { ID_CLASS_BOX = 1 };
}

wxBEGIN_EVENT_TABLE(KR_DLG_SortNodes, wxDialog)
  EVT_BUTTON(wxID_OK, KR_DLG_SortNodes::OnDlgOk)
  EVT_BUTTON(wxID_APPLY, KR_DLG_SortNodes::OnDlgApply)
  EVT_BUTTON(wxID_CLOSE, KR_DLG_SortNodes::OnDlgClose)
  EVT_RADIOBOX(ID_CLASS_BOX, KR_DLG_SortNodes::OnRadio)
wxEND_EVENT_TABLE()

KR_DLG_SortNodes::KR_DLG_SortNodes(KR_DS_Graph* p_pcGraph, wxWindow* p_pcParent,
                                   const wxString& p_sTitle)
    : wxDialog(p_pcParent, wxID_ANY, p_sTitle, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxSTAY_ON_TOP | wxRESIZE_BORDER),
      m_pcGraph(p_pcGraph) {
  auto* l_pcTop = new wxBoxSizer(wxVERTICAL);
  const std::vector<wxString> l_vClasses = KR_DS_SortNodes(m_pcGraph).GetClasses();
  // In this case the control pointers stay null, and that is what the later checks of m_pcClassBox
  // and m_pcList test for.
  if (l_vClasses.empty()) {
    l_pcTop->Add(new wxStaticText(this, wxID_ANY, wxT("No nodes with IDs!")), 0, wxALL, 5);
  } else {
    auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
    auto* l_pcLeft = new wxBoxSizer(wxVERTICAL);
    wxArrayString l_asClasses;
    for (const wxString& l_sClass : l_vClasses) l_asClasses.Add(l_sClass);
    m_pcClassBox = new wxRadioBox(this, ID_CLASS_BOX, wxT("Elements"), wxDefaultPosition,
                                  wxDefaultSize, l_asClasses, 1, wxRA_SPECIFY_COLS);
    const wxString l_asKeys[] = {wxT("Name"), wxT("ID"), wxT("Manual")};
    m_pcKeyBox = new wxRadioBox(this, wxID_ANY, wxT("Sort by"), wxDefaultPosition, wxDefaultSize,
                                3, l_asKeys, 1, wxRA_SPECIFY_COLS);
    const wxString l_asDirections[] = {wxT("Ascending"), wxT("Descending")};
    m_pcDirectionBox = new wxRadioBox(this, wxID_ANY, wxT("Direction"), wxDefaultPosition,
                                      wxDefaultSize, 2, l_asDirections, 1, wxRA_SPECIFY_COLS);
    l_pcLeft->Add(m_pcClassBox, 0, wxALL | wxEXPAND, 5);
    l_pcLeft->Add(m_pcKeyBox, 0, wxALL | wxEXPAND, 5);
    l_pcLeft->Add(m_pcDirectionBox, 0, wxALL | wxEXPAND, 5);
    m_pcList = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(200, 200),
                              wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
    l_pcRow->Add(l_pcLeft, 0, wxALL, 5);
    l_pcRow->Add(m_pcList, 1, wxALL | wxEXPAND, 5);
    l_pcTop->Add(l_pcRow, 1, wxEXPAND);
  }
  l_pcTop->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL | wxAPPLY), 0, wxALL | wxEXPAND, 5);
  if (m_pcClassBox) {
    LoadData(SelectedClass());
    // Mouse and key events do not propagate to the parent window, so an entry in the dialog's
    // event table would not receive them from the list; the handlers are bound on the list itself.
    m_pcList->Bind(wxEVT_LIST_BEGIN_DRAG, &KR_DLG_SortNodes::OnBeginDrag, this);
    m_pcList->Bind(wxEVT_LEFT_UP, &KR_DLG_SortNodes::OnLeftUp, this);
    m_pcList->Bind(wxEVT_MOTION, &KR_DLG_SortNodes::OnMotion, this);
    m_pcList->Bind(wxEVT_LIST_ITEM_SELECTED, &KR_DLG_SortNodes::OnSelected, this);
    m_pcList->Bind(wxEVT_KEY_UP, &KR_DLG_SortNodes::OnKeyUp, this);
    m_pcList->Bind(wxEVT_KEY_DOWN, &KR_DLG_SortNodes::OnKeyDown, this);
  }
  SetSizerAndFit(l_pcTop);
  Centre(wxBOTH);
}

KR_DLG_SortNodes::~KR_DLG_SortNodes() = default;

wxString KR_DLG_SortNodes::SelectedClass() const {
  return m_pcClassBox ? m_pcClassBox->GetStringSelection() : wxString();
}

void KR_DLG_SortNodes::LoadData(const wxString& p_sClass) {
  if (!m_pcList) return;
  // ClearAll removes the columns as well as the rows, so the column has to be inserted again
  // before any row.
  m_pcList->ClearAll();
  m_pcList->InsertColumn(0, p_sClass, wxLIST_FORMAT_LEFT, 195);
  long l_nRow = 0;
  for (KR_Data* l_pcElement : KR_DS_SortNodes(m_pcGraph).GetElements(p_sClass)) {
    // The name is looked up by attribute type first, then by the attribute called "Name". An
    // element with neither still gets a row with empty text, so a hand order covers it too.
    KR_DS_Attribute* l_pcName = l_pcElement->GetFirstAttributeByType(KR_ATTRIBUTE_NAME);
    if (!l_pcName) l_pcName = l_pcElement->GetAttribute(wxT("Name"));
    // InsertItem returns the row it used, and the addition makes l_nRow the next free one: the
    // first insert returns 0, l_nRow becomes 1, and the pointer is stored on row 1 - 1 = 0.
    l_nRow = m_pcList->InsertItem(l_nRow, l_pcName ? l_pcName->GetValueString() : wxString()) + 1;
    m_pcList->SetItemPtrData(l_nRow - 1, reinterpret_cast<wxUIntPtr>(l_pcElement));
  }
}

void KR_DLG_SortNodes::DoApply() {
  if (!m_pcClassBox) return;
  KR_DS_SortNodes l_cSort(m_pcGraph);
  // An order that comes out as it was, as a second sort by the same key, changes nothing.
  const std::vector<KR_Data*> l_vBefore = l_cSort.GetElements(SelectedClass());
  // Ids are compared as well as the order, because renumbering by hand order can change ids even
  // where the final element order equals the old one.
  const std::vector<wxString> l_vIdsBefore = KR_DLG_CheckNet::IdNumbers(m_pcGraph);
  // The rows are read from top to bottom and their elements are numbered in that sequence before
  // the sort below. Clearing the flag afterwards keeps a second Apply from renumbering again
  // without a new move.
  if (m_bHandOrder) {
    std::vector<KR_Data*> l_vRows;
    for (long l_nRow = 0; l_nRow < m_pcList->GetItemCount(); ++l_nRow)
      l_vRows.push_back(reinterpret_cast<KR_Data*>(m_pcList->GetItemData(l_nRow)));
    l_cSort.ApplyHandOrder(SelectedClass(), l_vRows);
    m_bHandOrder = false;
  }
  // Index 1 of the direction box is "Descending".
  Sort(SelectedClass(), m_pcKeyBox->GetStringSelection(), m_pcDirectionBox->GetSelection() == 1);
  if (l_cSort.GetElements(SelectedClass()) != l_vBefore || KR_DLG_CheckNet::IdNumbers(m_pcGraph) != l_vIdsBefore)
    if (KR_MDI_Doc* l_pcDoc = KR_MDI_Doc::FindDocument(m_pcGraph)) l_pcDoc->Modify(true);
}

bool KR_DLG_SortNodes::Sort(const wxString& p_sClass, const wxString& p_sKey, bool p_bDescending) {
  KR_DS_SortNodes l_cSort(m_pcGraph);
  if (l_cSort.Sort(p_sClass, p_sKey, p_bDescending)) return true;
  // The sorter is local to this call, so its error text is copied into the dialog before it is
  // destroyed.
  SetLastError(l_cSort.GetLastError());
  return false;
}

// Works through copies of the first row's text, pointer and state, since that row is overwritten
// before the second one is filled. Equal or out-of-range indices and a null list leave everything
// as it was. Only column 0 is exchanged, which is the one column LoadData creates.
void KR_DLG_SortNodes::swap(wxListCtrl* p_pcList, long p_nFirst, long p_nSecond) {
  if (!p_pcList || p_nFirst == p_nSecond) return;
  const long l_nCount = p_pcList->GetItemCount();
  if (p_nFirst < 0 || p_nSecond < 0 || p_nFirst >= l_nCount || p_nSecond >= l_nCount) return;
  const int l_nMask = wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED;
  const wxString l_sFirst = p_pcList->GetItemText(p_nFirst);
  const wxUIntPtr l_nFirstData = p_pcList->GetItemData(p_nFirst);
  const int l_nFirstState = p_pcList->GetItemState(p_nFirst, l_nMask);
  p_pcList->SetItemText(p_nFirst, p_pcList->GetItemText(p_nSecond));
  p_pcList->SetItemPtrData(p_nFirst, p_pcList->GetItemData(p_nSecond));
  p_pcList->SetItemState(p_nFirst, p_pcList->GetItemState(p_nSecond, l_nMask), l_nMask);
  p_pcList->SetItemText(p_nSecond, l_sFirst);
  p_pcList->SetItemPtrData(p_nSecond, l_nFirstData);
  p_pcList->SetItemState(p_nSecond, l_nFirstState, l_nMask);
}

bool KR_DLG_SortNodes::MoveSelected(bool p_bUp) {
  if (!m_pcList) return false;
  // Starting at -1 makes the search include row 0.
  const long l_nSelected = m_pcList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  if (l_nSelected < 0) return false;
  const long l_nOther = p_bUp ? l_nSelected - 1 : l_nSelected + 1;
  // The ends are tested before the flag and the key box are touched, so a refused move does not
  // turn the list into a hand order.
  if (l_nOther < 0 || l_nOther >= m_pcList->GetItemCount()) return false;
  m_bHandOrder = true;
  // The hand order becomes the id numbering on Apply, so "ID" is the key that matches it. Setting
  // the selection from code sends no radio event.
  m_pcKeyBox->SetStringSelection(wxT("ID"));
  // With rows A, B, C and C selected, moving up exchanges rows 1 and 2, giving A, C, B with the
  // selection on row 1.
  swap(m_pcList, l_nOther, l_nSelected);
  m_pcList->SetItemState(l_nOther, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  return true;
}

void KR_DLG_SortNodes::DragRow(long p_nFrom, long p_nTo) {
  if (!m_pcList || p_nFrom < 0 || p_nTo < 0 || p_nTo >= m_pcList->GetItemCount()) return;
  m_bHandOrder = true;
  m_pcKeyBox->SetStringSelection(wxT("Manual"));
  // Neighbour swaps shift the rows in between instead of exchanging the two ends: moving row 0 to
  // 2 in A, B, C gives B, A, C and then B, C, A. At most one of the two loops runs, depending on
  // the direction.
  for (long l_nRow = p_nFrom; l_nRow < p_nTo; ++l_nRow) swap(m_pcList, l_nRow, l_nRow + 1);
  for (long l_nRow = p_nFrom; l_nRow > p_nTo; --l_nRow) swap(m_pcList, l_nRow, l_nRow - 1);
}

void KR_DLG_SortNodes::OnDlgOk(wxCommandEvent&) {
  if (!Validate() || !TransferDataFromWindow()) return;
  DoApply();
  if (IsModal())
    EndModal(wxID_OK);
  else {
    SetReturnCode(wxID_OK);
    Show(false);
  }
}

void KR_DLG_SortNodes::OnDlgApply(wxCommandEvent&) {
  if (!Validate() || !TransferDataFromWindow()) return;
  DoApply();
  // The list is filled again so that its rows show the order the sort produced.
  LoadData(SelectedClass());
}

void KR_DLG_SortNodes::OnDlgClose(wxCommandEvent&) {
  SetReturnCode(wxID_CANCEL);
  Show(false);
}

void KR_DLG_SortNodes::OnRadio(wxCommandEvent&) {
  // The rows are about to be replaced by those of the chosen class, so an unapplied hand order has
  // nothing left to refer to.
  m_bHandOrder = false;
  LoadData(SelectedClass());
}

void KR_DLG_SortNodes::OnBeginDrag(wxListEvent& p_cEvent) {
  // A non-null origin doubles as the sign that a drag is in progress; OnLeftUp ends the drag by
  // resetting it.
  m_pnDragOrigin = std::make_unique<long>(p_cEvent.GetIndex());
}

void KR_DLG_SortNodes::OnLeftUp(wxMouseEvent& p_cEvent) {
  m_pnDragOrigin.reset();
  p_cEvent.Skip();
}

void KR_DLG_SortNodes::OnMotion(wxMouseEvent& p_cEvent) {
  if (!m_pnDragOrigin) {
    p_cEvent.Skip();
    return;
  }
  int l_nFlags = 0;
  const long l_nRow = m_pcList->HitTest(p_cEvent.GetPosition(), l_nFlags);
  // HitTest gives a negative index when the pointer is over no row; the drag then waits until it
  // is over one again.
  if (l_nRow < 0) return;
  // The origin follows the dragged row. If it starts at 1 and the pointer passes over 3 and then
  // 2, the calls are DragRow(1, 3) and DragRow(3, 2).
  DragRow(*m_pnDragOrigin, l_nRow);
  *m_pnDragOrigin = l_nRow;
}

void KR_DLG_SortNodes::OnSelected(wxListEvent&) {}

void KR_DLG_SortNodes::OnKeyUp(wxKeyEvent&) {}

void KR_DLG_SortNodes::OnKeyDown(wxKeyEvent& p_cEvent) {
  switch (p_cEvent.GetKeyCode()) {
    case WXK_UP:
      // The arrow keys are not skipped, so the native list does not also move its selection; other
      // keys pass through.
      MoveSelected(true);
      return;
    case WXK_DOWN:
      MoveSelected(false);
      return;
    default:
      p_cEvent.Skip();
  }
}
