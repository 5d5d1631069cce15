// The edge of most net classes: a line whose arrow heads are fixed when it is made.
#pragma once
#include "kr_gr/KR_GR_Edge.h"

class KR_GR_BaseEdge;

class KR_GR_ArrowEdge : public KR_GR_Edge {
 public:
  // One head of the kind (OGL's arrow kinds) at the end (0 source, 1 target) with the size.
  KR_GR_ArrowEdge(KR_DS_Edge* p_pcEdge, short p_nKind, int p_nEnd, double p_nSize);
  // Unregisters and deletes the line.
  ~KR_GR_ArrowEdge() override;

  wxShape* GetPrimitive() override;
  // Stores the kind; nothing is redrawn.
  long SetDesignType(long p_nType) override;
  long GetDesignType() override { return m_nDesignType; }
  // An arrow edge with the same heads for the edge; null for any other element.
  KR_Graphic* Clone(KR_Data* p_pcParent) override;

  // Adds one more head, behind those already at that end.
  void AddAnotherArrow(short p_nKind, int p_nEnd, double p_nSize);

 private:
  short m_nDesignType;
  KR_GR_BaseEdge* m_pcPrimitive;
};
