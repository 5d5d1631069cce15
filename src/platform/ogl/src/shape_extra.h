// What only some shapes hold: handles and drag state while the shape is edited, a shadow
// brush, a parent. Kept out of wxShape so that the many plain shapes of a large net do not
// carry it.
#pragma once

#include "ogl/shape.h"

struct wxShape::Extra {
  wxShapeList controlPoints;
  // Offset of the pointer from the centre during a built-in move drag, and the box of
  // a built-in resize drag.
  double dragOffsetX = 0.0, dragOffsetY = 0.0;
  double sizingX = 0.0, sizingY = 0.0, sizingW = 0.0, sizingH = 0.0;
  const wxBrush* shadowBrush = nullptr;
  wxShape* parent = nullptr;
};
