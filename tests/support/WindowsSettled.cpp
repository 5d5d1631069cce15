#include "WindowsSettled.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <map>
#include <string>
#include <thread>
#include <vector>

namespace korvel_test {

namespace {

GdkWindow* TopGdkWindow(wxWindow* p_pcWindow) {
  if (!p_pcWindow || !p_pcWindow->m_widget) return nullptr;
  GtkWidget* l_pcTop = gtk_widget_get_toplevel(p_pcWindow->m_widget);
  return l_pcTop ? gtk_widget_get_window(l_pcTop) : nullptr;
}

// Whether a part of the window waits to be painted. The toolkit holds back the painting of a
// window whose new size it has asked the window manager for until the answer comes; a window
// with nothing to paint needs no frame.
bool HasToPaint(wxWindow* p_pcTop) {
  GdkWindow* l_pcWindow = TopGdkWindow(p_pcTop);
  cairo_region_t* l_pcArea = l_pcWindow ? gdk_window_get_update_area(l_pcWindow) : nullptr;
  if (!l_pcArea) return false;
  // Taking the area took it from the toolkit: it is given back.
  gdk_window_invalidate_region(l_pcWindow, l_pcArea, TRUE);
  cairo_region_destroy(l_pcArea);
  return true;
}

// Whether the window is shown once the window manager has told the size of its frame: shown by
// the program, not yet by the toolkit.
struct DeferredShow : wxTopLevelWindow {
  static bool Of(wxWindow* p_pcTop) {
    auto* l_pcTop = dynamic_cast<wxTopLevelWindow*>(p_pcTop);
    return l_pcTop && l_pcTop->*(&DeferredShow::m_deferShow);
  }
};

// The top-level windows to wait for: the window's own, or every one that is shown.
std::vector<wxWindow*> Tops(wxWindow* p_pcWindow) {
  std::vector<wxWindow*> l_v;
  if (p_pcWindow) {
    l_v.push_back(wxGetTopLevelParent(p_pcWindow));
    return l_v;
  }
  for (wxWindow* l_pcTop : wxTopLevelWindows) {
    if (!l_pcTop->IsShown() || l_pcTop->IsBeingDeleted()) continue;
    // A window the toolkit itself keeps hidden (though the program counts it as shown) is never
    // mapped.
    if (!l_pcTop->m_widget || (!gtk_widget_get_visible(l_pcTop->m_widget) && !DeferredShow::Of(l_pcTop))) continue;
    // A minimised window stays unmapped until the user brings it back.
    if (auto* l_pcFrame = dynamic_cast<wxTopLevelWindow*>(l_pcTop))
      if (l_pcFrame->IsIconized()) continue;
    l_v.push_back(l_pcTop);
  }
  return l_v;
}

// The sizes and places of the window and of every shown window in it, in a row.
void Geometry(wxWindow* p_pcWindow, std::vector<int>& p_rv) {
  const wxRect l_cRect = p_pcWindow->GetScreenRect();
  const wxSize l_cClient = p_pcWindow->GetClientSize();
  p_rv.insert(p_rv.end(), {l_cRect.x, l_cRect.y, l_cRect.width, l_cRect.height, l_cClient.x, l_cClient.y});
  for (wxWindow* l_pcChild : p_pcWindow->GetChildren())
    if (!l_pcChild->IsTopLevel() && l_pcChild->IsShown()) Geometry(l_pcChild, p_rv);
  p_rv.push_back(-1);
}

// What the windows still wait for, one "'label' (class): reason" each.
std::string Names(const std::vector<std::pair<wxWindow*, const char*>>& p_v) {
  std::string l_s;
  for (const auto& l_rWaiting : p_v)
    l_s += (l_s.empty() ? "" : ", ") + std::string("'") + l_rWaiting.first->GetLabel().utf8_string() + "' (" +
           wxString(l_rWaiting.first->GetClassInfo()->GetClassName()).utf8_string() + "): " + l_rWaiting.second;
  return l_s.empty() ? "no window" : l_s;
}

}  // namespace

void ToolkitRound() {
  // A round trip: whatever the server sent before its answer is then on hand.
  if (GdkDisplay* l_pcDisplay = gdk_display_get_default()) gdk_display_sync(l_pcDisplay);
  // Bounded, so that an idle handler that always asks for more cannot hold the round.
  for (int l_n = 0; l_n < 1000 && gtk_events_pending(); ++l_n) gtk_main_iteration_do(FALSE);
  if (wxTheApp) {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

bool Viewable(wxWindow* p_pcWindow) {
  GdkWindow* l_pcWindow = TopGdkWindow(p_pcWindow);
  if (!l_pcWindow) return false;
  GdkDisplay* l_pcDisplay = gdk_window_get_display(l_pcWindow);
  XWindowAttributes l_cAttributes;
  gdk_x11_display_error_trap_push(l_pcDisplay);
  const bool l_bViewable =
      XGetWindowAttributes(gdk_x11_display_get_xdisplay(l_pcDisplay), gdk_x11_window_get_xid(l_pcWindow),
                           &l_cAttributes) &&
      l_cAttributes.map_state == IsViewable;
  gdk_x11_display_error_trap_pop_ignored(l_pcDisplay);
  return l_bViewable;
}

namespace {

// Whether the X server's size of the window differs from the one the toolkit has given it: a
// size asked of the window manager that it has not yet granted or answered otherwise.
bool SizeAsked(wxWindow* p_pcTop) {
  auto* l_pcTop = dynamic_cast<wxTopLevelWindow*>(p_pcTop);
  GdkWindow* l_pcWindow = TopGdkWindow(p_pcTop);
  if (!l_pcTop || !l_pcWindow) return false;
  int l_nWidth = 0, l_nHeight = 0;
  l_pcTop->GTKDoGetSize(&l_nWidth, &l_nHeight);
  GdkDisplay* l_pcDisplay = gdk_window_get_display(l_pcWindow);
  Window l_nRoot;
  int l_nX, l_nY;
  unsigned l_nServerWidth = 0, l_nServerHeight = 0, l_nBorder, l_nDepth;
  gdk_x11_display_error_trap_push(l_pcDisplay);
  const bool l_bKnown = XGetGeometry(gdk_x11_display_get_xdisplay(l_pcDisplay), gdk_x11_window_get_xid(l_pcWindow),
                                     &l_nRoot, &l_nX, &l_nY, &l_nServerWidth, &l_nServerHeight, &l_nBorder, &l_nDepth);
  gdk_x11_display_error_trap_pop_ignored(l_pcDisplay);
  return l_bKnown && (int(l_nServerWidth) != l_nWidth || int(l_nServerHeight) != l_nHeight);
}

}  // namespace

bool WaitUntilSettled(wxWindow* p_pcWindow, std::chrono::milliseconds p_nBound) {
  std::vector<int> l_vLast;
  int l_nSame = 0;
  bool l_bPaintAsked = false;
  std::map<GdkFrameClock*, gint64> l_mFrames;
  std::vector<std::pair<wxWindow*, const char*>> l_vWaiting;
  const auto l_fSettled = [&]() {
    const std::vector<wxWindow*> l_vTops = Tops(p_pcWindow);
    std::vector<int> l_vNow;
    l_vWaiting.clear();
    for (wxWindow* l_pcTop : l_vTops) {
      if (!l_pcTop || !Viewable(l_pcTop)) {
        if (l_pcTop) l_vWaiting.emplace_back(l_pcTop, "not shown by the X server");
        continue;
      }
      if (SizeAsked(l_pcTop)) {
        l_vWaiting.emplace_back(l_pcTop, "its size not yet given by the window manager");
        continue;
      }
      Geometry(l_pcTop, l_vNow);
    }
    if (!l_vWaiting.empty() || l_vNow != l_vLast) {
      l_vLast = l_vNow;
      l_nSame = 0;
      l_bPaintAsked = false;
      if (l_vWaiting.empty())
        for (wxWindow* l_pcTop : l_vTops) l_vWaiting.emplace_back(l_pcTop, "sizes or places changing");
      return false;
    }
    if (++l_nSame < 2) {
      for (wxWindow* l_pcTop : l_vTops) l_vWaiting.emplace_back(l_pcTop, "sizes or places changing");
      return false;
    }
    // Settled: a frame of each window drawn from now on shows it as it stands.
    if (!l_bPaintAsked) {
      l_bPaintAsked = true;
      l_mFrames.clear();
      for (wxWindow* l_pcTop : l_vTops)
        if (GdkFrameClock* l_pcClock = gdk_window_get_frame_clock(TopGdkWindow(l_pcTop))) {
          l_mFrames[l_pcClock] = gdk_frame_clock_get_frame_counter(l_pcClock);
          gdk_frame_clock_request_phase(l_pcClock, GDK_FRAME_CLOCK_PHASE_PAINT);
        }
    }
    for (wxWindow* l_pcTop : l_vTops) {
      GdkFrameClock* l_pcClock = gdk_window_get_frame_clock(TopGdkWindow(l_pcTop));
      if (l_pcClock && l_mFrames.count(l_pcClock) &&
          gdk_frame_clock_get_frame_counter(l_pcClock) <= l_mFrames[l_pcClock] && HasToPaint(l_pcTop))
        l_vWaiting.emplace_back(l_pcTop, "not painted");
    }
    if (!l_vWaiting.empty()) return false;
    // What was painted is at the server.
    if (GdkDisplay* l_pcDisplay = gdk_display_get_default()) gdk_display_sync(l_pcDisplay);
    return true;
  };
  return WaitUntil(l_fSettled, p_nBound, [&l_vWaiting] {
    return "the windows to be shown by the X server, settle and be painted (still waiting: " + Names(l_vWaiting) +
           ")";
  });
}

}  // namespace korvel_test
