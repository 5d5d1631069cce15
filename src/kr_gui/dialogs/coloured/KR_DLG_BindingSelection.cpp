/*
 * Shows the bindings in a virtual list that keeps no text of its own and asks the dialog for each
 * row as it is drawn. Both constructors end in Build and differ in who owns the binding source. A
 * cache hint from scrolling leads through OnCacheHint to ShowUpTo, which fetches more bindings and
 * raises the row count. The list reports the touched row to the dialog, and OK turns it into the
 * chosen index.
 */
#include "kr_gui/dialogs/coloured/KR_DLG_BindingSelection.h"

#include <wx/sizer.h>
#include <wx/statbox.h>

#include "kr_gui/widgets/dialogs/KR_WDG_GridModel.h"

namespace {
// Bindings listed at first and added each time the user reaches the end of the list.
constexpr size_t PAGE = 200;
}  // namespace

// The dialog is passed beside the parent because the parent is the static box around the list.
// Single selection matches the one index that the dialog keeps.
KR_DLG_BindingSelection_ListCtrl::KR_DLG_BindingSelection_ListCtrl(KR_DLG_BindingSelection* p_pcDialog,
                                                                   wxWindow* p_pcParent)
    : wxListCtrl(p_pcParent, 0, wxDefaultPosition, wxSize(200, 200),
                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES),
      m_pcDialog(p_pcDialog) {
  Bind(wxEVT_LIST_ITEM_SELECTED, &KR_DLG_BindingSelection_ListCtrl::OnSelected, this);
  Bind(wxEVT_LIST_ITEM_ACTIVATED, &KR_DLG_BindingSelection_ListCtrl::OnDblClick, this);
}

wxString KR_DLG_BindingSelection_ListCtrl::OnGetItemText(long p_nItem, long p_nColumn) const {
  // A negative row has to be caught here, since the cast below would turn it into a huge position.
  if (p_nItem < 0) return wxString();
  // Numbering starts at 0, so "No." equals the index that GetChosenIndex returns.
  if (p_nColumn == 0) return wxString::Format(wxT("%ld"), p_nItem);
  return m_pcDialog->Text(static_cast<size_t>(p_nItem));
}

void KR_DLG_BindingSelection_ListCtrl::OnSelected(wxListEvent& p_cEvent) {
  m_pcDialog->SetSelectedIndex(static_cast<int>(p_cEvent.GetIndex()));
}

// A double click records the row like a single one and does not close the dialog.
void KR_DLG_BindingSelection_ListCtrl::OnDblClick(wxListEvent& p_cEvent) {
  m_pcDialog->SetSelectedIndex(static_cast<int>(p_cEvent.GetIndex()));
}

// The dialog owns the source made from the array. m_pcOwned has to stay declared before
// m_pcBindings in the class, because members are initialised in that order and the second takes
// its pointer from the first.
KR_DLG_BindingSelection::KR_DLG_BindingSelection(const wxArrayString& p_asBindings, wxWindow* p_pcParent,
                                                 const wxString&, const wxString&, long p_nStyle)
    : wxDialog(p_pcParent, wxID_ANY, wxT("Binding selection"), wxDefaultPosition, wxSize(300, 500),
               p_nStyle | wxSTAY_ON_TOP | wxMAXIMIZE_BOX | wxRESIZE_BORDER),
      m_pcOwned(std::make_unique<KR_ListedBindings>(p_asBindings)),
      m_pcBindings(m_pcOwned.get()) {
  Build();
}

// The source is borrowed: m_pcOwned stays empty, so the dialog does not destroy it.
KR_DLG_BindingSelection::KR_DLG_BindingSelection(KR_BindingSource& p_rBindings, wxWindow* p_pcParent,
                                                 const wxString&, const wxString&, long p_nStyle)
    : wxDialog(p_pcParent, wxID_ANY, wxT("Binding selection"), wxDefaultPosition, wxSize(300, 500),
               p_nStyle | wxSTAY_ON_TOP | wxMAXIMIZE_BOX | wxRESIZE_BORDER),
      m_pcBindings(&p_rBindings) {
  Build();
}

void KR_DLG_BindingSelection::Build() {
  auto* l_pcTop = new wxBoxSizer(wxVERTICAL);
  auto* l_pcBox = new wxStaticBoxSizer(wxVERTICAL, this, wxT("Bindings"));
  m_pcList = new KR_DLG_BindingSelection_ListCtrl(this, l_pcBox->GetStaticBox());
  l_pcBox->Add(m_pcList, 1, wxEXPAND | wxALL, 2);
  l_pcTop->Add(l_pcBox, 1, wxEXPAND | wxALL, 1);
  l_pcTop->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxALL, 5);
  Bind(wxEVT_BUTTON, &KR_DLG_BindingSelection::OnDlgOk, this, wxID_OK);
  Bind(wxEVT_BUTTON, &KR_DLG_BindingSelection::OnDlgCancel, this, wxID_CANCEL);
  m_pcList->Bind(wxEVT_LIST_CACHE_HINT, &KR_DLG_BindingSelection::OnCacheHint, this);
  m_pcList->InsertColumn(0, wxT("No."), wxLIST_FORMAT_LEFT);
  m_pcList->InsertColumn(1, wxT("Binding"), wxLIST_FORMAT_LEFT);
  m_pcList->SetColumnWidth(0, 30);
  m_pcList->SetColumnWidth(1, 160);
  // Asks for position 199, which fetches 201 bindings. A source with 50 lists just those 50.
  ShowUpTo(PAGE - 1);
  SetSizer(l_pcTop);
  l_pcTop->SetSizeHints(this);
}

void KR_DLG_BindingSelection::ShowUpTo(size_t p_nPosition) {
  const size_t l_nListed = static_cast<size_t>(m_pcList->GetItemCount());
  // Nothing is fetched when the position is listed and either the source is complete or another
  // row follows. With 201 rows and more to come, position 199 returns here, while position 200
  // fetches on.
  if (p_nPosition < l_nListed && (m_pcBindings->Complete() || p_nPosition + 1 < l_nListed)) return;
  // One row beyond what is asked for, so that the list can still be scrolled on while more
  // bindings may follow.
  m_pcBindings->Fetch(p_nPosition + 2);
  const size_t l_nKnown = m_pcBindings->Known();
  // The source may hold fewer bindings than were asked for, so the row count follows Known and not
  // the request.
  if (l_nKnown != l_nListed) m_pcList->SetItemCount(static_cast<long>(l_nKnown));
}

void KR_DLG_BindingSelection::OnCacheHint(wxListEvent& p_cEvent) {
  // The list is about to show rows up to this one: reaching the last listed row lists a page
  // more.
  const long l_nTo = p_cEvent.GetCacheTo();
  // With 201 rows a hint up to row 200 meets the test and asks for position 400. The sign is
  // tested first because the casts would make a negative row large.
  if (l_nTo >= 0 && static_cast<size_t>(l_nTo) + 1 >= static_cast<size_t>(m_pcList->GetItemCount()))
    ShowUpTo(static_cast<size_t>(l_nTo) + PAGE);
}

void KR_DLG_BindingSelection::OnDlgOk(wxCommandEvent&) {
  if (!Validate() || !TransferDataFromWindow()) return;
  // The choice is copied here and not on selection, so Cancel leaves GetChosenIndex at 0 whatever
  // row was touched.
  m_nChosen = m_nSelected;
  KR_WDG_GridModel::CloseDialog(this, wxID_OK);
}

void KR_DLG_BindingSelection::OnDlgCancel(wxCommandEvent&) { KR_WDG_GridModel::CloseDialog(this, wxID_CANCEL); }
