/*
 * Both helpers look an attribute up by name and accept a null element, so callers need not test
 * what they made.
 */
#include "import/KR_ImportAttributes.h"

#include "kr_ds/KR_Data.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"

bool KR_SetAttributeText(KR_Data* p_pcElement, const wxString& p_sName, const wxString& p_sText) {
  KR_DS_Attribute* l_pcAttribute = p_pcElement ? p_pcElement->GetAttribute(p_sName) : nullptr;
  return l_pcAttribute && l_pcAttribute->SetValueString(p_sText, false);
}

void KR_SetFirstCell(KR_Data* p_pcElement, const wxString& p_sTable, const wxString& p_sText) {
  // A missing attribute and one that is no table both give null here.
  auto* l_pcTable = p_pcElement ? dynamic_cast<KR_DS_ColListAttribute*>(p_pcElement->GetAttribute(p_sTable)) : nullptr;
  if (!l_pcTable) return;
  // Row 0 has to exist before its cell is set.
  if (l_pcTable->GetRowCount() == 0) l_pcTable->AppendEmptyRow();
  l_pcTable->SetCell(0, 1u, p_sText);
}
