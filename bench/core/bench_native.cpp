// Writing and reading a large place/transition net in the native file format, next to the time
// the bare XML parsers need for the same file; what a net holds in memory per node or edge and
// what reading holds on top of the net it builds; and reading a small zipped net whose one text
// is long. Run under xvfb-run: graphics need the toolkit.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <sys/resource.h>
#include <time.h>
#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchToolkit.h"
#include "bench_native_heap.h"
#include "kr_core/KR_NetFileContainer.h"
#include "kr_core/KR_XmlReader.h"
#include "kr_core/KR_XmlReaderParser.h"
#include "kr_core/KR_XmlWriter.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/netclasses/KR_DS_Declarations.h"
#include "kr_ds/netclasses/KR_DS_SimplePed.h"
#include "kr_gr/KR_Graphic.h"

namespace {

double PeakMegabytes() {
  struct rusage l_usage {};
  getrusage(RUSAGE_SELF, &l_usage);
  return static_cast<double>(l_usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// One generated net per size, written once to a file of its own.
struct Net {
  KR_DS_SimplePed m_cNetclass;
  std::unique_ptr<KR_DS_Graph> m_pcGraph;
  std::string m_sFile;
  ~Net() {
    m_pcGraph.reset();
    if (!m_sFile.empty()) std::remove(m_sFile.c_str());
  }
};

// p_nNodes nodes, half places and half transitions, and twice as many edges, each joining a
// place and a transition (both directions occur; a pair may be joined more than once).
std::unique_ptr<Net> BuildNet(long p_nNodes) {
  auto l_pcNet = std::make_unique<Net>();
  l_pcNet->m_pcGraph = std::make_unique<KR_DS_Graph>(&l_pcNet->m_cNetclass);
  KR_DS_Graph* l_pcGraph = l_pcNet->m_pcGraph.get();
  const long l_nHalf = p_nNodes / 2;
  std::vector<KR_DS_Node*> l_vPlaces, l_vTrans;
  for (long i = 0; i < l_nHalf; ++i) {
    KR_DS_Node* l_pcPlace = l_pcGraph->GetNodeclass(wxT("Place"))->NewElement(1);
    l_pcPlace->GetAttribute(wxT("Name"))->SetValueString(wxString::Format(wxT("P%ld"), i), false);
    l_pcPlace->GetAttribute(wxT("Marking"))->SetValueString(wxString::Format(wxT("%ld"), i % 7), false);
    l_pcPlace->GetGraphics()->front()->SetPosXY(40.0 * (i % 300), 80.0 * (i / 300));
    l_vPlaces.push_back(l_pcPlace);
    KR_DS_Node* l_pcTrans = l_pcGraph->GetNodeclass(wxT("Transition"))->NewElement(1);
    l_pcTrans->GetAttribute(wxT("Name"))->SetValueString(wxString::Format(wxT("T%ld"), i), false);
    l_pcTrans->GetGraphics()->front()->SetPosXY(40.0 * (i % 300) + 20, 80.0 * (i / 300) + 40);
    l_vTrans.push_back(l_pcTrans);
  }
  KR_DS_Edgeclass* l_pcEdges = l_pcGraph->GetEdgeclass(wxT("Edge"));
  for (long i = 0; i < l_nHalf; ++i) {
    KR_DS_Edge* l_pcIn = l_pcEdges->NewElement(1, nullptr, nullptr);
    l_pcIn->SetNodes(l_vPlaces[i]->GetGraphics()->front(), l_vTrans[i]->GetGraphics()->front(), nullptr);
    KR_DS_Edge* l_pcOut = l_pcEdges->NewElement(1, nullptr, nullptr);
    l_pcOut->SetNodes(l_vTrans[i]->GetGraphics()->front(),
                      l_vPlaces[(i + 1) % l_nHalf]->GetGraphics()->front(), nullptr);
    KR_DS_Edge* l_pcMore = l_pcEdges->NewElement(1, nullptr, nullptr);
    l_pcMore->SetNodes(l_vPlaces[(i * 7 + 3) % l_nHalf]->GetGraphics()->front(),
                       l_vTrans[i]->GetGraphics()->front(), nullptr);
    l_pcMore = l_pcEdges->NewElement(1, nullptr, nullptr);
    l_pcMore->SetNodes(l_vTrans[(i * 11 + 5) % l_nHalf]->GetGraphics()->front(),
                       l_vPlaces[i]->GetGraphics()->front(), nullptr);
  }
  return l_pcNet;
}

std::unique_ptr<Net> MakeNet(long p_nNodes) {
  std::unique_ptr<Net> l_pcNet = BuildNet(p_nNodes);
  l_pcNet->m_sFile = wxFileName::CreateTempFileName(wxT("korvel-bench")).utf8_string();
  KR_XmlWriter l_cWriter;
  if (!l_cWriter.Write(l_pcNet->m_pcGraph.get(), wxString::FromUTF8(l_pcNet->m_sFile), false))
    l_pcNet->m_sFile.clear();
  return l_pcNet;
}

// Nodes and edges of a generated net of that many nodes.
double ElementsOf(long p_nNodes) { return 3.0 * static_cast<double>(p_nNodes); }

// Emptied before the toolkit stops, as the nets hold pens and brushes.
std::map<long, std::unique_ptr<Net>>& Nets() {
  static std::map<long, std::unique_ptr<Net>> s_mNets;
  return s_mNets;
}

Net* NetOfSize(long p_nNodes) {
  auto& l_pcNet = Nets()[p_nNodes];
  if (!l_pcNet) l_pcNet = MakeNet(p_nNodes);
  return l_pcNet.get();
}

void SetCounters(benchmark::State& p_state, Net* p_pcNet) {
  p_state.counters["nodes"] = static_cast<double>(p_state.range(0));
  p_state.counters["file_MB"] =
      static_cast<double>(wxFileName::GetSize(wxString::FromUTF8(p_pcNet->m_sFile)).GetValue()) / 1048576.0;
  p_state.counters["peak_MB"] = PeakMegabytes();
}

void BM_NativeWrite(benchmark::State& p_state) {
  Net* l_pcNet = NetOfSize(p_state.range(0));
  if (l_pcNet->m_sFile.empty()) return p_state.SkipWithError("the net could not be written");
  const wxString l_sOut = wxFileName::CreateTempFileName(wxT("korvel-bench-out"));
  for (auto _ : p_state) {
    KR_XmlWriter l_cWriter;
    if (!l_cWriter.Write(l_pcNet->m_pcGraph.get(), l_sOut, false)) {
      p_state.SkipWithError(l_cWriter.GetLastError().utf8_string().c_str());
      break;
    }
  }
  wxRemoveFile(l_sOut);
  SetCounters(p_state, l_pcNet);
}

void BM_NativeRead(benchmark::State& p_state) {
  Net* l_pcNet = NetOfSize(p_state.range(0));
  if (l_pcNet->m_sFile.empty()) return p_state.SkipWithError("the net could not be written");
  const wxString l_sFile = wxString::FromUTF8(l_pcNet->m_sFile);
  size_t l_nEdges = 0;
  double l_nNetBytes = 0;
  double l_nExtraBytes = 0;
  double l_nPeakBytes = 0;
  double l_nAfterBytes = 0;
  for (auto _ : p_state) {
    p_state.PauseTiming();
    const size_t l_nAllocatorBefore = bench_heap::AllocatorInUse();
    const size_t l_nBefore = bench_heap::InUse();
    bench_heap::ResetPeak();
    p_state.ResumeTiming();
    auto l_pcGraph = std::make_unique<KR_DS_Graph>(&l_pcNet->m_cNetclass);
    KR_XmlReader l_cReader;
    if (!l_cReader.Read(l_pcGraph.get(), l_sFile)) {
      p_state.SkipWithError(l_cReader.GetLastError().utf8_string().c_str());
      break;
    }
    p_state.PauseTiming();
    // What the read held at its peak beyond the net it left behind.
    l_nExtraBytes = static_cast<double>(bench_heap::Peak() - bench_heap::InUse());
    l_nPeakBytes = static_cast<double>(bench_heap::Peak() - l_nBefore);
    l_nAfterBytes = static_cast<double>(bench_heap::InUse() - l_nBefore);
    l_nNetBytes = static_cast<double>(bench_heap::AllocatorInUse() - l_nAllocatorBefore);
    l_nEdges = l_pcGraph->GetEdgeclass(wxT("Edge"))->GetElements()->size();
    l_pcGraph.reset();
    p_state.ResumeTiming();
  }
  const double l_nFileBytes = static_cast<double>(wxFileName::GetSize(l_sFile).GetValue());
  p_state.counters["edges"] = static_cast<double>(l_nEdges);
  p_state.counters["net_B_per_elem"] = l_nNetBytes / ElementsOf(p_state.range(0));
  p_state.counters["read_extra_MB"] = l_nExtraBytes / 1048576.0;
  p_state.counters["extra_per_file"] = l_nExtraBytes / l_nFileBytes;
  // The heap during and after the read per node or edge (the target is a peak of 4 kB).
  p_state.counters["peak_B_per_elem"] = l_nPeakBytes / ElementsOf(p_state.range(0));
  p_state.counters["after_B_per_elem"] = l_nAfterBytes / ElementsOf(p_state.range(0));
  SetCounters(p_state, l_pcNet);
}

// The bytes a generated net holds (elements, attributes, graphics and labels, allocator
// overhead included) per node or edge.
void BM_NetInMemory(benchmark::State& p_state) {
  double l_nBytes = 0;
  for (auto _ : p_state) {
    const size_t l_nBefore = bench_heap::AllocatorInUse();
    std::unique_ptr<Net> l_pcNet = BuildNet(p_state.range(0));
    l_nBytes = static_cast<double>(bench_heap::AllocatorInUse() - l_nBefore);
    p_state.PauseTiming();
    l_pcNet.reset();
    p_state.ResumeTiming();
  }
  p_state.counters["nodes"] = static_cast<double>(p_state.range(0));
  p_state.counters["B_per_elem"] = l_nBytes / ElementsOf(p_state.range(0));
}

// The toolkit's XML document alone, which the reader builds before it reads the net.
void BM_ToolkitXmlLoad(benchmark::State& p_state) {
  Net* l_pcNet = NetOfSize(p_state.range(0));
  if (l_pcNet->m_sFile.empty()) return p_state.SkipWithError("the net could not be written");
  for (auto _ : p_state) {
    wxXmlDocument l_cDoc;
    if (!l_cDoc.Load(wxString::FromUTF8(l_pcNet->m_sFile), wxT("UTF-8"))) {
      p_state.SkipWithError("the toolkit could not parse the file");
      break;
    }
  }
  SetCounters(p_state, l_pcNet);
}

// The tree the reader walks, as the reader builds it.
void BM_ReaderTree(benchmark::State& p_state) {
  Net* l_pcNet = NetOfSize(p_state.range(0));
  if (l_pcNet->m_sFile.empty()) return p_state.SkipWithError("the net could not be written");
  std::string l_sText;
  wxString l_sError;
  if (!KR_NetFileContainer::Load(wxString::FromUTF8(l_pcNet->m_sFile), &l_sText, nullptr, &l_sError))
    return p_state.SkipWithError("the file could not be read");
  for (auto _ : p_state) {
    wxString l_sReason;
    if (!KR_XmlReaderParser::Parse(l_sText.data(), l_sText.size(), &l_sReason, nullptr)) {
      p_state.SkipWithError(l_sReason.utf8_string().c_str());
      break;
    }
  }
  SetCounters(p_state, l_pcNet);
}

// libxml2's document of the file, parsed only: freeing it is outside the time, as the native read
// does not time destroying the graph it built either.
void BM_Libxml2Parse(benchmark::State& p_state) {
  Net* l_pcNet = NetOfSize(p_state.range(0));
  if (l_pcNet->m_sFile.empty()) return p_state.SkipWithError("the net could not be written");
  for (auto _ : p_state) {
    xmlDocPtr l_pDoc = xmlReadFile(l_pcNet->m_sFile.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_HUGE);
    if (!l_pDoc) {
      p_state.SkipWithError("libxml2 could not parse the file");
      break;
    }
    p_state.PauseTiming();
    xmlFreeDoc(l_pDoc);
    p_state.ResumeTiming();
  }
  SetCounters(p_state, l_pcNet);
}

double Median(std::vector<double> p_vValues) {
  std::sort(p_vValues.begin(), p_vValues.end());
  const size_t l_nHalf = p_vValues.size() / 2;
  return p_vValues.size() % 2 ? p_vValues[l_nHalf] : (p_vValues[l_nHalf - 1] + p_vValues[l_nHalf]) / 2;
}

// The native read and libxml2's parse of the same file, one after the other in each iteration,
// both without freeing what they built; the ratio claimed is the median of the iterations'
// ratios, with its least and greatest.
void BM_NativeReadVsLibxml2(benchmark::State& p_state) {
  Net* l_pcNet = NetOfSize(p_state.range(0));
  if (l_pcNet->m_sFile.empty()) return p_state.SkipWithError("the net could not be written");
  const wxString l_sFile = wxString::FromUTF8(l_pcNet->m_sFile);
  // Wall time, and the thread's processor time, which a loaded machine disturbs less.
  using Clock = std::chrono::steady_clock;
  auto l_fnCpu = [] {
    struct timespec l_cNow {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &l_cNow);
    return static_cast<double>(l_cNow.tv_sec) + 1e-9 * static_cast<double>(l_cNow.tv_nsec);
  };
  std::vector<double> l_vNative, l_vParse, l_vRatio, l_vCpuRatio, l_vNativeCpu, l_vParseCpu;
  for (auto _ : p_state) {
    const bool l_bNativeFirst = l_vRatio.size() % 2 == 0;
    double l_nNative = 0, l_nParse = 0, l_nNativeCpu = 0, l_nParseCpu = 0;
    for (int l_nSide = 0; l_nSide < 2; ++l_nSide) {
      const Clock::time_point l_tStart = Clock::now();
      const double l_nCpuStart = l_fnCpu();
      if ((l_nSide == 0) == l_bNativeFirst) {
        auto l_pcGraph = std::make_unique<KR_DS_Graph>(&l_pcNet->m_cNetclass);
        KR_XmlReader l_cReader;
        const bool l_bRead = l_cReader.Read(l_pcGraph.get(), l_sFile);
        l_nNativeCpu = l_fnCpu() - l_nCpuStart;
        l_nNative = std::chrono::duration<double>(Clock::now() - l_tStart).count();
        if (!l_bRead) return p_state.SkipWithError(l_cReader.GetLastError().utf8_string().c_str());
      } else {
        xmlDocPtr l_pDoc = xmlReadFile(l_pcNet->m_sFile.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_HUGE);
        l_nParseCpu = l_fnCpu() - l_nCpuStart;
        l_nParse = std::chrono::duration<double>(Clock::now() - l_tStart).count();
        if (!l_pDoc) return p_state.SkipWithError("libxml2 could not parse the file");
        xmlFreeDoc(l_pDoc);
      }
    }
    l_vNative.push_back(l_nNative);
    l_vParse.push_back(l_nParse);
    l_vRatio.push_back(l_nNative / l_nParse);
    l_vCpuRatio.push_back(l_nNativeCpu / l_nParseCpu);
    l_vNativeCpu.push_back(l_nNativeCpu);
    l_vParseCpu.push_back(l_nParseCpu);
  }
  if (l_vRatio.empty()) return;
  p_state.counters["native_ms"] = Median(l_vNative) * 1e3;
  p_state.counters["libxml2_ms"] = Median(l_vParse) * 1e3;
  p_state.counters["ratio"] = Median(l_vRatio);
  p_state.counters["ratio_min"] = *std::min_element(l_vRatio.begin(), l_vRatio.end());
  p_state.counters["ratio_max"] = *std::max_element(l_vRatio.begin(), l_vRatio.end());
  p_state.counters["cpu_ratio"] = Median(l_vCpuRatio);
  p_state.counters["cpu_ratio_min"] = *std::min_element(l_vCpuRatio.begin(), l_vCpuRatio.end());
  p_state.counters["cpu_ratio_max"] = *std::max_element(l_vCpuRatio.begin(), l_vCpuRatio.end());
  // The least processor time of each side, which others' work on the machine can only raise.
  const double l_nNativeBest = *std::min_element(l_vNativeCpu.begin(), l_vNativeCpu.end());
  const double l_nParseBest = *std::min_element(l_vParseCpu.begin(), l_vParseCpu.end());
  p_state.counters["native_best_ms"] = l_nNativeBest * 1e3;
  p_state.counters["libxml2_best_ms"] = l_nParseBest * 1e3;
  p_state.counters["best_cpu_ratio"] = l_nNativeBest / l_nParseBest;
  p_state.counters["runs"] = static_cast<double>(l_vRatio.size());
  SetCounters(p_state, l_pcNet);
}

// A net of one constant whose comment is a text of p_nMiB MiB (lines of a rate function, with
// a non-ASCII letter in the first, and with p_bSplit a "]]>" there, so that the writer puts
// the text into two sections), written zipped or, with p_bZip false, plain. With p_bName the
// text is the name of the net's one place instead.
struct LongTextNet {
  KR_DS_SimplePed m_cNetclass;
  std::unique_ptr<KR_DS_Graph> m_pcGraph;
  wxString m_sText;
  std::string m_sFile;
  bool m_bName = false;
  ~LongTextNet() {
    m_pcGraph.reset();
    if (!m_sFile.empty()) std::remove(m_sFile.c_str());
  }
  // The attribute that holds the text in a net read from the file, or null.
  KR_DS_Attribute* Holder(KR_DS_Graph* p_pcGraph) const {
    if (m_bName) {
      auto* l_plPlaces = p_pcGraph->GetNodeclass(wxT("Place"))->GetElements();
      return l_plPlaces->size() == 1 ? l_plPlaces->front()->GetAttribute(wxT("Name")) : nullptr;
    }
    auto* l_plConstants = p_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT)->GetElements();
    return l_plConstants->size() == 1 ? l_plConstants->front()->GetAttribute(wxT("Comment")) : nullptr;
  }
};

std::map<long, std::unique_ptr<LongTextNet>>& LongTextNets() {
  static std::map<long, std::unique_ptr<LongTextNet>> s_mNets;
  return s_mNets;
}

LongTextNet* LongTextNetOf(long p_nMiB, bool p_bSplit = true, bool p_bZip = true, bool p_bName = false) {
  auto& l_pcNet = LongTextNets()[8 * p_nMiB + 4 * p_bName + 2 * p_bZip + p_bSplit];
  if (l_pcNet) return l_pcNet.get();
  l_pcNet = std::make_unique<LongTextNet>();
  l_pcNet->m_bName = p_bName;
  l_pcNet->m_pcGraph = std::make_unique<KR_DS_Graph>(&l_pcNet->m_cNetclass);
  std::string l_sText = p_bSplit ? "first ]]> line \xc3\xa4\n" : "first line \xc3\xa4\n";
  while (l_sText.size() < size_t(p_nMiB) << 20) l_sText += "k" + std::to_string(l_sText.size()) + " = 0.5 * k;\n";
  l_pcNet->m_sText = wxString::FromUTF8(l_sText);
  KR_Data* l_pcHolder = p_bName ? static_cast<KR_Data*>(l_pcNet->m_pcGraph->GetNodeclass(wxT("Place"))->NewElement(1))
                                : l_pcNet->m_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT)->NewElement(1);
  l_pcHolder->GetAttribute(p_bName ? wxT("Name") : wxT("Comment"))->SetValueString(l_pcNet->m_sText, false);
  l_pcNet->m_sFile = wxFileName::CreateTempFileName(wxT("korvel-bench-long")).utf8_string();
  KR_XmlWriter l_cWriter;
  if (!l_cWriter.Write(l_pcNet->m_pcGraph.get(), wxString::FromUTF8(l_pcNet->m_sFile), p_bZip))
    l_pcNet->m_sFile.clear();
  return l_pcNet.get();
}

// Opening the file to the graph, the text compared whole after each read (outside the time).
// The heap's peak during the read (beyond what was held before it) per byte of the text in the
// file (UTF-8), and per byte of the text the net keeps (a wide string, four bytes a letter).
// The fourth argument: whether the text is a place's name (1) or a constant's comment (0).
void BM_NativeReadLongText(benchmark::State& p_state) {
  LongTextNet* l_pcNet =
      LongTextNetOf(p_state.range(0), p_state.range(1) != 0, p_state.range(2) != 0, p_state.range(3) != 0);
  if (l_pcNet->m_sFile.empty()) return p_state.SkipWithError("the net could not be written");
  double l_nPeak = 0;
  double l_nAfter = 0;
  for (auto _ : p_state) {
    p_state.PauseTiming();
    const size_t l_nBefore = bench_heap::InUse();
    bench_heap::ResetPeak();
    p_state.ResumeTiming();
    KR_DS_Graph l_cGraph(&l_pcNet->m_cNetclass);
    KR_XmlReader l_cReader;
    if (!l_cReader.Read(&l_cGraph, wxString::FromUTF8(l_pcNet->m_sFile))) {
      p_state.SkipWithError(l_cReader.GetLastError().utf8_string().c_str());
      break;
    }
    p_state.PauseTiming();
    l_nPeak = static_cast<double>(bench_heap::Peak() - l_nBefore);
    l_nAfter = static_cast<double>(bench_heap::InUse() - l_nBefore);
    KR_DS_Attribute* l_pcHolder = l_pcNet->Holder(&l_cGraph);
    if (!l_pcHolder || l_pcHolder->GetValueString() != l_pcNet->m_sText) {
      p_state.SkipWithError("the text was not read whole and unchanged");
      break;
    }
    p_state.ResumeTiming();
  }
  p_state.counters["text_MiB"] = static_cast<double>(p_state.range(0));
  p_state.counters["file_kB"] =
      static_cast<double>(wxFileName::GetSize(wxString::FromUTF8(l_pcNet->m_sFile)).GetValue()) / 1024.0;
  p_state.counters["peak_MB"] = PeakMegabytes();
  p_state.counters["peak_per_text_B"] = l_nPeak / static_cast<double>(l_pcNet->m_sText.utf8_str().length());
  p_state.counters["peak_per_kept_B"] = l_nPeak / static_cast<double>(l_pcNet->m_sText.length() * sizeof(wxChar));
  // What the net holds after the read, per byte of the text in the file.
  p_state.counters["after_per_text_B"] = l_nAfter / static_cast<double>(l_pcNet->m_sText.utf8_str().length());
}

// The toolkit's loader on the same text, which the reader used before; 1 MiB only, since
// its time grows with the square of the text's length.
void BM_ToolkitXmlLoadLongText(benchmark::State& p_state) {
  LongTextNet* l_pcNet = LongTextNetOf(p_state.range(0));
  if (l_pcNet->m_sFile.empty()) return p_state.SkipWithError("the net could not be written");
  std::string l_sText;
  wxString l_sError;
  if (!KR_NetFileContainer::Load(wxString::FromUTF8(l_pcNet->m_sFile), &l_sText, nullptr, &l_sError))
    return p_state.SkipWithError("the file could not be read");
  for (auto _ : p_state) {
    wxMemoryInputStream l_cIn(l_sText.data(), l_sText.size());
    wxXmlDocument l_cDoc;
    if (!l_cDoc.Load(l_cIn, wxT("UTF-8"))) {
      p_state.SkipWithError("the toolkit could not parse the text");
      break;
    }
  }
  p_state.counters["text_MiB"] = static_cast<double>(p_state.range(0));
}

// The bytes one place holds with its attributes, graphic and labels: places alone, named and
// marked as in the generated net.
void BM_PlaceInMemory(benchmark::State& p_state) {
  double l_nBytes = 0;
  for (auto _ : p_state) {
    const size_t l_nBefore = bench_heap::AllocatorInUse();
    KR_DS_SimplePed l_cNetclass;
    auto l_pcGraph = std::make_unique<KR_DS_Graph>(&l_cNetclass);
    for (long i = 0; i < p_state.range(0); ++i) {
      KR_DS_Node* l_pcPlace = l_pcGraph->GetNodeclass(wxT("Place"))->NewElement(1);
      l_pcPlace->GetAttribute(wxT("Name"))->SetValueString(wxString::Format(wxT("P%ld"), i), false);
      l_pcPlace->GetAttribute(wxT("Marking"))->SetValueString(wxString::Format(wxT("%ld"), i % 7), false);
      l_pcPlace->GetGraphics()->front()->SetPosXY(40.0 * (i % 300), 80.0 * (i / 300));
    }
    l_nBytes = static_cast<double>(bench_heap::AllocatorInUse() - l_nBefore);
    p_state.PauseTiming();
    l_pcGraph.reset();
    p_state.ResumeTiming();
  }
  p_state.counters["B_per_place"] = l_nBytes / static_cast<double>(p_state.range(0));
}

// Sizes are node counts; edges are twice as many.
BENCHMARK(BM_NativeWrite)->Arg(1000)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaceInMemory)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NetInMemory)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NativeRead)->Arg(1000)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToolkitXmlLoad)->Arg(1000)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReaderTree)->Arg(1000)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Libxml2Parse)->Arg(1000)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);
// Target: the native read at most 1.5 times the parse.
BENCHMARK(BM_NativeReadVsLibxml2)->Arg(10000)->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NativeReadVsLibxml2)->Arg(100000)->Iterations(7)->Unit(benchmark::kMillisecond);
// Text lengths in MiB; the target is 16 MiB in under a second.
// The second argument: whether the text is split into two sections (1) or is one (0); the
// third: whether the file is zipped (1) or plain (0). A zipped text of 64 MiB packs too densely
// for the reader, which refuses it; the long texts are read from plain files. Target for the
// peak: at most six bytes per byte of the text (the kept wide string and a transient).
// A place's name (fourth argument 1) is held as a comment is: the same target.
BENCHMARK(BM_NativeReadLongText)
    ->Args({1, 1, 1, 0})->Args({4, 1, 1, 0})->Args({16, 1, 1, 0})->Args({16, 0, 1, 0})->Args({16, 1, 0, 0})
    ->Args({16, 0, 0, 0})->Args({64, 1, 0, 0})->Args({64, 0, 0, 0})->Args({16, 0, 0, 1})->Args({64, 0, 0, 1})
    ->Args({64, 1, 0, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToolkitXmlLoadLongText)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  bench_heap::CountLibxml2();
  return KR_BenchRunWithToolkit(argc, argv, [] {
    Nets().clear();
    LongTextNets().clear();
    xmlCleanupParser();
  });
}
