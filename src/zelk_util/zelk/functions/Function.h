// The rate-function interface through which the rest of the system holds a rate function.
// Every operation that answers with a new Function* or FunctionArgument* hands over a heap
// object that the caller owns.
#pragma once
#include <cstdint>
#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "zelk/functions/Symbol.h"

namespace zelkmc {
namespace functions {

class FunctionArgument;
class FunctionRegistry;

// Structural rewritings that variable numbering may apply: a count into a pair count, a
// lookup into a grid move. Both off means only counts are expanded into sums.
struct convertOptions {
  bool countXY = false;
  bool move2DGrid = false;
};

class Function {
 public:
  Function() = default;
  virtual ~Function();

  // The value of the formula; variables are read from the argument (the second parameter is
  // not used).
  virtual double compute(FunctionArgument* p_arg, unsigned p_unused) const = 0;
  // Number of nodes of the formula's tree.
  virtual unsigned size() const = 0;
  virtual bool operator==(const Function* p_other) const = 0;
  virtual Function& operator/=(double p_x) = 0;
  virtual Function& operator*=(double p_x) = 0;
  virtual Function& operator-=(double p_x) = 0;
  virtual Function& operator*=(const Function& p_other) = 0;
  virtual Function& operator/=(const Function& p_other) = 0;
  virtual Function& operator+=(const Function& p_other) = 0;
  virtual Function& operator-=(const Function& p_other) = 0;
  // Structural equality of the trees.
  virtual bool equals(const Function* p_other) const = 0;
  // Smaller tree first; two numbers by value; otherwise unordered.
  virtual bool less(const Function* p_other) const = 0;
  // Writes the formula to standard output.
  virtual void print() const = 0;
  // A new function with every variable that the argument holds replaced by its value.
  virtual Function* setConstants(FunctionArgument* p_arg) const = 0;
  // A new, empty argument sized for this function.
  virtual FunctionArgument* createFunctionArgument() const = 0;
  // Adds the names of the formula's free variables (and unexpanded calls) to the set.
  virtual void getVariables(std::set<std::string>& p_names) const = 0;
  // Gives every variable the id that the map holds for its name; throws
  // UnresolvedVariableException for a name missing from the map.
  virtual void setVariableIds(const std::map<std::string, unsigned>& p_ids, convertOptions p_options) = 0;
  // Expands registered constants, aliases and functions in place.
  virtual void substituteFunctions(const FunctionRegistry& p_registry) = 0;
  // Expands regular-expression operands into one variable per matching name.
  virtual void processRegularExpressions(const std::vector<std::string>& p_names) = 0;
  virtual void print(std::ostream& p_os) const = 0;
  // The formula in rate-function syntax.
  virtual std::string toString() const = 0;
  virtual Function* copy() const = 0;
  virtual bool immediate() const = 0;
  virtual bool isValue() const = 0;
  virtual bool isVariable() const = 0;
  virtual std::string getVarName() const = 0;
  virtual double getValue() const = 0;
  virtual Symbol::TType getType() const = 0;
  virtual bool considersVarId(unsigned p_id) = 0;
  virtual unsigned maximalVarId() const = 0;

 protected:
  // Set to 0 on construction; not used by the library.
  uint32_t m_nReserved = 0;
};

// Base of the concrete rate functions; supplies the default of immediate().
template <class T>
class FunctionImpl : public Function {
 public:
  bool immediate() const override { return static_cast<const T*>(this)->immediateImpl(); }
};

// Writes the function through its print(std::ostream&).
std::ostream& operator<<(std::ostream& p_os, const Function& p_function);

}  // namespace functions
}  // namespace zelkmc
