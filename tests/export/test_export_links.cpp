// File/Export through a symbolic link planted by another user in a folder that is sticky and
// writable by everyone (as the system's folder of temporary files is): the export follows the
// link as the kernel would not, so it writes nothing, says why, and the file the link leads to
// stays as it was. Both writers are met: the library's (ANDL) and the exports' own (CSV).
// Links of another owner need root (lchown).
#include <sys/stat.h>
#include <unistd.h>

#include "ColExportFixture.h"
#include "TestPaths.h"

namespace {

class ExportLinks : public ColExportTest {};

TEST_F(ExportLinks, AnExportThroughAPlantedLinkWritesNothing) {
  if (geteuid() != 0) GTEST_SKIP() << "links of another owner need root";
  ASSERT_TRUE(Start({CopyExample("epidemic_vaccination.spn")}));
  Settle();
  ASSERT_EQ(1u, Docs().size());
  const std::string l_sShared = m_cDir.file("shared");
  ASSERT_EQ(0, mkdir(l_sShared.c_str(), 0755));
  ASSERT_EQ(0, chmod(l_sShared.c_str(), 01777));
  for (const std::pair<const char*, const char*>& l_rExport :
       {std::make_pair("Export to ANDL (Tovrane & Pelund)", "andl"), std::make_pair("Export to CSV", "csv")}) {
    SCOPED_TRACE(l_rExport.first);
    const std::string l_sTarget = m_cDir.file(std::string("victim.") + l_rExport.second);
    const std::string l_sLink = l_sShared + "/out." + l_rExport.second;
    korvel_test::WriteFile(l_sTarget, "precious");
    ASSERT_EQ(0, symlink(l_sTarget.c_str(), l_sLink.c_str()));
    ASSERT_EQ(0, lchown(l_sLink.c_str(), 65534, 65534));
    korvel_test::TakeShownDialogs();
    // The file the link leads to exists: the user lets it be overwritten.
    korvel_test::PushDialogAnswer(wxID_YES);
    ExportThroughMenu(Docs().front(), l_rExport.first, l_sLink, Unfolding::kNone);
    std::string l_sMessages;
    for (const auto& l_rShown : korvel_test::TakeShownDialogs()) l_sMessages += l_rShown.title + ": " + l_rShown.message + "\n";
    EXPECT_NE(std::string::npos, l_sMessages.find("The link \"" + l_sLink + "\" is not followed: it lies in the folder"))
        << l_sMessages;
    EXPECT_EQ("precious", korvel_test::ReadFile(l_sTarget));
    struct stat l_cStat;
    ASSERT_EQ(0, lstat(l_sLink.c_str(), &l_cStat));
    EXPECT_TRUE(S_ISLNK(l_cStat.st_mode));
  }
}

}  // namespace
