/*
 * Records what an export tells its progress, repeats the export with a progress that refuses at
 * chosen reports, and presses Cancel in a real progress window. ExpectEachStopCancels takes its
 * stops from a log filled beforehand, so that log needs at least one report and the repeated
 * writes must report in the same order. ProgressWatch works apart from these, as a filter on the
 * program's events.
 */
#include "ExportProgressTest.h"

#include <gtest/gtest.h>
#include <wx/event.h>
#include <wx/progdlg.h>
#include <wx/window.h>

#include <utility>

#include "LogCapture.h"
#include "export/KR_ExportContext.h"
#include "kr_core/KR_Error.h"

std::function<bool(double, const wxString&)> ProgressLog::Keeper() {
  // The callback writes into this object, so the log has to outlive its use by the export.
  return [this](double p_dDone, const wxString& p_sWhat) {
    m_vReports.push_back({p_dDone, p_sWhat.utf8_string()});
    return true;
  };
}

std::vector<std::string> ProgressLog::Stages() const {
  std::vector<std::string> l_vStages;
  for (size_t l_n = 0; l_n < m_vReports.size(); ++l_n) {
    // Only repeats in a row are merged: the reports A, A, B, A give the stages A, B, A.
    if (l_vStages.empty() || l_vStages.back() != m_vReports[l_n].m_sWhat) l_vStages.push_back(m_vReports[l_n].m_sWhat);
    EXPECT_LE(0.0, m_vReports[l_n].m_dDone);
    EXPECT_GT(1.0, m_vReports[l_n].m_dDone);
    if (l_n > 0) EXPECT_LE(m_vReports[l_n - 1].m_dDone, m_vReports[l_n].m_dDone) << l_n;
  }
  return l_vStages;
}

size_t ProgressLog::CountOf(const std::string& p_sStage) const {
  size_t l_nCount = 0;
  for (const Report& l_rReport : m_vReports) l_nCount += l_rReport.m_sWhat == p_sStage;
  return l_nCount;
}

std::vector<size_t> ProgressLog::Stops() const {
  std::vector<size_t> l_vStops;
  for (size_t l_n = 0; l_n < m_vReports.size(); ++l_n)
    if (l_n == 0 || m_vReports[l_n].m_sWhat != m_vReports[l_n - 1].m_sWhat) l_vStops.push_back(l_n);
  // For the reports A, A, B, B, B, C the stops so far are 0, 2 and 5; this adds 6 / 2 = 3, in the
  // middle of B.
  l_vStops.push_back(m_vReports.size() / 2);
  return l_vStops;
}

std::function<bool(double, const wxString&)> StopAt(size_t p_nReport, size_t* p_pnCalls) {
  *p_pnCalls = 0;
  // A stop at 2 answers true, true, false and leaves the counter at 3. The counter must live as
  // long as the callback is called.
  return [p_nReport, p_pnCalls](double, const wxString&) { return (*p_pnCalls)++ < p_nReport; };
}

void ExpectEachStopCancels(const ProgressLog& p_rReports, KR_ExportContext& p_rContext,
                           const std::function<bool(const std::string&)>& p_fWrite, const KR_Error& p_rState,
                           const std::string& p_sStopped, const std::string& p_sFile, const std::string& p_sFresh,
                           const std::function<void()>& p_fLeft) {
  const std::vector<size_t> l_vStops = p_rReports.Stops();
  for (size_t l_nStop = 0; l_nStop < l_vStops.size(); ++l_nStop) {
    SCOPED_TRACE(p_rReports.m_vReports[l_vStops[l_nStop]].m_sWhat);
    size_t l_nCalls = 0;
    p_rContext.m_fProgress = StopAt(l_vStops[l_nStop], &l_nCalls);
    korvel_test::LogCapture l_cLog;
    EXPECT_FALSE(p_fWrite(l_nStop + 1 == l_vStops.size() ? p_sFresh : p_sFile));
    EXPECT_TRUE(p_rState.IsCancelled());
    EXPECT_FALSE(p_rState.IsError()) << p_rState.GetLastError();
    // Reports count from 0, so a stop at 2 means 3 calls; more would show the export still
    // reporting after it was told to stop.
    EXPECT_EQ(l_vStops[l_nStop] + 1, l_nCalls);
    EXPECT_EQ(1u, l_cLog.Count(p_sStopped, wxLOG_Message));
    EXPECT_EQ(0u, l_cLog.Count("", wxLOG_Error));
    p_fLeft();
  }
}

ProgressWatch::ProgressWatch(std::string p_sCancelAt) : m_sCancelAt(std::move(p_sCancelAt)) {
  wxEvtHandler::AddFilter(this);
}

ProgressWatch::~ProgressWatch() { wxEvtHandler::RemoveFilter(this); }

int ProgressWatch::FilterEvent(wxEvent& p_rEvent) {
  if (p_rEvent.GetEventType() == wxEVT_DESTROY) return Event_Skip;
  // The language's own cast: an event may come from an object on its way out, which the
  // toolkit's type information would still call a window.
  auto* l_pcWindow = dynamic_cast<wxWindow*>(p_rEvent.GetEventObject());
  // The toolkit's own type information would take any dialog for a progress window.
  auto* l_pcProgress = l_pcWindow ? dynamic_cast<wxGenericProgressDialog*>(wxGetTopLevelParent(l_pcWindow)) : nullptr;
  // The window makes its button last: before it, the window is not whole.
  wxWindow* l_pcCancel = l_pcProgress ? l_pcProgress->FindWindow(wxID_CANCEL) : nullptr;
  if (!l_pcCancel) return Event_Skip;
  const std::string l_sText = l_pcProgress->GetMessage().utf8_string();
  if (m_vTexts.empty() || m_vTexts.back() != l_sText) m_vTexts.push_back(l_sText);
  // The flag is set before the press is sent, because the press passes through this filter too,
  // with the same text still shown, and would otherwise be sent again without end.
  if (!m_bPressed && !m_sCancelAt.empty() && l_sText == m_sCancelAt) {
    // Pressed while the window takes the toolkit's events, as a click would be: a queued
    // event would wait until the export is over.
    m_bPressed = true;
    wxCommandEvent l_cPress(wxEVT_BUTTON, wxID_CANCEL);
    l_cPress.SetEventObject(l_pcCancel);
    l_pcCancel->GetEventHandler()->ProcessEvent(l_cPress);
  }
  return Event_Skip;
}
