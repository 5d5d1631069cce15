// The vocabulary and the tree of colour expressions: node kinds, the value node that owns its
// children, and the whole-expression type.
#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include <boost/variant.hpp>

namespace zelkmc {
namespace colexpr {

struct Symbol {
  // Values are fixed: 27..32 are the comparisons and 33..39 the logical operators.
  enum TType : int {
    NONE = -2,
    DEFAULT = -1,
    IDENT = 0,
    INTEGER = 1,
    DOUBLE = 2,
    MULTISET_PLUS = 3,
    MULTISET_MINUS = 4,
    SEPARATOR = 5,
    EXPRESSION = 6,
    GUARD_EXPRESSION = 7,
    VALUE_EXPRESSION = 8,
    COLORSET_DEFINITION = 9,
    TUPLE = 10,
    FUNCTION_CALL = 11,
    SUBRANGE = 12,
    PLUS = 13,
    TIMES = 14,
    PROD = 15,
    SUM = 16,
    DIVIDE = 17,
    MODULO = 18,
    POWER = 19,
    MINUS = 20,
    PRED = 21,
    SUCC = 22,
    UMINUS = 23,
    UNION = 24,
    INTERSECTION = 25,
    DIFFERENCE = 26,
    EQUAL = 27,
    NOT_EQUAL = 28,
    LESS_EQUAL = 29,
    GREATER_EQUAL = 30,
    LESS = 31,
    GREATER = 32,
    NOT = 33,
    AND = 34,
    OR = 35,
    XOR = 36,
    IMPLIES = 37,
    IMPLIED_BY = 38,
    EQUIVALENT = 39,
    ELEM = 40,
    ALL = 41,
    AUTO = 42,
    STRING = 43,
    SUBSTR = 44,
    CONCAT = 45,
    LENGTH = 46,
    DOT = 47,
    DOT_VALUE = 48,
    TRUE_VALUE = 49,
    FALSE_VALUE = 50
  };
};

// Writes the kind's printed text ("++", "Symbol::IDENT", ...); nothing for a value outside -2..50.
std::ostream& operator<<(std::ostream& p_os, const Symbol::TType& p_symbol);

// One node of a colour-expression tree; owns its children by value.
class colexpr_node {
 public:
  using value_type = boost::variant<int, double, std::string>;

  // NONE, empty text, value int 0, no children.
  colexpr_node();
  // The kind with value int -1 (1 for TRUE_VALUE, 0 for FALSE_VALUE).
  explicit colexpr_node(Symbol::TType p_symbol);
  colexpr_node(const colexpr_node&) = default;
  colexpr_node(colexpr_node&&) = default;
  colexpr_node& operator=(const colexpr_node&) = default;
  colexpr_node& operator=(colexpr_node&&) = default;

  // Fully bracketed expression text; throws exc::Exc for kinds the printer refuses.
  std::string toString() const;
  // The leaves behind underscores ("_a_1"): the name suffix of unfolded nodes.
  std::string linearise() const;
  // The kinds of the tree, for debugging.
  std::string symbolize() const;

  Symbol::TType symbol;
  std::string text;
  value_type value;
  std::vector<colexpr_node> children;
};

}  // namespace colexpr

namespace misc {

// A whole expression: its root node.
template <class Node>
class expression : public Node {
 public:
  expression() = default;
  expression(const Node& p_node) : Node(p_node) {}  // NOLINT: a node is an expression
  expression(Node&& p_node) : Node(std::move(p_node)) {}  // NOLINT
};

}  // namespace misc

namespace colexpr {
// The node takes the source's kind, children, text and value; the source may lie inside the node.
void takeOver(colexpr_node& p_node, const colexpr_node& p_source);

// Both write the expression text (toString), so log lines can take nodes.
std::ostream& operator<<(std::ostream& p_os, const colexpr_node& p_node);
std::ostream& operator<<(std::ostream& p_os, const misc::expression<colexpr_node>& p_expression);
}  // namespace colexpr

}  // namespace zelkmc
