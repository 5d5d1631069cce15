// The values of the current solution of a guard list for a list of variables. The environment
// gets them only where something must be evaluated: a value it has taken once is known to fit
// its colour set, and what depends on values alone is remembered per combination.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "zelk/colexpr/Environment.h"
#include "zelk/ds/IntSet.h"
#include "zelk/unfolding/BindingMemo.h"

namespace zelkmc {
namespace unfolding {

class guard_solutions;

class bound_values {
 public:
  // The variables in the order the values are kept (instance names list them so). A value of
  // an enumeration is written in names by its number, or with p_valueNames by its name.
  bound_values(colexpr::environment& p_env, const std::vector<std::string>& p_names, bool p_valueNames = false);
  bound_values(const bound_values&) = delete;
  bound_values& operator=(const bound_values&) = delete;

  // Takes the solution's values. One the environment has not taken before is bound at once,
  // which checks it against its colour set as binding every solution would.
  void read(const guard_solutions& p_solution);
  // Makes the environment hold the values, once per solution.
  void bind();
  // Calls bind, for those that evaluate on demand.
  const std::function<void()>& binder() const { return m_binder; }

  const std::vector<int>& values() const { return m_values; }
  const std::vector<std::string>& names() const { return m_names; }
  const std::vector<ValueRange>& ranges() const { return m_ranges; }
  // Whether instance names list the variable (auxiliary variables for "all" add nothing).
  bool inName(size_t p_index) const { return m_inName[p_index]; }
  // Whether two bindings may give one name: some variable in names has a value written with a
  // "_" inside (a string or an enumeration's name holding one), as "a_b" then "c" and "a" then
  // "b_c" are.
  bool namesMayMeet() const { return m_bNamesMayMeet; }
  // "_" and the text of the variable's value.
  void appendSuffix(std::string& p_name, size_t p_index) const;

 private:
  std::string suffixText(size_t p_index) const;

  colexpr::environment& m_env;
  std::vector<std::string> m_names;
  std::vector<bool> m_isInt;
  // By variable, the names of an enumeration's values (null for a set without names): an
  // instance is named by the value's name, as its places are.
  std::vector<std::shared_ptr<const ds::IntSet::NameMap>> m_valueNames;
  std::vector<bool> m_inName;
  std::vector<ValueRange> m_ranges;
  // Per variable and value of its range: "_" and the value's text once the value was bound.
  std::vector<std::vector<std::string>> m_suffixes;
  std::vector<int> m_values;
  bool m_bBound = false;
  bool m_bNamesMayMeet = false;
  std::function<void()> m_binder;
};

}  // namespace unfolding
}  // namespace zelkmc
