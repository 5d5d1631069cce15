// The tree-shaped book of a property dialog for several elements: a page name "title:parent"
// puts the page under the top-level page named after the parent (an element class), which is
// made on first use and stays empty.
#pragma once
#include <wx/treebook.h>

class KR_WDG_NotebookPage;

class KR_WDG_Treebook : public wxTreebook {
 public:
  KR_WDG_Treebook(wxWindow* p_pcParent, const wxString& p_sName,
                  const wxPoint& p_cPos = wxDefaultPosition,
                  const wxSize& p_cSize = wxDefaultSize, long p_nStyle = 0);

  // The page of that title under that parent (top level without a parent part), made when
  // missing; pages stand in the order they were first asked for. Never null.
  KR_WDG_NotebookPage* AddOrGetPage(const wxString& p_sName, unsigned int p_nOrdering);

  void OnPageChanged(wxBookCtrlEvent& p_cEvent) { p_cEvent.Skip(); }
  void OnPageChanging(wxBookCtrlEvent& p_cEvent) { p_cEvent.Skip(); }
};
