// What the two formula grammars' actions build: leaves, unary and binary nodes, and the left
// fold of an operator chain. Plain functions, so that the grammar sources bind them.
#pragma once
#include "kr_ds/formulas/RFDAG.h"

namespace kr_formula {

inline void Fold(rfdag::RFDAG& p_rTree, unsigned p_nKind, const rfdag::RFDAG& p_cRight) {
  p_rTree += rfdag::RFDAG(static_cast<rfdag::TType>(p_nKind), p_cRight);
}
inline rfdag::RFDAG Leaf(rfdag::TType p_eKind, unsigned p_nIndex) { return rfdag::RFDAG(p_eKind, p_nIndex); }
inline rfdag::RFDAG Number(double p_dValue) { return rfdag::RFDAG(p_dValue); }
inline rfdag::RFDAG Unary(unsigned p_nKind, const rfdag::RFDAG& p_cChild) {
  return rfdag::RFDAG(static_cast<rfdag::TType>(p_nKind), p_cChild);
}
inline rfdag::RFDAG Binary(unsigned p_nKind, const rfdag::RFDAG& p_cLeft, const rfdag::RFDAG& p_cRight) {
  return rfdag::RFDAG(static_cast<rfdag::TType>(p_nKind), p_cLeft, p_cRight);
}

}  // namespace kr_formula
