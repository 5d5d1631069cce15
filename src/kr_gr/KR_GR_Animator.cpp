/*
 * Walks a red circle along an edge's line. SetPath remembers the edge, takes over its net number
 * and lets CalculatePath turn the line's control points into a list of positions; Step then puts
 * the circle on the next position. The remembered edge also supplies the canvas when the first
 * Step has to show the circle. List and iterator have to change together, because Step and
 * Remaining both work from the iterator.
 */
#include "kr_gr/KR_GR_Animator.h"

#include <iterator>

#include "kr_core/kr_utilities.h"
#include "kr_gr/KR_GR_Canvas.h"
#include "kr_gr/KR_GR_Edge.h"
#include "kr_gr/handlers/KR_GRM_ShapeHandler.h"
#include "kr_gr/primitives/KR_GR_BaseCircle.h"
#include "ogl/ogl.h"

namespace {
// The line of an edge graphic, or null.
wxLineShape* LineOf(KR_Graphic* p_pcEdge) {
  return p_pcEdge ? wxDynamicCast(p_pcEdge->GetPrimitive(), wxLineShape) : nullptr;
}
}  // namespace

KR_GR_MarkAnimator::KR_GR_MarkAnimator() {
  auto* l_pcCircle = new KR_GR_BaseCircle(10.0);
  l_pcCircle->SetBrush(wxRED_BRUSH);
  l_pcCircle->SetEventHandler(new KR_GRM_ShapeHandler(l_pcCircle, l_pcCircle));
  // The mark takes part in no mouse operation.
  l_pcCircle->SetSensitivityFilter(0);
  m_pcMark = l_pcCircle;
  // An iterator at the end makes Step and Remaining valid before there is a path.
  m_itCurrent = m_lPath.end();
}

KR_GR_MarkAnimator::~KR_GR_MarkAnimator() {
  // The mark leaves the canvas while its shape still exists; only then is the shape deleted.
  RemoveFromCanvas();
  delete m_pcMark;
  ClearPath();
}

// The list owns its points. Clearing it invalidates the iterator, so that is set again at once.
void KR_GR_MarkAnimator::ClearPath() {
  for (wxRealPoint* l_pcPoint : m_lPath) delete l_pcPoint;
  m_lPath.clear();
  m_itCurrent = m_lPath.end();
}

size_t KR_GR_MarkAnimator::Remaining() const {
  return static_cast<size_t>(std::distance(
      std::list<wxRealPoint*>::const_iterator(m_itCurrent), m_lPath.cend()));
}

bool KR_GR_MarkAnimator::SetPath(KR_Graphic* p_pcEdge, unsigned p_nSteps,
                                 KR_DIRECTION_T p_nDirection) {
  if (!p_pcEdge || p_pcEdge->GetGraphicType() != KR_GRAPHIC_EDGE) return false;
  // The edge is only borrowed: AddToCanvas and GetCanvas read it later, so it has to outlive that
  // use.
  m_pcEdge = p_pcEdge;
  if (!SetNetnumber(p_pcEdge->GetNetnumber(), 0)) return false;
  if (!CalculatePath(static_cast<KR_GR_Edge*>(p_pcEdge), p_nSteps, p_nDirection)) return false;
  // A path without points (every segment shorter than one step) has nowhere to start.
  if (m_lPath.empty()) return false;
  return SetPosXY(m_lPath.front()->x, m_lPath.front()->y);
}

// Spreads the steps over the segments by length. For (0,0), (30,0), (30,10) and 8 steps the length
// is 40, so the segments get 6 and 2 points: x = 0, 5, ... 25, then (30,0) and (30,5). The final
// control point itself is not produced. Any direction but 0 builds the same points in reverse,
// from (30,5) to (0,0).
bool KR_GR_MarkAnimator::CalculatePath(KR_GR_Edge* p_pcEdge, unsigned p_nSteps,
                                       KR_DIRECTION_T p_nDirection) {
  wxLineShape* l_pcLine = LineOf(p_pcEdge);
  if (!l_pcLine || !l_pcLine->GetLineControlPoints()) return false;
  const double l_nLength = p_pcEdge->GetLength();
  // The length is a divisor below. The old path is cleared only after this test.
  if (l_nLength == 0) return false;
  ClearPath();
  wxRealPoint* l_pcLast = nullptr;
  for (auto l_node = l_pcLine->GetLineControlPoints()->GetFirst(); l_node;
       l_node = l_node->GetNext()) {
    wxRealPoint* l_pcPoint = l_node->GetData();
    if (l_pcLast) {
      const double l_nDistance = KR_CalculateDistance(l_pcLast, l_pcPoint);
      // Rounds down, so the path can be shorter than p_nSteps: with 3 steps the shares 2.25 and
      // 0.75 give 2 points and none. With a count of 0 the loop, which divides by it, does not
      // run.
      const unsigned l_nCount = unsigned(l_nDistance / l_nLength * p_nSteps);
      for (unsigned l_n = 0; l_n < l_nCount; ++l_n) {
        auto* l_pcStep =
            new wxRealPoint(l_pcLast->x + l_n * (l_pcPoint->x - l_pcLast->x) / l_nCount,
                            l_pcLast->y + l_n * (l_pcPoint->y - l_pcLast->y) / l_nCount);
        if (p_nDirection == 0)
          m_lPath.push_back(l_pcStep);
        else
          m_lPath.push_front(l_pcStep);
      }
    }
    l_pcLast = l_pcPoint;
  }
  m_itCurrent = m_lPath.begin();
  return true;
}

// The step number is ignored; the iterator alone decides the position. Past the last point the
// mark stays where it is.
bool KR_GR_MarkAnimator::Step(unsigned) {
  if (m_itCurrent == m_lPath.end()) return true;
  if (!m_pcMark->GetCanvas()) AddToCanvas(nullptr, -1, -1, 0);
  m_pcMark->SetX((*m_itCurrent)->x);
  m_pcMark->SetY((*m_itCurrent)->y);
  ++m_itCurrent;
  return true;
}

bool KR_GR_MarkAnimator::MayShowAlong(KR_Graphic* p_pcEdge) {
  wxLineShape* l_pcLine = LineOf(p_pcEdge);
  KR_GR_Canvas* l_pcCanvas = KR_GR_Canvas::OfShape(l_pcLine);
  double l_nLeft = 0, l_nTop = 0, l_nRight = 0, l_nBottom = 0;
  if (!l_pcCanvas || !l_pcLine->GetPointsBox(&l_nLeft, &l_nTop, &l_nRight, &l_nBottom)) return false;
  // The mark's reach from its centre, with room for its pen, the rounding of the conversions and
  // the margin its repaints take.
  double l_nWidth = 0, l_nHeight = 0;
  m_pcMark->GetBoundingBoxMax(&l_nWidth, &l_nHeight);
  // A scale that is not positive counts as 1, as it is a divisor below.
  const double l_nScaleX = l_pcCanvas->GetScaleX() > 0 ? l_pcCanvas->GetScaleX() : 1.0;
  const double l_nScaleY = l_pcCanvas->GetScaleY() > 0 ? l_pcCanvas->GetScaleY() : 1.0;
  const double l_nReachX = l_nWidth / 2 + 8 + 4 / l_nScaleX, l_nReachY = l_nHeight / 2 + 8 + 4 / l_nScaleY;
  const wxPoint l_cOrigin = l_pcCanvas->CalcUnscrolledPosition(wxPoint(0, 0));
  const wxSize l_cClient = l_pcCanvas->GetClientSize();
  // Compares in drawing units. With origin 200, client width 800 and scale 2 the window shows x
  // from 100 to 500; a mark 10 wide reaches 5 + 8 + 2 = 15, so a line ending at x = 85 still
  // counts.
  return l_nRight + l_nReachX >= l_cOrigin.x / l_nScaleX && l_nLeft - l_nReachX <= (l_cOrigin.x + l_cClient.x) / l_nScaleX &&
         l_nBottom + l_nReachY >= l_cOrigin.y / l_nScaleY && l_nTop - l_nReachY <= (l_cOrigin.y + l_cClient.y) / l_nScaleY;
}

KR_GUI_Canvas* KR_GR_MarkAnimator::GetCanvas() {
  if (m_pcMark->GetCanvas()) return KR_GR_Canvas::ToWindow(KR_GR_Canvas::OfShape(m_pcMark));
  return KR_GR_Canvas::ToWindow(KR_GR_Canvas::OfShape(LineOf(m_pcEdge)));
}

// Returns true even when nothing is added: no canvas was found, or it shows another net. A null
// canvas falls back to that of the edge, and -1 for either coordinate leaves the position alone.
bool KR_GR_MarkAnimator::AddToCanvas(KR_GUI_Canvas* p_pcCanvas, double p_nX, double p_nY, int) {
  if (m_pcMark->GetCanvas()) return true;
  KR_GR_Canvas* l_pcCanvas = KR_GR_Canvas::FromWindow(p_pcCanvas);
  if (!l_pcCanvas) {
    l_pcCanvas = KR_GR_Canvas::OfShape(LineOf(m_pcEdge));
    if (!l_pcCanvas) return true;
  }
  if (l_pcCanvas->GetNetnumber() != GetNetnumber()) return true;
  if (p_nX != -1 && p_nY != -1) SetPosXY(p_nX, p_nY);
  l_pcCanvas->AddShape(m_pcMark);
  m_pcMark->Show(true);
  return true;
}

KR_Graphic* KR_GR_MarkAnimator::Clone(KR_Data*) { return new KR_GR_MarkAnimator; }
