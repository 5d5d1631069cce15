// The reachability graph built by the interaction command "ANIMSTEP_FWD PN->RG: Create
// resulting state" while the token game steps forward through every marking of a net of three
// token cycles (about 500, 1,000 and 2,000 markings), each step a click on a transition as the
// user makes it. The counter "us_per_step" is the time of one step with everything it sets
// off: the game's step, the interaction event, and finding or creating the state and its
// edge. Run under xvfb-run; compare us_per_step at 2,000 states with that at 1,000.
#include <benchmark/benchmark.h>
#include <wx/filename.h>
#include <wx/timer.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchProgram.h"
#include "kr_core/KR_Core.h"
#include "kr_core/KR_XmlWriter.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/animators/KR_DS_PedAnimation.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/interaction/KR_IA_Manager.h"
#include "kr_gui/korvel.h"
#include "kr_gui/mdi/KR_GM_DocTemplate.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"

namespace {

// Writes two temporary files, a net of three independent token rings and an empty graph for its
// states, opens both as documents and links them through the interaction manager. The token game
// then walks the rings like an odometer, each move going through StepOn, which clicks and drives
// the game's timer by hand. The order matters: connect, activate the command, make the net the
// current document, switch the animation on, and only then fetch the game from the core. Helpers
// report failure by a null pointer, an empty path or false, which the benchmark turns into a skip.
KR_DS_Netclass* Netclass(const wxString& p_sName) {
  KR_GM_DocTemplate* l_pcTemplate = wxGetApp().GetDocmanager()->GetTemplate(p_sName);
  return l_pcTemplate ? l_pcTemplate->GetNetclass() : nullptr;
}

// The cycle lengths whose product is about the number of states asked for.
std::vector<int> Cycles(long p_nStates) {
  // Each ring holds one token at one of its places, independently of the others, so the number of
  // markings is the product of the lengths. The limits 600 and 1200 lie between the registered
  // arguments 500, 1000 and 2000.
  if (p_nStates <= 600) return {8, 8, 8};      // 512
  if (p_nStates <= 1200) return {10, 10, 10};  // 1,000
  return {8, 16, 16};                          // 2,048
}

// Three cycles q_k_0 -> t_k_0 -> q_k_1 -> ... -> q_k_0, one token each; the file written.
std::string WriteNet(const std::vector<int>& p_vCycles) {
  KR_DS_Graph l_cGraph(Netclass(wxT("Petri Net")));
  double l_nY = 40;
  for (size_t l_nCycle = 0; l_nCycle < p_vCycles.size(); ++l_nCycle, l_nY += 160) {
    std::vector<KR_Graphic*> l_vPlaces, l_vTransitions;
    for (int l_n = 0; l_n < p_vCycles[l_nCycle]; ++l_n) {
      KR_DS_Node* l_pcPlace = l_cGraph.GetNodeclass(wxT("Place"))->NewElement(1);
      l_pcPlace->GetAttribute(wxT("Name"))->SetValueString(wxString::Format(wxT("q%zu_%d"), l_nCycle, l_n), false);
      // Only place 0 of each ring starts with a token, which matches the odometer in the benchmark
      // starting with all its digits at 0.
      l_pcPlace->GetAttribute(wxT("Marking"))->SetValueString(l_n == 0 ? wxT("1") : wxT("0"), false);
      // Place 2 of the second ring lands at x = 40 + 200 = 240, y = 200; its transition sits 50 to
      // the right and 60 below.
      l_pcPlace->GetGraphics()->front()->SetPosXY(40.0 + 100 * l_n, l_nY);
      KR_DS_Node* l_pcTransition = l_cGraph.GetNodeclass(wxT("Transition"))->NewElement(1);
      l_pcTransition->GetAttribute(wxT("Name"))->SetValueString(wxString::Format(wxT("t%zu_%d"), l_nCycle, l_n), false);
      l_pcTransition->GetGraphics()->front()->SetPosXY(90.0 + 100 * l_n, l_nY + 60);
      l_vPlaces.push_back(l_pcPlace->GetGraphics()->front());
      l_vTransitions.push_back(l_pcTransition->GetGraphics()->front());
    }
    // The arcs need a loop of their own, since a transition leads to the next place, which does
    // not exist yet while the nodes are being made.
    KR_DS_Edgeclass* l_pcArcs = l_cGraph.GetEdgeclass(wxT("Edge"));
    for (size_t l_n = 0; l_n < l_vPlaces.size(); ++l_n) {
      l_pcArcs->NewElement(1, nullptr, nullptr)->SetNodes(l_vPlaces[l_n], l_vTransitions[l_n], nullptr);
      // The remainder closes the ring: in a ring of 8, transition 7 leads to place (7 + 1) % 8 =
      // 0.
      l_pcArcs->NewElement(1, nullptr, nullptr)
          ->SetNodes(l_vTransitions[l_n], l_vPlaces[(l_n + 1) % l_vPlaces.size()], nullptr);
    }
  }
  const std::string l_sFile = (wxFileName::CreateTempFileName(wxT("korvel-bench-ia")) + wxT(".pn")).utf8_string();
  KR_XmlWriter l_cWriter;
  return l_cWriter.Write(&l_cGraph, wxString::FromUTF8(l_sFile), false) ? l_sFile : std::string();
}

std::string WriteEmptyStates() {
  KR_DS_Graph l_cGraph(Netclass(wxT("Reachability Graph")));
  const std::string l_sFile =
      (wxFileName::CreateTempFileName(wxT("korvel-bench-ia")) + wxT(".krrgraph")).utf8_string();
  KR_XmlWriter l_cWriter;
  return l_cWriter.Write(&l_cGraph, wxString::FromUTF8(l_sFile), false) ? l_sFile : std::string();
}

KR_MDI_Doc* Open(const std::string& p_sFile) {
  return dynamic_cast<KR_MDI_Doc*>(
      wxGetApp().GetDocmanager()->CreateDocument(wxString::FromUTF8(p_sFile), wxDOC_SILENT));
}

void Close(KR_MDI_Doc* p_pcDoc) {
  if (!p_pcDoc) return;
  // With the modified flag cleared there are no changes to ask about. In wxWidgets a document goes
  // with its last view, so p_pcDoc must not be used after DeleteAllViews; the idle pass then
  // destroys objects queued for deletion.
  p_pcDoc->Modify(false);
  p_pcDoc->DeleteAllViews();
  wxTheApp->ProcessIdle();
}

KR_DS_Node* Transition(KR_DS_Graph* p_pcGraph, size_t p_nCycle, int p_nIndex) {
  // The format must stay the same as the one in WriteNet. The search runs inside the timed walk,
  // but its length depends on the number of transitions (40 in the largest net), not on the
  // states.
  const wxString l_sName = wxString::Format(wxT("t%zu_%d"), p_nCycle, p_nIndex);
  for (KR_DS_Node* l_pcNode : *p_pcGraph->GetNodeclass(wxT("Transition"))->GetElements())
    if (l_pcNode->GetAttribute(wxT("Name"))->GetValueString() == l_sName) return l_pcNode;
  return nullptr;
}

bool StepOn(KR_DS_PedAnimation* p_pcGame, KR_DS_Node* p_pcTransition) {
  if (!p_pcTransition || !p_pcGame->OnLeftClick(p_pcTransition)) return false;
  wxTimerEvent l_cTick;
  // No event loop runs here, so the ticks are delivered by hand and without waiting. The limit of
  // 10,000 ticks keeps a game that does not finish from hanging the run; such a step counts as
  // failed.
  for (int l_n = 0; l_n < 10000 && p_pcGame->IsTimerRunning(); ++l_n) p_pcGame->OnTimer(l_cTick);
  return !p_pcGame->IsTimerRunning();
}

void BM_BuildReachabilityGraph(benchmark::State& p_state) {
  const std::vector<int> l_vCycles = Cycles(p_state.range(0));
  const std::string l_sNet = WriteNet(l_vCycles), l_sStates = WriteEmptyStates();
  if (l_sNet.empty() || l_sStates.empty()) return p_state.SkipWithError("the nets could not be written");
  long l_nSteps = 0;
  size_t l_nStates = 0;
  double l_nSeconds = 0;
  for (auto _ : p_state) {
    KR_MDI_Doc* l_pcNet = Open(l_sNet);
    KR_MDI_Doc* l_pcStates = Open(l_sStates);
    KR_IA_Manager* l_pcManager = wxGetApp().GetIAManager();
    // The chain stops at the first failure, so each call can rely on those before it having
    // succeeded.
    if (!l_pcNet || !l_pcStates || !l_pcManager ||
        !l_pcManager->ConnectNet(l_pcNet->GetFilename(), l_pcStates->GetFilename()) ||
        !l_pcManager->ActivateCommand(l_pcNet->GetFilename(), l_pcStates->GetFilename(),
                                      wxT("ANIMSTEP_FWD PN->RG: Create resulting state")) ||
        !KR_Core::Instance()->ManageDocChange(l_pcNet) || !l_pcNet->GetGraph()->OnToggleAnim(true)) {
      p_state.SkipWithError("the interaction could not be set up");
      break;
    }
    auto* l_pcGame = dynamic_cast<KR_DS_PedAnimation*>(KR_Core::Instance()->GetCurrentAnimation());
    KR_DS_Graph* l_pcGraph = l_pcNet->GetGraph();
    // An odometer over the three cycles: the first moves every step; a cycle that comes round
    // moves the next one on.
    std::vector<int> l_vAt(l_vCycles.size(), 0);
    bool l_bOk = l_pcGame != nullptr;
    l_nSteps = 0;
    const auto l_cStart = std::chrono::steady_clock::now();
    // After a ring moves, the walk returns to ring 0 unless that ring came back to 0, in which
    // case the next ring moves. Lengths 8, 8, 8 give 512 + 64 + 8 = 584 steps for 512 markings:
    // step 8, for example, returns to the starting marking, and step 9 moves the second ring. The
    // loop ends when the last ring has come round.
    for (size_t l_nDigit = 0; l_bOk && l_nDigit < l_vCycles.size();) {
      l_bOk = StepOn(l_pcGame, Transition(l_pcGraph, l_nDigit, l_vAt[l_nDigit]));
      ++l_nSteps;
      l_vAt[l_nDigit] = (l_vAt[l_nDigit] + 1) % l_vCycles[l_nDigit];
      l_nDigit = l_vAt[l_nDigit] == 0 ? l_nDigit + 1 : 0;
    }
    l_nSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - l_cStart).count();
    p_state.SetIterationTime(l_nSeconds);
    // The nodes must be counted before Close, while the states document still exists.
    l_nStates = l_pcStates->GetGraph()->GetNodeclass(wxT("Node"))->GetElements()->size();
    l_pcGraph->OnToggleAnim(false);
    KR_Core::Instance()->ManageDocChange(nullptr);
    Close(l_pcStates);
    Close(l_pcNet);
    if (!l_bOk) {
      p_state.SkipWithError("a step failed");
      break;
    }
  }
  p_state.counters["states"] = double(l_nStates);
  p_state.counters["steps"] = double(l_nSteps);
  // The guard gives 0 when the setup failed before any step. Otherwise a walk of 0.584 s over 584
  // steps gives 1,000 microseconds.
  p_state.counters["us_per_step"] = l_nSteps ? 1e6 * l_nSeconds / double(l_nSteps) : 0.0;
  std::remove(l_sNet.c_str());
  std::remove(l_sStates.c_str());
}

// Manual time makes the reported time that of the walk alone, without opening and closing the
// documents. One iteration is one complete walk, starting from an empty states graph.
BENCHMARK(BM_BuildReachabilityGraph)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return KR_BenchRunInProgram(argc, argv); }
