// Guard representation by constraint search: the guards become constraints of a search space
// with one integer variable per colour variable, and a depth-first search hands out the
// assignments one at a time. Only integer colour sets and the operators +, -, *, the six
// comparisons, !, && and || are understood. The search library stays inside the source.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "zelk/colexpr/ColexprNode.h"
#include "zelk/colexpr/Environment.h"
#include "zelk/unfolding/ValueTable.h"

namespace zelkmc {
namespace unfolding {

class gecode_guard_representation {
 public:
  // Reorders names in place as the diagram representation does. Throws exc::Exc for a variable
  // of another than an integer colour set ("wrong set type '...'"), a function call, an unknown
  // name, a non-integer leaf, a guard that is no truth value and other operators ("illegal
  // operator in guard_result::put <op>\n"). A variable of an empty colour set gives no solution.
  // Without negation, the solutions also lie in every table given (variables it names that are
  // not among the names are ignored).
  gecode_guard_representation(const std::vector<misc::expression<colexpr::colexpr_node>>& p_guards,
                              const colexpr::environment& p_env, std::vector<std::string>& p_names, bool p_negate,
                              const value_tables* p_tables = nullptr);
  ~gecode_guard_representation();
  gecode_guard_representation(const gecode_guard_representation&) = delete;
  gecode_guard_representation& operator=(const gecode_guard_representation&) = delete;

  // The next solution (this) or null when the search is exhausted. With negation and no guard
  // the search yields every assignment: callers test guardCount() for 0 first.
  gecode_guard_representation* next();
  int value(const std::string& p_name) const;
  int guardCount() const { return guardCount_; }
  // The diagram representation's test: with at least one guard the negated search may find
  // assignments.
  bool hasSolutions() const { return guardCount_ > 0 || !negate_; }
  const colexpr::environment& ownEnvironment() const { return ownEnvironment_; }
  const std::vector<std::string>& variables() const { return names_; }

 private:
  struct Search;
  colexpr::environment ownEnvironment_;
  std::vector<std::string> names_;
  std::unique_ptr<Search> search_;
  int guardCount_ = 0;
  bool negate_;
};

}  // namespace unfolding
}  // namespace zelkmc
