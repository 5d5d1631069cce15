// Number labels with thousands separators, and the multiplicity label of an edge weight: a
// weight of 1 is never shown, and while the token game runs edges of weight 0 disappear.
#pragma once
#include "kr_gr/attributes/KR_GR_LabelAttribute.h"

class KR_GR_NumberAttribute : public KR_GR_LabelAttribute {
 public:
  using KR_GR_LabelAttribute::KR_GR_LabelAttribute;
  KR_Graphic* Clone(KR_Data* p_pcParent) override;
  wxString FormatText() override;
};

class KR_GR_MultiplicityAttribute : public KR_GR_NumberAttribute {
 public:
  using KR_GR_NumberAttribute::KR_GR_NumberAttribute;
  KR_Graphic* Clone(KR_Data* p_pcParent) override;
  wxString FormatText() override;
  // Whether the animation hid this edge (and so may show it again).
  static bool HiddenByAnimation(KR_Data* p_pcEdge);
};
