// Keeps (or marks) the elements whose class matches one of the template classes by kind and
// name (an empty name matches every class of its kind).
#pragma once
#include "kr_gui/interaction/KR_IA_DP_Filter.h"

class KR_ElementClass;

class KR_IA_DP_FilterByClass : public KR_IA_DP_Filter {
 public:
  explicit KR_IA_DP_FilterByClass(KR_IA_STATE p_eState);
  KR_IA_DP_FilterByClass(KR_ElementClass* p_pcClass, KR_IA_STATE p_eState);
  // Takes the list over.
  KR_IA_DP_FilterByClass(std::list<KR_ElementClass*>* p_plClasses, KR_IA_STATE p_eState);
  ~KR_IA_DP_FilterByClass() override;

  KR_IA_DataProcessor* Copy() override;
  KR_IA_DataList* DoProcessing(KR_IA_DataList* p_plElements) override;
  using KR_IA_DataProcessor::DoProcessing;

  void AddParams(KR_ElementClass* p_pcClass);
  void SetParams(KR_ElementClass* p_pcClass);
  void SetParams(std::list<KR_ElementClass*>* p_plClasses);

 private:
  void DeleteParams();
  std::list<KR_ElementClass*>* m_plClasses = nullptr;
};
