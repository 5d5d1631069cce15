#include "kr_gr/edges/KR_GR_EdgeLine.h"

#include <memory>

#include "kr_core/KR_Core.h"
#include "kr_gr/primitives/KR_GR_BaseEdge.h"

KR_GR_BaseEdge* KR_GR_MakeEdgeLine(KR_Graphic* p_pcGraphic) {
  // Held until it is linked: memory running out there frees it.
  std::unique_ptr<KR_GR_BaseEdge> l_pcLine(new KR_GR_BaseEdge);
  KR_Core::Instance()->AssociateExtern(l_pcLine.get(), p_pcGraphic);
  l_pcLine->SetIgnoreOffsets(true);
  return l_pcLine.release();
}

void KR_GR_ReleaseEdgeLine(KR_GR_BaseEdge* p_pcLine) {
  if (!p_pcLine) return;
  KR_Core::Instance()->RemoveExtern(p_pcLine);
  delete p_pcLine;
}
