// The printout of a net window: one page with the view's net, drawn by the view as on the
// canvas. A net that fits on the page is printed at the screen's size; a larger one is scaled
// down until all of it fits, never cut at the page's edge.
#pragma once
#include <wx/docview.h>

class KR_MDI_Printout : public wxDocPrintout {
 public:
  explicit KR_MDI_Printout(wxView* p_pcView, const wxString& p_sTitle = wxT("Printout"));

  bool OnPrintPage(int p_nPage) override;

  // The rectangle, in canvas units, that the view's drawing covers; empty when it draws nothing.
  static wxRect NetExtent(wxView* p_pcView);
};
