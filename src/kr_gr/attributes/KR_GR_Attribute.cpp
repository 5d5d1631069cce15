/*
 * Links an attribute to the label shape that shows it and keeps that label at an offset from its
 * element's graphic. The offset is stored here, while width and height are read from and written
 * to the shape that the subclass returns from GetPrimitive. Storing an offset does not move the
 * shape, so code that moves a label has to bring position and offset into line itself. A graphic
 * parent that is null or the graphic itself counts as no parent throughout.
 */
#include "kr_gr/attributes/KR_GR_Attribute.h"

#include "kr_core/KR_Core.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_gr/KR_GR_ShapeTools.h"
#include "ogl/ogl.h"

KR_GR_Attribute::KR_GR_Attribute(KR_DS_Attribute* p_pcAttribute)
    : KR_Graphic(KR_GRAPHIC_ATTRIBUTE) {
  // A null attribute is ignored by SetDataParent, so the graphic can exist without one and
  // GetAttribute then returns null.
  SetDataParent(p_pcAttribute);
}

KR_GR_Attribute::~KR_GR_Attribute() = default;

KR_DS_Attribute* KR_GR_Attribute::GetAttribute() {
  KR_Data* l_pcParent = GetParent();
  // The type test must precede the static cast, which checks nothing itself and would be invalid
  // for another kind of element.
  if (!l_pcParent || l_pcParent->GetElementType() != KR_ELEMENT_ATTRIBUTE) return nullptr;
  return static_cast<KR_DS_Attribute*>(l_pcParent);
}

bool KR_GR_Attribute::OnDoubleClick(int) {
  KR_Graphic* l_pcParent = GetGraphicParent();
  if (l_pcParent && l_pcParent != this) l_pcParent->Select(true, nullptr);
  return true;
}

bool KR_GR_Attribute::SetWidth(double p_nWidth) {
  // The shape takes both dimensions at once, so the current height is passed along to keep it
  // unchanged.
  return KR_GR_SetShapeSize(GetPrimitive(), p_nWidth, GetHeight());
}

bool KR_GR_Attribute::SetHeight(double p_nHeight) {
  return KR_GR_SetShapeSize(GetPrimitive(), GetWidth(), p_nHeight);
}

double KR_GR_Attribute::GetWidth() { return KR_GR_ShapeWidth(GetPrimitive()); }

double KR_GR_Attribute::GetHeight() { return KR_GR_ShapeHeight(GetPrimitive()); }

void KR_GR_Attribute::FitParent() {
  KR_Graphic* l_pcParent = GetGraphicParent();
  // Without the second test, a graphic that is its own parent would resize itself.
  if (!l_pcParent || l_pcParent == this) return;
  l_pcParent->SetWidth(GetWidth());
  l_pcParent->SetHeight(GetHeight());
}

void KR_GR_Attribute::KeepMetadataLabelOnCanvas(bool p_bWithParent) {
  const double c_nMargin = 5;
  KR_Graphic* l_pcParent = GetGraphicParent();
  if (!l_pcParent || l_pcParent == this || l_pcParent->GetGraphicType() != KR_GRAPHIC_METADATA) return;
  wxShape* l_pcShape = GetPrimitive();
  if (!l_pcShape || !l_pcShape->GetCanvas() || !l_pcShape->IsShown()) return;
  const double l_nLeft = GetPosX() - GetWidth() / 2, l_nTop = GetPosY() - GetHeight() / 2;
  // Only an edge beyond 0 triggers a move, but the move goes to the margin. At x 20 with width 60
  // the left edge is -10, so the shift is 15 and the edge ends at 5; an edge at 3 stays.
  const double l_nDX = l_nLeft < 0 ? c_nMargin - l_nLeft : 0;
  const double l_nDY = l_nTop < 0 ? c_nMargin - l_nTop : 0;
  if (l_nDX == 0 && l_nDY == 0) return;
  if (p_bWithParent) {
    l_pcParent->Translate(l_nDX, l_nDY);
    return;
  }
  SetPosXY(GetPosX() + l_nDX, GetPosY() + l_nDY);
  // The offset is taken after the move and from the attribute anchor, the same reference the
  // layout check uses. An offset left at its old value would disagree with the new position there.
  SetOffsetX(GetPosX() - l_pcParent->GetPosAttributesX());
  SetOffsetY(GetPosY() - l_pcParent->GetPosAttributesY());
}

bool KR_GR_Attribute::SetOffsetX(double p_nX) {
  m_nOffsetX = p_nX;
  return true;
}

bool KR_GR_Attribute::SetOffsetY(double p_nY) {
  m_nOffsetY = p_nY;
  return true;
}

bool KR_GR_Attribute::OnFlatten(unsigned p_nTo, unsigned p_nFrom, KR_GraphicList* p_plGraphics) {
  // The labels of a border copy stay with the copy.
  KR_Graphic* l_pcParent = GetGraphicParent();
  // True reports success although nothing is handed on, so the caller does not take the skipped
  // label for a failure.
  if (l_pcParent && l_pcParent->GetGraphicState() == KR_STATE_COARSEBORDERDOWN) return true;
  return KR_Graphic::OnFlatten(p_nTo, p_nFrom, p_plGraphics);
}

bool KR_GR_Attribute::CloneBase(KR_Graphic* p_pcClone) {
  if (!p_pcClone) return false;
  // The offsets are stored in this class and not in the base, so they are handed over here before
  // the base copies the common state.
  p_pcClone->SetOffsetX(GetOffsetX());
  p_pcClone->SetOffsetY(GetOffsetY());
  return KR_Graphic::CloneBase(p_pcClone);
}

void KR_GR_Attribute::RegisterShape(wxShape* p_pcShape) {
  KR_Core::Instance()->AssociateExtern(p_pcShape, this);
}

void KR_GR_Attribute::DestroyShape(wxShape* p_pcShape) { KR_GR_DestroyShape(p_pcShape); }
