// Firing cycles of the place/transition token game without a canvas, on a random net of
// 10,000 places and 10,000 transitions, against a bare loop that does the work of the same step
// through the same marking and weight attributes, reading their cached values every step (the
// game keeps the weights' values while no weight changes):
// for Maximum a snapshot of the enabled transitions, the per-place sums and random draws among
// the transitions competing for too few tokens, then taking before giving; for Single a test of
// all and one random firing. BM_RawArrays runs the Maximum step over plain arrays: a lower
// bound, reported but not a target. Each
// transition has one or two input arcs and as many output arcs, all of weight 1, so the net
// keeps its tokens and never dies.
// The figure to compare is ns_per_firing of each pair (Maximum: every enabled transition
// after conflicts; Single: one random enabled transition a step). The token game's second
// argument is 1 for its flat steps, 0 for steps through the animators' protocol of
// registering with the places (what every step cost before a window's steps took the flat
// way). BM_OnScreenAgainstBareLoop gives the ratios, the game interleaved with the bare loop.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/timer.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "BenchBareLoop.h"
#include "BenchToolkit.h"
#include "kr_core/KR_Core.h"
#include "kr_core/MTRand.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_MarkingAttribute.h"
#include "kr_ds/attributes/KR_DS_MultiplicityAttribute.h"
#include "kr_ds/animators/KR_DS_PedAnimation.h"
#include "kr_ds/netclasses/KR_DS_SimplePed.h"
#include "ogl/ogl.h"

namespace {

const int g_nSize = 10000;

using kr_bench::Arc;
using kr_bench::BareTransition;

// The random net, built once.
struct RandomNet {
  KR_DS_SimplePed m_cNetclass;
  std::unique_ptr<KR_DS_Graph> m_pcGraph;
  std::vector<BareTransition> m_vTransitions;
  std::vector<long> m_vInitial;
  std::vector<KR_DS_MarkingAttribute*> m_vMarkings;

  RandomNet() : m_pcGraph(std::make_unique<KR_DS_Graph>(&m_cNetclass)) {
    std::mt19937 l_cRandom(42);
    KR_DS_Nodeclass* l_pcPlaces = m_pcGraph->GetNodeclass(wxT("Place"));
    KR_DS_Nodeclass* l_pcTransitions = m_pcGraph->GetNodeclass(wxT("Transition"));
    KR_DS_Edgeclass* l_pcArcs = m_pcGraph->GetEdgeclass(wxT("Edge"));
    std::vector<KR_DS_Node*> l_vPlaces;
    for (int l_n = 0; l_n < g_nSize; ++l_n) {
      KR_DS_Node* l_pcPlace = l_pcPlaces->NewElement(1);
      const long l_nMarking = static_cast<long>(l_cRandom() % 3);
      l_pcPlace->GetAttribute(wxT("Marking"))->SetValueString(wxString::Format(wxT("%ld"), l_nMarking), true);
      l_vPlaces.push_back(l_pcPlace);
      m_vInitial.push_back(l_nMarking);
      m_vMarkings.push_back(
          dynamic_cast<KR_DS_MarkingAttribute*>(l_pcPlace->GetAttribute(wxT("Marking"))));
    }
    auto l_fArc = [&](KR_DS_Node* p_pcFrom, KR_DS_Node* p_pcTo, uint32_t p_nPlace) {
      KR_DS_Node* p_pcPlace = l_vPlaces[p_nPlace];
      KR_DS_Edge* l_pcArc = l_pcArcs->NewElement(1, nullptr, nullptr);
      l_pcArc->SetNodes(p_pcFrom, p_pcTo);
      l_pcArc->GetAttribute(wxT("Multiplicity"))->SetValueString(wxT("1"), true);
      return Arc{dynamic_cast<KR_DS_MarkingAttribute*>(p_pcPlace->GetAttribute(wxT("Marking"))),
                 dynamic_cast<KR_DS_MultiplicityAttribute*>(
                     l_pcArc->GetAttribute(wxT("Multiplicity"))),
                 p_nPlace};
    };
    // Transition i takes from place i, so every place has a way out and no place soaks up the
    // tokens; second arcs and the outputs go to random places.
    for (int l_n = 0; l_n < g_nSize; ++l_n) {
      KR_DS_Node* l_pcTransition = l_pcTransitions->NewElement(1);
      BareTransition l_cBare;
      const int l_nArcs = 1 + static_cast<int>(l_cRandom() % 2);
      for (int l_nArc = 0; l_nArc < l_nArcs; ++l_nArc) {
        const uint32_t l_nIn = l_nArc == 0 ? uint32_t(l_n) : uint32_t(l_cRandom() % g_nSize);
        const uint32_t l_nOut = uint32_t(l_cRandom() % g_nSize);
        l_cBare.m_vInputs.push_back(l_fArc(l_vPlaces[l_nIn], l_pcTransition, l_nIn));
        l_cBare.m_vOutputs.push_back(l_fArc(l_pcTransition, l_vPlaces[l_nOut], l_nOut));
      }
      m_vTransitions.push_back(l_cBare);
    }
    // Make every attribute evaluate once, so neither side pays for parsing.
    for (auto& l_rcTransition : m_vTransitions)
      for (Arc& l_rcArc : l_rcTransition.m_vInputs) l_rcArc.m_pcWeight->GetValue(true);
    for (auto& l_rcTransition : m_vTransitions)
      for (Arc& l_rcArc : l_rcTransition.m_vOutputs) l_rcArc.m_pcWeight->GetValue(true);
    for (KR_DS_MarkingAttribute* l_pcMarking : m_vMarkings) l_pcMarking->GetValue(true);
  }

  void Restore() {
    for (size_t l_n = 0; l_n < m_vMarkings.size(); ++l_n) m_vMarkings[l_n]->SetValue(m_vInitial[l_n]);
  }
};

RandomNet& Net() {
  static RandomNet s_cNet;
  return s_cNet;
}

// Firings per iteration, and the time of one firing.
void Report(benchmark::State& p_state, int64_t p_nFirings) {
  p_state.counters["firings"] =
      benchmark::Counter(static_cast<double>(p_nFirings), benchmark::Counter::kAvgIterations);
  p_state.counters["ns_per_firing"] = benchmark::Counter(
      static_cast<double>(p_nFirings) * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

using kr_bench::MaximumStep;

// The same step over plain arrays indexed by place: the cost of the algorithm alone.
struct ArrayStore {
  std::vector<int64_t> m_vMarking, m_vDemand, m_vWorking;
  std::vector<std::vector<std::pair<uint32_t, int64_t>>> m_vInputs, m_vOutputs;

  explicit ArrayStore(RandomNet& p_rcNet) {
    m_vDemand.assign(p_rcNet.m_vMarkings.size(), 0);
    m_vWorking.assign(p_rcNet.m_vMarkings.size(), 0);
    for (const BareTransition& l_rcTransition : p_rcNet.m_vTransitions) {
      m_vInputs.emplace_back();
      m_vOutputs.emplace_back();
      for (const Arc& l_rcArc : l_rcTransition.m_vInputs)
        m_vInputs.back().emplace_back(l_rcArc.m_nPlace, l_rcArc.m_pcWeight->GetCachedValue());
      for (const Arc& l_rcArc : l_rcTransition.m_vOutputs)
        m_vOutputs.back().emplace_back(l_rcArc.m_nPlace, l_rcArc.m_pcWeight->GetCachedValue());
    }
    Restore(p_rcNet);
  }
  void Restore(const RandomNet& p_rcNet) {
    m_vMarking.assign(p_rcNet.m_vInitial.begin(), p_rcNet.m_vInitial.end());
  }
};

// Runs the same algorithm over the arrays, transition by index.
int64_t ArrayMaximumStep(ArrayStore& p_rcStore, std::mt19937& p_rcRandom,
                         std::vector<uint32_t>& p_rvEnabled, std::vector<uint32_t>& p_rvLeft,
                         std::vector<uint8_t>& p_rvFires) {
  auto& l_rvIn = p_rcStore.m_vInputs;
  auto& l_rvMarking = p_rcStore.m_vMarking;
  auto& l_rvDemand = p_rcStore.m_vDemand;
  auto& l_rvWorking = p_rcStore.m_vWorking;
  auto l_fNeed = [&](uint32_t p_nTransition, uint32_t p_nPlace) {
    int64_t l_nNeed = 0;
    for (const auto& l_rcOther : l_rvIn[p_nTransition])
      if (l_rcOther.first == p_nPlace) l_nNeed += l_rcOther.second;
    return l_nNeed;
  };
  p_rvEnabled.clear();
  for (uint32_t l_n = 0; l_n < l_rvIn.size(); ++l_n) {
    bool l_bEnabled = true;
    for (const auto& l_rcArc : l_rvIn[l_n])
      l_bEnabled = l_bEnabled && l_rvMarking[l_rcArc.first] >= l_fNeed(l_n, l_rcArc.first);
    if (l_bEnabled) p_rvEnabled.push_back(l_n);
  }
  for (uint32_t l_n : p_rvEnabled)
    for (const auto& l_rcArc : l_rvIn[l_n]) l_rvDemand[l_rcArc.first] = 0;
  for (uint32_t l_n : p_rvEnabled)
    for (const auto& l_rcArc : l_rvIn[l_n]) l_rvDemand[l_rcArc.first] += l_rcArc.second;
  p_rvLeft.clear();
  for (uint32_t l_n : p_rvEnabled) {
    bool l_bCompetes = false;
    for (const auto& l_rcArc : l_rvIn[l_n]) {
      l_bCompetes = l_bCompetes || l_rvMarking[l_rcArc.first] < l_rvDemand[l_rcArc.first];
      l_rvWorking[l_rcArc.first] = l_rvMarking[l_rcArc.first];
    }
    p_rvFires[l_n] = !l_bCompetes;
    if (l_bCompetes) p_rvLeft.push_back(l_n);
  }
  while (!p_rvLeft.empty()) {
    const size_t l_nAt = p_rcRandom() % p_rvLeft.size();
    const uint32_t l_nWinner = p_rvLeft[l_nAt];
    p_rvLeft[l_nAt] = p_rvLeft.back();
    p_rvLeft.pop_back();
    bool l_bFires = true;
    for (const auto& l_rcArc : l_rvIn[l_nWinner])
      l_bFires = l_bFires && l_rvWorking[l_rcArc.first] >= l_fNeed(l_nWinner, l_rcArc.first);
    if (l_bFires)
      for (const auto& l_rcArc : l_rvIn[l_nWinner]) l_rvWorking[l_rcArc.first] -= l_rcArc.second;
    p_rvFires[l_nWinner] = l_bFires;
  }
  int64_t l_nFirings = 0;
  for (uint32_t l_n : p_rvEnabled)
    if (p_rvFires[l_n]) {
      for (const auto& l_rcArc : l_rvIn[l_n]) l_rvMarking[l_rcArc.first] -= l_rcArc.second;
      ++l_nFirings;
    }
  for (uint32_t l_n : p_rvEnabled)
    if (p_rvFires[l_n])
      for (const auto& l_rcArc : p_rcStore.m_vOutputs[l_n]) l_rvMarking[l_rcArc.first] += l_rcArc.second;
  return l_nFirings;
}

// The reference: Maximum makes the step above through the attributes; Single tests all and
// fires one random enabled transition.
void BM_BareLoop(benchmark::State& p_state) {
  RandomNet& l_rcNet = Net();
  l_rcNet.Restore();
  const bool l_bSingle = p_state.range(0) == KR_ANIM_STEP_SINGLE;
  std::mt19937 l_cRandom(7);
  int64_t l_nFirings = 0;
  std::vector<const BareTransition*> l_vEnabled;
  kr_bench::AttributeStore l_cStore(l_rcNet.m_vMarkings);
  std::vector<uint32_t> l_vSnapshot, l_vLeft;
  std::vector<uint8_t> l_vFires(l_rcNet.m_vTransitions.size(), 0);
  for (auto _ : p_state) {
    p_state.PauseTiming();
    l_rcNet.Restore();
    p_state.ResumeTiming();
    if (l_bSingle) {
      l_nFirings += kr_bench::SingleStep(l_rcNet.m_vTransitions, l_cRandom, l_vEnabled);
    } else {
      l_nFirings += MaximumStep(l_rcNet.m_vTransitions, l_cStore, l_cRandom, l_vSnapshot, l_vLeft,
                                l_vFires);
    }
  }
  Report(p_state, l_nFirings);
}

// The lower bound: the same Maximum step over raw arrays, nothing read through an attribute.
// Reported beside the others, not a target.
void BM_RawArrays(benchmark::State& p_state) {
  RandomNet& l_rcNet = Net();
  ArrayStore l_cStore(l_rcNet);
  std::mt19937 l_cRandom(7);
  int64_t l_nFirings = 0;
  std::vector<uint32_t> l_vSnapshot, l_vLeft;
  std::vector<uint8_t> l_vFires(l_rcNet.m_vTransitions.size(), 0);
  for (auto _ : p_state) {
    p_state.PauseTiming();
    l_cStore.Restore(l_rcNet);
    p_state.ResumeTiming();
    l_nFirings += ArrayMaximumStep(l_cStore, l_cRandom, l_vSnapshot, l_vLeft, l_vFires);
  }
  Report(p_state, l_nFirings);
}

// One step of the token game a benchmark iteration, through its timer handler. Both sides
// start every iteration from the same marking.
void BM_TokenGame(benchmark::State& p_state) {
  RandomNet& l_rcNet = Net();
  l_rcNet.Restore();
  KR_MTRand().seed(7u);
  std::unique_ptr<KR_DS_Animation> l_pcAnimation(
      KR_Core::Instance()->GetAnimation(l_rcNet.m_pcGraph.get()));
  auto* l_pcGame = dynamic_cast<KR_DS_PedAnimation*>(l_pcAnimation.get());
  if (!l_pcGame) {
    p_state.SkipWithError("no token game");
    return;
  }
  // The shortest step the options allow: four ticks (the timer's values only: there is no
  // options dialog whose boxes the game's own handler would read).
  *l_pcGame->GetRefreshText() = wxT("1");
  *l_pcGame->GetDurationText() = wxT("4");
  if (!l_pcGame->KR_DS_Animation::OnDialogOk()) return p_state.SkipWithError("timer values refused");
  l_pcGame->SetStepping(static_cast<KR_ANIM_STEP_T>(p_state.range(0)));
  l_pcGame->SetFlatSteps(p_state.range(1) != 0);
  wxTimerEvent l_cEvent;
  int64_t l_nFirings = 0;
  for (auto _ : p_state) {
    p_state.PauseTiming();
    l_rcNet.Restore();
    p_state.ResumeTiming();
    l_pcGame->SetSingleStep(true);
    l_pcGame->StartTimer();
    while (l_pcGame->IsTimerRunning()) l_pcGame->OnTimer(l_cEvent);
    l_nFirings += static_cast<int64_t>(l_pcGame->GetSteppedElements().size());
  }
  Report(p_state, l_nFirings);
}

// The token game's Maximum step against the bare loop's, the two alternating from the same
// marking: 1 with a window open that can show nets, so that every step goes as it does on
// screen (the firings' marks started on the arcs' canvases, each changed place shown); 0
// without a window (the flat steps); 2 without a window through the animators' protocol. The
// net's shapes are not on the window's canvas: what is measured is the game's own work, not
// the X server's drawing. A first step, which lays out the game's arrays, is not measured.
// ratio_* compare the time per firing of the two in each round.
void BM_OnScreenAgainstBareLoop(benchmark::State& p_state) {
  RandomNet& l_rcNet = Net();
  l_rcNet.Restore();
  const int l_nWay = static_cast<int>(p_state.range(0));
  wxFrame* l_pcFrame = nullptr;
  if (l_nWay == 1) {
    l_pcFrame = new wxFrame(nullptr, wxID_ANY, wxT("token game"));
    new wxShapeCanvas(l_pcFrame);
  }
  KR_MTRand().seed(7u);
  std::unique_ptr<KR_DS_Animation> l_pcAnimation(
      KR_Core::Instance()->GetAnimation(l_rcNet.m_pcGraph.get()));
  auto* l_pcGame = dynamic_cast<KR_DS_PedAnimation*>(l_pcAnimation.get());
  // The frame goes at once, as the event loop's idle time would delete it: a frame waiting to be
  // deleted still counts as a window that shows nets, and the cases run after this one in the
  // same process would step as on screen.
  auto l_fClose = [&]() {
    if (!l_pcFrame) return;
    l_pcFrame->Destroy();
    for (int l_n = 0; l_n < 10 && wxTheApp->ProcessIdle(); ++l_n) {
    }
  };
  if (!l_pcGame) {
    l_fClose();
    p_state.SkipWithError("no token game");
    return;
  }
  *l_pcGame->GetRefreshText() = wxT("1");
  *l_pcGame->GetDurationText() = wxT("4");
  if (!l_pcGame->KR_DS_Animation::OnDialogOk()) {
    l_fClose();
    return p_state.SkipWithError("timer values refused");
  }
  l_pcGame->SetStepping(KR_ANIM_STEP_MAXIMUM);
  l_pcGame->SetFlatSteps(l_nWay != 2);
  std::mt19937 l_cRandom(7);
  kr_bench::AttributeStore l_cStore(l_rcNet.m_vMarkings);
  std::vector<uint32_t> l_vSnapshot, l_vLeft;
  std::vector<uint8_t> l_vFires(l_rcNet.m_vTransitions.size(), 0);
  wxTimerEvent l_cEvent;
  auto l_fGameStep = [&]() {
    l_pcGame->SetSingleStep(true);
    l_pcGame->StartTimer();
    while (l_pcGame->IsTimerRunning()) l_pcGame->OnTimer(l_cEvent);
  };
  l_fGameStep();
  std::vector<double> l_vdRatios;
  int64_t l_nGameFirings = 0, l_nBareFirings = 0;
  for (auto _ : p_state) {
    p_state.PauseTiming();
    l_rcNet.Restore();
    auto l_cStart = std::chrono::steady_clock::now();
    l_fGameStep();
    const double l_dGame = std::chrono::duration<double>(std::chrono::steady_clock::now() - l_cStart).count();
    const auto l_nGame = static_cast<int64_t>(l_pcGame->GetSteppedElements().size());
    l_rcNet.Restore();
    l_cStart = std::chrono::steady_clock::now();
    const int64_t l_nBare = MaximumStep(l_rcNet.m_vTransitions, l_cStore, l_cRandom, l_vSnapshot, l_vLeft, l_vFires);
    const double l_dBare = std::chrono::duration<double>(std::chrono::steady_clock::now() - l_cStart).count();
    p_state.ResumeTiming();
    l_nGameFirings += l_nGame;
    l_nBareFirings += l_nBare;
    if (l_nGame > 0 && l_nBare > 0) l_vdRatios.push_back((l_dGame / double(l_nGame)) / (l_dBare / double(l_nBare)));
  }
  l_pcAnimation.reset();
  l_fClose();
  if (l_vdRatios.empty()) return p_state.SkipWithError("nothing fired");
  std::sort(l_vdRatios.begin(), l_vdRatios.end());
  p_state.counters["ratio_median"] = l_vdRatios[l_vdRatios.size() / 2];
  p_state.counters["ratio_min"] = l_vdRatios.front();
  p_state.counters["ratio_max"] = l_vdRatios.back();
  p_state.counters["game_firings"] =
      benchmark::Counter(static_cast<double>(l_nGameFirings), benchmark::Counter::kAvgIterations);
  p_state.counters["bare_firings"] =
      benchmark::Counter(static_cast<double>(l_nBareFirings), benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(BM_OnScreenAgainstBareLoop)->Arg(1)->Arg(0)->Arg(2)->Iterations(25)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareLoop)->Arg(KR_ANIM_STEP_MAXIMUM)->Arg(KR_ANIM_STEP_SINGLE)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawArrays)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TokenGame)
    ->Args({KR_ANIM_STEP_MAXIMUM, 1})
    ->Args({KR_ANIM_STEP_SINGLE, 1})
    ->Args({KR_ANIM_STEP_MAXIMUM, 0})
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return KR_BenchRunWithToolkit(argc, argv); }
