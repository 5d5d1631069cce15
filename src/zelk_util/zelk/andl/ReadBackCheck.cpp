#include "zelk/andl/ReadBackCheck.h"

#include "zelk/andl/AndlGrammar.hpp"
#include "zelk/misc/Exception.h"

namespace zelkmc {
namespace andl {
namespace detail {

namespace {

using K = AndlGrammar::symbol_kind;

[[noreturn]] void refuse(const std::string& p_msg) { throw exc::WriteExc(ZELK_FILELINE, p_msg); }

bool isOpening(int p_kind) { return p_kind == K::S_LPAREN || p_kind == K::S_LBRACK || p_kind == K::S_LBRACE; }

int closingOf(int p_kind) {
  if (p_kind == K::S_LPAREN) return K::S_RPAREN;
  if (p_kind == K::S_LBRACK) return K::S_RBRACK;
  return K::S_RBRACE;
}

bool isClosing(int p_kind) { return p_kind == K::S_RPAREN || p_kind == K::S_RBRACK || p_kind == K::S_RBRACE; }

// The tokens that may stand in an expression besides brackets.
bool isExpressionItem(int p_kind) {
  switch (p_kind) {
    case K::S_IDENT: case K::S_NUMBER: case K::S_ARROW: case K::S_ANDAND: case K::S_OROR:
    case K::S_LEQ: case K::S_GEQ: case K::S_EQEQ: case K::S_NEQ: case K::S_PLUS: case K::S_MINUS:
    case K::S_STAR: case K::S_SLASH: case K::S_PERCENT: case K::S_CARET: case K::S_COMMA:
    case K::S_DOT: case K::S_LT: case K::S_GT: case K::S_ASSIGN: case K::S_AMP: case K::S_BAR:
    case K::S_BANG: case K::S_AT: case K::S_HASH:
      return true;
    default:
      return false;
  }
}

}  // namespace

ReadBackCheck::ReadBackCheck(NetType p_type) : m_type(p_type), m_scanner(m_ctx) {}

bool ReadBackCheck::scan(const std::string& p_text) { return m_scanner.tokenize(p_text, m_kinds); }

bool ReadBackCheck::isExpression() const {
  if (m_kinds.empty()) return false;
  std::vector<int> l_open;
  int l_previous = -1;
  for (int l_kind : m_kinds) {
    if (isOpening(l_kind)) {
      l_open.push_back(closingOf(l_kind));
    } else if (isClosing(l_kind)) {
      // Brackets must match and enclose at least one item.
      if (l_open.empty() || l_open.back() != l_kind || isOpening(l_previous)) return false;
      l_open.pop_back();
    } else if (!isExpressionItem(l_kind)) {
      return false;
    }
    l_previous = l_kind;
  }
  return l_open.empty();
}

bool ReadBackCheck::namedItemAt(size_t p_index) const {
  return m_kinds.size() > p_index + 1 && m_kinds[p_index] == K::S_IDENT && m_kinds[p_index + 1] == K::S_ASSIGN;
}

void ReadBackCheck::identifier(const char* p_what, const std::string& p_text) {
  if (!scan(p_text) || m_kinds.size() != 1 || m_kinds[0] != K::S_IDENT)
    refuse(std::string(p_what) + " is not an identifier: " + p_text);
}

void ReadBackCheck::expression(const char* p_what, const std::string& p_text) {
  if (!scan(p_text) || !isExpression()) refuse(std::string(p_what) + " is not an expression: " + p_text);
}

void ReadBackCheck::netName(const std::string& p_text) {
  bool l_bOk = scan(p_text);
  for (int l_kind : m_kinds)
    l_bOk = l_bOk && (l_kind == K::S_IDENT || l_kind == K::S_NUMBER || l_kind == K::S_DOT || l_kind == K::S_MINUS);
  if (!l_bOk) refuse("Net::output - name_ is not a net name: " + p_text);
}

void ReadBackCheck::parameters(const std::string& p_text) {
  if (p_text.empty()) return;
  size_t l_start = 0;
  for (;;) {
    size_t l_end = p_text.find(',', l_start);
    std::string l_name = p_text.substr(l_start, l_end == std::string::npos ? std::string::npos : l_end - l_start);
    if (!scan(l_name) || m_kinds.size() != 1 || m_kinds[0] != K::S_IDENT)
      refuse("Function::output - params_ is not a parameter list: " + p_text);
    if (l_end == std::string::npos) break;
    l_start = l_end + 1;
  }
}

void ReadBackCheck::constantValues(const std::vector<std::string>& p_values) {
  // One value stands alone, where "[" name "=" would open a named list; an empty one is
  // written as "[]". In a list only the first item can be taken for a named one.
  if (p_values.size() == 1) {
    if (p_values[0].empty()) return;
    if (!scan(p_values[0]) || !isExpression() || (m_kinds[0] == K::S_LBRACK && namedItemAt(1)))
      refuse("Constant::output - values_ cannot be read back: " + p_values[0]);
    return;
  }
  for (size_t i = 0; i < p_values.size(); ++i) {
    if (p_values[i].empty()) continue;
    if (!scan(p_values[i]) || !isExpression() || (i == 0 && namedItemAt(0)))
      refuse("Constant::output - values_ cannot be read back: " + p_values[i]);
  }
}

void ReadBackCheck::addPlace(const std::shared_ptr<Place>& p_place) {
  try {
    m_names.addPlace(p_place);
  } catch (const exc::ParseExc& l_e) {
    refuse("Place::output - " + l_e.getMsg());
  }
}

void ReadBackCheck::addTransition(const std::shared_ptr<Transition>& p_transition) {
  try {
    m_names.addTransition(p_transition);
  } catch (const exc::ParseExc& l_e) {
    refuse("Transition::output - " + l_e.getMsg());
  }
}

void ReadBackCheck::addCoarse(const std::shared_ptr<Coarse>& p_coarse) {
  try {
    m_names.addCoarse(p_coarse);
  } catch (const exc::ParseExc& l_e) {
    refuse("Coarse::output - " + l_e.getMsg());
  }
}

}  // namespace detail
}  // namespace andl
}  // namespace zelkmc
