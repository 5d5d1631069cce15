// The options of the SBML imports, asked before a file is read: highlighting and reverse
// transitions for reversible reactions, boundary transitions for boundary species, and the
// stoichiometry normalisation, whose box stays hidden and so unchecked. Every opening starts
// with all boxes unchecked.
#pragma once
#include <wx/dialog.h>

class wxBoxSizer;
class wxCheckBox;

class KR_DLG_ImportSBML2extPN : public wxDialog {
 public:
  KR_DLG_ImportSBML2extPN(wxWindow* p_pcParent, const wxString& p_sTitle, long p_nStyle);

  bool GetCreateReverseReactions() const;
  bool GetHighlightReverseReactions() const;
  bool GetCreateBoundaryConditions() const;
  bool GetNormalizeStoichiometries() const;

 private:
  void OnDlgOk(wxCommandEvent& p_cEvent);
  void OnDlgCancel(wxCommandEvent& p_cEvent);

  wxBoxSizer* m_pcSizer = nullptr;
  wxCheckBox* m_pcCheckBoxCreateReverseReactions = nullptr;
  wxCheckBox* m_pcCheckBoxHighlightReverseReactions = nullptr;
  wxCheckBox* m_pcCheckBoxCreateBoundaryConditions = nullptr;
  wxCheckBox* m_pcCheckBoxNormalizeStoichiometries = nullptr;

  wxDECLARE_CLASS(KR_DLG_ImportSBML2extPN);
  wxDECLARE_EVENT_TABLE();
};
