/*
 * Adds a sound to the ordinary transition animator. The pending flag ties the two together: it
 * starts set, the first Step of a firing clears it and plays, and PostStep sets it for the next
 * firing. Marks and tokens stay with the base class, whose results are returned unchanged, so a
 * sound that can not be played never disturbs the game.
 */
#include "kr_ds/animators/KR_DS_MusTransAnimator.h"

#include <irrklang/irrklang.h>
#include <korvel_sound/sound_path.h>

#include <vector>

#include "kr_core/KR_GPR_Animation.h"
#include "kr_core/KR_UserServices.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_BoolAttribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/animators/KR_DS_MusicPedAnimation.h"

KR_DS_MusTransAnimator::KR_DS_MusTransAnimator(KR_DS_Animation* p_pcAnimation,
                                               KR_DS_Node* p_pcNode)
    : KR_DS_TransAnimator(p_pcAnimation, p_pcNode) {
  // Replaces the type set by the base class, so that a lookup by type can tell this animator from
  // the ordinary one on the same node.
  m_nAnimatorType = KR_DS_ANIMATOR_MUSIC_TRANSITION;
}

KR_DS_Animator* KR_DS_MusTransAnimator::Clone(KR_Data* p_pcParent,
                                              KR_DS_Animation* p_pcAnimation) {
  if (!p_pcParent || p_pcParent->GetElementType() != KR_ELEMENT_NODE) return nullptr;
  return new KR_DS_MusTransAnimator(p_pcAnimation, static_cast<KR_DS_Node*>(p_pcParent));
}

bool KR_DS_MusTransAnimator::Step(unsigned p_nTick) {
  if (m_bSoundPending) {
    // Cleared before playing and whatever PlaySound returns, so a missing file is tried once per
    // firing and not at every tick.
    m_bSoundPending = false;
    PlaySound();
  }
  return KR_DS_TransAnimator::Step(p_nTick);
}

bool KR_DS_MusTransAnimator::PostStep() {
  m_bSoundPending = true;
  return KR_DS_TransAnimator::PostStep();
}

bool KR_DS_MusTransAnimator::PlaySound() {
  KR_CHECK_POINTER(m_pcNode, return false);
  KR_CHECK_POINTER(m_pcAnimation, return false);
  auto* l_pcGame = dynamic_cast<KR_DS_MusicPedAnimation*>(m_pcAnimation);
  irrklang::SoundEngine* l_pcEngine = l_pcGame ? l_pcGame->GetSoundEngine() : nullptr;
  // Covers both a game that is no music game and a music game without an engine.
  if (!l_pcEngine) return false;
  auto* l_pcFlag = dynamic_cast<KR_DS_BoolAttribute*>(
      m_pcNode->GetAttribute(wxT("Play Sound when Transition fires")));
  if (!l_pcFlag || !l_pcFlag->GetValue()) return false;
  auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(m_pcNode->GetAttribute(wxT("Sound")));
  if (!l_pcTable || l_pcTable->GetRowCount() == 0) return false;
  const wxString l_sCell = l_pcTable->GetCell(l_pcTable->GetActiveList(), wxT("Sound"));
  // A net's own sounds lie beside its file; nets that name files in the sound folder (the
  // working directory unless the user chose one) find them there. An empty cell or one
  // reaching out of the folder is refused (and logged) here.
  std::vector<wxString> l_vFolders;
  const wxString l_sNetFolder = KR_UserServices::Get()->GetNetFolder(m_pcAnimation->GetGraph());
  // An empty folder name is left out, and then the sound library is the only place searched.
  if (!l_sNetFolder.IsEmpty()) l_vFolders.push_back(l_sNetFolder);
  l_vFolders.push_back(KR_GPR_Animation::Instance()->GetSoundLibrary());
  wxString l_sPath, l_sError;
  if (!korvel_sound::ResolveSoundPath(l_vFolders, l_sCell, l_sPath, l_sError)) return false;
  // Neither looped, paused nor tracked, so there is no sound object to release. The result is not
  // checked: true means that the file was found and handed to the engine.
  l_pcEngine->Play2D(l_sPath.utf8_string().c_str(), false, false, false, irrklang::AutoDetect,
                     false);
  return true;
}
