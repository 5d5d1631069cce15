// The view's net tools that run a dialog on its net.
#include "kr_gui/dialogs/KR_DLG_CheckNet.h"
#include "kr_gui/dialogs/KR_DLG_SortNodes.h"
#include "kr_gui/mdi/KR_MDI_View.h"

void KR_MDI_View::OnSortNodes(wxCommandEvent&) {
  KR_DS_Graph* l_pcGraph = GetGraph();
  if (!l_pcGraph) return;
  KR_DLG_SortNodes l_cDialog(l_pcGraph, nullptr, wxT("Sort Nodes"));
  l_cDialog.ShowModal();
}

void KR_MDI_View::OnCheckNet(wxCommandEvent&) {
  if (!GetNetDocument()) return;
  KR_DLG_CheckNet l_cDialog(this, nullptr, wxT("Check a net"));
  l_cDialog.ShowModal();
}
