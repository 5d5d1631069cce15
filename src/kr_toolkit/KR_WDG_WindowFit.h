// Growing a top-level window to show what it holds, within the free area of its display.
#pragma once
#include <wx/gdicmn.h>

#include <functional>
#include <memory>

class wxBookCtrlBase;
class wxPickerBase;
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
  // The picker's text field as wide as the path it holds needs, and at least forty characters,
  // within half of its display's free width: a field of the toolkit's own width shows about a
  // dozen characters of a path.
  static void WidenPathField(wxPickerBase* p_pcPicker);
  // The scrolled panel keeps its scroll bars in sight while it holds more than it shows. The
  // window system's own bars lie over the panel and show only while the pointer moves over it, so
  // a user who does not move it there never learns that the rest of the panel is below.
  static void KeepScrollBarsInSight(wxWindow* p_pcScrolled);
  // A window manager answering late (a loaded machine) may apply a size the window was given
  // earlier after a later one. After each size event that leaves the window's inside smaller
  // than p_fLeast gives, p_fFit is called, at most as often as the counter given back says (it
  // starts at p_nTimes and may be set again, when the window is shown anew).
  static std::shared_ptr<int> FitAgainWhenShrunk(wxWindow* p_pcTop, std::function<wxSize()> p_fLeast,
                                                 std::function<void()> p_fFit, int p_nTimes);
};
