// The net class "Colored Continuous Petri Net": continuous nets whose places carry a colour
// set and markings per colour, whose transitions carry rate functions per colour predicate and
// guards, whose arcs carry inscriptions; with parameters, the coloured declarations, auxiliary
// variables and result views of the coloured net. Simulated, not played.
#pragma once
#include "kr_ds/netclasses/KR_DS_ContinuousPed.h"

class KR_DS_ColCPN : public KR_DS_ContinuousPed {
 public:
  KR_DS_ColCPN();
  explicit KR_DS_ColCPN(const wxString& p_sName);

  // The base's graph made coloured; null, with the graph's error text, when the base fails or
  // lacks a class or attribute the coloured one changes.
  KR_DS_Graph* CreateGraph(KR_DS_Graph* p_pcGraph) override;
  // The base's objects, one element of each declaration class and of the auxiliary variables.
  bool CreateInitialElements(KR_DS_Graph* p_pcGraph) override;
  // The base's rule, then one element at most of each declaration class.
  bool MetadataRequirement(KR_DS_Metadata* p_pcMetadata) override;
};
