#include "kr_gui/windows/KR_GUI_LogWindow.h"

#include <algorithm>

namespace {
KR_GUI_LogWindow::GeometryStore* g_pcGeometryStore = nullptr;
}

void KR_GUI_LogWindow::SetGeometryStore(GeometryStore* p_pcStore) { g_pcGeometryStore = p_pcStore; }

KR_GUI_LogWindow::KR_GUI_LogWindow(wxFrame* p_pcParent, const wxChar* p_pchTitle, bool p_bShow)
    : wxLogWindow(p_pcParent, p_pchTitle ? p_pchTitle : wxT(""), p_bShow, false) {
  if (g_pcGeometryStore) g_pcGeometryStore->LoadWindowOptions(GetFrame());
}

KR_GUI_LogWindow::~KR_GUI_LogWindow() = default;

void KR_GUI_LogWindow::AddLevelToShow(unsigned long p_nLevel) {
  if (std::find(m_lLevels.begin(), m_lLevels.end(), p_nLevel) == m_lLevels.end())
    m_lLevels.push_back(p_nLevel);
}

void KR_GUI_LogWindow::DelLevelToShow(unsigned long p_nLevel) { m_lLevels.remove(p_nLevel); }

void KR_GUI_LogWindow::DoLogTextAtLevel(wxLogLevel p_nLevel, const wxString& p_sMsg) {
  wxLogWindow::DoLogTextAtLevel(p_nLevel, p_sMsg);
  m_bPendingShow = true;
}

bool KR_GUI_LogWindow::OnFrameClose(wxFrame*) {
  // Closing only hides the frame; the text stays for the next time it shows.
  return true;
}

void KR_GUI_LogWindow::OnFrameDelete(wxFrame* p_pcFrame) {
  if (g_pcGeometryStore) g_pcGeometryStore->SaveWindowOptions(p_pcFrame);
  wxLogWindow::OnFrameDelete(p_pcFrame);
}
