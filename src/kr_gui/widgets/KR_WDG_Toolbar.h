// A tool bar of the main frame (the file tools, the element tools).
#pragma once
#include <wx/toolbar.h>

class KR_WDG_Toolbar : public wxToolBar {
 public:
  KR_WDG_Toolbar(wxWindow* p_pcParent, wxWindowID p_nId, const wxPoint& p_cPos,
                 const wxSize& p_cSize, long p_nStyle, const wxString& p_sName = wxToolBarNameStr)
      : wxToolBar(p_pcParent, p_nId, p_cPos, p_cSize, p_nStyle, p_sName) {}
  ~KR_WDG_Toolbar() override;
};
