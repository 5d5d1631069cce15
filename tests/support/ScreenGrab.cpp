/*
 * Copies pixels from the screen or from one window into a 24-bit bitmap and returns them as an
 * image. The client-area grab only turns the window's area into screen coordinates and leaves the
 * copying to the screen grab, so it also shows whatever covers the window.
 */
#include "ScreenGrab.h"

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/window.h>

namespace korvel_test {

wxImage GrabScreen(const wxRect& p_cScreenRect) {
  wxBitmap l_cBitmap(p_cScreenRect.width, p_cScreenRect.height, 24);
  {
    // The block ends the memory DC's hold on the bitmap before the bitmap is converted.
    wxMemoryDC l_cMemory(l_cBitmap);
    wxScreenDC l_cScreen;
    l_cMemory.Blit(0, 0, p_cScreenRect.width, p_cScreenRect.height, &l_cScreen, p_cScreenRect.x,
                   p_cScreenRect.y);
  }
  return l_cBitmap.ConvertToImage();
}

wxImage GrabClient(wxWindow* p_pcWindow) {
  return GrabScreen(wxRect(p_pcWindow->ClientToScreen(wxPoint(0, 0)), p_pcWindow->GetClientSize()));
}

wxImage GrabWindow(wxWindow* p_pcWindow) {
  const wxSize l_cSize = p_pcWindow->GetClientSize();
  wxBitmap l_cShot(l_cSize.x, l_cSize.y, 24);
  {
    wxClientDC l_cWindow(p_pcWindow);
    wxMemoryDC l_cMemory(l_cShot);
    l_cMemory.Blit(0, 0, l_cSize.x, l_cSize.y, &l_cWindow, 0, 0);
  }
  return l_cShot.ConvertToImage();
}

}  // namespace korvel_test
