/*
 * Funnels every report through Report(), which logs the text, hands a copy to the live recorders
 * and then shows a box, queues the report or leaves it at the log. A non-empty caption is what
 * asks for a box; the thread decides between showing and queueing. One mutex guards the queue, the
 * list of recorders and the records inside them. No box is opened while it is held, since a modal
 * box runs an event loop in which another report could come and would lock the same mutex again.
 */
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"

#include <wx/defs.h>
#include <wx/thread.h>

#include <algorithm>
#include <mutex>

#include "kr_core/kr_utilities.h"

namespace {
std::mutex g_cMutex;
std::vector<KR_CPN_Report> g_vPending;
std::vector<KR_CPN_ErrorSink::Recorder*> g_vRecorders;
}  // namespace

void KR_CPN_ErrorSink::Error(const char* p_pchFile, int p_nLine, const wxString& p_sText,
                             const wxString& p_sCaption) {
  Report(p_pchFile, p_nLine, p_sText, p_sCaption, wxOK | wxICON_ERROR, false);
}

void KR_CPN_ErrorSink::Warning(const char* p_pchFile, int p_nLine, const wxString& p_sText,
                               const wxString& p_sCaption) {
  Report(p_pchFile, p_nLine, p_sText, p_sCaption, wxOK | wxICON_WARNING, true);
}

void KR_CPN_ErrorSink::LogError(const char* p_pchFile, int p_nLine, const wxString& p_sText) {
  Report(p_pchFile, p_nLine, p_sText, wxEmptyString, 0, false);
}

void KR_CPN_ErrorSink::Report(const char* p_pchFile, int p_nLine, const wxString& p_sText,
                              const wxString& p_sCaption, long p_nStyle, bool p_bWarning) {
  const wxString l_sLine = KR_LocatedText(p_pchFile, p_nLine, p_sText);
  // The toolkit's log is safe on any thread: records of workers wait for the GUI thread.
  if (p_bWarning)
    KR_LOGWARNING_(l_sLine);
  else
    KR_LOGERROR_(l_sLine);
  const bool l_bBox = !p_sCaption.IsEmpty();
  const bool l_bGuiThread = wxIsMainThread();
  // A queued report keeps m_bShown false, also in the copies the recorders hold; ShowPending does
  // not change them.
  KR_CPN_Report l_cReport{p_sText, p_sCaption, p_nStyle, l_bBox && l_bGuiThread};
  {
    std::lock_guard<std::mutex> l_cLock(g_cMutex);
    for (Recorder* l_pcRecorder : g_vRecorders) l_pcRecorder->m_vReports.push_back(l_cReport);
    if (l_bBox && !l_bGuiThread && g_vPending.size() < MAX_PENDING) {
      // Text and caption together decide on a repeat, the style does not: an error and a warning
      // with the same two strings leave only the first in the queue.
      const bool l_bKept =
          std::any_of(g_vPending.begin(), g_vPending.end(), [&](const KR_CPN_Report& p_rcOld) {
            return p_rcOld.m_sText == p_sText && p_rcOld.m_sCaption == p_sCaption;
          });
      if (!l_bKept) g_vPending.push_back(l_cReport);
    }
  }
  // A modal box belongs to the GUI thread; a worker's report waits for ShowPending.
  if (l_cReport.m_bShown) KR_MESSAGEBOX(p_sText, p_sCaption, p_nStyle);
}

size_t KR_CPN_ErrorSink::ShowPending() {
  if (!wxIsMainThread()) return 0;
  std::vector<KR_CPN_Report> l_vShow;
  {
    std::lock_guard<std::mutex> l_cLock(g_cMutex);
    // Swapping empties the queue in one step, so reports that workers add while the boxes are open
    // wait for the next call.
    l_vShow.swap(g_vPending);
  }
  for (const KR_CPN_Report& l_rcReport : l_vShow)
    KR_MESSAGEBOX(l_rcReport.m_sText, l_rcReport.m_sCaption, l_rcReport.m_nStyle);
  return l_vShow.size();
}

std::vector<KR_CPN_Report> KR_CPN_ErrorSink::Pending() {
  std::lock_guard<std::mutex> l_cLock(g_cMutex);
  return g_vPending;
}

KR_CPN_ErrorSink::Recorder::Recorder() {
  std::lock_guard<std::mutex> l_cLock(g_cMutex);
  g_vRecorders.push_back(this);
}

KR_CPN_ErrorSink::Recorder::~Recorder() {
  std::lock_guard<std::mutex> l_cLock(g_cMutex);
  // Removes by address, so recorders may end in any order.
  g_vRecorders.erase(std::remove(g_vRecorders.begin(), g_vRecorders.end(), this),
                     g_vRecorders.end());
}

std::vector<KR_CPN_Report> KR_CPN_ErrorSink::Recorder::Take() {
  std::lock_guard<std::mutex> l_cLock(g_cMutex);
  std::vector<KR_CPN_Report> l_vReports;
  l_vReports.swap(m_vReports);
  return l_vReports;
}

std::vector<wxString> KR_CPN_ErrorSink::Recorder::Texts() {
  std::lock_guard<std::mutex> l_cLock(g_cMutex);
  std::vector<wxString> l_vTexts;
  for (const KR_CPN_Report& l_rcReport : m_vReports) l_vTexts.push_back(l_rcReport.m_sText);
  return l_vTexts;
}
