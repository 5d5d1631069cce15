#include "kr_gui/windows/KR_GUI_LogWindow.h"

#include <algorithm>
#include <utility>

namespace {
KR_GUI_LogWindow::GeometryStore* g_pcGeometryStore = nullptr;
// The least height, in pixels, in which the window still shows a few lines.
constexpr int kLeastHeight = 150;
}  // namespace

int KR_GUI_LogWindow::s_nHeld = 0;

wxRect KR_GUI_LogWindow::ClearOf(const wxRect& p_cWindow, const wxRect& p_cHead, const wxRect& p_cFoot,
                                 const wxRect& p_cArea) {
  // Onto the area first, as much of it as the area holds.
  wxRect l_cPlace = p_cWindow;
  l_cPlace.width = std::min(l_cPlace.width, p_cArea.width);
  l_cPlace.height = std::min(l_cPlace.height, p_cArea.height);
  l_cPlace.x = std::max(p_cArea.x, std::min(l_cPlace.x, p_cArea.GetRight() + 1 - l_cPlace.width));
  l_cPlace.y = std::max(p_cArea.y, std::min(l_cPlace.y, p_cArea.GetBottom() + 1 - l_cPlace.height));
  const bool l_bHead = !p_cHead.IsEmpty() && l_cPlace.Intersects(p_cHead);
  const bool l_bFoot = !p_cFoot.IsEmpty() && l_cPlace.Intersects(p_cFoot);
  if (!l_bHead && !l_bFoot) return l_cPlace;
  // The rooms from top to bottom, each as its first and its last row + 1, in the order they are
  // tried.
  const int l_nTop = p_cArea.y, l_nBottom = p_cArea.GetBottom() + 1;
  const int l_nHeadTop = p_cHead.IsEmpty() ? l_nTop : std::max(l_nTop, p_cHead.y);
  const int l_nHeadEnd = p_cHead.IsEmpty() ? l_nTop : std::min(l_nBottom, p_cHead.GetBottom() + 1);
  const bool l_bFootBelow = !p_cFoot.IsEmpty() && p_cFoot.y >= l_nHeadEnd;
  const int l_nFootTop = l_bFootBelow ? std::min(l_nBottom, p_cFoot.y) : l_nBottom;
  const int l_nFootEnd = l_bFootBelow ? std::min(l_nBottom, p_cFoot.GetBottom() + 1) : l_nBottom;
  const std::pair<int, int> l_aRooms[] = {{l_nFootEnd, l_nBottom}, {l_nHeadEnd, l_nFootTop}, {l_nTop, l_nHeadTop}};
  const std::pair<int, int>* l_pcChosen = nullptr;
  for (const auto& l_rRoom : l_aRooms)
    if (l_rRoom.second - l_rRoom.first >= l_cPlace.height) {
      l_pcChosen = &l_rRoom;
      break;
    }
  if (!l_pcChosen) {
    int l_nTallest = std::min(kLeastHeight, l_cPlace.height) - 1;
    for (const auto& l_rRoom : l_aRooms)
      if (l_rRoom.second - l_rRoom.first > l_nTallest) {
        l_nTallest = l_rRoom.second - l_rRoom.first;
        l_pcChosen = &l_rRoom;
      }
  }
  if (!l_pcChosen) return l_cPlace;
  l_cPlace.height = std::min(l_cPlace.height, l_pcChosen->second - l_pcChosen->first);
  l_cPlace.y = l_pcChosen->second - l_cPlace.height;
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
