// The net class "Colored Extended Petri Net": the coloured place/transition net on the
// extended net, whose read, reset, equal and inhibitor arcs carry inscriptions as well.
#pragma once
#include "kr_ds/netclasses/KR_DS_ExtPT.h"

class KR_DS_ColExtPT : public KR_DS_ExtPT {
 public:
  KR_DS_ColExtPT();
  explicit KR_DS_ColExtPT(const wxString& p_sName);

  // The base's graph made coloured; null, with the graph's error text, when the base fails or
  // lacks a class or attribute the coloured one changes.
  KR_DS_Graph* CreateGraph(KR_DS_Graph* p_pcGraph) override;
  // The "General" object and one element of each declaration class; true.
  bool CreateInitialElements(KR_DS_Graph* p_pcGraph) override;
  // The place/transition rule, then one element at most of each declaration class.
  bool MetadataRequirement(KR_DS_Metadata* p_pcMetadata) override;
};
