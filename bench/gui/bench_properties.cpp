// The property dialog on a large selection: build the pages for N selected places in
// "Standard" mode, press OK (every widget writes, the marking typed once for all) and close,
// for N = 1,000, 3,000 and 10,000. Goal: under 0.5 s at 10,000 and linear in N. Run under
// xvfb-run.
#include <benchmark/benchmark.h>
#include <wx/textctrl.h>

#include <map>
#include <memory>
#include <vector>

#include "BenchProgram.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/dialogs/KR_DLG_ShapeProperties.h"
#include "kr_gui/korvel.h"
#include "kr_gui/mdi/KR_GM_DocTemplate.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogText.h"

namespace {

// Builds a graph of places once per size, then in each iteration creates a dialog, feeds it the
// attributes of all the places, types a marking, sends it an OK event and deletes it. The graphs
// outlive the iterations, so their construction in NetOf stays outside the timed loop, while the
// dialog's whole life is inside it.
KR_DS_Netclass* PetriNet() {
  KR_GM_DocTemplate* l_pcTemplate = wxGetApp().GetDocmanager()->GetTemplate(wxT("Petri Net"));
  return l_pcTemplate ? l_pcTemplate->GetNetclass() : nullptr;
}

// A net of N named places in rows, kept for all runs of that size.
struct Net {
  std::unique_ptr<KR_DS_Graph> m_pcGraph;
  // These pointers belong to the graph's nodes and are valid only as long as m_pcGraph lives.
  std::vector<KR_Graphic*> m_vPlaces;
};

Net& NetOf(long p_nPlaces) {
  static std::map<long, Net> s_mNets;
  Net& l_rNet = s_mNets[p_nPlaces];
  // A graph that is already set marks the entry as filled; without this test a second call would
  // add the places again.
  if (l_rNet.m_pcGraph) return l_rNet;
  l_rNet.m_pcGraph = std::make_unique<KR_DS_Graph>(PetriNet());
  KR_DS_Nodeclass* l_pcPlaces = l_rNet.m_pcGraph->GetNodeclass(wxT("Place"));
  for (long l_n = 0; l_n < p_nPlaces; ++l_n) {
    KR_DS_Node* l_pcNode = l_pcPlaces->NewElement(1);
    l_pcNode->GetAttribute(wxT("Name"))->SetValueString(wxString::Format(wxT("p%ld"), l_n), false);
    KR_Graphic* l_pcGraphic = l_pcNode->GetGraphics()->front();
    // A row takes 100 places: place 250 goes to x = 30 + 60 * 50 = 3030, y = 30 + 60 * 2 = 150.
    l_pcGraphic->SetPosXY(30.0 + 60.0 * (l_n % 100), 30.0 + 60.0 * (l_n / 100));
    l_rNet.m_vPlaces.push_back(l_pcGraphic);
  }
  return l_rNet;
}

KR_WDG_DialogText* WidgetFor(KR_DLG_ShapeProperties* p_pcDialog, const wxString& p_sAttribute) {
  for (KR_WDG_DialogBase* l_pcWidget : p_pcDialog->GetWidgets())
    if (auto* l_pcText = dynamic_cast<KR_WDG_DialogText*>(l_pcWidget))
      if (l_pcText->GetAttributes().front()->GetName() == p_sAttribute) return l_pcText;
  return nullptr;
}

void BM_OpenApplyClose(benchmark::State& p_state) {
  Net& l_rNet = NetOf(p_state.range(0));
  long l_nMarking = 0;
  for (auto _ : p_state) {
    auto* l_pcDialog = new KR_DLG_ShapeProperties(nullptr, wxT("Edit Properties"), true);
    KR_DialogAttributeMap l_mAttributes;
    for (KR_Graphic* l_pcGraphic : l_rNet.m_vPlaces)
      if (l_pcGraphic->CollectDialogAttributes(&l_mAttributes)) l_pcDialog->AddDialogGraphic(l_pcGraphic);
    if (!l_pcDialog->ShowDialogAttributes(&l_mAttributes)) {
      p_state.SkipWithError("no page was built");
      delete l_pcDialog;
      break;
    }
    KR_WDG_DialogText* l_pcMarking = WidgetFor(l_pcDialog, wxT("Marking"));
    // The typed value runs 1, 2, ... 6, 0, 1, so within a run it differs from that of the
    // iteration before and OK has a real change to write.
    if (l_pcMarking)
      l_pcMarking->GetTextControls().at(0)->SetValue(wxString::Format(wxT("%ld"), ++l_nMarking % 7));
    wxCommandEvent l_cOk(wxEVT_BUTTON, wxID_OK);
    // The event is handled before the call returns, with no modal loop. Widgets still listed
    // afterwards are taken as a refusal.
    l_pcDialog->ProcessWindowEvent(l_cOk);
    if (!l_pcDialog->GetWidgets().empty()) p_state.SkipWithError("OK was refused");
    delete l_pcDialog;
  }
  p_state.SetComplexityN(p_state.range(0));
}

// The fit uses the N given to SetComplexityN; a large RMS beside the linear coefficient shows
// growth that is not linear.
BENCHMARK(BM_OpenApplyClose)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

int main(int argc, char** argv) { return KR_BenchRunInProgram(argc, argv); }
