/*
 * Owns one drawn shape from construction to destruction and supplies the steps from which derived
 * classes build an update. Their order matters: check the attribute, clear the old picture, draw,
 * then finish, because the size is calculated from what has been drawn.
 */
#include "kr_gr/attributes/KR_GR_DrawnAttribute.h"

#include "kr_gr/attributes/KR_GR_AttributeText.h"

KR_GR_DrawnAttribute::KR_GR_DrawnAttribute(KR_DS_Attribute* p_pcAttribute)
    : KR_GR_Attribute(p_pcAttribute) {
  // The shape is held until it is registered: memory running out before frees it, as the
  // destructor does not run then.
  std::unique_ptr<KR_GR_ValueShape> l_pcShape(new KR_GR_ValueShape);
  KR_GR_HandUpward(l_pcShape.get());
  l_pcShape->SetPassive(true);
  // Left click, right click and right drag; no left drag.
  l_pcShape->SetSensitivityFilter(11, false);
  RegisterShape(l_pcShape.get());
  m_pcPrimitive = l_pcShape.release();
}

KR_GR_DrawnAttribute::~KR_GR_DrawnAttribute() { DestroyShape(m_pcPrimitive); }

KR_DS_Attribute* KR_GR_DrawnAttribute::CheckedAttribute(bool p_bBlankedCondition) {
  // The cast relies on CheckParent having tested the element type first.
  return CheckParent(p_bBlankedCondition) ? static_cast<KR_DS_Attribute*>(GetParent()) : nullptr;
}

bool KR_GR_DrawnAttribute::CheckParent(bool p_bBlankedCondition) {
  KR_CHECK_POINTER(m_pcPrimitive, return false);
  KR_CHECK_POINTER(GetParent(), return false);
  // Both branches test the same condition and differ only in blanks, so the flag does not change
  // the result.
  if (p_bBlankedCondition)
    KR_CHECK_BOOL(( GetParent()->GetElementType() == KR_ELEMENT_ATTRIBUTE ), return false);
  else
    KR_CHECK_BOOL((GetParent()->GetElementType() == KR_ELEMENT_ATTRIBUTE), return false);
  return true;
}

bool KR_GR_DrawnAttribute::ClearPicture() {
  KR_CHECK_POINTER(m_pcPrimitive, return false);
  m_pcPrimitive->GetMetaFile().Clear();
  return true;
}

void KR_GR_DrawnAttribute::DrawCentred(const wxString& p_sText) {
  // A text that cannot be measured is skipped, leaving the picture as it was.
  if (!m_pcPrimitive->CalculateDimensions(p_sText)) return;
  // The origin is the shape's centre: a text 25 wide and 10 high starts at (-12, -5), the half
  // being cut off.
  m_pcPrimitive->DrawText(p_sText, wxPoint(-int(m_pcPrimitive->GetWidth() / 2.0),
                                           -int(m_pcPrimitive->GetHeight() / 2.0)));
}

bool KR_GR_DrawnAttribute::FinishPicture() {
  m_pcPrimitive->CalculateSize();
  return true;
}

KR_Data* KR_GR_DrawnAttribute::OwningNode(KR_DS_Attribute* p_pcAttribute) {
  KR_Data* l_pcOwner = p_pcAttribute ? p_pcAttribute->GetParent() : nullptr;
  return l_pcOwner && l_pcOwner->GetElementType() == KR_ELEMENT_NODE ? l_pcOwner : nullptr;
}
