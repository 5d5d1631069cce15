#include "krsim/engine/Program.h"

#include <cmath>
#include <cstdio>

#include "krsim/engine/Kinetics.h"

namespace krsim::engine {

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

}  // namespace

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
  if (m_bConstant || m_acCode.size() != 2 || m_acCode[0].m_eOp != OpCode::PushC ||
      m_acCode[1].m_eOp != OpCode::MassAction)
    return false;
  p_dK = m_acCode[0].m_dValue;
  p_pacFactors = &m_aacFactors[m_acCode[1].m_nArg];
  return true;
}

double Program::Eval(const EvalContext& p_cCtx) const {
  if (m_bConstant) return m_dConstant;
  if (m_nMaxDepth <= 32) {
    double l_adStack[32];
    return Run(p_cCtx, l_adStack);
  }
  std::vector<double> l_adStack(m_nMaxDepth);
  return Run(p_cCtx, l_adStack.data());
}

double Program::Run(const EvalContext& p_cCtx, double* p_pdStack) const {
  double* l_pdTop = p_pdStack - 1;  // points at the top element
  const double* l_pdM = p_cCtx.m_pdMarking;
  for (const Instr& l_cI : m_acCode) {
    switch (l_cI.m_eOp) {
      case OpCode::PushC: *++l_pdTop = l_cI.m_dValue; break;
      case OpCode::PushP: *++l_pdTop = l_pdM[l_cI.m_nArg]; break;
      case OpCode::PushTime: *++l_pdTop = p_cCtx.m_dTime; break;
      case OpCode::PushStart: *++l_pdTop = p_cCtx.m_dStart; break;
      case OpCode::PushEnd: *++l_pdTop = p_cCtx.m_dEnd; break;
      case OpCode::Add: l_pdTop[-1] += l_pdTop[0]; --l_pdTop; break;
      case OpCode::Sub: l_pdTop[-1] -= l_pdTop[0]; --l_pdTop; break;
      case OpCode::Mul: l_pdTop[-1] *= l_pdTop[0]; --l_pdTop; break;
      case OpCode::Div: l_pdTop[-1] /= l_pdTop[0]; --l_pdTop; break;
      case OpCode::Mod: l_pdTop[-1] = std::fmod(l_pdTop[-1], l_pdTop[0]); --l_pdTop; break;
      case OpCode::Pow: l_pdTop[-1] = std::pow(l_pdTop[-1], l_pdTop[0]); --l_pdTop; break;
      case OpCode::AddC: *l_pdTop += l_cI.m_dValue; break;
      case OpCode::SubC: *l_pdTop -= l_cI.m_dValue; break;
      case OpCode::MulC: *l_pdTop *= l_cI.m_dValue; break;
      case OpCode::DivC: *l_pdTop /= l_cI.m_dValue; break;
      case OpCode::AddP: *l_pdTop += l_pdM[l_cI.m_nArg]; break;
      case OpCode::SubP: *l_pdTop -= l_pdM[l_cI.m_nArg]; break;
      case OpCode::MulP: *l_pdTop *= l_pdM[l_cI.m_nArg]; break;
      case OpCode::DivP: *l_pdTop /= l_pdM[l_cI.m_nArg]; break;
      case OpCode::Neg: *l_pdTop = -*l_pdTop; break;
      case OpCode::Not: *l_pdTop = Truth(*l_pdTop == 0); break;
      case OpCode::Gt: l_pdTop[-1] = Truth(l_pdTop[-1] > l_pdTop[0]); --l_pdTop; break;
      case OpCode::Ge: l_pdTop[-1] = Truth(l_pdTop[-1] >= l_pdTop[0]); --l_pdTop; break;
      case OpCode::Lt: l_pdTop[-1] = Truth(l_pdTop[-1] < l_pdTop[0]); --l_pdTop; break;
      case OpCode::Le: l_pdTop[-1] = Truth(l_pdTop[-1] <= l_pdTop[0]); --l_pdTop; break;
      case OpCode::Eq: l_pdTop[-1] = Truth(l_pdTop[-1] == l_pdTop[0]); --l_pdTop; break;
      case OpCode::Ne: l_pdTop[-1] = Truth(!(l_pdTop[-1] == l_pdTop[0])); --l_pdTop; break;
      case OpCode::And: l_pdTop[-1] = Truth(IsTrue(l_pdTop[-1]) && IsTrue(l_pdTop[0])); --l_pdTop; break;
      case OpCode::Or: l_pdTop[-1] = Truth(IsTrue(l_pdTop[-1]) || IsTrue(l_pdTop[0])); --l_pdTop; break;
      case OpCode::Fn1: *l_pdTop = ApplyFn1(static_cast<Fn1>(l_cI.m_nArg), *l_pdTop); break;
      case OpCode::Min:
      case OpCode::Max: {
        const int l_n = l_cI.m_nArg;
        double* l_pdFirst = l_pdTop - (l_n - 1);
        double l_d = l_pdFirst[0];
        for (int l_i = 1; l_i < l_n; ++l_i) {
          const double l_dB = l_pdFirst[l_i];
          if (l_cI.m_eOp == OpCode::Min ? l_dB < l_d : l_dB > l_d) l_d = l_dB;
        }
        l_pdTop = l_pdFirst;
        *l_pdTop = l_d;
        break;
      }
      case OpCode::Sum:
      case OpCode::Prod: {
        const int l_n = l_cI.m_nArg;
        double* l_pdFirst = l_pdTop - (l_n - 1);
        double l_d = l_pdFirst[0];
        for (int l_i = 1; l_i < l_n; ++l_i) {
          if (l_cI.m_eOp == OpCode::Sum) l_d += l_pdFirst[l_i];
          else l_d *= l_pdFirst[l_i];
        }
        l_pdTop = l_pdFirst;
        *l_pdTop = l_d;
        break;
      }
      case OpCode::Binom: l_pdTop[-1] = BinomialCoefficient(l_pdTop[-1], l_pdTop[0]); --l_pdTop; break;
      case OpCode::Ligand: l_pdTop[-1] = LigandBindingPotential(l_pdTop[-1], l_pdTop[0]); --l_pdTop; break;
      case OpCode::MassAction: {
        double l_d = *l_pdTop;
        for (const KineticFactor& l_cF : m_aacFactors[l_cI.m_nArg]) {
          const double l_dM = l_pdM[l_cF.m_nPlace];
          const double l_dW = FactorWeight(l_cF, p_cCtx);
          l_d *= m_bStochasticMassAction ? MassActionFactor(l_dM, l_dW) : (l_dW == 1 ? l_dM : std::pow(l_dM, l_dW));
        }
        *l_pdTop = l_d;
        break;
      }
      case OpCode::LevelInterpretation: {
        const double l_dA = l_pdTop[-1];
        const double l_dB = l_pdTop[0];
        double l_d = l_dA * l_dB;
        for (const KineticFactor& l_cF : m_aacFactors[l_cI.m_nArg]) l_d *= l_pdM[l_cF.m_nPlace] / l_dB;
        --l_pdTop;
        *l_pdTop = l_d;
        break;
      }
      case OpCode::MichaelisMenten: {
        const double l_dV = l_pdTop[-1];
        const double l_dKm = l_pdTop[0];
        double l_dP = 1;
        for (const KineticFactor& l_cF : m_aacFactors[l_cI.m_nArg])
          l_dP *= std::pow(l_pdM[l_cF.m_nPlace], FactorWeight(l_cF, p_cCtx));
        --l_pdTop;
        *l_pdTop = l_dV * l_dP / (l_dKm + l_dP);
        break;
      }
      case OpCode::Lookup: *l_pdTop = m_acLookups[l_cI.m_nArg].Find(*l_pdTop); break;
    }
  }
  return *l_pdTop;
}

}  // namespace krsim::engine
