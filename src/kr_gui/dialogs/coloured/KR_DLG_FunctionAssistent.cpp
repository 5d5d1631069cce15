/*
 * Fits the expression assistant to a function body by overriding two of its list loaders and its
 * check. The parameters handed to the constructor fill the variable list, the shared operators
 * gain "++", and the check shows a message without parsing. The constructor calls LoadData once
 * more because overrides are not reached while the base constructor runs.
 */
#include "kr_gui/dialogs/coloured/KR_DLG_FunctionAssistent.h"

#include "kr_core/kr_utilities.h"

KR_DLG_FunctionAssistent::KR_DLG_FunctionAssistent(const std::vector<wxString>& p_vParameters,
                                                   const wxString& p_sReturnColorSet,
                                                   KR_CPN_ColorSetClass* p_pcRegistry, const wxString& p_sBody,
                                                   wxWindow* p_pcParent, const wxString&, const wxString&, long)
    : KR_DLG_ExpressionAssistent(KR_CPN_ASSIST_EXPRESSION, p_sReturnColorSet, wxT("Place"), p_pcRegistry, p_sBody,
                                 p_pcParent, wxString(), wxT("Assistent"), wxDEFAULT_DIALOG_STYLE),
      m_vParameters(p_vParameters) {
  // The base constructor could only load its own lists.
  LoadData();
}

void KR_DLG_FunctionAssistent::LoadVariable() {
  // Removes the columns as well as the rows, so a second load does not add them twice.
  m_pcVariables->ClearAll();
  m_pcVariables->InsertColumn(0, wxT("Variable"));
  m_pcVariables->InsertColumn(1, wxT("Colorset"));
  // The entries int, x become the row x, int: the name must stand first because an activated row
  // inserts its first column. An odd count cannot be paired and leaves the list empty.
  if (!m_vParameters.empty() && m_vParameters.size() % 2 == 0)
    for (size_t l_n = 0; l_n < m_vParameters.size(); l_n += 2)
      m_pcVariables->AddRow({m_vParameters[l_n + 1], m_vParameters[l_n]});
  for (int l_nCol = 0; l_nCol < 2; ++l_nCol) m_pcVariables->SetColumnWidth(l_nCol, wxLIST_AUTOSIZE_USEHEADER);
}

void KR_DLG_FunctionAssistent::LoadFunctions() {
  m_pcFunctions->ClearAll();
  m_pcFunctions->InsertColumn(0, wxT("Operators"));
  m_pcFunctions->InsertColumn(1, wxT("Description"));
  const auto& l_vOperators = CommonOperators();
  for (size_t l_n = 0; l_n < l_vOperators.size(); ++l_n) {
    m_pcFunctions->AddRow({l_vOperators[l_n].first, l_vOperators[l_n].second});
    // Puts "++" in second place, right after the first shared operator.
    if (l_n == 0) m_pcFunctions->AddRow({wxT("++"), wxT("Multiset addition")});
  }
  m_pcFunctions->SetColumnWidth(0, 50);
  m_pcFunctions->SetColumnWidth(1, 120);
}

void KR_DLG_FunctionAssistent::OnCheckFormula(wxCommandEvent&) {
  KR_MESSAGEBOX(wxT("Please return to the function edit dialogue to check."), wxT("Function expression checking"),
                wxOK | wxICON_ERROR);
}
