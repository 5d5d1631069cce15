#include "kr_gr/edges/KR_GR_EdgeLine.h"

#include "kr_core/KR_Core.h"
#include "kr_gr/primitives/KR_GR_BaseEdge.h"

KR_GR_BaseEdge* KR_GR_MakeEdgeLine(KR_Graphic* p_pcGraphic) {
  auto* l_pcLine = new KR_GR_BaseEdge;
  KR_Core::Instance()->AssociateExtern(l_pcLine, p_pcGraphic);
  l_pcLine->SetIgnoreOffsets(true);
  return l_pcLine;
}

void KR_GR_ReleaseEdgeLine(KR_GR_BaseEdge* p_pcLine) {
  if (!p_pcLine) return;
  KR_Core::Instance()->RemoveExtern(p_pcLine);
  delete p_pcLine;
}
