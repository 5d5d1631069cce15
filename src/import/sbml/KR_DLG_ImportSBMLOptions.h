// The options of the SBML imports, as the "SBML Import" dialog asks them before a file is read.
#pragma once

struct KR_ImportSBMLOptions {
  bool m_bCreateReverseReactions = false;
  bool m_bHighlightReversibleReactions = false;
  bool m_bCreateBoundaryConditions = false;
  bool m_bNormalizeStoichiometries = false;
};

// Shows the modal dialog and reads its boxes into the options; false when it was cancelled.
bool KR_DLG_AskImportSBMLOptions(KR_ImportSBMLOptions& p_rOptions);
