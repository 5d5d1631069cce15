// The net class "Petri Net": places and transitions with weighted arcs, coarse places and
// coarse transitions, logical nodes and the declarations of constants and functions. The
// base of the extended, time, modulo and music nets.
#pragma once
#include "kr_ds/netclasses/KR_DS_BipartGraph.h"

class KR_DS_SimplePed : public KR_DS_BipartGraph {
 public:
  KR_DS_SimplePed();
  explicit KR_DS_SimplePed(const wxString& p_sName);
  ~KR_DS_SimplePed() override = default;

  KR_DS_Graph* CreateGraph(KR_DS_Graph* p_pcGraph) override;
  bool NodeRequirement(KR_DS_Node* p_pcNode) override {
    return KR_DS_Netclass::NodeRequirement(p_pcNode);
  }
  // Places connect with transitions (coarse or not) only; a second edge of one class from the
  // same source to the same target is refused with a message.
  bool EdgeRequirement(KR_DS_Edgeclass* p_pcClass, KR_Data* p_pcSrc, KR_Data* p_pcTrg) override;
  bool MetadataRequirement(KR_DS_Metadata* p_pcMetadata) override {
    return KR_DS_SimpleGraph::MetadataRequirement(p_pcMetadata);
  }
};
