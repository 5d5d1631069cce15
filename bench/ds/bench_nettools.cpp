// The net tools on a net of 100,000 places: the unique-name check of the net check and the
// sort of the place class by name (from a shuffled order each round) and by ID. Goal: each
// under one second.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/log.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "BenchToolkit.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/netclasses/KR_DS_SimplePed.h"
#include "kr_ds/tools/KR_DS_NetCheck.h"
#include "kr_ds/tools/KR_DS_SortNodes.h"

namespace {

const int g_nPlaces = 100000;

struct BigNet {
  KR_DS_SimplePed m_cNetclass;
  std::unique_ptr<KR_DS_Graph> m_pcGraph;
  std::vector<KR_DS_Node*> m_vShuffled;

  BigNet() : m_pcGraph(std::make_unique<KR_DS_Graph>(&m_cNetclass)) {
    KR_DS_Nodeclass* l_pcPlaces = m_pcGraph->GetNodeclass(wxT("Place"));
    for (int i = 0; i < g_nPlaces; ++i) {
      KR_DS_Node* l_pcPlace = l_pcPlaces->NewElement(1);
      l_pcPlace->GetAttribute(wxT("Name"))->SetValueString(wxString::Format(wxT("P%d"), i), false);
      m_vShuffled.push_back(l_pcPlace);
    }
    std::shuffle(m_vShuffled.begin(), m_vShuffled.end(), std::mt19937(7));
  }
  void Shuffle() {
    auto* l_plPlaces = m_pcGraph->GetNodeclass(wxT("Place"))->GetElements();
    l_plPlaces->assign(m_vShuffled.begin(), m_vShuffled.end());
  }
  static BigNet& Get() {
    static BigNet s_cNet;
    return s_cNet;
  }
};

void BM_UniqueNameCheck(benchmark::State& p_state) {
  BigNet& l_rNet = BigNet::Get();
  // The check's one log line per round is not what is measured.
  wxLogNull l_cQuiet;
  for (auto _ : p_state) {
    KR_DS_NetCheck l_cCheck(l_rNet.m_pcGraph.get());
    benchmark::DoNotOptimize(l_cCheck.CheckDuplicateNodes());
  }
  p_state.counters["nodes"] = g_nPlaces;
}

void BM_SortByName(benchmark::State& p_state) {
  BigNet& l_rNet = BigNet::Get();
  for (auto _ : p_state) {
    p_state.PauseTiming();
    l_rNet.Shuffle();
    p_state.ResumeTiming();
    KR_DS_SortNodes l_cSort(l_rNet.m_pcGraph.get());
    benchmark::DoNotOptimize(l_cSort.Sort(wxT("Place"), p_state.range(0) ? wxT("ID") : wxT("Name"),
                                          false));
  }
  p_state.counters["nodes"] = g_nPlaces;
}

}  // namespace

BENCHMARK(BM_UniqueNameCheck)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByName)->Arg(0)->Arg(1)->ArgName("by_id")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return KR_BenchRunWithToolkit(argc, argv); }
