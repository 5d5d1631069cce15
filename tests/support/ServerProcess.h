// Starts the steering server program on 127.0.0.1 on a free port for a test, and stops it.
#pragma once
#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include <krsa/SteeringAPI/SteeringClient.h>

namespace steering_test {

class ServerProcess {
 public:
  // Starts the program with these options besides the port and waits until it listens; Port() is
  // 0 when that failed.
  explicit ServerProcess(const std::vector<std::string>& p_asOptions = {});
  // Stops the program if it still runs.
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  unsigned short Port() const { return m_nPort; }
  // A client connected to the server (version checked), with a short time-out.
  std::unique_ptr<krsa::SteeringClient> Connect();
  // Sends SIGTERM and waits for the program; true when it ended on its own with status 0.
  bool Stop();
  // The program's resident memory (VmRSS of /proc/<pid>/status) in bytes; 0 when it is not running.
  unsigned long long ResidentBytes() const;

 private:
  pid_t m_nPid = -1;
  int m_nOutput = -1;
  unsigned short m_nPort = 0;
};

}  // namespace steering_test
