// One element of an action list on interval decision diagrams.
#pragma once
#include <cstddef>
#include <cstdint>
#include <iosfwd>

#include "zelk/dd/ActionList.h"

namespace zelkmc {
namespace idd {

// Enabled when var lies in [low, up); firing keeps the value (NOP), adds shift (SHIFT) or sets
// it to any value of [assignLow, assignUp) (ASSIGN). kInfinity stands for an unbounded upper end.
struct ALEl {
  enum Op { NOP = 0, SHIFT = 1, ASSIGN = 2 };
  static constexpr unsigned kInfinity = 0xFFFFFFFFu;
  static constexpr unsigned kTerminator = 0xFFFFFFFFu;  // var of the element that ends a list
  static constexpr unsigned kNoId = 0xFFFFFFFFu;

  unsigned var = 0;
  unsigned low = 0;
  unsigned up = kInfinity;
  unsigned op = NOP;
  int32_t shift = 0;
  unsigned assignLow = 0;
  unsigned assignUp = 0;
  bool tag = false;
  unsigned id = kNoId;

  void setId(unsigned p_id) { id = p_id; }
  // "<var>: [<low>, <up>) " and the operation, "oo" for infinity, with a line end.
  void output(std::ostream& os) const;
  // False for an unset id or a shift that does not fit the operation (with a warning on
  // standard error), and silently for a SHIFT that would take values below 0.
  bool checkIntegrity() const;
  // Folds every field but the id into seed.
  void hash(size_t& seed) const;
  // Copies everything but tag and id.
  void initAL(ALEl& dst) const;
  // Writes the element that undoes this one.
  void initRevAL(ALEl& dst) const;
  void swap(ALEl& other);
};

typedef dd::AL<ALEl> AL;

}  // namespace idd
}  // namespace zelkmc
