// The net class "Extended Petri Net": place/transition nets whose places can be fixed, whose
// arcs weigh by markings, with read, inhibitor, reset and equal arcs. The base of the
// stochastic and hybrid nets.
#pragma once
#include "kr_ds/netclasses/KR_DS_SimplePed.h"

class KR_DS_ExtPT : public KR_DS_SimplePed {
 public:
  KR_DS_ExtPT();
  // For derived classes, which set their own extension and filter.
  explicit KR_DS_ExtPT(const wxString& p_sName);

  KR_DS_Graph* CreateGraph(KR_DS_Graph* p_pcGraph) override;
  // The place/transition rules; read, inhibitor, reset and equal arcs lead from a place to a
  // transition only, and an equal arc shares its pair of nodes with no read or inhibitor arc.
  // Refusals of its own are shown in a message box.
  bool EdgeRequirement(KR_DS_Edgeclass* p_pcClass, KR_Data* p_pcSrc, KR_Data* p_pcTrg) override;
};
