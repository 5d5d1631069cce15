#include "zelk/colexpr/Printers.h"

#include "zelk/colexpr/Environment.h"
#include "zelk/misc/Exception.h"

namespace zelkmc {
namespace colexpr {

namespace {

[[noreturn]] void illegal(const char* p_operation, Symbol::TType p_symbol) {
  std::ostringstream l_msg;
  l_msg << "illegal operator in " << p_operation << " <" << p_symbol << ">\n";
  throw exc::Exc(ZELK_FILELINE, l_msg.str());
}

print_result done(const colexpr_node& p_node) { return print_result(p_node.symbol, true); }

void writeValue(std::ostream& p_os, const colexpr_node::value_type& p_value) { p_os << p_value; }

template <class Printer>
std::string print(const colexpr_node& p_node) {
  Printer l_printer;
  misc::visitor_complete_tree<stringBuilder> l_walker(&l_printer);
  l_walker.visit_(p_node);
  return l_printer.str();
}

}  // namespace

print_result stringBuilder::pre_order(const colexpr_node& p_node) {
  switch (p_node.symbol) {
    case Symbol::NONE:
      break;
    case Symbol::IDENT:
      m_stream << p_node.text;
      break;
    case Symbol::INTEGER:
    case Symbol::DOUBLE:
      if (!p_node.text.empty())
        m_stream << p_node.text;
      else
        writeValue(m_stream, p_node.value);
      break;
    case Symbol::STRING:
      m_stream << '"';
      writeValue(m_stream, p_node.value);
      m_stream << '"';
      break;
    case Symbol::MULTISET_PLUS:
    case Symbol::MULTISET_MINUS:
    case Symbol::EXPRESSION:
    case Symbol::TUPLE:
    case Symbol::PLUS:
    case Symbol::MINUS:
    case Symbol::TIMES:
    case Symbol::DIVIDE:
    case Symbol::MODULO:
    case Symbol::POWER:
    case Symbol::INTERSECTION:
    case Symbol::DIFFERENCE:
    case Symbol::EQUAL:
    case Symbol::NOT_EQUAL:
    case Symbol::LESS_EQUAL:
    case Symbol::GREATER_EQUAL:
    case Symbol::LESS:
    case Symbol::GREATER:
    case Symbol::AND:
    case Symbol::OR:
    case Symbol::IMPLIES:
    case Symbol::IMPLIED_BY:
    case Symbol::EQUIVALENT:
    case Symbol::ELEM:
      m_stream << "(";
      break;
    case Symbol::GUARD_EXPRESSION:
      m_stream << "[";
      break;
    case Symbol::VALUE_EXPRESSION:
    case Symbol::SUBRANGE:
      break;
    case Symbol::COLORSET_DEFINITION:
      m_stream << "{";
      break;
    case Symbol::FUNCTION_CALL:
      m_stream << p_node.text << "(";
      break;
    case Symbol::PROD:
      m_stream << "PROD(";
      break;
    case Symbol::SUBSTR:
      m_stream << "SUBSTR(";
      break;
    case Symbol::CONCAT:
      m_stream << "CONCAT(";
      break;
    case Symbol::LENGTH:
      m_stream << "LENGTH(";
      break;
    case Symbol::PRED:
      m_stream << "(-";
      break;
    case Symbol::SUCC:
      m_stream << "(+";
      break;
    case Symbol::NOT:
      m_stream << "!";
      break;
    case Symbol::ALL:
      m_stream << "all";
      break;
    case Symbol::AUTO:
      m_stream << "auto";
      break;
    case Symbol::DOT:
      m_stream << "DOT";
      break;
    case Symbol::DOT_VALUE:
      m_stream << "dot";
      break;
    case Symbol::TRUE_VALUE:
      m_stream << "true";
      break;
    case Symbol::FALSE_VALUE:
      m_stream << "false";
      break;
    default:  // DEFAULT, SEPARATOR, UMINUS, SUM, UNION, XOR and unknown values
      illegal("stringBuilder::pre_order", p_node.symbol);
  }
  return done(p_node);
}

print_result stringBuilder::in_order(const colexpr_node& p_node) {
  switch (p_node.symbol) {
    case Symbol::NONE:
      m_stream << "NONE";
      break;
    case Symbol::MULTISET_PLUS:
      m_stream << "++";
      break;
    case Symbol::MULTISET_MINUS:
      m_stream << "--";
      break;
    case Symbol::EXPRESSION:
    case Symbol::GUARD_EXPRESSION:
    case Symbol::VALUE_EXPRESSION:
    case Symbol::LENGTH:
      break;
    case Symbol::COLORSET_DEFINITION:
    case Symbol::TUPLE:
    case Symbol::FUNCTION_CALL:
    case Symbol::PROD:
    case Symbol::SUBSTR:
    case Symbol::CONCAT:
      m_stream << ",";
      break;
    case Symbol::SUBRANGE:
      m_stream << "..";
      break;
    case Symbol::PLUS:
      m_stream << "+";
      break;
    case Symbol::MINUS:
    case Symbol::DIFFERENCE:
      m_stream << "-";
      break;
    case Symbol::TIMES:
    case Symbol::INTERSECTION:
      m_stream << "*";
      break;
    case Symbol::DIVIDE:
      m_stream << "/";
      break;
    case Symbol::MODULO:
      m_stream << "%";
      break;
    case Symbol::POWER:
      m_stream << "^";
      break;
    case Symbol::EQUAL:
      m_stream << "==";
      break;
    case Symbol::NOT_EQUAL:
      m_stream << "!=";
      break;
    case Symbol::LESS_EQUAL:
      m_stream << "<=";
      break;
    case Symbol::GREATER_EQUAL:
      m_stream << ">=";
      break;
    case Symbol::LESS:
      m_stream << "<";
      break;
    case Symbol::GREATER:
      m_stream << ">";
      break;
    case Symbol::AND:
      m_stream << "&&";
      break;
    case Symbol::OR:
      m_stream << "||";
      break;
    case Symbol::IMPLIES:
      m_stream << "->";
      break;
    case Symbol::IMPLIED_BY:
      m_stream << "<-";
      break;
    case Symbol::EQUIVALENT:
      m_stream << "<->";
      break;
    case Symbol::ELEM:
      m_stream << " \\in ";
      break;
    default:
      illegal("stringBuilder::in_order", p_node.symbol);
  }
  return done(p_node);
}

print_result stringBuilder::post_order(const colexpr_node& p_node) {
  switch (p_node.symbol) {
    case Symbol::MULTISET_PLUS:
    case Symbol::MULTISET_MINUS:
    case Symbol::EXPRESSION:
    case Symbol::TUPLE:
    case Symbol::FUNCTION_CALL:
    case Symbol::PLUS:
    case Symbol::MINUS:
    case Symbol::TIMES:
    case Symbol::DIVIDE:
    case Symbol::MODULO:
    case Symbol::POWER:
    case Symbol::INTERSECTION:
    case Symbol::DIFFERENCE:
    case Symbol::PROD:
    case Symbol::SUBSTR:
    case Symbol::CONCAT:
    case Symbol::LENGTH:
    case Symbol::PRED:
    case Symbol::SUCC:
    case Symbol::EQUAL:
    case Symbol::NOT_EQUAL:
    case Symbol::LESS_EQUAL:
    case Symbol::GREATER_EQUAL:
    case Symbol::LESS:
    case Symbol::GREATER:
    case Symbol::AND:
    case Symbol::OR:
    case Symbol::IMPLIES:
    case Symbol::IMPLIED_BY:
    case Symbol::EQUIVALENT:
    case Symbol::ELEM:
      m_stream << ")";
      break;
    case Symbol::GUARD_EXPRESSION:
      m_stream << "]";
      break;
    case Symbol::VALUE_EXPRESSION:
      m_stream << "`";
      break;
    case Symbol::COLORSET_DEFINITION:
      m_stream << "}";
      break;
    default:
      break;
  }
  return done(p_node);
}

print_result linearisingStringBuilder::pre_order(const colexpr_node& p_node) {
  switch (p_node.symbol) {
    case Symbol::IDENT:
      m_stream << "_" << p_node.text;
      break;
    case Symbol::INTEGER:
      m_stream << "_";
      if (!p_node.text.empty())
        m_stream << p_node.text;
      else
        writeValue(m_stream, p_node.value);
      break;
    case Symbol::STRING:
      m_stream << "_";
      writeValue(m_stream, p_node.value);
      break;
    case Symbol::DOT_VALUE:
      m_stream << "_dot";
      break;
    case Symbol::TRUE_VALUE:
      m_stream << "_true";
      break;
    case Symbol::FALSE_VALUE:
      m_stream << "_false";
      break;
    case Symbol::DOT:
      illegal("linearisingStringBuilder::pre_order", p_node.symbol);
    default:
      break;
  }
  return done(p_node);
}

print_result linearisingStringBuilder::post_order(const colexpr_node& p_node) { return done(p_node); }
print_result linearisingStringBuilder::in_order(const colexpr_node& p_node) { return done(p_node); }

print_result symbolStringBuilder::pre_order(const colexpr_node& p_node) {
  m_stream << "{" << p_node.symbol;
  return done(p_node);
}

print_result symbolStringBuilder::in_order(const colexpr_node& p_node) {
  m_stream << p_node.symbol << "}";
  return done(p_node);
}

print_result symbolStringBuilder::post_order(const colexpr_node& p_node) {
  m_stream << "(" << p_node.symbol << ")";
  return done(p_node);
}

stringBuilderWithColorResolution::stringBuilderWithColorResolution(const environment& p_env,
                                                                   const std::string& p_separator)
    : m_env(p_env), m_separator(p_separator) {}

print_result stringBuilderWithColorResolution::pre_order(const colexpr_node& p_node) {
  switch (p_node.symbol) {
    case Symbol::ALL:
    case Symbol::AUTO:
      return done(p_node);
    case Symbol::COLORSET_DEFINITION:
      m_bOutsideSet = false;
      return done(p_node);
    case Symbol::IDENT:
      if (m_env.isIntVariable(p_node.text)) {
        m_stream << m_env.getIntVarValue(p_node.text);
      } else if (m_env.isStringVariable(p_node.text)) {
        m_stream << m_env.getStringVarValue(p_node.text);
      } else {
        m_stream << p_node.text;
        if (m_bOutsideSet && !m_separator.empty() && !m_env.functionRegistry.lookUpFunction(p_node.text))
          m_stream << m_separator;
      }
      return done(p_node);
    default:
      return stringBuilder::pre_order(p_node);
  }
}

print_result stringBuilderWithColorResolution::in_order(const colexpr_node& p_node) {
  if (p_node.symbol == Symbol::COLORSET_DEFINITION) {
    m_stream << "_";
    return done(p_node);
  }
  return stringBuilder::in_order(p_node);
}

print_result stringBuilderWithColorResolution::post_order(const colexpr_node& p_node) {
  if (p_node.symbol == Symbol::COLORSET_DEFINITION) {
    m_bOutsideSet = true;
    return done(p_node);
  }
  return stringBuilder::post_order(p_node);
}

std::string colexpr_node::toString() const { return print<stringBuilder>(*this); }
std::string colexpr_node::linearise() const { return print<linearisingStringBuilder>(*this); }
std::string colexpr_node::symbolize() const { return print<symbolStringBuilder>(*this); }

}  // namespace colexpr
}  // namespace zelkmc
