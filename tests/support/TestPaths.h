// Shared helpers for all test binaries: temporary folders and the outside test data.
#pragma once
#include <optional>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace korvel_test {

// A fresh folder under the system's temporary folder, removed with everything in it on destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return m_sPath; }
  // Path of a file inside the folder.
  std::string file(const std::string& p_sName) const { return m_sPath + "/" + p_sName; }

 private:
  std::string m_sPath;
};

// While it lives, HOME, XDG_DATA_HOME and XDG_CONFIG_HOME point into a fresh temporary folder,
// so that what the toolkit keeps for the user (the recent-files list, settings) stays out of the
// user's own files. The test mains make one before the toolkit starts; on destruction the
// variables get their old values back and the folder is removed.
class PrivateHome {
 public:
  PrivateHome();
  ~PrivateHome();
  PrivateHome(const PrivateHome&) = delete;
  PrivateHome& operator=(const PrivateHome&) = delete;

 private:
  TempDir m_cDir;
  std::vector<std::pair<std::string, std::optional<std::string>>> m_vOld;  // variable, old value
};

// The user's own data folder (XDG_DATA_HOME, else HOME/.local/share) as it was before a private
// home took over; the present one when none did.
std::string UserDataDir();

// The folder of outside test files: $KORVEL_TESTDATA, else tests/data/outside in the checkout.
// Each of its folders lists what it holds in its SOURCES.md (a table whose first column names
// the file or the case). A test that needs a file that is not there fails with an exception
// naming it: a lost file never lets a test skip or a suite pass over fewer files.
std::string TestDataDir();
// TestDataDir()/p_sRelative ("pnml/Dekker-010-PT.pnml"); throws naming it when it is no file.
std::string TestDataFile(const std::string& p_sRelative);
// The rows of the tables of TestDataDir()/p_sSub/SOURCES.md, their cells without the bars and
// the blanks around them, the header rows left out; throws when there is no such list or it
// names nothing.
std::vector<std::vector<std::string>> TestDataListing(const std::string& p_sSub);
// Every file of TestDataDir()/p_sSub whose name ends with p_sSuffix, sorted: those its
// SOURCES.md names and any others the folder holds. Throws naming the listed files that are
// missing, and when there is none at all.
std::vector<std::string> TestDataFiles(const std::string& p_sSub, const std::string& p_sSuffix);
// The place/transition twin of a coloured contest model ("M-COL.pnml" to "M-PT.pnml") when the
// pnml folder lists or holds one, else empty; throws when a listed twin is missing.
std::string ContestTwinOf(const std::string& p_sColouredFile);
// A case of the SBML test suite as sbml/semantic/SOURCES.md lists it: its settings and expected
// results, and its model by SBML level ("l2v4", "l3v1", "l3v2") as the row names them. Every
// case the list names, in its order; throws naming any of those files that is missing.
struct SbmlCase {
  std::string name, settings, results;
  std::vector<std::pair<std::string, std::string>> models;  // level, file
};
std::vector<SbmlCase> SbmlSemanticCases();
// The coloured contest models whose unfoldings take tests of their own (hundreds of thousands
// of instances or millions of arcs), by file name.
bool IsLargeContestModel(const std::string& p_sFile);
// The checkout's root folder (for examples/ and tests/data/).
std::string SourceDir();
std::string ReadFile(const std::string& p_sPath);
void WriteFile(const std::string& p_sPath, const std::string& p_sContent);
// The text that many times over.
std::string Repeated(const std::string& p_sText, size_t p_nTimes);
// Runs the action in a child process whose address space may grow by p_nRoom bytes beyond what
// it holds at the start: the action's result as the child's exit code, 3 when no limit could be
// set, or minus the signal that killed the child.
int ExitCodeUnderMemoryLimit(size_t p_nRoom, const std::function<int()>& p_fAction);

// Files that are none, for the readers that must refuse them before they open them: a named
// pipe, a socket and a link to a character device, made at the path given. Each returns
// whether it was made.
bool MakeFifo(const std::string& p_sPath);
bool MakeSocket(const std::string& p_sPath);
bool MakeDeviceLink(const std::string& p_sPath);

// While it lives, watches the named pipe at the path (nothing else): should a reader open it (which waits for
// a writer for ever), the watch opens it for writing and closes it again, so that the reader
// reads an empty file and the test goes on and fails instead of hanging. Opened() tells whether
// that happened.
class FifoWatch {
 public:
  explicit FifoWatch(const std::string& p_sPath);
  ~FifoWatch();
  FifoWatch(const FifoWatch&) = delete;
  FifoWatch& operator=(const FifoWatch&) = delete;
  bool Opened() const;

 private:
  struct State;
  State* m_pState;
};

}  // namespace korvel_test
