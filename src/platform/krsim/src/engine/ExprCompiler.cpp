/*
 * Turns the text of a rate into stack instructions, or into a plain constant when the whole
 * expression folds. CompileRate parses the text, peels a firing wrapper off the root and passes
 * each expression to CompileExpression, which runs a fresh ExprCompiler. Emit walks the tree and
 * returns each subtree as a Fragment, either a constant or code, and Combine joins fragments while
 * folding constants. Compile then measures the stack depth, fuses neighbouring instructions and
 * appends Halt, in that order. The emitters share the output Program, the set of places read and
 * the first error.
 */
#include "krsim/engine/ExprCompiler.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <memory>

#include "krsim/engine/Kinetics.h"

namespace krsim::engine {

// The result of one subtree. While m_bConst is true the value is in m_dValue and m_acCode is
// empty; otherwise m_acCode leaves one value on the stack and m_dValue has no meaning. Code that
// appends instructions must check m_bConst or call Materialise first.
struct ExprCompiler::Fragment {
  bool m_bConst = true;
  double m_dValue = 0;
  std::vector<Instr> m_acCode;
};

namespace {

std::string Lower(const std::string& p_s) {
  std::string l_s = p_s;
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which a plain char can hold for bytes above 127.
  for (char& l_c : l_s) l_c = static_cast<char>(std::tolower(static_cast<unsigned char>(l_c)));
  return l_s;
}

// Computes an operator at compile time. Comparisons and logic give 1.0 or 0.0. Returns false and
// leaves p_dOut untouched for operators not listed, such as Neg, and Combine then emits code
// instead.
bool FoldBinary(ExprOp p_eOp, double p_dA, double p_dB, double& p_dOut) {
  switch (p_eOp) {
    case ExprOp::Add: p_dOut = p_dA + p_dB; return true;
    case ExprOp::Sub: p_dOut = p_dA - p_dB; return true;
    case ExprOp::Mul: p_dOut = p_dA * p_dB; return true;
    // A constant zero divisor is not an error here: with IEEE doubles 1/0 folds to infinity and
    // 0/0 to NaN.
    case ExprOp::Div: p_dOut = p_dA / p_dB; return true;
    case ExprOp::Mod: p_dOut = std::fmod(p_dA, p_dB); return true;
    case ExprOp::Pow: p_dOut = std::pow(p_dA, p_dB); return true;
    case ExprOp::Gt: p_dOut = p_dA > p_dB; return true;
    case ExprOp::Ge: p_dOut = p_dA >= p_dB; return true;
    case ExprOp::Lt: p_dOut = p_dA < p_dB; return true;
    case ExprOp::Le: p_dOut = p_dA <= p_dB; return true;
    case ExprOp::Eq: p_dOut = p_dA == p_dB; return true;
    case ExprOp::Ne: p_dOut = !(p_dA == p_dB); return true;
    // NaN differs from 0, so it counts as true in both And and Or.
    case ExprOp::And: p_dOut = (p_dA != 0) && (p_dB != 0); return true;
    case ExprOp::Or: p_dOut = (p_dA != 0) || (p_dB != 0); return true;
    default: return false;
  }
}

// A new binary operator needs its own case here, because whatever is not listed becomes Or. It
// also needs a line in the depth count in Compile.
OpCode StackOp(ExprOp p_eOp) {
  switch (p_eOp) {
    case ExprOp::Add: return OpCode::Add;
    case ExprOp::Sub: return OpCode::Sub;
    case ExprOp::Mul: return OpCode::Mul;
    case ExprOp::Div: return OpCode::Div;
    case ExprOp::Mod: return OpCode::Mod;
    case ExprOp::Pow: return OpCode::Pow;
    case ExprOp::Gt: return OpCode::Gt;
    case ExprOp::Ge: return OpCode::Ge;
    case ExprOp::Lt: return OpCode::Lt;
    case ExprOp::Le: return OpCode::Le;
    case ExprOp::Eq: return OpCode::Eq;
    case ExprOp::Ne: return OpCode::Ne;
    case ExprOp::And: return OpCode::And;
    default: return OpCode::Or;
  }
}

// The operand-fused forms exist for the four arithmetic operators.
bool FusedOps(ExprOp p_eOp, OpCode& p_eWithConst, OpCode& p_eWithPlace) {
  switch (p_eOp) {
    case ExprOp::Add: p_eWithConst = OpCode::AddC; p_eWithPlace = OpCode::AddP; return true;
    case ExprOp::Sub: p_eWithConst = OpCode::SubC; p_eWithPlace = OpCode::SubP; return true;
    case ExprOp::Mul: p_eWithConst = OpCode::MulC; p_eWithPlace = OpCode::MulP; return true;
    case ExprOp::Div: p_eWithConst = OpCode::DivC; p_eWithPlace = OpCode::DivP; return true;
    default: return false;
  }
}

struct Fn1Name {
  const char* m_sName;
  Fn1 m_eFn;
};
// Names must be stored in lower case: EmitCall lowers the called name before comparing, so Sqrt
// and SQRT both find "sqrt".
const Fn1Name kFn1Names[] = {
    {"abs", Fn1::Abs}, {"acos", Fn1::Acos}, {"asin", Fn1::Asin}, {"atan", Fn1::Atan}, {"ceil", Fn1::Ceil},
    {"cos", Fn1::Cos}, {"exp", Fn1::Exp}, {"floor", Fn1::Floor}, {"log", Fn1::Log}, {"log10", Fn1::Log10},
    {"sin", Fn1::Sin}, {"sqr", Fn1::Sqr}, {"sqrt", Fn1::Sqrt}, {"tan", Fn1::Tan}};

struct BinaryName {
  const char* m_sName;
  ExprOp m_eOp;
};
// Function spellings of the binary operators, so gt(a, b) gives the same code as the operator
// form. These are compared as written, without lowering the case.
const BinaryName kBinaryNames[] = {{"pow", ExprOp::Pow}, {"gt", ExprOp::Gt}, {"lt", ExprOp::Lt},
                                   {"geq", ExprOp::Ge},  {"leq", ExprOp::Le}, {"eq", ExprOp::Eq},
                                   {"neq", ExprOp::Ne},  {"and", ExprOp::And}, {"or", ExprOp::Or}};

// Names refused with a message of their own instead of "unknown function". The test comes before
// the lookup tables, so a table with one of these names cannot be called.
const char* const kUnsupported[] = {"count", "Move2DGrid", "CountXY", "d", "d2"};

// Replaces every name _PrePlaces in a copy of p_cNode by p_cBy.
ExprNode Substitute(const ExprNode& p_cNode, const ExprNode& p_cBy) {
  // The replacement is returned as it is and not searched again, so a p_cBy that itself held
  // _PrePlaces would not loop.
  if (p_cNode.m_eKind == ExprNode::Kind::Name && p_cNode.m_sName == "_PrePlaces") return p_cBy;
  ExprNode l_c = p_cNode;
  for (auto& l_cArg : l_c.m_acArgs) l_cArg = Substitute(l_cArg, p_cBy);
  return l_c;
}

// Searches the whole subtree for a Name node. A function called p_sName does not count, since
// calls have another kind.
bool Mentions(const ExprNode& p_cNode, const std::string& p_sName) {
  if (p_cNode.m_eKind == ExprNode::Kind::Name && p_cNode.m_sName == p_sName) return true;
  for (const auto& l_cArg : p_cNode.m_acArgs)
    if (Mentions(l_cArg, p_sName)) return true;
  return false;
}

}  // namespace

// Used from two sides: CompileRate accepts these names at the root of a rate, and EmitCall rejects
// them anywhere deeper. The match is case-sensitive. A name added here also needs its form in
// CompileRate, where an unlisted one gets one argument and RateForm::Delay.
bool IsFiringWrapper(const std::string& p_sName) {
  return p_sName == "ImmediateFiring" || p_sName == "TimedFiring" || p_sName == "DeterministicFiring" ||
         p_sName == "FixedTimedFiring_Single" || p_sName == "FixedTimedFiring_Periodic" ||
         p_sName == "ScheduledFiring" || p_sName == "Scheduled";
}

namespace {
// A place pushed and combined at once with a constant or another place becomes one operation:
// one dispatch fewer in the interpreter's loop, the same arithmetic in the same order. The code
// has no jumps, so any two neighbours may be fused; the stack depth is unchanged.
void FusePushes(std::vector<Instr>& p_acCode) {
  std::size_t l_nOut = 0;
  for (std::size_t l_n = 0; l_n < p_acCode.size(); ++l_n) {
    Instr l_cI = p_acCode[l_n];
    if (l_cI.m_eOp == OpCode::PushP && l_n + 1 < p_acCode.size()) {
      const Instr& l_cNext = p_acCode[l_n + 1];
      // Halt serves as the mark for "no fusion". It cannot clash with real code, because Compile
      // appends Halt after this pass.
      OpCode l_eFused = OpCode::Halt;
      double l_dValue = l_cNext.m_dValue;
      switch (l_cNext.m_eOp) {
        case OpCode::AddC: l_eFused = OpCode::PushPAddC; break;
        case OpCode::SubC: l_eFused = OpCode::PushPSubC; break;
        case OpCode::MulC: l_eFused = OpCode::PushPMulC; break;
        case OpCode::DivC: l_eFused = OpCode::PushPDivC; break;
        // The instruction has one integer argument, already taken by the first place, so the
        // second place number travels in the double, which holds any 32-bit integer exactly. SubP
        // and DivP have no case here, so A - B stays PushP A, SubP B.
        case OpCode::AddP: l_eFused = OpCode::PushPAddP; l_dValue = l_cNext.m_nArg; break;
        case OpCode::MulP: l_eFused = OpCode::PushPMulP; l_dValue = l_cNext.m_nArg; break;
        default: break;
      }
      if (l_eFused != OpCode::Halt) {
        l_cI = Instr{l_eFused, l_cI.m_nArg, l_dValue};
        ++l_n;
      }
    }
    // Writing in place is possible because l_nOut cannot pass l_n: each round reads one or two
    // instructions and writes one.
    p_acCode[l_nOut++] = l_cI;
  }
  p_acCode.resize(l_nOut);
  // A fused push taken off at once by a binary operation: both become one, which leaves the
  // stack alone. The fused binary codes follow the pushes' order, six per operation.
  l_nOut = 0;
  // This pass needs the result of the first. A*2 + B*3 arrives as PushP A, MulC 2, PushP B, MulC
  // 3, Add; the first pass makes it PushPMulC A 2, PushPMulC B 3, Add; this one leaves PushPMulC A
  // 2 and a single instruction that multiplies B by 3 and adds it to the top.
  for (std::size_t l_n = 0; l_n < p_acCode.size(); ++l_n) {
    Instr l_cI = p_acCode[l_n];
    // Relies on the six fused push codes being consecutive in OpCode from PushPAddC on; inserting
    // a code among them breaks this range test and the sum below.
    const int l_nPush = static_cast<int>(l_cI.m_eOp) - static_cast<int>(OpCode::PushPAddC);
    if (l_nPush >= 0 && l_nPush < 6 && l_n + 1 < p_acCode.size()) {
      int l_nBinary = -1;
      switch (p_acCode[l_n + 1].m_eOp) {
        case OpCode::Add: l_nBinary = 0; break;
        case OpCode::Sub: l_nBinary = 1; break;
        case OpCode::Mul: l_nBinary = 2; break;
        case OpCode::Div: l_nBinary = 3; break;
        default: break;
      }
      if (l_nBinary >= 0) {
        // Picks the code by position: for Mul (2) and a push at offset 3 it is AddPushPAddC + 6 *
        // 2 + 3, so 15 past the first. Place and constant stay in the instruction as they were.
        l_cI.m_eOp = static_cast<OpCode>(static_cast<int>(OpCode::AddPushPAddC) + 6 * l_nBinary + l_nPush);
        ++l_n;
      }
    }
    p_acCode[l_nOut++] = l_cI;
  }
  p_acCode.resize(l_nOut);
}
}  // namespace

// Keeps the first error, so an outer level that fails afterwards cannot replace the message
// closest to the cause. Positions are stored from 0 and shown from 1. The result is false in every
// case, so callers can return it directly.
bool ExprCompiler::Fail(const ExprNode& p_cAt, const std::string& p_sMessage) {
  if (m_sError.empty()) m_sError = p_sMessage + " (at position " + std::to_string(p_cAt.m_nPos + 1) + ")";
  return false;
}

// Turns a constant into code that pushes it. Calling it on a fragment that is already code does
// nothing. Afterwards the value can no longer be folded, so call it only once folding has been
// ruled out.
void ExprCompiler::Materialise(Fragment& p_cFrag) {
  if (!p_cFrag.m_bConst) return;
  p_cFrag.m_acCode = {Instr{OpCode::PushC, 0, p_cFrag.m_dValue}};
  p_cFrag.m_bConst = false;
}

// Appends "p_cAcc op p_cRight" to p_cAcc and may move or change p_cRight. 1 + 2 folds to 3; 2 + A
// becomes PushP A, AddC 2; 2 - A becomes PushC 2, SubP A; (A + 1) * (B + 1) puts both codes one
// after the other and ends with Mul.
void ExprCompiler::Combine(Fragment& p_cAcc, ExprOp p_eOp, Fragment& p_cRight) {
  double l_dFolded = 0;
  if (p_cAcc.m_bConst && p_cRight.m_bConst && FoldBinary(p_eOp, p_cAcc.m_dValue, p_cRight.m_dValue, l_dFolded)) {
    p_cAcc.m_dValue = l_dFolded;
    return;
  }
  OpCode l_eWithConst = OpCode::AddC;
  OpCode l_eWithPlace = OpCode::AddP;
  const bool l_bFused = FusedOps(p_eOp, l_eWithConst, l_eWithPlace);
  // Addition and multiplication are exactly commutative in floating point.
  if (l_bFused && p_cAcc.m_bConst && !p_cRight.m_bConst && (p_eOp == ExprOp::Add || p_eOp == ExprOp::Mul)) {
    const double l_dConst = p_cAcc.m_dValue;
    p_cAcc.m_bConst = false;
    p_cAcc.m_acCode = std::move(p_cRight.m_acCode);
    p_cAcc.m_acCode.push_back(Instr{l_eWithConst, 0, l_dConst});
    return;
  }
  Materialise(p_cAcc);
  if (l_bFused && p_cRight.m_bConst) {
    p_cAcc.m_acCode.push_back(Instr{l_eWithConst, 0, p_cRight.m_dValue});
  } else if (l_bFused && p_cRight.m_acCode.size() == 1 && p_cRight.m_acCode[0].m_eOp == OpCode::PushP) {
    p_cAcc.m_acCode.push_back(Instr{l_eWithPlace, p_cRight.m_acCode[0].m_nArg, 0});
  } else {
    // Does something only for a constant right side of an operator without fused forms, as in A >
    // 3, which becomes PushP A, PushC 3, Gt.
    Materialise(p_cRight);
    p_cAcc.m_acCode.insert(p_cAcc.m_acCode.end(), p_cRight.m_acCode.begin(), p_cRight.m_acCode.end());
    p_cAcc.m_acCode.push_back(Instr{StackOp(p_eOp), 0, 0});
  }
}

bool ExprCompiler::Emit(const ExprNode& p_cNode, Fragment& p_cOut) {
  switch (p_cNode.m_eKind) {
    case ExprNode::Kind::Number:
      p_cOut = Fragment{true, p_cNode.m_dValue, {}};
      return true;
    case ExprNode::Kind::Name: return EmitName(p_cNode, p_cOut);
    case ExprNode::Kind::Unary: {
      if (!Emit(p_cNode.m_acArgs[0], p_cOut)) return false;
      const bool l_bNeg = p_cNode.m_eOp == ExprOp::Neg;
      if (p_cOut.m_bConst) {
        // A constant Not gives 1 for 0 and 0 for anything else, NaN included.
        p_cOut.m_dValue = l_bNeg ? -p_cOut.m_dValue : (p_cOut.m_dValue == 0 ? 1.0 : 0.0);
      } else {
        p_cOut.m_acCode.push_back(Instr{l_bNeg ? OpCode::Neg : OpCode::Not, 0, 0});
      }
      return true;
    }
    case ExprNode::Kind::Binary: {
      // Long left-leaning chains (sums of many places) are walked without recursion.
      std::vector<const ExprNode*> l_apSpine;
      const ExprNode* l_pcLeft = &p_cNode;
      // For a + b - c the spine holds the Sub node, then the Add node, and l_pcLeft ends at a.
      // Going back from the end applies + b first and - c second, which keeps the order of the
      // floating-point operations. Right operands still recurse through Emit.
      while (l_pcLeft->m_eKind == ExprNode::Kind::Binary) {
        l_apSpine.push_back(l_pcLeft);
        l_pcLeft = &l_pcLeft->m_acArgs[0];
      }
      if (!Emit(*l_pcLeft, p_cOut)) return false;
      for (auto l_it = l_apSpine.rbegin(); l_it != l_apSpine.rend(); ++l_it) {
        Fragment l_cRight;
        if (!Emit((*l_it)->m_acArgs[1], l_cRight)) return false;
        // Folding follows this left-to-right order: 1 + 2 + A becomes PushP A, AddC 3, while A + 1
        // + 2 keeps two AddC instructions.
        Combine(p_cOut, (*l_it)->m_eOp, l_cRight);
      }
      return true;
    }
    case ExprNode::Kind::Call: return EmitCall(p_cNode, p_cOut);
  }
  return Fail(p_cNode, "unknown expression");
}

// The order of the tests is the rule for name clashes: parameters hide everything else, the time
// names hide places, and places hide the constants, so a place called inf is read as a place.
bool ExprCompiler::EmitName(const ExprNode& p_cNode, Fragment& p_cOut) {
  const std::string& l_sName = p_cNode.m_sName;
  if (m_cScope.m_pmParameters) {
    auto l_it = m_cScope.m_pmParameters->find(l_sName);
    if (l_it != m_cScope.m_pmParameters->end()) {
      // The parameter's value is built into the code as a constant, so a Program has to be
      // compiled again after a parameter changes.
      p_cOut = Fragment{true, l_it->second, {}};
      return true;
    }
  }
  if (l_sName == "_SimTime" || l_sName == "time") {
    m_cOut.m_bReadsTime = true;
    p_cOut = Fragment{false, 0, {Instr{OpCode::PushTime, 0, 0}}};
    return true;
  }
  if (l_sName == "_SimStart" || l_sName == "_SimEnd") {
    p_cOut = Fragment{false, 0, {Instr{l_sName == "_SimStart" ? OpCode::PushStart : OpCode::PushEnd, 0, 0}}};
    return true;
  }
  if (m_cScope.m_pmPlaces) {
    auto l_it = m_cScope.m_pmPlaces->find(l_sName);
    if (l_it != m_cScope.m_pmPlaces->end()) {
      // Each place the code pushes must also be recorded here, as the Program's list of read
      // places is filled from this set.
      m_snRead.insert(l_it->second);
      p_cOut = Fragment{false, 0, {Instr{OpCode::PushP, l_it->second, 0}}};
      return true;
    }
  }
  const std::string l_sLower = Lower(l_sName);
  if (l_sName == "oo" || l_sLower == "inf" || l_sLower == "infinity") {
    p_cOut = Fragment{true, std::numeric_limits<double>::infinity(), {}};
    return true;
  }
  if (l_sLower == "nan" || l_sLower == "true" || l_sLower == "false") {
    p_cOut = Fragment{true, l_sLower == "nan" ? std::numeric_limits<double>::quiet_NaN() : (l_sLower == "true"), {}};
    return true;
  }
  if (l_sName == "_PrePlaces") return Fail(p_cNode, "_PrePlaces is only allowed inside Summation or Product");
  return Fail(p_cNode, "unknown name '" + l_sName + "'");
}

// Compiles each argument into its own fragment, in order, and stops at the first that fails.
// Expects an empty p_acOut.
bool ExprCompiler::EmitArgs(const ExprNode& p_cNode, std::vector<Fragment>& p_acOut) {
  p_acOut.resize(p_cNode.m_acArgs.size());
  for (std::size_t l_n = 0; l_n < p_cNode.m_acArgs.size(); ++l_n)
    if (!Emit(p_cNode.m_acArgs[l_n], p_acOut[l_n])) return false;
  return true;
}

// Emits the arguments followed by one kinetic instruction, whose argument is an index into the
// Program's factor lists. Each call adds a list, which is empty when the scope has no pre-places.
bool ExprCompiler::EmitKinetic(const ExprNode& p_cNode, std::vector<Fragment>& p_acArgs, OpCode p_eOp,
                               Fragment& p_cOut) {
  std::vector<KineticFactor> l_acFactors;
  if (m_cScope.m_pacPrePlaces) {
    // Weights are compiled without pre-places, so a weight cannot recurse into a kinetic law.
    CompileScope l_cWeightScope = m_cScope;
    l_cWeightScope.m_pacPrePlaces = nullptr;
    for (const ScopePrePlace& l_cPre : *m_cScope.m_pacPrePlaces) {
      // Pre-places not marked kinetic give no factor and are not recorded as read by this call.
      if (!l_cPre.m_bKinetic) continue;
      KineticFactor l_cFactor;
      l_cFactor.m_nPlace = l_cPre.m_nPlace;
      m_snRead.insert(l_cPre.m_nPlace);
      if (l_cPre.m_cWeight.m_eKind == ExprNode::Kind::Number) {
        l_cFactor.m_dWeight = l_cPre.m_cWeight.m_dValue;
      } else {
        auto l_pcWeight = std::make_shared<Program>();
        std::string l_sError;
        if (!CompileExpression(l_cPre.m_cWeight, l_cWeightScope, *l_pcWeight, l_sError))
          return Fail(p_cNode, "the weight of the arc from " + l_cPre.m_sName + ": " + l_sError);
        if (l_pcWeight->IsConstant()) {
          l_cFactor.m_dWeight = l_pcWeight->ConstantValue();
        } else {
          // The weight was compiled by a separate compiler into its own Program, so its reads and
          // its use of time must be copied up here; otherwise the outer Program would not report
          // them.
          for (auto l_nPlace : l_pcWeight->ReadPlaces()) m_snRead.insert(l_nPlace);
          if (l_pcWeight->ReadsTime()) m_cOut.m_bReadsTime = true;
          l_cFactor.m_pcWeight = l_pcWeight;
        }
      }
      l_acFactors.push_back(std::move(l_cFactor));
    }
  }
  p_cOut = Fragment{false, 0, {}};
  for (Fragment& l_cArg : p_acArgs) {
    Materialise(l_cArg);
    p_cOut.m_acCode.insert(p_cOut.m_acCode.end(), l_cArg.m_acCode.begin(), l_cArg.m_acCode.end());
  }
  // The index is the size before the push_back below, so these two statements must keep their
  // order.
  p_cOut.m_acCode.push_back(Instr{p_eOp, static_cast<std::int32_t>(m_cOut.m_aacFactors.size()), 0});
  m_cOut.m_aacFactors.push_back(std::move(l_acFactors));
  return true;
}

// Expands the argument over the pre-places by rewriting the tree: with pre-places A and B,
// Summation(2 * _PrePlaces) becomes 2 * A + 2 * B. An argument that does not mention _PrePlaces is
// emitted once, however many pre-places there are.
bool ExprCompiler::EmitExpansion(const ExprNode& p_cNode, ExprOp p_eJoin, Fragment& p_cOut) {
  const ExprNode& l_cArg = p_cNode.m_acArgs[0];
  if (!Mentions(l_cArg, "_PrePlaces")) return Emit(l_cArg, p_cOut);
  // Without pre-places the name stands for 1 in both Summation and Product, so Product(2 *
  // _PrePlaces) compiles to the constant 2.
  if (!m_cScope.m_pacPrePlaces || m_cScope.m_pacPrePlaces->empty())
    return Emit(Substitute(l_cArg, ExprNode::Number(1, l_cArg.m_nPos)), p_cOut);
  ExprNode l_cExpanded;
  bool l_bFirst = true;
  for (const ScopePrePlace& l_cPre : *m_cScope.m_pacPrePlaces) {
    ExprNode l_cTerm = Substitute(l_cArg, ExprNode::Name(l_cPre.m_sName, l_cArg.m_nPos));
    // Each new term goes to the right, so the tree leans left and Emit walks it in a loop even for
    // many pre-places.
    l_cExpanded = l_bFirst ? std::move(l_cTerm) : ExprNode::Binary(p_eJoin, std::move(l_cExpanded), std::move(l_cTerm));
    l_bFirst = false;
  }
  return Emit(l_cExpanded, p_cOut);
}

// Resolves a call by name, in a fixed order. Lookup tables come last, so a table named like a
// built-in function cannot be reached, and for the one-argument functions this holds in any letter
// case.
bool ExprCompiler::EmitCall(const ExprNode& p_cNode, Fragment& p_cOut) {
  const std::string& l_sName = p_cNode.m_sName;
  const std::size_t l_nArgs = p_cNode.m_acArgs.size();
  auto l_fArity = [&](std::size_t p_nWant) {
    if (l_nArgs == p_nWant) return true;
    return Fail(p_cNode, l_sName + " takes " + std::to_string(p_nWant) + " argument" + (p_nWant == 1 ? "" : "s") +
                             ", not " + std::to_string(l_nArgs));
  };
  if (IsFiringWrapper(l_sName)) return Fail(p_cNode, l_sName + "(...) is only allowed as the whole text");
  for (const char* l_sBad : kUnsupported)
    if (l_sName == l_sBad) return Fail(p_cNode, l_sName + "(...) is not supported by the simulator");

  std::vector<Fragment> l_acArgs;
  if (l_sName == "MassAction" || l_sName == "BioMassAction") {
    if (!l_fArity(1) || !EmitArgs(p_cNode, l_acArgs)) return false;
    return EmitKinetic(p_cNode, l_acArgs, OpCode::MassAction, p_cOut);
  }
  if (l_sName == "LevelInterpretation" || l_sName == "BioLevelInterpretation") {
    if (!l_fArity(2) || !EmitArgs(p_cNode, l_acArgs)) return false;
    return EmitKinetic(p_cNode, l_acArgs, OpCode::LevelInterpretation, p_cOut);
  }
  if (l_sName == "MichaelisMenten") {
    if (!l_fArity(2) || !EmitArgs(p_cNode, l_acArgs)) return false;
    return EmitKinetic(p_cNode, l_acArgs, OpCode::MichaelisMenten, p_cOut);
  }
  if (l_sName == "Summation" || l_sName == "Product") {
    if (!l_fArity(1)) return false;
    return EmitExpansion(p_cNode, l_sName == "Summation" ? ExprOp::Add : ExprOp::Mul, p_cOut);
  }
  if (l_sName == "Multiplicity") {
    if (!l_fArity(1)) return false;
    const ExprNode& l_cArg = p_cNode.m_acArgs[0];
    const bool l_bPlace = l_cArg.m_eKind == ExprNode::Kind::Name && m_cScope.m_pmPlaces &&
                          m_cScope.m_pmPlaces->count(l_cArg.m_sName);
    if (!l_bPlace) return Fail(l_cArg, "Multiplicity needs a place");
    if (m_cScope.m_pacPrePlaces) {
      for (const ScopePrePlace& l_cPre : *m_cScope.m_pacPrePlaces)
        if (l_cPre.m_sName == l_cArg.m_sName) {
          m_snRead.insert(l_cPre.m_nPlace);
          // Gives the weight of the arc and not the token count. The weight is compiled into this
          // Program, so it may be a constant or code. If a place is listed twice, the first entry
          // counts.
          return Emit(l_cPre.m_cWeight, p_cOut);
        }
    }
    p_cOut = Fragment{true, 0, {}};  // not a pre-place: no arc, weight 0
    return true;
  }
  if (l_sName == "linlog" || l_sName == "nlinlog") {
    if (!l_fArity(1) || !EmitArgs(p_cNode, l_acArgs)) return false;
    p_cOut = std::move(l_acArgs[0]);
    if (l_sName == "nlinlog") {
      // linlog passes its argument through unchanged; nlinlog cuts a constant off at 0, so -3
      // gives 0, and so does NaN, because NaN > 0 is false.
      if (p_cOut.m_bConst) p_cOut.m_dValue = p_cOut.m_dValue > 0 ? p_cOut.m_dValue : 0;
      else p_cOut.m_acCode.push_back(Instr{OpCode::Fn1, static_cast<std::int32_t>(Fn1::NLinLog), 0});
    }
    return true;
  }
  const std::string l_sLower = Lower(l_sName);
  for (const Fn1Name& l_cFn : kFn1Names) {
    if (l_sLower != l_cFn.m_sName) continue;
    if (!l_fArity(1) || !EmitArgs(p_cNode, l_acArgs)) return false;
    p_cOut = std::move(l_acArgs[0]);
    if (p_cOut.m_bConst) {
      // Folds by running the interpreter on a tiny program, so a constant argument goes through
      // the same Fn1 code as one computed at run time. One stack slot is enough, since the
      // function replaces the value pushed.
      Program l_cTmp;
      l_cTmp.m_bConstant = false;
      l_cTmp.m_nMaxDepth = 1;
      l_cTmp.m_acCode = {Instr{OpCode::PushC, 0, p_cOut.m_dValue},
                         Instr{OpCode::Fn1, static_cast<std::int32_t>(l_cFn.m_eFn), 0}, Instr{OpCode::Halt, 0, 0}};
      p_cOut.m_dValue = l_cTmp.Eval(EvalContext{});
    } else {
      p_cOut.m_acCode.push_back(Instr{OpCode::Fn1, static_cast<std::int32_t>(l_cFn.m_eFn), 0});
    }
    return true;
  }
  for (const BinaryName& l_cBin : kBinaryNames) {
    if (l_sName != l_cBin.m_sName) continue;
    if (!l_fArity(2) || !EmitArgs(p_cNode, l_acArgs)) return false;
    p_cOut = std::move(l_acArgs[0]);
    Combine(p_cOut, l_cBin.m_eOp, l_acArgs[1]);
    return true;
  }
  if (l_sName == "not") {
    if (!l_fArity(1) || !EmitArgs(p_cNode, l_acArgs)) return false;
    p_cOut = std::move(l_acArgs[0]);
    if (p_cOut.m_bConst) p_cOut.m_dValue = p_cOut.m_dValue == 0 ? 1.0 : 0.0;
    else p_cOut.m_acCode.push_back(Instr{OpCode::Not, 0, 0});
    return true;
  }
  if (l_sName == "BinomialCoefficient" || l_sName == "binomial" || l_sName == "LigandBindingPotential") {
    if (!l_fArity(2) || !EmitArgs(p_cNode, l_acArgs)) return false;
    const bool l_bBinom = l_sName != "LigandBindingPotential";
    if (l_acArgs[0].m_bConst && l_acArgs[1].m_bConst) {
      const double l_dA = l_acArgs[0].m_dValue;
      const double l_dB = l_acArgs[1].m_dValue;
      p_cOut = Fragment{true, l_bBinom ? BinomialCoefficient(l_dA, l_dB) : LigandBindingPotential(l_dA, l_dB), {}};
      return true;
    }
    p_cOut = Fragment{false, 0, {}};
    for (Fragment& l_cArg : l_acArgs) {
      Materialise(l_cArg);
      p_cOut.m_acCode.insert(p_cOut.m_acCode.end(), l_cArg.m_acCode.begin(), l_cArg.m_acCode.end());
    }
    p_cOut.m_acCode.push_back(Instr{l_bBinom ? OpCode::Binom : OpCode::Ligand, 0, 0});
    return true;
  }
  if (l_sName == "min" || l_sName == "max" || l_sName == "sum" || l_sName == "prod") {
    if (l_nArgs == 0) return Fail(p_cNode, l_sName + " needs at least one argument");
    if (!EmitArgs(p_cNode, l_acArgs)) return false;
    const OpCode l_eOp = l_sName == "min" ? OpCode::Min : l_sName == "max" ? OpCode::Max
                         : l_sName == "sum" ? OpCode::Sum : OpCode::Prod;
    // Must be worked out before the loop below, because Materialise clears m_bConst.
    const bool l_bAllConst = std::all_of(l_acArgs.begin(), l_acArgs.end(), [](const Fragment& p_c) { return p_c.m_bConst; });
    p_cOut = Fragment{false, 0, {}};
    for (Fragment& l_cArg : l_acArgs) {
      Materialise(l_cArg);
      p_cOut.m_acCode.insert(p_cOut.m_acCode.end(), l_cArg.m_acCode.begin(), l_cArg.m_acCode.end());
    }
    // The instruction carries the number of values it takes off the stack; min(A, 2, B) pushes
    // three and ends with Min 3. A mix of constants and code is not folded in part.
    p_cOut.m_acCode.push_back(Instr{l_eOp, static_cast<std::int32_t>(l_nArgs), 0});
    if (l_bAllConst) {
      Program l_cTmp;
      l_cTmp.m_bConstant = false;
      // Each argument is a single PushC here, so the stack grows to exactly the number of
      // arguments.
      l_cTmp.m_nMaxDepth = l_nArgs;
      l_cTmp.m_acCode = p_cOut.m_acCode;
      l_cTmp.m_acCode.push_back(Instr{OpCode::Halt, 0, 0});
      p_cOut = Fragment{true, l_cTmp.Eval(EvalContext{}), {}};
    }
    return true;
  }
  if (m_cScope.m_pmLookups) {
    auto l_it = m_cScope.m_pmLookups->find(l_sName);
    if (l_it != m_cScope.m_pmLookups->end()) {
      if (!l_fArity(1) || !EmitArgs(p_cNode, l_acArgs)) return false;
      p_cOut = std::move(l_acArgs[0]);
      if (p_cOut.m_bConst) {
        // With a constant argument the table is read now and is not stored in the Program.
        // Otherwise each call stores its own entry, so f(A) + f(B) adds two.
        p_cOut.m_dValue = l_it->second.Find(p_cOut.m_dValue);
      } else {
        p_cOut.m_acCode.push_back(Instr{OpCode::Lookup, static_cast<std::int32_t>(m_cOut.m_acLookups.size()), 0});
        m_cOut.m_acLookups.push_back(l_it->second);
      }
      return true;
    }
  }
  return Fail(p_cNode, "unknown function '" + l_sName + "'");
}

// Meant to run once per compiler object, because the error and the set of read places are not
// cleared here. After a failure the Program may already hold factor lists or tables and must not
// be evaluated.
bool ExprCompiler::Compile(const ExprNode& p_cRoot, std::string& p_sError) {
  Fragment l_cRoot;
  if (!Emit(p_cRoot, l_cRoot)) {
    p_sError = m_sError;
    return false;
  }
  m_cOut.m_bStochasticMassAction = m_cScope.m_bStochasticMassAction;
  m_cOut.m_bConstant = l_cRoot.m_bConst;
  m_cOut.m_dConstant = l_cRoot.m_dValue;
  m_cOut.m_acCode = std::move(l_cRoot.m_acCode);
  m_cOut.m_anReadPlaces.assign(m_snRead.begin(), m_snRead.end());
  // The deepest stack the code reaches.
  std::size_t l_nDepth = 0;
  m_cOut.m_nMaxDepth = 0;
  // The count has to run before FusePushes, because this switch does not know the fused pushes and
  // would miss them. Fusing does not deepen the stack, so the result stays a valid upper bound.
  for (const Instr& l_cI : m_cOut.m_acCode) {
    switch (l_cI.m_eOp) {
      case OpCode::PushC: case OpCode::PushP: case OpCode::PushTime: case OpCode::PushStart: case OpCode::PushEnd:
        ++l_nDepth;
        break;
      case OpCode::Add: case OpCode::Sub: case OpCode::Mul: case OpCode::Div: case OpCode::Mod: case OpCode::Pow:
      case OpCode::Gt: case OpCode::Ge: case OpCode::Lt: case OpCode::Le: case OpCode::Eq: case OpCode::Ne:
      case OpCode::And: case OpCode::Or: case OpCode::Binom: case OpCode::Ligand:
      case OpCode::LevelInterpretation: case OpCode::MichaelisMenten:
        // Two values go and one comes back.
        --l_nDepth;
        break;
      case OpCode::Min: case OpCode::Max: case OpCode::Sum: case OpCode::Prod:
        // min(a, b, c) takes three values and leaves one, so the depth falls by 2; with one
        // argument it stays as it is.
        l_nDepth -= static_cast<std::size_t>(l_cI.m_nArg) - 1;
        break;
      // The rest replace the top value and keep the depth, among them Neg, Fn1, Lookup, AddC, AddP
      // and MassAction.
      default: break;
    }
    m_cOut.m_nMaxDepth = std::max(m_cOut.m_nMaxDepth, l_nDepth);
  }
  // A constant Program keeps its code empty, without even a Halt.
  if (!m_cOut.m_bConstant) {
    FusePushes(m_cOut.m_acCode);
    m_cOut.m_acCode.push_back(Instr{OpCode::Halt, 0, 0});
    m_cOut.FindLeaf();
  }
  return true;
}

bool CompileExpression(const ExprNode& p_cRoot, const CompileScope& p_cScope, Program& p_cOut,
                       std::string& p_sError) {
  // Starts from an empty Program, so nothing from an earlier compilation survives, even if this
  // one fails.
  p_cOut = Program();
  ExprCompiler l_cCompiler(p_cScope, p_cOut);
  return l_cCompiler.Compile(p_cRoot, p_sError);
}

bool CompileExpression(const std::string& p_sText, const CompileScope& p_cScope, Program& p_cOut,
                       std::string& p_sError) {
  ExprNode l_cRoot;
  // When parsing fails p_cOut is left as it was, since it is reset in the other overload.
  if (!ParseExpression(p_sText, l_cRoot, p_sError)) return false;
  return CompileExpression(l_cRoot, p_cScope, p_cOut, p_sError);
}

// Merges the places of all three programs through a set, so the result is ascending and free of
// duplicates.
std::vector<std::int32_t> CompiledRate::ReadPlaces() const {
  std::set<std::int32_t> l_sn;
  for (const Program* l_pc : {&m_cMain, &m_cRepeat, &m_cLast}) l_sn.insert(l_pc->ReadPlaces().begin(), l_pc->ReadPlaces().end());
  return {l_sn.begin(), l_sn.end()};
}

bool CompiledRate::ReadsTime() const { return m_cMain.ReadsTime() || m_cRepeat.ReadsTime() || m_cLast.ReadsTime(); }

bool CompileRate(const std::string& p_sText, const CompileScope& p_cScope, CompiledRate& p_cOut,
                 std::string& p_sError) {
  p_cOut = CompiledRate();
  ExprNode l_cRoot;
  if (!ParseExpression(p_sText, l_cRoot, p_sError)) return false;
  if (l_cRoot.m_eKind == ExprNode::Kind::Call && IsFiringWrapper(l_cRoot.m_sName)) {
    const std::string& l_sName = l_cRoot.m_sName;
    // Periodic forms take three expressions, stored as main, repeat and last in that order; the
    // others take one.
    const bool l_bPeriodic = l_sName == "FixedTimedFiring_Periodic" || l_sName == "ScheduledFiring" || l_sName == "Scheduled";
    const std::size_t l_nWant = l_bPeriodic ? 3 : 1;
    if (l_cRoot.m_acArgs.size() != l_nWant) {
      p_sError = l_sName + " takes " + std::to_string(l_nWant) + " argument" + (l_nWant == 1 ? "" : "s") +
                 ", not " + std::to_string(l_cRoot.m_acArgs.size());
      return false;
    }
    p_cOut.m_eForm = l_bPeriodic ? RateForm::Periodic
                     : l_sName == "ImmediateFiring" ? RateForm::Immediate
                     : l_sName == "FixedTimedFiring_Single" ? RateForm::Single : RateForm::Delay;
    if (!CompileExpression(l_cRoot.m_acArgs[0], p_cScope, p_cOut.m_cMain, p_sError)) return false;
    if (l_bPeriodic && (!CompileExpression(l_cRoot.m_acArgs[1], p_cScope, p_cOut.m_cRepeat, p_sError) ||
                        !CompileExpression(l_cRoot.m_acArgs[2], p_cScope, p_cOut.m_cLast, p_sError)))
      return false;
    // Wrapped rates leave here, so a MassAction inside a wrapper keeps the wrapper's form and does
    // not get the shortcut below.
    return true;
  }
  if (!CompileExpression(l_cRoot, p_cScope, p_cOut.m_cMain, p_sError)) return false;
  // The common case MassAction(k) on token counts: evaluated without the stack machine.
  double l_dK = 0;
  const std::vector<KineticFactor>* l_pacFactors = nullptr;
  // A weight that needs its own Program rules the shortcut out, since the copied factors must be
  // plain numbers. m_cMain stays filled next to the shortcut, so ReadPlaces and ReadsTime still
  // answer from it.
  if (p_cScope.m_bStochasticMassAction && p_cOut.m_cMain.IsPlainMassAction(l_dK, l_pacFactors) &&
      std::none_of(l_pacFactors->begin(), l_pacFactors->end(), [](const KineticFactor& p_c) { return p_c.m_pcWeight; })) {
    p_cOut.m_eForm = RateForm::MassAction;
    p_cOut.m_dMassK = l_dK;
    p_cOut.m_acMassFactors = *l_pacFactors;
  }
  return true;
}

}  // namespace krsim::engine
