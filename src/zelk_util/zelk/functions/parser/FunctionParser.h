// Parsers of the rate-function text language. Each parse has its own scanner and grammar
// state, so parsers over different builders may run on different threads at the same time.
#pragma once
#include <memory>
#include <string>

#include "zelk/functions/Symbol.h"

namespace zelkmc {
namespace functions {

class AbstractFunctionBuilder;
class Function;

class FunctionParser {
 public:
  // The builder is not owned and must outlive the parser.
  explicit FunctionParser(AbstractFunctionBuilder& p_builder);
  virtual ~FunctionParser();
  virtual void parse(const std::string& p_text) = 0;

  // Hands over the function of the last successful parse (null when there is none or it was
  // taken already); the caller owns it.
  Function* getFunction();
  // The builder's last operation of the last successful parse.
  Symbol::TType lastSymbol() const { return m_lastSymbol; }

 protected:
  AbstractFunctionBuilder& m_builder;
  std::unique_ptr<Function> m_function;
  Symbol::TType m_lastSymbol = static_cast<Symbol::TType>(-2);
};

class BisonFunctionParser : public FunctionParser {
 public:
  explicit BisonFunctionParser(AbstractFunctionBuilder& p_builder);
  ~BisonFunctionParser() override;
  // Parses one text into a function. Throws ParseException for a syntax error, an illegal
  // character, an unterminated comment or a text without any formula (empty or comment only),
  // and whatever the builder throws. The builder is left reset after a failure.
  void parse(const std::string& p_text) override;
};

// Parses the text and hands over the resulting function.
Function* parseFunctionString(FunctionParser& p_parser, const std::string& p_text);

}  // namespace functions
}  // namespace zelkmc
