// Large colour sets in the coloured token game: a place of the set N = 1..n holding three
// tokens (the first, middle and last colour), a transition taking x from it and putting it on
// a second place. For n = 1,000 and n = 1,000,000 the benchmark
// times starting the game (its check, the declarations and the places' markings) and a click
// on the transition until the binding dialogue is handed its bindings (the dialogue answered
// at once, nothing shown). The figure is the time at 10^6 over the time at 10^3, measured in
// turn (n alternating, 7 rounds), median [min..max] of the rounds.
#include <benchmark/benchmark.h>
#include <wx/timer.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "BenchColouredGraphs.h"
#include "BenchToolkit.h"
#include "DeclarationNets.h"
#include "TimerTick.h"
#include "kr_core/KR_Core.h"
#include "kr_core/KR_UserServices.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/animators/KR_DS_CPN_Animation.h"
#include "kr_ds/extensions/colpn/binding/KR_CPN_Binding.h"
#include "kr_ds/netclasses/KR_DS_ColExtPT.h"

namespace {

using Clock = std::chrono::steady_clock;

// Answers the binding dialogue with its first row and notes when it was asked.
class AnsweringServices : public KR_UserServices {
 public:
  int ChooseBinding(const wxArrayString& p_asBindings) override {
    m_cAsked = Clock::now();
    m_nBindings = p_asBindings.size();
    return 0;
  }
  Clock::time_point m_cAsked;
  size_t m_nBindings = 0;
};

struct LargeSetNet {
  KR_DS_ColExtPT m_cNetclass;
  std::unique_ptr<KR_DS_Graph> m_pcGraph;
  KR_DS_Node* m_pcTransition = nullptr;

  explicit LargeSetNet(long p_nColours)
      : m_pcGraph(std::make_unique<KR_DS_Graph>(&m_cNetclass)),
        m_pcTransition(bench_nets::MoveNet(m_pcGraph.get(), p_nColours,
                                           {{wxT("1"), wxT("1")},
                                            {wxString::Format(wxT("%ld"), p_nColours / 2), wxT("1")},
                                            {wxString::Format(wxT("%ld"), p_nColours), wxT("1")}})) {}
};

struct Times {
  double m_dStart = 0;
  double m_dBindings = 0;
  size_t m_nBindings = 0;
  bool m_bOk = false;
};

Times Run(long p_nColours) {
  Times l_cTimes;
  LargeSetNet l_cNet(p_nColours);
  AnsweringServices l_cServices;
  KR_UserServices* l_pcPrevious = KR_UserServices::Install(&l_cServices);
  auto l_cStart = Clock::now();
  std::unique_ptr<KR_DS_Animation> l_pcAnimation(KR_Core::Instance()->GetAnimation(l_cNet.m_pcGraph.get()));
  auto* l_pcGame = dynamic_cast<KR_DS_CPN_Animation*>(l_pcAnimation.get());
  l_cTimes.m_dStart = std::chrono::duration<double>(Clock::now() - l_cStart).count();
  if (l_pcGame) {
    l_pcGame->SetBindingDialogue(CPN_DIALOGUE_ALWAYS);
    l_cStart = Clock::now();
    l_pcGame->OnLeftClick(l_cNet.m_pcTransition);
    wxTimerEvent l_cEvent = korvel_test::TimerTick();
    for (int l_n = 0; l_n < 100000 && l_pcGame->IsTimerRunning(); ++l_n) l_pcGame->OnTimer(l_cEvent);
    l_cTimes.m_nBindings = l_cServices.m_nBindings;
    l_cTimes.m_dBindings = std::chrono::duration<double>(l_cServices.m_cAsked - l_cStart).count();
    l_cTimes.m_bOk = l_cServices.m_nBindings > 0;
  }
  l_pcAnimation.reset();
  KR_UserServices::Install(l_pcPrevious);
  return l_cTimes;
}

void BM_LargeColourSet(benchmark::State& p_state) {
  std::vector<double> l_vdStart, l_vdBindings;
  double l_dSmallStart = 0, l_dLargeStart = 0, l_dSmallBindings = 0, l_dLargeBindings = 0;
  size_t l_nLargeBindings = 0;
  for (auto _ : p_state) {
    const Times l_cSmall = Run(1000);
    const Times l_cLarge = Run(1000000);
    if (!l_cSmall.m_bOk || !l_cLarge.m_bOk) return p_state.SkipWithError("the game did not ask for a binding");
    l_vdStart.push_back(l_cLarge.m_dStart / l_cSmall.m_dStart);
    l_vdBindings.push_back(l_cLarge.m_dBindings / l_cSmall.m_dBindings);
    l_dSmallStart += l_cSmall.m_dStart;
    l_dLargeStart += l_cLarge.m_dStart;
    l_dSmallBindings += l_cSmall.m_dBindings;
    l_dLargeBindings += l_cLarge.m_dBindings;
    l_nLargeBindings = l_cLarge.m_nBindings;
  }
  std::sort(l_vdStart.begin(), l_vdStart.end());
  std::sort(l_vdBindings.begin(), l_vdBindings.end());
  const double l_dRounds = double(l_vdStart.size());
  p_state.counters["start_ratio_median"] = l_vdStart[l_vdStart.size() / 2];
  p_state.counters["start_ratio_min"] = l_vdStart.front();
  p_state.counters["start_ratio_max"] = l_vdStart.back();
  p_state.counters["bindings_ratio_median"] = l_vdBindings[l_vdBindings.size() / 2];
  p_state.counters["bindings_ratio_min"] = l_vdBindings.front();
  p_state.counters["bindings_ratio_max"] = l_vdBindings.back();
  p_state.counters["start_1e3_s"] = l_dSmallStart / l_dRounds;
  p_state.counters["start_1e6_s"] = l_dLargeStart / l_dRounds;
  p_state.counters["bindings_1e3_s"] = l_dSmallBindings / l_dRounds;
  p_state.counters["bindings_1e6_s"] = l_dLargeBindings / l_dRounds;
  p_state.counters["bindings_1e6"] = double(l_nLargeBindings);
  p_state.counters["load"] = bench_nets::LoadAverage();
}

}  // namespace

BENCHMARK(BM_LargeColourSet)->Iterations(7)->Unit(benchmark::kSecond);

int main(int argc, char** argv) { return KR_BenchRunWithToolkit(argc, argv); }
