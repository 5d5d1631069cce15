// The base of the setters, which add elements: with the replace flag the elements they work on
// are released and only the added ones remain.
#pragma once
#include "kr_gui/interaction/KR_IA_DataProcessor.h"

class KR_IA_DP_Setter : public KR_IA_DataProcessor {
 public:
  explicit KR_IA_DP_Setter(bool p_bReplace) : m_bReplace(p_bReplace) {}
  bool GetReplace() const { return m_bReplace; }

 protected:
  bool m_bReplace;
};
