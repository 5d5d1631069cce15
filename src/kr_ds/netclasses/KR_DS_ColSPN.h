// The net class "Colored Stochastic Petri Net": stochastic nets whose places carry a colour set
// and markings per colour, whose four transition kinds carry their rates, weights, delays and
// schedules per colour predicate and guards, and whose six arc classes carry inscriptions;
// with parameters, the coloured declarations, auxiliary variables, the result views of the
// coloured net and the coloured stochastic token game.
#pragma once
#include "kr_ds/netclasses/KR_DS_EventSPN.h"

class KR_DS_ColSPN : public KR_DS_EventSPN {
 public:
  KR_DS_ColSPN();
  explicit KR_DS_ColSPN(const wxString& p_sName);

  // The base's graph made coloured; null, with the graph's error text, when the base fails or
  // lacks a class or attribute the coloured one changes.
  KR_DS_Graph* CreateGraph(KR_DS_Graph* p_pcGraph) override;
  // The base's objects, one element of each declaration class and of the auxiliary variables.
  bool CreateInitialElements(KR_DS_Graph* p_pcGraph) override;
  // The extended rules, then: no parameter ends, no arc between two transitions of any kind,
  // modifier arcs from places or into transitions only (refused with a message). Unlike the
  // uncoloured class, two nodes may be joined by a modifier and another arc.
  bool EdgeRequirement(KR_DS_Edgeclass* p_pcClass, KR_Data* p_pcSrc, KR_Data* p_pcTrg) override;
  // The base's rule, then one element at most of each declaration class.
  bool MetadataRequirement(KR_DS_Metadata* p_pcMetadata) override;
};
