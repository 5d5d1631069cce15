/*
 * Makes, finds, renames and closes the documents that show the subnets of a net, and hands their
 * saving and modified flag on to the net's document. A subnet is recognised by its net number,
 * read from the first view of each document in the net document's set. ShowSubnet builds a missing
 * one in a fixed order: template, release from the manager, parent, file name, graph, net number,
 * suffix, drawing. An ordinary close only hides the window, so the same document is found and
 * shown again until CloseSubnet ends it.
 */
#include "kr_gui/mdi/KR_MDI_CoarseDoc.h"

#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/extensions/KR_DS_Coarse.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_GM_DocTemplate.h"
#include "kr_gui/mdi/KR_MDI_CoarseView.h"
#include "kr_gui/widgets/KR_WDG_CoarseTreectrl.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"

wxIMPLEMENT_DYNAMIC_CLASS(KR_MDI_CoarseDoc, KR_MDI_Doc);

KR_MDI_CoarseDoc::KR_MDI_CoarseDoc() { SetClose(false); }

KR_MDI_CoarseDoc::~KR_MDI_CoarseDoc() {
  // The base destructor deletes the graph it still holds, and this one belongs to the net's
  // document. The base version is called because SetGraph of this class ignores null.
  KR_MDI_Doc::SetGraph(nullptr);
  // The parent is null when the net's document went first: its destructor clears the link in each
  // subnet document left in its set.
  if (KR_MDI_Doc* l_pcParent = GetParentDoc()) l_pcParent->RemoveCoarseDoc(this);
}

void KR_MDI_CoarseDoc::AttachTo(KR_MDI_Doc* p_pcParent) {
  // A document that already has a parent keeps it, so it never stands in the sets of two nets.
  if (!p_pcParent || GetParentDoc()) return;
  SetParentDoc(p_pcParent);
  p_pcParent->AddCoarseDoc(this);
  UpdateTitle();
  // Showing a subnet changes nothing in the net: the window shares the net's modified state.
  SetOwnModify(p_pcParent->IsModified());
}

bool KR_MDI_CoarseDoc::Save() { return GetParentDoc() && GetParentDoc()->Save(); }

bool KR_MDI_CoarseDoc::SaveAs() { return GetParentDoc() && GetParentDoc()->SaveAs(); }

bool KR_MDI_CoarseDoc::OnSaveDocument(const wxString& p_sPath) {
  return GetParentDoc() && GetParentDoc()->OnSaveDocument(p_sPath);
}

bool KR_MDI_CoarseDoc::OnCloseDocument() {
  // CloseForGood sets this flag before it deletes the views. While the flag is false, the view
  // hides its window and returns false, which keeps the document alive.
  if (GetClose()) return true;
  if (auto* l_pcView = dynamic_cast<KR_MDI_CoarseView*>(GetFirstView()))
    return l_pcView->OnClose(false);
  return false;
}

void KR_MDI_CoarseDoc::Modify(bool p_bModified) {
  if (p_bModified == IsModified()) return;
  SetOwnModify(p_bModified);
  // DoSetModify leaves out this document, whose flag is already set, and uses SetOwnModify on the
  // others, so the change does not come back here.
  if (KR_MDI_Doc* l_pcParent = GetParentDoc()) l_pcParent->DoSetModify(p_bModified, this);
}

KR_DS_Graph* KR_MDI_CoarseDoc::InitGraph(KR_DS_Netclass*) { return GetGraph(); }

KR_DS_Graph* KR_MDI_CoarseDoc::SetGraph(KR_DS_Graph* p_pcGraph) {
  if (GetGraph() || !p_pcGraph) return GetGraph();
  KR_MDI_Doc::SetGraph(p_pcGraph);
  p_pcGraph->CreateCoarseTree();
  if (auto* l_pcView = dynamic_cast<KR_MDI_View*>(GetFirstView()))
    if (auto* l_pcFrame = dynamic_cast<KR_GUI_Childframe*>(l_pcView->GetFrame())) {
      l_pcFrame->AddGraphToMenu(p_pcGraph);
      l_pcFrame->AddFrameMenus();
    }
  return p_pcGraph;
}

void KR_MDI_CoarseDoc::SetNameSuffix(const wxString& p_sSuffix) {
  KR_MDI_Doc::SetNameSuffix(p_sSuffix);
  // The base SetFilename calls this method with the unchanged suffix, just to have the title
  // rebuilt after the net was renamed.
  UpdateTitle();
}

void KR_MDI_CoarseDoc::UpdateTitle() {
  KR_MDI_Doc* l_pcParent = GetParentDoc();
  if (!l_pcParent) return;
  wxString l_sTitle = l_pcParent->GetUserReadableName();
  // A net titled "Pump" with the suffix "Valve" gives "Pump: Valve"; an empty suffix leaves "Pump"
  // alone.
  if (!GetNameSuffix().IsEmpty()) l_sTitle += wxT(": ") + GetNameSuffix();
  SetTitle(l_sTitle);
  if (wxView* l_pcView = GetFirstView()) l_pcView->OnChangeFilename();
}

KR_MDI_CoarseDoc* KR_MDI_CoarseDoc::FindSubnet(KR_DS_Coarse* p_pcCoarse) {
  if (!p_pcCoarse) return nullptr;
  // Subnet documents hold the same graph, but FindDocument skips them, so this is the net's own
  // document.
  KR_MDI_Doc* l_pcNetDoc = KR_MDI_Doc::FindDocument(p_pcCoarse->GetGraph());
  return l_pcNetDoc ? FindSubnet(l_pcNetDoc, p_pcCoarse->GetNetnumber()) : nullptr;
}

KR_MDI_CoarseDoc* KR_MDI_CoarseDoc::FindSubnet(KR_MDI_Doc* p_pcNetDoc, unsigned p_nNet) {
  if (!p_pcNetDoc || p_nNet == 0) return nullptr;
  for (KR_MDI_Doc* l_pcSub : p_pcNetDoc->GetCoarseDocs()) {
    auto* l_pcView = dynamic_cast<KR_MDI_View*>(l_pcSub->GetFirstView());
    if (l_pcView && l_pcView->GetNetnumber() == p_nNet)
      return dynamic_cast<KR_MDI_CoarseDoc*>(l_pcSub);
  }
  return nullptr;
}

bool KR_MDI_CoarseDoc::ShowSubnet(KR_DS_Coarse* p_pcCoarse, bool p_bShow) {
  KR_DS_Graph* l_pcGraph = p_pcCoarse ? p_pcCoarse->GetGraph() : nullptr;
  if (!l_pcGraph || !l_pcGraph->GetNetclass()) {
    KR_LOGERROR_(wxT("The subnet cannot be shown: its coarse node has no net."));
    return false;
  }
  KR_MDI_Doc* l_pcNetDoc = KR_MDI_Doc::FindDocument(l_pcGraph);
  if (!l_pcNetDoc) {
    KR_LOGERROR_(wxT("The subnet cannot be shown: its net has no open document."));
    return false;
  }
  KR_MDI_CoarseDoc* l_pcSub = FindSubnet(p_pcCoarse);
  if (!l_pcSub) {
    auto* l_pcManager = dynamic_cast<KR_GM_Docmanager*>(wxDocManager::GetDocumentManager());
    // Subnet templates are found by name: a net class "Abc" needs a template described as "Abc
    // Coarse", in upper or lower case.
    wxString l_sDescription = l_pcGraph->GetNetclass()->GetName() + wxT(" Coarse");
    KR_GM_DocTemplate* l_pcTemplate = l_pcManager ? l_pcManager->GetTemplate(l_sDescription) : nullptr;
    if (!l_pcTemplate) {
      KR_LOGERROR_(wxT("No subnet document kind for ") + l_sDescription);
      return false;
    }
    l_pcSub = dynamic_cast<KR_MDI_CoarseDoc*>(l_pcTemplate->CreateDocument(wxEmptyString, 0));
    if (!l_pcSub) {
      KR_LOGERROR_(wxT("The subnet document could not be made."));
      return false;
    }
    // The net document owns its subnet documents and closes them with itself; the manager
    // would otherwise visit them after they went with their net.
    l_pcManager->RemoveDocument(l_pcSub);
    // The parent comes first, since UpdateTitle does nothing without one.
    l_pcSub->AttachTo(l_pcNetDoc);
    // The qualified call goes past the override in KR_MDI_Doc, which would also set the title to
    // the bare file name and rename the search dialog.
    l_pcSub->wxDocument::SetFilename(l_pcNetDoc->GetFilename(), false);
    l_pcSub->SetGraph(l_pcGraph);
    // Until the view has this number, FindSubnet cannot find the document, and a second one would
    // be made for the same subnet.
    if (auto* l_pcView = dynamic_cast<KR_MDI_View*>(l_pcSub->GetFirstView()))
      l_pcView->SetNetnumber(p_pcCoarse->GetNetnumber());
    l_pcSub->SetNameSuffix(p_pcCoarse->GetLabelAttributeLabel());
    // The window has not been shown yet, so drawing must not be limited to visible canvases.
    l_pcSub->DrawAllElements(false, false);
  }
  if (!p_bShow) return true;
  auto* l_pcView = dynamic_cast<KR_MDI_View*>(l_pcSub->GetFirstView());
  return l_pcView && l_pcView->ShowFrame();
}

bool KR_MDI_CoarseDoc::UpdateSubnet(KR_DS_Coarse* p_pcCoarse) {
  // The coarse node's entry in the net's hierarchy tree (there is none without a main frame).
  KR_DS_Graph* l_pcGraph = p_pcCoarse ? p_pcCoarse->GetGraph() : nullptr;
  if (l_pcGraph && KR_GUI_Mainframe::GetMainframe())
    if (KR_WDG_CoarseTreectrl* l_pcTree = l_pcGraph->CreateCoarseTree())
      l_pcTree->EnterCoarse(p_pcCoarse);
  KR_MDI_CoarseDoc* l_pcSub = FindSubnet(p_pcCoarse);
  // A null coarse node ends here too, because FindSubnet returns null for it; the label below is
  // read from a real node.
  if (!l_pcSub) return true;
  l_pcSub->SetNameSuffix(p_pcCoarse->GetLabelAttributeLabel());
  l_pcSub->Refresh();
  return true;
}

bool KR_MDI_CoarseDoc::CloseSubnet(KR_MDI_Doc* p_pcNetDoc, unsigned p_nNet) {
  KR_MDI_CoarseDoc* l_pcSub = FindSubnet(p_pcNetDoc, p_nNet);
  if (!l_pcSub) return false;
  // This clears the modified flag of the subnet document alone, not the net's. The document goes
  // with its last view, so the pointer must not be used afterwards.
  l_pcSub->CloseForGood();
  return true;
}
