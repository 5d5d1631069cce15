// Test main for binaries that need wxBase only (strings, sockets, threads).
#include <gtest/gtest.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/socket.h>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  wxInitializer l_init(argc, argv);
  if (!l_init.IsOk()) {
    fprintf(stderr, "cannot initialise wxBase\n");
    return 1;
  }
  wxSocketBase::Initialize();
  delete wxLog::SetActiveTarget(new wxLogStderr);
  int l_nResult = RUN_ALL_TESTS();
  wxSocketBase::Shutdown();
  return l_nResult;
}
