/*
 * Implements the lossy result tables of the diagram operations. Lookup and store compute the same
 * hash, the table masks it down to a slot, and the full key kept in the entry decides whether the
 * slot belongs to the request. Losing an entry to a collision therefore costs a recomputation, not
 * a wrong result. A new entry type needs its own entrySize and unused overloads and an
 * instantiation below.
 */
#include "zelk/dd/OpCache.h"

#include <cstring>
#include <ostream>

namespace zelkmc {
namespace dd {

namespace {
// The entry sizes the report names, as laid out in the tables.
unsigned entrySize(const BasicOpEntry*) { return 12; }
unsigned entrySize(const UnaryOpEntry*) { return 8; }
unsigned entrySize(const FireOpEntry*) { return 16; }
unsigned entrySize(const AbstractOpEntry*) { return 12; }
unsigned entrySize(const StatesOpEntry*) { return 32; }

bool unused(const BasicOpEntry& e) { return e.key == 0 && e.operand2 == 0 && e.result == 0; }
bool unused(const UnaryOpEntry& e) { return e.key == 0 && e.result == 0; }
bool unused(const FireOpEntry& e) { return e.key == 0 && e.operand2 == 0 && e.id == 0 && e.result == 0; }
// Only the low 3, 30 and 31 bits of the words are tested; the remaining high bits do not make an
// entry used.
bool unused(const AbstractOpEntry& e) {
  return (e.word1 & 0x7u) == 0 && (e.word2 & 0x3FFFFFFFu) == 0 && (e.word3 & 0x7FFFFFFFu) == 0;
}
bool unused(const StatesOpEntry& e) { return e.node == 0; }

template <class Entry>
void zero(std::vector<Entry>& p_entries) {
  if (!p_entries.empty()) std::memset(static_cast<void*>(p_entries.data()), 0, p_entries.size() * sizeof(Entry));
}
// Chosen over the template for state entries, whose big number is a class object that must not be
// overwritten bytewise. The old numbers stay in place behind node 0.
void zero(std::vector<StatesOpEntry>& p_entries) {
  for (StatesOpEntry& l_e : p_entries) l_e.node = 0;
}
}  // namespace

// With p_bitNr 10 there are 1024 entries and the mask is 1023. The shift is done in 64 bits so
// that 32 bits still give a full mask.
template <class Entry>
OpCache<Entry>::OpCache(unsigned p_bitNr)
    : bitNr(p_bitNr), mask_(uint32_t((uint64_t(1) << p_bitNr) - 1)), entries_(size_t(1) << p_bitNr) {
  zero(entries_);
}

template <class Entry>
OpCache<Entry>::~OpCache() = default;

// The hit and miss counters keep running across a clear.
template <class Entry>
void OpCache<Entry>::clear() {
  zero(entries_);
}

template <class Entry>
void OpCache<Entry>::analyze(std::ostream& os) const {
  unsigned l_nUsed = 0, l_nUnused = 0;
  for (const Entry& l_e : entries_) {
    if (unused(l_e))
      ++l_nUnused;
    else
      ++l_nUsed;
  }
  unsigned l_nSize = entrySize(static_cast<const Entry*>(nullptr));
  // The size is widened to 64 bits before the shift and rounded down to whole MiB: 12 bytes at 20
  // bits print 12MB, at 16 bits 0MB.
  os << "used/not used/entry size/cache size: " << l_nUsed << ' ' << l_nUnused << ' ' << l_nSize << ' '
     << ((uint64_t(l_nSize) << bitNr) >> 20) << "MB\n";
}

template class OpCache<BasicOpEntry>;
template class OpCache<UnaryOpEntry>;
template class OpCache<FireOpEntry>;
template class OpCache<AbstractOpEntry>;
template class OpCache<StatesOpEntry>;

// The operands are mixed differently, so their order matters: with n = 8 and op 0, the pair (1, 2)
// falls into slot 157 and (2, 1) into slot 201.
uint32_t BasicOpCache::hash(uint32_t x, uint32_t y, uint32_t op, unsigned n) {
  uint32_t l_x = x ^ 0x55555555u;
  return ((l_x << (n >> 1)) + (l_x >> (n >> 1)) + (y << (n >> 2)) + (y >> (n >> 2)) + op);
}

bool BasicOpCache::lookup(uint32_t x, uint32_t y, uint32_t op, uint32_t& r) {
  const BasicOpEntry& l_e = slot(hash(x, y, op, bitNr));
  // Operand 5 with op 2 has the key 22. Operands of 2^30 or more would lose their top bits in the
  // shift, and an op above 3 would run into the operand.
  if (l_e.key == ((x << 2) | op) && l_e.operand2 == y) {
    // Counts as a hit even when the entry holds kNoResult and the answer is false.
    ++hits;
    r = l_e.result;
    return r != kNoResult;
  }
  ++misses;
  return false;
}

void BasicOpCache::store(uint32_t x, uint32_t y, uint32_t op, uint32_t r) {
  slot(hash(x, y, op, bitNr)) = BasicOpEntry{(x << 2) | op, y, r};
}

// Leaves out the operation code, so different operations on one operand compete for the same slot.
uint32_t UnaryOpCache::hash(uint32_t a, unsigned) {
  uint32_t h = ((a >> 2) & 0x7FFFFFFu) + (a << 3);
  h ^= h << 4;
  h += h >> 17;
  h ^= h << 25;
  h += h >> 6;
  return h;
}

bool UnaryOpCache::lookup(uint32_t a, uint32_t op, uint32_t& r) {
  const UnaryOpEntry& l_e = slot(hash(a, bitNr));
  if (l_e.key == ((a << 2) | op)) {
    ++hits;
    r = l_e.result;
    return r != kNoResult;
  }
  ++misses;
  return false;
}

void UnaryOpCache::store(uint32_t a, uint32_t op, uint32_t r) { slot(hash(a, bitNr)) = UnaryOpEntry{(a << 2) | op, r}; }

uint32_t FireOpCache::hash(uint32_t a, uint32_t b, uint32_t id, uint32_t op, unsigned) {
  uint32_t s = a ^ (a << 16) ^ (b << 11);
  s += s >> 11;
  uint32_t h = s + (id << 5) + op;
  h ^= h << 3;
  h += h >> 5;
  h ^= h << 4;
  h += h >> 17;
  h ^= h << 25;
  h += h >> 6;
  return h;
}

bool FireOpCache::lookup(uint32_t a, uint32_t b, uint32_t id, uint32_t op, uint32_t& r) {
  const FireOpEntry& l_e = slot(hash(a, b, id, op, bitNr));
  if (l_e.key == ((a << 2) | op) && l_e.operand2 == b && l_e.id == id) {
    ++hits;
    r = l_e.result;
    return r != kNoResult;
  }
  ++misses;
  return false;
}

void FireOpCache::store(uint32_t a, uint32_t b, uint32_t id, uint32_t op, uint32_t r) {
  slot(hash(a, b, id, op, bitNr)) = FireOpEntry{(a << 2) | op, b, id, r};
}

// The pointer leads into the table: a later store to the same slot changes the number behind it,
// so copy it if it must last.
const aux::LongInt* StatesOpCache::lookup(uint32_t node) {
  StatesOpEntry& l_e = slot(UnaryOpCache::hash(node, bitNr));
  if (l_e.node == node) {
    ++hits;
    return &l_e.value;
  }
  ++misses;
  return nullptr;
}

void StatesOpCache::store(uint32_t node, const aux::LongInt& value) {
  StatesOpEntry& l_e = slot(UnaryOpCache::hash(node, bitNr));
  l_e.node = node;
  l_e.value = value;
}

}  // namespace dd
}  // namespace zelkmc
