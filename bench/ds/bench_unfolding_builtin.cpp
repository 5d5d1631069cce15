// The built-in unfolding ("Generic (intern)" on 1, 2 and 4 threads, "Gecode (intern)" on 4)
// beside the library's IDD engine through the same holder, in one interleaved run per graph:
// the coloured contest models the test converter expresses, and generated coloured graphs
// shaped like two of them (dining philosophers and a token ring) at growing sizes, up to
// unfoldings of about 40,000 places, and 64 philosopher tables for the speed-up over threads,
// and the library alone ("lib") on the coloured net that the holder's IDD engine builds from the
// graph. Each engine's time is the median [min..max] of n rounds, the engines interleaved in
// every round, each round's sample the mean of as many runs as last 0.3 s; the counters give the
// built-in : library ratio, the holder : library-alone ratio ("idd:lib"), the speed-up over
// threads, the unfolded places and arcs, and the machine's load average. Run under xvfb-run with KORVEL_TESTDATA set.
#include <benchmark/benchmark.h>
#include <wx/log.h>

#include <algorithm>
#include <cmath>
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
#include "kr_ds/extensions/colpn/KR_DS_ColPN_Unfolding.h"
#include "kr_ds/netclasses/KR_DS_ColPT.h"
#include "zelk/functions/FunctionRegistry.h"
#include "zelk/unfolding/IddGuardRepresentation.h"
#include "zelk/unfolding/NetUnfolder.h"

namespace {

using bench_nets::Arc;
using bench_nets::Node;
using bench_nets::Rows;

const int g_nRounds = 7;
// A single run of a small model takes a millisecond or less, which the machine's load throws
// off; each sample repeats an engine's run until it lasts this long, and is their mean.
const double g_dSampleSeconds = 0.3;

// The processor time of the calling thread, in seconds: the holder's library engine and the
// library alone run in it, and other programs on the machine that take the processor away
// from it between two readings do not count, as they do in the time that passes.
double ThreadSeconds() {
  timespec l_cNow{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &l_cNow);
  return double(l_cNow.tv_sec) + 1e-9 * double(l_cNow.tv_nsec);
}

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
};

// The holder's library engine and the library alone run next to each other, so that a change
// of the machine's load between the two weighs least on their ratio.
const std::vector<Engine> ENGINES = {
    {"idd", true, 0, false}, {"lib", true, 0, false, true}, {"gen1", false, 1, false},
    {"gen2", false, 2, false}, {"gen4", false, 4, false}, {"csp4", false, 4, true}};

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
  p_rnPlaces = l_cHolder.m_nPlaceCount;
  p_rnArcs = l_cHolder.m_nStandardArcCount + l_cHolder.m_nReadArcCount + l_cHolder.m_nInhibitorArcCount +
             l_cHolder.m_nResetArcCount + l_cHolder.m_nEqualArcCount + l_cHolder.m_nModifierArcCount;
  return l_bResult;
}

void Interleaved(benchmark::State& p_state, KR_DS_Graph* p_pcGraph) {
  wxLogNull l_cQuiet;
  KR_DS_ColPN_Unfolding::InstallEngine(KR_CPN_UnfoldingEngineKind::IDD,
                                       &KR_RunLibraryUnfolding<zelkmc::unfolding::idd_guard_representation>);
  // The coloured net the holder's library engines build from the graph, built once here.
  KR_ColoredNetBuilder l_cBuilder;
  const std::shared_ptr<zelkmc::andl::Net> l_pcNet = l_cBuilder(p_pcGraph) ? l_cBuilder.m_pcNet : nullptr;
  for (auto _ : p_state) {
    std::map<std::string, std::vector<double>> l_mTimes, l_mThreadTimes;
    std::map<std::string, int> l_mRepeats;
    long l_nPlaces = 0, l_nArcs = 0;
    for (int l_nRound = 0; l_nRound < g_nRounds; ++l_nRound)
      for (const Engine& l_rcEngine : ENGINES) {
        bool l_bResult = false;
        long l_nP = 0, l_nA = 0;
        auto l_fRun = [&] {
          l_bResult = l_rcEngine.m_bAlone ? RunLibraryAlone(l_pcNet) : RunOnce(l_rcEngine, p_pcGraph, l_nP, l_nA);
        };
        // The first round finds how many runs make a sample; that first run is not counted.
        int& l_rnRepeats = l_mRepeats[l_rcEngine.m_pchName];
        if (l_rnRepeats == 0) {
          const double l_dOnce = bench_nets::Seconds(l_fRun);
          if (!l_bResult) continue;
          l_rnRepeats = std::max(1, int(std::ceil(g_dSampleSeconds / std::max(l_dOnce, 1e-6))));
        }
        const int l_nRepeats = l_rnRepeats;
        const double l_dThreadStart = ThreadSeconds();
        const double l_dTime = bench_nets::Seconds([&] {
                                 for (int l_n = 0; l_n < l_nRepeats && (l_n == 0 || l_bResult); ++l_n) l_fRun();
                               }) /
                               l_nRepeats;
        const double l_dThreadTime = (ThreadSeconds() - l_dThreadStart) / l_nRepeats;
        if (!l_bResult) continue;
        l_mTimes[l_rcEngine.m_pchName].push_back(l_dTime);
        l_mThreadTimes[l_rcEngine.m_pchName].push_back(l_dThreadTime);
        if (!l_rcEngine.m_bLibrary) {
          l_nPlaces = l_nP;
          l_nArcs = l_nA;
        }
      }
    if (!l_mTimes.count("gen1")) {
      p_state.SkipWithError("the built-in engine does not unfold it");
      return;
    }
    // The holder against the library alone round by round (both ran in the same round, one
    // after the other), by the time that passed and by the thread's processor time.
    auto l_fRatios = [&p_state](std::map<std::string, std::vector<double>>& p_rmTimes, const std::string& p_sName) {
      if (!p_rmTimes.count("idd") || !p_rmTimes.count("lib") || p_rmTimes["idd"].size() != p_rmTimes["lib"].size())
        return;
      std::vector<double> l_vRatios;
      for (size_t l_n = 0; l_n < p_rmTimes["idd"].size(); ++l_n)
        l_vRatios.push_back(p_rmTimes["idd"][l_n] / p_rmTimes["lib"][l_n]);
      std::sort(l_vRatios.begin(), l_vRatios.end());
      p_state.counters[p_sName + "_median"] = l_vRatios[l_vRatios.size() / 2];
      p_state.counters[p_sName + "_min"] = l_vRatios.front();
      p_state.counters[p_sName + "_max"] = l_vRatios.back();
    };
    l_fRatios(l_mTimes, "idd:lib_round");
    l_fRatios(l_mThreadTimes, "idd:lib_cpu");
    std::map<std::string, double> l_mMedian;
    for (auto& l_rTimes : l_mTimes) {
      std::sort(l_rTimes.second.begin(), l_rTimes.second.end());
      l_mMedian[l_rTimes.first] = l_rTimes.second[l_rTimes.second.size() / 2];
      p_state.counters[l_rTimes.first + "_ms"] = 1000 * l_mMedian[l_rTimes.first];
      p_state.counters[l_rTimes.first + "_min_ms"] = 1000 * l_rTimes.second.front();
      p_state.counters[l_rTimes.first + "_max_ms"] = 1000 * l_rTimes.second.back();
    }
    p_state.SetIterationTime(l_mMedian["gen1"]);
    if (l_mMedian.count("idd")) p_state.counters["gen1:idd"] = l_mMedian["gen1"] / l_mMedian["idd"];
    if (l_mMedian.count("idd") && l_mMedian.count("lib")) p_state.counters["idd:lib"] = l_mMedian["idd"] / l_mMedian["lib"];
    if (l_mMedian.count("gen2")) p_state.counters["speedup2"] = l_mMedian["gen1"] / l_mMedian["gen2"];
    if (l_mMedian.count("gen4")) p_state.counters["speedup4"] = l_mMedian["gen1"] / l_mMedian["gen4"];
    p_state.counters["us_per_arc_gen1"] = 1e6 * l_mMedian["gen1"] / std::max(1L, l_nArcs);
    p_state.counters["places"] = double(l_nPlaces);
    p_state.counters["arcs"] = double(l_nArcs);
    p_state.counters["n"] = g_nRounds;
    if (l_mRepeats.count("lib")) p_state.counters["lib_repeats"] = l_mRepeats["lib"];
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
