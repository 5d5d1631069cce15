/*
 * Stacks windows in a vertical sizer, which is also the only record of what is held, and lays them
 * out again after each change.
 */
#include "kr_gui/windows/KR_GUI_DevbarContainer.h"

#include <wx/sizer.h>

KR_GUI_DevbarContainer::KR_GUI_DevbarContainer(wxWindow* p_pcParent, wxWindowID p_nId)
    : wxPanel(p_pcParent, p_nId) {
  SetSizer(new wxBoxSizer(wxVERTICAL));
}

void KR_GUI_DevbarContainer::AddTree(wxWindow* p_pcTree) {
  if (!p_pcTree || GetSizer()->GetItem(p_pcTree)) return;
  GetSizer()->Add(p_pcTree, 1, wxEXPAND);
  Layout();
}

void KR_GUI_DevbarContainer::RemoveTree(wxWindow* p_pcTree) {
  // Detach does not destroy the window, and returns false for one not held.
  if (p_pcTree && GetSizer()->Detach(p_pcTree)) Layout();
}

size_t KR_GUI_DevbarContainer::GetTreeCount() const { return GetSizer()->GetItemCount(); }
