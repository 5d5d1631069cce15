#include "ColexprTestSupport.h"

#include "zelk/colexpr/DescriptorGenerator.h"
#include "zelk/functions/RFDAGS.h"
#include "zelk/functions/repr/SimulatorFunction.h"

using namespace zelkmc;

namespace colexpr_test {

colexpr::colexpr_node parse(const std::string& p_text) {
  colexpr::colexpr_node_parser l_parser;
  return l_parser(p_text);
}

colexpr::environment makeEnvironment() {
  colexpr::environment l_env;
  l_env.registerIntColorset("I", ds::IntSet("{1..5}"));
  ds::IntSet l_colours("{0..2}");
  const char* const l_names[] = {"red", "green", "blue"};
  for (int l_i = 0; l_i < 3; ++l_i) {
    // The name gets the same number in the colour set and as a constant, so green is 1 in both.
    l_colours.addEnum(l_i, l_names[l_i]);
    l_env.functionRegistry.registerFunction(
        l_names[l_i], new functions::SimulatorFunction(functions::RFDAGS(functions::Symbol::ENUM, l_i, l_names[l_i])));
  }
  l_env.registerIntColorset("C", l_colours);
  l_env.registerStringColorset("S", ds::StringSet("{blue,green,red}"));
  colexpr::element_descriptor l_product = colexpr::describe(parse("PROD(I, C)"), l_env);
  l_env.registerColorset("P", l_product, "PROD(I, C)");
  for (const char* l_name : {"x", "y", "z"}) l_env.registerVariable(l_name, "I");
  l_env.registerVariable("c", "C");
  l_env.registerVariable("d", "C");
  l_env.registerVariable("s", "S");
  l_env.registerVariable("t", "S");
  l_env.registerVariable("p", "P");
  // Fractions of both signs tell truncation (2 and -2) from flooring (2 and -3) and from rounding
  // (3 and -3).
  l_env.functionRegistry.registerFunction("k", new functions::SimulatorFunction(2.9));
  l_env.functionRegistry.registerFunction("neg", new functions::SimulatorFunction(-2.9));
  return l_env;
}

}  // namespace colexpr_test
