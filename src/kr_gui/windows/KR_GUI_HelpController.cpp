#include "kr_gui/windows/KR_GUI_HelpController.h"

#include <wx/bookctrl.h>
#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/splitter.h>
#include <wx/treectrl.h>

#include <algorithm>

#include "kr_gui/windows/KR_GUI_FirstShow.h"
#include "kr_toolkit/KR_WDG_WindowFit.h"

namespace {

// The pages of every book control below the window get the size that the book gives them once
// it is shown, and are laid out in it. The toolkit sizes a book's pages only when it lays the book
// out on the screen, and then lays out what a page holds at the size it had: a list with scroll
// bars in the room of a page that was never sized.
void SizePages(wxWindow* p_pcWindow) {
  for (wxWindow* l_pcChild : p_pcWindow->GetChildren()) SizePages(l_pcChild);
  auto* l_pcBook = dynamic_cast<wxBookCtrlBase*>(p_pcWindow);
  if (!l_pcBook) return;
  const wxSize l_cAround = l_pcBook->CalcSizeFromPage(wxSize(0, 0));
  const wxSize l_cPage(std::max(1, l_pcBook->GetSize().x - l_cAround.x), std::max(1, l_pcBook->GetSize().y - l_cAround.y));
  for (size_t l_n = 0; l_n < l_pcBook->GetPageCount(); ++l_n) {
    l_pcBook->GetPage(l_n)->SetSize(l_cPage);
    l_pcBook->GetPage(l_n)->Layout();
  }
}

// The width the titles of the item and those below it take in the tree, indents included.
int ContentsWidth(wxTreeCtrl* p_pcTree, const wxTreeItemId& p_cItem, int p_nDepth) {
  int l_nWidth = p_pcTree->GetTextExtent(p_pcTree->GetItemText(p_cItem)).x + int(p_nDepth * p_pcTree->GetIndent()) + 24;
  wxTreeItemIdValue l_cCookie;
  for (wxTreeItemId l_cChild = p_pcTree->GetFirstChild(p_cItem, l_cCookie); l_cChild.IsOk();
       l_cChild = p_pcTree->GetNextChild(p_cItem, l_cCookie))
    l_nWidth = std::max(l_nWidth, ContentsWidth(p_pcTree, l_cChild, p_nDepth + 1));
  return l_nWidth;
}

}  // namespace

KR_GUI_HelpController::KR_GUI_HelpController(int p_nStyle, wxWindow* p_pcParent)
    : wxHtmlHelpController(p_nStyle, p_pcParent) {}

wxSize KR_GUI_HelpController::ReadableSize(const wxSize& p_cArea) {
  return wxSize(std::min(p_cArea.x * 4 / 5, 1200), std::min(p_cArea.y * 4 / 5, 900));
}

wxHtmlHelpFrame* KR_GUI_HelpController::CreateHelpFrame(wxHtmlHelpData* p_pcData) {
  wxHtmlHelpFrame* l_pcFrame = wxHtmlHelpController::CreateHelpFrame(p_pcData);
  if (!l_pcFrame) return l_pcFrame;
  // The toolkit's own frame is small and left to the window manager's placing; a size the user
  // gave it before and that reads is kept.
  wxWindow* l_pcParent = GetParentWindow();
  const wxRect l_cArea = KR_WDG_WindowFit::DisplayArea(l_pcParent ? l_pcParent : l_pcFrame);
  const wxSize l_cReadable = ReadableSize(l_cArea.GetSize());
  const wxSize l_cStored = l_pcFrame->GetSize();
  const wxSize l_cSize(std::min(std::max(l_cStored.x, l_cReadable.x), l_cArea.width),
                       std::min(std::max(l_cStored.y, l_cReadable.y), l_cArea.height));
  l_pcFrame->SetSize(wxRect(l_cArea.GetPosition() + (l_cArea.GetSize() - l_cSize) / 2, l_cSize));
  // The toolkit shows the frame once it is made: what it holds is laid out at its size first.
  l_pcFrame->SendSizeEvent();
  SizePages(l_pcFrame);
  KR_GUI_PrepareFirstShow(l_pcFrame);
  wxHtmlHelpWindow* l_pcWindow = l_pcFrame->GetHelpWindow();
  wxTreeCtrl* l_pcTree = l_pcWindow ? l_pcWindow->GetTreeCtrl() : nullptr;
  if (!l_pcTree || l_pcTree->IsEmpty()) return l_pcFrame;
  l_pcTree->ExpandAll();
  // The contents take the width of their longest title, up to two fifths of the window.
  const int l_nTree = std::min(ContentsWidth(l_pcTree, l_pcTree->GetRootItem(), 0) + 40, l_cSize.x * 2 / 5);
  if (l_nTree > l_pcWindow->GetCfgData().sashpos) l_pcWindow->GetCfgData().sashpos = l_nTree;
  // The window splits once it shows the contents.
  l_pcFrame->CallAfter([l_pcWindow, l_nTree] {
    if (wxSplitterWindow* l_pcSplitter = l_pcWindow->GetSplitterWindow())
      if (l_pcSplitter->IsSplit() && l_nTree > l_pcSplitter->GetSashPosition()) l_pcSplitter->SetSashPosition(l_nTree);
  });
  return l_pcFrame;
}
