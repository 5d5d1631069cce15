#include "kr_ds/animators/KR_DS_PlaceAnimator.h"

#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_MarkingAttribute.h"
#include "kr_gr/KR_GR_Animator.h"

KR_DS_PlaceAnimator::KR_DS_PlaceAnimator(const wxString& p_sAttributeName,
                                         KR_DS_Animation* p_pcAnimation, KR_DS_Node* p_pcNode)
    : KR_DS_Animator(p_pcNode, p_pcAnimation), m_sAttributeName(p_sAttributeName) {
  m_nAnimatorType = KR_DS_ANIMATOR_PLACE;
  if (!p_pcNode) return;
  m_pcNode = p_pcNode;
  m_pcAttribute = dynamic_cast<KR_DS_MarkingAttribute*>(p_pcNode->GetAttribute(p_sAttributeName));
  if (m_pcAttribute) m_nDefaultMarking = m_pcAttribute->GetValue(true);
  m_pcMark = new KR_GR_MarkAnimator();
}

KR_DS_PlaceAnimator::~KR_DS_PlaceAnimator() { delete m_pcMark; }

// No firing yet: the place does not take part.
bool KR_DS_PlaceAnimator::PreStep(unsigned, KR_DIRECTION_T) { return false; }

bool KR_DS_PlaceAnimator::Step(unsigned) { return true; }

bool KR_DS_PlaceAnimator::PostStep() { return true; }

KR_DS_Animator* KR_DS_PlaceAnimator::Clone(KR_Data* p_pcParent, KR_DS_Animation* p_pcAnimation) {
  if (!p_pcParent || p_pcParent->GetElementType() != KR_ELEMENT_NODE) return nullptr;
  return new KR_DS_PlaceAnimator(m_sAttributeName, p_pcAnimation,
                                 static_cast<KR_DS_Node*>(p_pcParent));
}
