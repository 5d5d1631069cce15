// The place equations of the unfolded net of a coloured continuous net: the places are the
// unfolded places, the transitions the unfolded continuous transitions with their rate
// functions written out, and the arcs the unfolding's arc records. Built on a finished
// unfolding and on the coloured net's own graph.
#pragma once
#include "kr_ds/formulas/KR_DS_PlaceODE.h"

struct KR_DS_UnfoldedNet;

class KR_DS_ColPlaceODE : public KR_DS_PlaceODE {
 public:
  // Both are borrowed; the unfolding must be finished (numbered) and outlive the builder.
  KR_DS_ColPlaceODE(KR_DS_Graph* p_pcGraph, const KR_DS_UnfoldedNet* p_pcUnfolding);

  // The unfolded places by position; the class name is not read. True.
  bool LoadPlacesOfType(const wxString& p_sClass) override;
  // The unfolded continuous transitions in position order, each with its rate function of the
  // active set rewritten; a rate that does not parse becomes "(0)". False when the graph has
  // no continuous transition.
  bool LoadTransitions() override;
  // The arcs of the unfolded continuous transitions from the unfolding's arc records. True.
  bool LoadConnections() override;

  using KR_DS_PlaceODE::GetConnectionType;
  // The connection of an edge class name; "other" for any name not of the five.
  static ConnectionType GetConnectionType(const wxString& p_sEdgeClass);

 private:
  const KR_DS_UnfoldedNet* m_pcUnfolding;
};
