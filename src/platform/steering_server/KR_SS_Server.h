// The steering server: accepts connections on the library's server base and serves each on a
// thread of its own.
#pragma once
#include <atomic>
#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include "KR_SS_Settings.h"
#include "KR_SS_Store.h"
#include "KR_SS_Watch.h"
#include <krsa/SteeringAPI/SteeringServer.h>

class wxSocketBase;
class wxSocketEvent;

// Connection events arrive through the toolkit's event loop on the main thread. Owns the
// accepted sockets, the connection threads, a watchdog thread and what the connections share
// (KR_SS_Store). The watchdog closes a connection whose wait for its next request, or whose
// request, lasts longer than the settings' time-out, however its peer trickles. When the settings'
// number of connections, in all or from one peer address, is reached, a new connection takes the
// place of the one (from that address when its places are taken) that has waited longest for its
// peer, so that idle or trickling peers never lock others out.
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
    Connection(wxSocketBase* p_pcSocket, const wxString& p_sPeer, long p_nSeconds);
    wxSocketBase* m_pcSocket;
    wxString m_sPeer;
    KR_SS_Watch m_cWatch;
    std::thread m_cThread;
    std::atomic<bool> m_bDone{false};
  };

  void OnSocketEvent(wxSocketEvent& p_cEvent);
  // Makes room for one more connection from p_sPeer; false when there is none to be made.
  bool MakeRoom(const wxString& p_sPeer);
  // Joins the threads of connections that have ended and frees their sockets.
  void ReapConnections();
  static void Finish(Connection& p_cConnection);
  // The watchdog thread's loop: closes overdue connections until the server ends.
  void Watch();

  const KR_SS_Settings m_cSettings;
  KR_SS_Store m_cStore;
  // Changed on the main thread under m_cMutex, which the watchdog holds while it looks.
  std::list<std::unique_ptr<Connection>> m_apcConnections;
  std::mutex m_cMutex;
  std::condition_variable m_cWake;
  bool m_bStopping = false;
  std::thread m_cWatchdog;
};
