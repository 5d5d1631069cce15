/*
 * Finds the position of a colour in an ordered colour list. Consecutive decimal numbers are kept
 * as a first value and a length, so a lookup is plain arithmetic; other lists get an index map. A
 * run length of 0 selects the map, and npos stands for an absent colour in both forms.
 */
#include "kr_ds/extensions/colpn/KR_CPN_ColorOrder.h"

#include "kr_ds/extensions/colpn/KR_CPN_ColorSet.h"

namespace {

// The number a text of decimal digits without a leading zero (or "0" itself) denotes; false
// for any other text and beyond 19 digits.
bool DecimalValue(const wxString& p_sText, unsigned long long& p_rnValue) {
  // Nineteen digits always fit into 64 unsigned bits. Refusing leading zeros keeps text and number
  // one to one: "07" must not be found as "7".
  const size_t l_nLength = p_sText.length();
  if (l_nLength == 0 || l_nLength > 19 || (l_nLength > 1 && p_sText[0] == wxT('0'))) return false;
  unsigned long long l_nValue = 0;
  for (wxUniChar l_c : p_sText) {
    if (l_c < wxT('0') || l_c > wxT('9')) return false;
    l_nValue = l_nValue * 10 + static_cast<unsigned>(l_c.GetValue() - wxT('0'));
  }
  p_rnValue = l_nValue;
  return true;
}

}  // namespace

KR_CPN_ColorOrder::KR_CPN_ColorOrder(const std::vector<wxString>& p_rvColors) {
  unsigned long long l_nFirst = 0, l_nValue = 0;
  bool l_bRun = !p_rvColors.empty() && DecimalValue(p_rvColors.front(), l_nFirst);
  // The colours "3", "4", "5" make a run with first value 3 and length 3; "3", "5" or "3", "04" do
  // not.
  for (size_t l_n = 1; l_bRun && l_n < p_rvColors.size(); ++l_n)
    l_bRun = DecimalValue(p_rvColors[l_n], l_nValue) && l_nValue == l_nFirst + l_n;
  if (l_bRun) {
    m_nRunFirst = l_nFirst;
    m_nRunLength = p_rvColors.size();
    return;
  }
  m_mIndex.reserve(p_rvColors.size());
  // emplace keeps the existing entry, so a repeated colour has the position of its first
  // occurrence.
  for (size_t l_n = 0; l_n < p_rvColors.size(); ++l_n) m_mIndex.emplace(p_rvColors[l_n], l_n);
}

KR_CPN_ColorOrder::KR_CPN_ColorOrder(const KR_CPN_ColorSet& p_rcSet) {
  const std::vector<wxString>& l_rvColors = p_rcSet.m_vColors;
  unsigned long long l_nFront = 0, l_nBack = 0;
  // Compares only the two ends with the run recorded in the set, which spares a pass over a large
  // list. The colours between them must therefore match that record whenever its length equals the
  // list's.
  if (p_rcSet.m_nRunLength > 0 && p_rcSet.m_nRunLength == l_rvColors.size() &&
      DecimalValue(l_rvColors.front(), l_nFront) && l_nFront == p_rcSet.m_nRunFirst &&
      DecimalValue(l_rvColors.back(), l_nBack) && l_nBack == l_nFront + l_rvColors.size() - 1) {
    m_nRunFirst = l_nFront;
    m_nRunLength = l_rvColors.size();
    return;
  }
  *this = KR_CPN_ColorOrder(l_rvColors);
}

void KR_CPN_ColorOrder::Locate(const std::vector<wxString>& p_rvColors, Places& p_rmPlaces) {
  for (auto& l_rEntry : p_rmPlaces) l_rEntry.second = npos;
  size_t l_nLeft = p_rmPlaces.size();
  // One pass over the list, ended as soon as every wanted colour has its place.
  for (size_t l_nAt = 0; l_nLeft > 0 && l_nAt < p_rvColors.size(); ++l_nAt) {
    auto l_it = p_rmPlaces.find(p_rvColors[l_nAt]);
    // An entry that is no longer npos was found earlier, so the first occurrence wins and l_nLeft
    // drops once per colour.
    if (l_it == p_rmPlaces.end() || l_it->second != npos) continue;
    l_it->second = l_nAt;
    --l_nLeft;
  }
}

void KR_CPN_ColorOrder::Locate(Places& p_rmPlaces) const {
  for (auto& l_rEntry : p_rmPlaces) l_rEntry.second = IndexOf(l_rEntry.first);
}

size_t KR_CPN_ColorOrder::IndexOf(const wxString& p_sColor) const {
  if (m_nRunLength > 0) {
    unsigned long long l_nValue = 0;
    // The lower bound is tested before the subtraction, which would wrap around in unsigned
    // arithmetic. For a run of 3 to 5, "5" gives 2 and "6" gives npos.
    if (!DecimalValue(p_sColor, l_nValue) || l_nValue < m_nRunFirst || l_nValue - m_nRunFirst >= m_nRunLength)
      return npos;
    return static_cast<size_t>(l_nValue - m_nRunFirst);
  }
  auto l_it = m_mIndex.find(p_sColor);
  return l_it == m_mIndex.end() ? npos : l_it->second;
}
