#include "kr_gr/primitives/KR_GR_BaseText.h"

#include <wx/dcclient.h>

#include "kr_gr/KR_GR_Tools.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gr/handlers/KR_GRM_AttributeHandler.h"
#include "kr_gr/primitives/KR_GR_BoxPrimitive.h"

wxFont* KR_GR_BaseText::DefaultNormalFont() { return KR_GR_Font(10, false); }

wxFont* KR_GR_BaseText::DefaultSelectFont() { return KR_GR_Font(10, true); }

KR_GR_BaseText::KR_GR_BaseText(const wxString& p_sText, double p_nWidth, double p_nHeight)
    : wxTextShape(p_nWidth, p_nHeight) {
  SetSelectFont(DefaultSelectFont());
  SetNormalFont(DefaultNormalFont());
  SetFormatMode(FORMAT_SIZE_TO_CONTENTS, 0);
  SetEventHandler(new KR_GRM_AttributeHandler(this, this));
}

void KR_GR_BaseText::SetNormalFont(wxFont* p_pcFont) {
  m_pcNormalFont = p_pcFont;
  SetFont(p_pcFont, 0);
}

void KR_GR_BaseText::SetSelectFont(wxFont* p_pcFont) {
  m_pcSelectFont = p_pcFont;
  SetFont(p_pcFont, 0);
}

void KR_GR_BaseText::Select(bool p_bSelect, wxDC* p_pcDC) {
  wxTextShape::Select(p_bSelect, p_pcDC);
  SetFont(p_bSelect ? m_pcSelectFont : m_pcNormalFont, 0);
}

void KR_GR_BaseText::MakeControlPoints() {
  if (m_pcSelectFont) SetFont(m_pcSelectFont, 0);
}

void KR_GR_BaseText::DeleteControlPoints(wxDC* p_pcDC) {
  if (m_pcNormalFont) SetFont(m_pcNormalFont, 0);
}

bool KR_GR_BaseText::Move(wxDC& p_cDC, double p_nX, double p_nY, bool p_bDisplay) {
  KR_Graphic* l_pcGraphic = KR_GR_GraphicOf(this);
  KR_Graphic* l_pcParent = l_pcGraphic ? l_pcGraphic->GetGraphicParent() : nullptr;
  if (l_pcParent && l_pcParent != l_pcGraphic) {
    l_pcGraphic->SetOffsetX(p_nX - l_pcParent->GetPosX());
    l_pcGraphic->SetOffsetY(p_nY - l_pcParent->GetPosY());
  }
  return wxTextShape::Move(p_cDC, p_nX, p_nY, p_bDisplay);
}

void KR_GR_BaseText::OnDrawOutline(wxDC& p_cDC, double p_nX, double p_nY, double p_nWidth,
                                   double p_nHeight) {
  KR_Graphic* l_pcGraphic = KR_GR_GraphicOf(this);
  if (!l_pcGraphic || l_pcGraphic->GetShow())
    wxTextShape::OnDrawOutline(p_cDC, p_nX, p_nY, p_nWidth, p_nHeight);
}

bool KR_GR_BaseText::CalculateDimensions(const wxString& p_sText) {
  wxShapeCanvas* l_pcCanvas = GetCanvas();
  if (!l_pcCanvas) return false;
  wxClientDC l_cDC(l_pcCanvas);
  l_pcCanvas->PrepareDC(l_cDC);
  if (wxFont* l_pcFont = GetFont(0)) l_cDC.SetFont(*l_pcFont);
  FormatText(l_cDC, p_sText, 0);
  return true;
}
