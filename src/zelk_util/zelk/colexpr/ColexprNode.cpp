/*
 * Provides the printed names of the node kinds, the node constructors and the replacement of a
 * node by another. Streaming a kind looks up a table by its number, whereas streaming a node or a
 * whole expression goes through toString and so can throw what that throws.
 */
#include "zelk/colexpr/ColexprNode.h"

#include <ostream>
#include <utility>

namespace zelkmc {
namespace colexpr {

namespace {

// Indexed by kind minus NONE, so the order must follow the enum: PLUS is 13 and sits at 13 + 2 =
// 15. The texts are not unique, as POWER and XOR both print "^", so a kind cannot be read back
// from its text.
const char* const kPrinted[] = {
    "Symbol::NONE",         "Symbol::DEFAULT",   "Symbol::IDENT",
    "Symbol::INTEGER",      "Symbol::DOUBLE",    "++",
    "--",                   "Symbol::SEPARATOR", "Symbol::EXPRESSION",
    "Symbol::GUARD_EXPRESSION", "Symbol::VALUE_EXPRESSION", "Symbol::COLORSET_DEFINITION",
    "Symbol::TUPLE",        "Symbol::FUNCTION_CALL", "Symbol::SUBRANGE",
    "+",                    "*",                 "PROD",
    "SUM",                  "/",                 "%",
    "^",                    "-",                 "PRED",
    "SUCC",                 "UMINUS",            "UNION",
    "INTERSECTION",         "DIFFERENCE",        "==",
    "!=",                   "<=",                ">=",
    "<",                    ">",                 "!",
    "&&",                   "||",                "^",
    "->",                   "<-",                "<->",
    "Symbol::ELEM",         "all",               "auto",
    "Symbol::STRING",       "SUBSTR",            "CONCAT",
    "LENGTH",               "DOT",               "dot",
    "true",                 "false"};

}  // namespace

// Catches a missing or extra text (50 + 2 + 1 = 53 entries), but not two texts in the wrong order.
static_assert(sizeof(kPrinted) / sizeof(kPrinted[0]) == Symbol::FALSE_VALUE - Symbol::NONE + 1, "one text per kind");

std::ostream& operator<<(std::ostream& p_os, const Symbol::TType& p_symbol) {
  const int l_n = static_cast<int>(p_symbol);
  if (l_n >= Symbol::NONE && l_n <= Symbol::FALSE_VALUE) p_os << kPrinted[l_n - Symbol::NONE];
  return p_os;
}

colexpr_node::colexpr_node() : symbol(Symbol::NONE), value(0) {}

colexpr_node::colexpr_node(Symbol::TType p_symbol)
    : symbol(p_symbol),
      value(p_symbol == Symbol::TRUE_VALUE ? 1 : (p_symbol == Symbol::FALSE_VALUE ? 0 : -1)) {}

// Works from a full copy because the source may be a descendant of the node: assigning the
// children directly would destroy the source before its text and value were read.
void takeOver(colexpr_node& p_node, const colexpr_node& p_source) {
  colexpr_node l_copy(p_source);
  p_node.symbol = l_copy.symbol;
  p_node.children = std::move(l_copy.children);
  p_node.text = std::move(l_copy.text);
  p_node.value = std::move(l_copy.value);
}

std::ostream& operator<<(std::ostream& p_os, const colexpr_node& p_node) { return p_os << p_node.toString(); }

std::ostream& operator<<(std::ostream& p_os, const misc::expression<colexpr_node>& p_expression) {
  return p_os << p_expression.toString();
}

}  // namespace colexpr
}  // namespace zelkmc
