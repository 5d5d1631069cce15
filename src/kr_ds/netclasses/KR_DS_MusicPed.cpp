/*
 * Turns the transitions of a place/transition net into notes with sounds and gives the net its own
 * token game. CreateGraph lets the base build its classes, then applies one table that changes
 * "Transition" and names the factory of the animation. The small functions before the table are
 * the factories it refers to.
 */
#include "kr_ds/netclasses/KR_DS_MusicPed.h"

#include "kr_core/KR_GPR_Animation.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/animators/KR_DS_MusTransAnimator.h"
#include "kr_ds/attributes/KR_DS_BoolAttribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/animators/KR_DS_MusicPedAnimation.h"
#include "kr_ds/netclasses/KR_DS_ClassTable.h"
#include "kr_ds/netclasses/KR_DS_ValueSets.h"
#include "kr_gr/shapes/KR_GR_DrawnShape.h"

KR_DS_MusicPed::KR_DS_MusicPed() : KR_DS_MusicPed(KR_DS_MUSICPN_CLASS) {}

KR_DS_MusicPed::KR_DS_MusicPed(const wxString& p_sName) : KR_DS_SimplePed(p_sName) {
  m_sExtension = wxT("krm");
  m_sFilter = wxT("*.") + m_sExtension;
}

namespace {

using Attr = KR_DS_AttributeDesc;
using Editor = KR_DS_EditorKind;

// Sound is switched on for a new transition, whose sound list still has to be filled in before
// there is a file to play.
KR_DS_Attribute* SoundOn(const wxString& p_sName, const wxString&) {
  return new KR_DS_BoolAttribute(p_sName, true);
}

// One sound file per sound set, named in column 0; the main set starts silent.
KR_DS_Attribute* Sounds(const wxString& p_sName, const wxString&) {
  // The two column names and the first row run in parallel: "Main" falls under "Sound List" and
  // the file name under "Sound".
  return KR_DS_NewValueSets(p_sName, 5, {wxT("Sound List"), wxT("Sound")}, {wxT("Main"), wxT("")});
}

// The note shape keeps its own size whatever the element preferences say.
KR_Graphic* TransitionShape(KR_Data* p_pcProto, const wxString&) {
  return new KR_GR_MusicTransition(static_cast<KR_DS_Node*>(p_pcProto));
}

KR_DS_Animator* SoundAnimator() { return new KR_DS_MusTransAnimator(nullptr, nullptr); }

KR_DS_Animation* TokenGame(const wxString& p_sNetclass) {
  // Refresh, duration and stepping are read when the animation is created, under the name of the
  // net class passed in, so each net class can have its own settings. The stepping preference is
  // cast to the enumeration unchecked, so its stored values must match the enumerators.
  KR_GPR_Animation* l_pcPrefs = KR_GPR_Animation::Instance();
  return new KR_DS_MusicPedAnimation(l_pcPrefs->GetRefresh(p_sNetclass),
                                     l_pcPrefs->GetDuration(p_sNetclass),
                                     static_cast<KR_ANIM_STEP_T>(l_pcPrefs->GetStepping(p_sNetclass)));
}

const KR_DS_ClassTable& Table() {
  static const KR_DS_ClassTable s_cTable{
      {
          // Its sound animator joins the ordinary one, which still fires the transition.
          KR_DS_ClassDesc::Node(wxT("Transition")).Shape(&TransitionShape)
              .Attributes({
                  Attr(wxT("Play Sound when Transition fires"), &SoundOn).Editor(Editor::Bool, wxT("Sound")),
                  Attr(wxT("Sound"), &Sounds).Editor(Editor::SoundList, wxT("Sound")),
              })
              .Animator(&SoundAnimator),
      },
      &TokenGame};
  return s_cTable;
}

}  // namespace

KR_DS_Graph* KR_DS_MusicPed::CreateGraph(KR_DS_Graph* p_pcGraph) {
  // The base goes first because the table builds on its "Transition" and that class's ordinary
  // animator.
  if (!KR_DS_SimplePed::CreateGraph(p_pcGraph)) return nullptr;
  KR_DS_BuildClasses(p_pcGraph, Table());
  return p_pcGraph;
}
