/*
 * Builds a table from a list of column labels and the cells of its first row; the labels alone set
 * the column count.
 */
#include "kr_ds/netclasses/KR_DS_ValueSets.h"

#include "kr_ds/attributes/KR_DS_ColListAttribute.h"

KR_DS_ColListAttribute* KR_DS_NewValueSets(const wxString& p_sName, int p_eListType,
                                           std::initializer_list<const wxChar*> p_lLabels,
                                           std::initializer_list<const wxChar*> p_lMainRow,
                                           const wxString& p_sReference) {
  auto* l_pcTable = new KR_DS_ColListAttribute(p_sName, p_eListType, unsigned(p_lLabels.size()),
                                               p_sReference);
  unsigned l_nColumn = 0;
  for (const wxChar* l_pchLabel : p_lLabels) l_pcTable->SetColLabel(l_nColumn++, l_pchLabel);
  // The row is appended empty and then filled from column 0, so {"Main", "0"} sets columns 0 and
  // 1. A row must not have more cells than there are labels.
  const unsigned l_nRow = l_pcTable->AppendEmptyRow();
  l_nColumn = 0;
  for (const wxChar* l_pchCell : p_lMainRow) l_pcTable->SetCell(l_nRow, l_nColumn++, l_pchCell);
  return l_pcTable;
}
