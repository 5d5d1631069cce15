// The text imports' costs of reading. Junk: 4 KiB and 200 MiB of NUL bytes refused by each
// routine, alternating in one run, with the time and the heap's peak of each; a drawing of 64 MiB
// of note lines, read whole and refused as holding no node. Targets: the large junk refused at
// about the cost of the small (time ratio near 1, no peak of its size), a whole read at most 4
// bytes a byte. Nets: a ring of 20,000 places and transitions imported from a drawing, an ANDL
// text, a PED drawing, a CANDL text, a PNML file and an APNN text, with what the reading holds beyond the net it builds (the
// heap's peak less what the new document holds after it) per byte of the file; target at most 4.
// Run under xvfb-run.
#include <benchmark/benchmark.h>
#include <wx/filename.h>
#include <wx/app.h>
#include <wx/log.h>
#include <wx/modalhook.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchProgram.h"
#include "../core/bench_native_heap.h"
#include "import/andl/KR_ImportANDL.h"
#include "import/andl/KR_ImportCANDL.h"
#include "import/apnn/KR_ImportAPNN.h"
#include "import/csv/KR_ImportCSV2ColPN.h"
#include "import/csv/KR_ImportCSV2SPN.h"
#include "import/drawing/KR_ImportPED.h"
#include "import/drawing/KR_ImportTINA.h"
#include "kr_core/KR_Core.h"
#include "kr_gui/formats/KR_ImportDocument.h"
#include "kr_gui/formats/KR_ImportManager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_gr/KR_Graphic.h"

namespace {

class CancelEveryDialog : public wxModalDialogHook {
 protected:
  int Enter(wxDialog*) override { return wxID_CANCEL; }
  void Exit(wxDialog*) override {}
};

std::vector<std::string>& Files() {
  static std::vector<std::string> s_vFiles;
  return s_vFiles;
}

std::string WriteFile(const std::string& p_sExtension, size_t p_nSize, char p_ch, const std::string& p_sLine = "") {
  const std::string l_sPath =
      (wxFileName::CreateTempFileName(wxT("korvel-bench-junk")) + wxT(".") + wxString::FromUTF8(p_sExtension)).utf8_string();
  std::ofstream l_cOut(l_sPath, std::ios::binary);
  const std::string l_sBlock = p_sLine.empty() ? std::string(65536, p_ch) : p_sLine;
  for (size_t l_nDone = 0; l_nDone < p_nSize; l_nDone += l_sBlock.size())
    l_cOut.write(l_sBlock.data(), std::streamsize(std::min(l_sBlock.size(), p_nSize - l_nDone)));
  Files().push_back(l_sPath);
  return l_cOut ? l_sPath : std::string();
}

std::unique_ptr<KR_ImportRoutine> Routine(long p_nKind) {
  switch (p_nKind) {
    case 0: return std::make_unique<KR_ImportTINA>(KR_ImportManager::Context());
    case 1: return std::make_unique<KR_ImportPED>(KR_ImportManager::Context());
    case 2: return std::make_unique<KR_ImportANDL>(KR_ImportManager::Context());
    case 3: return std::make_unique<KR_ImportCANDL>(KR_ImportManager::Context());
    case 5: return std::make_unique<KR_ImportAPNN>(KR_ImportManager::Context());
    default: return std::make_unique<KR_ImportANDL>(KR_ImportManager::Context());  // a PNML file
  }
}

const char* const kExtensions[] = {"ndr", "ped", "andl", "candl", "pnml", "apnn"};

struct Refusal {
  double m_nSeconds = 0;
  size_t m_nPeak = 0;
  bool m_bRefused = false;
};

Refusal Refuse(long p_nKind, const std::string& p_sPath) {
  wxLogNull l_cQuiet;
  const size_t l_nBefore = bench_heap::InUse();
  bench_heap::ResetPeak();
  const auto l_tStart = std::chrono::steady_clock::now();
  std::unique_ptr<KR_ImportRoutine> l_pcRoutine = Routine(p_nKind);
  Refusal l_cResult;
  l_cResult.m_bRefused = !l_pcRoutine->ReadFile(wxString::FromUTF8(p_sPath));
  l_cResult.m_nSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - l_tStart).count();
  l_cResult.m_nPeak = bench_heap::Peak() - l_nBefore;
  return l_cResult;
}

double Median(std::vector<double> p_v) {
  std::sort(p_v.begin(), p_v.end());
  return p_v.empty() ? 0 : p_v[p_v.size() / 2];
}

// The routine's kind: TINA, PED, ANDL, CANDL, PNML.
void BM_RefuseNul(benchmark::State& p_state) {
  const long l_nKind = p_state.range(0);
  const std::string l_sSmall = WriteFile(kExtensions[l_nKind], 4096, '\0');
  const std::string l_sLarge = WriteFile(kExtensions[l_nKind], size_t(200) << 20, '\0');
  if (l_sSmall.empty() || l_sLarge.empty()) return p_state.SkipWithError("the files could not be written");
  std::vector<double> l_vSmall, l_vLarge, l_vRatio;
  size_t l_nSmallPeak = 0, l_nLargePeak = 0;
  for (auto _ : p_state) {
    const Refusal l_cSmall = Refuse(l_nKind, l_sSmall);
    const Refusal l_cLarge = Refuse(l_nKind, l_sLarge);
    if (!l_cSmall.m_bRefused || !l_cLarge.m_bRefused) return p_state.SkipWithError("junk was imported");
    l_vSmall.push_back(l_cSmall.m_nSeconds);
    l_vLarge.push_back(l_cLarge.m_nSeconds);
    l_vRatio.push_back(l_cLarge.m_nSeconds / l_cSmall.m_nSeconds);
    l_nSmallPeak = std::max(l_nSmallPeak, l_cSmall.m_nPeak);
    l_nLargePeak = std::max(l_nLargePeak, l_cLarge.m_nPeak);
  }
  p_state.counters["small_us"] = Median(l_vSmall) * 1e6;
  p_state.counters["large_us"] = Median(l_vLarge) * 1e6;
  p_state.counters["time_ratio"] = Median(l_vRatio);
  p_state.counters["small_peak_kB"] = double(l_nSmallPeak) / 1024.0;
  p_state.counters["large_peak_kB"] = double(l_nLargePeak) / 1024.0;
}

// TINA reads the whole file before it knows that no line is a node: the heap's peak per byte.
void BM_TinaReadsNotesWhole(benchmark::State& p_state) {
  const size_t l_nSize = size_t(p_state.range(0)) << 20;
  const std::string l_sPath = WriteFile("ndr", l_nSize, ' ', "h a note of the drawing\n");
  if (l_sPath.empty()) return p_state.SkipWithError("the file could not be written");
  Refusal l_cLast;
  for (auto _ : p_state) {
    l_cLast = Refuse(0, l_sPath);
    if (!l_cLast.m_bRefused) return p_state.SkipWithError("a net was imported");
  }
  p_state.counters["file_MiB"] = double(p_state.range(0));
  p_state.counters["peak_per_file_B"] = double(l_cLast.m_nPeak) / double(l_nSize);
}

// A ring of 20,000 places and transitions in the file of the routine's kind (TINA, PED, ANDL,
// CANDL, PNML, APNN).
std::string WriteRing(long p_nKind) {
  const long l_nNodes = 20000;
  std::string l_s;
  if (p_nKind == 0) {
    for (long i = 0; i < l_nNodes; ++i) l_s += "p " + std::to_string(40 * (i % 100)) + " " + std::to_string(40 * (i / 100)) + " p" + std::to_string(i) + " 1\n";
    for (long i = 0; i < l_nNodes; ++i) l_s += "t " + std::to_string(40 * (i % 100) + 20) + " " + std::to_string(40 * (i / 100)) + " t" + std::to_string(i) + "\n";
    for (long i = 0; i < l_nNodes; ++i)
      l_s += "e p" + std::to_string(i) + " t" + std::to_string(i) + " 1\ne t" + std::to_string(i) + " p" + std::to_string((i + 1) % l_nNodes) + " 1\n";
  } else if (p_nKind == 2) {
    l_s = "pn [ring] {\nplaces:\n";
    for (long i = 0; i < l_nNodes; ++i) l_s += "  p" + std::to_string(i) + " = 1;\n";
    l_s += "transitions:\n";
    for (long i = 0; i < l_nNodes; ++i)
      l_s += "  t" + std::to_string(i) + " : : [p" + std::to_string(i) + " - 1] & [p" + std::to_string((i + 1) % l_nNodes) + " + 1];\n";
    l_s += "}\n";
  } else if (p_nKind == 3) {
    l_s = "colpn [ring] {\ncolorsets:\n  D = {dot};\nplaces:\n";
    for (long i = 0; i < l_nNodes; ++i) l_s += "  D p" + std::to_string(i) + " = 1`dot;\n";
    l_s += "transitions:\n";
    for (long i = 0; i < l_nNodes; ++i)
      l_s += "  t" + std::to_string(i) + " : : [p" + std::to_string(i) + " - {1`dot}] & [p" + std::to_string((i + 1) % l_nNodes) +
             " + {1`dot}];\n";
    l_s += "}\n";
  } else if (p_nKind == 1) {
    l_s = "# PED V4.3 petri net\n\n";
    auto At = [](long i) { return std::to_string(40 * (i % 100)) + " " + std::to_string(40 * (i / 100)); };
    for (long i = 0; i < l_nNodes; ++i)
      l_s += "P { " + std::to_string(i) + "\n  p \"p" + std::to_string(i) + "\" 0 1 0 [x] 0\n  M 0 I " + std::to_string(i) +
             " N 0 " + At(i) + " " + At(i) + " " + At(i) + "\n}\n";
    for (long i = 0; i < l_nNodes; ++i)
      l_s += "T { " + std::to_string(i) + "\n  t \"t" + std::to_string(i) + "\" 0 0 [x] 0 0\n  M 0 I " + std::to_string(l_nNodes + i) +
             " N 0 " + At(i) + " " + At(i) + " " + At(i) + " 0\n}\n";
    for (long i = 0; i < l_nNodes; ++i) {
      const std::string p = std::to_string(i), t = std::to_string(i), q = std::to_string((i + 1) % l_nNodes);
      l_s += "A {\n  a 1 0 [x] 0 0\n  not read\n  M 0 I " + std::to_string(2 * l_nNodes + 2 * i) + " N 0 P " + p + " I " + p +
             " N 0 T " + t + " I " + std::to_string(l_nNodes + i) + " N 0 130 70 0 0 1 60 60\n}\n";
      l_s += "A {\n  a 1 0 [x] 0 0\n  not read\n  M 0 I " + std::to_string(2 * l_nNodes + 2 * i + 1) + " N 0 T " + t + " I " +
             std::to_string(l_nNodes + i) + " N 0 P " + q + " I " + q + " N 0 130 70 0 0 1 60 60\n}\n";
    }
  } else if (p_nKind == 5) {
    l_s = "\\beginnet{ring}\n";
    for (long i = 0; i < l_nNodes; ++i) l_s += "\\place{P_" + std::to_string(i) + "}{\\name{p" + std::to_string(i) + "}\\init{1}}\n";
    for (long i = 0; i < l_nNodes; ++i) l_s += "\\transition{T_" + std::to_string(i) + "}{\\name{t" + std::to_string(i) + "}}\n";
    for (long i = 0; i < l_nNodes; ++i)
      l_s += "\\arc{A_" + std::to_string(i) + "}{\\from{P_" + std::to_string(i) + "}\\to{T_" + std::to_string(i) + "}\\weight{1}}\n"
             "\\arc{B_" + std::to_string(i) + "}{\\from{T_" + std::to_string(i) + "}\\to{P_" + std::to_string((i + 1) % l_nNodes) +
             "}\\weight{1}}\n";
    l_s += "\\endnet\n";
  } else {
    l_s = "<?xml version=\"1.0\"?>\n<pnml xmlns=\"http://www.pnml.org/version-2009/grammar/pnml\">\n"
          "<net id=\"ring\" type=\"http://www.pnml.org/version-2009/grammar/ptnet\"><page id=\"g\">\n";
    for (long i = 0; i < l_nNodes; ++i) {
      const std::string n = std::to_string(i), m = std::to_string((i + 1) % l_nNodes);
      l_s += "<place id=\"p" + n + "\"><name><text>p" + n + "</text></name><initialMarking><text>1</text></initialMarking></place>\n"
             "<transition id=\"t" + n + "\"><name><text>t" + n + "</text></name></transition>\n"
             "<arc id=\"a" + n + "\" source=\"p" + n + "\" target=\"t" + n + "\"/><arc id=\"b" + n + "\" source=\"t" + n + "\" target=\"p" + m + "\"/>\n";
    }
    l_s += "</page></net></pnml>\n";
  }
  const std::string l_sPath =
      (wxFileName::CreateTempFileName(wxT("korvel-bench-ring")) + wxT(".") + wxString::FromUTF8(kExtensions[p_nKind])).utf8_string();
  std::ofstream(l_sPath, std::ios::binary) << l_s;
  Files().push_back(l_sPath);
  return l_sPath;
}

// Closes the net an import made, unasked, so that the next round starts from the same heap.
void CloseImported() {
  if (auto* l_pcDoc = KR_Core::Instance()->GetCurrentDoc()) {
    l_pcDoc->Modify(false);
    l_pcDoc->DeleteAllViews();
  }
  wxTheApp->ProcessIdle();
}

// The file's size, and the heap's peak beyond the net and what the net keeps, per byte of it.
void SetCounters(benchmark::State& p_state, double p_nSize, double p_nOver, double p_nNet) {
  p_state.counters["file_MiB"] = p_nSize / double(1 << 20);
  p_state.counters["read_over_net_per_file_B"] = p_nOver;
  p_state.counters["net_per_file_B"] = p_nNet;
}

void BM_ReadRing(benchmark::State& p_state) {
  const long l_nKind = p_state.range(0);
  const std::string l_sPath = WriteRing(l_nKind);
  const double l_nSize = double(wxFileName::GetSize(wxString::FromUTF8(l_sPath)).GetValue());
  double l_nOver = 0, l_nNet = 0;
  for (auto _ : p_state) {
    wxLogNull l_cQuiet;
    const size_t l_nBefore = bench_heap::InUse();
    bench_heap::ResetPeak();
    std::unique_ptr<KR_ImportRoutine> l_pcRoutine = Routine(l_nKind);
    if (!l_pcRoutine->ReadFile(wxString::FromUTF8(l_sPath))) return p_state.SkipWithError("the ring was not imported");
    p_state.PauseTiming();
    const size_t l_nAfter = bench_heap::InUse();
    l_nOver = double(bench_heap::Peak() - l_nAfter) / l_nSize;
    l_nNet = double(l_nAfter - l_nBefore) / l_nSize;
    CloseImported();
    p_state.ResumeTiming();
  }
  SetCounters(p_state, l_nSize, l_nOver, l_nNet);
}

// "Import Color Petri Net Declarations from CSV" (kind 0) of n constants (the argument, in
// thousands) and as many variables into a new coloured net, and "Import CSV to stochastic Petri
// Net" (kind 1) of n constants with two values each into a new stochastic net: the time, what
// the net keeps and the heap's peak beyond it, per byte of the file. The time grows as the file
// does: by about 4 for 4 times as many.
void BM_CsvValues(benchmark::State& p_state) {
  const long l_nKind = p_state.range(0), l_nCount = p_state.range(1) * 1000;
  std::string l_s = l_nKind == 0 ? "Declarations:\n" : "Constant Class;Main;Second\n";
  for (long i = 0; i < l_nCount; ++i)
    l_s += l_nKind == 0 ? "Constant c" + std::to_string(i) + " : int = " + std::to_string(i % 97) + ";\n"
                        : "c" + std::to_string(i) + ";" + std::to_string(i % 97) + ";" + std::to_string(i % 13) + "\n";
  if (l_nKind == 0)
    for (long i = 0; i < l_nCount; ++i) l_s += "Variable v" + std::to_string(i) + " : Dot;\n";
  const std::string l_sPath = (wxFileName::CreateTempFileName(wxT("korvel-bench-csv")) + wxT(".csv")).utf8_string();
  std::ofstream(l_sPath, std::ios::binary) << l_s;
  Files().push_back(l_sPath);
  const double l_nSize = double(l_s.size());
  l_s = std::string();
  double l_nOver = 0, l_nNet = 0;
  for (auto _ : p_state) {
    p_state.PauseTiming();
    wxLogNull l_cQuiet;
    KR_ImportDocument l_cDocument;
    if (!l_cDocument.Create(l_nKind == 0 ? wxT("Colored Petri Net") : wxT("Stochastic Petri Net")))
      return p_state.SkipWithError("no net");
    const size_t l_nBefore = bench_heap::InUse();
    bench_heap::ResetPeak();
    p_state.ResumeTiming();
    std::unique_ptr<KR_ImportRoutine> l_pcRoutine;
    if (l_nKind == 0) l_pcRoutine = std::make_unique<KR_ImportCSV2ColPN>(KR_ImportManager::Context());
    else l_pcRoutine = std::make_unique<KR_ImportCSV2SPN>(KR_ImportManager::Context());
    if (!l_pcRoutine->ReadFile(wxString::FromUTF8(l_sPath))) return p_state.SkipWithError("the values were not imported");
    p_state.PauseTiming();
    l_pcRoutine.reset();
    l_nOver = double(bench_heap::Peak() - bench_heap::InUse()) / l_nSize;
    l_nNet = double(bench_heap::InUse() - l_nBefore) / l_nSize;
    CloseImported();
    p_state.ResumeTiming();
  }
  SetCounters(p_state, l_nSize, l_nOver, l_nNet);
}

// What one constant of a stochastic net costs, from 10,000 made in the open net: the whole
// (cloned from its class's prototype with its graphics, as a new constant is), its attributes
// alone (no graphics), and each attribute and the declaration's shape on its own, with and
// without their graphics; heap bytes a constant.
void BM_ConstantParts(benchmark::State& p_state) {
  const size_t l_nCount = 10000;
  for (auto _ : p_state) {
    wxLogNull l_cQuiet;
    KR_ImportDocument l_cDocument;
    if (!l_cDocument.Create(wxT("Stochastic Petri Net"))) return p_state.SkipWithError("no net");
    KR_DS_Graph* l_pcGraph = KR_ImportDocument::Current().GetGraph();
    KR_DS_Metadataclass* l_pcClass = l_pcGraph ? l_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT) : nullptr;
    if (!l_pcClass) return p_state.SkipWithError("no constant class");
    KR_DS_Metadata* l_pcPrototype = l_pcClass->GetPrototype();
    auto l_fMeasure = [&](const std::string& p_sName, auto p_fMake, auto p_fDelete) {
      std::vector<decltype(p_fMake())> l_vMade;
      l_vMade.reserve(l_nCount);
      const size_t l_nBefore = bench_heap::InUse();
      for (size_t i = 0; i < l_nCount; ++i) l_vMade.push_back(p_fMake());
      p_state.counters[p_sName] = double(bench_heap::InUse() - l_nBefore) / double(l_nCount) -
                                  double(sizeof(void*));
      for (auto* l_p : l_vMade) p_fDelete(l_p);
    };
    l_fMeasure("constant", [&] { return l_pcClass->NewElement(1); },
               [&](KR_DS_Metadata* p_pc) { l_pcClass->RemoveElement(p_pc); delete p_pc; });
    l_fMeasure("constant_without_graphics", [&] { return l_pcPrototype->Clone(false); },
               [](KR_DS_Metadata* p_pc) { delete p_pc; });
    for (KR_DS_Attribute* l_pcAttr : *l_pcPrototype->GetAttributes()) {
      const std::string l_sName = l_pcAttr->GetName().utf8_string();
      l_fMeasure(l_sName, [&] { return l_pcAttr->Clone(true); }, [](KR_DS_Attribute* p_pc) { delete p_pc; });
      l_fMeasure(l_sName + "_without_graphics", [&] { return l_pcAttr->Clone(false); },
                 [](KR_DS_Attribute* p_pc) { delete p_pc; });
    }
    if (!l_pcPrototype->GetGraphics()->empty()) {
      KR_DS_Metadata* l_pcBare = l_pcPrototype->Clone(false);
      KR_Graphic* l_pcShape = l_pcPrototype->GetGraphics()->front();
      l_fMeasure("shape", [&] { return l_pcShape->Clone(l_pcBare); }, [](KR_Graphic* p_pc) { delete p_pc; });
      delete l_pcBare;
    }
    CloseImported();
  }
}

BENCHMARK(BM_RefuseNul)->DenseRange(0, 4)->Iterations(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TinaReadsNotesWhole)->Arg(64)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadRing)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Arg(5)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConstantParts)->Iterations(1);
BENCHMARK(BM_CsvValues)->ArgsProduct({{0, 1}, {10, 40, 160}})->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  CancelEveryDialog l_cHook;
  l_cHook.Register();
  const int l_nResult = KR_BenchRunInProgram(argc, argv, [] {
    for (const std::string& l_sPath : Files()) std::remove(l_sPath.c_str());
  });
  l_cHook.Unregister();
  return l_nResult;
}
