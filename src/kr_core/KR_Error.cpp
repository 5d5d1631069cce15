/*
 * Builds the located texts of failed checks and hands them to the log and to the object concerned.
 * The check macros call one of the three formatters and then KR_ReportCheck; KR_CrossUtility goes
 * to KR_ReportCrossing instead, which adds the location itself and logs at error level.
 */
#include "kr_core/KR_Error.h"

#include "kr_core/kr_utilities.h"

namespace {
// A pattern has to take its arguments in this order: file as %s, line as %d, expression as %s,
// action as %s.
wxString Format(const char* p_pchPattern, const char* p_pchFile, int p_nLine, const char* p_pchExpr,
                const char* p_pchAction) {
  return wxString::Format(wxString::FromUTF8(p_pchPattern), wxString::FromUTF8(p_pchFile), p_nLine,
                          wxString::FromUTF8(p_pchExpr), KR_ActionText(p_pchAction));
}
}  // namespace

wxString KR_ActionText(const char* p_pchAction) {
  wxString l_s = wxString::FromUTF8(p_pchAction);
  // The first Trim cuts blanks at the right end, the second at the left, since the comparisons
  // below need the exact text.
  l_s.Trim().Trim(false);
  if (l_s == wxT("return false")) return wxT("return FALSE");
  if (l_s == wxT("return true")) return wxT("return TRUE");
  if (l_s == wxT("return nullptr") || l_s == wxT("return NULL") || l_s == wxT("return 0"))
    return wxT("return NULL");
  return l_s;
}

wxString KR_FormatPointerError(const char* p_pchFile, int p_nLine, const char* p_pchExpr,
                               const char* p_pchAction) {
  return Format("pointer error in %s(%d): %s is NULL, we %s", p_pchFile, p_nLine, p_pchExpr,
                p_pchAction);
}

wxString KR_FormatBoolError(const char* p_pchFile, int p_nLine, const char* p_pchExpr,
                            const char* p_pchAction) {
  return Format("boolean error in %s(%d):  %s is FALSE, we %s", p_pchFile, p_nLine, p_pchExpr,
                p_pchAction);
}

wxString KR_FormatEventError(const char* p_pchFile, int p_nLine, const char* p_pchExpr,
                             const char* p_pchAction) {
  return Format("proccess event in %s(%d):  %s is FALSE, we %s", p_pchFile, p_nLine, p_pchExpr,
                p_pchAction);
}

void KR_ReportCheck(KR_Error* p_pcObject, const wxString& p_sText) {
  // A null object is allowed: the text is then only logged.
  if (p_pcObject) p_pcObject->SetLastError(p_sText);
  KR_LOGDEBUG_(p_sText);
}

void KR_ReportCrossing(KR_Error* p_pcObject, const char* p_pchFile, int p_nLine,
                       const wxString& p_sText) {
  wxString l_sText = KR_LocatedText(p_pchFile, p_nLine, p_sText);
  KR_LOGERROR_(l_sText);
  if (p_pcObject) p_pcObject->SetLastError(l_sText);
}

// Gives GetLastError something to refer to while the object has no text of its own.
const wxString& KR_Error::NoError() {
  // One per thread: a conversion caches its result inside the string.
  static thread_local const wxString s_sNone;
  return s_sNone;
}
