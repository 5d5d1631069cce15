// The transformation dialog: lists transitions that use special firing functions, one grid row
// each with its functions per set, and a last column in which the user picks the class each is
// to become, preset with a proposal from the main function. It changes nothing in the net; the
// opener reads the choices after OK.
#pragma once
#include <wx/dialog.h>

#include <vector>

class wxGrid;
class KR_DS_Node;

class KR_DLG_StTransformation : public wxDialog {
 public:
  KR_DLG_StTransformation(const std::vector<KR_DS_Node*>& p_vTransitions, wxWindow* p_pcParent,
                          const wxString& p_sTitle, long p_nStyle = wxDEFAULT_DIALOG_STYLE);

  // The chosen class of each listed transition, in list order.
  std::vector<wxString> GetComboBoxValue() const;
  // The proposals, in list order.
  std::vector<wxString> GetComboBoxDefaultValue() const;
  // The proposal for a main function.
  static wxString ProposedKind(const wxString& p_sMainFunction);

  wxGrid* GetGrid() const { return m_pcGrid; }

 private:
  void LoadTransformSetNames();
  void LoadTransformData();
  void OnDlgOk(wxCommandEvent& p_cEvent);
  void OnDlgCancel(wxCommandEvent& p_cEvent);

  std::vector<KR_DS_Node*> m_vTransitions;
  std::vector<wxString> m_vProposals;
  wxGrid* m_pcGrid = nullptr;

  wxDECLARE_EVENT_TABLE();
};
