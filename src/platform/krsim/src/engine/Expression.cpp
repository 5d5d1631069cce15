/*
 * Reads formulas into ExprNode trees, prints trees back as text, and judges whether a tree's value
 * can fall below zero. ParseExpression drives a Parser, which pulls one token at a time from a
 * Lexer and groups operators by recursion. Errors travel as a false return, while the first
 * message stays in the Parser until ParseAll copies it out. Lexer and Parser keep references to
 * the source text, so it has to outlive them. ReadNumber uses the Lexer alone, so lone numbers
 * follow the same spelling rules as those in formulas.
 */
#include "krsim/engine/Expression.h"

#include <cctype>
#include <charconv>
#include <cstdio>

namespace krsim::engine {

// Takes the tree apart with a work list instead of letting each node destroy its children. A sum
// such as a+b+c+d nests one level per operator, so recursive destruction of a very long sum could
// exhaust the stack. This counts on a moved-from node having no arguments left.
ExprNode::~ExprNode() {
  if (m_acArgs.empty()) return;
  std::vector<ExprNode> l_acWork = std::move(m_acArgs);
  while (!l_acWork.empty()) {
    ExprNode l_c = std::move(l_acWork.back());
    l_acWork.pop_back();
    for (auto& l_cArg : l_c.m_acArgs) l_acWork.push_back(std::move(l_cArg));
    l_c.m_acArgs.clear();
  }
}

ExprNode ExprNode::Number(double p_dValue, std::size_t p_nPos) {
  ExprNode l_c;
  l_c.m_eKind = Kind::Number;
  l_c.m_dValue = p_dValue;
  l_c.m_nPos = p_nPos;
  return l_c;
}

ExprNode ExprNode::Name(const std::string& p_sName, std::size_t p_nPos) {
  ExprNode l_c;
  l_c.m_eKind = Kind::Name;
  l_c.m_sName = p_sName;
  l_c.m_nPos = p_nPos;
  return l_c;
}

ExprNode ExprNode::Binary(ExprOp p_eOp, ExprNode p_cLeft, ExprNode p_cRight) {
  ExprNode l_c;
  l_c.m_eKind = Kind::Binary;
  l_c.m_eOp = p_eOp;
  l_c.m_nPos = p_cLeft.m_nPos;
  l_c.m_acArgs.push_back(std::move(p_cLeft));
  l_c.m_acArgs.push_back(std::move(p_cRight));
  return l_c;
}

ExprNode ExprNode::Call(const std::string& p_sName, std::vector<ExprNode> p_acArgs, std::size_t p_nPos) {
  ExprNode l_c;
  l_c.m_eKind = Kind::Call;
  l_c.m_sName = p_sName;
  l_c.m_acArgs = std::move(p_acArgs);
  l_c.m_nPos = p_nPos;
  return l_c;
}

namespace {

enum class Tok { Number, Ident, Op, LParen, RParen, Comma, End, Bad };

struct Token {
  Tok m_eKind = Tok::End;
  std::string m_sText;
  double m_dValue = 0;
  ExprOp m_eOp = ExprOp::Add;
  std::size_t m_nPos = 0;
};

bool IsIdentStart(char p_c) { return std::isalpha(static_cast<unsigned char>(p_c)) || p_c == '_'; }
// Dots and colons may continue a name but not start it, so a.b and n::x are single tokens.
bool IsIdentChar(char p_c) {
  return std::isalnum(static_cast<unsigned char>(p_c)) || p_c == '_' || p_c == '.' || p_c == ':';
}
bool IsDigit(char p_c) { return p_c >= '0' && p_c <= '9'; }

class Lexer {
 public:
  explicit Lexer(const std::string& p_sText) : m_sText(p_sText) {}

  // Reads the next token; a Bad token carries the message in its text.
  Token Next() {
    SkipBlanks();
    Token l_c;
    // Taken after the blanks, so messages point at the token itself. The kind is still End here,
    // which is what each call at the end of the text returns.
    l_c.m_nPos = m_nPos;
    if (m_nPos >= m_sText.size()) return l_c;
    const char l_ch = m_sText[m_nPos];
    // A dot starts a number only if a digit follows: .5 is a number, a lone dot ends up as an
    // unexpected character.
    if (IsDigit(l_ch) || (l_ch == '.' && m_nPos + 1 < m_sText.size() && IsDigit(m_sText[m_nPos + 1])))
      return ReadNumber(l_c);
    if (IsIdentStart(l_ch)) {
      std::size_t l_nEnd = m_nPos + 1;
      while (l_nEnd < m_sText.size() && IsIdentChar(m_sText[l_nEnd])) ++l_nEnd;
      l_c.m_eKind = Tok::Ident;
      l_c.m_sText = m_sText.substr(m_nPos, l_nEnd - m_nPos);
      m_nPos = l_nEnd;
      return l_c;
    }
    auto l_fTwo = [&](char p_cSecond) {
      return m_nPos + 1 < m_sText.size() && m_sText[m_nPos + 1] == p_cSecond;
    };
    auto l_fOp = [&](ExprOp p_eOp, std::size_t p_nLen) {
      l_c.m_eKind = Tok::Op;
      l_c.m_eOp = p_eOp;
      l_c.m_sText = m_sText.substr(m_nPos, p_nLen);
      m_nPos += p_nLen;
      return l_c;
    };
    switch (l_ch) {
      case '(': ++m_nPos; l_c.m_eKind = Tok::LParen; l_c.m_sText = "("; return l_c;
      case ')': ++m_nPos; l_c.m_eKind = Tok::RParen; l_c.m_sText = ")"; return l_c;
      case ',': ++m_nPos; l_c.m_eKind = Tok::Comma; l_c.m_sText = ","; return l_c;
      case '+': return l_fOp(ExprOp::Add, 1);
      case '-':
        if (l_fTwo('>')) return Bad(l_c, "the implication '->' is not supported");
        return l_fOp(ExprOp::Sub, 1);
      case '*': return l_fOp(ExprOp::Mul, 1);
      case '/': return l_fOp(ExprOp::Div, 1);
      case '%': return l_fOp(ExprOp::Mod, 1);
      case '^': return l_fOp(ExprOp::Pow, 1);
      case '&': return l_fOp(ExprOp::And, l_fTwo('&') ? 2 : 1);
      case '|': return l_fOp(ExprOp::Or, l_fTwo('|') ? 2 : 1);
      case '>': return l_fTwo('=') ? l_fOp(ExprOp::Ge, 2) : l_fOp(ExprOp::Gt, 1);
      case '<':
        // Needs all three characters, so a<-1 still reads as a, <, - and 1.
        if (l_fTwo('-') && m_nPos + 2 < m_sText.size() && m_sText[m_nPos + 2] == '>')
          return Bad(l_c, "the equivalence '<->' is not supported");
        return l_fTwo('=') ? l_fOp(ExprOp::Le, 2) : l_fOp(ExprOp::Lt, 1);
      case '=': return l_fOp(ExprOp::Eq, l_fTwo('=') ? 2 : 1);
      case '!': return l_fTwo('=') ? l_fOp(ExprOp::Ne, 2) : l_fOp(ExprOp::Not, 1);
      case '#': return Bad(l_c, "counting with '#' is not supported");
      case '@': return Bad(l_c, "name patterns '@{...}@' are not supported");
      default: break;
    }
    return Bad(l_c, std::string("unexpected character '") + l_ch + "'");
  }

 private:
  // A // comment stops at its newline, which the next round takes as white space; a single / is
  // left for the division operator.
  void SkipBlanks() {
    while (m_nPos < m_sText.size()) {
      const char l_ch = m_sText[m_nPos];
      if (std::isspace(static_cast<unsigned char>(l_ch))) {
        ++m_nPos;
      } else if (l_ch == '/' && m_nPos + 1 < m_sText.size() && m_sText[m_nPos + 1] == '/') {
        while (m_nPos < m_sText.size() && m_sText[m_nPos] != '\n') ++m_nPos;
      } else {
        break;
      }
    }
  }

  // Finds the end of the number by hand, then has from_chars convert exactly that range. An
  // exponent counts only with at least one digit: 2e-3 is taken whole, whereas in 2e the scan
  // stops before the e.
  Token ReadNumber(Token& p_cTok) {
    std::size_t l_nEnd = m_nPos;
    while (l_nEnd < m_sText.size() && IsDigit(m_sText[l_nEnd])) ++l_nEnd;
    if (l_nEnd < m_sText.size() && m_sText[l_nEnd] == '.') {
      ++l_nEnd;
      while (l_nEnd < m_sText.size() && IsDigit(m_sText[l_nEnd])) ++l_nEnd;
    }
    if (l_nEnd < m_sText.size() && (m_sText[l_nEnd] == 'e' || m_sText[l_nEnd] == 'E')) {
      std::size_t l_nExp = l_nEnd + 1;
      if (l_nExp < m_sText.size() && (m_sText[l_nExp] == '+' || m_sText[l_nExp] == '-')) ++l_nExp;
      if (l_nExp < m_sText.size() && IsDigit(m_sText[l_nExp])) {
        while (l_nExp < m_sText.size() && IsDigit(m_sText[l_nExp])) ++l_nExp;
        l_nEnd = l_nExp;
      }
    }
    // A number must not run into a name, so 2x, 2e and 1.2.3 are errors rather than two tokens;
    // the message quotes the whole run.
    if (l_nEnd < m_sText.size() && IsIdentChar(m_sText[l_nEnd])) {
      std::size_t l_nBad = l_nEnd;
      while (l_nBad < m_sText.size() && IsIdentChar(m_sText[l_nBad])) ++l_nBad;
      return Bad(p_cTok, "malformed number '" + m_sText.substr(m_nPos, l_nBad - m_nPos) + "'");
    }
    // from_chars reads the shortest round trip exactly and ignores the locale.
    const char* l_pBegin = m_sText.data() + m_nPos;
    const char* l_pEnd = m_sText.data() + l_nEnd;
    auto l_cResult = std::from_chars(l_pBegin, l_pEnd, p_cTok.m_dValue);
    // from_chars leaves the value untouched in this case, so the text is read again. The
    // std::string copy supplies the terminator that strtod needs right after the number.
    if (l_cResult.ec == std::errc::result_out_of_range) {
      // Overflow reads as infinity, underflow as zero, as strtod does.
      p_cTok.m_dValue = std::strtod(std::string(l_pBegin, l_pEnd).c_str(), nullptr);
    } else if (l_cResult.ec != std::errc() || l_cResult.ptr != l_pEnd) {
      return Bad(p_cTok, "malformed number '" + std::string(l_pBegin, l_pEnd) + "'");
    }
    p_cTok.m_eKind = Tok::Number;
    p_cTok.m_sText.assign(l_pBegin, l_pEnd);
    m_nPos = l_nEnd;
    return p_cTok;
  }

  // Jumps to the end of the text so that every later token is End. The token itself keeps the
  // offset where it began, for the message.
  Token Bad(Token& p_cTok, const std::string& p_sMessage) {
    p_cTok.m_eKind = Tok::Bad;
    p_cTok.m_sText = p_sMessage;
    m_nPos = m_sText.size();
    return p_cTok;
  }

  const std::string& m_sText;
  std::size_t m_nPos = 0;
};

// Binding power of a binary operator (0: not binary), loosest first.
int BindingPower(ExprOp p_eOp) {
  // A larger number binds tighter, so comparisons and logic hold their operands closer than
  // arithmetic does: 1+2>2 groups as 1+(2>2), and a=b|c as a=(b|c). Operators that are only
  // prefixes get 0, which ends the loop in ParseBinary.
  switch (p_eOp) {
    case ExprOp::Add: case ExprOp::Sub: return 1;
    case ExprOp::Mul: case ExprOp::Div: case ExprOp::Mod: return 2;
    case ExprOp::Pow: return 3;
    case ExprOp::Gt: case ExprOp::Ge: return 4;
    case ExprOp::Lt: case ExprOp::Le: return 5;
    case ExprOp::Eq: case ExprOp::Ne: return 6;
    case ExprOp::And: return 7;
    case ExprOp::Or: return 8;
    default: return 0;
  }
}

// Recursive descent with one token of lookahead in m_cTok. A Parse method that succeeds leaves
// m_cTok on the first token it did not use; callers rely on that to test for commas and closing
// parentheses.
class Parser {
 public:
  explicit Parser(const std::string& p_sText) : m_cLexer(p_sText), m_sText(p_sText) { Advance(); }

  // Accepts the text only if nothing follows the expression: "2 3" fails with an unexpected '3' at
  // position 3. After a failure p_cRoot may hold part of a tree; p_sError is written only on
  // failure.
  bool ParseAll(ExprNode& p_cRoot, std::string& p_sError) {
    if (!ParseBinary(0, p_cRoot)) {
      p_sError = m_sError;
      return false;
    }
    if (m_cTok.m_eKind != Tok::End) {
      if (m_cTok.m_eKind == Tok::Bad) Fail(m_cTok.m_sText);
      else Fail("unexpected '" + m_cTok.m_sText + "' after a complete expression");
      p_sError = m_sError;
      return false;
    }
    return true;
  }

 private:
  void Advance() { m_cTok = m_cLexer.Next(); }

  // Keeps only the first message and returns false, so callers can pass the result straight on.
  // Offsets count from 0 but are reported from 1.
  bool Fail(const std::string& p_sMessage) {
    if (m_sError.empty())
      m_sError = p_sMessage + " at position " + std::to_string(m_cTok.m_nPos + 1) + " of \"" + m_sText + "\"";
    return false;
  }

  // Takes operators as long as they bind tighter than p_nMinPower; 0 takes any. In 10-4-3 the
  // right side is parsed with power 1 and stops at the second minus, so the loop builds (10-4)-3.
  // In 2+3*4 the product has power 2 and is finished inside the right side.
  bool ParseBinary(int p_nMinPower, ExprNode& p_cOut) {
    // Nesting (parentheses, calls, ^ chains, prefix chains) is bounded so that hostile texts cannot
    // exhaust the stack; long + and * chains do not nest.
    struct DepthGuard {
      int& m_n;
      explicit DepthGuard(int& p_n) : m_n(++p_n) {}
      ~DepthGuard() { --m_n; }
    } l_cGuard(m_nDepth);
    if (m_nDepth > kMaxDepth) return Fail("the expression is nested too deeply");
    if (!ParsePrefix(p_cOut)) return false;
    for (;;) {
      if (m_cTok.m_eKind != Tok::Op) return true;
      const int l_nPower = BindingPower(m_cTok.m_eOp);
      if (l_nPower == 0 || l_nPower <= p_nMinPower) return true;
      const ExprOp l_eOp = m_cTok.m_eOp;
      Advance();
      // In 2^3^2 the right side is parsed with power 2, so the second ^, with power 3, is taken
      // there, giving 2^(3^2).
      ExprNode l_cRight;
      // ^ groups from the right: its right side may hold another ^.
      if (!ParseBinary(l_eOp == ExprOp::Pow ? l_nPower - 1 : l_nPower, l_cRight)) return false;
      p_cOut = ExprNode::Binary(l_eOp, std::move(p_cOut), std::move(l_cRight));
    }
  }

  // A prefix operator takes its operand before any binary operator does, so -2^2 groups as (-2)^2.
  // Prefix chains recurse without passing through ParseBinary, hence the separate count m_nPrefix,
  // added to m_nDepth for the limit.
  bool ParsePrefix(ExprNode& p_cOut) {
    if (m_nDepth + m_nPrefix > kMaxDepth) return Fail("the expression is nested too deeply");
    if (m_cTok.m_eKind == Tok::Op &&
        (m_cTok.m_eOp == ExprOp::Sub || m_cTok.m_eOp == ExprOp::Add || m_cTok.m_eOp == ExprOp::Not)) {
      const ExprOp l_eOp = m_cTok.m_eOp == ExprOp::Sub ? ExprOp::Neg
                           : m_cTok.m_eOp == ExprOp::Add ? ExprOp::Plus : ExprOp::Not;
      const std::size_t l_nPos = m_cTok.m_nPos;
      Advance();
      ExprNode l_cOperand;
      ++m_nPrefix;
      const bool l_bOk = ParsePrefix(l_cOperand);
      --m_nPrefix;
      if (!l_bOk) return false;
      // A prefix plus leaves no node: +x yields the tree and position of x.
      if (l_eOp == ExprOp::Plus) {
        p_cOut = std::move(l_cOperand);
        return true;
      }
      p_cOut = ExprNode();
      p_cOut.m_eKind = ExprNode::Kind::Unary;
      p_cOut.m_eOp = l_eOp;
      p_cOut.m_nPos = l_nPos;
      p_cOut.m_acArgs.push_back(std::move(l_cOperand));
      return true;
    }
    return ParsePrimary(p_cOut);
  }

  bool ParsePrimary(ExprNode& p_cOut) {
    switch (m_cTok.m_eKind) {
      case Tok::Number:
        p_cOut = ExprNode::Number(m_cTok.m_dValue, m_cTok.m_nPos);
        Advance();
        return true;
      case Tok::Ident: {
        const std::string l_sName = m_cTok.m_sText;
        const std::size_t l_nPos = m_cTok.m_nPos;
        Advance();
        if (m_cTok.m_eKind != Tok::LParen) {
          p_cOut = ExprNode::Name(l_sName, l_nPos);
          return true;
        }
        Advance();
        std::vector<ExprNode> l_acArgs;
        // f() gives a call without arguments. After a comma another expression must follow, so
        // f(a,) fails.
        if (m_cTok.m_eKind != Tok::RParen) {
          for (;;) {
            ExprNode l_cArg;
            if (!ParseBinary(0, l_cArg)) return false;
            l_acArgs.push_back(std::move(l_cArg));
            if (m_cTok.m_eKind == Tok::Comma) {
              Advance();
              continue;
            }
            break;
          }
        }
        if (m_cTok.m_eKind != Tok::RParen) return Expect("')' closing the call of " + l_sName);
        Advance();
        p_cOut = ExprNode::Call(l_sName, std::move(l_acArgs), l_nPos);
        return true;
      }
      case Tok::LParen: {
        Advance();
        // Power 0 starts afresh inside the parentheses. They leave no node; the grouping survives
        // as the shape of the tree.
        if (!ParseBinary(0, p_cOut)) return false;
        if (m_cTok.m_eKind != Tok::RParen) return Expect("')'");
        Advance();
        return true;
      }
      case Tok::Bad: return Fail(m_cTok.m_sText);
      default: return Expect("a number, a name or '('");
    }
  }

  // Chooses the message by what was found: a Bad token brings its own, and End has no text to
  // quote.
  bool Expect(const std::string& p_sWhat) {
    if (m_cTok.m_eKind == Tok::Bad) return Fail(m_cTok.m_sText);
    if (m_cTok.m_eKind == Tok::End) return Fail("expected " + p_sWhat + " but the text ends");
    return Fail("expected " + p_sWhat + " but found '" + m_cTok.m_sText + "'");
  }

  static constexpr int kMaxDepth = 500;
  Lexer m_cLexer;
  const std::string& m_sText;
  Token m_cTok;
  std::string m_sError;
  int m_nDepth = 0;
  int m_nPrefix = 0;
};

const char* OpText(ExprOp p_eOp) {
  switch (p_eOp) {
    case ExprOp::Add: return "+";
    case ExprOp::Sub: return "-";
    case ExprOp::Mul: return "*";
    case ExprOp::Div: return "/";
    case ExprOp::Mod: return "%";
    case ExprOp::Pow: return "^";
    case ExprOp::Gt: return ">";
    case ExprOp::Ge: return ">=";
    case ExprOp::Lt: return "<";
    case ExprOp::Le: return "<=";
    case ExprOp::Eq: return "=";
    case ExprOp::Ne: return "!=";
    case ExprOp::And: return "&";
    case ExprOp::Or: return "|";
    case ExprOp::Neg: return "-";
    case ExprOp::Plus: return "+";
    case ExprOp::Not: return "!";
  }
  return "?";
}

}  // namespace

bool ParseExpression(const std::string& p_sText, ExprNode& p_cRoot, std::string& p_sError) {
  Parser l_cParser(p_sText);
  return l_cParser.ParseAll(p_cRoot, p_sError);
}

// Succeeds only if a single number token covers the whole text. "-3" fails because the sign is an
// operator, " 3" because the token starts at offset 1, and "3 " because it is shorter than the
// text. p_dValue is left alone on failure.
bool ReadNumber(const std::string& p_sText, double& p_dValue) {
  Lexer l_cLexer(p_sText);
  const Token l_cTok = l_cLexer.Next();
  if (l_cTok.m_eKind != Tok::Number || l_cTok.m_nPos != 0 || l_cTok.m_sText.size() != p_sText.size()) return false;
  p_dValue = l_cTok.m_dValue;
  return true;
}

// Puts parentheses around each unary and binary node, so the text shows the grouping without
// precedence rules: a+b*c becomes (a+(b*c)).
std::string ToText(const ExprNode& p_cNode) {
  switch (p_cNode.m_eKind) {
    case ExprNode::Kind::Number: {
      char l_acBuf[32];
      // 17 significant digits let any finite double be read back exactly, and the longest such
      // text fits in the buffer.
      std::snprintf(l_acBuf, sizeof l_acBuf, "%.17g", p_cNode.m_dValue);
      return l_acBuf;
    }
    case ExprNode::Kind::Name: return p_cNode.m_sName;
    case ExprNode::Kind::Unary: return std::string("(") + OpText(p_cNode.m_eOp) + ToText(p_cNode.m_acArgs[0]) + ")";
    case ExprNode::Kind::Binary:
      return "(" + ToText(p_cNode.m_acArgs[0]) + OpText(p_cNode.m_eOp) + ToText(p_cNode.m_acArgs[1]) + ")";
    case ExprNode::Kind::Call: {
      std::string l_s = p_cNode.m_sName + "(";
      for (std::size_t l_n = 0; l_n < p_cNode.m_acArgs.size(); ++l_n) {
        if (l_n) l_s += ",";
        l_s += ToText(p_cNode.m_acArgs[l_n]);
      }
      return l_s + ")";
    }
  }
  return {};
}

// Judges from the shape of the tree, without evaluating it. False means not shown, rather than
// negative: 5-2 gives false because a difference is not looked into. p_fNonNegative decides for
// names that are not built in.
bool NeverNegative(const ExprNode& p_cNode, const std::function<bool(const std::string&)>& p_fNonNegative) {
  auto l_fAll = [&](const ExprNode& p_c) {
    for (const ExprNode& l_cArg : p_c.m_acArgs)
      if (!NeverNegative(l_cArg, p_fNonNegative)) return false;
    return true;
  };
  switch (p_cNode.m_eKind) {
    case ExprNode::Kind::Number: return p_cNode.m_dValue >= 0;
    case ExprNode::Kind::Name: {
      std::string l_sLower = p_cNode.m_sName;
      for (char& l_ch : l_sLower) l_ch = char(std::tolower(static_cast<unsigned char>(l_ch)));
      if (p_cNode.m_sName == "_PrePlaces") return true;  // the markings of the pre-places
      if (l_sLower == "inf" || l_sLower == "infinity" || l_sLower == "true" || l_sLower == "false") return true;
      return p_fNonNegative(p_cNode.m_sName);
    }
    case ExprNode::Kind::Unary:
      if (p_cNode.m_eOp == ExprOp::Not) return true;
      return p_cNode.m_eOp == ExprOp::Plus && l_fAll(p_cNode);
    case ExprNode::Kind::Binary:
      switch (p_cNode.m_eOp) {
        case ExprOp::Add: case ExprOp::Mul: case ExprOp::Div: case ExprOp::Mod: return l_fAll(p_cNode);
        case ExprOp::Sub: case ExprOp::Neg: case ExprOp::Plus: return false;
        // Only the base counts: a positive base gives no negative power whatever the exponent, as
        // in 2^(-3) = 0.125.
        case ExprOp::Pow: return !p_cNode.m_acArgs.empty() && NeverNegative(p_cNode.m_acArgs.front(), p_fNonNegative);
        default: return true;  // comparisons and logic give 0 or 1
      }
    case ExprNode::Kind::Call: {
      std::string l_sLower = p_cNode.m_sName;
      for (char& l_ch : l_sLower) l_ch = char(std::tolower(static_cast<unsigned char>(l_ch)));
      static const char* const s_apchAlways[] = {"abs", "sqr", "exp", "not", "gt", "lt", "geq", "leq", "eq", "neq", "and", "or"};
      for (const char* l_pch : s_apchAlways)
        if (l_sLower == l_pch) return true;
      // Compared with exact case, unlike the list above; these pass only if each argument does.
      static const char* const s_apchOfArguments[] = {
          "MassAction", "BioMassAction", "LevelInterpretation", "BioLevelInterpretation", "MichaelisMenten",
          "BinomialCoefficient", "binomial", "LigandBindingPotential", "Summation", "Product",
          "sum", "prod", "min"};
      for (const char* l_pch : s_apchOfArguments)
        if (p_cNode.m_sName == l_pch) return l_fAll(p_cNode);
      if (l_sLower == "floor" || l_sLower == "ceil" || l_sLower == "sqrt") return l_fAll(p_cNode);
      if (p_cNode.m_sName == "pow") return !p_cNode.m_acArgs.empty() && NeverNegative(p_cNode.m_acArgs.front(), p_fNonNegative);
      // One argument known to be non-negative is enough, since the maximum cannot lie below it:
      // max(0,a-b) passes. min, in the list above, needs all of them.
      if (p_cNode.m_sName == "max") {
        for (const ExprNode& l_cArg : p_cNode.m_acArgs)
          if (NeverNegative(l_cArg, p_fNonNegative)) return true;
        return false;
      }
      return false;
    }
  }
  return false;
}

}  // namespace krsim::engine
