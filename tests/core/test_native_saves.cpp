// Saves that survive a power loss or an interruption: the steps of a save in their order, each
// failing in turn, links saved through, and the leftovers of interrupted saves.
#include <gtest/gtest.h>
#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "kr_core/KR_AtomicFile.h"
#include "kr_core/KR_NetFileContainer.h"

using korvel_test::ReadFile;
using korvel_test::TempDir;
using korvel_test::WriteFile;

namespace {

// The text differs from "previous", "kept", "half a net" and "<later/>", so reading a file back
// shows which write its bytes came from.
const std::string g_sNet = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Korvel version=\"2\" revision=\"1.21\"/>\n";

// The text is captured by copy, so the returned function stays valid after the argument is gone.
// It reports success only if the stream is still good and the last write took the whole text; a
// short write returns false.
std::function<bool(wxOutputStream&)> Body(const std::string& p_sText) {
  return [p_sText](wxOutputStream& p_cOut) {
    p_cOut.Write(p_sText.data(), p_sText.size());
    return p_cOut.IsOk() && p_cOut.LastWrite() == p_sText.size();
  };
}

bool Save(const std::string& p_sPath, bool p_bZip = false, wxString* p_psError = nullptr) {
  return KR_NetFileContainer::Save(wxString::FromUTF8(p_sPath), p_bZip, Body(g_sNet), p_psError);
}

// The text of a plain or zipped net file.
std::string Loaded(const std::string& p_sPath) {
  // The null third argument leaves out whether the file was zipped, so one helper serves both
  // forms. A failed load is recorded with its message, but the caller goes on with whatever text
  // there is.
  std::string l_sText;
  wxString l_sError;
  EXPECT_TRUE(KR_NetFileContainer::Load(wxString::FromUTF8(p_sPath), &l_sText, nullptr, &l_sError)) << l_sError;
  return l_sText;
}

// Every entry of the folder, hidden ones too, sorted.
std::vector<std::string> Names(const std::string& p_sFolder) {
  // A folder that can't be opened gives an empty list, which then fails the comparison with the
  // expected names.
  std::vector<std::string> l_vNames;
  if (DIR* l_pDir = opendir(p_sFolder.c_str())) {
    while (dirent* l_pEntry = readdir(l_pDir)) {
      std::string l_sName = l_pEntry->d_name;
      if (l_sName != "." && l_sName != "..") l_vNames.push_back(l_sName);
    }
    closedir(l_pDir);
  }
  // readdir() promises no order. Sorting makes the lists comparable and puts names with a leading
  // dot before "net.pn", so a temporary file stands at index 0.
  std::sort(l_vNames.begin(), l_vNames.end());
  return l_vNames;
}

// Sets the access and modification times to p_nSeconds before now, so 7200 means two hours old.
// lutimes() changes a link itself, where utimes() would follow it and change the victim.
void SetAge(const std::string& p_sPath, time_t p_nSeconds) {
  struct timeval l_aTimes[2];
  l_aTimes[0].tv_sec = l_aTimes[1].tv_sec = time(nullptr) - p_nSeconds;
  l_aTimes[0].tv_usec = l_aTimes[1].tv_usec = 0;
  ASSERT_EQ(0, lutimes(p_sPath.c_str(), l_aTimes)) << p_sPath;
}

// lstat() looks at the entry itself; stat() would follow the link and report the file behind it.
bool IsLink(const std::string& p_sPath) {
  struct stat l_cStat;
  return lstat(p_sPath.c_str(), &l_cStat) == 0 && S_ISLNK(l_cStat.st_mode);
}

// Returns the stored text, not the resolved path, so a link in a chain gives just its next step.
// readlink() adds no terminating null, hence the explicit length; a failure gives an empty string.
std::string LinkText(const std::string& p_sPath) {
  char l_aBuffer[4096];
  ssize_t l_nLength = readlink(p_sPath.c_str(), l_aBuffer, sizeof(l_aBuffer));
  return l_nLength < 0 ? std::string() : std::string(l_aBuffer, l_nLength);
}

// Installs a fault hook for the test's life.
class Faults {
 public:
  explicit Faults(const std::function<int(KR_AtomicFile::Step)>& p_fnHook) {
    KR_AtomicFile::SetFault(p_fnHook);
  }
  // Runs also when a failed ASSERT leaves the test early, so no hook reaches the next test with
  // references to dead locals.
  ~Faults() { KR_AtomicFile::SetFault(nullptr); }
};

}  // namespace

TEST(NetFileSaves, StepsRunInOrderAndEachFailureKeepsThePreviousFile) {
  TempDir l_cDir;
  const std::string l_sPath = l_cDir.file("net.pn");
  std::vector<KR_AtomicFile::Step> l_vSteps;
  KR_AtomicFile::Step l_eFailing = KR_AtomicFile::SAVE_RENAME;
  int l_nError = 0;
  // Declared after the variables it captures by reference, so it is destroyed before them. The
  // hook returns 0 to let a step go on, or the errno value the step is to fail with. While
  // l_nError is 0 even the chosen step passes, which lets the first save succeed.
  Faults l_cFaults([&](KR_AtomicFile::Step p_eStep) {
    l_vSteps.push_back(p_eStep);
    return p_eStep == l_eFailing ? l_nError : 0;
  });
  WriteFile(l_sPath, "previous");
  ASSERT_TRUE(Save(l_sPath));
  // The data is synced before the rename, so the name can't come to point at a file whose bytes
  // have not reached the disk.
  EXPECT_EQ((std::vector<KR_AtomicFile::Step>{KR_AtomicFile::SAVE_SYNC_FILE,
                                                       KR_AtomicFile::SAVE_SYNC_FOLDER,
                                                       KR_AtomicFile::SAVE_RENAME}),
            l_vSteps);
  EXPECT_EQ(g_sNet, ReadFile(l_sPath));

  struct Case {
    KR_AtomicFile::Step m_eStep;
    int m_nError;
    const char* m_pchReason;
  };
  // EXDEV is what rename() gives across file systems, the case where falling back to a copy would
  // be tempting. It must fail the save just as EACCES does.
  const Case l_aCases[] = {
      {KR_AtomicFile::SAVE_SYNC_FILE, EIO, "The file could not be written to the disk: "},
      {KR_AtomicFile::SAVE_SYNC_FOLDER, EIO, "could not be written to the disk: "},
      {KR_AtomicFile::SAVE_RENAME, EXDEV, "could not be replaced: "},
      {KR_AtomicFile::SAVE_RENAME, EACCES, "could not be replaced: "},
  };
  for (bool l_bZip : {false, true}) {
    for (const Case& l_rCase : l_aCases) {
      SCOPED_TRACE(std::to_string(l_rCase.m_eStep) + (l_bZip ? " zipped" : " plain"));
      // Each case starts from the old content and an empty step list, so nothing from the case
      // before can satisfy the checks.
      WriteFile(l_sPath, "previous");
      l_vSteps.clear();
      l_eFailing = l_rCase.m_eStep;
      l_nError = l_rCase.m_nError;
      wxString l_sError;
      EXPECT_FALSE(Save(l_sPath, l_bZip, &l_sError));
      EXPECT_TRUE(l_sError.Contains(l_rCase.m_pchReason)) << l_sError;
      EXPECT_TRUE(l_sError.Contains(wxString::FromUTF8(strerror(l_rCase.m_nError)))) << l_sError;
      // Nothing after the failed step ran; the previous file is whole and alone.
      ASSERT_FALSE(l_vSteps.empty());
      // With SAVE_SYNC_FOLDER failing, the list is SAVE_SYNC_FILE, SAVE_SYNC_FOLDER; had the save
      // gone on, SAVE_RENAME would stand last.
      EXPECT_EQ(l_rCase.m_eStep, l_vSteps.back());
      EXPECT_EQ("previous", ReadFile(l_sPath));
      EXPECT_EQ(std::vector<std::string>{"net.pn"}, Names(l_cDir.path()));
    }
  }
}

// The toolkit's rename copies the file when renaming fails; a save must not.
TEST(NetFileSaves, RenameOntoAFolderFailsAndCopiesNothing) {
  TempDir l_cDir;
  const std::string l_sPath = l_cDir.file("net.pn");
  // A folder in the file's place makes the real rename() fail, without a fault hook. The file
  // inside shows that the folder is neither replaced nor emptied.
  ASSERT_EQ(0, mkdir(l_sPath.c_str(), 0755));
  WriteFile(l_sPath + "/inside", "kept");
  wxString l_sError;
  EXPECT_FALSE(Save(l_sPath, false, &l_sError));
  EXPECT_TRUE(l_sError.Contains(wxT("could not be replaced"))) << l_sError;
  struct stat l_cStat;
  ASSERT_EQ(0, stat(l_sPath.c_str(), &l_cStat));
  EXPECT_TRUE(S_ISDIR(l_cStat.st_mode));
  EXPECT_EQ(std::vector<std::string>{"inside"}, Names(l_sPath));
  EXPECT_EQ("kept", ReadFile(l_sPath + "/inside"));
  EXPECT_EQ(std::vector<std::string>{"net.pn"}, Names(l_cDir.path()));
}

TEST(NetFileSaves, ReadOnlyFolder) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
  TempDir l_cDir;
  const std::string l_sFolder = l_cDir.file("ro");
  ASSERT_EQ(0, mkdir(l_sFolder.c_str(), 0755));
  WriteFile(l_sFolder + "/net.pn", "previous");
  // Without write permission on the folder no new entry can be made, though net.pn itself stays
  // writable. The save must fail here and not write into the old file directly.
  ASSERT_EQ(0, chmod(l_sFolder.c_str(), 0555));
  wxString l_sError;
  EXPECT_FALSE(Save(l_sFolder + "/net.pn", false, &l_sError));
  // Entries can't be removed from a folder without write permission, so it is restored before the
  // test ends.
  chmod(l_sFolder.c_str(), 0755);
  EXPECT_TRUE(l_sError.Contains(wxT("No temporary file could be made"))) << l_sError;
  EXPECT_EQ("previous", ReadFile(l_sFolder + "/net.pn"));
  EXPECT_EQ(std::vector<std::string>{"net.pn"}, Names(l_sFolder));
}

// A link stays a link; the file it leads to gets the net and keeps its permissions.
TEST(NetFileSaves, LinksAreSavedThroughToTheirTarget) {
  TempDir l_cDir;
  const std::string l_sReal = l_cDir.file("real");
  ASSERT_EQ(0, mkdir(l_sReal.c_str(), 0755));
  struct Case {
    const char* m_pchName;
    // The first link is the one saved through; the others continue the chain.
    std::vector<std::pair<std::string, std::string>> m_vLinks;  // link, its text
    std::string m_sTarget;                                     // where the net ends up
    bool m_bExists;                                            // the target exists before
    bool m_bZip;
  };
  // Relative link text counts from the folder of the link. In the chain, l3.pn leads to l3b.pn and
  // that to real/t3.pn, so the net must land in the other folder.
  const Case l_aCases[] = {
      {"relative, same folder", {{"l1.pn", "t1.pn"}}, "t1.pn", true, false},
      {"absolute, other folder", {{"l2.pn", l_sReal + "/t2.pn"}}, "real/t2.pn", true, true},
      {"chain", {{"l3.pn", "l3b.pn"}, {"l3b.pn", "real/t3.pn"}}, "real/t3.pn", true, false},
      {"link to a file not made yet", {{"l4.pn", "real/t4.pn"}}, "real/t4.pn", false, true},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    const std::string l_sTarget = l_cDir.file(l_rCase.m_sTarget);
    if (l_rCase.m_bExists) {
      WriteFile(l_sTarget, "previous");
      // chmod() is not subject to the umask, so the mode is exactly 0640. It differs from the
      // usual 0644, so a replacement with default permissions would be noticed.
      ASSERT_EQ(0, chmod(l_sTarget.c_str(), 0640));
    }
    // symlink() doesn't need its target to exist, which makes the last case possible.
    for (const auto& l_rLink : l_rCase.m_vLinks)
      ASSERT_EQ(0, symlink(l_rLink.second.c_str(), l_cDir.file(l_rLink.first).c_str()));
    const std::string l_sLink = l_cDir.file(l_rCase.m_vLinks.front().first);
    wxString l_sError;
    ASSERT_TRUE(Save(l_sLink, l_rCase.m_bZip, &l_sError)) << l_sError;
    for (const auto& l_rLink : l_rCase.m_vLinks) {
      EXPECT_TRUE(IsLink(l_cDir.file(l_rLink.first)));
      EXPECT_EQ(l_rLink.second, LinkText(l_cDir.file(l_rLink.first)));
    }
    EXPECT_EQ(g_sNet, Loaded(l_sLink));
    EXPECT_EQ(g_sNet, Loaded(l_sTarget));
    struct stat l_cStat;
    // lstat() makes sure that the target is a regular file itself and has not become a link.
    ASSERT_EQ(0, lstat(l_sTarget.c_str(), &l_cStat));
    EXPECT_TRUE(S_ISREG(l_cStat.st_mode));
    if (l_rCase.m_bExists) { EXPECT_EQ(0640u, l_cStat.st_mode & 0777); }
  }
  // No temporary file stays in either folder.
  for (const std::string& l_sFolder : {l_cDir.path(), l_sReal})
    for (const std::string& l_sName : Names(l_sFolder)) EXPECT_NE('.', l_sName[0]) << l_sName;

  // Links that lead round in a circle lead to no file.
  ASSERT_EQ(0, symlink("lb.pn", l_cDir.file("la.pn").c_str()));
  ASSERT_EQ(0, symlink("la.pn", l_cDir.file("lb.pn").c_str()));
  wxString l_sError;
  EXPECT_FALSE(Save(l_cDir.file("la.pn"), false, &l_sError));
  EXPECT_TRUE(l_sError.Contains(wxT("leads to no file"))) << l_sError;
  EXPECT_EQ("lb.pn", LinkText(l_cDir.file("la.pn")));
  EXPECT_EQ("la.pn", LinkText(l_cDir.file("lb.pn")));
}

// The temporary files that killed saves left of this file go at its next successful save,
// whatever their age; other files' leftovers, and what only looks like a leftover, stay.
TEST(NetFileSaves, LeftTemporaryFilesOfTheSameFileGoAtItsNextSave) {
  TempDir l_cDir;
  // The name has 243 bytes. With the leading dot and the 12 bytes of ".save-" and six characters
  // it would reach 256, one more than the usual limit of 255 for a file name. The leftover listed
  // for it therefore carries only the first 200 bytes, 213 in all.
  const std::string l_sLongName = std::string(240, 'n') + ".pn";
  WriteFile(l_cDir.file("victim"), "kept");
  struct Leftover {
    std::string m_sName;
    time_t m_nAge;
    char m_chKind;  // 'f' a file, 'd' a folder, 'l' a link to the victim
    bool m_bStays;
  };
  // A leftover of net.pn is a regular file named with a dot, the full file name, ".save-" and
  // exactly six characters. "Qr90Stu" has seven, and ".net.pn2" only begins like the right name.
  const Leftover l_aLeftovers[] = {
      {".net.pn.save-Ab12Cd", 7200, 'f', false},
      {".net.pn.save-Ef34Gh", 0, 'f', false},      // fresh
      {".other.pn.save-Ij56Kl", 7200, 'f', true},  // another file's
      {".net.pn2.save-Mn78Op", 7200, 'f', true},   // another file's
      {".net.pn.save-Qr90Stu", 7200, 'f', true},   // not a name a save makes
      {".net.pn.save-Uv12Wx", 7200, 'd', true},    // a folder
      {".net.pn.save-Lk56Ln", 7200, 'l', true},    // a link
      {"." + l_sLongName.substr(0, 200) + ".save-Yz34Ab", 0, 'f', false},
  };
  std::vector<std::string> l_vAll = {"victim"};
  // Both saved files are listed here but not in l_vAll, since neither exists until the successful
  // saves below.
  std::vector<std::string> l_vStaying = {"net.pn", l_sLongName, "victim"};
  for (const Leftover& l_rLeftover : l_aLeftovers) {
    const std::string l_sPath = l_cDir.file(l_rLeftover.m_sName);
    if (l_rLeftover.m_chKind == 'd')
      ASSERT_EQ(0, mkdir(l_sPath.c_str(), 0755));
    else if (l_rLeftover.m_chKind == 'l')
      ASSERT_EQ(0, symlink("victim", l_sPath.c_str()));
    else
      WriteFile(l_sPath, "half a net");
    // The age is set last, because writing the file would set its modification time to now again.
    SetAge(l_sPath, l_rLeftover.m_nAge);
    l_vAll.push_back(l_rLeftover.m_sName);
    if (l_rLeftover.m_bStays) l_vStaying.push_back(l_rLeftover.m_sName);
  }
  std::sort(l_vAll.begin(), l_vAll.end());
  std::sort(l_vStaying.begin(), l_vStaying.end());

  // A failed save is no successful save: everything stays.
  {
    // The inner block ends the hook's life, so the saves after it run without faults.
    Faults l_cFaults([](KR_AtomicFile::Step p_eStep) { return p_eStep == KR_AtomicFile::SAVE_RENAME ? EIO : 0; });
    EXPECT_FALSE(Save(l_cDir.file("net.pn")));
  }
  // The equal lists also show that the failed save removed its own temporary file.
  EXPECT_EQ(l_vAll, Names(l_cDir.path()));

  ASSERT_TRUE(Save(l_cDir.file("net.pn")));
  // A second save is needed because each one clears only the leftovers of its own file name.
  ASSERT_TRUE(Save(l_cDir.file(l_sLongName), true));
  EXPECT_EQ(l_vStaying, Names(l_cDir.path()));
  EXPECT_EQ(g_sNet, Loaded(l_cDir.file(l_sLongName)));
  EXPECT_EQ("kept", ReadFile(l_cDir.file("victim")));
}

// The temporary file of a save still running in another process is no leftover: a save of the
// same file that ends meanwhile leaves it alone, and the running save then ends well.
TEST(NetFileSaves, TemporaryFileOfARunningSaveStays) {
  TempDir l_cDir;
  const std::string l_sPath = l_cDir.file("net.pn");
  // l_aWriting tells the parent that the child's save has begun, and l_aGo tells the child to
  // finish. Both pipes are made before fork() so that the two processes share them.
  int l_aWriting[2], l_aGo[2];
  ASSERT_EQ(0, pipe(l_aWriting));
  ASSERT_EQ(0, pipe(l_aGo));
  pid_t l_nChild = fork();
  ASSERT_GE(l_nChild, 0);
  if (l_nChild == 0) {
    const bool l_bSaved = KR_NetFileContainer::Save(wxString::FromUTF8(l_sPath), false,
                                                    [&](wxOutputStream& p_cOut) {
                                                      p_cOut.Write("<later/>", 8);
                                                      char l_ch = 'w';
                                                      // The byte is sent from inside the save, when its
                                                      // temporary file exists. The read() then blocks and
                                                      // keeps that save open until the parent has done its
                                                      // own.
                                                      if (write(l_aWriting[1], &l_ch, 1) != 1) return false;
                                                      return read(l_aGo[0], &l_ch, 1) == 1;
                                                    },
                                                    nullptr);
    // _exit() skips destructors and the test framework's own ending, which belong to the parent
    // alone.
    _exit(l_bSaved ? 0 : 1);
  }
  char l_ch = 0;
  // Blocks until the child is inside its save; listing the folder earlier could find it empty.
  ASSERT_EQ(1, read(l_aWriting[0], &l_ch, 1));
  std::vector<std::string> l_vNames = Names(l_cDir.path());
  ASSERT_EQ(1u, l_vNames.size());
  EXPECT_EQ(0u, l_vNames[0].find(".net.pn.save-"));

  EXPECT_TRUE(Save(l_sPath));
  EXPECT_EQ(g_sNet, ReadFile(l_sPath));
  // Appending keeps the list sorted, since the dot of the temporary name comes before the "n".
  l_vNames.push_back("net.pn");
  EXPECT_EQ(l_vNames, Names(l_cDir.path()));

  // The child's save now ends after the parent's, so its text replaces g_sNet in the file.
  ASSERT_EQ(1, write(l_aGo[1], "g", 1));
  int l_nStatus = 0;
  ASSERT_EQ(l_nChild, waitpid(l_nChild, &l_nStatus, 0));
  EXPECT_TRUE(WIFEXITED(l_nStatus) && WEXITSTATUS(l_nStatus) == 0) << l_nStatus;
  EXPECT_EQ("<later/>", ReadFile(l_sPath));
  EXPECT_EQ(std::vector<std::string>{"net.pn"}, Names(l_cDir.path()));
  for (int l_nPipe : {l_aWriting[0], l_aWriting[1], l_aGo[0], l_aGo[1]}) close(l_nPipe);
}

// A save killed halfway leaves the previous file whole; its temporary file goes with the next
// save.
TEST(NetFileSaves, InterruptedSave) {
  TempDir l_cDir;
  const std::string l_sPath = l_cDir.file("net.pn");
  WriteFile(l_sPath, "previous");
  pid_t l_nChild = fork();
  ASSERT_GE(l_nChild, 0);
  if (l_nChild == 0) {
    KR_NetFileContainer::Save(wxString::FromUTF8(l_sPath), false,
                              [](wxOutputStream& p_cOut) {
                                p_cOut.Write("<half", 5);
                                // SIGKILL can't be caught, so no cleanup runs in the child and the
                                // half-written temporary file stays behind.
                                raise(SIGKILL);
                                return true;
                              },
                              nullptr);
    // Reached only if the signal did not end the child; the WIFSIGNALED check then fails the test.
    _exit(0);
  }
  int l_nStatus = 0;
  ASSERT_EQ(l_nChild, waitpid(l_nChild, &l_nStatus, 0));
  ASSERT_TRUE(WIFSIGNALED(l_nStatus));
  EXPECT_EQ("previous", ReadFile(l_sPath));
  std::vector<std::string> l_vNames = Names(l_cDir.path());
  ASSERT_EQ(2u, l_vNames.size());
  const std::string l_sLeftover = l_vNames[0];
  EXPECT_EQ(0u, l_sLeftover.find(".net.pn.save-"));

  // The child has ended and been waited for, so unlike the file of a running save this leftover
  // has no live process behind it and is removed.
  ASSERT_TRUE(Save(l_sPath));
  EXPECT_EQ(std::vector<std::string>{"net.pn"}, Names(l_cDir.path()));
  EXPECT_EQ(g_sNet, ReadFile(l_sPath));
}
