// The program's own Gillespie simulator against the simulator library's on the same net and
// run count, and the own simulator on one thread against two workers. The net: 200 tokens of A
// turn into B and back (MassAction(0.1), MassAction(0.05)) and B decays into C
// (MassAction(0.01)), simulated to 50 with a point every 1; 200 runs per iteration. Each
// iteration loads the net into the simulator and runs all runs. Compare real_time.
#include <benchmark/benchmark.h>

#include <memory>

#include "../../tests/krsim/KrsimTestUtil.h"
#include "BenchStNet.h"
#include "BenchToolkit.h"
#include "kr_core/MTRand.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/extensions/ext_SPN/KR_DS_StSimGillespie.h"
#include "krsim/Gillespie.h"

namespace {

const unsigned long kRuns = 200;

struct Net : BenchStNet {
  Net() {
    KR_DS_Node* A = Node(wxT("Place"), wxT("A"));
    A->GetAttribute(wxT("Marking"))->SetValueString(wxT("200"), true);
    KR_DS_Node* B = Node(wxT("Place"), wxT("B"));
    KR_DS_Node* C = Node(wxT("Place"), wxT("C"));
    KR_DS_Node* ab = Transition(wxT("ab"), wxT("MassAction(0.1)"));
    KR_DS_Node* ba = Transition(wxT("ba"), wxT("MassAction(0.05)"));
    KR_DS_Node* bc = Transition(wxT("bc"), wxT("MassAction(0.01)"));
    Arc(A, ab);
    Arc(ab, B);
    Arc(B, ba);
    Arc(ba, A);
    Arc(B, bc);
    Arc(bc, C);
  }
};

void OwnGillespie(benchmark::State& p_rState, unsigned long p_nThreads) {
  Net l_cNet;
  KR_MTRand().seed(7);
  for (auto _ : p_rState) {
    KR_DS_StSimGillespie l_cSim(l_cNet.m_pcGraph.get());
    l_cSim.SetOutputInterval(0, 50, 1, 50);
    l_cSim.SetSimulationRunCount(kRuns);
    l_cSim.SetThreadCount(p_nThreads);
    if (!l_cSim.Initialise()) p_rState.SkipWithError("Initialise failed");
    l_cSim.StartSimulation();
    benchmark::DoNotOptimize(l_cSim.GetResultMatrix().back().back());
  }
}

void BM_OwnGillespie(benchmark::State& p_rState) { OwnGillespie(p_rState, 1); }
void BM_OwnGillespieTwoWorkers(benchmark::State& p_rState) { OwnGillespie(p_rState, 2); }

void BM_LibraryGillespie(benchmark::State& p_rState) {
  krsim_test::Net l_cNet;
  l_cNet.Place("A", 200).Place("B").Place("C");
  l_cNet.Trans("ab", "MassAction(0.1)").In("ab", "A").Out("ab", "B");
  l_cNet.Trans("ba", "MassAction(0.05)").In("ba", "B").Out("ba", "A");
  l_cNet.Trans("bc", "MassAction(0.01)").In("bc", "B").Out("bc", "C");
  for (auto _ : p_rState) {
    krsim::Gillespie l_cSim;
    const krsim::ResultMatrix l_aad = krsim_test::RunAveraged(l_cSim, l_cNet, 50, 1, "7", "200");
    if (l_aad.empty()) p_rState.SkipWithError("the library did not run");
    benchmark::DoNotOptimize(l_aad.data());
  }
}

}  // namespace

BENCHMARK(BM_OwnGillespie)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LibraryGillespie)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OwnGillespieTwoWorkers)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) { return KR_BenchRunWithToolkit(argc, argv); }
