// The one concrete rate function: a formula tree with its evaluation, inspection, variable
// numbering, constant binding, compound assignment, comparison, printing, substitution of
// registered functions and the special kinetic forms (grid moves, linlog, pair counts).
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "zelk/functions/Function.h"
#include "zelk/functions/RFDAGS.h"

namespace zelkmc {
namespace functions {

class FunctionArgument;

class SimulatorFunction : public FunctionImpl<SimulatorFunction> {
 public:
  explicit SimulatorFunction(const RFDAGS& p_tree);
  explicit SimulatorFunction(RFDAGS&& p_tree);
  explicit SimulatorFunction(double p_x);
  ~SimulatorFunction() override;

  double compute(FunctionArgument* p_arg, unsigned p_unused) const override;
  // The value of one node. Throws ForbiddenOperationException for kinds without a value,
  // UnresolvedVariableException for a variable when there is no argument.
  double compute_(const RFDAGS& p_node, FunctionArgument* p_arg) const;

  unsigned size() const override;
  bool operator==(const Function* p_other) const override { return equals(p_other); }
  SimulatorFunction& operator+=(double p_x);
  Function& operator/=(double p_x) override;
  Function& operator*=(double p_x) override;
  Function& operator-=(double p_x) override;
  Function& operator*=(const Function& p_other) override;
  Function& operator/=(const Function& p_other) override;
  Function& operator+=(const Function& p_other) override;
  Function& operator-=(const Function& p_other) override;
  bool equals(const Function* p_other) const override;
  bool less(const Function* p_other) const override;
  void print() const override;
  Function* setConstants(FunctionArgument* p_arg) const override;
  FunctionArgument* createFunctionArgument() const override;
  void getVariables(std::set<std::string>& p_names) const override;
  void setVariableIds(const std::map<std::string, unsigned>& p_ids, convertOptions p_options) override;
  // Numbers the variables of the given tree; no reduction of its root afterwards.
  void setVariableIds(RFDAGS& p_tree, const std::map<std::string, unsigned>& p_ids, convertOptions p_options);
  void substituteFunctions(const FunctionRegistry& p_registry) override;
  void processRegularExpressions(const std::vector<std::string>& p_names) override;
  void processRegularExpressions(RFDAGS& p_tree, const std::vector<std::string>& p_names);
  void print(std::ostream& p_os) const override;
  std::string toString() const override;
  Function* copy() const override;
  bool immediateImpl() const { return false; }
  bool isValue() const override;
  bool isVariable() const override;
  std::string getVarName() const override;
  double getValue() const override;
  Symbol::TType getType() const override { return m_tree.symbol; }
  bool considersVarId(unsigned p_id) override;
  unsigned maximalVarId() const override;

  const RFDAGS& tree() const { return m_tree; }
  RFDAGS& tree() { return m_tree; }

  // The variable id of grid cell (x, y) between the corner variables first and last (names
  // ending in _x_y). The grid of the first corner pair is kept; other pairs are read each time.
  // Throws exc::Exc "Move2DGrid: index out of bounds\n" or "wrong formula Move2DGrid\n".
  unsigned Move2DGrid(unsigned p_x, unsigned p_y, const RFDAGS& p_first, const RFDAGS& p_last) const;
  // Fills the grid cache from the corner nodes; on failure the cache stays empty.
  void InitMove2DGrid(const RFDAGS& p_first, const RFDAGS& p_last) const;
  // Linlog kinetics over the triples set by SetValues; throws exc::Exc
  // "linlog not initialized correctly!" without them.
  double LinLog(double p_x, const FunctionArgument* p_arg) const;
  double NLinLog(double p_x, const FunctionArgument* p_arg) const;
  // Sets the linlog triples (variable id, reference value, exponent).
  void SetValues(const std::vector<unsigned>& p_values) const;
  unsigned CountXY(unsigned p_x, unsigned p_y, const RFDAGS& p_first, const RFDAGS& p_last, const RFDAGS& p_firstY,
                   const RFDAGS& p_lastY, const FunctionArgument* p_arg) const;
  // Mass action and level interpretation are not evaluated here: both always throw
  // ForbiddenOperationException.
  double MassAction(double p_x, FunctionArgument* p_arg) const;
  double LevelInterpretation(double p_x, double p_y, FunctionArgument* p_arg) const;
  // The rate constant of a mass-action function, 0 for any other.
  double GetConstantValue(FunctionArgument* p_arg) const;
  double BinomialCoefficient(double p_n, double p_k) const;

  // Expands registered functions in one node (used by the substitution walk).
  class substituter {
   public:
    substituter(const FunctionRegistry& p_registry, std::vector<std::string>* p_chain)
        : m_registry(p_registry), m_chain(p_chain) {}
    void operator()(RFDAGS& p_node);

   private:
    const FunctionRegistry& m_registry;
    std::vector<std::string>* m_chain;
  };

 private:
  struct GridCache {
    bool valid = false;
    std::string firstName, lastName;
    int32_t firstId = -1, lastId = -1;
    uint32_t base = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };
  static GridCache readGrid(const RFDAGS& p_first, const RFDAGS& p_last);

  RFDAGS m_tree;
  // Linlog triples.
  mutable std::vector<unsigned> m_parameters;
  mutable GridCache m_grid;
};

// A new simulator function over a copy of the tree; the caller owns it.
SimulatorFunction* createSimulatorFunction(const RFDAGS& p_tree);

// Replaces, in one simultaneous pass, every variable of the body named like a parameter by a
// copy of the matching argument, reducing the nodes on the way.
void replaceParameters(RFDAGS& p_body, const std::vector<std::string>& p_parameters,
                       const std::vector<RFDAGS>& p_arguments);

// Double to integer conversions of the evaluators: a value outside the target range (or NaN)
// throws DomainErrorException instead of giving an undefined result.
int32_t truncateToInt32(double p_x);
int64_t truncateToInt64(double p_x);
// Binomial coefficient of doubles that stops early where the result can only be infinite.
double boundedBinomial(double p_n, double p_k);

}  // namespace functions
}  // namespace zelkmc
