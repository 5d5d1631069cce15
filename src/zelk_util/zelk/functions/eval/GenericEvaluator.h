// Evaluation of a simulator function's tree over a plain vector of variable values, in double
// or in signed 64-bit integer arithmetic. Unlike SimulatorFunction::compute_ it reports division
// by zero and domain errors, compares doubles with a relative tolerance and evaluates the firing
// wrappers as their operand.
#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "zelk/auxi/Arith.h"
#include "zelk/functions/FunctionExceptions.h"
#include "zelk/functions/RFDAGS.h"
#include "zelk/functions/repr/SimulatorFunction.h"

namespace zelkmc {
namespace functions {

// What differs between the number types: conversion from double and exact integer arithmetic.
template <class T>
struct EvaluatorNumber;

// Comparisons go through close, so two values within the tolerance count as equal and as neither
// less nor greater. 0.1 + 0.2 and 0.3 differ by about 5.6e-17, which relative to 0.3 is about
// 1.9e-16 and below the epsilon of about 2.2e-16.
template <>
struct EvaluatorNumber<double> {
  static double fromDouble(double p_x) { return p_x; }
  static double add(double a, double b) { return a + b; }
  static double sub(double a, double b) { return a - b; }
  static double mul(double a, double b) { return a * b; }
  static double neg(double a) { return -a; }
  static double div(double a, double b) { return a / b; }
  static double mod(double a, double b) { return zelk::aux::modulus(a, b); }
  static bool close(double a, double b) {
    // For b == 0 the difference is taken unscaled, which avoids a division by zero and makes the
    // tolerance absolute.
    double l_d = b != 0.0 ? b : 1.0;
    return std::fabs((a - b) / l_d) < std::numeric_limits<double>::epsilon();
  }
  static bool equal(double a, double b) { return close(a, b); }
  static bool less(double a, double b) { return a < b && !close(a, b); }
  static bool greater(double a, double b) { return a > b && !close(a, b); }
  static bool lessEqual(double a, double b) { return a < b || close(a, b); }
  static bool greaterEqual(double a, double b) { return a > b || close(a, b); }
  static uint32_t toUnsigned32(double a) { return static_cast<uint32_t>(truncateToInt64(a)); }
};

// Operations without an exact integer form are computed by compute_ in double and come back
// through fromDouble, so their results are truncated and saturated, while add, sub, mul and neg
// wrap.
template <>
struct EvaluatorNumber<long> {
  static_assert(sizeof(long) == 8, "the integer evaluator computes in 64 bits");
  // Truncates toward zero; values beyond the range saturate (so "oo" is the largest long), NaN
  // throws DomainErrorException.
  static long fromDouble(double p_x) {
    // NaN has to be caught first: both range tests below are false for it, and casting it to long
    // is undefined.
    if (std::isnan(p_x)) throw DomainErrorException(ZELK_FILELINE);
    // The bound is 2^63, since the largest long, 2^63 - 1, has no exact double. Every double below
    // it fits, so the cast at the end stays defined.
    if (p_x >= 9223372036854775808.0) return std::numeric_limits<long>::max();
    // Strict, because -2^63 is itself both an exact double and the smallest long.
    if (p_x < -9223372036854775808.0) return std::numeric_limits<long>::min();
    return static_cast<long>(p_x);
  }
  // Overflow wraps around instead of being undefined.
  static long add(long a, long b) { return static_cast<long>(static_cast<unsigned long>(a) + static_cast<unsigned long>(b)); }
  static long sub(long a, long b) { return static_cast<long>(static_cast<unsigned long>(a) - static_cast<unsigned long>(b)); }
  static long mul(long a, long b) { return static_cast<long>(static_cast<unsigned long>(a) * static_cast<unsigned long>(b)); }
  static long neg(long a) { return static_cast<long>(0ul - static_cast<unsigned long>(a)); }
  // The smallest long divided by -1 does not fit and is undefined in C++; neg wraps it back to the
  // smallest long. Other quotients truncate toward zero, so -7 / 2 is -3.
  static long div(long a, long b) { return b == -1 ? neg(a) : a / b; }
  // Any integer leaves remainder 0 for -1, and answering directly avoids the undefined remainder
  // of the smallest long by -1.
  static long mod(long a, long b) { return b == -1 ? 0 : zelk::aux::modulus(a, b); }
  static bool equal(long a, long b) { return a == b; }
  static bool less(long a, long b) { return a < b; }
  static bool greater(long a, long b) { return a > b; }
  static bool lessEqual(long a, long b) { return a <= b; }
  static bool greaterEqual(long a, long b) { return a >= b; }
  // Keeps the low 32 bits, so -1 becomes 4294967295.
  static uint32_t toUnsigned32(long a) { return static_cast<uint32_t>(a); }
};

// Evaluator over the number type T, values of type Arg (a vector of T indexed by variable id)
// and the function F whose grid cache Move2DGrid uses.
template <class Derived, class T, class Arg, class F, class Tag = std::integral_constant<bool, true>>
class EvaluatorBase {
 public:
  using Number = EvaluatorNumber<T>;

  // The function is held by reference and must outlive the evaluator. It is consulted for
  // Move2DGrid alone; the tree to evaluate is passed to compute_.
  explicit EvaluatorBase(const F& p_function) : m_function(p_function) {}

  // The value of the node. Throws DivisionByZeroException, DomainErrorException,
  // ForbiddenOperationException (also for a call of a function that nothing defines) and
  // UnresolvedVariableException (a variable without a value in p_values).
  T compute_(const RFDAGS& p_node, const Arg* p_values) const {
    // Evaluates operand i on demand, so each case below decides whether an operand is evaluated at
    // all. A missing operand throws InvalidArgumentNumberException from child.
    auto c = [&](size_t i) { return compute_(child(p_node, i), p_values); };
    const auto& l_children = p_node.children;
    switch (p_node.symbol) {
      case Symbol::IDENT:
      case Symbol::VARIABLE: return valueAt(p_node, p_node.id, p_values);
      case Symbol::VALUE:
      // In the integer evaluator each constant is truncated before it is used: 0.5 * 4 yields 0,
      // and x / 0.5 throws DivisionByZeroException.
      case Symbol::ENUM: return Number::fromDouble(p_node.value);
      case Symbol::ADD:
      case Symbol::SUM: {
        T l_sum = T(0);
        // The first operand replaces the start value instead of being added to it, which keeps a
        // lone -0.0 intact. Without operands the sum is 0.
        for (size_t i = 0; i < l_children.size(); ++i) l_sum = i == 0 ? c(0) : Number::add(l_sum, c(i));
        return l_sum;
      }
      case Symbol::MUL:
      case Symbol::PROD: {
        T l_product = T(1);
        // Same scheme as the sum, except that a product without operands is 1.
        for (size_t i = 0; i < l_children.size(); ++i) l_product = i == 0 ? c(0) : Number::mul(l_product, c(i));
        return l_product;
      }
      case Symbol::DIV: return op_DIV(p_node, p_values);
      case Symbol::MOD: return op_MOD(p_node, p_values);
      case Symbol::MINUS: return Number::sub(c(0), c(1));
      case Symbol::UMINUS: return Number::neg(c(0));
      case Symbol::BINOMIAL: return Number::fromDouble(boundedBinomial(double(c(0)), double(c(1))));
      // Computed in double even for long, so big integer results can lose low digits, and 3^40,
      // being above 2^63, saturates to the largest long.
      case Symbol::POW: return Number::fromDouble(std::pow(double(c(0)), double(c(1))));
      case Symbol::SQR: {
        // The operand is evaluated once. As the square is formed in double, the long 4294967296
        // saturates to the largest long here, whereas MUL of the same two values wraps to 0.
        double l_v = double(c(0));
        return Number::fromDouble(l_v * l_v);
      }
      case Symbol::SQRT: return op_SQRT(p_node, p_values);
      case Symbol::SIN: return Number::fromDouble(std::sin(double(c(0))));
      // For long, an argument such as 2 makes asin return NaN, which fromDouble turns into
      // DomainErrorException.
      case Symbol::ASIN: return Number::fromDouble(std::asin(double(c(0))));
      case Symbol::CEIL: return Number::fromDouble(std::ceil(double(c(0))));
      case Symbol::FLOOR: return Number::fromDouble(std::floor(double(c(0))));
      case Symbol::EXP: return Number::fromDouble(std::exp(double(c(0))));
      case Symbol::ABS: return zelk::aux::absolute(c(0));
      case Symbol::COS: return Number::fromDouble(std::cos(double(c(0))));
      case Symbol::ACOS: return Number::fromDouble(std::acos(double(c(0))));
      case Symbol::TAN: return Number::fromDouble(std::tan(double(c(0))));
      case Symbol::ATAN: return Number::fromDouble(std::atan(double(c(0))));
      case Symbol::LOG: return op_LOG(p_node, p_values);
      case Symbol::LOG10: return op_LOG10(p_node, p_values);
      // Comparisons yield 1 or 0 in T, so they can be used as factors: (x > 3) * 5 is 5 for x = 4
      // and 0 for x = 2.
      case Symbol::EQ: return truth(Number::equal(c(0), c(1)));
      case Symbol::NEQ: return truth(!Number::equal(c(0), c(1)));
      case Symbol::LEQ: return truth(Number::lessEqual(c(0), c(1)));
      case Symbol::GEQ: return truth(Number::greaterEqual(c(0), c(1)));
      case Symbol::LESS: return truth(Number::less(c(0), c(1)));
      case Symbol::GREAT: return truth(Number::greater(c(0), c(1)));
      // Tests for exact zero without the tolerance of equal, matching isTrue: 1e-300 counts as
      // true, so its negation is 0.
      case Symbol::NOT: return truth(c(0) == T(0));
      // The right operand is evaluated only if the left is true, so x != 0 && 6 / x > 1 gives 0
      // for x = 0 instead of throwing. OR, IF and IFB skip their right operand in the same way.
      case Symbol::AND: return isTrue(c(0)) ? truth(isTrue(c(1))) : T(0);
      case Symbol::OR: return isTrue(c(0)) ? T(1) : truth(isTrue(c(1)));
      // Compares truth values, not numbers: 2 and 3 are both true, so the result is 0.
      case Symbol::XOR: return truth(isTrue(c(0)) != isTrue(c(1)));
      // Implication: a false left operand gives 1, otherwise the truth of the right operand
      // decides.
      case Symbol::IF: return isTrue(c(0)) ? truth(isTrue(c(1))) : T(1);
      // Implication from right to left: 0 only when the left operand is false and the right one is
      // true.
      case Symbol::IFB: return isTrue(c(0)) ? T(1) : truth(!isTrue(c(1)));
      case Symbol::IFF: return truth(isTrue(c(0)) == isTrue(c(1)));
      case Symbol::MIN: {
        T l_v = c(0);
        // Candidates are compared exactly, without the tolerance, so of two nearly equal doubles
        // the smaller one wins.
        for (size_t i = 1; i < l_children.size(); ++i) {
          T l_w = c(i);
          if (l_w < l_v) l_v = l_w;
        }
        return l_v;
      }
      case Symbol::MAX: {
        T l_v = c(0);
        for (size_t i = 1; i < l_children.size(); ++i) {
          T l_w = c(i);
          if (l_w > l_v) l_v = l_w;
        }
        return l_v;
      }
      // The number of operands; none of them is evaluated.
      case Symbol::HASH: return T(l_children.size());
      case Symbol::MOVE2DGRID: return op_MOVE2DGRID(p_node, p_values);
      case Symbol::COUNTXY: return op_COUNTXY(p_node, p_values);
      case Symbol::IMMEDIATE:
      case Symbol::DETERMINISTIC: return c(0);
      case Symbol::COUNT:
      case Symbol::COUNT_RESULT:
        // Called for its check alone: it throws when there are no operands, since back() on an
        // empty vector is undefined. The value is that of the last operand.
        child(p_node, 0);
        return compute_(l_children.back(), p_values);
      case Symbol::LOOKUP: return op_LOOKUP(p_node, p_values);
      case Symbol::MA:
      case Symbol::BIOMASS: return op_MA(p_node, p_values);
      case Symbol::BIOLEVEL: return op_BIOLEVEL(p_node, p_values);
      case Symbol::LINLOG: return op_LINLOG(p_node, p_values);
      case Symbol::NLINLOG: return op_NLINLOG(p_node, p_values);
      case Symbol::PRED: return op_PRED(p_node, p_values);
      case Symbol::SUCC: return op_SUCC(p_node, p_values);
      case Symbol::TIME: return op_TIME(p_node, p_values);
      case Symbol::DERIVATIVE: return op_DERIVATIVE(p_node, p_values);
      case Symbol::DERIVATIVE2: return op_DERIVATIVE2(p_node, p_values);
      case Symbol::SCHEDULED: return op_SCHEDULED(p_node, p_values);
      // A call that no registry entry expanded has no value (and no variable id).
      default: return forbidden(p_node);
    }
  }

  // The divisor is evaluated and tested first, so a zero divisor throws before the dividend is
  // evaluated. The test is exact; a tiny double still divides.
  T op_DIV(const RFDAGS& p_node, const Arg* p_values) const {
    T l_divisor = compute_(child(p_node, 1), p_values);
    if (l_divisor == T(0)) throw DivisionByZeroException(ZELK_FILELINE);
    return Number::div(compute_(child(p_node, 0), p_values), l_divisor);
  }
  T op_MOD(const RFDAGS& p_node, const Arg* p_values) const {
    T l_divisor = compute_(child(p_node, 1), p_values);
    if (l_divisor == T(0)) throw DivisionByZeroException(ZELK_FILELINE);
    return Number::mod(compute_(child(p_node, 0), p_values), l_divisor);
  }
  // Negative operands are refused before the call. The integer evaluator truncates the root, so 10
  // gives 3.
  T op_SQRT(const RFDAGS& p_node, const Arg* p_values) const {
    T l_v = compute_(child(p_node, 0), p_values);
    if (l_v < T(0)) throw DomainErrorException(ZELK_FILELINE);
    return Number::fromDouble(std::sqrt(double(l_v)));
  }
  // Zero is refused as well as negative values, since the logarithm has no finite value there.
  T op_LOG(const RFDAGS& p_node, const Arg* p_values) const {
    T l_v = compute_(child(p_node, 0), p_values);
    if (l_v <= T(0)) throw DomainErrorException(ZELK_FILELINE);
    return Number::fromDouble(std::log(double(l_v)));
  }
  T op_LOG10(const RFDAGS& p_node, const Arg* p_values) const {
    T l_v = compute_(child(p_node, 0), p_values);
    if (l_v <= T(0)) throw DomainErrorException(ZELK_FILELINE);
    return Number::fromDouble(std::log10(double(l_v)));
  }
  T op_MOVE2DGRID(const RFDAGS& p_node, const Arg* p_values) const {
    // One check for the highest index covers the unchecked accesses to all five operands below.
    child(p_node, 4);
    uint32_t l_x = Number::toUnsigned32(compute_(p_node.children[0], p_values));
    uint32_t l_y = Number::toUnsigned32(compute_(p_node.children[1], p_values));
    // The third and fourth operands go to the grid as trees, not as values. The variable id it
    // returns is checked by valueAt before use.
    unsigned l_id = m_function.Move2DGrid(l_x, l_y, p_node.children[2], p_node.children[3]);
    T l_factor = compute_(p_node.children[4], p_values);
    return Number::mul(l_factor, valueAt(p_node, static_cast<int64_t>(l_id), p_values));
  }
  // Counts the positions at which two variable ranges hold x and y together. Operands 2 and 3 give
  // the first and last id of one range, 4 and 5 those of the other; their ids are used, not their
  // values. With x = 1, y = 2, ranges 0..2 and 3..5 and values 1, 0, 1, 2, 2, 5, the pairs are
  // (1,2), (0,2), (1,5) and the count is 1.
  T op_COUNTXY(const RFDAGS& p_node, const Arg* p_values) const {
    child(p_node, 5);
    uint32_t l_x = Number::toUnsigned32(compute_(p_node.children[0], p_values));
    uint32_t l_y = Number::toUnsigned32(compute_(p_node.children[1], p_values));
    // Without this check a negative last id would end the loop at once and give 0 instead of an
    // error.
    for (size_t k = 2; k < 6; ++k)
      if (p_node.children[k].id < 0)
        throw UnresolvedVariableException(ZELK_FILELINE, p_node.children[k].toString(), p_node.toString());
    int64_t i = p_node.children[2].id, l_iEnd = p_node.children[3].id;
    int64_t j = p_node.children[4].id, l_jEnd = p_node.children[5].id;
    T l_count = T(0);
    // Both ends are inclusive, and the ranges advance in step until the shorter one is used up.
    for (; i <= l_iEnd && j <= l_jEnd; ++i, ++j) {
      if (valueAt(p_node, i, p_values) == T(l_x) && valueAt(p_node, j, p_values) == T(l_y)) l_count += T(1);
    }
    return l_count;
  }

  // This operation and those down to op_SUCC throw as soon as they are reached, before their
  // operands are evaluated. Inside an operand that a short circuit skips, such a node does not
  // disturb the result.
  T op_MA(const RFDAGS& p_node, const Arg*) const { return forbidden(p_node); }
  T op_BIOLEVEL(const RFDAGS& p_node, const Arg*) const { return forbidden(p_node); }
  T op_LINLOG(const RFDAGS& p_node, const Arg*) const { return forbidden(p_node); }
  T op_NLINLOG(const RFDAGS& p_node, const Arg*) const { return forbidden(p_node); }
  T op_SCHEDULED(const RFDAGS& p_node, const Arg*) const { return forbidden(p_node); }
  T op_LOOKUP(const RFDAGS& p_node, const Arg*) const { return forbidden(p_node); }
  T op_TIME(const RFDAGS& p_node, const Arg*) const { return forbidden(p_node); }
  T op_DERIVATIVE(const RFDAGS& p_node, const Arg*) const { return forbidden(p_node); }
  T op_DERIVATIVE2(const RFDAGS& p_node, const Arg*) const { return forbidden(p_node); }
  T op_PRED(const RFDAGS& p_node, const Arg*) const { return forbidden(p_node); }
  T op_SUCC(const RFDAGS& p_node, const Arg*) const { return forbidden(p_node); }

 protected:
  static T truth(bool p_b) { return p_b ? T(1) : T(0); }
  static bool isTrue(T p_v) { return p_v != T(0); }

  [[noreturn]] static T forbidden(const RFDAGS& p_node) {
    throw ForbiddenOperationException(ZELK_FILELINE, p_node.symbol, p_node.toString());
  }

  // Checks only that the operand exists; surplus operands are accepted. A DIV with one operand
  // fails on index 1 and reports 1 found, 2 needed.
  static const RFDAGS& child(const RFDAGS& p_node, size_t p_index) {
    if (p_node.children.size() <= p_index)
      throw InvalidArgumentNumberException(ZELK_FILELINE, p_node.symbol, int(p_node.children.size()),
                                           int(p_index + 1));
    return p_node.children[p_index];
  }

  // The value of variable id; an id without a value is an unresolved variable, not a read
  // outside the vector.
  static T valueAt(const RFDAGS& p_node, int64_t p_id, const Arg* p_values) {
    // A null p_values is allowed as long as no variable is read. The sign is tested before the
    // cast, which would turn a negative id into a huge unsigned number.
    if (!p_values || p_id < 0 || static_cast<uint64_t>(p_id) >= p_values->size())
      throw UnresolvedVariableException(ZELK_FILELINE, p_node.toString(), "");
    return (*p_values)[static_cast<size_t>(p_id)];
  }

  const F& m_function;
};

template <class T, class Arg, class F>
class GenericEvaluator : public EvaluatorBase<GenericEvaluator<T, Arg, F>, T, Arg, F> {
 public:
  explicit GenericEvaluator(const F& p_function) : EvaluatorBase<GenericEvaluator<T, Arg, F>, T, Arg, F>(p_function) {}
};

using DoubleEvaluator = GenericEvaluator<double, std::vector<double>, SimulatorFunction>;
using LongEvaluator = GenericEvaluator<long, std::vector<long>, SimulatorFunction>;

}  // namespace functions
}  // namespace zelkmc
