// The copy of a worker's transition instances into the holder's maps, as the workers hand
// their results over.
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"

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
