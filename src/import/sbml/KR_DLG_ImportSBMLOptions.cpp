/*
 * Runs the SBML import dialog modally and copies its four checkbox states into the caller's
 * options.
 */
#include "import/sbml/KR_DLG_ImportSBMLOptions.h"

#include "import/sbml/KR_DLG_ImportSBML2extPN.h"

bool KR_DLG_AskImportSBMLOptions(KR_ImportSBMLOptions& p_rOptions) {
  KR_DLG_ImportSBML2extPN l_cDialog(nullptr, wxT("SBML Import"), wxDEFAULT_DIALOG_STYLE);
  // Any result but OK returns before the first assignment, so the caller's options keep their
  // values.
  if (l_cDialog.ShowModal() != wxID_OK) return false;
  p_rOptions.m_bCreateReverseReactions = l_cDialog.GetCreateReverseReactions();
  p_rOptions.m_bHighlightReversibleReactions = l_cDialog.GetHighlightReverseReactions();
  p_rOptions.m_bCreateBoundaryConditions = l_cDialog.GetCreateBoundaryConditions();
  p_rOptions.m_bNormalizeStoichiometries = l_cDialog.GetNormalizeStoichiometries();
  return true;
}
