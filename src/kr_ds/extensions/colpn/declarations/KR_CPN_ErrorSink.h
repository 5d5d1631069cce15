// The one way the coloured declarations and expressions report to the user. Every report is
// logged at once ("file(line):  text", error or warning level). On the GUI thread a report that
// the user must see is shown in a message box through the user services; on any other thread
// (the unfolding workers) it is kept, and the GUI thread shows what was kept with ShowPending
// once the workers have joined. Observers (tests) read the reports through a Recorder.
#pragma once
#include <wx/string.h>

#include <vector>

struct KR_CPN_Report {
  wxString m_sText;
  wxString m_sCaption;    // empty for a report that is only logged
  long m_nStyle = 0;      // message-box style; wxICON_WARNING marks a warning
  bool m_bShown = false;  // a message box was asked for (on the GUI thread)
};

class KR_CPN_ErrorSink {
 public:
  // An error the user sees: logged, then a message box (OK, error icon) or kept for later.
  static void Error(const char* p_pchFile, int p_nLine, const wxString& p_sText,
                    const wxString& p_sCaption);
  // A warning the user sees: the same with the warning icon and warning level.
  static void Warning(const char* p_pchFile, int p_nLine, const wxString& p_sText,
                      const wxString& p_sCaption);
  // An error that is only logged.
  static void LogError(const char* p_pchFile, int p_nLine, const wxString& p_sText);

  // GUI thread only: shows every kept report in a message box, in the order kept; the number
  // shown. Does nothing (0) on another thread.
  static size_t ShowPending();
  // The reports kept from other threads and not yet shown.
  static std::vector<KR_CPN_Report> Pending();
  // At most this many reports are kept between two ShowPending calls; repeats of a kept text
  // are not kept again, and what does not fit is logged only.
  static constexpr size_t MAX_PENDING = 100;

  // While alive, receives a copy of every report of any thread (nested recorders each do).
  class Recorder {
   public:
    Recorder();
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;
    // The reports so far; clears the record.
    std::vector<KR_CPN_Report> Take();
    // The texts of the reports so far, without clearing.
    std::vector<wxString> Texts();

   private:
    friend class KR_CPN_ErrorSink;
    std::vector<KR_CPN_Report> m_vReports;
  };

 private:
  static void Report(const char* p_pchFile, int p_nLine, const wxString& p_sText,
                     const wxString& p_sCaption, long p_nStyle, bool p_bWarning);
};

#define KR_CPN_ERROR(p_sText, p_sCaption) \
  KR_CPN_ErrorSink::Error(__FILE__, __LINE__, p_sText, p_sCaption)
#define KR_CPN_WARNING(p_sText, p_sCaption) \
  KR_CPN_ErrorSink::Warning(__FILE__, __LINE__, p_sText, p_sCaption)
#define KR_CPN_LOGERROR(p_sText) KR_CPN_ErrorSink::LogError(__FILE__, __LINE__, p_sText)
