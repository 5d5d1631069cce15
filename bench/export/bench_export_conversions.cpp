// Each plain net-class conversion of a net of 100,000 nodes (half places, half transitions of
// the source class's kinds, three edges per place-transition pair spread over its edge
// classes) beside the native save of the same net; the stochastic net into a place/transition
// net doubles its read edges. Every iteration writes the native file and
// then the converted one; the counters give the ratio converted / native as median, minimum
// and maximum over the iterations, the native time and the load average. The INA text export
// of the place/transition net is measured the same way. Run under xvfb-run.
#include <benchmark/benchmark.h>
#include <wx/filename.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchToolkit.h"
#include "export/conversions/KR_ExportContPed.h"
#include "export/conversions/KR_ExportExtPT.h"
#include "export/conversions/KR_ExportHybrid.h"
#include "export/pt/KR_ExportINA.h"
#include "export/conversions/KR_ExportOtherNets.h"
#include "export/conversions/KR_ExportPed.h"
#include "export/conversions/KR_ExportStochPed.h"
#include "kr_core/KR_XmlWriter.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/netclasses/KR_DS_ContinuousPed.h"
#include "kr_ds/netclasses/KR_DS_EventSPN.h"
#include "kr_ds/netclasses/KR_DS_ExtPT.h"
#include "kr_ds/netclasses/KR_DS_HybridPN.h"
#include "kr_ds/netclasses/KR_DS_ModuloNets.h"
#include "kr_ds/netclasses/KR_DS_MusicPed.h"
#include "kr_ds/netclasses/KR_DS_SimplePed.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/formats/KR_ExportManager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"

namespace {

// Gives 50,000 places and 50,000 transitions; with three edges tried per pair, a net has at most
// 150,000 edges.
constexpr long kNodes = 100000;

// A source net: its class and the node and edge classes the generated net spreads over.
struct SourceKind {
  // Returns a new object that the caller owns; BuildNet puts it into a unique_ptr at once.
  std::function<KR_DS_Netclass*()> m_fMake;
  // The three lists are used in turn by index, so naming a class twice doubles its share: "Edge"
  // stands twice among the five edge entries of "cpn" and is used for two fifths of these edges.
  std::vector<wxString> m_vPlaces;
  std::vector<wxString> m_vTransitions;
  std::vector<wxString> m_vEdges;  // place -> transition edges, in turn
  // Whole markings and weights, as a place/transition net holds them; else they end in ".5".
  bool m_bWhole = false;
};

// The keys are the names that main passes on registration. "pn" and "pt" differ only in the
// whole-number flag, so the same net comes once with markings and weights ending in ".5" and once
// with integers.
const std::map<std::string, SourceKind>& Kinds() {
  static const std::map<std::string, SourceKind> s_mKinds = {
      {"cpn", {[] { return new KR_DS_ContinuousPed; }, {wxT("Place, Continuous")}, {wxT("Transition, Continuous")},
               {wxT("Edge"), wxT("Edge"), wxT("Read Edge"), wxT("Inhibitor Edge"), wxT("Modifier Edge")}}},
      {"xpn", {[] { return new KR_DS_ExtPT; }, {wxT("Place")}, {wxT("Transition")},
               {wxT("Edge"), wxT("Edge"), wxT("Read Edge"), wxT("Inhibitor Edge"), wxT("Reset Edge"), wxT("Equal Edge")}}},
      {"pn", {[] { return new KR_DS_SimplePed; }, {wxT("Place")}, {wxT("Transition")}, {wxT("Edge")}}},
      {"pt", {[] { return new KR_DS_SimplePed; }, {wxT("Place")}, {wxT("Transition")}, {wxT("Edge")}, true}},
      {"hpn", {[] { return new KR_DS_HybridPN; }, {wxT("Place, Continuous")},
               {wxT("Transition"), wxT("Transition, Continuous"), wxT("Immediate Transition"),
                wxT("Deterministic Transition"), wxT("Scheduled Transition")},
               {wxT("Edge"), wxT("Edge"), wxT("Read Edge"), wxT("Inhibitor Edge")}}},
      // A sixth of the place-transition pairs joined by a read edge, which the conversion
      // into a place/transition net writes twice.
      {"spn", {[] { return new KR_DS_EventSPN; }, {wxT("Place")},
               {wxT("Transition"), wxT("Immediate Transition"), wxT("Deterministic Transition"),
                wxT("Scheduled Transition")},
               {wxT("Edge"), wxT("Read Edge"), wxT("Inhibitor Edge"), wxT("Reset Edge"), wxT("Equal Edge"),
                wxT("Edge")},
               true}},
      {"mpn", {[] { return new KR_DS_ModuloNets; }, {wxT("Place")}, {wxT("Transition")}, {wxT("Edge")}}},
      {"krm", {[] { return new KR_DS_MusicPed; }, {wxT("Place")}, {wxT("Transition")}, {wxT("Edge")}}},
  };
  return s_mKinds;
}

// Members are destroyed in reverse order, so the graph goes before the net class it was built on.
// Keep the class declared first.
struct Net {
  std::unique_ptr<KR_DS_Netclass> m_pcNetclass;
  std::unique_ptr<KR_DS_Graph> m_pcGraph;
  size_t m_nEdges = 0;
};

// Gives null when the edge class makes no element or the edge does not accept the two nodes; the
// caller then leaves it out of the count. An edge without a "Multiplicity" attribute is kept and
// simply gets no weight.
KR_DS_Edge* Join(KR_DS_Graph* p_pcGraph, const wxString& p_sClass, KR_DS_Node* p_pcFrom, KR_DS_Node* p_pcTo,
                 bool p_bWhole) {
  KR_DS_Edge* l_pcEdge = p_pcGraph->GetEdgeclass(p_sClass)->NewElement(1, nullptr, nullptr);
  if (!l_pcEdge) return nullptr;
  if (!l_pcEdge->SetNodes(p_pcFrom->GetGraphics()->front(), p_pcTo->GetGraphics()->front(), nullptr)) return nullptr;
  if (KR_DS_Attribute* l_pcWeight = l_pcEdge->GetAttribute(wxT("Multiplicity")))
    l_pcWeight->SetValueString(p_bWhole ? wxT("2") : wxT("1.5"), false);
  return l_pcEdge;
}

std::unique_ptr<Net> BuildNet(const SourceKind& p_rKind) {
  auto l_pcNet = std::make_unique<Net>();
  l_pcNet->m_pcNetclass.reset(p_rKind.m_fMake());
  l_pcNet->m_pcGraph = std::make_unique<KR_DS_Graph>(l_pcNet->m_pcNetclass.get());
  KR_DS_Graph* l_pcGraph = l_pcNet->m_pcGraph.get();
  const long l_nHalf = kNodes / 2;
  std::vector<KR_DS_Node*> l_vPlaces, l_vTrans;
  for (long i = 0; i < l_nHalf; ++i) {
    KR_DS_Node* l_pcPlace =
        l_pcGraph->GetNodeclass(p_rKind.m_vPlaces[i % p_rKind.m_vPlaces.size()])->NewElement(1);
    l_pcPlace->GetAttribute(wxT("Name"))->SetValueString(wxString::Format(wxT("P%ld"), i), false);
    // Markings cycle through 0 to 6: place 9 gets "2" in a whole net and "2.5" in the others.
    l_pcPlace->GetAttribute(wxT("Marking"))->SetValueString(wxString::Format(p_rKind.m_bWhole ? wxT("%ld") : wxT("%ld.5"), i % 7), false);
    // Lays the nodes out in rows of 300, by integer division. Place 301 lands in column 1 of row
    // 1, at (40, 80), and its transition half a step further on, at (60, 120).
    l_pcPlace->GetGraphics()->front()->SetPosXY(40.0 * (i % 300), 80.0 * (i / 300));
    l_vPlaces.push_back(l_pcPlace);
    KR_DS_Node* l_pcTrans =
        l_pcGraph->GetNodeclass(p_rKind.m_vTransitions[i % p_rKind.m_vTransitions.size()])->NewElement(1);
    l_pcTrans->GetAttribute(wxT("Name"))->SetValueString(wxString::Format(wxT("T%ld"), i), false);
    l_pcTrans->GetGraphics()->front()->SetPosXY(40.0 * (i % 300) + 20, 80.0 * (i / 300) + 40);
    l_vTrans.push_back(l_pcTrans);
  }
  // Edges need a second loop, because they reach places of other indexes, which must all exist by
  // then.
  for (long i = 0; i < l_nHalf; ++i) {
    const wxString& l_sClass = p_rKind.m_vEdges[i % p_rKind.m_vEdges.size()];
    // Only this edge takes its class from the kind; the other two are plain edges. Node and edge
    // classes advance with the same index, so they may pair up unevenly: in "spn", with four
    // transition and six edge entries, read edges fall on odd indexes and so meet only immediate
    // and scheduled transitions. The comparison adds 1 for an edge made and 0 for a refused one.
    l_pcNet->m_nEdges += Join(l_pcGraph, l_sClass, l_vPlaces[i], l_vTrans[i], p_rKind.m_bWhole) != nullptr;
    // The modulo closes the chain: the last transition leads back to place 0.
    l_pcNet->m_nEdges += Join(l_pcGraph, wxT("Edge"), l_vTrans[i], l_vPlaces[(i + 1) % l_nHalf], p_rKind.m_bWhole) != nullptr;
    // 7 shares no factor with 50,000, so each place is picked exactly once; transition 10 gets
    // place 73. The pick never equals i, since 6i + 3 is odd and cannot be a multiple of 50,000,
    // so this edge does not double the first one.
    l_pcNet->m_nEdges += Join(l_pcGraph, wxT("Edge"), l_vPlaces[(i * 7 + 3) % l_nHalf], l_vTrans[i], p_rKind.m_bWhole) != nullptr;
  }
  return l_pcNet;
}

std::map<std::string, std::unique_ptr<Net>>& Nets() {
  static std::map<std::string, std::unique_ptr<Net>> s_mNets;
  return s_mNets;
}

// Builds a net on first use and keeps it, so the six "cpn" benchmarks share one. A routine that
// altered the graph it exports would therefore shift the figures of those after it. A kind missing
// from Kinds makes at() throw.
Net* NetOf(const std::string& p_sKind) {
  auto& l_pcNet = Nets()[p_sKind];
  if (!l_pcNet) l_pcNet = BuildNet(Kinds().at(p_sKind));
  return l_pcNet.get();
}

// The success flag comes back through the pointer, as the return value is the time. The steady
// clock is not moved by adjustments of the system time.
double Seconds(const std::function<bool()>& p_fWrite, bool* p_pbOk) {
  const auto l_tStart = std::chrono::steady_clock::now();
  *p_pbOk = p_fWrite();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - l_tStart).count();
}

// Takes a copy, so the caller's values stay in order of measurement. The list must not be empty:
// for n = 0 the index n / 2 - 1 would wrap around. With seven values it gives the fourth, with an
// even number the mean of the middle two.
double Median(std::vector<double> p_vValues) {
  std::sort(p_vValues.begin(), p_vValues.end());
  const size_t n = p_vValues.size();
  return n % 2 ? p_vValues[n / 2] : (p_vValues[n / 2 - 1] + p_vValues[n / 2]) / 2;
}

// Each iteration writes the native file, then lets the routine write the same net.
void Measure(benchmark::State& p_state, const std::string& p_sKind,
             const std::function<bool(Net*, const wxString&)>& p_fWrite) {
  // Fetched before the loop, so that a net built on first use does not count towards an iteration.
  Net* l_pcNet = NetOf(p_sKind);
  const wxString l_sNative = wxFileName::CreateTempFileName(wxT("korvel-bench-native"));
  const wxString l_sConverted = wxFileName::CreateTempFileName(wxT("korvel-bench-converted"));
  double l_aLoad[1] = {0};
  getloadavg(l_aLoad, 1);
  std::vector<double> l_vRatios, l_vNative;
  for (auto _ : p_state) {
    // The two writes follow each other directly and are compared as a pair, so that a change in
    // the machine's load distorts the ratio less than two separate runs would.
    bool l_bNative = false, l_bConverted = false;
    const double l_dNative = Seconds(
        [&] { return KR_XmlWriter().Write(l_pcNet->m_pcGraph.get(), l_sNative, false); }, &l_bNative);
    const double l_dConverted =
        Seconds([&] { return p_fWrite(l_pcNet, l_sConverted); }, &l_bConverted);
    // Leaves before anything is recorded for this iteration, and by break rather than return, so
    // that both temporary files are still removed below.
    if (!l_bNative || !l_bConverted) {
      p_state.SkipWithError("a write failed");
      break;
    }
    // The time shown for the benchmark is the converted write alone; the native one appears only
    // in the counters.
    p_state.SetIterationTime(l_dConverted);
    l_vRatios.push_back(l_dConverted / l_dNative);
    l_vNative.push_back(l_dNative);
  }
  double l_aLoadAfter[1] = {0};
  getloadavg(l_aLoadAfter, 1);
  wxRemoveFile(l_sNative);
  wxRemoveFile(l_sConverted);
  // Without a single complete pair there is nothing to report, and neither Median nor the
  // dereferenced min_element and max_element would be valid on an empty list.
  if (l_vRatios.empty()) return;
  p_state.counters["ratio_med"] = Median(l_vRatios);
  p_state.counters["ratio_min"] = *std::min_element(l_vRatios.begin(), l_vRatios.end());
  p_state.counters["ratio_max"] = *std::max_element(l_vRatios.begin(), l_vRatios.end());
  p_state.counters["native_ms"] = 1000 * Median(l_vNative);
  p_state.counters["n"] = static_cast<double>(l_vRatios.size());
  p_state.counters["edges"] = static_cast<double>(l_pcNet->m_nEdges);
  // The mean of the one-minute load averages before and after the loop; a reading that fails
  // leaves its 0 in place.
  p_state.counters["load"] = (l_aLoad[0] + l_aLoadAfter[0]) / 2;
}

// ROUTINE needs a default constructor and a WriteGraph taking the graph and a file name and giving
// success. The kind is copied into the lambda, which runs later. One routine object serves all
// seven iterations of a run, so state it keeps carries over from one write to the next.
template <class ROUTINE>
void Register(const char* p_pchName, const char* p_pchKind) {
  const std::string l_sKind = p_pchKind;
  benchmark::RegisterBenchmark(p_pchName, [l_sKind](benchmark::State& p_state) {
    ROUTINE l_cRoutine;
    Measure(p_state, l_sKind, [&l_cRoutine](Net* p_pcNet, const wxString& p_sFile) {
      return l_cRoutine.WriteGraph(p_pcNet->m_pcGraph.get(), p_sFile);
    });
  })->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);
}

// A text export goes through a document, which borrows the net's graph while it writes.
template <class ROUTINE>
void RegisterText(const char* p_pchName, const char* p_pchKind) {
  const std::string l_sKind = p_pchKind;
  benchmark::RegisterBenchmark(p_pchName, [l_sKind](benchmark::State& p_state) {
    ROUTINE l_cRoutine;
    Measure(p_state, l_sKind, [&l_cRoutine](Net* p_pcNet, const wxString& p_sFile) {
      KR_MDI_Doc l_cDoc;
      l_cDoc.SetGraph(p_pcNet->m_pcGraph.get());
      const bool l_bOk = l_cRoutine.Write(KR_ExportManager::Context(&l_cDoc), p_sFile);
      // The net still owns the graph, so the document lets go of it before being destroyed at the
      // end of the lambda. The export's result is held in a variable for that reason. Creating the
      // document and attaching the graph fall within the measured time.
      l_cDoc.SetGraph(nullptr);
      return l_bOk;
    });
  })->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  // Registration only stores the benchmarks; no net is built here. Each kind has to name a key of
  // Kinds, which is looked up only when the benchmark runs.
  Register<KR_ExportContPed2Ped>("ContPed2Ped", "cpn");
  Register<KR_ExportContPed2PedConvert>("ContPed2PedConvert", "cpn");
  Register<KR_ExportContPed2PedRed>("ContPed2PedRed", "cpn");
  Register<KR_ExportContPed2PedConservative>("ContPed2PedConservative", "cpn");
  Register<KR_ExportContPed2ExtPT>("ContPed2ExtPT", "cpn");
  Register<KR_ExportContPed2StochPed>("ContPed2StochPed", "cpn");
  Register<KR_ExportExtPT2ContPed>("ExtPT2ContPed", "xpn");
  Register<KR_ExportExtPT2Ped>("ExtPT2Ped", "xpn");
  Register<KR_ExportExtPT2StochPed>("ExtPT2StochPed", "xpn");
  Register<KR_Export2HPN>("Ped2HPN", "pn");
  Register<KR_ExportHPN2CPN>("HPN2CPN", "hpn");
  Register<KR_ExportHPN2SPN>("HPN2SPN", "hpn");
  // The fault-tree conversion renames the class only: measured on a place/transition net.
  Register<KR_ExportFTree2ExtFTree>("FTree2ExtFTree", "pn");
  Register<KR_ExportModuloNets2Ped>("ModuloNets2Ped", "mpn");
  Register<KR_ExportMusicPed2Ped>("MusicPed2Ped", "krm");
  Register<KR_ExportStochPed2Ped>("StochPed2Ped", "spn");
  Register<KR_ExportStochPed2TimePT>("StochPed2TimePT", "spn");
  Register<KR_ExportStochPed2ContPed>("StochPed2ContPed", "spn");
  Register<KR_ExportStochPed2ExtPT>("StochPed2ExtPT", "spn");
  // These use "pt" and not "pn", so that they start from whole markings and weights.
  Register<KR_ExportPed2StochPed>("Ped2StochPed", "pt");
  Register<KR_ExportPed2ContPed>("Ped2ContPed", "pt");
  RegisterText<KR_ExportINA>("INA", "pt");
  // The callback empties the cache of nets, so that freeing the graphs is not left to the
  // destruction of static objects.
  return KR_BenchRunWithToolkit(argc, argv, [] { Nets().clear(); });
}
