/*
 * Reads a number or marking from each element by attribute name and lets that value decide whether
 * the element is dropped, kept as it is, or kept with a multiplicity marker.
 */
#include "kr_gui/interaction/KR_IA_DP_ConverterValue2Quantity.h"

#include "kr_ds/KR_Data.h"
#include "kr_ds/attributes/KR_DS_MarkingAttribute.h"
#include "kr_ds/attributes/KR_DS_NumberAttribute.h"

KR_IA_DP_ConverterValue2Quantity::KR_IA_DP_ConverterValue2Quantity(
    KR_DS_NumberAttribute* p_pcQuantity)
    : m_pcQuantity(p_pcQuantity) {}

KR_IA_DP_ConverterValue2Quantity::~KR_IA_DP_ConverterValue2Quantity() {
  if (!m_bShared) delete m_pcQuantity;
}

KR_IA_DataProcessor* KR_IA_DP_ConverterValue2Quantity::Copy() {
  return Shared(new KR_IA_DP_ConverterValue2Quantity(m_pcQuantity));
}

KR_IA_DataList* KR_IA_DP_ConverterValue2Quantity::DoProcessing(KR_IA_DataList* p_plElements) {
  if (!p_plElements) return nullptr;
  if (!m_pcQuantity) return p_plElements;
  return Walk(p_plElements, [this](KR_Data* l_pcElement, KR_IA_DataList* p_plResult) {
    // Stays 0 when the attribute is missing or is neither a number nor a marking, which drops the
    // element below.
    int32_t l_nValue = 0;
    KR_DS_Attribute* l_pcAttr = l_pcElement->GetAttribute(m_pcQuantity->GetName());
    if (auto* l_pcNumber = dynamic_cast<KR_DS_NumberAttribute*>(l_pcAttr))
      l_nValue = int32_t(l_pcNumber->GetValue());
    else if (auto* l_pcMarking = dynamic_cast<KR_DS_MarkingAttribute*>(l_pcAttr))
      // A discrete marking is an expression over the net's constants; its value counts.
      l_nValue = int32_t(l_pcMarking->GetValue(false));
    // A value of 3 attaches a multiplicity of 3; a value of 1 needs no marker; 0 and negative
    // values release the element.
    if (l_nValue >= 2)
      Attach(l_pcElement, new KR_DS_NumberAttribute(KR_IA_MARKER_MULTI, l_nValue));
    if (l_nValue >= 1)
      p_plResult->push_back(l_pcElement);
    else
      ReleaseData(l_pcElement, false, false);
  });
}
