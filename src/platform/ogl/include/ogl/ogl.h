// The shape library: shapes, lines with arrow heads, drawn shapes, event handlers,
// diagram and shape canvas.
#pragma once

#include "ogl/defs.h"
#include "ogl/evthandler.h"
#include "ogl/shape.h"
#include "ogl/basicshapes.h"
#include "ogl/drawn.h"
#include "ogl/lines.h"
#include "ogl/handles.h"
#include "ogl/diagram.h"
#include "ogl/canvas.h"
