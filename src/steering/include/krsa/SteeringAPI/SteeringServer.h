// Base of the server end of the steering protocol: a listening socket whose connection events
// come back to the server object, and every mirror operation of the client's classes.
#pragma once
#include <wx/event.h>

#include <krsa/SteeringAPI/SteeringCMD.h>

class wxSocketServer;

namespace krsa {

// Only listens: a server built on it handles the connection events (socket events of id 0),
// accepts the connections and serves them with the receive and send operations that mirror the
// client's. Listens on 127.0.0.1 unless another address is set. Owns its listening socket.
class SteeringServer : public SteeringCMD, public wxEvtHandler {
 public:
  SteeringServer();
  ~SteeringServer() override;

  // Opens the listening socket on p_nPort (0: a free port, see GetPort). True when it listens.
  bool DoStartServer(const unsigned int& p_nPort);
  // Closes the listening socket; connections already accepted are the derived server's.
  bool DoStopServer();
  // Closes and opens the listening socket again on the same port.
  bool DoRestartServer();

  // The address to listen on, a host name or a dotted address; used by the next start.
  void SetHostAddress(const wxString& p_sAddress) { m_sHostAddress = p_sAddress; }
  const wxString& GetHostAddress() const { return m_sHostAddress; }
  // The port asked for, or the port really listened on once a start with port 0 succeeded.
  unsigned int GetPort() const { return m_nPort; }
  bool IsRunning() const { return m_pcServerSocket != nullptr; }

 protected:
  wxSocketServer* GetServerSocket() const { return m_pcServerSocket; }

 private:
  unsigned int m_nPort;
  wxSocketServer* m_pcServerSocket;
  wxString m_sHostAddress;
};

}  // namespace krsa
