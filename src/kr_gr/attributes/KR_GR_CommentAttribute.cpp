/*
 * Keeps the text inside a comment's box in step with the attribute. Update takes the text from
 * FormatText, which also decides visibility, puts it into the shape, and only then fits the
 * parent, so that the fitting follows the new text.
 */
#include "kr_gr/attributes/KR_GR_CommentAttribute.h"

#include <memory>

KR_GR_CommentAttribute::KR_GR_CommentAttribute(KR_DS_Attribute* p_pcAttribute)
    : KR_GR_LabelAttribute(p_pcAttribute, wxT("%"), 0, 0) {
  KR_GR_HandUpward(m_pcPrimitive);
  // Until fonts are configurable, comments use the label fonts.
  m_pcPrimitive->SetSelectFont(KR_GR_BaseText::DefaultSelectFont());
  m_pcPrimitive->SetNormalFont(KR_GR_BaseText::DefaultNormalFont());
  m_pcPrimitive->SetFont(KR_GR_BaseText::DefaultNormalFont(), 0);
  // Left click, right click and right drag; no left drag.
  m_pcPrimitive->SetSensitivityFilter(11, false);
}

wxString KR_GR_CommentAttribute::FormatText() {
  KR_DS_Attribute* l_pcAttribute = GetAttribute();
  if (!l_pcAttribute) return wxEmptyString;
  wxString l_sValue = l_pcAttribute->GetValueString();
  // An empty comment hides the shape even when the graphic is set to be shown.
  KR_GR_ShowShape(m_pcPrimitive, GetShow() && !l_sValue.IsEmpty());
  return l_sValue;
}

bool KR_GR_CommentAttribute::Update(bool) {
  if (!m_pcPrimitive || !m_pcPrimitive->GetCanvas()) return true;
  KR_GR_PutText(m_pcPrimitive, FormatText());
  FitParent();
  KeepMetadataLabelOnCanvas(true);
  return true;
}

KR_Graphic* KR_GR_CommentAttribute::Clone(KR_Data* p_pcParent) {
  if (!p_pcParent || p_pcParent->GetElementType() != KR_ELEMENT_ATTRIBUTE) return nullptr;
  // The copy is held here until CloneBase is through, so an exception there frees it; release then
  // hands it to the caller.
  std::unique_ptr<KR_GR_CommentAttribute> l_pcClone(
      new KR_GR_CommentAttribute(static_cast<KR_DS_Attribute*>(p_pcParent)));
  CloneBase(l_pcClone.get());
  return l_pcClone.release();
}
