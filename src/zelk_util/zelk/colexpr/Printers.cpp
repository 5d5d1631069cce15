/*
 * Turns expression trees into text by walking them and writing to a stream before, between and
 * after a node's children. stringBuilder takes the surrounding text from one table indexed by
 * kind; the derived printers override its callbacks and write their own text or fall back on the
 * table. The text gathers in m_stream, while the results handed back to the walk carry only the
 * kind. The text methods of colexpr_node use a fresh printer per call; the printer that needs an
 * environment has to be built and walked by its caller.
 */
#include "zelk/colexpr/Printers.h"

#include "zelk/colexpr/Environment.h"
#include "zelk/misc/Exception.h"

namespace zelkmc {
namespace colexpr {

namespace {

// Callers rely on this never returning: after it they use the table entry without another test, or
// end a switch case without a break.
[[noreturn]] void illegal(const char* p_operation, Symbol::TType p_symbol) {
  std::ostringstream l_msg;
  l_msg << "illegal operator in " << p_operation << " <" << p_symbol << ">\n";
  throw exc::Exc(ZELK_FILELINE, l_msg.str());
}

print_result done(const colexpr_node& p_node) { return print_result(p_node.symbol, true); }

void writeValue(std::ostream& p_os, const colexpr_node::value_type& p_value) { p_os << p_value; }

// The walker sees only a stringBuilder and reaches the derived callbacks through virtual calls, so
// a callback that a derived printer does not override writes the table's text.
template <class Printer>
std::string print(const colexpr_node& p_node) {
  Printer l_printer;
  misc::visitor_complete_tree<stringBuilder> l_walker(&l_printer);
  l_walker.visit_(p_node);
  return l_printer.str();
}

// What the plain printer writes around and between the children of each kind, from NONE (-2)
// to FALSE_VALUE (50); null marks a callback the kind does not allow.
struct Texts {
  const char* pre;
  const char* in;
  const char* post;
};

const Texts kTexts[] = {
    {"", "NONE", ""},          // NONE
    {nullptr, nullptr, ""},    // DEFAULT
    {"", nullptr, ""},         // IDENT (its text)
    {"", nullptr, ""},         // INTEGER (its text or value)
    {"", nullptr, ""},         // DOUBLE (its text or value)
    {"(", "++", ")"},          // MULTISET_PLUS
    {"(", "--", ")"},          // MULTISET_MINUS
    {nullptr, nullptr, ""},    // SEPARATOR
    {"(", "", ")"},            // EXPRESSION
    {"[", "", "]"},            // GUARD_EXPRESSION
    {"", "", "`"},             // VALUE_EXPRESSION
    {"{", ",", "}"},           // COLORSET_DEFINITION
    {"(", ",", ")"},           // TUPLE
    {"(", ",", ")"},           // FUNCTION_CALL (after its name)
    {"", "..", ""},            // SUBRANGE
    {"(", "+", ")"},           // PLUS
    {"(", "*", ")"},           // TIMES
    {"PROD(", ",", ")"},       // PROD
    {nullptr, nullptr, ""},    // SUM
    {"(", "/", ")"},           // DIVIDE
    {"(", "%", ")"},           // MODULO
    {"(", "^", ")"},           // POWER
    {"(", "-", ")"},           // MINUS
    {"(-", nullptr, ")"},      // PRED
    {"(+", nullptr, ")"},      // SUCC
    {nullptr, nullptr, ""},    // UMINUS
    {nullptr, nullptr, ""},    // UNION
    {"(", "*", ")"},           // INTERSECTION
    {"(", "-", ")"},           // DIFFERENCE
    {"(", "==", ")"},          // EQUAL
    {"(", "!=", ")"},          // NOT_EQUAL
    {"(", "<=", ")"},          // LESS_EQUAL
    {"(", ">=", ")"},          // GREATER_EQUAL
    {"(", "<", ")"},           // LESS
    {"(", ">", ")"},           // GREATER
    {"!", nullptr, ""},        // NOT
    {"(", "&&", ")"},          // AND
    {"(", "||", ")"},          // OR
    {nullptr, nullptr, ""},    // XOR
    {"(", "->", ")"},          // IMPLIES
    {"(", "<-", ")"},          // IMPLIED_BY
    {"(", "<->", ")"},         // EQUIVALENT
    {"(", " \\in ", ")"},      // ELEM
    {"all", nullptr, ""},      // ALL
    {"auto", nullptr, ""},     // AUTO
    {"", nullptr, ""},         // STRING (its value in quotes)
    {"SUBSTR(", ",", ")"},     // SUBSTR
    {"CONCAT(", ",", ")"},     // CONCAT
    {"LENGTH(", "", ")"},      // LENGTH
    {"DOT", nullptr, ""},      // DOT
    {"dot", nullptr, ""},      // DOT_VALUE
    {"true", nullptr, ""},     // TRUE_VALUE
    {"false", nullptr, ""},    // FALSE_VALUE
};

// Checks the number of entries, 50 + 2 + 1 = 53, but not their order: a row in the wrong place
// compiles and gives a kind the text of another.
static_assert(sizeof(kTexts) / sizeof(kTexts[0]) == Symbol::FALSE_VALUE - Symbol::NONE + 1, "one entry per kind");

const Texts* texts(Symbol::TType p_symbol) {
  // A kind outside the table yields null instead of a bad index. Inside it, NONE (-2) maps to
  // entry 0 and FALSE_VALUE (50) to entry 52.
  if (p_symbol < Symbol::NONE || p_symbol > Symbol::FALSE_VALUE) return nullptr;
  return &kTexts[p_symbol - Symbol::NONE];
}

}  // namespace

print_result stringBuilder::pre_order(const colexpr_node& p_node) {
  const Texts* l_texts = texts(p_node.symbol);
  if (!l_texts || !l_texts->pre) illegal("stringBuilder::pre_order", p_node.symbol);
  switch (p_node.symbol) {
    case Symbol::IDENT:
      m_stream << p_node.text;
      break;
    case Symbol::INTEGER:
    case Symbol::DOUBLE:
      // A name wins over the number, so an enum value 1 that carries the name red prints as red.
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
    case Symbol::FUNCTION_CALL:
      m_stream << p_node.text;
      break;
    default:
      break;
  }
  // Comes after the node's own text, so that a call prints its name before the bracket, as in
  // f(1,2).
  m_stream << l_texts->pre;
  return done(p_node);
}

print_result stringBuilder::in_order(const colexpr_node& p_node) {
  const Texts* l_texts = texts(p_node.symbol);
  if (!l_texts || !l_texts->in) illegal("stringBuilder::in_order", p_node.symbol);
  m_stream << l_texts->in;
  return done(p_node);
}

print_result stringBuilder::post_order(const colexpr_node& p_node) {
  // The post text is streamed without a null test, so each row of kTexts must have one, even if
  // empty. An unknown kind writes nothing here, as pre_order has already refused it.
  if (const Texts* l_texts = texts(p_node.symbol)) m_stream << l_texts->post;
  return done(p_node);
}

// Strings lose their quotes here, and an integer's name again wins over its value. Kinds without a
// case add nothing, be they operators or leaves such as DOUBLE and ALL.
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

// These two write nothing on purpose: the inherited versions would put the table's brackets and
// commas into the name.
print_result linearisingStringBuilder::post_order(const colexpr_node& p_node) { return done(p_node); }
print_result linearisingStringBuilder::in_order(const colexpr_node& p_node) { return done(p_node); }

// The three callbacks mark the kind differently, with an opening brace before the children, a
// closing one between them and round brackets at the end, so the order of the walk can be read
// from the text.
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
      // Until the set's post_order, names get no separator, and in_order joins the elements with
      // "_", so {a,b} comes out as a_b.
      m_bOutsideSet = false;
      return done(p_node);
    case Symbol::IDENT:
      // Variables are tested first, so their values are never followed by the separator. The
      // values are written bare: a string without quotes, an integer as its number and not its
      // name.
      if (m_env.isIntVariable(p_node.text)) {
        m_stream << m_env.getIntVarValue(p_node.text);
      } else if (m_env.isStringVariable(p_node.text)) {
        m_stream << m_env.getStringVarValue(p_node.text);
      } else {
        m_stream << p_node.text;
        if (m_bOutsideSet && !m_separator.empty() && !m_env.functionRegistry.lookUpFunction(p_node.text)) {
          // bracketNames need not have been called, hence the null test. With the separator x, a
          // bracketed p becomes p_x_ and any other p becomes px.
          if (m_pBracketed && m_pBracketed->count(p_node.text))
            m_stream << "_" << m_separator << "_";
          else
            m_stream << m_separator;
        }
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

// computeCall hands this text to the rate-function parser, so changing the table's brackets or
// operators can change computed values as well as output.
std::string colexpr_node::toString() const { return print<stringBuilder>(*this); }
std::string colexpr_node::linearise() const { return print<linearisingStringBuilder>(*this); }
std::string colexpr_node::symbolize() const { return print<symbolStringBuilder>(*this); }

}  // namespace colexpr
}  // namespace zelkmc
