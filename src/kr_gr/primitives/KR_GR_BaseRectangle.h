// The rectangle primitive of node shapes and metadata boxes.
#pragma once
#include "kr_gr/primitives/KR_GR_BoxPrimitive.h"

class KR_GR_BaseRectangle : public KR_GR_BoxPrimitive<wxRectangleShape> {
 public:
  KR_GR_BaseRectangle(double p_nWidth, double p_nHeight)
      : KR_GR_BoxPrimitive<wxRectangleShape>(p_nWidth, p_nHeight) {}
};
