/*
 * Fetches a text list of release files over a plain HTTP socket, picks the entry for this platform
 * and shows the outcome in one dialog that serves both question and result. CheckForUpdate drives
 * this: first the due test or the question, then FetchText, FindRelease and ShowResult. FetchText
 * gives the request to a worker thread and shares only a FetchState with it, and one fixed
 * deadline governs the socket waits as well as the caller's wait. Settings are read in the
 * constructor and written in the destructor, so a change made during a check is stored only when
 * the object goes away.
 */
#include "kr_gui/dialogs/KR_DLG_CheckForUpdate.h"

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/ffile.h>
#include <wx/fileconf.h>
#include <wx/hyperlink.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/regex.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <fcntl.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "kr_core/kr_utilities.h"
#include "kr_core/KR_GPR_Base.h"
#include "kr_core/kr_defines.h"

namespace {

// Returns a reference to a static built on first use, so SetUpdateAddress can assign through it.
// Each KR_DLG_CheckForUpdate copies the address when it is made; a later change reaches only
// objects made afterwards.
wxString& UpdateAddress() {
  static wxString s_sAddress = wxT(KORVEL_UPDATE_ADDRESS);
  return s_sAddress;
}

using Clock = std::chrono::steady_clock;

// Clamped at zero because poll takes a negative timeout as "wait forever". Once the deadline has
// passed, a wait becomes a single look that does not block.
int MillisecondsLeft(Clock::time_point p_cDeadline) {
  auto l_nLeft =
      std::chrono::duration_cast<std::chrono::milliseconds>(p_cDeadline - Clock::now()).count();
  return l_nLeft > 0 ? int(l_nLeft) : 0;
}

// Splits "http://host[:port]/path"; false for anything else.
bool SplitAddress(const std::string& p_sAddress, std::string* p_psHost, std::string* p_psPort,
                  std::string* p_psPath) {
  const std::string l_sScheme = "http://";
  if (p_sAddress.compare(0, l_sScheme.size(), l_sScheme) != 0) return false;
  std::string l_sRest = p_sAddress.substr(l_sScheme.size());
  size_t l_nSlash = l_sRest.find('/');
  std::string l_sAuthority = l_sRest.substr(0, l_nSlash);
  *p_psPath = l_nSlash == std::string::npos ? "/" : l_sRest.substr(l_nSlash);
  size_t l_nColon = l_sAuthority.rfind(':');
  *p_psHost = l_sAuthority.substr(0, l_nColon);
  *p_psPort = l_nColon == std::string::npos ? "80" : l_sAuthority.substr(l_nColon + 1);
  if (p_psHost->empty() || p_psPort->empty()) return false;
  for (char l_c : *p_psPort)
    if (l_c < '0' || l_c > '9') return false;
  for (char l_c : p_sAddress)
    if (l_c <= ' ' || l_c == 127) return false;  // no blanks or control characters in a request
  return true;
}

// Owns a descriptor and closes it on whichever path HttpGet returns. A negative value is accepted,
// so the result of ConnectTo can be wrapped before it is tested.
class SocketCloser {
 public:
  explicit SocketCloser(int p_nFd) : m_nFd(p_nFd) {}
  ~SocketCloser() {
    if (m_nFd >= 0) ::close(m_nFd);
  }
  int Get() const { return m_nFd; }

 private:
  int m_nFd;
};

// Waits until the descriptor is ready or the deadline passes. A signal restarts poll with the time
// then left, so interruptions do not lengthen the wait. True can also mean an error or hang-up on
// the socket, which the caller's next socket call has to find out.
bool WaitFor(int p_nFd, short p_nEvents, Clock::time_point p_cDeadline) {
  pollfd l_cPoll{p_nFd, p_nEvents, 0};
  for (;;) {
    int l_nReady = ::poll(&l_cPoll, 1, MillisecondsLeft(p_cDeadline));
    if (l_nReady > 0) return true;
    if (l_nReady == 0 || errno != EINTR) return false;
  }
}

// Tries the resolved addresses in order and returns the first connected socket, non-blocking and
// owned by the caller, or -1. The attempts share one deadline, so a slow first address leaves less
// time for the next. The deadline does not limit getaddrinfo itself.
int ConnectTo(const std::string& p_sHost, const std::string& p_sPort,
              Clock::time_point p_cDeadline) {
  addrinfo l_cHints{};
  l_cHints.ai_family = AF_UNSPEC;
  l_cHints.ai_socktype = SOCK_STREAM;
  addrinfo* l_pcList = nullptr;
  if (::getaddrinfo(p_sHost.c_str(), p_sPort.c_str(), &l_cHints, &l_pcList) != 0) return -1;
  int l_nResult = -1;
  for (addrinfo* l_pc = l_pcList; l_pc && l_nResult < 0; l_pc = l_pc->ai_next) {
    int l_nFd = ::socket(l_pc->ai_family, l_pc->ai_socktype | SOCK_CLOEXEC, l_pc->ai_protocol);
    if (l_nFd < 0) continue;
    ::fcntl(l_nFd, F_SETFL, ::fcntl(l_nFd, F_GETFL) | O_NONBLOCK);
    bool l_bConnected = ::connect(l_nFd, l_pc->ai_addr, l_pc->ai_addrlen) == 0;
    // A non-blocking connect normally reports EINPROGRESS. The socket turning writable only says
    // that the attempt has ended, not that it succeeded, so the outcome is read from SO_ERROR.
    if (!l_bConnected && errno == EINPROGRESS && WaitFor(l_nFd, POLLOUT, p_cDeadline)) {
      int l_nError = 0;
      socklen_t l_nLength = sizeof(l_nError);
      l_bConnected = ::getsockopt(l_nFd, SOL_SOCKET, SO_ERROR, &l_nError, &l_nLength) == 0 &&
                     l_nError == 0;
    }
    if (l_bConnected)
      l_nResult = l_nFd;
    else
      ::close(l_nFd);
  }
  ::freeaddrinfo(l_pcList);
  return l_nResult;
}

// One GET over HTTP/1.0; the body of a 200 answer, or false.
bool HttpGet(const std::string& p_sAddress, Clock::time_point p_cDeadline, size_t p_nMaxBytes,
             std::string* p_psBody) {
  std::string l_sHost, l_sPort, l_sPath;
  if (!SplitAddress(p_sAddress, &l_sHost, &l_sPort, &l_sPath)) return false;
  SocketCloser l_cSocket(ConnectTo(l_sHost, l_sPort, p_cDeadline));
  if (l_cSocket.Get() < 0) return false;
  const std::string l_sRequest = "GET " + l_sPath + " HTTP/1.0\r\nHost: " + l_sHost +
                                 "\r\nConnection: close\r\n\r\n";
  size_t l_nSent = 0;
  // A non-blocking send may take only part of the request, so l_nSent marks where the next call
  // goes on. EAGAIN and EINTR lead back to the wait, and MSG_NOSIGNAL turns a connection closed by
  // the peer into an error return instead of a SIGPIPE that would end the program.
  while (l_nSent < l_sRequest.size()) {
    if (!WaitFor(l_cSocket.Get(), POLLOUT, p_cDeadline)) return false;
    ssize_t l_n = ::send(l_cSocket.Get(), l_sRequest.data() + l_nSent,
                         l_sRequest.size() - l_nSent, MSG_NOSIGNAL);
    if (l_n < 0 && errno != EAGAIN && errno != EINTR) return false;
    if (l_n > 0) l_nSent += size_t(l_n);
  }
  // The head is allowed a little room beyond the body's limit.
  const size_t l_nLimit = p_nMaxBytes + 16 * 1024;
  std::string l_sAnswer;
  char l_aBuffer[8192];
  for (;;) {
    if (!WaitFor(l_cSocket.Get(), POLLIN, p_cDeadline)) return false;
    ssize_t l_n = ::recv(l_cSocket.Get(), l_aBuffer, sizeof(l_aBuffer), 0);
    // The request asks for the connection to be closed, so the end of the stream marks the end of
    // the answer.
    if (l_n == 0) break;
    if (l_n < 0) {
      if (errno == EAGAIN || errno == EINTR) continue;
      return false;
    }
    l_sAnswer.append(l_aBuffer, size_t(l_n));
    // Tested after each append, so the buffer grows past the limit by at most one read of 8192
    // bytes before the fetch is given up.
    if (l_sAnswer.size() > l_nLimit) return false;
  }
  size_t l_nHeadEnd = l_sAnswer.find("\r\n\r\n");
  if (l_nHeadEnd == std::string::npos) return false;
  const std::string l_sStatus = l_sAnswer.substr(0, l_sAnswer.find("\r\n"));
  // The status code follows the first blank: in "HTTP/1.1 200 OK" the blank is at 8 and the
  // comparison starts at 9.
  size_t l_nBlank = l_sStatus.find(' ');
  if (l_sStatus.compare(0, 5, "HTTP/") != 0 || l_nBlank == std::string::npos ||
      l_sStatus.compare(l_nBlank + 1, 3, "200") != 0)
    return false;
  *p_psBody = l_sAnswer.substr(l_nHeadEnd + 4);
  // The loop above limits head and body together, so the exact limit on the body is applied here.
  // With a limit of 262144, a body of 262145 bytes after a short head passes the loop and is
  // refused now.
  return p_psBody->size() <= p_nMaxBytes;
}

// What the worker and the waiting caller share. Both hold it through a shared_ptr, so a worker
// that outlives the caller's wait still writes into valid memory. The mutex guards the results,
// and m_bDone is the condition waited for.
struct FetchState {
  std::mutex m_cMutex;
  std::condition_variable m_cDone;
  bool m_bDone = false;
  bool m_bOk = false;
  std::string m_sBody;
};

// Gives an invalid date for empty or unreadable text, which callers test with IsValid. The time of
// day is cut off so that dates compare as whole days. Text after the date is tolerated, since the
// end position is not looked at.
wxDateTime ParseDay(const wxString& p_sText) {
  wxDateTime l_cDate;
  wxString::const_iterator l_cEnd;
  if (p_sText.empty() || !l_cDate.ParseDate(p_sText, &l_cEnd)) return wxDateTime();
  return l_cDate.ResetTime();
}

// The first match of the pattern in the text, or empty.
wxString FirstMatch(const wxString& p_sPattern, const wxString& p_sText) {
  wxRegEx l_cRegex(p_sPattern, wxRE_EXTENDED);
  if (!l_cRegex.IsValid() || !l_cRegex.Matches(p_sText)) return wxString();
  return l_cRegex.GetMatch(p_sText);
}

// Compares the first date in the file name with the build date. Only a later day counts, so a
// release of the build's own day is not newer. With an unknown build date, every dated release
// counts as newer. The flag tells "not newer" apart from "no readable date", as both return false.
bool IsNewer(const wxString& p_sFilename, const wxDateTime& p_cBuild, bool* p_pbDated) {
  wxDateTime l_cRelease = ParseDay(FirstMatch(wxT("[0-9]{4}-[0-9]{2}-[0-9]{2}"), p_sFilename));
  *p_pbDated = l_cRelease.IsValid();
  if (!l_cRelease.IsValid()) return false;
  return !p_cBuild.IsValid() || l_cRelease.IsLaterThan(p_cBuild);
}

}  // namespace

void KR_DLG_CheckForUpdate::SetUpdateAddress(const wxString& p_sAddress) {
  UpdateAddress() = p_sAddress;
}

wxString KR_DLG_CheckForUpdate::GetUpdateAddress() { return UpdateAddress(); }

bool KR_DLG_CheckForUpdate::IsAutomaticCheckDue(const wxString& p_sLastCheck, bool p_bAllowed,
                                                const wxDateTime& p_cToday) {
  // Turned off means off, whatever date is stored.
  if (!p_bAllowed) return false;
  wxDateTime l_cLast = ParseDay(p_sLastCheck);
  // A missing or unreadable date counts as due, so a first start checks at once.
  if (!l_cLast.IsValid()) return true;
  wxDateTime l_cToday = p_cToday;
  l_cToday.ResetTime();
  // Both sides are at midnight, so the hour of the check plays no part. The threshold is 10080
  // minutes; a check six days ago gives about 8640 and is not due. A stored date in the future
  // gives a negative span and is not due either.
  return (l_cToday - l_cLast).GetMinutes() >= 7 * 24 * 60;
}

wxString KR_DLG_CheckForUpdate::PlatformName(wxOperatingSystemId p_eSystem,
                                             const wxString& p_sProcVersion) {
  if (p_eSystem == wxOS_MAC_OSX_DARWIN) return wxT("macosx-intel");
  if (p_eSystem == wxOS_WINDOWS_NT) return wxT("windows");
  if (p_eSystem != wxOS_UNIX_LINUX) return wxT("unknown");
  // The first name found decides, and a distribution not listed leaves the suffix empty. Text
  // containing "Ubuntu" gives "linux-ubuntu64", unknown text gives "linux64". FindRelease puts the
  // result into its search pattern, so it must match the spelling in the release file names.
  wxString l_sSuffix;
  if (p_sProcVersion.Contains(wxT("Ubuntu")))
    l_sSuffix = wxT("-ubuntu");
  else if (p_sProcVersion.Contains(wxT("Debian")))
    l_sSuffix = wxT("-debian");
  else if (p_sProcVersion.Contains(wxT("SUSE")))
    l_sSuffix = wxT("-suse");
  else if (p_sProcVersion.Contains(wxT("Red Hat")))
    l_sSuffix = wxT("-fedora");
  return wxT("linux") + l_sSuffix + wxT("64");
}

wxString KR_DLG_CheckForUpdate::CurrentPlatformName() {
  wxString l_sVersion;
  wxFFile l_cFile;
  // A missing file only loses the distribution suffix.
  if (wxFileExists(wxT("/proc/version")) && l_cFile.Open(wxT("/proc/version"), wxT("r"))) {
    char l_aBuffer[4096];
    // Files under /proc report a size of zero, so the read is bounded by the buffer rather than by
    // a file length. Text beyond 4096 bytes is dropped.
    size_t l_nRead = l_cFile.Read(l_aBuffer, sizeof(l_aBuffer));
    l_sVersion = wxString::From8BitData(l_aBuffer, l_nRead);
  }
  return PlatformName(wxGetOsVersion(), l_sVersion);
}

wxString KR_DLG_CheckForUpdate::FindRelease(const wxString& p_sAnswer,
                                            const wxString& p_sPlatform,
                                            const wxString& p_sBuildDate) {
  const wxDateTime l_cBuild = ParseDay(p_sBuildDate);
  // The platform name goes into the regular expression unescaped, so it must hold no special
  // characters. For "linux64" the pattern accepts "korvel-stable-linux64-", a date and one of the
  // five extensions. Only the first match in the answer is looked at, so the order of the server's
  // list matters.
  wxString l_sPattern = wxT("korvel-stable-") + p_sPlatform +
                        wxT("-[0-9]{4}-[0-9]{2}-[0-9]{2}\\.(dmg|msi|tgz|rpm|deb)");
  KR_LOGDEBUG_(l_sPattern);
  bool l_bDated = false;
  wxString l_sFile = FirstMatch(l_sPattern, p_sAnswer);
  if (!l_sFile.empty() && IsNewer(l_sFile, l_cBuild, &l_bDated)) return l_sFile;
  // Replace changes every occurrence, so a platform name containing "stable" would be altered too.
  l_sPattern.Replace(wxT("stable"), wxT("beta"));
  KR_LOGDEBUG_(l_sPattern);
  l_sFile = FirstMatch(l_sPattern, p_sAnswer);
  if (l_sFile.empty()) return wxT("error");
  bool l_bNewer = IsNewer(l_sFile, l_cBuild, &l_bDated);
  // The pattern ensures digits, not a real day: a month of 13 matches but does not parse. Such a
  // file is reported as an error instead of as up to date.
  if (!l_bDated) return wxT("error");
  return l_bNewer ? l_sFile : wxString();
}

bool KR_DLG_CheckForUpdate::FetchText(const wxString& p_sAddress, wxString* p_psText,
                                      int p_nTimeoutMs, size_t p_nMaxBytes) {
  if (!p_psText || p_sAddress.empty()) return false;
  // One fixed point in time covers connecting, sending and receiving; the steps do not get a fresh
  // timeout each.
  const Clock::time_point l_cDeadline = Clock::now() + std::chrono::milliseconds(p_nTimeoutMs);
  auto l_pcState = std::make_shared<FetchState>();
  const std::string l_sAddress = p_sAddress.utf8_string();
  // The name lookup has no time limit of its own, so the request runs on a thread of its own:
  // the caller stops waiting at the deadline and the thread finishes later by itself.
  std::thread l_cWorker([l_pcState, l_sAddress, l_cDeadline, p_nMaxBytes] {
    // The captures are copies, so nothing here refers to the caller's stack, which may be gone by
    // the time a detached worker gets this far. The request runs without the lock, which is taken
    // only to publish the result.
    std::string l_sBody;
    bool l_bOk = HttpGet(l_sAddress, l_cDeadline, p_nMaxBytes, &l_sBody);
    std::lock_guard<std::mutex> l_cLock(l_pcState->m_cMutex);
    l_pcState->m_bOk = l_bOk;
    l_pcState->m_sBody = std::move(l_sBody);
    l_pcState->m_bDone = true;
    l_pcState->m_cDone.notify_all();
  });
  std::unique_lock<std::mutex> l_cLock(l_pcState->m_cMutex);
  // The predicate covers a worker that finished before the wait began as well as spurious
  // wake-ups. The extra 100 ms let a worker that gives up right at the deadline still report and
  // be joined.
  bool l_bDone = l_pcState->m_cDone.wait_until(
      l_cLock, l_cDeadline + std::chrono::milliseconds(100), [&] { return l_pcState->m_bDone; });
  l_cLock.unlock();
  // A std::thread destroyed while still joinable ends the program, so one of the two calls must
  // happen. The join is short, because m_bDone is set in the worker's last steps.
  if (l_bDone)
    l_cWorker.join();
  else
    l_cWorker.detach();
  // l_bDone must be tested first: after a time-out the worker may still be writing m_bOk, and the
  // lock is no longer held here.
  if (!l_bDone || !l_pcState->m_bOk) return false;
  wxString l_sText = wxString::FromUTF8(l_pcState->m_sBody.data(), l_pcState->m_sBody.size());
  // FromUTF8 returns an empty string for invalid UTF-8. Reading the bytes one by one instead keeps
  // ASCII file names findable in such an answer.
  if (l_sText.empty() && !l_pcState->m_sBody.empty())
    l_sText = wxString::From8BitData(l_pcState->m_sBody.data(), l_pcState->m_sBody.size());
  *p_psText = l_sText;
  return true;
}

KR_DLG_CheckForUpdate::KR_DLG_CheckForUpdate(wxWindow* p_pcParent)
    : m_sUpdateAddress(GetUpdateAddress()),
      m_sBuildDate(KR_APP_BUILD),
      m_sPlatform(CurrentPlatformName()),
      m_pcParent(p_pcParent) {
  std::unique_ptr<wxFileConfig> l_pcConfig = KR_GPR_Base::OpenConfig();
  // Read leaves the variable as it is when the entry is missing, so m_sLastCheck stays empty and
  // m_sUpdateAddress keeps the value from the initialiser list.
  l_pcConfig->Read(wxT("LastUpdateCheck"), &m_sLastCheck);
  m_bUpdateAllowed = l_pcConfig->ReadBool(wxT("UpdateAllowed"), true);
  // The options file may name another update server; the built-in address is the default.
  l_pcConfig->Read(wxT("UpdateAddress"), &m_sUpdateAddress);
  m_pcDialog = new wxDialog(p_pcParent, wxID_ANY, _("Check for Update"), wxDefaultPosition,
                            wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxSTAY_ON_TOP);
}

KR_DLG_CheckForUpdate::~KR_DLG_CheckForUpdate() {
  // The box belongs to the dialog, so it must be read before Destroy. This also stores a changed
  // tick when the user cancelled the question.
  if (m_pcCheckBox) m_bUpdateAllowed = m_pcCheckBox->GetValue();
  std::unique_ptr<wxFileConfig> l_pcConfig = KR_GPR_Base::OpenConfig();
  l_pcConfig->Write(wxT("LastUpdateCheck"), m_sLastCheck);
  l_pcConfig->Write(wxT("UpdateAllowed"), m_bUpdateAllowed);
  // Dropping the wxFileConfig writes its pending entries to disk.
  l_pcConfig.reset();
  m_pcDialog->Destroy();
}

bool KR_DLG_CheckForUpdate::CheckForUpdate(bool p_bInteractive) {
  const wxDateTime l_cToday = wxDateTime::Today();
  if (p_bInteractive) {
    m_pcQuestionSizer = new wxBoxSizer(wxVERTICAL);
    m_pcQuestionSizer->Add(
        new wxStaticText(m_pcDialog, wxID_ANY, wxT("Do you want to check for a new version?")), 0,
        wxALL, 10);
    m_pcCheckBox = new wxCheckBox(m_pcDialog, wxID_ANY,
                                  wxT("Automatically check for update every week."));
    m_pcCheckBox->SetValue(m_bUpdateAllowed);
    m_pcQuestionSizer->Add(m_pcCheckBox, 0, wxALL, 10);
    m_pcQuestionSizer->Add(m_pcDialog->CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL,
                           10);
    m_pcDialog->SetSizerAndFit(m_pcQuestionSizer);
    m_pcDialog->Centre(wxBOTH);
    // Cancelling returns before the date is set, so it does not postpone the next automatic check.
    if (m_pcDialog->ShowModal() != wxID_OK) return false;
    m_bUpdateAllowed = m_pcCheckBox->GetValue();
  } else if (!IsAutomaticCheckDue(m_sLastCheck, m_bUpdateAllowed, l_cToday)) {
    return false;
  }
  // A failed check counts as a check.
  m_sLastCheck = l_cToday.FormatISODate();

  wxString l_sAnswer;
  if (!FetchText(m_sUpdateAddress, &l_sAnswer, kTimeoutMs, kMaxAnswerBytes)) {
    // A line for the log window only: an automatic check that fails bothers nobody, and the
    // user who asked is told by the result window alone.
    wxLogInfo("%s", wxT("The update server could not be reached: ") + m_sUpdateAddress);
    ShowResult(wxT("error"), p_bInteractive);
    return false;
  }
  wxString l_sFile = FindRelease(l_sAnswer, m_sPlatform, m_sBuildDate);
  ShowResult(l_sFile, p_bInteractive);
  // An empty name, meaning up to date, also returns true; only "error" counts as a failure.
  return l_sFile != wxT("error");
}

void KR_DLG_CheckForUpdate::ShowResult(const wxString& p_sFilename, bool p_bInteractive) {
  // Hides the question's widgets, which stay children of the dialog and would otherwise show among
  // the result. An automatic check has no question sizer.
  if (m_pcQuestionSizer) m_pcQuestionSizer->ShowItems(false);
  if (p_sFilename.empty())
    m_sResultMessage = wxT("You already have the latest version.");
  else if (p_sFilename.Contains(wxT("stable")))
    m_sResultMessage = wxT("There is a new stable version available.");
  else if (p_sFilename.Contains(wxT("beta")))
    m_sResultMessage = wxT("There is a new beta version available.");
  else if (p_sFilename.Contains(wxT("error")))
    m_sResultMessage = wxT("Can't connect to server. Please try again later.");
  else
    m_sResultMessage = wxT("You already have the latest version.");

  // Must come before m_pcCheckBox is pointed at the new box below: the user's choice is carried
  // over, and from then on the destructor reads the result's box.
  if (m_pcCheckBox) m_bUpdateAllowed = m_pcCheckBox->GetValue();
  m_pcResultSizer = new wxBoxSizer(wxVERTICAL);
  m_pcResultSizer->Add(new wxStaticText(m_pcDialog, wxID_ANY, m_sResultMessage), 0, wxALL, 10);
  m_pcResultSizer->Add(new wxStaticText(m_pcDialog, wxID_ANY, wxT("Click on the link to open the")),
                       0, wxALL, 10);
  m_pcResultSizer->Add(new wxHyperlinkCtrl(m_pcDialog, wxID_ANY, wxT("Korvel webpage."),
                                           KR_APP_WEBPAGE, wxDefaultPosition, wxDefaultSize,
                                           wxHL_ALIGN_LEFT | wxHL_CONTEXTMENU | wxNO_BORDER),
                       0, wxALL, 10);
  m_pcCheckBox = new wxCheckBox(m_pcDialog, wxID_ANY,
                                wxT("Automatically check for update every week."));
  m_pcCheckBox->SetValue(m_bUpdateAllowed);
  m_pcResultSizer->Add(m_pcCheckBox, 0, wxALL, 10);
  m_pcResultSizer->Add(m_pcDialog->CreateButtonSizer(wxOK), 0, wxEXPAND | wxALL, 10);
  m_pcResultSizer->ShowItems(true);
  // The question's widgets stay in the dialog, hidden; only their sizer goes.
  m_pcDialog->SetSizerAndFit(m_pcResultSizer, true);
  // SetSizerAndFit has just deleted this sizer, so a later call must not reach it through the old
  // pointer.
  m_pcQuestionSizer = nullptr;
  m_pcDialog->Centre(wxBOTH);
  // In automatic mode an empty name or an error builds the content and sets the message but opens
  // no window.
  const bool l_bNewer = !p_sFilename.empty() && !p_sFilename.Contains(wxT("error"));
  if (p_bInteractive || l_bNewer) m_pcDialog->ShowModal();
}
