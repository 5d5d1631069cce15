// The program's own uniformisation simulator against the simulator library's on the same
// birth-death net with the same Epsilon (1e-7), Delta (1e-11) and Lambda (600): two independent
// birth-death processes X and Y, each born at rate 75 and dying at MassAction(1), from 0 tokens
// to time 5 with a point every 0.5; about 10,000 markings carry probability above Delta by the
// end. Each iteration loads the net and computes the whole transient. Compare real_time.
#include <benchmark/benchmark.h>

#include <memory>

#include "../../tests/krsim/KrsimTestUtil.h"
#include "BenchStNet.h"
#include "BenchToolkit.h"
#include "kr_ds/extensions/ext_SPN/KR_DS_StSimFAU.h"
#include "krsim/Fau.h"

namespace {

const double kLambda = 600;

struct Net : BenchStNet {
  Net() {
    for (const wxString& l_sName : {wxString(wxT("X")), wxString(wxT("Y"))}) {
      KR_DS_Node* l_pcPlace = Node(wxT("Place"), l_sName);
      KR_DS_Node* l_pcBirth = Transition(l_sName + wxT("_birth"), wxT("75"));
      KR_DS_Node* l_pcDeath = Transition(l_sName + wxT("_death"), wxT("MassAction(1)"));
      Arc(l_pcBirth, l_pcPlace);
      Arc(l_pcPlace, l_pcDeath);
    }
  }
};

void BM_OwnFau(benchmark::State& p_rState) {
  Net l_cNet;
  uint64_t l_nStates = 0;
  for (auto _ : p_rState) {
    KR_DS_StSimFAU l_cSim(l_cNet.m_pcGraph.get());
    l_cSim.SetOutputInterval(0, 5, 0.5, 10);
    l_cSim.m_nMaxLambda = kLambda;
    if (!l_cSim.Initialise()) p_rState.SkipWithError("Initialise failed");
    l_cSim.StartSimulation();
    l_nStates = l_cSim.m_nNodeCount;
    benchmark::DoNotOptimize(l_cSim.GetResultMatrix()[10][0]);
  }
  p_rState.counters["states"] = double(l_nStates);
}

void BM_LibraryFau(benchmark::State& p_rState) {
  krsim_test::Net l_cNet;
  for (const char* l_sName : {"X", "Y"}) {
    const std::string l_s(l_sName);
    l_cNet.Place(l_s).Trans(l_s + "_birth", "75").Out(l_s + "_birth", l_s);
    l_cNet.Trans(l_s + "_death", "MassAction(1)").In(l_s + "_death", l_s);
  }
  for (auto _ : p_rState) {
    krsim::Fau l_cSim;
    l_cNet.LoadInto(l_cSim);
    krsim_test::SetInterval(l_cSim, 0, 5, 0.5);
    krsim_test::SetOption(l_cSim, "MaxLambda", wxT("600"));
    if (!l_cSim.Initialise(true)) p_rState.SkipWithError("Initialise failed");
    l_cSim.SetSimulationRunning(true);
    l_cSim.RunAllRuns();
    const krsim::ResultMatrix l_aad = l_cSim.GetAveragedResultMatrix();
    if (l_aad.empty()) p_rState.SkipWithError("the library did not run");
    benchmark::DoNotOptimize(l_aad.data());
  }
}

}  // namespace

BENCHMARK(BM_OwnFau)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LibraryFau)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) { return KR_BenchRunWithToolkit(argc, argv); }
