/*
 * Runs a TeX compiler as a child process on a report's main file and puts the finished PDF next to
 * that file. Run prepares the AUX folder, gets one command line per pass from Arguments and hands
 * them in turn to RunOne, which starts the process and waits for it. The first failure ends the
 * work: the method returns false and leaves the reason in m_sError. The time limit is one value
 * shared by all runs of the program, and it has to be set before the run it should apply to.
 */
#include "export/report/KR_ReportPdfRun.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "kr_core/kr_utilities.h"

extern char** environ;

namespace {

// In seconds, and counted for each process anew: three pdflatex passes may together take up to 900
// seconds.
int s_nTimeLimit = 300;

// The text in single quotes for the shell that latexmk hands its commands to.
wxString ShellQuoted(const wxString& p_sText) {
  wxString l_sText = p_sText;
  // A single quote cannot be escaped inside single quotes, so the text is closed, an escaped quote
  // is added and the text is opened again: it's becomes 'it'\''s'.
  l_sText.Replace(wxT("'"), wxT("'\\''"));
  return wxT("'") + l_sText + wxT("'");
}

// The program's environment with TeX kept to reading and writing below its working folder.
std::vector<std::string> ChildEnvironment() {
  std::vector<std::string> l_vEnv;
  for (char** l_ppch = environ; l_ppch && *l_ppch; ++l_ppch) {
    const std::string l_sEntry(*l_ppch);
    // Entries already present are dropped, because with two entries of one name it would be open
    // which of them counts. The search is limited to position 0 and so tests for a prefix.
    if (l_sEntry.rfind("openin_any=", 0) == 0 || l_sEntry.rfind("openout_any=", 0) == 0) continue;
    l_vEnv.push_back(l_sEntry);
  }
  l_vEnv.push_back("openin_any=p");
  l_vEnv.push_back("openout_any=p");
  return l_vEnv;
}

}  // namespace

// Zero and negative values become one second, so a run cannot be without a limit.
void KR_ReportPdfRun::SetTimeLimit(int p_nSeconds) { s_nTimeLimit = p_nSeconds > 0 ? p_nSeconds : 1; }
int KR_ReportPdfRun::GetTimeLimit() { return s_nTimeLimit; }

wxString KR_ReportPdfRun::DefaultCompiler(bool p_bLatexmk) {
  const wxString l_sName = p_bLatexmk ? wxT("latexmk") : wxT("pdflatex");
  wxPathList l_cPath;
  l_cPath.AddEnvList(wxT("PATH"));
  const wxString l_sFound = l_cPath.FindAbsoluteValidPath(l_sName);
  // The bare name is still usable as a program, since RunOne falls back to a path search for a
  // name without a slash.
  return l_sFound.empty() ? l_sName : l_sFound;
}

// Gives one argument list per process to start, each with the program as its first entry. For
// latexmk a single list is enough, as it repeats the passes itself.
std::vector<wxArrayString> KR_ReportPdfRun::Arguments(const wxString& p_sCompiler, bool p_bLatexmk,
                                                      const wxString& p_sJobFile) {
  std::vector<wxArrayString> l_vRuns;
  wxArrayString l_asArgs;
  l_asArgs.Add(p_sCompiler);
  if (p_bLatexmk) {
    const wxString l_sJobName = p_sJobFile.BeforeLast(wxT('.')).empty() ? p_sJobFile : p_sJobFile.BeforeLast(wxT('.'));
    // Takes the pdflatex that lies beside the chosen latexmk: /opt/tex/bin/latexmk leads to
    // /opt/tex/bin/pdflatex. A bare latexmk leads to a bare pdflatex.
    const wxString l_sFolder = wxFileName(p_sCompiler).GetPath();
    const wxString l_sPdflatex = l_sFolder.empty() ? wxString(wxT("pdflatex")) : l_sFolder + wxT("/pdflatex");
    l_asArgs.Add(wxT("-norc"));  // no rc file of the folder, which the compiled text could have written
    l_asArgs.Add(wxT("-pdf"));
    l_asArgs.Add(wxT("-pdflatex=") + ShellQuoted(l_sPdflatex) +
                 wxT(" -no-shell-escape -interaction=nonstopmode -halt-on-error %O %S"));
    l_asArgs.Add(wxT("-no-shell-escape"));
    l_asArgs.Add(wxT("-interaction=nonstopmode"));
    l_asArgs.Add(wxT("-halt-on-error"));
    l_asArgs.Add(wxT("-jobname=") + l_sJobName);
    l_asArgs.Add(wxT("-output-directory=./AUX"));
    l_asArgs.Add(p_sJobFile);
    l_vRuns.push_back(l_asArgs);
    return l_vRuns;
  }
  l_asArgs.Add(wxT("-no-shell-escape"));
  l_asArgs.Add(wxT("-interaction=nonstopmode"));
  // Relative to the working folder, which RunOne sets to the folder given to Run, so this is the
  // same AUX folder that Run creates and searches.
  l_asArgs.Add(wxT("-output-directory=./AUX"));
  l_asArgs.Add(p_sJobFile);
  // Three runs: the table of contents, the page references and the links settle.
  for (int l_nRun = 0; l_nRun < 3; ++l_nRun) l_vRuns.push_back(l_asArgs);
  return l_vRuns;
}

// p_sFolder has to end with a slash, since names are appended to it directly: "/tmp/r/" gives
// "/tmp/r/AUX". Only the last part of p_sMainFile is used, so the file must lie in that folder.
// m_sPdf is non-empty only after a success.
bool KR_ReportPdfRun::Run(const wxString& p_sFolder, const wxString& p_sMainFile,
                          const wxString& p_sCompiler, bool p_bLatexmk) {
  m_sError.clear();
  m_sPdf.clear();
  const wxString l_sAux = p_sFolder + wxT("AUX");
  if (!wxDirExists(l_sAux) && ::mkdir(l_sAux.fn_str(), 0777) != 0) {
    m_sError = wxT("Cannot create the folder ") + l_sAux + wxT(": ") + wxString::FromUTF8(std::strerror(errno));
    return false;
  }
  KR_LOGMESSAGE_(wxT("New folder created in ") + p_sFolder);
  const wxString l_sJobFile = p_sMainFile.AfterLast(wxT('/'));
  const wxString l_sJobName = l_sJobFile.Contains(wxT(".")) ? l_sJobFile.BeforeLast(wxT('.')) : l_sJobFile;
  const wxString l_sLog = l_sAux + wxT("/") + l_sJobName + wxT(".log");
  const wxString l_sMade = l_sAux + wxT("/") + l_sJobName + wxT(".pdf");
  // A PDF of an earlier run must not pass for this run's.
  if (wxFileExists(l_sMade)) wxRemoveFile(l_sMade);
  KR_LOGMESSAGE_(wxT("Latex Compiler Path: ") + p_sCompiler);
  for (const wxArrayString& l_asArgs : Arguments(p_sCompiler, p_bLatexmk, l_sJobFile))
    if (!RunOne(l_asArgs, p_sFolder, l_sLog)) return false;
  // A compiler can end with exit code 0 and still write no PDF, for example for a text without
  // pages.
  if (!wxFileExists(l_sMade)) {
    m_sError = wxT("The LaTeX compiler made no PDF file ") + l_sMade + wxT("; see its log ") + l_sLog;
    return false;
  }
  m_sPdf = p_sFolder + l_sJobName + wxT(".pdf");
  if (!wxRenameFile(l_sMade, m_sPdf, true)) {
    m_sError = wxT("Cannot move the PDF file ") + l_sMade + wxT(" to ") + m_sPdf;
    m_sPdf.clear();
    return false;
  }
  return true;
}

bool KR_ReportPdfRun::RunOne(const wxArrayString& p_asArgs, const wxString& p_sFolder,
                             const wxString& p_sLog) {
  // Everything the child needs is made before the fork: after it only system calls follow.
  std::vector<std::string> l_vArgs;
  for (const wxString& l_sArg : p_asArgs) l_vArgs.push_back(l_sArg.utf8_string());
  std::vector<char*> l_vArgv;
  // The pointers lead into the strings of l_vArgs, so they are taken only once that vector is
  // complete; adding to it later could move the strings.
  for (std::string& l_sArg : l_vArgs) l_vArgv.push_back(&l_sArg[0]);
  l_vArgv.push_back(nullptr);
  std::vector<std::string> l_vEnv = ChildEnvironment();
  std::vector<char*> l_vEnvp;
  for (std::string& l_sEntry : l_vEnv) l_vEnvp.push_back(&l_sEntry[0]);
  l_vEnvp.push_back(nullptr);
  const std::string l_sFolder = p_sFolder.utf8_string();
  const std::string l_sProgram = l_vArgs.front();
  const wxString l_sProgramText = p_asArgs[0];

  // The child reports a failed start through this pipe; a successful exec closes it.
  int l_anPipe[2];
  if (::pipe2(l_anPipe, O_CLOEXEC) != 0) {
    m_sError = wxT("Cannot start the LaTeX compiler ") + l_sProgramText;
    return false;
  }
  const pid_t l_nPid = ::fork();
  if (l_nPid < 0) {
    ::close(l_anPipe[0]);
    ::close(l_anPipe[1]);
    m_sError = wxT("Cannot start the LaTeX compiler ") + l_sProgramText;
    return false;
  }
  // The child gets a process group of its own, so that a timeout can also end the processes that
  // latexmk has started.
  if (l_nPid == 0) {
    ::setpgid(0, 0);
    int l_nError = 0;
    const int l_nNull = ::open("/dev/null", O_RDWR);
    // With no input to read, the compiler cannot wait for an answer, and its output is dropped,
    // which leaves the log file as the record.
    if (l_nNull < 0 || ::dup2(l_nNull, 0) < 0 || ::dup2(l_nNull, 1) < 0 || ::dup2(l_nNull, 2) < 0)
      l_nError = errno;
    else if (::chdir(l_sFolder.c_str()) != 0)
      l_nError = errno;
    else {
      ::execve(l_sProgram.c_str(), l_vArgv.data(), l_vEnvp.data());
      // execve does not search the path, so a bare name such as "pdflatex" gets a second try with
      // execvpe. Neither call returns on success.
      if (errno == ENOENT && l_sProgram.find('/') == std::string::npos)
        ::execvpe(l_sProgram.c_str(), l_vArgv.data(), l_vEnvp.data());
      l_nError = errno;
    }
    ssize_t l_nIgnored = ::write(l_anPipe[1], &l_nError, sizeof l_nError);
    (void)l_nIgnored;
    ::_exit(127);
  }
  ::close(l_anPipe[1]);
  int l_nChildError = 0;
  // Waits until the child has either started the program, which gives end of file and 0 bytes, or
  // has sent its error number. This works only because the parent has closed its own writing end.
  const ssize_t l_nRead = ::read(l_anPipe[0], &l_nChildError, sizeof l_nChildError);
  ::close(l_anPipe[0]);
  int l_nStatus = 0;
  if (l_nRead == sizeof l_nChildError) {
    ::waitpid(l_nPid, &l_nStatus, 0);
    m_sError = wxT("Cannot start the LaTeX compiler ") + l_sProgramText + wxT(": ") +
               wxString::FromUTF8(std::strerror(l_nChildError));
    return false;
  }
  // The steady clock is not moved by changes to the system time.
  const auto l_cEnd = std::chrono::steady_clock::now() + std::chrono::seconds(s_nTimeLimit);
  for (;;) {
    // Returns 0 while the child is running. An interrupted call is simply repeated in the next
    // round.
    const pid_t l_nDone = ::waitpid(l_nPid, &l_nStatus, WNOHANG);
    if (l_nDone == l_nPid) break;
    if (l_nDone < 0 && errno != EINTR) {
      m_sError = wxT("Lost the LaTeX compiler ") + l_sProgramText + wxT("; see its log ") + p_sLog;
      return false;
    }
    // The negative process number addresses the whole group, and the waitpid after it collects the
    // killed child so that no zombie remains.
    if (std::chrono::steady_clock::now() > l_cEnd) {
      ::kill(-l_nPid, SIGKILL);
      ::waitpid(l_nPid, &l_nStatus, 0);
      m_sError = wxString::Format(wxT("The LaTeX compiler %s was stopped after %d seconds; see its log %s"),
                                  l_sProgramText, s_nTimeLimit, p_sLog);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // An exit code other than 0 and an end by a signal both count as failure, and the message tells
  // which it was, for example "exit code 1" or "signal 11".
  if (!WIFEXITED(l_nStatus) || WEXITSTATUS(l_nStatus) != 0) {
    m_sError = wxString::Format(wxT("The LaTeX compiler %s failed (%s %d); see its log %s"), l_sProgramText,
                                WIFEXITED(l_nStatus) ? wxT("exit code") : wxT("signal"),
                                WIFEXITED(l_nStatus) ? WEXITSTATUS(l_nStatus) : WTERMSIG(l_nStatus), p_sLog);
    return false;
  }
  return true;
}
