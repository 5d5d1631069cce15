/*
 * Makes the coloured token game out of the place/transition net. MakeTable describes the changed
 * places, transitions and arcs, their animators, the declaration classes and the animation, in a
 * plain and an extended form. KR_DS_ColPT applies the plain form after its base has built the
 * graph; KR_DS_ColTokenGameClasses also hands out the extended form for nets with the further arc
 * classes.
 */
#include "kr_ds/netclasses/KR_DS_ColPT.h"

#include "kr_core/KR_GPR_Animation.h"
#include "kr_core/KR_GPR_Elements.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/animators/KR_DS_CoarseTransAnimator.h"
#include "kr_ds/animators/KR_DS_CPN_PlaceAnimator.h"
#include "kr_ds/animators/KR_DS_CPN_TransAnimator.h"
#include "kr_ds/animators/KR_DS_CPN_Animation.h"
#include "kr_ds/netclasses/KR_DS_ClassTable.h"
#include "kr_ds/netclasses/KR_DS_ColDeclarations.h"
#include "kr_ds/netclasses/KR_DS_ColParts.h"

KR_DS_ColPT::KR_DS_ColPT() : KR_DS_ColPT(KR_DS_COLPN_CLASS) {}

KR_DS_ColPT::KR_DS_ColPT(const wxString& p_sName) : KR_DS_SimplePed(p_sName) {
  m_sExtension = wxT("colpn");
  // Needs the extension set just before; here it gives "*.colpn".
  m_sFilter = wxT("*.") + m_sExtension;
}

namespace {

using Class = KR_DS_ClassDesc;
using Inscription = KR_DS_ColInscription;

KR_DS_Animator* PlaceAnimator() {
  return new KR_DS_CPN_PlaceAnimator(wxT("Marking"), nullptr, nullptr);
}
KR_DS_Animator* TransAnimator() { return new KR_DS_CPN_TransAnimator(nullptr, nullptr); }
KR_DS_Animator* CoarseTransAnimator() { return new KR_DS_CoarseTransAnimator(nullptr, nullptr); }

// Timed by the class's animation preferences, always stepped one firing at a time.
KR_DS_Animation* TokenGame(const wxString& p_sNetclass) {
  KR_GPR_Animation* l_pcPrefs = KR_GPR_Animation::Instance();
  return new KR_DS_CPN_Animation(l_pcPrefs->GetRefresh(p_sNetclass),
                                 l_pcPrefs->GetDuration(p_sNetclass), KR_ANIM_STEP_SINGLE);
}

// The node entries and arcs are all marked Existing(), so the graph must hold them already. Coarse
// transitions keep their attributes and only get another animator.
KR_DS_ClassTable MakeTable(bool p_bExtended) {
  KR_DS_ClassTable l_cTable{{
      Class::Node(KR_DS_DISCRETE_PLACE.wx_str()).Existing()
          .Attributes({KR_DS_ColShownMarking(), KR_DS_ColMarkingList(KR_DS_ColMarkings::TokenGame),
                       KR_DS_ColColorset()})
          .Animator(&PlaceAnimator),
      Class::Node(KR_DS_DISCRETE_TRANS.wx_str()).Existing().Attributes({KR_DS_ColGuardList()})
          .Animator(&TransAnimator),
      Class::Node(KR_DS_COARSE_TRANSITION.wx_str()).Existing().Animator(&CoarseTransAnimator),
      KR_DS_ColInscribedArc(KR_DS_EDGE, true, Inscription::ExpressionDotBlank),
  }};
  // The tests compare addresses, which works because the list holds pointers to these same
  // constants. A read arc hides its weight and starts with "dot ", a reset arc gets only the
  // inscription and starts with "dot", and equal and inhibitor arcs hide their weight and start
  // with "dot".
  if (p_bExtended) {
    // Reset arcs have no weight to hide.
    for (const wxString* l_psArc :
         {&KR_DS_READ_EDGE, &KR_DS_RESET_EDGE, &KR_DS_EQUAL_EDGE, &KR_DS_INHIBITOR_EDGE})
      l_cTable.m_vClasses.push_back(KR_DS_ColInscribedArc(
          *l_psArc, l_psArc != &KR_DS_RESET_EDGE,
          l_psArc == &KR_DS_READ_EDGE ? Inscription::InscriptionDotBlank
                                      : Inscription::InscriptionDot));
  }
  // Copies the shared descriptions, leaving the declaration table itself unchanged. The auxiliary
  // variables are not among them.
  const KR_DS_ClassTable& l_cDeclarations = KR_DS_ColDeclarationClasses();
  l_cTable.m_vClasses.insert(l_cTable.m_vClasses.end(), l_cDeclarations.m_vClasses.begin(),
                             l_cDeclarations.m_vClasses.end());
  // Stored as a function, so refresh and duration are looked up by net class name whenever an
  // animation is made, not once when this table is built.
  l_cTable.m_fAnimation = &TokenGame;
  return l_cTable;
}

}  // namespace

// The first call builds both forms, whichever is asked for. The returned reference stays valid for
// later calls and must not be used to tailor one net class, as others share the table.
const KR_DS_ClassTable& KR_DS_ColTokenGameClasses(bool p_bExtended) {
  static const KR_DS_ClassTable s_cPlain = MakeTable(false);
  static const KR_DS_ClassTable s_cExtended = MakeTable(true);
  return p_bExtended ? s_cExtended : s_cPlain;
}

KR_DS_Graph* KR_DS_ColPT::CreateGraph(KR_DS_Graph* p_pcGraph) {
  if (!KR_DS_SimplePed::CreateGraph(p_pcGraph)) return nullptr;
  if (!KR_DS_BuildClasses(p_pcGraph, KR_DS_ColTokenGameClasses(false))) return nullptr;
  return p_pcGraph;
}

bool KR_DS_ColPT::CreateInitialElements(KR_DS_Graph* p_pcGraph) {
  KR_DS_SimplePed::CreateInitialElements(p_pcGraph);
  // False matches the table, which has no class for auxiliary variables.
  KR_DS_AddColDeclarationElements(p_pcGraph, false);
  return true;
}

bool KR_DS_ColPT::MetadataRequirement(KR_DS_Metadata* p_pcMetadata) {
  return KR_DS_SimplePed::MetadataRequirement(p_pcMetadata) &&
         KR_DS_ColDeclarationAllowed(p_pcMetadata);
}
