/*
 * Computes expressions as integers, integer sets, strings or string sets, with one generator and
 * one result type for each. pre_order gives leaves their value, and put then folds the operands
 * into the operator's result. The first operand simply becomes the value and the operator applies
 * from the second on, so a MINUS over 10, 3 and 2 gives 5. Predecessor and successor are marked in
 * pre_order as already having a value, so that their single operand reaches the operator. Names
 * are looked up in the function registry before the variables.
 */
#include "zelk/colexpr/ValueEvaluators.h"

#include <cmath>
#include <limits>
#include <memory>
#include <sstream>

#include "zelk/auxi/Convert.h"
#include "zelk/functions/Function.h"
#include "zelk/functions/FunctionArgument.h"
#include "zelk/misc/Exception.h"

namespace zelkmc {
namespace colexpr {

namespace {

// A real result as a 32-bit integer, truncated toward zero; values no int can hold are refused
// instead of wrapping into an arbitrary colour.
int32_t truncated(double p_value, const char* p_where) {
  // NaN fails both comparisons and is refused as well. The open bounds admit values that truncate
  // into range: 2147483647.9 passes, 2147483648.0 does not.
  if (!(p_value > static_cast<double>(std::numeric_limits<int32_t>::min()) - 1.0 &&
        p_value < static_cast<double>(std::numeric_limits<int32_t>::max()) + 1.0))
    throw exc::Exc(ZELK_FILELINE, std::string("value out of the integer range in ") + p_where + "\n");
  return static_cast<int32_t>(p_value);
}

// Keeps the low 32 bits, so 2147483647 + 1 becomes -2147483648.
int32_t wrapped(int64_t p_value) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(p_value))); }

// boost::get throws boost::bad_get when the node holds another type, so TRUE_VALUE and FALSE_VALUE
// nodes must carry an int too.
int literalInt(const colexpr_node& p_node) { return boost::get<int>(p_node.value); }
const std::string& literalString(const colexpr_node& p_node) { return boost::get<std::string>(p_node.value); }

// Union, intersection or difference by the operator; false for any other operator.
template <class Set>
bool combineSets(Set& p_set, const Set& p_other, Symbol::TType p_symbol) {
  switch (p_symbol) {
    case Symbol::COLORSET_DEFINITION:
    case Symbol::PLUS:
    case Symbol::UNION:
      p_set += p_other;
      return true;
    case Symbol::TIMES:
    case Symbol::INTERSECTION:
      p_set *= p_other;
      return true;
    case Symbol::MINUS:
    case Symbol::DIFFERENCE:
      p_set -= p_other;
      return true;
    default:
      return false;
  }
}

}  // namespace

// Returns false and leaves p_value untouched when no function is registered under the name, which
// lets callers go on to the variables. Otherwise the result is truncated, 2.9 giving 2, or refused
// with an exception if no int can hold it.
bool computeConstant(const environment& p_env, const std::string& p_name, int32_t& p_value) {
  functions::FunctionRegistryEntry* l_entry = p_env.functionRegistry.lookUpFunction(p_name);
  if (!l_entry || !l_entry->getFunction()) return false;
  std::unique_ptr<functions::FunctionArgument> l_arg(l_entry->getFunction()->createFunctionArgument());
  p_value = truncated(l_entry->getFunction()->compute(l_arg.get(), 0), "a constant");
  return true;
}

void intset_result::put(const intset_result& p_child) {
  if (!hasValue) {
    set = p_child.set;
    hasValue = true;
  } else if (!combineSets(set, p_child.set, symbol == Symbol::SUBRANGE ? Symbol::UNION : symbol)) {
    throw exc::Exc(ZELK_FILELINE, "illegal operator in intset_result::put");
  }
}

// For 2..5, put has united the bounds into {2,5}, and the smallest and largest members now span
// {2,3,4,5}. The order of the bounds does not matter: 5..2 gives the same set.
void intset_result::finish(const intset_result&) {
  if (symbol != Symbol::SUBRANGE) return;
  if (set.empty()) throw exc::Exc(ZELK_FILELINE, "empty bound of a subrange\n");
  ds::IntSet l_range;
  l_range.insert(set.min(), set.max());
  // The range replaces the whole set, so the cyclic flag has to be carried over explicitly.
  l_range.setCyclic(set.isCyclic());
  set = l_range;
}

intset_result col_expr_intset_generator::pre_order(const colexpr_node& p_node) {
  intset_result l_result(p_node.symbol);
  switch (p_node.symbol) {
    case Symbol::TRUE_VALUE:
    case Symbol::FALSE_VALUE: {
      const int l_value = literalInt(p_node);
      l_result.set.insert(l_value);
      l_result.set.addEnum(l_value, p_node.toString());
      break;
    }
    case Symbol::INTEGER:
      l_result.set.insert(literalInt(p_node));
      break;
    case Symbol::IDENT: {
      int32_t l_value = 0;
      // The first match wins: a constant, then the current value of a variable, and last the
      // colour set of that name.
      if (computeConstant(env, p_node.text, l_value))
        l_result.set.insert(l_value);
      else if (env.isIntVariable(p_node.text))
        l_result.set.insert(env.getIntVarValue(p_node.text));
      else
        l_result.set = env.getIntColorset(p_node.text);
      break;
    }
    default:
      break;
  }
  return l_result;
}

std::string int_result::toString() const { return aux::toString(static_cast<int>(value)); }

void int_result::put(const int_result& p_child) {
  if (!hasValue) {
    value = p_child.value;
    domain = p_child.domain;
    hasValue = true;
    return;
  }
  // In 64 bits the sums, differences, products and quotients of 32-bit operands cannot overflow;
  // only the narrowing wraps. This covers -2147483648 / -1 too, which would overflow in 32 bits.
  const int64_t l_v = value;
  const int64_t l_c = p_child.value;
  switch (symbol) {
    case Symbol::PLUS:
      value = wrapped(l_v + l_c);
      break;
    case Symbol::TIMES:
      value = wrapped(l_v * l_c);
      break;
    case Symbol::DIVIDE:
      if (l_c == 0) throw exc::ZeroDivisionExc(ZELK_FILELINE, "");
      // Rounds toward zero, so -7 / 2 is -3; the remainder below takes the sign of the left
      // operand, so -7 % 3 is -1.
      value = wrapped(l_v / l_c);
      break;
    case Symbol::MODULO:
      if (l_c == 0) throw exc::ZeroDivisionExc(ZELK_FILELINE, "");
      value = wrapped(l_v % l_c);
      break;
    case Symbol::POWER:
      // A power that is too large is refused, not wrapped: 2^31 throws, while 2^-1 is 0.5 and
      // truncates to 0.
      value = truncated(std::pow(static_cast<double>(l_v), static_cast<double>(l_c)), "int_result::put");
      break;
    case Symbol::MINUS:
      value = wrapped(l_v - l_c);
      break;
    case Symbol::PRED:
      // The operand's domain is taken over before it is asked for the neighbour, and it stays in
      // the result so that a chain of predecessors and successors can go on using it.
      domain = p_child.domain;
      value = domain.pred(p_child.value);
      break;
    case Symbol::SUCC:
      domain = p_child.domain;
      value = domain.succ(p_child.value);
      break;
    // Reached only from the second operand on, so a kind without a case here passes a single
    // operand's value through.
    default:
      throw exc::Exc(ZELK_FILELINE, "illegal operator in int_result::put");
  }
}

int_result col_expr_int_generator::pre_order(const colexpr_node& p_node) {
  int_result l_result(p_node.symbol);
  switch (p_node.symbol) {
    case Symbol::INTEGER:
    case Symbol::TRUE_VALUE:
    case Symbol::FALSE_VALUE:
      l_result.value = literalInt(p_node);
      break;
    case Symbol::PRED:
    case Symbol::SUCC:
      l_result.hasValue = true;
      break;
    case Symbol::IDENT:
      // A variable brings its colour set along as the domain for PRED and SUCC; a constant sets
      // only the value.
      if (!computeConstant(env, p_node.text, l_result.value)) {
        l_result.value = env.getIntVarValue(p_node.text);
        l_result.domain = env.getIntColorset(env.getVarColorsetName(p_node.text));
      }
      break;
    default:
      break;
  }
  return l_result;
}

// There is no special case for SUBRANGE as in intset_result, so its second operand throws.
void stringset_result::put(const stringset_result& p_child) {
  if (!hasValue) {
    set = p_child.set;
    hasValue = true;
  } else if (!combineSets(set, p_child.set, symbol)) {
    throw exc::Exc(ZELK_FILELINE, "illegal operator in stringset_result::put");
  }
}

stringset_result col_expr_stringset_generator::pre_order(const colexpr_node& p_node) {
  stringset_result l_result(p_node.symbol);
  switch (p_node.symbol) {
    case Symbol::STRING:
      l_result.set = ds::StringSet(literalString(p_node));
      break;
    case Symbol::IDENT:
      // This test comes first, so a registered name is refused even if a string variable shares
      // it.
      if (env.functionRegistry.lookUpFunction(p_node.text))
        throw exc::Exc(ZELK_FILELINE, "string function not supported in col_expr_stringset_generator::pre_order");
      if (env.isStringVariable(p_node.text))
        l_result.set = ds::StringSet(env.getStringVarValue(p_node.text));
      else
        l_result.set = env.getStringColorset(p_node.text);
      break;
    default:
      break;
  }
  return l_result;
}

void string_result::put(const string_result& p_child) {
  if (!hasValue) {
    value = p_child.value;
    domain = p_child.domain;
    hasValue = true;
    return;
  }
  switch (symbol) {
    case Symbol::CONCAT:
      value += p_child.value;
      break;
    case Symbol::SUCC:
      domain = p_child.domain;
      value = domain.succ(p_child.value);
      break;
    case Symbol::PRED:
      domain = p_child.domain;
      value = domain.pred(p_child.value);
      break;
    default: {
      std::ostringstream l_msg;
      l_msg << "illegal operator in string_result::put <" << symbol << ">\n";
      throw exc::Exc(ZELK_FILELINE, l_msg.str());
    }
  }
}

string_result col_expr_string_generator::pre_order(const colexpr_node& p_node) {
  string_result l_result(p_node.symbol);
  switch (p_node.symbol) {
    case Symbol::PRED:
    case Symbol::SUCC:
      l_result.hasValue = true;
      break;
    case Symbol::IDENT:
      if (env.functionRegistry.lookUpFunction(p_node.text))
        throw exc::Exc(ZELK_FILELINE, "string function not supported in col_expr_string_generator::pre_order");
      l_result.value = env.getStringVarValue(p_node.text);
      // put asks this colour set for the neighbour of the value under PRED and SUCC; CONCAT makes
      // no use of it.
      l_result.domain = env.getStringColorset(env.getVarColorsetName(p_node.text));
      break;
    case Symbol::STRING:
      l_result.value = literalString(p_node);
      break;
    default:
      break;
  }
  return l_result;
}

}  // namespace colexpr
}  // namespace zelkmc
