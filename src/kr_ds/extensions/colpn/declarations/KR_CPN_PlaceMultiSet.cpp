/*
 * Keeps a token count per colour and answers the arc tests against it. The tests only read the
 * map; adding and removing change it through a 64-bit step that is clamped back to 32 bits. An
 * absent colour and an entry with count 0 are different states, which is why CountOf reports both
 * the count and whether an entry exists.
 */
#include "kr_ds/extensions/colpn/declarations/KR_CPN_PlaceMultiSet.h"

#include <algorithm>

namespace {
// Counts stay in 32 bits: a sum beyond them stops at the nearest end instead of wrapping.
int32_t Clamped(int64_t p_nValue) {
  // Callers must widen an operand before they add or subtract: INT32_MAX + 1 done in 32 bits would
  // overflow before the clamp sees it.
  return static_cast<int32_t>(std::min<int64_t>(INT32_MAX, std::max<int64_t>(INT32_MIN, p_nValue)));
}
}  // namespace

int32_t KR_CPN_PlaceMultiSet::CountOf(const wxString& p_sColor, bool* p_pbHeld) const {
  auto l_it = m_mMultiSet.find(p_sColor);
  *p_pbHeld = l_it != m_mMultiSet.end();
  return *p_pbHeld ? l_it->second : 0;
}

int KR_CPN_PlaceMultiSet::Size() const {
  int64_t l_nSum = 0;
  // Negative entries lower the sum: counts 3 and -1 give 2.
  for (const auto& l_rcEntry : m_mMultiSet) l_nSum += l_rcEntry.second;
  return Clamped(l_nSum);
}

void KR_CPN_PlaceMultiSet::AddMultiSet(const wxString& p_sColor, int p_nCount) {
  auto l_it = m_mMultiSet.find(p_sColor);
  if (l_it != m_mMultiSet.end())
    l_it->second = Clamped(static_cast<int64_t>(l_it->second) + p_nCount);
  else if (p_nCount > 0)
    m_mMultiSet[p_sColor] = p_nCount;
}

bool KR_CPN_PlaceMultiSet::RemoveMultiSet(const wxString& p_sColor, int p_nCount) {
  auto l_it = m_mMultiSet.find(p_sColor);
  // An absent colour is refused even for a count of 0, whereas IsMarking accepts that count.
  if (l_it == m_mMultiSet.end() || l_it->second < p_nCount) return false;
  l_it->second = Clamped(static_cast<int64_t>(l_it->second) - p_nCount);
  if (l_it->second == 0) m_mMultiSet.erase(l_it);
  return true;
}

bool KR_CPN_PlaceMultiSet::IsMarking(const wxString& p_sColor, int p_nCount) const {
  if (p_nCount == 0) return true;
  bool l_bHeld = false;
  const int32_t l_nCount = CountOf(p_sColor, &l_bHeld);
  return l_bHeld && l_nCount >= p_nCount;
}

bool KR_CPN_PlaceMultiSet::IsMarking(KR_CPN_MultiSetMap p_mDemand) const {
  for (const auto& l_rcEntry : p_mDemand) {
    if (l_rcEntry.second == 0) continue;
    bool l_bHeld = false;
    const int32_t l_nCount = CountOf(l_rcEntry.first, &l_bHeld);
    if (!l_bHeld || l_nCount < l_rcEntry.second) return false;
  }
  return true;
}

bool KR_CPN_PlaceMultiSet::EqualArcTest(KR_CPN_MultiSetMap p_mDemand) const {
  // Only demanded colours are compared: a place holding a twice and b once passes a demand of a
  // twice.
  for (const auto& l_rcEntry : p_mDemand) {
    if (l_rcEntry.second == 0) continue;
    bool l_bHeld = false;
    const int32_t l_nCount = CountOf(l_rcEntry.first, &l_bHeld);
    if (!l_bHeld || l_nCount != l_rcEntry.second) return false;
  }
  return true;
}

bool KR_CPN_PlaceMultiSet::InhibitorArcTest(KR_CPN_MultiSetMap p_mDemand) const {
  for (const auto& l_rcEntry : p_mDemand) {
    // Without this skip a zero demand would block on a held colour with count 0 or more.
    if (l_rcEntry.second == 0) continue;
    bool l_bHeld = false;
    const int32_t l_nCount = CountOf(l_rcEntry.first, &l_bHeld);
    if (l_bHeld && l_nCount >= l_rcEntry.second) return false;
  }
  return true;
}

bool KR_CPN_PlaceMultiSet::RemoveMultiSet(KR_CPN_MultiSetMap p_mDemand) {
  for (const auto& l_rcEntry : p_mDemand) {
    auto l_it = m_mMultiSet.find(l_rcEntry.first);
    if (l_it == m_mMultiSet.end()) {
      // A colour the place does not hold: a zero demand changes nothing, any other leaves the
      // negative remainder, as the subtraction from 0 gives.
      if (l_rcEntry.second != 0)
        m_mMultiSet[l_rcEntry.first] = Clamped(-static_cast<int64_t>(l_rcEntry.second));
      continue;
    }
    // Holding 2 against a demand of 5 leaves an entry of -3, so IsEmpty stays false.
    l_it->second = Clamped(static_cast<int64_t>(l_it->second) - l_rcEntry.second);
    if (l_it->second == 0) m_mMultiSet.erase(l_it);
  }
  return true;
}
