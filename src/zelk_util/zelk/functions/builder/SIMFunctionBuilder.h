// Builds simulator functions for the rate-function grammar over a function registry, which it
// reads (names and templates are expanded while building, unless switched off) and fills
// (template registration).
#pragma once
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "zelk/functions/RFDAGS.h"
#include "zelk/functions/builder/AbstractFunctionBuilder.h"

namespace zelkmc {
namespace functions {

class FunctionRegistry;

class SIMFunctionBuilder : public AbstractFunctionBuilder {
 public:
  // The registry is not owned and must outlive the builder.
  explicit SIMFunctionBuilder(FunctionRegistry& p_registry);
  ~SIMFunctionBuilder() override;

  // The topmost node as a new simulator function; throws ParseException when the stack is empty.
  Function* getFunction() override;
  void processFunctionTemplate(const std::string& p_name) override;
  void registerFunctionTemplate(Function* p_signature, Function* p_body, bool p_bReplace) override;
  Symbol::TType lastSymbol() const override { return m_lastSymbol; }
  Function* createConstantFunction(double p_value) override;
  Function* createImmediateFunction(double p_value) override;
  Function* createVariable(const std::string& p_name, bool p_flag) override;
  // Not supported: always throws exc::Exc.
  Function* composeFunctions(std::vector<Function*>& p_functions, Symbol::TType p_symbol) override;
  void processVariable(const std::string& p_name) override;
  void processReal(double p_value) override;
  void processInteger(int p_value) override;
  void processUnsigned(unsigned p_value) override;
  void processString(const std::string& p_text) override;
  // Pushes a pattern node after checking that the pattern compiles (boost::regex_error otherwise).
  void processRegex(const std::string& p_pattern) override;
  // Builds a node of the kind from the topmost nodes. Throws InvalidArgumentNumberException
  // when the stack holds too few, ForbiddenOperationException for kinds it does not build.
  void createOperation(Symbol::TType p_symbol) override;
  void reset() override;
  bool insertAtFront() const override { return m_bInsertAtFront; }
  void setInsertAtFront(bool p_bFront) override { m_bInsertAtFront = p_bFront; }
  bool hasFunction() const override { return !m_stack.empty(); }

  void createNaryOperation(Symbol::TType p_symbol, unsigned p_n);
  void createLookupOperator(unsigned p_n);
  void checkArgumentNumber(Symbol::TType p_symbol, unsigned p_n) const;
  void addNode(const RFDAGS& p_node);
  void processEnum(int p_index);
  static void evaluateRegex(const std::string& p_pattern);

  bool instantiateTemplates() const { return m_bInstantiateTemplates; }
  void setInstantiateTemplates(bool p_bOn) { m_bInstantiateTemplates = p_bOn; }
  size_t stackSize() const { return m_stack.size(); }

 private:
  // A finished node and the depth of its tree.
  using Item = std::pair<RFDAGS, unsigned>;

  void push(RFDAGS&& p_node, unsigned p_depth);
  Item pop();
  // Takes the n topmost nodes into a new node's children, in the order they were pushed.
  unsigned takeOperands(RFDAGS& p_node, unsigned p_n);

  FunctionRegistry& m_registry;
  bool m_bInsertAtFront = false;
  bool m_bInstantiateTemplates = true;
  std::list<Item> m_stack;
  Symbol::TType m_lastSymbol = static_cast<Symbol::TType>(-2);
};

}  // namespace functions
}  // namespace zelkmc
