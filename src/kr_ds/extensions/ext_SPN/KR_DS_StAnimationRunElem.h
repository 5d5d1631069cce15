// One step of a stochastic animation: its time, the transition (-1 none), the kind (0 a
// transition firing) and the texts that describe it.
#pragma once
#include <wx/arrstr.h>

class KR_DS_StAnimationRunElem {
 public:
  virtual ~KR_DS_StAnimationRunElem() = default;

  double m_nTime = 0;
  long m_nTransition = -1;
  unsigned m_nType = 0;
  wxArrayString m_asTexts;
};
