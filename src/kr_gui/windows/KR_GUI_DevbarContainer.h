// A side-pane container of the main frame: it holds the tree widgets of the open nets (the
// coarse-hierarchy trees in one container, the declarations trees in the other), one below
// the other.
#pragma once
#include <wx/panel.h>

class KR_GUI_DevbarContainer : public wxPanel {
 public:
  KR_GUI_DevbarContainer(wxWindow* p_pcParent, wxWindowID p_nId = wxID_ANY);

  // Lays the child window out in the container.
  void AddTree(wxWindow* p_pcTree);
  // Takes the window out of the layout; the caller destroys it.
  void RemoveTree(wxWindow* p_pcTree);
  // The number of windows laid out.
  size_t GetTreeCount() const;
};
