// KR_GUI_Canvas: selecting and moving shapes, drag outlines, and the mouse gestures on shapes
// that draw edges. Construction, the extent and the edge drawing helpers are in
// KR_GUI_Canvas.cpp.
#include <wx/dcclient.h>
#include <wx/overlay.h>

#include "kr_core/KR_Core.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_gr/KR_GR_ShapeTools.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gr/handlers/KR_GRM_EventHandler.h"
#include "kr_gui/commands/KR_CMD_LinePoints.h"
#include "kr_gui/commands/KR_CMD_MoveGraphic.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"

#include <memory>
#include "ogl/ogl.h"

namespace {
// The shapes of the diagram, taken before a walk that may add or remove handles.
std::vector<wxShape*> ShapesOf(wxDiagram* p_pcDiagram) {
  std::vector<wxShape*> l_vShapes;
  // A missing diagram counts as one without shapes, so SelectAll and DrawOutlineShapes can pass
  // GetDiagram() untested.
  if (!p_pcDiagram) return l_vShapes;
  for (auto l_node = p_pcDiagram->GetShapeList()->GetFirst(); l_node; l_node = l_node->GetNext())
    l_vShapes.push_back(l_node->GetData());
  return l_vShapes;
}

bool IsTopLevelShape(wxShape* p_pcShape) {
  // Having no parent is not enough: a label or a handle that stands alone in the diagram is still
  // refused by its class.
  return !p_pcShape->GetParent() && !p_pcShape->IsKindOf(CLASSINFO(wxLabelShape)) &&
         !p_pcShape->IsKindOf(CLASSINFO(wxControlPoint));
}
}  // namespace

void KR_GUI_Canvas::SelectAll(bool p_bSelect) {
  // Selecting makes and frees handles; they are left out before the walk begins.
  std::vector<wxShape*> l_vShapes;
  for (wxShape* l_pcShape : ShapesOf(GetDiagram()))
    if (IsTopLevelShape(l_pcShape)) l_vShapes.push_back(l_pcShape);
  Freeze();
  {
    wxClientDC l_cDC(this);
    PrepareDC(l_cDC);
    // Shapes already in the wanted state are left alone, so a second call with the same flag
    // changes nothing.
    for (wxShape* l_pcShape : l_vShapes)
      if (l_pcShape->Selected() != p_bSelect) l_pcShape->Select(p_bSelect, &l_cDC);
  }
  Thaw();
}

void KR_GUI_Canvas::SelectAllShapes(const std::list<wxShape*>& p_lShapes, bool p_bSelect) {
  if (p_lShapes.empty()) return;
  Freeze();
  {
    // The inner block destroys the DC before Thaw lets the window paint again.
    wxClientDC l_cDC(this);
    PrepareDC(l_cDC);
    // Unlike SelectAll, this does not look at the present state or at the kind of shape: the
    // caller chooses what is in the list.
    for (wxShape* l_pcShape : p_lShapes) l_pcShape->Select(p_bSelect, &l_cDC);
  }
  Thaw();
}

bool KR_GUI_Canvas::MoveShapes(double p_nDX, double p_nDY) {
  if (!GetDiagram()) return false;
  // Held until the document's undo list owns it, done first as the processor would: memory
  // running out while it is made or done frees it.
  auto l_pcCommand = std::make_unique<KR_CMD_MoveGraphic>(this, p_nDX, p_nDY);
  wxDocument* l_pcDoc = m_pcView ? m_pcView->GetDocument() : nullptr;
  wxCommandProcessor* l_pcProcessor = l_pcDoc ? l_pcDoc->GetCommandProcessor() : nullptr;
  // A command that refuses is freed on return and leaves no step in the history. The result is
  // still true, since false stands for a missing diagram only.
  if (!l_pcCommand->Do()) return true;
  // Store adds the command without running it again; Submit would move the shapes twice. With the
  // offset (0, 0), or without a processor, the command has done its work and is freed here.
  if ((p_nDX != 0 || p_nDY != 0) && l_pcProcessor) l_pcProcessor->Store(l_pcCommand.release());
  return true;
}

void KR_GUI_Canvas::RecordLinePoints(wxLineShape* p_pcLine,
                                     const std::vector<wxRealPoint>& p_vBefore,
                                     const wxString& p_sName) {
  wxDocument* l_pcDoc = m_pcView ? m_pcView->GetDocument() : nullptr;
  wxCommandProcessor* l_pcProcessor = l_pcDoc ? l_pcDoc->GetCommandProcessor() : nullptr;
  // Equal points mean that the gesture changed nothing, so no empty undo step arises. This needs
  // p_vBefore to be taken before the line is altered.
  if (!p_pcLine || !l_pcProcessor || KR_GR_LinePoints(p_pcLine) == p_vBefore) return;
  // Done already by the mouse: stored, not submitted.
  l_pcProcessor->Store(new KR_CMD_LinePoints(this, p_pcLine, p_vBefore, p_sName));
}

bool KR_GUI_Canvas::MoveShapes(const std::list<wxShape*>& p_lShapes, double p_nDX,
                               double p_nDY) {
  if (!GetDiagram()) return false;
  Freeze();
  m_bRedraw = true;
  {
    wxClientDC l_cDC(this);
    PrepareDC(l_cDC);
    for (wxShape* l_pcShape : p_lShapes) {
      // Lines are passed over here even when selected. The inner points of bent ones are shifted
      // by MoveLinePoints instead.
      if (!l_pcShape->Selected() || l_pcShape->IsKindOf(CLASSINFO(wxLineShape))) continue;
      l_pcShape->Move(l_cDC, l_pcShape->GetX() + p_nDX, l_pcShape->GetY() + p_nDY, true);
      // After the move, since Grow reads the shape's new centre.
      Grow(l_pcShape);
    }
  }
  Thaw();
  return true;
}

bool KR_GUI_Canvas::MoveLinePoints(double p_nDX, double p_nDY) {
  if (!GetDiagram()) return false;
  for (wxShape* l_pcShape : ShapesOf(GetDiagram())) {
    auto* l_pcLine = dynamic_cast<wxLineShape*>(l_pcShape);
    if (!l_pcLine || !l_pcLine->GetFrom() || !l_pcLine->GetTo()) continue;
    // Both ends must be selected: a line with one end moving keeps its bends where they are.
    if (!l_pcLine->GetFrom()->Selected() || !l_pcLine->GetTo()->Selected()) continue;
    wxRealPointList* l_plPoints = l_pcLine->GetLineControlPoints();
    // Two points make a straight line without a bend, so there is nothing to carry along. With
    // three, (0, 0), (50, 30), (100, 0) and the offset (20, 10) become (20, 10), (70, 40), (120,
    // 10).
    if (!l_plPoints || l_plPoints->GetCount() <= 2) continue;
    for (auto l_node = l_plPoints->GetFirst(); l_node; l_node = l_node->GetNext()) {
      // Changed in place and not drawn: redrawing the line is left to the caller.
      l_node->GetData()->x += p_nDX;
      l_node->GetData()->y += p_nDY;
    }
  }
  return true;
}

bool KR_GUI_Canvas::DrawOutlineShapes(double p_nDX, double p_nDY) {
  DrawOutlineOverlay([&](wxDC& p_rDC) {
    for (wxShape* l_pcShape : ShapesOf(GetDiagram())) {
      if (!l_pcShape->Selected() || !l_pcShape->IsShown() ||
          l_pcShape->IsKindOf(CLASSINFO(wxLineShape)))
        continue;
      double l_nWidth = 0, l_nHeight = 0;
      l_pcShape->GetBoundingBoxMax(&l_nWidth, &l_nHeight);
      // The shape itself stays where it is during the drag; only its outline is drawn at the
      // displaced centre.
      double l_nX = l_pcShape->GetX() + p_nDX, l_nY = l_pcShape->GetY() + p_nDY;
      // Drawn through the event handler, so that a handler of its own can decide what a shape's
      // outline looks like.
      l_pcShape->GetEventHandler()->OnDrawOutline(p_rDC, l_nX, l_nY, l_nWidth, l_nHeight);
      // The extent grows during the drag already, so the window can scroll to where the outline
      // is. It does not shrink again if the shape is dropped elsewhere.
      UpdateVirtualSize(long(l_nX + 0.5), long(l_nY + 0.5));
    }
  });
  return true;
}

KR_DS_Edgeclass* KR_GUI_Canvas::DrawingEdgeclass() {
  if (!m_pcEditElement || KR_GRM_EventHandler::AnimationGuard()) return nullptr;
  // The type is checked before the cast, which checks nothing itself. The gesture methods take the
  // null result to mean that no edge can be drawn now.
  if (m_pcEditElement->GetElementType() != KR_ELEMENT_EDGECLASS) return nullptr;
  return static_cast<KR_DS_Edgeclass*>(m_pcEditElement);
}

bool KR_GUI_Canvas::OnClickOnShape(wxShape* p_pcShape, double p_nX, double p_nY, int p_nKeys,
                                   int p_nAttachment) {
  KR_DS_Edgeclass* l_pcClass = DrawingEdgeclass();
  if (!l_pcClass) return false;
  // Comes before the test for a start shape, so a click with an edge class chosen gives the mouse
  // back even when no edge is under way.
  if (HasCapture()) ReleaseMouse();
  if (!l_pcClass->GetStartShape()) return false;
  Modify(true);
  // Added before OnEndElement, so that the bend points already reach the click when the edge class
  // finishes the edge.
  AddControlPoint(p_nX, p_nY);
  KR_Graphic* l_pcEnd = KR_Core::Instance()->ResolveExtern(p_pcShape);
  KR_DS_Edge* l_pcEdge =
      l_pcEnd ? l_pcClass->OnEndElement(l_pcEnd, p_nX, p_nY, p_nKeys, p_nAttachment) : nullptr;
  // A refused edge ends the polyline all the same.
  ClearControlPoints();
  Refresh(true);
  return l_pcEdge != nullptr;
}

bool KR_GUI_Canvas::OnBeginDragLeftShape(wxShape* p_pcShape, double p_nX, double p_nY,
                                         int p_nKeys, int p_nAttachment) {
  // Any element class passes this test, not just an edge class. With a node class chosen, the
  // shape is therefore deselected and the document marked, and only then does the method return
  // false.
  if (!m_pcEditElement || KR_GRM_EventHandler::AnimationGuard() || !p_pcShape) return false;
  Modify(true);
  {
    wxClientDC l_cDC(this);
    PrepareDC(l_cDC);
    p_pcShape->Select(false, &l_cDC);
  }
  KR_DS_Edgeclass* l_pcClass = DrawingEdgeclass();
  KR_Graphic* l_pcStart = KR_Core::Instance()->ResolveExtern(p_pcShape);
  if (!l_pcClass || !l_pcStart) return false;
  return l_pcClass->OnStartElement(l_pcStart, p_nX, p_nY, p_nKeys, p_nAttachment);
}

bool KR_GUI_Canvas::OnDragLeftShape(wxShape* p_pcShape, double p_nX, double p_nY, int p_nKeys,
                                    int p_nAttachment) {
  if (!m_pcEditElement || KR_GRM_EventHandler::AnimationGuard()) return false;
  Modify(true);
  KR_DS_Edgeclass* l_pcClass = DrawingEdgeclass();
  // Without a start shape no edge was begun by OnBeginDragLeftShape, so the drag is left to the
  // ordinary move.
  if (!l_pcClass || !l_pcClass->GetStartShape()) return false;
  return l_pcClass->OnDrawElement(p_nX, p_nY, p_nKeys, p_nAttachment);
}

bool KR_GUI_Canvas::OnEndDragLeftShape(wxShape* p_pcShape, double p_nX, double p_nY, int p_nKeys,
                                       int p_nAttachment) {
  Modify(true);
  int l_nAttachment = 0;
  // The hit is looked for at the true pointer position. Snapping comes later, as rounding to the
  // grid could shift the point off a small shape.
  wxShape* l_pcHit = FindShape(p_nX, p_nY, &l_nAttachment);
  if (!m_pcEditElement || m_pcEditElement->GetElementType() != KR_ELEMENT_EDGECLASS) {
    // Empty canvas, the dragged shape itself or another selected shape is no merge target, so the
    // selection simply moves.
    if (!l_pcHit || l_pcHit == p_pcShape || l_pcHit->Selected()) return false;
    return OnEndDragLeftMerge(KR_Core::Instance()->ResolveExtern(l_pcHit));
  }
  KR_DS_Edgeclass* l_pcClass = DrawingEdgeclass();
  if (!l_pcClass || !l_pcClass->GetStartShape()) return false;
  Snap(&p_nX, &p_nY);
  if (l_pcHit) {
    if (HasCapture()) ReleaseMouse();
    KR_Graphic* l_pcEnd = KR_Core::Instance()->ResolveExtern(l_pcHit);
    // Takes l_nAttachment, found under the pointer at the end shape; p_nAttachment belongs to the
    // shape where the drag began.
    KR_DS_Edge* l_pcEdge =
        l_pcEnd ? l_pcClass->OnEndElement(l_pcEnd, p_nX, p_nY, p_nKeys, l_nAttachment) : nullptr;
    ClearControlPoints();
    Refresh(true);
    return l_pcEdge != nullptr;
  }
  // Released over empty canvas: a polyline begins at the start shape.
  double l_nX = 0, l_nY = 0;
  if (p_pcShape) p_pcShape->GetAttachmentPosition(p_nAttachment, &l_nX, &l_nY);
  // Two points are stored, the start at the shape and then the place of release, so that later
  // clicks append further bends in drawing order.
  AddControlPoint(l_nX, l_nY);
  AddControlPoint(p_nX, p_nY);
  DrawTempEdge(p_nX, p_nY);
  return true;
}

bool KR_GUI_Canvas::OnEndDragLeftMerge(KR_Graphic* p_pcTarget) {
  if (HasCapture()) ReleaseMouse();
  // True without merging: a drop on a shape that stands for no graphic moves nothing.
  if (!p_pcTarget || !GetDiagram()) return true;
  if (p_pcTarget->GetGraphicType() != KR_GRAPHIC_NODE) return false;
  // A coarse node takes in no others, and the drop does not move the selection either.
  if (p_pcTarget->GetGraphicState() == KR_STATE_COARSENODE) return true;
  std::list<KR_Graphic*> l_lCandidates;
  for (wxShape* l_pcShape : ShapesOf(GetDiagram())) {
    if (!l_pcShape->Selected()) continue;
    KR_Graphic* l_pcGraphic = KR_Core::Instance()->ResolveExtern(l_pcShape);
    if (!l_pcGraphic || l_pcGraphic == p_pcTarget ||
        l_pcGraphic->GetGraphicType() == KR_GRAPHIC_ATTRIBUTE ||
        l_pcGraphic->GetGraphicState() == KR_STATE_COARSEBORDERDOWN ||
        !l_pcGraphic->Equals(p_pcTarget, 253))
      continue;
    // Candidates are only gathered here. Merging starts in MergeAll, after this walk is over. An
    // empty list returns true there without a question.
    l_lCandidates.push_back(l_pcGraphic);
  }
  return MergeAll(l_lCandidates, p_pcTarget);
}

bool KR_GUI_Canvas::MergeAll(const std::list<KR_Graphic*>& p_lGraphics, KR_Graphic* p_pcTarget) {
  if (p_lGraphics.empty() || !p_pcTarget) return true;
  // The selection is replaced by exactly the nodes concerned and repainted before the question, so
  // the user sees what would be merged. It stays that way when the answer is no.
  if (m_pcView) m_pcView->SelectAll(false);
  std::list<wxShape*> l_lShapes;
  for (KR_Graphic* l_pcGraphic : p_lGraphics)
    if (l_pcGraphic->GetPrimitive()) l_lShapes.push_back(l_pcGraphic->GetPrimitive());
  if (p_pcTarget->GetPrimitive()) l_lShapes.push_back(p_pcTarget->GetPrimitive());
  SelectAllShapes(l_lShapes, true);
  Refresh(true);
  if (KR_MESSAGEBOX(wxT("Do you want to merge all selected nodes to one?"), wxT("Merge"),
                    wxYES_NO) != wxYES)
    return true;
  for (KR_Graphic* l_pcGraphic : p_lGraphics) l_pcGraphic->Merge(p_pcTarget);
  // Emptied once after the last merge, not while the loop still walks the graphics.
  KR_Core::Instance()->RemoveQueuedElements(false);
  if (wxShape* l_pcShape = p_pcTarget->GetPrimitive()) MoveShape(l_pcShape, 0, 0);
  Refresh(true);
  return true;
}

void KR_GUI_Canvas::OnLeftClick(double p_nX, double p_nY, int p_nKeys) {
  if (!m_pcEditElement || KR_GRM_EventHandler::AnimationGuard()) {
    // Compared for equality, so Shift together with another key deselects as well.
    if (p_nKeys != KEY_SHIFT) SelectAll(false);
    Refresh(true);
    return;
  }
  // Snapped before the element class sees the position, so new nodes and new bends both land on
  // the grid.
  Snap(&p_nX, &p_nY);
  Modify(true);
  // Each cast is valid only because the case has checked the type. An element class without a case
  // creates nothing, though the document is marked modified and the canvas refreshed.
  switch (m_pcEditElement->GetElementType()) {
    case KR_ELEMENT_METADATACLASS:
      static_cast<KR_DS_Metadataclass*>(m_pcEditElement)->OnLeftClickOnCanvas(this, p_nX, p_nY,
                                                                               p_nKeys);
      break;
    case KR_ELEMENT_EDGECLASS:
      static_cast<KR_DS_Edgeclass*>(m_pcEditElement)->OnLeftClickOnCanvas(this, p_nX, p_nY,
                                                                           p_nKeys);
      break;
    case KR_ELEMENT_NODECLASS:
      static_cast<KR_DS_Nodeclass*>(m_pcEditElement)->OnLeftClickOnCanvas(this, p_nX, p_nY,
                                                                          p_nKeys);
      break;
    default:
      break;
  }
  Refresh(true);
}

void KR_GUI_Canvas::Refresh(bool p_bEraseBackground, const wxRect* p_pcRect) {
  m_bRedraw = true;
  // The overlay holds a copy of the window from before the temporary drawing. Once the window is
  // repainted that copy is out of date, and clearing the overlay later would bring old pixels
  // back, so it is dropped with each refresh.
  GetOverlay().Reset();
  wxShapeCanvas::Refresh(p_bEraseBackground, p_pcRect);
}
