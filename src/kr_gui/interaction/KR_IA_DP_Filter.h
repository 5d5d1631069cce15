// The base of the filters: the interaction state a filter gives. With state 0 a filter drops
// (and strips) what does not match; with state 1 or 2 it keeps everything and marks the matches.
#pragma once
#include "kr_ds/KR_Data.h"
#include "kr_gui/interaction/KR_IA_DataProcessor.h"

class KR_IA_DP_Filter : public KR_IA_DataProcessor {
 public:
  explicit KR_IA_DP_Filter(KR_IA_STATE p_eState) : m_eState(p_eState) {}
  KR_IA_STATE GetState() const { return m_eState; }

 protected:
  // What a filter does with one element once it knows whether it matched: appends it to the
  // result (with the state set or cleared) or releases it.
  void Sort(KR_Data* p_pcElement, bool p_bMatched, KR_IA_DataList* p_plResult) const {
    bool l_bMarking = m_eState == KR_IA_STATE_SELECTED || m_eState == KR_IA_STATE_MARKED;
    if (p_bMatched) {
      if (l_bMarking) p_pcElement->SetIAState(m_eState);
      p_plResult->push_back(p_pcElement);
    } else if (l_bMarking) {
      if (p_pcElement->GetIAState() == uint32_t(m_eState)) p_pcElement->SetIAState(0);
      p_plResult->push_back(p_pcElement);
    } else {
      ReleaseData(p_pcElement, false, false);
    }
  }

  KR_IA_STATE m_eState;
};
