#include "krsim/engine/Program.h"

#include <cmath>
#include <memory>
#include <cstdio>

#include "krsim/engine/Kinetics.h"

namespace krsim::engine {

// The fused binary operations, in the order of their codes: labels for the tables, and bodies.
#define KRSIM_FUSED_BINARY_LABELS \
  &&AddPushPAddC, &&AddPushPSubC, &&AddPushPMulC, &&AddPushPDivC, &&AddPushPAddP, &&AddPushPMulP, &&SubPushPAddC, &&SubPushPSubC, &&SubPushPMulC, &&SubPushPDivC, &&SubPushPAddP, &&SubPushPMulP, &&MulPushPAddC, &&MulPushPSubC, &&MulPushPMulC, &&MulPushPDivC, &&MulPushPAddP, &&MulPushPMulP, &&DivPushPAddC, &&DivPushPSubC, &&DivPushPMulC, &&DivPushPDivC, &&DivPushPAddP, &&DivPushPMulP
#define KRSIM_FUSED_BINARY_BODIES \
  AddPushPAddC: \
    l_dTop = l_dTop + (l_pdM[l_pcI->m_nArg] + l_pcI->m_dValue); \
    KRSIM_NEXT(); \
  AddPushPSubC: \
    l_dTop = l_dTop + (l_pdM[l_pcI->m_nArg] - l_pcI->m_dValue); \
    KRSIM_NEXT(); \
  AddPushPMulC: \
    l_dTop = l_dTop + (l_pdM[l_pcI->m_nArg] * l_pcI->m_dValue); \
    KRSIM_NEXT(); \
  AddPushPDivC: \
    l_dTop = l_dTop + (l_pdM[l_pcI->m_nArg] / l_pcI->m_dValue); \
    KRSIM_NEXT(); \
  AddPushPAddP: \
    l_dTop = l_dTop + (l_pdM[l_pcI->m_nArg] + l_pdM[static_cast<std::int32_t>(l_pcI->m_dValue)]); \
    KRSIM_NEXT(); \
  AddPushPMulP: \
    l_dTop = l_dTop + (l_pdM[l_pcI->m_nArg] * l_pdM[static_cast<std::int32_t>(l_pcI->m_dValue)]); \
    KRSIM_NEXT(); \
  SubPushPAddC: \
    l_dTop = l_dTop - (l_pdM[l_pcI->m_nArg] + l_pcI->m_dValue); \
    KRSIM_NEXT(); \
  SubPushPSubC: \
    l_dTop = l_dTop - (l_pdM[l_pcI->m_nArg] - l_pcI->m_dValue); \
    KRSIM_NEXT(); \
  SubPushPMulC: \
    l_dTop = l_dTop - (l_pdM[l_pcI->m_nArg] * l_pcI->m_dValue); \
    KRSIM_NEXT(); \
  SubPushPDivC: \
    l_dTop = l_dTop - (l_pdM[l_pcI->m_nArg] / l_pcI->m_dValue); \
    KRSIM_NEXT(); \
  SubPushPAddP: \
    l_dTop = l_dTop - (l_pdM[l_pcI->m_nArg] + l_pdM[static_cast<std::int32_t>(l_pcI->m_dValue)]); \
    KRSIM_NEXT(); \
  SubPushPMulP: \
    l_dTop = l_dTop - (l_pdM[l_pcI->m_nArg] * l_pdM[static_cast<std::int32_t>(l_pcI->m_dValue)]); \
    KRSIM_NEXT(); \
  MulPushPAddC: \
    l_dTop = l_dTop * (l_pdM[l_pcI->m_nArg] + l_pcI->m_dValue); \
    KRSIM_NEXT(); \
  MulPushPSubC: \
    l_dTop = l_dTop * (l_pdM[l_pcI->m_nArg] - l_pcI->m_dValue); \
    KRSIM_NEXT(); \
  MulPushPMulC: \
    l_dTop = l_dTop * (l_pdM[l_pcI->m_nArg] * l_pcI->m_dValue); \
    KRSIM_NEXT(); \
  MulPushPDivC: \
    l_dTop = l_dTop * (l_pdM[l_pcI->m_nArg] / l_pcI->m_dValue); \
    KRSIM_NEXT(); \
  MulPushPAddP: \
    l_dTop = l_dTop * (l_pdM[l_pcI->m_nArg] + l_pdM[static_cast<std::int32_t>(l_pcI->m_dValue)]); \
    KRSIM_NEXT(); \
  MulPushPMulP: \
    l_dTop = l_dTop * (l_pdM[l_pcI->m_nArg] * l_pdM[static_cast<std::int32_t>(l_pcI->m_dValue)]); \
    KRSIM_NEXT(); \
  DivPushPAddC: \
    l_dTop = l_dTop / (l_pdM[l_pcI->m_nArg] + l_pcI->m_dValue); \
    KRSIM_NEXT(); \
  DivPushPSubC: \
    l_dTop = l_dTop / (l_pdM[l_pcI->m_nArg] - l_pcI->m_dValue); \
    KRSIM_NEXT(); \
  DivPushPMulC: \
    l_dTop = l_dTop / (l_pdM[l_pcI->m_nArg] * l_pcI->m_dValue); \
    KRSIM_NEXT(); \
  DivPushPDivC: \
    l_dTop = l_dTop / (l_pdM[l_pcI->m_nArg] / l_pcI->m_dValue); \
    KRSIM_NEXT(); \
  DivPushPAddP: \
    l_dTop = l_dTop / (l_pdM[l_pcI->m_nArg] + l_pdM[static_cast<std::int32_t>(l_pcI->m_dValue)]); \
    KRSIM_NEXT(); \
  DivPushPMulP: \
    l_dTop = l_dTop / (l_pdM[l_pcI->m_nArg] * l_pdM[static_cast<std::int32_t>(l_pcI->m_dValue)]); \
    KRSIM_NEXT();

// The bodies of the operations both interpreters run, as labels and code.
#define KRSIM_SIMPLE_BODIES \
  PushC: \
    *l_pdSp++ = l_dTop; \
    l_dTop = l_pcI->m_dValue; \
    KRSIM_NEXT(); \
  PushP: \
    *l_pdSp++ = l_dTop; \
    l_dTop = l_pdM[l_pcI->m_nArg]; \
    KRSIM_NEXT(); \
  PushTime: \
    *l_pdSp++ = l_dTop; \
    l_dTop = p_cCtx.m_dTime; \
    KRSIM_NEXT(); \
  PushStart: \
    *l_pdSp++ = l_dTop; \
    l_dTop = p_cCtx.m_dStart; \
    KRSIM_NEXT(); \
  PushEnd: \
    *l_pdSp++ = l_dTop; \
    l_dTop = p_cCtx.m_dEnd; \
    KRSIM_NEXT(); \
  Add: \
    l_dTop = *--l_pdSp + l_dTop; \
    KRSIM_NEXT(); \
  Sub: \
    l_dTop = *--l_pdSp - l_dTop; \
    KRSIM_NEXT(); \
  Mul: \
    l_dTop = *--l_pdSp * l_dTop; \
    KRSIM_NEXT(); \
  Div: \
    l_dTop = *--l_pdSp / l_dTop; \
    KRSIM_NEXT(); \
  AddC: \
    l_dTop += l_pcI->m_dValue; \
    KRSIM_NEXT(); \
  SubC: \
    l_dTop -= l_pcI->m_dValue; \
    KRSIM_NEXT(); \
  MulC: \
    l_dTop *= l_pcI->m_dValue; \
    KRSIM_NEXT(); \
  DivC: \
    l_dTop /= l_pcI->m_dValue; \
    KRSIM_NEXT(); \
  AddP: \
    l_dTop += l_pdM[l_pcI->m_nArg]; \
    KRSIM_NEXT(); \
  SubP: \
    l_dTop -= l_pdM[l_pcI->m_nArg]; \
    KRSIM_NEXT(); \
  MulP: \
    l_dTop *= l_pdM[l_pcI->m_nArg]; \
    KRSIM_NEXT(); \
  DivP: \
    l_dTop /= l_pdM[l_pcI->m_nArg]; \
    KRSIM_NEXT(); \
  PushPAddC: \
    *l_pdSp++ = l_dTop; \
    l_dTop = l_pdM[l_pcI->m_nArg] + l_pcI->m_dValue; \
    KRSIM_NEXT(); \
  PushPSubC: \
    *l_pdSp++ = l_dTop; \
    l_dTop = l_pdM[l_pcI->m_nArg] - l_pcI->m_dValue; \
    KRSIM_NEXT(); \
  PushPMulC: \
    *l_pdSp++ = l_dTop; \
    l_dTop = l_pdM[l_pcI->m_nArg] * l_pcI->m_dValue; \
    KRSIM_NEXT(); \
  PushPDivC: \
    *l_pdSp++ = l_dTop; \
    l_dTop = l_pdM[l_pcI->m_nArg] / l_pcI->m_dValue; \
    KRSIM_NEXT(); \
  PushPAddP: \
    *l_pdSp++ = l_dTop; \
    l_dTop = l_pdM[l_pcI->m_nArg] + l_pdM[static_cast<std::int32_t>(l_pcI->m_dValue)]; \
    KRSIM_NEXT(); \
  PushPMulP: \
    *l_pdSp++ = l_dTop; \
    l_dTop = l_pdM[l_pcI->m_nArg] * l_pdM[static_cast<std::int32_t>(l_pcI->m_dValue)]; \
    KRSIM_NEXT(); \
  KRSIM_FUSED_BINARY_BODIES \
  Neg: \
    l_dTop = -l_dTop; \
    KRSIM_NEXT(); \
  Not: \
    l_dTop = Truth(l_dTop == 0); \
    KRSIM_NEXT(); \
  Gt: \
    l_dTop = Truth(*--l_pdSp > l_dTop); \
    KRSIM_NEXT(); \
  Ge: \
    l_dTop = Truth(*--l_pdSp >= l_dTop); \
    KRSIM_NEXT(); \
  Lt: \
    l_dTop = Truth(*--l_pdSp < l_dTop); \
    KRSIM_NEXT(); \
  Le: \
    l_dTop = Truth(*--l_pdSp <= l_dTop); \
    KRSIM_NEXT(); \
  Eq: \
    l_dTop = Truth(*--l_pdSp == l_dTop); \
    KRSIM_NEXT(); \
  Ne: \
    l_dTop = Truth(!(*--l_pdSp == l_dTop)); \
    KRSIM_NEXT(); \
  And: \
    l_dTop = Truth(IsTrue(*--l_pdSp) && IsTrue(l_dTop)); \
    KRSIM_NEXT(); \
  Or: \
    l_dTop = Truth(IsTrue(*--l_pdSp) || IsTrue(l_dTop)); \
    KRSIM_NEXT();

namespace {

double Truth(bool p_b) { return p_b ? 1.0 : 0.0; }
// A value that is not a number counts as true, as it compares unequal to 0.
bool IsTrue(double p_d) { return p_d != 0; }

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
    case Fn1::NLinLog: return p_d > 0 ? p_d : 0;
  }
  return 0;
}

double FactorWeight(const KineticFactor& p_cFactor, const EvalContext& p_cCtx) {
  return p_cFactor.m_pcWeight ? p_cFactor.m_pcWeight->Eval(p_cCtx) : p_cFactor.m_dWeight;
}

// The n-ary operations over the n - 1 values from p_pdBelow and the top.
__attribute__((noinline)) double ApplyNAry(OpCode p_eOp, int p_nBelow, const double* p_pdBelow, double p_dTop) {
  double l_d = p_nBelow > 0 ? p_pdBelow[0] : p_dTop;
  for (int l_i = 1; l_i <= p_nBelow; ++l_i) {
    const double l_dB = l_i < p_nBelow ? p_pdBelow[l_i] : p_dTop;
    switch (p_eOp) {
      case OpCode::Min: if (l_dB < l_d) l_d = l_dB; break;
      case OpCode::Max: if (l_dB > l_d) l_d = l_dB; break;
      case OpCode::Sum: l_d += l_dB; break;
      default: l_d *= l_dB; break;
    }
  }
  return l_d;
}

}  // namespace

// The kinetic laws live out of the interpreter's loop: their loops and calls would otherwise
// make every evaluation save and restore registers that the short operations never need.
double Program::MassActionOf(std::int32_t p_nFactors, const EvalContext& p_cCtx, double p_dTop) const {
  for (const KineticFactor& l_cF : m_aacFactors[static_cast<std::size_t>(p_nFactors)]) {
    const double l_dM = p_cCtx.m_pdMarking[l_cF.m_nPlace];
    const double l_dW = FactorWeight(l_cF, p_cCtx);
    p_dTop *= m_bStochasticMassAction ? MassActionFactor(l_dM, l_dW) : (l_dW == 1 ? l_dM : std::pow(l_dM, l_dW));
  }
  return p_dTop;
}

double Program::LevelInterpretationOf(std::int32_t p_nFactors, const double* p_pdM, double p_dA, double p_dB) const {
  double l_d = p_dA * p_dB;
  for (const KineticFactor& l_cF : m_aacFactors[static_cast<std::size_t>(p_nFactors)]) l_d *= p_pdM[l_cF.m_nPlace] / p_dB;
  return l_d;
}

double Program::MichaelisMentenOf(std::int32_t p_nFactors, const EvalContext& p_cCtx, double p_dV, double p_dK) const {
  double l_dP = 1;
  for (const KineticFactor& l_cF : m_aacFactors[static_cast<std::size_t>(p_nFactors)])
    l_dP *= std::pow(p_cCtx.m_pdMarking[l_cF.m_nPlace], FactorWeight(l_cF, p_cCtx));
  return MichaelisMenten(p_dV, p_dK, l_dP);
}

double LookupTable::Find(double p_dX) const {
  char l_acKey[64];
  std::snprintf(l_acKey, sizeof l_acKey, "%f", p_dX);
  auto l_it = m_mRows.find(l_acKey);
  return l_it == m_mRows.end() ? m_dDefault : l_it->second;
}

Program Program::Constant(double p_dValue) {
  Program l_c;
  l_c.m_bConstant = true;
  l_c.m_dConstant = p_dValue;
  return l_c;
}

bool Program::IsPlainMassAction(double& p_dK, const std::vector<KineticFactor>*& p_pacFactors) const {
  if (m_bConstant || m_acCode.size() != 3 || m_acCode[0].m_eOp != OpCode::PushC ||
      m_acCode[1].m_eOp != OpCode::MassAction)
    return false;
  p_dK = m_acCode[0].m_dValue;
  p_pacFactors = &m_aacFactors[m_acCode[1].m_nArg];
  return true;
}

// The top of the stack lives in a register (l_dTop); p_pdStack holds the values below it. A push
// stores the old top even when the stack is empty, which the extra slot allows. Dispatch jumps
// straight from one operation to the next (a GNU extension), which matters in the inner loop.
double Program::Run(const EvalContext& p_cCtx) const {
  double l_adSmall[33];
  std::unique_ptr<double[]> l_pdLarge;
  double* p_pdStack = l_adSmall;
  if (__builtin_expect(m_nMaxDepth > 32, 0)) {
    l_pdLarge.reset(new double[m_nMaxDepth + 1]);
    p_pdStack = l_pdLarge.get();
  }
  static const void* const s_apOps[] = {
      &&PushC, &&PushP, &&PushTime, &&PushStart, &&PushEnd, &&Add, &&Sub, &&Mul, &&Div, &&Mod, &&Pow,
      &&AddC, &&SubC, &&MulC, &&DivC, &&AddP, &&SubP, &&MulP, &&DivP, &&Neg, &&Not, &&Gt, &&Ge, &&Lt, &&Le,
      &&Eq, &&Ne, &&And, &&Or, &&Fn1Op, &&NAry, &&NAry, &&NAry, &&NAry, &&Binom, &&Ligand, &&MassAction,
      &&LevelInterpretation, &&MichaelisMenten, &&Lookup, &&PushPAddC, &&PushPSubC, &&PushPMulC, &&PushPDivC,
      &&PushPAddP, &&PushPMulP, KRSIM_FUSED_BINARY_LABELS, &&Halt};
  static_assert(sizeof s_apOps / sizeof s_apOps[0] == static_cast<std::size_t>(OpCode::Halt) + 1,
                "one label per operation");
  double l_dTop = 0;
  double* l_pdSp = p_pdStack;  // next free slot
  const double* l_pdM = p_cCtx.m_pdMarking;
  const Instr* l_pcI = m_acCode.data();
#define KRSIM_NEXT() goto* s_apOps[static_cast<int>((++l_pcI)->m_eOp)]
  goto* s_apOps[static_cast<int>(l_pcI->m_eOp)];
KRSIM_SIMPLE_BODIES
Mod:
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
  l_dTop = ApplyNAry(l_pcI->m_eOp, l_pcI->m_nArg - 1, l_pdSp, l_dTop);
  KRSIM_NEXT();
Binom:
  l_dTop = BinomialCoefficient(*--l_pdSp, l_dTop);
  KRSIM_NEXT();
Ligand:
  l_dTop = LigandBindingPotential(*--l_pdSp, l_dTop);
  KRSIM_NEXT();
MassAction:
  l_dTop = MassActionOf(l_pcI->m_nArg, p_cCtx, l_dTop);
  KRSIM_NEXT();
LevelInterpretation: {
  const double l_dA = *--l_pdSp;
  l_dTop = LevelInterpretationOf(l_pcI->m_nArg, l_pdM, l_dA, l_dTop);
  KRSIM_NEXT();
}
MichaelisMenten: {
  const double l_dV = *--l_pdSp;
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
      return p_eOp >= OpCode::AddPushPAddC && p_eOp < OpCode::Halt;
  }
}

// The stack RunLeaf keeps in its frame.
constexpr std::size_t kLeafDepth = 32;

}  // namespace

void Program::FindLeaf() {
  m_bLeaf = !m_bConstant && m_nMaxDepth <= kLeafDepth && !m_acCode.empty() && m_acCode.back().m_eOp == OpCode::Halt;
  for (const Instr& l_cI : m_acCode) m_bLeaf = m_bLeaf && IsLeafOp(l_cI.m_eOp);
}

// As Run, for the operations IsLeafOp names; FindLeaf made sure no other one comes.
double Program::RunLeaf(const EvalContext& p_cCtx) const {
  double l_adStack[kLeafDepth + 1];
  static const void* const s_apOps[] = {
      &&PushC, &&PushP, &&PushTime, &&PushStart, &&PushEnd, &&Add, &&Sub, &&Mul, &&Div, &&Halt, &&Halt,
      &&AddC, &&SubC, &&MulC, &&DivC, &&AddP, &&SubP, &&MulP, &&DivP, &&Neg, &&Not, &&Gt, &&Ge, &&Lt, &&Le,
      &&Eq, &&Ne, &&And, &&Or, &&Halt, &&Halt, &&Halt, &&Halt, &&Halt, &&Halt, &&Halt, &&Halt,
      &&Halt, &&Halt, &&Halt, &&PushPAddC, &&PushPSubC, &&PushPMulC, &&PushPDivC,
      &&PushPAddP, &&PushPMulP, KRSIM_FUSED_BINARY_LABELS, &&Halt};
  static_assert(sizeof s_apOps / sizeof s_apOps[0] == static_cast<std::size_t>(OpCode::Halt) + 1,
                "one label per operation");
  double l_dTop = 0;
  double* l_pdSp = l_adStack;
  const double* l_pdM = p_cCtx.m_pdMarking;
  const Instr* l_pcI = m_acCode.data();
#define KRSIM_NEXT() goto* s_apOps[static_cast<int>((++l_pcI)->m_eOp)]
  goto* s_apOps[static_cast<int>(l_pcI->m_eOp)];
KRSIM_SIMPLE_BODIES
Halt:
  return l_dTop;
#undef KRSIM_NEXT
}

}  // namespace krsim::engine
