// Wraps attributes into temporary elements (of template classes that belong to no graph) that
// carry them as "#IA#VALUE#" markers for the Insert command: attributes alike by name and type
// each get an element of their own, mixed ones share one element. With both classes a
// temporary edge goes first.
#pragma once
#include "kr_gui/interaction/KR_IA_DataProcessor.h"

class KR_DS_Edgeclass;
class KR_DS_Nodeclass;

class KR_IA_DP_ElementCreator : public KR_IA_DataProcessor {
 public:
  KR_IA_DP_ElementCreator() = default;
  // Takes the template classes over.
  KR_IA_DP_ElementCreator(KR_DS_Nodeclass* p_pcNodeclass, KR_DS_Edgeclass* p_pcEdgeclass);
  ~KR_IA_DP_ElementCreator() override;

  KR_IA_DataProcessor* Copy() override;
  // Null, the list unchanged, for an empty list.
  KR_IA_DataList* DoProcessing(KR_IA_DataList* p_plElements) override;
  using KR_IA_DataProcessor::DoProcessing;
  void SetParams(KR_DS_Nodeclass* p_pcNodeclass, KR_DS_Edgeclass* p_pcEdgeclass);

 private:
  // A new temporary node, else edge, else null.
  KR_Data* NewElement() const;
  // Renames the attribute to a value marker and moves it, with its parent markers and its
  // multiplicity, onto the element.
  static void Wrap(KR_DS_Attribute* p_pcAttr, KR_Data* p_pcElement);
  void DeleteParams();

  KR_DS_Nodeclass* m_pcNodeclass = nullptr;
  KR_DS_Edgeclass* m_pcEdgeclass = nullptr;
};
