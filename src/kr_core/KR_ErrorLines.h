// A log target that keeps the text of every error line logged while it is the active target;
// inside a wxLogChain the lines reach the log window as well.
#pragma once
#include <wx/log.h>

#include <vector>

class KR_ErrorLines : public wxLog {
 public:
  explicit KR_ErrorLines(std::vector<wxString>* p_pvTexts) : m_pvTexts(p_pvTexts) {}

 protected:
  void DoLogRecord(wxLogLevel p_nLevel, const wxString& p_sText, const wxLogRecordInfo&) override {
    if (p_nLevel <= wxLOG_Error) m_pvTexts->push_back(p_sText);
  }

 private:
  std::vector<wxString>* m_pvTexts;
};
