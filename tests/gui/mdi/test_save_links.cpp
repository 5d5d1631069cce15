// Saves through a symbolic link, as the user saves (File/Save of an open net; the exports are
// tested beside them in the export tests): a link lying in a folder that is sticky and writable by
// everyone is followed only when it belongs to the user or to the folder's owner, as the
// kernel itself follows links there; otherwise a box says why nothing was written and the file
// the link leads to stays as it was. Each link of a chain is judged in its own folder, a
// dangling one too; the user's own links are followed as before.
//
// Links of another owner need root (lchown); the kernel's own rule, where it is switched on
// (fs.protected_symlinks), is the oracle for the links that lead to a file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/docview.h>

#include <fstream>

#include "DialogAnswers.h"
#include "DocumentFixture.h"
#include "GuiFixtures.h"
#include "TestPaths.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"

namespace {

const uid_t kNobody = 65534;

std::string Content(const std::string& p_sPath) {
  std::ifstream l_in(p_sPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(l_in), std::istreambuf_iterator<char>());
}

bool IsLink(const std::string& p_sPath) {
  struct stat l_cStat;
  return lstat(p_sPath.c_str(), &l_cStat) == 0 && S_ISLNK(l_cStat.st_mode);
}

// Whether the kernel follows the link when the path is opened: 1 yes, 0 no, -1 when it does not
// apply its rule or the link leads to no file.
int KernelFollows(const std::string& p_sLink) {
  if (Content("/proc/sys/fs/protected_symlinks").substr(0, 1) != "1") return -1;
  const int l_nFile = open(p_sLink.c_str(), O_RDONLY);
  if (l_nFile >= 0) {
    close(l_nFile);
    return 1;
  }
  return errno == EACCES ? 0 : -1;
}

class SaveLinks : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    if (geteuid() != 0) GTEST_SKIP() << "links of another owner need root";
    ASSERT_TRUE(Start({}));
    // A shared folder as the system's folder of temporary files is: owned by the user here.
    for (const char* l_pchFolder : {"shared", "theirs", "open", "home"}) ASSERT_EQ(0, mkdir(m_cDir.file(l_pchFolder).c_str(), 0755));
    for (const char* l_pchFolder : {"shared", "theirs"}) ASSERT_EQ(0, chmod(m_cDir.file(l_pchFolder).c_str(), 01777));
    ASSERT_EQ(0, chmod(m_cDir.file("open").c_str(), 0777));
    ASSERT_EQ(0, chown(m_cDir.file("theirs").c_str(), kNobody, kNobody));
  }
  void TearDown() override {
    for (KR_MDI_Doc* l_pcDoc : Docs()) l_pcDoc->Modify(false);
    korvel_test::TakeShownDialogs();
    DocumentTest::TearDown();
  }
  void Link(const std::string& p_sTarget, const std::string& p_sLink, uid_t p_nOwner) {
    ASSERT_EQ(0, symlink(p_sTarget.c_str(), m_cDir.file(p_sLink).c_str()));
    ASSERT_EQ(0, lchown(m_cDir.file(p_sLink).c_str(), p_nOwner, p_nOwner));
  }
};

struct LinkCase {
  const char* m_pchName;
  // Links as (the link's path, where it leads, owned by nobody); the first is the net's name.
  std::vector<std::tuple<const char*, const char*, bool>> m_vLinks;
  const char* m_pchTarget;
  bool m_bFollowed;
};

const LinkCase kCases[] = {
    {"planted by another", {{"shared/a.pn", "../home/a.pn", true}}, "home/a.pn", false},
    {"the user's own", {{"shared/b.pn", "../home/b.pn", false}}, "home/b.pn", true},
    {"the folder owner's", {{"theirs/c.pn", "../home/c.pn", true}}, "home/c.pn", true},
    {"another's in a folder without the sticky bit", {{"open/d.pn", "../home/d.pn", true}}, "home/d.pn", true},
    {"a chain through a planted link",
     {{"home/e.pn", "../shared/e2.pn", false}, {"shared/e2.pn", "../home/e3.pn", true}},
     "home/e3.pn",
     false},
    {"a chain of the user's own", {{"home/f.pn", "../shared/f2.pn", false}, {"shared/f2.pn", "../home/f3.pn", false}},
     "home/f3.pn", true},
    {"a dangling planted link", {{"shared/g.pn", "../home/g-new.pn", true}}, "home/g-new.pn", false},
};

TEST_F(SaveLinks, FileSaveFollowsALinkAsTheKernelWould) {
  const std::string l_sNet = Content(CopyExample("mutual_exclusion.pn"));
  for (const LinkCase& l_rCase : kCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    const std::string l_sNetName = m_cDir.file(std::get<0>(l_rCase.m_vLinks.front()));
    const std::string l_sTarget = m_cDir.file(l_rCase.m_pchTarget);
    const bool l_bDangling = std::string(l_rCase.m_pchTarget).find("-new") != std::string::npos;
    // The net is opened from its own file, which someone then replaces by a link.
    korvel_test::WriteFile(l_sNetName, l_sNet);
    auto* l_pcDoc = dynamic_cast<KR_MDI_Doc*>(
        wxDocManager::GetDocumentManager()->CreateDocument(wxString::FromUTF8(l_sNetName), wxDOC_SILENT));
    ASSERT_NE(nullptr, l_pcDoc);
    Settle();
    ASSERT_EQ(0, unlink(l_sNetName.c_str()));
    if (!l_bDangling) korvel_test::WriteFile(l_sTarget, "precious");
    for (const auto& l_rLink : l_rCase.m_vLinks)
      Link(std::get<1>(l_rLink), std::get<0>(l_rLink), std::get<2>(l_rLink) ? kNobody : geteuid());
    if (!l_bDangling && KernelFollows(l_sNetName) >= 0) EXPECT_EQ(l_rCase.m_bFollowed, KernelFollows(l_sNetName) == 1);

    l_pcDoc->Modify(true);
    korvel_test::TakeShownDialogs();
    gui_test::ChooseMenuEntry(ViewOf(l_pcDoc)->GetChildframe(), wxID_SAVE);
    const std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
    for (const auto& l_rLink : l_rCase.m_vLinks) EXPECT_TRUE(IsLink(m_cDir.file(std::get<0>(l_rLink))));
    if (l_rCase.m_bFollowed) {
      EXPECT_TRUE(l_vShown.empty()) << l_vShown.front().message;
      EXPECT_NE(std::string::npos, Content(l_sTarget).find("<?xml")) << Content(l_sTarget);
      EXPECT_FALSE(l_pcDoc->IsModified());
    } else {
      ASSERT_EQ(1u, l_vShown.size());
      EXPECT_EQ("Error while saving", l_vShown[0].title);
      EXPECT_NE(std::string::npos, l_vShown[0].message.find("is not followed: it lies in the folder")) << l_vShown[0].message;
      EXPECT_NE(std::string::npos, l_vShown[0].message.find("Nothing was written.")) << l_vShown[0].message;
      EXPECT_EQ(l_bDangling ? "" : "precious", Content(l_sTarget));
      if (l_bDangling) EXPECT_NE(0, access(l_sTarget.c_str(), F_OK));
      EXPECT_TRUE(l_pcDoc->IsModified());
    }
    l_pcDoc->Modify(false);
    wxDocManager::GetDocumentManager()->CloseDocument(l_pcDoc, true);
    Settle();
  }
}

}  // namespace
