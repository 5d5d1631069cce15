// Labels of real values: shown with up to 16 significant digits and thousands separators when
// above 0; the double multiplicity hides a weight of exactly 1.
#pragma once
#include "kr_gr/attributes/KR_GR_LabelAttribute.h"

class KR_GR_DoubleAttribute : public KR_GR_LabelAttribute {
 public:
  using KR_GR_LabelAttribute::KR_GR_LabelAttribute;
  KR_Graphic* Clone(KR_Data* p_pcParent) override;
  wxString FormatText() override;
};

class KR_GR_DoubleMultiplicityAttribute : public KR_GR_DoubleAttribute {
 public:
  using KR_GR_DoubleAttribute::KR_GR_DoubleAttribute;
  KR_Graphic* Clone(KR_Data* p_pcParent) override;
  wxString FormatText() override;
};
