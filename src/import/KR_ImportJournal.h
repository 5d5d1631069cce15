// What an import that writes into the open net changed, kept so that an import that fails
// half-way (memory running out while the values are set) leaves every value as it was: each
// table and each text as it was before the import first changed it.
#pragma once
#include <wx/string.h>

#include <unordered_set>
#include <utility>
#include <vector>

#include "kr_ds/attributes/KR_DS_ColListAttribute.h"

class KR_DS_ExpressionAttribute;

class KR_ImportJournal {
 public:
  // Keeps what the table or the marking's text is now, unless it was kept already: called
  // before each change. Throws std::bad_alloc when there is no room for the copy; nothing of
  // that table or text is then kept, and the caller has not changed it yet.
  void Keep(KR_DS_ColListAttribute* p_pcTable);
  void Keep(KR_DS_ExpressionAttribute* p_pcText);
  // Puts back every table and text kept, and forgets them; allocates nothing, so that it works
  // while memory is short.
  void PutBack() noexcept;
  // The changes stand: forgets what was kept.
  void Forget() noexcept;

 private:
  std::vector<std::pair<KR_DS_ColListAttribute*, KR_DS_ColListAttribute::Contents>> m_vTables;
  std::vector<std::pair<KR_DS_ExpressionAttribute*, wxString>> m_vTexts;
  std::unordered_set<const void*> m_setKept;
};
