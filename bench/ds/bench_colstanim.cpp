// Steps of the coloured stochastic token game on a coloured net that unfolds to 10,000 places
// and 10,000 transitions, against steps of the stochastic token game on the same unfolding
// drawn as a plain stochastic net. The coloured net has 100 places over the colours 1..100,
// each holding one token of every colour, and 100 transitions t_i taking x from q_i and
// putting it on q_(7i+1 mod 100) at the rate MassAction(1), so every instance keeps its tokens
// and the net never dies. The two games step in turn, each from where its last step left its
// net; ratio_* is the coloured step's time over the plain step's in each round (median, least,
// greatest), with the load average beside it. Entering the coloured game (check, unfolding,
// loading) is reported on its own.
#include <benchmark/benchmark.h>
#include <wx/timer.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "BenchColouredGraphs.h"
#include "BenchStNet.h"
#include "BenchToolkit.h"
#include "DeclarationNets.h"
#include "TimerTick.h"
#include "kr_core/KR_UserServices.h"
#include "kr_core/MTRand.h"
#include "kr_ds/animators/ani_ColSPN/KR_DS_ColStAnimation.h"
#include "kr_ds/animators/KR_DS_StAnimation.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"
#include "kr_ds/netclasses/KR_DS_ColSPN.h"
#include "krsim/Gillespie.h"

namespace {

const int g_nPlaces = 100;
const int g_nColours = 100;

// The unfolding runs as the dialog's "Start" does, with the library engine.
class UnfoldingServices : public KR_UserServices {
 public:
  int RunUnfoldingDialog(KR_DS_ColPN_Unfolding* p_pcHolder) override {
    p_pcHolder->EditSettings().m_bIDDEngine = true;
    return p_pcHolder->Start() ? wxID_OK : wxID_CANCEL;
  }
};

struct ColouredNet {
  KR_DS_ColSPN m_cNetclass;
  std::unique_ptr<KR_DS_Graph> m_pcGraph;

  ColouredNet() : m_pcGraph(std::make_unique<KR_DS_Graph>(&m_cNetclass)) {
    korvel_test::FillAllDeclarations(m_pcGraph.get(),
                                     wxString::Format(wxT("colorset: N | int | 1-%d\nvariable: x | N\n"), g_nColours));
    std::vector<KR_DS_Node*> l_vPlaces;
    for (int l_n = 0; l_n < g_nPlaces; ++l_n) {
      KR_DS_Node* l_pcPlace = bench_nets::Node(m_pcGraph.get(), wxT("Place"), wxString::Format(wxT("q%d"), l_n));
      l_pcPlace->GetAttribute(wxT("Colorset"))->SetValueString(wxT("N"), true);
      bench_nets::Rows(l_pcPlace, wxT("MarkingList"), {{wxT("all()"), wxT("1")}});
      l_vPlaces.push_back(l_pcPlace);
    }
    for (int l_n = 0; l_n < g_nPlaces; ++l_n) {
      KR_DS_Node* l_pcTransition =
          bench_nets::Node(m_pcGraph.get(), wxT("Transition"), wxString::Format(wxT("t%d"), l_n));
      bench_nets::Rows(l_pcTransition, wxT("FunctionList"), {{wxT("true"), wxT("MassAction(1)")}});
      bench_nets::Arc(m_pcGraph.get(), l_vPlaces[size_t(l_n)], l_pcTransition, wxT("x"));
      bench_nets::Arc(m_pcGraph.get(), l_pcTransition, l_vPlaces[size_t((7 * l_n + 1) % g_nPlaces)], wxT("x"));
    }
  }
};

// The unfolding as a plain stochastic net: its places with their marking, its transitions with
// their functions, its arcs with weight 1.
std::unique_ptr<BenchStNet> PlainNet(const KR_DS_UnfoldedNet& p_rcNet) {
  auto l_pcNet = std::make_unique<BenchStNet>();
  std::vector<KR_DS_Node*> l_vPlaces, l_vTransitions;
  for (size_t l_n = 0; l_n < p_rcNet.m_msPlaceNames.size(); ++l_n) {
    KR_DS_Node* l_pcPlace = l_pcNet->Node(wxT("Place"), p_rcNet.m_msPlaceNames[l_n]);
    l_pcPlace->GetAttribute(wxT("Marking"))
        ->SetValueString(wxString::Format(wxT("%ld"), p_rcNet.m_vvnDiscMarkings[l_n].at(0)), true);
    l_vPlaces.push_back(l_pcPlace);
  }
  for (const wxString& l_sName : p_rcNet.m_msTransitionNames)
    l_vTransitions.push_back(l_pcNet->Transition(l_sName, wxT("MassAction(1)")));
  for (const KR_CPN_ContinuousArc& l_rArc : p_rcNet.m_vInputArcs)
    l_pcNet->Arc(l_vPlaces[size_t(l_rArc.m_nPlacePos)], l_vTransitions[size_t(l_rArc.m_nTransPos)]);
  for (const KR_CPN_ContinuousArc& l_rArc : p_rcNet.m_vOutputArcs)
    l_pcNet->Arc(l_vTransitions[size_t(l_rArc.m_nTransPos)], l_vPlaces[size_t(l_rArc.m_nPlacePos)]);
  return l_pcNet;
}

// One step through the timer handler, with the shortest step the options allow (four ticks).
template <class GAME>
double StepSeconds(GAME& p_rcGame) {
  wxTimerEvent l_cEvent = korvel_test::TimerTick();
  const auto l_cStart = std::chrono::steady_clock::now();
  p_rcGame.SetSingleStep(true);
  p_rcGame.StartTimer();
  while (p_rcGame.IsTimerRunning()) p_rcGame.OnTimer(l_cEvent);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - l_cStart).count();
}

void BM_ColouredAgainstPlainStep(benchmark::State& p_state) {
  KR_MTRand().seed(7u);
  UnfoldingServices l_cServices;
  KR_UserServices* l_pcPrevious = KR_UserServices::Install(&l_cServices);
  ColouredNet l_cNet;
  KR_DS_ColStAnimation l_cColoured(1, 4, KR_ANIM_STEP_SINGLE);
  const auto l_cStart = std::chrono::steady_clock::now();
  const bool l_bPrepared = l_cColoured.Initialise(l_cNet.m_pcGraph.get()) && l_cColoured.Prepare();
  const double l_dEnter = std::chrono::duration<double>(std::chrono::steady_clock::now() - l_cStart).count();
  KR_UserServices::Install(l_pcPrevious);
  if (!l_bPrepared) return p_state.SkipWithError("the coloured game did not start");
  const KR_DS_UnfoldedNet& l_rcUnfolding = *l_cColoured.GetUnfolding();
  if (l_rcUnfolding.m_msPlaceNames.size() != size_t(g_nPlaces * g_nColours) ||
      l_rcUnfolding.m_msTransitionNames.size() != size_t(g_nPlaces * g_nColours))
    return p_state.SkipWithError("the unfolding has not 10,000 places and transitions");
  std::unique_ptr<BenchStNet> l_pcPlain = PlainNet(l_rcUnfolding);
  KR_DS_StAnimation l_cPlain(1, 4, KR_ANIM_STEP_SINGLE);
  if (!l_cPlain.Initialise(l_pcPlain->m_pcGraph.get())) return p_state.SkipWithError("the plain game refused the net");
  l_cPlain.GetSimulator()->GetSimulatorOptions()->GetOption(wxT("Seed"))->SetValue(wxT("7"));
  // The plain game loads its net at its first step: not measured.
  StepSeconds(l_cPlain);
  std::vector<double> l_vdRatios;
  double l_dColoured = 0, l_dPlain = 0;
  for (auto _ : p_state) {
    const double l_dOne = StepSeconds(l_cColoured);
    const double l_dOther = StepSeconds(l_cPlain);
    l_dColoured += l_dOne;
    l_dPlain += l_dOther;
    l_vdRatios.push_back(l_dOne / l_dOther);
  }
  std::sort(l_vdRatios.begin(), l_vdRatios.end());
  p_state.counters["ratio_median"] = l_vdRatios[l_vdRatios.size() / 2];
  p_state.counters["ratio_min"] = l_vdRatios.front();
  p_state.counters["ratio_max"] = l_vdRatios.back();
  p_state.counters["coloured_us_per_step"] = 1e6 * l_dColoured / double(l_vdRatios.size());
  p_state.counters["plain_us_per_step"] = 1e6 * l_dPlain / double(l_vdRatios.size());
  p_state.counters["enter_s"] = l_dEnter;
  p_state.counters["load"] = bench_nets::LoadAverage();
}

}  // namespace

BENCHMARK(BM_ColouredAgainstPlainStep)->Iterations(400)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return KR_BenchRunWithToolkit(argc, argv); }
