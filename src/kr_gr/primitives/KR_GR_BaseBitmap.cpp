/*
 * Adapts the toolkit's bitmap shape to the editor: selection is passed on to the owning graphic,
 * and the passive flag is tested before handles, hits and outlines reach the base class.
 */
#include "kr_gr/primitives/KR_GR_BaseBitmap.h"

#include "kr_gr/KR_Graphic.h"
#include "kr_gr/handlers/KR_GRM_AttributeHandler.h"
#include "kr_gr/primitives/KR_GR_BoxPrimitive.h"

KR_GR_BaseBitmap::KR_GR_BaseBitmap() {
  SetEventHandler(new KR_GRM_AttributeHandler(this, this));
}

void KR_GR_BaseBitmap::Select(bool p_bSelect, wxDC* p_pcDC) {
  wxBitmapShape::Select(p_bSelect, p_pcDC);
  KR_GR_SelectGraphicOf(this, p_bSelect, p_pcDC);
}

void KR_GR_BaseBitmap::MakeControlPoints() {
  // Handles are placed on the canvas, so none are made before the shape has one.
  if (!m_bPassive && GetCanvas()) wxBitmapShape::MakeControlPoints();
}

void KR_GR_BaseBitmap::DeleteControlPoints(wxDC* p_pcDC) {
  if (!m_bPassive) wxBitmapShape::DeleteControlPoints(p_pcDC);
}

void KR_GR_BaseBitmap::ResetControlPoints() {
  if (!m_bPassive) wxBitmapShape::ResetControlPoints();
}

bool KR_GR_BaseBitmap::HitTest(double p_nX, double p_nY, int* p_pnAttachment,
                               double* p_pnDistance) {
  // The output parameters stay untouched here.
  if (m_bPassive) return false;
  return wxBitmapShape::HitTest(p_nX, p_nY, p_pnAttachment, p_pnDistance);
}

void KR_GR_BaseBitmap::OnDrawOutline(wxDC& p_cDC, double p_nX, double p_nY, double p_nWidth,
                                     double p_nHeight) {
  if (m_bPassive) return;
  KR_Graphic* l_pcGraphic = KR_GR_GraphicOf(this);
  // A shape without a graphic still gets its outline; one whose graphic is hidden does not.
  if (!l_pcGraphic || l_pcGraphic->GetShow())
    wxBitmapShape::OnDrawOutline(p_cDC, p_nX, p_nY, p_nWidth, p_nHeight);
}
