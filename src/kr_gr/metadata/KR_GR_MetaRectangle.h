// Metadata boxes: a plain box with a corner radius, and the composite that lays its element's
// attribute graphics out side by side inside itself, so that a declaration reads as one line.
#pragma once
#include <vector>

#include "kr_gr/metadata/KR_GR_Metadata.h"

class KR_GR_BaseRectangle;

class KR_GR_MetaRectangle : public KR_GR_Metadata {
 public:
  KR_GR_MetaRectangle(KR_DS_Metadata* p_pcMetadata, double p_nWidth, double p_nHeight,
                      double p_nRadius);
  ~KR_GR_MetaRectangle() override;
  wxShape* GetPrimitive() override;
  KR_Graphic* Clone(KR_Data* p_pcParent) override;
  virtual double GetRadius() const { return m_nRadius; }
  // False (nothing changed) without a shape.
  virtual bool SetRadius(double p_nRadius);

 protected:
  double m_nRadius;
  KR_GR_BaseRectangle* m_pcPrimitive = nullptr;
};

class KR_GR_MetaComposite : public KR_GR_MetaRectangle {
 public:
  // Takes the attribute graphics of the element in this graphic's net as its children.
  KR_GR_MetaComposite(KR_DS_Metadata* p_pcMetadata, double p_nWidth, double p_nHeight,
                      double p_nRadius);
  ~KR_GR_MetaComposite() override;
  // On a canvas: as wide as the shown children together, as high as the tallest, never
  // reaching into negative x; the children side by side.
  bool Update(bool p_bFlag) override;
  KR_Graphic* Clone(KR_Data* p_pcParent) override;
  const std::vector<KR_Graphic*>& GetChildren() const { return m_vChildren; }

 private:
  std::vector<KR_Graphic*> m_vChildren;
};
