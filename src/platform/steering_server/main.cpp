// The steering server program: listens for steering clients until it is told to stop (SIGTERM,
// SIGINT). Prints "listening on <address>:<port>" once it listens, so that a caller that asked for
// port 0 learns the port.
#include <wx/app.h>
#include <wx/cmdline.h>
#include <wx/log.h>

#include <csignal>
#include <cstdio>

#include "KR_SS_Server.h"
#include "KR_SS_Settings.h"

namespace {

// The server's limits as command-line options: name, help, smallest value and where it goes.
struct LimitOption {
  const wxChar* m_sName;
  const wxChar* m_sHelp;
  long m_nMin;
  // Each row of the table sets one of these three member pointers and leaves the others null,
  // which tells both the field to fill and the type the number is cast to.
  size_t KR_SS_Settings::*m_pnCount;
  unsigned long long KR_SS_Settings::*m_pnBytes;
  long KR_SS_Settings::*m_pnSeconds;
};

// OnInitCmdLine registers these rows and OnCmdLineParsed checks and stores them, so a new limit
// needs a row here and its field in KR_SS_Settings. The defaults in the help are plain words:
// without an option the field keeps the value KR_SS_Settings starts with, so the two must change
// together.
const LimitOption LIMIT_OPTIONS[] = {
    {wxT("max-connections"), wxT("connections served at once (default 64)"), 1, &KR_SS_Settings::m_nMaxConnections,
     nullptr, nullptr},
    {wxT("max-per-peer"), wxT("connections from one address (default 8)"), 1, &KR_SS_Settings::m_nMaxPerPeer, nullptr,
     nullptr},
    {wxT("idle-timeout"), wxT("seconds a connection may go without a whole request (default 300)"), 1, nullptr, nullptr,
     &KR_SS_Settings::m_nIdleTimeout},
    {wxT("request-timeout"), wxT("seconds one request may take (default 60)"), 1, nullptr, nullptr,
     &KR_SS_Settings::m_nRequestTimeout},
    {wxT("max-value-size"), wxT("bytes of the largest value taken from a client (default 16 MiB)"), 1024, nullptr,
     &KR_SS_Settings::m_nMaxValueSize, nullptr},
    {wxT("max-request-memory"), wxT("bytes of memory one request may take (default 32 MiB)"), 65536, nullptr,
     &KR_SS_Settings::m_nRequestMemory, nullptr},
    {wxT("max-models"), wxT("models kept (default 16)"), 1, &KR_SS_Settings::m_nMaxModels, nullptr, nullptr},
    {wxT("max-model-size"), wxT("bytes of memory one kept model may take (default 16 MiB)"), 65536, nullptr,
     &KR_SS_Settings::m_nMaxModelSize, nullptr},
    {wxT("max-settings"), wxT("settings kept per simulator (default 64)"), 1, &KR_SS_Settings::m_nMaxSettings,
     nullptr, nullptr},
    {wxT("max-record-size"),
     wxT("bytes of memory for a simulator's settings, run statistics or a simulator list (default 64 KiB)"), 4096,
     nullptr, &KR_SS_Settings::m_nMaxRecordSize, nullptr},
};

// wxTheApp would name the toolkit's GUI application class, which this program does not link.
void OnStopSignal(int) {
  // The toolkit calls this from its event loop and not inside the signal itself, so the
  // application object may be used here.
  if (wxAppConsole* l_pcApp = wxAppConsole::GetInstance()) l_pcApp->ExitMainLoop();
}

}  // namespace

class KR_SS_App : public wxAppConsole {
 public:
  void OnInitCmdLine(wxCmdLineParser& p_cParser) override {
    // The base class adds --help, without which OnCmdLineHelp would not be reached.
    wxAppConsole::OnInitCmdLine(p_cParser);
    p_cParser.AddOption(wxT("a"), wxT("address"), wxT("address to listen on (default 127.0.0.1)"));
    p_cParser.AddOption(wxT("p"), wxT("port"), wxT("port to listen on (default 3000, 0 for a free port)"),
                        wxCMD_LINE_VAL_NUMBER);
    for (const LimitOption& l_cOption : LIMIT_OPTIONS)
      p_cParser.AddLongOption(l_cOption.m_sName, l_cOption.m_sHelp, wxCMD_LINE_VAL_NUMBER);
  }

  // --help: the usage on standard output, and the program ends with status 0 without listening.
  bool OnCmdLineHelp(wxCmdLineParser& p_cParser) override {
    std::fputs(static_cast<const char*>(p_cParser.GetUsageString().utf8_str()), stdout);
    std::fflush(stdout);
    m_bHelpOnly = true;
    // True lets OnInit go on to its m_bHelpOnly test; false would end the program with a failure
    // status.
    return true;
  }

  // The parser has already said on standard error which option it refused; that one line is
  // the answer, without the usage after it.
  bool OnCmdLineError(wxCmdLineParser&) override { return false; }

  bool OnCmdLineParsed(wxCmdLineParser& p_cParser) override {
    if (!wxAppConsole::OnCmdLineParsed(p_cParser)) return false;
    p_cParser.Found(wxT("a"), &m_sAddress);
    long l_nPort = 3000;
    // The range is checked while the number is still signed: -1 cast first would become a huge
    // unsigned port.
    if (p_cParser.Found(wxT("p"), &l_nPort) && (l_nPort < 0 || l_nPort > 65535)) {
      wxLogError(wxT("The port must lie between 0 and 65535."));
      return false;
    }
    m_nPort = static_cast<unsigned int>(l_nPort);
    for (const LimitOption& l_cOption : LIMIT_OPTIONS) {
      long l_nValue = 0;
      if (!p_cParser.Found(l_cOption.m_sName, &l_nValue)) continue;
      // Every smallest value is positive, so this also refuses negative numbers, which the
      // unsigned casts below would turn into huge limits: for --max-value-size, 1000 and -5 both
      // fail against 1024.
      if (l_nValue < l_cOption.m_nMin) {
        wxLogError(wxT("The option --%s must be at least %ld."), l_cOption.m_sName, l_cOption.m_nMin);
        return false;
      }
      if (l_cOption.m_pnCount != nullptr) m_cSettings.*l_cOption.m_pnCount = static_cast<size_t>(l_nValue);
      if (l_cOption.m_pnBytes != nullptr) m_cSettings.*l_cOption.m_pnBytes = static_cast<unsigned long long>(l_nValue);
      if (l_cOption.m_pnSeconds != nullptr) m_cSettings.*l_cOption.m_pnSeconds = l_nValue;
    }
    return true;
  }

  bool OnInit() override {
    // The old target is handed back to the caller, hence the delete. It is replaced before the
    // base class parses the options, so that errors go to standard error and standard output stays
    // free for the listening line.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    // This parses the command line through the overrides above, so the settings, address and port
    // must not be used before it.
    if (!wxAppConsole::OnInit()) return false;
    if (m_bHelpOnly) return true;
    m_pcServer = new KR_SS_Server(m_cSettings);
    m_pcServer->SetHostAddress(m_sAddress);
    if (!m_pcServer->DoStartServer(m_nPort)) {
      wxLogError(wxT("The steering server can not listen on %s:%u."), m_sAddress, m_nPort);
      return false;
    }
    // With port 0 m_nPort is still 0 here, while GetPort tells the port in use.
    std::printf("listening on %s:%u\n", static_cast<const char*>(m_sAddress.utf8_str()), m_pcServer->GetPort());
    // Standard output into a pipe is buffered; without the flush a waiting caller would not see
    // the line.
    std::fflush(stdout);
    SetSignalHandler(SIGTERM, OnStopSignal);
    SetSignalHandler(SIGINT, OnStopSignal);
    return true;
  }

  int OnRun() override { return m_bHelpOnly ? 0 : wxAppConsole::OnRun(); }

  int OnExit() override {
    // After --help no server was made, and deleting the null pointer does nothing.
    delete m_pcServer;
    m_pcServer = nullptr;
    return wxAppConsole::OnExit();
  }

 private:
  wxString m_sAddress = wxT("127.0.0.1");
  unsigned int m_nPort = 3000;
  KR_SS_Settings m_cSettings;
  KR_SS_Server* m_pcServer = nullptr;
  bool m_bHelpOnly = false;
};

wxIMPLEMENT_APP_CONSOLE(KR_SS_App);
