/*
 * Supplies the place-equation builder with the places, transitions and arcs of a finished
 * unfolding, using positions in the unfolding as ids. LoadPlacesOfType sets the place count and
 * LoadTransitions maps the positions of continuous transitions to dense indices. LoadConnections
 * needs both results to sort the arc records into one row per place, so it has to run last.
 */
#include "kr_ds/extensions/colpn/simulation/KR_DS_ColPlaceODE.h"

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/simulation/KR_DS_ColCPNPlaceFormula.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_UnfoldedNet.h"

KR_DS_ColPlaceODE::KR_DS_ColPlaceODE(KR_DS_Graph* p_pcGraph, const KR_DS_UnfoldedNet* p_pcUnfolding)
    : KR_DS_PlaceODE(p_pcGraph), m_pcUnfolding(p_pcUnfolding) {}

ConnectionType KR_DS_ColPlaceODE::GetConnectionType(const wxString& p_sEdgeClass) {
  if (p_sEdgeClass == KR_DS_EDGE) return KR_DS_CONNECTION_STANDARD;
  if (p_sEdgeClass == KR_DS_READ_EDGE) return KR_DS_CONNECTION_READ;
  if (p_sEdgeClass == KR_DS_EQUAL_EDGE) return KR_DS_CONNECTION_EQUAL;
  if (p_sEdgeClass == KR_DS_INHIBITOR_EDGE) return KR_DS_CONNECTION_INHIBITOR;
  if (p_sEdgeClass == KR_DS_MODIFIER_EDGE) return KR_DS_CONNECTION_MODIFIER;
  return KR_DS_CONNECTION_OTHER;
}

bool KR_DS_ColPlaceODE::LoadPlacesOfType(const wxString&) {
  KR_CHECK_POINTER(m_pcUnfolding, return false);
  // The list of place nodes stays empty here; the count comes from the unfolded names alone.
  m_apcPlaces.clear();
  m_asPlaceNames = m_pcUnfolding->m_msPlaceNames;
  m_nPlaceCount = m_asPlaceNames.size();
  // Id and index are the same number for an unfolded place: position 3 has index 3.
  for (uint64_t i = 0; i < m_nPlaceCount; ++i) m_mPlaceId2Index[long(i)] = long(i);
  return true;
}

bool KR_DS_ColPlaceODE::LoadTransitions() {
  KR_CHECK_POINTER(m_pcUnfolding, return false);
  KR_DS_Nodeclass* l_pcClass = m_pcGraph ? m_pcGraph->GetNodeclass(KR_DS_CONTINUOUS_TRANS) : nullptr;
  if (!l_pcClass || l_pcClass->GetElements()->empty()) return false;
  // One set for every instance: the active column of the first transition's table.
  KR_DS_ColListAttribute* l_pcTable = m_pcGraph->GetFirstTable(KR_DS_CONTINUOUS_TRANS, KR_DS_CPN_RATEFUNCTIONLIST);
  const unsigned l_nSet = l_pcTable ? l_pcTable->GetActiveColumn() : 0;
  m_mTransitionId2Index.clear();
  m_anTransitionFlags.clear();
  m_asTransitionRates.clear();
  const KR_DS_UnfoldedNet& l_rcNet = *m_pcUnfolding;
  const std::vector<KR_CountedText>& l_rvTypes = l_rcNet.m_msTransNodeTypes;
  // The simulation of the unfolding takes every instance as not reversible.
  const kr_formula::RateSigns l_cSigns(m_pcGraph, &l_rcNet.m_msPlaceNames);
  for (size_t l_nPos = 0; l_nPos < l_rvTypes.size(); ++l_nPos) {
    if (l_rvTypes[l_nPos] != KR_DS_CONTINUOUS_TRANS) continue;
    // A position beyond the stored rate functions gets an empty list, which leaves its rate at
    // "0".
    const KR_CountedTexts l_vSets =
        l_nPos < l_rcNet.m_vvsRateFunctions.size() ? l_rcNet.m_vvsRateFunctions[l_nPos] : KR_CountedTexts();
    // A single set serves whichever column is active. With sets a and b, active column 1 takes b,
    // while active column 2 lies past the end and leaves "0".
    wxString l_sRate = wxT("0");
    if (l_vSets.size() == 1)
      l_sRate = l_vSets.front();
    else if (l_nSet < l_vSets.size())
      l_sRate = l_vSets[l_nSet];
    KR_DS_ColCPNPlaceFormula l_cFormula(m_pcGraph, true, l_sRate, KR_DS_CONTINUOUS_PLACE);
    l_cFormula.Initialise(m_pcUnfolding);
    // The index is read before the push, so it names the slot the rate is about to fill.
    // Continuous transitions at positions 0, 2 and 5 get the indices 0, 1 and 2.
    m_mTransitionId2Index[long(l_nPos)] = long(m_asTransitionRates.size());
    // The sign test looks at the rate as it stands in the set, before the rewriting for this
    // instance.
    m_asTransitionRates.push_back(
        RateTerm(l_cFormula.ReplacePatternInTransitionFormula(long(l_nPos)), !l_cSigns.NeverNegative(l_sRate)));
    m_anTransitionFlags.push_back(1);
  }
  m_nTransitionCount = m_asTransitionRates.size();
  return true;
}

bool KR_DS_ColPlaceODE::LoadConnections() {
  // The rows are sized before the unfolding is checked, so both tables have an empty row per place
  // even when the result is false.
  m_aPreConnections.assign(m_nPlaceCount, {});
  m_aPostConnections.assign(m_nPlaceCount, {});
  KR_CHECK_POINTER(m_pcUnfolding, return false);
  // An arc into a transition empties its place, an arc out of it fills its place; modifier and
  // reset arcs enter no equation.
  auto l_fFill = [this](const std::vector<KR_CPN_ContinuousArc>& p_rvArcs,
                        std::vector<std::vector<PlaceTransitions>>& p_rvRows) {
    for (const KR_CPN_ContinuousArc& l_rArc : p_rvArcs) {
      auto l_itTransition = m_mTransitionId2Index.find(l_rArc.m_nTransPos);
      // The map holds continuous transitions only, so an arc of another transition class is
      // dropped here.
      if (l_itTransition == m_mTransitionId2Index.end()) continue;
      if (l_rArc.m_nPlacePos < 0 || uint64_t(l_rArc.m_nPlacePos) >= m_nPlaceCount) continue;
      const ConnectionType l_eType = GetConnectionType(l_rArc.m_sArcType);
      if (l_eType != KR_DS_CONNECTION_STANDARD && !IsExtendedArc(l_eType)) continue;
      // An empty multiplicity counts as 1. Several arcs between the same pair stay separate
      // entries and are not merged.
      p_rvRows[size_t(l_rArc.m_nPlacePos)].push_back(
          {l_itTransition->second, l_eType, l_rArc.m_sMultiplicity.empty() ? wxString(wxT("1")) : l_rArc.m_sMultiplicity});
    }
  };
  // The rows are seen from the place: what a transition puts out comes before the place, what it
  // takes in comes after it.
  l_fFill(m_pcUnfolding->m_vOutputArcs, m_aPreConnections);
  l_fFill(m_pcUnfolding->m_vInputArcs, m_aPostConnections);
  return true;
}
