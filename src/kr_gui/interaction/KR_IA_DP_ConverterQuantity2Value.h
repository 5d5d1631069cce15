// Turns multiplicities into a value: each element once, with a number attribute "#IA#VALUE#" +
// the value attribute's name counting how often it came (its "#IA#MULTI#" or 1 each time).
#pragma once
#include "kr_gui/interaction/KR_IA_DataProcessor.h"

class KR_DS_NumberAttribute;

class KR_IA_DP_ConverterQuantity2Value : public KR_IA_DataProcessor {
 public:
  KR_IA_DP_ConverterQuantity2Value() = default;
  // Takes the attribute over; only its name is used.
  explicit KR_IA_DP_ConverterQuantity2Value(KR_DS_NumberAttribute* p_pcValue);
  ~KR_IA_DP_ConverterQuantity2Value() override;

  KR_IA_DataProcessor* Copy() override;
  KR_IA_DataList* DoProcessing(KR_IA_DataList* p_plElements) override;
  using KR_IA_DataProcessor::DoProcessing;

 private:
  KR_DS_NumberAttribute* m_pcValue = nullptr;
};
