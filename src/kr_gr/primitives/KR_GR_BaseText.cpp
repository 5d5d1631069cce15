#include "kr_gr/primitives/KR_GR_BaseText.h"

#include <wx/dcclient.h>
#include <wx/thread.h>

#include <deque>
#include <unordered_map>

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

namespace {

// The sizes texts take on screen, by font and scale: the labels of a large net repeat a few
// texts (weights, markings) and each label is sized again when its element is updated, while
// a window's drawing context and a measure cost far more than a look-up. The font is kept, so
// that its data cannot be reused by another font while its sizes are here.
class TextExtents {
 public:
  // The size of the text in the font at that scale, if it was measured.
  const wxSize* Find(const wxFont& p_rcFont, double p_nScaleX, double p_nScaleY, const wxString& p_sText) {
    Sizes* l_pcSizes = SizesOf(p_rcFont, p_nScaleX, p_nScaleY, false);
    if (!l_pcSizes) return nullptr;
    auto l_it = l_pcSizes->find(p_sText);
    return l_it == l_pcSizes->end() ? nullptr : &l_it->second;
  }

  void Keep(const wxFont& p_rcFont, double p_nScaleX, double p_nScaleY, const wxString& p_sText,
            const wxSize& p_rcSize) {
    // Bounded: the distinct texts of a net (its names) would otherwise all stay.
    if (m_nCount >= kMaxTexts) {
      m_vFonts.clear();
      m_nCount = 0;
    }
    if (SizesOf(p_rcFont, p_nScaleX, p_nScaleY, true)->emplace(p_sText, p_rcSize).second) ++m_nCount;
  }

 private:
  using Sizes = std::unordered_map<wxString, wxSize>;
  struct FontSizes {
    wxFont m_cFont;
    double m_nScaleX, m_nScaleY;
    Sizes m_mSizes;
  };
  static constexpr size_t kMaxTexts = 4096;

  Sizes* SizesOf(const wxFont& p_rcFont, double p_nScaleX, double p_nScaleY, bool p_bMake) {
    for (FontSizes& l_rFont : m_vFonts)
      if (l_rFont.m_nScaleX == p_nScaleX && l_rFont.m_nScaleY == p_nScaleY &&
          l_rFont.m_cFont.GetRefData() == p_rcFont.GetRefData())
        return &l_rFont.m_mSizes;
    if (!p_bMake) return nullptr;
    m_vFonts.push_back(FontSizes{p_rcFont, p_nScaleX, p_nScaleY, Sizes()});
    return &m_vFonts.back().m_mSizes;
  }

  std::deque<FontSizes> m_vFonts;
  size_t m_nCount = 0;
};

// Never freed: the fonts it keeps must not be released after the toolkit has stopped.
TextExtents& ScreenExtents() {
  static auto* s_pcExtents = new TextExtents();
  return *s_pcExtents;
}

}  // namespace

bool KR_GR_BaseText::CalculateDimensions(const wxString& p_sText) {
  wxShapeCanvas* l_pcCanvas = GetCanvas();
  if (!l_pcCanvas) return false;
  wxFont* l_pcFont = GetFont(0);
  const bool l_bSized = (GetFormatMode(0) & FORMAT_SIZE_TO_CONTENTS) != 0;
  // Only a window on screen measures as every other does.
  const bool l_bKept =
      l_bSized && l_pcFont && l_pcFont->IsOk() && wxThread::IsMain() && l_pcCanvas->IsShownOnScreen();
  if (l_bKept)
    if (const wxSize* l_pcSize =
            ScreenExtents().Find(*l_pcFont, l_pcCanvas->GetScaleX(), l_pcCanvas->GetScaleY(), p_sText)) {
      // What measuring would do: the text in, the shape at the text's size.
      AddText(p_sText);
      SetSize(l_pcSize->x, l_pcSize->y);
      return true;
    }
  wxClientDC l_cDC(l_pcCanvas);
  l_pcCanvas->PrepareDC(l_cDC);
  if (l_pcFont) l_cDC.SetFont(*l_pcFont);
  const wxSize l_cSize = FormatText(l_cDC, p_sText, 0);
  if (l_bKept)
    ScreenExtents().Keep(*l_pcFont, l_pcCanvas->GetScaleX(), l_pcCanvas->GetScaleY(), p_sText, l_cSize);
  return true;
}
