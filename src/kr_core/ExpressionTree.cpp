/*
 * Writes the tree as text by recursion, with brackets around each operator node so that the order
 * of evaluation needs no precedence rules.
 */
#include "kr_core/ExpressionTree.h"

#include <sstream>

namespace exprTr {

std::string ExpressionTree::toString() const {
  std::ostringstream l_os;
  static const char* const s_signs[] = {"+", "*", "/", "-", "%", "^"};
  if (kind == 0) {
    l_os << number;
  } else if (kind <= 3) {
    l_os << name;
  } else if (kind <= 9) {
    // Kind 7 takes sign 3, so 5 and 2 give "(5-2)".
    l_os << "(" << children.at(0).toString() << s_signs[kind - 4] << children.at(1).toString() << ")";
  } else {
    l_os << "error";
    for (const auto& l_child : children) l_os << l_child.toString();
  }
  return l_os.str();
}

}  // namespace exprTr
