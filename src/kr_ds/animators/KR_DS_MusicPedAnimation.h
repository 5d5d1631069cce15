// The token game of music nets: the place/transition token game in which only the music
// transitions fire, each playing its sound through the game's own sound engine, with mute and
// volume in the control window.
#pragma once
#include "kr_ds/animators/KR_DS_PedAnimation.h"

namespace irrklang {
class SoundEngine;
}
class wxScrollEvent;
class wxSlider;

enum {
  KR_ID_MUSIC_MUTE = 12180,
  KR_ID_MUSIC_SOUND_SET = 12181,
  KR_ID_MUSIC_VOLUME = 12182,
  KR_ID_MUSIC_OVERVIEW = 12183
};

class KR_DS_MusicPedAnimation : public KR_DS_PedAnimation {
 public:
  // Every object, prototype or clone, has an engine of its own.
  KR_DS_MusicPedAnimation(unsigned p_nRefresh, unsigned p_nDuration, KR_ANIM_STEP_T p_nStepping);
  // Stops and forgets every sound, then gives the engine back.
  ~KR_DS_MusicPedAnimation() override;

  // A new music token game with the same refresh interval, duration and stepping mode.
  KR_DS_Animation* Clone() override;
  // As the place/transition game, but only the place and music-transition animators take part.
  bool Initialise(KR_DS_Graph* p_pcGraph) override;
  // The place/transition game's reset; every sound stops.
  bool OnReset() override;
  // Adds the sound-set choice, mute switch and volume slider (their bodies live with the
  // windows).
  bool AddToControl(KR_DLG_Animation* p_pcWindow, wxSizer* p_pcSizer) override;

  // Null only when no engine could be had; players check.
  irrklang::SoundEngine* GetSoundEngine() const { return m_pcEngine; }
  // Takes over one reference of the engine (a test's recording engine); the old one is
  // stopped and given back.
  void SetSoundEngine(irrklang::SoundEngine* p_pcEngine);

  // Pauses the sounds while the game stands and lets them go on while it runs.
  void FollowRunning();
  // The engine's volume: none while muted, else the slider's share of 100.
  void ApplyVolume();
  // The set names of the first transition's "Sound" table into the choice, the active one
  // selected.
  void LoadSoundSets();

 protected:
  void OnToggleMute(wxCommandEvent& p_cEvent);
  // "Overview": the editor of the "Sound" lists; after OK the set choice is filled anew and
  // keeps the chosen row while it exists.
  void OnModifySoundSets(wxCommandEvent& p_cEvent);
  void OnVolumeChanged(wxScrollEvent& p_cEvent);
  void OnSoundSetChanged(wxCommandEvent& p_cEvent);
  void OnAnimPlay(wxCommandEvent& p_cEvent);
  void OnMusicUpdateUI(wxUpdateUIEvent& p_cEvent);

 private:
  void ReleaseEngine();

  irrklang::SoundEngine* m_pcEngine = nullptr;
  wxCheckBox* m_pcMuteBox = nullptr;
  wxChoice* m_pcSoundSets = nullptr;
  wxSlider* m_pcVolume = nullptr;
};
