/*
 * Moves chosen arcs of a net to another edge class and adapts their look to it. A caller takes a
 * display name from GetPossibleConversionType and passes it to ConvertEdges, which asks the net
 * class about each arc before touching it. An allowed arc joins the target class first, then gets
 * its arrow heads and its inscription modelled on that class's prototype, and is updated last.
 */
#include "kr_ds/tools/KR_DS_ConvertEdges.h"

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_ds/netclasses/KR_DS_SimpleGraph.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gr/edges/KR_GR_ArrowEdge.h"
#include "ogl/ogl.h"

namespace {

bool IsArrowClass(const wxString& p_sClass) {
  return p_sClass == KR_DS_EDGE || p_sClass == KR_DS_INHIBITOR_EDGE || p_sClass == KR_DS_READ_EDGE ||
         p_sClass == KR_DS_EQUAL_EDGE || p_sClass == KR_DS_RESET_EDGE;
}

// Gives the first attribute with either name, or null when the edge has no inscription. The edge
// keeps ownership.
KR_DS_Attribute* Inscription(KR_Data* p_pcEdge) {
  for (KR_DS_Attribute* l_pcAttr : *p_pcEdge->GetAttributes())
    if (l_pcAttr->GetName() == wxT("Multiplicity") || l_pcAttr->GetName() == wxT("ExpressionList"))
      return l_pcAttr;
  return nullptr;
}

wxString NameOf(KR_Data* p_pcElement) {
  // Copes with a null element, so an arc without a source or target still gives a readable text.
  KR_DS_Attribute* l_pcName = p_pcElement ? p_pcElement->GetAttribute(wxT("Name")) : nullptr;
  return l_pcName ? l_pcName->GetValueString() : wxString();
}

}  // namespace

std::vector<wxString> KR_DS_ConvertEdges::GetPossibleConversionType(
    const wxString& p_sSourceClass) const {
  std::vector<wxString> l_vOffered;
  if (!m_pcGraph) return l_vOffered;
  for (KR_DS_Edgeclass* l_pcClass : *m_pcGraph->GetEdgeclasses()) {
    // The class to leave out is compared by its internal name, while the list returned holds
    // display names, which are what ConvertEdges looks up.
    const wxString l_sName = l_pcClass->GetName();
    if (l_pcClass->IsArc() && l_sName != p_sSourceClass &&
        l_sName != KR_DS_MODIFIER_EDGE)
      l_vOffered.push_back(l_pcClass->GetDisplayName());
  }
  return l_vOffered;
}

void KR_DS_ConvertEdges::RedrawArrows(KR_DS_Edge* p_pcEdge, KR_DS_Edgeclass* p_pcTarget) {
  if (!IsArrowClass(p_pcTarget->GetName())) return;
  KR_DS_Edge* l_pcPrototype = p_pcTarget->GetPrototype();
  // The design is copied from the prototype's first graphic. Without one the arrows stay as they
  // are.
  if (!l_pcPrototype || l_pcPrototype->GetGraphics()->empty()) return;
  const long l_nDesign = l_pcPrototype->GetGraphics()->front()->GetDesignType();
  const bool l_bTwice = p_pcTarget->GetName() == KR_DS_RESET_EDGE;
  for (KR_Graphic* l_pcGraphic : *p_pcEdge->GetGraphics()) {
    auto* l_pcArrow = dynamic_cast<KR_GR_ArrowEdge*>(l_pcGraphic);
    auto* l_pcLine = l_pcArrow ? dynamic_cast<wxLineShape*>(l_pcArrow->GetPrimitive()) : nullptr;
    if (!l_pcLine) continue;
    l_pcArrow->SetDesignType(l_nDesign);
    // The old heads must go first, since adding does not replace them. A reset arc then gets two
    // heads, the other classes one.
    l_pcLine->ClearArrowsAtPosition(ARROW_POSITION_END);
    l_pcArrow->AddAnotherArrow(short(l_nDesign), ARROW_POSITION_END, 7);
    if (l_bTwice) l_pcArrow->AddAnotherArrow(short(l_nDesign), ARROW_POSITION_END, 7);
  }
}

void KR_DS_ConvertEdges::ChangeInscription(KR_DS_Edge* p_pcEdge, KR_DS_Edgeclass* p_pcTarget) {
  const wxString l_sClass = p_pcTarget->GetName();
  // For any other target class the inscription is left untouched.
  if (l_sClass != KR_DS_INHIBITOR_EDGE && l_sClass != KR_DS_READ_EDGE &&
      l_sClass != KR_DS_EQUAL_EDGE && l_sClass != KR_DS_RESET_EDGE)
    return;
  KR_DS_Attribute* l_pcOld = Inscription(p_pcEdge);
  if (l_sClass == KR_DS_RESET_EDGE) {
    if (l_pcOld) {
      // A reset arc carries no weight: the attribute and its labels go, and are freed.
      for (KR_Graphic* l_pcLabel : *l_pcOld->GetGraphics()) l_pcLabel->RemoveFromCanvas();
      // The attribute is deleted only once the edge has let go of it; otherwise the edge would be
      // left with a dangling pointer.
      if (p_pcEdge->RemoveAttribute(l_pcOld)) delete l_pcOld;
    }
    return;
  }
  // An inscription already there is kept with its value, so a weight of 3 survives the change from
  // a read to an inhibitor arc.
  if (l_pcOld) return;
  // The new class's own inscription, with its widget, label and default value.
  KR_DS_Attribute* l_pcProto = p_pcTarget->GetPrototype() ? Inscription(p_pcTarget->GetPrototype())
                                                          : nullptr;
  if (!l_pcProto) return;
  KR_DS_Attribute* l_pcNew = l_pcProto->Clone(true);
  if (!l_pcNew) return;
  // If the edge refuses the clone, it still belongs to this method and has to be freed here.
  if (!p_pcEdge->AddAttribute(l_pcNew)) {
    delete l_pcNew;
    return;
  }
  // One label per drawing of the edge, in the drawing's net.
  bool l_bFirst = true;
  for (KR_Graphic* l_pcGraphic : *p_pcEdge->GetGraphics()) {
    KR_Graphic* l_pcLabel = nullptr;
    // The clone may bring a label of its own, which serves the first drawing; the others get new
    // ones. An edge drawn three times uses that label and two new ones. Without a cloned label,
    // all three are new.
    if (l_bFirst && !l_pcNew->GetGraphics()->empty()) {
      l_pcLabel = l_pcNew->GetGraphics()->front();
      l_pcLabel->SetNetnumber(l_pcGraphic->GetNetnumber(), 0);
    } else {
      l_pcLabel = l_pcNew->NewGraphicInSubnet(l_pcGraphic->GetNetnumber());
    }
    l_bFirst = false;
    // As a child of the edge's graphic the label belongs to that drawing.
    if (l_pcLabel) l_pcGraphic->AddGraphicChildren(l_pcLabel);
  }
}

bool KR_DS_ConvertEdges::ConvertEdges(const std::vector<KR_Data*>& p_vElements,
                                      const wxString& p_sTargetDisplay,
                                      std::vector<wxString>* p_pvConverted) {
  // These three checks are the only way to a false result, and they come before any arc is
  // changed.
  KR_CHECK_POINTER(m_pcGraph, return false);
  KR_DS_Netclass* l_pcNetclass = m_pcGraph->GetNetclass();
  KR_CHECK_POINTER(l_pcNetclass, return false);
  KR_DS_Edgeclass* l_pcTarget = m_pcGraph->GetEdgeclassByDisplayedName(p_sTargetDisplay);
  KR_CHECK_POINTER(l_pcTarget, return false);
  // The arcs refused, told in one box after the others are converted.
  wxString l_sRefused;
  for (KR_Data* l_pcElement : p_vElements) {
    auto* l_pcEdge = dynamic_cast<KR_DS_Edge*>(l_pcElement);
    // Elements that are not edges, and edges already in the target class, are passed over without
    // a message and do not appear in p_pvConverted.
    if (!l_pcEdge || l_pcEdge->GetEdgeclass() == l_pcTarget) continue;
    if (!KR_DS_SimpleGraph::AllowsEdge(l_pcNetclass, l_pcEdge, l_pcTarget, l_pcEdge->GetSource(),
                                       l_pcEdge->GetTarget())) {
      const wxString l_sText = wxT("Can not convert this edge (") + NameOf(l_pcEdge->GetSource()) +
                               wxT("->") + NameOf(l_pcEdge->GetTarget()) +
                               wxT("). This type of conversion is not allowed\n");
      KR_LOGERROR_(l_sText);
      l_sRefused << l_sText;
      // A refused arc is left as it was and does not stop the rest.
      continue;
    }
    l_pcTarget->AddElement(l_pcEdge);
    if (p_pvConverted)
      p_pvConverted->push_back(NameOf(l_pcEdge->GetSource()) + wxT("->") +
                               NameOf(l_pcEdge->GetTarget()));
    RedrawArrows(l_pcEdge, l_pcTarget);
    ChangeInscription(l_pcEdge, l_pcTarget);
    l_pcEdge->Update(true);
  }
  if (!l_sRefused.IsEmpty()) KR_MESSAGEBOX(l_sRefused.Trim(), wxT("Error"), wxOK | wxICON_ERROR);
  // True even if every arc was refused; p_pvConverted tells which ones were changed.
  return true;
}
