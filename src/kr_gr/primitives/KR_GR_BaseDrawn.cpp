/*
 * Connects a drawn shape to its owning graphic and sizes it to a text. Selecting the shape makes
 * the graphic update, and the passive flag cuts off handles and hits. Text sizes come from the
 * store shared with the text primitive where possible and are measured otherwise.
 */
#include "kr_gr/primitives/KR_GR_BaseDrawn.h"

#include <wx/dcclient.h>

#include "kr_gr/KR_Graphic.h"
#include "kr_gr/primitives/KR_GR_BaseText.h"

void KR_GR_BaseDrawn::Select(bool p_bSelect, wxDC* p_pcDC) {
  KR_GR_BoxPrimitive<wxDrawnShape>::Select(p_bSelect, p_pcDC);
  // The update follows the base class call, so the graphic redraws with the selection already
  // changed.
  if (KR_Graphic* l_pcGraphic = KR_GR_GraphicOf(this)) l_pcGraphic->Update(true);
}

void KR_GR_BaseDrawn::MakeControlPoints() {
  if (!m_bPassive) KR_GR_BoxPrimitive<wxDrawnShape>::MakeControlPoints();
}

void KR_GR_BaseDrawn::DeleteControlPoints(wxDC* p_pcDC) {
  if (!m_bPassive) KR_GR_BoxPrimitive<wxDrawnShape>::DeleteControlPoints(p_pcDC);
}

void KR_GR_BaseDrawn::ResetControlPoints() {
  if (!m_bPassive) wxDrawnShape::ResetControlPoints();
}

bool KR_GR_BaseDrawn::HitTest(double p_nX, double p_nY, int* p_pnAttachment,
                              double* p_pnDistance) {
  if (m_bPassive) return false;
  return wxDrawnShape::HitTest(p_nX, p_nY, p_pnAttachment, p_pnDistance);
}

bool KR_GR_BaseDrawn::CalculateDimensions(const wxString& p_sText) {
  wxShapeCanvas* l_pcCanvas = GetCanvas();
  if (!l_pcCanvas) return false;
  wxFont* l_pcFont = GetFont(0);
  // Without a font of its own the text is measured in the window's, which the window's drawing
  // context takes: its size is kept under that font.
  const wxFont l_cMeasured = l_pcFont ? *l_pcFont : l_pcCanvas->GetFont();
  wxSize l_cSize;
  // Empty or multi-line texts, and canvases not shown on screen, are neither found nor kept, so
  // they are measured on each call.
  if (!KR_GR_FindScreenExtent(l_pcCanvas, &l_cMeasured, p_sText, &l_cSize)) {
    // The drawing context is created only after a failed look-up, as it costs far more than the
    // look-up.
    wxClientDC l_cDC(l_pcCanvas);
    l_pcCanvas->PrepareDC(l_cDC);
    if (l_pcFont) l_cDC.SetFont(*l_pcFont);
    wxCoord l_nWidth = 0, l_nHeight = 0;
    l_cDC.GetTextExtent(p_sText, &l_nWidth, &l_nHeight);
    l_cSize = wxSize(l_nWidth, l_nHeight);
    KR_GR_KeepScreenExtent(l_pcCanvas, &l_cMeasured, p_sText, l_cSize);
  }
  SetSize(l_cSize.x, l_cSize.y, true);
  return true;
}
