/*
 * Serves list nodes from chunks allocated in bulk and recycles returned ones through a last-in,
 * first-out free list. getNode takes a recycled node first, then cuts the next fresh one from the
 * newest chunk, and calls addNewChunk once that chunk is used up. Returned nodes go to the free
 * list, not to their chunk, so only the destructor releases chunks.
 */
#include "zelk/ulist/NodesPool.h"

#include <iostream>

namespace zelkmc {
namespace ulist {

NodesPool::NodesPool() = default;

NodesPool::~NodesPool() {
  while (m_chunks) {
    Chunk* l_next = m_chunks->next;
    delete[] m_chunks->nodes;
    delete m_chunks;
    m_chunks = l_next;
  }
}

void NodesPool::setChunkSize(unsigned long p_nSize) {
  std::lock_guard<std::mutex> l_lock(m_mutex);
  // A chunk of no nodes could never satisfy a request.
  m_nChunkSize = p_nSize == 0 ? 1 : p_nSize;
}

void NodesPool::setLimit(unsigned long p_nLimit) {
  std::lock_guard<std::mutex> l_lock(m_mutex);
  m_nLimit = p_nLimit;
}

// Runs with the mutex already held by getNode and only when the current chunk is exhausted, so
// moving the pointers loses no fresh nodes. They move after both allocations have succeeded, which
// leaves the pool unchanged when one throws.
void NodesPool::addNewChunk() {
  Chunk* l_chunk = new Chunk{m_chunks, nullptr, m_nChunkSize};
  try {
    l_chunk->nodes = new Node[m_nChunkSize]();
  } catch (...) {
    delete l_chunk;
    throw;
  }
  m_chunks = l_chunk;
  m_nextFresh = l_chunk->nodes;
  m_chunkEnd = l_chunk->nodes + l_chunk->size;
  m_nFreshInChunk = l_chunk->size;
}

Node* NodesPool::getNode() {
  std::lock_guard<std::mutex> l_lock(m_mutex);
  Node* l_node;
  if (m_freeList) {
    l_node = m_freeList;
    m_freeList = l_node->next;
    // A recycled node still carries its old link and value; fresh ones were zeroed with their
    // chunk.
    l_node->next = nullptr;
    l_node->value = 0;
    ++m_nReused;
    --m_nFree;
  } else {
    if (m_nextFresh == m_chunkEnd) addNewChunk();
    l_node = m_nextFresh++;
    ++m_nUsed;
    --m_nFreshInChunk;
  }
  ++m_nGot;
  return l_node;
}

void NodesPool::putNode(Node* p_node) {
  if (!p_node) return;
  std::lock_guard<std::mutex> l_lock(m_mutex);
  p_node->next = m_freeList;
  m_freeList = p_node;
  ++m_nPut;
  ++m_nFree;
}

void NodesPool::putLinkedList(Node* p_first, Node* p_last, unsigned long p_nCount) {
  if (!p_first) return;
  std::lock_guard<std::mutex> l_lock(m_mutex);
  // The chain is linked in without being walked, so p_nCount must be exact to keep the free count
  // right.
  p_last->next = m_freeList;
  m_freeList = p_first;
  m_nPut += p_nCount;
  m_nFree += p_nCount;
}

unsigned long NodesPool::getNrFreeNodes() const {
  std::lock_guard<std::mutex> l_lock(m_mutex);
  return m_nFree + m_nFreshInChunk;
}

NodesPool::Counters NodesPool::counters() const {
  std::lock_guard<std::mutex> l_lock(m_mutex);
  Counters l_c{0, 0, m_nGot, m_nPut, m_nUsed, m_nReused};
  for (const Chunk* l_chunk = m_chunks; l_chunk; l_chunk = l_chunk->next) {
    ++l_c.chunks;
    l_c.nodesInChunks += l_chunk->size;
  }
  return l_c;
}

void NodesPool::printStatistic() const {
  // Works on a copy, so the lock is not held while printing.
  Counters l_c = counters();
  std::cout << "chunks got: " << l_c.chunks << "\n"
            << "totally nodes in chunks: " << l_c.nodesInChunks << " (" << l_c.nodesInChunks / 65536
            << "MB)\n"
            << "totally nodes used: " << l_c.nodesUsed << "\n"
            << "nodes got: " << l_c.nodesGot << "\n"
            << "nodes put: " << l_c.nodesPut << "\n"
            << "nodes reused: " << l_c.nodesReused << "\n";
}

}  // namespace ulist
}  // namespace zelkmc
