#include "KR_SS_Server.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <wx/log.h>
#include <wx/socket.h>

#include "KR_SS_Session.h"

KR_SS_Server::KR_SS_Server(const KR_SS_Settings& p_cSettings) : m_cSettings(p_cSettings), m_cStore(p_cSettings) {
  krsa::SetReceiveLimit(m_cSettings.m_nMaxValueSize);
  Bind(wxEVT_SOCKET, &KR_SS_Server::OnSocketEvent, this, 0);
}

KR_SS_Server::~KR_SS_Server() {
  DoStopServer();
  EndConnections();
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
  // Each connection has a thread; beyond the limits a connection is closed at once, and one peer
  // cannot take every place.
  wxIPV4address l_cPeer;
  const wxString l_sPeer = l_pcSocket->GetPeer(l_cPeer) ? l_cPeer.IPAddress() : wxString();
  size_t l_nFromPeer = 0;
  for (const auto& l_pcConnection : m_apcConnections)
    if (l_pcConnection->m_sPeer == l_sPeer) ++l_nFromPeer;
  if (m_apcConnections.size() >= m_cSettings.m_nMaxConnections || l_nFromPeer >= m_cSettings.m_nMaxPerPeer) {
    wxLogMessage(wxT("steering server: too many connections%s, one more from %s was refused"),
                 l_nFromPeer >= m_cSettings.m_nMaxPerPeer ? wxT(" from one address") : wxT(""), l_sPeer);
    l_pcSocket->Destroy();
    return;
  }
  // Every value waits for a one-byte answer; see the client.
  int l_nOn = 1;
  l_pcSocket->SetOption(IPPROTO_TCP, TCP_NODELAY, &l_nOn, sizeof l_nOn);
  std::unique_ptr<Connection> l_pcConnection(new Connection);
  Connection* l_pc = l_pcConnection.get();
  l_pc->m_pcSocket = l_pcSocket;
  l_pc->m_sPeer = l_sPeer;
  l_pc->m_cThread = std::thread([this, l_pc] {
    {
      KR_SS_Session l_cSession(l_pc->m_pcSocket, m_cStore, m_cSettings);
      l_cSession.Serve();
    }
    // The client learns at once that the connection has ended; the socket itself is freed on
    // the main thread.
    ::shutdown(l_pc->m_pcSocket->GetSocket(), SHUT_RDWR);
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
  for (auto l_it = m_apcConnections.begin(); l_it != m_apcConnections.end();) {
    if ((*l_it)->m_bDone) {
      Finish(**l_it);
      l_it = m_apcConnections.erase(l_it);
    } else {
      ++l_it;
    }
  }
}

void KR_SS_Server::EndConnections() {
  // Shutting the descriptor down wakes a thread that waits in a read; the socket object itself
  // is freed only after its thread has ended.
  for (const auto& l_pcConnection : m_apcConnections) ::shutdown(l_pcConnection->m_pcSocket->GetSocket(), SHUT_RDWR);
  for (const auto& l_pcConnection : m_apcConnections) Finish(*l_pcConnection);
  m_apcConnections.clear();
}
