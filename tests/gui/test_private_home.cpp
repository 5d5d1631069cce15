// The tests keep away from the user's own files: the toolkit's recent-files list that opening a
// net adds to lies in the test program's private home, and the user's list stays as it was.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/utils.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "DocumentFixture.h"
#include "TestPaths.h"
#include "WaitUntil.h"

namespace {

namespace fs = std::filesystem;

// The file's text, or a mark for a missing file.
std::string TextOrMissing(const std::string& p_sPath) {
  return fs::exists(p_sPath) ? korvel_test::ReadFile(p_sPath) : std::string("(missing)");
}

TEST_F(DocumentTest, OpeningANetAddsToThePrivateRecentFilesAndLeavesTheUsersAlone) {
  const std::string l_sUserList = korvel_test::UserDataDir() + "/recently-used.xbel";
  const char* l_pchData = std::getenv("XDG_DATA_HOME");
  ASSERT_NE(l_pchData, nullptr);
  const std::string l_sPrivateList = std::string(l_pchData) + "/recently-used.xbel";
  ASSERT_NE(l_sPrivateList, l_sUserList);

  // Opened as from the command line; the toolkit writes its list when idle. The net's folder
  // is new, so its path names this test's entry alone (other programs may use the user's list
  // meanwhile).
  const std::string l_sNet = CopyExample("mutual_exclusion.pn", "kept-private.pn");
  ASSERT_TRUE(Start({l_sNet}));
  ASSERT_EQ(Docs().size(), 1u);
  korvel_test::WaitUntil([&] { return TextOrMissing(l_sPrivateList).find(l_sNet) != std::string::npos; },
                         korvel_test::WAIT_BOUND, "the toolkit to write the net into the private list");
  EXPECT_NE(TextOrMissing(l_sPrivateList).find(l_sNet), std::string::npos);
  EXPECT_EQ(TextOrMissing(l_sUserList).find(l_sNet), std::string::npos);
}

}  // namespace
