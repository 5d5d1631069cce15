/*
 * Gives tests their surroundings: temporary folders, a private home, the outside test files,
 * pipes, sockets and device links, and a run under a memory limit. Lookups of outside files start
 * from the table in a folder's SOURCES.md, and a listed file that is not on the disk ends in an
 * exception instead of a shorter list. PrivateHome and UserDataDir share one kept string, through
 * which the user's real data folder can still be found while the environment points elsewhere.
 * FifoWatch polls a pipe from a thread of its own until it is destroyed.
 */
#include "TestPaths.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

namespace korvel_test {

TempDir::TempDir() {
  std::random_device l_rd;
  fs::path l_base = fs::temp_directory_path();
  for (int l_nTry = 0; l_nTry < 100; ++l_nTry) {
    fs::path l_p = l_base / ("korvel-test-" + std::to_string(l_rd()));
    std::error_code l_ec;
    // create_directory answers false without an error when the folder already exists, so a name
    // counts only if this call made the folder; otherwise another number is drawn.
    if (fs::create_directory(l_p, l_ec)) {
      m_sPath = l_p.string();
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
  std::error_code l_ec;
  // The overload with an error code reports a failed removal there instead of throwing out of the
  // destructor.
  fs::remove_all(m_sPath, l_ec);
}

namespace {
const char* const c_apHomeVariables[] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"};

// Empty means that no PrivateHome is in force, and UserDataDir then reads the environment.
std::string& KeptUserDataDir() {
  static std::string s_sDir;
  return s_sDir;
}

std::string PresentUserDataDir() {
  // A variable that is set but empty counts as unset. With HOME=/home/u and no XDG_DATA_HOME the
  // answer is /home/u/.local/share.
  if (const char* l_env = std::getenv("XDG_DATA_HOME"); l_env && *l_env) return l_env;
  const char* l_home = std::getenv("HOME");
  return std::string(l_home ? l_home : "") + "/.local/share";
}
}  // namespace

PrivateHome::PrivateHome() {
  // This has to come before the setenv calls below, which change the variables it reads.
  KeptUserDataDir() = PresentUserDataDir();
  for (const char* l_pchName : c_apHomeVariables) {
    const char* l_pchOld = std::getenv(l_pchName);
    // nullopt marks a variable that was not set, so that the destructor removes it again instead
    // of leaving it empty.
    m_vOld.emplace_back(l_pchName, l_pchOld ? std::optional<std::string>(l_pchOld) : std::nullopt);
  }
  const std::string l_sData = m_cDir.file(".local/share"), l_sConfig = m_cDir.file(".config");
  fs::create_directories(l_sData);
  fs::create_directories(l_sConfig);
  setenv("HOME", m_cDir.path().c_str(), 1);
  setenv("XDG_DATA_HOME", l_sData.c_str(), 1);
  setenv("XDG_CONFIG_HOME", l_sConfig.c_str(), 1);
}

PrivateHome::~PrivateHome() {
  for (const auto& [l_sName, l_sOld] : m_vOld) {
    if (l_sOld)
      setenv(l_sName.c_str(), l_sOld->c_str(), 1);
    else
      unsetenv(l_sName.c_str());
  }
  KeptUserDataDir().clear();
}

std::string UserDataDir() {
  return KeptUserDataDir().empty() ? PresentUserDataDir() : KeptUserDataDir();
}

std::string TestDataDir() {
  if (const char* l_env = std::getenv("KORVEL_TESTDATA"); l_env && *l_env) return l_env;
  return KORVEL_DEFAULT_TESTDATA;
}

namespace {
bool EndsWith(const std::string& p_s, const std::string& p_sEnd) {
  // The size check comes first because the unsigned subtraction would wrap for a text shorter than
  // the ending.
  return p_s.size() >= p_sEnd.size() && p_s.compare(p_s.size() - p_sEnd.size(), p_sEnd.size(), p_sEnd) == 0;
}
}  // namespace

std::string TestDataFile(const std::string& p_sRelative) {
  const std::string l_sPath = TestDataDir() + "/" + p_sRelative;
  std::error_code l_ec;
  if (!fs::is_regular_file(l_sPath, l_ec))
    throw std::runtime_error("the outside test file " + l_sPath + " is missing (the test files are in tests/data/outside" +
                             " of the checkout, or where KORVEL_TESTDATA names)");
  return l_sPath;
}

std::vector<std::vector<std::string>> TestDataListing(const std::string& p_sSub) {
  const std::string l_sList = TestDataFile(p_sSub + "/SOURCES.md");
  std::ifstream l_in(l_sList);
  std::vector<std::vector<std::string>> l_vRows;
  bool l_bInTable = false;
  for (std::string l_sLine; std::getline(l_in, l_sLine);) {
    if (l_sLine.empty() || l_sLine[0] != '|') {
      // Any line that doesn't start with a bar ends the table, so the first row of the next table
      // is again taken as a header.
      l_bInTable = false;
      continue;
    }
    // A table's first row is its header; the row of dashes under it is no row either.
    const bool l_bHeader = !l_bInTable;
    l_bInTable = true;
    if (l_bHeader || l_sLine.find_first_not_of("|-: ") == std::string::npos) continue;
    std::vector<std::string> l_vCells;
    // Without its leading bar, "| a.pnml | x |" splits into " a.pnml " and " x ", which are
    // trimmed to "a.pnml" and "x"; getline gives no further cell after the last bar.
    std::istringstream l_cells(l_sLine.substr(1));
    for (std::string l_sCell; std::getline(l_cells, l_sCell, '|');) {
      const size_t l_nFirst = l_sCell.find_first_not_of(' ');
      l_vCells.push_back(l_nFirst == std::string::npos ? "" : l_sCell.substr(l_nFirst, l_sCell.find_last_not_of(' ') - l_nFirst + 1));
    }
    // Rows with a blank first cell are dropped, so callers may use element 0 of a row unchecked,
    // but must check for the others.
    if (!l_vCells.empty() && !l_vCells[0].empty()) l_vRows.push_back(l_vCells);
  }
  if (l_vRows.empty()) throw std::runtime_error(l_sList + " lists no files");
  return l_vRows;
}

std::vector<std::string> TestDataFiles(const std::string& p_sSub, const std::string& p_sSuffix) {
  const fs::path l_dir = fs::path(TestDataDir()) / p_sSub;
  std::vector<std::string> l_files, l_missing;
  for (const std::vector<std::string>& l_vRow : TestDataListing(p_sSub)) {
    if (!EndsWith(l_vRow[0], p_sSuffix)) continue;
    const fs::path l_file = l_dir / l_vRow[0];
    std::error_code l_ec;
    if (fs::is_regular_file(l_file, l_ec))
      l_files.push_back(l_file.string());
    else
      l_missing.push_back(l_file.string());
  }
  std::error_code l_ec;
  // Files that lie in the folder without being listed are taken too. Both loops build their paths
  // from l_dir, so the comparison as strings finds those already added.
  for (auto& l_e : fs::directory_iterator(l_dir, l_ec)) {
    const std::string l_s = l_e.path().string();
    if (EndsWith(l_s, p_sSuffix) && std::find(l_files.begin(), l_files.end(), l_s) == l_files.end()) l_files.push_back(l_s);
  }
  if (!l_missing.empty()) {
    std::string l_sNames;
    for (const std::string& l_s : l_missing) l_sNames += " " + l_s;
    throw std::runtime_error("outside test files listed in " + (l_dir / "SOURCES.md").string() + " are missing:" + l_sNames);
  }
  if (l_files.empty()) throw std::runtime_error("no outside test file *" + p_sSuffix + " in " + l_dir.string());
  // A directory iterator has no set order; sorting gives the same order on each run.
  std::sort(l_files.begin(), l_files.end());
  return l_files;
}

std::string ContestTwinOf(const std::string& p_sColouredFile) {
  const std::string l_sColoured = fs::path(p_sColouredFile).filename().string(), l_sEnd = "-COL.pnml";
  if (!EndsWith(l_sColoured, l_sEnd)) return std::string();
  const std::string l_sTwin = l_sColoured.substr(0, l_sColoured.size() - l_sEnd.size()) + "-PT.pnml";
  // "Foo-COL.pnml" leads to "Foo-PT.pnml". A twin that the listing names must exist, or
  // TestDataFile throws; one that isn't listed may be absent, which gives an empty string.
  for (const std::vector<std::string>& l_vRow : TestDataListing("pnml"))
    if (l_vRow[0] == l_sTwin) return TestDataFile("pnml/" + l_sTwin);
  const std::string l_sPath = TestDataDir() + "/pnml/" + l_sTwin;
  std::error_code l_ec;
  return fs::is_regular_file(l_sPath, l_ec) ? l_sPath : std::string();
}

std::vector<SbmlCase> SbmlSemanticCases() {
  std::vector<SbmlCase> l_vCases;
  for (const std::vector<std::string>& l_vRow : TestDataListing("sbml/semantic")) {
    SbmlCase l_cCase;
    l_cCase.name = l_vRow[0];
    const std::string l_sStart = "sbml/semantic/" + l_cCase.name + "/" + l_cCase.name;
    l_cCase.settings = TestDataFile(l_sStart + "-settings.txt");
    l_cCase.results = TestDataFile(l_sStart + "-results.csv");
    // The second cell holds names parted by commas without blanks: "l2v4,l3v1" for case 00001 asks
    // for 00001-sbml-l2v4.xml and 00001-sbml-l3v1.xml. A blank after the comma would become part
    // of the file name.
    std::istringstream l_levels(l_vRow.size() > 1 ? l_vRow[1] : std::string());
    for (std::string l_sLevel; std::getline(l_levels, l_sLevel, ',');)
      l_cCase.models.emplace_back(l_sLevel, TestDataFile(l_sStart + "-sbml-" + l_sLevel + ".xml"));
    if (l_cCase.models.empty()) throw std::runtime_error("sbml/semantic/SOURCES.md names no model of case " + l_cCase.name);
    l_vCases.push_back(l_cCase);
  }
  return l_vCases;
}

bool IsLargeContestModel(const std::string& p_sFile) {
  // VehicularWifi unfolds to 115,566 places and two million arcs, FamilyReunion to 40,605 places
  // and 36,871 transitions, GlobalResAllocation to 136,662 transitions and 1.2 million arcs on
  // 102 places: the export of each unfolding as graph elements takes as long as a suite over
  // all the other models, or far longer.
  static const char* const s_apchLarge[] = {"VehicularWifi-none-COL.pnml", "FamilyReunion-L00100M0010C005P005G002-COL.pnml",
                                            "GlobalResAllocation-06-COL.pnml"};
  const std::string l_sName = fs::path(p_sFile).filename().string();
  // Only the file name is compared, so the folder the model lies in doesn't matter.
  return std::find(std::begin(s_apchLarge), std::end(s_apchLarge), l_sName) != std::end(s_apchLarge);
}

std::string SourceDir() { return KORVEL_SOURCE_DIR; }

std::string ReadFile(const std::string& p_sPath) {
  std::ifstream l_in(p_sPath, std::ios::binary);
  if (!l_in) throw std::runtime_error("cannot read " + p_sPath);
  std::ostringstream l_ss;
  // An empty file sets the fail bit of l_ss, as no character is inserted, but str() still gives
  // the empty text.
  l_ss << l_in.rdbuf();
  return l_ss.str();
}

void WriteFile(const std::string& p_sPath, const std::string& p_sContent) {
  std::ofstream l_out(p_sPath, std::ios::binary);
  if (!l_out) throw std::runtime_error("cannot write " + p_sPath);
  l_out << p_sContent;
}

std::string Repeated(const std::string& p_sText, size_t p_nTimes) {
  std::string l_s;
  l_s.reserve(p_sText.size() * p_nTimes);
  for (size_t l_n = 0; l_n < p_nTimes; ++l_n) l_s += p_sText;
  return l_s;
}

// Runs the action in a forked child, so that the limit doesn't bind the test program. The result
// is the child's exit code, or the negated signal number if a signal ended it (-6 for SIGABRT on
// Linux). 3 stands for a failed fork, setrlimit or waitpid, so an action that returns 3 itself
// can't be told from these.
int ExitCodeUnderMemoryLimit(size_t p_nRoom, const std::function<int()>& p_fAction) {
  const pid_t l_nChild = fork();
  if (l_nChild < 0) return 3;
  if (l_nChild == 0) {
    long l_nPages = 0;
    std::ifstream("/proc/self/statm") >> l_nPages;
    struct rlimit l_cLimit;
    // The first number in statm is the whole address space in pages, which is what RLIMIT_AS
    // bounds. 50,000 pages of 4096 bytes make 204,800,000 bytes, and p_nRoom is what the action
    // may map beyond that.
    l_cLimit.rlim_cur = l_cLimit.rlim_max = rlim_t(l_nPages) * rlim_t(sysconf(_SC_PAGESIZE)) + rlim_t(p_nRoom);
    if (setrlimit(RLIMIT_AS, &l_cLimit) != 0) _exit(3);
    // _exit skips the exit handlers and static destructors copied from the parent, and doesn't
    // write its buffered output a second time.
    _exit(p_fAction());
  }
  int l_nStatus = 0;
  if (waitpid(l_nChild, &l_nStatus, 0) != l_nChild) return 3;
  return WIFEXITED(l_nStatus) ? WEXITSTATUS(l_nStatus) : -WTERMSIG(l_nStatus);
}

bool MakeFifo(const std::string& p_sPath) { return mkfifo(p_sPath.c_str(), 0600) == 0; }

bool MakeSocket(const std::string& p_sPath) {
  sockaddr_un l_cAddress{};
  l_cAddress.sun_family = AF_UNIX;
  // The path needs room for its closing zero, so one exactly as long as sun_path is refused too.
  if (p_sPath.size() >= sizeof l_cAddress.sun_path) return false;
  std::memcpy(l_cAddress.sun_path, p_sPath.c_str(), p_sPath.size() + 1);
  const int l_nSocket = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (l_nSocket < 0) return false;
  // The name stays in the folder once the socket is closed.
  const bool l_bBound = bind(l_nSocket, reinterpret_cast<sockaddr*>(&l_cAddress), sizeof l_cAddress) == 0;
  close(l_nSocket);
  return l_bBound;
}

// Reading through the link gives zero bytes without end. The call fails when the path already
// exists.
bool MakeDeviceLink(const std::string& p_sPath) { return symlink("/dev/zero", p_sPath.c_str()) == 0; }

// m_bStop is guarded by the mutex, which the condition variable needs; m_bOpened is atomic because
// Opened reads it without the lock.
struct FifoWatch::State {
  std::string m_sPath;
  std::atomic<bool> m_bOpened{false};
  std::mutex m_cMutex;
  std::condition_variable m_cStop;
  bool m_bStop = false;
  std::thread m_cThread;
};

FifoWatch::FifoWatch(const std::string& p_sPath) : m_pState(new State) {
  m_pState->m_sPath = p_sPath;
  // Only a pipe is watched: another file would take the watch's opening for a reader's.
  struct stat l_cStat;
  // lstat doesn't follow links, so a link to a pipe isn't watched either. Without a thread Opened
  // stays false, and the destructor skips the join.
  if (lstat(p_sPath.c_str(), &l_cStat) != 0 || !S_ISFIFO(l_cStat.st_mode)) return;
  State* l_pState = m_pState;
  m_pState->m_cThread = std::thread([l_pState] {
    std::unique_lock<std::mutex> l_cLock(l_pState->m_cMutex);
    while (!l_pState->m_bStop) {
      // Opening for writing without waiting works only while a reader has the pipe open.
      const int l_nFile = open(l_pState->m_sPath.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      // A reader still waiting in its own open is released by this one and, if no other writer
      // comes, reads end of file after the close.
      if (l_nFile >= 0) {
        l_pState->m_bOpened = true;
        close(l_nFile);
      }
      // The wait gives up the mutex, which lets the destructor set m_bStop, and its notification
      // ends the 20 ms early.
      l_pState->m_cStop.wait_for(l_cLock, std::chrono::milliseconds(20));
    }
  });
}

FifoWatch::~FifoWatch() {
  {
    std::lock_guard<std::mutex> l_cLock(m_pState->m_cMutex);
    m_pState->m_bStop = true;
  }
  m_pState->m_cStop.notify_all();
  // The thread uses the State until it returns, so the join must come before the delete.
  if (m_pState->m_cThread.joinable()) m_pState->m_cThread.join();
  delete m_pState;
}

bool FifoWatch::Opened() const { return m_pState->m_bOpened; }

}  // namespace korvel_test
