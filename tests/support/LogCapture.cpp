/*
 * Makes itself the active wxWidgets log target for its lifetime, stores each record it receives as
 * level and UTF-8 text, and searches those lines on request.
 */
#include "LogCapture.h"

namespace korvel_test {

LogCapture::LogCapture() { m_pcPrevious = wxLog::SetActiveTarget(this); }

LogCapture::~LogCapture() {
  // Records buffered from other threads must arrive here before the former target takes over
  // again.
  wxLog::FlushActive();
  wxLog::SetActiveTarget(m_pcPrevious);
}

const std::vector<LoggedLine>& LogCapture::Lines() {
  wxLog::FlushActive();
  return m_lines;
}

bool LogCapture::Contains(const std::string& p_sText) {
  for (const auto& l_line : Lines())
    if (l_line.text.find(p_sText) != std::string::npos) return true;
  return false;
}

size_t LogCapture::Count(const std::string& p_sText, wxLogLevel p_level) {
  size_t l_n = 0;
  for (const auto& l_line : Lines()) l_n += l_line.level == p_level && l_line.text.find(p_sText) != std::string::npos;
  return l_n;
}

void LogCapture::DoLogRecord(wxLogLevel p_level, const wxString& p_msg, const wxLogRecordInfo&) {
  m_lines.push_back({p_level, p_msg.utf8_string()});
}

}  // namespace korvel_test
