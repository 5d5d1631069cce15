// The node of a rate-function tree. A node owns its operands by value; two nodes never share
// a child.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "zelk/functions/Symbol.h"

namespace zelkmc {
namespace functions {

class Function;

struct RFDAGS {
  // A constant 0 without children.
  RFDAGS() : RFDAGS(Symbol::VALUE) {}
  // A node of the given kind without children: by default value 0, empty name, unset id.
  explicit RFDAGS(Symbol::TType p_symbol, double p_value = 0.0, std::string p_name = std::string(),
                  int32_t p_id = -1);
  // A two-operand node: copies of both operands, value 0, empty name, unset id.
  RFDAGS(Symbol::TType p_symbol, const RFDAGS& p_left, const RFDAGS& p_right);

  RFDAGS(const RFDAGS& p_other) = default;
  RFDAGS& operator=(const RFDAGS& p_other);
  RFDAGS(RFDAGS&& p_other) noexcept;
  // Takes over the source's children (the source keeps none). The source may be a
  // descendant of this node.
  RFDAGS& operator=(RFDAGS&& p_other) noexcept;

  // The text form: fully parenthesised infix, numbers with round-trip precision ("oo" for
  // positive infinity), "p_<id>" for an unnamed variable, "error..." for kinds without a text
  // form. Throws std::out_of_range when the node has fewer children than its form reads.
  std::string toString() const;
  // Appends the text form to p_out (the same text as toString).
  void appendTo(std::string& p_out) const;

  std::vector<RFDAGS> children;
  Symbol::TType symbol;
  double value;
  std::string name;
  int32_t id;
};

// The shortest text that reads back to exactly the same double; "oo" for positive infinity,
// "-inf" and "nan" for the other non-finite values.
std::string formatNumber(double p_value);

// n over k in unsigned 64-bit arithmetic (0 when k > n).
uint64_t binominal_coefficient(unsigned p_n, unsigned p_k);

// A process-wide list of functions for hosts that want one; the library never fills it.
std::vector<Function*>& getFunctionList();

}  // namespace functions
}  // namespace zelkmc
