// Keeps (or marks) the elements that have an attribute of a parameter's name (and type, when
// asked) passing the parameter's comparison. A match moves the parameter's "#IA#PARENT#"
// children onto the element as "#IA#" markers.
#pragma once
#include <utility>

#include "kr_gui/interaction/KR_IA_DP_Filter.h"

class KR_DS_ListAttribute;

typedef std::pair<KR_IA_COMPARE_OP, KR_DS_Attribute*> KR_IA_CompareParam;
typedef std::list<KR_IA_CompareParam*> KR_IA_CompareParams;

class KR_IA_DP_FilterByAttribute : public KR_IA_DP_Filter {
 public:
  explicit KR_IA_DP_FilterByAttribute(KR_IA_STATE p_eState);
  KR_IA_DP_FilterByAttribute(KR_DS_Attribute* p_pcAttr, bool p_bCompareTypes,
                             KR_IA_STATE p_eState);
  KR_IA_DP_FilterByAttribute(KR_IA_COMPARE_OP p_eOp, KR_DS_Attribute* p_pcAttr,
                             bool p_bCompareTypes, KR_IA_STATE p_eState);
  // One parameter per attribute of the list (other entries skipped); the list is deleted.
  KR_IA_DP_FilterByAttribute(KR_IA_COMPARE_OP p_eOp, std::list<KR_DS_Attribute*>* p_plAttrs,
                             bool p_bCompareTypes, KR_IA_STATE p_eState);
  KR_IA_DP_FilterByAttribute(KR_IA_COMPARE_OP p_eOp, KR_IA_DataList* p_plAttrs,
                             bool p_bCompareTypes, KR_IA_STATE p_eState);
  // Takes the list over.
  KR_IA_DP_FilterByAttribute(KR_IA_CompareParams* p_plParams, bool p_bCompareTypes,
                             KR_IA_STATE p_eState);
  ~KR_IA_DP_FilterByAttribute() override;

  KR_IA_DataProcessor* Copy() override;
  KR_IA_DataList* DoProcessing(KR_IA_DataList* p_plElements) override;
  using KR_IA_DataProcessor::DoProcessing;

  void AddParams(KR_DS_Attribute* p_pcAttr) { AddParams(KR_IA_CMP_EXISTS, p_pcAttr); }
  void AddParams(KR_IA_COMPARE_OP p_eOp, KR_DS_Attribute* p_pcAttr);
  void SetParams(KR_DS_Attribute* p_pcAttr) { SetParams(KR_IA_CMP_EXISTS, p_pcAttr); }
  void SetParams(KR_IA_COMPARE_OP p_eOp, KR_DS_Attribute* p_pcAttr);
  void SetParams(KR_IA_CompareParams* p_plParams);

  // a is a list that contains what b's text describes, or a and b have equal values.
  static bool CheckContains(KR_DS_Attribute* p_pcA, KR_DS_Attribute* p_pcB);
  // Gives the element "#IA#MULTI#" with the number of the list's entries equal to the value,
  // when there are more than one.
  static void TransferMultiplicity(KR_DS_ListAttribute* p_pcList, const wxString& p_sValue,
                                   KR_Data* p_pcElement);
  // The operator's test of the element's attribute against the parameter (names already equal).
  static bool Compare(KR_IA_COMPARE_OP p_eOp, KR_DS_Attribute* p_pcE, KR_DS_Attribute* p_pcP,
                      KR_Data* p_pcElement);

 private:
  void DeleteParams();
  KR_IA_CompareParams* m_plParams = nullptr;
  bool m_bCompareTypes = false;
};
