// Opening large generated nets (10,000, 40,000 and 160,000 nodes, two edges per node) as documents
// until their first paint, against the native reader alone reading the same file into a graph;
// the two alternate in each round. Figures: the ratio of the processor time of the thread (and of
// the wall clock), median [min..max] over the rounds, and the heap each holds per element (node or
// edge) once done, from the allocator's totals. Run under xvfb-run.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <time.h>
#include <wx/dcclient.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "BenchFigures.h"
#include "BenchProgram.h"
#include "GridNet.h"
#include "kr_core/KR_XmlReader.h"
#include "kr_core/KR_XmlWriter.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/korvel.h"
#include "kr_gui/mdi/KR_GM_DocTemplate.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"

namespace {

// Measures, in each round, first a bare read of a file into a local graph and then the opening and
// painting of the same file as a document, with clocks and heap total sampled anew before each
// half. The reader's graph is gone before the document's baseline is taken, and the document is
// closed before the next round. Per-round results gather in vectors, from which medians and
// spreads become counters. The generated files live in a map shared by the benchmark and the
// clean-up passed in main.
KR_DS_Netclass* PetriNet() {
  KR_GM_DocTemplate* l_pcTemplate = wxGetApp().GetDocmanager()->GetTemplate(wxT("Petri Net"));
  return l_pcTemplate ? l_pcTemplate->GetNetclass() : nullptr;
}

std::string WriteNet(long p_nNodes) { return KR_BenchWriteGridNet(p_nNodes, 200, true, "korvel-bench-open-large"); }

std::map<long, std::string>& Files() {
  static std::map<long, std::string> s_mFiles;
  return s_mFiles;
}

const std::string& FileOf(long p_nNodes) {
  // A file is written at the first request for its size and reused afterwards. References into a
  // std::map survive later insertions, so the one returned stays valid. After a failed write the
  // entry stays empty, and the next request tries again.
  std::string& l_sFile = Files()[p_nNodes];
  if (l_sFile.empty()) l_sFile = WriteNet(p_nNodes);
  return l_sFile;
}

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// What the allocator has handed out and not taken back, mapped blocks included.
double HeapBytes() {
  const struct mallinfo2 l_cInfo = mallinfo2();
  // Returned as a double so that the difference of two readings can also be negative, which an
  // unsigned size could not show.
  return static_cast<double>(l_cInfo.uordblks + l_cInfo.hblkhd);
}

KR_GUI_Canvas* CanvasOf(KR_MDI_Doc* p_pcDoc) {
  auto* l_pcView = dynamic_cast<KR_MDI_View*>(p_pcDoc->GetFirstView());
  return l_pcView ? l_pcView->GetCanvas() : nullptr;
}

void BM_OpenAsDocumentVsReader(benchmark::State& p_state) {
  const long l_nNodes = p_state.range(0);
  const int l_nRounds = static_cast<int>(p_state.range(1));
  const std::string& l_sFile = FileOf(l_nNodes);
  if (l_sFile.empty()) return p_state.SkipWithError("the net could not be written");
  const wxString l_sPath = wxString::FromUTF8(l_sFile);
  // One node and its two edges make three elements: 10,000 nodes count as 30,000.
  const double l_dElements = 3.0 * static_cast<double>(l_nNodes);
  std::vector<double> l_vThreadRatio, l_vWallRatio, l_vReader, l_vDocument, l_vReaderHeap, l_vDocumentHeap;
  for (auto _ : p_state) {
    for (int l_nRound = 0; l_nRound < l_nRounds; ++l_nRound) {
      // The reader alone.
      malloc_trim(0);
      double l_dHeap = HeapBytes();
      double l_dThread = KR_BenchThreadSeconds(), l_dWall = WallSeconds();
      double l_dReaderThread = 0, l_dReaderWall = 0;
      {
        // The block's end destroys graph and reader. The heap must be read inside it, while the
        // graph is still held, and the document's baseline after it, or the graph would distort
        // the document's figure.
        KR_DS_Graph l_cGraph(PetriNet());
        KR_XmlReader l_cReader;
        if (!l_cReader.Read(&l_cGraph, l_sPath)) return p_state.SkipWithError("the reader failed");
        // Both clocks are read before the heap is, so walking the allocator's totals is not
        // charged to the reader.
        l_dReaderThread = KR_BenchThreadSeconds() - l_dThread;
        l_dReaderWall = WallSeconds() - l_dWall;
        l_vReaderHeap.push_back((HeapBytes() - l_dHeap) / l_dElements);
      }
      // The document, until its first paint.
      malloc_trim(0);
      l_dHeap = HeapBytes();
      l_dThread = KR_BenchThreadSeconds();
      l_dWall = WallSeconds();
      auto* l_pcDoc = dynamic_cast<KR_MDI_Doc*>(wxGetApp().GetDocmanager()->CreateDocument(l_sPath, wxDOC_SILENT));
      if (!l_pcDoc || !CanvasOf(l_pcDoc)) return p_state.SkipWithError("the net did not open");
      {
        // The block ends the DC's life before the window it draws on is closed. Painting directly
        // makes the first paint happen here, without waiting for a paint event.
        wxClientDC l_cDC(CanvasOf(l_pcDoc));
        CanvasOf(l_pcDoc)->PaintOn(l_cDC);
      }
      const double l_dDocThread = KR_BenchThreadSeconds() - l_dThread;
      const double l_dDocWall = WallSeconds() - l_dWall;
      // Read while the document is still open, so it covers the document, its view and whatever
      // the first paint left allocated.
      l_vDocumentHeap.push_back((HeapBytes() - l_dHeap) / l_dElements);
      l_pcDoc->Modify(false);
      l_pcDoc->DeleteAllViews();
      wxTheApp->ProcessIdle();
      l_vReader.push_back(l_dReaderThread);
      l_vDocument.push_back(l_dDocThread);
      // The ratio is formed within a round, from two measurements taken one after the other, so a
      // slow drift in the machine's speed largely cancels out.
      l_vThreadRatio.push_back(l_dDocThread / l_dReaderThread);
      l_vWallRatio.push_back(l_dDocWall / l_dReaderWall);
    }
  }
  p_state.counters["nodes"] = static_cast<double>(l_nNodes);
  p_state.counters["file_MB"] = static_cast<double>(wxFileName::GetSize(l_sPath).GetValue()) / 1048576.0;
  KR_BenchReport(p_state, "doc_over_reader", l_vThreadRatio);
  KR_BenchReport(p_state, "doc_over_reader_wall", l_vWallRatio);
  p_state.counters["reader_s"] = KR_BenchMedian(l_vReader);
  p_state.counters["doc_s"] = KR_BenchMedian(l_vDocument);
  p_state.counters["reader_kB_per_element"] = KR_BenchMedian(l_vReaderHeap) / 1024.0;
  p_state.counters["doc_kB_per_element"] = KR_BenchMedian(l_vDocumentHeap) / 1024.0;
}

// The second argument is the number of rounds, fewer for the larger nets. Since the rounds are
// looped inside a single iteration, the time the framework prints covers all of them, reader and
// document together; the counters hold the separate figures.
BENCHMARK(BM_OpenAsDocumentVsReader)
    ->Args({10000, 7})
    ->Args({40000, 5})
    ->Args({160000, 3})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  return KR_BenchRunInProgram(argc, argv, []() {
    // An empty name marks a size whose file could not be written, so there is nothing to remove.
    for (auto& l_rFile : Files())
      if (!l_rFile.second.empty()) std::remove(l_rFile.second.c_str());
  });
}
