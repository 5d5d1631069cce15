// How long one connection of the steering server has been waiting for its peer, and how long it
// may: the whole wait for the next request, and each whole request, not each single read.
#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>

// Its session starts a wait whenever it begins to wait for a request or begins serving one; the
// server's watchdog shuts the connection down once that wait is overdue, and the server shuts it
// down to make room when it has waited longest while every place is taken, unless its client
// works with a model. Shutting down wakes a
// session blocked in a read or a write; the socket itself stays the server's. Thread-safe.
//
// The watch keeps a descriptor of its own for the socket: the toolkit may close the connection's
// descriptor once the peer has gone, and the system then gives that number to the next
// connection, which a watch still waiting on the old one must never shut down.
class KR_SS_Watch {
 public:
  typedef std::chrono::steady_clock Clock;
  enum Ending { OPEN, OVERDUE, EVICTED, FINISHED };

  // p_nFd: the connection's descriptor, needed only during the call; the first wait, of at most
  // p_nSeconds, begins now.
  KR_SS_Watch(int p_nFd, long p_nSeconds);
  ~KR_SS_Watch();
  KR_SS_Watch(const KR_SS_Watch&) = delete;
  KR_SS_Watch& operator=(const KR_SS_Watch&) = delete;

  // A new wait of at most p_nSeconds from now.
  void Begin(long p_nSeconds);
  // Shuts the connection down when its wait has lasted too long by p_cNow; true when this did.
  bool CloseIfOverdue(Clock::time_point p_cNow);
  // Shuts the connection down to make room for another; false when it was closed already.
  bool Evict();
  // Shuts the connection down once its session has ended, or the server stops: the peer learns
  // at once, and the watchdog leaves it alone from now on.
  void Finish();
  Ending GetEnding() const { return static_cast<Ending>(m_nEnding.load()); }
  bool IsOpen() const { return GetEnding() == OPEN; }
  // When the current wait began.
  Clock::time_point Since() const { return Clock::time_point(Clock::duration(m_nSince.load())); }
  // Whether the connection's client works with a model: such a connection is never closed to
  // make room for another.
  void SetAttached(bool p_bAttached) { m_bAttached = p_bAttached; }
  bool IsAttached() const { return m_bAttached; }

 private:
  bool End(Ending p_eEnding);

  // Our own descriptor of the socket, closed with the watch.
  const int m_nFd;
  std::atomic<int64_t> m_nSince;
  std::atomic<int64_t> m_nDeadline;
  std::atomic<int> m_nEnding{OPEN};
  std::atomic<bool> m_bAttached{false};
};
