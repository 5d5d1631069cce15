// KR_MDI_View: the entry points of the analyses and tools that work on the open net —
// simulation, the token game of all open nets, marking-dependent edges, the node-set browser,
// the net's general information, the show options and the layout.
#include <wx/brush.h>
#include <wx/docview.h>
#include <wx/pen.h>

#include <exception>

#include "kr_core/KR_CaughtException.h"
#include "kr_core/KR_Core.h"
#include "kr_core/KR_UserCommand.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/dialogs/KR_DLG_ChooseInvariant.h"
#include "kr_gui/dialogs/KR_DLG_GraphProperties.h"
#include "kr_gui/dialogs/KR_DLG_LayoutProperties.h"
#include "kr_gui/dialogs/KR_DLG_ShapeProperties.h"
#include "kr_gui/dialogs/faulttree/KR_DLG_ReduceFTree.h"
#include "kr_gui/faulttree/KR_DS_FTreeDeMorganTransformer.h"
#include "kr_gui/dialogs/simulation/KR_DLG_Simulation.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_SimulationDialogs.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"

namespace {

bool IsIdentifierChar(wxUniChar p_cChar) {
  return p_cChar == wxT('_') || (p_cChar < 128 && wxIsalnum(p_cChar));
}

}  // namespace

bool KR_MDI_View::OpenSimulationDialog(int p_nKind) {
  KR_DS_Graph* l_pcGraph = GetGraph();
  if (!l_pcGraph || !l_pcGraph->GetNetclass()) return false;
  const auto l_eKind = static_cast<KR_MDI_SimulationDialogs::Kind>(p_nKind);
  const wxString l_sClass = l_pcGraph->GetNetclass()->GetName();
  try {
    const KR_MDI_SimulationDialogs::Row* l_pcRow =
        KR_MDI_SimulationDialogs::Get().Find(l_eKind, l_sClass);
    if (!l_pcRow) return false;
    if (!l_pcRow->Available()) {
      KR_LOGMESSAGE_(KR_MDI_SimulationDialogs::NotYetText(l_eKind, l_sClass));
      return false;
    }
    if (!l_pcRow->m_fMake) {
      KR_LOGERROR_(KR_LocatedText(__FILE__, __LINE__, l_pcRow->m_sRefusal));
      return false;
    }
    // A coloured net is unfolded (or coloured) as its dialog opens, by the names of its nodes;
    // the refusal is the one a plain net's dialog gives at its start.
    if (l_pcRow->m_bColored && !KR_DLG_Simulation::NamesServe(l_pcGraph)) return false;
    wxWindow* l_pcDialog = l_pcRow->m_fMake(l_pcGraph, m_pcChildframe, l_pcRow->m_sTitle);
    if (!l_pcDialog) return false;
    l_pcDialog->Show(true);
    return true;
  } catch (const std::exception& l_cError) {
    KR_LOGERROR_(KR_LocatedText(__FILE__, __LINE__, wxString::FromUTF8(l_cError.what())));
  } catch (...) {
    KR_LOGERROR_(KR_LocatedText(__FILE__, __LINE__, KR_CaughtExceptionText()));
  }
  return false;
}

void KR_MDI_View::OnStartSimulation(wxCommandEvent&) {
  // What keeps the dialog from opening, or what it cannot take from the net as it opens, is told.
  KR_UserCommand l_cCommand(wxT("Start Simulation-Mode"));
  OpenSimulationDialog(KR_MDI_SimulationDialogs::SIMULATION);
}

void KR_MDI_View::OnStartDirSimulation(wxCommandEvent&) {
  KR_UserCommand l_cCommand(wxT("Start Direct Simulation-Mode"));
  OpenSimulationDialog(KR_MDI_SimulationDialogs::DIRECT_SIMULATION);
}

bool KR_MDI_View::HasSimulationDialog(int p_nKind) const {
  KR_DS_Graph* l_pcGraph = GetGraph();
  if (!l_pcGraph || !l_pcGraph->GetNetclass()) return false;
  const KR_MDI_SimulationDialogs::Row* l_pcRow = KR_MDI_SimulationDialogs::Get().Find(
      static_cast<KR_MDI_SimulationDialogs::Kind>(p_nKind), l_pcGraph->GetNetclass()->GetName());
  return l_pcRow && l_pcRow->Available();
}

void KR_MDI_View::OnToggleAnim(wxCommandEvent& p_cEvent) {
  KR_UserCommand l_cCommand(p_cEvent.IsChecked() ? wxT("Start Anim-Mode") : wxT("End Anim-Mode"));
  DoToggleAnim(p_cEvent.IsChecked());
}

bool KR_MDI_View::DoToggleAnim(bool p_bOn) {
  auto* l_pcDoc = dynamic_cast<KR_MDI_Doc*>(GetDocument());
  if (!l_pcDoc) return false;
  // A subnet window plays the game of its net.
  while (l_pcDoc->GetParentDoc()) l_pcDoc = l_pcDoc->GetParentDoc();
  // The net of this window becomes the current one, whichever window was current before: a
  // game running in another net stops as when its window is left, and no other net is touched.
  KR_Core* l_pcCore = KR_Core::Instance();
  l_pcCore->ManageDocChange(l_pcDoc);
  if (KR_DS_Graph* l_pcGraph = l_pcDoc->GetGraph()) {
    l_pcGraph->SqueezeIdAttributes();
    l_pcGraph->OnToggleAnim(p_bOn);
  }
  return true;
}

void KR_MDI_View::OnToggleMarking(wxCommandEvent& p_cEvent) {
  KR_DS_Graph* l_pcGraph = GetGraph();
  if (!l_pcGraph) return;
  std::list<wxString> l_lNames;
  for (KR_DS_Nodeclass* l_pcClass : *l_pcGraph->GetNodeclasses()) {
    if (l_pcClass->GetName() != KR_DS_DISCRETE_PLACE &&
        l_pcClass->GetName() != KR_DS_CONTINUOUS_PLACE)
      continue;
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements())
      if (KR_DS_Attribute* l_pcName = l_pcNode->GetFirstAttributeByType(KR_ATTRIBUTE_NAME))
        l_lNames.push_back(l_pcName->GetValueString());
  }
  ColorEdges(l_pcGraph, l_lNames, p_cEvent.IsChecked());
}

bool KR_MDI_View::MentionsName(const wxString& p_sText, const wxString& p_sName) {
  if (p_sName.IsEmpty()) return false;
  for (size_t l_nAt = p_sText.find(p_sName); l_nAt != wxString::npos;
       l_nAt = p_sText.find(p_sName, l_nAt + 1)) {
    const size_t l_nEnd = l_nAt + p_sName.length();
    const bool l_bStarts = l_nAt == 0 || !IsIdentifierChar(p_sText[l_nAt - 1]);
    const bool l_bEnds = l_nEnd >= p_sText.length() || !IsIdentifierChar(p_sText[l_nEnd]);
    if (l_bStarts && l_bEnds) return true;
  }
  return false;
}

void KR_MDI_View::ColorEdges(KR_DS_Graph* p_pcGraph, std::list<wxString>& p_lNames, bool p_bOn) {
  if (!p_pcGraph) return;
  for (KR_DS_Edgeclass* l_pcClass : *p_pcGraph->GetEdgeclasses()) {
    for (KR_DS_Edge* l_pcEdge : *l_pcClass->GetElements()) {
      KR_DS_Attribute* l_pcWeight = l_pcEdge->GetAttribute(wxT("Multiplicity"));
      if (!l_pcWeight || l_pcEdge->GetGraphics()->empty()) continue;
      KR_Graphic* l_pcGraphic = l_pcEdge->GetGraphics()->front();
      auto l_itSaved = m_mMarkedEdges.find(l_pcGraphic);
      if (!p_bOn) {
        // Only graphics still in the net are touched; the saved colours of a deleted edge are
        // dropped below without being read.
        if (l_itSaved == m_mMarkedEdges.end()) continue;
        l_pcGraphic->SetBrush(l_itSaved->second.m_pcBrush);
        l_pcGraphic->SetPen(l_itSaved->second.m_pcPen);
        l_pcGraphic->SetBrushSet(l_itSaved->second.m_bBrushSet);
        l_pcGraphic->SetPenSet(l_itSaved->second.m_bPenSet);
        l_pcGraphic->Update(false);
        continue;
      }
      const wxString l_sWeight = l_pcWeight->GetValueString();
      bool l_bMentioned = false;
      for (const wxString& l_sName : p_lNames)
        if ((l_bMentioned = MentionsName(l_sWeight, l_sName))) break;
      if (!l_bMentioned || l_itSaved != m_mMarkedEdges.end()) continue;
      m_mMarkedEdges[l_pcGraphic] = {l_pcGraphic->GetOwnBrush(), l_pcGraphic->GetOwnPen(),
                                     l_pcGraphic->GetBrushSet(), l_pcGraphic->GetPenSet()};
      const wxBrush* l_pcBrush = l_pcGraphic->GetBrush();
      const wxPen* l_pcPen = l_pcGraphic->GetPen();
      l_pcGraphic->SetBrush(wxTheBrushList->FindOrCreateBrush(
          *wxRED, l_pcBrush ? l_pcBrush->GetStyle() : wxBRUSHSTYLE_SOLID));
      l_pcGraphic->SetPen(wxThePenList->FindOrCreatePen(*wxRED, l_pcPen ? l_pcPen->GetWidth() : 1,
                                                        l_pcPen ? l_pcPen->GetStyle()
                                                                : wxPENSTYLE_SOLID));
      l_pcGraphic->Update(false);
    }
  }
  if (!p_bOn) m_mMarkedEdges.clear();
  if (m_pcCanvas) m_pcCanvas->Refresh();
}

void KR_MDI_View::OnLoadInvariantFile(wxCommandEvent&) {
  auto* l_pcDoc = dynamic_cast<KR_MDI_Doc*>(GetDocument());
  KR_DLG_ChooseInvariant* l_pcBrowser = l_pcDoc ? l_pcDoc->GetChooseInvariantDialog() : nullptr;
  // The user picks the file each time; a cancelled or failed load shows nothing.
  if (!l_pcBrowser || !l_pcBrowser->LoadInvariantFile()) return;
  if (l_pcBrowser->IsShown())
    l_pcBrowser->Raise();
  else
    l_pcBrowser->Show(true);
}

void KR_MDI_View::OnMDEditGeneral(wxCommandEvent&) {
  KR_DS_Graph* l_pcGraph = GetGraph();
  KR_DS_Metadataclass* l_pcGeneral = l_pcGraph ? l_pcGraph->GetMetadataclass(wxT("General")) : nullptr;
  if (!l_pcGeneral) return;
  auto* l_pcDialog =
      new KR_DLG_ShapeProperties(nullptr, wxT("Edit Properties"), false, wxDEFAULT_DIALOG_STYLE);
  KR_DialogAttributeMap l_mAttributes;
  for (KR_DS_Metadata* l_pcElement : *l_pcGeneral->GetElements()) {
    l_pcElement->AddDialogAttributes(&l_mAttributes);
    if (!l_pcElement->GetGraphics()->empty())
      l_pcDialog->AddDialogGraphic(l_pcElement->GetGraphics()->front());
  }
  const bool l_bOk = l_pcDialog->ShowDialogAttributes(&l_mAttributes) && l_pcDialog->ShowModal() == wxID_OK;
  // What Apply wrote stays after a Cancel too; an OK that wrote the values as they were
  // changes nothing.
  if (l_bOk || l_pcDialog->HasApplied()) {
    if (l_pcDialog->HasChanged())
      if (KR_MDI_Doc* l_pcDoc = GetNetDocument()) l_pcDoc->Modify(true);
    for (KR_DS_Metadata* l_pcElement : *l_pcGeneral->GetElements()) l_pcElement->Update(true);
  }
  l_pcDialog->Destroy();
}

void KR_MDI_View::OnEditGlobalOptions(wxCommandEvent&) {
  KR_DS_Graph* l_pcGraph = GetGraph();
  if (!l_pcGraph) return;
  // The dialog writes the boxes the user changed into every element itself; copying the
  // prototypes' state over all elements afterwards would undo the settings made per element.
  KR_DLG_GraphProperties l_cDialog(nullptr, l_pcGraph, wxT("Show attributes"));
  if (l_cDialog.ShowModal() != wxID_OK || !l_cDialog.HasChanged()) return;
  // Show flags are saved with the net.
  if (KR_MDI_Doc* l_pcDoc = GetNetDocument()) l_pcDoc->Modify(true);
  if (m_pcCanvas) m_pcCanvas->Refresh();
}

void KR_MDI_View::OnReduceFTree(wxCommandEvent&) {
  KR_MDI_Doc* l_pcDoc = GetNetDocument();
  KR_DLG_ReduceFTree* l_pcDialog = l_pcDoc ? l_pcDoc->GetReduceFTDialog() : nullptr;
  if (!l_pcDialog) return;
  if (l_pcDialog->IsShown())
    l_pcDialog->Raise();
  else
    l_pcDialog->Show();
}

void KR_MDI_View::OnTransformFTree(wxCommandEvent&) {
  KR_DS_FTreeDeMorganTransformer l_cTransformer(GetGraph());
  l_cTransformer.TransformGraph();
}
