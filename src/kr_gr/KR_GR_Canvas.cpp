/*
 * Narrows the shape's canvas with dynamic_cast, which also passes null through.
 */
#include "kr_gr/KR_GR_Canvas.h"

#include "ogl/ogl.h"

KR_GR_Canvas* KR_GR_Canvas::OfShape(wxShape* p_pcShape) {
  return p_pcShape ? dynamic_cast<KR_GR_Canvas*>(p_pcShape->GetCanvas()) : nullptr;
}
