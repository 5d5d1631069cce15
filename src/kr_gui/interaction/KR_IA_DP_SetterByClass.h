// Adds every element of a class (looked up by name and kind in the command's source graph, or
// its target graph) that the list does not hold yet.
#pragma once
#include "kr_gui/interaction/KR_IA_DP_Setter.h"

class KR_ElementClass;

class KR_IA_DP_SetterByClass : public KR_IA_DP_Setter {
 public:
  KR_IA_DP_SetterByClass();
  // Takes the template class over.
  KR_IA_DP_SetterByClass(KR_ElementClass* p_pcClass, bool p_bUseTargetGraph, bool p_bReplace);
  ~KR_IA_DP_SetterByClass() override;

  KR_IA_DataProcessor* Copy() override;
  KR_IA_DataList* DoProcessing(KR_IA_DataList* p_plElements) override;
  using KR_IA_DataProcessor::DoProcessing;
  void SetParams(KR_ElementClass* p_pcClass, bool p_bUseTargetGraph);

 private:
  KR_ElementClass* m_pcClass = nullptr;
  bool m_bUseTargetGraph = false;
};
