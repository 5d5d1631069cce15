/*
 * Draws metadata elements as recorded drawings around the shape's centre. The base class owns the
 * drawn shape and gives it a placeholder; Update calls the virtual Draw, so a derived kind such as
 * the plot symbol replaces the placeholder with its own picture.
 */
#include "kr_gr/metadata/KR_GR_MetaDrawnShape.h"

#include <memory>
#include <wx/brush.h>
#include <wx/pen.h>

#include "kr_core/KR_Core.h"
#include "kr_gr/KR_GR_ShapeTools.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_gr/KR_GR_ShapeTools.h"
#include "kr_gr/primitives/KR_GR_BaseDrawn.h"

KR_GR_MetaDrawnShape::KR_GR_MetaDrawnShape(KR_DS_Metadata* p_pcMetadata)
    : KR_GR_Metadata(p_pcMetadata) {
  m_pcPrimitive = KR_GR_NewDrawnShape(this);
  // The kind's own drawing comes with its first update. Memory running out while it is drawn
  // ends the constructor before the destructor could free the shape: it is freed here.
  try {
    KR_GR_MetaDrawnShape::Draw();
  } catch (...) {
    KR_GR_DestroyShape(m_pcPrimitive);
    throw;
  }
}

KR_GR_MetaDrawnShape::~KR_GR_MetaDrawnShape() {
  KR_GR_DestroyShape(m_pcPrimitive);
  m_pcPrimitive = nullptr;
}

wxShape* KR_GR_MetaDrawnShape::GetPrimitive() { return m_pcPrimitive; }

bool KR_GR_MetaDrawnShape::Draw() {
  KR_CHECK_POINTER(m_pcPrimitive, return false);
  KR_GR_DrawPlaceholder(m_pcPrimitive, GetPen(), GetBrush());
  return true;
}

bool KR_GR_MetaDrawnShape::Update(bool p_bFlag) {
  // Redrawn before the base update; if drawing fails, the base update is left out.
  if (!Draw()) return false;
  return KR_GR_Metadata::Update(p_bFlag);
}

KR_GR_PlotSymbol::KR_GR_PlotSymbol(KR_DS_Metadata* p_pcMetadata)
    : KR_GR_MetaDrawnShape(p_pcMetadata) {
  SetWidth(20);
  SetHeight(20);
}

bool KR_GR_PlotSymbol::Draw() {
  KR_CHECK_POINTER(m_pcPrimitive, return false);
  // Half sizes are cut to whole numbers: a size of 20 gives 10, and 21 gives 10 as well, so the
  // box is then 20 wide.
  const int a = int(GetWidth() / 2), b = int(GetHeight() / 2);
  // The drawing is a recording, so without this each update would add to the previous picture.
  m_pcPrimitive->GetMetaFile().Clear();
  m_pcPrimitive->SetDrawnBrush(GetBrush(), true);
  m_pcPrimitive->SetDrawnPen(wxLIGHT_GREY_PEN, false);
  m_pcPrimitive->DrawRectangle(wxRect(-a, -b, 2 * a, 2 * b));
  m_pcPrimitive->SetDrawnPen(GetPen(), false);
  m_pcPrimitive->DrawLine(wxPoint(-int(0.75 * a), -b), wxPoint(-int(0.75 * a), b));
  m_pcPrimitive->DrawLine(wxPoint(-a, int(0.75 * b)), wxPoint(a, int(0.75 * b)));
  // Stays false, and the curve red, when the parent is not metadata or when the attribute is
  // missing, not boolean or not "1".
  bool l_bActive = false;
  if (GetParent() && GetParent()->GetElementType() == KR_ELEMENT_METADATA) {
    KR_DS_Attribute* l_pcActive = GetParent()->GetAttribute(wxT("Active"));
    l_bActive = l_pcActive && l_pcActive->GetAttributeType() == KR_ATTRIBUTE_BOOL &&
                l_pcActive->GetValueString() == wxT("1");
  }
  m_pcPrimitive->SetDrawnPen(l_bActive ? wxGREEN_PEN : wxRED_PEN, false);
  // With a and b at 10 the curve runs (-7, 0), (-5, -1), (-2, 2), (0, -2), (2, 5), (5, 0), (7,
  // -5), (10, 7): eight points joined by seven lines.
  const wxPoint l_acCurve[] = {
      {-int(0.75 * a), 0},         {-int(0.5 * a), -int(0.1 * b)}, {-int(0.25 * a), int(0.25 * b)},
      {0, -int(0.25 * b)},         {int(0.25 * a), int(0.5 * b)},  {int(0.5 * a), 0},
      {int(0.75 * a), -int(0.5 * b)}, {a, int(0.75 * b)}};
  for (size_t l_n = 0; l_n + 1 < sizeof(l_acCurve) / sizeof(l_acCurve[0]); ++l_n)
    m_pcPrimitive->DrawLine(l_acCurve[l_n], l_acCurve[l_n + 1]);
  m_pcPrimitive->CalculateSize();
  return true;
}

KR_Graphic* KR_GR_PlotSymbol::Clone(KR_Data* p_pcParent) {
  // This test is what makes the cast below valid; for any other parent the result is null.
  if (!p_pcParent || p_pcParent->GetElementType() != KR_ELEMENT_METADATA) return nullptr;
  std::unique_ptr<KR_GR_PlotSymbol> l_pcClone(
      new KR_GR_PlotSymbol(static_cast<KR_DS_Metadata*>(p_pcParent)));
  // The clone stays in the smart pointer while its base data is copied, so an exception frees it;
  // after that the caller gets the bare pointer.
  CloneBase(l_pcClone.get());
  return l_pcClone.release();
}
