/*
 * Maps colour texts to their places in a list, by arithmetic for successive numbers and by a hash
 * map otherwise. The constructors choose the form once and copy what they need, so later changes
 * to the list are not followed. The static Locate functions answer for a few colours without
 * building an order first.
 */
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorOrder.h"

#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorSet.h"

KR_CPN_ColorOrder::KR_CPN_ColorOrder(const std::vector<wxString>& p_rvColors) {
  unsigned long long l_nFirst = 0, l_nValue = 0;
  bool l_bRun = !p_rvColors.empty() && KR_CPN_ColorList::DecimalValue(p_rvColors.front(), l_nFirst);
  // Each number must equal the first plus its place: "3", "4", "5" is a run, while "1", "2", "10"
  // fails at place 2, where 3 is expected.
  for (size_t l_n = 1; l_bRun && l_n < p_rvColors.size(); ++l_n)
    l_bRun = KR_CPN_ColorList::DecimalValue(p_rvColors[l_n], l_nValue) && l_nValue == l_nFirst + l_n;
  if (l_bRun) {
    m_nRunFirst = l_nFirst;
    m_nRunLength = p_rvColors.size();
    return;
  }
  m_mIndex.reserve(p_rvColors.size());
  // emplace leaves an existing entry alone, so a repeated colour keeps its first place.
  for (size_t l_n = 0; l_n < p_rvColors.size(); ++l_n) m_mIndex.emplace(p_rvColors[l_n], l_n);
}

KR_CPN_ColorOrder::KR_CPN_ColorOrder(const KR_CPN_ColorList& p_rcColors) {
  if (p_rcColors.IsRun()) {
    m_nRunFirst = p_rcColors.RunFirst();
    m_nRunLength = p_rcColors.size();
    return;
  }
  *this = KR_CPN_ColorOrder(p_rcColors.Texts());
}

KR_CPN_ColorOrder::KR_CPN_ColorOrder(const KR_CPN_ColorSet& p_rcSet) : KR_CPN_ColorOrder(p_rcSet.m_vColors) {}

void KR_CPN_ColorOrder::Locate(const std::vector<wxString>& p_rvColors, Places& p_rmPlaces) {
  // npos also marks a colour as not yet found, so old values must be cleared before the walk.
  for (auto& l_rEntry : p_rmPlaces) l_rEntry.second = npos;
  size_t l_nLeft = p_rmPlaces.size();
  for (size_t l_nAt = 0; l_nLeft > 0 && l_nAt < p_rvColors.size(); ++l_nAt) {
    auto l_it = p_rmPlaces.find(p_rvColors[l_nAt]);
    // A colour found earlier is skipped, which keeps its first place and counts it only once in
    // l_nLeft.
    if (l_it == p_rmPlaces.end() || l_it->second != npos) continue;
    l_it->second = l_nAt;
    --l_nLeft;
  }
}

void KR_CPN_ColorOrder::Locate(const KR_CPN_ColorList& p_rcColors, Places& p_rmPlaces) {
  if (!p_rcColors.IsRun()) return Locate(p_rcColors.Texts(), p_rmPlaces);
  for (auto& l_rEntry : p_rmPlaces) l_rEntry.second = p_rcColors.IndexOf(l_rEntry.first);
}

void KR_CPN_ColorOrder::Locate(Places& p_rmPlaces) const {
  for (auto& l_rEntry : p_rmPlaces) l_rEntry.second = IndexOf(l_rEntry.first);
}

size_t KR_CPN_ColorOrder::IndexOf(const wxString& p_sColor) const {
  if (m_nRunLength > 0) {
    unsigned long long l_nValue = 0;
    if (!KR_CPN_ColorList::DecimalValue(p_sColor, l_nValue) || l_nValue < m_nRunFirst || l_nValue - m_nRunFirst >= m_nRunLength)
      return npos;
    return static_cast<size_t>(l_nValue - m_nRunFirst);
  }
  auto l_it = m_mIndex.find(p_sColor);
  return l_it == m_mIndex.end() ? npos : l_it->second;
}
