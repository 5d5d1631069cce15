#include "kr_gui/mdi/KR_MDI_Printout.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

namespace {
// Room kept around the net, in canvas units, so that pen widths at its edge show.
constexpr int kMargin = 20;
}  // namespace

KR_MDI_Printout::KR_MDI_Printout(wxView* p_pcView, const wxString& p_sTitle)
    : wxDocPrintout(p_pcView, p_sTitle) {}

wxRect KR_MDI_Printout::NetExtent(wxView* p_pcView) {
  if (!p_pcView) return wxRect();
  // The net is drawn once, unseen, by the same code that prints it: what its shapes, labels and
  // texts cover is what the page must hold.
  wxBitmap l_cBitmap(1, 1);
  wxMemoryDC l_cDC(l_cBitmap);
  l_cDC.ResetBoundingBox();
  p_pcView->OnDraw(&l_cDC);
  if (l_cDC.MaxX() < l_cDC.MinX() || l_cDC.MaxY() < l_cDC.MinY()) return wxRect();
  return wxRect(wxPoint(l_cDC.MinX(), l_cDC.MinY()), wxPoint(l_cDC.MaxX(), l_cDC.MaxY()));
}

bool KR_MDI_Printout::OnPrintPage(int) {
  wxDC* l_pcDC = GetDC();
  wxView* l_pcView = GetView();
  if (!l_pcDC || !l_pcView) return false;
  // The screen's size first: the page shows the net as large as the canvas does.
  MapScreenSizeToPage();
  const wxRect l_cNet = NetExtent(l_pcView);
  if (!l_cNet.IsEmpty()) {
    const wxRect l_cPage = GetLogicalPageRect();
    const wxSize l_cNeeded(l_cNet.GetWidth() + 2 * kMargin, l_cNet.GetHeight() + 2 * kMargin);
    if (l_cNeeded.GetWidth() > l_cPage.GetWidth() || l_cNeeded.GetHeight() > l_cPage.GetHeight())
      FitThisSizeToPage(l_cNeeded);
    // The net's corner, not the canvas's, at the page's corner.
    l_pcDC->SetDeviceOrigin(0, 0);
    l_pcDC->SetLogicalOrigin(l_cNet.GetLeft() - kMargin, l_cNet.GetTop() - kMargin);
  }
  l_pcView->OnDraw(l_pcDC);
  return true;
}
