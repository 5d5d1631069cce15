/*
 * Runs a listening socket on the local host and has its connection events delivered to this
 * object. Starting binds the socket and records the port in use, stopping gives the socket up, and
 * restarting does both in turn. A null m_pcServerSocket means stopped, so a repeated start or stop
 * changes nothing and returns true.
 */
#include <krsa/SteeringAPI/SteeringServer.h>

#include <wx/socket.h>
#include <wx/utils.h>

#include <krsa/utilities>

namespace krsa {

SteeringServer::SteeringServer()
    : SteeringCMD(nullptr), m_nPort(3000), m_pcServerSocket(nullptr), m_sHostAddress(wxT("127.0.0.1")) {
  wxSocketBase::Initialize();
}

SteeringServer::~SteeringServer() { DoStopServer(); }

bool SteeringServer::DoStartServer(const unsigned int& p_nPort) {
  if (m_pcServerSocket != nullptr) {
    LOG(3, wxT("The server is Already running"));
    return true;
  }
  m_nPort = p_nPort;
  wxIPV4address l_cAddress;
  wxSocketServer* l_pcSocket = nullptr;
  if (l_cAddress.Hostname(m_sHostAddress) && l_cAddress.Service(static_cast<unsigned short>(m_nPort & 0xFFFF)))
    l_pcSocket = new wxSocketServer(l_cAddress, wxSOCKET_REUSEADDR);
  if (l_pcSocket == nullptr || !l_pcSocket->IsOk()) {
    if (l_pcSocket != nullptr) l_pcSocket->Destroy();
    LOG(3, wxT("The server can't be Started!"));
    return false;
  }
  m_pcServerSocket = l_pcSocket;
  // Connection events arrive only after all three steps: a handler, the kind of event wanted, and
  // notification switched on.
  m_pcServerSocket->SetEventHandler(*this, 0);
  m_pcServerSocket->SetNotify(wxSOCKET_CONNECTION_FLAG);
  m_pcServerSocket->Notify(true);
  LOG(3, wxT("The server has been Started!"));

  wxIPV4address l_cLocal;
  // Asked for port 0, the system picks a free one, so the real number is read back.
  // DoRestartServer then binds that same port again.
  m_pcServerSocket->GetLocal(l_cLocal);
  m_nPort = l_cLocal.Service();
  wxIPV4address l_cHost;
  l_cHost.Hostname(wxGetHostName());
  LOG(3, wxString::Format(wxT("Server Name: %s(%s), Service: %u"), wxGetFullHostName(), l_cHost.IPAddress(),
                          m_nPort));
  return true;
}

bool SteeringServer::DoStopServer() {
  if (m_pcServerSocket == nullptr) return true;
  m_pcServerSocket->Notify(false);
  // Closes at once, so that the port is free; the object goes once pending events are done.
  m_pcServerSocket->Destroy();
  m_pcServerSocket = nullptr;
  return true;
}

bool SteeringServer::DoRestartServer() {
  DoStopServer();
  return DoStartServer(m_nPort);
}

}  // namespace krsa
