// The direct simulation of a coloured continuous net against its simulation through unfolding,
// unfolding included, on a net of two places over 1,000 colours (P --x--> t at MassAction(k)
// --x--> Q and back through u at 0.2*Q). Direct: the colouring prepared, handed to the coloured
// solver by the dialog's loader and run. Unfolded: the built-in unfolding (one worker), its
// places, rate functions and arcs handed to the plain solver, and run. Both BDF, [0, 10] in 100
// output steps. The two sides run in n interleaved pairs; each benchmark reports the ratio
// direct : unfolded as median, min and max, n and the machine's load average.
// Run under xvfb-run: the machine is shared, so read the ratio, not the times.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/log.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "BenchToolkit.h"
#include "DeclarationNets.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/simulation/KR_DS_ColDirNetLoader.h"
#include "kr_ds/extensions/colpn/simulation/KR_DS_ColPN_Coloring.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"
#include "kr_ds/extensions/colpn/simulation/KR_DS_ColoredPNDirSimulation.h"
#include "kr_ds/netclasses/KR_DS_ColCPN.h"
#include "krsim/CVODEContinuous.h"

namespace {

// An odd count gives the sorted ratios a true middle: index 7 / 2 = 3 is the fourth of seven.
const int g_nPairs = 7;
const int g_nColors = 1000;

// The net both sides simulate. The net class stands before the graph because the graph is built on
// its address and, as members die in reverse order, must be destroyed first.
struct ColouredNet {
  KR_DS_ColCPN m_cNetclass;
  std::unique_ptr<KR_DS_Graph> m_pcGraph = std::make_unique<KR_DS_Graph>(&m_cNetclass);

  KR_DS_Node* Node(const wxString& p_sClass, const wxString& p_sName) {
    KR_DS_Node* l_pcNode = m_pcGraph->GetNodeclass(p_sClass)->NewElement(1);
    l_pcNode->GetAttribute(wxT("Name"))->SetValueString(p_sName, false);
    return l_pcNode;
  }
  // Null when the attribute is missing or is no list; the callers use the result unchecked, so the
  // names must fit the net class.
  static KR_DS_ColListAttribute* Table(KR_DS_Node* p_pcNode, const wxString& p_sName) {
    return dynamic_cast<KR_DS_ColListAttribute*>(p_pcNode->GetAttribute(p_sName));
  }
  // One row marks the whole colour set: all() with "2" puts 2 on each of the 1,000 colours, 2,000
  // in total.
  KR_DS_Node* Place(const wxString& p_sName, const wxString& p_sMarking) {
    KR_DS_Node* l_pcPlace = Node(KR_DS_CONTINUOUS_PLACE, p_sName);
    l_pcPlace->GetAttribute(KR_DS_CPN_COLORSETNAME)->SetValueString(wxT("C"), false);
    KR_DS_ColListAttribute* l_pcMarking = Table(l_pcPlace, KR_DS_CPN_MARKINGLIST);
    // SetCell below writes to row 0, so a list that starts empty gets that row first.
    if (l_pcMarking->GetRowCount() == 0) l_pcMarking->AppendEmptyRow();
    l_pcMarking->SetCell(0, 0, wxT("all()"));
    l_pcMarking->SetCell(0, 1, p_sMarking);
    return l_pcPlace;
  }
  KR_DS_Node* Transition(const wxString& p_sName, const wxString& p_sRate) {
    KR_DS_Node* l_pcTransition = Node(KR_DS_CONTINUOUS_TRANS, p_sName);
    KR_DS_ColListAttribute* l_pcRates = Table(l_pcTransition, wxT("FunctionList"));
    if (l_pcRates->GetRowCount() == 0) l_pcRates->AppendEmptyRow();
    // Column 0 holds the condition and column 1 the rate; "true" lets the rate apply to every
    // colour.
    l_pcRates->SetCell(0, 0, wxT("true"));
    l_pcRates->SetCell(0, 1, p_sRate);
    return l_pcTransition;
  }
  void Arc(KR_DS_Node* p_pcFrom, KR_DS_Node* p_pcTo) {
    KR_DS_Edge* l_pcEdge = m_pcGraph->GetEdgeclass(KR_DS_EDGE)->NewElement(1, nullptr, nullptr);
    l_pcEdge->SetNodes(p_pcFrom, p_pcTo);
    auto* l_pcList = dynamic_cast<KR_DS_ColListAttribute*>(l_pcEdge->GetAttribute(KR_DS_CPN_INSCRIPTION));
    if (l_pcList->GetRowCount() == 0) l_pcList->AppendEmptyRow();
    l_pcList->SetCell(0, 1, wxT("x"));
  }

  ColouredNet() {
    // The colour set and the variable are declared before the places name C and the arcs name x.
    korvel_test::FillAllDeclarations(m_pcGraph.get(),
                                     wxString::Format(wxT("colorset: C | int | 1-%d\nvariable: x | C\n"), g_nColors));
    KR_DS_Node* l_pcK = Node(KR_DS_PARAM, wxT("k"));
    KR_DS_ColListAttribute* l_pcSets = Table(l_pcK, wxT("ParameterList"));
    if (l_pcSets->GetRowCount() == 0) l_pcSets->AppendEmptyRow();
    l_pcSets->SetCell(0, 0, wxT("Main"));
    // Unfolded() hands its solver the same 0.5 by hand, so the two values must be changed
    // together.
    l_pcSets->SetCell(0, 1, wxT("0.5"));
    KR_DS_Node* l_pcP = Place(wxT("P"), wxT("2"));
    KR_DS_Node* l_pcQ = Place(wxT("Q"), wxT("0"));
    KR_DS_Node* l_pcT = Transition(wxT("t"), wxT("MassAction(k)"));
    KR_DS_Node* l_pcU = Transition(wxT("u"), wxT("0.2*Q"));
    // The arcs close a ring, so the sum of P and Q stays 2 in each colour while t moves 0.5*P and
    // u moves 0.2*Q back.
    Arc(l_pcP, l_pcT);
    Arc(l_pcT, l_pcQ);
    Arc(l_pcQ, l_pcU);
    Arc(l_pcU, l_pcP);
  }
};

// Made by the benchmark and reset in main's clean-up function, not left to static destruction.
std::unique_ptr<ColouredNet> g_pcNet;

double Seconds(const std::function<void()>& p_fWork) {
  const auto l_cStart = std::chrono::steady_clock::now();
  p_fWork();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - l_cStart).count();
}

// The first figure of /proc/loadavg, the one-minute average; 0 when it can't be read.
double LoadAverage() {
  double l_dLoad = 0;
  std::ifstream("/proc/loadavg") >> l_dLoad;
  return l_dLoad;
}

// Shared by both sides so that they cover the same points: 10 / 0.1 = 100 steps and the starting
// row make the 101 rows checked later.
void SetInterval(krsim::Simulator& p_rcSim) {
  p_rcSim.m_dOutputStart = 0;
  p_rcSim.m_dOutputEnd = 10;
  p_rcSim.m_dOutputStep = 0.1;
}

// The rows of a run; empty when the solver refused the model.
size_t Run(krsim::ContinuousSimulator& p_rcSim) {
  // Initialising belongs to the timed work, as each side calls this function inside its
  // measurement.
  if (!p_rcSim.Initialise(true)) return 0;
  double l_dTime = 0;
  while (p_rcSim.IsSimulationRunning() && p_rcSim.m_dOutputEnd >= l_dTime) l_dTime = p_rcSim.RunNextStep();
  return p_rcSim.GetGeneratedResultPointsCount();
}

// Everything here is timed, from colouring to reading back the results. Returns the row count, or
// 0 when the colouring can't be prepared.
size_t Direct(KR_DS_Graph* p_pcGraph) {
  KR_DS_ColoredPNDirSimulation l_cDirect(new KR_DS_ColPN_Coloring(p_pcGraph));
  if (!l_cDirect.PrepareColoringAnew()) return 0;
  krsim::CVODECOL l_cSim(2, 2);
  // The loader takes the instances found by the colouring, so PrepareColoringAnew() has to succeed
  // before it is made.
  KR_DS_ColDirNetLoader l_cLoader(p_pcGraph, l_cDirect.GetInstances(), &l_cSim);
  l_cLoader.LoadParameters();
  l_cLoader.LoadPlaces();
  l_cLoader.LoadTransitions();
  l_cLoader.LoadConnections();
  SetInterval(l_cSim);
  const size_t l_nRows = Run(l_cSim);
  KR_CPN_ResultMatrix l_vvColored;
  // Turning the solver's matrix back into coloured results counts as part of the direct side's
  // cost.
  l_cDirect.GetColPlaceResults(l_cSim.GetResultMatrix(), l_vvColored);
  benchmark::DoNotOptimize(l_vvColored);
  return l_nRows;
}

// Loads the plain solver by hand from the unfolded tables, where Direct() uses a loader. Returns 0
// when the unfolding fails.
size_t Unfolded(KR_DS_Graph* p_pcGraph) {
  KR_DS_ColPN_Unfolding l_cHolder;
  l_cHolder.SetGraph(p_pcGraph);
  l_cHolder.EditSettings().m_sUnfoldingMode = wxT("Unfold");
  l_cHolder.EditSettings().m_nThreadCount = 1;
  if (!l_cHolder.Start()) return 0;
  const KR_DS_UnfoldedNet& l_rcNet = l_cHolder.GetUnfolded();
  // Built with the same arguments as the solver in Direct(), so that the ratio compares the two
  // routes and not two solver settings.
  krsim::CVODEContinuous l_cSim(2, 2);
  l_cSim.SetParameterNames(std::vector<wxString>{wxT("k")});
  l_cSim.SetParameterValues(std::vector<double>{0.5});
  l_cSim.SetPlaceCount(static_cast<unsigned long>(l_rcNet.m_msPlaceNames.size()));
  l_cSim.SetPlaceNames(l_rcNet.m_msPlaceNames);
  l_cSim.SetInitialMarking(*l_cHolder.GetUnfolded().GetCurCPNMarking());
  l_cSim.ClearTransitions();
  const std::vector<wxString>& l_asRates = *l_cHolder.GetUnfolded().GetCurRateFunction();
  l_cSim.SetTransitionCount(static_cast<unsigned long>(l_rcNet.m_msTransitionNames.size()));
  // Transitions go in by table order, since rates are matched by index and the arcs below refer to
  // transitions and places by position. Here 1,000 colours give 2,000 places and 2,000
  // transitions.
  for (size_t l_n = 0; l_n < l_rcNet.m_msTransitionNames.size(); ++l_n)
    l_cSim.AddTransition(l_rcNet.m_msTransitionNames[l_n], l_asRates[l_n], krsim::CONTINUOUS_TRANSITION);
  l_cSim.ClearPreArcs();
  l_cSim.ClearPostArcs();
  for (const KR_CPN_ContinuousArc& l_rcArc : l_rcNet.m_vInputArcs)
    l_cSim.AddPreArcFunction(static_cast<unsigned long>(l_rcArc.m_nTransPos), static_cast<unsigned long>(l_rcArc.m_nPlacePos),
                             int(krsim::STANDARD_ARC), l_rcArc.m_sMultiplicity);
  for (const KR_CPN_ContinuousArc& l_rcArc : l_rcNet.m_vOutputArcs)
    l_cSim.AddPostArcFunction(static_cast<unsigned long>(l_rcArc.m_nTransPos), static_cast<unsigned long>(l_rcArc.m_nPlacePos),
                              l_rcArc.m_sMultiplicity);
  SetInterval(l_cSim);
  const size_t l_nRows = Run(l_cSim);
  benchmark::DoNotOptimize(l_cSim.GetResultMatrix());
  return l_nRows;
}

void DirectAgainstUnfolded(benchmark::State& p_cState) {
  // Silences wxWidgets log messages until the function returns.
  wxLogNull l_cQuiet;
  if (!g_pcNet) g_pcNet = std::make_unique<ColouredNet>();
  KR_DS_Graph* l_pcGraph = g_pcNet->m_pcGraph.get();
  for (auto _ : p_cState) {
    std::vector<double> l_vRatios;
    double l_dDirect = 0, l_dUnfolded = 0;
    size_t l_nDirectRows = 0, l_nUnfoldedRows = 0;
    for (int l_n = 0; l_n < g_nPairs; ++l_n) {
      const double l_dD = Seconds([&] { l_nDirectRows = Direct(l_pcGraph); });
      const double l_dU = Seconds([&] { l_nUnfoldedRows = Unfolded(l_pcGraph); });
      // The ratio is taken within a pair, whose halves run back to back, so a slow change in
      // machine load touches both and largely cancels out.
      l_vRatios.push_back(l_dD / l_dU);
      l_dDirect += l_dD;
      l_dUnfolded += l_dU;
    }
    // Fewer rows mean a refused model or an early stop, whose short time would distort the ratio.
    if (l_nDirectRows != 101 || l_nUnfoldedRows != 101) {
      p_cState.SkipWithError("a run did not reach the interval end");
      return;
    }
    // Median, minimum and maximum below are read by position and need the sorted order.
    std::sort(l_vRatios.begin(), l_vRatios.end());
    // UseManualTime() reports this value: the mean seconds of one direct run, leaving out the
    // unfolded runs and the making of the net.
    p_cState.SetIterationTime(l_dDirect / g_nPairs);
    p_cState.counters["ratio_median"] = l_vRatios[l_vRatios.size() / 2];
    p_cState.counters["ratio_min"] = l_vRatios.front();
    p_cState.counters["ratio_max"] = l_vRatios.back();
    p_cState.counters["unfolded_s"] = l_dUnfolded / g_nPairs;
    p_cState.counters["n"] = g_nPairs;
    p_cState.counters["load"] = LoadAverage();
  }
}

}  // namespace

// One iteration already holds all the pairs; further ones would only overwrite the counters.
BENCHMARK(DirectAgainstUnfolded)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  return KR_BenchRunWithToolkit(argc, argv, [] { g_pcNet.reset(); });
}
