// Action lists: for each variable a transition touches, in strictly increasing variable order,
// one element saying where the transition is enabled and what firing does to the value. The
// element type supplies the per-element parts; the list owns its elements and a terminator.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>

#include "zelk/auxi/Log.h"
#include "zelk/misc/Exception.h"
#include "zelk/ulist/UList.h"

namespace zelkmc {
namespace dd {

template <class El>
class AL {
 public:
  // n default elements with fresh ids, then the terminator (var all bits set, id unset).
  explicit AL(unsigned n) : size_(n), rep_(new El[size_t(n) + 1]) {
    for (unsigned i = 0; i < n; ++i) rep_[i].setId(genId());
    rep_[n].var = El::kTerminator;
  }
  AL(const AL&) = delete;
  AL& operator=(const AL&) = delete;

  unsigned size() const { return size_; }
  El& operator[](unsigned i) { return rep_[i]; }
  const El& operator[](unsigned i) const { return rep_[i]; }
  // The elements followed by the terminator, as the firing operations walk them.
  const El* getRep() const { return rep_.get(); }

  void output(std::ostream& os) const {
    for (unsigned i = 0; i < size_; ++i) rep_[i].output(os);
  }

  // Every element sound and the variables strictly increasing; a failure is written to
  // standard error.
  bool checkIntegrity() const {
    if (size_ == 0) {
      if (rep_[0].var == El::kTerminator) return true;
      WARNING("false empty action list\n");
      return false;
    }
    for (unsigned i = 0; i < size_; ++i) {
      if (!rep_[i].checkIntegrity() || (i > 0 && rep_[i].var <= rep_[i - 1].var)) {
        WARNING("bad action list\n");
        return false;
      }
    }
    return true;
  }

  // Over every element but the ids; 0 for an empty list.
  size_t hash() const {
    size_t seed = 0;
    for (unsigned i = 0; i < size_; ++i) rep_[i].hash(seed);
    return seed;
  }

  // A process-wide id that no other element received.
  static unsigned genId() {
    if (nextId_ == 0xFFFFFFFFu) throw exc::Exc(ZELK_FILELINE, "too many AL elements\n");
    return nextId_++;
  }

 private:
  unsigned size_;
  std::unique_ptr<El[]> rep_;
  static inline unsigned nextId_ = 0;
};

// The list's variables in order.
template <class El>
ulist::UList genVarList(const AL<El>& al) {
  ulist::UList l_vars;
  for (unsigned i = 0; i < al.size(); ++i) l_vars.append(al[i].var);
  return l_vars;
}

// The reverse list, for firing backwards.
template <class El>
std::unique_ptr<AL<El>> genRevAL(const AL<El>& al) {
  std::unique_ptr<AL<El>> l_rev(new AL<El>(al.size()));
  for (unsigned i = 0; i < al.size(); ++i) al[i].initRevAL((*l_rev)[i]);
  return l_rev;
}

// The list with a neutral element for every variable of vars that it does not touch.
template <class El>
std::unique_ptr<AL<El>> genExtAL(const AL<El>& al, ulist::UList& vars) {
  ulist::UList l_vars = genVarList(al);
  l_vars.merge(vars);
  std::unique_ptr<AL<El>> l_ext(new AL<El>(l_vars.size()));
  unsigned l_nOwn = 0, l_nOut = 0;
  for (ulist::ULItor l_it = l_vars.begin(); l_it != l_vars.end(); ++l_it, ++l_nOut) {
    El& l_dst = (*l_ext)[l_nOut];
    if (l_nOwn < al.size() && al[l_nOwn].var == *l_it) {
      al[l_nOwn++].initAL(l_dst);
    } else {
      El l_neutral;
      l_neutral.var = *l_it;
      l_neutral.initAL(l_dst);
    }
  }
  return l_ext;
}

}  // namespace dd
}  // namespace zelkmc
