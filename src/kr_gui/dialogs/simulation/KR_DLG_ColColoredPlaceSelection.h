// A small modal chooser of an ordered list of names out of a given list: ">>" appends the
// selected names of the left list to the right list (again, when already there), "<<" deletes
// the selected entries of the right list. After OK the right list's names, in their order, are
// the result; the left list never changes. It knows nothing about nets.
#pragma once
#include <wx/arrstr.h>
#include <wx/dialog.h>

class wxListBox;

class KR_DLG_ColColoredPlaceSelection : public wxDialog {
 public:
  enum { ID_LEFT = 0, ID_TO_RIGHT = 1, ID_TO_LEFT = 2, ID_RIGHT = 3 };

  KR_DLG_ColColoredPlaceSelection(wxArrayString& p_asNames, wxWindow* p_pcParent, const wxString& p_sTitle,
                                  long p_nStyle = wxDEFAULT_DIALOG_STYLE);

  // The given names until OK, then the chosen ones in right-list order.
  wxArrayString GetStrings() const { return m_asNames; }

  void OnDlgOk(wxCommandEvent& p_cEvent);
  void OnDlgCancel(wxCommandEvent& p_cEvent);
  void OnLeftToRight(wxCommandEvent& p_cEvent);
  void OnRightToLeft(wxCommandEvent& p_cEvent);

  wxListBox* GetLeftList() const { return m_pcLeftList; }
  wxListBox* GetRightList() const { return m_pcRightList; }

 private:
  wxListBox* m_pcLeftList = nullptr;
  wxListBox* m_pcRightList = nullptr;
  wxArrayString m_asNames;

  wxDECLARE_CLASS(KR_DLG_ColColoredPlaceSelection);
  wxDECLARE_EVENT_TABLE();
};
