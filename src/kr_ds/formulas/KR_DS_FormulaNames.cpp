#include "kr_ds/formulas/KR_DS_FormulaNames.h"

#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"

namespace kr_formula {

wxString NameOf(KR_Data* p_pcElement) {
  KR_DS_Attribute* l_pcName =
      p_pcElement ? p_pcElement->GetFirstAttributeByType(KR_ATTRIBUTE_NAME) : nullptr;
  return l_pcName ? l_pcName->GetValueString() : wxString();
}

std::string Narrow(const wxString& p_sName) {
  const wxCharBuffer l_cBuffer = p_sName.mb_str(wxConvLibc);
  return l_cBuffer.data() ? std::string(l_cBuffer.data()) : std::string();
}

}  // namespace kr_formula
