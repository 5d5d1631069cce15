/*
 * Turns rate-function text into a Function by running the generated grammar against a builder.
 * BisonFunctionParser::parse fills a fresh ParseContext and keeps the builder in parse mode for
 * the run. The finished function then passes from the builder to m_function, where it waits until
 * getFunction releases it.
 */
#include "zelk/functions/parser/FunctionParser.h"

#include "zelk/functions/Function.h"
#include "zelk/functions/FunctionExceptions.h"
#include "zelk/functions/builder/AbstractFunctionBuilder.h"
#include "zelk/functions/parser/FunctionParseRun.h"

namespace zelkmc {
namespace functions {

FunctionParser::FunctionParser(AbstractFunctionBuilder& p_builder) : m_builder(p_builder) {}

FunctionParser::~FunctionParser() = default;

Function* FunctionParser::getFunction() { return m_function.release(); }

BisonFunctionParser::BisonFunctionParser(AbstractFunctionBuilder& p_builder) : FunctionParser(p_builder) {}

BisonFunctionParser::~BisonFunctionParser() = default;

namespace {

// Puts the builder into parse mode for one parse and restores it however the parse ends.
class ParseMode {
 public:
  // The old flag is saved in the initialiser, before the body overwrites it.
  explicit ParseMode(AbstractFunctionBuilder& p_builder)
      : m_builder(p_builder), m_bSavedFront(p_builder.insertAtFront()) {
    m_builder.setInsertAtFront(true);
    m_builder.reset();
  }
  ~ParseMode() {
    m_builder.setInsertAtFront(m_bSavedFront);
    // After a success the builder still holds the function that parse is about to fetch, so it is
    // reset only on failure.
    if (!m_bDone) m_builder.reset();
  }
  void done() { m_bDone = true; }

 private:
  AbstractFunctionBuilder& m_builder;
  bool m_bSavedFront;
  bool m_bDone = false;
};

}  // namespace

void BisonFunctionParser::parse(const std::string& p_text) {
  // Dropped first, so a failed parse leaves null rather than the previous function.
  m_function.reset();
  detail::ParseContext l_context;
  l_context.text = &p_text;
  l_context.builder = &m_builder;
  {
    ParseMode l_mode(m_builder);
    detail::runFunctionParse(l_context);
    // A text without any formula (empty, blanks, a lone comment) is not a function.
    if (!m_builder.hasFunction()) throw ParseException(ZELK_FILELINE, p_text, l_context.charNr);
    l_mode.done();
  }
  m_function.reset(m_builder.getFunction());
  m_lastSymbol = m_builder.lastSymbol();
}

Function* parseFunctionString(FunctionParser& p_parser, const std::string& p_text) {
  p_parser.parse(p_text);
  return p_parser.getFunction();
}

}  // namespace functions
}  // namespace zelkmc
