// The sound of one transition of a music net. It sits beside the transition's ordinary animator
// under a type of its own; playing the transition's sound when it fires comes with the music
// token game, so until then it plays nothing.
#pragma once
#include "kr_ds/animators/KR_DS_TransAnimator.h"

enum : KR_DS_ANIMATOR_TYPE { KR_DS_ANIMATOR_MUSIC_TRANSITION = 10 };

class KR_DS_MusTransAnimator : public KR_DS_TransAnimator {
 public:
  KR_DS_MusTransAnimator(KR_DS_Animation* p_pcAnimation, KR_DS_Node* p_pcNode);
  // Null unless the element is a node.
  KR_DS_Animator* Clone(KR_Data* p_pcParent, KR_DS_Animation* p_pcAnimation) override;

  // True until the sound of the current firing has been played.
  bool IsSoundPending() const { return m_bSoundPending; }

 private:
  bool m_bSoundPending = true;
};
