// The expression assistant for the body of a user function of a coloured net: the function's
// parameters stand where the net's variables stand, the operators are those a body may use,
// and "Check" sends the user back to the function dialog, whose check knows the parameters.
#pragma once
#include <vector>

#include "kr_gui/dialogs/coloured/KR_DLG_ExpressionAssistent.h"

class KR_DLG_FunctionAssistent : public KR_DLG_ExpressionAssistent {
 public:
  // p_vParameters holds each parameter as two entries, its colour set then its name. The last
  // three arguments are not used.
  KR_DLG_FunctionAssistent(const std::vector<wxString>& p_vParameters, const wxString& p_sReturnColorSet,
                           KR_CPN_ColorSetClass* p_pcRegistry, const wxString& p_sBody, wxWindow* p_pcParent,
                           const wxString& p_sUnused = wxString(), const wxString& p_sTitle = wxT("Assistent"),
                           long p_nStyle = wxDEFAULT_DIALOG_STYLE);

  void LoadVariable() override;
  void LoadFunctions() override;
  void OnCheckFormula(wxCommandEvent& p_cEvent) override;

 private:
  std::vector<wxString> m_vParameters;
};
