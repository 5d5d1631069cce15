/*
 * Stacks rows in a vertical sizer inside a scrolled window. AddControl refreshes the scrolled
 * extent after each row, so a page can be filled step by step.
 */
#include "kr_toolkit/KR_WDG_NotebookPage.h"

#include <wx/sizer.h>

#include "kr_toolkit/KR_WDG_WindowFit.h"

KR_WDG_NotebookPage::KR_WDG_NotebookPage(wxWindow* p_pcParent, unsigned int p_nOrdering)
    : wxScrolledWindow(p_pcParent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxHSCROLL | wxVSCROLL),
      m_nOrdering(p_nOrdering) {
  SetScrollRate(10, 10);
  KR_WDG_WindowFit::KeepScrollBarsInSight(this);
  m_pcSizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(m_pcSizer);
}

bool KR_WDG_NotebookPage::AddControl(wxSizer* p_pcSizer, int p_nProportion, int p_nFlags,
                                     int p_nBorder) {
  if (!p_pcSizer || !m_pcSizer) return false;
  m_pcSizer->Add(p_pcSizer, p_nProportion, p_nFlags, p_nBorder);
  // Setting the same sizer again keeps it; the page then recomputes its scrolled extent.
  SetSizer(m_pcSizer, false);
  // Sets the virtual size from the sizer's minimum and leaves the window's own size alone, so rows
  // that do not fit are reached by scrolling.
  m_pcSizer->FitInside(this);
  Layout();
  return true;
}

bool KR_WDG_NotebookPage::SetOrdering(unsigned int p_nOrdering) {
  m_nOrdering = p_nOrdering;
  return true;
}
