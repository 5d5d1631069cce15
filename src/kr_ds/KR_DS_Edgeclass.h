// The element class of edges ("Edge", "Read Edge", ...): a prototype edge, from which new edges
// are cloned, and the ordered list of its edges.
#pragma once
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_ElementClassBase.h"

class KR_DS_Edgeclass : public KR_DS_ElementClassBase<KR_DS_Edgeclass, KR_DS_Edge> {
 public:
  KR_DS_Edgeclass(KR_DS_Graph* p_pcGraph, const wxString& p_sName,
                  KR_IdCountPtr p_pnIdCount = KR_IdCountPtr());

  // A clone of the prototype in the net, listed and, when both end graphics are given,
  // connected. The edge of the connected graphic (an equal logical edge may have absorbed the
  // new one), or null when the connection failed (the new edge is then discarded).
  KR_DS_Edge* NewElement(unsigned p_nNet, KR_Graphic* p_pcSource, KR_Graphic* p_pcTarget);

  static KR_DS_Edgeclass* ClassOf(KR_DS_Edge* p_pcEdge) { return p_pcEdge->GetEdgeclass(); }
  static void SetClassOf(KR_DS_Edge* p_pcEdge, KR_DS_Edgeclass* p_pcClass) {
    p_pcEdge->SetEdgeclass(p_pcClass);
  }
  static bool UpdateAfterShowFlags() { return false; }
  static const wxChar* DebugHeader() { return wxT("\tEdgeclass: %s (%p) of Graph %s (%p)"); }
};
