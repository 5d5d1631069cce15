// Opening a plain place/transition net whose one place has a long name (16 and 64 MiB, an
// identifier, so that no question about names is asked) as the user does with File/Open, until the first paint of its window. Figures,
// per byte of the name in the file (UTF-8): the heap's peak while opening (operator new and
// libxml2, beyond what was held before), the heap still held once painted, and the peak of the
// process's resident memory (everything the toolkit allocates too), from the kernel's high-water
// mark, which is reset before the opening. The name is compared whole after each opening. Run
// under xvfb-run.
#include <benchmark/benchmark.h>
#include <wx/dcclient.h>
#include <wx/filename.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "../core/bench_native_heap.h"
#include "BenchProgram.h"
#include "kr_core/KR_XmlWriter.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_gui/korvel.h"
#include "kr_gui/mdi/KR_GM_DocTemplate.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"

namespace {

KR_DS_Netclass* PetriNet() {
  KR_GM_DocTemplate* l_pcTemplate = wxGetApp().GetDocmanager()->GetTemplate(wxT("Petri Net"));
  return l_pcTemplate ? l_pcTemplate->GetNetclass() : nullptr;
}

struct LongNameNet {
  wxString m_sName;
  size_t m_nUtf8 = 0;
  std::string m_sFile;
};

std::map<long, LongNameNet>& Nets() {
  static std::map<long, LongNameNet> s_mNets;
  return s_mNets;
}

// A net of one place named by a text of p_nMiB MiB, written to a temporary file.
const LongNameNet& NetOf(long p_nMiB) {
  LongNameNet& l_rNet = Nets()[p_nMiB];
  if (!l_rNet.m_sFile.empty() || !PetriNet()) return l_rNet;
  std::string l_sText = "p_";
  while (l_sText.size() < size_t(p_nMiB) << 20) l_sText += "k" + std::to_string(l_sText.size()) + "_";
  l_rNet.m_sName = wxString::FromUTF8(l_sText);
  l_rNet.m_nUtf8 = l_sText.size();
  KR_DS_Graph l_cGraph(PetriNet());
  KR_DS_Node* l_pcPlace = l_cGraph.GetNodeclass(wxT("Place"))->NewElement(1);
  l_pcPlace->GetAttribute(wxT("Name"))->SetValueString(l_rNet.m_sName, false);
  const wxString l_sTemp = wxFileName::CreateTempFileName(wxT("korvel-bench-long-name"));
  wxRemoveFile(l_sTemp);
  l_rNet.m_sFile = l_sTemp.utf8_string() + ".pn";
  KR_XmlWriter l_cWriter;
  if (!l_cWriter.Write(&l_cGraph, wxString::FromUTF8(l_rNet.m_sFile), false)) l_rNet.m_sFile.clear();
  return l_rNet;
}

// The kernel's high-water mark of the process's resident memory starts again from now.
void ResetResidentPeak() { std::ofstream("/proc/self/clear_refs") << "5\n"; }

// The process's resident memory, now (VmRSS) or at its peak (VmHWM), in bytes.
double Resident(const char* p_pchField) {
  std::ifstream l_cStatus("/proc/self/status");
  std::string l_sLine;
  const std::string l_sField = std::string(p_pchField) + ":";
  while (std::getline(l_cStatus, l_sLine))
    if (l_sLine.compare(0, l_sField.size(), l_sField) == 0) return 1024.0 * std::stod(l_sLine.substr(l_sField.size()));
  return 0;
}

KR_GUI_Canvas* CanvasOf(KR_MDI_Doc* p_pcDoc) {
  auto* l_pcView = dynamic_cast<KR_MDI_View*>(p_pcDoc->GetFirstView());
  return l_pcView ? l_pcView->GetCanvas() : nullptr;
}

void BM_OpenLongName(benchmark::State& p_state) {
  const LongNameNet& l_rNet = NetOf(p_state.range(0));
  if (l_rNet.m_sFile.empty()) return p_state.SkipWithError("the net could not be written");
  const double l_dText = static_cast<double>(l_rNet.m_nUtf8);
  double l_dPeak = 0, l_dHeld = 0, l_dResidentPeak = 0;
  for (auto _ : p_state) {
    const size_t l_nBefore = bench_heap::InUse();
    const double l_dResidentBefore = Resident("VmRSS");
    bench_heap::ResetPeak();
    ResetResidentPeak();
    auto* l_pcDoc = dynamic_cast<KR_MDI_Doc*>(
        wxGetApp().GetDocmanager()->CreateDocument(wxString::FromUTF8(l_rNet.m_sFile), wxDOC_SILENT));
    if (!l_pcDoc || !CanvasOf(l_pcDoc)) return p_state.SkipWithError("the net did not open");
    {
      wxClientDC l_cDC(CanvasOf(l_pcDoc));
      CanvasOf(l_pcDoc)->PaintOn(l_cDC);
    }
    l_dPeak = static_cast<double>(bench_heap::Peak() - l_nBefore);
    l_dHeld = static_cast<double>(bench_heap::InUse()) - static_cast<double>(l_nBefore);
    l_dResidentPeak = Resident("VmHWM") - l_dResidentBefore;
    p_state.PauseTiming();
    auto* l_plPlaces = l_pcDoc->GetGraph()->GetNodeclass(wxT("Place"))->GetElements();
    if (l_plPlaces->size() != 1 || l_plPlaces->front()->GetAttribute(wxT("Name"))->GetValueString() != l_rNet.m_sName)
      p_state.SkipWithError("the name was not read whole and unchanged");
    l_pcDoc->Modify(false);
    l_pcDoc->DeleteAllViews();
    wxTheApp->ProcessIdle();
    p_state.ResumeTiming();
  }
  p_state.counters["text_MiB"] = static_cast<double>(p_state.range(0));
  p_state.counters["peak_per_text_B"] = l_dPeak / l_dText;
  p_state.counters["held_per_text_B"] = l_dHeld / l_dText;
  p_state.counters["resident_peak_per_text_B"] = l_dResidentPeak / l_dText;
}

BENCHMARK(BM_OpenLongName)->Arg(16)->Arg(64)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  bench_heap::CountLibxml2();
  return KR_BenchRunInProgram(argc, argv, []() {
    for (auto& l_rNet : Nets())
      if (!l_rNet.second.m_sFile.empty()) std::remove(l_rNet.second.m_sFile.c_str());
  });
}
