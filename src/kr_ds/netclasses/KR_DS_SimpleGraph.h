// The root of the net-class tree: one node class "Node", one edge class "Edge" and the
// metadata classes "General" (the net's descriptive data), "Comment" and "Image". A graph of
// the class holds exactly one "General" object. Never offered for documents itself.
#pragma once
#include "kr_ds/netclasses/KR_DS_Netclass.h"

class KR_DS_SimpleGraph : public KR_DS_Netclass {
 public:
  KR_DS_SimpleGraph();
  explicit KR_DS_SimpleGraph(const wxString& p_sName);
  ~KR_DS_SimpleGraph() override = default;

  KR_DS_Graph* CreateGraph(KR_DS_Graph* p_pcGraph) override;
  // One "General" object in the top-level net at 20, 20; always true.
  bool CreateInitialElements(KR_DS_Graph* p_pcGraph) override;
  // Refuses a second "General" object, silently.
  bool MetadataRequirement(KR_DS_Metadata* p_pcMetadata) override;
};
