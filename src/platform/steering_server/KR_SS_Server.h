// The steering server: accepts connections on the library's server base and serves each on a
// thread of its own.
#pragma once
#include <atomic>
#include <list>
#include <memory>
#include <thread>

#include "KR_SS_Settings.h"
#include "KR_SS_Store.h"
#include <krsa/SteeringAPI/SteeringServer.h>

class wxSocketBase;
class wxSocketEvent;

// Connection events arrive through the toolkit's event loop on the main thread. Owns the
// accepted sockets, the connection threads and what the connections share (KR_SS_Store). Beyond
// the settings' number of connections, in all or from one peer address, a connection is closed at
// once.
class KR_SS_Server : public krsa::SteeringServer {
 public:
  // Also sets the steering library's receive limit for this process.
  explicit KR_SS_Server(const KR_SS_Settings& p_cSettings = KR_SS_Settings());
  // Ends every connection first.
  ~KR_SS_Server() override;

  // Closes every connection and waits for its thread.
  void EndConnections();

 private:
  struct Connection {
    wxSocketBase* m_pcSocket = nullptr;
    std::thread m_cThread;
    std::atomic<bool> m_bDone{false};
    wxString m_sPeer;
  };

  void OnSocketEvent(wxSocketEvent& p_cEvent);
  // Joins the threads of connections that have ended and frees their sockets.
  void ReapConnections();
  static void Finish(Connection& p_cConnection);

  const KR_SS_Settings m_cSettings;
  KR_SS_Store m_cStore;
  std::list<std::unique_ptr<Connection>> m_apcConnections;
};
