// Steps of the stochastic token game on a random stochastic net of 10,000 places and 10,000
// transitions, against the place/transition token game's step in Single mode on the same net.
// Each transition has one or two input arcs and as many output arcs of weight 1 and the rate
// MassAction(1), so the net keeps its tokens and never dies. Both games go on from where the
// last step left the net. The figure to compare is ns_per_step of the two. Entering the
// stochastic game is measured on its own.
#include <benchmark/benchmark.h>
#include <wx/timer.h>

#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "BenchToolkit.h"
#include "kr_core/MTRand.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/animators/KR_DS_StAnimation.h"
#include "kr_ds/netclasses/KR_DS_EventSPN.h"
#include "krsim/Gillespie.h"

namespace {

const int g_nSize = 10000;

struct StochasticNet {
  KR_DS_EventSPN m_cNetclass;
  std::unique_ptr<KR_DS_Graph> m_pcGraph;

  StochasticNet() : m_pcGraph(std::make_unique<KR_DS_Graph>(&m_cNetclass)) {
    std::mt19937 l_cRandom(42);
    KR_DS_Nodeclass* l_pcPlaces = m_pcGraph->GetNodeclass(wxT("Place"));
    KR_DS_Nodeclass* l_pcTransitions = m_pcGraph->GetNodeclass(wxT("Transition"));
    KR_DS_Edgeclass* l_pcArcs = m_pcGraph->GetEdgeclass(wxT("Edge"));
    std::vector<KR_DS_Node*> l_vPlaces;
    for (int l_n = 0; l_n < g_nSize; ++l_n) {
      KR_DS_Node* l_pcPlace = l_pcPlaces->NewElement(1);
      l_pcPlace->GetAttribute(wxT("Name"))->SetValueString(wxString::Format(wxT("p%d"), l_n), true);
      l_pcPlace->GetAttribute(wxT("Marking"))
          ->SetValueString(wxString::Format(wxT("%ld"), static_cast<long>(l_cRandom() % 3)), true);
      l_vPlaces.push_back(l_pcPlace);
    }
    auto l_fArc = [l_pcArcs](KR_DS_Node* p_pcFrom, KR_DS_Node* p_pcTo) {
      KR_DS_Edge* l_pcArc = l_pcArcs->NewElement(1, nullptr, nullptr);
      l_pcArc->SetNodes(p_pcFrom, p_pcTo);
      l_pcArc->GetAttribute(wxT("Multiplicity"))->SetValueString(wxT("1"), true);
    };
    // Transition i takes from place i, so every place has a way out.
    for (int l_n = 0; l_n < g_nSize; ++l_n) {
      KR_DS_Node* l_pcTransition = l_pcTransitions->NewElement(1);
      l_pcTransition->GetAttribute(wxT("Name"))->SetValueString(wxString::Format(wxT("t%d"), l_n), true);
      const int l_nArcs = 1 + static_cast<int>(l_cRandom() % 2);
      for (int l_nArc = 0; l_nArc < l_nArcs; ++l_nArc) {
        l_fArc(l_vPlaces[l_nArc == 0 ? l_n : l_cRandom() % g_nSize], l_pcTransition);
        l_fArc(l_pcTransition, l_vPlaces[l_cRandom() % g_nSize]);
      }
    }
  }
};

StochasticNet& Net() {
  static StochasticNet s_cNet;
  return s_cNet;
}

void Report(benchmark::State& p_state, int64_t p_nFirings) {
  p_state.counters["firings"] =
      benchmark::Counter(static_cast<double>(p_nFirings), benchmark::Counter::kAvgIterations);
  p_state.counters["ns_per_step"] = benchmark::Counter(
      static_cast<double>(p_state.iterations()) * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One step through the timer handler, with the shortest step the options allow (four ticks).
int64_t StepOnce(KR_DS_PedAnimation* p_pcGame) {
  wxTimerEvent l_cEvent;
  p_pcGame->SetSingleStep(true);
  p_pcGame->StartTimer();
  while (p_pcGame->IsTimerRunning()) p_pcGame->OnTimer(l_cEvent);
  return static_cast<int64_t>(p_pcGame->GetSteppedElements().size());
}

// Steps of an initialised game.
void RunSteps(benchmark::State& p_state, KR_DS_PedAnimation& p_rcGame) {
  // The stochastic game loads the net into the simulator at its first step: not measured.
  StepOnce(&p_rcGame);
  int64_t l_nFirings = 0;
  for (auto _ : p_state) l_nFirings += StepOnce(&p_rcGame);
  Report(p_state, l_nFirings);
}

void BM_PlaceTransitionStep(benchmark::State& p_state) {
  KR_MTRand().seed(7u);
  KR_DS_PedAnimation l_cGame(1, 4, KR_ANIM_STEP_SINGLE);
  if (!l_cGame.Initialise(Net().m_pcGraph.get())) return p_state.SkipWithError("the game refused the net");
  RunSteps(p_state, l_cGame);
}

// Entering the game: the place/transition game's set-up and the check of every value set's
// formula. One iteration enters the game once; --benchmark_repetitions gives more samples.
void BM_StochasticInitialise(benchmark::State& p_state) {
  KR_DS_Graph* l_pcGraph = Net().m_pcGraph.get();
  for (auto _ : p_state) {
    auto l_pcGame = std::make_unique<KR_DS_StAnimation>(1, 4, KR_ANIM_STEP_SINGLE);
    if (!l_pcGame->Initialise(l_pcGraph)) return p_state.SkipWithError("the game refused the net");
    p_state.PauseTiming();
    l_pcGame.reset();
    p_state.ResumeTiming();
  }
}

// A fixed number of iterations runs the function once; the set-up time is reported beside the
// steps.
void BM_StochasticStep(benchmark::State& p_state) {
  KR_DS_StAnimation l_cGame(1, 4, KR_ANIM_STEP_SINGLE);
  const auto l_cStart = std::chrono::steady_clock::now();
  if (!l_cGame.Initialise(Net().m_pcGraph.get())) return p_state.SkipWithError("the game refused the net");
  const double l_dSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - l_cStart).count();
  l_cGame.GetSimulator()->GetSimulatorOptions()->GetOption(wxT("Seed"))->SetValue(wxT("7"));
  RunSteps(p_state, l_cGame);
  p_state.counters["initialise_s"] = l_dSeconds;
}

}  // namespace

BENCHMARK(BM_PlaceTransitionStep)->Iterations(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StochasticInitialise)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StochasticStep)->Iterations(100)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return KR_BenchRunWithToolkit(argc, argv); }
