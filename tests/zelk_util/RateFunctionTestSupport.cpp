/*
 * Prints rate-function trees as compact text and parses rate-function text into such trees, so
 * that tests can compare structure as strings. structure() walks a tree recursively and takes the
 * names of operators from kindName(); parsedStructure() joins parse() and structure() in one call.
 */
#include "RateFunctionTestSupport.h"

namespace ratefunc_test {

using namespace zelkmc::functions;

std::string kindName(Symbol::TType p_symbol) {
  // Indexed by the numeric value of the symbol, so the order must follow the enumeration exactly.
  // The entry "?12" fills position 12; dropping it would shift DIV and all later names by one.
  static const char* const kNames[] = {
      "FUNCTION", "VALUE", "IDENT", "TABLE", "LOOKUP", "LOOKUP_RESULT", "VARIABLE", "ADD", "MUL", "PROD",
      "SUM", "MA", "?12", "DIV", "MOD", "MINUS", "UMINUS", "BIOMASS", "BIOLEVEL", "LINLOG",
      "NLINLOG", "BINOMIAL", "POW", "SQR", "SQRT", "SIN", "ASIN", "ABS", "CEIL", "FLOOR",
      "EXP", "COS", "ACOS", "TAN", "ATAN", "LOG", "LOG10", "EQ", "NEQ", "LEQ",
      "GEQ", "LESS", "GREAT", "NOT", "AND", "OR", "XOR", "IF", "IFB", "IFF",
      "MIN", "MAX", "PRED", "SUCC", "STRING", "SUBSTR", "CONCAT", "LENGTH", "HASH", "ENUM",
      "MOVE2DGRID", "COUNTXY", "PARAM", "TIME", "DERIVATIVE", "DERIVATIVE2", "IMMEDIATE", "DETERMINISTIC",
      "SCHEDULED", "REGEX", "VARDEF", "COUNT", "COUNT_RESULT", "EQS", "SUFFIX"};
  // Values outside the table become "?" and the number instead of an index out of bounds; SUFFIX
  // must stay the last entry for this test to hold.
  if (p_symbol < 0 || p_symbol > Symbol::SUFFIX) return "?" + std::to_string(int(p_symbol));
  return kNames[p_symbol];
}

std::string structure(const RFDAGS& p_node) {
  switch (p_node.symbol) {
    case Symbol::VALUE: return formatNumber(p_node.value);
    case Symbol::ENUM: return "E" + formatNumber(p_node.value);
    case Symbol::IDENT:
      // A variable without a name shows its id, so id 5 reads #5.
      if (p_node.name.empty()) return "#" + std::to_string(p_node.id);
      return p_node.name;
    case Symbol::TABLE: return "T:" + p_node.name;
    case Symbol::TIME: return "time";
    case Symbol::STRING: return "\"" + p_node.name + "\"";
    case Symbol::REGEX: return "@" + p_node.name;
    default: break;
  }
  std::string l_out = kindName(p_node.symbol);
  if (!p_node.name.empty()) l_out += "[" + p_node.name + "]";
  l_out += "(";
  for (size_t i = 0; i < p_node.children.size(); ++i) {
    if (i > 0) l_out += ",";
    l_out += structure(p_node.children[i]);
  }
  return l_out + ")";
}

RFDAGS node(Symbol::TType p_symbol, std::vector<RFDAGS> p_children, const std::string& p_name) {
  RFDAGS l_node(p_symbol, 0.0, p_name);
  l_node.children = std::move(p_children);
  return l_node;
}

Parsed parse(const std::string& p_text, FunctionRegistry* p_registry, bool p_bInstantiate) {
  // Declared before the builder, so it is destroyed after the builder and the parser that work
  // with it.
  FunctionRegistry l_empty;
  SIMFunctionBuilder l_builder(p_registry ? *p_registry : l_empty);
  l_builder.setInstantiateTemplates(p_bInstantiate);
  BisonFunctionParser l_parser(l_builder);
  Function* l_function = parseFunctionString(l_parser, p_text);
  Parsed l_result;
  // The result takes ownership here. The cast is unchecked and relies on SIMFunctionBuilder
  // producing a SimulatorFunction; tree() dereferences the pointer, so it needs a parse that gave
  // a function.
  l_result.function.reset(static_cast<SimulatorFunction*>(l_function));
  l_result.lastSymbol = l_parser.lastSymbol();
  return l_result;
}

std::string parsedStructure(const std::string& p_text, FunctionRegistry* p_registry, bool p_bInstantiate) {
  return structure(parse(p_text, p_registry, p_bInstantiate).tree());
}

}  // namespace ratefunc_test
