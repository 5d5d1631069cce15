/*
 * Counts how often each element object occurs in the list and keeps the count on the element as a
 * number marker, passing the element on only at its first occurrence.
 */
#include "kr_gui/interaction/KR_IA_DP_ConverterQuantity2Value.h"

#include <set>

#include "kr_ds/KR_Data.h"
#include "kr_ds/attributes/KR_DS_NumberAttribute.h"

KR_IA_DP_ConverterQuantity2Value::KR_IA_DP_ConverterQuantity2Value(KR_DS_NumberAttribute* p_pcValue)
    : m_pcValue(p_pcValue) {}

KR_IA_DP_ConverterQuantity2Value::~KR_IA_DP_ConverterQuantity2Value() {
  if (!m_bShared) delete m_pcValue;
}

KR_IA_DataProcessor* KR_IA_DP_ConverterQuantity2Value::Copy() {
  return Shared(new KR_IA_DP_ConverterQuantity2Value(m_pcValue));
}

KR_IA_DataList* KR_IA_DP_ConverterQuantity2Value::DoProcessing(KR_IA_DataList* p_plElements) {
  if (!p_plElements) return nullptr;
  if (!m_pcValue) return p_plElements;
  // Only the attribute's name goes into the marker, so differently named attributes count
  // separately.
  const wxString l_sMarker = KR_IA_MARKER_VALUE + m_pcValue->GetName();
  // Holds pointers, so two distinct elements with equal content are counted apart.
  std::set<KR_Data*> l_setHeld;
  return Walk(p_plElements, [&](KR_Data* l_pcElement, KR_IA_DataList* p_plResult) {
    auto* l_pcMulti =
        dynamic_cast<KR_DS_NumberAttribute*>(l_pcElement->GetAttribute(KR_IA_MARKER_MULTI));
    int64_t l_nCount = l_pcMulti ? l_pcMulti->GetValue() : 1;
    if (l_setHeld.insert(l_pcElement).second) {
      // A value marker left from before is counted on, not added twice.
      auto* l_pcOld = dynamic_cast<KR_DS_NumberAttribute*>(l_pcElement->GetAttribute(l_sMarker));
      if (l_pcOld)
        l_pcOld->SetValue(l_nCount);
      else
        Attach(l_pcElement, new KR_DS_NumberAttribute(l_sMarker, l_nCount));
      p_plResult->push_back(l_pcElement);
    } else if (auto* l_pcValue =
                   dynamic_cast<KR_DS_NumberAttribute*>(l_pcElement->GetAttribute(l_sMarker))) {
      // An element without an old marker that comes twice with a multiplicity of 3 gets 3 first
      // and 6 now.
      l_pcValue->SetValue(l_pcValue->GetValue() + l_nCount);
    }
  });
}
