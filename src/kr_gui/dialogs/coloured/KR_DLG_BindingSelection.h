// The choice among the bindings of a coloured transition in the token game: one row per
// binding ("No.", "Binding"); the row selected or activated last is the one chosen by OK, the
// first when none was touched. The rows are read from their source as they come into view: the
// list holds the bindings known so far and asks for more when the user scrolls to its end.
#pragma once
#include <wx/arrstr.h>
#include <wx/dialog.h>
#include <wx/listctrl.h>

#include <memory>

#include "kr_core/KR_BindingSource.h"

class KR_DLG_BindingSelection;

class KR_DLG_BindingSelection_ListCtrl : public wxListCtrl {
 public:
  KR_DLG_BindingSelection_ListCtrl(KR_DLG_BindingSelection* p_pcDialog, wxWindow* p_pcParent);

 protected:
  wxString OnGetItemText(long p_nItem, long p_nColumn) const override;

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
  // The same over bindings made as they are asked for; the source outlives the dialog.
  KR_DLG_BindingSelection(KR_BindingSource& p_rBindings, wxWindow* p_pcParent,
                          const wxString& p_sUnused = wxString(), const wxString& p_sTitle = wxT("Binding selection"),
                          long p_nStyle = wxDEFAULT_DIALOG_STYLE);

  // The index OK chose; 0 before OK.
  int GetChosenIndex() const { return m_nChosen; }
  void SetSelectedIndex(int p_nIndex) { m_nSelected = p_nIndex; }
  KR_DLG_BindingSelection_ListCtrl* GetList() const { return m_pcList; }
  // Lists the bindings up to the position (the end when there are fewer), as a scroll to it
  // does.
  void ShowUpTo(size_t p_nPosition);

  // The binding text of a listed row.
  wxString Text(size_t p_nPosition) const { return m_pcBindings->Text(p_nPosition); }

 private:
  void Build();
  void OnDlgOk(wxCommandEvent& p_cEvent);
  void OnDlgCancel(wxCommandEvent& p_cEvent);
  void OnCacheHint(wxListEvent& p_cEvent);

  std::unique_ptr<KR_BindingSource> m_pcOwned;
  KR_BindingSource* m_pcBindings = nullptr;
  int m_nSelected = 0;
  int m_nChosen = 0;
  KR_DLG_BindingSelection_ListCtrl* m_pcList = nullptr;
};
