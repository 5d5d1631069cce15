/*
 * Undoes a failed import from copies. Both Keep overloads go through one helper, which records a
 * pointer only at its first sight, and then either PutBack swaps the old contents in again or
 * Forget drops them. The pointer set and the two vectors must stay in step.
 */
#include "import/KR_ImportJournal.h"

#include <new>

#include "kr_ds/attributes/KR_DS_ExpressionAttribute.h"

namespace {

// Keeps what the element is now unless it was kept already; a copy that finds no room keeps
// nothing.
template <class KEPT, class VALUE, class TAKE>
void KeepOnce(std::unordered_set<const void*>& p_rsetKept, std::vector<std::pair<KEPT*, VALUE>>& p_rvKept,
              KEPT* p_pcWhat, TAKE p_fTake) {
  if (!p_pcWhat || p_rsetKept.count(p_pcWhat)) return;
  p_rvKept.emplace_back(p_pcWhat, p_fTake());
  // The copy is already in the vector here, so it comes off again if the set cannot grow.
  try {
    p_rsetKept.insert(p_pcWhat);
  } catch (const std::bad_alloc&) {
    p_rvKept.pop_back();
    throw;
  }
}

}  // namespace

void KR_ImportJournal::Keep(KR_DS_ColListAttribute* p_pcTable) {
  KeepOnce(m_setKept, m_vTables, p_pcTable, [p_pcTable] { return p_pcTable->KeepContents(); });
}

void KR_ImportJournal::Keep(KR_DS_ExpressionAttribute* p_pcText) {
  KeepOnce(m_setKept, m_vTexts, p_pcText, [p_pcText] { return p_pcText->GetValueString(); });
}

void KR_ImportJournal::PutBack() noexcept {
  for (auto l_it = m_vTables.rbegin(); l_it != m_vTables.rend(); ++l_it) l_it->first->SwapContents(l_it->second);
  for (auto l_it = m_vTexts.rbegin(); l_it != m_vTexts.rend(); ++l_it) l_it->first->SwapText(l_it->second);
  Forget();
}

void KR_ImportJournal::Forget() noexcept {
  m_vTables.clear();
  m_vTexts.clear();
  m_setKept.clear();
}
