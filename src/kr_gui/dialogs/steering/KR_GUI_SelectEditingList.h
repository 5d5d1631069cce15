// The two-list chooser of the steered items: the available items on the left, the chosen ones
// in their display order on the right.
#pragma once
#include <wx/dialog.h>

#include <map>
#include <vector>

class wxListBox;

class KR_GUI_SelectEditingList : public wxDialog {
 public:
  KR_GUI_SelectEditingList(wxWindow* p_pcParent, const wxString& p_sTitle, const std::vector<wxString>* p_pasNames,
                           const std::vector<unsigned long>* p_panPositions);

  void LoadData(const std::vector<unsigned long>* p_panPositions);
  void MoveElements(wxListBox* p_pcFrom, wxListBox* p_pcTo, const wxArrayInt& p_anSelections);
  void MoveAllElement(wxListBox* p_pcFrom, wxListBox* p_pcTo);
  void OnMoveLeftToRight(wxCommandEvent& p_cEvent);
  void OnMoveRightToLeft(wxCommandEvent& p_cEvent);
  void OnMoveAllLeftToRight(wxCommandEvent& p_cEvent);
  void OnMoveAllRightToLeft(wxCommandEvent& p_cEvent);
  void OnOk(wxCommandEvent& p_cEvent);

  const std::vector<unsigned long>& GetChosenPositions() const { return m_anChosen; }

  wxListBox* m_pcAvailable;
  wxListBox* m_pcChosen;

 private:
  const std::vector<wxString>* m_pasNames;
  std::map<wxString, long long> m_mNameIndex;
  std::vector<unsigned long> m_anChosen;
};
