// The net class "Extended Fault Tree": the fault tree with the gates "XOR", "M-OF-N" (at least M
// of N inputs) and "COND" with its condition parameters, and the "Undeveloped Event", whose
// causes are not modelled. Its edges pass the fault-tree rules first, then rules of its own.
#pragma once
#include "kr_ds/netclasses/KR_DS_FaultTree.h"

class KR_DS_ExtendedFaultTree : public KR_DS_FaultTree {
 public:
  KR_DS_ExtendedFaultTree();
  explicit KR_DS_ExtendedFaultTree(const wxString& p_sName);

  KR_DS_Graph* CreateGraph(KR_DS_Graph* p_pcGraph) override;
  bool EdgeRequirement(KR_DS_Edgeclass* p_pcClass, KR_Data* p_pcSrc, KR_Data* p_pcTrg) override;
};
