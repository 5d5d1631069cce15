// The token game on screen: a net opened as a document in the program's window, its game
// switched on as the user switches it on, and the Maximum and Single steps played through the
// game's timer handler with the shortest step the options allow (four ticks), the canvas and
// the control window painted after every tick as the event loop paints them. Against the bare
// loop that makes the same step through the same attributes (bench/support/BenchBareLoop.h),
// the two alternating from the same marking, 25 rounds after a first unmeasured step; the
// figure is the ratio of the wall-clock time per firing, median [min..max]. The game's time
// holds the paints; the X server's share of the drawing runs in its own process.
//
// The nets: the place/transition examples, a generated grid of 1,000 nodes (two edges a node,
// places holding 0 to 4 tokens) and a stochastic example, whose game is a derived one. Each case
// runs in a process of its own: started without --case, the program runs itself once per case,
// one after the other. Run under xvfb-run (as scripts/bench does).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "BenchBareLoop.h"
#include "BenchProgram.h"
#include "GridNet.h"
#include "kr_core/KR_Core.h"
#include "kr_core/MTRand.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/animators/KR_DS_PedAnimation.h"
#include "kr_gui/KR_GUI_UserServices.h"
#include "kr_gui/dialogs/animation/KR_DLG_Animation.h"
#include "kr_gui/korvel.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"

extern char** environ;

namespace {

// The cases: a net (an example's file name, or "grid1000") and the stepping.
const char* const g_apchNets[] = {"producer_consumer.pn", "dining_philosophers.pn", "mutual_exclusion.pn",
                                  "refined_consumer.pn", "grid1000", "epidemic_vaccination.spn"};
const char* const g_apchSteps[] = {"Maximum", "Single"};

std::string g_sCase;
std::string g_sTemporary;

std::string NetFile(const std::string& p_sNet) {
  if (p_sNet == "grid1000") return KR_BenchWriteGridNet(1000, 50, true, "korvel-bench-game-screen");
  // A copy, so that nothing the game does can reach the example itself.
  const wxString l_sCopy = wxFileName::CreateTempFileName(wxT("korvel-bench-game-screen")) + wxT(".pn");
  if (!wxCopyFile(wxString::FromUTF8(KORVEL_EXAMPLES "/" + p_sNet), l_sCopy)) return std::string();
  return l_sCopy.utf8_string();
}

double Median(std::vector<double> p_vValues) {
  std::sort(p_vValues.begin(), p_vValues.end());
  const size_t l_n = p_vValues.size();
  return l_n % 2 ? p_vValues[l_n / 2] : 0.5 * (p_vValues[l_n / 2 - 1] + p_vValues[l_n / 2]);
}

// The bare loop's view of the net: every transition's input and output arcs with the places'
// markings and the arcs' weights. Of a derived net, the ordinary transitions and arcs: the
// game's work there is more than the loop's, which only sets the scale.
struct BareNet {
  std::vector<kr_bench::BareTransition> m_vTransitions;
  std::vector<KR_DS_MarkingAttribute*> m_vMarkings;
  std::vector<long> m_vInitial;

  bool Build(KR_DS_Graph* p_pcGraph) {
    std::map<KR_DS_Node*, uint32_t> l_mPlaces;
    for (KR_DS_Node* l_pcPlace : *p_pcGraph->GetNodeclass(wxT("Place"))->GetElements()) {
      auto* l_pcMarking = dynamic_cast<KR_DS_MarkingAttribute*>(l_pcPlace->GetAttribute(wxT("Marking")));
      if (!l_pcMarking) return false;
      l_mPlaces[l_pcPlace] = static_cast<uint32_t>(m_vMarkings.size());
      m_vMarkings.push_back(l_pcMarking);
      m_vInitial.push_back(l_pcMarking->GetValue(true));
    }
    auto l_fArc = [&](KR_DS_Edge* p_pcEdge, KR_DS_Node* p_pcPlace, kr_bench::Arc& p_rcArc) {
      auto l_it = l_mPlaces.find(p_pcPlace);
      auto* l_pcWeight = dynamic_cast<KR_DS_MultiplicityAttribute*>(p_pcEdge->GetAttribute(wxT("Multiplicity")));
      if (l_it == l_mPlaces.end() || !l_pcWeight) return false;
      l_pcWeight->GetValue(true);
      p_rcArc = {m_vMarkings[l_it->second], l_pcWeight, l_it->second};
      return true;
    };
    KR_DS_Edgeclass* l_pcArcs = p_pcGraph->GetEdgeclass(wxT("Edge"));
    for (KR_DS_Node* l_pcTransition : *p_pcGraph->GetNodeclass(wxT("Transition"))->GetElements()) {
      kr_bench::BareTransition l_cBare;
      kr_bench::Arc l_cArc{};
      for (KR_DS_Edge* l_pcEdge : *l_pcTransition->GetTargetEdges()) {
        if (l_pcEdge->GetEdgeclass() != l_pcArcs) continue;
        if (!l_fArc(l_pcEdge, static_cast<KR_DS_Node*>(l_pcEdge->GetSource()), l_cArc)) return false;
        l_cBare.m_vInputs.push_back(l_cArc);
      }
      for (KR_DS_Edge* l_pcEdge : *l_pcTransition->GetSourceEdges()) {
        if (l_pcEdge->GetEdgeclass() != l_pcArcs) continue;
        if (!l_fArc(l_pcEdge, static_cast<KR_DS_Node*>(l_pcEdge->GetTarget()), l_cArc)) return false;
        l_cBare.m_vOutputs.push_back(l_cArc);
      }
      m_vTransitions.push_back(l_cBare);
    }
    return !m_vTransitions.empty();
  }
};

void BM_GameOnScreen(benchmark::State& p_state, std::string p_sNet, KR_ANIM_STEP_T p_nStepping) {
  g_sTemporary = NetFile(p_sNet);
  if (g_sTemporary.empty()) return p_state.SkipWithError("the net could not be written");
  auto* l_pcDoc = dynamic_cast<KR_MDI_Doc*>(
      wxGetApp().GetDocmanager()->CreateDocument(wxString::FromUTF8(g_sTemporary), wxDOC_SILENT));
  auto* l_pcView = l_pcDoc ? dynamic_cast<KR_MDI_View*>(l_pcDoc->GetFirstView()) : nullptr;
  KR_GUI_Canvas* l_pcCanvas = l_pcView ? l_pcView->GetCanvas() : nullptr;
  if (!l_pcCanvas) return p_state.SkipWithError("the net did not open");
  // Every window drawn once, as the program shows them.
  auto l_fPaint = [&]() {
    for (wxWindow* l_pcWindow : wxTopLevelWindows) l_pcWindow->Update();
    l_pcCanvas->Update();
  };
  // The windows mapped and drawn, as after opening the net in the program.
  for (int l_n = 0; l_n < 20; ++l_n) {
    wxTheApp->ProcessPendingEvents();
    wxYield();
    wxMilliSleep(10);
  }
  BareNet l_cBare;
  if (!l_cBare.Build(l_pcDoc->GetGraph())) return p_state.SkipWithError("not a place/transition net");
  KR_MTRand().seed(7u);
  if (!KR_Core::Instance()->ManageDocChange(l_pcDoc) || !l_pcDoc->GetGraph()->OnToggleAnim(true))
    return p_state.SkipWithError("the token game did not start");
  auto* l_pcGame = dynamic_cast<KR_DS_PedAnimation*>(KR_Core::Instance()->GetCurrentAnimation());
  if (!l_pcGame) return p_state.SkipWithError("no token game");
  *l_pcGame->GetRefreshText() = wxT("1");
  *l_pcGame->GetDurationText() = wxT("4");
  if (!l_pcGame->KR_DS_Animation::OnDialogOk()) return p_state.SkipWithError("timer values refused");
  l_pcGame->SetStepping(p_nStepping);
  int64_t l_nPaints = 0;
  l_pcCanvas->Bind(wxEVT_PAINT, [&l_nPaints](wxPaintEvent& p_rcEvent) {
    ++l_nPaints;
    p_rcEvent.Skip();
  });
  for (int l_n = 0; l_n < 20; ++l_n) {
    wxTheApp->ProcessPendingEvents();
    wxYield();
    wxMilliSleep(10);
  }
  wxTimerEvent l_cEvent;
  using Clock = std::chrono::steady_clock;
  // The time of the step spent painting.
  double l_dPainting = 0;
  auto l_fTimedPaint = [&]() {
    const auto l_cStart = Clock::now();
    l_fPaint();
    l_dPainting += std::chrono::duration<double>(Clock::now() - l_cStart).count();
  };
  auto l_fGameStep = [&]() {
    l_pcGame->SetSingleStep(true);
    l_pcGame->StartTimer();
    while (l_pcGame->IsTimerRunning()) {
      l_pcGame->OnTimer(l_cEvent);
      l_fTimedPaint();
    }
    l_fTimedPaint();
  };
  // Back to the marking of the start, shown, outside the measured time.
  auto l_fRestore = [&]() {
    l_pcGame->OnReset();
    for (size_t l_n = 0; l_n < l_cBare.m_vMarkings.size(); ++l_n) l_cBare.m_vMarkings[l_n]->SetValue(l_cBare.m_vInitial[l_n]);
    l_fPaint();
  };
  l_fRestore();
  l_fGameStep();
  std::mt19937 l_cRandom(7);
  kr_bench::AttributeStore l_cStore(l_cBare.m_vMarkings);
  std::vector<uint32_t> l_vSnapshot, l_vLeft;
  std::vector<uint8_t> l_vFires(l_cBare.m_vTransitions.size(), 0);
  std::vector<const kr_bench::BareTransition*> l_vEnabled;
  std::vector<double> l_vdRatios, l_vdGame, l_vdBare, l_vdPainting;
  int64_t l_nGameFirings = 0, l_nBareFirings = 0, l_nStepPaints = 0;
  for (auto _ : p_state) {
    l_fRestore();
    const int64_t l_nPaintsBefore = l_nPaints;
    l_dPainting = 0;
    auto l_cStart = Clock::now();
    l_fGameStep();
    const double l_dGame = std::chrono::duration<double>(Clock::now() - l_cStart).count();
    l_nStepPaints += l_nPaints - l_nPaintsBefore;
    const auto l_nGame = static_cast<int64_t>(l_pcGame->GetSteppedElements().size());
    l_fRestore();
    l_cStart = Clock::now();
    const int64_t l_nBare =
        p_nStepping == KR_ANIM_STEP_SINGLE
            ? kr_bench::SingleStep(l_cBare.m_vTransitions, l_cRandom, l_vEnabled)
            : kr_bench::MaximumStep(l_cBare.m_vTransitions, l_cStore, l_cRandom, l_vSnapshot, l_vLeft, l_vFires);
    const double l_dBare = std::chrono::duration<double>(Clock::now() - l_cStart).count();
    l_nGameFirings += l_nGame;
    l_nBareFirings += l_nBare;
    if (l_nGame > 0 && l_nBare > 0) {
      l_vdGame.push_back(l_dGame / double(l_nGame));
      l_vdBare.push_back(l_dBare / double(l_nBare));
      l_vdRatios.push_back(l_vdGame.back() / l_vdBare.back());
      l_vdPainting.push_back(l_dPainting / l_dGame);
    }
  }
  l_fRestore();
  l_pcDoc->GetGraph()->OnToggleAnim(false);
  KR_Core::Instance()->ManageDocChange(nullptr);
  l_pcDoc->Modify(false);
  if (l_vdRatios.empty()) return p_state.SkipWithError("nothing fired");
  p_state.counters["ratio_median"] = Median(l_vdRatios);
  p_state.counters["ratio_min"] = *std::min_element(l_vdRatios.begin(), l_vdRatios.end());
  p_state.counters["ratio_max"] = *std::max_element(l_vdRatios.begin(), l_vdRatios.end());
  p_state.counters["game_us_per_firing"] = 1e6 * Median(l_vdGame);
  p_state.counters["bare_us_per_firing"] = 1e6 * Median(l_vdBare);
  // The share of the game's step spent painting the windows.
  p_state.counters["painting_share"] = Median(l_vdPainting);
  const double l_dIterations = static_cast<double>(p_state.iterations());
  p_state.counters["game_firings"] = static_cast<double>(l_nGameFirings) / l_dIterations;
  p_state.counters["bare_firings"] = static_cast<double>(l_nBareFirings) / l_dIterations;
  p_state.counters["paints_per_step"] = static_cast<double>(l_nStepPaints) / l_dIterations;
}

std::string CaseName(const char* p_pchNet, const char* p_pchStep) {
  return std::string(p_pchNet) + "/" + p_pchStep;
}

// Runs this program once for every case, passing the other arguments on; 1 when any failed.
int RunEveryCase(int argc, char** argv) {
  int l_nStatus = 0;
  for (const char* l_pchNet : g_apchNets) {
    for (const char* l_pchStep : g_apchSteps) {
      const std::string l_sCase = "--case=" + CaseName(l_pchNet, l_pchStep);
      std::vector<char*> l_vArgs{argv[0], const_cast<char*>(l_sCase.c_str())};
      for (int l_n = 1; l_n < argc; ++l_n) l_vArgs.push_back(argv[l_n]);
      l_vArgs.push_back(nullptr);
      pid_t l_nChild = 0;
      if (posix_spawn(&l_nChild, argv[0], nullptr, nullptr, l_vArgs.data(), environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[0]);
        return 1;
      }
      int l_nWait = 0;
      if (waitpid(l_nChild, &l_nWait, 0) != l_nChild || !WIFEXITED(l_nWait) || WEXITSTATUS(l_nWait) != 0)
        l_nStatus = 1;
    }
  }
  return l_nStatus;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> l_vArgs;
  for (int l_n = 0; l_n < argc; ++l_n) {
    if (std::strncmp(argv[l_n], "--case=", 7) == 0)
      g_sCase = argv[l_n] + 7;
    else
      l_vArgs.push_back(argv[l_n]);
  }
  if (g_sCase.empty()) return RunEveryCase(argc, argv);
  for (const char* l_pchNet : g_apchNets)
    for (const char* l_pchStep : g_apchSteps)
      if (CaseName(l_pchNet, l_pchStep) == g_sCase)
        benchmark::RegisterBenchmark(("BM_GameOnScreen/" + g_sCase).c_str(), BM_GameOnScreen, std::string(l_pchNet),
                                     std::strcmp(l_pchStep, "Single") == 0 ? KR_ANIM_STEP_SINGLE : KR_ANIM_STEP_MAXIMUM)
            ->Iterations(25)
            ->Unit(benchmark::kMillisecond);
  int l_nArgc = static_cast<int>(l_vArgs.size());
  l_vArgs.push_back(nullptr);
  return KR_BenchRunInProgram(l_nArgc, l_vArgs.data(), []() {
    if (!g_sTemporary.empty()) std::remove(g_sTemporary.c_str());
  });
}
