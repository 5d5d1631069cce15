/*
 * Clones the token game from the getters, so a copy takes the current settings.
 */
#include "kr_ds/extensions/KR_DS_MusicPedAnimation.h"

KR_DS_Animation* KR_DS_MusicPedAnimation::Clone() {
  return new KR_DS_MusicPedAnimation(GetRefresh(), GetDuration(), GetStepping());
}
