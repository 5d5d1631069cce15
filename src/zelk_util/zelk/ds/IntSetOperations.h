// The merge walks behind union, intersection and difference of integer sets.
#pragma once
#include <vector>

#include "zelk/ds/IntSet.h"

namespace zelkmc {
namespace ds {

// Walks the intervals of two canonical bounds lists (a: this set, b: the other) in ascending
// order and collects the intervals of the result, joining touching ones as it goes.
class IntSet::set_operation {
 public:
  set_operation(const ulist::UList& p_a, const ulist::UList& p_b);
  virtual ~set_operation();
  // Runs the walk; returns the canonical bounds list of the result.
  ulist::UList operator()();

 protected:
  // The interval under a list's cursor; lo may be raised while the walk consumes it.
  struct Cursor {
    explicit Cursor(const ulist::UList& p_list);
    void next();
    ulist::ULItor it;
    unsigned lo = 0;
    unsigned hi = 0;
    bool valid = false;
  };

  // One step while both lists have intervals left.
  virtual void step() = 0;
  // The rest once one list is used up.
  virtual void remaining() = 0;
  void emit(unsigned p_nLo, unsigned p_nHi);
  void emitRest(Cursor& p_cursor);

  Cursor m_a;
  Cursor m_b;

 private:
  std::vector<unsigned> m_result;
};

class IntSet::set_union : public IntSet::set_operation {
 public:
  using set_operation::set_operation;

 protected:
  void step() override;
  void remaining() override;
};

class IntSet::set_intsec : public IntSet::set_operation {
 public:
  using set_operation::set_operation;

 protected:
  void step() override;
  void remaining() override;
};

class IntSet::set_diff : public IntSet::set_operation {
 public:
  using set_operation::set_operation;

 protected:
  void step() override;
  void remaining() override;
};

}  // namespace ds
}  // namespace zelkmc
