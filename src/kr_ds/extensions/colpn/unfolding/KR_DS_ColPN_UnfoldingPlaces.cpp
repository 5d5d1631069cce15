// The built-in place unfolding: one record per colour of every coloured place's initial
// marking, in all its marking sets.
#include "kr_core/KR_Core.h"
#include "kr_core/KR_UserServices.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_BoolAttribute.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorSetClass.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"
#include "kr_ds/extensions/colpn/check/KR_CPN_SyntaxChecking.h"
#include "kr_ds/extensions/colpn/binding/KR_CPN_ValueAssign.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"
#include "kr_ds/formulas/KR_DS_FormulaNames.h"
#include "kr_ds/netclasses/KR_DS_NetclassTraits.h"

namespace {

// Shown to the user by both refusals below that use it; the log line written just before names the
// class or place concerned.
const wxString UNIQUE_NAME_ERROR =
    wxT("Error: Every place need a unique name for unfolding!\n\nSee log (Alt+3) for more details!");

}  // namespace

// A graph taken from the current document stays set, so later calls keep using it even when
// another document becomes current, until SetGraph changes it. The net class name is read afresh
// each time and is empty without a graph or net class.
void KR_DS_ColPN_Unfolding::UseGraph() {
  if (!m_cUnfolded.m_pcGraph)
    m_cUnfolded.m_pcGraph = KR_UserServices::Get()->GetDocumentGraph(KR_Core::Instance()->GetCurrentDoc());
  m_sNetClassName = m_cUnfolded.m_pcGraph && m_cUnfolded.m_pcGraph->GetNetclass()
                        ? m_cUnfolded.m_pcGraph->GetNetclass()->GetName()
                        : wxString();
}

// The graph has to be set on the value assigner before it loads the declarations into
// m_pcColorSetClass. UnfoldPlaceNodeClass looks its colour sets up there, so this must have
// succeeded before the places are unfolded.
bool KR_DS_ColPN_Unfolding::Initialize() {
  UseGraph();
  if (!m_cUnfolded.m_pcGraph) return false;
  m_pcValueAssign->SetGraph(m_cUnfolded.m_pcGraph);
  return m_pcValueAssign->InitializeColorset(*m_pcColorSetClass, true);
}

bool KR_DS_ColPN_Unfolding::PlacesGoOn() {
  if (m_fRefresh) {
    const auto l_tNow = std::chrono::steady_clock::now();
    if (l_tNow - m_tLastRefresh >= std::chrono::milliseconds(100)) {
      // Stored before the call, so the time the refresh itself takes counts towards the next 100
      // milliseconds.
      m_tLastRefresh = l_tNow;
      m_fRefresh();
    }
  }
  // Asked after the refresh, since that is where a click on abort arrives; it then takes effect at
  // this very look.
  return !Aborted();
}

// The maps are emptied first because the duplicate check looks in them: a second run would
// otherwise find its own places of the first and refuse them. The continuous places are not tried
// once the discrete ones fail.
bool KR_DS_ColPN_Unfolding::UnfoldPlaces() {
  m_cUnfolded.m_mPlaceName2ColorSet.clear();
  m_cUnfolded.m_mmUnfoldedContPlaces.clear();
  m_cUnfolded.m_mmUnfoldedDiscPlaces.clear();
  m_tLastRefresh = std::chrono::steady_clock::now();
  if (UnfoldPlaceNodeClass(KR_DS_DISCRETE_PLACE) && UnfoldPlaceNodeClass(KR_DS_CONTINUOUS_PLACE)) return true;
  // A run that stops part of the way leaves no place instance behind.
  m_cUnfolded.m_mPlaceName2ColorSet.clear();
  m_cUnfolded.m_mmUnfoldedContPlaces.clear();
  m_cUnfolded.m_mmUnfoldedDiscPlaces.clear();
  return false;
}

bool KR_DS_ColPN_Unfolding::UnfoldPlaceNodeClass(const wxString& p_sNodeClassName) {
  const bool l_bContinuous = p_sNodeClassName == KR_DS_CONTINUOUS_PLACE;
  if (!l_bContinuous && p_sNodeClassName != KR_DS_DISCRETE_PLACE) {
    KR_LOGERROR_(wxT("'") + p_sNodeClassName + wxT("' is not a class of places."));
    KR_CPN_ERROR(UNIQUE_NAME_ERROR, wxT("Error"));
    return false;
  }
  // A net without this class, or with no place in it, has nothing to unfold, which is a success.
  KR_DS_Nodeclass* l_pcClass = m_cUnfolded.m_pcGraph ? m_cUnfolded.m_pcGraph->GetNodeclass(p_sNodeClassName) : nullptr;
  if (!l_pcClass || l_pcClass->GetElements()->empty()) return true;
  // Called on the failure paths as well, so that a step which failed because the user aborted is
  // logged as an abort.
  auto l_fAborted = [this]() {
    if (!Aborted()) return false;
    KR_CPN_LOGERROR(wxT("The unfolding was aborted."));
    return true;
  };
  // One checker, its declarations loaded once, evaluates the markings of the whole class.
  KR_CPN_SyntaxChecking l_cChecker;
  l_cChecker.SetGraph(m_cUnfolded.m_pcGraph);
  if (!PlacesGoOn() || !l_cChecker.Initialize()) {
    l_fAborted();
    return false;
  }
  // Evaluating one large marking can take long, so the checker asks for itself whether to stop.
  // The sense is inverted: it wants true for stop, while PlacesGoOn returns true for go on.
  l_cChecker.SetStopCheck([this]() { return !PlacesGoOn(); });
  // The count belongs to the thread and carries over from place to place, so thousands of places
  // with a few colours each still lead to a look at Abort.
  Pace& l_cPace = ThreadPace();
  for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
    if (l_fAborted()) return false;
    const wxString l_sPlace = kr_formula::NameOf(l_pcNode);
    auto* l_pcFixed = dynamic_cast<KR_DS_BoolAttribute*>(l_pcNode->GetAttribute(wxT("Fixed")));
    // A place without the attribute counts as not fixed.
    const bool l_bFixed = l_pcFixed && l_pcFixed->GetValue();
    // The cast gives null both for a missing attribute and for one of another type; either ends
    // the unfolding.
    auto* l_pcCSAttibute = dynamic_cast<KR_DS_TextAttribute*>(l_pcNode->GetAttribute(KR_DS_CPN_COLORSETNAME));
    KR_CHECK_POINTER(l_pcCSAttibute, return false);
    KR_CPN_ColorSet* l_pcColorSet = m_pcColorSetClass->LookupColorSet(l_pcCSAttibute->GetValue());
    KR_CHECK_POINTER(l_pcColorSet, return false);
    const wxString l_sColorSet = l_pcCSAttibute->GetValue();
    m_cUnfolded.m_mPlaceName2ColorSet[l_sPlace] = l_sColorSet;

    KR_CPN_ColorMarkings l_mMarkings;
    if (!l_cChecker.ComputeInitialMarking(l_pcNode, l_mMarkings, false)) {
      // The tokens of a colour outside the set would lie on no instance: refused naming both,
      // in the words of every engine.
      if (!l_cChecker.OutsideMarkingText().IsEmpty()) KR_CPN_LOGERROR(l_cChecker.OutsideMarkingText());
      l_fAborted();
      return false;
    }
    KR_CPN_PlaceInstanceMap l_mInstances;
    for (const auto& l_rColor : l_mMarkings) {
      if (l_cPace.Due() && !PlacesGoOn()) {
        l_fAborted();
        return false;
      }
      KR_CPN_UnfoldedPlaceInfo l_cInfo;
      l_cInfo.m_bIsolated = true;
      l_cInfo.m_bFixed = l_bFixed;
      l_cInfo.m_sNodeType = p_sNodeClassName;
      l_cInfo.m_sColorSet = l_sColorSet;
      // One number per marking set, in order: a discrete colour with 2, 0 and 5 tokens in three
      // sets gets the vector 2, 0, 5. Only the vector of the place's own class is filled, the
      // other stays empty, so a reader must choose by class.
      for (const KR_CPN_TokenNum& l_rcNumber : l_rColor.second) {
        if (l_bContinuous)
          l_cInfo.m_adNetMarkings.push_back(l_rcNumber.m_doubleMultiplicity);
        else
          l_cInfo.m_anNetMarkings.push_back(l_rcNumber.m_intMultiplicity);
      }
      l_mInstances[l_rColor.first] = std::move(l_cInfo);
    }
    // A discrete and a continuous place of one name would give their instances one name too.
    if (m_cUnfolded.m_mmUnfoldedContPlaces.count(l_sPlace) || m_cUnfolded.m_mmUnfoldedDiscPlaces.count(l_sPlace)) {
      // Both maps are searched, so two places of one class with the same name are caught too. This
      // has to come before the store below, which would replace the first place's instances
      // without a word.
      KR_LOGERROR_(wxT("The place name '") + l_sPlace + wxT("' is used more than once."));
      KR_CPN_ERROR(UNIQUE_NAME_ERROR, wxT("Error"));
      return false;
    }
    (l_bContinuous ? m_cUnfolded.m_mmUnfoldedContPlaces : m_cUnfolded.m_mmUnfoldedDiscPlaces)[l_sPlace] =
        std::move(l_mInstances);
  }
  return true;
}
