// The steering server program: listens for steering clients until it is told to stop (SIGTERM,
// SIGINT). Prints "listening on <address>:<port>" once it listens, so that a caller that asked for
// port 0 learns the port.
#include <wx/app.h>
#include <wx/cmdline.h>
#include <wx/log.h>

#include <csignal>
#include <cstdio>

#include "KR_SS_Server.h"

namespace {

// wxTheApp would name the toolkit's GUI application class, which this program does not link.
void OnStopSignal(int) {
  if (wxAppConsole* l_pcApp = wxAppConsole::GetInstance()) l_pcApp->ExitMainLoop();
}

}  // namespace

class KR_SS_App : public wxAppConsole {
 public:
  void OnInitCmdLine(wxCmdLineParser& p_cParser) override {
    wxAppConsole::OnInitCmdLine(p_cParser);
    p_cParser.AddOption(wxT("a"), wxT("address"), wxT("address to listen on (default 127.0.0.1)"));
    p_cParser.AddOption(wxT("p"), wxT("port"), wxT("port to listen on (default 3000, 0 for a free port)"),
                        wxCMD_LINE_VAL_NUMBER);
  }

  bool OnCmdLineParsed(wxCmdLineParser& p_cParser) override {
    if (!wxAppConsole::OnCmdLineParsed(p_cParser)) return false;
    p_cParser.Found(wxT("a"), &m_sAddress);
    long l_nPort = 3000;
    if (p_cParser.Found(wxT("p"), &l_nPort) && (l_nPort < 0 || l_nPort > 65535)) {
      wxLogError(wxT("The port must lie between 0 and 65535."));
      return false;
    }
    m_nPort = static_cast<unsigned int>(l_nPort);
    return true;
  }

  bool OnInit() override {
    delete wxLog::SetActiveTarget(new wxLogStderr);
    if (!wxAppConsole::OnInit()) return false;
    m_pcServer = new KR_SS_Server();
    m_pcServer->SetHostAddress(m_sAddress);
    if (!m_pcServer->DoStartServer(m_nPort)) {
      wxLogError(wxT("The steering server can not listen on %s:%u."), m_sAddress, m_nPort);
      return false;
    }
    std::printf("listening on %s:%u\n", static_cast<const char*>(m_sAddress.utf8_str()), m_pcServer->GetPort());
    std::fflush(stdout);
    SetSignalHandler(SIGTERM, OnStopSignal);
    SetSignalHandler(SIGINT, OnStopSignal);
    return true;
  }

  int OnExit() override {
    delete m_pcServer;
    m_pcServer = nullptr;
    return wxAppConsole::OnExit();
  }

 private:
  wxString m_sAddress = wxT("127.0.0.1");
  unsigned int m_nPort = 3000;
  KR_SS_Server* m_pcServer = nullptr;
};

wxIMPLEMENT_APP_CONSOLE(KR_SS_App);
