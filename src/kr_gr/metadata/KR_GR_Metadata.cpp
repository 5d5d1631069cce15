/*
 * Gives metadata graphics their common behaviour, whatever shape they use. Size, look and canvas
 * insertion go through GetPrimitive, which the subclasses implement, while attribute display and
 * double clicks involve the data parent set in the constructor. Update needs both the shape and
 * the parent and fails without either.
 */
#include "kr_gr/metadata/KR_GR_Metadata.h"

#include "kr_core/KR_Core.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_gr/KR_GR_Canvas.h"
#include "kr_gr/KR_GR_ShapeTools.h"
#include "kr_gr/KR_GR_Tools.h"
#include "ogl/ogl.h"

KR_GR_Metadata::KR_GR_Metadata(KR_DS_Metadata* p_pcMetadata) : KR_Graphic(KR_GRAPHIC_METADATA) {
  SetDataParent(p_pcMetadata);
}

bool KR_GR_Metadata::ResetGraphicState() {
  if (!GetPrimitive()) return false;
  if (GetGraphicState() == KR_STATE_NORMAL) return true;
  return SetGraphicState(KR_STATE_NORMAL);
}

bool KR_GR_Metadata::EditProperties() {
  return KR_GR_EditProperties(this, wxT("No attributes on this node."));
}

bool KR_GR_Metadata::Update(bool) {
  KR_CHECK_POINTER(GetPrimitive(), return false);
  KR_CHECK_POINTER(GetParent(), return false);
  ResetGraphicState();
  GetPrimitive()->SetBrush(GetBrush());
  GetPrimitive()->SetPen(GetPen());
  ToggleHide(GetHide());
  return true;
}

bool KR_GR_Metadata::ShowAttributeGraphic() {
  if (!GetParent()) return false;
  // The cast relies on the data parent being a metadata element, as the constructor's parameter
  // requires.
  return static_cast<KR_DS_Metadata*>(GetParent())->ShowAttributeGraphic(this);
}

bool KR_GR_Metadata::OnDoubleClick(int p_nKeys) {
  KR_Core* l_pcCore = KR_Core::Instance();
  // Animation mode alone does not block the click; an animation must also be present.
  if (l_pcCore->GetAnimMode() && l_pcCore->GetCurrentAnimation()) return false;
  if (GetParent() && GetParent()->OnDoubleClick(this, p_nKeys)) return true;
  return EditProperties();
}

bool KR_GR_Metadata::SetWidth(double p_nWidth) {
  // The height is read back and passed on, so that only the width changes.
  return KR_GR_SetShapeSize(GetPrimitive(), p_nWidth, GetHeight());
}

bool KR_GR_Metadata::SetHeight(double p_nHeight) {
  return KR_GR_SetShapeSize(GetPrimitive(), GetWidth(), p_nHeight);
}

double KR_GR_Metadata::GetWidth() {
  KR_CHECK_POINTER(GetPrimitive(), return 0.0);
  return KR_GR_ShapeWidth(GetPrimitive());
}

double KR_GR_Metadata::GetHeight() {
  KR_CHECK_POINTER(GetPrimitive(), return 0.0);
  return KR_GR_ShapeHeight(GetPrimitive());
}

bool KR_GR_Metadata::AddToCanvas(KR_GUI_Canvas* p_pcCanvas, double p_nX, double p_nY, int) {
  KR_GR_Canvas* l_pcCanvas = KR_GR_Canvas::FromWindow(p_pcCanvas);
  KR_CHECK_POINTER(p_pcCanvas, return false);
  KR_CHECK_POINTER(GetPrimitive(), return false);
  // A graphic of another net is not inserted, yet this counts as success, as does one already on a
  // canvas, which also keeps its position.
  if (l_pcCanvas->GetNetnumber() != GetNetnumber()) return true;
  if (GetPrimitive()->GetCanvas()) return true;
  // A -1 in either coordinate keeps the current position: (-1, 40) moves nothing.
  if (p_nX != -1 && p_nY != -1) SetPosXY(p_nX, p_nY);
  l_pcCanvas->InsertShape(GetPrimitive());
  GetPrimitive()->Show(GetShow());
  ShowAttributeGraphic();
  return true;
}

bool KR_GR_Metadata::AddToDeleteQueue(KR_GRAPHIC_STATE p_nMask) {
  if (!GetPrimitive() || !GetParent()) return false;
  // This test comes before the mask, so a graphic already marked for deletion succeeds under any
  // mask.
  if (GetDelete()) return true;
  if ((p_nMask & 8) && GetGraphicState() == KR_STATE_COARSEBORDERDOWN) return false;
  return KR_Graphic::AddToDeleteQueue(p_nMask);
}

bool KR_GR_Metadata::CloneBase(KR_Graphic* p_pcClone) {
  // A clone of another kind misses the fixed-size flag but still gets the base class settings.
  if (auto* l_pcMeta = dynamic_cast<KR_GR_Metadata*>(p_pcClone))
    l_pcMeta->SetFixedSize(m_bFixedSize);
  return KR_Graphic::CloneBase(p_pcClone);
}

void KR_GR_Metadata::SetFixedSize(bool p_bFixed) {
  // The flag is remembered even without a shape; with one, width and height are fixed together.
  m_bFixedSize = p_bFixed;
  if (wxShape* l_pcShape = GetPrimitive()) l_pcShape->SetFixedSize(p_bFixed, p_bFixed);
}
