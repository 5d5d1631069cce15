/*
 * Keeps interval decision diagrams in one process-wide node pool in which a function has a single
 * node, so equal sets have equal root numbers. Nodes come from a free list threaded through the
 * pool and are found again through a chained hash table; both the checked insert and the
 * comparison builder end in IddImpl::insert, which reduces the lists before looking them up.
 * Handles count references on roots in a table outside the nodes, and a collection marks from
 * those roots, sweeps the rest and rebuilds the hash chains. Nothing here collects by itself:
 * exhaustion is thrown as NoFreeDDNodesExc. init must come before any node is built, and done
 * either frees the pool or parks it, emptied, for an init of the same sizes.
 */
#include "zelk/idd/Idd.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <new>

#include "zelk/auxi/Convert.h"
#include "zelk/auxi/Log.h"
#include "zelk/idd/IddImpl.h"
#include "zelk/misc/Exception.h"

namespace zelkmc {
namespace idd {

Node* Idd::nodes_ = nullptr;
// Pool size including the two terminals, so cfg.nodeNr + 2; 0 while no pool is allocated.
unsigned Idd::nodesNr_ = 0;
// Head of the free list; 0 means exhausted, which works because terminal 0 is never free.
unsigned Idd::firstFree_ = 0;
std::vector<unsigned> Idd::uniqueHash_;
unsigned Idd::uniqueHBitNr_ = 0;
// Never destroyed: handles in static storage may release their roots during exit.
std::map<unsigned, unsigned>& Idd::extRefs_ = *new std::map<unsigned, unsigned>;
const dd::DDDictionary* Idd::ddDict_ = nullptr;
unsigned Idd::varNr_ = 0;
bool Idd::isInited_ = false;
// Counts node creations, not live nodes: an entry that is collected and reused counts again, and
// neither init nor done resets the number.
unsigned Idd::ovNodeNr_ = 0;
unsigned Idd::gcNr_ = 0;
// Entries from this number upwards are raw storage without a constructed Node, so they must go
// through touch before they are read.
unsigned Idd::touchedNr_ = 0;
IDDInit Idd::poolCfg_{};
// True between a done that kept the pool and the next init; the node storage and tables still
// exist then, although isInited_ is false.
bool Idd::parked_ = false;
unsigned Idd::keepers_ = 0;
dd::FireOpCache* Idd::fireOpCache_ = nullptr;
dd::BasicOpCache* Idd::basicOpCache_ = nullptr;
dd::UnaryOpCache* Idd::unaryOpCache_ = nullptr;
dd::AbstractOpCache* Idd::abstractOpCache_ = nullptr;
dd::StatesOpCache* Idd::statesOpCache_ = nullptr;
dd::StatesOpCache* Idd::maxstateOpCache_ = nullptr;

namespace {
// Node numbers share a word with the mark bit in the chain link and with the operation code
// in the cache keys.
const unsigned kMaxNodes = 1u << 30;
const unsigned kMaxBits = 31;

// The sizes are compared first, which keeps the index into p_values in range during the walk.
bool sameList(const ulist::UList& p_list, const Vec& p_values) {
  if (p_list.size() != p_values.size()) return false;
  size_t i = 0;
  for (ulist::ULItor l_it = p_list.begin(); l_it != p_list.end(); ++l_it, ++i) {
    if (*l_it != p_values[i]) return false;
  }
  return true;
}

ulist::UList toList(const Vec& p_values) {
  ulist::UList l_list;
  for (unsigned l_n : p_values) l_list.append(l_n);
  return l_list;
}
}  // namespace

// ---- private helpers ----

void IddImpl::read(unsigned n, Vec& kids, Vec& bounds) {
  // Both vectors are overwritten. An inner node yields one child more than boundaries, while a
  // terminal yields two empty vectors.
  const Node& l_node = Idd::nodes_[n];
  kids.clear();
  bounds.clear();
  for (ulist::ULItor l_it = l_node.children.begin(); l_it != l_node.children.end(); ++l_it) kids.push_back(*l_it);
  for (ulist::ULItor l_it = l_node.bounds.begin(); l_it != l_node.bounds.end(); ++l_it) bounds.push_back(*l_it);
}

void IddImpl::readBounds(unsigned n, Vec& bounds) {
  const Node& l_node = Idd::nodes_[n];
  bounds.clear();
  for (ulist::ULItor l_it = l_node.bounds.begin(); l_it != l_node.bounds.end(); ++l_it) bounds.push_back(*l_it);
}

// insert and gc must pass the same arguments for a node, or a rebuilt chain would miss it and a
// duplicate would be created. The last boundary and the boundary count enter the hash only when
// there are not exactly two children; two-child nodes that differ just in their boundary share a
// bucket and are told apart by the comparison in insert.
unsigned IddImpl::bucket(unsigned var, unsigned c0, unsigned c1, size_t nKids, unsigned last, size_t nBounds) {
  const uint32_t n = Idd::uniqueHBitNr_;
  const uint32_t l_mask = uint32_t((uint64_t(1) << n) - 1);
  const uint32_t x = c0 ^ 0x55555555u;
  uint32_t h = var + (x << (n >> 1)) + (x >> (n >> 1)) + (c1 << (n >> 2)) + (c1 >> (n >> 2));
  if (nKids != 2) {
    const uint32_t L = last, S = uint32_t(nBounds);
    h += (L << (n >> 4)) + (L >> (n >> 4)) + (S << (n >> 5)) + (S >> (n >> 5));
  }
  return h & l_mask;
}

// Reduces the lists in place, then returns the existing node or takes a free one. The caller's
// vectors are therefore changed afterwards. Expects one child more than boundaries, with ascending
// boundaries apart from leading zeros; the checks for outside callers are in Idd::insert.
unsigned IddImpl::insert(unsigned var, Vec& kids, Vec& bounds) {
  size_t l_nZero = 0;
  while (l_nZero < bounds.size() && bounds[l_nZero] == 0) ++l_nZero;
  // A boundary of 0 closes the empty interval [0,0), so it goes together with its child. For
  // "equal to 0" the children 0,1,0 with boundaries 0,1 become 1,0 with boundary 1.
  if (l_nZero) {
    bounds.erase(bounds.begin(), bounds.begin() + l_nZero);
    kids.erase(kids.begin(), kids.begin() + l_nZero);
  }
  // Merges neighbouring intervals that lead to the same child, keeping the upper boundary of the
  // merged run. Children 1,1,0 with boundaries 3,5 become 1,0 with boundary 5.
  size_t j = 0;
  for (size_t i = 1; i < kids.size(); ++i) {
    if (kids[i] == kids[j]) continue;
    bounds[j] = bounds[i - 1];
    kids[++j] = kids[i];
  }
  kids.resize(j + 1);
  bounds.resize(j);
  // With a single interval left the variable does not matter, so no node is made. "At least 0"
  // reduces to children 1 without boundaries and returns terminal 1.
  if (kids.size() == 1) return kids[0];

  const unsigned l_nBucket = bucket(var, kids[0], kids[1], kids.size(), bounds.back(), bounds.size());
  Node* l_nodes = Idd::nodes_;
  for (unsigned n = Idd::uniqueHash_[l_nBucket]; n; n = l_nodes[n].hashLink >> 1) {
    const Node& l_node = l_nodes[n];
    if (l_node.var == var && sameList(l_node.children, kids) && sameList(l_node.bounds, bounds)) return n;
  }
  if (Idd::firstFree_ == 0) throw exc::NoFreeDDNodesExc(ZELK_FILELINE, "No free nodes");
  // The lists are built before the free list is touched, so a failure here leaves the pool
  // unchanged. It is reported as exhaustion, the same exception as an empty free list.
  ulist::UList l_kids, l_bounds;
  try {
    l_kids = toList(kids);
    l_bounds = toList(bounds);
  } catch (...) {
    throw exc::NoFreeDDNodesExc(ZELK_FILELINE, "No free nodes");
  }
  const unsigned n = Idd::firstFree_;
  // The link to the next free node is read from var below, and a raw entry has none until touch
  // has constructed it.
  if (n >= Idd::touchedNr_) Idd::touch(n);
  Node& l_node = l_nodes[n];
  ++Idd::ovNodeNr_;
  Idd::firstFree_ = l_node.var;
  l_node.var = var;
  l_node.children = l_kids;
  l_node.bounds = l_bounds;
  // The new node goes in front of its chain: the old head moves into the upper bits and the mark
  // bit is preserved.
  l_node.hashLink = (Idd::uniqueHash_[l_nBucket] << 1) | (l_node.hashLink & 1u);
  Idd::uniqueHash_[l_nBucket] = n;
  return n;
}

// A root number can lie outside the pool when a handle outlives the universe it was made in; this
// check stops it before it is used as an index.
void IddImpl::require(std::initializer_list<const Idd*> p_operands) {
  if (!Idd::isInited_) throw exc::Exc(ZELK_FILELINE, "interval decision diagrams are not initialised");
  for (const Idd* l_op : p_operands) {
    if (l_op->getRoot() >= Idd::nodesNr_)
      throw exc::Exc(ZELK_FILELINE, "diagram root " + aux::toString(l_op->getRoot()) + " lies outside the node pool");
  }
}

std::string IddImpl::varName(unsigned v) {
  return Idd::ddDict_ ? Idd::ddDict_->getName(v) : aux::toString(v);
}

// ---- handles ----

Idd::Idd(unsigned n) : root_(n) { incRef(); }

// The new node is unreferenced until incRef runs; no collection can happen in between, because
// mkIdd_ throws on exhaustion instead of collecting.
Idd::Idd(EqType kind, unsigned var, unsigned value) : root_(mkIdd_(kind, var, value)) { incRef(); }

Idd::Idd(const Idd& other) : root_(other.root_) { incRef(); }

Idd& Idd::operator=(const Idd& other) {
  if (root_ != other.root_) {
    decRef();
    root_ = other.root_;
    incRef();
  }
  return *this;
}

Idd::~Idd() noexcept {
  try {
    decRef();
  } catch (const std::exception& e) {
    WARNING("%s\n", e.what());
  } catch (...) {
    WARNING("unknown exception while a decision diagram was released\n");
  }
}

void Idd::incRef() {
  // Terminals 0 and 1 live as long as the pool and have no entry in the table; decRef skips them
  // in the same way.
  if (root_ < 2) return;
  ++extRefs_[root_];
}

void Idd::decRef() {
  if (root_ < 2) return;
  auto it = extRefs_.find(root_);
  if (it == extRefs_.end()) {
    std::cout << "root_ " << root_ << " extRefs_" << extRefs_.size() << std::flush;
    throw exc::Exc(ZELK_FILELINE, "Error in external idds references");
  }
  // The entry disappears with its last reference, so the table lists just the roots that gc has to
  // mark from.
  if (it->second == 1)
    extRefs_.erase(it);
  else
    --it->second;
}

// ---- pool ----

const Node* Idd::getNode(unsigned n) {
  // Stands in while no pool exists, so the caller gets an empty node rather than a null pointer.
  static const Node s_none;
  if (!nodes_) return &s_none;
  if (n >= nodesNr_) return &nodes_[0];
  // The number may name an entry that was never handed out; touching makes it a real free node,
  // and the free chain stays intact.
  if (n >= touchedNr_) touch(n);
  return &nodes_[n];
}

// The checked way in for lists from outside: it validates, copies to vectors and leaves reduction
// and lookup to IddImpl::insert.
unsigned Idd::insert(unsigned var, const ulist::UList& children, const ulist::UList& bounds) {
  if (!isInited_) throw exc::Exc(ZELK_FILELINE, "interval decision diagrams are not initialised");
  if (children.empty() || children.size() != bounds.size() + 1)
    throw exc::Exc(ZELK_FILELINE, "insert needs one child more than boundaries, got " +
                                      aux::toString(children.size()) + " children and " +
                                      aux::toString(bounds.size()) + " boundaries");
  if (var >= varNr_) throw exc::Exc(ZELK_FILELINE, "insert: no variable " + aux::toString(var));
  Vec l_kids, l_bounds;
  try {
    for (ulist::ULItor l_it = children.begin(); l_it != children.end(); ++l_it) {
      unsigned c = *l_it;
      // The order of the tests matters: the range tests keep nodes_[c] from being read for raw
      // entries. Terminals pass the variable test because their var is varNr_, which is above any
      // valid variable.
      if (c >= nodesNr_ || (c >= 2 && c >= touchedNr_) || nodes_[c].var <= var)
        throw exc::Exc(ZELK_FILELINE, "insert: child " + aux::toString(c) + " does not lie below variable " +
                                          aux::toString(var));
      l_kids.push_back(c);
    }
    for (ulist::ULItor l_it = bounds.begin(); l_it != bounds.end(); ++l_it) {
      unsigned b = *l_it;
      // Leading zeros (empty first intervals) fold away; after them boundaries ascend.
      if (!l_bounds.empty() && b <= l_bounds.back() && !(b == 0 && l_bounds.back() == 0))
        throw exc::Exc(ZELK_FILELINE, "insert: boundaries must ascend");
      l_bounds.push_back(b);
    }
  } catch (const exc::Exc&) {
    // Validation errors keep their own message; other failures, such as a vector running out of
    // memory, are turned into exhaustion below.
    throw;
  } catch (...) {
    throw exc::NoFreeDDNodesExc(ZELK_FILELINE, "No free nodes");
  }
  return IddImpl::insert(var, l_kids, l_bounds);
}

unsigned Idd::mkIdd_(EqType kind, unsigned var, unsigned value) {
  if (!isInited_) throw exc::Exc(ZELK_FILELINE, "interval decision diagrams are not initialised");
  if (var >= varNr_) throw exc::Exc(ZELK_FILELINE, "no variable " + aux::toString(var));
  const unsigned c = value;
  const bool l_bNeedsNext = kind == EQ || kind == NEQ || kind == GT || kind == LE;
  // These kinds need the boundary value + 1, which would wrap to 0 for the largest unsigned. LT
  // and GE use the value itself and accept it.
  if (l_bNeedsNext && c == 0xFFFFFFFFu) throw exc::Exc(ZELK_FILELINE, "comparison value out of range");
  Vec l_kids, l_bounds;
  switch (kind) {
    // The value gets an interval of its own: for 5 the boundaries 5,6 cut [0,5), [5,6) and
    // [6,infinity), and just the middle one leads to terminal 1.
    case EQ: l_kids = {0, 1, 0}; l_bounds = {c, c + 1}; break;
    case NEQ: l_kids = {1, 0, 1}; l_bounds = {c, c + 1}; break;
    case LT: l_kids = {1, 0}; l_bounds = {c}; break;
    case GT: l_kids = {0, 1}; l_bounds = {c + 1}; break;
    case GE: l_kids = {0, 1}; l_bounds = {c}; break;
    case LE: l_kids = {1, 0}; l_bounds = {c + 1}; break;
    default: throw exc::Exc(ZELK_FILELINE, "unknown comparison " + aux::toString(unsigned(kind)));
  }
  return IddImpl::insert(var, l_kids, l_bounds);
}

// The recursion ends at nodes already marked. Shared parts are thus visited once, and the
// terminals stop it because init sets their mark bit permanently.
void Idd::mark(unsigned n) {
  Node& l_node = nodes_[n];
  if (l_node.hashLink & 1u) return;
  l_node.hashLink |= 1u;
  for (ulist::ULItor l_it = l_node.children.begin(); l_it != l_node.children.end(); ++l_it) mark(*l_it);
}

void Idd::unMark(unsigned n) {
  // The terminals must keep their mark bit, since mark relies on it to stop.
  if (n < 2 || n >= nodesNr_) return;
  Node& l_node = nodes_[n];
  if (!(l_node.hashLink & 1u)) return;
  l_node.hashLink &= ~1u;
  for (ulist::ULItor l_it = l_node.children.begin(); l_it != l_node.children.end(); ++l_it) unMark(*l_it);
}

// The caches refer to nodes by number. Once a number can be given to another node, an old entry
// would return a wrong result, so tables and caches are emptied together.
void Idd::clearTables() {
  std::fill(uniqueHash_.begin(), uniqueHash_.end(), 0u);
  fireOpCache_->clear();
  basicOpCache_->clear();
  unaryOpCache_->clear();
  abstractOpCache_->clear();
  statesOpCache_->clear();
  maxstateOpCache_->clear();
}

// Results of the recursive workers that no handle holds yet are freed too, so a caller has to wrap
// in an Idd whatever it needs afterwards. The order is fixed: mark, empty the tables, then sweep
// and chain the survivors again.
void Idd::gc() {
  if (!isInited_) return;
  ++gcNr_;
  MESSAGE("\nbefore gc: list nodes free: %zu\n", size_t(ulist::UList::getNrFreeNodes()));
  for (const auto& l_ref : extRefs_) {
    // Handles from an earlier universe may name numbers beyond the nodes in use.
    if (l_ref.first < touchedNr_) mark(l_ref.first);
  }
  clearTables();
  // The untouched entries above stay free and chained upwards.
  firstFree_ = touchedNr_ < nodesNr_ ? touchedNr_ : 0;
  unsigned l_nUsed = 0, l_nUnused = nodesNr_ - touchedNr_;
  // Sweeping downwards leaves the free list ascending, so low numbers are reused before raw
  // entries are touched. With touchedNr_ 6 in a larger pool and nodes 3 and 5 unmarked, the list
  // becomes 3, 5, 6 and on.
  for (unsigned n = touchedNr_ - 1; n >= 2; --n) {
    Node& l_node = nodes_[n];
    if (!(l_node.hashLink & 1u)) {
      l_node.children.clear();
      l_node.bounds.clear();
      l_node.hashLink = 0;
      l_node.var = firstFree_;
      firstFree_ = n;
      ++l_nUnused;
      continue;
    }
    // Clears the mark for the next collection along with the old chain link, which may point to a
    // node just freed.
    l_node.hashLink = 0;
    ++l_nUsed;
    if (l_node.children.size() < 2) continue;  // a free node of an earlier universe held by a stale handle
    ulist::ULItor l_it = l_node.children.begin();
    unsigned c0 = *l_it;
    unsigned c1 = *++l_it;
    unsigned l_nBucket =
        IddImpl::bucket(l_node.var, c0, c1, l_node.children.size(), l_node.bounds.back(), l_node.bounds.size());
    l_node.hashLink = uniqueHash_[l_nBucket] << 1;
    uniqueHash_[l_nBucket] = n;
  }
  MESSAGE("\nafter gc: idd nodes used:%u, unused:%u; list nodes free:%zu\n", l_nUsed, l_nUnused,
          size_t(ulist::UList::getNrFreeNodes()));
}

namespace {
// The chunk size and limit are left out because init hands them to the list pool each time,
// whether or not the node pool is reused.
bool sameSizes(const IDDInit& a, const IDDInit& b) {
  return a.nodeNr == b.nodeNr && a.uniqueHBitNr == b.uniqueHBitNr && a.fireCacheBitNr == b.fireCacheBitNr &&
         a.basicCacheBitNr == b.basicCacheBitNr && a.unaryCacheBitNr == b.unaryCacheBitNr &&
         a.statesCacheBitNr == b.statesCacheBitNr && a.maxStateCacheBitNr == b.maxStateCacheBitNr;
}
}  // namespace

void Idd::init(const dd::DDDictionary* dict, const IDDInit& cfg) {
  // This comes before the argument checks, so an init that throws on them has already ended the
  // running universe.
  if (isInited_) done();
  if (!dict) throw exc::Exc(ZELK_FILELINE, "Idd::init needs a dictionary");
  // Two entries are added for the terminals, so the bound leaves room for them below kMaxNodes.
  if (cfg.nodeNr >= kMaxNodes - 2 || cfg.uniqueHBitNr > kMaxBits || cfg.fireCacheBitNr > kMaxBits ||
      cfg.basicCacheBitNr > kMaxBits || cfg.unaryCacheBitNr > kMaxBits || cfg.statesCacheBitNr > kMaxBits ||
      cfg.maxStateCacheBitNr > kMaxBits)
    throw exc::Exc(ZELK_FILELINE, "Idd::init: node count or table size out of range");
  const bool l_bReuse = parked_ && sameSizes(poolCfg_, cfg);
  if (parked_ && !l_bReuse) releasePool();
  parked_ = false;
  isInited_ = true;
  ulist::UList::setChunkSize(cfg.chunkSize);
  ulist::UList::setLimit(cfg.limit);
  ddDict_ = dict;
  varNr_ = dict->getVarNr();
  poolCfg_ = cfg;
  if (l_bReuse) {
    // The kept pool was emptied when it was parked; only the tables still hold old numbers.
    clearTables();
  } else {
    nodesNr_ = cfg.nodeNr + 2;
    uniqueHBitNr_ = cfg.uniqueHBitNr;
    try {
      // Raw storage: entries become nodes when first handed out (touch), so a large pool
      // costs nothing until it is used.
      nodes_ = static_cast<Node*>(std::malloc(sizeof(Node) * nodesNr_));
      // Caught below like any other allocation failure. releasePool copes with a half-built state,
      // since pointers not yet set are null.
      if (!nodes_) throw std::bad_alloc();
      new (&nodes_[0]) Node();
      new (&nodes_[1]) Node();
      touchedNr_ = 2;
      uniqueHash_.assign(size_t(1) << uniqueHBitNr_, 0u);
      fireOpCache_ = new dd::FireOpCache(cfg.fireCacheBitNr);
      basicOpCache_ = new dd::BasicOpCache(cfg.basicCacheBitNr);
      unaryOpCache_ = new dd::UnaryOpCache(cfg.unaryCacheBitNr);
      abstractOpCache_ = new dd::AbstractOpCache(cfg.unaryCacheBitNr);
      statesOpCache_ = new dd::StatesOpCache(cfg.statesCacheBitNr);
      maxstateOpCache_ = new dd::StatesOpCache(cfg.maxStateCacheBitNr);
    } catch (...) {
      isInited_ = false;
      ddDict_ = nullptr;
      varNr_ = 0;
      releasePool();
      throw exc::Exc(ZELK_FILELINE, "Out of memory");
    }
  }
  // Done for a reused pool as well, because the new dictionary may have another number of
  // variables. A var of varNr_ places the terminals below all variables, and the set mark bit
  // stops mark there.
  for (unsigned n = 0; n < 2; ++n) {
    nodes_[n].var = varNr_;
    nodes_[n].hashLink = 1u;
  }
  firstFree_ = nodesNr_ > 2 ? 2 : 0;
}

// Nodes from 2 upwards are destroyed and become raw storage again; the terminals stay constructed.
// The hash table and caches still hold old numbers afterwards, so init clears them before reuse.
void Idd::emptyPool() {
  for (unsigned n = 2; n < touchedNr_; ++n) {
    nodes_[n].children.clear();
    nodes_[n].bounds.clear();
    nodes_[n].~Node();
  }
  touchedNr_ = nodesNr_ ? 2 : 0;
  firstFree_ = nodesNr_ > 2 ? 2 : 0;
}

// Extends the constructed part of the pool and links each new entry to its successor, the last one
// to 0. With 5 entries of which 2 are touched, touch(3) links 2 to 3 and 3 to 4 and leaves
// touchedNr_ at 4.
void Idd::touch(unsigned n) {
  for (; touchedNr_ <= n && touchedNr_ < nodesNr_; ++touchedNr_) {
    Node* l_node = new (&nodes_[touchedNr_]) Node();
    l_node->var = touchedNr_ + 1 < nodesNr_ ? touchedNr_ + 1 : 0;
  }
}

// The reference table is left alone, so handles that outlive the universe can still release their
// entries without an error.
void Idd::done() {
  if (!isInited_) return;
  isInited_ = false;
  ddDict_ = nullptr;
  varNr_ = 0;
  if (keepers_ > 0) {
    emptyPool();
    parked_ = true;
    return;
  }
  releasePool();
}

void Idd::releasePool() {
  parked_ = false;
  if (nodes_) {
    // The nodes were made by placement new in malloc storage, so they are destroyed one by one
    // before free. The loop covers just the constructed entries and includes the terminals.
    for (unsigned n = touchedNr_; n-- > 0;) {
      nodes_[n].children.clear();
      nodes_[n].bounds.clear();
      nodes_[n].~Node();
    }
    std::free(nodes_);
    nodes_ = nullptr;
  }
  // Swapping with an empty vector gives the memory back; clear would keep the capacity.
  std::vector<unsigned>().swap(uniqueHash_);
  nodesNr_ = 0;
  firstFree_ = 0;
  touchedNr_ = 0;
  delete fireOpCache_;
  delete basicOpCache_;
  delete unaryOpCache_;
  delete abstractOpCache_;
  delete statesOpCache_;
  delete maxstateOpCache_;
  fireOpCache_ = nullptr;
  basicOpCache_ = nullptr;
  unaryOpCache_ = nullptr;
  abstractOpCache_ = nullptr;
  statesOpCache_ = nullptr;
  maxstateOpCache_ = nullptr;
}

void Idd::resetMaxStateCache() {
  if (maxstateOpCache_) maxstateOpCache_->clear();
}

// Widening to 64 bits before multiplying or shifting keeps large settings from overflowing. One
// million nodes count as 48000000 >> 20 = 45, and a table below one MiB counts as 0. The unary
// size appears twice because the abstraction cache shares it.
unsigned IDDInit::calcApproxSize() const {
  auto l_mib = [](uint64_t p_nBytes) { return p_nBytes >> 20; };
  uint64_t l_n = l_mib(uint64_t(nodeNr) * 48) + l_mib(uint64_t(4) << uniqueHBitNr) +
                 l_mib(uint64_t(16) << fireCacheBitNr) + l_mib(uint64_t(12) << basicCacheBitNr) +
                 l_mib(uint64_t(8) << unaryCacheBitNr) + l_mib(uint64_t(12) << unaryCacheBitNr) +
                 l_mib(uint64_t(32) << statesCacheBitNr) + l_mib(uint64_t(32) << maxStateCacheBitNr) + limit;
  return unsigned(l_n);
}

// ---- report ----

namespace {
template <class Cache>
void reportCache(std::ostream& os, const char* p_title, const Cache* p_cache) {
  os << p_title << "hits/miss/sum: " << p_cache->hits << ' ' << p_cache->misses << ' '
     << (p_cache->hits + p_cache->misses) << "\n";
  p_cache->analyze(os);
}
}  // namespace

std::ostream& Idd::printStatistics(std::ostream& os) {
  char l_text[96];
  std::snprintf(l_text, sizeof l_text, "totally nodes used: %u (%.1e)\n", ovNodeNr_, double(ovNodeNr_));
  os << l_text << "number of garbage collections: " << gcNr_ << "\n";
  // The two totals above outlive a universe, but the caches may already be deleted here, so the
  // report stops.
  if (!isInited_) return os;
  reportCache(os, "fire ops cache: ", fireOpCache_);
  reportCache(os, "basic ops cache: ", basicOpCache_);
  reportCache(os, "unary ops cache: ", unaryOpCache_);
  reportCache(os, "abstract ops cache: ", abstractOpCache_);
  reportCache(os, "state nr cache: ", statesOpCache_);
  reportCache(os, "max state cache: ", maxstateOpCache_);
  return analyseUniqueHash(os);
}

// Prints how many buckets have chains of length 0 to 9 and how many have longer ones; many long
// chains mean slow lookups in insert.
std::ostream& Idd::analyseUniqueHash(std::ostream& os) {
  unsigned l_nCounts[10] = {0};
  unsigned l_nOverflow = 0;
  for (unsigned l_nHead : uniqueHash_) {
    unsigned l_nLength = 0;
    for (unsigned n = l_nHead; n; n = nodes_[n].hashLink >> 1) ++l_nLength;
    if (l_nLength < 10)
      ++l_nCounts[l_nLength];
    else
      ++l_nOverflow;
  }
  // With 4 bytes per bucket, shifting the count by 18 gives MiB rounded down: 2^20 buckets are
  // shown as 4MB.
  const uint64_t l_nBuckets = uint64_t(1) << uniqueHBitNr_;
  os << "uniqueHash elements/entry size/size: " << l_nBuckets << ' ' << 4 << ' ' << (l_nBuckets >> 18) << "MB\n";
  for (unsigned i = 0; i < 10; ++i) os << i << ' ' << l_nCounts[i] << "\n";
  os << ">= " << 10 << ' ' << l_nOverflow << "\n";
  return os;
}

}  // namespace idd
}  // namespace zelkmc
