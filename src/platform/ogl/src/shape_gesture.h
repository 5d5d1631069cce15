// The handles and drag state a shape holds only while it is being edited.
#pragma once

#include "ogl/shape.h"

struct wxShape::Gesture {
  wxShapeList controlPoints;
  // Offset of the pointer from the centre during a built-in move drag, and the box of
  // a built-in resize drag.
  double dragOffsetX = 0.0, dragOffsetY = 0.0;
  double sizingX = 0.0, sizingY = 0.0, sizingW = 0.0, sizingH = 0.0;
};
