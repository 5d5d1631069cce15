// The library's server base: where it listens, starting twice, stopping, restarting, a port that is
// taken, and connection events that reach the server through the event loop.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/socket.h>
#include <wx/stopwatch.h>

#include <memory>

#include "LogCapture.h"
#include "WaitUntil.h"
#include <krsa/SteeringAPI/SteeringServer.h>

namespace {

// A server that counts the connection events it is sent and shows its listening address.
class CountingServer : public krsa::SteeringServer {
 public:
  CountingServer() { Bind(wxEVT_SOCKET, &CountingServer::OnSocket, this, 0); }
  wxString ListeningAddress() {
    wxIPV4address l_cLocal;
    if (GetServerSocket() == nullptr || !GetServerSocket()->GetLocal(l_cLocal)) return wxString();
    return l_cLocal.IPAddress();
  }
  int m_nConnections = 0;

 private:
  void OnSocket(wxSocketEvent& p_cEvent) {
    if (p_cEvent.GetSocketEvent() == wxSOCKET_CONNECTION) ++m_nConnections;
  }
};

// True when a plain connection to 127.0.0.1:p_nPort is accepted by the operating system.
bool Connects(unsigned int p_nPort) {
  int l_nFd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in l_cAddr{};
  l_cAddr.sin_family = AF_INET;
  l_cAddr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  l_cAddr.sin_port = htons(static_cast<uint16_t>(p_nPort));
  bool l_bConnected = ::connect(l_nFd, reinterpret_cast<sockaddr*>(&l_cAddr), sizeof l_cAddr) == 0;
  ::close(l_nFd);
  return l_bConnected;
}

}  // namespace

TEST(ServerBase, StartTwiceStopAndRestart) {
  korvel_test::LogCapture l_cLog;
  CountingServer l_cServer;
  EXPECT_EQ(l_cServer.GetPort(), 3000u);
  EXPECT_EQ(l_cServer.GetHostAddress(), wxT("127.0.0.1"));
  ASSERT_TRUE(l_cServer.DoStartServer(0));
  const unsigned int l_nPort = l_cServer.GetPort();
  EXPECT_NE(l_nPort, 0u);
  EXPECT_TRUE(l_cLog.Contains("Notice: The server has been Started!"));
  EXPECT_TRUE(l_cLog.Contains(", Service: " + std::to_string(l_nPort)));
  EXPECT_EQ(l_cServer.ListeningAddress(), wxT("127.0.0.1"));
  EXPECT_TRUE(Connects(l_nPort));

  l_cLog.Clear();
  EXPECT_TRUE(l_cServer.DoStartServer(0));
  EXPECT_TRUE(l_cLog.Contains("Notice: The server is Already running"));
  EXPECT_FALSE(l_cLog.Contains("Started"));
  EXPECT_EQ(l_cServer.GetPort(), l_nPort);

  EXPECT_TRUE(l_cServer.DoStopServer());
  EXPECT_FALSE(l_cServer.IsRunning());
  EXPECT_FALSE(Connects(l_nPort));
  EXPECT_TRUE(l_cServer.DoRestartServer());
  EXPECT_EQ(l_cServer.GetPort(), l_nPort);
  EXPECT_TRUE(Connects(l_nPort));

  // Another address is a setting, taken by the next start.
  l_cServer.SetHostAddress(wxT("0.0.0.0"));
  EXPECT_TRUE(l_cServer.DoRestartServer());
  EXPECT_EQ(l_cServer.ListeningAddress(), wxT("0.0.0.0"));
}

TEST(ServerBase, PortTakenThenFreePort) {
  korvel_test::LogCapture l_cLog;
  CountingServer l_cFirst, l_cSecond;
  ASSERT_TRUE(l_cFirst.DoStartServer(0));
  EXPECT_FALSE(l_cSecond.DoStartServer(l_cFirst.GetPort()));
  EXPECT_TRUE(l_cLog.Contains("Notice: The server can't be Started!"));
  EXPECT_FALSE(l_cSecond.IsRunning());
  EXPECT_TRUE(l_cSecond.DoStartServer(0));
  EXPECT_NE(l_cSecond.GetPort(), l_cFirst.GetPort());
}

TEST(ServerBase, ConnectionEventsComeThroughTheEventLoop) {
  // The application's own kind of loop: the console loop of this test program.
  std::unique_ptr<wxEventLoopBase> l_pcLoop(wxAppConsole::GetInstance()->GetTraits()->CreateEventLoop());
  wxEventLoopActivator l_cActive(l_pcLoop.get());
  CountingServer l_cServer;
  ASSERT_TRUE(l_cServer.DoStartServer(0));
  int l_nFd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in l_cAddr{};
  l_cAddr.sin_family = AF_INET;
  l_cAddr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  l_cAddr.sin_port = htons(static_cast<uint16_t>(l_cServer.GetPort()));
  ASSERT_EQ(::connect(l_nFd, reinterpret_cast<sockaddr*>(&l_cAddr), sizeof l_cAddr), 0);
  korvel_test::WaitUntil(
      [&] {
        l_pcLoop->DispatchTimeout(50);
        l_cServer.ProcessPendingEvents();
        return l_cServer.m_nConnections > 0;
      },
      korvel_test::WAIT_BOUND, "the connection's event through the loop");
  EXPECT_GE(l_cServer.m_nConnections, 1);
  ::close(l_nFd);
}
