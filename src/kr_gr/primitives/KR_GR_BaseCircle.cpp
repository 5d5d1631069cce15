/*
 * Keeps circles round after a resize: dragging one to 30 by 50 gives 50 by 50.
 */
#include "kr_gr/primitives/KR_GR_BaseCircle.h"

#include <algorithm>

KR_GR_BaseCircle::KR_GR_BaseCircle(double p_nDiameter)
    : KR_GR_BoxPrimitive<wxCircleShape>(p_nDiameter) {}

void KR_GR_BaseCircle::OnEndSize(double p_nWidth, double p_nHeight) {
  double l_nSide = std::max(p_nWidth, p_nHeight);
  SetSize(l_nSide, l_nSide, true);
}
