/*
 * Reports whether the active row of a table names a sound, and draws a note as a stem with an
 * elliptic head. Update and Draw are independent: the first only reads the attribute, the second
 * only draws, between ClearPicture and FinishPicture. Update and Clone both insist on a column
 * list attribute.
 */
#include "kr_gr/attributes/KR_GR_SoundAttribute.h"

#include <wx/brush.h>
#include <wx/pen.h>

#include "kr_ds/attributes/KR_DS_ColListAttribute.h"

KR_GR_SoundAttribute::KR_GR_SoundAttribute(KR_DS_Attribute* p_pcAttribute, double, double)
    : KR_GR_DrawnAttribute(p_pcAttribute) {
  // The note is a target of its own.
  m_pcPrimitive->SetPassive(false);
  m_pcPrimitive->SetSensitivityFilter();
}

bool KR_GR_SoundAttribute::Update(bool) {
  KR_DS_Attribute* l_pcAttr1 = CheckedAttribute();
  if (!l_pcAttr1) return false;
  KR_CHECK_BOOL(
      (l_pcAttr1->GetAttributeType() == KR_ATTRIBUTE_TYPE::KR_ATTRIBUTE_COLLIST), return false);
  auto* l_pcSound = dynamic_cast<KR_DS_ColListAttribute*>(l_pcAttr1->GetAttribute(wxT("Sound")));
  if (!l_pcSound) return false;
  return !l_pcSound->GetCell(l_pcSound->GetActiveList(), wxT("Sound")).IsEmpty();
}

bool KR_GR_SoundAttribute::Draw() {
  if (!ClearPicture()) return false;
  // The note is laid out around the origin in half sizes, with y growing downwards. For a 20 by 20
  // label both halves are 10: the stem runs from (4, -7) to (4, 6), and the head spans (-4, 2) to
  // (4, 7), since 2.5 and 7.5 are cut to integers.
  const int l_nHW = int(GetWidth() * 0.5), l_nHH = int(GetHeight() * 0.5);
  m_pcPrimitive->SetDrawnBrush(GetBrush(), false);
  m_pcPrimitive->SetDrawnPen(wxBLACK_PEN, false);
  m_pcPrimitive->DrawLine(wxPoint(int(0.4 * l_nHW), int(-0.7 * l_nHH)),
                          wxPoint(int(0.4 * l_nHW), int(0.6 * l_nHH)));
  m_pcPrimitive->SetDrawnBrush(GetBrush(), true);
  const wxPoint l_cTopLeft(int(-0.4 * l_nHW), int(0.25 * l_nHH));
  const wxPoint l_cBottomRight(int(0.4 * l_nHW), int(0.75 * l_nHH));
  m_pcPrimitive->DrawEllipse(wxRect(l_cTopLeft, l_cBottomRight));
  return FinishPicture();
}

KR_Graphic* KR_GR_SoundAttribute::Clone(KR_Data* p_pcParent) {
  // The element type must be tested before the static_cast below, which checks nothing itself.
  if (!p_pcParent || p_pcParent->GetElementType() != KR_ELEMENT_ATTRIBUTE) return nullptr;
  auto* l_pcParent = static_cast<KR_DS_Attribute*>(p_pcParent);
  KR_CHECK_BOOL(
      (l_pcParent->GetAttributeType() == KR_ATTRIBUTE_TYPE::KR_ATTRIBUTE_COLLIST), return nullptr);
  return CloneAs<KR_GR_SoundAttribute>(p_pcParent);
}
