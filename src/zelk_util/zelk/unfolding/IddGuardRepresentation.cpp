/*
 * Represents guards as interval decision diagrams, with one diagram variable per colour variable,
 * and enumerates the paths to the accepting terminal. A tree walk gathers each guard's arithmetic
 * as text and, at a comparison, parses both sides and computes the set of assignments that
 * satisfies it; logical operators combine such sets. The constructor intersects the guards, or
 * subtracts them under negation, starting from the variables' domains. next then moves a path
 * iterator one assignment on, and value reads a variable from the iterator's stack. Idd::init has
 * to come before any of this, and Idd::done after the last set is given up.
 */
#include "zelk/unfolding/IddGuardRepresentation.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "zelk/auxi/Convert.h"
#include "zelk/colexpr/ValueEvaluators.h"
#include "zelk/colexpr/VariableOrdering.h"
#include "zelk/unfolding/GuardNames.h"
#include "zelk/colexpr/Walkers.h"
#include "zelk/functions/Function.h"
#include "zelk/functions/FunctionArgument.h"
#include "zelk/functions/FunctionRegistry.h"
#include "zelk/functions/builder/SIMFunctionBuilder.h"
#include "zelk/functions/eval/ColExprEvaluator.h"
#include "zelk/functions/eval/ColourComparisons.h"
#include "zelk/functions/parser/FunctionParser.h"
#include "zelk/functions/repr/SimulatorFunction.h"
#include "zelk/idd/IddAbstract.h"
#include "zelk/misc/Exception.h"
#include "zelk/ulist/UList.h"

namespace zelkmc {
namespace unfolding {

using colexpr::colexpr_node;
using colexpr::Symbol;
using idd::Idd;

namespace {

// Relies on the order of the enumeration: each kind numbered from EQUAL to OR counts as
// truth-valued, so moving or inserting a symbol there changes which guards are accepted.
bool isTruthValued(Symbol::TType p_kind) {
  return (p_kind >= Symbol::EQUAL && p_kind <= Symbol::OR) || p_kind == Symbol::TRUE_VALUE ||
         p_kind == Symbol::FALSE_VALUE;
}

// The states whose variable lies in the set: a union of closed ranges.
Idd makeIdd(unsigned p_var, const ds::IntSet& p_set) {
  Idd l_result(Idd::ZERO);
  for (const auto& l_range : p_set.intervals()) {
    // Diagram values are unsigned, so a negative bound would wrap to a huge one in the casts
    // below.
    if (l_range.first < 0)
      throw exc::Exc(ZELK_FILELINE, "the diagram engine takes no negative colours; the set " + p_set.toString() +
                                        " has " + aux::toString(l_range.first));
    // For the intervals 1..3 and 7..7 this joins ">= 1 and <= 3" with ">= 7 and <= 7". An empty
    // set adds nothing and leaves ZERO.
    l_result = idd::unio(l_result, idd::intsec(Idd(Idd::GE, p_var, unsigned(l_range.first)),
                                               Idd(Idd::LE, p_var, unsigned(l_range.second))));
  }
  return l_result;
}

// The set of assignments under which the two texts (rate functions over colour variables)
// compare as the kind says; only the variables they name are restricted.
Idd comparisonSet(Symbol::TType p_kind, const std::string& p_left, const std::string& p_right,
                  const colexpr::environment& p_env) {
  functions::FunctionRegistry l_symbols;
  functions::SIMFunctionBuilder l_builder(l_symbols);
  functions::BisonFunctionParser l_parser(l_builder);
  std::unique_ptr<functions::Function> l_left(functions::parseFunctionString(l_parser, p_left));
  std::unique_ptr<functions::Function> l_right(functions::parseFunctionString(l_parser, p_right));
  auto* l_leftFn = dynamic_cast<functions::SimulatorFunction*>(l_left.get());
  auto* l_rightFn = dynamic_cast<functions::SimulatorFunction*>(l_right.get());
  if (!l_leftFn || !l_rightFn)
    throw exc::Exc(ZELK_FILELINE, "cannot read the comparison " + p_left + " " + kindText(p_kind) + " " + p_right);
  // Done before the variables are collected, so that names brought in by a substituted function
  // are checked and restricted as well.
  l_leftFn->substituteFunctions(p_env.functionRegistry);
  l_rightFn->substituteFunctions(p_env.functionRegistry);
  std::set<std::string> l_names;
  l_leftFn->getVariables(l_names);
  l_rightFn->getVariables(l_names);
  const std::map<std::string, unsigned> l_ids(p_env.variableIds.begin(), p_env.variableIds.end());
  for (const std::string& l_name : l_names) {
    // An unknown name passes the tree walk as plain text and is reported here; after this loop
    // every l_ids.at below finds its entry.
    if (!l_ids.count(l_name))
      throw exc::Exc(ZELK_FILELINE, "unknown name '" + l_name + "' in the guard comparison " + p_left + " " +
                                        kindText(p_kind) + " " + p_right + "\n");
  }
  l_leftFn->setVariableIds(l_ids, functions::convertOptions());
  l_rightFn->setVariableIds(l_ids, functions::convertOptions());
  functions::ColExprEvaluator l_leftEval(*l_leftFn), l_rightEval(*l_rightFn);
  l_leftEval.init(p_env);
  l_rightEval.init(p_env);
  std::unique_ptr<functions::FunctionArgument> l_leftArg(l_leftFn->createFunctionArgument());
  std::unique_ptr<functions::FunctionArgument> l_rightArg(l_rightFn->createFunctionArgument());

  // Starts from the domains of the named variables, so the comparison is worked out for values of
  // their colour sets only. Other variables stay free until the constructor's own domains bound
  // them.
  Idd d(Idd::ONE);
  for (const std::string& l_name : l_names) d = idd::intsec(d, variableDomain(l_ids.at(l_name), l_name, p_env));

  using functions::FunctionArgument;
  using Eval = functions::ColExprEvaluator;
  switch (p_kind) {
    case Symbol::EQUAL:
      return Idd::abstract<functions::EQ, Eval, FunctionArgument>(d, l_leftEval, *l_leftArg, l_rightEval, *l_rightArg);
    case Symbol::NOT_EQUAL:
      return Idd::abstract<functions::NE, Eval, FunctionArgument>(d, l_leftEval, *l_leftArg, l_rightEval, *l_rightArg);
    case Symbol::LESS_EQUAL:
      return Idd::abstract<functions::LE, Eval, FunctionArgument>(d, l_leftEval, *l_leftArg, l_rightEval, *l_rightArg);
    case Symbol::GREATER_EQUAL:
      return Idd::abstract<functions::GE, Eval, FunctionArgument>(d, l_leftEval, *l_leftArg, l_rightEval, *l_rightArg);
    case Symbol::LESS:
      return Idd::abstract<functions::L, Eval, FunctionArgument>(d, l_leftEval, *l_leftArg, l_rightEval, *l_rightArg);
    // Stands for GREATER: put calls this function for the six comparisons only.
    default:
      return Idd::abstract<functions::G, Eval, FunctionArgument>(d, l_leftEval, *l_leftArg, l_rightEval, *l_rightArg);
  }
}

// The result of one tree node: its set of assignments (for truth-valued nodes) and its
// arithmetic in the rate-function language (for operands of comparisons).
class idd_constraint {
 public:
  idd_constraint(Symbol::TType p_kind, const colexpr::environment* p_env) : kind_(p_kind), environment_(p_env) {}

  // Takes the operands from left to right. Arithmetic extends text_, comparisons turn two texts
  // into a set, and logical operators combine sets.
  void put(const idd_constraint& p_operand) {
    ++operands_;
    if (!started_) {
      started_ = true;
      switch (kind_) {
        case Symbol::PRED:
        case Symbol::SUCC:
        case Symbol::SUBSTR:
        case Symbol::CONCAT:
        case Symbol::LENGTH:
          text_ += kindText(kind_) + "(" + p_operand.text_ + ")";
          set_ = p_operand.set_;
          return;
        case Symbol::FUNCTION_CALL:
          // The name is already in text_ from pre_order. For f(x, 2) the text grows from "f" to
          // "f(x", then "f(x,2", and finish closes the bracket.
          text_ += "(" + p_operand.text_;
          set_ = p_operand.set_;
          return;
        case Symbol::NOT:
          p_operand.requireTruth();
          // The complement may go beyond the colour sets; that does no harm, as the constructor
          // combines it with a set that starts from all the domains.
          set_ = idd::neg(p_operand.set_);
          return;
        case Symbol::AND:
        case Symbol::OR:
          p_operand.requireTruth();
          break;
        default:
          break;
      }
      text_ = p_operand.text_;
      set_ = p_operand.set_;
      return;
    }
    switch (kind_) {
      case Symbol::FUNCTION_CALL:
        text_ += "," + p_operand.text_;
        break;
      case Symbol::PLUS:
      case Symbol::TIMES:
      case Symbol::DIVIDE:
      case Symbol::MODULO:
      case Symbol::POWER:
      case Symbol::MINUS:
        // The brackets keep the grouping of the tree when the text is parsed again: a - b, then
        // times c, is written "((a-b)*c)" and not "a-b*c".
        text_ = "(" + text_ + kindText(kind_) + p_operand.text_ + ")";
        break;
      case Symbol::EQUAL:
      case Symbol::NOT_EQUAL:
      case Symbol::LESS_EQUAL:
      case Symbol::GREATER_EQUAL:
      case Symbol::LESS:
      case Symbol::GREATER:
        // text_ is the left side, kept from the first operand.
        set_ = comparisonSet(kind_, text_, p_operand.text_, *environment_);
        break;
      case Symbol::AND:
        p_operand.requireTruth();
        set_ = idd::intsec(set_, p_operand.set_);
        break;
      case Symbol::OR:
        p_operand.requireTruth();
        set_ = idd::unio(set_, p_operand.set_);
        break;
      default:
        throw exc::Exc(ZELK_FILELINE, "illegal operator in guard_result::put <" + kindText(kind_) + ">\n");
    }
  }

  // Completes what put cannot know to be complete: the closing bracket of a call, and a minus that
  // got no second operand, which is written as a subtraction from 0.
  void finish(const idd_constraint&) {
    if (kind_ == Symbol::FUNCTION_CALL) text_ += ")";
    // A minus with one operand negates it.
    if ((kind_ == Symbol::MINUS || kind_ == Symbol::UMINUS) && operands_ == 1) text_ = "(0-" + text_ + ")";
  }

  // Goes by the kind of the node and not by set_, since an arithmetic node has a set too, the ZERO
  // it started with or took from its operand.
  void requireTruth() const {
    if (!isTruthValued(kind_))
      throw exc::Exc(ZELK_FILELINE, "the guard operand " + (text_.empty() ? kindText(kind_) : text_) +
                                        " is no truth value\n");
  }

  Symbol::TType kind_;
  const colexpr::environment* environment_;
  bool started_ = false;
  int operands_ = 0;
  Idd set_ = Idd(Idd::ZERO);
  std::string text_;
};

class col_expr_idd_constraint_generator : public misc::const_operation<idd_constraint> {
 public:
  explicit col_expr_idd_constraint_generator(const colexpr::environment* p_env) : environment_(p_env) {}

  // Gives leaves their text and truth literals their set; inner nodes start empty and are filled
  // by put.
  idd_constraint pre_order(const colexpr_node& p_node) override {
    idd_constraint l_result(p_node.symbol, environment_);
    switch (p_node.symbol) {
      case Symbol::INTEGER:
      case Symbol::DOUBLE:
      case Symbol::STRING:
        l_result.text_ = p_node.toString();
        break;
      case Symbol::TRUE_VALUE:
        l_result.text_ = p_node.toString();
        l_result.set_ = Idd(Idd::ONE);
        break;
      case Symbol::FALSE_VALUE:
        // The set stays at ZERO, its initial value, which is the right one for false.
        l_result.text_ = p_node.toString();
        break;
      case Symbol::IDENT: {
        // Constants and enumeration elements stand for their value, truncated to an integer.
        const std::string l_name = p_node.toString();
        int32_t l_value = 0;
        // A name that is no constant stays in the text and is resolved to a diagram variable in
        // comparisonSet.
        l_result.text_ = colexpr::computeConstant(*environment_, l_name, l_value) ? aux::toString(l_value) : l_name;
        break;
      }
      case Symbol::FUNCTION_CALL:
        l_result.text_ = p_node.text;
        break;
      default:
        break;
    }
    return l_result;
  }
  idd_constraint post_order(const colexpr_node& p_node) override { return idd_constraint(p_node.symbol, environment_); }
  idd_constraint in_order(const colexpr_node& p_node) override { return idd_constraint(p_node.symbol, environment_); }

 private:
  const colexpr::environment* environment_;
};

// The assignments whose values of the table's variables form one of its rows.
Idd tableSet(const value_table& p_table, const std::map<std::string, uint32_t>& p_ids) {
  std::vector<size_t> l_columns;
  for (size_t i = 0; i < p_table.variables.size(); ++i)
    if (p_ids.count(p_table.variables[i])) l_columns.push_back(i);
  // With ids a = 1 and b = 0, a row (5, 2) of a table over (a, b) becomes (2, 5) for the variables
  // 0 and 1.
  std::sort(l_columns.begin(), l_columns.end(), [&](size_t a, size_t b) {
    return p_ids.at(p_table.variables[a]) < p_ids.at(p_table.variables[b]);
  });
  std::vector<unsigned> l_vars;
  for (size_t l_column : l_columns) l_vars.push_back(p_ids.at(p_table.variables[l_column]));
  // The projected rows lie side by side in one buffer; they are sorted by their starts.
  const size_t l_nWidth = l_columns.size();
  std::vector<int> l_values;
  l_values.reserve(p_table.rows.size() * l_nWidth);
  for (size_t i = 0; i < p_table.rows.size(); ++i)
    for (size_t l_column : l_columns) l_values.push_back(p_table.rows.row(i)[l_column]);
  if (p_table.rows.empty()) return Idd(Idd::ZERO);
  std::vector<const int*> l_rows;
  l_rows.reserve(p_table.rows.size());
  // The pointers are taken once l_values is filled completely; growing it afterwards would leave
  // them dangling.
  for (size_t i = 0; i < p_table.rows.size(); ++i) l_rows.push_back(l_values.data() + i * l_nWidth);
  std::sort(l_rows.begin(), l_rows.end(), [l_nWidth](const int* p_a, const int* p_b) {
    return std::lexicographical_compare(p_a, p_a + l_nWidth, p_b, p_b + l_nWidth);
  });
  return idd::rowSet(l_rows, l_vars);
}

}  // namespace

Idd variableDomain(unsigned p_var, const std::string& p_name, const colexpr::environment& p_env) {
  if (p_env.isIntVariable(p_name)) return makeIdd(p_var, p_env.getIntVarColorset(p_name));
  // A string variable is represented by the index of its value, so its domain is 0 up to the size
  // of the set, exclusive.
  return Idd(Idd::LT, p_var, unsigned(p_env.getStringVarColorset(p_name).size()));
}

// Needs an initialized Idd and the variable ids in p_env. Throws if the guard as a whole is no
// truth value, such as a bare sum.
Idd guardSet(const colexpr_node& p_guard, const colexpr::environment& p_env) {
  col_expr_idd_constraint_generator l_generator(&p_env);
  misc::visitor_complete_tree<col_expr_idd_constraint_generator> l_walk(&l_generator);
  idd_constraint l_root = l_walk.visit_(p_guard);
  l_root.requireTruth();
  return l_root.set_;
}

// Copies the node's bounds and children into vectors for access by index. The numbers 0 and 1 are
// the terminals, which have neither.
idd_path_iterator::state::state(unsigned p_node) : node(p_node) {
  if (p_node < 2) return;
  const idd::Node* l_node = Idd::getNode(p_node);
  for (ulist::ULItor l_it = l_node->bounds.begin(); l_it != l_node->bounds.end(); ++l_it) bounds.push_back(*l_it);
  for (ulist::ULItor l_it = l_node->children.begin(); l_it != l_node->children.end(); ++l_it) children.push_back(*l_it);
}

idd_path_iterator::idd_path_iterator(Idd p_set) : m_set(p_set) { push(p_set.getRoot()); }

// Moves to the next assignment, depth first, keeping one state per node of the path on the stack.
// Child i covers the values from bound i-1 up to but not including bound i, and child 0 means that
// no assignment lies there. With bounds 2, 5, 9 and children 0, 1, 0, the calls stop at 2, 3 and
// 4, and then the state is popped. An empty stack on return means the end.
void idd_path_iterator::makeStep() {
  while (!m_states.empty()) {
    state& t = *m_states.back();
    if (!t.visited) {
      t.visited = true;
      // Only a set whose root is the accepting terminal gets here, as a child 1 is never pushed.
      // It counts as one assignment without variables, and the next call removes it.
      if (t.node == 1) {
        t.value = 0;
        return;
      }
      while (t.bound < t.bounds.size() && t.children[t.bound] == 0) t.value = t.bounds[t.bound++];
      if (t.bound == t.bounds.size()) {
        m_states.pop_back();  // an empty node: not reached in a set of bounded variables
        continue;
      }
    } else {
      if (t.bounds.empty()) {
        m_states.pop_back();
        return;
      }
      // The state was left on a value that has been used up, so it goes one on and changes to the
      // next non-empty child when the interval ends.
      ++t.value;
      if (t.value >= t.bounds[t.bound]) {
        ++t.bound;
        while (t.bound < t.bounds.size() && t.children[t.bound] == 0) t.value = t.bounds[t.bound++];
        if (t.bound == t.bounds.size()) {
          // All values of this variable are done; the loop goes on with the parent, which is
          // visited and therefore advances by one value.
          m_states.pop_back();
          continue;
        }
      }
    }
    const unsigned l_child = t.children[t.bound];
    // The accepting terminal completes the path. Any other child is pushed and starts at its own
    // smallest value.
    if (l_child == 1) return;
    push(l_child);
  }
}

namespace {
const unsigned kListChunk = 32768;
}  // namespace

// Puts the names in order, sets up the diagram library and computes the complete solution set, so
// that next only has to walk it.
idd_guard_representation::idd_guard_representation(std::vector<misc::expression<colexpr_node>>& p_guards,
                                                   colexpr::environment& p_env, std::vector<std::string>& p_names,
                                                   bool p_negate, const value_tables* p_tables)
    : variables_(p_names), negate_(p_negate) {
  const std::vector<std::string> l_given = p_names;
  colexpr::variable_ordering(p_guards, p_env, p_names);
  dropUnknownNames(p_names, l_given, p_env);
  dictionary_ = std::make_shared<dd::BasicDictionary>(unsigned(p_names.size()));
  // The list nodes come in chunks that are cleared when taken: small ones, as the guards of
  // one transition or place seldom need many.
  ulist::UList::setChunkSize(kListChunk);
  ulist::UList::setLimit(32);
  // Stays outside the try block, so Idd::done in the handler runs only after a successful init.
  Idd::init(dictionary_.get(), idd::IDDInit{500000, 9, 9, 7, 7, 6, 6, kListChunk, 32});
  try {
    std::map<std::string, uint32_t> l_ids;
    for (unsigned i = 0; i < p_names.size(); ++i) {
      // The position of a name serves as diagram variable, as id in the environment and as index
      // into the iterator's stack, so the three must stay equal.
      l_ids[p_names[i]] = i;
      dictionary_->setName(i, p_names[i]);
      solution_ = idd::intsec(solution_, variableDomain(i, p_names[i], p_env));
      varPositions_[p_names[i]] = int(i);
    }
    // guardSet finds the ids through the environment, so they have to be there before the first
    // guard. The caller's environment keeps them afterwards.
    p_env.variableIds = l_ids;
    Idd c = solution_;
    for (const auto& l_guard : p_guards) {
      const Idd g = guardSet(l_guard, p_env);
      // For x in 0..4 and the guards x < 2 and x = 3, subtracting leaves 2 and 4, the values that
      // break both guards, whereas intersecting leaves nothing.
      c = negate_ ? idd::diff(c, g) : idd::intsec(c, g);
      ++guardCount_;
    }
    if (p_tables && !negate_)
      for (const value_table& l_table : *p_tables) c = idd::intsec(c, tableSet(l_table, l_ids));
    // With no guard there is none to break, so the negated set is empty and not the whole domain.
    solution_ = (guardCount_ == 0 && negate_) ? Idd(Idd::ZERO) : c;
  } catch (...) {
    // The destructor does not run when a constructor throws, so the library is shut down here. The
    // member set is given up first, because it outlives the call of Idd::done.
    solution_ = Idd(Idd::ZERO);
    Idd::done();
    throw;
  }
}

idd_guard_representation::~idd_guard_representation() {
  // Both the iterator and the solution hold diagram sets as members, which would otherwise be
  // destroyed only after Idd::done.
  pathIterator_ = idd_path_iterator();
  solution_ = Idd(Idd::ZERO);
  Idd::done();
}

idd_guard_representation* idd_guard_representation::next() {
  if (negate_ && variables_.empty()) return nullptr;
  if (idd::empty(solution_)) return nullptr;
  if (!started_) {
    // The iterator is set up at the first call and kept from then on. Once its stack is empty
    // makeStep does nothing, so further calls go on returning null.
    pathIterator_ = idd_path_iterator(solution_);
    started_ = true;
  }
  pathIterator_.makeStep();
  return pathIterator_.states().empty() ? nullptr : this;
}

int idd_guard_representation::value(const std::string& p_name) const {
  auto l_it = varPositions_.find(p_name);
  // Before the first next and after the last solution the stack is empty, so asking for a value
  // throws then too.
  if (l_it == varPositions_.end() || size_t(l_it->second) >= pathIterator_.states().size())
    throw exc::Exc(ZELK_FILELINE, "no value of the variable " + p_name + " in the current solution");
  // Reading by position needs a state for each variable on the path. The domains see to that: each
  // bounds its variable from above, so none is left unrestricted and skipped.
  return int(pathIterator_.states()[size_t(l_it->second)]->value);
}

}  // namespace unfolding
}  // namespace zelkmc
