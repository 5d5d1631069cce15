// Scanner and recursive-descent parser of the PRISM subset. One Grammar object holds the state
// of one read, so reads do not share anything.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "zelk/andl/Builder.h"
#include "zelk/auxi/Convert.h"
#include "zelk/misc/Exception.h"
#include "zelk/prism/PrismParser.h"

namespace zelkmc {
namespace prism {
namespace detail {

namespace {

struct Token {
  enum Kind { End, Ident, Number, Keyword, Op };
  Kind kind = End;
  std::string text;
};

const std::set<std::string>& keywords() {
  static const std::set<std::string> s_words = {
      "ctmc", "dtmc", "mdp", "pta", "const", "int", "double", "bool", "module", "endmodule", "init",
      "endinit", "rewards", "endrewards", "global", "label", "formula", "true",
      // reserved by the language, accepted nowhere
      "A", "C", "E", "F", "G", "I", "P", "R", "S", "U", "W", "X", "Pmax", "Pmin", "Rmax", "Rmin",
      "clock", "invariant", "endinvariant", "system", "endsystem", "false", "filter", "func", "max",
      "min", "nondeterministic", "probabilistic", "stochastic", "prob", "rate"};
  return s_words;
}

bool isDigit(char p_c) { return p_c >= '0' && p_c <= '9'; }
bool isLetter(char p_c) { return (p_c >= 'a' && p_c <= 'z') || (p_c >= 'A' && p_c <= 'Z') || p_c == '_'; }

// A byte for the error message; control characters and bytes above ASCII as hexadecimal.
std::string shown(char p_c) {
  const unsigned char l_c = static_cast<unsigned char>(p_c);
  if (l_c >= 0x20 && l_c < 0x7F) return std::string(1, p_c);
  static const char s_hex[] = "0123456789abcdef";
  return std::string("\\x") + s_hex[l_c >> 4] + s_hex[l_c & 15];
}

class Scanner {
 public:
  explicit Scanner(const std::string& p_text) : m_s(p_text) {}

  int line() const { return m_nLine; }
  int column() const { return m_nColumn; }
  // The text of the token read last, for error messages.
  const std::string& lastText() const { return m_sLast; }

  // The next token. A byte that no token takes throws: dropping it would silently join or
  // change names. The reason is filled in by the grammar's error function.
  Token next(bool& p_bBadByte) {
    p_bBadByte = false;
    for (;;) {
      if (m_pos >= m_s.size()) return make(Token::End, 0);
      const char l_c = m_s[m_pos];
      if (startsWith("/*")) {
        const size_t l_end = m_s.find("*/", m_pos + 2);
        const size_t l_stop = l_end == std::string::npos ? m_s.size() : l_end + 2;
        for (size_t i = m_pos; i < l_stop; ++i)
          if (m_s[i] == '\n') {
            ++m_nLine;
            m_nColumn = 0;
          }
        m_pos = l_stop;
        continue;
      }
      if (startsWith("//")) {
        size_t l_end = m_pos;
        while (l_end < m_s.size() && m_s[l_end] != '\n' && m_s[l_end] != '\r' && m_s[l_end] != '\f') ++l_end;
        m_nColumn += static_cast<int>(l_end - m_pos);
        m_pos = l_end;
        continue;
      }
      if (l_c == ' ' || l_c == '\t' || l_c == '\v') {
        ++m_nColumn;
        ++m_pos;
        continue;
      }
      if (l_c == '\n' || l_c == '\r' || l_c == '\f') {
        // A carriage return and line feed end one line, not two.
        m_pos += (l_c == '\r' && m_pos + 1 < m_s.size() && m_s[m_pos + 1] == '\n') ? 2 : 1;
        ++m_nLine;
        m_nColumn = 0;
        continue;
      }
      if (isLetter(l_c)) {
        size_t l_end = m_pos + 1;
        while (l_end < m_s.size() && (isLetter(m_s[l_end]) || isDigit(m_s[l_end]))) ++l_end;
        const std::string l_word = m_s.substr(m_pos, l_end - m_pos);
        return make(keywords().count(l_word) ? Token::Keyword : Token::Ident, l_end - m_pos);
      }
      const size_t l_num = numberLength();
      if (l_num > 0) return make(Token::Number, l_num);
      for (const char* l_op : {"<=", ">=", "==", "!=", "->", "&&", "||", ".."})
        if (startsWith(l_op)) return make(Token::Op, 2);
      static const std::string s_single = ";{},:=()[].&!~-+*/%<>^|?@#'";
      if (s_single.find(l_c) != std::string::npos) return make(Token::Op, 1);
      m_sLast = shown(l_c);
      ++m_nColumn;
      p_bBadByte = true;
      return Token();
    }
  }

 private:
  bool startsWith(const char* p_s) const { return m_s.compare(m_pos, std::char_traits<char>::length(p_s), p_s) == 0; }

  size_t digitsAt(size_t p_pos) const {
    size_t l_end = p_pos;
    while (l_end < m_s.size() && isDigit(m_s[l_end])) ++l_end;
    return l_end - p_pos;
  }

  // e or E, an optional sign and digits; 0 when that is not there.
  size_t exponentAt(size_t p_pos) const {
    if (p_pos >= m_s.size() || (m_s[p_pos] != 'e' && m_s[p_pos] != 'E')) return 0;
    size_t l_p = p_pos + 1;
    if (l_p < m_s.size() && (m_s[l_p] == '+' || m_s[l_p] == '-')) ++l_p;
    const size_t l_d = digitsAt(l_p);
    return l_d == 0 ? 0 : l_p + l_d - p_pos;
  }

  // The longest number at the current position: digits, with a fraction or an exponent.
  size_t numberLength() const {
    const size_t l_int = digitsAt(m_pos);
    size_t l_p = m_pos + l_int;
    if (l_p < m_s.size() && m_s[l_p] == '.') {
      const size_t l_frac = digitsAt(l_p + 1);
      if (l_frac > 0) {
        l_p += 1 + l_frac;
        return l_p + exponentAt(l_p) - m_pos;
      }
    }
    if (l_int == 0) return 0;
    return l_p + exponentAt(l_p) - m_pos;
  }

  Token make(Token::Kind p_kind, size_t p_len) {
    Token l_tok;
    l_tok.kind = p_kind;
    l_tok.text = m_s.substr(m_pos, p_len);
    m_pos += p_len;
    m_nColumn += static_cast<int>(p_len);
    m_sLast = l_tok.text;
    return l_tok;
  }

  const std::string& m_s;
  size_t m_pos = 0;
  int m_nLine = 1;
  int m_nColumn = 0;
  std::string m_sLast;
};

// How an expression ends besides at the first token that cannot be one of its items.
enum Stop { STOP_NONE = 0, STOP_ARROW = 1, STOP_DOTDOT = 2, STOP_ASSIGN = 4 };

struct Expression {
  std::string text;
  // Holds, outside parentheses, an operator that binds no tighter than a sum, so that it
  // cannot stand as the right operand of '+' or '-' without parentheses.
  bool loose = false;
};

struct Alternative {
  std::string rate;
  andl::List<andl::Update> updates;
};

class Grammar {
 public:
  Grammar(const std::string& p_text, andl::builder& p_builder) : m_scan(p_text), m_b(p_builder) {}

  void model() {
    advance();
    if (keyword("dtmc") || keyword("mdp") || keyword("pta")) fail(m_tok.text + " not supported");
    expectKeyword("ctmc");
    while (m_tok.kind != Token::End) {
      if (keyword("const")) constantDeclaration();
      else if (keyword("module")) moduleDeclaration();
      else if (keyword("init")) initBlock();
      else if (keyword("global") || keyword("label") || keyword("formula") || keyword("rewards"))
        fail(m_tok.text + " not supported");
      else fail("syntax error");
    }
    m_b.setType(andl::SPN);
    m_b.setName("prism");
  }

 private:
  void advance() {
    bool l_bBad = false;
    m_tok = m_scan.next(l_bBad);
    if (l_bBad) fail("unexpected character");
  }

  [[noreturn]] void fail(const std::string& p_reason) const {
    throw exc::ParseExc(ZELK_FILELINE, "PRISM: Parse error on the line " + aux::toString(m_scan.line()) + " column " +
                                           aux::toString(m_scan.column()) + " near \"" + m_scan.lastText() +
                                           "\"\n" + p_reason + "\n");
  }

  bool keyword(const char* p_word) const { return m_tok.kind == Token::Keyword && m_tok.text == p_word; }
  bool op(const char* p_op) const { return m_tok.kind == Token::Op && m_tok.text == p_op; }
  void expectKeyword(const char* p_word) {
    if (!keyword(p_word)) fail("syntax error");
    advance();
  }
  void expectOp(const char* p_op) {
    if (!op(p_op)) fail("syntax error");
    advance();
  }
  std::string identifier() {
    if (m_tok.kind != Token::Ident) fail("syntax error");
    std::string l_name = m_tok.text;
    advance();
    return l_name;
  }

  bool isItem(int p_stop) const {
    if (m_tok.kind == Token::Ident || m_tok.kind == Token::Number) return true;
    if (m_tok.kind != Token::Op) return false;
    if ((p_stop & STOP_ARROW) && m_tok.text == "->") return false;
    if ((p_stop & STOP_DOTDOT) && m_tok.text == "..") return false;
    if ((p_stop & STOP_ASSIGN) && m_tok.text == "=") return false;
    static const std::set<std::string> s_items = {"+", "-", "*", "/", "%", "^", ",", ".", "(", ")", "{", "}", "<",
                                                  ">", "=", "->", "&&", "||", "<=", ">=", "==", "!=", ".."};
    return s_items.count(m_tok.text) > 0;
  }

  // The items up to the first token that cannot continue the expression, joined without
  // blanks. Parentheses must pair up: a ")" without its "(" ends the expression, so that
  // "(x'=x+1)" keeps its closing parenthesis. An empty expression is a syntax error.
  Expression expression(int p_stop = STOP_NONE) {
    Expression l_e;
    int l_nDepth = 0;
    bool l_bOperand = false;  // the previous item ends an operand
    while (isItem(p_stop)) {
      const std::string& l_t = m_tok.text;
      if (l_t == ")" && l_nDepth == 0) break;
      if (m_tok.kind == Token::Op && l_nDepth == 0) {
        static const std::set<std::string> s_loose = {"<", ">", "=", "->", "&&", "||", "<=", ">=", "==", "!=", ",", ".."};
        if (s_loose.count(l_t) || ((l_t == "+" || l_t == "-") && l_bOperand)) l_e.loose = true;
      }
      if (l_t == "(") ++l_nDepth;
      if (l_t == ")") --l_nDepth;
      l_bOperand = m_tok.kind != Token::Op || l_t == ")" || l_t == "}";
      l_e.text += l_t;
      advance();
    }
    if (l_e.text.empty() || l_nDepth != 0) fail("syntax error");
    return l_e;
  }

  void constantDeclaration() {
    advance();
    andl::ConstType l_type = andl::CT_INT;
    if (keyword("double")) l_type = andl::CT_DOUBLE;
    else if (!keyword("int") && !keyword("bool")) fail("syntax error");
    advance();
    const std::string l_name = identifier();
    std::vector<std::string> l_values;
    if (op("=")) {
      advance();
      l_values.push_back(expression().text);
    }
    if (!op(";")) fail("syntax error");
    m_b.addConstant(std::make_shared<andl::Constant>(l_type, l_name, m_b.lastRegisteredGroup(), l_values));
    advance();
  }

  void moduleDeclaration() {
    advance();
    identifier();
    if (op("=")) {
      advance();
      identifier();
      expectOp("[");
      for (;;) {
        identifier();
        expectOp("=");
        identifier();
        if (!op(",")) break;
        advance();
      }
      expectOp("]");
      if (!keyword("endmodule")) fail("syntax error");
      fail("module renaming not supported");
    }
    while (!keyword("endmodule")) {
      if (m_tok.kind == Token::Ident) variableDeclaration();
      else if (op("[")) command();
      else fail("syntax error");
    }
    advance();
  }

  void variableDeclaration() {
    const std::string l_name = identifier();
    expectOp(":");
    std::string l_marking;
    if (op("[")) {
      advance();
      l_marking = expression(STOP_DOTDOT).text;
      expectOp("..");
      expression();
      expectOp("]");
      if (keyword("init")) {
        advance();
        l_marking = expression().text;
      }
    } else if (keyword("int") || keyword("bool")) {
      advance();
      l_marking = "0";
      if (keyword("init")) {
        advance();
        l_marking = expression().text;
      }
    } else {
      fail("syntax error");
    }
    if (!op(";")) fail("syntax error");
    m_b.addPlace(std::make_shared<andl::Place>(andl::PL_NONE, l_name, l_marking));
    advance();
  }

  // "x > 2", also in parentheses: "(x > 2)".
  std::shared_ptr<andl::Condition> comparison() {
    if (op("(")) {
      advance();
      std::shared_ptr<andl::Condition> l_condition = comparison();
      expectOp(")");
      return l_condition;
    }
    const std::string l_place = identifier();
    const std::string l_op = m_tok.kind == Token::Op ? m_tok.text : std::string();
    if (l_op != "<=" && l_op != ">" && l_op != ">=" && l_op != "<" && l_op != "=" && l_op != "!=") fail("syntax error");
    advance();
    const std::string l_value = expression(STOP_ARROW).text;
    if (l_op == "!=") fail("!= not supported");
    if (l_op == "<=") return std::make_shared<andl::Condition>(l_place, "(" + l_value + ")+1", andl::COND_LESS);
    if (l_op == ">") return std::make_shared<andl::Condition>(l_place, "(" + l_value + ")+1", andl::COND_GREATER_EQUAL);
    if (l_op == ">=") return std::make_shared<andl::Condition>(l_place, l_value, andl::COND_GREATER_EQUAL);
    if (l_op == "<") return std::make_shared<andl::Condition>(l_place, l_value, andl::COND_LESS);
    return std::make_shared<andl::Condition>(l_place, l_value, andl::COND_EQUAL);
  }

  // "(x'=x+e)" and "(x'=x-e)" increase and decrease x by e, unless e holds a loose operator
  // ("x-1-1" is not x minus "1-1"); every other value, also one that starts with x, is
  // assigned whole. A value that starts with another variable is refused.
  std::shared_ptr<andl::Update> update() {
    expectOp("(");
    const std::string l_target = identifier();
    expectOp("'");
    expectOp("=");
    std::shared_ptr<andl::Update> l_update;
    if (m_tok.kind == Token::Ident) {
      if (m_tok.text != l_target) {
        advance();
        fail("assignment to " + l_target + " from another variable not supported");
      }
      advance();
      if (op("+") || op("-")) {
        const char l_op = m_tok.text[0];
        advance();
        const Expression l_e = expression();
        if (l_e.loose) l_update = std::make_shared<andl::Update>(l_target, '=', l_target + l_op + l_e.text);
        else l_update = std::make_shared<andl::Update>(l_target, l_op, l_e.text);
      } else {
        std::string l_rest;
        if (isItem(STOP_NONE) && !op(")")) l_rest = expression().text;
        l_update = std::make_shared<andl::Update>(l_target, '=', l_target + l_rest);
      }
    } else {
      l_update = std::make_shared<andl::Update>(l_target, '=', expression().text);
    }
    expectOp(")");
    return l_update;
  }

  Alternative alternative() {
    Alternative l_alt;
    if (keyword("true")) {
      advance();
      l_alt.rate = "1";
      return l_alt;
    }
    l_alt.rate = expression().text;
    expectOp(":");
    if (keyword("true")) {
      advance();
      return l_alt;
    }
    l_alt.updates.push_back(update());
    while (op("&")) {
      advance();
      l_alt.updates.push_back(update());
    }
    return l_alt;
  }

  void command() {
    advance();
    std::string l_label;
    if (m_tok.kind == Token::Ident) l_label = identifier();
    expectOp("]");
    andl::List<andl::Condition> l_guard;
    l_guard.push_back(comparison());
    while (op("&")) {
      advance();
      l_guard.push_back(comparison());
    }
    expectOp("->");
    std::vector<Alternative> l_alternatives;
    l_alternatives.push_back(alternative());
    while (op("+")) {
      advance();
      l_alternatives.push_back(alternative());
    }
    if (!op(";")) fail("syntax error");

    // Generated names skip every name already given, so that "[] ...; [T] ..." gives T_0 and
    // T_1 instead of refusing a valid model.
    unsigned l_n = 0;
    const bool l_bLabelled = !l_label.empty();
    if (!l_bLabelled) {
      l_label = "T";
      l_n = m_nTransitions;
    } else {
      l_n = m_next[l_label];
    }
    for (Alternative& l_alt : l_alternatives) {
      std::string l_name;
      do {
        l_name = l_label + "_" + aux::toString(l_n++);
      } while (m_used.count(l_name));
      m_used.insert(l_name);
      auto l_trans = std::make_shared<andl::Transition>(andl::TR_NONE, l_name);
      *l_trans->conditions_ = l_guard;
      *l_trans->updates_ = l_alt.updates;
      l_trans->function_ = l_alt.rate;
      m_b.addTransition(l_trans);
      ++m_nTransitions;
    }
    if (l_bLabelled) m_next[l_label] = l_n;
    advance();
  }

  void initBlock() {
    advance();
    expression(STOP_ASSIGN);
    expectOp("=");
    expression();
    if (!keyword("endinit")) fail("syntax error");
    fail("multiple initial states not supported");
  }

  Scanner m_scan;
  andl::builder& m_b;
  Token m_tok;
  std::set<std::string> m_used;            // transition names given in this read
  std::map<std::string, unsigned> m_next;  // per label, the next number to try
  unsigned m_nTransitions = 0;
};

}  // namespace

void parsePrism(const std::string& p_text, andl::builder& p_builder) { Grammar(p_text, p_builder).model(); }

}  // namespace detail
}  // namespace prism
}  // namespace zelkmc
