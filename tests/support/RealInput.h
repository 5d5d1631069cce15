// Keys and clicks sent through the X server, as a user's keyboard and mouse send them: the
// server delivers them to the window under the pointer and to the window that has the
// keyboard focus, whatever the program set up, so a test sees what a user sees. They need a
// display of the test program's own (no other program may take the focus or cover a window):
// a test binary asks for one with UseOwnDisplay, during static initialisation, and the test
// main starts it before the toolkit opens the display.
#pragma once
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxWindow;

namespace korvel_test {

// Asks for an X server of the program's own, with a window manager when p_bWindowManager;
// answers true (to initialise a static flag with). Its screen is 1280 x 1024 pixels, or the
// size the environment's KORVEL_TEST_SCREEN gives ("1600x1000").
bool UseOwnDisplay(bool p_bWindowManager);
// Called by the test main before the toolkit opens the display: starts what UseOwnDisplay asked
// for and points DISPLAY at it. True when nothing was asked for or everything started.
bool StartOwnDisplayIfAsked();
// Whether a window manager runs on the program's own display.
bool HasWindowManager();

// The pointer moved to the point of the window's client area, then the button (1 left,
// 3 right) pressed and released there.
void ClickAt(wxWindow* p_pcWindow, const wxPoint& p_cClient, int p_nButton = 1);
// The pointer moved to the point, then the left button clicked twice there in quick succession,
// as a double click.
void DoubleClickAt(wxWindow* p_pcWindow, const wxPoint& p_cClient);
// The left button pressed at one point of the window's client area, the pointer moved to the
// other in steps, and the button released there.
void DragAt(wxWindow* p_pcWindow, const wxPoint& p_cFrom, const wxPoint& p_cTo);
// The key (a wx key code: 'P', WXK_RETURN, WXK_F5 ...) typed with the modifiers (wxMOD_ flags)
// held down: it goes where the server sends keys, to the focused window.
void TypeKey(int p_nKeyCode, int p_nModifiers = 0);
// Each character of the text typed as a key (letters, digits and the signs of the keyboard).
void TypeText(const wxString& p_sText);
// Until keys typed now reach the window: it has the program's focus, and its top-level window
// the X server's (which a window manager gives in its own time); false after a generous bound.
bool WaitUntilFocused(wxWindow* p_pcWindow);
// Until keys typed now reach a window inside the top-level window: one of its windows has the
// program's focus, and it the X server's; false after a generous bound.
bool WaitUntilFocusedIn(wxWindow* p_pcTop);
// Until keys typed now reach the name field of the toolkit's file dialog (its chooser's text
// field has the keyboard, the dialog the X server's focus); the part of the name the field has
// selected, which typing replaces. Empty after a generous bound, with a failure of the test.
wxString WaitUntilFileNameFocused(wxWindow* p_pcDialog);
// The request to close the window's top-level window that the window manager sends when the
// user clicks the close button of its title bar (a WM_DELETE_WINDOW message).
void RequestClose(wxWindow* p_pcWindow);
// Lets the program take what the server sent and handle it, until its windows have settled
// (shown by the server, sizes unchanged, painted).
void SettleInput();

}  // namespace korvel_test
