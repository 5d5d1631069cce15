// The net class "Freestyle Net": diagrams drawn from a fixed palette of node shapes joined by
// one kind of edge whose line design, arrow heads and spline form come from the class's
// preferences. Every element carries a name and a free text; nothing is executed or analysed.
#pragma once
#include "kr_ds/netclasses/KR_DS_SimpleGraph.h"

class KR_DS_Freestyle : public KR_DS_SimpleGraph {
 public:
  KR_DS_Freestyle();
  explicit KR_DS_Freestyle(const wxString& p_sName);

  KR_DS_Graph* CreateGraph(KR_DS_Graph* p_pcGraph) override;
  // Any edge between two elements; a loop only when the user has placed a bend point for the
  // edge being drawn (refused with a message otherwise).
  bool EdgeRequirement(KR_DS_Edgeclass* p_pcClass, KR_Data* p_pcSrc, KR_Data* p_pcTrg) override;
  // A loop made of an existing edge (by a merge, undo or conversion) needs a bend point in every
  // line of the edge itself.
  bool EdgeRequirementFor(KR_DS_Edge* p_pcEdge, KR_DS_Edgeclass* p_pcClass, KR_Data* p_pcSrc,
                          KR_Data* p_pcTrg) override;
};
