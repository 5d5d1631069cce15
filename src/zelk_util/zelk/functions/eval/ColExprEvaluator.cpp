/*
 * Computes the value of a colour expression by walking its tree: compute_ switches on the node
 * kind and hands most operators to a method of their own, which evaluates the operands through
 * compute_ again. init must run before variables are read, because it records for each variable id
 * whether the variable is an integer or a string and which colour set it has. Results are
 * variants, and intOf, boolOf and stringOf insist on the expected type instead of converting.
 * Integer sums, differences and products wrap around in 32 bits, while constants, powers and roots
 * outside that range throw.
 */
#include "zelk/functions/eval/ColExprEvaluator.h"

#include <cmath>
#include <cstdint>

#include "zelk/auxi/Arith.h"
#include "zelk/colexpr/Environment.h"
#include "zelk/ds/IntSet.h"
#include "zelk/ds/StringSet.h"
#include "zelk/functions/FunctionArgument.h"
#include "zelk/functions/FunctionExceptions.h"
#include "zelk/functions/repr/SimulatorFunction.h"
#include "zelk/misc/Exception.h"

namespace zelkmc {
namespace functions {

namespace {

// Integer arithmetic wraps around in 32 bits instead of overflowing.
int wrapped(int64_t p_value) { return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(p_value))); }

// Drops the fraction, so 2.7 gives 2 and -2.7 gives -2. The bounds are exclusive and lie one
// beyond the int range at the bottom and at the top, because 2147483647.5 still truncates to a
// valid int. The negated condition also catches NaN, for which both comparisons are false.
int truncated(double p_value, const RFDAGS& p_node) {
  if (!(p_value > -2147483649.0 && p_value < 2147483648.0))
    throw exc::Exc(ZELK_FILELINE, "value out of the integer range in " + p_node.toString() + "\n");
  return static_cast<int>(p_value);
}

}  // namespace

// Keeps pointers to the environment's colour sets, so those sets must stay alive as long as the
// evaluator is used.
void ColExprEvaluator::init(const colexpr::environment& p_env) {
  m_integer.assign(p_env.variableIds.size(), true);
  for (const auto& l_entry : p_env.variableIds) {
    const std::string& l_name = l_entry.first;
    const unsigned l_id = l_entry.second;
    // Ids index m_integer directly and so must be dense: three variables need ids from 0 to 2.
    if (l_id >= m_integer.size())
      throw exc::Exc(ZELK_FILELINE, "variable id " + std::to_string(l_id) + " of '" + l_name + "' out of range\n");
    if (p_env.isIntVariable(l_name)) {
      m_intSets[l_id] = &p_env.getIntVarColorset(l_name);
      m_integer[l_id] = true;
    } else if (p_env.isStringVariable(l_name)) {
      m_stringSets[l_id] = &p_env.getStringVarColorset(l_name);
      m_integer[l_id] = false;
    } else {
      throw exc::Exc(ZELK_FILELINE, "unknown set type for variable '" + l_name + "'\n");
    }
  }
}

// A null argument is accepted as long as the walk meets no node that reads a variable.
colour_value ColExprEvaluator::compute(const FunctionArgument* p_arg) const { return compute_(m_function.tree(), p_arg); }

// Turns a missing operand into an exception that shows the node, where plain indexing would be
// undefined behaviour.
const RFDAGS& ColExprEvaluator::child(const RFDAGS& p_node, size_t p_index) const {
  if (p_index >= p_node.children.size())
    throw exc::Exc(ZELK_FILELINE, "missing operand in " + p_node.toString() + "\n");
  return p_node.children[p_index];
}

// boost::get throws boost::bad_get when the operand has another type. A truth value is not taken
// as 0 or 1, so adding a comparison result to a number fails.
int ColExprEvaluator::intOf(const RFDAGS& p_node, size_t p_index, const FunctionArgument* p_arg) const {
  return boost::get<int>(compute_(child(p_node, p_index), p_arg));
}

bool ColExprEvaluator::boolOf(const RFDAGS& p_node, size_t p_index, const FunctionArgument* p_arg) const {
  return boost::get<bool>(compute_(child(p_node, p_index), p_arg));
}

std::string ColExprEvaluator::stringOf(const RFDAGS& p_node, size_t p_index, const FunctionArgument* p_arg) const {
  return boost::get<std::string>(compute_(child(p_node, p_index), p_arg));
}

// An id that was never set is -1 and is rejected here, so callers may index m_integer with the
// result.
unsigned ColExprEvaluator::variableId(const RFDAGS& p_node) const {
  if (p_node.id < 0 || static_cast<size_t>(p_node.id) >= m_integer.size())
    throw exc::Exc(ZELK_FILELINE, "variable " + p_node.toString() + " has no colour set\n");
  return static_cast<unsigned>(p_node.id);
}

// Recurses once per tree level. Kinds without a case, such as TABLE or SIN, end in
// ForbiddenOperationException with the text of the node.
colour_value ColExprEvaluator::compute_(const RFDAGS& p_node, const FunctionArgument* p_arg) const {
  switch (p_node.symbol) {
    case Symbol::FUNCTION:
      if (!p_arg) throw exc::Exc(ZELK_FILELINE, "no values for " + p_node.toString() + "\n");
      // Returns the stored number itself, without the string set lookup that op_IDENT performs.
      return static_cast<int>(p_arg->get(variableId(p_node)));
    case Symbol::VALUE:
    case Symbol::ENUM:
      // Constants are kept as double in the tree, so a fraction is lost here.
      return truncated(p_node.value, p_node);
    case Symbol::IDENT:
    case Symbol::VARIABLE:
      return op_IDENT(p_node, p_arg);
    case Symbol::ADD:
      return op_ADD(p_node, p_arg);
    case Symbol::SUM:
      return op_SUM(p_node, p_arg);
    case Symbol::MUL:
      return op_MUL(p_node, p_arg);
    case Symbol::PROD:
      return op_PROD(p_node, p_arg);
    case Symbol::DIV:
      return op_DIV(p_node, p_arg);
    case Symbol::MOD:
      return op_MOD(p_node, p_arg);
    case Symbol::MINUS:
      return op_MINUS(p_node, p_arg);
    case Symbol::UMINUS:
      return op_UMinus(p_node, p_arg);
    case Symbol::POW:
      return op_POW(p_node, p_arg);
    case Symbol::SQRT:
      return op_SQRT(p_node, p_arg);
    case Symbol::ABS:
      return op_ABS(p_node, p_arg);
    case Symbol::EQ:
      return op_EQ(p_node, p_arg);
    case Symbol::NEQ:
      return op_NEQ(p_node, p_arg);
    case Symbol::LEQ:
      return op_LEQ(p_node, p_arg);
    case Symbol::GEQ:
      return op_GEQ(p_node, p_arg);
    case Symbol::LESS:
      return op_LESS(p_node, p_arg);
    case Symbol::GREAT:
      return op_GREAT(p_node, p_arg);
    case Symbol::NOT:
      return op_NOT(p_node, p_arg);
    case Symbol::AND:
      return op_AND(p_node, p_arg);
    case Symbol::OR:
      return op_OR(p_node, p_arg);
    case Symbol::XOR:
      return op_XOR(p_node, p_arg);
    case Symbol::IF:
      return op_IF(p_node, p_arg);
    case Symbol::IFB:
      return op_IFB(p_node, p_arg);
    case Symbol::IFF:
      return op_IFF(p_node, p_arg);
    case Symbol::MIN:
      return op_MIN(p_node, p_arg);
    case Symbol::MAX:
      return op_MAX(p_node, p_arg);
    case Symbol::PRED:
      return op_PRED(p_node, p_arg);
    case Symbol::SUCC:
      return op_SUCC(p_node, p_arg);
    case Symbol::STRING:
      return p_node.name;
    case Symbol::SUBSTR:
      return op_SUBSTR(p_node, p_arg);
    case Symbol::CONCAT:
      return op_CONCAT(p_node, p_arg);
    case Symbol::LENGTH:
      return op_LENGTH(p_node, p_arg);
    case Symbol::HASH:
      // Counts the children without evaluating them, so an operand that would throw does no harm
      // here.
      return static_cast<int>(p_node.children.size());
    default:
      throw ForbiddenOperationException(ZELK_FILELINE, p_node.symbol, p_node.toString());
  }
}

// For an integer variable the stored number is the colour itself, and 4294967295 comes back as -1.
// For a string variable it is an index into the colour set, so 1 selects the element at index 1.
colour_value ColExprEvaluator::op_IDENT(const RFDAGS& p_node, const FunctionArgument* p_arg) const {
  const unsigned l_id = variableId(p_node);
  if (!p_arg) throw exc::Exc(ZELK_FILELINE, "no values for " + p_node.toString() + "\n");
  const unsigned l_value = p_arg->get(l_id);
  if (m_integer[l_id]) return static_cast<int>(l_value);
  return (*m_stringSets.at(l_id))[l_value];
}

// Accepts any number of operands and gives 0 for none. Wrapping after each step keeps the running
// sum within 32 bits, so the next 64-bit addition cannot overflow: 2147483647 + 1 gives
// -2147483648.
colour_value ColExprEvaluator::op_ADD(const RFDAGS& p_node, const FunctionArgument* p_arg) const {
  int64_t l_sum = 0;
  for (size_t l_i = 0; l_i < p_node.children.size(); ++l_i) l_sum = wrapped(l_sum + intOf(p_node, l_i, p_arg));
  return static_cast<int>(l_sum);
}

// Gives 1 without operands. Both factors of a step fit in 32 bits, so the product fits in 64 bits
// before it is wrapped: 65536 * 65536 gives 0.
colour_value ColExprEvaluator::op_MUL(const RFDAGS& p_node, const FunctionArgument* p_arg) const {
  int64_t l_product = 1;
  for (size_t l_i = 0; l_i < p_node.children.size(); ++l_i) l_product = wrapped(l_product * intOf(p_node, l_i, p_arg));
  return static_cast<int>(l_product);
}

// The divisor is evaluated first, so a zero is reported before the dividend is looked at. The
// quotient is cut towards zero: -7 / 2 gives -3.
colour_value ColExprEvaluator::op_DIV(const RFDAGS& p_node, const FunctionArgument* p_arg) const {
  const int l_divisor = intOf(p_node, 1, p_arg);
  if (l_divisor == 0) throw DivisionByZeroException(ZELK_FILELINE);
  // Dividing in 64 bits matters for -2147483648 / -1, which would overflow an int; here it wraps
  // back to -2147483648.
  return wrapped(static_cast<int64_t>(intOf(p_node, 0, p_arg)) / l_divisor);
}

// Checks the divisor before evaluating the left operand, as op_DIV does.
colour_value ColExprEvaluator::op_MOD(const RFDAGS& p_node, const FunctionArgument* p_arg) const {
  const int l_divisor = intOf(p_node, 1, p_arg);
  if (l_divisor == 0) throw DivisionByZeroException(ZELK_FILELINE);
  return zelk::aux::modulus(intOf(p_node, 0, p_arg), l_divisor);
}

// The difference is formed in 64 bits before wrapping, so -2147483648 - 1 gives 2147483647.
colour_value ColExprEvaluator::op_MINUS(const RFDAGS& p_node, const FunctionArgument* p_arg) const {
  return wrapped(static_cast<int64_t>(intOf(p_node, 0, p_arg)) - intOf(p_node, 1, p_arg));
}

// Widening comes before the negation because -2147483648 has no positive counterpart in int; it
// wraps to itself.
colour_value ColExprEvaluator::op_UMinus(const RFDAGS& p_node, const FunctionArgument* p_arg) const {
  return wrapped(-static_cast<int64_t>(intOf(p_node, 0, p_arg)));
}

// Computed in floating point and therefore not wrapped: 2 to the power 31 throws, while 2 to the
// power -1 is 0.5 and becomes 0. Zero with a negative exponent gives infinity and throws too.
colour_value ColExprEvaluator::op_POW(const RFDAGS& p_node, const FunctionArgument* p_arg) const {
  const double l_base = intOf(p_node, 0, p_arg);
  return truncated(std::pow(l_base, static_cast<double>(intOf(p_node, 1, p_arg))), p_node);
}

// Rounds down to an integer, so the root of 10 gives 3. A negative operand yields NaN, which
// truncated rejects.
colour_value ColExprEvaluator::op_SQRT(const RFDAGS& p_node, const FunctionArgument* p_arg) const {
  return truncated(std::sqrt(static_cast<double>(intOf(p_node, 0, p_arg))), p_node);
}

colour_value ColExprEvaluator::op_ABS(const RFDAGS& p_node, const FunctionArgument* p_arg) const {
  return zelk::aux::absolute(intOf(p_node, 0, p_arg));
}

// Compares the variants themselves, so operands of different types are unequal rather than an
// error: the number 1 does not equal the string "1".
colour_value ColExprEvaluator::op_EQ(const RFDAGS& p_node, const FunctionArgument* p_arg) const {
  return compute_(child(p_node, 0), p_arg) == compute_(child(p_node, 1), p_arg);
}

colour_value ColExprEvaluator::op_NEQ(const RFDAGS& p_node, const FunctionArgument* p_arg) const {
  return !(compute_(child(p_node, 0), p_arg) == compute_(child(p_node, 1), p_arg));
}

// The four order comparisons are built from the variant's less-than alone; for 3 <= 3 the test 3 <
// 3 is false and the negation gives true. Operands of different types are ordered by their
// position in the variant's type list and do not throw.
colour_value ColExprEvaluator::op_LEQ(const RFDAGS& p_node, const FunctionArgument* p_arg) const {
  const colour_value l_left = compute_(child(p_node, 0), p_arg);
  return !(compute_(child(p_node, 1), p_arg) < l_left);
}

colour_value ColExprEvaluator::op_GEQ(const RFDAGS& p_node, const FunctionArgument* p_arg) const {
  const colour_value l_left = compute_(child(p_node, 0), p_arg);
  return !(l_left < compute_(child(p_node, 1), p_arg));
}

// The left operand is stored first, which fixes the order of evaluation: if both operands would
// throw, the left one's exception is seen.
colour_value ColExprEvaluator::op_LESS(const RFDAGS& p_node, const FunctionArgument* p_arg) const {
  const colour_value l_left = compute_(child(p_node, 0), p_arg);
  return l_left < compute_(child(p_node, 1), p_arg);
}

colour_value ColExprEvaluator::op_GREAT(const RFDAGS& p_node, const FunctionArgument* p_arg) const {
  const colour_value l_left = compute_(child(p_node, 0), p_arg);
  return compute_(child(p_node, 1), p_arg) < l_left;
}

colour_value ColExprEvaluator::op_NOT(const RFDAGS& p_node, const FunctionArgument* p_arg) const {
  return !boolOf(p_node, 0, p_arg);
}

colour_value ColExprEvaluator::op_AND(const RFDAGS& p_node, const FunctionArgument* p_arg) const {
  return logical(p_node, p_arg, [](bool l_a, bool l_b) { return l_a && l_b; });
}

colour_value ColExprEvaluator::op_OR(const RFDAGS& p_node, const FunctionArgument* p_arg) const {
  return logical(p_node, p_arg, [](bool l_a, bool l_b) { return l_a || l_b; });
}

colour_value ColExprEvaluator::op_XOR(const RFDAGS& p_node, const FunctionArgument* p_arg) const {
  return logical(p_node, p_arg, [](bool l_a, bool l_b) { return l_a != l_b; });
}

// Implication from left to right: false just when the left operand is true and the right one
// false.
colour_value ColExprEvaluator::op_IF(const RFDAGS& p_node, const FunctionArgument* p_arg) const {
  return logical(p_node, p_arg, [](bool l_a, bool l_b) { return !l_a || l_b; });
}

// Implication in the reverse direction: false just when the left operand is false and the right
// one true.
colour_value ColExprEvaluator::op_IFB(const RFDAGS& p_node, const FunctionArgument* p_arg) const {
  return logical(p_node, p_arg, [](bool l_a, bool l_b) { return l_a || !l_b; });
}

// True when both operands agree, the opposite of op_XOR.
colour_value ColExprEvaluator::op_IFF(const RFDAGS& p_node, const FunctionArgument* p_arg) const {
  return logical(p_node, p_arg, [](bool l_a, bool l_b) { return l_a == l_b; });
}

// Works on numbers and strings alike through the variant's less-than. The first operand is fetched
// through child, so a node without operands throws.
colour_value ColExprEvaluator::op_MIN(const RFDAGS& p_node, const FunctionArgument* p_arg) const {
  colour_value l_min = compute_(child(p_node, 0), p_arg);
  for (size_t l_i = 1; l_i < p_node.children.size(); ++l_i) {
    colour_value l_value = compute_(p_node.children[l_i], p_arg);
    // The strict comparison keeps the earlier of two equal operands.
    if (l_value < l_min) l_min = std::move(l_value);
  }
  return l_min;
}

colour_value ColExprEvaluator::op_MAX(const RFDAGS& p_node, const FunctionArgument* p_arg) const {
  colour_value l_max = compute_(child(p_node, 0), p_arg);
  for (size_t l_i = 1; l_i < p_node.children.size(); ++l_i) {
    colour_value l_value = compute_(p_node.children[l_i], p_arg);
    if (l_max < l_value) l_max = std::move(l_value);
  }
  return l_max;
}

// The id comes from this node, not from the operand, so the operand may be a compound expression.
// The type of its value then decides which of the two set tables the visitor uses. An unset id of
// -1 becomes a huge unsigned number, for which the visitor finds no set.
colour_value ColExprEvaluator::op_PRED(const RFDAGS& p_node, const FunctionArgument* p_arg) const {
  const colour_value l_value = compute_(child(p_node, 0), p_arg);
  return boost::apply_visitor(op_PRED_visitor(m_intSets, m_stringSets, static_cast<unsigned>(p_node.id)), l_value);
}

colour_value ColExprEvaluator::op_SUCC(const RFDAGS& p_node, const FunctionArgument* p_arg) const {
  const colour_value l_value = compute_(child(p_node, 0), p_arg);
  return boost::apply_visitor(op_SUCC_visitor(m_intSets, m_stringSets, static_cast<unsigned>(p_node.id)), l_value);
}

// Positions count from 0: "hello" with position 1 and length 3 gives "ell". A position equal to
// the text's length gives an empty string; a larger one throws std::out_of_range.
colour_value ColExprEvaluator::op_SUBSTR(const RFDAGS& p_node, const FunctionArgument* p_arg) const {
  const std::string l_text = stringOf(p_node, 0, p_arg);
  // Negative numbers become huge sizes: a length takes the rest, a position fails.
  const size_t l_position = static_cast<size_t>(static_cast<int64_t>(intOf(p_node, 1, p_arg)));
  const size_t l_length = static_cast<size_t>(static_cast<int64_t>(intOf(p_node, 2, p_arg)));
  return l_text.substr(l_position, l_length);
}

// Numbers are not turned into text; a non-string operand throws boost::bad_get.
colour_value ColExprEvaluator::op_CONCAT(const RFDAGS& p_node, const FunctionArgument* p_arg) const {
  return stringOf(p_node, 0, p_arg) + stringOf(p_node, 1, p_arg);
}

// Counts bytes, so a character that UTF-8 encodes in two bytes counts twice.
colour_value ColExprEvaluator::op_LENGTH(const RFDAGS& p_node, const FunctionArgument* p_arg) const {
  return static_cast<int>(stringOf(p_node, 0, p_arg).size());
}

template <bool Forward>
colour_value colour_step_visitor<Forward>::operator()(int p_value) const {
  // at throws std::out_of_range when the id has no integer set, for instance when a number is
  // stepped in the set of a string variable.
  const ds::IntSet& l_set = *intSets.at(id);
  return Forward ? l_set.succ(p_value) : l_set.pred(p_value);
}

template <bool Forward>
colour_value colour_step_visitor<Forward>::operator()(const std::string& p_value) const {
  // The same lookup for strings; what happens at the ends of the order is decided by the set's
  // succ and pred.
  const ds::StringSet& l_set = *stringSets.at(id);
  return Forward ? l_set.succ(p_value) : l_set.pred(p_value);
}

// The member templates are defined in this source file, so both directions are instantiated here
// for code that sees just their declarations.
template class colour_step_visitor<false>;
template class colour_step_visitor<true>;

}  // namespace functions
}  // namespace zelkmc
