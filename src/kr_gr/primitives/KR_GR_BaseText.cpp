#include "kr_gr/primitives/KR_GR_BaseText.h"

#include <wx/dcclient.h>
#include <wx/thread.h>

#include <cmath>

#include "kr_gr/KR_GR_Tools.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gr/handlers/KR_GRM_AttributeHandler.h"
#include "kr_gr/primitives/KR_GR_BoxPrimitive.h"
#include "ogl/textextents.h"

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

namespace {

// The sizes texts take on a canvas on screen, by font and scale: each label is sized again when
// its element is updated, while a window's drawing context and a measure cost far more than a
// look-up. Never freed: the fonts it keeps must not be released after the toolkit has stopped.
wxTextExtents& ScreenExtents() {
  static auto* s_pcExtents = new wxTextExtents(4096);
  return *s_pcExtents;
}

// Whether sizes measured on the canvas may be kept: only a window on screen measures as every
// other does.
bool KeepsSizes(wxShapeCanvas* p_pcCanvas, const wxFont* p_pcFont) {
  return p_pcFont && p_pcFont->IsOk() && wxThread::IsMain() && p_pcCanvas->IsShownOnScreen();
}

// The one-line texts whose sizes are kept: a measure of one line is the same however it is made.
bool OneLine(const wxString& p_sText) { return !p_sText.empty() && p_sText.find(wxT('\n')) == wxString::npos; }

}  // namespace

bool KR_GR_FindScreenExtent(wxShapeCanvas* p_pcCanvas, const wxFont* p_pcFont, const wxString& p_sText,
                            wxSize* p_pcSize) {
  if (!p_pcCanvas || !OneLine(p_sText) || !KeepsSizes(p_pcCanvas, p_pcFont)) return false;
  const wxSize* l_pcSize = ScreenExtents().Find(*p_pcFont, p_pcCanvas->GetScaleX(), p_pcCanvas->GetScaleY(), nullptr, p_sText);
  if (l_pcSize) *p_pcSize = *l_pcSize;
  return l_pcSize != nullptr;
}

void KR_GR_KeepScreenExtent(wxShapeCanvas* p_pcCanvas, const wxFont* p_pcFont, const wxString& p_sText,
                            const wxSize& p_rcSize) {
  if (p_pcCanvas && OneLine(p_sText) && KeepsSizes(p_pcCanvas, p_pcFont))
    ScreenExtents().Keep(*p_pcFont, p_pcCanvas->GetScaleX(), p_pcCanvas->GetScaleY(), nullptr, p_sText, p_rcSize);
}

bool KR_GR_BaseText::CalculateDimensions(const wxString& p_sText) {
  wxShapeCanvas* l_pcCanvas = GetCanvas();
  if (!l_pcCanvas) return false;
  if (!(GetFormatMode(0) & FORMAT_SIZE_TO_CONTENTS)) {
    // A size still waiting belongs to the text before, which this call does not measure.
    MeasurePending();
    AddText(p_sText);
    return true;
  }
  AddText(p_sText);
  wxFont* l_pcFont = GetFont(0);
  const double l_nScaleX = l_pcCanvas->GetScaleX(), l_nScaleY = l_pcCanvas->GetScaleY();
  if (KeepsSizes(l_pcCanvas, l_pcFont))
    if (const wxSize* l_pcSize = ScreenExtents().Find(*l_pcFont, l_nScaleX, l_nScaleY, nullptr, p_sText)) {
      SetSize(l_pcSize->x, l_pcSize->y);
      return true;
    }
  // Measuring is most of the cost of putting a label on a canvas, and the names of a large
  // net are distinct: the text is measured when its size is first needed, most labels of a
  // large net never.
  m_pcPendingFont = l_pcFont;
  m_nPendingScaleX = l_nScaleX;
  m_nPendingScaleY = l_nScaleY;
  m_bPending = true;
  return true;
}

void KR_GR_BaseText::MeasurePending() {
  if (!m_bPending) return;
  wxShapeCanvas* l_pcCanvas = GetCanvas();
  if (!l_pcCanvas) return;
  m_bPending = false;
  wxClientDC l_cDC(l_pcCanvas);
  l_pcCanvas->PrepareDC(l_cDC);
  l_cDC.SetUserScale(m_nPendingScaleX, m_nPendingScaleY);
  wxFont* l_pcFont = m_pcPendingFont;
  if (l_pcFont) l_cDC.SetFont(*l_pcFont);
  // In the font of the call that put the text in, whichever is shown now.
  wxFont* l_pcShown = GetFont(0);
  SetFont(l_pcFont, 0);
  const wxSize l_cSize = FormatText(l_cDC);
  SetFont(l_pcShown, 0);
  if (KeepsSizes(l_pcCanvas, l_pcFont))
    ScreenExtents().Keep(*l_pcFont, m_nPendingScaleX, m_nPendingScaleY, nullptr, GetRegion(0)->GetText(), l_cSize);
}

void KR_GR_BaseText::GetBoundingBoxMin(double* p_pnWidth, double* p_pnHeight) {
  MeasurePending();
  wxTextShape::GetBoundingBoxMin(p_pnWidth, p_pnHeight);
}

void KR_GR_BaseText::SetSize(double p_nWidth, double p_nHeight, bool p_bRecursive) {
  m_bPending = false;
  wxTextShape::SetSize(p_nWidth, p_nHeight, p_bRecursive);
}

bool KR_GR_BaseText::HitTest(double p_nX, double p_nY, int* p_pnAttachment, double* p_pnDistance) {
  // A click far from a text not measured yet misses it without measuring.
  double l_nHalfWidth = 0, l_nHalfHeight = 0;
  if (m_bPending && GetCanvas() &&
      TextReach(m_pcPendingFont, GetRegion(0)->GetLines(), m_nPendingScaleX, m_nPendingScaleY, &l_nHalfWidth,
                &l_nHalfHeight) &&
      (std::abs(p_nX - GetX()) > l_nHalfWidth || std::abs(p_nY - GetY()) > l_nHalfHeight)) {
    if (p_pnAttachment) *p_pnAttachment = 0;
    return false;
  }
  MeasurePending();
  return wxTextShape::HitTest(p_nX, p_nY, p_pnAttachment, p_pnDistance);
}

bool KR_GR_BaseText::GetPerimeterPoint(double p_nX1, double p_nY1, double p_nX2, double p_nY2, double* p_pnX3,
                                       double* p_pnY3) {
  MeasurePending();
  return wxTextShape::GetPerimeterPoint(p_nX1, p_nY1, p_nX2, p_nY2, p_pnX3, p_pnY3);
}

void KR_GR_BaseText::DrawBody(wxDC& p_rDC) {
  // A box drawn around the text needs its size.
  if (p_rDC.GetPen().GetStyle() != wxPENSTYLE_TRANSPARENT || p_rDC.GetBrush().GetStyle() != wxBRUSHSTYLE_TRANSPARENT)
    MeasurePending();
  wxTextShape::DrawBody(p_rDC);
}
