/*
 * Implements a list whose copies share one chain of pool nodes until one of them changes. Copying
 * only raises the count in the tail node; methods that alter values or links in place first call
 * prepareForChange, which gives this list a private chain if the count is not 1. The last
 * reference to go hands the whole chain back to the pool. An empty list has null head and tail
 * pointers, so a stored chain holds at least one value. Equality tests can make two lists share
 * storage, and process-wide counters record their outcomes.
 */
#include "zelk/ulist/UList.h"

#include <atomic>
#include <cstdio>
#include <iostream>
#include <sstream>

#include "zelk/misc/Exception.h"

namespace zelkmc {
namespace ulist {

namespace {
// Atomic because lists on different threads raise these without taking the pool's lock.
struct Counters {
  std::atomic<uint64_t> created{0};
  std::atomic<uint64_t> fastEqual{0};
  std::atomic<uint64_t> lengthNotEqual{0};
  std::atomic<uint64_t> notEqual{0};
  std::atomic<uint64_t> slowEqual{0};
};

Counters& counters() {
  static Counters s_counters;
  return s_counters;
}

// Relaxed order suffices, as each counter stands alone and guards no other data.
void count(std::atomic<uint64_t>& p_counter) { p_counter.fetch_add(1, std::memory_order_relaxed); }
}  // namespace

// The pointer is set on the first call, so lists built by static objects find the pool ready
// whatever the order of initialisation.
NodesPool& UList::pool() {
  // Never destroyed: lists held by static objects may still give nodes back during exit.
  static NodesPool* s_pool = new NodesPool;
  return *s_pool;
}

UList::Statistic UList::statistic() {
  Counters& l_c = counters();
  return Statistic{l_c.created.load(), l_c.fastEqual.load(), l_c.lengthNotEqual.load(),
                   l_c.notEqual.load(), l_c.slowEqual.load()};
}

UList::UList() { count(counters().created); }

UList::UList(unsigned p_nValue) : UList(p_nValue, true) {}

// Takes a head, a tail and one value node. The array starts with nulls, so when getNode throws,
// the handler can pass all three entries to putNode, which skips those not yet obtained.
UList::UList(unsigned p_nValue, bool p_bCount) {
  NodesPool& l_pool = pool();
  Node* l_nodes[3] = {nullptr, nullptr, nullptr};
  try {
    for (Node*& l_node : l_nodes) l_node = l_pool.getNode();
  } catch (...) {
    for (Node* l_node : l_nodes) l_pool.putNode(l_node);
    throw;
  }
  m_head = l_nodes[0];
  m_tail = l_nodes[1];
  m_head->value = 1;
  m_head->next = l_nodes[2];
  m_tail->value = 1;
  m_tail->next = l_nodes[2];
  l_nodes[2]->value = p_nValue;
  if (p_bCount) count(counters().created);
}

UList::UList(const UList& p_other) : m_head(p_other.m_head), m_tail(p_other.m_tail) { incRef(); }

UList& UList::operator=(const UList& p_other) {
  // Also covers self-assignment, where dropping the last reference first would return the very
  // nodes to be kept.
  if (m_head == p_other.m_head) return *this;
  decRef();
  m_head = p_other.m_head;
  m_tail = p_other.m_tail;
  incRef();
  return *this;
}

UList::~UList() { decRef(); }

void UList::incRef() {
  if (m_tail && m_tail->value != kPermanent) ++m_tail->value;
}

// The pointers become null here only when the last reference goes. With others left they still
// point to the shared chain, so operator= and clear overwrite them afterwards.
void UList::decRef() {
  if (!m_tail || m_tail->value == kPermanent || m_tail->value == 0) return;
  if (--m_tail->value == 0) returnNodes();
}

void UList::returnNodes() {
  // Chain head, value nodes and tail node, and give them back in one step.
  Node* l_last = m_tail->next ? m_tail->next : m_head;
  // Joins the last value to the tail node: for the values 4, 7 the chain becomes head, 4, 7, tail,
  // and 2 + 2 nodes go back.
  l_last->next = m_tail;
  pool().putLinkedList(m_head, m_tail, m_head->value + 2ul);
  m_head = m_tail = nullptr;
}

void UList::clear() {
  decRef();
  m_head = m_tail = nullptr;
}

void UList::putList() {
  if (m_head) returnNodes();
}

void UList::append(unsigned p_nValue) {
  if (!m_head) {
    *this = UList(p_nValue);
    return;
  }
  // Must come before m_tail is used, as it may replace both pointers.
  prepareForChange(nullptr);
  Node* l_node = pool().getNode();
  l_node->value = p_nValue;
  m_tail->next->next = l_node;
  m_tail->next = l_node;
  ++m_head->value;
}

void UList::prepend(unsigned p_nValue) {
  if (!m_head) {
    *this = UList(p_nValue);
    return;
  }
  prepareForChange(nullptr);
  Node* l_node = pool().getNode();
  l_node->value = p_nValue;
  l_node->next = m_head->next;
  m_head->next = l_node;
  ++m_head->value;
}

// Permanent storage is copied too, since its count is not 1. With 4, 7, 9 shared and p_node at 7,
// walking both chains in step finds the copy's 7; a node outside this list gives null. Assigning
// l_copy raises the new count to 2, and its destruction brings it back to 1.
Node* UList::prepareForChange(Node* p_node) {
  if (!m_head || m_tail->value == 1) return p_node;
  UList l_copy(m_head->next->value);
  for (Node* l_p = m_head->next->next; l_p; l_p = l_p->next) l_copy.append(l_p->value);
  Node* l_mapped = nullptr;
  if (p_node) {
    Node* l_theirs = m_head->next;
    Node* l_mine = l_copy.m_head->next;
    while (l_theirs && l_theirs != p_node) {
      l_theirs = l_theirs->next;
      l_mine = l_mine->next;
    }
    l_mapped = l_theirs ? l_mine : nullptr;
  }
  *this = l_copy;
  return l_mapped;
}

void UList::delNext(ULItor& p_it) {
  Node* l_node = p_it.node();
  if (!l_node || !l_node->next) return;
  l_node = prepareForChange(l_node);
  Node* l_victim = l_node->next;
  l_node->next = l_victim->next;
  // When the last value goes, the tail must point to its predecessor, where the next append
  // continues.
  if (m_tail->next == l_victim) m_tail->next = l_node;
  --m_head->value;
  l_victim->next = nullptr;
  pool().putNode(l_victim);
  p_it = ULItor(l_node);
}

void UList::delValue(unsigned p_nValue) {
  if (empty()) return;
  for (Node* l_p = m_head->next; l_p->next; l_p = l_p->next) {
    if (l_p->next->value == p_nValue) {
      ULItor l_it(l_p);
      delNext(l_it);
      // The loop cannot go on from here, because delNext may have replaced the storage l_p walks.
      return;
    }
  }
}

void UList::delFirst() {
  if (empty()) return;
  // Clearing keeps the rule that an empty list has no nodes, and on shared storage it drops the
  // reference without a copy.
  if (m_head->value == 1) {
    clear();
    return;
  }
  prepareForChange(nullptr);
  Node* l_first = m_head->next;
  m_head->next = l_first->next;
  --m_head->value;
  l_first->next = nullptr;
  pool().putNode(l_first);
}

void UList::setVal(ULItor& p_it, unsigned p_nValue) {
  // An unchanged value returns before prepareForChange, sparing a copy of shared storage.
  if (!p_it.valid() || *p_it == p_nValue) return;
  Node* l_node = prepareForChange(p_it.node());
  p_it = ULItor(l_node);
  l_node->value = p_nValue;
}

void UList::shift(int p_nDelta) {
  if (p_nDelta == 0 || empty()) return;
  prepareForChange(nullptr);
  // Unsigned arithmetic wraps modulo 2^32: with a delta of -1, 5 becomes 4 and 0 becomes
  // 4294967295.
  for (Node* l_p = m_head->next; l_p; l_p = l_p->next) l_p->value += unsigned(p_nDelta);
}

// Walks both lists in step, so 1, 3, 5 with 3, 4 gives 1, 3, 4, 5; a value met on both sides is
// taken once. The result is built apart, which leaves other lists on the old storage unchanged.
void UList::merge(UList& p_other) {
  if (m_head && p_other.m_head && *this == p_other) return;
  if (empty()) {
    *this = p_other;
    return;
  }
  if (p_other.empty()) return;
  // Counted by hand, as the private constructor used for l_result has counting switched off.
  count(counters().created);
  // Both lists hold values, so the result has a first value; it is set by the first l_add.
  UList l_result(0u, false);
  bool l_bFirst = true;
  auto l_add = [&l_result, &l_bFirst](unsigned p_nValue) {
    if (l_bFirst) {
      l_result.m_head->next->value = p_nValue;
      l_bFirst = false;
    } else {
      l_result.append(p_nValue);
    }
  };
  Node* l_a = m_head->next;
  Node* l_b = p_other.m_head->next;
  while (l_a && l_b) {
    if (l_a->value < l_b->value) {
      l_add(l_a->value);
      l_a = l_a->next;
    } else if (l_b->value < l_a->value) {
      l_add(l_b->value);
      l_b = l_b->next;
    } else {
      l_add(l_a->value);
      l_a = l_a->next;
      l_b = l_b->next;
    }
  }
  for (; l_a; l_a = l_a->next) l_add(l_a->value);
  for (; l_b; l_b = l_b->next) l_add(l_b->value);
  *this = l_result;
}

// The arguments are not const because equal lists are joined on the storage with more references.
// With counts 1 and 3, p_a moves over: its own nodes return to the pool and the other count
// becomes 4. Iterators into storage released this way must not be used afterwards. Permanent
// storage has the highest possible count, so it is kept over any counted one.
bool operator==(UList& p_a, UList& p_b) {
  if (!p_a.m_head || !p_b.m_head) return !p_a.m_head && !p_b.m_head;
  Counters& l_c = counters();
  if (p_a.m_head == p_b.m_head) {
    count(l_c.fastEqual);
    return true;
  }
  if (p_a.m_head->value != p_b.m_head->value) {
    count(l_c.lengthNotEqual);
    return false;
  }
  for (Node *l_x = p_a.m_head->next, *l_y = p_b.m_head->next; l_x && l_y; l_x = l_x->next, l_y = l_y->next) {
    if (l_x->value != l_y->value) {
      count(l_c.notEqual);
      return false;
    }
  }
  // Equal values in two storages: keep one, so later tests of the pair are fast.
  if (p_a.refCount() < p_b.refCount()) {
    p_a = p_b;
  } else {
    p_b = p_a;
  }
  count(l_c.slowEqual);
  return true;
}

void UList::print() const {
  if (!m_head) {
    std::cout << "empty list\n";
    return;
  }
  for (Node* l_p = m_head->next; l_p; l_p = l_p->next) std::cout << l_p->value << ' ';
  std::cout << "\n";
}

void UList::checkList() const {
  auto l_fail = [](const std::string& p_text) {
    std::cout << p_text;
    throw exc::Exc(ZELK_FILELINE, p_text);
  };
  if (!m_head) {
    if (m_tail) l_fail("list is empty, but last <> nullptr!\n");
    return;
  }
  if (m_head->value == 0) l_fail("list is empty, but first <> nullptr!\n");
  Node* l_last = nullptr;
  Node* l_p = m_head->next;
  // Bounded by the stored count, so a chain that runs on or loops still ends the walk. With a
  // count of 2 and nodes 4, 7, 9, l_last stops at 7 and l_p at 9, which is reported as a false
  // tail.
  for (uint32_t i = 0; i < m_head->value && l_p; ++i) {
    l_last = l_p;
    l_p = l_p->next;
  }
  if (l_p) {
    std::ostringstream l_text;
    l_text << "false tail:" << m_head->value << ' ' << static_cast<const void*>(l_last) << ' '
           << static_cast<const void*>(l_p) << "\n";
    std::cout << l_text.str();
    print();
    throw exc::Exc(ZELK_FILELINE, l_text.str());
  }
  if (!m_tail || l_last != m_tail->next) {
    std::cout << "false last pointer!\n";
    print();
  }
}

void UList::setChunkSize(unsigned long p_nSize) { pool().setChunkSize(p_nSize); }
void UList::setLimit(unsigned long p_nLimit) { pool().setLimit(p_nLimit); }
unsigned long UList::getNrFreeNodes() { return pool().getNrFreeNodes(); }

void UList::printStatistic() {
  Statistic l_s = statistic();
  std::cout << "new lists created: " << l_s.created << "\n"
            << "fast equal: " << l_s.fastEqual << "\n"
            << "length not equal: " << l_s.lengthNotEqual << "\n"
            << "slow equal: " << l_s.slowEqual << "\n"
            << "not equal: " << l_s.notEqual << "\n";
  pool().printStatistic();
}

}  // namespace ulist
}  // namespace zelkmc
