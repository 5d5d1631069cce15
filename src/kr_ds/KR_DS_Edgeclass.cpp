/*
 * Makes edges from a prototype and turns a mouse drag between two graphics into a connected edge.
 * OnStartElement keeps the start graphic in m_pcStartShape, OnDrawElement and OnLeftClickOnCanvas
 * work on the temporary line while it is set, and OnEndElement clears it, lets the net class judge
 * the ends and calls NewElement. NewElement clones the prototype, lists the clone and connects it;
 * an equal logical edge may absorb it, so callers must go on with the edge returned.
 */
#include "kr_ds/KR_DS_Edgeclass.h"

#include <utility>

#include "kr_ds/extensions/KR_DS_Coarse.h"
#include "kr_gr/KR_GR_Canvas.h"
#include "kr_gr/KR_GR_Edge.h"
#include "ogl/ogl.h"

KR_DS_Edgeclass::KR_DS_Edgeclass(KR_DS_Graph* p_pcGraph, const wxString& p_sName,
                                 KR_IdCountPtr p_pnIdCount)
    : KR_DS_ElementClassBase(KR_ELEMENT_EDGECLASS, p_pcGraph, p_sName, p_pnIdCount) {
  MakePrototype(this);
}

// Decided by the name alone and with regard to case: a class named "Inhibitor Edge" counts, one
// named "edge" or "Arc" does not.
bool KR_DS_Edgeclass::IsArc() const { return GetName().Contains(wxT("Edge")); }

KR_DS_Edge* KR_DS_Edgeclass::NewElement(unsigned p_nNet, KR_Graphic* p_pcSource,
                                        KR_Graphic* p_pcTarget) {
  if (!m_pcPrototype) return nullptr;
  KR_DS_Edge* l_pcEdge = m_pcPrototype->Clone(true);
  if (!l_pcEdge) return nullptr;
  l_pcEdge->SetNetnumber(p_nNet, 0);
  // Listed before it is connected, because an absorption during SetNodes takes the edge out of the
  // class again through Remove.
  AddElement(l_pcEdge);
  // Without both ends the edge is given back listed in the class but unconnected.
  if (!p_pcSource || !p_pcTarget) return l_pcEdge;
  KR_Graphic* l_pcGraphic = l_pcEdge->SetNodes(p_pcSource, p_pcTarget, nullptr);
  // The parent of the graphic tells which edge survived: the new one, or the equal edge that took
  // the graphic over. Null means that connecting or completing failed.
  KR_Data* l_pcResult = l_pcGraphic ? l_pcGraphic->GetParent() : nullptr;
  if (l_pcResult != l_pcEdge) {
    // Either an equal logical edge absorbed the new one, or an end refused it: a half-connected
    // edge must not stay in the net.
    if (!l_pcEdge->GetAbsorbed()) l_pcEdge->Remove();
    delete l_pcEdge;
  }
  if (!l_pcResult || l_pcResult->GetElementType() != KR_ELEMENT_EDGE) return nullptr;
  return static_cast<KR_DS_Edge*>(l_pcResult);
}

namespace {
KR_GR_Canvas* CanvasOfShape(KR_Graphic* p_pcGraphic) {
  return KR_GR_Canvas::OfShape(p_pcGraphic ? p_pcGraphic->GetPrimitive() : nullptr);
}
}  // namespace

bool KR_DS_Edgeclass::OnStartElement(KR_Graphic* p_pcShape, double p_nX, double p_nY, int p_nKeys,
                                     int p_nAttachment) {
  if (!m_pcPrototype) return false;
  KR_CHECK_POINTER(p_pcShape, return false);
  KR_CHECK_POINTER(p_pcShape->GetPrimitive(), return false);
  // One edge is drawn at a time: a second start is refused while the first is under way.
  if (m_pcStartShape) return false;
  m_pcStartShape = p_pcShape;
  KR_GR_Canvas* l_pcCanvas = CanvasOfShape(p_pcShape);
  if (l_pcCanvas &&
      l_pcCanvas->OnStartLine(p_pcShape->GetPrimitive(), p_nX, p_nY, p_nKeys, p_nAttachment))
    return true;
  // The canvas did not begin a line, so the start is forgotten; otherwise the next attempt would
  // be refused.
  m_pcStartShape = nullptr;
  return false;
}

bool KR_DS_Edgeclass::OnDrawElement(double p_nX, double p_nY, int p_nKeys, int p_nAttachment) {
  if (!m_pcPrototype) return false;
  KR_CHECK_POINTER(m_pcStartShape, return false);
  KR_CHECK_POINTER(m_pcStartShape->GetPrimitive(), return false);
  KR_GR_Canvas* l_pcCanvas = CanvasOfShape(m_pcStartShape);
  if (!l_pcCanvas) return false;
  return l_pcCanvas->OnDrawLine(m_pcStartShape->GetPrimitive(), p_nX, p_nY, p_nKeys, p_nAttachment);
}

bool KR_DS_Edgeclass::OnLeftClickOnCanvas(KR_GUI_Canvas* p_pcCanvas, double p_nX, double p_nY,
                                          int p_nKeys) {
  if (!m_pcPrototype) return false;
  KR_CHECK_POINTER(p_pcCanvas, return false);
  // A click while no edge is being drawn is not handled here; during a drag it adds a bend to the
  // temporary line.
  if (!m_pcStartShape) return false;
  KR_GR_Canvas* l_pcCanvas = KR_GR_Canvas::FromWindow(p_pcCanvas);
  l_pcCanvas->AddControlPoint(p_nX, p_nY);
  l_pcCanvas->DrawTempEdge(p_nX, p_nY);
  return true;
}

void KR_DS_Edgeclass::ShowInCoarseEnd(KR_DS_Edge* p_pcEdge, KR_Data* p_pcEnd,
                                      KR_GUI_Canvas* p_pcCanvas, KR_Data* p_pcSource,
                                      KR_Data* p_pcTarget, bool p_bAtSource) {
  if (!p_pcEnd->GetCoarse()) return;
  // The subnet graphic was made by CompleteCoarseSide while NewElement connected the edge; without
  // one there is nothing to show.
  auto* l_pcInner = static_cast<KR_GR_Edge*>(
      p_pcEdge->GetGraphicInSubnet(p_pcEnd->GetCoarse()->GetNetnumber()));
  if (!l_pcInner) return;
  p_pcEdge->ShowOnCanvas(p_pcCanvas, false, -1, -1, 0);
  p_pcTarget->Update(false);
  p_pcSource->Update(false);
  // The border copy of the far end inside the subnet.
  KR_Graphic* l_pcFar = p_bAtSource ? l_pcInner->GetTarget() : l_pcInner->GetSource();
  // The choice of the far end mirrors CompleteCoarseSide: at a coarse source the inner graphic
  // runs from the inner node to the copy, so the copy is its target.
  if (p_pcCanvas && l_pcFar)
    KR_GR_Canvas::FromWindow(p_pcCanvas)->MoveShape(l_pcFar->GetPrimitive(), 0, 0);
}

KR_DS_Edge* KR_DS_Edgeclass::OnEndElement(KR_Graphic* p_pcShape, double p_nX, double p_nY,
                                          int p_nKeys, int p_nAttachment) {
  if (!m_pcPrototype) return nullptr;
  KR_CHECK_POINTER(m_pcStartShape, return nullptr);
  KR_CHECK_POINTER(p_pcShape, return nullptr);
  KR_CHECK_POINTER(GetParentGraph(), return nullptr);
  KR_CHECK_POINTER(GetParentGraph()->GetNetclass(), return nullptr);
  KR_CHECK_BOOL((m_pcStartShape->GetNetnumber() == p_pcShape->GetNetnumber()), return nullptr);
  // A release on a node's inscription ends the edge at the node.
  while (p_pcShape->GetGraphicType() == KR_GRAPHIC_ATTRIBUTE &&
         p_pcShape->GetGraphicParent() != p_pcShape)
    p_pcShape = p_pcShape->GetGraphicParent();
  KR_Graphic* l_pcStart = m_pcStartShape;
  KR_Data* l_pcSource = l_pcStart->GetParent();
  KR_Data* l_pcTarget = p_pcShape->GetParent();
  // Cleared before the net class is asked, so that a refused edge does not block the next start.
  m_pcStartShape = nullptr;
  if (l_pcSource && l_pcTarget &&
      GetParentGraph()->GetNetclass()->TurnsDrawnEdge(this, l_pcSource, l_pcTarget)) {
    // Elements and graphics are swapped together, since NewElement connects through the graphics.
    // An edge drawn from B to A that the net class turns has A as source in both, and
    // EdgeRequirement below judges this final direction.
    std::swap(l_pcSource, l_pcTarget);
    std::swap(l_pcStart, p_pcShape);
  }
  if (!l_pcSource || !l_pcTarget ||
      !GetParentGraph()->GetNetclass()->EdgeRequirement(this, l_pcSource, l_pcTarget))
    return nullptr;
  KR_DS_Edge* l_pcEdge = NewElement(l_pcStart->GetNetnumber(), l_pcStart, p_pcShape);
  if (!l_pcEdge) return nullptr;
  KR_GR_Canvas* l_pcCanvas = CanvasOfShape(l_pcStart);
  l_pcEdge->ShowOnCanvas(KR_GR_Canvas::ToWindow(l_pcCanvas), false, p_nX, p_nY, p_nKeys);
  l_pcTarget->Update(false);
  l_pcSource->Update(false);
  if (l_pcCanvas) {
    l_pcCanvas->MoveShape(l_pcStart->GetPrimitive(), 0, 0);
    l_pcCanvas->MoveShape(p_pcShape->GetPrimitive(), 0, 0);
  }
  // The elements under the mouse are passed, not the ends stored in the edge: at a coarse node the
  // stored end is the inner node, while the subnet is found through the coarse node itself.
  ShowInCoarseEnd(l_pcEdge, l_pcSource, KR_GR_Canvas::ToWindow(l_pcCanvas), l_pcSource,
                  l_pcTarget, true);
  ShowInCoarseEnd(l_pcEdge, l_pcTarget, KR_GR_Canvas::ToWindow(l_pcCanvas), l_pcSource,
                  l_pcTarget, false);
  return l_pcEdge;
}
