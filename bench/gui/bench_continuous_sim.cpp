// The continuous simulation dialog's load-and-run path, headless (the dialog is made, never
// shown), on the stiff benchmark net of the continuous solvers (1,000 places, 5,000 mass-action
// transitions) drawn as a continuous net. Goals: Load under 0.2 s; Run/Dialog within 1.1x of
// Run/Library, which runs the same loaded model through the library alone.
// Run under xvfb-run, with --benchmark_repetitions and the minimum taken: the machine is shared.
#include <benchmark/benchmark.h>
#include <wx/app.h>

#include <map>
#include <memory>

#include "../krsim/bench_continuous_net.h"
#include "BenchToolkit.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_ContinuousPed.h"
#include "kr_ds/simulation/KR_DS_ContinuousNetLoader.h"
#include "kr_gui/dialogs/simulation/KR_DLG_CPNSimulationResults.h"
#include "krsim/CVODEContinuous.h"

namespace {

// The stiff net as places, transitions and arcs of a continuous net.
struct StiffGraph {
  KR_DS_ContinuousPed m_cNetclass;
  std::unique_ptr<KR_DS_Graph> m_pcGraph = std::make_unique<KR_DS_Graph>(&m_cNetclass);

  StiffGraph() {
    const krsim_bench::StiffNet l_cNet = krsim_bench::MakeStiffNet();
    KR_DS_Nodeclass* l_pcPlaces = m_pcGraph->GetNodeclass(wxT("Place, Continuous"));
    KR_DS_Nodeclass* l_pcTransitions = m_pcGraph->GetNodeclass(wxT("Transition, Continuous"));
    KR_DS_Edgeclass* l_pcArcs = m_pcGraph->GetEdgeclass(wxT("Edge"));
    std::vector<KR_DS_Node*> l_apcPlaces;
    for (int l_n = 0; l_n < l_cNet.m_nSpecies; ++l_n) {
      KR_DS_Node* l_pcPlace = l_pcPlaces->NewElement(1);
      l_pcPlace->GetAttribute(wxT("Name"))->SetValueString(wxString::Format(wxT("X%d"), l_n), false);
      l_pcPlace->GetAttribute(wxT("Marking"))->SetValueString(wxString::Format(wxT("%.17g"), l_cNet.m_adInitial[size_t(l_n)]), false);
      l_apcPlaces.push_back(l_pcPlace);
    }
    for (size_t l_nR = 0; l_nR < l_cNet.m_acReactions.size(); ++l_nR) {
      const krsim_bench::MassActionReaction& l_cR = l_cNet.m_acReactions[l_nR];
      KR_DS_Node* l_pcT = l_pcTransitions->NewElement(1);
      l_pcT->GetAttribute(wxT("Name"))->SetValueString(wxString::Format(wxT("r%zu"), l_nR), false);
      auto* l_pcRates = static_cast<KR_DS_ColListAttribute*>(l_pcT->GetAttribute(wxT("FunctionList")));
      l_pcRates->SetCell(l_pcRates->GetActiveList(), 1, wxString::Format(wxT("MassAction(%.6g)"), l_cR.m_dK));
      std::map<int, int> l_mIn, l_mOut;
      for (int l_n : l_cR.m_anIn) ++l_mIn[l_n];
      for (int l_n : l_cR.m_anOut) ++l_mOut[l_n];
      for (auto [l_nP, l_nW] : l_mIn) Arc(l_pcArcs, l_apcPlaces[size_t(l_nP)], l_pcT, l_nW);
      for (auto [l_nP, l_nW] : l_mOut) Arc(l_pcArcs, l_pcT, l_apcPlaces[size_t(l_nP)], l_nW);
    }
  }
  static void Arc(KR_DS_Edgeclass* p_pcClass, KR_DS_Node* p_pcSource, KR_DS_Node* p_pcTarget, int p_nWeight) {
    KR_DS_Edge* l_pcEdge = p_pcClass->NewElement(1, nullptr, nullptr);
    l_pcEdge->SetNodes(p_pcSource, p_pcTarget);
    l_pcEdge->GetAttribute(wxT("Multiplicity"))->SetValueString(wxString::Format(wxT("%d"), p_nWeight), false);
  }
};

// Made at the first use and dropped while the toolkit still runs.
std::unique_ptr<StiffGraph> g_pcGraph;
StiffGraph& TheGraph() {
  if (!g_pcGraph) g_pcGraph = std::make_unique<StiffGraph>();
  return *g_pcGraph;
}

// BDF with Newton, the stored default; 100 output intervals on [0, 100].
KR_DLG_CPNSimulationResults* NewDialog() {
  auto* l_pcDialog = new KR_DLG_CPNSimulationResults(TheGraph().m_pcGraph.get(), nullptr, wxEmptyString);
  return l_pcDialog;
}

void Load_Dialog(benchmark::State& p_cState) {
  KR_DLG_CPNSimulationResults* l_pcDialog = NewDialog();
  for (auto _ : p_cState) {
    l_pcDialog->LoadParameters();
    l_pcDialog->LoadPlaces();
    l_pcDialog->LoadTransitions();
    l_pcDialog->LoadConnections();
  }
  l_pcDialog->Destroy();
}

void Run_Dialog(benchmark::State& p_cState) {
  KR_DLG_CPNSimulationResults* l_pcDialog = NewDialog();
  wxCommandEvent l_cStart(wxEVT_BUTTON, KR_ID_BUTTON_START_SIMULATION);
  // The first start loads the net; the measured ones prepare the solver and run, as a user's
  // second start does.
  l_pcDialog->ProcessWindowEvent(l_cStart);
  for (auto _ : p_cState) l_pcDialog->ProcessWindowEvent(l_cStart);
  p_cState.counters["rows"] = double(l_pcDialog->GetSimulator()->GetGeneratedResultPointsCount());
  if (l_pcDialog->GetSimulator()->GetGeneratedResultPointsCount() != 101) p_cState.SkipWithError("the run stopped early");
  l_pcDialog->Destroy();
}

void Run_Library(benchmark::State& p_cState) {
  krsim::CVODEContinuous l_cSim(2, 2);
  KR_DS_ContinuousNetLoader l_cLoader(TheGraph().m_pcGraph.get(), &l_cSim);
  l_cLoader.LoadPlaces();
  l_cLoader.LoadTransitions();
  l_cLoader.LoadConnections();
  l_cSim.m_dOutputStart = 0;
  l_cSim.m_dOutputEnd = 100;
  l_cSim.m_dOutputStep = 1;
  for (auto _ : p_cState) {
    if (!l_cSim.Initialise(true)) {
      p_cState.SkipWithError("Initialise failed");
      return;
    }
    double l_dTime = 0;
    while (l_cSim.IsSimulationRunning() && l_cSim.m_dOutputEnd >= l_dTime) l_dTime = l_cSim.RunNextStep();
    benchmark::DoNotOptimize(l_cSim.GetResultMatrix());
  }
  p_cState.counters["rows"] = double(l_cSim.GetGeneratedResultPointsCount());
}

}  // namespace

BENCHMARK(Load_Dialog)->Unit(benchmark::kMillisecond);
BENCHMARK(Run_Dialog)->Unit(benchmark::kMillisecond);
BENCHMARK(Run_Library)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  return KR_BenchRunWithToolkit(argc, argv, [] {
    // The dialogs go first: they refer to the net.
    wxTheApp->ProcessIdle();
    g_pcGraph.reset();
  });
}
