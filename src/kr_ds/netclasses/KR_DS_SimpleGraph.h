// The root of the net-class tree: one node class "Node", one edge class "Edge" and the
// metadata classes "General" (the net's descriptive data), "Comment" and "Image". A graph of
// the class holds exactly one "General" object. Never offered for documents itself.
#pragma once
#include "kr_ds/netclasses/KR_DS_Netclass.h"

class KR_DS_Edge;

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

  // Whether an edge that exists already may join the two elements as an edge of the class (an
  // end moved by a merge, the edge brought back by undo or unhide, or converted to the class).
  // The rules of the class by default; a class whose rule reads the edge's own drawing looks
  // at the edge.
  virtual bool EdgeRequirementFor(KR_DS_Edge* p_pcEdge, KR_DS_Edgeclass* p_pcClass,
                                  KR_Data* p_pcSrc, KR_Data* p_pcTrg) {
    return EdgeRequirement(p_pcClass, p_pcSrc, p_pcTrg);
  }
  // Asks the net class about the existing edge: its EdgeRequirementFor where it has one, its
  // plain edge rules otherwise.
  static bool AllowsEdge(KR_DS_Netclass* p_pcNetclass, KR_DS_Edge* p_pcEdge,
                         KR_DS_Edgeclass* p_pcClass, KR_Data* p_pcSrc, KR_Data* p_pcTrg);
};
