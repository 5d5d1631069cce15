/*
 * Turns a sequence of parse events into one expression tree by postfix reduction: leaves are
 * pushed first, then an operation pops its operands and pushes the combined node. Operations with
 * a variable number of operands read that number from the parameter counter, so it must be set
 * beforehand; building the node clears it. A node is stored with the depth of its tree, which push
 * checks against a limit. Names are looked up in the registry, where constants and template bodies
 * can replace them, and getFunction finally takes the topmost node off the stack.
 */
#include "zelk/functions/builder/SIMFunctionBuilder.h"

#include <algorithm>
#include <memory>

#include <boost/regex.hpp>

#include "zelk/functions/FunctionExceptions.h"
#include "zelk/functions/FunctionRegistry.h"
#include "zelk/functions/repr/RfdagsUtil.h"
#include "zelk/functions/repr/SimulatorFunction.h"

namespace zelkmc {
namespace functions {

AbstractFunctionBuilder::~AbstractFunctionBuilder() = default;

namespace {

// Used as the operation's text in exceptions, because no node exists yet to print.
const char* const kUnderBuild = "<under build>";

struct reduceOnly {
  void operator()(RFDAGS&) {}
};

// A null pointer ends in the same exception as a function of another class.
const SimulatorFunction& simulatorFunction(const Function* p_function) {
  auto* l_function = dynamic_cast<const SimulatorFunction*>(p_function);
  if (!l_function) throw InvalidPointerException(ZELK_FILELINE);
  return *l_function;
}

}  // namespace

SIMFunctionBuilder::SIMFunctionBuilder(FunctionRegistry& p_registry) : m_registry(p_registry) {}

SIMFunctionBuilder::~SIMFunctionBuilder() = default;

// pop reads the same insertion flag, so switching it while nodes are waiting would make pop take
// them from the opposite end.
void SIMFunctionBuilder::push(RFDAGS&& p_node, unsigned p_depth) {
  // Destroying a nested tree recurses once per level, so the limit bounds the call stack. A throw
  // here leaves the stack as it was.
  if (p_depth > kMaxTreeDepth)
    throw ParseException(ZELK_FILELINE, "rate function nested deeper than " + std::to_string(kMaxTreeDepth) + " levels",
                         0);
  if (m_bInsertAtFront)
    m_stack.emplace_front(std::move(p_node), p_depth);
  else
    m_stack.emplace_back(std::move(p_node), p_depth);
}

SIMFunctionBuilder::Item SIMFunctionBuilder::pop() {
  Item l_item;
  if (m_bInsertAtFront) {
    l_item = std::move(m_stack.front());
    m_stack.pop_front();
  } else {
    l_item = std::move(m_stack.back());
    m_stack.pop_back();
  }
  return l_item;
}

// Returns the greatest depth among the operands, 0 when there are none; the caller adds 1 for the
// new node.
unsigned SIMFunctionBuilder::takeOperands(RFDAGS& p_node, unsigned p_n) {
  p_node.children.resize(p_n);
  unsigned l_depth = 0;
  // The topmost node is the last operand, so filling runs backwards: for 7 - 2 the first pop
  // yields 2 for index 1, the second 7 for index 0.
  for (unsigned i = p_n; i-- > 0;) {
    Item l_item = pop();
    p_node.children[i] = std::move(l_item.first);
    l_depth = std::max(l_depth, l_item.second);
  }
  return l_depth;
}

// Runs before anything is popped, so a shortage of operands leaves the stack intact.
void SIMFunctionBuilder::checkArgumentNumber(Symbol::TType p_symbol, unsigned p_n) const {
  if (m_stack.size() < p_n) throw InvalidArgumentNumberException(ZELK_FILELINE, p_symbol, int(m_stack.size()), int(p_n));
}

void SIMFunctionBuilder::createNaryOperation(Symbol::TType p_symbol, unsigned p_n) {
  // A count definition also takes its variable's node.
  checkArgumentNumber(p_symbol, p_symbol == Symbol::VARDEF ? p_n + 1 : p_n);
  RFDAGS l_node(p_symbol);
  // The variable's node lies on top of the operands and must come off first; only its name is
  // kept.
  if (p_symbol == Symbol::VARDEF) l_node.name = pop().first.name;
  unsigned l_depth = takeOperands(l_node, p_n);
  resetParam();
  push(std::move(l_node), l_depth + 1);
}

void SIMFunctionBuilder::createLookupOperator(unsigned p_n) {
  checkArgumentNumber(Symbol::LOOKUP, p_n);
  RFDAGS l_node(Symbol::LOOKUP);
  unsigned l_depth = takeOperands(l_node, p_n);
  // Identifiers at even positions become tables: with four operands, indices 0 and 2 are retagged
  // while 1 and 3 stay as pushed.
  for (size_t i = 0; i < l_node.children.size(); i += 2)
    if (l_node.children[i].symbol == Symbol::IDENT) l_node.children[i].symbol = Symbol::TABLE;
  resetParam();
  push(std::move(l_node), l_depth + 1);
}

// The kind is recorded before building, so lastSymbol reports it even when the build throws.
void SIMFunctionBuilder::createOperation(Symbol::TType p_symbol) {
  m_lastSymbol = p_symbol;
  switch (p_symbol) {
    case Symbol::FUNCTION:
    case Symbol::PROD:
    case Symbol::SUM:
    case Symbol::MIN:
    case Symbol::MAX:
    case Symbol::HASH:
    case Symbol::MOVE2DGRID:
    case Symbol::COUNTXY:
    case Symbol::VARDEF:
    case Symbol::COUNT:
    case Symbol::EQS: createNaryOperation(p_symbol, nrParam()); return;
    case Symbol::LOOKUP: createLookupOperator(nrParam()); return;
    // From here on the number of operands is fixed; the counter's value is ignored but still
    // cleared.
    case Symbol::ADD:
    case Symbol::MUL:
    case Symbol::DIV:
    case Symbol::MOD:
    case Symbol::MINUS:
    case Symbol::BINOMIAL:
    case Symbol::POW:
    case Symbol::EQ:
    case Symbol::AND:
    case Symbol::OR:
    case Symbol::CONCAT:
    case Symbol::SUFFIX: createNaryOperation(p_symbol, 2); return;
    case Symbol::UMINUS:
    case Symbol::BIOMASS:
    case Symbol::LINLOG:
    case Symbol::NLINLOG:
    case Symbol::SQR:
    case Symbol::SQRT:
    case Symbol::SIN:
    case Symbol::ASIN:
    case Symbol::ABS:
    case Symbol::CEIL:
    case Symbol::FLOOR:
    case Symbol::EXP:
    case Symbol::COS:
    case Symbol::ACOS:
    case Symbol::TAN:
    case Symbol::ATAN:
    case Symbol::LOG:
    case Symbol::LOG10:
    case Symbol::PRED:
    case Symbol::SUCC:
    case Symbol::LENGTH:
    case Symbol::DERIVATIVE:
    case Symbol::DERIVATIVE2: createNaryOperation(p_symbol, 1); return;
    case Symbol::SUBSTR:
    case Symbol::SCHEDULED: createNaryOperation(p_symbol, 3); return;
    default: throw ForbiddenOperationException(ZELK_FILELINE, p_symbol, kUnderBuild);
  }
}

// A leaf has depth 1, so 7 - 2 has depth 2.
void SIMFunctionBuilder::processReal(double p_value) { push(RFDAGS(Symbol::VALUE, p_value), 1); }
void SIMFunctionBuilder::processInteger(int p_value) { push(RFDAGS(Symbol::VALUE, p_value), 1); }
void SIMFunctionBuilder::processUnsigned(unsigned p_value) { push(RFDAGS(Symbol::VALUE, p_value), 1); }
void SIMFunctionBuilder::processEnum(int p_index) { push(RFDAGS(Symbol::ENUM, p_index), 1); }
void SIMFunctionBuilder::processString(const std::string& p_text) { push(RFDAGS(Symbol::STRING, 0.0, p_text), 1); }

void SIMFunctionBuilder::processRegex(const std::string& p_pattern) {
  evaluateRegex(p_pattern);
  push(RFDAGS(Symbol::REGEX, 0.0, p_pattern), 1);
}

void SIMFunctionBuilder::evaluateRegex(const std::string& p_pattern) { boost::regex l_check(p_pattern); }

// A ready-made tree comes without a recorded depth, so it is measured here before the copy is
// pushed.
void SIMFunctionBuilder::addNode(const RFDAGS& p_node) {
  unsigned l_depth = treeDepth(p_node, kMaxTreeDepth);
  push(RFDAGS(p_node), l_depth);
}

// Follows registered aliases to a constant if there is one: with a registered as the variable b
// and b as the constant 3, processing a pushes 3.
void SIMFunctionBuilder::processVariable(const std::string& p_name) {
  if (m_bInstantiateTemplates) {
    std::vector<std::string> l_chain;
    std::string l_current = p_name;
    while (const FunctionRegistryEntry* l_entry = m_registry.lookUpFunction(l_current)) {
      const Function* l_function = l_entry->getFunction();
      if (!l_function) break;
      if (l_function->isVariable()) {
        // Aliases that lead back to a name already passed would be followed for ever.
        l_chain.push_back(l_current);
        l_current = l_function->getVarName();
        // With a registered as b and b as a, the chain grows to a, b, a and goes into the
        // exception in that order.
        if (std::find(l_chain.begin(), l_chain.end(), l_current) != l_chain.end()) {
          l_chain.push_back(l_current);
          throw CyclicTemplateException(ZELK_FILELINE, l_chain);
        }
        continue;
      }
      if (l_function->isValue()) {
        push(RFDAGS(Symbol::VALUE, l_function->getValue()), 1);
        return;
      }
      processFunctionTemplate(p_name);
      return;
    }
  }
  // Reached when expansion is off or the lookup gave neither a constant nor a template, so a
  // registered constant called time takes precedence over the time node.
  if (p_name == "time")
    push(RFDAGS(Symbol::TIME), 1);
  else
    push(RFDAGS(Symbol::IDENT, 0.0, p_name), 1);
}

void SIMFunctionBuilder::processFunctionTemplate(const std::string& p_name) {
  const FunctionRegistryEntry* l_entry = m_registry.lookUpFunction(p_name);
  if (!l_entry || !l_entry->getFunction() || !m_bInstantiateTemplates) {
    // Without a usable entry the call stays symbolic: the arguments go into a FUNCTION node, which
    // is named afterwards at the end where push has just put it.
    createNaryOperation(Symbol::FUNCTION, nrParam());
    (m_bInsertAtFront ? m_stack.front() : m_stack.back()).first.name = p_name;
    return;
  }
  const std::vector<std::string>& l_parameters = l_entry->getParameters();
  if (nrParam() != l_parameters.size()) throw InstantiationException(ZELK_FILELINE, p_name, nrParam(), *l_entry);
  checkArgumentNumber(Symbol::FUNCTION, nrParam());
  // Works on a copy, so the registered body stays unchanged for later calls.
  RFDAGS l_body(simulatorFunction(l_entry->getFunction()).tree());
  std::vector<RFDAGS> l_arguments(l_parameters.size());
  reduceOnly l_noAction;
  visitor<reduceOnly> l_reduceAll(l_noAction);
  for (size_t i = l_parameters.size(); i-- > 0;) {
    l_arguments[i] = pop().first;
    l_reduceAll(l_arguments[i]);
  }
  replaceParameters(l_body, l_parameters, l_arguments);
  resetParam();
  // Substitution can deepen the tree, so its depth is measured again: an argument of depth 3
  // placed at a leaf on level 2 gives depth 4.
  unsigned l_depth = treeDepth(l_body, kMaxTreeDepth);
  push(std::move(l_body), l_depth);
}

void SIMFunctionBuilder::registerFunctionTemplate(Function* p_signature, Function* p_body, bool p_bReplace) {
  // Ownership is taken before the first check, so the early return and the throws delete both
  // functions.
  std::unique_ptr<Function> l_signature(p_signature);
  std::unique_ptr<Function> l_body(p_body);
  const RFDAGS& l_tree = simulatorFunction(l_signature.get()).tree();
  // Without replacement an existing entry wins silently.
  if (!p_bReplace && m_registry.lookUpFunction(l_tree.name)) return;
  if (l_tree.symbol != Symbol::FUNCTION && l_tree.symbol != Symbol::IDENT)
    throw InvalidFunctionNameException(ZELK_FILELINE, l_tree.toString());
  std::vector<std::string> l_names;
  for (size_t i = 0; i < l_tree.children.size(); ++i) {
    const RFDAGS& l_child = l_tree.children[i];
    if (l_child.symbol != Symbol::IDENT) {
      l_names.push_back(l_child.toString());
      throw InvalidParameterListException(ZELK_FILELINE, l_names, unsigned(i));
    }
    l_names.push_back(l_child.name);
  }
  // Called for its type check alone, while the body is still owned here; a body of another class
  // must not reach the registry.
  simulatorFunction(l_body.get());
  m_registry.registerFunction(l_tree.name, l_body.release(), l_names);
}

// Removes the node it returns; nodes beneath it stay for a later call.
Function* SIMFunctionBuilder::getFunction() {
  if (m_stack.empty()) throw ParseException(ZELK_FILELINE, "empty function", 0);
  return new SimulatorFunction(pop().first);
}

Function* SIMFunctionBuilder::createConstantFunction(double p_value) { return new SimulatorFunction(p_value); }

Function* SIMFunctionBuilder::createImmediateFunction(double p_value) { return createConstantFunction(p_value); }

// Unlike processVariable, this consults neither the registry nor the stack, and it ignores the
// flag.
Function* SIMFunctionBuilder::createVariable(const std::string& p_name, bool) {
  return new SimulatorFunction(RFDAGS(Symbol::IDENT, 0.0, p_name));
}

Function* SIMFunctionBuilder::composeFunctions(std::vector<Function*>&, Symbol::TType) {
  throw exc::Exc(ZELK_FILELINE, "SIMFunctionBuilder::composeFunctions\n");
}

// The insertion end and the expansion switch keep their settings. The code -2 lies outside the
// enumeration and means that no operation has been built yet.
void SIMFunctionBuilder::reset() {
  m_stack.clear();
  m_lastSymbol = static_cast<Symbol::TType>(-2);
  resetParam();
}

}  // namespace functions
}  // namespace zelkmc
