/*
 * Sizes top-level windows in steps: FitToPages measures what the book lacks, GrowBy adds that
 * within the display, and FitAgainWhenShrunk watches later size events and repeats the fit if the
 * window comes out smaller. The repeats run deferred and are limited by a shared counter.
 */
#include "kr_toolkit/KR_WDG_WindowFit.h"

#include <wx/bookctrl.h>
#include <wx/display.h>
#include <wx/pickerbase.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/window.h>
#ifdef __WXGTK3__
#include <gtk/gtk.h>
#endif

#include <algorithm>
#include <memory>

wxRect KR_WDG_WindowFit::DisplayArea(wxWindow* p_pcWindow) {
  const int l_nDisplay = p_pcWindow ? wxDisplay::GetFromWindow(p_pcWindow) : wxNOT_FOUND;
  return wxDisplay(unsigned(l_nDisplay == wxNOT_FOUND ? 0 : l_nDisplay)).GetClientArea();
}

void KR_WDG_WindowFit::GrowBy(wxWindow* p_pcTop, const wxSize& p_cMissing) {
  if (!p_pcTop || (p_cMissing.x <= 0 && p_cMissing.y <= 0)) return;
  const wxRect l_cArea = DisplayArea(p_pcTop->GetParent() ? p_pcTop->GetParent() : p_pcTop);
  wxRect l_cRect = p_pcTop->GetRect();
  // The current size is the lower bound even on a smaller display. A width of 600 missing 500 in
  // an area 1000 wide becomes min(1100, 1000) = 1000; a window already 1200 wide stays at 1200.
  l_cRect.width = std::min(l_cRect.width + std::max(0, p_cMissing.x), std::max(l_cRect.width, l_cArea.width));
  l_cRect.height = std::min(l_cRect.height + std::max(0, p_cMissing.y), std::max(l_cRect.height, l_cArea.height));
  // GetRight() is the last pixel inside the area, hence the + 1. At x 300 and 800 wide in an area
  // from 0 to 999, the window moves to 200; one wider than the area starts at its left edge.
  l_cRect.x = std::max(l_cArea.x, std::min(l_cRect.x, l_cArea.GetRight() + 1 - l_cRect.width));
  l_cRect.y = std::max(l_cArea.y, std::min(l_cRect.y, l_cArea.GetBottom() + 1 - l_cRect.height));
  p_pcTop->SetSize(l_cRect);
  p_pcTop->Layout();
}

void KR_WDG_WindowFit::WidenPathField(wxPickerBase* p_pcPicker) {
  wxTextCtrl* l_pcText = p_pcPicker ? p_pcPicker->GetTextCtrl() : nullptr;
  if (!l_pcText) return;
  const int l_nRoom = DisplayArea(p_pcPicker).width / 2;
  // The 40 added at the end is in pixels, on top of the text's width. A path of 500 pixels asks
  // for 540, and on an area 1920 wide anything above 960 is cut to 960.
  const int l_nPath = std::max(l_pcText->GetTextExtent(l_pcText->GetValue()).x,
                               l_pcText->GetTextExtent(wxString(wxT('x'), 40)).x) + 40;
  l_pcText->SetMinSize(wxSize(std::max(l_pcText->GetBestSize().x, std::min(l_nPath, l_nRoom)), -1));
}

void KR_WDG_WindowFit::KeepScrollBarsInSight(wxWindow* p_pcScrolled) {
#ifdef __WXGTK3__
  // The type check comes before the cast, as only a GTK scrolled window has this setting.
  if (p_pcScrolled && p_pcScrolled->m_widget && GTK_IS_SCROLLED_WINDOW(p_pcScrolled->m_widget))
    gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(p_pcScrolled->m_widget), FALSE);
#else
  (void)p_pcScrolled;
#endif
}

void KR_WDG_WindowFit::FitToPages(wxWindow* p_pcTop, wxBookCtrlBase* p_pcBook) {
  if (!p_pcTop || !p_pcBook) return;
  wxSize l_cPage(0, 0);
  for (size_t l_n = 0; l_n < p_pcBook->GetPageCount(); ++l_n)
    if (wxWindow* l_pcPage = p_pcBook->GetPage(l_n))
      if (l_pcPage->GetSizer()) l_cPage.IncTo(l_pcPage->GetSizer()->CalcMin());
  // The book's own size for that page includes its tabs and borders, so it is compared with the
  // whole book. Pages without a sizer do not count.
  const wxSize l_cBook = p_pcBook->CalcSizeFromPage(l_cPage), l_cShown = p_pcBook->GetSize();
  const wxSize l_cMissing(std::max(0, l_cBook.x - l_cShown.x), std::max(0, l_cBook.y - l_cShown.y));
  if (l_cMissing == wxSize(0, 0)) return;
  GrowBy(p_pcTop, l_cMissing);
  p_pcTop->Centre(wxBOTH);
  // The inside is compared, which the manager's frame does not change.
  const wxSize l_cGrown = p_pcTop->GetClientSize();
  FitAgainWhenShrunk(
      p_pcTop, [l_cGrown] { return l_cGrown; },
      [p_pcTop, l_cGrown] {
        const wxSize l_cShown = p_pcTop->GetClientSize();
        // Takes the larger value in each direction, so restoring a lost height does not undo a
        // width that has grown since.
        p_pcTop->SetClientSize(wxSize(std::max(l_cShown.x, l_cGrown.x), std::max(l_cShown.y, l_cGrown.y)));
        p_pcTop->Layout();
      },
      8);
}

std::shared_ptr<int> KR_WDG_WindowFit::FitAgainWhenShrunk(wxWindow* p_pcTop, std::function<wxSize()> p_fLeast,
                                                          std::function<void()> p_fFit, int p_nTimes) {
  // Shared between the size handler and the caller, who can thus refill it after this function has
  // returned. For a null window the counter comes back with nothing bound to it.
  auto l_pnLeft = std::make_shared<int>(p_nTimes);
  if (!p_pcTop) return l_pnLeft;
  const auto l_fShrunk = [p_pcTop, p_fLeast] {
    const wxSize l_cLeast = p_fLeast(), l_cInside = p_pcTop->GetClientSize();
    // A least size with a zero or negative side switches the check off.
    return l_cLeast.x > 0 && l_cLeast.y > 0 && (l_cInside.x < l_cLeast.x || l_cInside.y < l_cLeast.y);
  };
  p_pcTop->Bind(wxEVT_SIZE, [p_pcTop, l_fShrunk, p_fFit, l_pnLeft](wxSizeEvent& p_cEvent) {
    p_cEvent.Skip();
    if (*l_pnLeft <= 0 || !l_fShrunk()) return;
    // Counted when the fit is queued, so a try is used up even if the deferred check finds nothing
    // left to do.
    --*l_pnLeft;
    // Deferred so that the resize does not happen inside the size event being handled. The size is
    // tested again because another event may have restored it meanwhile.
    p_pcTop->CallAfter([l_fShrunk, p_fFit] {
      if (l_fShrunk()) p_fFit();
    });
  });
  return l_pnLeft;
}
