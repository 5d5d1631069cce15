// A small HTTP server on 127.0.0.1 for tests: answers every connection with the same canned
// text, or (when asked to stay silent) accepts and never answers. Stops when dropped.
#pragma once
#include <atomic>
#include <string>
#include <thread>

namespace korvel_test {

class LoopbackHttpServer {
 public:
  // p_raw is sent as it is (status line and head included).
  explicit LoopbackHttpServer(std::string p_raw, bool p_silent = false);
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  int port() const { return port_; }
  std::string address(const std::string& p_path = "/checkupdate.txt") const;
  int requests() const { return requests_; }

  // A 200 answer with this body.
  static std::string Ok(const std::string& p_body);
  // A port on 127.0.0.1 where nothing listens.
  static int ClosedPort();

 private:
  void Serve();

  std::string raw_;
  bool silent_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::thread thread_;
};

}  // namespace korvel_test
