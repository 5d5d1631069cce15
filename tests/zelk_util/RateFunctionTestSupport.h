// Helpers of the rate-function tests: a compact structural dump of trees, node makers and a
// parse helper.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "zelk/functions/FunctionRegistry.h"
#include "zelk/functions/RFDAGS.h"
#include "zelk/functions/builder/SIMFunctionBuilder.h"
#include "zelk/functions/parser/FunctionParser.h"
#include "zelk/functions/repr/SimulatorFunction.h"

namespace ratefunc_test {

using zelkmc::functions::RFDAGS;
using zelkmc::functions::Symbol;

// "ADD(MUL(2,3),4)", "VARDEF[x](1,2)", "FUNCTION[f](a)", "T:U" for a table, "E2" for an
// enumeration value, "\"s\"" for a string, "@p" for a pattern, "#5" for a variable id.
std::string structure(const RFDAGS& p_node);
std::string kindName(Symbol::TType p_symbol);

inline RFDAGS num(double p_v) { return RFDAGS(Symbol::VALUE, p_v); }
inline RFDAGS var(const std::string& p_name, int p_id = -1) { return RFDAGS(Symbol::IDENT, 0.0, p_name, p_id); }
RFDAGS node(Symbol::TType p_symbol, std::vector<RFDAGS> p_children, const std::string& p_name = std::string());

// Parses one text with a fresh builder over the registry (an empty one when null).
struct Parsed {
  std::unique_ptr<zelkmc::functions::SimulatorFunction> function;
  Symbol::TType lastSymbol;
  const RFDAGS& tree() const { return function->tree(); }
};
Parsed parse(const std::string& p_text, zelkmc::functions::FunctionRegistry* p_registry = nullptr,
             bool p_bInstantiate = true);
// Structure of the parsed text.
std::string parsedStructure(const std::string& p_text, zelkmc::functions::FunctionRegistry* p_registry = nullptr,
                            bool p_bInstantiate = true);

}  // namespace ratefunc_test
