// The binding dialogue on a place holding a whole colour set: the set N = 1..n, the place
// marked all() (one token of every colour), a transition taking x from it and putting it on a
// second place. A click on the transition in the coloured token game, the dialogue asked for
// every time, until the dialogue is on the screen with its first rows painted; for n = 10 and
// n = 10^6 in turn (each first in every other round), 10 rounds. The figures: the time at 10^6 over the time at 10, median
// [min..max] of the rounds (and the same for the time until the dialogue is handed its bindings,
// before its window is made), and the memory the click adds until the dialogue shows (resident
// size then less before the click, and the peak since the click less before it) at each n.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/timer.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../ds/BenchColouredGraphs.h"
#include "BenchToolkit.h"
#include "DeclarationNets.h"
#include "TimerTick.h"
#include "kr_core/KR_Core.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/animators/KR_DS_CPN_Animation.h"
#include "kr_ds/extensions/colpn/binding/KR_CPN_Binding.h"
#include "kr_ds/netclasses/KR_DS_ColExtPT.h"
#include "kr_gui/KR_GUI_UserServices.h"
#include "kr_gui/dialogs/coloured/KR_DLG_BindingSelection.h"

namespace {

using Clock = std::chrono::steady_clock;

// A field of /proc/self/status in kB.
double StatusKb(const std::string& p_sField) {
  std::ifstream l_cStatus("/proc/self/status");
  std::string l_sLine;
  while (std::getline(l_cStatus, l_sLine))
    if (l_sLine.rfind(p_sField + ":", 0) == 0) return std::stod(l_sLine.substr(p_sField.size() + 1));
  return 0;
}

// Starts a new peak of the resident size.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The program's binding dialogue, shown without its modal loop: once its first rows are
// painted the time and the memory are noted and the first binding is chosen.
class ShowingServices : public KR_GUI_UserServices {
 public:
  using KR_GUI_UserServices::ChooseBinding;
  int ChooseBinding(KR_BindingSource& p_rBindings) override {
    m_cAsked = Clock::now();
    auto* l_pcDialog = new KR_DLG_BindingSelection(p_rBindings, nullptr);
    l_pcDialog->Show();
    l_pcDialog->Update();
    l_pcDialog->GetList()->Update();
    m_cShown = Clock::now();
    m_dResidentKb = StatusKb("VmRSS");
    m_dPeakKb = StatusKb("VmHWM");
    m_nRows = static_cast<size_t>(l_pcDialog->GetList()->GetItemCount());
    l_pcDialog->Destroy();
    return 0;
  }
  Clock::time_point m_cAsked, m_cShown;
  double m_dResidentKb = 0, m_dPeakKb = 0;
  size_t m_nRows = 0;
};

struct WholeSetNet {
  KR_DS_ColExtPT m_cNetclass;
  std::unique_ptr<KR_DS_Graph> m_pcGraph;
  KR_DS_Node* m_pcTransition = nullptr;

  explicit WholeSetNet(long p_nColours)
      : m_pcGraph(std::make_unique<KR_DS_Graph>(&m_cNetclass)),
        m_pcTransition(bench_nets::MoveNet(m_pcGraph.get(), p_nColours, {{wxT("all()"), wxT("1")}})) {}
};

struct Shown {
  double m_dAsked = 0;
  double m_dSeconds = 0;
  double m_dResidentKb = 0;
  double m_dPeakKb = 0;
  size_t m_nRows = 0;
};

Shown Run(long p_nColours) {
  Shown l_cShown;
  WholeSetNet l_cNet(p_nColours);
  ShowingServices l_cServices;
  KR_UserServices* l_pcPrevious = KR_UserServices::Install(&l_cServices);
  std::unique_ptr<KR_DS_Animation> l_pcAnimation(KR_Core::Instance()->GetAnimation(l_cNet.m_pcGraph.get()));
  if (auto* l_pcGame = dynamic_cast<KR_DS_CPN_Animation*>(l_pcAnimation.get())) {
    l_pcGame->SetBindingDialogue(CPN_DIALOGUE_ALWAYS);
    wxTheApp->ProcessPendingEvents();
    const double l_dResident = StatusKb("VmRSS");
    ResetPeak();
    const double l_dPeak = StatusKb("VmHWM");
    const auto l_cStart = Clock::now();
    l_pcGame->OnLeftClick(l_cNet.m_pcTransition);
    wxTimerEvent l_cEvent = korvel_test::TimerTick();
    for (int l_n = 0; l_n < 100000 && l_pcGame->IsTimerRunning() && l_cServices.m_nRows == 0; ++l_n)
      l_pcGame->OnTimer(l_cEvent);
    l_cShown.m_nRows = l_cServices.m_nRows;
    l_cShown.m_dSeconds = std::chrono::duration<double>(l_cServices.m_cShown - l_cStart).count();
    l_cShown.m_dAsked = std::chrono::duration<double>(l_cServices.m_cAsked - l_cStart).count();
    l_cShown.m_dResidentKb = l_cServices.m_dResidentKb - l_dResident;
    l_cShown.m_dPeakKb = l_cServices.m_dPeakKb - l_dPeak;
    l_pcGame->StopTimer();
  }
  l_pcAnimation.reset();
  KR_UserServices::Install(l_pcPrevious);
  return l_cShown;
}

void BM_BindingDialogueOnAWholeSet(benchmark::State& p_state) {
  std::vector<double> l_vdRatios, l_vdAsked;
  Shown l_cSmallSum, l_cLargeSum;
  size_t l_nRows = 0;
  for (auto _ : p_state) {
    // The two in turn, each going first in every other round.
    const bool l_bSmallFirst = l_vdRatios.size() % 2 == 0;
    Shown l_cSmall, l_cLarge;
    if (l_bSmallFirst) l_cSmall = Run(10);
    l_cLarge = Run(1000000);
    if (!l_bSmallFirst) l_cSmall = Run(10);
    if (l_cSmall.m_nRows == 0 || l_cLarge.m_nRows == 0) return p_state.SkipWithError("the dialogue did not show");
    l_vdRatios.push_back(l_cLarge.m_dSeconds / l_cSmall.m_dSeconds);
    l_vdAsked.push_back(l_cLarge.m_dAsked / l_cSmall.m_dAsked);
    l_cSmallSum.m_dSeconds += l_cSmall.m_dSeconds;
    l_cSmallSum.m_dAsked += l_cSmall.m_dAsked;
    l_cLargeSum.m_dAsked += l_cLarge.m_dAsked;
    l_cLargeSum.m_dSeconds += l_cLarge.m_dSeconds;
    l_cSmallSum.m_dResidentKb = std::max(l_cSmallSum.m_dResidentKb, l_cSmall.m_dResidentKb);
    l_cLargeSum.m_dResidentKb = std::max(l_cLargeSum.m_dResidentKb, l_cLarge.m_dResidentKb);
    l_cSmallSum.m_dPeakKb = std::max(l_cSmallSum.m_dPeakKb, l_cSmall.m_dPeakKb);
    l_cLargeSum.m_dPeakKb = std::max(l_cLargeSum.m_dPeakKb, l_cLarge.m_dPeakKb);
    l_nRows = l_cLarge.m_nRows;
  }
  std::sort(l_vdRatios.begin(), l_vdRatios.end());
  std::sort(l_vdAsked.begin(), l_vdAsked.end());
  p_state.counters["asked_ratio_median"] = l_vdAsked[l_vdAsked.size() / 2];
  p_state.counters["asked_ratio_min"] = l_vdAsked.front();
  p_state.counters["asked_ratio_max"] = l_vdAsked.back();
  const double l_dRounds = double(l_vdRatios.size());
  p_state.counters["shown_ratio_median"] = l_vdRatios[l_vdRatios.size() / 2];
  p_state.counters["shown_ratio_min"] = l_vdRatios.front();
  p_state.counters["shown_ratio_max"] = l_vdRatios.back();
  p_state.counters["asked_10_ms"] = 1e3 * l_cSmallSum.m_dAsked / l_dRounds;
  p_state.counters["asked_1e6_ms"] = 1e3 * l_cLargeSum.m_dAsked / l_dRounds;
  p_state.counters["shown_10_ms"] = 1e3 * l_cSmallSum.m_dSeconds / l_dRounds;
  p_state.counters["shown_1e6_ms"] = 1e3 * l_cLargeSum.m_dSeconds / l_dRounds;
  p_state.counters["added_rss_10_kB_max"] = l_cSmallSum.m_dResidentKb;
  p_state.counters["added_rss_1e6_kB_max"] = l_cLargeSum.m_dResidentKb;
  p_state.counters["added_peak_10_kB_max"] = l_cSmallSum.m_dPeakKb;
  p_state.counters["added_peak_1e6_kB_max"] = l_cLargeSum.m_dPeakKb;
  p_state.counters["rows_listed_1e6"] = double(l_nRows);
  p_state.counters["load"] = bench_nets::LoadAverage();
}

}  // namespace

BENCHMARK(BM_BindingDialogueOnAWholeSet)->Iterations(10)->Unit(benchmark::kSecond);

int main(int argc, char** argv) { return KR_BenchRunWithToolkit(argc, argv); }
