// The bipartite graph: two node classes, "Circle" and "Rectangle", with edges only between
// nodes of different classes. The common base of the place/transition and continuous nets.
#pragma once
#include "kr_ds/netclasses/KR_DS_SimpleGraph.h"

class KR_DS_BipartGraph : public KR_DS_SimpleGraph {
 public:
  KR_DS_BipartGraph();
  explicit KR_DS_BipartGraph(const wxString& p_sName);
  ~KR_DS_BipartGraph() override = default;

  KR_DS_Graph* CreateGraph(KR_DS_Graph* p_pcGraph) override;
  // True exactly when source and target belong to different element classes.
  bool EdgeRequirement(KR_DS_Edgeclass* p_pcClass, KR_Data* p_pcSrc, KR_Data* p_pcTrg) override;
  bool MetadataRequirement(KR_DS_Metadata* p_pcMetadata) override {
    return KR_DS_SimpleGraph::MetadataRequirement(p_pcMetadata);
  }
};
