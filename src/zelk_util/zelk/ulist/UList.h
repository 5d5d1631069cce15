// A singly linked list of unsigned 32-bit values on the process-wide node pool, shared between
// copies with a reference count and copied before a change (copy-on-write).
#pragma once
#include <cstdint>

#include "zelk/ulist/NodesPool.h"

namespace zelkmc {
namespace ulist {

// A position in a list: one of its value nodes, or null past the end.
class ULItor {
 public:
  ULItor(Node* p_node = nullptr) : m_node(p_node) {}
  uint32_t operator*() const { return m_node->value; }
  ULItor& operator++() {
    m_node = m_node->next;
    return *this;
  }
  bool operator==(const ULItor& p_other) const { return m_node == p_other.m_node; }
  bool operator!=(const ULItor& p_other) const { return m_node != p_other.m_node; }
  bool valid() const { return m_node != nullptr; }
  Node* node() const { return m_node; }

 private:
  Node* m_node;
};

// A non-empty list holds a head node (value: the number of values; next: the first value node)
// and a tail node (value: the reference count; next: the last value node). A reference count of
// all bits set marks storage that is never returned and never changed in place.
class UList {
 public:
  struct Statistic {
    uint64_t created;         // lists created
    uint64_t fastEqual;       // equality of lists sharing storage
    uint64_t lengthNotEqual;  // unequal by length
    uint64_t notEqual;        // same length, different values
    uint64_t slowEqual;       // equal values in different storage (now shared)
  };
  static const uint32_t kPermanent = 0xFFFFFFFFu;

  UList();
  explicit UList(unsigned p_nValue);
  UList(const UList& p_other);
  UList& operator=(const UList& p_other);
  ~UList();

  bool empty() const { return !m_head || m_head->value == 0; }
  unsigned size() const { return m_head ? m_head->value : 0; }
  ULItor begin() const { return ULItor(m_head ? m_head->next : nullptr); }
  ULItor end() const { return ULItor(); }
  // First and last value; the list must not be empty.
  unsigned front() const { return m_head->next->value; }
  unsigned back() const { return m_tail->next->value; }
  uint32_t refCount() const { return m_tail ? m_tail->value : 0; }
  bool sharesStorageWith(const UList& p_other) const { return m_head && m_head == p_other.m_head; }

  void append(unsigned p_nValue);
  void prepend(unsigned p_nValue);
  // Makes the storage private when it is shared; returns the private node at p_node's position.
  Node* prepareForChange(Node* p_node);
  // Removes the value after p_it (which must have a successor); p_it is moved to the private
  // node before the removed one. Does nothing at the last value.
  void delNext(ULItor& p_it);
  // Removes the first node holding the value, searching from the second value on.
  void delValue(unsigned p_nValue);
  // Removes the first value; does nothing on an empty list.
  void delFirst();
  void setVal(ULItor& p_it, unsigned p_nValue);
  // Adds p_nDelta to every value (wrapping).
  void shift(int p_nDelta);
  // Sorted union of two ascending lists, kept in this list.
  void merge(UList& p_other);

  // Drops this list's reference; the storage returns to the pool with its last reference.
  void decRef();
  // Drops the reference and makes the list empty.
  void clear();
  // Returns every node to the pool whatever the reference count (for storage known to be
  // private) and makes the list empty.
  void putList();

  // The values, each followed by a blank, and a line feed on standard output.
  void print() const;
  // Verifies the bookkeeping; writes a finding to standard output and throws exc::Exc when the
  // chain is longer than its count or the list's pointers contradict each other.
  void checkList() const;

  // Equal values; equal lists in different storage end up sharing one storage.
  friend bool operator==(UList& p_a, UList& p_b);

  static void setChunkSize(unsigned long p_nSize);
  static void setLimit(unsigned long p_nLimit);
  static unsigned long getNrFreeNodes();
  static NodesPool& pool();
  static Statistic statistic();
  // The list counters, then the pool's, on standard output.
  static void printStatistic();

 private:
  UList(unsigned p_nValue, bool p_bCount);
  void incRef();
  void returnNodes();

  Node* m_head = nullptr;
  Node* m_tail = nullptr;
};

}  // namespace ulist
}  // namespace zelkmc
