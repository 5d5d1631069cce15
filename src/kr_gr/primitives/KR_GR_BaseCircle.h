// The circle primitive of node shapes and of the token-game mark; it stays round after an
// interactive resize.
#pragma once
#include "kr_gr/primitives/KR_GR_BoxPrimitive.h"

class KR_GR_BaseCircle : public KR_GR_BoxPrimitive<wxCircleShape> {
 public:
  explicit KR_GR_BaseCircle(double p_nDiameter);

  // Both sides become the larger of the two.
  void OnEndSize(double p_nWidth, double p_nHeight) override;
};
