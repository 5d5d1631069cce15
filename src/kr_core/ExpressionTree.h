// A small arithmetic expression tree with a text form; kinds 0 number, 1-3 named leaves,
// 4-9 the operators + * / - % ^, anything else an error node.
#pragma once
#include <string>
#include <vector>

namespace exprTr {

class ExpressionTree {
 public:
  std::vector<ExpressionTree> children;
  unsigned kind = 0;
  double number = 0.0;
  std::string name;

  // Throws std::out_of_range for an operator node with fewer than two children.
  std::string toString() const;
};

}  // namespace exprTr
