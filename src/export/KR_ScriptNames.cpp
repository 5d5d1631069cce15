#include "export/KR_ScriptNames.h"

wxString KR_ReplaceScriptNames(const wxString& p_sText, const KR_ScriptNameLookup& p_fLookup) {
  static const wxString s_sCuts = wxT("()+*/^=<>!%&|,-");
  wxString l_sOut;
  wxString l_sPiece;
  auto l_fFlush = [&]() {
    wxString l_sReplacement;
    if (!l_sPiece.empty() && p_fLookup && p_fLookup(l_sPiece, &l_sReplacement))
      l_sOut += l_sReplacement;
    else
      l_sOut += l_sPiece;
    l_sPiece.clear();
  };
  for (wxUniChar l_cChar : p_sText) {
    if (s_sCuts.Find(l_cChar) != wxNOT_FOUND) {
      l_fFlush();
      l_sOut += l_cChar;
    } else {
      l_sPiece += l_cChar;
    }
  }
  l_fFlush();
  return l_sOut;
}
