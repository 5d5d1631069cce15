// Adds the neighbours of each element right behind it: for a node its outgoing (post) or
// incoming (pre) edges, for an edge its target (post) or source (pre) node.
#pragma once
#include "kr_gui/interaction/KR_IA_DP_Setter.h"

class KR_IA_DP_SetterByPosition : public KR_IA_DP_Setter {
 public:
  KR_IA_DP_SetterByPosition(KR_IA_POSITION_T p_ePosition, bool p_bReplace);

  KR_IA_DataProcessor* Copy() override;
  KR_IA_DataList* DoProcessing(KR_IA_DataList* p_plElements) override;
  using KR_IA_DataProcessor::DoProcessing;

 private:
  KR_IA_POSITION_T m_ePosition;
};
