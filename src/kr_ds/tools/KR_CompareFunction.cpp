/*
 * Orders two picker rows by name or by count, with the other field breaking ties.
 */
#include "kr_ds/tools/KR_CompareFunction.h"

namespace {
int Sign(int p_nValue) { return p_nValue < 0 ? -1 : (p_nValue > 0 ? 1 : 0); }

// Larger count first.
int ByCount(const KR_LogicalNodeRow* p_pcA, const KR_LogicalNodeRow* p_pcB) {
  // The counts are compared and not subtracted, as a difference could overflow an int.
  const int32_t l_nA = static_cast<int32_t>(p_pcA->m_nCount);
  const int32_t l_nB = static_cast<int32_t>(p_pcB->m_nCount);
  return l_nA > l_nB ? -1 : (l_nA < l_nB ? 1 : 0);
}
}  // namespace

int KR_CompareFunction(const KR_LogicalNodeRow* p_pcA, const KR_LogicalNodeRow* p_pcB,
                       int p_nColumn) {
  // A missing row sorts behind a present one; two missing rows are equal.
  if (!p_pcA || !p_pcB) return p_pcA ? -1 : (p_pcB ? 1 : 0);
  const int l_nByName = Sign(p_pcA->m_sName.Cmp(p_pcB->m_sName));
  if (p_nColumn == 0) return l_nByName != 0 ? l_nByName : ByCount(p_pcA, p_pcB);
  const int l_nByCount = ByCount(p_pcA, p_pcB);
  return l_nByCount != 0 ? l_nByCount : l_nByName;
}
