/*
 * Turns element names into the strings formula texts need: read from the element, narrowed for the
 * C library, or mapped to a printed identifier, with an empty string where there is nothing to
 * give.
 */
#include "kr_ds/formulas/KR_DS_FormulaNames.h"

#include "kr_core/kr_utilities.h"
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
  // A failed conversion leaves a null pointer, from which a std::string must not be built.
  return l_cBuffer.data() ? std::string(l_cBuffer.data()) : std::string();
}

wxString PrintedName(const std::map<wxString, wxString>* p_pmPrinted, const wxString& p_sName) {
  if (!p_pmPrinted) return p_sName;
  auto l_it = p_pmPrinted->find(p_sName);
  return l_it != p_pmPrinted->end() ? l_it->second : KR_NormalizeString(p_sName, true);
}

}  // namespace kr_formula
