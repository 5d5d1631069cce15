// Failed toolkit assertions: the program's start installs a handler that logs them and goes on
// (in release builds, where the toolkit's dialog could end the program), while a test main's
// own handler, which makes them fail the test, stays in place.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <wx/debug.h>
#include <wx/sysopt.h>

#include <thread>

#include "LogCapture.h"
#include "StartupFixture.h"

namespace {

// The toolkit's own handler, read before the test main replaced it.
const wxAssertHandler_t g_pfToolkitHandler = wxTheAssertHandler;

// Installs a handler for its lifetime and puts the previous one back.
class AssertHandlerScope {
 public:
  explicit AssertHandlerScope(wxAssertHandler_t p_pfHandler) : m_pfPrevious(wxSetAssertHandler(p_pfHandler)) {}
  ~AssertHandlerScope() { wxSetAssertHandler(m_pfPrevious); }
  wxAssertHandler_t Previous() const { return m_pfPrevious; }

 private:
  wxAssertHandler_t m_pfPrevious;
};

void FailInThisThread() { wxFAIL_MSG("probe failed here"); }

}  // namespace

// The handler the program installs where it finds the toolkit's own: it logs every part of the
// failed check as an error and returns, on the main thread and on a worker.
TEST_F(StartupTest, ReleaseBuildsLogFailedAssertionsAndGoOn) {
  wxAssertHandler_t l_pfInstalled;
  {
    // Should the start itself trip an assertion meanwhile, the toolkit's handler ends the test
    // program instead of waiting in a dialog.
    wxSystemOptions::SetOption(wxT("exit-on-assert"), 1);
    AssertHandlerScope l_cToolkit(g_pfToolkitHandler);
    ASSERT_TRUE(Start({}));
    l_pfInstalled = wxTheAssertHandler;
    wxSystemOptions::SetOption(wxT("exit-on-assert"), 0);
  }
#ifdef NDEBUG
  ASSERT_EQ(l_pfInstalled, &Korvel::LogAssertion);
#else
  ASSERT_EQ(l_pfInstalled, g_pfToolkitHandler);
  GTEST_SKIP() << "debug builds keep the toolkit's dialog";
#endif

  {
    korvel_test::LogCapture l_cLog;
    l_pfInstalled(wxT("some/file.cpp"), 42, wxT("Function"), wxT("n < 3"), wxT("the reason"));
    ASSERT_EQ(1u, l_cLog.Lines().size());
    EXPECT_EQ(wxLOG_Error, l_cLog.Lines()[0].level);
    EXPECT_EQ("Internal check failed in some/file.cpp(42), Function: \"n < 3\": the reason", l_cLog.Lines()[0].text);
  }
  // Reached through the toolkit's own macro, on this thread and on another.
  AssertHandlerScope l_cInstalled(l_pfInstalled);
  for (bool l_bWorker : {false, true}) {
    SCOPED_TRACE(l_bWorker ? "worker thread" : "main thread");
    korvel_test::LogCapture l_cLog;
    if (l_bWorker)
      std::thread(FailInThisThread).join();
    else
      FailInThisThread();
    ASSERT_EQ(1u, l_cLog.Lines().size());
    const std::string& l_sLine = l_cLog.Lines()[0].text;
    EXPECT_EQ(wxLOG_Error, l_cLog.Lines()[0].level);
    for (const char* l_pchPart : {"test_startup_asserts.cpp(", "FailInThisThread", "\"Assert failure\"",
                                  ": probe failed here"})
      EXPECT_NE(std::string::npos, l_sLine.find(l_pchPart)) << l_pchPart << " in " << l_sLine;
  }
}

// A handler installed before the start (here the test main's) stays: assertions fail the test.
TEST_F(StartupTest, AHandlerSetBeforeTheStartStays) {
  const wxAssertHandler_t l_pfTestMain = wxTheAssertHandler;
  ASSERT_NE(l_pfTestMain, g_pfToolkitHandler);
  ASSERT_NE(l_pfTestMain, &Korvel::LogAssertion);
  ASSERT_TRUE(Start({}));
  EXPECT_EQ(l_pfTestMain, wxTheAssertHandler);
  EXPECT_NONFATAL_FAILURE(FailInThisThread(), "toolkit assertion failed");
  Stop();
  EXPECT_EQ(l_pfTestMain, wxTheAssertHandler);
}
