#include "kr_gr/primitives/KR_GR_BoxPrimitive.h"

#include "kr_core/KR_Core.h"
#include "kr_gr/KR_Graphic.h"

KR_Graphic* KR_GR_GraphicOf(wxShape* p_pcShape) {
  return p_pcShape ? KR_Core::Instance()->ResolveExtern(p_pcShape) : nullptr;
}

void KR_GR_SelectGraphicOf(wxShape* p_pcShape, bool p_bSelect, wxDC* p_pcDC) {
  // The graphic selects its children and then finds its shape already in the requested
  // state, so this does not come back here.
  if (KR_Graphic* l_pcGraphic = KR_GR_GraphicOf(p_pcShape)) l_pcGraphic->Select(p_bSelect, p_pcDC);
}
