// The choice among the bindings of a coloured transition in the token game: one row per
// binding ("No.", "Binding"); the row selected or activated last is the one chosen by OK, the
// first when none was touched.
#pragma once
#include <wx/arrstr.h>
#include <wx/dialog.h>
#include <wx/listctrl.h>

class KR_DLG_BindingSelection;

class KR_DLG_BindingSelection_ListCtrl : public wxListCtrl {
 public:
  KR_DLG_BindingSelection_ListCtrl(KR_DLG_BindingSelection* p_pcDialog, wxWindow* p_pcParent);

 private:
  void OnSelected(wxListEvent& p_cEvent);
  void OnDblClick(wxListEvent& p_cEvent);

  KR_DLG_BindingSelection* m_pcDialog;
};

class KR_DLG_BindingSelection : public wxDialog {
 public:
  // The title is always "Binding selection"; the text is not used.
  KR_DLG_BindingSelection(const wxArrayString& p_asBindings, wxWindow* p_pcParent,
                          const wxString& p_sUnused = wxString(), const wxString& p_sTitle = wxT("Binding selection"),
                          long p_nStyle = wxDEFAULT_DIALOG_STYLE);

  // The index OK chose; 0 before OK.
  int GetChosenIndex() const { return m_nChosen; }
  void SetSelectedIndex(int p_nIndex) { m_nSelected = p_nIndex; }
  KR_DLG_BindingSelection_ListCtrl* GetList() const { return m_pcList; }

 private:
  void LoadData();
  void OnDlgOk(wxCommandEvent& p_cEvent);
  void OnDlgCancel(wxCommandEvent& p_cEvent);

  wxArrayString m_asBindings;
  int m_nSelected = 0;
  int m_nChosen = 0;
  KR_DLG_BindingSelection_ListCtrl* m_pcList = nullptr;
};
