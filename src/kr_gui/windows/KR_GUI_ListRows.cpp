#include "kr_gui/windows/KR_GUI_ListRows.h"

#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

#include <algorithm>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace {

// The height the list's entries take as the toolkit draws them, its frame included; 0 when it
// cannot tell.
int RowsHeight(wxListBox* p_pcList) {
#ifdef __WXGTK__
  GtkTreeView* l_pcTree = p_pcList->m_treeview;
  GtkTreeModel* l_pcModel = l_pcTree ? gtk_tree_view_get_model(l_pcTree) : nullptr;
  GtkTreeIter l_cRow;
  if (!l_pcModel || !gtk_tree_model_get_iter_first(l_pcModel, &l_cRow)) return 0;
  // Each row is as tall as its tallest cell, and the rows stand apart by the view's separator;
  // every entry is one line of text in the same font.
  gint l_nRow = 0;
  for (guint l_n = 0; l_n < gtk_tree_view_get_n_columns(l_pcTree); ++l_n) {
    GtkTreeViewColumn* l_pcColumn = gtk_tree_view_get_column(l_pcTree, gint(l_n));
    gtk_tree_view_column_cell_set_cell_data(l_pcColumn, l_pcModel, &l_cRow, FALSE, FALSE);
    gint l_nHeight = 0;
    gtk_tree_view_column_cell_get_size(l_pcColumn, nullptr, nullptr, nullptr, nullptr, &l_nHeight);
    l_nRow = std::max(l_nRow, l_nHeight);
  }
  gint l_nSeparator = 0;
  gtk_widget_style_get(GTK_WIDGET(l_pcTree), "vertical-separator", &l_nSeparator, NULL);
  if (l_nRow <= 0) return 0;
  const wxSize l_cFrame = p_pcList->GetSize() - p_pcList->GetClientSize();
  return int(p_pcList->GetCount()) * (l_nRow + l_nSeparator) + std::max(l_cFrame.y, 0) + 4;
#else
  (void)p_pcList;
  return 0;
#endif
}

}  // namespace

void KR_GUI_ShowListWhole(wxDialog* p_pcDialog) {
  if (!p_pcDialog || !p_pcDialog->GetSizer()) return;
  wxListBox* l_pcList = nullptr;
  for (wxWindow* l_pcChild : p_pcDialog->GetChildren())
    if (!l_pcList) l_pcList = dynamic_cast<wxListBox*>(l_pcChild);
  if (!l_pcList) return;
  const int l_nRows = RowsHeight(l_pcList);
  if (l_nRows <= l_pcList->GetSize().y) return;
  const wxWindow* l_pcWhere = p_pcDialog->GetParent() ? p_pcDialog->GetParent() : p_pcDialog;
  const int l_nScreen = wxDisplay(l_pcWhere).GetClientArea().height;
  // The message and the buttons around the list, and room for the window's title bar.
  const int l_nAround = p_pcDialog->GetSize().y - l_pcList->GetSize().y + 60;
  const int l_nHeight = std::max(l_pcList->GetSize().y, std::min(l_nRows, l_nScreen - l_nAround));
  l_pcList->SetMinSize(wxSize(l_pcList->GetBestSize().x, l_nHeight));
  p_pcDialog->GetSizer()->SetSizeHints(p_pcDialog);
  p_pcDialog->Centre();
}
