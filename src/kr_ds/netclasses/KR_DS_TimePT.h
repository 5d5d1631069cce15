// The net class "Time Petri Net": place/transition nets whose transitions carry sets of
// durations and of firing intervals.
#pragma once
#include "kr_ds/netclasses/KR_DS_SimplePed.h"

class KR_DS_TimePT : public KR_DS_SimplePed {
 public:
  KR_DS_TimePT();
  explicit KR_DS_TimePT(const wxString& p_sName);

  KR_DS_Graph* CreateGraph(KR_DS_Graph* p_pcGraph) override;
};
