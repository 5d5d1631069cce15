// Private helpers of the diagram code: node reading, the canonical insertion on plain arrays,
// and the collect-and-retry rule of the public operations. Not for use outside zelk/idd.
#pragma once
#include <boost/container/small_vector.hpp>

#include "zelk/auxi/Interrupt.h"
#include "zelk/idd/Idd.h"

namespace zelkmc {
namespace idd {

typedef boost::container::small_vector<unsigned, 8> Vec;

struct IddImpl {
  static unsigned var(unsigned n) { return Idd::nodes_[n].var; }
  static void read(unsigned n, Vec& kids, Vec& bounds);
  static void readBounds(unsigned n, Vec& bounds);
  // The canonical node of var over these lists, which it edits in place (empty intervals and
  // equal neighbours fold away). Throws exc::NoFreeDDNodesExc when the pool is exhausted.
  static unsigned insert(unsigned var, Vec& kids, Vec& bounds);
  static unsigned bucket(unsigned var, unsigned c0, unsigned c1, size_t nKids, unsigned last, size_t nBounds);
  // Throws exc::Exc unless the library is initialised and every root lies in the pool.
  static void require(std::initializer_list<const Idd*> p_operands);
  static std::string varName(unsigned v);

  // Pairs two partitions of one variable: the boundaries become the sorted union of both, and
  // each interval gets f of the two children whose intervals cover it.
  template <class F>
  static void mergeWalk(const Vec& ka, const Vec& ba, const Vec& kb, const Vec& bb, F f, Vec& kids, Vec& bounds) {
    size_t ia = 0, ib = 0;
    while (ia < ba.size() || ib < bb.size()) {
      const unsigned l_nNext = (ib == bb.size() || (ia < ba.size() && ba[ia] < bb[ib])) ? ba[ia] : bb[ib];
      kids.push_back(f(ka[ia], kb[ib]));
      bounds.push_back(l_nNext);
      if (ia < ba.size() && ba[ia] == l_nNext) ++ia;
      if (ib < bb.size() && bb[ib] == l_nNext) ++ib;
    }
    kids.push_back(f(ka.back(), kb.back()));
  }

  // Runs a worker; when the pool runs out, collects once and runs it again from the same
  // operands, so a second exhaustion reaches the caller.
  template <class F>
  static unsigned retry(F f) {
    try {
      return f();
    } catch (const exc::NoFreeExc&) {
      Idd::gc();
      checkInterruption(ZELK_FILELINE);
      return f();
    }
  }
};

}  // namespace idd
}  // namespace zelkmc
