/*
 * Evaluates compiled arithmetic expressions, such as kinetic rates, over a marking of places. An
 * expression is either a single constant or a list of stack instructions closed by a halt. Run
 * interprets any such list, calling helper methods for kinetic laws, lookups and n-ary operations.
 * FindLeaf picks out the short programs made of simple operations alone and translates them into
 * instructions that carry the address of their own code, which RunLeaf then executes. The simple
 * operation bodies are written once as macros and expanded in both interpreters, so a change to
 * one body changes both. The label tables are indexed by the numeric operation code, so their
 * order must follow the OpCode enumeration.
 */
#include "krsim/engine/Program.h"

#include <cmath>
#include <memory>
#include <cstdio>

#include "krsim/engine/Kinetics.h"

namespace krsim::engine {

// The fused binary operations, in the order of their codes: labels for the tables, and bodies.
// Labels are named through KRSIM_LABEL, so that one function can hold the bodies twice.
#define KRSIM_FUSED_BINARY_LABELS \
  &&KRSIM_LABEL(AddPushPAddC), &&KRSIM_LABEL(AddPushPSubC), &&KRSIM_LABEL(AddPushPMulC), &&KRSIM_LABEL(AddPushPDivC), &&KRSIM_LABEL(AddPushPAddP), &&KRSIM_LABEL(AddPushPMulP), &&KRSIM_LABEL(SubPushPAddC), &&KRSIM_LABEL(SubPushPSubC), &&KRSIM_LABEL(SubPushPMulC), &&KRSIM_LABEL(SubPushPDivC), &&KRSIM_LABEL(SubPushPAddP), &&KRSIM_LABEL(SubPushPMulP), &&KRSIM_LABEL(MulPushPAddC), &&KRSIM_LABEL(MulPushPSubC), &&KRSIM_LABEL(MulPushPMulC), &&KRSIM_LABEL(MulPushPDivC), &&KRSIM_LABEL(MulPushPAddP), &&KRSIM_LABEL(MulPushPMulP), &&KRSIM_LABEL(DivPushPAddC), &&KRSIM_LABEL(DivPushPSubC), &&KRSIM_LABEL(DivPushPMulC), &&KRSIM_LABEL(DivPushPDivC), &&KRSIM_LABEL(DivPushPAddP), &&KRSIM_LABEL(DivPushPMulP)
// Each body does a push-and-combine plus a second binary operation in one step, without touching
// the stack memory. With 10 on top, a marking of 3 and a value of 2, SubPushPMulC leaves 10 - (3 *
// 2) = 4. The forms ending in AddP or MulP need two places: the first index is in m_nArg, the
// second is stored as a number in m_dValue and cast back to an integer.
#define KRSIM_FUSED_BINARY_BODIES \
  KRSIM_LABEL(AddPushPAddC): \
    l_dTop = l_dTop + (l_pdM[l_pcI->m_nArg] + l_pcI->m_dValue); \
    KRSIM_NEXT(); \
  KRSIM_LABEL(AddPushPSubC): \
    l_dTop = l_dTop + (l_pdM[l_pcI->m_nArg] - l_pcI->m_dValue); \
    KRSIM_NEXT(); \
  KRSIM_LABEL(AddPushPMulC): \
    l_dTop = l_dTop + (l_pdM[l_pcI->m_nArg] * l_pcI->m_dValue); \
    KRSIM_NEXT(); \
  KRSIM_LABEL(AddPushPDivC): \
    l_dTop = l_dTop + (l_pdM[l_pcI->m_nArg] / l_pcI->m_dValue); \
    KRSIM_NEXT(); \
  KRSIM_LABEL(AddPushPAddP): \
    l_dTop = l_dTop + (l_pdM[l_pcI->m_nArg] + l_pdM[static_cast<std::int32_t>(l_pcI->m_dValue)]); \
    KRSIM_NEXT(); \
  KRSIM_LABEL(AddPushPMulP): \
    l_dTop = l_dTop + (l_pdM[l_pcI->m_nArg] * l_pdM[static_cast<std::int32_t>(l_pcI->m_dValue)]); \
    KRSIM_NEXT(); \
  KRSIM_LABEL(SubPushPAddC): \
    l_dTop = l_dTop - (l_pdM[l_pcI->m_nArg] + l_pcI->m_dValue); \
    KRSIM_NEXT(); \
  KRSIM_LABEL(SubPushPSubC): \
    l_dTop = l_dTop - (l_pdM[l_pcI->m_nArg] - l_pcI->m_dValue); \
    KRSIM_NEXT(); \
  KRSIM_LABEL(SubPushPMulC): \
    l_dTop = l_dTop - (l_pdM[l_pcI->m_nArg] * l_pcI->m_dValue); \
    KRSIM_NEXT(); \
  KRSIM_LABEL(SubPushPDivC): \
    l_dTop = l_dTop - (l_pdM[l_pcI->m_nArg] / l_pcI->m_dValue); \
    KRSIM_NEXT(); \
  KRSIM_LABEL(SubPushPAddP): \
    l_dTop = l_dTop - (l_pdM[l_pcI->m_nArg] + l_pdM[static_cast<std::int32_t>(l_pcI->m_dValue)]); \
    KRSIM_NEXT(); \
  KRSIM_LABEL(SubPushPMulP): \
    l_dTop = l_dTop - (l_pdM[l_pcI->m_nArg] * l_pdM[static_cast<std::int32_t>(l_pcI->m_dValue)]); \
    KRSIM_NEXT(); \
  KRSIM_LABEL(MulPushPAddC): \
    l_dTop = l_dTop * (l_pdM[l_pcI->m_nArg] + l_pcI->m_dValue); \
    KRSIM_NEXT(); \
  KRSIM_LABEL(MulPushPSubC): \
    l_dTop = l_dTop * (l_pdM[l_pcI->m_nArg] - l_pcI->m_dValue); \
    KRSIM_NEXT(); \
  KRSIM_LABEL(MulPushPMulC): \
    l_dTop = l_dTop * (l_pdM[l_pcI->m_nArg] * l_pcI->m_dValue); \
    KRSIM_NEXT(); \
  KRSIM_LABEL(MulPushPDivC): \
    l_dTop = l_dTop * (l_pdM[l_pcI->m_nArg] / l_pcI->m_dValue); \
    KRSIM_NEXT(); \
  KRSIM_LABEL(MulPushPAddP): \
    l_dTop = l_dTop * (l_pdM[l_pcI->m_nArg] + l_pdM[static_cast<std::int32_t>(l_pcI->m_dValue)]); \
    KRSIM_NEXT(); \
  KRSIM_LABEL(MulPushPMulP): \
    l_dTop = l_dTop * (l_pdM[l_pcI->m_nArg] * l_pdM[static_cast<std::int32_t>(l_pcI->m_dValue)]); \
    KRSIM_NEXT(); \
  KRSIM_LABEL(DivPushPAddC): \
    l_dTop = l_dTop / (l_pdM[l_pcI->m_nArg] + l_pcI->m_dValue); \
    KRSIM_NEXT(); \
  KRSIM_LABEL(DivPushPSubC): \
    l_dTop = l_dTop / (l_pdM[l_pcI->m_nArg] - l_pcI->m_dValue); \
    KRSIM_NEXT(); \
  KRSIM_LABEL(DivPushPMulC): \
    l_dTop = l_dTop / (l_pdM[l_pcI->m_nArg] * l_pcI->m_dValue); \
    KRSIM_NEXT(); \
  KRSIM_LABEL(DivPushPDivC): \
    l_dTop = l_dTop / (l_pdM[l_pcI->m_nArg] / l_pcI->m_dValue); \
    KRSIM_NEXT(); \
  KRSIM_LABEL(DivPushPAddP): \
    l_dTop = l_dTop / (l_pdM[l_pcI->m_nArg] + l_pdM[static_cast<std::int32_t>(l_pcI->m_dValue)]); \
    KRSIM_NEXT(); \
  KRSIM_LABEL(DivPushPMulP): \
    l_dTop = l_dTop / (l_pdM[l_pcI->m_nArg] * l_pdM[static_cast<std::int32_t>(l_pcI->m_dValue)]); \
    KRSIM_NEXT();

// The bodies of the operations both interpreters run, as labels and code.
#define KRSIM_SIMPLE_BODIES \
  KRSIM_LABEL(PushC): \
    *l_pdSp++ = l_dTop; \
    l_dTop = l_pcI->m_dValue; \
    KRSIM_NEXT(); \
  KRSIM_LABEL(PushP): \
    *l_pdSp++ = l_dTop; \
    l_dTop = l_pdM[l_pcI->m_nArg]; \
    KRSIM_NEXT(); \
  KRSIM_LABEL(PushTime): \
    *l_pdSp++ = l_dTop; \
    l_dTop = p_cCtx.m_dTime; \
    KRSIM_NEXT(); \
  KRSIM_LABEL(PushStart): \
    *l_pdSp++ = l_dTop; \
    l_dTop = p_cCtx.m_dStart; \
    KRSIM_NEXT(); \
  KRSIM_LABEL(PushEnd): \
    *l_pdSp++ = l_dTop; \
    l_dTop = p_cCtx.m_dEnd; \
    KRSIM_NEXT(); \
  KRSIM_LABEL(Add): \
    l_dTop = *--l_pdSp + l_dTop; \
    KRSIM_NEXT(); \
  KRSIM_LABEL(Sub): \
    l_dTop = *--l_pdSp - l_dTop; \
    KRSIM_NEXT(); \
  KRSIM_LABEL(Mul): \
    l_dTop = *--l_pdSp * l_dTop; \
    KRSIM_NEXT(); \
  KRSIM_LABEL(Div): \
    l_dTop = *--l_pdSp / l_dTop; \
    KRSIM_NEXT(); \
  KRSIM_LABEL(AddC): \
    l_dTop += l_pcI->m_dValue; \
    KRSIM_NEXT(); \
  KRSIM_LABEL(SubC): \
    l_dTop -= l_pcI->m_dValue; \
    KRSIM_NEXT(); \
  KRSIM_LABEL(MulC): \
    l_dTop *= l_pcI->m_dValue; \
    KRSIM_NEXT(); \
  KRSIM_LABEL(DivC): \
    l_dTop /= l_pcI->m_dValue; \
    KRSIM_NEXT(); \
  KRSIM_LABEL(AddP): \
    l_dTop += l_pdM[l_pcI->m_nArg]; \
    KRSIM_NEXT(); \
  KRSIM_LABEL(SubP): \
    l_dTop -= l_pdM[l_pcI->m_nArg]; \
    KRSIM_NEXT(); \
  KRSIM_LABEL(MulP): \
    l_dTop *= l_pdM[l_pcI->m_nArg]; \
    KRSIM_NEXT(); \
  KRSIM_LABEL(DivP): \
    l_dTop /= l_pdM[l_pcI->m_nArg]; \
    KRSIM_NEXT(); \
  KRSIM_LABEL(PushPAddC): \
    *l_pdSp++ = l_dTop; \
    l_dTop = l_pdM[l_pcI->m_nArg] + l_pcI->m_dValue; \
    KRSIM_NEXT(); \
  KRSIM_LABEL(PushPSubC): \
    *l_pdSp++ = l_dTop; \
    l_dTop = l_pdM[l_pcI->m_nArg] - l_pcI->m_dValue; \
    KRSIM_NEXT(); \
  KRSIM_LABEL(PushPMulC): \
    *l_pdSp++ = l_dTop; \
    l_dTop = l_pdM[l_pcI->m_nArg] * l_pcI->m_dValue; \
    KRSIM_NEXT(); \
  KRSIM_LABEL(PushPDivC): \
    *l_pdSp++ = l_dTop; \
    l_dTop = l_pdM[l_pcI->m_nArg] / l_pcI->m_dValue; \
    KRSIM_NEXT(); \
  KRSIM_LABEL(PushPAddP): \
    *l_pdSp++ = l_dTop; \
    l_dTop = l_pdM[l_pcI->m_nArg] + l_pdM[static_cast<std::int32_t>(l_pcI->m_dValue)]; \
    KRSIM_NEXT(); \
  KRSIM_LABEL(PushPMulP): \
    *l_pdSp++ = l_dTop; \
    l_dTop = l_pdM[l_pcI->m_nArg] * l_pdM[static_cast<std::int32_t>(l_pcI->m_dValue)]; \
    KRSIM_NEXT(); \
  KRSIM_FUSED_BINARY_BODIES \
  KRSIM_LABEL(Neg): \
    l_dTop = -l_dTop; \
    KRSIM_NEXT(); \
  KRSIM_LABEL(Not): \
    l_dTop = Truth(l_dTop == 0); \
    KRSIM_NEXT(); \
  KRSIM_LABEL(Gt): \
    l_dTop = Truth(*--l_pdSp > l_dTop); \
    KRSIM_NEXT(); \
  KRSIM_LABEL(Ge): \
    l_dTop = Truth(*--l_pdSp >= l_dTop); \
    KRSIM_NEXT(); \
  KRSIM_LABEL(Lt): \
    l_dTop = Truth(*--l_pdSp < l_dTop); \
    KRSIM_NEXT(); \
  KRSIM_LABEL(Le): \
    l_dTop = Truth(*--l_pdSp <= l_dTop); \
    KRSIM_NEXT(); \
  KRSIM_LABEL(Eq): \
    l_dTop = Truth(*--l_pdSp == l_dTop); \
    KRSIM_NEXT(); \
  KRSIM_LABEL(Ne): \
    l_dTop = Truth(!(*--l_pdSp == l_dTop)); \
    KRSIM_NEXT(); \
  KRSIM_LABEL(And): \
    l_dTop = Truth(IsTrue(*--l_pdSp) && IsTrue(l_dTop)); \
    KRSIM_NEXT(); \
  KRSIM_LABEL(Or): \
    l_dTop = Truth(IsTrue(*--l_pdSp) || IsTrue(l_dTop)); \
    KRSIM_NEXT();

namespace {

// Truth values are ordinary doubles on the stack, so a comparison can be multiplied into a rate:
// (A > 5) * 2 gives 2 or 0.
double Truth(bool p_b) { return p_b ? 1.0 : 0.0; }
// A value that is not a number counts as true, as it compares unequal to 0.
bool IsTrue(double p_d) { return p_d != 0; }

// A code without a case yields 0 rather than an error, so a new Fn1 member needs its case here.
double ApplyFn1(Fn1 p_eFn, double p_d) {
  switch (p_eFn) {
    case Fn1::Abs: return p_d < 0 ? -p_d : p_d;
    case Fn1::Acos: return std::acos(p_d);
    case Fn1::Asin: return std::asin(p_d);
    case Fn1::Atan: return std::atan(p_d);
    case Fn1::Ceil: return std::ceil(p_d);
    case Fn1::Cos: return std::cos(p_d);
    case Fn1::Exp: return std::exp(p_d);
    case Fn1::Floor: return std::floor(p_d);
    case Fn1::Log: return std::log(p_d);
    case Fn1::Log10: return std::log10(p_d);
    case Fn1::Sin: return std::sin(p_d);
    case Fn1::Sqr: return p_d * p_d;
    case Fn1::Sqrt: return std::sqrt(p_d);
    case Fn1::Tan: return std::tan(p_d);
    // Cuts negative values to 0; a value that is not a number also becomes 0, because the
    // comparison fails.
    case Fn1::NLinLog: return p_d > 0 ? p_d : 0;
  }
  return 0;
}

// A weight program takes precedence over the fixed weight. It is evaluated in the same context as
// the rate, so an arc weight may depend on the current marking and time.
double FactorWeight(const KineticFactor& p_cFactor, const EvalContext& p_cCtx) {
  return p_cFactor.m_pcWeight ? p_cFactor.m_pcWeight->Eval(p_cCtx) : p_cFactor.m_dWeight;
}

// The n-ary operations over the n - 1 values from p_pdBelow and the top.
__attribute__((noinline)) double ApplyNAry(OpCode p_eOp, int p_nBelow, const double* p_pdBelow, double p_dTop) {
  // Folding starts from the first argument, not from a neutral element, which is why Min and Max
  // need no infinity. For the arguments 4, 7, 2 the array holds 4 and 7 and the top is 2, so the
  // last round takes p_dTop. With a single argument p_nBelow is 0, the loop is skipped and the top
  // comes back unchanged.
  double l_d = p_nBelow > 0 ? p_pdBelow[0] : p_dTop;
  for (int l_i = 1; l_i <= p_nBelow; ++l_i) {
    const double l_dB = l_i < p_nBelow ? p_pdBelow[l_i] : p_dTop;
    switch (p_eOp) {
      // A later argument that is not a number loses the comparison and is passed over, while one
      // in first place stays as the result. Max behaves the same way.
      case OpCode::Min: if (l_dB < l_d) l_d = l_dB; break;
      case OpCode::Max: if (l_dB > l_d) l_d = l_dB; break;
      case OpCode::Sum: l_d += l_dB; break;
      // The product has no case of its own: whichever n-ary code is not named above multiplies.
      default: l_d *= l_dB; break;
    }
  }
  return l_d;
}

}  // namespace

// The kinetic laws live out of the interpreter's loop: their loops and calls would otherwise
// make every evaluation save and restore registers that the short operations never need.
double Program::MassActionOf(std::int32_t p_nFactors, const EvalContext& p_cCtx, double p_dTop) const {
  // p_nFactors is an index into the factor lists, not a count. p_dTop comes in as the rate
  // constant and is multiplied by one term per factor, so an empty list returns the constant
  // itself.
  for (const KineticFactor& l_cF : m_aacFactors[static_cast<std::size_t>(p_nFactors)]) {
    const double l_dM = p_cCtx.m_pdMarking[l_cF.m_nPlace];
    const double l_dW = FactorWeight(l_cF, p_cCtx);
    // In the non-stochastic form a constant of 0.5 with marking 3 and weight 2 gives 0.5 * 9 =
    // 4.5. Weight 1 is the common case and skips the call to pow.
    p_dTop *= m_bStochasticMassAction ? MassActionFactor(l_dM, l_dW) : (l_dW == 1 ? l_dM : std::pow(l_dM, l_dW));
  }
  return p_dTop;
}

// Computes a * b times the product of marking / b. With a = 2, b = 10 and markings 5 and 4 this is
// 20 * 0.5 * 0.4 = 4. The weights of the factors are not read here. If b is 0 and there is a
// factor, the result is not a number.
double Program::LevelInterpretationOf(std::int32_t p_nFactors, const double* p_pdM, double p_dA, double p_dB) const {
  double l_d = p_dA * p_dB;
  for (const KineticFactor& l_cF : m_aacFactors[static_cast<std::size_t>(p_nFactors)]) l_d *= p_pdM[l_cF.m_nPlace] / p_dB;
  return l_d;
}

// Multiplies the markings, each raised to its weight, into one substrate term and hands that to
// the rate formula. Markings 2 and 3 with weights 1 and 2 give 2 * 9 = 18; an empty list gives 1.
double Program::MichaelisMentenOf(std::int32_t p_nFactors, const EvalContext& p_cCtx, double p_dV, double p_dK) const {
  double l_dP = 1;
  for (const KineticFactor& l_cF : m_aacFactors[static_cast<std::size_t>(p_nFactors)])
    l_dP *= std::pow(p_cCtx.m_pdMarking[l_cF.m_nPlace], FactorWeight(l_cF, p_cCtx));
  return MichaelisMenten(p_dV, p_dK, l_dP);
}

// Rows are keyed by text, so arguments match after rounding to six decimals: 2 looks for
// "2.000000" and 0.1234567 for "0.123457". The keys of m_mRows must be written in this same
// format, or the lookup falls back to m_dDefault.
double LookupTable::Find(double p_dX) const {
  char l_acKey[64];
  std::snprintf(l_acKey, sizeof l_acKey, "%f", p_dX);
  auto l_it = m_mRows.find(l_acKey);
  return l_it == m_mRows.end() ? m_dDefault : l_it->second;
}

// A constant program gets no instructions. Run reads its first instruction at once, so the
// m_bConstant flag has to be tested before the code is interpreted.
Program Program::Constant(double p_dValue) {
  Program l_c;
  l_c.m_bConstant = true;
  l_c.m_dConstant = p_dValue;
  return l_c;
}

// Recognises the code PushC, MassAction and one closing instruction, that is a fixed constant
// times a factor list, so a caller can work out the rate without the interpreter. On false neither
// output is written.
bool Program::IsPlainMassAction(double& p_dK, const std::vector<KineticFactor>*& p_pacFactors) const {
  if (m_bConstant || m_acCode.size() != 3 || m_acCode[0].m_eOp != OpCode::PushC ||
      m_acCode[1].m_eOp != OpCode::MassAction)
    return false;
  p_dK = m_acCode[0].m_dValue;
  // The pointer refers to this program's own list and is valid only while the program lives and
  // its factor lists stay unchanged.
  p_pacFactors = &m_aacFactors[m_acCode[1].m_nArg];
  return true;
}

// The top of the stack lives in a register (l_dTop); p_pdStack holds the values below it. A push
// stores the old top even when the stack is empty, which the extra slot allows. Dispatch jumps
// straight from one operation to the next (a GNU extension), which matters in the inner loop.
#define KRSIM_LABEL(p_name) p_name
// The code must be non-empty and reach a Halt, and m_nMaxDepth must cover the deepest stack it
// builds: the loop checks neither the end of the code nor the stack bounds.
double Program::Run(const EvalContext& p_cCtx) const {
  // Room for depth 32 plus the extra slot taken by the initial top, so that usual expressions need
  // no allocation.
  double l_adSmall[33];
  std::unique_ptr<double[]> l_pdLarge;
  double* p_pdStack = l_adSmall;
  // Deeper programs get a heap stack of the same layout, released by the unique_ptr when Halt
  // returns.
  if (__builtin_expect(m_nMaxDepth > 32, 0)) {
    l_pdLarge.reset(new double[m_nMaxDepth + 1]);
    p_pdStack = l_pdLarge.get();
  }
  // The position in this table is the operation code. The n-ary codes share one label, and their
  // body tells them apart by m_eOp.
  static const void* const s_apOps[] = {
      &&PushC, &&PushP, &&PushTime, &&PushStart, &&PushEnd, &&Add, &&Sub, &&Mul, &&Div, &&Mod, &&Pow,
      &&AddC, &&SubC, &&MulC, &&DivC, &&AddP, &&SubP, &&MulP, &&DivP, &&Neg, &&Not, &&Gt, &&Ge, &&Lt, &&Le,
      &&Eq, &&Ne, &&And, &&Or, &&Fn1Op, &&NAry, &&NAry, &&NAry, &&NAry, &&Binom, &&Ligand, &&MassAction,
      &&LevelInterpretation, &&MichaelisMenten, &&Lookup, &&PushPAddC, &&PushPSubC, &&PushPMulC, &&PushPDivC,
      &&PushPAddP, &&PushPMulP, KRSIM_FUSED_BINARY_LABELS, &&Halt};
  // Catches an operation added without a label. It compares only the count, so two labels in the
  // wrong order would still compile and run the wrong bodies.
  static_assert(sizeof s_apOps / sizeof s_apOps[0] == static_cast<std::size_t>(OpCode::Halt) + 1,
                "one label per operation");
  // This 0 is no operand; the first push merely moves it into slot 0. For PushP with marking 3,
  // then MulC 2, then Halt, the slot gets 0 while the top becomes 3, then 6, which is returned.
  double l_dTop = 0;
  double* l_pdSp = p_pdStack;  // next free slot
  const double* l_pdM = p_cCtx.m_pdMarking;
  const Instr* l_pcI = m_acCode.data();
// The pointer advances only here, after a body is done, so each body reads its operands from its
// own instruction.
#define KRSIM_NEXT() goto* s_apOps[static_cast<int>((++l_pcI)->m_eOp)]
  goto* s_apOps[static_cast<int>(l_pcI->m_eOp)];
KRSIM_SIMPLE_BODIES
Mod:
  // The left operand was pushed first and lies below the top. The result takes the sign of the
  // left operand: -7 and 3 give -1.
  l_dTop = std::fmod(*--l_pdSp, l_dTop);
  KRSIM_NEXT();
Pow:
  l_dTop = std::pow(*--l_pdSp, l_dTop);
  KRSIM_NEXT();
Fn1Op:
  l_dTop = ApplyFn1(static_cast<Fn1>(l_pcI->m_nArg), l_dTop);
  KRSIM_NEXT();
NAry:
  // The first n - 1 arguments are below the top, in order.
  l_pdSp -= l_pcI->m_nArg - 1;
  // The pointer now marks the first argument and is also the next free slot, so the arguments
  // count as popped although they are still read. For three arguments it went down by two; for one
  // it did not move.
  l_dTop = ApplyNAry(l_pcI->m_eOp, l_pcI->m_nArg - 1, l_pdSp, l_dTop);
  KRSIM_NEXT();
Binom:
  l_dTop = BinomialCoefficient(*--l_pdSp, l_dTop);
  KRSIM_NEXT();
Ligand:
  l_dTop = LigandBindingPotential(*--l_pdSp, l_dTop);
  KRSIM_NEXT();
MassAction:
  // The rate constant on top is replaced by the finished rate, so the stack depth does not change.
  l_dTop = MassActionOf(l_pcI->m_nArg, p_cCtx, l_dTop);
  KRSIM_NEXT();
// The braces end the scope of the local before the next label; C++ does not allow a jump past an
// initialisation into its scope.
LevelInterpretation: {
  const double l_dA = *--l_pdSp;
  l_dTop = LevelInterpretationOf(l_pcI->m_nArg, l_pdM, l_dA, l_dTop);
  KRSIM_NEXT();
}
MichaelisMenten: {
  const double l_dV = *--l_pdSp;
  // V was pushed before K, so it is popped from the stack while K is the top.
  l_dTop = MichaelisMentenOf(l_pcI->m_nArg, p_cCtx, l_dV, l_dTop);
  KRSIM_NEXT();
}
Lookup:
  l_dTop = m_acLookups[l_pcI->m_nArg].Find(l_dTop);
  KRSIM_NEXT();
Halt:
  return l_dTop;
#undef KRSIM_NEXT
}

namespace {

// The operations RunLeaf knows.
bool IsLeafOp(OpCode p_eOp) {
  // Leaf operations need only the instruction, the context and the stack. Those that call out to
  // the mathematical library or read the factor lists and lookup tables are left to Run.
  switch (p_eOp) {
    case OpCode::PushC: case OpCode::PushP: case OpCode::PushTime: case OpCode::PushStart: case OpCode::PushEnd:
    case OpCode::Add: case OpCode::Sub: case OpCode::Mul: case OpCode::Div:
    case OpCode::AddC: case OpCode::SubC: case OpCode::MulC: case OpCode::DivC:
    case OpCode::AddP: case OpCode::SubP: case OpCode::MulP: case OpCode::DivP:
    case OpCode::Neg: case OpCode::Not: case OpCode::Gt: case OpCode::Ge: case OpCode::Lt: case OpCode::Le:
    case OpCode::Eq: case OpCode::Ne: case OpCode::And: case OpCode::Or:
    case OpCode::PushPAddC: case OpCode::PushPSubC: case OpCode::PushPMulC: case OpCode::PushPDivC:
    case OpCode::PushPAddP: case OpCode::PushPMulP: case OpCode::Halt:
      return true;
    default:
      // Relies on the fused operations standing together in the enumeration, from AddPushPAddC up
      // to just before Halt.
      return p_eOp >= OpCode::AddPushPAddC && p_eOp < OpCode::Halt;
  }
}

// The pairs only RunLeaf knows, a place times a constant times a place (k*A*B) pushed at once:
// PushPMulC then MulP, and PushPMulP then MulC, with the products in the same order.
enum : int { kPushPMulCMulP = static_cast<int>(OpCode::Halt) + 1, kPushPMulPMulC, kLeafBodies };
// Their codes start right after Halt, so they extend the same tables without clashing with an
// OpCode. Both the constant and a second place are needed, hence m_nArg2 beside m_dValue. With A =
// 4, k = 0.5 and B = 3 the first body pushes 4 * 0.5 * 3 = 6.
#define KRSIM_LEAF_BODIES \
  KRSIM_LABEL(PushPMulCMulP): \
    *l_pdSp++ = l_dTop; \
    l_dTop = l_pdM[l_pcI->m_nArg] * l_pcI->m_dValue * l_pdM[l_pcI->m_nArg2]; \
    KRSIM_NEXT(); \
  KRSIM_LABEL(PushPMulPMulC): \
    *l_pdSp++ = l_dTop; \
    l_dTop = l_pdM[l_pcI->m_nArg] * l_pdM[l_pcI->m_nArg2] * l_pcI->m_dValue; \
    KRSIM_NEXT();

}  // namespace

// Decides whether RunLeaf may run this program and, if so, builds its code. The leaf code is
// derived from m_acCode, so it has to be rebuilt whenever that changes.
void Program::FindLeaf() {
  // RunLeaf checks neither depth nor length, so both are settled here. At least two instructions
  // are required because the final halt is dropped and one operation must remain to return the
  // value.
  m_bLeaf = !m_bConstant && m_nMaxDepth <= kLeafDepth && m_acCode.size() >= 2 && m_acCode.back().m_eOp == OpCode::Halt;
  for (const Instr& l_cI : m_acCode) m_bLeaf = m_bLeaf && IsLeafOp(l_cI.m_eOp);
  // Cleared before the early return, so a program that no longer qualifies keeps no old leaf code.
  m_acLeaf.clear();
  if (!m_bLeaf) return;
  const void* const* l_appTables[2] = {nullptr, nullptr};
  // Label addresses can be taken only inside the function that holds the labels, so RunLeaf is
  // asked for them.
  RunLeaf(nullptr, EvalContext{}, nullptr, l_appTables);
  const void* const* l_ppNext = l_appTables[0];
  const void* const* l_ppLast = l_appTables[1];
  // The halt goes: the operation before it returns.
  const std::size_t l_nOps = m_acCode.size() - 1;
  for (std::size_t l_n = 0; l_n < l_nOps; ++l_n) {
    const Instr& l_cI = m_acCode[l_n];
    LeafInstr l_cLeaf{nullptr, l_cI.m_nArg, 0, l_cI.m_dValue};
    int l_nBody = static_cast<int>(l_cI.m_eOp);
    // Halt here means that nothing follows; it matches neither pair below.
    const OpCode l_eNext = l_n + 1 < l_nOps ? m_acCode[l_n + 1].m_eOp : OpCode::Halt;
    if (l_cI.m_eOp == OpCode::PushPMulC && l_eNext == OpCode::MulP) {
      l_nBody = kPushPMulCMulP;
      // Stepping the index takes in the second instruction of the pair, and also lets the test for
      // the last operation below see the pair's end. For PushPMulC, MulP, Halt there are 2
      // operations; the index moves to 1, and 1 + 1 == 2 selects the returning body for the single
      // leaf instruction.
      l_cLeaf.m_nArg2 = m_acCode[++l_n].m_nArg;
    } else if (l_cI.m_eOp == OpCode::PushPMulP && l_eNext == OpCode::MulC) {
      l_nBody = kPushPMulPMulC;
      // PushPMulP keeps its second place index in m_dValue. It moves to m_nArg2 first, because
      // m_dValue is then taken by the constant of the MulC.
      l_cLeaf.m_nArg2 = static_cast<std::int32_t>(l_cI.m_dValue);
      l_cLeaf.m_dValue = m_acCode[++l_n].m_dValue;
    }
    // Only the final instruction gets a body that returns; nothing else ends the run, as no halt
    // is copied.
    l_cLeaf.m_pBody = (l_n + 1 == l_nOps ? l_ppLast : l_ppNext)[l_nBody];
    m_acLeaf.push_back(l_cLeaf);
  }
}

// As Run, for the operations IsLeafOp names; FindLeaf made sure no other one comes. Each
// instruction holds the address of its body (no table to read on the way), and the last one's
// body returns at once instead of dispatching to a halt. The stack is the caller's, so that the
// function has no frame to take down. Called with no code, it hands out the two tables of bodies
// instead.
double Program::RunLeaf(const LeafInstr* p_pcCode, const EvalContext& p_cCtx, double* p_pdStack,
                        const void* const** p_ppTables) {
#define KRSIM_LABEL(p_name) p_name
  // Operations that are not leaf operations hold the Halt label, which keeps every later entry at
  // the index of its code.
  static const void* const s_apOps[] = {
      &&PushC, &&PushP, &&PushTime, &&PushStart, &&PushEnd, &&Add, &&Sub, &&Mul, &&Div, &&Halt, &&Halt,
      &&AddC, &&SubC, &&MulC, &&DivC, &&AddP, &&SubP, &&MulP, &&DivP, &&Neg, &&Not, &&Gt, &&Ge, &&Lt, &&Le,
      &&Eq, &&Ne, &&And, &&Or, &&Halt, &&Halt, &&Halt, &&Halt, &&Halt, &&Halt, &&Halt, &&Halt,
      &&Halt, &&Halt, &&Halt, &&PushPAddC, &&PushPSubC, &&PushPMulC, &&PushPDivC,
      &&PushPAddP, &&PushPMulP, KRSIM_FUSED_BINARY_LABELS, &&Halt, &&PushPMulCMulP, &&PushPMulPMulC};
#undef KRSIM_LABEL
// The bodies are expanded twice in this function and label names must be unique within it, so the
// second set carries a suffix. The fused label list picks up whichever definition is in force
// where it is used.
#define KRSIM_LABEL(p_name) p_name##Last
  static const void* const s_apLast[] = {
      &&KRSIM_LABEL(PushC), &&KRSIM_LABEL(PushP), &&KRSIM_LABEL(PushTime), &&KRSIM_LABEL(PushStart), &&KRSIM_LABEL(PushEnd), &&KRSIM_LABEL(Add), &&KRSIM_LABEL(Sub), &&KRSIM_LABEL(Mul), &&KRSIM_LABEL(Div), &&Halt, &&Halt,
      &&KRSIM_LABEL(AddC), &&KRSIM_LABEL(SubC), &&KRSIM_LABEL(MulC), &&KRSIM_LABEL(DivC), &&KRSIM_LABEL(AddP), &&KRSIM_LABEL(SubP), &&KRSIM_LABEL(MulP), &&KRSIM_LABEL(DivP), &&KRSIM_LABEL(Neg), &&KRSIM_LABEL(Not), &&KRSIM_LABEL(Gt), &&KRSIM_LABEL(Ge), &&KRSIM_LABEL(Lt), &&KRSIM_LABEL(Le),
      &&KRSIM_LABEL(Eq), &&KRSIM_LABEL(Ne), &&KRSIM_LABEL(And), &&KRSIM_LABEL(Or), &&Halt, &&Halt, &&Halt, &&Halt, &&Halt, &&Halt, &&Halt, &&Halt,
      &&Halt, &&Halt, &&Halt, &&KRSIM_LABEL(PushPAddC), &&KRSIM_LABEL(PushPSubC), &&KRSIM_LABEL(PushPMulC),
      &&KRSIM_LABEL(PushPDivC), &&KRSIM_LABEL(PushPAddP), &&KRSIM_LABEL(PushPMulP), KRSIM_FUSED_BINARY_LABELS, &&Halt,
      &&KRSIM_LABEL(PushPMulCMulP), &&KRSIM_LABEL(PushPMulPMulC)};
#undef KRSIM_LABEL
  // kLeafBodies closes the enumeration of the extra pairs and so equals the number of entries
  // needed, Halt and pairs included.
  static_assert(sizeof s_apOps / sizeof s_apOps[0] == kLeafBodies, "one label per operation");
  static_assert(sizeof s_apLast / sizeof s_apLast[0] == kLeafBodies, "one label per operation");
  // Must come before anything touches the context or the stack, since FindLeaf passes an empty
  // context and a null stack. The caller provides room for two table pointers, and the returned 0
  // has no meaning.
  if (__builtin_expect(p_pcCode == nullptr, 0)) {
    p_ppTables[0] = s_apOps;
    p_ppTables[1] = s_apLast;
    return 0;
  }
  double l_dTop = 0;
  // As in Run, the first push stores the unused initial top, so the caller's stack needs one slot
  // more than the program's depth.
  double* l_pdSp = p_pdStack;
  const double* l_pdM = p_cCtx.m_pdMarking;
  const LeafInstr* l_pcI = p_pcCode;
  goto* l_pcI->m_pBody;
#define KRSIM_LABEL(p_name) p_name
// In the first expansion a body goes on to the address held by the next instruction. In the
// second, the same macro is a plain return of the top.
#define KRSIM_NEXT() goto*(++l_pcI)->m_pBody
KRSIM_SIMPLE_BODIES
KRSIM_LEAF_BODIES
#undef KRSIM_NEXT
#undef KRSIM_LABEL
#define KRSIM_LABEL(p_name) p_name##Last
#define KRSIM_NEXT() return l_dTop
KRSIM_SIMPLE_BODIES
KRSIM_LEAF_BODIES
#undef KRSIM_NEXT
#undef KRSIM_LABEL
Halt:
  // Shared by both tables; it is the target of the entries that have no leaf body.
  return l_dTop;
}

}  // namespace krsim::engine
