// The unfolding export of a generated coloured net beside the unfolding alone: a ring of N
// processes (2N places, 2N transitions, 4N arcs once unfolded) up to 40,000 unfolded places.
// Each round runs the program's unfolding (the library's IDD engine through the holder, with
// the numbering of the unfolded net), then the export into a Petri net file of the same net
// with the same engine (the instances described, each written from its coloured node's
// pattern, the net left untouched), then the same unfolding without the numbering, which the
// export does not do either. Goal: the export at most 1.5 times the unfolding alone. The
// counters give the ratios export : unfolding and export : unfolding without numbering as
// median, min and max over n interleaved rounds, the unfolding's time and the machine's load
// average. Beside it, the SBML export of the same ring as a coloured stochastic net whose
// transitions fire at MassAction(1), against the same unfolding: a linear export keeps its
// ratio at the larger rings near its ratio at the smallest. Run under xvfb-run.
#include <benchmark/benchmark.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "BenchColouredGraphs.h"
#include "BenchToolkit.h"
#include "DeclarationNets.h"
#include "export/coloured/KR_ExportColUnfolded.h"
#include "export/sbml/KR_ExportColPN2SBML.h"
#include "kr_core/KR_UserServices.h"
#include "kr_core/kr_defines.h"
#include "kr_core/tools/KR_NetUnfolder.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"
#include "kr_ds/netclasses/KR_DS_ColPT.h"
#include "kr_ds/netclasses/KR_DS_ColSPN.h"
#include "kr_ds/netclasses/KR_DS_SimplePed.h"
#include "kr_gui/formats/KR_ExportManager.h"
#include "kr_gui/mdi/KR_GM_DocTemplate.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "zelk/unfolding/IddGuardRepresentation.h"

namespace {

const int g_nPairs = 5;

// The unfolding dialog answered at once: the library's IDD engine, unfolding (not loading).
class StartAtOnce : public KR_UserServices {
 public:
  int RunUnfoldingDialog(KR_DS_ColPN_Unfolding* p_pcHolder) override {
    Prepare(p_pcHolder);
    return p_pcHolder->Start() ? wxID_OK : wxID_CANCEL;
  }
  static void Prepare(KR_DS_ColPN_Unfolding* p_pcHolder) {
    p_pcHolder->EditSettings().m_sUnfoldingMode = wxT("Unfold");
    p_pcHolder->EditSettings().m_bIDDEngine = true;
  }
};

// The unfolding without the numbering of the unfolded net: the engine's run as the export has it.
class UnnumberedUnfolding : public KR_DS_ColPN_Unfolding {
 public:
  bool ProcessResult() override { return true; }
};

// A ring of N processes, each idle or busy; with p_bRates a coloured stochastic net whose
// transitions fire at MassAction(1).
korvel_test::ContestGraph Ring(int p_nProcesses, bool p_bRates = false) {
  korvel_test::ContestGraph l_cNet;
  if (p_bRates)
    l_cNet.m_pcNetclass = std::make_unique<KR_DS_ColSPN>();
  else
    l_cNet.m_pcNetclass = std::make_unique<KR_DS_ColPT>();
  l_cNet.m_pcGraph = std::make_unique<KR_DS_Graph>(l_cNet.m_pcNetclass.get());
  KR_DS_Graph* l_pcGraph = l_cNet.m_pcGraph.get();
  korvel_test::FillAllDeclarations(l_pcGraph, wxString::Format(wxT("colorset: P | int | 1-%d\nvariable: x | P\n"), p_nProcesses));
  KR_DS_Node* l_pcIdle = bench_nets::Node(l_pcGraph, KR_DS_DISCRETE_PLACE, wxT("idle"));
  KR_DS_Node* l_pcBusy = bench_nets::Node(l_pcGraph, KR_DS_DISCRETE_PLACE, wxT("busy"));
  for (KR_DS_Node* l_pcPlace : {l_pcIdle, l_pcBusy})
    l_pcPlace->GetAttribute(KR_DS_CPN_COLORSETNAME)->SetValueString(wxT("P"), false);
  bench_nets::Rows(l_pcIdle, KR_DS_CPN_MARKINGLIST, {{wxT("all()"), wxT("1")}});
  bench_nets::Rows(l_pcBusy, KR_DS_CPN_MARKINGLIST, {});
  KR_DS_Node* l_pcStart = bench_nets::Node(l_pcGraph, KR_DS_DISCRETE_TRANS, wxT("start"));
  KR_DS_Node* l_pcStop = bench_nets::Node(l_pcGraph, KR_DS_DISCRETE_TRANS, wxT("stop"));
  if (p_bRates)
    for (KR_DS_Node* l_pcTransition : {l_pcStart, l_pcStop})
      bench_nets::Rows(l_pcTransition, KR_DS_CPN_RATEFUNCTIONLIST, {{wxT("true"), wxT("MassAction(1)")}});
  bench_nets::Arc(l_pcGraph, l_pcIdle, l_pcStart, wxT("x"));
  bench_nets::Arc(l_pcGraph, l_pcStart, l_pcBusy, wxT("x"));
  bench_nets::Arc(l_pcGraph, l_pcBusy, l_pcStop, wxT("x"));
  bench_nets::Arc(l_pcGraph, l_pcStop, l_pcIdle, wxT("x"));
  return l_cNet;
}

// The export into a Petri net file, or with p_bSbml the SBML export of the ring with rates,
// beside the unfolding alone, interleaved.
void ExportBeside(benchmark::State& p_state, int p_nProcesses, bool p_bSbml) {
  wxLogNull l_cQuiet;
  KR_DS_ColPN_Unfolding::InstallEngine(KR_CPN_UnfoldingEngineKind::IDD,
                                       &KR_RunLibraryUnfolding<zelkmc::unfolding::idd_guard_representation>);
  bench_nets::Graphs().push_back(std::make_unique<korvel_test::ContestGraph>(Ring(p_nProcesses, p_bSbml)));
  KR_DS_Graph* l_pcGraph = bench_nets::Graphs().back()->m_pcGraph.get();
  // The document manager with the template of the plain class, which the export asks for.
  KR_GM_Docmanager l_cManager;
  KR_DS_SimplePed l_cPlain;
  new KR_GM_DocTemplate(&l_cManager, &l_cPlain, l_cPlain.GetName(), wxT("*.pn"), wxEmptyString, wxT("pn"),
                        l_cPlain.GetName() + wxT(" Document"), l_cPlain.GetName() + wxT(" View"),
                        CLASSINFO(KR_MDI_Doc), nullptr, wxTEMPLATE_INVISIBLE);
  StartAtOnce l_cServices;
  KR_UserServices* l_pcPrevious = KR_UserServices::Install(&l_cServices);
  KR_MDI_Doc l_cDoc;
  l_cDoc.SetGraph(l_pcGraph);
  const wxString l_sFile = wxFileName::CreateTempFileName(wxT("korvel-bench-unfolded"));
  std::streambuf* l_pcOut = std::cout.rdbuf(nullptr);
  for (auto _ : p_state) {
    std::vector<double> l_vRatios, l_vUnnumbered;
    double l_dAlone = 0;
    long l_nPlaces = 0;
    bool l_bOk = true;
    for (int l_n = 0; l_n < g_nPairs && l_bOk; ++l_n) {
      const double l_dUnfolding = bench_nets::Seconds([&] {
        KR_DS_ColPN_Unfolding l_cHolder;
        l_cHolder.SetGraph(l_pcGraph);
        StartAtOnce::Prepare(&l_cHolder);
        l_bOk = l_cHolder.Start();
        l_nPlaces = l_cHolder.GetUnfolded().m_nPlaceCount;
      });
      const double l_dExport = bench_nets::Seconds([&] {
        if (p_bSbml) {
          KR_ExportColPN2SBML l_cRoutine;
          l_bOk = l_bOk && l_cRoutine.Write(KR_ExportManager::Context(&l_cDoc), l_sFile);
        } else {
          KR_ExportColPT2PT l_cRoutine;
          l_bOk = l_bOk && l_cRoutine.Write(KR_ExportManager::Context(&l_cDoc), l_sFile);
        }
      });
      const double l_dUnnumbered = bench_nets::Seconds([&] {
        UnnumberedUnfolding l_cHolder;
        l_cHolder.SetGraph(l_pcGraph);
        StartAtOnce::Prepare(&l_cHolder);
        l_bOk = l_bOk && l_cHolder.Start();
      });
      l_vRatios.push_back(l_dExport / l_dUnfolding);
      l_vUnnumbered.push_back(l_dExport / l_dUnnumbered);
      l_dAlone += l_dUnfolding;
    }
    if (!l_bOk) {
      p_state.SkipWithError("the unfolding or the export failed");
      break;
    }
    std::sort(l_vRatios.begin(), l_vRatios.end());
    std::sort(l_vUnnumbered.begin(), l_vUnnumbered.end());
    p_state.SetIterationTime(l_dAlone / g_nPairs);
    p_state.counters["ratio_median"] = l_vRatios[l_vRatios.size() / 2];
    p_state.counters["ratio_min"] = l_vRatios.front();
    p_state.counters["ratio_max"] = l_vRatios.back();
    p_state.counters["unnumbered_median"] = l_vUnnumbered[l_vUnnumbered.size() / 2];
    p_state.counters["unnumbered_min"] = l_vUnnumbered.front();
    p_state.counters["unnumbered_max"] = l_vUnnumbered.back();
    p_state.counters["unfolding_s"] = l_dAlone / g_nPairs;
    p_state.counters["n"] = g_nPairs;
    p_state.counters["places"] = double(l_nPlaces);
    p_state.counters["load"] = bench_nets::LoadAverage();
  }
  std::cout.rdbuf(l_pcOut);
  wxRemoveFile(l_sFile);
  l_cDoc.SetGraph(nullptr);
  KR_UserServices::Install(l_pcPrevious);
}

}  // namespace

int main(int argc, char** argv) {
  for (int l_nProcesses : {1000, 5000, 20000})
    benchmark::RegisterBenchmark(("BM_UnfoldingExport/ring" + std::to_string(l_nProcesses)).c_str(),
                                 [l_nProcesses](benchmark::State& p_state) { ExportBeside(p_state, l_nProcesses, false); })
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  for (int l_nProcesses : {500, 2000, 8000})
    benchmark::RegisterBenchmark(("BM_UnfoldedSBML/ring" + std::to_string(l_nProcesses)).c_str(),
                                 [l_nProcesses](benchmark::State& p_state) { ExportBeside(p_state, l_nProcesses, true); })
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  return KR_BenchRunWithToolkit(argc, argv, [] { bench_nets::Graphs().clear(); });
}
