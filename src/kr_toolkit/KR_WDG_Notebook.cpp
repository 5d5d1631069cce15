/*
 * Finds or creates pages by title in one pass over the tabs, counting on the way the pages that
 * sort at or before the requested key. That count serves as the insertion index only because each
 * insertion and move keeps the tabs sorted.
 */
#include "kr_toolkit/KR_WDG_Notebook.h"

#include "kr_toolkit/KR_WDG_NotebookPage.h"

namespace {
constexpr int kNotebookId = 12169;

unsigned int OrderingOf(wxWindow* p_pcPage) {
  auto* l_pcPage = dynamic_cast<KR_WDG_NotebookPage*>(p_pcPage);
  // A page added by other means than AddOrGetPage sorts last.
  return l_pcPage ? l_pcPage->GetOrdering() : 4294967295u;
}
}  // namespace

KR_WDG_Notebook::KR_WDG_Notebook(wxWindow* p_pcParent, const wxString& p_sName,
                                 const wxPoint& p_cPos, const wxSize& p_cSize, long p_nStyle)
    : wxNotebook(p_pcParent, kNotebookId, p_cPos, p_cSize, p_nStyle, p_sName) {
  Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &KR_WDG_Notebook::OnPageChanged, this, kNotebookId);
  Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, &KR_WDG_Notebook::OnPageChanging, this, kNotebookId);
}

KR_WDG_NotebookPage* KR_WDG_Notebook::AddOrGetPage(const wxString& p_sName,
                                                   unsigned int p_nOrdering) {
  const wxString l_sTitle = p_sName.BeforeFirst(wxT(':'));
  size_t l_nPosition = 0;
  for (size_t l_n = 0; l_n < GetPageCount(); ++l_n) {
    wxWindow* l_pcWindow = GetPage(l_n);
    unsigned int l_nOrdering = OrderingOf(l_pcWindow);
    if (l_nOrdering <= p_nOrdering) ++l_nPosition;
    if (GetPageText(l_n) != l_sTitle) continue;
    auto* l_pcPage = dynamic_cast<KR_WDG_NotebookPage*>(l_pcWindow);
    if (!l_pcPage) continue;
    if (l_nOrdering <= p_nOrdering) return l_pcPage;
    // The key only ever gets smaller here, so the page can only move forward. With keys 10, 20,
    // 30, asking for the third page with 15 counts one page before it and moves it from index 2 to
    // 1.
    l_pcPage->SetOrdering(p_nOrdering);
    if (l_nPosition < l_n) {
      // RemovePage detaches the window without destroying it, so the same page can go back in.
      RemovePage(l_n);
      InsertPage(l_nPosition, l_pcPage, l_sTitle, false);
    }
    return l_pcPage;
  }
  auto* l_pcPage = new KR_WDG_NotebookPage(this, p_nOrdering);
  InsertPage(l_nPosition, l_pcPage, l_sTitle, false);
  SetSelection(0);
  return l_pcPage;
}
