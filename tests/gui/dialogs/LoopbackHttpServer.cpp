/*
 * Answers loopback connections from one background thread, one client at a time. The socket is
 * already listening when the constructor returns, so a test can connect at once. Waits for input
 * are polls of 50 ms, between which the accept loop looks at the atomic stop flag that the
 * destructor sets.
 */
#include "LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace korvel_test {

namespace {
// The caller owns the returned descriptor; on failure nothing stays open.
int ListenOnLoopback(int* p_port) {
  int l_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (l_fd < 0) throw std::runtime_error("no socket");
  sockaddr_in l_addr{};
  l_addr.sin_family = AF_INET;
  l_addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, which getsockname reads back.
  l_addr.sin_port = 0;
  socklen_t l_len = sizeof(l_addr);
  if (::bind(l_fd, reinterpret_cast<sockaddr*>(&l_addr), sizeof(l_addr)) != 0 ||
      ::listen(l_fd, 8) != 0 ||
      ::getsockname(l_fd, reinterpret_cast<sockaddr*>(&l_addr), &l_len) != 0) {
    ::close(l_fd);
    throw std::runtime_error("cannot listen on 127.0.0.1");
  }
  *p_port = ntohs(l_addr.sin_port);
  return l_fd;
}
}  // namespace

LoopbackHttpServer::LoopbackHttpServer(std::string p_raw, bool p_silent)
    : raw_(std::move(p_raw)), silent_(p_silent) {
  fd_ = ListenOnLoopback(&port_);
  thread_ = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  stop_ = true;
  // Joined before the close, because Serve uses the descriptor until it ends.
  thread_.join();
  ::close(fd_);
}

std::string LoopbackHttpServer::address(const std::string& p_path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + p_path;
}

std::string LoopbackHttpServer::Ok(const std::string& p_body) {
  return "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
         std::to_string(p_body.size()) + "\r\n\r\n" + p_body;
}

int LoopbackHttpServer::ClosedPort() {
  int l_port = 0;
  // Binding finds a free port; closing the socket again leaves no listener there.
  int l_fd = ListenOnLoopback(&l_port);
  ::close(l_fd);
  return l_port;
}

void LoopbackHttpServer::Serve() {
  // Polls in short steps so that dropping the server ends the thread promptly.
  while (!stop_) {
    pollfd l_poll{fd_, POLLIN, 0};
    if (::poll(&l_poll, 1, 50) <= 0) continue;
    int l_client = ::accept(fd_, nullptr, nullptr);
    if (l_client < 0) continue;
    // Counted on accept, so a client that sends nothing counts too.
    ++requests_;
    // Reads the request head (bounded), then answers.
    std::string l_request;
    char l_buffer[1024];
    // Each round waits up to 50 ms or reads up to 1024 bytes, so a mute client is answered after
    // about 2 s (40 x 50 ms). Searching the collected text finds a blank line split across two
    // reads.
    for (int l_round = 0; l_round < 40 && l_request.find("\r\n\r\n") == std::string::npos;
         ++l_round) {
      pollfd l_in{l_client, POLLIN, 0};
      if (::poll(&l_in, 1, 50) <= 0) continue;
      ssize_t l_n = ::recv(l_client, l_buffer, sizeof(l_buffer), 0);
      if (l_n <= 0) break;
      l_request.append(l_buffer, size_t(l_n));
    }
    if (silent_) {
      // Holds the connection open, discarding input, until the client closes or the server stops.
      while (!stop_) {
        pollfd l_in{l_client, POLLIN, 0};
        if (::poll(&l_in, 1, 50) > 0 && ::recv(l_client, l_buffer, sizeof(l_buffer), 0) <= 0)
          break;
      }
    } else {
      size_t l_sent = 0;
      while (l_sent < raw_.size() && !stop_) {
        // May send only part, hence the loop; MSG_NOSIGNAL turns a closed peer into an error
        // instead of a SIGPIPE that would end the test program.
        ssize_t l_n = ::send(l_client, raw_.data() + l_sent, raw_.size() - l_sent, MSG_NOSIGNAL);
        if (l_n <= 0) break;
        l_sent += size_t(l_n);
      }
    }
    ::close(l_client);
  }
}

}  // namespace korvel_test
