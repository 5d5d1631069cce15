// Loading a stochastic net of n transitions (a chain: each takes from its place and gives to the
// next, with a mass-action rate over a constant) into the simulator: places, transitions with
// their expanded functions and arcs. Target: 10,000 transitions under 0.5 s, linear in n.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/log.h>

#include <cstdio>
#include <memory>

#include "BenchToolkit.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_EventSPN.h"
#include "kr_ds/simulation/KR_DS_StNetLoader.h"
#include "krsim/Gillespie.h"

namespace {

// Builds a chain net in the constructor and times how long KR_DS_StNetLoader takes to bring it
// into a krsim::Gillespie simulator. The net is built once per benchmark run, outside the loop,
// and only the loading is repeated. Each pass loads places, then transitions, then the connections
// between them, and checks the number of transitions. The net class is declared before the graph
// that points to it, so it outlives the graph.
struct ChainNet {
  KR_DS_EventSPN m_cNetclass;
  std::unique_ptr<KR_DS_Graph> m_pcGraph;

  explicit ChainNet(long p_nTransitions) : m_pcGraph(std::make_unique<KR_DS_Graph>(&m_cNetclass)) {
    KR_DS_Nodeclass* l_pcPlaces = m_pcGraph->GetNodeclass(wxT("Place"));
    KR_DS_Nodeclass* l_pcTransitions = m_pcGraph->GetNodeclass(wxT("Transition"));
    KR_DS_Edgeclass* l_pcEdges = m_pcGraph->GetEdgeclass(wxT("Edge"));
    std::vector<KR_DS_Node*> l_apcPlaces;
    // The bound is inclusive because a chain has one place more than transitions: 625 transitions
    // need P0 to P625, and the last one gives to place i + 1.
    for (long i = 0; i <= p_nTransitions; ++i) {
      KR_DS_Node* l_pcPlace = l_pcPlaces->NewElement(1);
      l_pcPlace->GetAttribute(wxT("Name"))->SetValueString(wxString::Format(wxT("P%ld"), i), false);
      l_pcPlace->GetAttribute(wxT("Marking"))->SetValueString(wxT("10"), false);
      l_apcPlaces.push_back(l_pcPlace);
    }
    for (long i = 0; i < p_nTransitions; ++i) {
      KR_DS_Node* l_pcTransition = l_pcTransitions->NewElement(1);
      l_pcTransition->GetAttribute(wxT("Name"))->SetValueString(wxString::Format(wxT("T%ld"), i), false);
      auto* l_pcRates = static_cast<KR_DS_ColListAttribute*>(l_pcTransition->GetAttribute(wxT("FunctionList")));
      // The constant is written as a product, so the loader meets an expression and not a plain
      // number.
      l_pcRates->SetCell(l_pcRates->GetActiveList(), 1, wxT("MassAction(0.5*2)"));
      KR_DS_Edge* l_pcIn = l_pcEdges->NewElement(1, nullptr, nullptr);
      l_pcIn->SetNodes(l_apcPlaces[std::size_t(i)], l_pcTransition);
      KR_DS_Edge* l_pcOut = l_pcEdges->NewElement(1, nullptr, nullptr);
      l_pcOut->SetNodes(l_pcTransition, l_apcPlaces[std::size_t(i + 1)]);
    }
  }
};

void BM_LoadStochasticNet(benchmark::State& p_state) {
  ChainNet l_cNet(p_state.range(0));
  for (auto _ : p_state) {
    // A new simulator for each pass means no load adds to an earlier one. It is declared before
    // the loader, which holds its address, and so is destroyed after it.
    krsim::Gillespie l_cSim;
    KR_DS_StNetLoader l_cLoader(l_cNet.m_pcGraph.get(), &l_cSim);
    l_cLoader.LoadPlaces();
    l_cLoader.LoadTransitions();
    l_cLoader.LoadConnections();
    // Guards the timing: a load that dropped transitions would otherwise just look fast.
    if (l_cLoader.GetTransitionNames().size() != std::size_t(p_state.range(0)))
      p_state.SkipWithError("transitions missing");
  }
  p_state.SetComplexityN(p_state.range(0));
}

}  // namespace

// Between the two ends, Range uses powers of the multiplier, not multiples of 625: the sizes are
// 625, 1024, 4096 and 10000.
BENCHMARK(BM_LoadStochasticNet)->RangeMultiplier(4)->Range(625, 10000)->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

int main(int argc, char** argv) { return KR_BenchRunWithToolkit(argc, argv); }
