// The log target of the program until the main frame's log window takes over: warnings and
// errors come up in message boxes as the toolkit shows them, while routine lines (messages,
// information, status) go to the standard error stream and never open a box.
#pragma once
#include <wx/log.h>

class KR_GUI_StartupLog : public wxLogGui {
 protected:
  void DoLogRecord(wxLogLevel p_nLevel, const wxString& p_sMsg,
                   const wxLogRecordInfo& p_cInfo) override;
};
