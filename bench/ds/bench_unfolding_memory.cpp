// Peak memory of an unfolding per instance made, at two sizes: a two-place net whose places
// range over one colour set of n colours (P marked with all of them, Q empty) and a transition
// moving x from P to Q, so 2n place instances, n transition instances and 2n arcs. Each engine
// (the built-in one on one thread, the library's IDD engine through the same holder) runs once
// per size in a fresh holder; the peak resident set is reset before the run (clear_refs) and
// read after it (VmHWM), with the heap's free pages given back first, and the rise above the resident set before the run is divided by the
// instances (places and transitions) and by all records (instances and arcs). A figure that
// stays flat from the small to the large size is a constant number of bytes per record. The
// refusal of a net beyond the bound by the library's engines, in time and peak. Run under
// xvfb-run.
#include <benchmark/benchmark.h>
#include <wx/log.h>

#include <malloc.h>

#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "BenchColouredGraphs.h"
#include "BenchToolkit.h"
#include "DeclarationNets.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"
#include "kr_ds/netclasses/KR_DS_ColPT.h"

namespace {

// A field of /proc/self/status in kilobytes ("VmRSS", "VmHWM"); 0 when it cannot be read.
double StatusKilobytes(const std::string& p_sField) {
  std::ifstream l_cStatus("/proc/self/status");
  std::string l_sLine;
  while (std::getline(l_cStatus, l_sLine))
    if (l_sLine.compare(0, p_sField.size() + 1, p_sField + ":") == 0) return std::stod(l_sLine.substr(p_sField.size() + 1));
  return 0;
}

// The peak resident set starts again from the resident set now, after the heap has given back
// what earlier runs freed (else a run would reuse those pages unseen).
bool ResetPeak() {
  malloc_trim(0);
  std::ofstream l_cRefs("/proc/self/clear_refs");
  l_cRefs << "5";
  return bool(l_cRefs);
}

korvel_test::ContestGraph TwoPlaces(int p_nColours) {
  korvel_test::ContestGraph l_cNet;
  l_cNet.m_pcNetclass = std::make_unique<KR_DS_ColPT>();
  l_cNet.m_pcGraph = std::make_unique<KR_DS_Graph>(l_cNet.m_pcNetclass.get());
  KR_DS_Graph* l_pcGraph = l_cNet.m_pcGraph.get();
  korvel_test::FillAllDeclarations(l_pcGraph,
                                   wxString::Format(wxT("colorset: C | int | 1-%d\nvariable: x | C\n"), p_nColours));
  KR_DS_Node* l_pcP = bench_nets::Node(l_pcGraph, KR_DS_DISCRETE_PLACE, wxT("P"));
  KR_DS_Node* l_pcQ = bench_nets::Node(l_pcGraph, KR_DS_DISCRETE_PLACE, wxT("Q"));
  for (KR_DS_Node* l_pcPlace : {l_pcP, l_pcQ}) l_pcPlace->GetAttribute(KR_DS_CPN_COLORSETNAME)->SetValueString(wxT("C"), false);
  bench_nets::Rows(l_pcP, KR_DS_CPN_MARKINGLIST, {{wxT("all()"), wxT("1")}});
  KR_DS_Node* l_pcT = bench_nets::Node(l_pcGraph, KR_DS_DISCRETE_TRANS, wxT("t"));
  bench_nets::Arc(l_pcGraph, l_pcP, l_pcT, wxT("x"));
  bench_nets::Arc(l_pcGraph, l_pcT, l_pcQ, wxT("x"));
  return l_cNet;
}

void Measure(benchmark::State& p_state, bool p_bLibrary) {
  wxLogNull l_cQuiet;
  const int l_nColours = int(p_state.range(0));
  korvel_test::ContestGraph l_cNet = TwoPlaces(l_nColours);
  for (auto _ : p_state) {
    if (!ResetPeak()) return p_state.SkipWithError("the peak resident set cannot be reset");
    const double l_dBefore = StatusKilobytes("VmRSS");
    double l_dRecords = 0, l_dInstances = 0, l_dSeconds = 0;
    {
      KR_DS_ColPN_Unfolding l_cHolder;
      l_cHolder.SetGraph(l_cNet.m_pcGraph.get());
      l_cHolder.EditSettings().m_sUnfoldingMode = wxT("Unfold");
      l_cHolder.EditSettings().m_bIDDEngine = p_bLibrary;
      l_cHolder.EditSettings().m_nThreadCount = 1;
      std::streambuf* l_pcOut = std::cout.rdbuf(nullptr);
      bool l_bDone = false;
      l_dSeconds = bench_nets::Seconds([&] { l_bDone = l_cHolder.Start(); });
      std::cout.rdbuf(l_pcOut);
      if (!l_bDone) return p_state.SkipWithError("the unfolding failed");
      l_dInstances = double(l_cHolder.GetUnfolded().m_nPlaceCount + l_cHolder.GetUnfolded().m_nTransitionCount);
      l_dRecords = l_dInstances + double(l_cHolder.GetUnfolded().m_nStandardArcCount);
    }
    const double l_dRise = 1024 * (StatusKilobytes("VmHWM") - l_dBefore);
    p_state.SetIterationTime(l_dSeconds);
    p_state.counters["instances"] = l_dInstances;
    p_state.counters["records"] = l_dRecords;
    p_state.counters["peak_MB"] = l_dRise / 1048576;
    p_state.counters["peak_B_per_instance"] = l_dRise / l_dInstances;
    p_state.counters["peak_B_per_record"] = l_dRise / l_dRecords;
  }
}

// A place over n colours marked with every one of them, n beyond the bound: the library's
// engines refuse it. Arg 1: IDD, 0: Gecode. The time and the peak's rise of the refusal.
void BM_UnfoldingRefusedLibrary(benchmark::State& p_state) {
  wxLogNull l_cQuiet;
  const long l_nColours = long(p_state.range(0));
  korvel_test::ContestGraph l_cNet;
  l_cNet.m_pcNetclass = std::make_unique<KR_DS_ColPT>();
  l_cNet.m_pcGraph = std::make_unique<KR_DS_Graph>(l_cNet.m_pcNetclass.get());
  korvel_test::FillAllDeclarations(l_cNet.m_pcGraph.get(),
                                   wxString::Format(wxT("colorset: C | int | 1-%ld\n"), l_nColours));
  KR_DS_Node* l_pcP = bench_nets::Node(l_cNet.m_pcGraph.get(), KR_DS_DISCRETE_PLACE, wxT("P"));
  l_pcP->GetAttribute(KR_DS_CPN_COLORSETNAME)->SetValueString(wxT("C"), false);
  bench_nets::Rows(l_pcP, KR_DS_CPN_MARKINGLIST, {{wxT("all()"), wxT("1")}});
  for (auto _ : p_state) {
    if (!ResetPeak()) return p_state.SkipWithError("the peak resident set cannot be reset");
    const double l_dBefore = StatusKilobytes("VmRSS");
    double l_dSeconds = 0;
    {
      KR_DS_ColPN_Unfolding l_cHolder;
      l_cHolder.SetGraph(l_cNet.m_pcGraph.get());
      l_cHolder.EditSettings().m_sUnfoldingMode = wxT("Unfold");
      (p_state.range(1) ? l_cHolder.EditSettings().m_bIDDEngine : l_cHolder.EditSettings().m_bGecodeEngine) = true;
      std::streambuf* l_pcOut = std::cout.rdbuf(nullptr);
      bool l_bDone = false;
      l_dSeconds = bench_nets::Seconds([&] { l_bDone = l_cHolder.Start(); });
      std::cout.rdbuf(l_pcOut);
      if (l_bDone) return p_state.SkipWithError("the unfolding was not refused");
    }
    p_state.SetIterationTime(l_dSeconds);
    p_state.counters["peak_MB"] = (StatusKilobytes("VmHWM") - l_dBefore) / 1024;
  }
}

void BM_UnfoldingPeakBuiltIn(benchmark::State& p_state) { Measure(p_state, false); }
void BM_UnfoldingPeakLibrary(benchmark::State& p_state) { Measure(p_state, true); }

BENCHMARK(BM_UnfoldingPeakBuiltIn)->Arg(50000)->Arg(200000)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_UnfoldingPeakLibrary)->Arg(50000)->Arg(200000)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_UnfoldingRefusedLibrary)
    ->Args({10000000, 1})
    ->Args({10000000, 0})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return KR_BenchRunWithToolkit(argc, argv, [] { bench_nets::Graphs().clear(); });
}
