// Swaps the elements for the matching elements of the target net: each element is translated
// into an attribute named like the target attribute, and every target node and edge that has
// a matching attribute (by the operator) takes its place, with the element's markers.
#pragma once
#include "kr_gui/interaction/KR_IA_DataProcessor.h"

class KR_IA_DP_MapperByAttribute : public KR_IA_DataProcessor {
 public:
  KR_IA_DP_MapperByAttribute() = default;
  // Stored only for an operator up to 10 and both attributes present; taken over. With
  // p_bTargetMarked only target elements of state 2 are candidates.
  KR_IA_DP_MapperByAttribute(KR_DS_Attribute* p_pcTarget, KR_IA_COMPARE_OP p_eOp,
                             KR_DS_Attribute* p_pcSource, bool p_bTargetMarked);
  ~KR_IA_DP_MapperByAttribute() override;

  KR_IA_DataProcessor* Copy() override;
  // Null (the list keeping the entries passed over) when the command has no target graph.
  KR_IA_DataList* DoProcessing(KR_IA_DataList* p_plElements) override;
  using KR_IA_DataProcessor::DoProcessing;
  void SetParams(KR_DS_Attribute* p_pcTarget, KR_IA_COMPARE_OP p_eOp, KR_DS_Attribute* p_pcSource);

 private:
  void DeleteParams();
  KR_DS_Attribute* m_pcSource = nullptr;
  KR_DS_Attribute* m_pcTarget = nullptr;
  KR_IA_COMPARE_OP m_eOp = KR_IA_CMP_EXISTS;
  bool m_bTargetMarked = false;
};
