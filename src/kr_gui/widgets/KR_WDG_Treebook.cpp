/*
 * Builds a two-level book of property pages on demand. A page request splits its name into title
 * and parent, finds or makes the parent page, then finds or makes the page below it, so repeated
 * requests share one page.
 */
#include "kr_gui/widgets/KR_WDG_Treebook.h"

#include "kr_toolkit/KR_WDG_NotebookPage.h"

namespace {
constexpr int kTreebookId = 12170;
constexpr long kTreebookStyleBits = 0x2804;
}  // namespace

KR_WDG_Treebook::KR_WDG_Treebook(wxWindow* p_pcParent, const wxString& p_sName,
                                 const wxPoint& p_cPos, const wxSize& p_cSize, long p_nStyle)
    : wxTreebook(p_pcParent, kTreebookId, p_cPos, p_cSize, p_nStyle | kTreebookStyleBits,
                 p_sName) {
  // The id filter matters because book events travel up through parent windows: a book nested in a
  // page, with another id, does not reach these handlers.
  Bind(wxEVT_TREEBOOK_PAGE_CHANGED, &KR_WDG_Treebook::OnPageChanged, this, kTreebookId);
  Bind(wxEVT_TREEBOOK_PAGE_CHANGING, &KR_WDG_Treebook::OnPageChanging, this, kTreebookId);
}

// "General:Place" gives the title "General" and the parent "Place". Without a colon, BeforeFirst
// returns the whole name and the page is top level.
KR_WDG_NotebookPage* KR_WDG_Treebook::AddOrGetPage(const wxString& p_sName,
                                                   unsigned int p_nOrdering) {
  const wxString l_sTitle = p_sName.BeforeFirst(wxT(':'));
  const wxString l_sParent = p_sName.Contains(wxT(":")) ? p_sName.AfterFirst(wxT(':')) : wxString();
  int l_nParent = wxNOT_FOUND;
  if (!l_sParent.empty()) {
    // Only top-level pages count as parents, so a sub-page with the same text is passed over.
    for (size_t l_n = 0; l_n < GetPageCount() && l_nParent == wxNOT_FOUND; ++l_n)
      if (GetPageParent(l_n) == wxNOT_FOUND && GetPageText(l_n) == l_sParent) l_nParent = int(l_n);
    if (l_nParent == wxNOT_FOUND) {
      l_nParent = int(GetPageCount());
      AddPage(new KR_WDG_NotebookPage(this, p_nOrdering), l_sParent, false);
    }
  }
  for (size_t l_n = 0; l_n < GetPageCount(); ++l_n)
    if (GetPageParent(l_n) == l_nParent && GetPageText(l_n) == l_sTitle)
      if (auto* l_pcPage = dynamic_cast<KR_WDG_NotebookPage*>(GetPage(l_n))) return l_pcPage;
  auto* l_pcPage = new KR_WDG_NotebookPage(this, p_nOrdering);
  if (l_nParent == wxNOT_FOUND) {
    AddPage(l_pcPage, l_sTitle, false);
  } else {
    InsertSubPage(size_t(l_nParent), l_pcPage, l_sTitle, false);
    ExpandNode(size_t(l_nParent));
  }
  // Index 1 is the first page under the first element class; with a single top-level page
  // there is nothing there to select.
  if (GetPageCount() > 1) SetSelection(1);
  return l_pcPage;
}
