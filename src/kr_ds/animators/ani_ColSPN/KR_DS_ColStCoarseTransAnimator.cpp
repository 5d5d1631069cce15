/*
 * A click on a coarse transition is handed to the game together with the click's direction, and
 * this animator moves no tokens itself.
 */
#include "kr_ds/animators/ani_ColSPN/KR_DS_ColStCoarseTransAnimator.h"

#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/animators/ani_ColSPN/KR_DS_ColStAnimation.h"
#include "kr_gr/KR_GR_Animator.h"

KR_DS_ColStCoarseTransAnimator::KR_DS_ColStCoarseTransAnimator(KR_DS_Animation* p_pcAnimation,
                                                               KR_DS_Node* p_pcNode)
    : KR_DS_Animator(p_pcNode, p_pcAnimation) {
  m_nAnimatorType = KR_DS_ANIMATOR_COARSE_TRANSITION;
  // Without a node the animator stays inert: m_pcNode and the mark prototype remain null, and
  // Click returns false at its first check.
  if (!p_pcNode) return;
  m_pcNode = p_pcNode;
  m_pcMarkPrototype = new KR_GR_MarkAnimator();
}

KR_DS_ColStCoarseTransAnimator::~KR_DS_ColStCoarseTransAnimator() { delete m_pcMarkPrototype; }

KR_DS_Animator* KR_DS_ColStCoarseTransAnimator::Clone(KR_Data* p_pcParent,
                                                      KR_DS_Animation* p_pcAnimation) {
  if (!p_pcParent || p_pcParent->GetElementType() != KR_ELEMENT_NODE) return nullptr;
  return new KR_DS_ColStCoarseTransAnimator(p_pcAnimation, static_cast<KR_DS_Node*>(p_pcParent));
}

// Direction 0 comes from the left button, 1 from the right. The result of StartClickedStep is
// dropped, so true means only that a game of this kind was there to take the click.
bool KR_DS_ColStCoarseTransAnimator::Click(KR_DIRECTION_T p_nDirection) {
  KR_CHECK_POINTER(m_pcNode, return false);
  KR_CHECK_POINTER(m_pcAnimation, return false);
  auto* l_pcGame = dynamic_cast<KR_DS_ColStAnimation*>(m_pcAnimation);
  if (l_pcGame) l_pcGame->StartClickedStep(this, p_nDirection);
  return l_pcGame != nullptr;
}

bool KR_DS_ColStCoarseTransAnimator::OnLeftClick() { return Click(0); }

bool KR_DS_ColStCoarseTransAnimator::OnRightClick() { return Click(1); }
