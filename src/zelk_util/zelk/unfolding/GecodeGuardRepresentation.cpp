/*
 * Turns guards into Gecode constraints and enumerates their solutions by depth-first search. A
 * tree walk computes a gecode_constraint for each guard node, combining operands through put and
 * finish, until the root's truth value can be posted on the space. Value tables are posted on the
 * same space, and only then is the search engine built from it. Each call of next replaces the
 * current solution space, from which value reads.
 */
#include "zelk/unfolding/GecodeGuardRepresentation.h"

#include <cmath>
#include <map>
#include <sstream>

#include <gecode/int.hh>
#include <gecode/minimodel.hh>
#include <gecode/search.hh>

#include "zelk/colexpr/ValueEvaluators.h"
#include "zelk/colexpr/VariableOrdering.h"
#include "zelk/unfolding/GuardNames.h"
#include "zelk/colexpr/Walkers.h"
#include "zelk/functions/Function.h"
#include "zelk/functions/FunctionArgument.h"
#include "zelk/functions/FunctionRegistry.h"
#include "zelk/misc/Exception.h"

namespace zelkmc {
namespace unfolding {

using colexpr::colexpr_node;
using colexpr::Symbol;

namespace {

// The search space: one integer variable per name, its domain the name's integer colour set,
// smallest domain first, smallest value first.
class gecode_representation : public Gecode::Space {
 public:
  // Creates the variables in the order of p_names, which also decides ties between domains of
  // equal size. varIndex_ maps a name to its place in vars_, and the guard walk, the tables and
  // value all look variables up through it.
  gecode_representation(const colexpr::environment& p_env, const std::vector<std::string>& p_names)
      : vars_(*this, int(p_names.size())), names_(p_names) {
    bool l_bEmpty = false;
    for (size_t i = 0; i < p_names.size(); ++i) {
      const ds::IntSet& l_set = p_env.getIntVarColorset(p_names[i]);
      varIndex_[p_names[i]] = int(i);
      if (l_set.empty()) {
        l_bEmpty = true;
        // An empty set still needs a real variable, as branch below takes the whole array; the 0
        // is a placeholder and fail() makes sure that it never shows up in a solution.
        vars_[int(i)] = Gecode::IntVar(*this, 0, 0);
        continue;
      }
      createIntSet(vars_[int(i)], l_set);
    }
    if (l_bEmpty) fail();
    Gecode::branch(*this, vars_, Gecode::INT_VAR_SIZE_MIN(), Gecode::INT_VAL_MIN());
  }
  // The search clones spaces all the time. Gecode variables must be carried over with update,
  // whereas names and indices are plain copies; a new member has to be added here too or the
  // solutions lack it.
  gecode_representation(gecode_representation& p_other) : Gecode::Space(p_other), names_(p_other.names_),
                                                          varIndex_(p_other.varIndex_) {
    vars_.update(*this, p_other.vars_);
  }
  Gecode::Space* copy() override { return new gecode_representation(*this); }

  // Flattens the closed intervals into pairs, the layout Gecode's range constructor reads: 1..3
  // and 7 become 1, 3, 7, 7 with two ranges. Gaps between the intervals stay out of the domain.
  void createIntSet(Gecode::IntVar& p_var, const ds::IntSet& p_set) {
    std::vector<std::pair<int, int>> l_ranges = p_set.intervals();
    std::vector<int> l_flat;
    for (const auto& l_range : l_ranges) {
      l_flat.push_back(l_range.first);
      l_flat.push_back(l_range.second);
    }
    Gecode::IntSet l_domain(reinterpret_cast<const int(*)[2]>(l_flat.data()), int(l_ranges.size()));
    p_var = Gecode::IntVar(*this, l_domain);
  }

  Gecode::IntVarArray vars_;
  std::vector<std::string> names_;
  std::map<std::string, int> varIndex_;
};

// The result of one tree node: a truth value, an integer expression, or both unset.
struct gecode_constraint {
  gecode_constraint(Symbol::TType p_kind, gecode_representation* p_space) : kind_(p_kind), space_(p_space) {}

  // Folds the operands in from left to right. The first is taken over as it is, negated for a NOT,
  // and each later one is combined with what has been gathered so far, so a - b - c is computed as
  // (a - b) - c.
  void put(const gecode_constraint& p_operand) {
    ++operands_;
    if (!started_) {
      started_ = true;
      // Checked here for the first operand and in the switch for the later ones, so an integer
      // such as the x in x && y < 2 is refused instead of being read as a truth value.
      if (kind_ == Symbol::NOT || kind_ == Symbol::AND || kind_ == Symbol::OR) p_operand.requireTruth();
      if (p_operand.hasBool_) {
        boolExpr_ = kind_ == Symbol::NOT ? !p_operand.boolExpr_ : p_operand.boolExpr_;
        hasBool_ = true;
      }
      linExpr_ = p_operand.linExpr_;
      hasLin_ = p_operand.hasLin_;
      return;
    }
    switch (kind_) {
      case Symbol::PLUS:
        linExpr_ = linExpr_ + p_operand.integer();
        break;
      case Symbol::MINUS:
        linExpr_ = linExpr_ - p_operand.integer();
        break;
      case Symbol::TIMES:
        linExpr_ = linExpr_ * p_operand.integer();
        break;
      case Symbol::EQUAL:
        relation(p_operand, Gecode::IRT_EQ);
        break;
      case Symbol::NOT_EQUAL:
        relation(p_operand, Gecode::IRT_NQ);
        break;
      case Symbol::LESS_EQUAL:
        relation(p_operand, Gecode::IRT_LQ);
        break;
      case Symbol::GREATER_EQUAL:
        relation(p_operand, Gecode::IRT_GQ);
        break;
      case Symbol::LESS:
        relation(p_operand, Gecode::IRT_LE);
        break;
      case Symbol::GREATER:
        relation(p_operand, Gecode::IRT_GR);
        break;
      case Symbol::AND:
        p_operand.requireTruth();
        boolExpr_ = boolExpr_ && p_operand.boolExpr_;
        break;
      case Symbol::OR:
        p_operand.requireTruth();
        boolExpr_ = boolExpr_ || p_operand.boolExpr_;
        break;
      default:
        // Reached only from the second operand on, for kinds without an integer or truth-value
        // translation here, such as a division.
        throw exc::Exc(ZELK_FILELINE, "illegal operator in guard_result::put <" + kindText(kind_) + ">\n");
    }
  }
  // The operand count tells the two uses of a minus apart: -a ends with one operand and becomes
  // its negation, while a - b ends with two and was already computed in put.
  void finish(const gecode_constraint&) {
    // A minus with one operand negates it.
    if ((kind_ == Symbol::MINUS || kind_ == Symbol::UMINUS) && operands_ == 1) linExpr_ = -integer();
  }

  // Compares by the sign of a difference: a < b becomes a - b < 0. The result is a truth value
  // only, so hasLin_ is cleared and a further comparison with it as an integer operand throws.
  void relation(const gecode_constraint& p_operand, Gecode::IntRelType p_rel) {
    boolExpr_ = Gecode::BoolExpr(Gecode::LinIntRel(integer() - p_operand.integer(), p_rel, 0));
    hasBool_ = true;
    hasLin_ = false;
  }
  // Throws when no integer was set, so that a default-constructed expression does not slip into a
  // constraint.
  const Gecode::LinIntExpr& integer() const {
    if (!hasLin_) throw exc::Exc(ZELK_FILELINE, "the guard operand <" + kindText(kind_) + "> has no integer value\n");
    return linExpr_;
  }
  void requireTruth() const {
    if (!hasBool_) throw exc::Exc(ZELK_FILELINE, "the guard operand <" + kindText(kind_) + "> is no truth value\n");
  }

  Symbol::TType kind_;
  gecode_representation* space_;
  bool started_ = false;
  int operands_ = 0;
  bool hasBool_ = false;
  bool hasLin_ = false;
  Gecode::BoolExpr boolExpr_;
  Gecode::LinIntExpr linExpr_;
};

// Supplies the leaves of the walk: pre_order gives constants, variables and literals their value,
// and inner nodes start with their kind alone and get theirs through put.
class col_expr_gecode_constraint_generator : public misc::const_operation<gecode_constraint> {
 public:
  col_expr_gecode_constraint_generator(const colexpr::environment* p_env, gecode_representation* p_space)
      : environment_(p_env), space_(p_space) {}

  gecode_constraint pre_order(const colexpr_node& p_node) override {
    gecode_constraint l_result(p_node.symbol, space_);
    switch (p_node.symbol) {
      case Symbol::IDENT: {
        const std::string l_name = p_node.toString();
        int32_t l_value = 0;
        // Constants are tried before variables, so a constant wins if a variable has the same
        // name.
        if (colexpr::computeConstant(*environment_, l_name, l_value)) {
          constant(l_result, l_value);
          break;
        }
        auto l_it = space_->varIndex_.find(l_name);
        if (l_it == space_->varIndex_.end())
          throw exc::Exc(ZELK_FILELINE, "unknown name '" + l_name + "' in a guard of the constraint search\n");
        // Refers to the variable in the space, so what is built from it restricts that variable
        // once it is posted.
        l_result.linExpr_ = Gecode::LinIntExpr(space_->vars_[l_it->second]);
        l_result.hasLin_ = true;
        break;
      }
      case Symbol::INTEGER:
        constant(l_result, boost::get<int>(p_node.value));
        break;
      case Symbol::TRUE_VALUE:
      case Symbol::FALSE_VALUE: {
        // A truth literal has both forms: the integer 1 or 0, and the relation "value = 1", which
        // holds for 1 = 1 and fails for 0 = 1. It can thus stand in a comparison as well as under
        // && or ||.
        const int l_value = p_node.symbol == Symbol::TRUE_VALUE ? 1 : 0;
        constant(l_result, l_value);
        l_result.boolExpr_ = Gecode::BoolExpr(Gecode::LinIntRel(Gecode::LinIntExpr(l_value), Gecode::IRT_EQ, 1));
        l_result.hasBool_ = true;
        break;
      }
      case Symbol::FUNCTION_CALL:
        throw exc::Exc(ZELK_FILELINE, "cannot substitude function in gecode_constraint_generator::pre_order <" +
                                          p_node.text + ">\n");
      case Symbol::DOUBLE:
      case Symbol::STRING:
      case Symbol::DOT:
      case Symbol::DOT_VALUE:
        throw exc::Exc(ZELK_FILELINE, "the constraint search takes no value " + p_node.toString() + " in a guard\n");
      default:
        break;
    }
    return l_result;
  }
  // These two carry no value, only the kind; finish does not look at its argument.
  gecode_constraint post_order(const colexpr_node& p_node) override { return gecode_constraint(p_node.symbol, space_); }
  gecode_constraint in_order(const colexpr_node& p_node) override { return gecode_constraint(p_node.symbol, space_); }

 private:
  static void constant(gecode_constraint& p_result, int p_value) {
    p_result.linExpr_ = Gecode::LinIntExpr(p_value);
    p_result.hasLin_ = true;
  }
  const colexpr::environment* environment_;
  gecode_representation* space_;
};

// The table as an extensional constraint over those of its variables the space has.
void postTable(gecode_representation& p_space, const value_table& p_table) {
  std::vector<size_t> l_columns;
  Gecode::IntVarArgs l_vars;
  for (size_t i = 0; i < p_table.variables.size(); ++i) {
    auto l_it = p_space.varIndex_.find(p_table.variables[i]);
    if (l_it == p_space.varIndex_.end()) continue;
    l_columns.push_back(i);
    l_vars << p_space.vars_[l_it->second];
  }
  // With no column left the table can only say yes or no: one with rows allows everything, one
  // without rows allows nothing.
  if (l_columns.empty()) {
    if (p_table.rows.empty()) p_space.fail();
    return;
  }
  if (l_columns.size() == 1) {
    // One column is a domain: cheaper to post than a table, and it prunes the same.
    Gecode::IntArgs l_values;
    for (size_t i = 0; i < p_table.rows.size(); ++i) l_values << p_table.rows.row(i)[l_columns.front()];
    Gecode::dom(p_space, l_vars[0], Gecode::IntSet(l_values));
    return;
  }
  Gecode::TupleSet l_tuples(int(l_columns.size()));
  for (size_t i = 0; i < p_table.rows.size(); ++i) {
    const int* l_row = p_table.rows.row(i);
    Gecode::IntArgs l_tuple;
    for (size_t l_column : l_columns) l_tuple << l_row[l_column];
    l_tuples.add(l_tuple);
  }
  // Gecode accepts a tuple set in a constraint only after it is finalized, and no tuple can be
  // added from then on.
  l_tuples.finalize();
  Gecode::extensional(p_space, l_vars, l_tuples);
}

}  // namespace

// Keeps the Gecode types out of the header. space is the model, engine searches on a clone of it,
// and current is the solution last handed out, owned here because the engine gives its result
// away.
struct gecode_guard_representation::Search {
  std::unique_ptr<gecode_representation> space;
  std::unique_ptr<Gecode::DFS<gecode_representation>> engine;
  std::unique_ptr<gecode_representation> current;
};

// The order matters: names are settled first, then the space is made from them, and all
// constraints are posted before the engine is created.
gecode_guard_representation::gecode_guard_representation(
    const std::vector<misc::expression<colexpr_node>>& p_guards, const colexpr::environment& p_env,
    std::vector<std::string>& p_names, bool p_negate, const value_tables* p_tables)
    : search_(new Search), negate_(p_negate) {
  const std::vector<misc::expression<colexpr_node>> l_guards = p_guards;
  // Saved before the ordering rewrites p_names, as dropUnknownNames keeps the names the caller
  // gave.
  const std::vector<std::string> l_given = p_names;
  colexpr::variable_ordering(l_guards, p_env, p_names);
  dropUnknownNames(p_names, l_given, p_env);
  names_ = p_names;
  search_->space.reset(new gecode_representation(p_env, p_names));
  std::map<std::string, uint32_t> l_ids;
  for (unsigned i = 0; i < p_names.size(); ++i) {
    l_ids[p_names[i]] = i;
    ownEnvironment_.registerVariable(p_names[i], p_env.getVarColorsetName(p_names[i]));
  }
  ownEnvironment_.variableIds = l_ids;
  for (const auto& l_guard : l_guards) {
    col_expr_gecode_constraint_generator l_generator(&p_env, search_->space.get());
    misc::visitor_complete_tree<col_expr_gecode_constraint_generator> l_walk(&l_generator);
    gecode_constraint l_root = l_walk.visit_(l_guard);
    l_root.requireTruth();
    // Under negation each guard is negated by itself, so a solution breaks all of them: for x < 3
    // and y = 1 it has x >= 3 and y != 1.
    Gecode::rel(*search_->space, negate_ ? !l_root.boolExpr_ : l_root.boolExpr_);
    ++guardCount_;
  }
  if (p_tables && !negate_)
    for (const value_table& l_table : *p_tables) postTable(*search_->space, l_table);
  // The engine clones the space here, so constraints posted on it later would not reach the
  // search.
  search_->engine.reset(new Gecode::DFS<gecode_representation>(search_->space.get(), Gecode::Search::Options::def));
}

gecode_guard_representation::~gecode_guard_representation() = default;

gecode_guard_representation* gecode_guard_representation::next() {
  // Frees the previous solution, so its values must be read before the next call.
  search_->current.reset(search_->engine->next());
  return search_->current ? this : nullptr;
}

int gecode_guard_representation::value(const std::string& p_name) const {
  auto l_it = search_->current ? search_->current->varIndex_.find(p_name) : std::map<std::string, int>::iterator();
  // The missing solution is tested first, since the iterator then belongs to no map and must not
  // be compared.
  if (!search_->current || l_it == search_->current->varIndex_.end())
    throw exc::Exc(ZELK_FILELINE, "no value of the variable " + p_name + " in the current solution");
  return search_->current->vars_[l_it->second].val();
}

}  // namespace unfolding
}  // namespace zelkmc
