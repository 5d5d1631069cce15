// Syntax tree of the rate-function language and its parser (a tokenizer and a Pratt parser).
// Binding, loosest first: + -, then * / %, then ^ (right-associative), then > >=, then < <=, then
// = == !=, then &, then |; prefix - + ! bind tightest, so -x^2 is (-x)^2 and k*P>2 is k*(P>2).
#pragma once
#include <string>
#include <vector>

namespace krsim::engine {

enum class ExprOp : unsigned char { Add, Sub, Mul, Div, Mod, Pow, Gt, Ge, Lt, Le, Eq, Ne, And, Or, Neg, Plus, Not };

struct ExprNode {
  enum class Kind : unsigned char { Number, Name, Unary, Binary, Call };

  Kind m_eKind = Kind::Number;
  ExprOp m_eOp = ExprOp::Add;          // Unary and Binary
  double m_dValue = 0;                 // Number
  std::string m_sName;                 // Name and Call
  std::vector<ExprNode> m_acArgs;      // operands or call arguments
  std::size_t m_nPos = 0;              // offset in the source text, for messages

  ExprNode() = default;
  ExprNode(const ExprNode&) = default;
  ExprNode(ExprNode&&) = default;
  ExprNode& operator=(const ExprNode&) = default;
  ExprNode& operator=(ExprNode&&) = default;
  // Frees long chains without deep recursion.
  ~ExprNode();

  static ExprNode Number(double p_dValue, std::size_t p_nPos = 0);
  static ExprNode Name(const std::string& p_sName, std::size_t p_nPos = 0);
  static ExprNode Binary(ExprOp p_eOp, ExprNode p_cLeft, ExprNode p_cRight);
  static ExprNode Call(const std::string& p_sName, std::vector<ExprNode> p_acArgs, std::size_t p_nPos = 0);
};

// Parses p_sText into p_cRoot. On failure returns false and a message naming the position.
bool ParseExpression(const std::string& p_sText, ExprNode& p_cRoot, std::string& p_sError);

// True when the whole of p_sText is one number token of the language (digits, an optional
// fraction and exponent; no sign); p_dValue then holds its value.
bool ReadNumber(const std::string& p_sText, double& p_dValue);

// Writes the tree back as fully parenthesised text (for messages and tests).
std::string ToText(const ExprNode& p_cNode);

}  // namespace krsim::engine
