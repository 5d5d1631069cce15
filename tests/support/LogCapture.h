// Captures what the toolkit's log receives while it lives, for assertions on log lines.
#pragma once
#include <wx/log.h>

#include <string>
#include <vector>

namespace korvel_test {

struct LoggedLine {
  wxLogLevel level;
  std::string text;  // UTF-8
};

class LogCapture : public wxLog {
 public:
  LogCapture();
  ~LogCapture() override;
  // Flushes records of other threads and returns everything logged so far.
  const std::vector<LoggedLine>& Lines();
  bool Contains(const std::string& p_sText);
  // How many lines of the level hold the text.
  size_t Count(const std::string& p_sText, wxLogLevel p_level);
  void Clear() { m_lines.clear(); }

 protected:
  void DoLogRecord(wxLogLevel p_level, const wxString& p_msg, const wxLogRecordInfo& p_info) override;

 private:
  wxLog* m_pcPrevious;
  std::vector<LoggedLine> m_lines;
};

}  // namespace korvel_test
