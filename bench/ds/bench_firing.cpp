// Firing cycles of the place/transition token game without a canvas, on a random net of
// 10,000 places and 10,000 transitions, against a bare loop that tests enabling and fires
// through the same marking and weight attributes, reading their cached values as the game
// does (through the virtual GetValue the bare loop takes about a third longer). Each
// transition has one or two input arcs and as many output arcs, all of weight 1, so the net
// keeps its tokens and never dies.
// The figure to compare is ns_per_firing of each pair (Maximum: every enabled transition
// after conflicts; Single: one random enabled transition a step). The token game's second
// argument is 1 for its flat steps, 0 for steps through the animators, as with a window that
// shows the net.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/log.h>
#include <wx/timer.h>

#include <cstdio>
#include <memory>
#include <random>
#include <vector>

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
#include "kr_ds/extensions/KR_DS_PedAnimation.h"
#include "kr_ds/netclasses/KR_DS_SimplePed.h"

namespace {

const int g_nSize = 10000;

struct Arc {
  KR_DS_MarkingAttribute* m_pcPlace;
  KR_DS_MultiplicityAttribute* m_pcWeight;
};

struct BareTransition {
  std::vector<Arc> m_vInputs;
  std::vector<Arc> m_vOutputs;
};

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
    auto l_fArc = [&](KR_DS_Node* p_pcFrom, KR_DS_Node* p_pcTo, KR_DS_Node* p_pcPlace) {
      KR_DS_Edge* l_pcArc = l_pcArcs->NewElement(1, nullptr, nullptr);
      l_pcArc->SetNodes(p_pcFrom, p_pcTo);
      l_pcArc->GetAttribute(wxT("Multiplicity"))->SetValueString(wxT("1"), true);
      return Arc{dynamic_cast<KR_DS_MarkingAttribute*>(p_pcPlace->GetAttribute(wxT("Marking"))),
                 dynamic_cast<KR_DS_MultiplicityAttribute*>(
                     l_pcArc->GetAttribute(wxT("Multiplicity")))};
    };
    // Transition i takes from place i, so every place has a way out and no place soaks up the
    // tokens; second arcs and the outputs go to random places.
    for (int l_n = 0; l_n < g_nSize; ++l_n) {
      KR_DS_Node* l_pcTransition = l_pcTransitions->NewElement(1);
      BareTransition l_cBare;
      const int l_nArcs = 1 + static_cast<int>(l_cRandom() % 2);
      for (int l_nArc = 0; l_nArc < l_nArcs; ++l_nArc) {
        KR_DS_Node* l_pcIn = l_vPlaces[l_nArc == 0 ? l_n : l_cRandom() % g_nSize];
        KR_DS_Node* l_pcOut = l_vPlaces[l_cRandom() % g_nSize];
        l_cBare.m_vInputs.push_back(l_fArc(l_pcIn, l_pcTransition, l_pcIn));
        l_cBare.m_vOutputs.push_back(l_fArc(l_pcTransition, l_pcOut, l_pcOut));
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

bool Enabled(const BareTransition& p_rcTransition) {
  // Arcs from one place are summed, as the game does.
  for (size_t l_n = 0; l_n < p_rcTransition.m_vInputs.size(); ++l_n) {
    const Arc& l_rcArc = p_rcTransition.m_vInputs[l_n];
    long l_nNeed = 0;
    for (const Arc& l_rcOther : p_rcTransition.m_vInputs)
      if (l_rcOther.m_pcPlace == l_rcArc.m_pcPlace) l_nNeed += l_rcOther.m_pcWeight->GetCachedValue();
    if (l_rcArc.m_pcPlace->GetCachedValue() < l_nNeed) return false;
  }
  return true;
}

void Fire(const BareTransition& p_rcTransition) {
  for (const Arc& l_rcArc : p_rcTransition.m_vInputs)
    l_rcArc.m_pcPlace->SetValue(l_rcArc.m_pcPlace->GetCachedValue() - l_rcArc.m_pcWeight->GetCachedValue());
  for (const Arc& l_rcArc : p_rcTransition.m_vOutputs)
    l_rcArc.m_pcPlace->SetValue(l_rcArc.m_pcPlace->GetCachedValue() + l_rcArc.m_pcWeight->GetCachedValue());
}

// Firings per iteration, and the time of one firing.
void Report(benchmark::State& p_state, int64_t p_nFirings) {
  p_state.counters["firings"] =
      benchmark::Counter(static_cast<double>(p_nFirings), benchmark::Counter::kAvgIterations);
  p_state.counters["ns_per_firing"] = benchmark::Counter(
      static_cast<double>(p_nFirings) * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The bare loop: Maximum fires every transition still enabled in one sweep; Single tests all
// and fires one random enabled one.
void BM_BareLoop(benchmark::State& p_state) {
  RandomNet& l_rcNet = Net();
  l_rcNet.Restore();
  const bool l_bSingle = p_state.range(0) == KR_ANIM_STEP_SINGLE;
  std::mt19937 l_cRandom(7);
  int64_t l_nFirings = 0;
  std::vector<const BareTransition*> l_vEnabled;
  for (auto _ : p_state) {
    p_state.PauseTiming();
    l_rcNet.Restore();
    p_state.ResumeTiming();
    if (l_bSingle) {
      l_vEnabled.clear();
      for (const BareTransition& l_rcTransition : l_rcNet.m_vTransitions)
        if (Enabled(l_rcTransition)) l_vEnabled.push_back(&l_rcTransition);
      if (!l_vEnabled.empty()) {
        Fire(*l_vEnabled[l_cRandom() % l_vEnabled.size()]);
        ++l_nFirings;
      }
    } else {
      for (const BareTransition& l_rcTransition : l_rcNet.m_vTransitions) {
        if (!Enabled(l_rcTransition)) continue;
        Fire(l_rcTransition);
        ++l_nFirings;
      }
    }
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
  // The shortest step the options allow: four ticks.
  *l_pcGame->GetRefreshText() = wxT("1");
  *l_pcGame->GetDurationText() = wxT("4");
  l_pcGame->OnDialogOk();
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

}  // namespace

BENCHMARK(BM_BareLoop)->Arg(KR_ANIM_STEP_MAXIMUM)->Arg(KR_ANIM_STEP_SINGLE)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TokenGame)
    ->Args({KR_ANIM_STEP_MAXIMUM, 1})
    ->Args({KR_ANIM_STEP_SINGLE, 1})
    ->Args({KR_ANIM_STEP_MAXIMUM, 0})
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return KR_BenchRunWithToolkit(argc, argv); }
