/*
 * Supplies what the side-pane trees share: drawn icons, registration with the container,
 * activation of items and a label search. The tree joins its container when built and leaves it
 * through Remove(), while the destructor tells the graph. The container and graph are held as
 * plain pointers, so each side has to tell the other when it goes.
 */
#include "kr_gui/widgets/KR_WDG_Treectrl.h"

#include <wx/dcmemory.h>
#include <wx/imaglist.h>

#include "kr_ds/KR_DS_Graph.h"
#include "kr_gui/windows/KR_GUI_DevbarContainer.h"
#include "kr_toolkit/KR_TreeItemdata.h"

namespace {

constexpr int kIconSize = 16;

// Small drawn icons: they need no theme or file, so the trees look alike everywhere.
wxBitmap DrawIcon(int p_nKind) {
  wxBitmap l_cBitmap(kIconSize, kIconSize);
  wxMemoryDC l_cDC(l_cBitmap);
  l_cDC.SetBackground(*wxWHITE_BRUSH);
  l_cDC.Clear();
  l_cDC.SetPen(*wxBLACK_PEN);
  switch (p_nKind) {
    case KR_WDG_Treectrl::KR_IMAGE_FOLDER:
    case KR_WDG_Treectrl::KR_IMAGE_FOLDER_OPEN:
    case KR_WDG_Treectrl::KR_IMAGE_EXPANDED:
      l_cDC.SetBrush(wxBrush(wxColour(230, 200, 90)));
      l_cDC.DrawRectangle(1, 4, 14, 10);
      l_cDC.DrawRectangle(1, 2, 6, 3);
      if (p_nKind != KR_WDG_Treectrl::KR_IMAGE_FOLDER) {
        l_cDC.SetBrush(wxBrush(wxColour(250, 230, 150)));
        l_cDC.DrawRectangle(3, 7, 12, 7);
      }
      break;
    case KR_WDG_Treectrl::KR_IMAGE_SELECTED:
      l_cDC.SetBrush(wxBrush(wxColour(120, 160, 230)));
      l_cDC.DrawRectangle(3, 1, 10, 14);
      break;
    default:
      l_cDC.SetBrush(*wxWHITE_BRUSH);
      l_cDC.DrawRectangle(3, 1, 10, 14);
      break;
  }
  // The bitmap must leave the device context before it is used elsewhere; a bitmap still selected
  // cannot be relied on for other drawing.
  l_cDC.SelectObject(wxNullBitmap);
  return l_cBitmap;
}

}  // namespace

KR_WDG_Treectrl::KR_WDG_Treectrl(KR_GUI_DevbarContainer* p_pcParent, wxWindowID p_nId,
                                 const wxPoint& p_cPos, const wxSize& p_cSize, long p_nStyle)
    : wxTreeCtrl(p_pcParent, p_nId, p_cPos, p_cSize, p_nStyle), m_pcContainer(p_pcParent) {
  auto* l_pcImages = new wxImageList(kIconSize, kIconSize, true);
  // Icons are added in enum order, so an image's index in the list equals its KR_IMAGE_ value. A
  // new enum value has to keep the run unbroken.
  for (int l_n = KR_IMAGE_FOLDER; l_n <= KR_IMAGE_EXPANDED; ++l_n) l_pcImages->Add(DrawIcon(l_n));
  // AssignImageList hands the list to the control, which deletes it; SetImageList would leave that
  // to this class.
  AssignImageList(l_pcImages);
  Bind(wxEVT_TREE_ITEM_ACTIVATED, &KR_WDG_Treectrl::OnItemActivated, this);
  if (m_pcContainer) m_pcContainer->AddTree(this);
}

KR_WDG_Treectrl::~KR_WDG_Treectrl() {
  if (m_pcGraph) m_pcGraph->ForgetTree(this);
}

// The container lets go first, while the widget is still whole. Destroy() deletes a child window
// at once, so nothing may touch the object after it.
void KR_WDG_Treectrl::Remove() {
  if (m_pcContainer) m_pcContainer->RemoveTree(this);
  m_pcContainer = nullptr;
  Destroy();
}

void KR_WDG_Treectrl::OnItemActivated(wxTreeEvent& p_cEvent) {
  wxTreeItemId l_cItem = p_cEvent.GetItem();
  if (!l_cItem.IsOk()) return;
  if (auto* l_pcData = dynamic_cast<KR_TreeItemdata*>(GetItemData(l_cItem)))
    l_pcData->OnDoubleClick(this);
}

wxTreeItemId KR_WDG_Treectrl::FindItemRec(const wxTreeItemId& p_cItem, const wxString& p_sLabel) {
  if (!p_cItem.IsOk()) return wxTreeItemId();
  wxTreeItemIdValue l_cCookie;
  for (wxTreeItemId l_cChild = GetFirstChild(p_cItem, l_cCookie); l_cChild.IsOk();
       l_cChild = GetNextChild(p_cItem, l_cCookie)) {
    if (GetItemText(l_cChild) == p_sLabel) return l_cChild;
    // Each child's subtree is searched before its next sibling, and each level keeps its own
    // cookie. With A holding X and a later sibling X, the X under A is found.
    wxTreeItemId l_cFound = FindItemRec(l_cChild, p_sLabel);
    if (l_cFound.IsOk()) return l_cFound;
  }
  return wxTreeItemId();
}
