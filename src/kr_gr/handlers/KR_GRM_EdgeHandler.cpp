/*
 * Lets the user edit the course of an edge with the mouse: Ctrl and click inserts a bend, dragging
 * a handle moves it, and dropping a bend on another handle of the same line removes a point. A
 * drag runs through OnSizingBeginDragLeft, OnSizingDragLeft and OnSizingEndDragLeft; each first
 * passes Usable, and the first two draw through DrawPreview. The points from before a bend drag
 * wait in a static record until the end of the drag hands them to the canvas with the name of the
 * change.
 */
#include "kr_gr/handlers/KR_GRM_EdgeHandler.h"

#include <wx/dcclient.h>
#include <wx/overlay.h>

#include <utility>

#include "kr_gr/KR_GR_Canvas.h"
#include "kr_gr/KR_GR_ShapeTools.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gr/primitives/KR_GR_BaseEdge.h"
#include "kr_gr/primitives/KR_GR_BoxPrimitive.h"

// One record serves all edge handlers, so only one bend drag can be under way. The owner pointer
// tells whose it is.
KR_GRM_EdgeHandler::BendDrag KR_GRM_EdgeHandler::s_cBendDrag;

KR_GRM_EdgeHandler::~KR_GRM_EdgeHandler() {
  // A handler that dies during its drag takes the record with it, so no later handler at the same
  // address can pass for the owner.
  if (s_cBendDrag.m_pcOwner == this) s_cBendDrag = BendDrag();
}

void KR_GRM_EdgeHandler::OnLeftClick(double p_nX, double p_nY, int p_nKeys, int p_nAttachment) {
  if (AnimationGuard()) return;
  auto* l_pcLine = dynamic_cast<KR_GR_BaseEdge*>(GetShape());
  // The key state must be exactly Ctrl; with Shift held as well the click goes to the general
  // handler.
  if (p_nKeys != KEY_CTRL || !l_pcLine) {
    KR_GRM_EventHandler::OnLeftClick(p_nX, p_nY, p_nKeys, p_nAttachment);
    return;
  }
  // Snapped before the insertion, so the new bend itself lies at the snapped position.
  DoSnap(&p_nX, &p_nY, KEY_CTRL);
  KR_GR_Canvas* l_pcCanvas = KR_GR_Canvas::FromWindow(UnSelectAll(0));
  if (!l_pcCanvas) return;
  l_pcCanvas->Modify(true);
  // Copied before the insertion, because RecordLinePoints at the end needs the former points.
  const std::vector<wxRealPoint> l_vBefore = KR_GR_LinePoints(l_pcLine);
  wxClientDC l_cDC(l_pcCanvas);
  l_pcCanvas->PrepareDC(l_cDC);
  l_pcLine->Select(true, &l_cDC);
  l_pcLine->InsertControlPoint(p_nX, p_nY);
  l_pcLine->Select(false, &l_cDC);
  if (KR_Graphic* l_pcGraphic = KR_GR_GraphicOf(l_pcLine)) l_pcGraphic->Update(false);
  l_pcCanvas->Refresh();
  // The handles were dropped by the deselection above; selecting again makes them for all points,
  // the new one included.
  l_pcLine->Select(true, &l_cDC);
  l_pcCanvas->RecordLinePoints(l_pcLine, l_vBefore, wxT("Insert Bend Point"));
}

// The three results are written even when the answer is false and may then be null, so callers use
// them only after true.
bool KR_GRM_EdgeHandler::Usable(wxControlPoint* p_pcPoint, wxLineShape** p_ppcLine,
                                KR_GR_Canvas** p_ppcCanvas, wxLineControlPoint** p_ppcLinePoint) {
  *p_ppcLine = dynamic_cast<wxLineShape*>(GetShape());
  *p_ppcCanvas = GetNetCanvas();
  *p_ppcLinePoint = dynamic_cast<wxLineControlPoint*>(p_pcPoint);
  if (!*p_ppcLine || !*p_ppcCanvas || !*p_ppcLinePoint || AnimationGuard()) return false;
  // A handle left over from an earlier layout of the points must not be followed.
  return (*p_ppcLine)->HasLinePoint((*p_ppcLinePoint)->GetLinePoint());
}

// More than a drawing: the snapped position is written into the handle and into the line's own
// point, so the line really changes with each mouse move.
void KR_GRM_EdgeHandler::DrawPreview(wxLineShape* p_pcLine, KR_GR_Canvas* p_pcCanvas,
                                     wxLineControlPoint* p_pcPoint, double p_nX, double p_nY) {
  wxClientDC l_cDC(p_pcCanvas);
  p_pcCanvas->PrepareDC(l_cDC);
  wxDCOverlay l_cOverlay(p_pcCanvas->GetOverlay(), &l_cDC);
  // Wipes the previous preview from the canvas before the next is drawn; otherwise the dotted
  // lines would pile up.
  l_cOverlay.Clear();
  const wxPen* l_pcDotted = wxThePenList->FindOrCreatePen(*wxBLACK, 1, wxPENSTYLE_DOT);
  l_cDC.SetPen(*l_pcDotted);
  l_cDC.SetBrush(*wxTRANSPARENT_BRUSH);
  DoSnap(&p_nX, &p_nY, 0);
  p_pcPoint->SetX(p_nX);
  p_pcPoint->SetY(p_nY);
  *p_pcPoint->GetLinePoint() = wxRealPoint(p_nX, p_nY);
  // The line draws itself with its own pen and brush, so these are swapped for the preview and put
  // back below. An early return in between would leave the edge dotted.
  const wxPen* l_pcPen = p_pcLine->GetPen();
  const wxBrush* l_pcBrush = p_pcLine->GetBrush();
  p_pcLine->SetPen(l_pcDotted);
  p_pcLine->SetBrush(wxTRANSPARENT_BRUSH);
  // A moved bend can change where the line meets its shapes, so the line is laid out again. For a
  // dragged end that layout would pull the end back to its node, so the line is just drawn as it
  // stands.
  if (p_pcPoint->GetType() == CONTROL_POINT_LINE)
    p_pcLine->GetEventHandler()->OnMoveLink(l_cDC, false);
  else
    p_pcLine->Draw(l_cDC);
  p_pcLine->SetPen(l_pcPen);
  p_pcLine->SetBrush(l_pcBrush);
}

void KR_GRM_EdgeHandler::OnSizingBeginDragLeft(wxControlPoint* p_pcPoint, double p_nX,
                                               double p_nY, int p_nKeys, int p_nAttachment) {
  wxLineShape* l_pcLine;
  KR_GR_Canvas* l_pcCanvas;
  wxLineControlPoint* l_pcPoint;
  if (!Usable(p_pcPoint, &l_pcLine, &l_pcCanvas, &l_pcPoint)) return;
  l_pcCanvas->Modify(true);
  // Drops whatever an unfinished drag left behind. Only a bend fills the record again, so dragging
  // an end leaves it without an owner.
  s_cBendDrag = BendDrag();
  if (l_pcPoint->GetType() == CONTROL_POINT_LINE) {
    s_cBendDrag.m_pcOwner = this;
    s_cBendDrag.m_vStart = KR_GR_LinePoints(l_pcLine);
  }
  {
    // The block ends this drawing context and its overlay before DrawPreview opens its own on the
    // same canvas.
    wxClientDC l_cDC(l_pcCanvas);
    l_pcCanvas->PrepareDC(l_cDC);
    wxDCOverlay(l_pcCanvas->GetOverlay(), &l_cDC).Clear();
    l_pcPoint->SetOriginalPosition(*l_pcPoint->GetLinePoint());
    l_pcLine->Erase(l_cDC);
    // Erasing the line can paint over parts of the shapes at its ends, so both are redrawn. Either
    // may be missing.
    for (wxShape* l_pcEnd : {l_pcLine->GetFrom(), l_pcLine->GetTo()})
      if (l_pcEnd) {
        l_pcEnd->GetEventHandler()->OnDraw(l_cDC);
        l_pcEnd->GetEventHandler()->OnDrawContents(l_cDC);
      }
    // The label stays off during the drag; OnSizingEndDragLeft turns it on again.
    l_pcLine->SetDisableLabel(true);
  }
  DrawPreview(l_pcLine, l_pcCanvas, l_pcPoint, p_nX, p_nY);
}

void KR_GRM_EdgeHandler::OnSizingDragLeft(wxControlPoint* p_pcPoint, bool p_bDraw, double p_nX,
                                          double p_nY, int p_nKeys, int p_nAttachment) {
  wxLineShape* l_pcLine;
  KR_GR_Canvas* l_pcCanvas;
  wxLineControlPoint* l_pcPoint;
  if (!Usable(p_pcPoint, &l_pcLine, &l_pcCanvas, &l_pcPoint)) return;
  DrawPreview(l_pcLine, l_pcCanvas, l_pcPoint, p_nX, p_nY);
}

void KR_GRM_EdgeHandler::OnSizingEndDragLeft(wxControlPoint* p_pcPoint, double p_nX, double p_nY,
                                             int p_nKeys, int p_nAttachment) {
  wxLineShape* l_pcLine;
  KR_GR_Canvas* l_pcCanvas;
  wxLineControlPoint* l_pcPoint;
  if (!Usable(p_pcPoint, &l_pcLine, &l_pcCanvas, &l_pcPoint)) return;
  l_pcCanvas->Modify(true);
  l_pcLine->SetDisableLabel(false);
  if (l_pcPoint->GetType() == CONTROL_POINT_LINE) {
    OnMoveMiddleControlPoint(l_pcPoint, p_nX, p_nY);
    // The line itself settles the bend (or finds it removed).
    wxShapeEvtHandler::OnSizingEndDragLeft(p_pcPoint, p_nX, p_nY, p_nKeys, p_nAttachment);
    if (s_cBendDrag.m_pcOwner == this) {
      const std::vector<wxRealPoint> l_vStart = std::move(s_cBendDrag.m_vStart);
      s_cBendDrag = BendDrag();
      // The number of points tells the two cases apart: from 4 to 3 is a removal, 4 and still 4 a
      // move.
      const bool l_bRemoved = KR_GR_LinePoints(l_pcLine).size() < l_vStart.size();
      l_pcCanvas->RecordLinePoints(
          l_pcLine, l_vStart, l_bRemoved ? wxT("Remove Bend Point") : wxT("Move Bend Point"));
    }
  } else {
    OnMoveLineEndPoint(l_pcPoint, p_nX, p_nY);
    // Laying the line out again between its shapes puts the end back on its node.
    if (l_pcLine->GetFrom()) l_pcCanvas->MoveShape(l_pcLine->GetFrom(), 0, 0);
    if (l_pcLine->GetTo()) l_pcCanvas->MoveShape(l_pcLine->GetTo(), 0, 0);
  }
  l_pcCanvas->Refresh();
}

// True only if a point was removed. The dragged handle is left out of the search, since it lies
// under the mouse and would find itself.
bool KR_GRM_EdgeHandler::OnMoveMiddleControlPoint(wxLineControlPoint* p_pcPoint, double p_nX,
                                                  double p_nY) {
  wxLineShape* l_pcLine;
  KR_GR_Canvas* l_pcCanvas;
  wxLineControlPoint* l_pcPoint;
  if (!p_pcPoint || !Usable(p_pcPoint, &l_pcLine, &l_pcCanvas, &l_pcPoint)) return false;
  auto* l_pcFound = dynamic_cast<wxLineControlPoint*>(
      l_pcCanvas->FindShape(p_nX, p_nY, nullptr, CLASSINFO(wxLineControlPoint), p_pcPoint));
  l_pcCanvas->Modify(true);
  // A handle that belongs to another line does not count as a target.
  if (!l_pcFound || !l_pcLine->HasLinePoint(l_pcFound->GetLinePoint())) return false;
  wxRealPointList* l_plPoints = l_pcLine->GetLineControlPoints();
  // A line keeps its two ends whatever is dropped where.
  if (l_plPoints->GetCount() <= 2) return false;
  // A copy, as the point it comes from may be the one deleted in the loop.
  const wxRealPoint l_cFound = *l_pcFound->GetLinePoint();
  for (auto l_node = l_plPoints->GetFirst(); l_node; l_node = l_node->GetNext()) {
    wxRealPoint* l_pcLinePoint = l_node->GetData();
    if (l_pcLinePoint->x == l_cFound.x && l_pcLinePoint->y == l_cFound.y) {
      // DeleteNode frees the list node and the delete below frees the point. The loop must stop
      // there, because l_node is gone.
      l_plPoints->DeleteNode(l_node);
      delete l_pcLinePoint;
      break;
    }
  }
  // Selecting again rebuilds the handles for the remaining points.
  wxClientDC l_cDC(l_pcCanvas);
  l_pcCanvas->PrepareDC(l_cDC);
  l_pcLine->Select(false, &l_cDC);
  l_pcLine->Select(true, &l_cDC);
  return true;
}

bool KR_GRM_EdgeHandler::OnMoveLineEndPoint(wxLineControlPoint* p_pcPoint, double p_nX,
                                            double p_nY) {
  wxLineShape* l_pcLine;
  KR_GR_Canvas* l_pcCanvas;
  wxLineControlPoint* l_pcPoint;
  if (!p_pcPoint || !Usable(p_pcPoint, &l_pcLine, &l_pcCanvas, &l_pcPoint)) return false;
  l_pcCanvas->Modify(true);
  l_pcCanvas->FindShape(p_nX, p_nY, nullptr, nullptr, p_pcPoint);
  return false;
}
