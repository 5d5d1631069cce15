// Loading a saved unfolding against unfolding anew: a generated coloured net whose unfolding
// has 40,000 places, 80,000 transitions and 300,000 arcs is unfolded by the built-in engine on
// one thread, written to an unfolding file and read back, as the unfolding dialog's "Load a
// file" does (reading and numbering), in interleaved rounds. Each step's time is the median
// [min..max] of n rounds; "read:unfold" below 1 is what makes the Load mode worth having. The
// counters also give the file size and the machine's load average. Run under xvfb-run.
#include <benchmark/benchmark.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchColouredGraphs.h"
#include "BenchToolkit.h"
#include "DeclarationNets.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColUnfoldFile.h"
#include "kr_ds/netclasses/KR_DS_ColPT.h"

namespace {

using bench_nets::Arc;
using bench_nets::Node;

// An odd count, so the element at index 5 / 2 = 2 of the sorted times is the true median, with two
// rounds on either side.
const int g_nRounds = 5;

// Places p and q over 1..N; four transitions over x, each moving tokens between x and its
// successor: N instances each, 15N arcs in all.
korvel_test::ContestGraph Shuttle(int p_nColours) {
  korvel_test::ContestGraph l_cNet;
  l_cNet.m_pcNetclass = std::make_unique<KR_DS_ColPT>();
  l_cNet.m_pcGraph = std::make_unique<KR_DS_Graph>(l_cNet.m_pcNetclass.get());
  KR_DS_Graph* l_pcGraph = l_cNet.m_pcGraph.get();
  korvel_test::FillAllDeclarations(l_pcGraph,
                                   wxString::Format(wxT("colorset: C | int | 1-%d\nvariable: x | C\n"), p_nColours));
  auto l_fPlace = [&](const wxString& p_sName) {
    KR_DS_Node* l_pcPlace = Node(l_pcGraph, KR_DS_DISCRETE_PLACE, p_sName);
    l_pcPlace->GetAttribute(KR_DS_CPN_COLORSETNAME)->SetValueString(wxT("C"), false);
    bench_nets::Rows(l_pcPlace, KR_DS_CPN_MARKINGLIST, {{wxT("all()"), wxT("1")}});
    return l_pcPlace;
  };
  KR_DS_Node* l_pcP = l_fPlace(wxT("p"));
  KR_DS_Node* l_pcQ = l_fPlace(wxT("q"));
  const struct {
    const wxChar* m_pchName;
    KR_DS_Node* m_pcFrom;
    const wxChar* m_pchIn;
    KR_DS_Node* m_pcTo;
    const wxChar* m_pchOut;
  } l_aTransitions[] = {{wxT("t1"), l_pcP, wxT("x"), l_pcQ, wxT("x+++x")},
                        {wxT("t2"), l_pcQ, wxT("x+++x"), l_pcP, wxT("x+++x")},
                        {wxT("t3"), l_pcP, wxT("x+++x"), l_pcQ, wxT("x+++x")},
                        {wxT("t4"), l_pcQ, wxT("x+++x"), l_pcP, wxT("x+++x")}};
  for (const auto& l_rT : l_aTransitions) {
    KR_DS_Node* l_pcT = Node(l_pcGraph, KR_DS_DISCRETE_TRANS, l_rT.m_pchName);
    Arc(l_pcGraph, l_rT.m_pcFrom, l_pcT, l_rT.m_pchIn);
    Arc(l_pcGraph, l_pcT, l_rT.m_pcTo, l_rT.m_pchOut);
  }
  return l_cNet;
}

// A null buffer puts std::cout into a failed state, so what is printed to it during Start is
// dropped and does not weigh on the timing. Putting the old buffer back also clears that state.
// Unfolding and loading both go through here; the holder's mode setting tells them apart.
bool Run(KR_DS_ColPN_Unfolding& p_rHolder) {
  std::streambuf* l_pcOut = std::cout.rdbuf(nullptr);
  const bool l_bResult = p_rHolder.Start();
  std::cout.rdbuf(l_pcOut);
  return l_bResult;
}

void Measure(benchmark::State& p_state, int p_nColours) {
  wxLogNull l_cQuiet;
  // The net is made before the loop, so its building stays out of the timings. The shared list
  // owns it beyond this call, until the callback given in main clears the list.
  bench_nets::Graphs().push_back(std::make_unique<korvel_test::ContestGraph>(Shuttle(p_nColours)));
  KR_DS_Graph* l_pcGraph = bench_nets::Graphs().back()->m_pcGraph.get();
  const wxString l_sPath = wxFileName::CreateTempFileName(wxT("korvel-bench")) + wxT(".ufd");
  for (auto _ : p_state) {
    std::map<std::string, std::vector<double>> l_mTimes;
    std::vector<double> l_vRatios;
    long l_nPlaces = 0, l_nTransitions = 0, l_nArcs = 0;
    // The rounds run inside a single benchmark iteration, since the registration asks for
    // Iterations(1); the medians are therefore taken here and not by the library.
    for (int l_nRound = 0; l_nRound < g_nRounds; ++l_nRound) {
      // Each round starts from a new holder, so neither the unfolding nor the load can find
      // results of the round before. Only the calls inside Seconds are timed, not the settings.
      KR_DS_ColPN_Unfolding l_cUnfolded;
      l_cUnfolded.SetGraph(l_pcGraph);
      l_cUnfolded.EditSettings().m_sUnfoldingMode = wxT("Unfold");
      l_cUnfolded.EditSettings().m_nThreadCount = 1;
      bool l_bResult = false;
      const double l_dUnfold = bench_nets::Seconds([&] { l_bResult = Run(l_cUnfolded); });
      if (!l_bResult) {
        p_state.SkipWithError("the built-in engine does not unfold it");
        return;
      }
      // Kept outside the round for the counters, and the arc count also serves as the check on the
      // loaded net below.
      l_nPlaces = l_cUnfolded.GetUnfolded().m_nPlaceCount;
      l_nTransitions = l_cUnfolded.GetUnfolded().m_nTransitionCount;
      l_nArcs = l_cUnfolded.GetUnfolded().m_nStandardArcCount;
      KR_DS_ColUnfoldFile l_cFile(&l_cUnfolded);
      const double l_dWrite = bench_nets::Seconds([&] { l_bResult = l_cFile.DoWrite(l_sPath); });
      if (!l_bResult) {
        p_state.SkipWithError("the file cannot be written");
        return;
      }
      KR_DS_ColPN_Unfolding l_cLoaded;
      l_cLoaded.SetGraph(l_pcGraph);
      l_cLoaded.EditSettings().m_sUnfoldingMode = wxT("Load");
      l_cLoaded.EditSettings().m_sLoadFileName = l_sPath;
      const double l_dRead = bench_nets::Seconds([&] { l_bResult = Run(l_cLoaded); });
      // A load counts as good only if it also yields as many standard arcs as were unfolded;
      // otherwise a short read would pass for a fast one.
      if (!l_bResult || l_cLoaded.GetUnfolded().m_nStandardArcCount != l_nArcs) {
        p_state.SkipWithError("the file does not read back");
        return;
      }
      l_mTimes["unfold"].push_back(l_dUnfold);
      l_mTimes["write"].push_back(l_dWrite);
      l_mTimes["read"].push_back(l_dRead);
      // The ratio is taken within the round, so a slow spell of the machine tends to touch both
      // sides. The reported figure is the median of these ratios, which need not equal the ratio
      // of the two medians.
      l_vRatios.push_back(l_dRead / l_dUnfold);
    }
    for (auto& l_rTimes : l_mTimes) {
      // Sorting in place gives minimum, median and maximum at the front, middle and back. The
      // manual time set after this loop relies on the "read" list being sorted already.
      std::sort(l_rTimes.second.begin(), l_rTimes.second.end());
      p_state.counters[l_rTimes.first + "_ms"] = 1000 * l_rTimes.second[l_rTimes.second.size() / 2];
      p_state.counters[l_rTimes.first + "_min_ms"] = 1000 * l_rTimes.second.front();
      p_state.counters[l_rTimes.first + "_max_ms"] = 1000 * l_rTimes.second.back();
    }
    std::sort(l_vRatios.begin(), l_vRatios.end());
    p_state.SetIterationTime(l_mTimes["read"][l_mTimes["read"].size() / 2]);
    p_state.counters["read:unfold"] = l_vRatios[l_vRatios.size() / 2];
    p_state.counters["read:unfold_min"] = l_vRatios.front();
    p_state.counters["read:unfold_max"] = l_vRatios.back();
    p_state.counters["places"] = double(l_nPlaces);
    p_state.counters["transitions"] = double(l_nTransitions);
    p_state.counters["arcs"] = double(l_nArcs);
    // The size has to be asked for before the file is removed after the loop; it is in units of
    // 10^6 bytes.
    wxFileName l_cFile(l_sPath);
    p_state.counters["file_MB"] = l_cFile.GetSize().ToDouble() / 1e6;
    p_state.counters["n"] = g_nRounds;
    p_state.counters["load"] = bench_nets::LoadAverage();
  }
  wxRemoveFile(l_sPath);
}

}  // namespace

int main(int argc, char** argv) {
  // The small net has a tenth of the large one's records: 4,000 places, 8,000 transitions and
  // 30,000 arcs. The count is captured by value because the benchmark runs after this loop has
  // ended.
  for (int l_nColours : {2000, 20000})
    benchmark::RegisterBenchmark(("BM_UnfoldingFile/shuttle_" + std::to_string(l_nColours)).c_str(),
                                 [l_nColours](benchmark::State& p_state) { Measure(p_state, l_nColours); })
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  return KR_BenchRunWithToolkit(argc, argv, [] { bench_nets::Graphs().clear(); });
}
