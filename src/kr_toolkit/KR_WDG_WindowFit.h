// Growing a top-level window to show what it holds, within the free area of its display.
#pragma once
#include <wx/gdicmn.h>

class wxBookCtrlBase;
class wxWindow;

class KR_WDG_WindowFit {
 public:
  // The free area of the display that shows the window (the first display when none does).
  static wxRect DisplayArea(wxWindow* p_pcWindow);
  // The top-level window grown by the missing size, never beyond its display's free area, and
  // moved back onto it where it would stand out.
  static void GrowBy(wxWindow* p_pcTop, const wxSize& p_cMissing);
  // The top-level window grown until the book shows its largest page whole, and centred; on a
  // display too small for that the pages scroll. It never shrinks.
  static void FitToPages(wxWindow* p_pcTop, wxBookCtrlBase* p_pcBook);
};
