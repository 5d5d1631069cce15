#include "kr_ds/animators/KR_DS_TransAnimator.h"

#include "kr_ds/KR_DS_Node.h"
#include "kr_gr/KR_GR_Animator.h"

KR_DS_TransAnimator::KR_DS_TransAnimator(KR_DS_Animation* p_pcAnimation, KR_DS_Node* p_pcNode)
    : KR_DS_Animator(p_pcNode, p_pcAnimation) {
  m_nAnimatorType = KR_DS_ANIMATOR_TRANSITION;
  if (!p_pcNode) return;
  m_pcNode = p_pcNode;
  m_pcMark = new KR_GR_MarkAnimator();
}

KR_DS_TransAnimator::~KR_DS_TransAnimator() { delete m_pcMark; }

// No firing yet: the transition does not take part.
bool KR_DS_TransAnimator::PreStep(unsigned, KR_DIRECTION_T) { return false; }

bool KR_DS_TransAnimator::Step(unsigned) { return true; }

bool KR_DS_TransAnimator::PostStep() { return true; }

KR_DS_Animator* KR_DS_TransAnimator::Clone(KR_Data* p_pcParent, KR_DS_Animation* p_pcAnimation) {
  if (!p_pcParent || p_pcParent->GetElementType() != KR_ELEMENT_NODE) return nullptr;
  return new KR_DS_TransAnimator(p_pcAnimation, static_cast<KR_DS_Node*>(p_pcParent));
}
