/*
 * Turns the rate formula of a transition in a coloured continuous net into plain text over place
 * names. Initialise keeps the unfolding and fills the name table and the grammar's place list from
 * it, with or without the coloured names. ReplacePatternInTransitionFormula then runs per
 * transition: it parses the formula, gathers the pre-places with their arc weights from the same
 * unfolding and returns the expanded text.
 */
#include "kr_ds/extensions/colpn/simulation/KR_DS_ColCPNPlaceFormula.h"

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_UnfoldedNet.h"
#include "kr_ds/formulas/KR_DS_FormulaNames.h"

KR_DS_ColCPNPlaceFormula::KR_DS_ColCPNPlaceFormula(KR_DS_Graph* p_pcGraph, bool p_bColored, const wxString& p_sFormula,
                                                   const wxString& p_sPlaceClass)
    : KR_DS_ContinuousPlaceFormula(p_pcGraph, p_sFormula, p_sPlaceClass), m_bColored(p_bColored) {}

// Only the pointer is kept and later calls read through it, so the unfolding must outlive their
// use. A null one still returns true and leaves the place tables empty.
bool KR_DS_ColCPNPlaceFormula::Initialise(const KR_DS_UnfoldedNet* p_pcUnfolding) {
  m_pcUnfolding = p_pcUnfolding;
  LoadParameters();
  if (m_bColored)
    LoadColoredPlace();
  else
    LoadUnfoldedPlace();
  return true;
}

void KR_DS_ColCPNPlaceFormula::AddPlaceName(const wxString& p_sName) {
  // A name in both lists keeps its first index, in the grammar's table as here.
  const long l_nIndex = long(m_asPlaceNames.size());
  // A repeated name still takes a slot, so later indices stay equal to list positions: coloured A,
  // B and unfolded A, A_1 give A 0, B 1 and A_1 3, with slot 2 holding the second A.
  m_asPlaceNames.push_back(p_sName);
  if (m_mPlace2Index.emplace(p_sName, l_nIndex).second)
    AddclientContinuousPlaces(kr_formula::Narrow(p_sName).c_str(), unsigned(l_nIndex));
}

// Coloured names go in first, so a name that is also an unfolded place resolves to the coloured
// entry.
void KR_DS_ColCPNPlaceFormula::LoadColoredPlace() {
  ClearclientContinuousPlaces();
  m_asPlaceNames.clear();
  m_mPlace2Index.clear();
  if (!m_pcUnfolding) return;
  const KR_DS_UnfoldedNet& l_rcNet = *m_pcUnfolding;
  for (const wxString& l_sName : l_rcNet.m_msColoredPlaceNames) AddPlaceName(l_sName);
  for (const wxString& l_sName : l_rcNet.m_msPlaceNames) AddPlaceName(l_sName);
}

void KR_DS_ColCPNPlaceFormula::LoadUnfoldedPlace() {
  ClearclientContinuousPlaces();
  m_asPlaceNames.clear();
  m_mPlace2Index.clear();
  if (!m_pcUnfolding) return;
  for (const wxString& l_sName : m_pcUnfolding->m_msPlaceNames) AddPlaceName(l_sName);
}

wxString KR_DS_ColCPNPlaceFormula::ReplacePatternInTransitionFormula(long p_nTransition) {
  // Every reference prints under its own name: an unfolded place as itself, a coloured place
  // by its coloured name.
  m_asPrePlaces.clear();
  // Cleared before the parse, so a failure cannot leave the previous transition's places and
  // weights behind.
  m_mPreWeights.clear();
  const KR_DS_UnfoldedNet* l_pcNet = m_pcUnfolding;
  // The name serves only the log message; a position out of range, or no unfolding, falls back to
  // the number.
  const wxString l_sTransition =
      l_pcNet && p_nTransition >= 0 && size_t(p_nTransition) < l_pcNet->m_msTransitionNames.size()
          ? l_pcNet->m_msTransitionNames[size_t(p_nTransition)]
          : wxString::Format(wxT("%ld"), p_nTransition);
  if (!Parse()) {
    KR_LOGERROR_(KR_AT(wxT("Error in the transition's Formula: ") + l_sTransition));
    // A formula that does not parse becomes the constant rate 0 instead of stopping the caller.
    return wxT("0");
  }
  if (m_pcUnfolding) {
    // The standard and read pre-places in name order, each with the multiplicity of its arc.
    const auto& l_rmPrePlaces = m_pcUnfolding->InputPlacePositions();
    auto l_itPre = l_rmPrePlaces.find(p_nTransition);
    if (l_itPre != l_rmPrePlaces.end())
      for (const auto& l_rPlace : l_itPre->second) m_asPrePlaces.push_back(l_rPlace.first);
    for (const KR_CPN_ContinuousArc& l_rArc : l_pcNet->m_vInputArcs) {
      if (l_rArc.m_nTransPos != p_nTransition) continue;
      // Arcs of other classes are passed over, so their multiplicity never becomes a weight here.
      if (l_rArc.m_sArcType != KR_DS_EDGE && l_rArc.m_sArcType != KR_DS_READ_EDGE) continue;
      if (l_rArc.m_nPlacePos < 0 || size_t(l_rArc.m_nPlacePos) >= l_pcNet->m_msPlaceNames.size()) continue;
      m_mPreWeights[l_pcNet->m_msPlaceNames[size_t(l_rArc.m_nPlacePos)]] =
          l_rArc.m_sMultiplicity.empty() ? wxString(wxT("1")) : l_rArc.m_sMultiplicity;
    }
    // A listed pre-place for which the scan found no weight counts as 1, so each name in the list
    // has an entry.
    for (const wxString& l_sPlace : m_asPrePlaces)
      if (!m_mPreWeights.count(l_sPlace)) m_mPreWeights[l_sPlace] = wxT("1");
  }
  return EliminatePattern(m_cTree, false);
}
