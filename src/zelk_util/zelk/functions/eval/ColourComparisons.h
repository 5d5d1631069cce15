// The six comparisons of guard operands over colour values, each with the operation code under
// which the diagram abstraction caches its results. Values of different alternatives are never
// equal; the smaller alternative (bool, then int, then string) is the smaller value.
#pragma once
#include <cstdint>

#include "zelk/functions/eval/ColExprEvaluator.h"

namespace zelkmc {
namespace functions {

struct GE {
  static const uint32_t code = 0;
  bool operator()(const colour_value& l, const colour_value& r) const { return !(l < r); }
};
struct G {
  static const uint32_t code = 1;
  bool operator()(const colour_value& l, const colour_value& r) const { return r < l; }
};
struct LE {
  static const uint32_t code = 2;
  bool operator()(const colour_value& l, const colour_value& r) const { return !(r < l); }
};
struct L {
  static const uint32_t code = 3;
  bool operator()(const colour_value& l, const colour_value& r) const { return l < r; }
};
struct EQ {
  static const uint32_t code = 4;
  bool operator()(const colour_value& l, const colour_value& r) const { return l == r; }
};
struct NE {
  static const uint32_t code = 5;
  bool operator()(const colour_value& l, const colour_value& r) const { return !(l == r); }
};

}  // namespace functions
}  // namespace zelkmc
