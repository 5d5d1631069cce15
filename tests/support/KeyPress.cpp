/*
 * Synthesizes a key press and release as GDK events and runs them through GTK's dispatch before
 * returning. PressKey finds the GDK window of the top-level widget and builds the modifier mask,
 * KeyvalOf chooses the key symbol, and Send fills and dispatches one event.
 */
#include "KeyPress.h"

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/defs.h>
#include <wx/window.h>

namespace korvel_test {

namespace {

// Shift decides the case of a capital code: 'P' alone gives the keyval of p, with wxMOD_SHIFT that
// of P.
guint KeyvalOf(int p_nKeyCode, int p_nModifiers) {
  if (p_nKeyCode >= 'A' && p_nKeyCode <= 'Z')
    return (p_nModifiers & wxMOD_SHIFT) ? guint(p_nKeyCode) : guint(p_nKeyCode - 'A' + 'a');
  if (p_nKeyCode >= 'a' && p_nKeyCode <= 'z') return guint(p_nKeyCode);
  // Both ranges run without gaps, so WXK_F5, four above WXK_F1, becomes GDK_KEY_F1 + 4, which is
  // GDK_KEY_F5.
  if (p_nKeyCode >= WXK_F1 && p_nKeyCode <= WXK_F12) return GDK_KEY_F1 + guint(p_nKeyCode - WXK_F1);
  switch (p_nKeyCode) {
    case WXK_END: return GDK_KEY_End;
    case WXK_HOME: return GDK_KEY_Home;
    case WXK_PAGEDOWN: return GDK_KEY_Page_Down;
    case WXK_PAGEUP: return GDK_KEY_Page_Up;
    case WXK_DOWN: return GDK_KEY_Down;
    case WXK_UP: return GDK_KEY_Up;
    case WXK_BACK: return GDK_KEY_BackSpace;
    case WXK_DELETE: return GDK_KEY_Delete;
    default: break;
  }
  // What is left counts as a Unicode character, so a further special key needs its own case above.
  return gdk_unicode_to_keyval(guint32(p_nKeyCode));
}

void Send(GdkEventType p_eType, GdkWindow* p_pcWindow, guint p_nKeyval, guint p_nState) {
  GdkDisplay* l_pcDisplay = gdk_window_get_display(p_pcWindow);
  GdkEvent* l_pcEvent = gdk_event_new(p_eType);
  // gdk_event_free drops a reference to the window, so the event must hold one of its own.
  l_pcEvent->key.window = GDK_WINDOW(g_object_ref(p_pcWindow));
  l_pcEvent->key.send_event = TRUE;
  l_pcEvent->key.time = GDK_CURRENT_TIME;
  l_pcEvent->key.state = p_nState;
  l_pcEvent->key.keyval = p_nKeyval;
  GdkKeymapKey* l_pcKeys = nullptr;
  gint l_nKeys = 0;
  if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(l_pcDisplay), p_nKeyval, &l_pcKeys,
                                        &l_nKeys) &&
      l_nKeys > 0) {
    l_pcEvent->key.hardware_keycode = guint16(l_pcKeys[0].keycode);
    l_pcEvent->key.group = guint8(l_pcKeys[0].group);
  }
  g_free(l_pcKeys);
  gdk_event_set_device(l_pcEvent, gdk_seat_get_keyboard(gdk_display_get_default_seat(l_pcDisplay)));
  gtk_main_do_event(l_pcEvent);
  gdk_event_free(l_pcEvent);
}

}  // namespace

void PressKey(wxWindow* p_pcWindow, int p_nKeyCode, int p_nModifiers) {
  if (!p_pcWindow) return;
  GtkWidget* l_pcTop = gtk_widget_get_toplevel(p_pcWindow->m_widget);
  GdkWindow* l_pcWindow = l_pcTop ? gtk_widget_get_window(l_pcTop) : nullptr;
  // A widget that is not yet realized has no GDK window, and the call then does nothing.
  if (!l_pcWindow) return;
  guint l_nState = 0;
  if (p_nModifiers & wxMOD_SHIFT) l_nState |= GDK_SHIFT_MASK;
  if (p_nModifiers & wxMOD_CONTROL) l_nState |= GDK_CONTROL_MASK;
  if (p_nModifiers & wxMOD_ALT) l_nState |= GDK_MOD1_MASK;
  const guint l_nKeyval = KeyvalOf(p_nKeyCode, p_nModifiers);
  Send(GDK_KEY_PRESS, l_pcWindow, l_nKeyval, l_nState);
  Send(GDK_KEY_RELEASE, l_pcWindow, l_nKeyval, l_nState);
  // Events that the key's handlers queued run here, so the caller sees their effect on return.
  wxTheApp->ProcessPendingEvents();
}

}  // namespace korvel_test
