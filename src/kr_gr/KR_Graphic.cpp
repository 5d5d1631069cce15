/*
 * Holds what graphics have in common: position, colours, selection, the tree of parent and child
 * graphics, and the link to the data element. The shape from GetPrimitive stores position and
 * selection, so most geometry calls fail or answer zero without one. Moves between nets go through
 * the element, which is handed this graphic; OnFlatten and OnCoarse then do the graphic's own
 * part. Deletion only queues the graphic in the core, and a queued parent no longer holds its
 * children. Copying fills two maps, from which the tree is rebuilt among the clones.
 */
#include "kr_gr/KR_Graphic.h"

#include <wx/brush.h>
#include <wx/pen.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "kr_core/KR_Core.h"
#include "kr_core/kr_utilities.h"
#include "kr_gr/KR_GR_Canvas.h"
#include "ogl/ogl.h"

// A graphic that is its own parent is a root; each new graphic starts as one. Edges get a black
// default brush, other types a white one. Brush and pen come from the toolkit's lists and are not
// freed here.
KR_Graphic::KR_Graphic(KR_GRAPHIC_TYPE p_eType)
    : m_eGraphicType(p_eType),
      m_pcDefaultBrush(wxTheBrushList->FindOrCreateBrush(
          p_eType == KR_GRAPHIC_EDGE ? *wxBLACK : *wxWHITE, wxBRUSHSTYLE_SOLID)),
      m_pcDefaultPen(wxThePenList->FindOrCreatePen(*wxBLACK, 1, wxPENSTYLE_SOLID)),
      m_pcGraphicParent(this),
      m_sTextColour(wxT("BLACK")) {}

KR_Graphic::~KR_Graphic() {
  // Children and parent keep pointers to each other; let neither point at a freed graphic.
  if (m_pcGraphicParent && m_pcGraphicParent != this)
    m_pcGraphicParent->m_lGraphicChildren.remove(this);
  // An orphaned child becomes a root of its own; a child that already points to another parent is
  // left alone.
  for (KR_Graphic* l_pcChild : m_lGraphicChildren)
    if (l_pcChild->m_pcGraphicParent == this) l_pcChild->m_pcGraphicParent = l_pcChild;
  m_lGraphicChildren.clear();
}

// The children go first, and this graphic takes the number only when all of them did. Children
// already renumbered are not set back after a failure. A queued graphic keeps its number and
// reports success.
bool KR_Graphic::SetNetnumber(unsigned p_nNew, unsigned p_nOld) {
  if (GetDelete()) return true;
  bool l_bOk = true;
  for (KR_Graphic* l_pcChild : m_lGraphicChildren)
    if (!l_pcChild->SetNetnumber(p_nNew, p_nOld)) l_bOk = false;
  if (!l_bOk) return false;
  return KR_NetElement::SetNetnumber(p_nNew, p_nOld);
}

// The mask loosens the comparison. With 0 both type and state must match, with 4 only the type is
// compared, with 2 only the state, and with 255 neither. The elements are compared in each case,
// so a graphic without one equals nothing.
bool KR_Graphic::Equals(KR_Graphic* p_pcOther, int p_nMask) {
  if (!p_pcOther || !m_pcDataParent) return false;
  if ((p_nMask & ~4) == 0 && GetGraphicType() != p_pcOther->GetGraphicType()) return false;
  if ((p_nMask & ~2) == 0 && GetGraphicState() != p_pcOther->GetGraphicState()) return false;
  return m_pcDataParent->Equals(p_pcOther->GetParent());
}

namespace {
// The log line of a label kept off the negative side. It is written for every label of an
// element made off the canvas, so it is put together without the toolkit's formatter: memory
// running out inside that ends the program instead of throwing.
wxString NegativePosition(const wxString& p_sAxis, double p_nAt, double p_nOffset, double p_nNew) {
  return wxT("refused to assign a negative ") + p_sAxis + wxT(" position (") +
         wxString(std::to_wstring(p_nAt)) + wxT(") to an attribute with offset (") +
         wxString(std::to_wstring(p_nOffset)) + wxT("), set ") + p_sAxis + wxT(" to ") +
         wxString(std::to_wstring(p_nNew));
}
}  // namespace

// The child sits at the attribute position plus its offset, but not at a negative coordinate. With
// a position of 3 and an offset of -10, x would be -7 and becomes 3 + 5 = 8 instead. The child is
// placed and hung into the tree before the canvas is looked up, so a false answer for want of a
// canvas leaves both done.
bool KR_Graphic::AddChildToCanvas(KR_Graphic* p_pcChild) {
  if (!p_pcChild || !GetPrimitive() || !p_pcChild->GetPrimitive()) return false;
  double l_nX = GetPosAttributesX() + p_pcChild->GetOffsetX();
  if (l_nX < 0) {
    double l_nNew = GetPosAttributesX() + 5;
    KR_LOGDEBUG_(NegativePosition(wxT("x"), l_nX, p_pcChild->GetOffsetX(), l_nNew));
    l_nX = l_nNew;
  }
  double l_nY = GetPosAttributesY() + p_pcChild->GetOffsetY();
  if (l_nY < 0) {
    double l_nNew = GetPosAttributesY() + 5;
    KR_LOGDEBUG_(NegativePosition(wxT("y"), l_nY, p_pcChild->GetOffsetY(), l_nNew));
    l_nY = l_nNew;
  }
  p_pcChild->SetPosXY(l_nX, l_nY);
  if (!AddGraphicChildren(p_pcChild)) return false;
  auto* l_pcCanvas = KR_GR_Canvas::OfShape(GetPrimitive());
  if (!l_pcCanvas) return false;
  if (p_pcChild->GetPrimitive()->GetCanvas()) return true;
  // The second argument has the child's shape inserted after the metadata's own shape in the
  // canvas order.
  if (GetGraphicType() == KR_GRAPHIC_METADATA)
    l_pcCanvas->AddShape(p_pcChild->GetPrimitive(), GetPrimitive());
  else
    l_pcCanvas->AddShape(p_pcChild->GetPrimitive());
  return true;
}

void KR_Graphic::Select(bool p_bSelect, wxDC* p_pcDC) {
  for (KR_Graphic* l_pcChild : m_lGraphicChildren) l_pcChild->Select(p_bSelect, p_pcDC);
  wxShape* l_pcShape = GetPrimitive();
  // The comparison keeps a shape that is already in the wanted state from being selected or
  // deselected twice.
  if (l_pcShape && l_pcShape->Selected() != p_bSelect) l_pcShape->Select(p_bSelect, p_pcDC);
}

// A position beyond the canvas widens it first, to 20 past the new position, rounded. On a canvas
// 500 wide, x = 510.6 gives a width of 531, while the shape keeps the unrounded 510.6.
bool KR_Graphic::SetPosX(double p_nX) {
  wxShape* l_pcShape = GetPrimitive();
  if (!l_pcShape) return false;
  if (auto* l_pcCanvas = KR_GR_Canvas::OfShape(l_pcShape))
    if (p_nX > l_pcCanvas->GetVirtualSize().x) l_pcCanvas->SetVirtualWidth(long(p_nX + 20 + 0.5));
  l_pcShape->SetX(p_nX);
  return true;
}

bool KR_Graphic::SetPosY(double p_nY) {
  wxShape* l_pcShape = GetPrimitive();
  if (!l_pcShape) return false;
  if (auto* l_pcCanvas = KR_GR_Canvas::OfShape(l_pcShape))
    if (p_nY > l_pcCanvas->GetVirtualSize().y) l_pcCanvas->SetVirtualHeight(long(p_nY + 20 + 0.5));
  l_pcShape->SetY(p_nY);
  return true;
}

// The 0 for a missing shape cannot be told from a real position of 0.
double KR_Graphic::GetPosX() {
  wxShape* l_pcShape = GetPrimitive();
  return l_pcShape ? l_pcShape->GetX() : 0.0;
}

double KR_Graphic::GetPosY() {
  wxShape* l_pcShape = GetPrimitive();
  return l_pcShape ? l_pcShape->GetY() : 0.0;
}

bool KR_Graphic::SetPosXY(double p_nX, double p_nY) {
  if (!SetPosX(p_nX)) return false;
  return SetPosY(p_nY);
}

void KR_Graphic::GetPosXY(double* p_pnX, double* p_pnY) {
  if (p_pnX) *p_pnX = GetPosX();
  if (p_pnY) *p_pnY = GetPosY();
}

// The position is the centre of the shape, so half the size goes to each side: centre (100, 50)
// with size 40 by 20 gives x from 80 to 120 and y from 40 to 60. If a pointer or the shape is
// missing, none of the outputs is written, so callers should preset them.
void KR_Graphic::GetBoundingBox(double* p_pnMinX, double* p_pnMinY, double* p_pnMaxX,
                                double* p_pnMaxY) {
  wxShape* l_pcShape = GetPrimitive();
  if (!p_pnMinX || !p_pnMinY || !p_pnMaxX || !p_pnMaxY || !l_pcShape) return;
  double l_nW = 0, l_nH = 0;
  l_pcShape->GetBoundingBoxMin(&l_nW, &l_nH);
  double l_nX = GetPosX(), l_nY = GetPosY();
  *p_pnMinX = l_nX - l_nW / 2;
  *p_pnMaxX = l_nX + l_nW / 2;
  *p_pnMinY = l_nY - l_nH / 2;
  *p_pnMaxY = l_nY + l_nH / 2;
}

wxColour KR_Graphic::GetBrushColour() { return GetBrush()->GetColour(); }

// The brush set for this graphic wins over the default, and white is the last resort, so callers
// need no null check.
const wxBrush* KR_Graphic::GetBrush() {
  if (m_pcBrush) return m_pcBrush;
  if (m_pcDefaultBrush) return m_pcDefaultBrush;
  return wxTheBrushList->FindOrCreateBrush(*wxWHITE, wxBRUSHSTYLE_SOLID);
}

wxColour KR_Graphic::GetPenColour() { return GetPen()->GetColour(); }

const wxPen* KR_Graphic::GetPen() {
  if (m_pcPen) return m_pcPen;
  if (m_pcDefaultPen) return m_pcDefaultPen;
  return wxThePenList->FindOrCreatePen(*wxBLACK, 1, wxPENSTYLE_SOLID);
}

bool KR_Graphic::SetThickness(int p_nThickness) {
  m_nThickness = p_nThickness <= 0 ? 1 : p_nThickness;
  return true;
}

// Only the pointer is stored, and the shape is not repainted here. Null makes GetBrush fall back
// to the default.
void KR_Graphic::SetBrush(const wxBrush* p_pcBrush) {
  m_pcBrush = p_pcBrush;
  m_bBrushSet = true;
}

void KR_Graphic::SetPen(const wxPen* p_pcPen) {
  m_pcPen = p_pcPen;
  m_bPenSet = true;
}

bool KR_Graphic::RemoveFromCanvas() {
  wxShape* l_pcShape = GetPrimitive();
  if (l_pcShape && l_pcShape->GetCanvas()) {
    l_pcShape->GetCanvas()->RemoveShape(l_pcShape);
    // AddChildToCanvas takes a shape with a canvas pointer as already placed, so the pointer must
    // be cleared for the shape to be added again.
    l_pcShape->SetCanvas(nullptr);
  }
  return true;
}

bool KR_Graphic::Flatten(unsigned p_nNet, KR_GraphicList* p_plGraphics) {
  if (!m_pcDataParent) return false;
  return m_pcDataParent->Flatten(p_nNet, p_plGraphics);
}

// Only a graphic in the source net moves. From net 7 to net 3, a graphic in 7 is listed, taken off
// its canvas and numbered 3, while one in net 5 succeeds untouched. The list is optional.
bool KR_Graphic::OnFlatten(unsigned p_nTo, unsigned p_nFrom, KR_GraphicList* p_plGraphics) {
  if (p_nFrom == p_nTo || GetNetnumber() != p_nFrom || GetNetnumber() == p_nTo) return true;
  if (p_plGraphics) p_plGraphics->push_back(this);
  RemoveFromCanvas();
  return SetNetnumber(p_nTo, 0);
}

bool KR_Graphic::Coarse(unsigned p_nNet, KR_Graphic* p_pcCoarse, KR_GraphicList* p_plGraphics) {
  if (!m_pcDataParent) return false;
  return m_pcDataParent->Coarse(p_nNet, this, p_pcCoarse, p_plGraphics);
}

// The loop runs over a copy, so a child that leaves the list while it is coarsened does not break
// the walk. The children go through Coarse, and so through their own elements, before this graphic
// leaves the canvas.
bool KR_Graphic::OnCoarse(unsigned p_nNet, KR_Graphic* p_pcCoarse, KR_GraphicList* p_plGraphics) {
  KR_GraphicList l_lChildren = m_lGraphicChildren;
  for (KR_Graphic* l_pcChild : l_lChildren) l_pcChild->Coarse(p_nNet, p_pcCoarse, p_plGraphics);
  RemoveFromCanvas();
  return SetNetnumber(p_nNet, 0);
}

// Queuing twice is harmless: the second call returns true at once. The shape is deselected before
// it is queued, so no handles stay behind. The mask has no effect at this level beyond being
// passed to the children; overrides use it to refuse.
bool KR_Graphic::AddToDeleteQueue(KR_GRAPHIC_STATE p_nMask) {
  if (!GetPrimitive() || !m_pcDataParent) return false;
  if (GetDelete()) return true;
  for (KR_Graphic* l_pcChild : m_lGraphicChildren) l_pcChild->AddToDeleteQueue(p_nMask);
  GetPrimitive()->Select(false, nullptr);
  return KR_Core::Instance()->AddToDeleteQueue(this);
}

bool KR_Graphic::AddAllToDeleteQueue(KR_GRAPHIC_STATE p_nMask) {
  if (!GetPrimitive() || !m_pcDataParent) return false;
  bool l_bOk = true;
  // A copy again, as queuing may change the element's list. The call stands before the &&, so one
  // refusal does not spare the remaining graphics.
  KR_GraphicList l_lGraphics = *m_pcDataParent->GetGraphics();
  for (KR_Graphic* l_pcGraphic : l_lGraphics)
    l_bOk = l_pcGraphic->AddToDeleteQueue(p_nMask) && l_bOk;
  return l_bOk;
}

bool KR_Graphic::CloneBase(KR_Graphic* p_pcClone) {
  if (!p_pcClone) return false;
  p_pcClone->m_sTextColour = m_sTextColour;
  if (p_pcClone->m_bShow != m_bShow) {
    p_pcClone->m_bShow = m_bShow;
    if (wxShape* l_pcShape = p_pcClone->GetPrimitive()) l_pcShape->Show(m_bShow);
    p_pcClone->Update(true);
  }
  p_pcClone->m_nGraphicState = m_nGraphicState;
  p_pcClone->SetNetnumber(GetNetnumber(), 0);
  // The defaults go in first and a brush or pen of this graphic's own then replaces them. As this
  // runs through SetBrush and SetPen, the clone counts as having both set even if this graphic has
  // only defaults.
  p_pcClone->m_pcDefaultBrush = m_pcDefaultBrush;
  p_pcClone->SetBrush(m_pcDefaultBrush);
  p_pcClone->m_pcDefaultPen = m_pcDefaultPen;
  p_pcClone->SetPen(m_pcDefaultPen);
  if (m_pcBrush) p_pcClone->SetBrush(m_pcBrush);
  if (m_pcPen) p_pcClone->SetPen(m_pcPen);
  return true;
}

// Children hold absolute positions, so they are moved by the same distance as their parent.
bool KR_Graphic::Translate(double p_nDX, double p_nDY) {
  bool l_bOk = SetPosXY(GetPosX() + p_nDX, GetPosY() + p_nDY);
  for (KR_Graphic* l_pcChild : m_lGraphicChildren)
    l_bOk = l_pcChild->Translate(p_nDX, p_nDY) && l_bOk;
  return l_bOk;
}

// Turns the position about the given point, counter-clockwise on a canvas whose y grows downwards:
// (10, 0) about (0, 0) by 90 degrees goes to (0, -10). The children are shifted by the same
// distance, not turned themselves.
bool KR_Graphic::Rotate(double p_nX, double p_nY, double p_nDegrees) {
  double l_nTheta = p_nDegrees * M_PI / 180.0;
  double l_nX = GetPosX(), l_nY = GetPosY();
  double l_nNewX = (l_nX - p_nX) * std::cos(l_nTheta) + (l_nY - p_nY) * std::sin(l_nTheta) + p_nX;
  double l_nNewY = -(l_nX - p_nX) * std::sin(l_nTheta) + (l_nY - p_nY) * std::cos(l_nTheta) + p_nY;
  return Translate(l_nNewX - l_nX, l_nNewY - l_nY);
}

// Reflects the position at a vertical axis: from x = 30 with the axis at 100 the shift is 140,
// which ends at 170. Mirror does the same for y.
bool KR_Graphic::Flip(double p_nX) { return Translate(2 * (p_nX - GetPosX()), 0); }

bool KR_Graphic::Mirror(double p_nY) { return Translate(0, 2 * (p_nY - GetPosY())); }

// The mask 255 leaves type and state out of the comparison, so equal elements are enough. A
// surviving graphic in the normal state inherits this one's state before this one is queued; any
// other state is kept.
bool KR_Graphic::Merge(KR_Graphic* p_pcOther) {
  if (!p_pcOther || p_pcOther == this || !Equals(p_pcOther, 255)) return false;
  if (p_pcOther->GetGraphicState() == KR_STATE_NORMAL) p_pcOther->SetGraphicState(GetGraphicState());
  return AddToDeleteQueue(255);
}

bool KR_Graphic::AddToCopyMaps(KR_DS_Graph** p_ppcGraph, KR_GraphicMap* p_pmGraphic2Graphic,
                               KR_DataMap* p_pmData2Data) {
  if (!p_ppcGraph || !p_pmGraphic2Graphic || !p_pmData2Data || !m_pcDataParent) return false;
  // A border copy does not pull its element into the copy: it is cloned only if the element has
  // already been copied.
  if (GetGraphicState() == KR_STATE_COARSEBORDERDOWN &&
      p_pmData2Data->find(m_pcDataParent) == p_pmData2Data->end())
    return false;
  KR_Data* l_pcCopy =
      m_pcDataParent->AddToCopyMap(p_ppcGraph, this, p_pmGraphic2Graphic, p_pmData2Data);
  if (!l_pcCopy) return false;
  KR_Graphic* l_pcNew = Clone(l_pcCopy);
  if (!l_pcNew) return false;
  l_pcNew->SetPosXY(GetPosX(), GetPosY());
  l_pcCopy->AddGraphic(l_pcNew);
  (*p_pmGraphic2Graphic)[this] = l_pcNew;
  // This graphic must be in the map by now, because the linking looks up both parent and child
  // there.
  return SynchronizeChildren(p_pmGraphic2Graphic);
}

// Starts from the parent, which for a root is the graphic itself. A child copied before its parent
// finds no entry and succeeds without linking; once the parent is copied, its own call links the
// children copied so far. The order of copying therefore does not matter.
bool KR_Graphic::SynchronizeChildren(KR_GraphicMap* p_pmGraphic2Graphic) {
  if (!p_pmGraphic2Graphic) return false;
  if (p_pmGraphic2Graphic->empty()) return true;
  KR_Graphic* l_pcParent = GetGraphicParent();
  auto l_itParent = p_pmGraphic2Graphic->find(l_pcParent);
  if (l_itParent == p_pmGraphic2Graphic->end()) return true;
  for (KR_Graphic* l_pcChild : *l_pcParent->GetGraphicChildren()) {
    auto l_itChild = p_pmGraphic2Graphic->find(l_pcChild);
    if (l_itChild == p_pmGraphic2Graphic->end()) continue;
    l_itChild->second->SetPosXY(l_pcChild->GetPosX(), l_pcChild->GetPosY());
    l_itParent->second->AddGraphicChildren(l_itChild->second);
  }
  return true;
}

bool KR_Graphic::ResetNetnumbers(KR_NetMap* p_pmNet2Net, KR_DS_Graph* p_pcToGraph) {
  if (!p_pmNet2Net || !p_pcToGraph) return false;
  // The base version is called directly, so the children are not renumbered along with this
  // graphic and a queued graphic is not skipped.
  KR_NetElement::SetNetnumber(GetPasteNetnumber(p_pmNet2Net, GetNetnumber(), p_pcToGraph), 0);
  return true;
}

bool KR_Graphic::ShowDebug(unsigned p_nIndent) {
  KR_LOGDEBUG_(wxString(wxT('\t'), p_nIndent) +
               wxString::Format(wxT("KR_Graphic  %p    at (%03f, %03f) with   %dchildren and    "
                                    "%p   as graphic parent and%p   as ds parent in net %u"),
                                static_cast<void*>(this), GetPosX(), GetPosY(),
                                int(m_lGraphicChildren.size()),
                                static_cast<void*>(m_pcGraphicParent),
                                static_cast<void*>(m_pcDataParent), GetNetnumber()));
  for (KR_Graphic* l_pcChild : m_lGraphicChildren) l_pcChild->ShowDebug(4);
  return true;
}

// Null is refused and the present element stays; an element cannot be detached this way.
KR_Data* KR_Graphic::SetDataParent(KR_Data* p_pcParent) {
  if (!p_pcParent) return nullptr;
  m_pcDataParent = p_pcParent;
  return p_pcParent;
}

// The answer is the visibility now in force, not success: hiding answers false although it worked.
bool KR_Graphic::SetShow(bool p_bShow) {
  if (p_bShow == m_bShow) return m_bShow;
  m_bShow = p_bShow;
  if (wxShape* l_pcShape = GetPrimitive()) l_pcShape->Show(p_bShow);
  Update(true);
  return m_bShow;
}

void KR_Graphic::ToggleHide(bool p_bHide) {
  wxShape* l_pcShape = GetPrimitive();
  if (!l_pcShape || !l_pcShape->GetBrush()) return;
  unsigned char l_nAlpha = p_bHide ? 50 : 255;
  const wxBrush* l_pcBrush = l_pcShape->GetBrush();
  wxColour l_cBrush = l_pcBrush->GetColour();
  // The brush alone decides whether there is anything to do; if its alpha already fits, the pen is
  // not looked at.
  if (l_cBrush.Alpha() == l_nAlpha) return;
  // Brushes and pens from the toolkit's lists are shared, so a variant with the new alpha is
  // fetched instead of changing the colour in place.
  l_pcShape->SetBrush(wxTheBrushList->FindOrCreateBrush(
      wxColour(l_cBrush.Red(), l_cBrush.Green(), l_cBrush.Blue(), l_nAlpha), l_pcBrush->GetStyle()));
  if (const wxPen* l_pcPen = l_pcShape->GetPen()) {
    wxColour l_cPen = l_pcPen->GetColour();
    l_pcShape->SetPen(wxThePenList->FindOrCreatePen(
        wxColour(l_cPen.Red(), l_cPen.Green(), l_cPen.Blue(), l_nAlpha), l_pcPen->GetWidth(),
        l_pcPen->GetStyle()));
  }
}

// A child counts as taken only by a living parent other than itself and this graphic. A queued
// parent has lost its claim.
bool KR_Graphic::HangsElsewhere(KR_Graphic* p_pcChild) {
  KR_Graphic* l_pcParent = p_pcChild->GetGraphicParent();
  return l_pcParent && l_pcParent != p_pcChild && l_pcParent != this && !l_pcParent->GetDelete();
}

bool KR_Graphic::AddGraphicChildren(KR_Graphic* p_pcChild) {
  if (!p_pcChild || HangsElsewhere(p_pcChild)) return false;
  // A child taken over from a queued graphic leaves that graphic's list.
  KR_Graphic* l_pcOld = p_pcChild->GetGraphicParent();
  if (l_pcOld && l_pcOld != p_pcChild && l_pcOld != this) l_pcOld->m_lGraphicChildren.remove(p_pcChild);
  // Adding the same child again succeeds without a second entry, so walks over the children meet
  // it once.
  if (std::find(m_lGraphicChildren.begin(), m_lGraphicChildren.end(), p_pcChild) ==
      m_lGraphicChildren.end())
    m_lGraphicChildren.push_back(p_pcChild);
  p_pcChild->SetGraphicParent(this);
  return true;
}

// The child becomes a root again. Removing one that is already a root also succeeds and changes
// nothing.
bool KR_Graphic::RemoveGraphicChildren(KR_Graphic* p_pcChild) {
  if (!p_pcChild || HangsElsewhere(p_pcChild)) return false;
  m_lGraphicChildren.remove(p_pcChild);
  p_pcChild->SetGraphicParent(p_pcChild);
  return true;
}

bool KR_Graphic::CollectDialogAttributes(KR_DialogAttributeMap* p_pmAttributes) {
  if (!p_pmAttributes) return false;
  if (m_pcDataParent) m_pcDataParent->AddDialogAttributes(p_pmAttributes);
  return true;
}
