// What the steering server allows its peers: how many connections, how long they may idle, and how
// much of what they send it takes in and keeps. Set from the command line.
#pragma once
#include <cstddef>

struct KR_SS_Settings {
  // Connections served at the same time, and of those from one peer address; beyond them a new
  // connection takes the place of the one that has waited longest for its peer.
  size_t m_nMaxConnections = 64;
  size_t m_nMaxPerPeer = 8;
  // Seconds a connection may go without sending a whole request before it is closed, and that
  // one request may take, however the peer trickles its bytes.
  long m_nIdleTimeout = 300;
  long m_nRequestTimeout = 60;
  // The largest single value (text, list, block) taken from a peer.
  unsigned long long m_nMaxValueSize = 16ull << 20;
  // Memory one request may take while it arrives.
  unsigned long long m_nRequestMemory = 32ull << 20;
  // Models kept, and the memory one of them may take with its views and a written result matrix.
  size_t m_nMaxModels = 16;
  unsigned long long m_nMaxModelSize = 16ull << 20;
  // Settings kept per simulator, and the memory of the small records a peer sends: a simulator's
  // settings, run statistics, a simulator list.
  size_t m_nMaxSettings = 64;
  unsigned long long m_nMaxRecordSize = 64ull << 10;
};
