// The ellipse primitive of node shapes.
#pragma once
#include "kr_gr/primitives/KR_GR_BoxPrimitive.h"

class KR_GR_BaseEllipse : public KR_GR_BoxPrimitive<wxEllipseShape> {
 public:
  KR_GR_BaseEllipse(double p_nWidth, double p_nHeight)
      : KR_GR_BoxPrimitive<wxEllipseShape>(p_nWidth, p_nHeight) {}
};
