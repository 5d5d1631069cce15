/*
 * Rewrites an expression tree from the leaves up, turning the parts that can be computed into
 * constants. pre_order gives leaves and names their result at once; an operator's node is rebuilt
 * by put from its evaluated operands and then computed by finish, which needs those operands to be
 * in place. Predecessors and successors are the exception: pre_order computes them from the
 * original subtree, and the two depth counters make the nodes below them ignored until the
 * matching post_order.
 */
#include "zelk/colexpr/NodeGenerator.h"

#include <memory>
#include <sstream>

#include "zelk/auxi/Log.h"
#include "zelk/colexpr/ValueEvaluators.h"
#include "zelk/functions/Function.h"
#include "zelk/functions/FunctionArgument.h"
#include "zelk/functions/FunctionRegistry.h"
#include "zelk/functions/builder/SIMFunctionBuilder.h"
#include "zelk/functions/parser/FunctionParser.h"
#include "zelk/misc/Exception.h"

namespace zelkmc {
namespace colexpr {

namespace {

colexpr_node integerConstant(int p_value, const std::string& p_name = std::string()) {
  colexpr_node l_node(Symbol::INTEGER);
  l_node.value = p_value;
  l_node.text = p_name;
  return l_node;
}

colexpr_node stringConstant(const std::string& p_value) {
  colexpr_node l_node(Symbol::STRING);
  l_node.value = p_value;
  return l_node;
}

// The value of a call of a rate function, as the rate-function parser reads the call's text.
int computeCall(const colexpr_node& p_call) {
  functions::FunctionRegistry l_registry;
  functions::SIMFunctionBuilder l_builder(l_registry);
  functions::BisonFunctionParser l_parser(l_builder);
  // The operands were evaluated before finish gets here, so the text to parse already holds
  // values, such as f(1,2), where variables could be resolved.
  std::unique_ptr<functions::Function> l_function(functions::parseFunctionString(l_parser, p_call.toString()));
  if (!l_function) throw exc::Exc(ZELK_FILELINE, "no function in " + p_call.toString() + "\n");
  std::unique_ptr<functions::FunctionArgument> l_arg(l_function->createFunctionArgument());
  const double l_value = l_function->compute(l_arg.get(), 0);
  int32_t l_result = 0;
  // The negated form refuses NaN too, since both comparisons are false for it. The bounds leave
  // room for a fraction: 2147483647.9 passes and truncates to 2147483647.
  if (!(l_value > -2147483649.0 && l_value < 2147483648.0))
    throw exc::Exc(ZELK_FILELINE, "value out of the integer range in " + p_call.toString() + "\n");
  l_result = static_cast<int32_t>(l_value);
  return l_result;
}

// The operators the integer evaluator computes.
bool isArithmetic(Symbol::TType p_symbol) {
  switch (p_symbol) {
    case Symbol::PLUS:
    case Symbol::TIMES:
    case Symbol::PROD:
    case Symbol::SUM:
    case Symbol::DIVIDE:
    case Symbol::MODULO:
    case Symbol::POWER:
    case Symbol::MINUS:
      return true;
    default:
      return false;
  }
}

bool takesSeveralOperands(Symbol::TType p_symbol) {
  switch (p_symbol) {
    case Symbol::COLORSET_DEFINITION:
    case Symbol::TUPLE:
    case Symbol::FUNCTION_CALL:
    case Symbol::SUBSTR:
    case Symbol::CONCAT:
    case Symbol::LENGTH:
      return true;
    default:
      return isArithmetic(p_symbol);
  }
}

}  // namespace

void colexpr_node_result::put(colexpr_node_result&& p_child) {
  if (ignored) return;
  if (!hasValue) {
    // Starting afresh drops the unevaluated children that pre_order copied along with a call or
    // set definition. For x + 1 with x = 2, the first put builds PLUS over 2, the second appends
    // 1, and finish turns the node into 3.
    colexpr_node l_fresh(symbol);
    l_fresh.text = node.text;
    l_fresh.children.push_back(std::move(p_child.node));
    node = std::move(l_fresh);
    hasValue = true;
    return;
  }
  if (takesSeveralOperands(symbol)) {
    if (aux::loglevel() > 3) {
      aux::logIt l_log(aux::logDebug, true);
      l_log << "colexpr_node_result::put " << symbol << " : " << p_child.symbol << " = " << p_child.node;
    }
    node.children.push_back(std::move(p_child.node));
  } else if (symbol != Symbol::PRED && symbol != Symbol::SUCC) {
    std::ostringstream l_msg;
    l_msg << "illegal operator in colexpr_node_result::put <" << symbol << ">\n";
    throw exc::Exc(ZELK_FILELINE, l_msg.str());
  }
}

void colexpr_node_result::finish(const colexpr_node_result&) {
  if (ignored) return;
  if (aux::loglevel() > 3) {
    aux::logIt l_log(aux::logDebug, true);
    l_log << "colexpr_node_result::finish: " << symbol << " : " << node.symbol << " = " << node;
  }
  if (isArithmetic(symbol)) {
    // Operands the environment cannot resolve keep the operator symbolic; a division by zero
    // is an error, not a colour.
    try {
      // The node is replaced only if the evaluation succeeds, so a throw leaves the operands as
      // they were. The new constant has no name: red + 1 with red = 1 becomes a plain 2.
      node = integerConstant(evaluate<col_expr_int_generator>(node, env).value);
    } catch (const exc::ZeroDivisionExc&) {
      throw;
    } catch (...) {
      // Whatever the evaluator throws for an operand it cannot resolve here (a variable this
      // binding leaves open) is no fault: the operator stays symbolic and is evaluated once the
      // operand is known, so there is nothing to report.
    }
    return;
  }
  // Unlike arithmetic, these operations do not stay symbolic when an operand fails to evaluate:
  // the exception leaves finish.
  switch (symbol) {
    case Symbol::FUNCTION_CALL:
      node = integerConstant(computeCall(node));
      break;
    case Symbol::SUBSTR: {
      if (node.children.size() < 3) throw exc::Exc(ZELK_FILELINE, "SUBSTR needs three operands\n");
      const std::string l_text = evaluate<col_expr_string_generator>(node.children[0], env).value;
      // Negative numbers become huge sizes: a length reaches to the end, a start fails.
      const size_t l_start = static_cast<size_t>(evaluate<col_expr_int_generator>(node.children[1], env).value);
      const size_t l_length = static_cast<size_t>(evaluate<col_expr_int_generator>(node.children[2], env).value);
      // The length is cut at the end of the text: "abcd" from 1 with length 2 gives "bc", from 4
      // an empty string, and from 5 std::out_of_range.
      node = stringConstant(l_text.substr(l_start, l_length));
      break;
    }
    case Symbol::CONCAT:
      node = stringConstant(evaluate<col_expr_string_generator>(node, env).value);
      break;
    case Symbol::LENGTH:
      if (node.children.empty()) throw exc::Exc(ZELK_FILELINE, "LENGTH needs an operand\n");
      node = integerConstant(static_cast<int>(evaluate<col_expr_string_generator>(node.children[0], env).value.size()));
      break;
    default:
      break;
  }
}

colexpr_node_result colexpr_node_generator::pre_order(const colexpr_node& p_node) {
  colexpr_node_result l_result(p_node.symbol, env);
  // Counted before the early return because post_order counts down for ignored nodes too. The
  // outermost node has depth 1, which leaves 0 free to mean that nothing is being skipped.
  ++m_depth;
  if (m_wholeFrom > 0) {
    l_result.ignored = true;
    return l_result;
  }
  switch (p_node.symbol) {
    case Symbol::INTEGER:
    case Symbol::DOUBLE:
    case Symbol::COLORSET_DEFINITION:
    case Symbol::FUNCTION_CALL:
    case Symbol::ALL:
    case Symbol::AUTO:
    case Symbol::STRING:
    case Symbol::DOT_VALUE:
    case Symbol::TRUE_VALUE:
    case Symbol::FALSE_VALUE:
      l_result.node = p_node;
      break;
    case Symbol::PRED:
    case Symbol::SUCC:
      try {
        const int_result l_value = evaluate<col_expr_int_generator>(p_node, env);
        l_result.node = integerConstant(l_value.value, l_value.domain[l_value.value]);
      } catch (...) {
        // Not a colour of an integer set: the string evaluation below says what is wrong, if
        // anything is.
        l_result.node = stringConstant(evaluate<col_expr_string_generator>(p_node, env).value);
      }
      // Makes put discard the ignored operands; otherwise the first of them would replace the
      // constant just computed.
      l_result.hasValue = true;
      m_wholeFrom = m_depth;
      break;
    case Symbol::IDENT: {
      const std::string& l_name = p_node.text;
      functions::FunctionRegistryEntry* l_entry = env.functionRegistry.lookUpFunction(l_name);
      functions::Function* l_function = l_entry ? l_entry->getFunction() : nullptr;
      // An enum value is replaced in any case, another registered constant only under
      // resolveConstants. If neither applies, a variable of the same name is tried, and a name
      // that is no variable stays an identifier.
      if (l_function && (env.resolveConstants || l_function->getType() == functions::Symbol::ENUM)) {
        int32_t l_value = 0;
        computeConstant(env, l_name, l_value);
        l_result.node = integerConstant(l_value, l_function->getType() == functions::Symbol::ENUM ? l_name : std::string());
      } else if (env.isIntVariable(l_name)) {
        const int l_value = env.getIntVarValue(l_name);
        l_result.node = integerConstant(l_value, env.getIntVarColorset(l_name)[l_value]);
      } else if (env.isStringVariable(l_name)) {
        l_result.node = stringConstant(env.getStringVarValue(l_name));
      } else {
        l_result.node = p_node;
      }
      break;
    }
    default:
      break;
  }
  return l_result;
}

colexpr_node_result colexpr_node_generator::post_order(const colexpr_node& p_node) {
  // Has to be tested before the count goes down. A successor at depth 2 sets m_wholeFrom to 2, its
  // operand at depth 3 leaves that alone, and the successor's own post_order clears it.
  if (m_wholeFrom == m_depth) m_wholeFrom = 0;
  --m_depth;
  return colexpr_node_result(p_node.symbol, env);
}

colexpr_node evaluateNode(const colexpr_node& p_node, const environment& p_env) {
  return evaluate<colexpr_node_generator>(p_node, p_env).node;
}

}  // namespace colexpr
}  // namespace zelkmc
