// Checking the rate functions of 10,000 transitions: the program's parser against the utility
// library's parse of the same texts (the reference), and the whole round of a check (library
// parse, expansion of the constants, print, then the program's parse).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "kr_ds/extensions/ext_SPN/KR_DS_StParser.h"
#include "zelk/functions/Function.h"
#include "zelk/functions/FunctionRegistry.h"
#include "zelk/functions/builder/SIMFunctionBuilder.h"
#include "zelk/functions/parser/FunctionParser.h"

namespace {

// Texts, pre-place tables and the success count all run over this number. The places run one
// further, P0 to P10000, because transition t also uses P<t+1>.
const long kTransitions = 10000;

// Each transition t has pre-places P<t> and P<t+1>; the texts cycle through the usual forms.
std::vector<std::string> RateTexts() {
  std::vector<std::string> l_vTexts;
  for (long t = 0; t < kTransitions; ++t) {
    const std::string a = "P" + std::to_string(t), b = "P" + std::to_string(t + 1);
    // For example t = 6 gives k*P6*P7/(1+P6^2) and t = 7 gives max(P7,P8)*exp(-k*P8)+sqrt(P7). A
    // text names no places but the two pre-places of its own transition, which FillParser enters
    // under the same t.
    switch (t % 4) {
      case 0: l_vTexts.push_back("MassAction(0.00125*k)"); break;
      case 1: l_vTexts.push_back("MichaelisMenten(v*2,1.5e-3+k)"); break;
      case 2: l_vTexts.push_back("k*" + a + "*" + b + "/(1+" + a + "^2)"); break;
      default: l_vTexts.push_back("max(" + a + "," + b + ")*exp(-k*" + b + ")+sqrt(" + a + ")"); break;
    }
  }
  return l_vTexts;
}

void FillParser(KR_DS_StParser& p) {
  // The bound is inclusive: the last transition, 9999, has P10000 as its second pre-place.
  for (long t = 0; t <= kTransitions; ++t) p.m_mPlaces[wxString::Format(wxT("P%ld"), t)] = t;
  for (long t = 0; t < kTransitions; ++t)
    p.m_mPrePlaces[t] = {{wxString::Format(wxT("P%ld"), t), t}, {wxString::Format(wxT("P%ld"), t + 1), t + 1}};
  // k and v are the only names in the texts that are neither places nor functions.
  // BM_WholeCheckRound registers the same values with the library.
  p.m_mParameters = {{wxT("k"), 0.5}, {wxT("v"), 2}};
  p.m_bCheckMode = true;
  p.m_bNoValues = true;
}

bool CheckOne(KR_DS_StParser& p, long t, const wxString& p_sText) {
  // One parser serves all texts, so the transition index and the cleared results must be in place
  // before CreateTree. An error left over from an earlier text would make every later one count as
  // failed.
  p.m_nTransition = t;
  p.m_asErrors.Clear();
  p.m_bSyntaxError = false;
  p.m_bFunctionSeen = false;
  p.m_snUsedPlaces.clear();
  p.m_vsUsedPrePlaceNames.clear();
  _KR_DS_StParserNode* l_pcTree = p.CreateTree(p_sText);
  // The verdict comes from the parser's own fields, so the tree can be released first; its release
  // is part of the measured time.
  KR_DS_StParser::FreeTree(l_pcTree);
  return !p.m_bSyntaxError && p.m_asErrors.IsEmpty();
}

void BM_ProgramParserChecks(benchmark::State& p_state) {
  const std::vector<std::string> l_vTexts = RateTexts();
  // Converted ahead of the loop, so that the time covers parsing and not the change of string
  // type.
  std::vector<wxString> l_vWide(l_vTexts.begin(), l_vTexts.end());
  KR_DS_StParser p;
  FillParser(p);
  for (auto _ : p_state) {
    long l_nOk = 0;
    for (long t = 0; t < kTransitions; ++t) l_nOk += CheckOne(p, t, l_vWide[t]);
    // Each passing text adds 1, so a single failure leaves at most 9999 and the benchmark reports
    // an error instead of a time.
    if (l_nOk != kTransitions) p_state.SkipWithError("a rate function did not check");
  }
}

void BM_LibraryParse(benchmark::State& p_state) {
  const std::vector<std::string> l_vTexts = RateTexts();
  zelkmc::functions::FunctionRegistry l_cRegistry;
  zelkmc::functions::SIMFunctionBuilder l_cBuilder(l_cRegistry);
  zelkmc::functions::BisonFunctionParser l_cParser(l_cBuilder);
  for (auto _ : p_state) {
    for (const std::string& l_sText : l_vTexts) {
      // The function is destroyed at the end of each pass, so the time includes freeing it as well
      // as building it.
      std::unique_ptr<zelkmc::functions::Function> l_pcFunction(
          zelkmc::functions::parseFunctionString(l_cParser, l_sText));
      benchmark::DoNotOptimize(l_pcFunction.get());
    }
  }
}

// As a check does it: the library reads each text, expands the net's constants into a copy and
// prints it, and the program's parser reads the print.
void BM_WholeCheckRound(benchmark::State& p_state) {
  const std::vector<std::string> l_vTexts = RateTexts();
  zelkmc::functions::FunctionRegistry l_cRegistry;
  zelkmc::functions::SIMFunctionBuilder l_cBuilder(l_cRegistry);
  zelkmc::functions::BisonFunctionParser l_cParser(l_cBuilder);
  // Registered once before timing starts, as pairs of a name and its value; the substitution in
  // the loop looks them up through l_cRegistry.
  for (const auto& l_rConstant : {std::make_pair("k", "0.5"), std::make_pair("v", "2")})
    l_cBuilder.registerFunctionTemplate(zelkmc::functions::parseFunctionString(l_cParser, l_rConstant.first),
                                        zelkmc::functions::parseFunctionString(l_cParser, l_rConstant.second), true);
  KR_DS_StParser p;
  FillParser(p);
  for (auto _ : p_state) {
    long l_nOk = 0;
    for (long t = 0; t < kTransitions; ++t) {
      std::unique_ptr<zelkmc::functions::Function> l_pcFunction(
          zelkmc::functions::parseFunctionString(l_cParser, l_vTexts[t]));
      // substituteFunctions changes the object it is called on, so the parsed function stays as
      // read. The copy's cost belongs to the round.
      std::unique_ptr<zelkmc::functions::Function> l_pcExpanded(l_pcFunction->copy());
      l_pcExpanded->substituteFunctions(l_cRegistry);
      // Here the conversion to wxString is timed, unlike in BM_ProgramParserChecks, since each
      // print arises inside the loop.
      l_nOk += CheckOne(p, t, wxString(l_pcExpanded->toString().c_str(), wxConvLibc));
    }
    if (l_nOk != kTransitions) p_state.SkipWithError("a printed rate function did not check");
  }
}

}  // namespace

// One iteration handles all 10,000 texts, so 10 ms shown means 1 microsecond per text.
BENCHMARK(BM_ProgramParserChecks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibraryParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeCheckRound)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
