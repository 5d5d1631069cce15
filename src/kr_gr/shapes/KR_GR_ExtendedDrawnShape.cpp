/*
 * Draws node graphics whose outline can be solid, dotted, dashed or double. The base Draw clears
 * the picture, sets the brush and a pen made from the graphic's pen colour, thickness and type,
 * and calls the kind's DrawOutline, twice for a double line: first the outer figure, then a
 * smaller one inside it. A kind adds its outline and its clone; the parameter condition replaces
 * Draw as a whole. Constructors only store size, type and colour, so the kind's figure appears
 * with the next Draw.
 */
#include "kr_gr/shapes/KR_GR_ExtendedDrawnShape.h"

#include <wx/brush.h>
#include <wx/pen.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_gr/KR_GR_Tools.h"
#include "kr_gr/primitives/KR_GR_BaseDrawn.h"

namespace {
int Round(double p_nValue) { return int(std::lround(p_nValue)); }

KR_DS_Node* NodeOf(KR_Data* p_pcData) {
  return p_pcData && p_pcData->GetElementType() == KR_ELEMENT_NODE
             ? static_cast<KR_DS_Node*>(p_pcData)
             : nullptr;
}

// The graphic's own pen: the colour given, the width and style of the present pen.
const wxPen* ColouredPen(const wxColour& p_cColour, const wxPen* p_pcPen) {
  // Without a present pen, width 1 and a solid line are taken. A pen from wxThePenList is shared
  // and owned by the list: it must not be deleted, and a new colour means looking up another pen,
  // as changing this one would recolour everything that uses it.
  int l_nWidth = p_pcPen ? p_pcPen->GetWidth() : 1;
  wxPenStyle l_eStyle = p_pcPen ? p_pcPen->GetStyle() : wxPENSTYLE_SOLID;
  return wxThePenList->FindOrCreatePen(p_cColour, l_nWidth, l_eStyle);
}
}  // namespace

KR_GR_ExtendedDrawnShape::KR_GR_ExtendedDrawnShape(KR_DS_Node* p_pcNode, KR_EXTENDED_TYPE p_eType,
                                                   int p_nThickness)
    : KR_GR_DrawnShape(p_pcNode), m_eType(p_eType) {
  // Zero or less becomes 1. The base constructor has already drawn the placeholder, so nothing set
  // here shows before the next Draw.
  SetThickness(p_nThickness < 1 ? 1 : p_nThickness);
  // Gives SetCanvasModPenStyle something to keep: for a type it does not know it leaves this pen
  // in place.
  m_pcDrawingPen = wxThePenList->FindOrCreatePen(wxColour(0, 0, 0, 255), 1, wxPENSTYLE_SOLID);
}

bool KR_GR_ExtendedDrawnShape::SetType(KR_EXTENDED_TYPE p_eType) {
  m_eType = p_eType;
  return true;
}

// A number outside the range is refused with 0 and the type stays as it was, while SetType takes
// its enum value as it is. Either change shows only at the next Draw.
long KR_GR_ExtendedDrawnShape::SetDesignType(long p_nType) {
  if (p_nType < KR_EXTENDED_TYPE_SOLID || p_nType > KR_EXTENDED_TYPE_DASHED) return 0;
  m_eType = KR_EXTENDED_TYPE(p_nType);
  return 1;
}

// Chooses the pen for the outline, not the graphic's own pen. A double line takes a solid pen, as
// its second line comes from a second outline. An unknown type keeps the pen chosen before and
// still returns true.
bool KR_GR_ExtendedDrawnShape::SetCanvasModPenStyle(const wxColour& p_cColour, int p_nWidth,
                                                    int p_nType) {
  wxPenStyle l_eStyle;
  switch (p_nType) {
    case KR_EXTENDED_TYPE_SOLID:
    case KR_EXTENDED_TYPE_DOUBLE:
      l_eStyle = wxPENSTYLE_SOLID;
      break;
    case KR_EXTENDED_TYPE_DOTTED:
      l_eStyle = wxPENSTYLE_DOT;
      break;
    case KR_EXTENDED_TYPE_DOT_DASHED:
      l_eStyle = wxPENSTYLE_DOT_DASH;
      break;
    case KR_EXTENDED_TYPE_DASHED:
      l_eStyle = wxPENSTYLE_SHORT_DASH;
      break;
    default:
      return true;
  }
  m_pcDrawingPen = wxThePenList->FindOrCreatePen(p_cColour, p_nWidth, l_eStyle);
  return true;
}

void KR_GR_ExtendedDrawnShape::TakeColour(const wxColour& p_cColour) {
  SetPen(ColouredPen(p_cColour, GetPen()));
}

void KR_GR_ExtendedDrawnShape::Configure(double p_nWidth, double p_nHeight,
                                         const wxColour& p_cColour) {
  SetWidth(p_nWidth);
  SetHeight(p_nHeight);
  TakeColour(p_cColour);
}

// DrawPolygon takes a pointer to points that are not const, so the constant list is copied. The
// shape is not checked here: StartFigure has done that earlier in Draw.
void KR_GR_ExtendedDrawnShape::Polygon(const std::vector<wxPoint>& p_vCorners) {
  std::vector<wxPoint> l_vCorners = p_vCorners;
  m_pcPrimitive->DrawPolygon(int(l_vCorners.size()), l_vCorners.data(), 0);
}

// True only for a Boolean attribute whose value string is "1". A missing node or attribute, or an
// attribute of another type that happens to read "1", counts as not set.
bool KR_GR_ExtendedDrawnShape::NodeFlag(const wxString& p_sName) {
  KR_DS_Node* l_pcNode = NodeOf(GetParent());
  KR_DS_Attribute* l_pcAttr = l_pcNode ? l_pcNode->GetAttribute(p_sName) : nullptr;
  return l_pcAttr && l_pcAttr->GetAttributeType() == KR_ATTRIBUTE_BOOL &&
         l_pcAttr->GetValueString() == wxT("1");
}

bool KR_GR_ExtendedDrawnShape::Draw() {
  if (!StartFigure()) return false;
  m_pcPrimitive->SetDrawnBrush(GetBrush(), true);
  const int l_nDesign = m_eType >= 1 && m_eType <= 4 ? m_eType : 0;
  SetCanvasModPenStyle(GetPenColour(), GetThickness(), l_nDesign);
  // The pen is recorded in the picture and applies to what is drawn after it, so it must precede
  // the outlines. The call above must come first, as it replaces m_pcDrawingPen.
  m_pcPrimitive->SetDrawnPen(m_pcDrawingPen, false);
  DrawOutline(false);
  // The inner figure has to come second: drawn first, it would be covered by the outer one
  // wherever the brush fills.
  if (m_eType == KR_EXTENDED_TYPE_DOUBLE) DrawOutline(true);
  m_pcPrimitive->CalculateSize();
  return true;
}

// --- kinds ---------------------------------------------------------------------------------

namespace {
// Clone of a kind: null for data that is no node, else the new graphic with the receiver's
// base state, held while that is set so that memory running out there frees it.
template <class T, class MAKE>
KR_Graphic* CloneKind(T* p_pcReceiver, KR_Data* p_pcParent, MAKE p_fMake) {
  KR_DS_Node* l_pcNode = NodeOf(p_pcParent);
  if (!l_pcNode) return nullptr;
  std::unique_ptr<T> l_pcClone(p_fMake(l_pcNode));
  p_pcReceiver->CloneBase(l_pcClone.get());
  return l_pcClone.release();
}
}  // namespace

KR_GR_ExtendedAction::KR_GR_ExtendedAction(KR_DS_Node* p_pcNode, double p_nWidth,
                                           double p_nHeight, KR_EXTENDED_TYPE p_eType,
                                           unsigned p_nThickness, const wxColour& p_cColour)
    : KR_GR_ExtendedDrawnShape(p_pcNode, p_eType, int(p_nThickness)) {
  Configure(p_nWidth, p_nHeight, p_cColour);
}

void KR_GR_ExtendedAction::DrawOutline(bool p_bInner) {
  // The corner radius m is half the shorter side, so the short ends are half circles. For 80 by
  // 40, a is 40 and b and m are 20; the inner outline is 40 by 20 with radius 10.
  const int a = Round(GetWidth() / 2), b = Round(GetHeight() / 2), m = std::min(a, b);
  if (!p_bInner)
    m_pcPrimitive->DrawRoundedRectangle(wxRect(-a, -b, 2 * a, 2 * b), m);
  else
    m_pcPrimitive->DrawRoundedRectangle(wxRect(-Round(a / 2.0), -Round(b / 2.0), a, b),
                                        Round(m / 2.0));
}

KR_Graphic* KR_GR_ExtendedAction::Clone(KR_Data* p_pcParent) {
  return CloneKind(this, p_pcParent, [this](KR_DS_Node* p_pcNode) {
    return new KR_GR_ExtendedAction(p_pcNode, GetWidth(), GetHeight(), GetType(),
                                    unsigned(GetThickness()), GetPenColour());
  });
}

KR_GR_ExtendedState::KR_GR_ExtendedState(KR_DS_Node* p_pcNode, double p_nWidth, double p_nHeight,
                                         KR_EXTENDED_TYPE p_eType, unsigned p_nThickness,
                                         const wxColour& p_cColour)
    : KR_GR_ExtendedDrawnShape(p_pcNode, p_eType, int(p_nThickness)) {
  Configure(p_nWidth, p_nHeight, p_cColour);
}

void KR_GR_ExtendedState::DrawOutline(bool p_bInner) {
  // The radius is about a quarter of the shorter side, and the inner outline has three quarters of
  // the size with the same radius. For 80 by 40 the radius is 10 and the inner box is 60 by 30
  // from (-30, -15).
  const int a = Round(GetWidth() / 2), b = Round(GetHeight() / 2), r = std::min(a, b) / 2;
  if (!p_bInner)
    m_pcPrimitive->DrawRoundedRectangle(wxRect(-a, -b, 2 * a, 2 * b), r);
  else
    m_pcPrimitive->DrawRoundedRectangle(
        wxRect(-Round(0.75 * a), -Round(0.75 * b), Round(1.5 * a), Round(1.5 * b)), r);
}

KR_Graphic* KR_GR_ExtendedState::Clone(KR_Data* p_pcParent) {
  return CloneKind(this, p_pcParent, [this](KR_DS_Node* p_pcNode) {
    return new KR_GR_ExtendedState(p_pcNode, GetWidth(), GetHeight(), GetType(),
                                   unsigned(GetThickness()), GetPenColour());
  });
}

KR_GR_ExtendedCircle::KR_GR_ExtendedCircle(KR_DS_Node* p_pcNode, double p_nDiameter,
                                           KR_EXTENDED_TYPE p_eType, unsigned p_nThickness,
                                           const wxColour& p_cColour)
    : KR_GR_ExtendedDrawnShape(p_pcNode, p_eType, int(p_nThickness)) {
  // The bounds are square, as the circle drawn.
  Configure(p_nDiameter, p_nDiameter, p_cColour);
}

void KR_GR_ExtendedCircle::DrawOutline(bool p_bInner) {
  const double l_nWidth = GetWidth();
  const int r = Round(l_nWidth / 2);
  if (p_bInner) {
    m_pcPrimitive->DrawEllipse(wxRect(-Round(r / 2.0), -Round(r / 2.0), r, r));
    return;
  }
  // The two cases differ for an odd diameter, where r is rounded up: 25 gives r = 13, so a double
  // line has an outer circle 25 wide and the other types one 26 wide.
  if (GetType() == KR_EXTENDED_TYPE_DOUBLE)
    m_pcPrimitive->DrawEllipse(wxRect(-r, -r, Round(l_nWidth), Round(l_nWidth)));
  else
    m_pcPrimitive->DrawEllipse(wxRect(-r, -r, 2 * r, 2 * r));
  if (NodeFlag(wxT("Fixed"))) {
    // The ends of both lines lie on the circle, since the squares of sine and cosine add up to 1.
    // For r = 20 the lines run from x = -16 to 16, at y = 12 and y = -12.
    const int x = Round(r * std::sin(0.3 * M_PI)), y = Round(r * std::cos(0.3 * M_PI));
    m_pcPrimitive->SetDrawnPen(m_pcPrimitive->GetPen(), false);
    m_pcPrimitive->DrawLine(wxPoint(-x, y), wxPoint(x, y));
    m_pcPrimitive->DrawLine(wxPoint(-x, -y), wxPoint(x, -y));
  }
}

KR_Graphic* KR_GR_ExtendedCircle::Clone(KR_Data* p_pcParent) {
  return CloneKind(this, p_pcParent, [this](KR_DS_Node* p_pcNode) {
    return new KR_GR_ExtendedCircle(p_pcNode, GetWidth(), GetType(), unsigned(GetThickness()),
                                    GetPenColour());
  });
}

KR_GR_ExtendedEllipse::KR_GR_ExtendedEllipse(KR_DS_Node* p_pcNode, int p_nWidth, int p_nHeight,
                                             bool p_bProportional, KR_EXTENDED_TYPE p_eType,
                                             unsigned p_nThickness, const wxColour& p_cColour)
    : KR_GR_ExtendedDrawnShape(p_pcNode, p_eType, int(p_nThickness)),
      m_bProportional(p_bProportional) {
  Configure(p_nWidth, p_nHeight, p_cColour);
}

void KR_GR_ExtendedEllipse::DrawOutline(bool p_bInner) {
  const int a = Round(GetWidth() / 2);
  // A proportional ellipse ignores the stored height and is half as high as it is wide: width 80
  // gives a = 40 and b = 20 whatever the height.
  const int b = m_bProportional ? Round(GetWidth() / 4) : Round(GetHeight() / 2);
  if (!p_bInner)
    m_pcPrimitive->DrawEllipse(wxRect(-a, -b, 2 * a, 2 * b));
  else
    m_pcPrimitive->DrawEllipse(wxRect(-Round(a / 2.0), -Round(b / 2.0), a, b));
}

KR_Graphic* KR_GR_ExtendedEllipse::Clone(KR_Data* p_pcParent) {
  return CloneKind(this, p_pcParent, [this](KR_DS_Node* p_pcNode) {
    return new KR_GR_ExtendedEllipse(p_pcNode, int(GetWidth()), int(GetHeight()), m_bProportional,
                                     GetType(), unsigned(GetThickness()), GetPenColour());
  });
}

KR_GR_ExtendedRectangle::KR_GR_ExtendedRectangle(KR_DS_Node* p_pcNode, double p_nWidth,
                                                 double p_nHeight, bool p_bProportional,
                                                 KR_EXTENDED_TYPE p_eType, unsigned p_nThickness,
                                                 const wxColour& p_cColour)
    : KR_GR_ExtendedDrawnShape(p_pcNode, p_eType, int(p_nThickness)),
      m_bProportional(p_bProportional) {
  Configure(p_nWidth, p_nHeight, p_cColour);
}

void KR_GR_ExtendedRectangle::DrawOutline(bool p_bInner) {
  const int a = Round(GetWidth() / 2);
  // Proportional here means square: the width gives both sides and the stored height is ignored.
  // For 60 by 20 the rectangle is 60 by 60 and its inner outline 30 by 30.
  const int b = m_bProportional ? a : Round(GetHeight() / 2);
  if (!p_bInner)
    m_pcPrimitive->DrawRectangle(wxRect(-a, -b, 2 * a, 2 * b));
  else
    m_pcPrimitive->DrawRectangle(wxRect(-Round(a / 2.0), -Round(b / 2.0), a, b));
}

KR_Graphic* KR_GR_ExtendedRectangle::Clone(KR_Data* p_pcParent) {
  return CloneKind(this, p_pcParent, [this](KR_DS_Node* p_pcNode) {
    return new KR_GR_ExtendedRectangle(p_pcNode, GetWidth(), GetHeight(), m_bProportional,
                                       GetType(), unsigned(GetThickness()), GetPenColour());
  });
}

KR_GR_ExtendedParallelogram::KR_GR_ExtendedParallelogram(KR_DS_Node* p_pcNode, int p_nWidth,
                                                         int p_nHeight, KR_EXTENDED_TYPE p_eType,
                                                         unsigned p_nThickness,
                                                         const wxColour& p_cColour)
    : KR_GR_ExtendedDrawnShape(p_pcNode, p_eType, int(p_nThickness)) {
  Configure(p_nWidth, p_nHeight, p_cColour);
}

void KR_GR_ExtendedParallelogram::DrawOutline(bool p_bInner) {
  // The figure leans to the right. For 80 by 40, s is 25: the top edge runs from x = -25 to 40 and
  // the bottom edge from -40 to 25.
  const int a = Round(GetWidth() / 2), b = Round(GetHeight() / 2), s = Round(a / 1.6);
  if (!p_bInner)
    Polygon({{-s, -b}, {-a, b}, {s, b}, {a, -b}});
  else
    Polygon({{-Round(a / 3.2), -Round(b / 2.0)},
             {-Round(a / 2.0), Round(b / 2.0)},
             {Round(a / 3.2), int(b / 2.0)},
             {Round(a / 2.0), -int(b / 2.0)}});
}

KR_Graphic* KR_GR_ExtendedParallelogram::Clone(KR_Data* p_pcParent) {
  return CloneKind(this, p_pcParent, [this](KR_DS_Node* p_pcNode) {
    return new KR_GR_ExtendedParallelogram(p_pcNode, int(GetWidth()), int(GetHeight()), GetType(),
                                           unsigned(GetThickness()), GetPenColour());
  });
}

KR_GR_ExtendedRhombus::KR_GR_ExtendedRhombus(KR_DS_Node* p_pcNode, int p_nWidth, int p_nHeight,
                                             KR_EXTENDED_TYPE p_eType, unsigned p_nThickness,
                                             const wxColour& p_cColour)
    : KR_GR_ExtendedDrawnShape(p_pcNode, p_eType, int(p_nThickness)) {
  Configure(p_nWidth, p_nHeight, p_cColour);
}

void KR_GR_ExtendedRhombus::DrawOutline(bool p_bInner) {
  const int a = Round(GetWidth() / 2), b = Round(GetHeight() / 2);
  // For 60 by 60 both offsets are 1, and the outer corners are (-30, -1), (1, 30), (30, -1) and
  // (1, -30). The inner outline keeps the offsets and takes 0.75 of the half sides. A half side
  // below 15 has its offset rounded to 0.
  const int l_nUp = Round(b / 30.0), l_nRight = Round(a / 30.0);
  if (!p_bInner)
    Polygon({{-a, -l_nUp}, {l_nRight, b}, {a, -l_nUp}, {l_nRight, -b}});
  else
    Polygon({{-Round(0.75 * a), -l_nUp},
             {l_nRight, Round(0.75 * b)},
             {Round(0.75 * a), -l_nUp},
             {l_nRight, -Round(0.75 * b)}});
}

KR_Graphic* KR_GR_ExtendedRhombus::Clone(KR_Data* p_pcParent) {
  return CloneKind(this, p_pcParent, [this](KR_DS_Node* p_pcNode) {
    return new KR_GR_ExtendedRhombus(p_pcNode, int(GetWidth()), int(GetHeight()), GetType(),
                                     unsigned(GetThickness()), GetPenColour());
  });
}

KR_GR_ExtendedPaPLoop::KR_GR_ExtendedPaPLoop(KR_DS_Node* p_pcNode, int p_nWidth, int p_nHeight,
                                             KR_EXTENDED_TYPE p_eType, unsigned p_nThickness,
                                             const wxColour& p_cColour)
    : KR_GR_ExtendedDrawnShape(p_pcNode, p_eType, int(p_nThickness)) {
  Configure(p_nWidth, p_nHeight, p_cColour);
}

void KR_GR_ExtendedPaPLoop::DrawOutline(bool p_bInner) {
  const int a = Round(GetWidth() / 2), b = Round(GetHeight() / 2);
  // A box with its two upper corners cut off. For 80 by 40 the outer points are (40, 20), (40,
  // -5), (20, -20) and their mirror images on the left.
  std::vector<wxPoint> l_vCorners;
  if (!p_bInner)
    l_vCorners = {{a, b}, {a, -(b / 4)}, {a / 2, -b}, {-(a / 2), -b}, {-a, -(b / 4)}, {-a, b}};
  else
    l_vCorners = {{Round(0.75 * a), Round(0.75 * b)},   {Round(0.75 * a), -Round(0.25 * b)},
                  {Round(a / 2.0), -Round(0.75 * b)},   {-Round(a / 2.0), -Round(0.75 * b)},
                  {-Round(0.75 * a), -Round(0.25 * b)}, {-Round(0.75 * a), Round(0.75 * b)}};
  // A rotated loop is turned upside down.
  if (NodeFlag(wxT("Rotate")))
    for (wxPoint& l_cCorner : l_vCorners) l_cCorner = wxPoint(-l_cCorner.x, -l_cCorner.y);
  Polygon(l_vCorners);
}

KR_Graphic* KR_GR_ExtendedPaPLoop::Clone(KR_Data* p_pcParent) {
  return CloneKind(this, p_pcParent, [this](KR_DS_Node* p_pcNode) {
    return new KR_GR_ExtendedPaPLoop(p_pcNode, int(GetWidth()), int(GetHeight()), GetType(),
                                     unsigned(GetThickness()), GetPenColour());
  });
}

KR_GR_ExtendedParameterCondition::KR_GR_ExtendedParameterCondition(
    KR_DS_Node* p_pcNode, int p_nWidth, KR_EXTENDED_TYPE p_eType, unsigned p_nThickness,
    const wxColour& p_cColour)
    : KR_GR_ExtendedDrawnShape(p_pcNode, p_eType, int(p_nThickness)) {
  // Only the width is set, as Draw derives the height of the ellipse from it.
  SetWidth(p_nWidth);
  TakeColour(p_cColour);
}

// Nothing to do: this kind's own Draw never calls it and draws the ellipse itself.
void KR_GR_ExtendedParameterCondition::DrawOutline(bool) {}

bool KR_GR_ExtendedParameterCondition::Draw() {
  if (!StartFigure()) return false;
  // For a width of 40, a is 20 and b is 10: an ellipse of 40 by 20 and a font of size 10. When the
  // width is so small that b is 0, the font still gets size 1.
  const int a = Round(GetWidth() / 2), b = Round(GetWidth() / 4);
  m_pcPrimitive->SetDrawnBrush(GetBrush(), true);
  SetCanvasModPenStyle(wxColour(128, 128, 128, 255), 3, 0);
  m_pcPrimitive->SetPen(GetDrawingPen());
  m_pcPrimitive->DrawEllipse(wxRect(-a, -b, 2 * a, 2 * b));
  wxFont* l_pcFont = KR_GR_Font(b > 0 ? b : 1, false);
  m_pcPrimitive->SetFont(l_pcFont, 0);
  m_pcPrimitive->AddText(wxEmptyString);
  m_pcPrimitive->CalculateSize();
  return true;
}

bool KR_GR_ExtendedParameterCondition::Merge(KR_Graphic* p_pcOther) {
  return MergeWithLogical(p_pcOther, wxT("No merging possible for undependent cond-parameters."));
}

KR_Graphic* KR_GR_ExtendedParameterCondition::Clone(KR_Data* p_pcParent) {
  return CloneKind(this, p_pcParent, [](KR_DS_Node* p_pcNode) {
    return new KR_GR_ExtendedParameterCondition(p_pcNode, 40, KR_EXTENDED_TYPE_SOLID, 1,
                                                *wxBLACK);
  });
}
