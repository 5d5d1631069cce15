// In-place rewriting passes over rate-function trees: the post-order walkers, the local
// simplification run at every node, and the per-node actions for name collection, variable
// numbering, regular-expression expansion and constant binding.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "zelk/functions/Function.h"
#include "zelk/functions/RFDAGS.h"

namespace zelkmc {
namespace functions {

class FunctionArgument;

// Simplifies one node: folds constant operands of sums, products, minima, maxima, differences
// and quotients into the first constant met, drops neutral constants (not a leading one), and
// splices nested additions, multiplications, minima and maxima into their parent. A node left
// with one operand is replaced by it. A quotient by the constant 0 is never folded.
void reduce(RFDAGS& p_node);

// Walks the children in order (recursively), then applies the action, then reduces the node.
template <class T>
struct visitor {
  explicit visitor(T& p_action) : action(p_action) {}
  void operator()(RFDAGS& p_node) {
    for (RFDAGS& l_child : p_node.children) (*this)(l_child);
    action(p_node);
    reduce(p_node);
  }
  T& action;
};

// The same walk over a read-only tree, without reduction.
template <class T>
struct const_visitor {
  explicit const_visitor(T& p_action) : action(p_action) {}
  void operator()(const RFDAGS& p_node) {
    for (const RFDAGS& l_child : p_node.children) (*this)(l_child);
    action(p_node);
  }
  T& action;
};

// Gathers the names of calls and variables; a count takes out again the names it binds.
struct varNameCollector {
  explicit varNameCollector(std::set<std::string>& p_names) : names(p_names) {}
  void operator()(const RFDAGS& p_node);
  std::set<std::string>& names;
};

// Numbers the variables from a name-to-id table and expands counts (into sums, or into pair
// counts with the countXY option) and, with the move2DGrid option, rewrites lookups into grid
// moves. Throws UnresolvedVariableException for a variable missing from the table.
struct varIdSetter {
  varIdSetter(const std::map<std::string, unsigned>& p_ids, convertOptions p_options)
      : ids(p_ids), options(p_options) {}
  void operator()(RFDAGS& p_node);
  const std::map<std::string, unsigned>& ids;
  convertOptions options;
};

// Replaces regular-expression operands of sums, products, minima, maxima, operand counts and
// count definitions by one variable per name that the expression matches in full. Throws
// InvalidParameterListException when a node is left without operands.
struct regexProcessor {
  explicit regexProcessor(const std::vector<std::string>& p_names) : names(p_names) {}
  void operator()(RFDAGS& p_node);
  const std::vector<std::string>& names;
};

// Turns a variable that the argument holds into its value; any other inner node collects the
// given child.
struct argumentSetter {
  explicit argumentSetter(FunctionArgument* p_argument) : argument(p_argument) {}
  void operator()(RFDAGS& p_node, RFDAGS p_child);
  FunctionArgument* argument;
};

// The deepest path of the tree, counting no further than p_limit + 1.
unsigned treeDepth(const RFDAGS& p_node, unsigned p_limit);
// Number of nodes of the tree.
size_t treeSize(const RFDAGS& p_node);
// Deepest nesting of rate-function trees that the library builds; deeper trees are refused
// so that the recursive walks stay within the thread's stack.
constexpr unsigned kMaxTreeDepth = 2000;
// Largest tree that expanding registered functions may produce.
constexpr size_t kMaxTreeSize = 250000;

}  // namespace functions
}  // namespace zelkmc
