/*
 * Undoes fired transitions on a marking and selects the resulting state as the starting point of
 * an edge. DoProcessing walks the list from its end, first reading a state's places into the token
 * counts and then reversing each transition it meets. The counts become the state text, which is
 * compared with the nodes of the target graph; a new node is created when none fits. The result
 * goes to the active Insert command through SetEdgeSource, so without that command, the manager or
 * a target graph just the text is produced.
 */
#include "kr_gui/interaction/KR_IA_DP_RGEdgeSourceSetter.h"

#include <memory>

#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ListAttribute.h"
#include "kr_ds/attributes/KR_DS_MultiplicityAttribute.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/interaction/KR_IA_Command_Insert.h"
#include "kr_gui/interaction/KR_IA_Manager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"

namespace {

// The edge's weight; 1 when it has no readable multiplicity.
int Multiplicity(KR_DS_Edge* p_pcEdge) {
  KR_DS_Attribute* l_pcAttr = p_pcEdge->GetAttribute(wxT("Multiplicity"));
  if (auto* l_pcMulti = dynamic_cast<KR_DS_MultiplicityAttribute*>(l_pcAttr))
    return int(l_pcMulti->GetValue(false));
  long l_nValue = 1;
  if (l_pcAttr) l_pcAttr->GetValueString().ToLong(&l_nValue);
  return int(l_nValue);
}

wxString PlaceName(KR_Data* p_pcPlace) {
  KR_DS_Attribute* l_pcName = p_pcPlace ? p_pcPlace->GetAttribute(wxT("Name")) : nullptr;
  return l_pcName ? l_pcName->GetValueString() : wxString();
}

}  // namespace

KR_IA_DataProcessor* KR_IA_DP_RGEdgeSourceSetter::Copy() {
  // There are no parameters to share; the copy starts with empty counts and text and gets its
  // command from InitializedCopy.
  auto* l_pcCopy = new KR_IA_DP_RGEdgeSourceSetter;
  l_pcCopy->m_bShared = true;
  return l_pcCopy;
}

KR_IA_DataList* KR_IA_DP_RGEdgeSourceSetter::DoProcessing(KR_IA_DataList* p_plElements) {
  if (!p_plElements) return nullptr;
  m_mTokens.clear();
  bool l_bExpectState = true;
  for (auto l_it = p_plElements->rbegin(); l_it != p_plElements->rend(); ++l_it) {
    KR_Data* l_pcEntry = *l_it;
    if (l_bExpectState) {
      if (l_pcEntry->GetClassName() != wxT("Node")) break;
      auto* l_pcPlaces = dynamic_cast<KR_DS_ListAttribute*>(
          l_pcEntry->GetAttribute(KR_IA_MARKER_VALUE + wxString(wxT("Places"))));
      // A state without the marker list is passed over, and the search for one goes on towards the
      // front.
      if (!l_pcPlaces) continue;
      for (long l_n = 0; l_n < l_pcPlaces->GetCount(); ++l_n) ++m_mTokens[l_pcPlaces->GetValue(l_n)];
      l_bExpectState = false;
      continue;
    }
    // The first entry that is no transition node ends the walk, so just the run of transitions
    // directly before the state is undone. The element type check also guards the cast below.
    if (l_pcEntry->GetClassName() != wxT("Transition") ||
        l_pcEntry->GetElementType() != KR_ELEMENT_NODE)
      break;
    auto* l_pcTransition = static_cast<KR_DS_Node*>(l_pcEntry);
    // Outgoing edges put tokens on their targets, so undoing takes them off; incoming edges give
    // theirs back to the source. With one token on p2 and a transition taking 2 from p1 and
    // putting 1 on p2, p2 goes from 1 to 0 and p1 from 0 to 2, which gives the text "(2) p1; (0)
    // p2".
    for (KR_DS_Edge* l_pcEdge : *l_pcTransition->GetSourceEdges()) {
      const wxString l_sPlace = PlaceName(l_pcEdge->GetTarget());
      const int l_nValue = Multiplicity(l_pcEdge);
      KR_LOGDEBUG_(wxString::Format(wxT("IN FOR: %s, %d"), l_sPlace, l_nValue));
      m_mTokens[l_sPlace] -= l_nValue;
    }
    for (KR_DS_Edge* l_pcEdge : *l_pcTransition->GetTargetEdges()) {
      const wxString l_sPlace = PlaceName(l_pcEdge->GetSource());
      const int l_nValue = Multiplicity(l_pcEdge);
      KR_LOGDEBUG_(wxString::Format(wxT("IN FOR: %s, %d"), l_sPlace, l_nValue));
      m_mTokens[l_sPlace] += l_nValue;
    }
  }
  m_sState.clear();
  for (const auto& l_rEntry : m_mTokens)
    m_sState += wxString::Format(m_sState.IsEmpty() ? wxT("(%d) %s") : wxT("; (%d) %s"),
                                 l_rEntry.second, l_rEntry.first);

  KR_IA_Manager* l_pcManager = KR_IA_Manager::GetApplicationManager();
  if (!l_pcManager || !m_pcCommand) return p_plElements;
  auto* l_pcTwin = dynamic_cast<KR_IA_Command_Insert*>(l_pcManager->GetActiveCommand(
      l_pcManager->GetFilenameFromGraph(SourceGraph()),
      l_pcManager->GetFilenameFromGraph(TargetGraph()), m_pcCommand->GetName()));
  KR_DS_Graph* l_pcTarget = TargetGraph();
  if (!l_pcTwin || !l_pcTarget) return p_plElements;

  // The probe carries the name "Places" because EqualValues is asked to compare names too. Between
  // two lists the order of the entries does not matter.
  KR_DS_ListAttribute l_cProbe(wxT("Places"), m_sState, false);
  const unsigned l_nNet = l_pcTarget->GetNetnumber();
  for (KR_DS_Nodeclass* l_pcClass : *l_pcTarget->GetNodeclasses())
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
      KR_DS_Attribute* l_pcPlaces = l_pcNode->GetAttribute(wxT("Places"));
      if (!l_pcPlaces || !EqualValues(&l_cProbe, l_pcPlaces, true)) continue;
      KR_GraphicList l_lGraphics;
      l_pcNode->GetGraphicsInNet(&l_lGraphics, l_nNet, KR_ELEMENT_NODE);
      // The edge source is a graphic, so a matching node without one in this net cannot serve and
      // the search goes on.
      if (l_lGraphics.empty()) continue;
      l_pcTwin->SetEdgeSource(l_lGraphics.front(), true);
      return p_plElements;
    }

  KR_MDI_Doc* l_pcDoc = KR_MDI_Doc::FindDocument(l_pcTarget);
  auto* l_pcCanvas =
      l_pcDoc ? dynamic_cast<KR_GUI_Canvas*>(l_pcDoc->GetDiagram()->GetCanvas()) : nullptr;
  KR_DS_Nodeclass* l_pcClass = l_pcTarget->GetNodeclass(wxT("Node"));
  KR_DS_Node* l_pcNode =
      l_pcCanvas && l_pcClass ? l_pcClass->NewElement(l_pcCanvas->GetNetnumber(), nullptr) : nullptr;
  if (!l_pcNode) {
    // Without a canvas, a class "Node" or a new element, the command's edge source is set to null.
    l_pcTwin->SetEdgeSource(nullptr, true);
    return p_plElements;
  }
  if (KR_DS_Attribute* l_pcPlaces = l_pcNode->GetAttribute(wxT("Places")))
    l_pcPlaces->SetValueString(m_sState, true);
  l_pcNode->ShowOnCanvas(l_pcCanvas, false, l_pcTwin->GetPosX() + 120, l_pcTwin->GetPosY(), 0);
  KR_GraphicList l_lGraphics;
  l_pcNode->GetGraphicsInNet(&l_lGraphics, l_pcCanvas->GetNetnumber(), KR_ELEMENT_NODE);
  l_pcTwin->SetEdgeSource(l_lGraphics.empty() ? nullptr : l_lGraphics.front(), true);
  return p_plElements;
}
