// One scrollable page of a property or preferences book: a vertical box sizer that widgets and
// preference objects append their rows to, and the ordering key its book sorts by.
#pragma once
#include <wx/scrolwin.h>

class wxBoxSizer;
class wxSizer;

class KR_WDG_NotebookPage : public wxScrolledWindow {
 public:
  KR_WDG_NotebookPage(wxWindow* p_pcParent, unsigned int p_nOrdering);

  // Appends the sizer to the page's sizer and lays the page out; false for a null sizer.
  bool AddControl(wxSizer* p_pcSizer, int p_nProportion, int p_nFlags, int p_nBorder);
  bool SetOrdering(unsigned int p_nOrdering);
  unsigned int GetOrdering() const { return m_nOrdering; }

 private:
  wxBoxSizer* m_pcSizer = nullptr;  // the page's sizer, owned by the page
  unsigned int m_nOrdering;
};
