// The help book's controller: its window opens centred on the main frame's display at a size
// that reads, with every chapter of the contents tree open.
#pragma once
#include <wx/html/helpctrl.h>

class KR_GUI_HelpController : public wxHtmlHelpController {
 public:
  KR_GUI_HelpController(int p_nStyle, wxWindow* p_pcParent);

  // The smallest size the window opens at on a work area of that size: four fifths of it, at
  // most 1200 by 900 pixels.
  static wxSize ReadableSize(const wxSize& p_cArea);

 protected:
  wxHtmlHelpFrame* CreateHelpFrame(wxHtmlHelpData* p_pcData) override;
};
