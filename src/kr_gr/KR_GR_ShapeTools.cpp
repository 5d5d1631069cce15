#include "kr_gr/KR_GR_ShapeTools.h"

#include "kr_gr/handlers/KR_GRM_ShapeHandler.h"
#include "kr_gr/primitives/KR_GR_BaseDrawn.h"

KR_GR_BaseDrawn* KR_GR_NewDrawnShape(KR_Graphic* p_pcOwner) {
  auto* l_pcShape = new KR_GR_BaseDrawn;
  l_pcShape->SetEventHandler(new KR_GRM_ShapeHandler(l_pcShape, l_pcShape));
  KR_Core::Instance()->AssociateExtern(l_pcShape, p_pcOwner);
  return l_pcShape;
}

void KR_GR_DrawPlaceholder(KR_GR_BaseDrawn* p_pcShape, const wxPen* p_pcPen,
                           const wxBrush* p_pcBrush) {
  p_pcShape->GetMetaFile().Clear();
  p_pcShape->SetDrawnPen(p_pcPen, true);
  p_pcShape->SetDrawnBrush(p_pcBrush, true);
  p_pcShape->DrawRectangle(wxRect(-10, -10, 20, 20));
  p_pcShape->DrawLine(wxPoint(-9, -9), wxPoint(9, 9));
  p_pcShape->DrawLine(wxPoint(9, -9), wxPoint(-9, 9));
  p_pcShape->CalculateSize();
}
