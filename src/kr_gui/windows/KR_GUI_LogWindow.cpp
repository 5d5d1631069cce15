#include "kr_gui/windows/KR_GUI_LogWindow.h"

#include <algorithm>

namespace {
KR_GUI_LogWindow::GeometryStore* g_pcGeometryStore = nullptr;
// The least height, in pixels, in which the window still shows a few lines.
constexpr int kLeastHeight = 150;
}  // namespace

int KR_GUI_LogWindow::s_nHeld = 0;

wxRect KR_GUI_LogWindow::ClearOf(const wxRect& p_cWindow, const wxRect& p_cKeptFree, const wxRect& p_cArea) {
  if (p_cKeptFree.IsEmpty() || !p_cWindow.Intersects(p_cKeptFree)) return p_cWindow;
  wxRect l_cPlace = p_cWindow;
  const int l_nBelow = p_cArea.GetBottom() + 1 - (p_cKeptFree.GetBottom() + 1);
  const int l_nAbove = p_cKeptFree.y - p_cArea.y;
  if (l_nBelow >= std::min(kLeastHeight, p_cWindow.height)) {
    l_cPlace.height = std::min(p_cWindow.height, l_nBelow);
    l_cPlace.y = p_cArea.GetBottom() + 1 - l_cPlace.height;
  } else if (l_nAbove >= std::min(kLeastHeight, p_cWindow.height)) {
    l_cPlace.height = std::min(p_cWindow.height, l_nAbove);
    l_cPlace.y = p_cKeptFree.y - l_cPlace.height;
  } else {
    return p_cWindow;
  }
  // Across, it stays where it was, moved in so that it lies on the area.
  l_cPlace.width = std::min(p_cWindow.width, p_cArea.width);
  l_cPlace.x = std::max(p_cArea.x, std::min(p_cWindow.x, p_cArea.GetRight() + 1 - l_cPlace.width));
  return l_cPlace;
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
