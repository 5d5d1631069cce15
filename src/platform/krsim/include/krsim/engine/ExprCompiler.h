// Turns rate-function texts into programs: resolves names (parameter, then the time names, then
// place), expands Summation/Product over the pre-places, folds constants and fuses operands.
#pragma once
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "krsim/engine/Expression.h"
#include "krsim/engine/Program.h"

namespace krsim::engine {

// A pre-place of the transition whose text is compiled.
struct ScopePrePlace {
  std::int32_t m_nPlace = 0;
  std::string m_sName;
  bool m_bKinetic = true;  // standard or read arc: a factor of mass action and its relatives
  ExprNode m_cWeight = ExprNode::Number(1);
};

// What names mean while one text is compiled. Null members mean "none".
struct CompileScope {
  const std::unordered_map<std::string, double>* m_pmParameters = nullptr;
  const std::unordered_map<std::string, std::int32_t>* m_pmPlaces = nullptr;
  const std::vector<ScopePrePlace>* m_pacPrePlaces = nullptr;  // in name order
  const std::map<std::string, LookupTable>* m_pmLookups = nullptr;
  bool m_bStochasticMassAction = true;
};

class ExprCompiler {
 public:
  ExprCompiler(const CompileScope& p_cScope, Program& p_cOut) : m_cScope(p_cScope), m_cOut(p_cOut) {}
  // Compiles one expression into the program; false with a message naming the cause.
  bool Compile(const ExprNode& p_cRoot, std::string& p_sError);

 private:
  struct Fragment;
  bool Emit(const ExprNode& p_cNode, Fragment& p_cOut);
  bool EmitName(const ExprNode& p_cNode, Fragment& p_cOut);
  bool EmitCall(const ExprNode& p_cNode, Fragment& p_cOut);
  bool EmitArgs(const ExprNode& p_cNode, std::vector<Fragment>& p_acOut);
  bool EmitKinetic(const ExprNode& p_cNode, std::vector<Fragment>& p_acArgs, OpCode p_eOp, Fragment& p_cOut);
  bool EmitExpansion(const ExprNode& p_cNode, ExprOp p_eJoin, Fragment& p_cOut);
  void Combine(Fragment& p_cAcc, ExprOp p_eOp, Fragment& p_cRight);
  void Materialise(Fragment& p_cFrag);
  bool Fail(const ExprNode& p_cAt, const std::string& p_sMessage);

  const CompileScope& m_cScope;
  Program& m_cOut;
  std::set<std::int32_t> m_snRead;
  std::string m_sError;
};

// Compiles one expression text (an arc weight, a delay, a schedule argument).
bool CompileExpression(const std::string& p_sText, const CompileScope& p_cScope, Program& p_cOut,
                       std::string& p_sError);
bool CompileExpression(const ExprNode& p_cRoot, const CompileScope& p_cScope, Program& p_cOut,
                       std::string& p_sError);

// The shape of a whole rate-function text. The firing wrappers are only allowed as the whole text.
enum class RateForm { Plain, MassAction, Immediate, Delay, Single, Periodic };

struct CompiledRate {
  RateForm m_eForm = RateForm::Plain;
  Program m_cMain;    // rate, immediate weight, delay, single time or periodic begin
  Program m_cRepeat;  // periodic repetition
  Program m_cLast;    // periodic end
  // Stochastic mass action with a constant rate and constant weights: k * product of B(m, w).
  double m_dMassK = 0;
  std::vector<KineticFactor> m_acMassFactors;

  std::vector<std::int32_t> ReadPlaces() const;
  bool ReadsTime() const;
};

bool CompileRate(const std::string& p_sText, const CompileScope& p_cScope, CompiledRate& p_cOut,
                 std::string& p_sError);

// Names of the firing wrappers for a root call, or an empty form name when p_sName is none.
bool IsFiringWrapper(const std::string& p_sName);

}  // namespace krsim::engine
