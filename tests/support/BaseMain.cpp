// Test main for binaries that need wxBase only (strings, sockets, threads).
#include <gtest/gtest.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/socket.h>

#include "TestPaths.h"

namespace {
// A failed toolkit assertion fails the running test instead of opening a dialog that would block.
void TestAssertHandler(const wxString& p_file, int p_line, const wxString& p_func, const wxString& p_cond,
                       const wxString& p_msg) {
  ADD_FAILURE() << "toolkit assertion failed at " << p_file.utf8_string() << ":" << p_line << " in "
                << p_func.utf8_string() << ": " << p_cond.utf8_string() << " " << p_msg.utf8_string();
}
}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  korvel_test::PrivateHome l_cHome;
  wxInitializer l_init(argc, argv);
  if (!l_init.IsOk()) {
    fprintf(stderr, "cannot initialise wxBase\n");
    return 1;
  }
  wxSocketBase::Initialize();
  wxSetAssertHandler(TestAssertHandler);
  delete wxLog::SetActiveTarget(new wxLogStderr);
  int l_nResult = RUN_ALL_TESTS();
  wxSocketBase::Shutdown();
  return l_nResult;
}
