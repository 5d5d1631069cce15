// The view's net tools that run a dialog on its net.
#include <wx/weakref.h>

#include <map>

#include "kr_gui/dialogs/KR_DLG_CheckNet.h"
#include "kr_gui/dialogs/KR_DLG_ConvertElements.h"
#include "kr_gui/dialogs/KR_DLG_SearchId.h"
#include "kr_gui/dialogs/KR_DLG_SortNodes.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"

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

namespace {
// One search dialog per net document; the dialog is a child of the net's first frame and goes
// with it, which clears the weak reference.
std::map<KR_MDI_Doc*, wxWeakRef<KR_DLG_SearchId>>& SearchDialogs() {
  static std::map<KR_MDI_Doc*, wxWeakRef<KR_DLG_SearchId>> s_mDialogs;
  return s_mDialogs;
}
}  // namespace

KR_DLG_SearchId* KR_MDI_View::GetSearchIdDialog() {
  KR_MDI_Doc* l_pcDoc = GetNetDocument();
  if (!l_pcDoc || !l_pcDoc->GetGraph()) return nullptr;
  wxWeakRef<KR_DLG_SearchId>& l_rDialog = SearchDialogs()[l_pcDoc];
  if (!l_rDialog) {
    auto* l_pcFirst = dynamic_cast<KR_MDI_View*>(l_pcDoc->GetFirstView());
    wxFrame* l_pcFrame = l_pcFirst ? static_cast<wxFrame*>(l_pcFirst->GetChildframe()) : nullptr;
    l_rDialog = new KR_DLG_SearchId(l_pcDoc->GetGraph(), l_pcFrame, wxT("Search nodes"));
    if (l_pcFrame) l_rDialog->SetTitlePrefix(l_pcFrame->GetTitle() + wxT(": "));
  }
  return l_rDialog.get();
}

void KR_MDI_View::OnSearchId(wxCommandEvent&) {
  KR_DLG_SearchId* l_pcDialog = GetSearchIdDialog();
  if (!l_pcDialog) return;
  l_pcDialog->Show(true);
  l_pcDialog->Raise();
}

void KR_MDI_View::OnConvert(wxCommandEvent&) {
  KR_DLG_ConvertElements l_cDialog(this, nullptr, wxT("Convert To"));
  if (l_cDialog.IsConvertible() && l_cDialog.ShowModal() == wxID_OK) l_cDialog.DoConversion();
  RefreshAllViews();
}
