// The steps of the master-net and twin-net generators that need windows: the settings dialogs,
// the declarations tree, the view's selection and the folding into a coarse place.
#include <wx/log.h>

#include <set>

#include "kr_core/KR_Core.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/extensions/colpn/folding/KR_CPN_GenMasterNet.h"
#include "kr_ds/extensions/colpn/folding/KR_CPN_GenTwinNet.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ChooseMasterNet.h"
#include "kr_gui/dialogs/coloured/KR_DLG_TwinNetSetting.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/widgets/KR_WDG_DeclarationTreectrl.h"

namespace {

// The tree lists the declarations that the generator has just replaced.
void RefreshDeclarations(KR_DS_Graph* p_pcGraph) {
  // A null graph and a graph that gives no tree are both passed over silently, so callers need no
  // test of their own.
  if (KR_WDG_DeclarationTreectrl* l_pcTree = p_pcGraph ? p_pcGraph->CreateDeclarationTree() : nullptr)
    l_pcTree->UpdateColorSetTree();
}

}  // namespace

// Runs the generator from the dialog to the finished net. True means that GenerateFromFile
// succeeded; a missing net, a cancelled dialog and a failed generation all give false.
bool KR_CPN_GenMasterNet::GenerateMasterNet() {
  if (!HasNet()) {
    KR_MESSAGEBOX(wxT("Please open a Petri Net first"), wxT("Generate a master net"), wxOK | wxICON_ERROR);
    return false;
  }
  {
    // The inner block destroys the dialog before the generation starts. Cancel leaves before
    // SetSettings, so the earlier settings stay as they were.
    KR_DLG_ChooseMasterNet l_cDialog(nullptr, wxT("Colorizing"));
    if (l_cDialog.ShowModal() != wxID_OK) return false;
    SetSettings(l_cDialog.GetFile(), l_cDialog.GetColorSetName(), l_cDialog.GetVariableName());
  }
  const bool l_bDone = GenerateFromFile();
  // The refresh hangs on m_bChanged and not on the result: a run that failed after changing
  // declarations must still bring the tree up to date.
  if (m_bChanged) RefreshDeclarations(m_pcGraph);
  return l_bDone;
}

// The steps build on one another: settings, name check, net size, colour sets, other declarations
// and at last the net. The first step that reports failure ends the run, and the later ones are
// not tried.
bool KR_CPN_GenTwinNet::GenerateTwinNet(KR_DS_Graph* p_pcGraph, KR_GUI_Canvas* p_pcCanvas, KR_MDI_Doc* p_pcDoc,
                                        KR_MDI_View* p_pcView) {
  if (!p_pcGraph || !p_pcCanvas || !p_pcDoc || !p_pcView) return false;
  m_pcCanvas = p_pcCanvas;
  m_pcDoc = p_pcDoc;
  m_pcView = p_pcView;
  if (!CanGenerate(p_pcGraph)) return false;
  {
    KR_DLG_TwinNetSetting l_cDialog(nullptr, wxT("Settings for generating twin nets"));
    if (l_cDialog.ShowModal() != wxID_OK) return false;
    m_cSettings = l_cDialog.GetSettings();
  }
  // The names come from the dialog, so they can be checked no earlier. A refusal here still comes
  // before GenerateColorSets and ReplaceOtherDeclarations.
  if (!CheckNames()) return false;
  GetNetSize();
  if (!GenerateColorSets() || !ReplaceOtherDeclarations()) return false;
  RefreshDeclarations(m_pcGraph);
  return GenerateNewNet();
}

bool KR_CPN_GenTwinNet::GenerateNewNet() {
  if (!BuildNewNet()) return false;
  // OnCoarse returns nothing, so a refused fold does not stop the generation. The net is then
  // finished with its nodes left unfolded on the canvas.
  OnCoarse(m_lNodesToCoarse, m_lArcsToCoarse);
  KeepRowClear();
  return FinishNewNet() && AddParameter();
}

// Selects the nodes and arcs to fold and joins them in one list, nodes first, which DoCoarse hands
// to the view. The refresh before the fold shows the selection.
void KR_CPN_GenTwinNet::OnCoarse(std::list<KR_Graphic*>& p_lNodes, std::list<KR_Graphic*>& p_lArcs) {
  std::list<KR_Graphic*> l_lGraphics;
  for (KR_Graphic* l_pcNode : p_lNodes) {
    l_pcNode->Select(true, nullptr);
    l_lGraphics.push_back(l_pcNode);
  }
  for (KR_Graphic* l_pcArc : p_lArcs) {
    l_pcArc->Select(true, nullptr);
    l_lGraphics.push_back(l_pcArc);
  }
  if (m_pcView) m_pcView->Refresh(true);
  DoCoarse(l_lGraphics);
}

// Folds the graphics into one coarse place and names it. An empty list, a missing document, view
// or graph, or a net class without coarse places gives false before anything is touched.
bool KR_CPN_GenTwinNet::DoCoarse(std::list<KR_Graphic*>& p_lGraphics) {
  if (p_lGraphics.empty() || !m_pcDoc || !m_pcView || !m_pcGraph) return false;
  KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(KR_DS_COARSE_PLACE);
  if (!l_pcClass) return false;
  // The count is taken before the fold so that success can be proved afterwards: with 3 coarse
  // places before, there must be exactly 4. Only then is the last element the new one, which the
  // code below renames.
  const size_t l_nBefore = l_pcClass->GetElements()->size();
  // The view's fold: a refused fold takes the coarse place away again and leaves the
  // machinery on the canvas.
  if (!m_pcView->DoCoarse(&p_lGraphics, 450, m_nRowY, KR_DS_COARSE_PLACE) ||
      l_pcClass->GetElements()->size() != l_nBefore + 1)
    return false;
  KR_DS_Node* l_pcCoarse = l_pcClass->GetElements()->back();
  // The name is written before Update and Refresh, so that the redrawn place shows it. A class
  // without a "Name" attribute keeps its place unnamed.
  if (KR_DS_Attribute* l_pcName = l_pcCoarse->GetAttribute(wxT("Name")))
    l_pcName->SetValueString(m_cSettings.m_sCoarsePlace, true);
  l_pcCoarse->Update(true);
  m_pcView->Refresh(true);
  return true;
}

// The three lists are cleared before the view is tested, so a null view leaves them empty and
// GenerateAnyNet reports that no subnet is selected.
void KR_CPN_GenTwinNet::GetSelectedNodes(KR_MDI_View* p_pcView) {
  m_lSelectedPlaces.clear();
  m_lSelectedTransitions.clear();
  m_lSelectedArcs.clear();
  if (!p_pcView) return;
  std::list<wxShape*> l_lShapes;
  p_pcView->FindSelectedShapes(l_lShapes);
  // A selected node whose class is in neither set is left out without a message.
  const std::set<wxString> l_sPlaces = {KR_DS_DISCRETE_PLACE, KR_DS_CONTINUOUS_PLACE};
  const std::set<wxString> l_sTransitions = {KR_DS_DISCRETE_TRANS, KR_DS_IMMEDIATE_TRANS, KR_DS_DETERMINISTIC_TRANS,
                                             KR_DS_SCHEDULED_TRANS, KR_DS_CONTINUOUS_TRANS};
  std::set<KR_Data*> l_sSeen;
  for (wxShape* l_pcShape : l_lShapes) {
    KR_Graphic* l_pcGraphic = KR_Core::Instance()->ResolveExtern(l_pcShape);
    // A shape that belongs to no graphic, or a graphic without a parent element, ends as null and
    // is skipped below.
    KR_Data* l_pcElement = l_pcGraphic ? l_pcGraphic->GetParent() : nullptr;
    // A logical node selected in several graphics counts once.
    if (!l_pcElement || !l_sSeen.insert(l_pcElement).second) continue;
    // The graphic type is what justifies the casts: they are static and not checked, so edge and
    // node graphics must keep parents of the matching kind.
    if (l_pcGraphic->GetGraphicType() == KR_GRAPHIC_EDGE) {
      m_lSelectedArcs.push_back(static_cast<KR_DS_Edge*>(l_pcElement));
    } else if (l_pcGraphic->GetGraphicType() == KR_GRAPHIC_NODE) {
      const wxString l_sClass = l_pcElement->GetClassName();
      if (l_sPlaces.count(l_sClass)) m_lSelectedPlaces.push_back(static_cast<KR_DS_Node*>(l_pcElement));
      if (l_sTransitions.count(l_sClass)) m_lSelectedTransitions.push_back(static_cast<KR_DS_Node*>(l_pcElement));
    }
  }
}

// Colours the selected part of a net. The selection is read and tested before the dialog opens, so
// the user does not fill in settings for a selection that cannot be used.
bool KR_CPN_GenTwinNet::GenerateAnyNet(KR_DS_Graph* p_pcGraph, KR_MDI_View* p_pcView) {
  m_pcGraph = p_pcGraph;
  if (!m_pcGraph) return false;
  GetSelectedNodes(p_pcView);
  // One place or one transition is enough to go on here; a selection of arcs alone is refused.
  if (m_lSelectedPlaces.empty() && m_lSelectedTransitions.empty()) {
    KR_MESSAGEBOX(wxT("Please select a subnet"), wxT("Colorizing a subnet"), wxOK | wxICON_ERROR);
    return false;
  }
  // The returned text names what is lacking and becomes the beginning of the message. An empty
  // text means that the selection is complete.
  const wxString l_sLacking = MissingInSelection();
  if (!l_sLacking.IsEmpty()) {
    KR_MESSAGEBOX(l_sLacking + wxT(", which colorizing needs. The net is unchanged."), wxT("Colorizing a subnet"),
                  wxOK | wxICON_ERROR);
    return false;
  }
  {
    KR_DLG_TwinNetSetting l_cDialog(nullptr, wxT("Colorizing a subnet"));
    if (l_cDialog.ShowModal() != wxID_OK) return false;
    m_cSettings = l_cDialog.GetSettings();
  }
  if (!GenerateColorSets()) return false;
  // The tree is refreshed as soon as the colour sets exist, so it shows them even if the colouring
  // of the net then fails.
  RefreshDeclarations(m_pcGraph);
  return GenerateAnyColorNet();
}
