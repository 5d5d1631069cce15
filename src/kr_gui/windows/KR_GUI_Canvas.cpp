/*
 * Shows a diagram in a scrolled window that can be zoomed, and holds the state of an edge while it
 * is being drawn. The scrolled area is the logical extent times the zoom, so a change of either
 * goes through ApplyVirtualSize. A paint works out the logical rectangle to repaint, hands it to
 * the diagram as its paint area and then redraws. Temporary lines go to the overlay instead and
 * leave the diagram untouched until a refresh resets them. The bend points of an unfinished edge
 * belong to the canvas until ClearControlPoints frees them.
 */
#include "kr_gui/windows/KR_GUI_Canvas.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cmath>
#include <wx/overlay.h>

#include "kr_core/KR_Core.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/animators/KR_DS_Animation.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "ogl/ogl.h"

KR_GR_Canvas* KR_GR_Canvas::FromWindow(KR_GUI_Canvas* p_pcCanvas) { return p_pcCanvas; }

// The cast is unchecked: the pointer must really be a KR_GUI_Canvas, as another subclass of
// KR_GR_Canvas would give undefined behaviour. Null stays null.
KR_GUI_Canvas* KR_GR_Canvas::ToWindow(KR_GR_Canvas* p_pcCanvas) {
  return static_cast<KR_GUI_Canvas*>(p_pcCanvas);
}

KR_GUI_Canvas::KR_GUI_Canvas(KR_MDI_View* p_pcView, wxWindow* p_pcFrame, int p_nId,
                             const wxPoint& p_cPos, const wxSize& p_cSize, long p_nStyle)
    : KR_GR_Canvas(p_pcFrame, p_nId, p_cPos, p_cSize, p_nStyle), m_pcView(p_pcView) {
  SetBackgroundColour(*wxWHITE);
  // wxAutoBufferedPaintDC needs this style. The toolkit then erases nothing before a paint, so
  // PaintOn has to clear the background itself.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetCursor(wxCursor(wxCURSOR_HAND));
  // One scroll unit is 20 pixels, the unit in which OnMouseWheel reads and sets the view start.
  SetScrollRate(20, 20);
  ApplyVirtualSize();
  EnableScrolling(true, true);
  Bind(wxEVT_PAINT, &KR_GUI_Canvas::OnPaint, this);
  Bind(wxEVT_MOUSEWHEEL, &KR_GUI_Canvas::OnMouseWheel, this);
  BindGestures();
}

void KR_GUI_Canvas::ApplyVirtualSize() {
  // The product is capped as a double, before the cast, because converting a double beyond the
  // range of int is undefined. Rounding up keeps the last partial pixel: an extent of 2001 at zoom
  // 0.05 is 100.05, so 101 pixels.
  auto l_fnScaled = [this](long p_nSize) {
    return int(std::min(double(INT_MAX / 2), std::ceil(double(p_nSize) * m_nZoom)));
  };
  SetVirtualSize(l_fnScaled(m_nSizeX), l_fnScaled(m_nSizeY));
}

double KR_GUI_Canvas::SetZoom(double p_nZoom) {
  // std::clamp would hand a NaN back unchanged, since each comparison with it is false, and the
  // scale and extent would be lost. Infinities need no such test: they end at the limits.
  if (std::isnan(p_nZoom)) return m_nZoom;
  m_nZoom = std::clamp(p_nZoom, kMinZoom, kMaxZoom);
  SetScale(m_nZoom, m_nZoom);
  ApplyVirtualSize();
  m_bRedraw = true;
  Refresh();
  return m_nZoom;
}

void KR_GUI_Canvas::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC l_cDC(this);
  // The update region is valid only while a paint event is handled, so its box is kept for PaintOn
  // and emptied afterwards. A call of PaintOn from elsewhere then covers the whole client area.
  m_cPaintBox = GetUpdateRegion().GetBox();
  PaintOn(l_cDC);
  m_cPaintBox = wxRect();
}

wxRect KR_GUI_Canvas::GetShownDrawing() {
  wxDiagram* l_pcDiagram = GetDiagram();
  if (!l_pcDiagram || !l_pcDiagram->GetShapeList() || !IsShownOnScreen()) return wxRect();
  wxClientDC l_cDC(this);
  PrepareDC(l_cDC);
  wxRect l_cDrawing;
  for (wxShape* l_pcShape : *l_pcDiagram->GetShapeList()) {
    if (l_pcShape->GetCanvas() != this || !l_pcShape->IsShown()) continue;
    double l_nWidth = 0, l_nHeight = 0;
    l_pcShape->GetBoundingBoxMax(&l_nWidth, &l_nHeight);
    // The prepared DC applies both scroll position and zoom. Unscrolled at zoom 2, a shape centred
    // at x = 100 and 40 wide reaches from 80 to 120 in the drawing and from 160 to 240 in the
    // window.
    const wxPoint l_cFrom(l_cDC.LogicalToDeviceX(wxCoord(l_pcShape->GetX() - l_nWidth / 2)),
                          l_cDC.LogicalToDeviceY(wxCoord(l_pcShape->GetY() - l_nHeight / 2)));
    const wxPoint l_cTo(l_cDC.LogicalToDeviceX(wxCoord(l_pcShape->GetX() + l_nWidth / 2)),
                        l_cDC.LogicalToDeviceY(wxCoord(l_pcShape->GetY() + l_nHeight / 2)));
    const wxRect l_cShape(l_cFrom, l_cTo);
    l_cDrawing = l_cDrawing.IsEmpty() ? l_cShape : l_cDrawing.Union(l_cShape);
  }
  l_cDrawing.Intersect(wxRect(wxPoint(0, 0), GetClientSize()));
  if (l_cDrawing.IsEmpty()) return wxRect();
  return wxRect(ClientToScreen(l_cDrawing.GetTopLeft()), l_cDrawing.GetSize());
}

void KR_GUI_Canvas::PaintOn(wxDC& p_rDC) {
  // Comes first, because the conversions below depend on the origin and scale it sets.
  PrepareDC(p_rDC);
  p_rDC.SetBackground(wxBrush(GetBackgroundColour()));
  p_rDC.Clear();
  // Only the shapes that reach into what is repainted are drawn: the window shows a small part
  // of a large net. What is repainted: the window, or the part a paint names, within the
  // DC's clipping box where it has one.
  wxRect l_cDevice(wxPoint(0, 0), GetClientSize());
  if (!m_cPaintBox.IsEmpty()) l_cDevice.Intersect(m_cPaintBox);
  double l_nLeft = p_rDC.DeviceToLogicalX(l_cDevice.GetLeft()), l_nTop = p_rDC.DeviceToLogicalY(l_cDevice.GetTop());
  // GetRight is the last pixel inside, so one is added to get the outer edge: a box of 100 pixels
  // from 0 has 99 as its right, and its edge at 100 is 50 in the drawing at zoom 2.
  double l_nRight = p_rDC.DeviceToLogicalX(l_cDevice.GetRight() + 1),
         l_nBottom = p_rDC.DeviceToLogicalY(l_cDevice.GetBottom() + 1);
  wxRect l_cClip;
  p_rDC.GetClippingBox(l_cClip);
  if (!l_cClip.IsEmpty()) {
    // The clipping box is already in logical coordinates, so it is cut in only after the window's
    // box has been converted.
    l_nLeft = std::max(l_nLeft, double(l_cClip.GetLeft()));
    l_nTop = std::max(l_nTop, double(l_cClip.GetTop()));
    l_nRight = std::min(l_nRight, double(l_cClip.GetRight() + 1));
    l_nBottom = std::min(l_nBottom, double(l_cClip.GetBottom() + 1));
  }
  wxDiagram* l_pcDiagram = GetDiagram();
  // A margin for the rounding of the conversions.
  const double l_nMarginX = 2 + 2 / std::max(GetScaleX(), 1e-6), l_nMarginY = 2 + 2 / std::max(GetScaleY(), 1e-6);
  const bool l_bArea = l_pcDiagram && !l_cDevice.IsEmpty();
  // A game's marks that waited for their lines to come in sight are drawn once they are.
  if (KR_DS_Animation* l_pcGame = KR_Core::Instance()->GetCurrentAnimation()) l_pcGame->ShowMarksInSight(this);
  // The margin widens as the zoom shrinks: 4 units at zoom 1, but 2 + 2 / 0.05 = 42 units at 0.05,
  // which is still about two pixels.
  if (l_bArea)
    l_pcDiagram->SetPaintArea(l_nLeft - l_nMarginX, l_nTop - l_nMarginY, l_nRight + l_nMarginX,
                              l_nBottom + l_nMarginY);
  Redraw(p_rDC);
  // Dropped at once, so that later drawing of the diagram is not limited to the box of this paint.
  if (l_bArea) l_pcDiagram->ClearPaintArea();
  m_bRedraw = false;
}

void KR_GUI_Canvas::OnMouseWheel(wxMouseEvent& p_cEvent) {
  int l_nRotation = p_cEvent.GetWheelRotation();
  bool l_bCtrl = p_cEvent.ControlDown(), l_bShift = p_cEvent.ShiftDown(),
       l_bAlt = p_cEvent.AltDown();
  if (l_nRotation == 0) return;
  if (l_bCtrl && !l_bShift && !l_bAlt) {
    // One step in and one out cancel, except at a limit: from 19 a step in gives 20.9, cut to 20,
    // and the step back ends at about 18.18.
    SetZoom(l_nRotation > 0 ? m_nZoom * 1.1 : m_nZoom / 1.1);
    Refresh(true);
    return;
  }
  if (l_bCtrl || l_bShift || l_bAlt) return;
  int l_nX = 0, l_nY = 0;
  GetViewStart(&l_nX, &l_nY);
  // One unit per event, however far the wheel turned.
  if (p_cEvent.GetWheelAxis() == wxMOUSE_WHEEL_VERTICAL)
    l_nY = l_nRotation > 0 ? std::max(0, l_nY - 1) : l_nY + 1;
  else
    l_nX = l_nRotation > 0 ? l_nX + 1 : std::max(0, l_nX - 1);
  Scroll(l_nX, l_nY);
}

wxRect KR_GUI_Canvas::GetDrawingIn(wxWindow* p_pcHolder) {
  // Everything the offset depends on, read from what the toolkit keeps: each window's place in
  // its parent's client area, its size and client size (borders, scroll bars), up to the holder.
  std::vector<long> l_vLayout;
  l_vLayout.reserve(32);
  auto l_fAdd = [&l_vLayout](wxWindow* p_pcWindow) {
    const wxPoint l_cAt = p_pcWindow->GetPosition(), l_cOrigin = p_pcWindow->GetClientAreaOrigin();
    const wxSize l_cSize = p_pcWindow->GetSize(), l_cClient = p_pcWindow->GetClientSize();
    // The window's address is part of the key, so another window with the same geometry does not
    // match the stored layout.
    l_vLayout.insert(l_vLayout.end(), {static_cast<long>(reinterpret_cast<intptr_t>(p_pcWindow)), l_cAt.x,
                                       l_cAt.y, l_cOrigin.x, l_cOrigin.y, l_cSize.x, l_cSize.y, l_cClient.x,
                                       l_cClient.y});
  };
  wxWindow* l_pcWindow = this;
  // The loop stops before the holder, which is added after it. A holder that is null or no
  // ancestor lets the walk run up to the top-level window.
  for (; l_pcWindow && l_pcWindow != p_pcHolder; l_pcWindow = l_pcWindow->GetParent()) l_fAdd(l_pcWindow);
  if (l_pcWindow) l_fAdd(l_pcWindow);
  if (p_pcHolder != m_pcPlacedIn || l_vLayout != m_vPlacedLayout) {
    // Without a holder the offset is the canvas's place on the screen.
    m_cPlacedOffset = p_pcHolder ? ClientToScreen(wxPoint(0, 0)) - p_pcHolder->ClientToScreen(wxPoint(0, 0))
                                 : ClientToScreen(wxPoint(0, 0));
    m_pcPlacedIn = p_pcHolder;
    m_vPlacedLayout.swap(l_vLayout);
  }
  return wxRect(m_cPlacedOffset, GetClientSize());
}

unsigned KR_GUI_Canvas::GetNetnumber() const { return m_pcView ? m_pcView->GetNetnumber() : 0; }

void KR_GUI_Canvas::Modify(bool p_bModified) {
  if (m_pcView && m_pcView->GetDocument()) m_pcView->GetDocument()->Modify(p_bModified);
}

void KR_GUI_Canvas::Grow(wxShape* p_pcShape) {
  // Adding 0.5 before the cut rounds a centre that is not negative to the nearest unit: 2010.6
  // becomes 2011, which exceeds an extent of 2000 and makes it 2031.
  UpdateVirtualSize(long(p_pcShape->GetX() + 0.5), long(p_pcShape->GetY() + 0.5));
}

void KR_GUI_Canvas::UpdateVirtualSize(long p_nWidth, long p_nHeight) {
  if (m_nSizeX < p_nWidth) SetVirtualWidth(p_nWidth + 20);
  if (m_nSizeY < p_nHeight) SetVirtualHeight(p_nHeight + 20);
  m_bRedraw = true;
}

void KR_GUI_Canvas::SetVirtualWidth(long p_nWidth) {
  // Taken as given: unlike UpdateVirtualSize, this can also make the extent smaller.
  m_nSizeX = p_nWidth;
  ApplyVirtualSize();
  m_bRedraw = true;
}

void KR_GUI_Canvas::SetVirtualHeight(long p_nHeight) {
  m_nSizeY = p_nHeight;
  ApplyVirtualSize();
  m_bRedraw = true;
}

void KR_GUI_Canvas::AddShape(wxShape* p_pcShape, wxShape* p_pcAfter) {
  if (!p_pcShape || !GetDiagram()) return;
  wxShapeCanvas::AddShape(p_pcShape, p_pcAfter);
  Grow(p_pcShape);
}

void KR_GUI_Canvas::InsertShape(wxShape* p_pcShape) {
  if (!p_pcShape || !GetDiagram()) return;
  wxShapeCanvas::InsertShape(p_pcShape);
  Grow(p_pcShape);
}

void KR_GUI_Canvas::RemoveShape(wxShape* p_pcShape) {
  if (!p_pcShape || !GetDiagram()) return;
  wxShapeCanvas::RemoveShape(p_pcShape);
  // The extent stays as it is; removing a shape does not shrink it.
  m_bRedraw = true;
}

KR_GUI_Canvas::~KR_GUI_Canvas() { ClearControlPoints(); }

KR_Type* KR_GUI_Canvas::SetEditElement(KR_Type* p_pcElement) {
  // Setting the same edge class again also passes here and abandons its unfinished edge.
  if (m_pcEditElement && m_pcEditElement->GetElementType() == KR_ELEMENT_EDGECLASS) {
    auto* l_pcEdgeclass = static_cast<KR_DS_Edgeclass*>(m_pcEditElement);
    if (l_pcEdgeclass->GetStartShape() && m_plControlPoints)
      KR_LOGDEBUG_(wxString::Format(wxT("KR_GUI_Canvas::SetEditElement() delete control points, shape %p"),
                                    static_cast<void*>(l_pcEdgeclass->GetStartShape())));
    ClearControlPoints();
    // Asked first, because releasing a mouse that is not captured is an error in wxWidgets.
    if (HasCapture()) ReleaseMouse();
    l_pcEdgeclass->SetStartShape(nullptr);
  }
  m_pcEditElement = p_pcElement;
  return p_pcElement;
}

void KR_GUI_Canvas::AddControlPoint(double p_nX, double p_nY) {
  if (!m_plControlPoints) m_plControlPoints = new wxRealPointList;
  // Kept for OnDrawLine, which starts the rubber line here when it gets no shape.
  m_nLastX = p_nX;
  m_nLastY = p_nY;
  m_plControlPoints->Append(new wxRealPoint(p_nX, p_nY));
}

void KR_GUI_Canvas::ClearControlPoints() {
  if (!m_plControlPoints) return;
  // The list frees only its nodes, so each point is deleted first. The null pointer at the end
  // makes a second call harmless.
  for (auto l_node = m_plControlPoints->GetFirst(); l_node; l_node = l_node->GetNext())
    delete l_node->GetData();
  delete m_plControlPoints;
  m_plControlPoints = nullptr;
}

bool KR_GUI_Canvas::OnStartLine(wxShape* p_pcShape, double, double, int, int) {
  if (!p_pcShape) return false;
  Modify(true);
  return true;
}

void KR_GUI_Canvas::DrawOnOverlay(const std::vector<wxRealPoint>& p_vPoints) {
  wxClientDC l_cDC(this);
  PrepareDC(l_cDC);
  // Declared after the DC and so destroyed before it. Clear takes away the previous temporary
  // line, so fewer than two points just wipe the overlay.
  wxDCOverlay l_cOverlay(GetOverlay(), &l_cDC);
  l_cOverlay.Clear();
  l_cDC.SetPen(*wxBLACK_DASHED_PEN);
  for (size_t l_n = 1; l_n < p_vPoints.size(); ++l_n)
    l_cDC.DrawLine(wxPoint(p_vPoints[l_n - 1]), wxPoint(p_vPoints[l_n]));
}

bool KR_GUI_Canvas::OnDrawLine(wxShape* p_pcShape, double p_nX, double p_nY, int, int p_nAttachment) {
  wxRealPoint l_cFrom(m_nLastX, m_nLastY);
  if (p_pcShape) p_pcShape->GetAttachmentPosition(p_nAttachment, &l_cFrom.x, &l_cFrom.y);
  DrawOnOverlay({l_cFrom, wxRealPoint(p_nX, p_nY)});
  return true;
}

bool KR_GUI_Canvas::DrawTempEdge(double p_nX, double p_nY) {
  std::vector<wxRealPoint> l_vPoints;
  if (m_plControlPoints)
    for (auto l_node = m_plControlPoints->GetFirst(); l_node; l_node = l_node->GetNext())
      l_vPoints.push_back(*l_node->GetData());
  // The pointer's position joins this local copy only, so moving the mouse adds no bends to the
  // edge.
  l_vPoints.push_back(wxRealPoint(p_nX, p_nY));
  DrawOnOverlay(l_vPoints);
  return true;
}

bool KR_GUI_Canvas::MoveShape(wxShape* p_pcShape, double p_nDX, double p_nDY) {
  if (!GetDiagram() || !p_pcShape || p_pcShape->IsKindOf(CLASSINFO(wxLineShape))) return false;
  wxClientDC l_cDC(this);
  PrepareDC(l_cDC);
  bool l_bSelected = p_pcShape->Selected();
  // Deselected for the move and selected again after it, so that the handles are made anew at the
  // new place.
  if (l_bSelected) p_pcShape->Select(false, &l_cDC);
  p_pcShape->Move(l_cDC, p_pcShape->GetX() + p_nDX, p_pcShape->GetY() + p_nDY, true);
  if (l_bSelected) p_pcShape->Select(true, &l_cDC);
  Grow(p_pcShape);
  Refresh(false);
  return true;
}
