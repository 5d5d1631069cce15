// The edge of fault trees. Its head follows the global edge design (0: none, 1: an arrow at
// the target); in graphic state 257 (the negation that the fault tree marks) it shows an
// empty circle at the source instead.
#pragma once
#include "kr_gr/KR_GR_Edge.h"

class KR_GR_BaseEdge;

class KR_GR_FaultEdge : public KR_GR_Edge {
 public:
  // The last three arguments are not used.
  KR_GR_FaultEdge(KR_DS_Edge* p_pcEdge, short p_nKind, int p_nEnd, double p_nSize);
  // Unregisters and deletes the line.
  ~KR_GR_FaultEdge() override;

  // Heads, pen and brush after the state and the global design; any other design keeps the
  // present heads. Always true.
  bool Update(bool p_bFlag) override;
  wxShape* GetPrimitive() override;
  // A fault edge for the edge with the heads beyond the first copied; null for other elements.
  KR_Graphic* Clone(KR_Data* p_pcParent) override;
  void AddAnotherArrow(short p_nKind, int p_nEnd, double p_nSize);

  // The graphic state that turns the head into a negation circle.
  static const KR_GRAPHIC_STATE NEGATED = 257;
  // The global edge design of fault trees, as the element preferences hold it; never below 0.
  static long GetGlobalDesignType() { return s_nGlobalDesignType; }
  static void SetGlobalDesignType(long p_nType) { s_nGlobalDesignType = p_nType < 0 ? 0 : p_nType; }

 private:
  // Applies the head of the state or the design; false when the design leaves them alone.
  bool ApplyHeads();

  static long s_nGlobalDesignType;
  KR_GR_BaseEdge* m_pcPrimitive;
};
