// The constants of the current net, for definitions parsed without a declaration registry.
#include "kr_core/KR_Core.h"
#include "kr_core/KR_UserServices.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/binding/KR_CPN_ColorProcessing.h"

bool KR_CPN_ColorProcessing::GetConstant(KR_CPN_VariableMap& p_mConstants) {
  KR_DS_Graph* l_pcGraph =
      KR_UserServices::Get()->GetDocumentGraph(KR_Core::Instance()->GetCurrentDoc());
  // Without a net, a constant class or its table there are no constants.
  KR_DS_ColListAttribute* l_pcTable =
      l_pcGraph ? l_pcGraph->GetFirstTable(KR_DS_CPN_CONSTANTCLASS, wxT("ConstantList")) : nullptr;
  if (!l_pcTable) return true;
  for (unsigned l_nRow = 0; l_nRow < l_pcTable->GetRowCount(); ++l_nRow) {
    const wxString l_sName = KR_CPN_Text::Stripped(l_pcTable->GetCell(l_nRow, 0));
    const wxString l_sValue = KR_CPN_Text::Stripped(l_pcTable->GetCell(l_nRow, 2));
    int32_t l_nValue = 0;
    if (l_pcTable->GetCell(l_nRow, 1) != wxT("int") || !KR_CPN_ToInt32(l_sValue, &l_nValue))
      continue;
    KR_CPN_Variable_Constant l_cConstant;
    l_cConstant.m_DataType = CPN_INTEGER;
    l_cConstant.m_nIntValue = l_nValue;
    p_mConstants[l_sName] = l_cConstant;
  }
  return true;
}
