/*
 * Narrows the inherited token game to places and music transitions, and ties an irrKlang engine to
 * its life. Steps still run through the base class, which works on the two animator lists rebuilt
 * here. Running state, reset and the mute and volume controls act on the engine as a whole.
 */
#include "kr_ds/animators/KR_DS_MusicPedAnimation.h"

#include <irrklang/irrklang.h>
#include <wx/checkbox.h>
#include <wx/slider.h>

#include "kr_ds/animators/KR_DS_MusTransAnimator.h"
#include "kr_ds/animators/KR_DS_PlaceAnimator.h"

KR_DS_MusicPedAnimation::KR_DS_MusicPedAnimation(unsigned p_nRefresh, unsigned p_nDuration,
                                                 KR_ANIM_STEP_T p_nStepping)
    : KR_DS_PedAnimation(p_nRefresh, p_nDuration, p_nStepping),
      m_pcEngine(irrklang::createIrrKlangDevice(0, 61, nullptr, "1.5.0")) {}

KR_DS_MusicPedAnimation::~KR_DS_MusicPedAnimation() { ReleaseEngine(); }

void KR_DS_MusicPedAnimation::ReleaseEngine() {
  if (!m_pcEngine) return;
  // Drop comes last because it may destroy the engine, so no call may follow it.
  m_pcEngine->StopAllSounds();
  m_pcEngine->RemoveAllSoundSources();
  m_pcEngine->Drop();
  m_pcEngine = nullptr;
}

void KR_DS_MusicPedAnimation::SetSoundEngine(irrklang::SoundEngine* p_pcEngine) {
  // Without this test, setting the same engine again would drop the one being kept.
  if (p_pcEngine == m_pcEngine) return;
  ReleaseEngine();
  m_pcEngine = p_pcEngine;
}

KR_DS_Animation* KR_DS_MusicPedAnimation::Clone() {
  return new KR_DS_MusicPedAnimation(GetRefresh(), GetDuration(), GetStepping());
}

bool KR_DS_MusicPedAnimation::Initialise(KR_DS_Graph* p_pcGraph) {
  // The base call must come first: it loads the initial marking through its own lists and clears
  // the concession tables, which are later built from the transitions gathered below.
  const bool l_bOk = KR_DS_PedAnimation::Initialise(p_pcGraph);
  // The plain transition animators stay out: the music ones fire in their place.
  m_lPlaces.clear();
  m_lTransitions.clear();
  if (!l_bOk) return false;
  for (KR_DS_Animator* l_pcAnimator : *GetAllAnimators()) {
    if (l_pcAnimator->GetAnimatorType() == KR_DS_ANIMATOR_PLACE) {
      if (auto* l_pcPlace = dynamic_cast<KR_DS_PlaceAnimator*>(l_pcAnimator))
        m_lPlaces.push_back(l_pcPlace);
    } else if (l_pcAnimator->GetAnimatorType() == KR_DS_ANIMATOR_MUSIC_TRANSITION) {
      if (auto* l_pcTransition = dynamic_cast<KR_DS_TransAnimator*>(l_pcAnimator))
        m_lTransitions.push_back(l_pcTransition);
    }
  }
  return true;
}

bool KR_DS_MusicPedAnimation::OnReset() {
  const bool l_bOk = KR_DS_PedAnimation::OnReset();
  if (m_pcEngine) m_pcEngine->StopAllSounds();
  return l_bOk;
}

void KR_DS_MusicPedAnimation::FollowRunning() {
  if (m_pcEngine) m_pcEngine->SetAllSoundsPaused(!GetRunning());
}

void KR_DS_MusicPedAnimation::ApplyVolume() {
  if (!m_pcEngine) return;
  // Without controls the sound counts as unmuted at 100.
  const bool l_bMuted = m_pcMuteBox && m_pcMuteBox->GetValue();
  const int l_nVolume = m_pcVolume ? m_pcVolume->GetValue() : 100;
  // The cast avoids integer division: 35 gives 0.35, not 0.
  m_pcEngine->SetSoundVolume(l_bMuted ? 0.0f : static_cast<float>(l_nVolume) / 100.0f);
}
