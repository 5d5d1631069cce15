// KR_GUI_Canvas: the gestures on empty canvas and the keyboard: the rubber band, Shift+arrow
// moves, panning with Alt, the pointer's rubber edge while a
// polyline is drawn, and selecting the shapes of one element class.
#include <wx/dcclient.h>
#include <wx/overlay.h>
#include <wx/toplevel.h>

#include <algorithm>

#include "kr_core/KR_Core.h"
#include "kr_ds/KR_Data.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gr/handlers/KR_GRM_EventHandler.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "ogl/ogl.h"

namespace {
// Adds a half and cuts off the fraction, so 12.4 becomes 12 and 12.5 becomes 13.
long Rounded(double p_nValue) { return long(p_nValue + 0.5); }

// The edges count as inside. The first corner must hold the smaller coordinates, or nothing is
// ever inside; OnEndDragLeft sorts them before they get here.
bool Inside(double p_nX, double p_nY, double p_nX1, double p_nY1, double p_nX2, double p_nY2) {
  return p_nX >= p_nX1 && p_nX <= p_nX2 && p_nY >= p_nY1 && p_nY <= p_nY2;
}

// Returns a copy of the pointers, so callers can finish their walk before they change the
// selection, which in OGL adds and removes control points in the diagram's own list. Those handles
// and the children of composite shapes are left out; a null diagram gives an empty vector.
std::vector<wxShape*> TopLevelShapes(wxDiagram* p_pcDiagram) {
  std::vector<wxShape*> l_vShapes;
  if (!p_pcDiagram) return l_vShapes;
  for (auto l_node = p_pcDiagram->GetShapeList()->GetFirst(); l_node; l_node = l_node->GetNext()) {
    wxShape* l_pcShape = l_node->GetData();
    if (!l_pcShape->GetParent() && !l_pcShape->IsKindOf(CLASSINFO(wxControlPoint)))
      l_vShapes.push_back(l_pcShape);
  }
  return l_vShapes;
}
}  // namespace

void KR_GUI_Canvas::BindGestures() {
  // Handlers bound here run before the event table of the OGL canvas, so each of them skips its
  // event to let OGL still see it.
  Bind(wxEVT_KEY_DOWN, &KR_GUI_Canvas::OnKeyEvent, this);
  Bind(wxEVT_MOTION, &KR_GUI_Canvas::OnMotion, this);
  // A click into the net takes the keyboard there: the window becomes the active one (without
  // a window manager nobody else makes it so) and the canvas gets the focus.
  const auto l_fTakeKeyboard = [this](wxMouseEvent& p_cEvent) {
    wxTopLevelWindow* l_pcTop = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(this));
    if (l_pcTop && !l_pcTop->IsActive()) l_pcTop->Raise();
    if (wxWindow::FindFocus() != this) SetFocus();
    p_cEvent.Skip();
  };
  Bind(wxEVT_LEFT_DOWN, l_fTakeKeyboard);
  Bind(wxEVT_RIGHT_DOWN, l_fTakeKeyboard);
  Bind(wxEVT_MIDDLE_DOWN, l_fTakeKeyboard);
}

// Adds to the present selection instead of replacing it: shapes already selected are passed over.
// A shape counts only when it resolves to a graphic whose parent has exactly this class name.
void KR_GUI_Canvas::SelectAllClass(const wxString& p_sClassName) {
  std::list<wxShape*> l_lShapes;
  for (wxShape* l_pcShape : TopLevelShapes(GetDiagram())) {
    if (l_pcShape->IsKindOf(CLASSINFO(wxLabelShape)) || l_pcShape->Selected()) continue;
    KR_Graphic* l_pcGraphic = KR_Core::Instance()->ResolveExtern(l_pcShape);
    if (l_pcGraphic && l_pcGraphic->GetParent() &&
        l_pcGraphic->GetParent()->GetClassName() == p_sClassName)
      l_lShapes.push_back(l_pcShape);
  }
  SelectAllShapes(l_lShapes, true);
}

// Gives one grid step in the arrow's direction; with a spacing of 10, Left gives (-10, 0) and Up
// gives (0, -10), as y grows downwards. An arrow key returns true even without a diagram, when
// both offsets are zero.
bool KR_GUI_Canvas::ArrowOffset(int p_nKeyCode, double* p_pnDX, double* p_pnDY) const {
  double l_nGrid = GetDiagram() ? GetDiagram()->GetGridSpacing() : 0.0;
  *p_pnDX = *p_pnDY = 0;
  switch (p_nKeyCode) {
    case WXK_LEFT:
      *p_pnDX = -l_nGrid;
      break;
    case WXK_UP:
      *p_pnDY = -l_nGrid;
      break;
    case WXK_RIGHT:
      *p_pnDX = l_nGrid;
      break;
    case WXK_DOWN:
      *p_pnDY = l_nGrid;
      break;
    default:
      return false;
  }
  return true;
}

void KR_GUI_Canvas::OnKeyEvent(wxKeyEvent& p_cEvent) {
  // The Elements menu's one-letter shortcuts are taken by the main frame before any pane.
  double l_nDX = 0, l_nDY = 0;
  KR_Core* l_pcCore = KR_Core::Instance();
  // While a polyline is being drawn in animation mode, outside simulation, the arrows must not
  // move shapes.
  bool l_bPolylineInAnimation = m_plControlPoints && l_pcCore->GetAnimMode() &&
                                l_pcCore->GetCurrentAnimation() && !l_pcCore->GetSimulationMode();
  // ArrowOffset has to run before the offsets are tested, since it fills them. A zero step is
  // dropped here so that the net is not marked as modified without a move.
  if (p_cEvent.ShiftDown() && ArrowOffset(p_cEvent.GetKeyCode(), &l_nDX, &l_nDY) &&
      !l_bPolylineInAnimation && (l_nDX != 0 || l_nDY != 0)) {
    MoveShapes(l_nDX, l_nDY);
    Modify(true);
    Refresh(true);
  }
  p_cEvent.Skip();
}

void KR_GUI_Canvas::OnMotion(wxMouseEvent& p_cEvent) {
  // Cursor and panning belong to hovering; with a button held, the drag handlers are in charge.
  if (!p_cEvent.LeftIsDown() && !p_cEvent.RightIsDown() && !p_cEvent.MiddleIsDown()) {
    bool l_bCtrl = p_cEvent.ControlDown(), l_bShift = p_cEvent.ShiftDown(),
         l_bAlt = p_cEvent.AltDown();
    if (!l_bCtrl && !l_bShift && !l_bAlt) {
      SetCursor(wxCursor(wxCURSOR_ARROW));
    } else if (l_bAlt && !l_bCtrl && !l_bShift) {
      SetCursor(wxCursor(wxCURSOR_HAND));
      // With the view at unit 10 and the pointer going from x 200 to 205, the new start is 205 -
      // 200 + 10 = 15. The lower bound of 0 also keeps out -1, which Scroll takes as "leave this
      // direction alone".
      int l_nViewX = 0, l_nViewY = 0;
      GetViewStart(&l_nViewX, &l_nViewY);
      // One scroll unit per pixel of movement: the drawing follows the hand quickly.
      Scroll(std::max(0, int(p_cEvent.GetX() - m_nPanX + l_nViewX)),
             std::max(0, int(p_cEvent.GetY() - m_nPanY + l_nViewY)));
    }
    // Kept up to date on plain moves too, so that the first move with Alt measures from the
    // pointer's last place and the view does not jump.
    if (!l_bCtrl && !l_bShift) {
      m_nPanX = p_cEvent.GetX();
      m_nPanY = p_cEvent.GetY();
    }
  }
  // Outside the button test above, so the loose end of the edge follows the pointer whether or not
  // a button is down.
  if (m_plControlPoints && DrawingEdgeclass()) {
    wxRealPoint l_cPoint = DeviceToLogical(p_cEvent.GetPosition());
    DrawTempEdge(l_cPoint.x, l_cPoint.y);
  }
  p_cEvent.Skip();
}

void KR_GUI_Canvas::DrawOutlineOverlay(const std::function<void(wxDC&)>& p_fnDraw) {
  m_bRedraw = true;
  wxClientDC l_cDC(this);
  // Shifts the origin by the scroll position, so that p_fnDraw can work in logical coordinates.
  PrepareDC(l_cDC);
  wxDCOverlay l_cOverlay(GetOverlay(), &l_cDC);
  // Puts back what the overlay saved beneath the previous outline; without it every step of a drag
  // would leave its rectangle behind.
  l_cOverlay.Clear();
  l_cDC.SetPen(*wxThePenList->FindOrCreatePen(*wxBLACK, 1, wxPENSTYLE_DOT));
  l_cDC.SetBrush(*wxTRANSPARENT_BRUSH);
  p_fnDraw(l_cDC);
}

bool KR_GUI_Canvas::DrawOutline(double p_nX1, double p_nY1, double p_nX2, double p_nY2) {
  DrawOutlineOverlay([&](wxDC& p_rDC) {
    // The corners are rounded first and the size is taken from the rounded values: 10.4 to 20.6
    // gives 10 and 21, hence a width of 11.
    long l_nX1 = Rounded(p_nX1), l_nY1 = Rounded(p_nY1);
    p_rDC.DrawRectangle(l_nX1, l_nY1, Rounded(p_nX2) - l_nX1, Rounded(p_nY2) - l_nY1);
  });
  return true;
}

void KR_GUI_Canvas::OnBeginDragLeft(double p_nX, double p_nY, int p_nKeys) {
  if (m_plControlPoints || KR_GRM_EventHandler::AnimationGuard()) return;
  // Shift alone keeps the selection, so that the band adds to it; any other key state, Shift with
  // Ctrl included, starts from nothing.
  if (p_nKeys != KEY_SHIFT) {
    if (m_pcView) m_pcView->SelectAll(false);
    Refresh(true);
  }
  // The fixed corner of the band: OnDragLeft and OnEndDragLeft both measure from it, and neither
  // moves it.
  m_nLastX = p_nX;
  m_nLastY = p_nY;
  DrawOutline(p_nX, p_nY, p_nX, p_nY);
  Modify(true);
}

void KR_GUI_Canvas::OnDragLeft(bool, double p_nX, double p_nY, int) {
  if (m_plControlPoints || KR_GRM_EventHandler::AnimationGuard()) return;
  DrawOutline(m_nLastX, m_nLastY, p_nX, p_nY);
}

void KR_GUI_Canvas::OnEndDragLeft(double p_nX, double p_nY, int) {
  if (KR_GRM_EventHandler::AnimationGuard()) return;
  if (m_plControlPoints) {
    // Snap changes the coordinates in place, so the stored point and the temporary edge drawn next
    // agree.
    Snap(&p_nX, &p_nY);
    AddControlPoint(p_nX, p_nY);
    DrawTempEdge(p_nX, p_nY);
    Modify(true);
    return;
  }
  m_bRedraw = true;
  // The drag may run in any direction: from (80, 60) to (20, 30) the corners become (20, 30) and
  // (80, 60).
  SelectInRectangle(std::min(m_nLastX, p_nX), std::min(m_nLastY, p_nY), std::max(m_nLastX, p_nX),
                    std::max(m_nLastY, p_nY));
  Refresh(true);
  Modify(true);
}

void KR_GUI_Canvas::SelectInRectangle(double p_nX1, double p_nY1, double p_nX2, double p_nY2) {
  std::list<wxShape*> l_lHit;
  for (wxShape* l_pcShape : TopLevelShapes(GetDiagram())) {
    if (l_pcShape->Selected()) continue;
    if (auto* l_pcLine = dynamic_cast<wxLineShape*>(l_pcShape)) {
      wxRealPointList* l_plPoints = l_pcLine->GetLineControlPoints();
      // Without this a line with no points would pass the test below, as nothing could disprove
      // it.
      if (!l_plPoints || l_plPoints->IsEmpty()) continue;
      bool l_bAll = true;
      for (auto l_node = l_plPoints->GetFirst(); l_node && l_bAll; l_node = l_node->GetNext())
        l_bAll = Inside(l_node->GetData()->x, l_node->GetData()->y, p_nX1, p_nY1, p_nX2, p_nY2);
      // A line is taken only when all its control points lie in the band; other shapes go by their
      // centre alone, so they may stick out of it.
      if (l_bAll) l_lHit.push_back(l_pcShape);
    } else if (Inside(l_pcShape->GetX(), l_pcShape->GetY(), p_nX1, p_nY1, p_nX2, p_nY2)) {
      l_lHit.push_back(l_pcShape);
    }
  }
  SelectAllShapes(l_lHit, true);
}
