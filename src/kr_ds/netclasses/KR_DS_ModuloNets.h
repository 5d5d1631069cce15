// The net class "Modulo Petri Net": place/transition nets with one "Modulo" node holding the
// net's modulus, and undirected arcs, stored from their place to their transition.
#pragma once
#include "kr_ds/netclasses/KR_DS_SimplePed.h"

class KR_DS_ModuloNets : public KR_DS_SimplePed {
 public:
  KR_DS_ModuloNets();
  explicit KR_DS_ModuloNets(const wxString& p_sName);

  KR_DS_Graph* CreateGraph(KR_DS_Graph* p_pcGraph) override;
  // A second "Modulo" node (one marked deleted aside) is refused with a message.
  bool NodeRequirement(KR_DS_Node* p_pcNode) override;
  // The place/transition rules; no edge at the "Modulo" node, and all live edges at a place of
  // one class. An undirected edge is judged from its place to its transition, whichever way
  // round it is given.
  bool EdgeRequirement(KR_DS_Edgeclass* p_pcClass, KR_Data* p_pcSrc, KR_Data* p_pcTrg) override;
  // An undirected edge drawn from a transition is made from the place.
  bool TurnsDrawnEdge(KR_DS_Edgeclass* p_pcClass, KR_Data* p_pcSrc, KR_Data* p_pcTrg) override;
};
