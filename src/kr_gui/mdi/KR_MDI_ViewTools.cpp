// KR_MDI_View: the tool dialogs of the view (transform, net information, sort, check, search,
// conversion), each run on the view's own net.
#include <map>
#include <vector>
#include <wx/docview.h>
#include <wx/weakref.h>

#include "kr_core/KR_UserCommand.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_gr/KR_GR_EditSnapshot.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/dialogs/KR_DLG_CheckNet.h"
#include "kr_gui/dialogs/KR_DLG_ConvertElements.h"
#include "kr_gui/dialogs/KR_DLG_NetInformations.h"
#include "kr_gui/dialogs/KR_DLG_SearchId.h"
#include "kr_gui/dialogs/KR_DLG_SortNodes.h"
#include "kr_gui/dialogs/KR_DLG_TransformGraphic.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "ogl/ogl.h"

void KR_MDI_View::OnTransformShapes(wxCommandEvent&) {
  if (!m_pcCanvas) return;
  std::list<KR_Graphic*> l_lGraphics;
  KR_MDI_SelectionBox l_cBox;
  FindTransformGraphics(l_lGraphics, l_cBox);
  if (l_lGraphics.empty() || l_cBox.IsEmpty()) return;
  std::vector<KR_Data*> l_vElements;
  for (KR_Graphic* l_pcGraphic : l_lGraphics) l_vElements.push_back(l_pcGraphic->GetParent());
  const KR_GR_EditSnapshot l_cBefore(l_vElements);
  KR_DLG_TransformGraphic l_cDialog(
      nullptr, this, &l_lGraphics, wxRealPoint(l_cBox.GetCenterX(), l_cBox.GetCenterY()),
      wxSize(static_cast<int>(l_cBox.GetWidth()), static_cast<int>(l_cBox.GetHeight())),
      wxT("Transform Graphics"));
  l_cDialog.ShowModal();
  for (KR_Graphic* l_pcGraphic : l_lGraphics)
    if (wxShape* l_pcShape = l_pcGraphic->GetPrimitive()) m_pcCanvas->MoveShape(l_pcShape, 0, 0);
  m_pcCanvas->Refresh(true);
  // The graphics moved without a command: the document must still count as changed. A turn
  // that brings everything back where it was (one node about its own centre) changes nothing.
  if (l_cBefore.Differs())
    if (KR_MDI_Doc* l_pcDoc = GetNetDocument()) l_pcDoc->Modify(true);
}

void KR_MDI_View::OnNetInformations(wxCommandEvent&) {
  KR_MDI_Doc* l_pcDoc = GetNetDocument();
  KR_DLG_NetInformations l_cDialog(l_pcDoc ? l_pcDoc->GetGraph() : nullptr, nullptr,
                                   wxT("Net Informations"));
  l_cDialog.ShowModal();
}

void KR_MDI_View::OnSortNodes(wxCommandEvent&) {
  KR_DS_Graph* l_pcGraph = GetGraph();
  if (!l_pcGraph) return;
  KR_DLG_SortNodes l_cDialog(l_pcGraph, nullptr, wxT("Sort Nodes"));
  l_cDialog.ShowModal();
}

void KR_MDI_View::OnCheckNet(wxCommandEvent&) {
  if (!GetNetDocument()) return;
  // The verdict is what the user asked for: it is told once the dialog has gone.
  KR_UserCommand l_cCommand(wxT("Check Net"));
  KR_DLG_CheckNet l_cDialog(this, nullptr, wxT("Check a net"));
  if (l_cDialog.ShowModal() == wxID_OK) l_cCommand.TellVerdict();
}

namespace {
// One search dialog per net document; the dialog is a child of the net's first frame and goes
// with it, which clears the weak reference.
std::map<KR_MDI_Doc*, wxWeakRef<KR_DLG_SearchId>>& SearchDialogs() {
  static std::map<KR_MDI_Doc*, wxWeakRef<KR_DLG_SearchId>> s_mDialogs;
  return s_mDialogs;
}
}  // namespace

void KR_MDI_View::RenameSearchIdDialog(KR_MDI_Doc* p_pcDoc, const wxString& p_sName) {
  auto l_it = SearchDialogs().find(p_pcDoc);
  if (l_it != SearchDialogs().end() && l_it->second) l_it->second->SetTitlePrefix(p_sName + wxT(": "));
}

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
