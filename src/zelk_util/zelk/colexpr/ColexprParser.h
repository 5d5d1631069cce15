// Turns colour-expression texts into trees: the concrete builder the grammar calls, the parser
// that runs one parse and wraps every failure with the text, and two ready-made parsers.
// Each parse has its own scanner and grammar state, so parses on different threads do not meet.
#pragma once
#include <string>

#include "zelk/colexpr/ColexprNode.h"
#include "zelk/colexpr/ExpressionBuilder.h"

namespace zelkmc {
namespace colexpr {

class builder : public misc::expression_builder<colexpr_node> {
 public:
  builder() = default;
  ~builder() override;

  // n = 0 pushes a leaf of the kind; EXPRESSION and the multiset operators need two or more
  // operands; the guard and multiplicity wrappers take one; calls go through createFunction;
  // SEPARATOR, PROD, SUM, UMINUS and XOR build nothing here.
  void createOperation(Symbol::TType p_kind, int p_n) override;
  // The call of n arguments whose name node lies below them: PROD, SUM, CONCAT, SUBSTR and
  // LENGTH become their own kinds, any other name a FUNCTION_CALL holding the name.
  void createFunction(int p_n);
  void processString(const std::string& p_s);
};

class parser {
 public:
  // The builder is not owned and must outlive the parser.
  explicit parser(builder* p_builder) : m_builder(p_builder) {}
  virtual ~parser() = default;

  // Leaves the tree on top of the builder's stack. Throws exc::ParseExc whose message is the
  // inner failure's text followed by " when parsing color expression <text>\n".
  void parse(const std::string& p_text);

 private:
  builder* m_builder;
};

// Parses a text and returns its tree; the builder's stack is emptied afterwards.
class col_expr_parser {
 public:
  col_expr_parser() : m_parser(&m_builder) {}
  misc::expression<colexpr_node> operator()(const std::string& p_text);

 private:
  builder m_builder;
  parser m_parser;
};

class colexpr_node_parser {
 public:
  colexpr_node_parser() : m_parser(&m_builder) {}
  colexpr_node operator()(const std::string& p_text);

 private:
  builder m_builder;
  parser m_parser;
};

namespace detail {

// State of one parse, shared by the generated grammar and scanner.
struct ColexprParseContext {
  builder* target = nullptr;
  std::string lastToken;  // the text of the token read last, for error messages
};

void runColexprParse(const std::string& p_text, ColexprParseContext& p_context);

}  // namespace detail
}  // namespace colexpr
}  // namespace zelkmc

#ifndef YY_TYPEDEF_YY_SCANNER_T
#define YY_TYPEDEF_YY_SCANNER_T
typedef void* yyscan_t;
#endif
