// Every colour set of the active net in one grid (simple, compound and alias sets, with their
// group, name, type and colours); OK hands back the name of the first whole row selected, or of
// the first row without one. Edits in the grid are never stored.
#pragma once
#include <wx/dialog.h>

class wxGrid;

class KR_DLG_ColorSetOverview : public wxDialog {
 public:
  KR_DLG_ColorSetOverview(wxWindow* p_pcParent, const wxString& p_sTitle = wxT("Colorsets Overview"),
                          long p_nStyle = wxDEFAULT_DIALOG_STYLE);

  // The chosen colour set's name after OK; empty before, after Cancel and for an empty grid.
  const wxString& GetReturnText() const { return m_sReturnText; }
  wxGrid* GetGrid() const { return m_pcGrid; }

 private:
  void LoadData();
  bool ImportData();
  void OnDlgOk(wxCommandEvent& p_cEvent);
  void OnDlgCancel(wxCommandEvent& p_cEvent);

  wxGrid* m_pcGrid = nullptr;
  wxString m_sReturnText;
};
