/*
 * Builds, moves and prints the nodes of a rate formula's tree, in which a node holds its operands
 * by value in children. toString() starts one string, and appendTo() recurses through the operands
 * adding to that same string, with small helpers for the shapes that many node kinds share.
 * Assignment is arranged so that a node can be replaced by one of its own descendants, which lets
 * a tree be rewritten in place. printSymbol() names a node kind alone, without operands, as the
 * exception messages need it.
 */
#include "zelk/functions/RFDAGS.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ostream>
#include <stdexcept>
#include <utility>

namespace zelkmc {
namespace functions {

RFDAGS::RFDAGS(Symbol::TType p_symbol, double p_value, std::string p_name, int32_t p_id)
    : symbol(p_symbol), value(p_value), name(std::move(p_name)), id(p_id) {}

// Copies both operand trees, so the new node shares nothing with its arguments. The reserve() call
// avoids a second allocation, which would also move the first operand.
RFDAGS::RFDAGS(Symbol::TType p_symbol, const RFDAGS& p_left, const RFDAGS& p_right)
    : symbol(p_symbol), value(0.0), id(-1) {
  children.reserve(2);
  children.push_back(p_left);
  children.push_back(p_right);
}

RFDAGS& RFDAGS::operator=(const RFDAGS& p_other) {
  if (this != &p_other) {
    // Copy first: the source may live below this node.
    RFDAGS l_copy(p_other);
    *this = std::move(l_copy);
  }
  return *this;
}

// Being noexcept matters: a growing vector of nodes then moves its elements, where it would
// otherwise copy whole subtrees. The source keeps its symbol, value and id but loses its children.
RFDAGS::RFDAGS(RFDAGS&& p_other) noexcept
    : children(std::move(p_other.children)),
      symbol(p_other.symbol),
      value(p_other.value),
      name(std::move(p_other.name)),
      id(p_other.id) {
  p_other.children.clear();
}

// Supports node = std::move(node.children[0]), which lifts an operand into its parent's place.
RFDAGS& RFDAGS::operator=(RFDAGS&& p_other) noexcept {
  if (this == &p_other) return *this;
  // Take everything out of the source before our own children (which may hold it) go.
  std::vector<RFDAGS> l_children(std::move(p_other.children));
  p_other.children.clear();
  Symbol::TType l_symbol = p_other.symbol;
  double l_value = p_other.value;
  std::string l_name(std::move(p_other.name));
  int32_t l_id = p_other.id;
  // This destroys the old children, and with them possibly p_other, so p_other must not be read
  // from here on. That is why symbol, value, name and id were saved in locals first.
  children = std::move(l_children);
  symbol = l_symbol;
  value = l_value;
  name = std::move(l_name);
  id = l_id;
  return *this;
}

// Infinity and NaN are handled first, because to_chars would spell them its own way.
std::string formatNumber(double p_value) {
  if (std::isinf(p_value)) return p_value > 0 ? "oo" : "-inf";
  if (std::isnan(p_value)) return "nan";
  char l_buf[64];
  // Without a precision, to_chars writes the shortest text that reads back as the same double: 2.0
  // gives "2" and 0.1 gives "0.1". That needs far fewer than 64 characters, so the result's error
  // code is not examined. No terminator is written, hence the end pointer in the string
  // constructor.
  auto l_res = std::to_chars(l_buf, l_buf + sizeof l_buf, p_value);
  return std::string(l_buf, l_res.ptr);
}

namespace {

// Puts the separator before each child except the first, so an ADD over a, b and c reads (a + b +
// c) and one over a alone reads (a). A node without children raises std::out_of_range.
void appendChildren(const RFDAGS& p_node, std::string& p_out, const char* p_separator) {
  // Forms over all children read at least the first one.
  p_node.children.at(0);
  bool l_bFirst = true;
  for (const RFDAGS& l_child : p_node.children) {
    if (!l_bFirst) p_out += p_separator;
    l_bFirst = false;
    l_child.appendTo(p_out);
  }
}

// The head must bring its own opening parenthesis, as in "min("; only the closing one is added
// here.
void appendCall(const RFDAGS& p_node, std::string& p_out, const char* p_head, const char* p_separator) {
  p_out += p_head;
  appendChildren(p_node, p_out, p_separator);
  p_out += ')';
}

// head c0 sep c1 sep ... c(n-1) tail, exactly n children.
void appendFixed(const RFDAGS& p_node, std::string& p_out, const char* p_head, const char* p_separator,
                 const char* p_tail, size_t p_nChildren) {
  // Checked before anything is written, with the same exception type that at() raises in the other
  // forms. Surplus children are not an error; they are left out of the text.
  if (p_node.children.size() < p_nChildren) throw std::out_of_range("rate function node has too few operands");
  p_out += p_head;
  for (size_t i = 0; i < p_nChildren; ++i) {
    if (i > 0) p_out += p_separator;
    p_node.children[i].appendTo(p_out);
  }
  p_out += p_tail;
}

void appendUnary(const RFDAGS& p_node, std::string& p_out, const char* p_head) {
  appendFixed(p_node, p_out, p_head, "", ")", 1);
}

// The parentheses are unconditional, so nesting needs no precedence rules: a difference of a and b
// divided by c reads ((a-b)/c).
void appendInfix(const RFDAGS& p_node, std::string& p_out, const char* p_operator) {
  appendFixed(p_node, p_out, "(", p_operator, ")", 2);
}

}  // namespace

// If a node lacks operands, the exception leaves here and the partly built text is discarded with
// the local string.
std::string RFDAGS::toString() const {
  std::string l_out;
  appendTo(l_out);
  return l_out;
}

// Appends to the caller's string instead of returning one, so deep trees do not build and join a
// temporary string per node. When it throws, p_out may already hold part of the text.
void RFDAGS::appendTo(std::string& p_out) const {
  switch (symbol) {
    case Symbol::FUNCTION:
      p_out += name;
      p_out += '(';
      appendChildren(*this, p_out, ", ");
      p_out += ')';
      return;
    case Symbol::VALUE: p_out += formatNumber(value); return;
    case Symbol::IDENT:
    case Symbol::TABLE:
    case Symbol::VARIABLE:
      // An unnamed node is written by its id. The cast makes the id unsigned, so -1 comes out as
      // p_4294967295.
      if (!name.empty())
        p_out += name;
      else
        p_out += "p_" + std::to_string(static_cast<uint32_t>(id));
      return;
    case Symbol::LOOKUP:
      children.at(0).appendTo(p_out);
      // Child 0 is followed by the others with odd positions in braces and even ones bare:
      // children T, a, b, c read T{a}b{c}.
      for (size_t i = 1; i < children.size(); ++i) {
        if (i % 2 == 1) {
          p_out += '{';
          children[i].appendTo(p_out);
          p_out += '}';
        } else {
          children[i].appendTo(p_out);
        }
      }
      return;
    case Symbol::ADD:
      p_out += '(';
      appendChildren(*this, p_out, " + ");
      p_out += ')';
      return;
    case Symbol::MUL:
      p_out += '(';
      appendChildren(*this, p_out, " * ");
      p_out += ')';
      return;
    case Symbol::PROD: appendCall(*this, p_out, "prod(", ", "); return;
    case Symbol::SUM: appendCall(*this, p_out, "sum(", ", "); return;
    // Both kinds produce the same text, so the printed formula does not tell them apart.
    case Symbol::MA:
    case Symbol::BIOMASS: appendUnary(*this, p_out, "MassAction("); return;
    case Symbol::DIV: appendInfix(*this, p_out, "/"); return;
    case Symbol::MOD: appendInfix(*this, p_out, "%"); return;
    case Symbol::MINUS: appendInfix(*this, p_out, "-"); return;
    // The opening parenthesis is part of the head, giving (-x) with the shared closing one.
    case Symbol::UMINUS: appendUnary(*this, p_out, "(-"); return;
    case Symbol::BIOLEVEL: appendFixed(*this, p_out, "LevelInterpretation(", ",", ")", 2); return;
    case Symbol::LINLOG: appendUnary(*this, p_out, "linlog("); return;
    case Symbol::NLINLOG: appendUnary(*this, p_out, "nlinlog("); return;
    case Symbol::BINOMIAL: appendFixed(*this, p_out, "binomial(", ",", ")", 2); return;
    case Symbol::POW: appendFixed(*this, p_out, "pow(", ",", ")", 2); return;
    case Symbol::SQR: appendUnary(*this, p_out, "sqr("); return;
    case Symbol::SQRT: appendUnary(*this, p_out, "sqrt("); return;
    case Symbol::SIN: appendUnary(*this, p_out, "sin("); return;
    case Symbol::ASIN: appendUnary(*this, p_out, "asin("); return;
    case Symbol::ABS: appendUnary(*this, p_out, "abs("); return;
    case Symbol::CEIL: appendUnary(*this, p_out, "ceil("); return;
    case Symbol::FLOOR: appendUnary(*this, p_out, "floor("); return;
    case Symbol::EXP: appendUnary(*this, p_out, "exp("); return;
    case Symbol::COS: appendUnary(*this, p_out, "cos("); return;
    case Symbol::ACOS: appendUnary(*this, p_out, "acos("); return;
    case Symbol::TAN: appendUnary(*this, p_out, "tan("); return;
    case Symbol::ATAN: appendUnary(*this, p_out, "atan("); return;
    case Symbol::LOG: appendUnary(*this, p_out, "log("); return;
    case Symbol::LOG10: appendUnary(*this, p_out, "log10("); return;
    case Symbol::EQ: appendInfix(*this, p_out, "="); return;
    case Symbol::NEQ: appendInfix(*this, p_out, "!="); return;
    case Symbol::LEQ: appendInfix(*this, p_out, "<="); return;
    case Symbol::GEQ: appendInfix(*this, p_out, ">="); return;
    case Symbol::LESS: appendInfix(*this, p_out, "<"); return;
    case Symbol::GREAT: appendInfix(*this, p_out, ">"); return;
    // Adds no parentheses of its own; an infix operand brings them, as in !(a&b).
    case Symbol::NOT:
      p_out += '!';
      children.at(0).appendTo(p_out);
      return;
    case Symbol::AND: appendInfix(*this, p_out, "&"); return;
    case Symbol::OR: appendInfix(*this, p_out, "|"); return;
    case Symbol::XOR: return;
    case Symbol::IF: appendInfix(*this, p_out, "->"); return;
    case Symbol::IFB: appendInfix(*this, p_out, "<-"); return;
    case Symbol::IFF: appendInfix(*this, p_out, "<->"); return;
    case Symbol::MIN: appendCall(*this, p_out, "min(", ", "); return;
    case Symbol::MAX: appendCall(*this, p_out, "max(", ", "); return;
    case Symbol::HASH: appendCall(*this, p_out, "#(", ", "); return;
    case Symbol::MOVE2DGRID: appendFixed(*this, p_out, "Move2DGrid(", ",", ")", 5); return;
    case Symbol::COUNTXY: appendFixed(*this, p_out, "CountXY(", ",", ")", 6); return;
    case Symbol::TIME: p_out += "time"; return;
    case Symbol::DERIVATIVE: appendUnary(*this, p_out, "d("); return;
    case Symbol::DERIVATIVE2: appendUnary(*this, p_out, "d2("); return;
    case Symbol::IMMEDIATE: appendUnary(*this, p_out, "ImmediateFiring("); return;
    case Symbol::DETERMINISTIC: appendUnary(*this, p_out, "DeterministicFiring("); return;
    case Symbol::SCHEDULED: appendFixed(*this, p_out, "ScheduledFiring(", ",", ")", 3); return;
    case Symbol::REGEX:
      p_out += "@{";
      p_out += name;
      p_out += "}@";
      return;
    case Symbol::VARDEF:
      p_out += name;
      p_out += " = { ";
      appendChildren(*this, p_out, ", ");
      p_out += '}';
      return;
    // Child 0 comes first, then definitions after ", " and other operands after ": ". With x, a
    // definition of y over 1 and 2, and z, the text is count(x, y = { 1, 2}: z).
    case Symbol::COUNT:
      p_out += "count(";
      children.at(0).appendTo(p_out);
      for (size_t i = 1; i < children.size(); ++i) {
        const RFDAGS& l_child = children[i];
        // Result nodes are part of the tree but have no place in the formula's text.
        if (l_child.symbol == Symbol::COUNT_RESULT) continue;
        p_out += l_child.symbol == Symbol::VARDEF ? ", " : ": ";
        l_child.appendTo(p_out);
      }
      p_out += ')';
      return;
    case Symbol::EQS: appendCall(*this, p_out, "EQS(", ","); return;
    // Head and tail are empty, so this two-operand form reads a:b without parentheses.
    case Symbol::SUFFIX: appendFixed(*this, p_out, "", ":", "", 2); return;
    // Kinds without a case above are marked in the text instead of raising an exception, followed
    // by their operands without separators.
    default:
      p_out += "error";
      for (const RFDAGS& l_child : children) l_child.appendTo(p_out);
      return;
  }
}

// Gives a label for diagnostics, not formula syntax: POW is "POW" here but "pow(" in appendTo().
// Kinds without a case, such as the comparisons and logical operators, get the default text. The
// stream is returned so that calls can be chained.
std::ostream& printSymbol(Symbol::TType p_symbol, std::ostream& p_os) {
  const char* l_text = "unkown op";
  switch (p_symbol) {
    case Symbol::FUNCTION: l_text = "FUNCTION"; break;
    case Symbol::VALUE: l_text = " VALUE "; break;
    case Symbol::IDENT: l_text = "IDENT "; break;
    case Symbol::ADD: l_text = "+"; break;
    case Symbol::MUL: l_text = "*"; break;
    case Symbol::PROD: l_text = "PROD"; break;
    case Symbol::SUM: l_text = "SUM"; break;
    case Symbol::MA: l_text = "MassAction"; break;
    case Symbol::DIV: l_text = "/"; break;
    case Symbol::MOD: l_text = "%"; break;
    case Symbol::MINUS: l_text = "-"; break;
    case Symbol::BIOLEVEL: l_text = "BIOLEVEL"; break;
    case Symbol::LINLOG: l_text = "linlog"; break;
    case Symbol::NLINLOG: l_text = "nlinlog"; break;
    case Symbol::BINOMIAL: l_text = "BINOMIAL"; break;
    case Symbol::POW: l_text = "POW"; break;
    case Symbol::SQR: l_text = "SQR"; break;
    case Symbol::SQRT: l_text = "SQRT"; break;
    case Symbol::SIN: l_text = "SIN"; break;
    case Symbol::ASIN: l_text = "ASIN"; break;
    case Symbol::ABS: l_text = "ABS"; break;
    case Symbol::CEIL: l_text = "CEIL"; break;
    case Symbol::FLOOR: l_text = "FLOOR"; break;
    case Symbol::EXP: l_text = "EXP"; break;
    case Symbol::COS: l_text = "COS"; break;
    case Symbol::ACOS: l_text = "ACOS"; break;
    case Symbol::TAN: l_text = "TAN"; break;
    case Symbol::ATAN: l_text = "ATAN"; break;
    case Symbol::LOG: l_text = "LOG"; break;
    case Symbol::LOG10: l_text = "LOG10"; break;
    case Symbol::MIN: l_text = "MIN"; break;
    case Symbol::MAX: l_text = "MAX"; break;
    case Symbol::PRED: l_text = "PRED"; break;
    case Symbol::SUCC: l_text = "SUCC"; break;
    case Symbol::HASH: l_text = "#"; break;
    case Symbol::ENUM: l_text = " ENUM "; break;
    case Symbol::MOVE2DGRID: l_text = "MOVE2DGRID"; break;
    case Symbol::COUNTXY: l_text = "COUNTXY"; break;
    case Symbol::PARAM: l_text = "PARAM"; break;
    case Symbol::TIME: l_text = "TIME"; break;
    case Symbol::DERIVATIVE: l_text = "DERIVATIVE"; break;
    case Symbol::DERIVATIVE2: l_text = "DERIVATIVE2"; break;
    case Symbol::DETERMINISTIC: l_text = "DETERMISTIC"; break;
    case Symbol::SCHEDULED: l_text = "SCHEDULED"; break;
    default: break;
  }
  return p_os << l_text;
}

// Computes n over k in integers, giving 0 when k exceeds n.
uint64_t binominal_coefficient(unsigned p_n, unsigned p_k) {
  if (p_k > p_n) return 0;
  if (p_k == 0 || p_k == p_n) return 1;
  if (p_k == 1) return p_n;
  // Uses the symmetry of n over k and n over n-k to shorten the loop: for n = 10 and k = 7 it
  // takes 3 factors instead of 7.
  unsigned l_m = std::min(p_k, p_n - p_k);
  if (l_m == 1) return p_n;
  uint64_t l_r = p_n;
  // After step i, l_r equals n over i, so each division is exact provided the multiplication comes
  // first. For n = 10 and l_m = 3, l_r goes from 10 to 10*9/2 = 45 and then to 45*8/3 = 120. The
  // product before the division also has to fit in 64 bits, not just the result.
  for (unsigned i = 2; i <= l_m; ++i) l_r = l_r * (p_n - i + 1) / i;
  return l_r;
}

// The list is created on the first call, and every caller gets a reference to the same one. It
// holds plain pointers, so destroying or clearing it does not delete the functions.
std::vector<Function*>& getFunctionList() {
  static std::vector<Function*> s_list;
  return s_list;
}

}  // namespace functions
}  // namespace zelkmc
