// Recording a token game's step sequence over many steps: the cost of a recorded step must not
// grow with the length of the file (each step appends its entry, nothing is rewritten). A ring
// of three places and transitions with one token fires one transition a step.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/timer.h>

#include <cstdio>
#include <memory>

#include "BenchToolkit.h"
#include "kr_core/KR_Core.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/animators/KR_DS_PedAnimation.h"
#include "kr_ds/netclasses/KR_DS_SimplePed.h"

namespace {

void BM_RecordSteps(benchmark::State& p_state) {
  KR_DS_SimplePed l_cNetclass;
  KR_DS_Graph l_cGraph(&l_cNetclass);
  KR_DS_Node* l_apcPlaces[3];
  for (int l_n = 0; l_n < 3; ++l_n) {
    l_apcPlaces[l_n] = l_cGraph.GetNodeclass(wxT("Place"))->NewElement(1);
    // Only the first place starts with a token, which keeps exactly one transition enabled at any
    // time.
    l_apcPlaces[l_n]->GetAttribute(wxT("Marking"))->SetValueString(l_n == 0 ? wxT("1") : wxT("0"), true);
  }
  for (int l_n = 0; l_n < 3; ++l_n) {
    KR_DS_Node* l_pcT = l_cGraph.GetNodeclass(wxT("Transition"))->NewElement(1);
    l_cGraph.GetEdgeclass(wxT("Edge"))->NewElement(1, nullptr, nullptr)->SetNodes(l_apcPlaces[l_n], l_pcT);
    // The modulo closes the ring: the third transition (index 2) leads to place (2 + 1) % 3 = 0,
    // so the token circulates and the game never runs dead, however many steps are asked for.
    l_cGraph.GetEdgeclass(wxT("Edge"))->NewElement(1, nullptr, nullptr)->SetNodes(l_pcT, l_apcPlaces[(l_n + 1) % 3]);
  }
  const int64_t l_nSteps = p_state.range(0);
  // CreateTempFileName also creates an empty file of this name, while the record goes to the name
  // with .tseq added; hence two files to remove at the end.
  const wxString l_sBase = wxFileName::CreateTempFileName(wxT("korvel-record"));
  for (auto _ : p_state) {
    std::unique_ptr<KR_DS_Animation> l_pcAnimation(KR_Core::Instance()->GetAnimation(&l_cGraph));
    auto* l_pcGame = dynamic_cast<KR_DS_PedAnimation*>(l_pcAnimation.get());
    *l_pcGame->GetRefreshText() = wxT("1");
    *l_pcGame->GetDurationText() = wxT("4");
    l_pcGame->OnDialogOk();
    KR_DS_ExportRequest l_cRequest;
    l_cRequest.m_sFile = l_sBase;
    l_cRequest.m_nKind = 1;
    l_cRequest.m_sStop = wxString::Format(wxT("%lld"), static_cast<long long>(l_nSteps));
    // Each iteration starts without the previous record, so the size read after the loop is that
    // of one recording.
    if (wxFileName::FileExists(l_sBase + wxT(".tseq"))) wxRemoveFile(l_sBase + wxT(".tseq"));
    if (!l_pcGame->ExportDetails(l_cRequest)) {
      p_state.SkipWithError("cannot record");
      // Leaving by break rather than return still reaches the removal of the temporary files.
      break;
    }
    wxTimerEvent l_cEvent;
    for (int64_t l_nStep = 0; l_nStep < l_nSteps; ++l_nStep) {
      // No event loop runs here: the timer handler is called by hand until the game stops its
      // timer, which ends one step. Single-step mode is set again before every start.
      l_pcGame->SetSingleStep(true);
      l_pcGame->StartTimer();
      while (l_pcGame->IsTimerRunning()) l_pcGame->OnTimer(l_cEvent);
    }
    l_pcGame->OnReset();
  }
  p_state.counters["bytes"] = static_cast<double>(wxFileName::GetSize(l_sBase + wxT(".tseq")).GetValue());
  // The rate is steps * 1e-9 * iterations / seconds, and kInvert turns it into nanoseconds per
  // step. For 1000 steps in one iteration of 2 ms: 1e-6 / 0.002 = 0.0005, inverted 2000 ns.
  p_state.counters["ns_per_step"] = benchmark::Counter(
      static_cast<double>(l_nSteps) * 1e-9,
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  p_state.SetComplexityN(l_nSteps);
  for (const wxString& l_sFile : {l_sBase + wxT(".tseq"), l_sBase})
    if (wxFileName::FileExists(l_sFile)) wxRemoveFile(l_sFile);
}

}  // namespace

// The three lengths, each ten times the one before, are fitted to a linear cost through
// SetComplexityN; a steady ns_per_step across them shows that a step's cost does not depend on the
// file's length.
BENCHMARK(BM_RecordSteps)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

int main(int argc, char** argv) { return KR_BenchRunWithToolkit(argc, argv); }
