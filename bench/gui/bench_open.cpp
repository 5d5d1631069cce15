// Opening a generated net of 10,000 nodes and 20,000 edges until its first paint, and a full
// repaint of its window at zoom 100 %; next to the native reader alone on the same file and to
// drawing the same shapes straight on a memory DC of the window's size. Run under xvfb-run.
#include <benchmark/benchmark.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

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
#include "kr_gui/windows/KR_GUI_Mainframe.h"
#include "ogl/ogl.h"

namespace {

constexpr long kNodes = 10000;

KR_DS_Netclass* PetriNet() {
  KR_GM_DocTemplate* l_pcTemplate = wxGetApp().GetDocmanager()->GetTemplate(wxT("Petri Net"));
  return l_pcTemplate ? l_pcTemplate->GetNetclass() : nullptr;
}

std::string WriteGeneratedNet() { return KR_BenchWriteGridNet(kNodes, 100, false, "korvel-bench-open"); }

const std::string& NetFile() {
  static std::string s_sFile = WriteGeneratedNet();
  return s_sFile;
}

KR_MDI_Doc* Open() {
  return dynamic_cast<KR_MDI_Doc*>(
      wxGetApp().GetDocmanager()->CreateDocument(wxString::FromUTF8(NetFile()), wxDOC_SILENT));
}

void Close(KR_MDI_Doc* p_pcDoc) {
  p_pcDoc->Modify(false);
  p_pcDoc->DeleteAllViews();
  wxTheApp->ProcessIdle();
}

KR_GUI_Canvas* CanvasOf(KR_MDI_Doc* p_pcDoc) {
  auto* l_pcView = dynamic_cast<KR_MDI_View*>(p_pcDoc->GetFirstView());
  return l_pcView ? l_pcView->GetCanvas() : nullptr;
}

// The toolkit may merge or skip paint events of a window nobody looks at, so the paint is
// done on the window's own DC, as its paint handler does.
void Paint(KR_GUI_Canvas* p_pcCanvas) {
  wxClientDC l_cDC(p_pcCanvas);
  p_pcCanvas->PaintOn(l_cDC);
}

void BM_ReaderAlone(benchmark::State& p_state) {
  if (NetFile().empty()) return p_state.SkipWithError("the net could not be written");
  for (auto _ : p_state) {
    KR_DS_Graph l_cGraph(PetriNet());
    KR_XmlReader l_cReader;
    if (!l_cReader.Read(&l_cGraph, wxString::FromUTF8(NetFile()))) {
      p_state.SkipWithError("the reader failed");
      break;
    }
  }
}

void BM_OpenUntilFirstPaint(benchmark::State& p_state) {
  if (NetFile().empty()) return p_state.SkipWithError("the net could not be written");
  for (auto _ : p_state) {
    KR_MDI_Doc* l_pcDoc = Open();
    if (!l_pcDoc || !CanvasOf(l_pcDoc)) {
      p_state.SkipWithError("the net did not open");
      break;
    }
    Paint(CanvasOf(l_pcDoc));
    p_state.PauseTiming();
    Close(l_pcDoc);
    p_state.ResumeTiming();
  }
}

void BM_Repaint(benchmark::State& p_state) {
  KR_MDI_Doc* l_pcDoc = NetFile().empty() ? nullptr : Open();
  if (!l_pcDoc || !CanvasOf(l_pcDoc)) return p_state.SkipWithError("the net did not open");
  KR_GUI_Canvas* l_pcCanvas = CanvasOf(l_pcDoc);
  l_pcCanvas->SetZoom(1.0);
  Paint(l_pcCanvas);
  for (auto _ : p_state) Paint(l_pcCanvas);
  p_state.counters["shapes"] = l_pcDoc->GetDiagram()->GetCount();
  Close(l_pcDoc);
}

// The same diagram's shapes drawn on a memory DC of the canvas's size: no window, no paint
// event, no scrolling.
void BM_BareDrawOnMemoryDC(benchmark::State& p_state) {
  KR_MDI_Doc* l_pcDoc = NetFile().empty() ? nullptr : Open();
  if (!l_pcDoc || !CanvasOf(l_pcDoc)) return p_state.SkipWithError("the net did not open");
  wxSize l_cSize = CanvasOf(l_pcDoc)->GetClientSize();
  wxBitmap l_cBitmap(l_cSize);
  for (auto _ : p_state) {
    wxMemoryDC l_cDC(l_cBitmap);
    l_cDC.SetBackground(*wxWHITE_BRUSH);
    l_cDC.Clear();
    l_pcDoc->GetDiagram()->Redraw(l_cDC);
  }
  Close(l_pcDoc);
}

BENCHMARK(BM_ReaderAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenUntilFirstPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Repaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareDrawOnMemoryDC)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return KR_BenchRunInProgram(argc, argv, []() {
    if (!NetFile().empty()) std::remove(NetFile().c_str());
  });
}
