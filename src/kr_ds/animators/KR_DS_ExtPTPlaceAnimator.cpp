#include "kr_ds/animators/KR_DS_ExtPTPlaceAnimator.h"

#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_BoolAttribute.h"

KR_DS_ExtPTPlaceAnimator::KR_DS_ExtPTPlaceAnimator(const wxString& p_sAttributeName,
                                                   KR_DS_Animation* p_pcAnimation,
                                                   KR_DS_Node* p_pcNode)
    : KR_DS_PlaceAnimator(p_sAttributeName, p_pcAnimation, p_pcNode) {
  if (!p_pcNode) return;
  if (auto* l_pcFixed = dynamic_cast<KR_DS_BoolAttribute*>(p_pcNode->GetAttribute(wxT("Fixed"))))
    m_bFixed = l_pcFixed->GetValue();
}

KR_DS_Animator* KR_DS_ExtPTPlaceAnimator::Clone(KR_Data* p_pcParent,
                                                KR_DS_Animation* p_pcAnimation) {
  if (!p_pcParent || p_pcParent->GetElementType() != KR_ELEMENT_NODE) return nullptr;
  return new KR_DS_ExtPTPlaceAnimator(m_sAttributeName, p_pcAnimation,
                                      static_cast<KR_DS_Node*>(p_pcParent));
}
