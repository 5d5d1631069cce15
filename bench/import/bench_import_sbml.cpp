// Importing a generated SBML model of n species and n reactions (a ring: reaction i turns
// species i into species i+1 at the rate k * S_i) as a stochastic net, beside libSBML's own
// reading of the same file (readSBMLFromFile), for n = 25,000 and 100,000. The two alternate
// in every round. Counters: the time and the peak heap (operator new and libxml2, above what
// was held before) of the import as ratios to the reading's, median, minimum and maximum over
// the rounds. A linear import keeps both ratios at the larger size near those at the smaller.
// The options dialog of the import is answered with OK, the layout dialog with Cancel. Run
// under xvfb-run.
#include <benchmark/benchmark.h>
#include <sbml/SBMLTypes.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/modalhook.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../core/bench_native_heap.h"
#include "BenchProgram.h"
#include "import/sbml/KR_ImportSBML2sPn.h"
#include "import/sbml/KR_DLG_ImportSBML2extPN.h"
#include "kr_gui/formats/KR_ImportManager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"

LIBSBML_CPP_NAMESPACE_USE

namespace {

// The import's own options are taken as they are; every other dialog is cancelled.
class AnswerDialogs : public wxModalDialogHook {
 protected:
  int Enter(wxDialog* p_pcDialog) override {
    return dynamic_cast<KR_DLG_ImportSBML2extPN*>(p_pcDialog) ? wxID_OK : wxID_CANCEL;
  }
  void Exit(wxDialog*) override {}
};

std::string WriteModel(long p_nSpecies) {
  const std::string l_sFile =
      (wxFileName::CreateTempFileName(wxT("korvel-bench-sbml")) + wxString::Format(wxT("-%ld.xml"), p_nSpecies))
          .utf8_string();
  SBMLDocument l_cDocument(2, 4);
  Model* l_pcModel = l_cDocument.createModel("ring");
  Compartment* l_pcCompartment = l_pcModel->createCompartment();
  l_pcCompartment->setId("c");
  l_pcCompartment->setSize(1);
  Parameter* l_pcRate = l_pcModel->createParameter();
  l_pcRate->setId("k");
  l_pcRate->setValue(0.1);
  auto l_fName = [](long p_n) { return "S" + std::to_string(p_n); };
  for (long l_n = 0; l_n < p_nSpecies; ++l_n) {
    Species* l_pcSpecies = l_pcModel->createSpecies();
    l_pcSpecies->setId(l_fName(l_n));
    l_pcSpecies->setCompartment("c");
    l_pcSpecies->setInitialAmount(double(l_n % 7));
    l_pcSpecies->setHasOnlySubstanceUnits(true);
  }
  for (long l_n = 0; l_n < p_nSpecies; ++l_n) {
    Reaction* l_pcReaction = l_pcModel->createReaction();
    l_pcReaction->setId("R" + std::to_string(l_n));
    l_pcReaction->setReversible(false);
    l_pcReaction->createReactant()->setSpecies(l_fName(l_n));
    l_pcReaction->createProduct()->setSpecies(l_fName((l_n + 1) % p_nSpecies));
    std::unique_ptr<ASTNode> l_pcLaw(SBML_parseFormula(("k * " + l_fName(l_n)).c_str()));
    l_pcReaction->createKineticLaw()->setMath(l_pcLaw.get());
  }
  return writeSBMLToFile(&l_cDocument, l_sFile.c_str()) ? l_sFile : std::string();
}

const std::string& ModelFile(long p_nSpecies) {
  static std::map<long, std::string> s_mFiles;
  std::string& l_sFile = s_mFiles[p_nSpecies];
  if (l_sFile.empty()) l_sFile = WriteModel(p_nSpecies);
  return l_sFile;
}

std::vector<std::string> g_vFiles;

double Median(std::vector<double> p_vValues) {
  std::sort(p_vValues.begin(), p_vValues.end());
  const size_t n = p_vValues.size();
  return n % 2 ? p_vValues[n / 2] : (p_vValues[n / 2 - 1] + p_vValues[n / 2]) / 2;
}

// Seconds and peak heap bytes of the work.
template <class WORK>
std::pair<double, double> Measure(WORK&& p_fWork) {
  const size_t l_nBefore = bench_heap::InUse();
  bench_heap::ResetPeak();
  const auto l_tStart = std::chrono::steady_clock::now();
  p_fWork();
  const double l_dSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - l_tStart).count();
  return {l_dSeconds, double(bench_heap::Peak() - l_nBefore)};
}

void BM_ImportSbml(benchmark::State& p_state) {
  const long l_nSpecies = p_state.range(0);
  const std::string& l_sFile = ModelFile(l_nSpecies);
  if (l_sFile.empty()) return p_state.SkipWithError("the SBML file could not be written");
  if (std::find(g_vFiles.begin(), g_vFiles.end(), l_sFile) == g_vFiles.end()) g_vFiles.push_back(l_sFile);
  std::vector<double> l_vTime, l_vHeap, l_vReadSeconds, l_vReadBytes;
  for (auto _ : p_state) {
    const auto l_cRead = Measure([&] { delete readSBMLFromFile(l_sFile.c_str()); });
    KR_MDI_Doc* l_pcDoc = nullptr;
    const auto l_cImport = Measure([&] {
      KR_ImportSBML2sPn l_cRoutine(KR_ImportManager::Context());
      if (l_cRoutine.ReadFile(wxString::FromUTF8(l_sFile))) l_pcDoc = l_cRoutine.GetDocument();
    });
    if (!l_pcDoc) {
      p_state.SkipWithError("the import failed");
      break;
    }
    p_state.SetIterationTime(l_cImport.first);
    l_pcDoc->Modify(false);
    l_pcDoc->DeleteAllViews();
    wxTheApp->ProcessIdle();
    l_vTime.push_back(l_cImport.first / l_cRead.first);
    l_vHeap.push_back(l_cImport.second / l_cRead.second);
    l_vReadSeconds.push_back(l_cRead.first);
    l_vReadBytes.push_back(l_cRead.second);
  }
  if (l_vTime.empty()) return;
  p_state.counters["time_med"] = Median(l_vTime);
  p_state.counters["time_min"] = *std::min_element(l_vTime.begin(), l_vTime.end());
  p_state.counters["time_max"] = *std::max_element(l_vTime.begin(), l_vTime.end());
  p_state.counters["heap_med"] = Median(l_vHeap);
  p_state.counters["heap_min"] = *std::min_element(l_vHeap.begin(), l_vHeap.end());
  p_state.counters["heap_max"] = *std::max_element(l_vHeap.begin(), l_vHeap.end());
  p_state.counters["read_ms"] = 1000 * Median(l_vReadSeconds);
  p_state.counters["read_MB"] = Median(l_vReadBytes) / 1e6;
}

BENCHMARK(BM_ImportSbml)->Arg(25000)->Arg(100000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  bench_heap::CountLibxml2();
  AnswerDialogs l_cHook;
  l_cHook.Register();
  const int l_nResult = KR_BenchRunInProgram(argc, argv, []() {
    for (const std::string& l_sFile : g_vFiles) std::remove(l_sFile.c_str());
  });
  l_cHook.Unregister();
  return l_nResult;
}
