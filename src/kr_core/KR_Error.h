// The error mix-in and the check helpers that every operation of the program uses: a failed
// check stores a located text as the object's error text, sets its error flag, logs the text
// at debug level and then performs the stated action (return false, return NULL, ...).
#pragma once
#include <wx/string.h>

#include <new>

#include <exception>
#include <memory>

class KR_Error {
 public:
  KR_Error() = default;
  KR_Error(const KR_Error& p_rOther)
      : m_psLastError(p_rOther.m_psLastError ? new wxString(*p_rOther.m_psLastError) : nullptr),
        m_bError(p_rOther.m_bError),
        m_bCancelled(p_rOther.m_bCancelled) {}
  KR_Error& operator=(const KR_Error& p_rOther) {
    if (this != &p_rOther) {
      m_psLastError.reset(p_rOther.m_psLastError ? new wxString(*p_rOther.m_psLastError) : nullptr);
      m_bError = p_rOther.m_bError;
      m_bCancelled = p_rOther.m_bCancelled;
    }
    return *this;
  }
  ~KR_Error() = default;

  const wxString& GetLastError() const { return m_psLastError ? *m_psLastError : NoError(); }
  bool IsError() const { return m_bError; }
  // Stores the text as the last error and sets the flag.
  void SetLastError(const wxString& p_sText) {
    if (m_psLastError)
      *m_psLastError = p_sText;
    else
      m_psLastError.reset(new wxString(p_sText));
    m_bError = true;
  }
  void ResetError() {
    if (m_psLastError) m_psLastError->Clear();
    m_bError = false;
    m_bCancelled = false;
  }
  // The user stopped the operation (a cancelled dialog or a question answered No): no error,
  // and nothing to report but the cancel. ResetError clears it.
  void SetCancelled() { m_bCancelled = true; }
  bool IsCancelled() const { return m_bCancelled; }

 private:
  static const wxString& NoError();

  // Made at the first error only: every attribute of a net carries this mix-in.
  std::unique_ptr<wxString> m_psLastError;
  bool m_bError = false;
  bool m_bCancelled = false;
};

// "pointer error in %s(%d): %s is NULL, we %s"
wxString KR_FormatPointerError(const char* p_pchFile, int p_nLine, const char* p_pchExpr,
                               const char* p_pchAction);
// "boolean error in %s(%d):  %s is FALSE, we %s"
wxString KR_FormatBoolError(const char* p_pchFile, int p_nLine, const char* p_pchExpr,
                            const char* p_pchAction);
// "proccess event in %s(%d):  %s is FALSE, we %s" (the spelling is what users have always seen)
wxString KR_FormatEventError(const char* p_pchFile, int p_nLine, const char* p_pchExpr,
                             const char* p_pchAction);
// Turns the stringized action statement into the form the texts use: "return false" becomes
// "return FALSE", "return nullptr" becomes "return NULL".
wxString KR_ActionText(const char* p_pchAction);
// Logs the text at debug level and, when the object is given, stores it as its error.
void KR_ReportCheck(KR_Error* p_pcObject, const wxString& p_sText);

// An if/else rather than do/while(0), so that "continue" and "break" as the action reach the
// caller's loop; the empty else still asks for the semicolon and binds no dangling else.
#define KR_CHECK_IMPL_(p_pcObj, p_fmt, p_cond, p_expr, p_action)                  \
  if (!(p_cond)) {                                                             \
    KR_ReportCheck(p_pcObj, p_fmt(__FILE__, __LINE__, p_expr, #p_action));     \
    p_action;                                                                  \
  } else                                                                       \
    (void)0

// Inside a member function of a class derived from KR_Error.
#define KR_CHECK_POINTER(p_ptr, p_action) \
  KR_CHECK_IMPL_(this, KR_FormatPointerError, (p_ptr) != nullptr, #p_ptr, p_action)
#define KR_CHECK_BOOL(p_cond, p_action) \
  KR_CHECK_IMPL_(this, KR_FormatBoolError, p_cond, #p_cond, p_action)
#define KR_CHECK_EVENT(p_cond, p_action) \
  KR_CHECK_IMPL_(this, KR_FormatEventError, p_cond, #p_cond, p_action)
// Anywhere: only logs.
#define KR_CHECK_POINTER_LOG(p_ptr, p_action) \
  KR_CHECK_IMPL_(nullptr, KR_FormatPointerError, (p_ptr) != nullptr, #p_ptr, p_action)
#define KR_CHECK_BOOL_LOG(p_cond, p_action) \
  KR_CHECK_IMPL_(nullptr, KR_FormatBoolError, p_cond, #p_cond, p_action)

// The utility library reports failure by throwing. KR_CROSS(object, unknown, call) runs the call
// into it; an exception becomes an error log line located here and, when the object is given,
// its error text; "unknown" stands for the text of an exception that carries none. Answers
// whether the call completed. Memory running out inside the call is no fault of what it was
// given: std::bad_alloc goes on up, as from anywhere else in the program, so that a command that
// ends on it can put back what it changed, instead of taking a text for refused.
void KR_ReportCrossing(KR_Error* p_pcObject, const char* p_pchFile, int p_nLine,
                       const wxString& p_sText);
template <class CALL>
bool KR_CrossUtility(KR_Error* p_pcObject, const char* p_pchFile, int p_nLine,
                     const wxString& p_sUnknown, CALL&& p_fnCall) {
  try {
    p_fnCall();
    return true;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception& e) {
    KR_ReportCrossing(p_pcObject, p_pchFile, p_nLine, wxString::FromUTF8(e.what()));
  } catch (...) {
    KR_ReportCrossing(p_pcObject, p_pchFile, p_nLine, p_sUnknown);
  }
  return false;
}
// The call is the last argument, so commas inside it need no parentheses.
#define KR_CROSS(p_pcObj, p_sUnknown, ...) \
  KR_CrossUtility(p_pcObj, __FILE__, __LINE__, p_sUnknown, __VA_ARGS__)
