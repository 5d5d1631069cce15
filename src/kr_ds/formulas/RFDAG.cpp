/*
 * Folds formula trees together and writes them as text. A fold makes the tree built so far the
 * first child of a new root, so repeated folds lean to the left. Printing walks the tree
 * recursively into one stream, while three lookups supply signs and function names by node kind.
 */
#include "kr_ds/formulas/RFDAG.h"

#include <locale>
#include <sstream>

namespace rfdag {

RFDAG& RFDAG::operator+=(const RFDAG& p_cRhs) {
  // The former self is moved, not copied: a long chain of one operator is folded in time and
  // stack that do not grow with the tree's depth.
  RFDAG l_cRhs = &p_cRhs == this ? *this : p_cRhs;
  // The right side had to be copied before this move, because it may be this node or lie inside
  // its subtree, which the move empties. Folding a PLUS node with the child b into a gives PLUS(a,
  // b), printed as (a+b).
  RFDAG l_cOld = std::move(*this);
  *this = std::move(l_cRhs);
  children.insert(children.begin(), std::move(l_cOld));
  return *this;
}

namespace {

// Null means the kind is not in this group; Print then tries the unary and after that the binary
// words.
const char* InfixSign(TType p_eType) {
  switch (p_eType) {
    case PLUS: return "+";
    case TIMES: return "*";
    case DIVIDE: return "/";
    case MINUS: return "-";
    case EQ: return "=";
    case NEQ: return "!=";
    case LEQ: return "<=";
    case GEQ: return ">=";
    case LT: return "<";
    case GT: return ">";
    case AND: return "&";
    case OR: return "|";
    case IMPLIES: return "->";
    case IMPLIEDBY: return "<-";
    case EQUIV: return "<->";
    default: return nullptr;
  }
}

// The opening bracket belongs to the word, so Print adds only the closing one.
const char* UnaryWord(TType p_eType) {
  switch (p_eType) {
    case MASSACTION:
    case MASSACTION2: return "MassAction(";
    case IMMEDIATEFIRING: return "ImmediateFiring(";
    case SQR: return "sqr(";
    case SQRT: return "sqrt(";
    case SIN: return "sin(";
    case ASIN: return "asin(";
    case ABS: return "abs(";
    case CEIL: return "ceil(";
    case FLOOR: return "floor(";
    case COS: return "cos(";
    case ACOS: return "acos(";
    case TAN: return "tan(";
    case ATAN: return "atan(";
    case LOG: return "log(";
    case LOG10: return "log10(";
    default: return nullptr;
  }
}

const char* BinaryWord(TType p_eType) {
  switch (p_eType) {
    case LEVELINTERPRETATION: return "LevelInterpretation(";
    case POW: return "pow(";
    case MIN: return "min(";
    case MAX: return "max(";
    default: return nullptr;
  }
}

void Print(const RFDAG& p_cNode, std::ostringstream& p_rOut) {
  if (p_cNode.type == NUMBER) {
    p_rOut << p_cNode.value;
  } else if (p_cNode.type == IDENT || p_cNode.type == PLACE || p_cNode.type == PARAMETER) {
    p_rOut << p_cNode.name;
  } else if (const char* l_pchSign = InfixSign(p_cNode.type)) {
    // Each infix term brings its own brackets, so no precedence is needed: TIMES over PLUS(a, b)
    // and c gives ((a+b)*c).
    p_rOut << '(';
    Print(p_cNode.children.at(0), p_rOut);
    p_rOut << l_pchSign;
    Print(p_cNode.children.at(1), p_rOut);
    p_rOut << ')';
  } else if (const char* l_pchWord = UnaryWord(p_cNode.type)) {
    p_rOut << l_pchWord;
    Print(p_cNode.children.at(0), p_rOut);
    p_rOut << ')';
  } else if (const char* l_pchWord2 = BinaryWord(p_cNode.type)) {
    p_rOut << l_pchWord2;
    Print(p_cNode.children.at(0), p_rOut);
    p_rOut << ',';
    Print(p_cNode.children.at(1), p_rOut);
    p_rOut << ')';
  } else if (p_cNode.type == NOT) {
    p_rOut << '!';
    Print(p_cNode.children.at(0), p_rOut);
  } else if (p_cNode.type == XOR) {
    // prints nothing, whatever its children
  } else {
    p_rOut << "error";
    for (const RFDAG& l_cChild : p_cNode.children) Print(l_cChild, p_rOut);
  }
}

}  // namespace

std::string RFDAG::toString() const {
  std::ostringstream l_cOut;
  // Keeps the decimal point whatever the global locale is; with a decimal comma, 2.5 would read as
  // two arguments inside min( or pow(.
  l_cOut.imbue(std::locale::classic());
  Print(*this, l_cOut);
  return l_cOut.str();
}

}  // namespace rfdag
