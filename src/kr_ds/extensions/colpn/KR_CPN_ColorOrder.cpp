#include "kr_ds/extensions/colpn/KR_CPN_ColorOrder.h"

KR_CPN_ColorOrder::KR_CPN_ColorOrder(const std::vector<wxString>& p_rvColors) {
  m_mIndex.reserve(p_rvColors.size());
  for (size_t l_n = 0; l_n < p_rvColors.size(); ++l_n) m_mIndex.emplace(p_rvColors[l_n], l_n);
}

size_t KR_CPN_ColorOrder::IndexOf(const wxString& p_sColor) const {
  auto l_it = m_mIndex.find(p_sColor);
  return l_it == m_mIndex.end() ? npos : l_it->second;
}
