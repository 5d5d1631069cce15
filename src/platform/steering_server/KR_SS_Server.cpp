#include "KR_SS_Server.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <wx/log.h>
#include <wx/socket.h>

#include "KR_SS_Session.h"

namespace {

// How often the watchdog looks for overdue connections.
constexpr std::chrono::milliseconds WATCH_PERIOD(50);

}  // namespace

KR_SS_Server::Connection::Connection(wxSocketBase* p_pcSocket, const wxString& p_sPeer, long p_nSeconds)
    : m_pcSocket(p_pcSocket), m_sPeer(p_sPeer), m_cWatch(p_pcSocket->GetSocket(), p_nSeconds) {}

KR_SS_Server::KR_SS_Server(const KR_SS_Settings& p_cSettings) : m_cSettings(p_cSettings), m_cStore(p_cSettings) {
  krsa::SetReceiveLimit(m_cSettings.m_nMaxValueSize);
  Bind(wxEVT_SOCKET, &KR_SS_Server::OnSocketEvent, this, 0);
  m_cWatchdog = std::thread(&KR_SS_Server::Watch, this);
}

KR_SS_Server::~KR_SS_Server() {
  DoStopServer();
  EndConnections();
  {
    std::lock_guard<std::mutex> l_cLock(m_cMutex);
    m_bStopping = true;
  }
  m_cWake.notify_all();
  m_cWatchdog.join();
}

void KR_SS_Server::Watch() {
  std::unique_lock<std::mutex> l_cLock(m_cMutex);
  while (!m_bStopping) {
    const KR_SS_Watch::Clock::time_point l_cNow = KR_SS_Watch::Clock::now();
    for (const auto& l_pcConnection : m_apcConnections) l_pcConnection->m_cWatch.CloseIfOverdue(l_cNow);
    m_cWake.wait_for(l_cLock, WATCH_PERIOD);
  }
}

bool KR_SS_Server::MakeRoom(const wxString& p_sPeer) {
  size_t l_nOpen = 0, l_nFromPeer = 0;
  for (const auto& l_pcConnection : m_apcConnections) {
    if (l_pcConnection->m_bDone || !l_pcConnection->m_cWatch.IsOpen()) continue;
    ++l_nOpen;
    if (l_pcConnection->m_sPeer == p_sPeer) ++l_nFromPeer;
  }
  const bool l_bPeerFull = l_nFromPeer >= m_cSettings.m_nMaxPerPeer;
  if (!l_bPeerFull && l_nOpen < m_cSettings.m_nMaxConnections) return true;
  // Honest clients wait for their peer a moment between requests; idle and trickling peers wait
  // long. One peer makes room among its own connections only, and never takes the place of a
  // client that works with a model: when every place is held by such clients, the new
  // connection is refused.
  Connection* l_pcLongest = nullptr;
  for (const auto& l_pcConnection : m_apcConnections) {
    if (l_pcConnection->m_bDone || !l_pcConnection->m_cWatch.IsOpen()) continue;
    if (l_pcConnection->m_cWatch.IsAttached()) continue;
    if (l_bPeerFull && l_pcConnection->m_sPeer != p_sPeer) continue;
    if (l_pcLongest == nullptr || l_pcConnection->m_cWatch.Since() < l_pcLongest->m_cWatch.Since())
      l_pcLongest = l_pcConnection.get();
  }
  if (l_pcLongest == nullptr || !l_pcLongest->m_cWatch.Evict()) return false;
  const long long l_nWaited = std::chrono::duration_cast<std::chrono::seconds>(KR_SS_Watch::Clock::now() -
                                                                             l_pcLongest->m_cWatch.Since())
                                  .count();
  wxLogMessage(wxT("steering server: all places%s are taken; the connection from %s that waited %lld s for its "
                   "peer was closed for a new one"),
               l_bPeerFull ? wxT(" of one address") : wxT(""), l_pcLongest->m_sPeer, l_nWaited);
  return true;
}

void KR_SS_Server::OnSocketEvent(wxSocketEvent& p_cEvent) {
  ReapConnections();
  if (p_cEvent.GetSocketEvent() != wxSOCKET_CONNECTION || GetServerSocket() == nullptr) return;
  // A blocking socket that never reports events may be used on the connection's own thread.
  wxSocketBase* l_pcSocket = new wxSocketBase(wxSOCKET_WAITALL | wxSOCKET_BLOCK, wxSOCKET_BASE);
  if (!GetServerSocket()->AcceptWith(*l_pcSocket, false)) {
    l_pcSocket->Destroy();
    return;
  }
  wxIPV4address l_cPeer;
  const wxString l_sPeer = l_pcSocket->GetPeer(l_cPeer) ? l_cPeer.IPAddress() : wxString();
  std::lock_guard<std::mutex> l_cLock(m_cMutex);
  if (!MakeRoom(l_sPeer)) {
    wxLogMessage(wxT("steering server: too many connections, one more from %s was refused"), l_sPeer);
    l_pcSocket->Destroy();
    return;
  }
  // Every value waits for a one-byte answer; see the client.
  int l_nOn = 1;
  l_pcSocket->SetOption(IPPROTO_TCP, TCP_NODELAY, &l_nOn, sizeof l_nOn);
  std::unique_ptr<Connection> l_pcConnection(new Connection(l_pcSocket, l_sPeer, m_cSettings.m_nRequestTimeout));
  Connection* l_pc = l_pcConnection.get();
  l_pc->m_cThread = std::thread([this, l_pc] {
    {
      KR_SS_Session l_cSession(l_pc->m_pcSocket, m_cStore, m_cSettings, l_pc->m_cWatch);
      l_cSession.Serve();
    }
    // The client learns at once that the connection has ended; the socket itself is freed on
    // the main thread.
    l_pc->m_cWatch.Finish();
    l_pc->m_bDone = true;
  });
  m_apcConnections.push_back(std::move(l_pcConnection));
}

void KR_SS_Server::Finish(Connection& p_cConnection) {
  if (p_cConnection.m_cThread.joinable()) p_cConnection.m_cThread.join();
  p_cConnection.m_pcSocket->Destroy();
  p_cConnection.m_pcSocket = nullptr;
}

void KR_SS_Server::ReapConnections() {
  std::list<std::unique_ptr<Connection>> l_apcEnded;
  {
    std::lock_guard<std::mutex> l_cLock(m_cMutex);
    for (auto l_it = m_apcConnections.begin(); l_it != m_apcConnections.end();) {
      auto l_itNext = std::next(l_it);
      if ((*l_it)->m_bDone) l_apcEnded.splice(l_apcEnded.end(), m_apcConnections, l_it);
      l_it = l_itNext;
    }
  }
  for (const auto& l_pcConnection : l_apcEnded) Finish(*l_pcConnection);
}

void KR_SS_Server::EndConnections() {
  // Shutting the descriptor down wakes a thread that waits in a read; the socket object itself
  // is freed only after its thread has ended.
  std::list<std::unique_ptr<Connection>> l_apcAll;
  {
    std::lock_guard<std::mutex> l_cLock(m_cMutex);
    l_apcAll.swap(m_apcConnections);
  }
  for (const auto& l_pcConnection : l_apcAll) l_pcConnection->m_cWatch.Finish();
  for (const auto& l_pcConnection : l_apcAll) Finish(*l_pcConnection);
}
