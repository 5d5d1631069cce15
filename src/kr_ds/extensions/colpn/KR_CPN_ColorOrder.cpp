#include "kr_ds/extensions/colpn/KR_CPN_ColorOrder.h"

KR_CPN_ColorOrder::KR_CPN_ColorOrder(const std::vector<wxString>& p_rvColors) {
  m_mIndex.reserve(p_rvColors.size());
  for (size_t l_n = 0; l_n < p_rvColors.size(); ++l_n) m_mIndex.emplace(p_rvColors[l_n], l_n);
}

void KR_CPN_ColorOrder::Locate(const std::vector<wxString>& p_rvColors, Places& p_rmPlaces) {
  for (auto& l_rEntry : p_rmPlaces) l_rEntry.second = npos;
  size_t l_nLeft = p_rmPlaces.size();
  for (size_t l_nAt = 0; l_nLeft > 0 && l_nAt < p_rvColors.size(); ++l_nAt) {
    auto l_it = p_rmPlaces.find(p_rvColors[l_nAt]);
    if (l_it == p_rmPlaces.end() || l_it->second != npos) continue;
    l_it->second = l_nAt;
    --l_nLeft;
  }
}

size_t KR_CPN_ColorOrder::IndexOf(const wxString& p_sColor) const {
  auto l_it = m_mIndex.find(p_sColor);
  return l_it == m_mIndex.end() ? npos : l_it->second;
}
