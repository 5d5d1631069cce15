// A compiled rate function: flat stack code with resolved place slots, evaluated without any
// allocation. Programs are immutable once compiled and may be evaluated by many threads at once.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace krsim::engine {

// What a program reads while it runs.
struct EvalContext {
  const double* m_pdMarking = nullptr;  // by place index
  double m_dTime = 0;
  double m_dStart = 0;  // output interval start
  double m_dEnd = 0;    // output interval end
};

enum class OpCode : std::uint8_t {
  PushC, PushP, PushTime, PushStart, PushEnd,
  Add, Sub, Mul, Div, Mod, Pow,
  AddC, SubC, MulC, DivC, AddP, SubP, MulP, DivP,
  Neg, Not, Gt, Ge, Lt, Le, Eq, Ne, And, Or,
  Fn1, Min, Max, Sum, Prod, Binom, Ligand,
  MassAction, LevelInterpretation, MichaelisMenten, Lookup,
  // A place pushed and at once combined with a constant (m_dValue) or a second place (m_dValue
  // holds its index): the compiler fuses these pairs after the code is complete.
  PushPAddC, PushPSubC, PushPMulC, PushPDivC, PushPAddP, PushPMulP,
  // One of those pushes and at once the binary operation that takes it off the stack again:
  // AddPushPAddC is PushPAddC, then Add.
  AddPushPAddC, AddPushPSubC, AddPushPMulC, AddPushPDivC, AddPushPAddP, AddPushPMulP,
  SubPushPAddC, SubPushPSubC, SubPushPMulC, SubPushPDivC, SubPushPAddP, SubPushPMulP,
  MulPushPAddC, MulPushPSubC, MulPushPMulC, MulPushPDivC, MulPushPAddP, MulPushPMulP,
  DivPushPAddC, DivPushPSubC, DivPushPMulC, DivPushPDivC, DivPushPAddP, DivPushPMulP,
  Halt  // ends every compiled code
};

// One-argument functions of Fn1, by m_nArg.
enum class Fn1 : std::int32_t { Abs, Acos, Asin, Atan, Ceil, Cos, Exp, Floor, Log, Log10, Sin, Sqr, Sqrt, Tan, NLinLog };

struct Instr {
  OpCode m_eOp;
  std::int32_t m_nArg;  // place, function, argument count or table index
  double m_dValue;      // constant
};

class Program;

// One factor of a kinetic law: a place and its arc weight (a constant or a program).
struct KineticFactor {
  std::int32_t m_nPlace = 0;
  double m_dWeight = 1;
  std::shared_ptr<const Program> m_pcWeight;  // set for a marking-dependent weight
};

// A look-up table: keys are inputs printed with six decimals.
struct LookupTable {
  std::map<std::string, double> m_mRows;
  double m_dDefault = 0;
  double Find(double p_dX) const;
};

class Program {
 public:
  Program() = default;
  static Program Constant(double p_dValue);

  double Eval(const EvalContext& p_cCtx) const {
    // Leaf code is the common case, and never constant: one test for it.
    if (__builtin_expect(m_bLeaf, 1)) {
      double l_adStack[kLeafDepth + 1];
      return RunLeaf(m_acLeaf.data(), p_cCtx, l_adStack, nullptr);
    }
    return m_bConstant ? m_dConstant : Run(p_cCtx);
  }

  bool IsConstant() const { return m_bConstant; }
  double ConstantValue() const { return m_dConstant; }
  // Places read, ascending, without repeats (also through kinetic factors and their weights).
  const std::vector<std::int32_t>& ReadPlaces() const { return m_anReadPlaces; }
  bool ReadsTime() const { return m_bReadsTime; }
  std::size_t Size() const { return m_acCode.size(); }
  // True when the program is MassAction(k) with a constant k; gives k and the factors.
  bool IsPlainMassAction(double& p_dK, const std::vector<KineticFactor>*& p_pacFactors) const;

 private:
  friend class ExprCompiler;
  double Run(const EvalContext& p_cCtx) const;
  // An instruction of the code RunLeaf runs: the address of its operation's body in RunLeaf.
  struct LeafInstr {
    const void* m_pBody;
    std::int32_t m_nArg;
    std::int32_t m_nArg2;  // the second place of a pair RunLeaf fuses
    double m_dValue;
  };
  // The same for code of arithmetic, comparisons and logic alone on a shallow stack (m_acLeaf): it
  // calls nothing, so it saves and restores no registers around the short programs most rates are.
  // p_pdStack has room for kLeafDepth + 1 values. With p_pcCode null it sets p_ppTables[0] and
  // [1] to its tables of bodies by operation: those that go on to the next instruction and those
  // that return.
  static double RunLeaf(const LeafInstr* p_pcCode, const EvalContext& p_cCtx, double* p_pdStack,
                        const void* const** p_ppTables);
  // The deepest stack RunLeaf runs.
  static constexpr std::size_t kLeafDepth = 32;
  // Whether RunLeaf can run the code; set once the code is complete.
  void FindLeaf();
  __attribute__((noinline)) double MassActionOf(std::int32_t p_nFactors, const EvalContext& p_cCtx, double p_dTop) const;
  __attribute__((noinline)) double LevelInterpretationOf(std::int32_t p_nFactors, const double* p_pdM, double p_dA,
                                                         double p_dB) const;
  __attribute__((noinline)) double MichaelisMentenOf(std::int32_t p_nFactors, const EvalContext& p_cCtx, double p_dV,
                                                     double p_dK) const;

  std::vector<Instr> m_acCode;
  std::vector<LeafInstr> m_acLeaf;  // the code without its halt, for RunLeaf
  bool m_bConstant = true;
  bool m_bLeaf = false;
  double m_dConstant = 0;
  bool m_bReadsTime = false;
  bool m_bStochasticMassAction = true;  // B(m, w) factors; otherwise m^w
  std::size_t m_nMaxDepth = 0;
  std::vector<std::int32_t> m_anReadPlaces;
  std::vector<std::vector<KineticFactor>> m_aacFactors;
  std::vector<LookupTable> m_acLookups;
};

}  // namespace krsim::engine
