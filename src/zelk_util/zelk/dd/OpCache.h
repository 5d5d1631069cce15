// Direct-mapped operation caches of the decision diagrams: one entry per slot, a new result
// overwrites whatever the slot held. Keys are node numbers (below 2^30) with a 2-bit
// operation code in the low bits of the first word.
#pragma once
#include <cstdint>
#include <iosfwd>
#include <vector>

#include "zelk/longint/LongInt.h"

namespace zelkmc {
namespace dd {

// A result word of all bits set: the slot matches, but holds no result.
const uint32_t kNoResult = 0xFFFFFFFFu;

struct BasicOpEntry {
  uint32_t key;  // (operand1 << 2) | op
  uint32_t operand2;
  uint32_t result;
};

struct UnaryOpEntry {
  uint32_t key;  // (operand << 2) | op
  uint32_t result;
};

struct FireOpEntry {
  uint32_t key;  // (operand1 << 2) | op
  uint32_t operand2;
  uint32_t id;
  uint32_t result;
};

// Three words whose layout belongs to the abstraction by comparison.
struct AbstractOpEntry {
  uint32_t word1;
  uint32_t word2;
  uint32_t word3;
};

struct StatesOpEntry {
  uint32_t node;  // 0: unused
  aux::LongInt value;
};

// The table part shared by all caches: 2^bitNr entries, lookup counters, the use report.
template <class Entry>
class OpCache {
 public:
  explicit OpCache(unsigned p_bitNr);
  virtual ~OpCache();
  OpCache(const OpCache&) = delete;
  OpCache& operator=(const OpCache&) = delete;

  // Prints "used/not used/entry size/cache size: " with the counts, the entry size and the
  // table's MiB.
  void analyze(std::ostream& os) const;
  // Every entry back to zero (the state caches only zero their node numbers).
  void clear();
  Entry& slot(uint32_t p_hash) { return entries_[p_hash & mask_]; }
  const std::vector<Entry>& entries() const { return entries_; }

  unsigned bitNr;
  unsigned hits = 0;
  unsigned misses = 0;

 protected:
  uint32_t mask_;
  std::vector<Entry> entries_;
};

// Union (0), intersection (1) and difference (2).
class BasicOpCache : public OpCache<BasicOpEntry> {
 public:
  using OpCache::OpCache;
  static uint32_t hash(uint32_t x, uint32_t y, uint32_t op, unsigned bitNr);
  // True with the result in r when the slot holds the key and a result.
  bool lookup(uint32_t x, uint32_t y, uint32_t op, uint32_t& r);
  void store(uint32_t x, uint32_t y, uint32_t op, uint32_t r);
};

// Complement (0); the hash u() also serves the state caches.
class UnaryOpCache : public OpCache<UnaryOpEntry> {
 public:
  using OpCache::OpCache;
  static uint32_t hash(uint32_t a, unsigned bitNr);
  bool lookup(uint32_t a, uint32_t op, uint32_t& r);
  void store(uint32_t a, uint32_t op, uint32_t r);
};

// Firing (0), fire-and-unite (1), fixpoint (2) and unbounded firing (3), keyed by node numbers
// and the action element's id.
class FireOpCache : public OpCache<FireOpEntry> {
 public:
  using OpCache::OpCache;
  static uint32_t hash(uint32_t a, uint32_t b, uint32_t id, uint32_t op, unsigned bitNr);
  bool lookup(uint32_t a, uint32_t b, uint32_t id, uint32_t op, uint32_t& r);
  void store(uint32_t a, uint32_t b, uint32_t id, uint32_t op, uint32_t r);
};

class AbstractOpCache : public OpCache<AbstractOpEntry> {
 public:
  using OpCache::OpCache;
};

// State counts and maximal sums: big numbers per node, found by the unary hash.
class StatesOpCache : public OpCache<StatesOpEntry> {
 public:
  using OpCache::OpCache;
  // The stored number of the node, or null.
  const aux::LongInt* lookup(uint32_t node);
  void store(uint32_t node, const aux::LongInt& value);
};

extern template class OpCache<BasicOpEntry>;
extern template class OpCache<UnaryOpEntry>;
extern template class OpCache<FireOpEntry>;
extern template class OpCache<AbstractOpEntry>;
extern template class OpCache<StatesOpEntry>;

}  // namespace dd
}  // namespace zelkmc
