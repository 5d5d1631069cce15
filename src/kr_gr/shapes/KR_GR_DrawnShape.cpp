/*
 * Draws node graphics as pictures recorded in a drawn shape, with one Draw for each kind. Update
 * runs the virtual Draw and then the node's own update, so a changed size, pen, brush or attribute
 * shows at the next update. A Draw clears the picture, then sets brush and pen before the figure
 * they apply to. Coordinates are relative to the shape's centre, with y growing downwards. Clone
 * builds the same kind for another node and then copies the base state.
 */
#include "kr_gr/shapes/KR_GR_DrawnShape.h"

#include <memory>
#include <wx/brush.h>
#include <wx/pen.h>

#include <cmath>

#include "kr_core/KR_Core.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_gr/KR_GR_ShapeTools.h"
#include "kr_gr/KR_GR_Tools.h"
#include "kr_gr/handlers/KR_GRM_ShapeHandler.h"
#include "kr_gr/primitives/KR_GR_BaseDrawn.h"

namespace {
// The nearest integer, halves away from zero.
int Round(double p_nValue) { return int(std::lround(p_nValue)); }

bool IsNodeData(KR_Data* p_pcData) {
  return p_pcData && p_pcData->GetElementType() == KR_ELEMENT_NODE;
}
}  // namespace

KR_GR_DrawnShape::KR_GR_DrawnShape(KR_DS_Node* p_pcNode) : KR_GR_Node(p_pcNode) {
  m_pcPrimitive = KR_GR_NewDrawnShape(this);
  // The placeholder until the kind's own figure comes with the first update. Memory running
  // out while it is drawn ends the constructor before the destructor could free the shape: it
  // is freed here.
  try {
    // The class is named because virtual dispatch does not reach a derived kind from this
    // constructor: the kind's part does not exist yet, and its size is set only after this
    // returns.
    KR_GR_DrawnShape::Draw();
  } catch (...) {
    KR_GR_DestroyShape(m_pcPrimitive);
    throw;
  }
}

KR_GR_DrawnShape::~KR_GR_DrawnShape() {
  KR_GR_DestroyShape(m_pcPrimitive);
  m_pcPrimitive = nullptr;
}

wxShape* KR_GR_DrawnShape::GetPrimitive() { return m_pcPrimitive; }

// Clearing also drops the pens and brushes recorded with the old figure, so a Draw has to set them
// anew after this call. Without it, each update would add another figure on top of the last.
bool KR_GR_DrawnShape::StartFigure() {
  KR_CHECK_POINTER(m_pcPrimitive, return false);
  m_pcPrimitive->GetMetaFile().Clear();
  return true;
}

bool KR_GR_DrawnShape::Draw() {
  if (!StartFigure()) return false;
  KR_GR_DrawPlaceholder(m_pcPrimitive, GetPen(), GetBrush());
  return true;
}

// Calls the node's Merge by class name: this is reached from overriding Merge methods, and an
// unqualified call would come back to them without end. A null graphic or one without a parent is
// refused too.
bool KR_GR_DrawnShape::MergeWithLogical(KR_Graphic* p_pcOther, const wxString& p_sRefusal) {
  if (p_pcOther && p_pcOther->GetParent() && p_pcOther->GetParent()->GetLogical())
    return KR_GR_Node::Merge(p_pcOther);
  KR_MESSAGEBOX(p_sRefusal, wxT("Default caption"));
  return false;
}

bool KR_GR_DrawnShape::Update(bool p_bFlag) {
  if (!Draw()) return false;
  return KR_GR_Node::Update(p_bFlag);
}

// --- actor ---------------------------------------------------------------------------------

KR_GR_Actor::KR_GR_Actor(KR_DS_Node* p_pcNode) : KR_GR_DrawnShape(p_pcNode) {
  SetWidth(30);
  SetHeight(30);
}

bool KR_GR_Actor::Draw() {
  const int a = Round(GetWidth() / 2), b = Round(GetHeight() / 2);
  if (!StartFigure()) return false;
  m_pcPrimitive->SetDrawnBrush(GetBrush(), true);
  m_pcPrimitive->SetDrawnPen(GetPen(), false);
  // For 30 by 30, a and b are 15: the neck N is at (0, -10), the hip P at (0, 5), the sides of the
  // head L and R at (-5, -12) and (5, -12), its top T at (0, -15). The legs end at y = 15, the
  // arms at y = 0.
  const wxPoint N(0, -Round(0.65 * b)), P(0, Round(0.35 * b));
  const wxPoint L(-Round(0.35 * a), -Round(0.8 * b)), R(Round(0.35 * a), -Round(0.8 * b));
  const wxPoint T(0, -b);
  const wxPoint l_acLines[][2] = {{N, P}, {P, wxPoint(-a, b)}, {P, wxPoint(a, b)},
                                  {N, wxPoint(a, 0)}, {N, wxPoint(-a, 0)}, {N, R},
                                  {N, L}, {R, T}, {L, T}};
  for (const auto& l_acLine : l_acLines) m_pcPrimitive->DrawLine(l_acLine[0], l_acLine[1]);
  m_pcPrimitive->CalculateSize();
  return true;
}

KR_Graphic* KR_GR_Actor::Clone(KR_Data* p_pcParent) {
  if (!IsNodeData(p_pcParent)) return nullptr;
  std::unique_ptr<KR_GR_Actor> l_pcClone(new KR_GR_Actor(static_cast<KR_DS_Node*>(p_pcParent)));
  CloneBase(l_pcClone.get());
  return l_pcClone.release();
}

// --- condition -----------------------------------------------------------------------------

KR_GR_Condition::KR_GR_Condition(KR_DS_Node* p_pcNode, double p_nWidth, double p_nHeight)
    : KR_GR_DrawnShape(p_pcNode) {
  SetWidth(p_nWidth);
  SetHeight(p_nHeight);
}

bool KR_GR_Condition::Draw() {
  const int a = int(GetWidth() / 2), b = int(GetHeight() / 2);
  if (!StartFigure()) return false;
  m_pcPrimitive->SetDrawnBrush(GetBrush(), true);
  m_pcPrimitive->SetDrawnPen(GetPen(), false);
  // For 60 by 48, a is 30 and b is 24, and the corners are (1, -48), (60, -24), (60, 20), (1, 48),
  // (-60, 20) and (-60, -24), a figure of 120 by 96.
  wxPoint l_acCorners[] = {{int(a / 30.0), -2 * b}, {2 * a, -b}, {2 * a, int(b / 1.2)},
                           {int(a / 30.0), 2 * b},  {-2 * a, int(b / 1.2)}, {-2 * a, -b}};
  m_pcPrimitive->DrawPolygon(6, l_acCorners, 0);
  // SetSize scales the picture by the ratio of the new size to the present one, so the doubled
  // figure must be measured first.
  m_pcPrimitive->CalculateSize();
  // Drawn at twice the size, scaled down to the node's.
  m_pcPrimitive->SetSize(2 * a, 2 * b, true);
  return true;
}

KR_Graphic* KR_GR_Condition::Clone(KR_Data* p_pcParent) {
  if (!IsNodeData(p_pcParent)) return nullptr;
  std::unique_ptr<KR_GR_Condition> l_pcClone(
      new KR_GR_Condition(static_cast<KR_DS_Node*>(p_pcParent), GetWidth(), GetHeight()));
  CloneBase(l_pcClone.get());
  return l_pcClone.release();
}

// --- music transition ----------------------------------------------------------------------

KR_GR_MusicTransition::KR_GR_MusicTransition(KR_DS_Node* p_pcNode) : KR_GR_DrawnShape(p_pcNode) {
  SetWidth(20);
  SetHeight(20);
}

bool KR_GR_MusicTransition::Draw() {
  const int a = int(GetWidth() / 2), b = int(GetHeight() / 2);
  if (!StartFigure()) return false;
  m_pcPrimitive->SetDrawnBrush(GetBrush(), false);
  m_pcPrimitive->SetDrawnPen(wxBLACK_PEN, false);
  m_pcPrimitive->DrawRectangle(wxRect(-a, -b, 2 * a, 2 * b));
  // A missing attribute, one of another type and an empty cell all leave the plain box. The cell
  // is read at each Draw, so a changed sound shows after the next update.
  KR_DS_ColListAttribute* l_pcSound = nullptr;
  if (IsNodeData(GetParent()))
    l_pcSound = dynamic_cast<KR_DS_ColListAttribute*>(GetParent()->GetAttribute(wxT("Sound")));
  if (l_pcSound && !l_pcSound->GetCell(l_pcSound->GetActiveList(), wxT("Sound")).IsEmpty()) {
    // The note, for 20 by 20: a stem from (4, -7) to (4, 6) and a head between (-4, 2) and (4, 7).
    m_pcPrimitive->DrawLine(wxPoint(int(0.4 * a), -int(0.7 * b)),
                            wxPoint(int(0.4 * a), int(0.6 * b)));
    m_pcPrimitive->SetDrawnBrush(GetBrush(), true);
    m_pcPrimitive->DrawEllipse(
        wxRect(wxPoint(-int(0.4 * a), int(0.25 * b)), wxPoint(int(0.4 * a), int(0.75 * b))));
  }
  m_pcPrimitive->CalculateSize();
  return true;
}

KR_Graphic* KR_GR_MusicTransition::Clone(KR_Data* p_pcParent) {
  if (!IsNodeData(p_pcParent)) return nullptr;
  std::unique_ptr<KR_GR_MusicTransition> l_pcClone(
      new KR_GR_MusicTransition(static_cast<KR_DS_Node*>(p_pcParent)));
  CloneBase(l_pcClone.get());
  return l_pcClone.release();
}

// --- rhombus -------------------------------------------------------------------------------

KR_GR_Rhombus::KR_GR_Rhombus(KR_DS_Node* p_pcNode, double p_nWidth, double p_nHeight)
    : KR_GR_DrawnShape(p_pcNode) {
  SetWidth(p_nWidth);
  SetHeight(p_nHeight);
}

bool KR_GR_Rhombus::Draw() {
  const int a = Round(GetWidth() / 2), b = Round(GetHeight() / 2);
  if (!StartFigure()) return false;
  m_pcPrimitive->SetDrawnBrush(GetBrush(), true);
  m_pcPrimitive->SetDrawnPen(GetPen(), false);
  // The corners are off the middle lines by a thirtieth of the half sides: for 60 by 60 they are
  // (-30, -1), (1, 30), (30, -1) and (1, -30).
  wxPoint l_acCorners[] = {{-a, -Round(b / 30.0)}, {Round(a / 30.0), b},
                           {a, -Round(b / 30.0)}, {Round(a / 30.0), -b}};
  m_pcPrimitive->DrawPolygon(4, l_acCorners, 0);
  return true;
}

bool KR_GR_Rhombus::Merge(KR_Graphic* p_pcOther) {
  return MergeWithLogical(p_pcOther, wxT("No merging possible for undependent undeveloped events."));
}

KR_Graphic* KR_GR_Rhombus::Clone(KR_Data* p_pcParent) {
  if (!IsNodeData(p_pcParent)) return nullptr;
  std::unique_ptr<KR_GR_Rhombus> l_pcClone(
      new KR_GR_Rhombus(static_cast<KR_DS_Node*>(p_pcParent), GetWidth(), GetHeight()));
  CloneBase(l_pcClone.get());
  return l_pcClone.release();
}

// --- named and gate rectangles ---------------------------------------------------------------

KR_GR_NamedRectangle::KR_GR_NamedRectangle(KR_DS_Node* p_pcNode, const wxString& p_sName,
                                           double p_nWidth, double p_nHeight)
    : KR_GR_DrawnShape(p_pcNode) {
  SetWidth(p_nWidth);
  SetHeight(p_nHeight);
  m_sName = p_sName;
}

// The value is stored in the name, so GetName, later clones and the gate's test for "1" see the
// text drawn last, not the one given to the constructor.
bool KR_GR_NamedRectangle::Draw() {
  if (GetParent())
    if (KR_DS_Attribute* l_pcValue = GetParent()->GetAttribute(wxT("Value")))
      m_sName = l_pcValue->GetValueString();
  const int a = int(GetWidth() / 2), h = int(GetHeight());
  if (!StartFigure()) return false;
  m_pcPrimitive->SetDrawnPen(m_pcPrimitive->GetPen(), false);
  m_pcPrimitive->SetDrawnBrush(GetBrush(), true);
  m_pcPrimitive->DrawRectangle(wxRect(-a, -h, 2 * a, 2 * h));
  // The font shrinks as the text grows. For 40 by 30 the side is 20: one character gives 20 /
  // 1.35, so size 14, and three give 20 / 2.05, so size 9. From 55 characters on the quotient is
  // below 1, and size 1 is used.
  const int l_nSide = a < h ? a : int(h / 2.0);
  const int l_nSize = int(l_nSide / (m_sName.length() * 0.35 + 1.0));
  wxFont* l_pcFont = KR_GR_Font(l_nSize > 0 ? l_nSize : 1, false);
  m_pcPrimitive->SetFont(l_pcFont, 0);
  m_pcPrimitive->AddText(m_sName);
  m_pcPrimitive->CalculateSize();
  m_pcPrimitive->SetSize(2 * a, h, true);
  return true;
}

KR_Graphic* KR_GR_NamedRectangle::Clone(KR_Data* p_pcParent) {
  if (!IsNodeData(p_pcParent)) return nullptr;
  std::unique_ptr<KR_GR_NamedRectangle> l_pcClone(new KR_GR_NamedRectangle(
      static_cast<KR_DS_Node*>(p_pcParent), m_sName, GetWidth(), GetHeight()));
  CloneBase(l_pcClone.get());
  return l_pcClone.release();
}

// Overridden so that the copy stays a gate: the inherited clone would give a named rectangle
// without the merge rule below.
KR_Graphic* KR_GR_GateRectangle::Clone(KR_Data* p_pcParent) {
  if (!IsNodeData(p_pcParent)) return nullptr;
  std::unique_ptr<KR_GR_GateRectangle> l_pcClone(new KR_GR_GateRectangle(
      static_cast<KR_DS_Node*>(p_pcParent), m_sName, GetWidth(), GetHeight()));
  CloneBase(l_pcClone.get());
  return l_pcClone.release();
}

bool KR_GR_GateRectangle::Merge(KR_Graphic* p_pcOther) {
  if (m_sName == wxT("1")) {
    KR_MESSAGEBOX(wxT("Merging of NEG-Gatter not possible"), wxT("Default caption"));
    return false;
  }
  return KR_GR_Node::Merge(p_pcOther);
}
