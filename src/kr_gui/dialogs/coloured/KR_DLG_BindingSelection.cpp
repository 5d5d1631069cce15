#include "kr_gui/dialogs/coloured/KR_DLG_BindingSelection.h"

#include <wx/sizer.h>
#include <wx/statbox.h>

#include "kr_gui/widgets/dialogs/KR_WDG_GridModel.h"

KR_DLG_BindingSelection_ListCtrl::KR_DLG_BindingSelection_ListCtrl(KR_DLG_BindingSelection* p_pcDialog,
                                                                   wxWindow* p_pcParent)
    : wxListCtrl(p_pcParent, 0, wxDefaultPosition, wxSize(200, 200), wxLC_REPORT | wxLC_HRULES | wxLC_VRULES),
      m_pcDialog(p_pcDialog) {
  Bind(wxEVT_LIST_ITEM_SELECTED, &KR_DLG_BindingSelection_ListCtrl::OnSelected, this);
  Bind(wxEVT_LIST_ITEM_ACTIVATED, &KR_DLG_BindingSelection_ListCtrl::OnDblClick, this);
}

void KR_DLG_BindingSelection_ListCtrl::OnSelected(wxListEvent& p_cEvent) {
  m_pcDialog->SetSelectedIndex(static_cast<int>(p_cEvent.GetIndex()));
}

void KR_DLG_BindingSelection_ListCtrl::OnDblClick(wxListEvent& p_cEvent) {
  m_pcDialog->SetSelectedIndex(static_cast<int>(p_cEvent.GetIndex()));
}

KR_DLG_BindingSelection::KR_DLG_BindingSelection(const wxArrayString& p_asBindings, wxWindow* p_pcParent,
                                                 const wxString&, const wxString&, long p_nStyle)
    : wxDialog(p_pcParent, wxID_ANY, wxT("Binding selection"), wxDefaultPosition, wxSize(300, 500),
               p_nStyle | wxSTAY_ON_TOP | wxMAXIMIZE_BOX | wxRESIZE_BORDER),
      m_asBindings(p_asBindings) {
  auto* l_pcTop = new wxBoxSizer(wxVERTICAL);
  auto* l_pcBox = new wxStaticBoxSizer(wxVERTICAL, this, wxT("Bindings"));
  m_pcList = new KR_DLG_BindingSelection_ListCtrl(this, l_pcBox->GetStaticBox());
  l_pcBox->Add(m_pcList, 1, wxEXPAND | wxALL, 2);
  l_pcTop->Add(l_pcBox, 1, wxEXPAND | wxALL, 1);
  l_pcTop->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxALL, 5);
  Bind(wxEVT_BUTTON, &KR_DLG_BindingSelection::OnDlgOk, this, wxID_OK);
  Bind(wxEVT_BUTTON, &KR_DLG_BindingSelection::OnDlgCancel, this, wxID_CANCEL);
  LoadData();
  SetSizer(l_pcTop);
  l_pcTop->SetSizeHints(this);
}

void KR_DLG_BindingSelection::LoadData() {
  m_pcList->InsertColumn(0, wxT("No."), wxLIST_FORMAT_LEFT);
  m_pcList->InsertColumn(1, wxT("Binding"), wxLIST_FORMAT_LEFT);
  for (size_t l_n = 0; l_n < m_asBindings.size(); ++l_n) {
    const long l_nItem = m_pcList->InsertItem(static_cast<long>(l_n), wxString::Format(wxT("%lu"), static_cast<unsigned long>(l_n)));
    m_pcList->SetItemBackgroundColour(l_nItem, *wxWHITE);
    m_pcList->SetItem(l_nItem, 1, m_asBindings[l_n]);
  }
  m_pcList->SetColumnWidth(0, 30);
  m_pcList->SetColumnWidth(1, 160);
}

void KR_DLG_BindingSelection::OnDlgOk(wxCommandEvent&) {
  if (!Validate() || !TransferDataFromWindow()) return;
  m_nChosen = m_nSelected;
  KR_WDG_GridModel::CloseDialog(this, wxID_OK);
}

void KR_DLG_BindingSelection::OnDlgCancel(wxCommandEvent&) { KR_WDG_GridModel::CloseDialog(this, wxID_CANCEL); }
