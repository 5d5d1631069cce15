// Guard representation on interval decision diagrams: the set of all assignments of a list of
// colour variables under which every guard holds (or, negated, none holds), built once as one
// diagram and then enumerated path by path in lexicographic order.
// The diagram store is one per process: a representation initialises it and shuts it down
// again, so at most one representation may exist at a time.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "zelk/colexpr/ColexprNode.h"
#include "zelk/colexpr/Environment.h"
#include "zelk/dd/DDDictionary.h"
#include "zelk/idd/Idd.h"
#include "zelk/unfolding/ValueTable.h"

namespace zelkmc {
namespace unfolding {

// The cursor over the paths of a diagram whose every variable is bounded: one state per level,
// the bottom one for variable 0.
class idd_path_iterator {
 public:
  struct state {
    explicit state(unsigned p_node);
    unsigned node;
    std::vector<unsigned> bounds;
    std::vector<unsigned> children;
    size_t bound = 0;  // index of the walked interval's upper end; bounds.size() in the last one
    unsigned value = 0;
    bool visited = false;
  };

  idd_path_iterator() = default;
  explicit idd_path_iterator(idd::Idd p_set);
  // Moves to the next path that ends in the terminal 1; an empty stack when there is none.
  void makeStep();
  const std::vector<std::shared_ptr<state>>& states() const { return m_states; }

 private:
  void push(unsigned p_node) { m_states.push_back(std::make_shared<state>(p_node)); }
  idd::Idd m_set = idd::Idd(idd::Idd::ZERO);
  std::vector<std::shared_ptr<state>> m_states;
};

// The set of assignments under which one guard holds. Comparisons become sets by abstraction;
// "!", "&&" and "||" combine them; "true" stands for every assignment and "false" for none.
// Names in comparisons must be variables numbered in the environment or functions of its
// registry (constants, enumeration elements); any other name throws exc::Exc naming it, as do
// a root or Boolean operand that is no truth value and operators the translation has no
// meaning for ("illegal operator in guard_result::put <op>\n").
idd::Idd guardSet(const colexpr::colexpr_node& p_guard, const colexpr::environment& p_env);
// The states whose diagram variable var lies in the domain of the colour variable name.
idd::Idd variableDomain(unsigned p_var, const std::string& p_name, const colexpr::environment& p_env);

class idd_guard_representation {
 public:
  // Reorders names in place (variable_ordering) and replaces the environment's variable
  // numbers by the positions in the new order. Guards and environment must outlive the
  // construction; the environment must stay unchanged while solutions are read. Without
  // negation, the solutions also lie in every table given (variables it names that are not
  // among the names are ignored).
  idd_guard_representation(std::vector<misc::expression<colexpr::colexpr_node>>& p_guards, colexpr::environment& p_env,
                           std::vector<std::string>& p_names, bool p_negate, const value_tables* p_tables = nullptr);
  ~idd_guard_representation();
  idd_guard_representation(const idd_guard_representation&) = delete;
  idd_guard_representation& operator=(const idd_guard_representation&) = delete;

  // The next solution (this) or null when none is left; the first call gives the first.
  idd_guard_representation* next();
  // The value of a named variable in the current solution: an integer colour, or the position
  // of a string colour in its set's order.
  int value(const std::string& p_name) const;
  // Whether there is any solution at all.
  bool hasSolutions() const { return !idd::empty(solution_); }
  const idd::Idd& solution() const { return solution_; }
  int guardCount() const { return guardCount_; }
  const std::vector<std::string>& variables() const { return variables_; }

 private:
  std::shared_ptr<dd::BasicDictionary> dictionary_;
  std::vector<std::string>& variables_;
  idd::Idd solution_ = idd::Idd(idd::Idd::ONE);
  int guardCount_ = 0;
  bool negate_;
  bool started_ = false;
  idd_path_iterator pathIterator_;
  std::map<std::string, int> varPositions_;
};

}  // namespace unfolding
}  // namespace zelkmc
