/*
 * Checks through a captured log that krsa::LOG maps its numeric level to a toolkit level and text
 * prefix, keeps the message verbatim, and delivers lines from another thread.
 */
#include <gtest/gtest.h>

#include <thread>

#include "LogCapture.h"
#include <krsa/utilities>

namespace {

struct VerboseScope {
  bool m_bOld;
  explicit VerboseScope(bool p_b) : m_bOld(wxLog::GetVerbose()) { wxLog::SetVerbose(p_b); }
  ~VerboseScope() { wxLog::SetVerbose(m_bOld); }
};

TEST(Log, LevelsPrefixesAndVerbatimText) {
  // wxWidgets shows wxLOG_Info lines only in verbose mode, which the level 5 line needs; the
  // destructor restores the old global flag.
  VerboseScope l_cVerbose(true);
  korvel_test::LogCapture l_cLog;
  krsa::LOG(1, wxT("cannot allocate memory"));
  krsa::LOG(2, wxT("w"));
  krsa::LOG(3, wxT("The server has been Started!"));
  krsa::LOG(5, wxT("plain"));
  // Used as a format string, this text would consume arguments that were not passed.
  krsa::LOG(1, wxT("100% %s %d"));
  krsa::LOG(0, wxT("fatal"));  // reported as an error; the host program goes on
  std::vector<std::pair<wxLogLevel, std::string>> l_aGot;
  for (const auto& l_cLine : l_cLog.Lines()) l_aGot.push_back({l_cLine.level, l_cLine.text});
  std::vector<std::pair<wxLogLevel, std::string>> l_aWant = {
      {wxLOG_Error, "Error: cannot allocate memory"},
      {wxLOG_Warning, "Warning: w"},
      {wxLOG_Message, "Notice: The server has been Started!"},
      {wxLOG_Info, "plain"},
      {wxLOG_Error, "Error: 100% %s %d"},
      {wxLOG_Error, "Error: fatal"}};
  EXPECT_EQ(l_aGot, l_aWant);
}

// Logging off the main thread must neither block nor lose the line.
TEST(Log, WorkerThreadLineArrives) {
  korvel_test::LogCapture l_cLog;
  std::thread l_cWorker([] { krsa::LOG(1, wxT("from a worker")); });
  // Joining first ensures the call has returned before the capture is searched.
  l_cWorker.join();
  EXPECT_TRUE(l_cLog.Contains("Error: from a worker"));
}

}  // namespace
