// Interval decision diagrams: sets of states over the variables 0 .. varNr-1 as reduced,
// ordered diagrams whose nodes cut one variable's values into consecutive intervals.
// All diagrams of a process live in one node pool held by static members of Idd; an Idd value
// is a counted handle on a root node of that pool. The library is single-threaded.
#pragma once
#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "zelk/dd/DDDictionary.h"
#include "zelk/dd/OpCache.h"
#include "zelk/longint/LongInt.h"
#include "zelk/ulist/UList.h"

namespace zelkmc {
namespace idd {

struct ALEl;

// One pool entry: the children c0..ck under the boundaries b0..b(k-1) (intervals
// [0,b0), [b0,b1), ..., [b(k-1), infinity)) of the variable var. A free node keeps the number
// of the next free node in var. hashLink: bits 1..31 the next node of the unique-table chain,
// bit 0 the mark bit of the collection.
struct Node {
  ulist::UList children;
  ulist::UList bounds;
  unsigned var = 0;
  unsigned hashLink = 0;
};

// The sizes of the pool and its tables for Idd::init.
struct IDDInit {
  unsigned nodeNr;              // ordinary nodes in the pool
  unsigned uniqueHBitNr;        // 2^n buckets of the unique table
  unsigned fireCacheBitNr;      // 2^n entries of each cache ...
  unsigned basicCacheBitNr;
  unsigned unaryCacheBitNr;     // also the abstraction cache
  unsigned statesCacheBitNr;
  unsigned maxStateCacheBitNr;
  unsigned chunkSize;           // list-node chunk size of the list pool
  unsigned limit;               // list-node limit, counted in MiB by the estimate
  // Rough memory need in MiB (each term rounded down).
  unsigned calcApproxSize() const;
};

class Idd {
 public:
  enum Const { ZERO = 0, ONE = 1 };
  enum EqType { EQ = 0, NEQ = 1, LT = 2, GT = 3, GE = 4, LE = 5 };

  // A terminal; terminals are never counted.
  Idd(Const c) : root_(unsigned(c)) {}
  // Takes a reference on node n.
  explicit Idd(unsigned n);
  // The set of states whose variable var compares as kind with value.
  Idd(EqType kind, unsigned var, unsigned value);
  Idd(const Idd& other);
  Idd& operator=(const Idd& other);
  // Never throws: a reference error is written to standard error instead.
  ~Idd() noexcept;

  unsigned getRoot() const { return root_; }
  bool operator<(const Idd& other) const { return root_ < other.root_; }

  // Library control. init shuts a running universe down first; dict must outlive the use.
  // Throws exc::Exc "Out of memory" when the tables cannot be allocated. While an
  // IddPoolKeeper lives, done keeps the emptied pool and its tables, and an init of the same
  // sizes takes them back instead of allocating them again.
  static void init(const dd::DDDictionary* dict, const IDDInit& cfg);
  static void done();
  static bool isInited() { return isInited_; }
  static unsigned getVarNr() { return varNr_; }
  static const dd::DDDictionary* getDDDicitonary() { return ddDict_; }
  // Node n, or node 0 for a number outside the pool.
  static const Node* getNode(unsigned n);
  // The canonical node of var with these children and boundaries (one more child than
  // boundaries, boundaries ascending). Throws exc::Exc for lists that do not fit and
  // exc::NoFreeDDNodesExc "No free nodes" when the pool is exhausted.
  static unsigned insert(unsigned var, const ulist::UList& children, const ulist::UList& bounds);
  static unsigned mkIdd_(EqType kind, unsigned var, unsigned value);
  void incRef();
  // Throws exc::Exc "Error in external idds references" for a root that holds no reference.
  void decRef();
  static void mark(unsigned n);
  static void unMark(unsigned n);
  // Frees every node that no handle reaches and empties the caches; reports on standard output.
  static void gc();

  // Counters and the handle table, for reports and checks.
  static unsigned getOvNodeNr() { return ovNodeNr_; }
  static unsigned getGcNr() { return gcNr_; }
  static unsigned getFirstFree() { return firstFree_; }
  static unsigned getNodesNr() { return nodesNr_; }
  // The number of pool entries in use or used since the pool was made or last emptied; the
  // entries above have never been touched (they cost no memory traffic).
  static unsigned getTouchedNr() { return touchedNr_; }
  // Whether an emptied pool is kept for the next init.
  static bool isPoolKept() { return parked_; }
  static const std::map<unsigned, unsigned>& getExtRefs() { return extRefs_; }

  static std::ostream& printStatistics(std::ostream& os);
  static std::ostream& analyseUniqueHash(std::ostream& os);

  // Recursive workers on node numbers; their results are held by no handle yet.
  static unsigned unio_(unsigned a, unsigned b);
  static unsigned intsec_(unsigned a, unsigned b);
  static unsigned diff_(unsigned a, unsigned b);
  static unsigned neg_(unsigned a);
  static aux::LongInt getStateNr_(unsigned node);
  static aux::LongInt getMaxState_(unsigned node, const aux::LongInt& base, const std::vector<bool>& weights);
  static unsigned pickState_(unsigned node, unsigned depth);
  static bool isSingleState_(unsigned node);
  static void printStates_(unsigned node, std::ostream& os, const std::string& prefix);
  static void printFormula_(unsigned node, std::ostream& os, const std::string& prefix);
  static unsigned fireAL_(unsigned a, const ALEl* el);
  static unsigned unbFireAL_(unsigned a, const ALEl* el);
  static unsigned fireUnioAL_(unsigned a, unsigned b, const ALEl* el);
  static unsigned fireFixpAL_(unsigned a, const ALEl* el);

  // Empties the maximal-state cache, whose entries depend on the weights.
  static void resetMaxStateCache();

  // The subset of d on which CMP(left value, right value) holds, both functions evaluated for
  // each choice of values of the variables they name (every other variable keeps its intervals
  // whole). The variables named must be bounded in d. Defined in zelk/idd/IddAbstract.h.
  template <class CMP, class EVAL, class ARG>
  static Idd abstract(const Idd& d, const EVAL& left, ARG& leftArg, const EVAL& right, ARG& rightArg);
  template <class CMP, class EVAL, class ARG>
  static unsigned abstract_(unsigned n, const EVAL& left, ARG& leftArg, const EVAL& right, ARG& rightArg,
                            const std::vector<bool>& relevant, unsigned minVar, unsigned maxVar);

  static dd::FireOpCache* fireOpCache_;
  static dd::BasicOpCache* basicOpCache_;
  static dd::UnaryOpCache* unaryOpCache_;
  static dd::AbstractOpCache* abstractOpCache_;
  static dd::StatesOpCache* statesOpCache_;
  static dd::StatesOpCache* maxstateOpCache_;

 private:
  friend struct IddImpl;
  friend class IddPoolKeeper;
  // Frees the pool and the tables.
  static void releasePool();
  // Empties the nodes handed out so far; the pool is then as a fresh one.
  static void emptyPool();
  // Empties the unique table and every operation cache.
  static void clearTables();
  // Makes the entries up to n (inclusive) real free nodes chained upwards.
  static void touch(unsigned n);
  static Node* nodes_;
  static unsigned nodesNr_;
  static unsigned firstFree_;
  static std::vector<unsigned> uniqueHash_;
  static unsigned uniqueHBitNr_;
  static std::map<unsigned, unsigned>& extRefs_;
  static const dd::DDDictionary* ddDict_;
  static unsigned varNr_;
  static bool isInited_;
  static unsigned ovNodeNr_;
  static unsigned gcNr_;
  static unsigned touchedNr_;
  static IDDInit poolCfg_;
  static bool parked_;
  static unsigned keepers_;

  unsigned root_;
};

// Set operations; each returns a new handle. On pool exhaustion they collect once and retry.
Idd unio(const Idd& a, const Idd& b);
Idd intsec(const Idd& a, const Idd& b);
Idd diff(const Idd& a, const Idd& b);
Idd neg(const Idd& a);
// The states whose variables vars (top first, ascending) take the values of one of the rows:
// each row holds vars.size() values, the rows come sorted ascending, and a row with a negative
// value stands for no state. Built node by node, without the set operations.
Idd rowSet(const std::vector<const int*>& rows, const std::vector<unsigned>& vars);
// True when a and b share a state and a has none outside b (an empty a gives false).
bool isSubset(const Idd& a, const Idd& b);
inline bool equal(const Idd& a, const Idd& b) { return a.getRoot() == b.getRoot(); }
inline bool empty(const Idd& a) { return a.getRoot() == 0; }

// Counting and picking. Counting fails with exc::Exc "unbounded place met in ..." for a set
// with a non-empty last interval; a variable that a path skips is not counted.
aux::LongInt getStateNr(const Idd& a);
aux::LongInt getMaxState(const Idd& a, std::vector<bool> weights);
aux::LongInt getMaxState(const Idd& a);
Idd pickState(const Idd& a);
bool isSingleState(const Idd& a);
// At most max lines, one per path to node 1 (variables at 0 left out).
std::ostream& printStates(const Idd& a, std::ostream& os, unsigned max);
// The set as a disjunction of conjunctions of "lo<=name<up" terms.
std::ostream& printFormula(const Idd& a, std::ostream& os);
std::ostream& operator<<(std::ostream& os, const Idd& a);

}  // namespace idd
}  // namespace zelkmc
