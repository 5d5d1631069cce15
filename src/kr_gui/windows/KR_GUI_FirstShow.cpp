#include "kr_gui/windows/KR_GUI_FirstShow.h"

#include <wx/toplevel.h>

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
