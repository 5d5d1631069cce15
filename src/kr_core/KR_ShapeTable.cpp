/*
 * Hashes shape addresses into a power-of-two array and resolves collisions by stepping to the next
 * slot. Insert, Find and Erase share SlotOf, which needs a non-empty array with at least one free
 * slot. Insert grows the array first; the other two return early while nothing is entered.
 */
#include "kr_core/KR_ShapeTable.h"

size_t KR_ShapeTable::SlotOf(const wxShape* p_pcShape) const {
  const size_t l_nMask = m_vSlots.size() - 1;
  size_t l_nAt = HomeOf(p_pcShape);
  while (m_vSlots[l_nAt].m_pcShape && m_vSlots[l_nAt].m_pcShape != p_pcShape) l_nAt = (l_nAt + 1) & l_nMask;
  return l_nAt;
}

bool KR_ShapeTable::Insert(wxShape* p_pcShape, KR_Graphic* p_pcGraphic) {
  if (!p_pcShape) return false;
  // Grows before the table would pass half full: with 1024 slots, the 513th shape doubles the
  // array. The free slots left are what ends the loop in SlotOf.
  if (2 * (m_nSize + 1) > m_vSlots.size()) Grow();
  Slot& l_rSlot = m_vSlots[SlotOf(p_pcShape)];
  if (l_rSlot.m_pcShape) return false;
  l_rSlot = {p_pcShape, p_pcGraphic};
  ++m_nSize;
  return true;
}

KR_Graphic* KR_ShapeTable::Find(wxShape* p_pcShape) const {
  // After Clear the array is empty and the shift is 64, which HomeOf cannot use.
  if (!p_pcShape || m_nSize == 0) return nullptr;
  return m_vSlots[SlotOf(p_pcShape)].m_pcGraphic;
}

void KR_ShapeTable::Erase(wxShape* p_pcShape) {
  if (!p_pcShape || m_nSize == 0) return;
  const size_t l_nMask = m_vSlots.size() - 1;
  size_t l_nHole = SlotOf(p_pcShape);
  if (!m_vSlots[l_nHole].m_pcShape) return;
  --m_nSize;
  // The entries after the hole whose search passes it move into it, so that every search
  // still ends at the first free slot.
  for (size_t l_nAt = (l_nHole + 1) & l_nMask; m_vSlots[l_nAt].m_pcShape; l_nAt = (l_nAt + 1) & l_nMask) {
    const size_t l_nHome = HomeOf(m_vSlots[l_nAt].m_pcShape);
    // Whether the entry's home lies cyclically in (hole, at]: then it stays.
    const bool l_bStays = l_nHole <= l_nAt ? l_nHole < l_nHome && l_nHome <= l_nAt
                                           : l_nHole < l_nHome || l_nHome <= l_nAt;
    if (l_bStays) continue;
    m_vSlots[l_nHole] = m_vSlots[l_nAt];
    l_nHole = l_nAt;
  }
  m_vSlots[l_nHole] = {nullptr, nullptr};
}

void KR_ShapeTable::Clear() {
  m_vSlots.clear();
  m_nSize = 0;
  m_nShift = 64;
}

void KR_ShapeTable::Grow() {
  std::vector<Slot> l_vOld;
  l_vOld.swap(m_vSlots);
  const size_t l_nCount = l_vOld.empty() ? 1024 : 2 * l_vOld.size();
  m_vSlots.assign(l_nCount, Slot{nullptr, nullptr});
  m_nShift = 64;
  // 1024 slots give a shift of 54, leaving the top 10 bits as index.
  for (size_t l_nBits = l_nCount; l_nBits > 1; l_nBits >>= 1) --m_nShift;
  for (const Slot& l_rSlot : l_vOld)
    if (l_rSlot.m_pcShape) m_vSlots[SlotOf(l_rSlot.m_pcShape)] = l_rSlot;
}
