// Loading the unfolding of a coloured stochastic net into the simulator, as the coloured
// simulation dialog does at a start (parameters, places, transitions, arcs by position), next to
// the plain stochastic loaders on the same net drawn as a plain net (arcs by name, functions
// expanded through the net's registry). The unfolded net holds its tables by position alone,
// without records of its instances. It is a ring of n places (P_1 .. P_n, one coloured place of
// n colours) and 2n transitions (t_i takes a token of P_i to P_i+1 at rate 0.5*P_i, u_i takes it
// back). Sizes: a quarter, half and all of 40,000 places and 80,000 transitions. Each iteration
// loads both, one after the other (interleaved), and the counters give the seconds of each and
// their ratio. Target: linear in n and at most twice the plain load.
#include <benchmark/benchmark.h>
#include <wx/stopwatch.h>

#include <memory>

#include "BenchToolkit.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"
#include "kr_ds/netclasses/KR_DS_ColHPN.h"
#include "kr_ds/netclasses/KR_DS_EventSPN.h"
#include "kr_ds/simulation/KR_DS_ColStNetLoader.h"
#include "kr_ds/simulation/KR_DS_StNetLoader.h"
#include "krsim/Gillespie.h"

namespace {

struct Nets {
  KR_DS_ColHPN m_cColoredClass{wxT("Colored Stochastic Petri Net")};
  KR_DS_Graph m_cColored{&m_cColoredClass};
  KR_DS_ColPN_Unfolding m_cUnfolding;
  KR_DS_EventSPN m_cPlainClass;
  KR_DS_Graph m_cPlain{&m_cPlainClass};

  explicit Nets(long p_nPlaces) {
    KR_DS_ColPN_Unfolding& u = m_cUnfolding;
    KR_DS_UnfoldedNet& l_rcNet = u.EditUnfolded();
    u.SetGraph(&m_cColored);
    KR_DS_Nodeclass* l_pcPlaces = m_cPlain.GetNodeclass(wxT("Place"));
    KR_DS_Nodeclass* l_pcTransitions = m_cPlain.GetNodeclass(wxT("Transition"));
    KR_DS_Edgeclass* l_pcEdges = m_cPlain.GetEdgeclass(wxT("Edge"));
    std::vector<KR_DS_Node*> l_apcPlaces;
    l_rcNet.m_msColoredPlaceNames.push_back(wxT("P"));
    for (long p = 0; p < p_nPlaces; ++p) {
      const wxString l_sColor = wxString::Format(wxT("%ld"), p + 1);
      const wxString l_sName = wxT("P_") + l_sColor;
      l_rcNet.m_msPlaceNames.push_back(l_sName);
      l_rcNet.m_msPlaceColors.push_back(l_sColor);
      l_rcNet.m_vvnDiscMarkings.push_back({10});
      KR_DS_Node* l_pcPlace = l_pcPlaces->NewElement(1);
      l_pcPlace->GetAttribute(wxT("Name"))->SetValueString(l_sName, false);
      l_pcPlace->GetAttribute(wxT("Marking"))->SetValueString(wxT("10"), false);
      l_apcPlaces.push_back(l_pcPlace);
    }
    l_rcNet.m_mnColPlaceIntervals[0] = {0, int32_t(p_nPlaces - 1)};
    for (long t = 0; t < 2 * p_nPlaces; ++t) {
      const long l_nFrom = t < p_nPlaces ? t : (t - p_nPlaces + 1) % p_nPlaces;
      const long l_nTo = t < p_nPlaces ? (t + 1) % p_nPlaces : t - p_nPlaces;
      const wxString l_sName = wxString::Format(t < p_nPlaces ? wxT("t_%ld") : wxT("u_%ld"), (t % p_nPlaces) + 1);
      const wxString l_sRate = wxT("0.5*") + l_rcNet.m_msPlaceNames[size_t(l_nFrom)];
      l_rcNet.m_msTransitionNames.push_back(l_sName);
      l_rcNet.m_msTransNodeTypes.emplace_back(wxT("Transition"));
      l_rcNet.m_vvsRateFunctions.push_back({l_sRate});
      l_rcNet.m_vInputArcs.emplace_back(t, wxT("Edge"), wxT("1"), l_nFrom);
      l_rcNet.m_vOutputArcs.emplace_back(t, wxT("Edge"), wxT("1"), l_nTo);
      KR_DS_Node* l_pcTransition = l_pcTransitions->NewElement(1);
      l_pcTransition->GetAttribute(wxT("Name"))->SetValueString(l_sName, false);
      auto* l_pcRates = static_cast<KR_DS_ColListAttribute*>(l_pcTransition->GetAttribute(wxT("FunctionList")));
      l_pcRates->SetCell(l_pcRates->GetActiveList(), 1, l_sRate);
      l_pcEdges->NewElement(1, nullptr, nullptr)->SetNodes(l_apcPlaces[size_t(l_nFrom)], l_pcTransition);
      l_pcEdges->NewElement(1, nullptr, nullptr)->SetNodes(l_pcTransition, l_apcPlaces[size_t(l_nTo)]);
    }
  }
};

void BM_LoadUnfoldedAgainstPlain(benchmark::State& p_state) {
  Nets l_cNets(p_state.range(0));
  double l_dColored = 0, l_dPlain = 0;
  for (auto _ : p_state) {
    wxStopWatch l_cWatch;
    {
      krsim::Gillespie l_cSimulator;
      KR_DS_ColStNetLoader l_cLoader(&l_cNets.m_cColored, &l_cSimulator, &l_cNets.m_cUnfolding.GetUnfolded());
      l_cLoader.LoadParameters();
      l_cLoader.LoadPlaces();
      l_cLoader.LoadTransitions();
      l_cLoader.LoadConnections();
      benchmark::DoNotOptimize(l_cSimulator.GetTransitionNames().size());
    }
    l_dColored += l_cWatch.TimeInMicro().ToDouble() / 1e6;
    l_cWatch.Start();
    {
      krsim::Gillespie l_cSimulator;
      KR_DS_StNetLoader l_cLoader(&l_cNets.m_cPlain, &l_cSimulator);
      l_cLoader.LoadParameters();
      l_cLoader.LoadPlaces();
      l_cLoader.LoadTransitions();
      l_cLoader.LoadConnections();
      benchmark::DoNotOptimize(l_cSimulator.GetTransitionNames().size());
    }
    l_dPlain += l_cWatch.TimeInMicro().ToDouble() / 1e6;
  }
  const double l_dIterations = double(p_state.iterations());
  p_state.counters["unfolded_s"] = l_dColored / l_dIterations;
  p_state.counters["plain_s"] = l_dPlain / l_dIterations;
  p_state.counters["ratio"] = l_dPlain > 0 ? l_dColored / l_dPlain : 0;
}
BENCHMARK(BM_LoadUnfoldedAgainstPlain)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return KR_BenchRunWithToolkit(argc, argv); }
