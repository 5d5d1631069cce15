// The values the simulators start from: the markings and rate functions of the value sets the
// user has made active, by position of the unfolded instances.
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"
#include "kr_ds/netclasses/KR_DS_NetclassTraits.h"

namespace {

// The value of the set: a record holding one value (built from the active set alone) gives
// it whatever set is active; a set beyond the record gives the fallback.
template <typename T, typename V>
T ValueOfSet(const std::vector<V>& p_vValues, unsigned p_nSet, T p_Fallback) {
  if (p_vValues.size() == 1) return T(p_vValues.front());
  if (p_nSet < p_vValues.size()) return T(p_vValues[p_nSet]);
  return p_Fallback;
}

}  // namespace

unsigned KR_DS_ColPN_Unfolding::ActiveColumn(const wxString& p_sNodeClass, const wxString& p_sTable) const {
  KR_DS_ColListAttribute* l_pcTable = m_pcGraph ? m_pcGraph->GetFirstTable(p_sNodeClass, p_sTable) : nullptr;
  return l_pcTable ? l_pcTable->GetActiveColumn() : 0;
}

std::vector<double>* KR_DS_ColPN_Unfolding::GetCurCPNMarking() {
  const KR_DS_NetclassTraits l_cTraits = KR_DS_NetclassTraits::OfGraph(m_pcGraph);
  if (!l_cTraits.m_bColored || !l_cTraits.Simulates(KR_DS_SIMULATION_CONTINUOUS)) return nullptr;
  const unsigned l_nSet = ActiveColumn(KR_DS_CONTINUOUS_PLACE, KR_DS_CPN_MARKINGLIST);
  m_adCPNMarking.resize(m_vvdContMarkings.size());
  for (size_t l_n = 0; l_n < m_vvdContMarkings.size(); ++l_n)
    m_adCPNMarking[l_n] = ValueOfSet(m_vvdContMarkings[l_n], l_nSet, 0.0);
  return &m_adCPNMarking;
}

std::vector<double> KR_DS_ColPN_Unfolding::IsolatedSums(const std::vector<wxString>& p_vsColPlaces) const {
  std::vector<double> l_vdSums(p_vsColPlaces.size(), 0.0);
  const unsigned l_nContSet = ActiveColumn(KR_DS_CONTINUOUS_PLACE, KR_DS_CPN_MARKINGLIST);
  const unsigned l_nDiscSet = ActiveColumn(KR_DS_DISCRETE_PLACE, KR_DS_CPN_MARKINGLIST);
  for (size_t l_n = 0; l_n < p_vsColPlaces.size(); ++l_n) {
    const auto l_itCont = m_mmUnfoldedContPlaces.find(p_vsColPlaces[l_n]);
    if (l_itCont != m_mmUnfoldedContPlaces.end())
      for (const auto& l_rInstance : l_itCont->second)
        if (l_rInstance.second.m_bIsolated) l_vdSums[l_n] += ValueOfSet(l_rInstance.second.m_adNetMarkings, l_nContSet, 0.0);
    const auto l_itDisc = m_mmUnfoldedDiscPlaces.find(p_vsColPlaces[l_n]);
    if (l_itDisc != m_mmUnfoldedDiscPlaces.end())
      for (const auto& l_rInstance : l_itDisc->second)
        if (l_rInstance.second.m_bIsolated) l_vdSums[l_n] += ValueOfSet(l_rInstance.second.m_anNetMarkings, l_nDiscSet, 0.0);
  }
  return l_vdSums;
}

std::vector<long>* KR_DS_ColPN_Unfolding::GetCurColStMarking() {
  const KR_DS_NetclassTraits l_cTraits = KR_DS_NetclassTraits::OfGraph(m_pcGraph);
  if (l_cTraits.m_bColored &&
      l_cTraits.Simulates(KR_DS_SIMULATION_CONTINUOUS | KR_DS_SIMULATION_HYBRID))
    return nullptr;
  const unsigned l_nSet = ActiveColumn(KR_DS_DISCRETE_PLACE, KR_DS_CPN_MARKINGLIST);
  m_anColStMarking.resize(m_vvnDiscMarkings.size());
  for (size_t l_n = 0; l_n < m_vvnDiscMarkings.size(); ++l_n)
    m_anColStMarking[l_n] = ValueOfSet(m_vvnDiscMarkings[l_n], l_nSet, 0L);
  return &m_anColStMarking;
}

std::vector<double>* KR_DS_ColPN_Unfolding::GetCurHybPNMarking() {
  m_adHybPNMarking.clear();
  if (!m_vvdContMarkings.empty()) {
    const unsigned l_nSet = ActiveColumn(KR_DS_CONTINUOUS_PLACE, KR_DS_CPN_MARKINGLIST);
    for (const std::vector<double>& l_rvValues : m_vvdContMarkings)
      m_adHybPNMarking.push_back(ValueOfSet(l_rvValues, l_nSet, 0.0));
  }
  if (!m_vvnDiscMarkings.empty()) {
    const unsigned l_nSet = ActiveColumn(KR_DS_DISCRETE_PLACE, KR_DS_CPN_MARKINGLIST);
    for (const std::vector<long>& l_rvValues : m_vvnDiscMarkings)
      m_adHybPNMarking.push_back(ValueOfSet(l_rvValues, l_nSet, 0.0));
  }
  return &m_adHybPNMarking;
}

std::vector<wxString>* KR_DS_ColPN_Unfolding::GetCurRateFunction() {
  const KR_DS_NetclassTraits l_cTraits = KR_DS_NetclassTraits::OfGraph(m_pcGraph);
  if (!l_cTraits.m_bColored ||
      !l_cTraits.Simulates(KR_DS_SIMULATION_STOCHASTIC | KR_DS_SIMULATION_CONTINUOUS | KR_DS_SIMULATION_HYBRID))
    return nullptr;
  const std::map<wxString, unsigned> l_mSets = {
      {KR_DS_CONTINUOUS_TRANS, ActiveColumn(KR_DS_CONTINUOUS_TRANS, KR_DS_CPN_RATEFUNCTIONLIST)},
      {KR_DS_STOCHASTIC_TRANS, ActiveColumn(KR_DS_STOCHASTIC_TRANS, KR_DS_CPN_RATEFUNCTIONLIST)},
      {KR_DS_IMMEDIATE_TRANS, ActiveColumn(KR_DS_IMMEDIATE_TRANS, KR_DS_CPN_RATEFUNCTIONLIST)},
      {KR_DS_DETERMINISTIC_TRANS, ActiveColumn(KR_DS_DETERMINISTIC_TRANS, wxT("DelayList"))},
      {KR_DS_SCHEDULED_TRANS, ActiveColumn(KR_DS_SCHEDULED_TRANS, wxT("PeriodicList"))}};
  m_msCurRateFunctions.assign(m_vvsRateFunctions.size(), wxT("0"));
  for (size_t l_n = 0; l_n < m_vvsRateFunctions.size(); ++l_n) {
    const wxString l_sType = l_n < m_msTransNodeTypes.size() ? m_msTransNodeTypes[l_n] : wxString();
    auto l_itSet = l_mSets.find(l_sType);
    m_msCurRateFunctions[l_n] =
        ValueOfSet(m_vvsRateFunctions[l_n], l_itSet == l_mSets.end() ? 0u : l_itSet->second, wxString(wxT("0")));
  }
  return &m_msCurRateFunctions;
}

void KR_DS_ColPN_Unfolding::GetTransInstances(const KR_CPN_TransInstanceMap& p_mSource,
                                              KR_CPN_TransInstanceMap& p_mDest) {
  // Texts are rebuilt from their characters, so that the copy shares no storage with a
  // worker's records.
  auto l_fOwn = [](const wxString& p_sText) { return wxString(p_sText.wc_str(), p_sText.length()); };
  for (const auto& l_rEntry : p_mSource) {
    const KR_CPN_UnfoldedTransInfo& l_rcFrom = l_rEntry.second;
    KR_CPN_UnfoldedTransInfo l_cCopy;
    l_cCopy.m_bReversible = l_rcFrom.m_bReversible;
    l_cCopy.m_sAnimationName = l_fOwn(l_rcFrom.m_sAnimationName);
    for (const wxString& l_rsRate : l_rcFrom.m_vsRateFunctions) l_cCopy.m_vsRateFunctions.push_back(l_fOwn(l_rsRate));
    l_cCopy.m_sNodeType = l_fOwn(l_rcFrom.m_sNodeType);
    for (int l_nSide = 0; l_nSide < 2; ++l_nSide) {
      const auto& l_rvFrom = l_nSide ? l_rcFrom.m_vOutputArcs : l_rcFrom.m_vInputArcs;
      auto& l_rvTo = l_nSide ? l_cCopy.m_vOutputArcs : l_cCopy.m_vInputArcs;
      l_rvTo.reserve(l_rvFrom.size());
      for (const KR_CPN_UnfoldedArcInfo& l_rcArc : l_rvFrom) {
        KR_CPN_UnfoldedArcInfo l_cArc;
        l_cArc.m_sColPlaceName = l_fOwn(l_rcArc.m_sColPlaceName);
        l_cArc.m_sColor = l_fOwn(l_rcArc.m_sColor);
        l_cArc.m_nMultiplicity = l_rcArc.m_nMultiplicity;
        l_cArc.m_dMultiplicity = l_rcArc.m_dMultiplicity;
        l_cArc.m_sMultiplicity = l_fOwn(l_rcArc.m_sMultiplicity);
        l_cArc.m_sArcType = l_fOwn(l_rcArc.m_sArcType);
        l_cArc.m_sDiscContType = l_fOwn(l_rcArc.m_sDiscContType);
        l_rvTo.push_back(std::move(l_cArc));
      }
    }
    // The source is in the map's order: the end is tried first.
    p_mDest.insert_or_assign(p_mDest.end(), l_rEntry.first, std::move(l_cCopy));
  }
}
