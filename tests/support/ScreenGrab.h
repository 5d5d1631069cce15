// Reads back what the X server shows, for tests that check drawn pixels.
#pragma once
#include <wx/gdicmn.h>
#include <wx/image.h>

class wxWindow;

namespace korvel_test {

// The screen's pixels in a rectangle given in screen coordinates.
wxImage GrabScreen(const wxRect& p_cScreenRect);

// The pixels of a window's client area as the screen shows them.
wxImage GrabClient(wxWindow* p_pcWindow);

// The window's own pixels as the X server holds them, whatever lies above it.
wxImage GrabWindow(wxWindow* p_pcWindow);

}  // namespace korvel_test
