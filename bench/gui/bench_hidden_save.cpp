// Hide and saving with hidden elements on generated nets (10,800 to 80,400 elements: nodes and
// their edges, two per node), a half and a tenth of the nodes hidden with their edges through
// the view's Hide, against saving the same net with nothing hidden; the saves alternate with
// the hide and its undo in each round. Figures: the save with hidden elements over the save
// with nothing hidden (processor time of the thread), median [min..max] over the rounds, and
// the seconds of Hide and of its undo. Run under xvfb-run.
#include <benchmark/benchmark.h>
#include <time.h>
#include <wx/cmdproc.h>
#include <wx/filename.h>

#include <algorithm>
#include <cstdio>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "BenchFigures.h"
#include "BenchProgram.h"
#include "GridNet.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/korvel.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"

namespace {

std::map<long, std::string>& Files() {
  static std::map<long, std::string> s_mFiles;
  return s_mFiles;
}

const std::string& FileOf(long p_nNodes) {
  std::string& l_sFile = Files()[p_nNodes];
  if (l_sFile.empty()) l_sFile = KR_BenchWriteGridNet(p_nNodes, 200, true, "korvel-bench-hidden-save");
  return l_sFile;
}

// The seconds a save of the document takes.
double Save(KR_MDI_Doc* p_pcDoc, const wxString& p_sPath) {
  const double l_dStart = KR_BenchThreadSeconds();
  const bool l_bSaved = p_pcDoc->OnSaveDocument(p_sPath);
  return l_bSaved ? KR_BenchThreadSeconds() - l_dStart : -1;
}

// range(0): nodes (an even number of rows of 200, so that every edge joins a place and a transition;
// each node with two edges); range(1): every how
// many nodes one is hidden; range(2): rounds.
void BM_SaveWithHiddenVsNoneHidden(benchmark::State& p_state) {
  const long l_nNodes = p_state.range(0);
  const long l_nEvery = p_state.range(1);
  const int l_nRounds = static_cast<int>(p_state.range(2));
  const std::string& l_sFile = FileOf(l_nNodes);
  if (l_sFile.empty()) return p_state.SkipWithError("the net could not be written");
  auto* l_pcDoc = dynamic_cast<KR_MDI_Doc*>(
      wxGetApp().GetDocmanager()->CreateDocument(wxString::FromUTF8(l_sFile), wxDOC_SILENT));
  auto* l_pcView = l_pcDoc ? dynamic_cast<KR_MDI_View*>(l_pcDoc->GetFirstView()) : nullptr;
  if (!l_pcView) return p_state.SkipWithError("the net did not open");
  const wxString l_sOut = wxFileName::CreateTempFileName(wxT("korvel-bench-hidden-out"));
  std::list<KR_Graphic*> l_lChosen;
  long l_n = 0;
  for (KR_DS_Nodeclass* l_pcClass : *l_pcDoc->GetGraph()->GetNodeclasses())
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements())
      if (l_n++ % l_nEvery == 0) l_lChosen.push_back(l_pcNode->GetGraphics()->front());
  std::vector<double> l_vRatio, l_vHide, l_vUndo, l_vPlain;
  double l_dHidden = 0;
  for (auto _ : p_state) {
    for (int l_nRound = 0; l_nRound < l_nRounds; ++l_nRound) {
      const double l_dPlain = Save(l_pcDoc, l_sOut);
      std::list<KR_Graphic*> l_lGraphics = l_lChosen;
      double l_dStart = KR_BenchThreadSeconds();
      l_pcView->DoHide(l_lGraphics, false);
      l_vHide.push_back(KR_BenchThreadSeconds() - l_dStart);
      wxCommandProcessor* l_pcHistory = l_pcDoc->GetCommandProcessor();
      const wxCommand* l_pcHide = l_pcHistory->GetCurrentCommand();
      long l_nLeft = 0;
      for (KR_DS_Nodeclass* l_pcClass : *l_pcDoc->GetGraph()->GetNodeclasses())
        l_nLeft += static_cast<long>(l_pcClass->GetElements()->size());
      l_dHidden = 1.0 - static_cast<double>(l_nLeft) / static_cast<double>(l_nNodes);
      const double l_dHiddenSave = Save(l_pcDoc, l_sOut);
      if (l_dPlain <= 0 || l_dHiddenSave <= 0 || !l_pcHide) return p_state.SkipWithError("a step failed");
      l_dStart = KR_BenchThreadSeconds();
      l_pcHistory->Undo();
      l_vUndo.push_back(KR_BenchThreadSeconds() - l_dStart);
      l_vPlain.push_back(l_dPlain);
      l_vRatio.push_back(l_dHiddenSave / l_dPlain);
    }
  }
  p_state.counters["elements"] = static_cast<double>(3 * l_nNodes);
  p_state.counters["nodes_hidden"] = l_dHidden;
  KR_BenchReport(p_state, "hidden_over_plain_save", l_vRatio);
  p_state.counters["plain_save_s"] = KR_BenchMedian(l_vPlain);
  p_state.counters["hide_s"] = KR_BenchMedian(l_vHide);
  p_state.counters["undo_s"] = KR_BenchMedian(l_vUndo);
  l_pcDoc->GetCommandProcessor()->ClearCommands();
  l_pcDoc->Modify(false);
  l_pcDoc->DeleteAllViews();
  wxTheApp->ProcessIdle();
  wxRemoveFile(l_sOut);
}

BENCHMARK(BM_SaveWithHiddenVsNoneHidden)
    ->Args({3600, 2, 5})
    ->Args({6800, 2, 5})
    ->Args({13200, 2, 3})
    ->Args({26800, 2, 3})
    ->Args({3600, 10, 5})
    ->Args({26800, 10, 3})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  return KR_BenchRunInProgram(argc, argv, []() {
    for (auto& l_rFile : Files())
      if (!l_rFile.second.empty()) std::remove(l_rFile.second.c_str());
  });
}
