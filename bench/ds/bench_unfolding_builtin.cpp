// The built-in unfolding ("Generic (intern)" on 1, 2 and 4 threads, "Gecode (intern)" on 4)
// beside the library's IDD engine through the same holder, in one interleaved run per graph:
// the coloured contest models the test converter expresses, and generated coloured graphs
// shaped like two of them (dining philosophers and a token ring) at growing sizes, up to
// unfoldings of about 40,000 places, and 64 philosopher tables for the speed-up over threads,
// and the library alone ("lib") on the coloured net that the holder's IDD engine builds from the
// graph. In each round every engine runs in turn, each repeating its unfolding until 0.3 s have
// passed (one run of a model that takes longer), so that short runs are not decided by the
// machine's load; an engine's time per unfolding is the median [min..max] of n rounds, and each
// ratio the median [min..max] of its rounds' ratios; the holder against the library alone is
// also given by the calling thread's processor time ("idd:lib_cpu"; each engine's own as
// "<engine>_cpu_ms"), which other programs on a
// loaded machine do not change as they change the time that passes. KORVEL_BENCH_ENGINES (for example
// "gen1,idd") runs only the named engines, for profiles. The counters give the
// built-in : library ratio, the holder : library-alone ratio ("idd:lib"), the speed-up over
// threads, the unfolded places and arcs, and the machine's load average. "check" and
// "checkvalues", named in KORVEL_BENCH_ENGINES only, time Check Net's check of the coloured net
// without and with its evaluation of the output arcs' values ("checkvalues:check"). Run under
// xvfb-run with KORVEL_TESTDATA set.
#include <benchmark/benchmark.h>
#include <wx/log.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchColouredGraphs.h"
#include "BenchToolkit.h"
#include "ContestNets.h"
#include "DeclarationNets.h"
#include "TestPaths.h"
#include "kr_core/kr_defines.h"
#include "kr_core/tools/KR_ColoredNetBuilder.h"
#include "kr_core/tools/KR_NetUnfolder.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/check/KR_CPN_SyntaxChecking.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"
#include "kr_ds/netclasses/KR_DS_ColPT.h"
#include "zelk/functions/FunctionRegistry.h"
#include "zelk/unfolding/IddGuardRepresentation.h"
#include "zelk/unfolding/NetUnfolder.h"

namespace {

using bench_nets::Arc;
using bench_nets::Node;
using bench_nets::Rows;

const int g_nRounds = 7;
const double g_dMinSeconds = 0.3;  // the least time of one engine's measurement in a round

KR_DS_Node* Place(KR_DS_Graph* p_pcGraph, const wxString& p_sName, const wxString& p_sMarking) {
  KR_DS_Node* l_pcPlace = Node(p_pcGraph, KR_DS_DISCRETE_PLACE, p_sName);
  l_pcPlace->GetAttribute(KR_DS_CPN_COLORSETNAME)->SetValueString(wxT("P"), false);
  Rows(l_pcPlace, KR_DS_CPN_MARKINGLIST,
       p_sMarking.IsEmpty() ? std::vector<std::vector<wxString>>{} : std::vector<std::vector<wxString>>{{p_sMarking, wxT("1")}});
  return l_pcPlace;
}

korvel_test::ContestGraph Empty(int p_nColours, const wxString& p_sMore = wxString()) {
  korvel_test::ContestGraph l_cNet;
  l_cNet.m_pcNetclass = std::make_unique<KR_DS_ColPT>();
  l_cNet.m_pcGraph = std::make_unique<KR_DS_Graph>(l_cNet.m_pcNetclass.get());
  korvel_test::FillAllDeclarations(l_cNet.m_pcGraph.get(),
                                   wxString::Format(wxT("colorset: P | int | 1-%d\nvariable: x | P\n"), p_nColours) + p_sMore);
  return l_cNet;
}

// Tables of N philosophers each: think, eat and fork places over 1..N, take and release over
// x with the forks x and +x (the next one, cyclic): per table 3N places, 2N transitions, 8N
// arcs from two coloured transitions.
korvel_test::ContestGraph Philosophers(int p_nPhilosophers, int p_nTables = 1) {
  korvel_test::ContestGraph l_cNet = Empty(p_nPhilosophers);
  KR_DS_Graph* l_pcGraph = l_cNet.m_pcGraph.get();
  for (int l_nTable = 0; l_nTable < p_nTables; ++l_nTable) {
    const wxString l_sTable = p_nTables == 1 ? wxString() : wxString::Format(wxT("%d"), l_nTable);
    KR_DS_Node* l_pcThink = Place(l_pcGraph, wxT("think") + l_sTable, wxT("all()"));
    KR_DS_Node* l_pcEat = Place(l_pcGraph, wxT("eat") + l_sTable, wxString());
    KR_DS_Node* l_pcFork = Place(l_pcGraph, wxT("fork") + l_sTable, wxT("all()"));
    KR_DS_Node* l_pcTake = Node(l_pcGraph, KR_DS_DISCRETE_TRANS, wxT("take") + l_sTable);
    KR_DS_Node* l_pcRelease = Node(l_pcGraph, KR_DS_DISCRETE_TRANS, wxT("release") + l_sTable);
    Arc(l_pcGraph, l_pcThink, l_pcTake, wxT("x"));
    Arc(l_pcGraph, l_pcFork, l_pcTake, wxT("x+++x"));
    Arc(l_pcGraph, l_pcTake, l_pcEat, wxT("x"));
    Arc(l_pcGraph, l_pcEat, l_pcRelease, wxT("x"));
    Arc(l_pcGraph, l_pcRelease, l_pcThink, wxT("x"));
    Arc(l_pcGraph, l_pcRelease, l_pcFork, wxT("x+++x"));
  }
  return l_cNet;
}

// A token ring of N stations: each is idle or holds the token; pass moves the token from x to
// +x: 3N places, 2N transitions, 6N arcs.
korvel_test::ContestGraph TokenRing(int p_nStations) {
  korvel_test::ContestGraph l_cNet = Empty(p_nStations);
  KR_DS_Graph* l_pcGraph = l_cNet.m_pcGraph.get();
  KR_DS_Node* l_pcIdle = Place(l_pcGraph, wxT("idle"), wxT("all()"));
  KR_DS_Node* l_pcToken = Place(l_pcGraph, wxT("token"), wxT("1"));
  KR_DS_Node* l_pcWork = Place(l_pcGraph, wxT("work"), wxString());
  KR_DS_Node* l_pcEnter = Node(l_pcGraph, KR_DS_DISCRETE_TRANS, wxT("enter"));
  KR_DS_Node* l_pcPass = Node(l_pcGraph, KR_DS_DISCRETE_TRANS, wxT("pass"));
  Arc(l_pcGraph, l_pcIdle, l_pcEnter, wxT("x"));
  Arc(l_pcGraph, l_pcToken, l_pcEnter, wxT("x"));
  Arc(l_pcGraph, l_pcEnter, l_pcWork, wxT("x"));
  Arc(l_pcGraph, l_pcWork, l_pcPass, wxT("x"));
  Arc(l_pcGraph, l_pcPass, l_pcIdle, wxT("x"));
  Arc(l_pcGraph, l_pcPass, l_pcToken, wxT("+x"));
  return l_cNet;
}

struct Engine {
  const char* m_pchName;
  bool m_bLibrary;
  uint64_t m_nThreads;
  bool m_bCSP;
  bool m_bAlone = false;  // the library without the holder
  // Check Net's check of the coloured net instead of an unfolding: 1 without, 2 with its
  // evaluation of the output arcs' values; run only where KORVEL_BENCH_ENGINES names it.
  int m_nCheck = 0;
};

// The holder's library engine and the library alone run next to each other, so that a change
// of the machine's load between the two weighs least on their ratio.
const std::vector<Engine> ENGINES = {
    {"idd", true, 0, false}, {"lib", true, 0, false, true}, {"gen1", false, 1, false},
    {"gen2", false, 2, false}, {"gen4", false, 4, false}, {"csp4", false, 4, true},
    {"check", false, 0, false, false, 1}, {"checkvalues", false, 0, false, false, 2}};

// Check Net's whole check of the graph's coloured net, with or without the output arcs' values;
// false when the check fails.
bool RunCheck(KR_DS_Graph* p_pcGraph, bool p_bValues) {
  KR_CPN_SyntaxChecking l_cCheck;
  l_cCheck.SetGraph(p_pcGraph);
  l_cCheck.SetCheckArcValues(p_bValues);
  return l_cCheck.SyntaxChecking();
}

// The library's IDD unfolder alone on the coloured net, as the holder's engine runs it; false
// when it refuses the net.
bool RunLibraryAlone(const std::shared_ptr<zelkmc::andl::Net>& p_pcNet) {
  if (!p_pcNet) return false;
  std::streambuf* l_pcOut = std::cout.rdbuf(nullptr);
  bool l_bResult = false;
  try {
    zelkmc::functions::FunctionRegistry l_cRegistry;
    zelkmc::unfolding::net_unfolder<zelkmc::unfolding::idd_guard_representation> l_cUnfolder(p_pcNet, l_cRegistry);
    l_cUnfolder(true, true);
    l_bResult = l_cUnfolder.result() != nullptr;
  } catch (const std::exception&) {
  }
  std::cout.rdbuf(l_pcOut);
  return l_bResult;
}

// One run of an engine; the unfolded places and arcs. False when the engine fails.
bool RunOnce(const Engine& p_rcEngine, KR_DS_Graph* p_pcGraph, long& p_rnPlaces, long& p_rnArcs) {
  KR_DS_ColPN_Unfolding l_cHolder;
  l_cHolder.SetGraph(p_pcGraph);
  l_cHolder.EditSettings().m_sUnfoldingMode = wxT("Unfold");
  l_cHolder.EditSettings().m_bIDDEngine = p_rcEngine.m_bLibrary;
  l_cHolder.EditSettings().m_nThreadCount = p_rcEngine.m_nThreads;
  l_cHolder.EditSettings().m_bCSPEngine = p_rcEngine.m_bCSP;
  std::streambuf* l_pcOut = std::cout.rdbuf(nullptr);
  const bool l_bResult = l_cHolder.Start();
  std::cout.rdbuf(l_pcOut);
  const KR_DS_UnfoldedNet& l_rcNet = l_cHolder.GetUnfolded();
  p_rnPlaces = l_rcNet.m_nPlaceCount;
  p_rnArcs = l_rcNet.m_nStandardArcCount + l_rcNet.m_nReadArcCount + l_rcNet.m_nInhibitorArcCount +
             l_rcNet.m_nResetArcCount + l_rcNet.m_nEqualArcCount + l_rcNet.m_nModifierArcCount;
  return l_bResult;
}

// Whether KORVEL_BENCH_ENGINES, when set, names the engine.
bool Selected(const Engine& p_rcEngine) {
  const char* l_pchList = std::getenv("KORVEL_BENCH_ENGINES");
  if (!l_pchList || !*l_pchList) return p_rcEngine.m_nCheck == 0;
  const std::string l_sList = std::string(",") + l_pchList + ",";
  return l_sList.find(std::string(",") + p_rcEngine.m_pchName + ",") != std::string::npos;
}

// The processor time of the calling thread, in seconds: the holder's library engine and the
// library alone run in it.
double ThreadSeconds() {
  timespec l_cNow{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &l_cNow);
  return double(l_cNow.tv_sec) + 1e-9 * double(l_cNow.tv_nsec);
}

// Runs p_fRun until g_dMinSeconds have passed; the seconds per run (and in p_pdThread the
// calling thread's processor seconds per run), or a negative value when a run fails.
double Repeated(const std::function<bool()>& p_fRun, double* p_pdThread) {
  double l_dTotal = 0;
  long l_nRuns = 0;
  const double l_dThreadStart = ThreadSeconds();
  while (l_dTotal < g_dMinSeconds) {
    bool l_bResult = false;
    l_dTotal += bench_nets::Seconds([&] { l_bResult = p_fRun(); });
    if (!l_bResult) return -1;
    ++l_nRuns;
  }
  *p_pdThread = (ThreadSeconds() - l_dThreadStart) / l_nRuns;
  return l_dTotal / l_nRuns;
}

// The median, min and max of the values as counters named p_sName, p_sName_min, p_sName_max.
double Summary(benchmark::State& p_state, const std::string& p_sName, std::vector<double> p_vValues,
               const std::string& p_sUnit, double p_dScale) {
  std::sort(p_vValues.begin(), p_vValues.end());
  const double l_dMedian = p_vValues[p_vValues.size() / 2];
  p_state.counters[p_sName + p_sUnit] = p_dScale * l_dMedian;
  p_state.counters[p_sName + "_min" + p_sUnit] = p_dScale * p_vValues.front();
  p_state.counters[p_sName + "_max" + p_sUnit] = p_dScale * p_vValues.back();
  return l_dMedian;
}

void Interleaved(benchmark::State& p_state, KR_DS_Graph* p_pcGraph) {
  wxLogNull l_cQuiet;
  KR_DS_ColPN_Unfolding::InstallEngine(KR_CPN_UnfoldingEngineKind::IDD,
                                       &KR_RunLibraryUnfolding<zelkmc::unfolding::idd_guard_representation>);
  // The coloured net the holder's library engines build from the graph, built once here.
  KR_ColoredNetBuilder l_cBuilder;
  const std::shared_ptr<zelkmc::andl::Net> l_pcNet = l_cBuilder(p_pcGraph) ? l_cBuilder.m_pcNet : nullptr;
  for (auto _ : p_state) {
    // Per engine its time per unfolding in each round (absent in a round where it failed).
    std::map<std::string, std::vector<double>> l_mTimes;
    // The same by the calling thread's processor time (the other threads of an engine not counted).
    std::map<std::string, std::vector<double>> l_mThreadTimes;
    // Per ratio its value in each round where both engines ran.
    std::map<std::string, std::vector<double>> l_mRatios;
    long l_nPlaces = 0, l_nArcs = 0;
    for (int l_nRound = 0; l_nRound < g_nRounds; ++l_nRound) {
      std::map<std::string, double> l_mRound, l_mRoundThread;
      for (const Engine& l_rcEngine : ENGINES) {
        if (!Selected(l_rcEngine)) continue;
        long l_nP = 0, l_nA = 0;
        double l_dThread = 0;
        const double l_dTime = Repeated(
            [&] {
              if (l_rcEngine.m_nCheck) return RunCheck(p_pcGraph, l_rcEngine.m_nCheck == 2);
              return l_rcEngine.m_bAlone ? RunLibraryAlone(l_pcNet) : RunOnce(l_rcEngine, p_pcGraph, l_nP, l_nA);
            },
            &l_dThread);
        if (l_dTime < 0) continue;
        l_mRound[l_rcEngine.m_pchName] = l_dTime;
        l_mRoundThread[l_rcEngine.m_pchName] = l_dThread;
        l_mTimes[l_rcEngine.m_pchName].push_back(l_dTime);
        l_mThreadTimes[l_rcEngine.m_pchName].push_back(l_dThread);
        if (!l_rcEngine.m_bLibrary && !l_rcEngine.m_nCheck) {
          l_nPlaces = l_nP;
          l_nArcs = l_nA;
        }
      }
      auto l_fRatio = [&](const std::string& p_sName, const std::string& p_sOf, const std::string& p_sOver) {
        if (l_mRound.count(p_sOf) && l_mRound.count(p_sOver)) l_mRatios[p_sName].push_back(l_mRound[p_sOf] / l_mRound[p_sOver]);
      };
      l_fRatio("gen1:idd", "gen1", "idd");
      l_fRatio("idd:lib", "idd", "lib");
      if (l_mRoundThread.count("idd") && l_mRoundThread.count("lib"))
        l_mRatios["idd:lib_cpu"].push_back(l_mRoundThread["idd"] / l_mRoundThread["lib"]);
      l_fRatio("checkvalues:check", "checkvalues", "check");
      l_fRatio("speedup2", "gen1", "gen2");
      l_fRatio("speedup4", "gen1", "gen4");
    }
    const bool l_bBuiltInAsked = std::any_of(ENGINES.begin(), ENGINES.end(), [](const Engine& p_rcEngine) {
      return std::string(p_rcEngine.m_pchName) == "gen1" && Selected(p_rcEngine);
    });
    if ((!l_mTimes.count("gen1") && l_bBuiltInAsked) || l_mTimes.empty()) {
      p_state.SkipWithError("the built-in engine does not unfold it");
      return;
    }
    std::map<std::string, double> l_mMedian;
    for (auto& l_rTimes : l_mTimes)
      l_mMedian[l_rTimes.first] = Summary(p_state, l_rTimes.first, l_rTimes.second, "_ms", 1000);
    for (auto& l_rTimes : l_mThreadTimes) Summary(p_state, l_rTimes.first + "_cpu", l_rTimes.second, "_ms", 1000);
    for (auto& l_rRatios : l_mRatios) Summary(p_state, l_rRatios.first, l_rRatios.second, "", 1);
    p_state.SetIterationTime(l_mMedian.count("gen1") ? l_mMedian["gen1"] : l_mMedian.begin()->second);
    if (l_mMedian.count("gen1")) p_state.counters["us_per_arc_gen1"] = 1e6 * l_mMedian["gen1"] / std::max(1L, l_nArcs);
    p_state.counters["places"] = double(l_nPlaces);
    p_state.counters["arcs"] = double(l_nArcs);
    p_state.counters["n"] = g_nRounds;
    p_state.counters["load"] = bench_nets::LoadAverage();
  }
}

// The net is made on its first run, once the toolkit runs; its making is not measured.
void Measure(benchmark::State& p_state, const std::function<korvel_test::ContestGraph()>& p_fMake) {
  bench_nets::Graphs().push_back(std::make_unique<korvel_test::ContestGraph>(p_fMake()));
  const korvel_test::ContestGraph& l_rcNet = *bench_nets::Graphs().back();
  if (!l_rcNet.m_sRefusal.empty()) {
    p_state.SkipWithError(("not expressed: " + l_rcNet.m_sRefusal).c_str());
    return;
  }
  Interleaved(p_state, l_rcNet.m_pcGraph.get());
}

void Register() {
  auto l_fRegister = [](const std::string& p_sName, std::function<korvel_test::ContestGraph()> p_fMake) {
    benchmark::RegisterBenchmark(("BM_Unfold/" + p_sName).c_str(),
                                 [p_fMake](benchmark::State& p_state) { Measure(p_state, p_fMake); })
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  };
  for (const std::string& l_sFile : korvel_test::TestDataFiles("pnml", "-COL.pnml"))
    l_fRegister(l_sFile.substr(l_sFile.rfind('/') + 1), [l_sFile] { return bench_nets::Contest(l_sFile); });
  // Many coloured transitions, so that the workers share the work: 64 tables of 200.
  l_fRegister("philosophers_64x200", [] { return Philosophers(200, 64); });
  for (int l_nSize : {400, 1600, 6400, 13000}) {
    l_fRegister("philosophers_" + std::to_string(l_nSize), [l_nSize] { return Philosophers(l_nSize); });
    l_fRegister("tokenring_" + std::to_string(l_nSize), [l_nSize] { return TokenRing(l_nSize); });
  }
}

}  // namespace

int main(int argc, char** argv) {
  Register();
  return KR_BenchRunWithToolkit(argc, argv, [] { bench_nets::Graphs().clear(); });
}
