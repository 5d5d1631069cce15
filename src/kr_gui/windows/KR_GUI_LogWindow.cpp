#include "kr_gui/windows/KR_GUI_LogWindow.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {
KR_GUI_LogWindow::GeometryStore* g_pcGeometryStore = nullptr;
// The least height and width, in pixels, in which the window still shows a few lines.
constexpr int kLeastHeight = 150;
constexpr int kLeastWidth = 300;
}  // namespace

int KR_GUI_LogWindow::s_nHeld = 0;

wxRect KR_GUI_LogWindow::ClearOf(const wxRect& p_cWindow, const wxRect& p_cHead, const wxRect& p_cFoot,
                                 const wxRect& p_cArea, const wxRect& p_cNet) {
  // Onto the area first, as much of it as the area holds.
  wxRect l_cPlace = p_cWindow;
  l_cPlace.width = std::min(l_cPlace.width, p_cArea.width);
  l_cPlace.height = std::min(l_cPlace.height, p_cArea.height);
  l_cPlace.x = std::max(p_cArea.x, std::min(l_cPlace.x, p_cArea.GetRight() + 1 - l_cPlace.width));
  l_cPlace.y = std::max(p_cArea.y, std::min(l_cPlace.y, p_cArea.GetBottom() + 1 - l_cPlace.height));
  auto l_fCovers = [](const wxRect& p_cPlace, const wxRect& p_cPart) {
    return !p_cPart.IsEmpty() && p_cPlace.Intersects(p_cPart);
  };
  if (!l_fCovers(l_cPlace, p_cHead) && !l_fCovers(l_cPlace, p_cFoot) && !l_fCovers(l_cPlace, p_cNet))
    return l_cPlace;
  // The rooms, as screen rectangles, in the order they are tried: below the foot, between head
  // and foot below the net's drawing, beside the drawing (right, then left), above the head.
  const int l_nLeft = p_cArea.x, l_nRight = p_cArea.GetRight() + 1;
  const int l_nTop = p_cArea.y, l_nBottom = p_cArea.GetBottom() + 1;
  const int l_nHeadTop = p_cHead.IsEmpty() ? l_nTop : std::max(l_nTop, p_cHead.y);
  const int l_nHeadEnd = p_cHead.IsEmpty() ? l_nTop : std::min(l_nBottom, p_cHead.GetBottom() + 1);
  const bool l_bFootBelow = !p_cFoot.IsEmpty() && p_cFoot.y >= l_nHeadEnd;
  const int l_nFootTop = l_bFootBelow ? std::min(l_nBottom, p_cFoot.y) : l_nBottom;
  const int l_nFootEnd = l_bFootBelow ? std::min(l_nBottom, p_cFoot.GetBottom() + 1) : l_nBottom;
  auto l_fRows = [&](int p_nFrom, int p_nTo) { return wxRect(l_nLeft, p_nFrom, l_nRight - l_nLeft, p_nTo - p_nFrom); };
  std::vector<wxRect> l_vRooms{l_fRows(l_nFootEnd, l_nBottom)};
  if (p_cNet.IsEmpty()) {
    l_vRooms.push_back(l_fRows(l_nHeadEnd, l_nFootTop));
  } else {
    l_vRooms.push_back(l_fRows(std::max(l_nHeadEnd, std::min(l_nFootTop, p_cNet.GetBottom() + 1)), l_nFootTop));
    const int l_nNetRight = std::min(l_nRight, p_cNet.GetRight() + 1), l_nNetLeft = std::max(l_nLeft, p_cNet.x);
    l_vRooms.emplace_back(l_nNetRight, l_nHeadEnd, l_nRight - l_nNetRight, l_nFootTop - l_nHeadEnd);
    l_vRooms.emplace_back(l_nLeft, l_nHeadEnd, l_nNetLeft - l_nLeft, l_nFootTop - l_nHeadEnd);
  }
  l_vRooms.push_back(l_fRows(l_nTop, l_nHeadTop));
  const wxRect* l_pcChosen = nullptr;
  for (const wxRect& l_rRoom : l_vRooms)
    if (l_rRoom.height >= l_cPlace.height && l_rRoom.width >= l_cPlace.width) {
      l_pcChosen = &l_rRoom;
      break;
    }
  if (!l_pcChosen) {
    // None holds it whole: the one that shows the most of it, cut to the room, if that still
    // shows a few lines.
    long l_nLargest = 0;
    for (const wxRect& l_rRoom : l_vRooms) {
      const int l_nHeight = std::min(l_cPlace.height, l_rRoom.height), l_nWidth = std::min(l_cPlace.width, l_rRoom.width);
      if (l_nHeight < std::min(kLeastHeight, l_cPlace.height) || l_nWidth < std::min(kLeastWidth, l_cPlace.width))
        continue;
      if (long(l_nHeight) * l_nWidth > l_nLargest) {
        l_nLargest = long(l_nHeight) * l_nWidth;
        l_pcChosen = &l_rRoom;
      }
    }
  }
  if (!l_pcChosen) return l_cPlace;
  l_cPlace.height = std::min(l_cPlace.height, l_pcChosen->height);
  l_cPlace.width = std::min(l_cPlace.width, l_pcChosen->width);
  l_cPlace.y = l_pcChosen->GetBottom() + 1 - l_cPlace.height;
  l_cPlace.x = std::max(l_pcChosen->x, std::min(l_cPlace.x, l_pcChosen->GetRight() + 1 - l_cPlace.width));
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
