// The sound of one transition of a music net. It sits beside the transition's ordinary animator
// under a type of its own and fires in its place in the music token game: once per firing, at
// the firing's first step (when the tokens leave the transition), it plays the file of the
// "Sound" table's active row from the sound folder of music nets.
#pragma once
#include "kr_ds/animators/KR_DS_TransAnimator.h"

enum : KR_DS_ANIMATOR_TYPE { KR_DS_ANIMATOR_MUSIC_TRANSITION = 10 };

class KR_DS_MusTransAnimator : public KR_DS_TransAnimator {
 public:
  KR_DS_MusTransAnimator(KR_DS_Animation* p_pcAnimation, KR_DS_Node* p_pcNode);
  // Null unless the element is a node.
  KR_DS_Animator* Clone(KR_Data* p_pcParent, KR_DS_Animation* p_pcAnimation) override;

  // Plays the pending sound first, then moves the marks.
  bool Step(unsigned p_nTick) override;
  // The next firing plays its sound again.
  bool PostStep() override;

  // Plays the transition's sound once; false when the flag is off, the transition has no
  // sound table, the game has no engine, or the cell names no file inside the sound folder.
  bool PlaySound();

  // True until the sound of the current firing has been played.
  bool IsSoundPending() const { return m_bSoundPending; }

 private:
  bool m_bSoundPending = true;
};
