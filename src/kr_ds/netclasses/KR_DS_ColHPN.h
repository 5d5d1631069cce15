// The net class "Colored Hybrid Petri Net": hybrid nets whose discrete and continuous places
// carry a colour set and markings per colour, whose five transition kinds carry their values
// per colour predicate and guards, whose six arc classes carry inscriptions; with parameters,
// the coloured declarations, auxiliary variables and result views of the coloured net.
// Simulated, not played.
#pragma once
#include "kr_ds/netclasses/KR_DS_HybridPN.h"

class KR_DS_ColHPN : public KR_DS_HybridPN {
 public:
  KR_DS_ColHPN();
  explicit KR_DS_ColHPN(const wxString& p_sName);

  // The base's graph made coloured; null, with the graph's error text, when the base fails or
  // lacks a class or attribute the coloured one changes.
  KR_DS_Graph* CreateGraph(KR_DS_Graph* p_pcGraph) override;
  // The base's objects, one element of each declaration class and of the auxiliary variables.
  bool CreateInitialElements(KR_DS_Graph* p_pcGraph) override;
  // The base's rule, then one element at most of each declaration class.
  bool MetadataRequirement(KR_DS_Metadata* p_pcMetadata) override;
};
