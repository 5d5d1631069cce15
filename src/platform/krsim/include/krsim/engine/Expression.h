// Syntax tree of the rate-function language and its parser (a tokenizer and a Pratt parser).
// Binding, loosest first: + -, then * / %, then ^ (right-associative), then > >=, then < <=, then
// = == !=, then &, then |; prefix - + ! bind tightest, so -x^2 is (-x)^2 and k*P>2 is k*(P>2).
#pragma once
#include <functional>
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

// Whether a rate of this form stays at or above 0 (or undefined) wherever the names that
// p_fNonNegative accepts do: numbers of at least 0 and such names, joined by + * / % ^ (a base
// of at least 0), comparisons and logic; the kinetic laws, sum, prod, min, floor, ceil, sqrt
// and the binomials of such arguments; max of one such argument; abs, sqr, exp, not of
// anything. A minus, sin, log, time and every other form may fall below 0. The markings are
// the names to accept: a rate reads them as they are.
bool NeverNegative(const ExprNode& p_cNode, const std::function<bool(const std::string&)>& p_fNonNegative);
// NeverNegative of a rate with its names read as the compiler resolves them: a parameter first
// (never negative at a value of at least 0), then the time (may be anything), then a place
// (never negative). The maps are looked up with find and count.
template <class Parameters, class Places>
bool NeverNegativeRate(const ExprNode& p_cRoot, const Parameters& p_mParameters, const Places& p_mPlaces) {
  return NeverNegative(p_cRoot, [&](const std::string& p_sName) {
    const auto l_it = p_mParameters.find(p_sName);
    if (l_it != p_mParameters.end()) return l_it->second >= 0;
    if (p_sName == "_SimTime" || p_sName == "time" || p_sName == "_SimStart" || p_sName == "_SimEnd") return false;
    return p_mPlaces.count(p_sName) > 0;
  });
}

}  // namespace krsim::engine
