/*
 * Runs the steering server as a child process whose standard output comes back through a pipe,
 * from which the constructor reads the port the server listens on. Connect uses that port, while
 * Stop and ResidentBytes work on the process id. Stop sets the id to -1 once it has waited for the
 * child, so later calls of both return at once and the destructor doesn't stop it again.
 */
#include "ServerProcess.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "WaitUntil.h"

namespace steering_test {

ServerProcess::ServerProcess(const std::vector<std::string>& p_asOptions) {
  int l_anPipe[2];
  if (::pipe(l_anPipe) != 0) return;
  m_nPid = ::fork();
  if (m_nPid == 0) {
    // The server must not outlive a test binary that dies.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    ::dup2(l_anPipe[1], STDOUT_FILENO);
    ::close(l_anPipe[0]);
    ::close(l_anPipe[1]);
    std::vector<const char*> l_apchArguments = {KORVEL_STEERING_SERVER, "--port", "0"};
    for (const std::string& l_sOption : p_asOptions) l_apchArguments.push_back(l_sOption.c_str());
    l_apchArguments.push_back(nullptr);
    ::execv(KORVEL_STEERING_SERVER, const_cast<char* const*>(l_apchArguments.data()));
    ::_exit(127);
  }
  ::close(l_anPipe[1]);
  m_nOutput = l_anPipe[0];
  if (m_nPid < 0) return;
  // The program prints "listening on 127.0.0.1:<port>" once it listens.
  std::string l_sLine;
  auto l_cEnd = std::chrono::steady_clock::now() + korvel_test::WAIT_BOUND;
  while (l_sLine.find('\n') == std::string::npos && std::chrono::steady_clock::now() < l_cEnd) {
    pollfd l_c{m_nOutput, POLLIN, 0};
    // Waking every 100 ms lets the loop check its deadline even when the server prints nothing.
    if (::poll(&l_c, 1, 100) <= 0) continue;
    char l_ach[256];
    ssize_t l_n = ::read(m_nOutput, l_ach, sizeof l_ach);
    // Zero bytes mean that the server's end of the pipe is closed, as after a failed execv, so
    // waiting longer would bring nothing.
    if (l_n <= 0) break;
    l_sLine.append(l_ach, size_t(l_n));
  }
  const std::string l_sPrefix = "listening on 127.0.0.1:";
  if (l_sLine.compare(0, l_sPrefix.size(), l_sPrefix) == 0)
    m_nPort = static_cast<unsigned short>(std::stoul(l_sLine.substr(l_sPrefix.size())));
  else
    ADD_FAILURE() << "the steering server did not start: \"" << l_sLine << "\"";
}

ServerProcess::~ServerProcess() {
  if (m_nPid > 0) Stop();
  if (m_nOutput >= 0) ::close(m_nOutput);
}

std::unique_ptr<krsa::SteeringClient> ServerProcess::Connect() {
  std::unique_ptr<krsa::SteeringClient> l_pcClient(
      new krsa::SteeringClient(wxT("127.0.0.1"), wxString::Format(wxT("%u"), unsigned(m_nPort))));
  l_pcClient->SetTimeout(10);
  EXPECT_EQ(l_pcClient->ConnectToServer(false), krsa::SUCCESS);
  return l_pcClient;
}

bool ServerProcess::Stop() {
  if (m_nPid <= 0) return false;
  ::kill(m_nPid, SIGTERM);
  int l_nStatus = 0;
  pid_t l_nDone = 0;
  // A server slowed by a loaded machine is given a generous while to end by itself.
  const auto l_cUntil = std::chrono::steady_clock::now() + korvel_test::WAIT_BOUND;
  // With WNOHANG waitpid answers 0 while the child still runs, so a 0 left after the loop means
  // that the bound has passed.
  while ((l_nDone = ::waitpid(m_nPid, &l_nStatus, WNOHANG)) == 0 && std::chrono::steady_clock::now() < l_cUntil)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (l_nDone == 0) {
    ::kill(m_nPid, SIGKILL);
    ::waitpid(m_nPid, &l_nStatus, 0);
  }
  m_nPid = -1;
  // l_nDone is still 0 after a SIGKILL, so a forced end gives false whatever the status holds.
  return l_nDone > 0 && WIFEXITED(l_nStatus) && WEXITSTATUS(l_nStatus) == 0;
}

}  // namespace steering_test

namespace steering_test {

unsigned long long ServerProcess::ResidentBytes() const {
  if (m_nPid <= 0) return 0;
  std::ifstream l_cStatus("/proc/" + std::to_string(m_nPid) + "/status");
  std::string l_sLine;
  while (std::getline(l_cStatus, l_sLine)) {
    // "VmRSS:   2048 kB" gives 2048 * 1024 = 2097152: stoull skips the blanks and stops at the
    // unit.
    if (l_sLine.compare(0, 6, "VmRSS:") == 0) return std::stoull(l_sLine.substr(6)) * 1024;  // "<n> kB"
  }
  return 0;
}

}  // namespace steering_test
