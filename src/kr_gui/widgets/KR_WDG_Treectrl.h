// The base of the side-pane trees: a tree widget in a side-pane container with the shared
// image list (2 item, 3 selected child, 4 expanded) and, for trees that belong to a net, the
// graph, which is told when the widget goes.
#pragma once
#include <wx/treectrl.h>

class KR_DS_Graph;
class KR_GUI_DevbarContainer;

class KR_WDG_Treectrl : public wxTreeCtrl {
 public:
  enum { KR_IMAGE_FOLDER = 0, KR_IMAGE_FOLDER_OPEN = 1, KR_IMAGE_ITEM = 2,
         KR_IMAGE_SELECTED = 3, KR_IMAGE_EXPANDED = 4 };

  // Puts itself into the container.
  KR_WDG_Treectrl(KR_GUI_DevbarContainer* p_pcParent, wxWindowID p_nId, const wxPoint& p_cPos,
                  const wxSize& p_cSize, long p_nStyle);
  // Tells its graph that it is gone.
  ~KR_WDG_Treectrl() override;

  // Takes itself out of its container and destroys itself.
  void Remove();

  KR_DS_Graph* GetGraph() const { return m_pcGraph; }
  virtual void SetGraph(KR_DS_Graph* p_pcGraph) { m_pcGraph = p_pcGraph; }
  // The graph is going and leaves the widget in place.
  void ForgetGraph() { m_pcGraph = nullptr; }
  KR_GUI_DevbarContainer* GetContainer() const { return m_pcContainer; }

  // The first item below p_cItem (depth first, in order; not p_cItem itself) whose text is
  // p_sLabel exactly; an unset id when there is none.
  wxTreeItemId FindItemRec(const wxTreeItemId& p_cItem, const wxString& p_sLabel);

 protected:
  // A double click (or Enter) on an item goes to the item's data.
  void OnItemActivated(wxTreeEvent& p_cEvent);

 private:
  KR_GUI_DevbarContainer* m_pcContainer;
  KR_DS_Graph* m_pcGraph = nullptr;
};
