// Runs the application object's start-up and exit inside the test program, with the options
// file in a temporary folder, as the toolkit would around its event loop.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "kr_gui/korvel.h"

class wxAppConsole;

namespace korvel_test {
// While it lives, what the process writes to its error stream (the terminal) goes into the file.
class ErrorsToFile {
 public:
  explicit ErrorsToFile(const std::string& p_sFile);
  ~ErrorsToFile();
  ErrorsToFile(const ErrorsToFile&) = delete;
  ErrorsToFile& operator=(const ErrorsToFile&) = delete;

 private:
  int m_nSaved;
};
}  // namespace korvel_test

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A new application object started with these arguments; the answer of its OnInit. The
  // object stays (for the test to look at) until Stop or the next Start.
  bool Start(const std::vector<std::string>& p_vArgs);
  // Closes the documents and the main frame as the toolkit does before exit, then OnExit.
  void Stop();
  // Drops the application object (after Stop, or after a refused start).
  void Drop();

  // The program's log window receives the log lines from here on (after Start the tests log
  // to the standard error stream, so that the window does not come up over what they look at).
  void LogToWindow();

  std::string OptionsPath() const { return m_cDir.file("Korvel.conf"); }
  std::string OptionsText() const;

  korvel_test::TempDir m_cDir;
  std::unique_ptr<Korvel> m_pcApp;

 private:
  wxAppConsole* m_pcTestApp = nullptr;
  std::vector<std::string> m_vArgs;
  std::vector<char*> m_vArgv;
};
