/*
 * Checks what sets the music net class apart: its names and sound table, a transition shape that
 * ignores stored sizes, and a token game with two animators on a transition. Tests that store
 * preferences use net class names of their own, because those settings are kept by net class name
 * and would otherwise reach other tests. Preferences are stored before the graph or the animation
 * that could take them is made.
 */
#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/sstream.h>

#include <memory>

#include "kr_core/KR_Core.h"
#include "kr_core/KR_GPR_Animation.h"
#include "kr_core/KR_GPR_Elements.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/animators/KR_DS_MusTransAnimator.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/animators/KR_DS_MusicPedAnimation.h"
#include "kr_ds/netclasses/KR_DS_MusicPed.h"
#include "kr_gr/KR_GR_Node.h"

TEST(MusicNetClass, NamesExtensionFilterAndSoundTable) {
  KR_DS_MusicPed l_cNetclass;
  KR_DS_Graph l_cGraph(&l_cNetclass);
  EXPECT_EQ(KR_DS_MUSICPN_CLASS, l_cNetclass.GetName());
  EXPECT_EQ(wxT("krm"), l_cNetclass.GetExtension());
  EXPECT_EQ(wxT("*.krm"), l_cNetclass.GetFilter());
  auto* l_pcSounds = dynamic_cast<KR_DS_ColListAttribute*>(
      l_cGraph.GetNodeclass(wxT("Transition"))->GetPrototype()->GetAttribute(wxT("Sound")));
  ASSERT_NE(nullptr, l_pcSounds);
  EXPECT_EQ(5, l_pcSounds->GetColListType());
}

TEST(MusicNetClass, TransitionShapeIgnoresTheStoredSize) {
  KR_DS_MusicPed l_cNetclass(wxT("Sized Music Net"));
  // 40 x 30 and the fixed flag are stored before the graph builds its node classes, so they would
  // show in the new node if the class read them. The shape stays 20 x 20 and not fixed.
  KR_GPR_Elements::Instance()->SetNodeWidth(wxT("Sized Music Net"), wxT("Transition"), 40);
  KR_GPR_Elements::Instance()->SetNodeHeight(wxT("Sized Music Net"), wxT("Transition"), 30);
  KR_GPR_Elements::Instance()->SetNodeFixed(wxT("Sized Music Net"), wxT("Transition"), true);
  KR_DS_Graph l_cGraph(&l_cNetclass);
  KR_DS_Node* l_pcT = l_cGraph.GetNodeclass(wxT("Transition"))->NewElement(1);
  ASSERT_NE(nullptr, l_pcT);
  auto* l_pcShape = static_cast<KR_GR_Node*>(l_pcT->GetGraphics()->front());
  EXPECT_EQ(20, l_pcShape->GetWidth());
  EXPECT_EQ(20, l_pcShape->GetHeight());
  EXPECT_FALSE(l_pcShape->GetFixedSize());
}

// Every transition gets both animators: the ordinary one fires it, the sound one plays. The
// music token game takes the net class's animation preferences.
TEST(MusicNetClass, TransitionsCarryBothAnimatorsAndTheTokenGameItsPreferences) {
  KR_GPR_Animation l_cPrefs;
  // The net class has to be registered before UpdateFromConfig, since the preferences keep
  // settings for the registered net classes they have read. The setters below would otherwise find
  // no entry for this name.
  KR_Core::Instance()->AddNetclass(new KR_DS_MusicPed(wxT("Timed Music Net")));
  wxStringInputStream l_cEmpty(wxEmptyString);
  wxFileConfig l_cConfig(l_cEmpty);
  l_cPrefs.UpdateFromConfig(l_cConfig);
  l_cPrefs.SetRefresh(wxT("Timed Music Net"), 80);
  l_cPrefs.SetDuration(wxT("Timed Music Net"), 700);
  l_cPrefs.SetStepping(wxT("Timed Music Net"), 3);
  KR_DS_Graph l_cGraph(KR_Core::Instance()->GetNetclass(wxT("Timed Music Net")));
  KR_DS_Node* l_pcT = l_cGraph.GetNodeclass(wxT("Transition"))->NewElement(1);
  ASSERT_NE(nullptr, l_pcT);
  std::unique_ptr<KR_DS_Animation> l_pcAnimation(KR_Core::Instance()->GetAnimation(&l_cGraph));
  // The cast fails for an ordinary token game, so it proves that the net class registered its own
  // kind of animation.
  auto* l_pcMusic = dynamic_cast<KR_DS_MusicPedAnimation*>(l_pcAnimation.get());
  ASSERT_NE(nullptr, l_pcMusic);
  EXPECT_EQ(80u, l_pcMusic->GetRefresh());
  EXPECT_EQ(700u, l_pcMusic->GetDuration());
  // The stepping stored as 3 comes back as the single-step mode.
  EXPECT_EQ(KR_ANIM_STEP_SINGLE, l_pcMusic->GetStepping());
  ASSERT_NE(nullptr, l_pcAnimation->GetAnimators(l_pcT));
  EXPECT_EQ(2u, l_pcAnimation->GetAnimators(l_pcT)->size());
  auto* l_pcSound = dynamic_cast<KR_DS_MusTransAnimator*>(
      l_pcAnimation->GetAnimator(l_pcT, KR_DS_ANIMATOR_MUSIC_TRANSITION));
  ASSERT_NE(nullptr, l_pcSound);
  EXPECT_EQ(l_pcT, l_pcSound->GetNode());
  // The sound is still pending on a new animator, and the PreStep below returns false because no
  // firing has begun.
  EXPECT_TRUE(l_pcSound->IsSoundPending());
  EXPECT_NE(nullptr, l_pcAnimation->GetAnimator(l_pcT, KR_DS_ANIMATOR_TRANSITION));
  // Nothing plays before the token game does.
  EXPECT_FALSE(l_pcSound->PreStep(20, 0));
  // Clone must give the music animation itself; a copy made by a base class would fail this cast.
  std::unique_ptr<KR_DS_Animation> l_pcCopy(l_pcMusic->Clone());
  EXPECT_NE(nullptr, dynamic_cast<KR_DS_MusicPedAnimation*>(l_pcCopy.get()));
}
