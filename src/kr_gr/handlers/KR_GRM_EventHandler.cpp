/*
 * Turns mouse events on a shape into selection changes, moves of the whole selection, or clicks
 * for the current animation. A left drag passes through begin, move and end methods that share one
 * static record: the begin step fills it and enters its handler as owner, and the later steps move
 * nothing unless they run on that same handler. Right drags and sizing go on to OGL's own handling
 * unless a guard holds them back. The attribute label handler at the end reuses the same drag and
 * alters when it deselects and snaps.
 */
#include "kr_gr/handlers/KR_GRM_EventHandler.h"

#include <wx/dcclient.h>

#include "kr_core/KR_Core.h"
#include "kr_core/KR_UserServices.h"
#include "kr_ds/animators/KR_DS_Animation.h"
#include "kr_gr/KR_GR_Canvas.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gr/handlers/KR_GRM_AttributeHandler.h"
#include "kr_gr/primitives/KR_GR_BoxPrimitive.h"

KR_GRM_EventHandler::Drag KR_GRM_EventHandler::s_cDrag;

// The shared record outlives the handlers, so a deleted owner must take its address out; otherwise
// a later handler created at the same address would pass for the owner.
KR_GRM_EventHandler::~KR_GRM_EventHandler() { StopDragging(); }

bool KR_GRM_EventHandler::Dragging() const { return s_cDrag.m_pcOwner == this; }

void KR_GRM_EventHandler::StopDragging() {
  // Clears the owner alone. Another handler's drag is left untouched, and the start and offset
  // values stay readable, which OnEndDragLeft relies on.
  if (Dragging()) s_cDrag.m_pcOwner = nullptr;
}

bool KR_GRM_EventHandler::AnimationGuard() {
  KR_Core* l_pcCore = KR_Core::Instance();
  // Animation mode without a current animation does not block editing, while simulation mode
  // blocks on its own.
  return (l_pcCore->GetAnimMode() && l_pcCore->GetCurrentAnimation()) ||
         l_pcCore->GetSimulationMode();
}

bool KR_GRM_EventHandler::SimulationGuard() { return KR_Core::Instance()->GetSimulationMode(); }

KR_GR_Canvas* KR_GRM_EventHandler::GetNetCanvas() { return KR_GR_Canvas::OfShape(GetShape()); }

bool KR_GRM_EventHandler::CheckSensitivity(int p_nOperation) {
  wxShape* l_pcShape = GetShape();
  if (!l_pcShape) return false;
  // Every bit of the mask must be set in the filter: with filter 5 (binary 101), mask 4 passes,
  // but mask 6 fails because 5 & 6 is 4. A mask of 0 passes for any shape.
  return (l_pcShape->GetSensitivityFilter() & p_nOperation) == p_nOperation;
}

void KR_GRM_EventHandler::DoSnap(double* p_pnX, double* p_pnY, int p_nKeys) {
  wxShape* l_pcShape = GetShape();
  if (l_pcShape && l_pcShape->GetCanvas()) l_pcShape->GetCanvas()->Snap(p_pnX, p_pnY);
}

KR_GUI_Canvas* KR_GRM_EventHandler::UnSelectAll(int p_nKeys) {
  wxShape* l_pcShape = GetShape();
  if (!l_pcShape || !l_pcShape->GetCanvas()) return nullptr;
  KR_GR_Canvas* l_pcCanvas = GetNetCanvas();
  // A shape that is already selected keeps the selection as it is, so that pressing on one of
  // several selected shapes can drag them all. Keys are compared as a whole, so Shift together
  // with Ctrl counts as a plain click here.
  if (l_pcCanvas && p_nKeys != KEY_SHIFT && !l_pcShape->Selected()) {
    l_pcCanvas->SelectAll(false);
    l_pcCanvas->Refresh();
  }
  return KR_GR_Canvas::ToWindow(l_pcCanvas);
}

void KR_GRM_EventHandler::OnLeftClick(double p_nX, double p_nY, int p_nKeys, int p_nAttachment) {
  if (SimulationGuard()) return;
  wxShape* l_pcShape = GetShape();
  // With a current animation the click belongs to it: the element behind the graphic is passed on
  // and the selection stays unchanged.
  if (KR_DS_Animation* l_pcAnimation = KR_Core::Instance()->GetCurrentAnimation()) {
    KR_Graphic* l_pcGraphic = KR_GR_GraphicOf(l_pcShape);
    if (l_pcGraphic && l_pcGraphic->GetParent()) l_pcAnimation->OnLeftClick(l_pcGraphic->GetParent());
    if (KR_GR_Canvas* l_pcCanvas = GetNetCanvas()) l_pcCanvas->Refresh();
    return;
  }
  KR_GR_Canvas* l_pcCanvas = KR_GR_Canvas::FromWindow(UnSelectAll(p_nKeys));
  if (!l_pcCanvas) return;
  // The canvas is asked after the deselection, so a click that it takes may already have cleared
  // the other shapes.
  if (l_pcCanvas->OnClickOnShape(l_pcShape, p_nX, p_nY, p_nKeys, p_nAttachment)) return;
  {
    wxClientDC l_cDC(l_pcCanvas);
    l_pcCanvas->PrepareDC(l_cDC);
    // Toggles the state. An unselected shape ends up selected, alone or, with Shift, beside the
    // others; a selected one is deselected while the rest stay selected.
    l_pcShape->Select(!l_pcShape->Selected(), &l_cDC);
  }
  l_pcCanvas->Refresh();
  // Ctrl+click on a node hands the selection to the interaction between nets.
  if (p_nKeys == KEY_CTRL && !l_pcShape->IsKindOf(CLASSINFO(wxLineShape)))
    KR_UserServices::Get()->SubmitSelection(l_pcCanvas, KR_IA_EVENT_SINGLE);
}

void KR_GRM_EventHandler::OnLeftDoubleClick(double p_nX, double p_nY, int p_nKeys,
                                            int p_nAttachment) {
  wxShape* l_pcShape = GetShape();
  KR_Graphic* l_pcGraphic = KR_GR_GraphicOf(l_pcShape);
  KR_GR_Canvas* l_pcCanvas = KR_GR_Canvas::FromWindow(UnSelectAll(p_nKeys));
  if (!l_pcGraphic || !l_pcCanvas) return;
  if (l_pcCanvas->OnClickOnShape(l_pcShape, p_nX, p_nY, p_nKeys, p_nAttachment)) return;
  l_pcGraphic->OnDoubleClick(p_nKeys);
  l_pcCanvas->Refresh();
}

void KR_GRM_EventHandler::OnRightClick(double p_nX, double p_nY, int p_nKeys, int p_nAttachment) {
  if (SimulationGuard()) return;
  wxShape* l_pcShape = GetShape();
  if (KR_DS_Animation* l_pcAnimation = KR_Core::Instance()->GetCurrentAnimation()) {
    KR_Graphic* l_pcGraphic = KR_GR_GraphicOf(l_pcShape);
    if (l_pcGraphic && l_pcGraphic->GetParent())
      l_pcAnimation->OnRightClick(l_pcGraphic->GetParent());
    if (KR_GR_Canvas* l_pcCanvas = GetNetCanvas()) l_pcCanvas->Refresh();
    return;
  }
  KR_GR_Canvas* l_pcCanvas = KR_GR_Canvas::FromWindow(UnSelectAll(p_nKeys));
  if (l_pcCanvas && l_pcCanvas->OnClickOnShape(l_pcShape, p_nX, p_nY, p_nKeys, p_nAttachment))
    return;
  wxShapeEvtHandler::OnRightClick(p_nX, p_nY, p_nKeys, p_nAttachment);
}

void KR_GRM_EventHandler::OnBeginDragLeft(double p_nX, double p_nY, int p_nKeys,
                                          int p_nAttachment) {
  // Comes before the early returns below: if this press starts no drag, the following move and end
  // events must not continue an older one of this handler.
  StopDragging();
  // While a token game runs the net is not moved (clicks go to the game instead).
  if (AnimationGuard()) return;
  wxShape* l_pcShape = GetShape();
  KR_GR_Canvas* l_pcCanvas = KR_GR_Canvas::FromWindow(UnSelectAll(p_nKeys));
  if (!l_pcCanvas) return;
  if (l_pcCanvas->OnClickOnShape(l_pcShape, p_nX, p_nY, p_nKeys, p_nAttachment)) return;
  l_pcCanvas->Modify(true);
  {
    wxClientDC l_cDC(l_pcCanvas);
    l_pcCanvas->PrepareDC(l_cDC);
    // The grabbed shape has to be part of the selection, since the preview and the final move go
    // through the canvas and not through this shape.
    if (!l_pcShape->Selected()) l_pcShape->Select(true, &l_cDC);
  }
  s_cDrag = Drag();
  s_cDrag.m_nStartX = l_pcShape->GetX();
  s_cDrag.m_nStartY = l_pcShape->GetY();
  // The offset from the pointer to the shape's centre keeps the shape from jumping to the pointer.
  // With the centre at (100, 50) and the press at (104, 53) it is (-4, -3).
  s_cDrag.m_nOffsetX = s_cDrag.m_nStartX - p_nX;
  s_cDrag.m_nOffsetY = s_cDrag.m_nStartY - p_nY;
  double l_nX = s_cDrag.m_nStartX, l_nY = s_cDrag.m_nStartY;
  DoSnap(&l_nX, &l_nY, p_nKeys);
  // The canvas gets a displacement, not a position. It can be nonzero before the pointer has
  // moved, when the shape starts off the grid.
  l_pcCanvas->DrawOutlineShapes(l_nX - s_cDrag.m_nStartX, l_nY - s_cDrag.m_nStartY);
  if (!l_pcCanvas->HasCapture()) l_pcCanvas->CaptureMouse();
  s_cDrag.m_pcOwner = this;
}

void KR_GRM_EventHandler::OnDragLeft(bool p_bDraw, double p_nX, double p_nY, int p_nKeys,
                                     int p_nAttachment) {
  KR_GR_Canvas* l_pcCanvas = GetNetCanvas();
  if (!Dragging() || !l_pcCanvas) return;
  // Continuing the example, a pointer at (131, 75) gives (127, 72); if the grid turns that into
  // (130, 70), the outlines are drawn shifted by (30, 20). Only the grabbed shape is snapped, and
  // the others keep their distance to it.
  double l_nX = p_nX + s_cDrag.m_nOffsetX, l_nY = p_nY + s_cDrag.m_nOffsetY;
  DoSnap(&l_nX, &l_nY, p_nKeys);
  l_pcCanvas->DrawOutlineShapes(l_nX - s_cDrag.m_nStartX, l_nY - s_cDrag.m_nStartY);
}

void KR_GRM_EventHandler::OnEndDragLeft(double p_nX, double p_nY, int p_nKeys,
                                        int p_nAttachment) {
  KR_GR_Canvas* l_pcCanvas = GetNetCanvas();
  if (!l_pcCanvas) return;
  // The capture is released before the ownership test, so the mouse is given back even when no
  // drag of this handler is left to finish.
  if (l_pcCanvas->HasCapture()) l_pcCanvas->ReleaseMouse();
  if (!Dragging()) return;
  StopDragging();
  // Same calculation as in OnDragLeft, so the shapes land where a preview at this position and
  // with these keys would show them.
  double l_nX = p_nX + s_cDrag.m_nOffsetX, l_nY = p_nY + s_cDrag.m_nOffsetY;
  DoSnap(&l_nX, &l_nY, p_nKeys);
  l_pcCanvas->MoveShapes(l_nX - s_cDrag.m_nStartX, l_nY - s_cDrag.m_nStartY);
  l_pcCanvas->Modify(true);
  l_pcCanvas->Refresh();
}

void KR_GRM_EventHandler::OnDragRight(bool p_bDraw, double p_nX, double p_nY, int p_nKeys,
                                      int p_nAttachment) {
  if (!AnimationGuard()) wxShapeEvtHandler::OnDragRight(p_bDraw, p_nX, p_nY, p_nKeys, p_nAttachment);
}

void KR_GRM_EventHandler::OnBeginDragRight(double p_nX, double p_nY, int p_nKeys,
                                           int p_nAttachment) {
  if (!AnimationGuard()) wxShapeEvtHandler::OnBeginDragRight(p_nX, p_nY, p_nKeys, p_nAttachment);
}

void KR_GRM_EventHandler::OnEndDragRight(double p_nX, double p_nY, int p_nKeys,
                                         int p_nAttachment) {
  if (!AnimationGuard()) wxShapeEvtHandler::OnEndDragRight(p_nX, p_nY, p_nKeys, p_nAttachment);
}

void KR_GRM_EventHandler::OnSizingDragLeft(wxControlPoint* p_pcPoint, bool p_bDraw, double p_nX,
                                           double p_nY, int p_nKeys, int p_nAttachment) {
  if (!AnimationGuard())
    wxShapeEvtHandler::OnSizingDragLeft(p_pcPoint, p_bDraw, p_nX, p_nY, p_nKeys, p_nAttachment);
}

void KR_GRM_EventHandler::OnSizingBeginDragLeft(wxControlPoint* p_pcPoint, double p_nX,
                                                double p_nY, int p_nKeys, int p_nAttachment) {
  if (!AnimationGuard())
    wxShapeEvtHandler::OnSizingBeginDragLeft(p_pcPoint, p_nX, p_nY, p_nKeys, p_nAttachment);
}

void KR_GRM_EventHandler::OnSizingEndDragLeft(wxControlPoint* p_pcPoint, double p_nX, double p_nY,
                                              int p_nKeys, int p_nAttachment) {
  if (!AnimationGuard())
    wxShapeEvtHandler::OnSizingEndDragLeft(p_pcPoint, p_nX, p_nY, p_nKeys, p_nAttachment);
}

void KR_GRM_EventHandler::OnSize(double p_nWidth, double p_nHeight) {
  if (!AnimationGuard()) wxShapeEvtHandler::OnSize(p_nWidth, p_nHeight);
}

// --- attribute labels ---------------------------------------------------------------------

void KR_GRM_AttributeHandler::OnBeginDragLeft(double p_nX, double p_nY, int p_nKeys,
                                              int p_nAttachment) {
  // The base method returns before its own deselection while the animation guard holds; the call
  // here clears the selection in that case too.
  UnSelectAll(p_nKeys);
  KR_GRM_EventHandler::OnBeginDragLeft(p_nX, p_nY, p_nKeys, p_nAttachment);
}

void KR_GRM_AttributeHandler::DoSnap(double* p_pnX, double* p_pnY, int p_nKeys) {
  // The base drag methods call this virtual on each event with the current keys, so a label moves
  // freely and follows the grid only while Ctrl alone is held; otherwise the coordinates stay
  // unchanged.
  if (p_nKeys == KEY_CTRL) KR_GRM_EventHandler::DoSnap(p_pnX, p_pnY, p_nKeys);
}
