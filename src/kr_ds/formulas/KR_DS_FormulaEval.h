// The value rules that atomic-proposition and continuous formulas share: arithmetic, the C
// library functions, comparisons and the logic operators with their short-circuits. A value
// counts as true when it is not 0, so NaN is true; a NaN operand makes every comparison false
// except "!=".
#pragma once
#include <cmath>

#include "kr_ds/formulas/RFDAG.h"

namespace kr_formula {

// Evaluates an operator node with EVAL (a callable taking a child node, returning double);
// false when the kind is not one of the shared operators (leaves among them).
template <class EVAL>
bool EvalOperator(const rfdag::RFDAG& p_cNode, EVAL&& p_fEval, double* p_pdValue) {
  auto A = [&]() { return p_fEval(p_cNode.children.at(0)); };
  auto B = [&]() { return p_fEval(p_cNode.children.at(1)); };
  auto T = [](double v) { return v != 0.0; };
  auto F = [](bool b) { return b ? 1.0 : 0.0; };
  double a = 0;
  switch (p_cNode.type) {
    case rfdag::PLUS: a = A(); *p_pdValue = a + B(); return true;
    case rfdag::MINUS: a = A(); *p_pdValue = a - B(); return true;
    case rfdag::TIMES: a = A(); *p_pdValue = a * B(); return true;
    case rfdag::DIVIDE: a = A(); *p_pdValue = a / B(); return true;
    case rfdag::POW: a = A(); *p_pdValue = std::pow(a, B()); return true;
    case rfdag::SQR: a = A(); *p_pdValue = a * a; return true;
    case rfdag::SQRT: *p_pdValue = std::sqrt(A()); return true;
    case rfdag::SIN: *p_pdValue = std::sin(A()); return true;
    case rfdag::ASIN: *p_pdValue = std::asin(A()); return true;
    case rfdag::ABS: *p_pdValue = std::fabs(A()); return true;
    case rfdag::CEIL: *p_pdValue = std::ceil(A()); return true;
    case rfdag::FLOOR: *p_pdValue = std::floor(A()); return true;
    case rfdag::COS: *p_pdValue = std::cos(A()); return true;
    case rfdag::ACOS: *p_pdValue = std::acos(A()); return true;
    case rfdag::TAN: *p_pdValue = std::tan(A()); return true;
    case rfdag::ATAN: *p_pdValue = std::atan(A()); return true;
    case rfdag::LOG: *p_pdValue = std::log(A()); return true;
    case rfdag::LOG10: *p_pdValue = std::log10(A()); return true;
    case rfdag::EQ: a = A(); *p_pdValue = F(a == B()); return true;
    case rfdag::NEQ: a = A(); *p_pdValue = F(a != B()); return true;
    case rfdag::LEQ: a = A(); *p_pdValue = F(a <= B()); return true;
    case rfdag::GEQ: a = A(); *p_pdValue = F(a >= B()); return true;
    case rfdag::LT: a = A(); *p_pdValue = F(a < B()); return true;
    case rfdag::GT: a = A(); *p_pdValue = F(a > B()); return true;
    case rfdag::NOT: *p_pdValue = F(A() == 0.0); return true;
    case rfdag::AND: *p_pdValue = F(T(A()) && T(B())); return true;
    case rfdag::OR: *p_pdValue = F(T(A()) || T(B())); return true;
    case rfdag::XOR: a = A(); *p_pdValue = F(T(a) != T(B())); return true;
    case rfdag::IMPLIES: *p_pdValue = F(!T(A()) || T(B())); return true;
    case rfdag::IMPLIEDBY: *p_pdValue = F(T(A()) || !T(B())); return true;
    case rfdag::EQUIV: a = A(); *p_pdValue = F(T(a) == T(B())); return true;
    default: return false;
  }
}

}  // namespace kr_formula
