// Turns each element into an attribute that stands for it: a clone of the result template
// holding the value of the element's source attribute, carrying the element's markers as
// "#IA#PARENT#" children. A list source spreads into one attribute per distinct entry
// (counted with "#IA#MULTI#"); a list template gathers all values into one list attribute.
#pragma once
#include "kr_gui/interaction/KR_IA_DataProcessor.h"

class KR_IA_DP_AttributeTranslator : public KR_IA_DataProcessor {
 public:
  KR_IA_DP_AttributeTranslator() = default;
  // Stored only for an operator up to 10 and both attributes present; taken over.
  KR_IA_DP_AttributeTranslator(KR_DS_Attribute* p_pcResult, KR_IA_COMPARE_OP p_eOp,
                               KR_DS_Attribute* p_pcSource);
  ~KR_IA_DP_AttributeTranslator() override;

  KR_IA_DataProcessor* Copy() override;
  KR_IA_DataList* DoProcessing(KR_IA_DataList* p_plElements) override;
  using KR_IA_DataProcessor::DoProcessing;
  void SetParams(KR_DS_Attribute* p_pcResult, KR_IA_COMPARE_OP p_eOp, KR_DS_Attribute* p_pcSource);
  // Moves every "#IA#" attribute of from onto to as "#IA#PARENT#" + the rest of its name.
  static void TransferAttachedAttributes(KR_Data* p_pcFrom, KR_Data* p_pcTo);
  // Lets the mapper hand its parameters over without giving them away.
  void ShareParams(bool p_bShared) { m_bShared = p_bShared; }

 private:
  void DeleteParams();
  KR_DS_Attribute* m_pcSource = nullptr;
  KR_DS_Attribute* m_pcResult = nullptr;
  KR_IA_COMPARE_OP m_eOp = KR_IA_CMP_EXISTS;
};
