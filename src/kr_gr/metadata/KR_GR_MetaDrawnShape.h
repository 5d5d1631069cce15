// Metadata drawn as a recorded figure: a crossed box until a kind draws more, and the plot
// symbol, a small diagram with a curve that turns green while its plot is active.
#pragma once
#include "kr_gr/metadata/KR_GR_Metadata.h"

class KR_GR_BaseDrawn;

class KR_GR_MetaDrawnShape : public KR_GR_Metadata {
 public:
  explicit KR_GR_MetaDrawnShape(KR_DS_Metadata* p_pcMetadata);
  ~KR_GR_MetaDrawnShape() override;
  // Draws, then the metadata update; false when drawing fails.
  bool Update(bool p_bFlag) override;
  wxShape* GetPrimitive() override;
  virtual bool Draw();
  KR_GR_BaseDrawn* GetDrawnShape() { return m_pcPrimitive; }

 protected:
  KR_GR_BaseDrawn* m_pcPrimitive = nullptr;
};

class KR_GR_PlotSymbol : public KR_GR_MetaDrawnShape {
 public:
  // Always 20 by 20.
  explicit KR_GR_PlotSymbol(KR_DS_Metadata* p_pcMetadata);
  KR_Graphic* Clone(KR_Data* p_pcParent) override;
  bool Draw() override;
};
