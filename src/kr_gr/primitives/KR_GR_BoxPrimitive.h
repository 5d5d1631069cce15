// What the box-like primitives share: selection passed on to the owning graphic, and a shadow
// on the right in place of selection handles for shapes whose size is fixed.
#pragma once
#include "kr_core/KR_Error.h"
#include "ogl/ogl.h"

class KR_Graphic;

// The graphic that owns the shape (through the core registry's shape map), or null.
KR_Graphic* KR_GR_GraphicOf(wxShape* p_pcShape);
// Selects or deselects the graphic that owns the shape, when there is one.
void KR_GR_SelectGraphicOf(wxShape* p_pcShape, bool p_bSelect, wxDC* p_pcDC);

template <class OGL>
class KR_GR_BoxPrimitive : public OGL, public KR_Error {
 public:
  template <class... ARGS>
  explicit KR_GR_BoxPrimitive(ARGS... p_args) : OGL(p_args...) {}

  void Select(bool p_bSelect = true, wxDC* p_pcDC = nullptr) override {
    OGL::Select(p_bSelect, p_pcDC);
    KR_GR_SelectGraphicOf(this, p_bSelect, p_pcDC);
  }
  // Handles only on a canvas; a fixed-size shape shows a shadow instead.
  void MakeControlPoints() override {
    if (!this->GetCanvas()) return;
    if (FixedSize())
      this->SetShadowMode(SHADOW_RIGHT);
    else
      OGL::MakeControlPoints();
  }
  void DeleteControlPoints(wxDC* p_pcDC = nullptr) override {
    if (FixedSize())
      this->SetShadowMode(SHADOW_NONE);
    else
      OGL::DeleteControlPoints(p_pcDC);
  }

 protected:
  bool FixedSize() const { return this->GetFixedWidth() && this->GetFixedHeight(); }
};
