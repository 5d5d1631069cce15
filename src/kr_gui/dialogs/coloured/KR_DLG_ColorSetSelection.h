// "Colorsets Selection": picks, in order, the component colour sets of a product or union.
// The declared sets are listed on the left; ">>" appends the selected ones to the component
// list on the right (a set may appear there several times), "<<" removes the selected
// components. After OK GetStrings holds the components in order.
#pragma once
#include <wx/arrstr.h>
#include <wx/dialog.h>

class wxListBox;

class KR_DLG_ColorSetSelection : public wxDialog {
 public:
  enum { ID_DEFINED = 0, ID_TO_RIGHT = 1, ID_TO_LEFT = 2, ID_COMPONENTS = 3 };
  KR_DLG_ColorSetSelection(const wxArrayString& p_asColorsets, wxWindow* p_pcParent,
                           const wxString& p_sTitle = wxT("Colorsets Selection"),
                           long p_nStyle = wxDEFAULT_DIALOG_STYLE);
  wxArrayString GetStrings() const { return m_asColorsets; }
  wxListBox* GetDefinedList() const { return m_pcDefinedListBox; }
  wxListBox* GetComponentList() const { return m_pcComponentListBox; }

 private:
  void OnDlgOk(wxCommandEvent& p_cEvent);
  void OnLeftToRight(wxCommandEvent& p_cEvent);
  void OnRightToLeft(wxCommandEvent& p_cEvent);

  wxArrayString m_asColorsets;
  wxListBox* m_pcDefinedListBox = nullptr;
  wxListBox* m_pcComponentListBox = nullptr;
};
