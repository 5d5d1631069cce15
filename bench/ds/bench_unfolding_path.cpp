// The library engines' whole path in the program against the library unfolder alone: a coloured
// graph through the coloured net builder, the unfolder and the copy into an unfolding holder,
// interleaved with the unfolder alone on the same net model. The nets: the contest models the
// test converter expresses, and generated rings of N processes (2N places, 2N transitions) up
// to 40,000 places. Goal: the whole path at most twice the unfolder alone. Each benchmark
// reports the ratio whole : alone as median, min and max over n interleaved pairs, the runs
// per side of a pair and the machine's load average. Run under xvfb-run with KORVEL_TESTDATA set.
#include <benchmark/benchmark.h>
#include <wx/log.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "BenchColouredGraphs.h"
#include "BenchToolkit.h"
#include "ContestNets.h"
#include "DeclarationNets.h"
#include "TestPaths.h"
#include "kr_core/kr_defines.h"
#include "kr_core/tools/KR_ColoredNetBuilder.h"
#include "kr_core/tools/KR_NetUnfolder.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"
#include "kr_ds/netclasses/KR_DS_ColPT.h"
#include "zelk/andl/Reader.h"
#include "zelk/functions/FunctionRegistry.h"
#include "zelk/unfolding/IddGuardRepresentation.h"
#include "zelk/unfolding/NetUnfolder.h"

namespace {

using Rep = zelkmc::unfolding::idd_guard_representation;
const int g_nPairs = 7;

using bench_nets::Node;
using bench_nets::Rows;

void Arc(KR_DS_Graph* p_pcGraph, KR_DS_Node* p_pcFrom, KR_DS_Node* p_pcTo) { bench_nets::Arc(p_pcGraph, p_pcFrom, p_pcTo, wxT("x")); }

// A ring of N processes, each idle or busy.
korvel_test::ContestGraph Ring(int p_nProcesses) {
  korvel_test::ContestGraph l_cNet;
  l_cNet.m_pcNetclass = std::make_unique<KR_DS_ColPT>();
  l_cNet.m_pcGraph = std::make_unique<KR_DS_Graph>(l_cNet.m_pcNetclass.get());
  KR_DS_Graph* l_pcGraph = l_cNet.m_pcGraph.get();
  korvel_test::FillAllDeclarations(l_pcGraph, wxString::Format(wxT("colorset: P | int | 1-%d\nvariable: x | P\n"), p_nProcesses));
  KR_DS_Node* l_pcIdle = Node(l_pcGraph, KR_DS_DISCRETE_PLACE, wxT("idle"));
  KR_DS_Node* l_pcBusy = Node(l_pcGraph, KR_DS_DISCRETE_PLACE, wxT("busy"));
  for (KR_DS_Node* l_pcPlace : {l_pcIdle, l_pcBusy}) l_pcPlace->GetAttribute(KR_DS_CPN_COLORSETNAME)->SetValueString(wxT("P"), false);
  Rows(l_pcIdle, KR_DS_CPN_MARKINGLIST, {{wxT("all()"), wxT("1")}});
  Rows(l_pcBusy, KR_DS_CPN_MARKINGLIST, {});
  KR_DS_Node* l_pcStart = Node(l_pcGraph, KR_DS_DISCRETE_TRANS, wxT("start"));
  KR_DS_Node* l_pcStop = Node(l_pcGraph, KR_DS_DISCRETE_TRANS, wxT("stop"));
  Arc(l_pcGraph, l_pcIdle, l_pcStart);
  Arc(l_pcGraph, l_pcStart, l_pcBusy);
  Arc(l_pcGraph, l_pcBusy, l_pcStop);
  Arc(l_pcGraph, l_pcStop, l_pcIdle);
  return l_cNet;
}

// n interleaved pairs: the whole path, then the unfolder alone on the builder's net model. A
// small net runs several times on each side of a pair, as often as the unfolder alone needs to
// take about 50 ms, so that a pair is not a measure of the clock and the scheduler.
void RunPairs(benchmark::State& p_state, KR_DS_Graph* p_pcGraph) {
  wxLogNull l_cQuiet;
  KR_ColoredNetBuilder l_cBuilder;
  if (!l_cBuilder(p_pcGraph)) {
    p_state.SkipWithError("the graph does not build");
    return;
  }
  const std::shared_ptr<zelkmc::andl::Net> l_pcNet = l_cBuilder.m_pcNet;
  const auto l_fAlone = [&] {
    zelkmc::functions::FunctionRegistry l_cRegistry;
    zelkmc::unfolding::net_unfolder<Rep> l_cUnfolder(l_pcNet, l_cRegistry);
    l_cUnfolder(true, true);
    benchmark::DoNotOptimize(l_cUnfolder.result());
  };
  double l_dOnce = 0;
  try {
    l_dOnce = bench_nets::Seconds(l_fAlone);
  } catch (const std::exception& l_rcExc) {
    p_state.SkipWithError((std::string("the net does not unfold: ") + l_rcExc.what()).substr(0, 120).c_str());
    return;
  }
  const int l_nRuns = std::max(1, std::min(1000, int(0.05 / std::max(l_dOnce, 1e-6))));
  for (auto _ : p_state) {
    std::vector<double> l_vRatios;
    double l_dWhole = 0, l_dAlone = 0;
    size_t l_nPlaces = 0;
    for (int l_n = 0; l_n < g_nPairs; ++l_n) {
      const double l_dPath = bench_nets::Seconds([&] {
        for (int l_nRun = 0; l_nRun < l_nRuns; ++l_nRun) {
          KR_DS_ColPN_Unfolding l_cHolder;
          KR_AbstractNetUnfolder<Rep> l_cUnfolder;
          if (l_cUnfolder(p_pcGraph, true, true)) l_cUnfolder.FillInResults(&l_cHolder);
          l_nPlaces = l_cUnfolder.GetUnfoldedNet() ? l_cUnfolder.GetUnfoldedNet()->places_->size() : 0;
        }
      });
      const double l_dLibrary = bench_nets::Seconds([&] {
        for (int l_nRun = 0; l_nRun < l_nRuns; ++l_nRun) l_fAlone();
      });
      l_vRatios.push_back(l_dPath / l_dLibrary);
      l_dWhole += l_dPath / l_nRuns;
      l_dAlone += l_dLibrary / l_nRuns;
    }
    std::sort(l_vRatios.begin(), l_vRatios.end());
    p_state.SetIterationTime(l_dWhole / g_nPairs);
    p_state.counters["ratio_median"] = l_vRatios[l_vRatios.size() / 2];
    p_state.counters["ratio_min"] = l_vRatios.front();
    p_state.counters["ratio_max"] = l_vRatios.back();
    p_state.counters["alone_s"] = l_dAlone / g_nPairs;
    p_state.counters["n"] = g_nPairs;
    p_state.counters["runs"] = l_nRuns;
    p_state.counters["places"] = double(l_nPlaces);
    p_state.counters["load"] = bench_nets::LoadAverage();
  }
}

// The net is made on its first run, once the toolkit runs; its making is not measured.
void Path(benchmark::State& p_state, const std::function<korvel_test::ContestGraph()>& p_fMake) {
  bench_nets::Graphs().push_back(std::make_unique<korvel_test::ContestGraph>(p_fMake()));
  const korvel_test::ContestGraph& l_rcNet = *bench_nets::Graphs().back();
  if (!l_rcNet.m_sRefusal.empty()) {
    p_state.SkipWithError(("not expressed: " + l_rcNet.m_sRefusal).c_str());
    return;
  }
  RunPairs(p_state, l_rcNet.m_pcGraph.get());
}

void Register() {
  for (const std::string& l_sFile : korvel_test::TestDataFiles("pnml", "-COL.pnml"))
    benchmark::RegisterBenchmark(("BM_Path/" + l_sFile.substr(l_sFile.rfind('/') + 1)).c_str(),
                                 [l_sFile](benchmark::State& p_state) { Path(p_state, [&] { return bench_nets::Contest(l_sFile); }); })
        ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
  for (int l_nProcesses : {1000, 5000, 20000})
    benchmark::RegisterBenchmark(("BM_Path/ring_" + std::to_string(l_nProcesses)).c_str(),
                                 [l_nProcesses](benchmark::State& p_state) {
                                   Path(p_state, [&] { return Ring(l_nProcesses); });
                                 })
        ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  Register();
  return KR_BenchRunWithToolkit(argc, argv, [] { bench_nets::Graphs().clear(); });
}
