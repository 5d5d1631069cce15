#include "kr_gui/windows/KR_GUI_LogWindow.h"

#include <algorithm>

namespace {
KR_GUI_LogWindow::GeometryStore* g_pcGeometryStore = nullptr;
}

void KR_GUI_LogWindow::SetGeometryStore(GeometryStore* p_pcStore) { g_pcGeometryStore = p_pcStore; }

KR_GUI_LogWindow::KR_GUI_LogWindow(wxFrame* p_pcParent, const wxChar* p_pchTitle, bool p_bShow)
    : wxLogWindow(p_pcParent, p_pchTitle ? p_pchTitle : wxT(""), p_bShow, false) {
  if (g_pcGeometryStore) g_pcGeometryStore->LoadWindowOptions(GetFrame());
}

KR_GUI_LogWindow::~KR_GUI_LogWindow() {
  // The toolkit deletes a frame that is still there after this class is gone: its geometry
  // is taken now.
  if (g_pcGeometryStore && GetFrame()) g_pcGeometryStore->SaveWindowOptions(GetFrame());
}

void KR_GUI_LogWindow::Release(KR_GUI_LogWindow* p_pcWindow) {
  if (!p_pcWindow) return;
  wxLog* l_pcActive = wxLog::GetActiveTarget();
  if (l_pcActive == p_pcWindow) {
    delete p_pcWindow;
    return;
  }
  // The target it replaced may be gone already; it must not come back.
  p_pcWindow->DetachOldLog();
  delete p_pcWindow;
  wxLog::SetActiveTarget(l_pcActive);
}

void KR_GUI_LogWindow::AddLevelToShow(unsigned long p_nLevel) {
  if (std::find(m_lLevels.begin(), m_lLevels.end(), p_nLevel) == m_lLevels.end())
    m_lLevels.push_back(p_nLevel);
}

void KR_GUI_LogWindow::DelLevelToShow(unsigned long p_nLevel) { m_lLevels.remove(p_nLevel); }

void KR_GUI_LogWindow::DoLogTextAtLevel(wxLogLevel p_nLevel, const wxString& p_sMsg) {
  wxLogWindow::DoLogTextAtLevel(p_nLevel, p_sMsg);
  m_bPendingShow = true;
}

bool KR_GUI_LogWindow::OnFrameClose(wxFrame*) {
  // Closing only hides the frame; the text stays for the next time it shows.
  return true;
}

void KR_GUI_LogWindow::OnFrameDelete(wxFrame* p_pcFrame) {
  if (g_pcGeometryStore) g_pcGeometryStore->SaveWindowOptions(p_pcFrame);
  wxLogWindow::OnFrameDelete(p_pcFrame);
}
