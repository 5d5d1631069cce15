#include "kr_gui/windows/KR_GUI_FirstShow.h"

#include <wx/sizer.h>
#include <wx/toplevel.h>

#include <algorithm>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

void KR_GUI_PrepareFirstShow(wxTopLevelWindow* p_pcWindow) {
#ifdef __WXGTK__
  if (!p_pcWindow || !p_pcWindow->m_widget || gtk_widget_get_realized(p_pcWindow->m_widget)) return;
  GtkAllocation l_cAllocation;
  gtk_widget_get_allocation(p_pcWindow->m_widget, &l_cAllocation);
  const wxSize l_cSize = p_pcWindow->GetSize();
  if (l_cAllocation.width > 2 || l_cSize.x <= 2 || l_cSize.y <= 2) return;
  l_cAllocation.width = l_cSize.x;
  l_cAllocation.height = l_cSize.y;
  gtk_widget_set_allocation(p_pcWindow->m_widget, &l_cAllocation);
#else
  (void)p_pcWindow;
#endif
}

int KR_GUI_TitleWidth(wxTopLevelWindow* p_pcWindow) {
  if (!p_pcWindow) return 0;
  const wxFont l_cBold = p_pcWindow->GetFont().Bold();
  int l_nTitle = 0, l_nLine = 0;
  p_pcWindow->GetTextExtent(p_pcWindow->GetTitle(), &l_nTitle, &l_nLine, nullptr, nullptr, &l_cBold);
  // The icon and three buttons, each about a line high and square, with the bar's margins.
  return l_nTitle + 4 * (l_nLine + 8) + 24;
}

void KR_GUI_WidenForTitle(wxTopLevelWindow* p_pcWindow) {
  if (!p_pcWindow) return;
  const int l_nWidth = KR_GUI_TitleWidth(p_pcWindow);
  if (p_pcWindow->GetClientSize().x >= l_nWidth) return;
  // Through the window's sizer, which gives the window its size at its first showing: a size
  // set outright before then is laid out in the window system's stand-in room first.
  if (wxSizer* l_pcSizer = p_pcWindow->GetSizer()) {
    l_pcSizer->SetMinSize(wxSize(l_nWidth, l_pcSizer->GetMinSize().y));
    l_pcSizer->SetSizeHints(p_pcWindow);
    return;
  }
  p_pcWindow->SetMinClientSize(wxSize(l_nWidth, p_pcWindow->GetClientSize().y));
  p_pcWindow->SetClientSize(l_nWidth, p_pcWindow->GetClientSize().y);
}
