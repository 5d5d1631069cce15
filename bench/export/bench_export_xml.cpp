// The exports that build a toolkit XML tree (PNML, SBML and the coloured-net tool's workspace)
// beside opening the same net's native file, for nets of 10,000 and 40,000 nodes (half places,
// half transitions, two arcs per node), the SBML export of continuous and of stochastic nets,
// whose rates are written out over their pre-places, for 1,000 to 160,000 places, the Modelica
// model of the same continuous nets, for 1,000 to 16,000 places, and their equations as text,
// Octave and Matlab scripts and LaTeX, for 1,000 to 20,000 places. Each round opens
// the native file into a fresh graph (timed alone: the graph is made before and freed after
// the reading), then lets the routine write the net; the counters give
// the ratio export : opening as median, minimum and maximum over the rounds, the export's and
// the opening's times and the machine's load average. A linear export keeps its ratio at the
// larger sizes near its ratio at the smallest. Run under xvfb-run.
#include <benchmark/benchmark.h>
#include <wx/filename.h>
#include <wx/modalhook.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchColouredGraphs.h"
#include "BenchToolkit.h"
#include "DeclarationNets.h"
#include "export/code/KR_ExportModelica.h"
#include "export/coloured/KR_ExportColExtPT2CPNTool.h"
#include "export/equations/KR_ExportContODE.h"
#include "export/equations/KR_ExportContPed2LaTeX.h"
#include "export/pt/KR_ExportPNML.h"
#include "export/sbml/KR_ExportContPed2SBML.h"
#include "export/sbml/KR_ExportSBML.h"
#include "kr_core/KR_XmlReader.h"
#include "kr_core/KR_XmlWriter.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_ColPT.h"
#include "kr_ds/netclasses/KR_DS_ContinuousPed.h"
#include "kr_ds/netclasses/KR_DS_EventSPN.h"
#include "kr_ds/netclasses/KR_DS_SimplePed.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/formats/KR_ExportManager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"

namespace {

struct Net {
  std::unique_ptr<KR_DS_Netclass> m_pcNetclass;
  std::unique_ptr<KR_DS_Graph> m_pcGraph;
  wxString m_sNative;
  ~Net() {
    m_pcGraph.reset();
    if (!m_sNative.IsEmpty()) wxRemoveFile(m_sNative);
  }
};

// A ring of as many places as transitions of the classes given: place i feeds transition i,
// which feeds place i+1; with p_bCross place 7i+3 feeds transition i too. A rate, when given,
// is every transition's.
void FillRing(KR_DS_Graph* p_pcGraph, long p_nNodes, const wxString& p_sPlaces, const wxString& p_sTransitions,
              bool p_bCross, const wxString& p_sRate) {
  const long l_nHalf = p_nNodes / 2;
  std::vector<KR_DS_Node*> l_vPlaces, l_vTrans;
  for (long i = 0; i < l_nHalf; ++i) {
    KR_DS_Node* l_pcPlace = p_pcGraph->GetNodeclass(p_sPlaces)->NewElement(1);
    l_pcPlace->GetAttribute(wxT("Name"))->SetValueString(wxString::Format(wxT("P%ld"), i), false);
    l_pcPlace->GetAttribute(wxT("Marking"))->SetValueString(wxString::Format(wxT("%ld"), i % 7), false);
    l_pcPlace->GetGraphics()->front()->SetPosXY(40.0 * (i % 300), 80.0 * (i / 300));
    l_vPlaces.push_back(l_pcPlace);
    KR_DS_Node* l_pcTrans = p_pcGraph->GetNodeclass(p_sTransitions)->NewElement(1);
    l_pcTrans->GetAttribute(wxT("Name"))->SetValueString(wxString::Format(wxT("T%ld"), i), false);
    if (!p_sRate.IsEmpty())
      if (auto* l_pcRates = dynamic_cast<KR_DS_ColListAttribute*>(l_pcTrans->GetAttribute(wxT("FunctionList"))))
        l_pcRates->SetCell(0, 1, p_sRate);
    l_pcTrans->GetGraphics()->front()->SetPosXY(40.0 * (i % 300) + 20, 80.0 * (i / 300) + 40);
    l_vTrans.push_back(l_pcTrans);
  }
  KR_DS_Edgeclass* l_pcEdges = p_pcGraph->GetEdgeclass(KR_DS_EDGE);
  auto l_fJoin = [l_pcEdges](KR_DS_Node* p_pcFrom, KR_DS_Node* p_pcTo) {
    KR_DS_Edge* l_pcEdge = l_pcEdges->NewElement(1, nullptr, nullptr);
    l_pcEdge->SetNodes(p_pcFrom->GetGraphics()->front(), p_pcTo->GetGraphics()->front(), nullptr);
  };
  for (long i = 0; i < l_nHalf; ++i) {
    l_fJoin(l_vPlaces[i], l_vTrans[i]);
    l_fJoin(l_vTrans[i], l_vPlaces[(i + 1) % l_nHalf]);
    if (p_bCross) l_fJoin(l_vPlaces[(i * 7 + 3) % l_nHalf], l_vTrans[i]);
  }
}

// A ring of the class, filled as FillRing fills it.
template <class NetClass>
std::unique_ptr<Net> RingNet(long p_nNodes, const wxString& p_sPlaces, const wxString& p_sTransitions, bool p_bCross,
                             const wxString& p_sRate) {
  auto l_pcNet = std::make_unique<Net>();
  l_pcNet->m_pcNetclass = std::make_unique<NetClass>();
  l_pcNet->m_pcGraph = std::make_unique<KR_DS_Graph>(l_pcNet->m_pcNetclass.get());
  FillRing(l_pcNet->m_pcGraph.get(), p_nNodes, p_sPlaces, p_sTransitions, p_bCross, p_sRate);
  return l_pcNet;
}

// A place/transition ring with the cross arcs.
std::unique_ptr<Net> PlainNet(long p_nNodes) {
  return RingNet<KR_DS_SimplePed>(p_nNodes, KR_DS_DISCRETE_PLACE, KR_DS_DISCRETE_TRANS, true, wxString());
}

// A continuous ring whose transitions fire at MassAction(2).
std::unique_ptr<Net> ContinuousNet(long p_nNodes) {
  return RingNet<KR_DS_ContinuousPed>(p_nNodes, KR_DS_CONTINUOUS_PLACE, KR_DS_CONTINUOUS_TRANS, false,
                                      wxT("MassAction(2)"));
}

// A stochastic ring whose transitions fire at MassAction(1).
std::unique_ptr<Net> StochasticNet(long p_nNodes) {
  return RingNet<KR_DS_EventSPN>(p_nNodes, KR_DS_DISCRETE_PLACE, KR_DS_STOCHASTIC_TRANS, false,
                                 wxT("MassAction(1)"));
}

// The same shape as a coloured place/transition net over one integer colour set.
std::unique_ptr<Net> ColouredNet(long p_nNodes) {
  auto l_pcNet = std::make_unique<Net>();
  l_pcNet->m_pcNetclass = std::make_unique<KR_DS_ColPT>();
  l_pcNet->m_pcGraph = std::make_unique<KR_DS_Graph>(l_pcNet->m_pcNetclass.get());
  KR_DS_Graph* l_pcGraph = l_pcNet->m_pcGraph.get();
  korvel_test::FillAllDeclarations(l_pcGraph, wxT("colorset: P | int | 1-4\nvariable: x | P\n"));
  const long l_nHalf = p_nNodes / 2;
  std::vector<KR_DS_Node*> l_vPlaces, l_vTrans;
  for (long i = 0; i < l_nHalf; ++i) {
    KR_DS_Node* l_pcPlace = bench_nets::Node(l_pcGraph, KR_DS_DISCRETE_PLACE, wxString::Format(wxT("P%ld"), i));
    bench_nets::Rows(l_pcPlace, KR_DS_CPN_MARKINGLIST, {{wxT("all()"), wxT("1")}});
    l_pcPlace->GetGraphics()->front()->SetPosXY(40.0 * (i % 300), 80.0 * (i / 300));
    l_vPlaces.push_back(l_pcPlace);
    KR_DS_Node* l_pcTrans = bench_nets::Node(l_pcGraph, KR_DS_DISCRETE_TRANS, wxString::Format(wxT("T%ld"), i));
    l_pcTrans->GetGraphics()->front()->SetPosXY(40.0 * (i % 300) + 20, 80.0 * (i / 300) + 40);
    l_vTrans.push_back(l_pcTrans);
  }
  for (long i = 0; i < l_nHalf; ++i) {
    bench_nets::Arc(l_pcGraph, l_vPlaces[i], l_vTrans[i], wxT("x"));
    bench_nets::Arc(l_pcGraph, l_vTrans[i], l_vPlaces[(i + 1) % l_nHalf], wxT("x"));
  }
  return l_pcNet;
}

// One net per kind and size, with its native file written once.
enum class Kind { Plain, Coloured, Continuous, Stochastic };

std::map<std::pair<Kind, long>, std::unique_ptr<Net>>& Nets() {
  static std::map<std::pair<Kind, long>, std::unique_ptr<Net>> s_mNets;
  return s_mNets;
}

Net* NetOf(Kind p_eKind, long p_nNodes) {
  std::unique_ptr<Net>& l_pcNet = Nets()[{p_eKind, p_nNodes}];
  if (!l_pcNet) {
    l_pcNet = p_eKind == Kind::Coloured     ? ColouredNet(p_nNodes)
              : p_eKind == Kind::Continuous ? ContinuousNet(p_nNodes)
              : p_eKind == Kind::Stochastic ? StochasticNet(p_nNodes)
                                            : PlainNet(p_nNodes);
    l_pcNet->m_sNative = wxFileName::CreateTempFileName(wxT("korvel-bench-native"));
    if (!KR_XmlWriter().Write(l_pcNet->m_pcGraph.get(), l_pcNet->m_sNative, false)) l_pcNet->m_sNative.clear();
  }
  return l_pcNet.get();
}

double Median(std::vector<double> p_vValues) {
  std::sort(p_vValues.begin(), p_vValues.end());
  const size_t n = p_vValues.size();
  return n % 2 ? p_vValues[n / 2] : (p_vValues[n / 2 - 1] + p_vValues[n / 2]) / 2;
}

void Measure(benchmark::State& p_state, Kind p_eKind, long p_nNodes,
             const std::function<bool(KR_MDI_Doc*, const wxString&)>& p_fExport) {
  Net* l_pcNet = NetOf(p_eKind, p_nNodes);
  if (l_pcNet->m_sNative.IsEmpty()) {
    p_state.SkipWithError("the native file was not written");
    return;
  }
  // A name the scripts can be run by: the equation scripts warn of any other.
  const wxString l_sExported = wxFileName::CreateTempFileName(wxT("korvel_bench_export"));
  const double l_dLoad = bench_nets::LoadAverage();
  std::vector<double> l_vRatios, l_vOpen, l_vExport;
  for (auto _ : p_state) {
    bool l_bRead = false, l_bWritten = false;
    // The reading alone: the empty graph is made before, and the graph read freed after it.
    auto l_pcRead = std::make_unique<KR_DS_Graph>(l_pcNet->m_pcNetclass.get());
    const double l_dOpen = bench_nets::Seconds([&] {
      KR_XmlReader l_cReader;
      l_bRead = l_cReader.Read(l_pcRead.get(), l_pcNet->m_sNative);
    });
    l_pcRead.reset();
    const double l_dExport = bench_nets::Seconds([&] {
      KR_MDI_Doc l_cDoc;
      l_cDoc.SetGraph(l_pcNet->m_pcGraph.get());
      l_bWritten = p_fExport(&l_cDoc, l_sExported);
      l_cDoc.SetGraph(nullptr);
    });
    if (!l_bRead || !l_bWritten) {
      p_state.SkipWithError(l_bRead ? "the export failed" : "the native file was not read");
      break;
    }
    p_state.SetIterationTime(l_dExport);
    l_vRatios.push_back(l_dExport / l_dOpen);
    l_vOpen.push_back(l_dOpen);
    l_vExport.push_back(l_dExport);
  }
  wxRemoveFile(l_sExported);
  if (l_vRatios.empty()) return;
  p_state.counters["ratio_med"] = Median(l_vRatios);
  p_state.counters["ratio_min"] = *std::min_element(l_vRatios.begin(), l_vRatios.end());
  p_state.counters["ratio_max"] = *std::max_element(l_vRatios.begin(), l_vRatios.end());
  p_state.counters["open_ms"] = 1000 * Median(l_vOpen);
  p_state.counters["export_ms"] = 1000 * Median(l_vExport);
  p_state.counters["n"] = static_cast<double>(l_vRatios.size());
  p_state.counters["load"] = (l_dLoad + bench_nets::LoadAverage()) / 2;
}

// p_fSetUp, when given, sets the routine's options before the rounds.
template <class ROUTINE>
void Register(const std::string& p_sName, Kind p_eKind, std::initializer_list<long> p_lNodes = {10000L, 40000L},
              int p_nRounds = 5, const std::function<void(ROUTINE&)>& p_fSetUp = nullptr) {
  for (long l_nNodes : p_lNodes)
    benchmark::RegisterBenchmark((p_sName + "/" + std::to_string(l_nNodes)).c_str(),
                                 [p_eKind, l_nNodes, p_fSetUp](benchmark::State& p_state) {
                                   ROUTINE l_cRoutine;
                                   if (p_fSetUp) p_fSetUp(l_cRoutine);
                                   Measure(p_state, p_eKind, l_nNodes,
                                           [&l_cRoutine](KR_MDI_Doc* p_pcDoc, const wxString& p_sFile) {
                                             return l_cRoutine.Write(KR_ExportManager::Context(p_pcDoc), p_sFile);
                                           });
                                 })
        ->Iterations(p_nRounds)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

// The LaTeX export's options dialog answered with OK, as the user would, without being shown.
class TakeOptions : public wxModalDialogHook {
 protected:
  int Enter(wxDialog*) override { return wxID_OK; }
  void Exit(wxDialog*) override {}
};

}  // namespace

int main(int argc, char** argv) {
  Register<KR_ExportPNML>("PNML", Kind::Plain);
  Register<KR_ExportSBML>("SBML", Kind::Plain);
  Register<KR_ExportColExtPT2CPNTool>("CPNTool", Kind::Coloured);
  // Nodes: as many transitions as places, so 1,000 to 160,000 places.
  Register<KR_ExportContPed2SBML>("SBMLContinuous", Kind::Continuous,
                                  {2000L, 4000L, 8000L, 16000L, 20000L, 32000L, 80000L, 320000L}, 3);
  Register<KR_ExportSBML>("SBMLStochastic", Kind::Stochastic, {2000L, 8000L, 20000L, 32000L, 80000L}, 3);
  // The model alone: its script would be left beside the temporary file.
  Register<KR_ExportModelica>("Modelica", Kind::Continuous, {2000L, 4000L, 16000L, 32000L}, 3,
                              [](KR_ExportModelica& p_rRoutine) {
                                KR_ExportModelica::Simulation l_cModelOnly;
                                l_cModelOnly.m_bGenerate = false;
                                p_rRoutine.SetSimulation(l_cModelOnly);
                              });
  // The equations of the same rings, 1,000 to 20,000 places; LaTeX with every line it writes,
  // the reactions too, and the places' names in brackets.
  const std::initializer_list<long> l_lEquationNodes = {2000L, 4000L, 10000L, 20000L, 40000L};
  Register<KR_ExportContODE2Text>("OdeText", Kind::Continuous, l_lEquationNodes, 3);
  Register<KR_ExportContODE2Octave>("OdeOctave", Kind::Continuous, l_lEquationNodes, 3);
  Register<KR_ExportCPN2Matlab>("OdeMatlab", Kind::Continuous, l_lEquationNodes, 3);
  Register<KR_ExportContPed2LaTeX>("OdeLatex", Kind::Continuous, l_lEquationNodes, 3,
                                   [](KR_ExportContPed2LaTeX& p_rRoutine) {
                                     p_rRoutine.m_nSelection = 6;
                                     p_rRoutine.m_bBrackets = true;
                                   });
  TakeOptions l_cOptions;
  l_cOptions.Register();
  // The nets go while the toolkit still runs: their shapes belong to it.
  return KR_BenchRunWithToolkit(argc, argv, [] { Nets().clear(); });
}
