// 1,000 runs of a birth-death net (birth at rate 10, death at rate 1 per token, to t = 100)
// through the stochastic simulation dialog: its start button, its worker thread with one event
// per run that the dialog handles before the worker goes on, and the final event with the
// averaged results; next to the same runs by the simulator library alone (RunAllRuns on one
// thread). Run under xvfb-run.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/textctrl.h>

#include <wx/evtloop.h>

#include "BenchToolkit.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/ext_SPN/KR_DS_SimulatorThread.h"
#include "kr_ds/netclasses/KR_DS_EventSPN.h"
#include "kr_ds/simulation/KR_DS_StNetLoader.h"
#include "kr_gui/dialogs/simulation/KR_DLG_StSimulationResults.h"
#include "krsim/Gillespie.h"
#include "krsim/Options.h"

namespace {

void SetFunction(KR_DS_Node* p_pcNode, const wxString& p_sFunction) {
  auto* l_pcList = dynamic_cast<KR_DS_ColListAttribute*>(p_pcNode->GetAttribute(wxT("FunctionList")));
  l_pcList->SetCell(l_pcList->GetActiveList(), 1, p_sFunction);
}

KR_DS_Node* NewNode(KR_DS_Graph& p_rGraph, const wxString& p_sClass, const wxString& p_sName) {
  KR_DS_Node* l_pcNode = p_rGraph.GetNodeclass(p_sClass)->NewElement(1);
  l_pcNode->GetAttribute(wxT("Name"))->SetValueString(p_sName, false);
  return l_pcNode;
}

void BirthDeath(KR_DS_Graph& p_rGraph) {
  KR_DS_Node* l_pcP = NewNode(p_rGraph, wxT("Place"), wxT("P"));
  KR_DS_Node* l_pcBirth = NewNode(p_rGraph, wxT("Transition"), wxT("Birth"));
  KR_DS_Node* l_pcDeath = NewNode(p_rGraph, wxT("Transition"), wxT("Death"));
  SetFunction(l_pcBirth, wxT("MassAction(10)"));
  SetFunction(l_pcDeath, wxT("MassAction(1)"));
  KR_DS_Edgeclass* l_pcEdges = p_rGraph.GetEdgeclass(wxT("Edge"));
  l_pcEdges->NewElement(1, nullptr, nullptr)->SetNodes(l_pcBirth, l_pcP);
  l_pcEdges->NewElement(1, nullptr, nullptr)->SetNodes(l_pcP, l_pcDeath);
}

void SetRunOptions(krsim::Simulator* p_pcSimulator, long p_nRuns = 1000) {
  krsim::SimulatorOptions* l_pcOptions = p_pcSimulator->GetSimulatorOptions();
  l_pcOptions->GetOption(wxT("RunCount"))->SetValue(wxString::Format(wxT("%ld"), p_nRuns));
  l_pcOptions->GetOption(wxT("ThreadCount"))->SetValue(wxT("1"));
  l_pcOptions->GetOption(wxT("Seed"))->SetValue(wxT("20261217"));
}

class BenchDialog : public KR_DLG_StSimulationResults {
 public:
  explicit BenchDialog(KR_DS_Graph* p_pcGraph) : KR_DLG_StSimulationResults(nullptr, p_pcGraph) {
    m_pcIntervalStartTextCtrl->SetValue(wxT("0"));
    m_pcIntervalEndTextCtrl->SetValue(wxT("100"));
    m_pcIntervalSplittingTextCtrl->SetValue(wxT("100"));
  }
};

void BM_DialogRuns(benchmark::State& state) {
  KR_DS_EventSPN l_cNetclass;
  KR_DS_Graph l_cGraph(&l_cNetclass);
  BirthDeath(l_cGraph);
  auto* l_pcDialog = new BenchDialog(&l_cGraph);
  l_pcDialog->LoadNetInformation();
  l_pcDialog->InitializeViews();
  l_pcDialog->LoadSets();
  SetRunOptions(l_pcDialog->GetSimulator(), long(state.range(0)));
  // The toolkit's own event loop hands the dialog its run events, as in the program; it ends
  // once the dialog has handled the final one.
  wxGUIEventLoop l_cLoop;
  l_pcDialog->Bind(
      krEVT_THREAD,
      [&l_cLoop, l_pcDialog](KR_DS_ThreadEvent& p_cEvent) {
        p_cEvent.Skip();
        if (p_cEvent.GetCode() == 0) l_pcDialog->CallAfter([&l_cLoop] { l_cLoop.Exit(); });
      },
      KR_SIMULATION_THREAD_EVENT);
  for (auto _ : state) {
    wxCommandEvent l_cPress(wxEVT_BUTTON, KR_ID_BUTTON_START_SIMULATION);
    l_pcDialog->ProcessWindowEvent(l_cPress);
    if (!l_pcDialog->IsRunActive()) {
      state.SkipWithError("the dialog did not start");
      break;
    }
    l_cLoop.Run();
  }
  state.counters["runs"] = double(l_pcDialog->GetSimulator()->GetFinishedRunCount());
  state.counters["mean_at_end"] = l_pcDialog->GetResultMatrix().empty() ? 0 : l_pcDialog->GetResultMatrix().back()[0];
  // The dialog goes before the graph it reads in its destructor.
  l_pcDialog->Destroy();
  wxTheApp->ProcessIdle();
}
// With one run: what a start costs besides the runs (loading, initialising, the thread, the end).
BENCHMARK(BM_DialogRuns)->Arg(1000)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// The library alone on the same net and interval: all runs in one call (the reference) or one
// call per run, as the dialog's worker makes them (where the dialog's time goes).
void LibraryRuns(benchmark::State& state, bool p_bOneCallPerRun) {
  KR_DS_EventSPN l_cNetclass;
  KR_DS_Graph l_cGraph(&l_cNetclass);
  BirthDeath(l_cGraph);
  krsim::Gillespie l_cSimulator;
  KR_DS_StNetLoader l_cLoader(&l_cGraph, &l_cSimulator);
  l_cLoader.LoadPlaces();
  l_cLoader.LoadTransitions();
  l_cLoader.LoadConnections();
  SetRunOptions(&l_cSimulator);
  l_cSimulator.m_dOutputStart = 0;
  l_cSimulator.m_dOutputEnd = 100;
  l_cSimulator.m_dOutputStep = 1;
  for (auto _ : state) {
    if (!l_cSimulator.Initialise(true)) {
      state.SkipWithError("the net does not initialise");
      break;
    }
    l_cSimulator.SetSimulationRunning(true);
    if (p_bOneCallPerRun)
      for (int l_n = 0; l_n < 1000; ++l_n) l_cSimulator.SimulateSingleRun();
    else
      l_cSimulator.RunAllRuns();
    l_cSimulator.SetSimulationRunning(false);
  }
  state.counters["runs"] = double(l_cSimulator.GetFinishedRunCount());
}
void BM_LibraryRunAllRuns(benchmark::State& state) { LibraryRuns(state, false); }
void BM_LibrarySingleRuns(benchmark::State& state) { LibraryRuns(state, true); }
BENCHMARK(BM_LibraryRunAllRuns)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_LibrarySingleRuns)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return KR_BenchRunWithToolkit(argc, argv); }
