// The token game of music nets: the place/transition token game whose firing transitions are to
// play their sounds. Sound sets, muting and volume come with the music token game; until then
// it plays no sound.
#pragma once
#include "kr_ds/extensions/KR_DS_PedAnimation.h"

class KR_DS_MusicPedAnimation : public KR_DS_PedAnimation {
 public:
  using KR_DS_PedAnimation::KR_DS_PedAnimation;
  // A new music token game with the same refresh interval, duration and stepping mode.
  KR_DS_Animation* Clone() override;
};
