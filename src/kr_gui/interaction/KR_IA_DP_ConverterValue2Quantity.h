// Turns a number attribute (a place's marking, say) into a multiplicity: an element whose value
// is 2 or more gets "#IA#MULTI#" with it, one of 1 stays as it is, the others are dropped.
#pragma once
#include "kr_gui/interaction/KR_IA_DataProcessor.h"

class KR_DS_NumberAttribute;

class KR_IA_DP_ConverterValue2Quantity : public KR_IA_DataProcessor {
 public:
  KR_IA_DP_ConverterValue2Quantity() = default;
  // Takes the attribute over; only its name is used.
  explicit KR_IA_DP_ConverterValue2Quantity(KR_DS_NumberAttribute* p_pcQuantity);
  ~KR_IA_DP_ConverterValue2Quantity() override;

  KR_IA_DataProcessor* Copy() override;
  KR_IA_DataList* DoProcessing(KR_IA_DataList* p_plElements) override;
  using KR_IA_DataProcessor::DoProcessing;

 private:
  KR_DS_NumberAttribute* m_pcQuantity = nullptr;
};
