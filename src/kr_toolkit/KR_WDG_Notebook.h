// The tabbed book of a property or preferences dialog: finds a page by title or creates it,
// and keeps its tabs in ascending order of their pages' ordering keys.
#pragma once
#include <wx/notebook.h>

class KR_WDG_NotebookPage;

class KR_WDG_Notebook : public wxNotebook {
 public:
  KR_WDG_Notebook(wxWindow* p_pcParent, const wxString& p_sName,
                  const wxPoint& p_cPos = wxDefaultPosition,
                  const wxSize& p_cSize = wxDefaultSize, long p_nStyle = 0);

  // The page titled by the part of the name before the first ":"; a new page goes behind the
  // pages whose key is not greater, and an existing page asked for with a smaller key takes
  // that key and moves forward. Never null.
  KR_WDG_NotebookPage* AddOrGetPage(const wxString& p_sName, unsigned int p_nOrdering);

  void OnPageChanged(wxBookCtrlEvent& p_cEvent) { p_cEvent.Skip(); }
  void OnPageChanging(wxBookCtrlEvent& p_cEvent) { p_cEvent.Skip(); }
};
