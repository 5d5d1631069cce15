// The node pool behind the value lists: nodes come from zeroed chunks and return through a
// free list, never one by one from the heap.
#pragma once
#include <cstdint>
#include <mutex>

namespace zelkmc {
namespace ulist {

// One list cell. In a list's bookkeeping nodes, value holds the length (head) or the
// reference count (tail).
struct Node {
  Node* next;
  uint32_t value;
};

// Hands out and takes back nodes. Safe for concurrent use: one lock guards every operation.
// The destructor frees all chunks; nodes still in use by lists become invalid.
class NodesPool {
 public:
  struct Counters {
    uint64_t chunks;         // chunks allocated
    uint64_t nodesInChunks;  // sum of the chunk sizes
    uint64_t nodesGot;       // calls of getNode
    uint64_t nodesPut;       // nodes returned
    uint64_t nodesUsed;      // nodes handed out fresh from chunks
    uint64_t nodesReused;    // nodes handed out from the free list
  };

  NodesPool();
  ~NodesPool();
  NodesPool(const NodesPool&) = delete;
  NodesPool& operator=(const NodesPool&) = delete;

  // Nodes per new chunk (1024 by default); takes effect at the next chunk.
  void setChunkSize(unsigned long p_nSize);
  // Recorded only (64 by default).
  void setLimit(unsigned long p_nLimit);

  // A node with next null and value 0.
  Node* getNode();
  void putNode(Node* p_node);
  // Returns the chain p_first..p_last of p_nCount nodes in one step.
  void putLinkedList(Node* p_first, Node* p_last, unsigned long p_nCount);

  // Nodes available without a new chunk.
  unsigned long getNrFreeNodes() const;
  Counters counters() const;
  // Chunk and node counters on standard output.
  void printStatistic() const;

 private:
  struct Chunk {
    Chunk* next;
    Node* nodes;
    uint64_t size;
  };
  void addNewChunk();

  mutable std::mutex m_mutex;
  Chunk* m_chunks = nullptr;
  uint64_t m_nChunkSize = 1024;
  uint64_t m_nLimit = 64;
  Node* m_nextFresh = nullptr;
  Node* m_chunkEnd = nullptr;
  Node* m_freeList = nullptr;
  uint64_t m_nFreshInChunk = 0;
  uint64_t m_nFree = 0;
  uint64_t m_nGot = 0;
  uint64_t m_nPut = 0;
  uint64_t m_nUsed = 0;
  uint64_t m_nReused = 0;
};

}  // namespace ulist
}  // namespace zelkmc
