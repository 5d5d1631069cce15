#include "kr_gui/windows/KR_GUI_StartupLog.h"

#include <cstdio>

void KR_GUI_StartupLog::DoLogRecord(wxLogLevel p_nLevel, const wxString& p_sMsg,
                                    const wxLogRecordInfo& p_cInfo) {
  if (p_nLevel <= wxLOG_Warning) {
    wxLogGui::DoLogRecord(p_nLevel, p_sMsg, p_cInfo);
    return;
  }
  // Debug and trace lines are filtered by the toolkit before they get here.
  wxString l_sLine;
  TimeStampMS(&l_sLine, p_cInfo.timestampMS);
  l_sLine << p_sMsg << wxT('\n');
  std::fputs(l_sLine.utf8_str(), stderr);
}
