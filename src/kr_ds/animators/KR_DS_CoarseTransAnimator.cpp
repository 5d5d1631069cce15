/*
 * Turns a click on a coarse transition into a request to the animation, which gets this animator
 * as the clicked element and the button as a direction: 0 for left, 1 for right.
 */
#include "kr_ds/animators/KR_DS_CoarseTransAnimator.h"

#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/animators/KR_DS_Animation.h"

#include <typeinfo>

KR_DS_CoarseTransAnimator::KR_DS_CoarseTransAnimator(KR_DS_Animation* p_pcAnimation,
                                                     KR_DS_Node* p_pcNode)
    : KR_DS_Animator(p_pcNode, p_pcAnimation), m_pcNode(p_pcNode) {
  m_nAnimatorType = KR_DS_ANIMATOR_COARSE_TRANSITION;
}

KR_DS_Animator* KR_DS_CoarseTransAnimator::Clone(KR_Data* p_pcParent,
                                                 KR_DS_Animation* p_pcAnimation) {
  // The element type is tested first because the static_cast below checks nothing at run time.
  if (!p_pcParent || p_pcParent->GetElementType() != KR_ELEMENT_NODE) return nullptr;
  return new KR_DS_CoarseTransAnimator(p_pcAnimation, static_cast<KR_DS_Node*>(p_pcParent));
}

bool KR_DS_CoarseTransAnimator::Click(KR_DIRECTION_T p_nDirection) {
  KR_CHECK_POINTER(m_pcNode, return false);
  KR_CHECK_POINTER(m_pcAnimation, return false);
  return m_pcAnimation->StartClickedStep(this, p_nDirection);
}

bool KR_DS_CoarseTransAnimator::OnLeftClick() { return Click(0); }

bool KR_DS_CoarseTransAnimator::OnRightClick() { return Click(1); }

// Compares the exact type, so an object of a derived class gets false here unless that class
// overrides the method.
bool KR_DS_CoarseTransAnimator::NotesEveryChange() const { return typeid(*this) == typeid(KR_DS_CoarseTransAnimator); }
