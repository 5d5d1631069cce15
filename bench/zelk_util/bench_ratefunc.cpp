// Speed of the rate-function language: evaluating a mass-action rate with ten variables, and
// parsing ten thousand rate functions.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "zelk/functions/FunctionArgument.h"
#include "zelk/functions/FunctionRegistry.h"
#include "zelk/functions/builder/SIMFunctionBuilder.h"
#include "zelk/functions/eval/GenericEvaluator.h"
#include "zelk/functions/parser/FunctionParser.h"
#include "zelk/functions/repr/SimulatorFunction.h"

using namespace zelkmc::functions;

namespace {

// P1 to P10 get their ids from placeIds; k is not among them and has to come from the registry.
const char* const kMassAction = "k * P1 * P2 * P3 * P4 * P5 * P6 * P7 * P8 * P9 * P10";

// Ids count from 0 while the names count from 1: P1 has id 0 and P10 id 9, the positions of their
// values in the vectors below.
std::map<std::string, unsigned> placeIds() {
  std::map<std::string, unsigned> l_ids;
  for (unsigned i = 1; i <= 10; ++i) l_ids["P" + std::to_string(i)] = i - 1;
  return l_ids;
}

// Parses kMassAction into a function that the caller owns. Builder and parser end with this call,
// and the cast is unchecked: it relies on this builder making a SimulatorFunction.
std::unique_ptr<SimulatorFunction> massAction(FunctionRegistry& p_registry) {
  SIMFunctionBuilder l_builder(p_registry);
  l_builder.setInstantiateTemplates(false);
  BisonFunctionParser l_parser(l_builder);
  return std::unique_ptr<SimulatorFunction>(static_cast<SimulatorFunction*>(parseFunctionString(l_parser, kMassAction)));
}

FunctionRegistry constants() {
  FunctionRegistry l_registry;
  l_registry.registerFunction("k", new SimulatorFunction(0.25));
  return l_registry;
}

// The prepared function evaluated by the simulator function itself.
void BM_MassActionCompute(benchmark::State& p_state) {
  FunctionRegistry l_registry = constants();
  auto l_f = massAction(l_registry);
  // Replaces k by its registered constant before the variables are numbered, as placeIds has no id
  // for k.
  l_f->substituteFunctions(l_registry);
  l_f->setVariableIds(placeIds(), convertOptions());
  VectorBasedFunctionArgument l_arg;
  // Pairs the ids 0 to 9 with the values 1 to 10, the same as in the other benchmarks, so the rate
  // is 0.25 * 10! = 907,200.
  for (unsigned i = 0; i < 10; ++i) l_arg.add(i + 1, i);
  for (auto _ : p_state) benchmark::DoNotOptimize(l_f->compute(&l_arg, 0));
}
BENCHMARK(BM_MassActionCompute);

// The prepared function evaluated by the generic evaluators (double and long).
void BM_MassActionGenericDouble(benchmark::State& p_state) {
  FunctionRegistry l_registry = constants();
  auto l_f = massAction(l_registry);
  l_f->substituteFunctions(l_registry);
  l_f->setVariableIds(placeIds(), convertOptions());
  std::vector<double> l_values{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  // Built once outside the loop, so that only the evaluation is timed.
  DoubleEvaluator l_evaluator(*l_f);
  for (auto _ : p_state) benchmark::DoNotOptimize(l_evaluator.compute_(l_f->tree(), &l_values));
}
BENCHMARK(BM_MassActionGenericDouble);

void BM_MassActionGenericLong(benchmark::State& p_state) {
  FunctionRegistry l_registry;
  // A whole number here, since 0.25 has no exact long value; the rate becomes 2 * 10! = 7,257,600,
  // which fits even a 32-bit long.
  l_registry.registerFunction("k", new SimulatorFunction(2.0));
  auto l_f = massAction(l_registry);
  l_f->substituteFunctions(l_registry);
  l_f->setVariableIds(placeIds(), convertOptions());
  std::vector<long> l_values{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  LongEvaluator l_evaluator(*l_f);
  for (auto _ : p_state) benchmark::DoNotOptimize(l_evaluator.compute_(l_f->tree(), &l_values));
}
BENCHMARK(BM_MassActionGenericLong);

// What a caller does per evaluation when it starts from the parsed function: copy, substitute
// the registered constants, number the variables, evaluate.
void BM_MassActionPrepareAndEvaluate(benchmark::State& p_state) {
  FunctionRegistry l_registry = constants();
  auto l_parsed = massAction(l_registry);
  auto l_ids = placeIds();
  std::vector<double> l_values{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  for (auto _ : p_state) {
    // Every iteration prepares its own copy, so that l_parsed stays as parsed, with k and the
    // variables still open. Freeing the copy is timed as well.
    std::unique_ptr<SimulatorFunction> l_f(static_cast<SimulatorFunction*>(l_parsed->copy()));
    l_f->substituteFunctions(l_registry);
    l_f->setVariableIds(l_ids, convertOptions());
    // Unlike in BM_MassActionGenericDouble, the evaluator is built anew for each evaluation and
    // its cost counts.
    benchmark::DoNotOptimize(DoubleEvaluator(*l_f).compute_(l_f->tree(), &l_values));
  }
}
BENCHMARK(BM_MassActionPrepareAndEvaluate);

// Makes p_n texts by going round the eight forms and filling in numbers. For i = 9 the second form
// gives "k9 * P9 * P63 / (Km + P63)", as 9 * 7 % 101 is 63. The second number stays within 0 to
// 100, while the first grows with i.
std::vector<std::string> rateTexts(size_t p_n) {
  const char* const kForms[] = {
      "MassAction(k%1 * 0.5)",
      "k%1 * P%1 * P%2 / (Km + P%2)",
      "min(P%1, P%2, 3) + max(P%2, 1.5e-3) * %1",
      "Vmax * P%1^2 / (K^2 + P%2^2) // Hill kinetics\n",
      "sqrt(abs(P%1 - P%2)) + exp(-0.1 * time) + log(1 + P%1)",
      "sum(P%1, P%2, P%1 * P%2, 2) - binomial(P%1, 2)",
      "count(x = {P%1, P%2}: x = 1) * k%2",
      "linlog(P%1 * k%1)",
  };
  std::vector<std::string> l_texts;
  for (size_t i = 0; l_texts.size() < p_n; ++i) {
    std::string l_text = kForms[i % 8];
    // Each search starts again from the front; it ends because the digits put in never contain a
    // new "%1".
    for (size_t l_pos; (l_pos = l_text.find("%1")) != std::string::npos;) l_text.replace(l_pos, 2, std::to_string(i));
    for (size_t l_pos; (l_pos = l_text.find("%2")) != std::string::npos;)
      l_text.replace(l_pos, 2, std::to_string(i * 7 % 101));
    l_texts.push_back(l_text);
  }
  return l_texts;
}

// One iteration parses 10,000 rate functions.
void BM_Parse10000(benchmark::State& p_state) {
  // The texts are made before the timed loop; 10,000 of them are 1,250 of each form.
  std::vector<std::string> l_texts = rateTexts(10000);
  FunctionRegistry l_registry;
  SIMFunctionBuilder l_builder(l_registry);
  l_builder.setInstantiateTemplates(false);
  // One parser and one builder serve all the texts, so their construction is not timed.
  BisonFunctionParser l_parser(l_builder);
  size_t l_nBytes = 0;
  for (const std::string& l_text : l_texts) l_nBytes += l_text.size();
  for (auto _ : p_state) {
    for (const std::string& l_text : l_texts) {
      // The result is freed before the next text is parsed, so memory does not grow over the run,
      // but the time includes the freeing.
      std::unique_ptr<Function> l_f(parseFunctionString(l_parser, l_text));
      benchmark::DoNotOptimize(l_f.get());
    }
  }
  // Items are single functions, so the reported rate is functions per second although an iteration
  // parses 10,000.
  p_state.SetItemsProcessed(int64_t(p_state.iterations()) * int64_t(l_texts.size()));
  p_state.SetBytesProcessed(int64_t(p_state.iterations()) * int64_t(l_nBytes));
}
BENCHMARK(BM_Parse10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
