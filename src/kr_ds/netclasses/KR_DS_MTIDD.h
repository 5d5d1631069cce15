// The net class "MTIDD": multi-terminal interval decision diagrams drawn by hand. The nodes are
// those of the binary diagrams; an inner node leaves by any number of edges, each labelled with
// a half-open interval, which nothing parses or compares.
#pragma once
#include "kr_ds/netclasses/KR_DS_SimpleGraph.h"

class KR_DS_MTIDD : public KR_DS_SimpleGraph {
 public:
  KR_DS_MTIDD();
  explicit KR_DS_MTIDD(const wxString& p_sName);

  KR_DS_Graph* CreateGraph(KR_DS_Graph* p_pcGraph) override;
  // The decision-diagram rules; parallel edges are allowed.
  bool EdgeRequirement(KR_DS_Edgeclass* p_pcClass, KR_Data* p_pcSrc, KR_Data* p_pcTrg) override;
};
