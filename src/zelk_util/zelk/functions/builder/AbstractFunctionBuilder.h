// The interface through which the rate-function grammar builds a function: a stack of
// finished nodes, leaves pushed by the scanner's values, operations combining the topmost
// nodes, and a counter of finished list items.
#pragma once
#include <string>
#include <vector>

#include "zelk/functions/Symbol.h"

namespace zelkmc {
namespace functions {

class Function;

class AbstractFunctionBuilder {
 public:
  virtual ~AbstractFunctionBuilder();
  // Hands over the built function (the caller owns it).
  virtual Function* getFunction() = 0;
  virtual void processFunctionTemplate(const std::string& p_name) = 0;
  // Registers the body under the signature's name and parameters. The builder takes ownership
  // of both functions in every case (the body goes to the registry or is deleted).
  virtual void registerFunctionTemplate(Function* p_signature, Function* p_body, bool p_bReplace) = 0;
  virtual Symbol::TType lastSymbol() const = 0;
  virtual unsigned nrParam() const { return m_nParam; }
  virtual void resetParam() { m_nParam = 0; }
  virtual void incParam() { ++m_nParam; }
  virtual void setParam(unsigned p_n) { m_nParam = p_n; }
  virtual Function* createConstantFunction(double p_value) = 0;
  virtual Function* createImmediateFunction(double p_value) = 0;
  virtual Function* createVariable(const std::string& p_name, bool p_flag) = 0;
  virtual Function* composeFunctions(std::vector<Function*>& p_functions, Symbol::TType p_symbol) = 0;
  virtual void processVariable(const std::string& p_name) = 0;
  virtual void processReal(double p_value) = 0;
  virtual void processInteger(int p_value) = 0;
  virtual void processUnsigned(unsigned p_value) = 0;
  virtual void processString(const std::string& p_text) = 0;
  virtual void processRegex(const std::string& p_pattern) = 0;
  virtual void createOperation(Symbol::TType p_symbol) = 0;
  virtual void reset() = 0;
  // Where new nodes go: the front of the stack while a parse runs, the back otherwise.
  virtual bool insertAtFront() const = 0;
  virtual void setInsertAtFront(bool p_bFront) = 0;
  // Whether the stack holds a finished node.
  virtual bool hasFunction() const = 0;

 protected:
  unsigned m_nParam = 0;
};

}  // namespace functions
}  // namespace zelkmc
