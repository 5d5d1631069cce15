/*
 * Turns the stochastic base's graph into its coloured form by applying one table over it. The
 * table refits the base's place, its four timed transition kinds and its coarse transition, then
 * appends the parameter classes, the inscribed arcs and the simulation classes. CreateGraph runs
 * the base first and the table second. The maker functions handed to the table create the
 * animators and the token game, and the two requirement methods decide which arcs and metadata
 * objects a user may add.
 */
#include "kr_ds/netclasses/KR_DS_ColSPN.h"

#include "kr_core/KR_GPR_Animation.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/animators/KR_DS_CoarseTransAnimator.h"
#include "kr_ds/animators/ani_ColSPN/KR_DS_ColStPlaceAnimator.h"
#include "kr_ds/animators/ani_ColSPN/KR_DS_ColStTransAnimator.h"
#include "kr_ds/animators/ani_ColSPN/KR_DS_ColStAnimation.h"
#include "kr_ds/netclasses/KR_DS_ClassTable.h"
#include "kr_ds/netclasses/KR_DS_ColDeclarations.h"
#include "kr_ds/netclasses/KR_DS_ColParts.h"

KR_DS_ColSPN::KR_DS_ColSPN() : KR_DS_ColSPN(KR_DS_COLSPN_CLASS) {}

// The stochastic base registers the node classes of this class with the element preferences.
KR_DS_ColSPN::KR_DS_ColSPN(const wxString& p_sName) : KR_DS_EventSPN(p_sName) {
  m_sExtension = wxT("colspn");
  m_sFilter = wxT("*.colspn;*.colstochpn");
}

namespace {

using Class = KR_DS_ClassDesc;
using Editor = KR_DS_EditorKind;
using Values = KR_DS_ColValues;

KR_DS_Animator* PlaceAnimator() {
  return new KR_DS_ColStPlaceAnimator(wxT("Marking"), nullptr, nullptr);
}
KR_DS_Animator* TransAnimator() { return new KR_DS_ColStTransAnimator(nullptr, nullptr); }
KR_DS_Animator* CoarseTransAnimator() { return new KR_DS_CoarseTransAnimator(nullptr, nullptr); }

// Timed by the class's animation preferences, always stepped one firing at a time.
KR_DS_Animation* TokenGame(const wxString& p_sNetclass) {
  // Refresh and duration are looked up under the name passed in, so a derived net class can have
  // timings of its own. They are read when the animation is made.
  KR_GPR_Animation* l_pcPrefs = KR_GPR_Animation::Instance();
  return new KR_DS_ColStAnimation(l_pcPrefs->GetRefresh(p_sNetclass),
                                  l_pcPrefs->GetDuration(p_sNetclass), KR_ANIM_STEP_SINGLE);
}

// Shared by the four transition kinds, which differ only in their value table, its editor and the
// page it is shown on. Guards and animator are the same for all four, so a change here reaches
// each of them.
Class ColouredTransition(const wxString& p_sName, Values p_eValues, Editor p_eEditor,
                         const wxChar* p_pchPage) {
  return Class::Node(p_sName.wx_str()).Existing()
      .Attributes({KR_DS_ColValueTable(p_eValues, p_eEditor, p_pchPage), KR_DS_ColGuardList()})
      .Animator(&TransAnimator);
}

const KR_DS_ClassTable& Table() {
  // Built on the first call and then shared by later graphs of this class, so nothing specific to
  // one graph may be stored in it.
  static const KR_DS_ClassTable s_cTable = [] {
    KR_DS_ClassTable l_cTable{{
        Class::Node(KR_DS_DISCRETE_PLACE.wx_str()).Existing()
            .Attributes({KR_DS_ColShownMarking(), KR_DS_ColMarkingList(KR_DS_ColMarkings::Discrete),
                         KR_DS_ColColorset()})
            .Animator(&PlaceAnimator),
        ColouredTransition(KR_DS_STOCHASTIC_TRANS, Values::Rates, Editor::ColStFunctionList,
                           wxT("Functions")),
        ColouredTransition(KR_DS_IMMEDIATE_TRANS, Values::Weights, Editor::ColStFunctionList,
                           wxT("Weight")),
        ColouredTransition(KR_DS_DETERMINISTIC_TRANS, Values::Delays, Editor::ColList, wxT("Delay")),
        ColouredTransition(KR_DS_SCHEDULED_TRANS, Values::Schedules, Editor::ColList,
                           wxT("Periodic")),
        Class::Node(KR_DS_COARSE_TRANSITION.wx_str()).Existing().Animator(&CoarseTransAnimator),
    }};
    for (KR_DS_ClassDesc& l_cClass : KR_DS_ColParameterClasses(wxT("Shift+A")))
      l_cTable.m_vClasses.push_back(l_cClass);
    KR_DS_AppendColInscribedArcs(l_cTable);
    KR_DS_AppendColSimulationClasses(l_cTable);
    l_cTable.m_fAnimation = &TokenGame;
    return l_cTable;
  }();
  return s_cTable;
}

}  // namespace

KR_DS_Graph* KR_DS_ColSPN::CreateGraph(KR_DS_Graph* p_pcGraph) {
  // The base has to run first because the table's Existing entries change classes that the base
  // creates. A null from either step is passed on, and callers must check for it.
  if (!KR_DS_EventSPN::CreateGraph(p_pcGraph)) return nullptr;
  if (!KR_DS_BuildClasses(p_pcGraph, Table())) return nullptr;
  return p_pcGraph;
}

bool KR_DS_ColSPN::CreateInitialElements(KR_DS_Graph* p_pcGraph) {
  KR_DS_EventSPN::CreateInitialElements(p_pcGraph);
  KR_DS_AddColDeclarationElements(p_pcGraph, true);
  return true;
}

bool KR_DS_ColSPN::EdgeRequirement(KR_DS_Edgeclass* p_pcClass, KR_Data* p_pcSrc,
                                   KR_Data* p_pcTrg) {
  // Goes straight to StochasticConnection instead of the base's EdgeRequirement, which is why a
  // modifier arc may join two nodes that already share another arc.
  return StochasticConnection(p_pcClass, p_pcSrc, p_pcTrg);
}

bool KR_DS_ColSPN::MetadataRequirement(KR_DS_Metadata* p_pcMetadata) {
  // When the base refuses, the declaration rule is not asked at all.
  return KR_DS_EventSPN::MetadataRequirement(p_pcMetadata) &&
         KR_DS_ColDeclarationAllowed(p_pcMetadata);
}
