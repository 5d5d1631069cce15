// Constants, typed lists and the library's start and end calls shared by every shape class.
#pragma once

#include <wx/defs.h>
#include <wx/gdicmn.h>
#include <wx/list.h>
#include <wx/object.h>

class wxShape;
class wxShapeEvtHandler;
class wxLineShape;
class wxControlPoint;
class wxDiagram;
class wxShapeCanvas;
class wxArrowHead;

// Modifier keys handed to every mouse event.
enum { KEY_SHIFT = 1, KEY_CTRL = 2 };

// Operations a shape may take part in (its sensitivity filter is a mask of these).
enum {
  OP_CLICK_LEFT = 1,
  OP_CLICK_RIGHT = 2,
  OP_DRAG_LEFT = 4,
  OP_DRAG_RIGHT = 8,
  OP_ALL = OP_CLICK_LEFT | OP_CLICK_RIGHT | OP_DRAG_LEFT | OP_DRAG_RIGHT
};

// Arrow head kinds and the line end they sit at.
enum { ARROW_NONE = 0, ARROW_HOLLOW_CIRCLE = 1, ARROW_FILLED_CIRCLE = 2, ARROW_ARROW = 3 };
enum { ARROW_POSITION_START = 0, ARROW_POSITION_END = 1 };

// Kinds of selection handle: the sizing handles of box shapes and the points of a line.
enum {
  CONTROL_POINT_VERTICAL = 1,
  CONTROL_POINT_HORIZONTAL = 2,
  CONTROL_POINT_DIAGONAL = 3,
  CONTROL_POINT_ENDPOINT_TO = 4,
  CONTROL_POINT_ENDPOINT_FROM = 5,
  CONTROL_POINT_LINE = 6
};

// Text region format modes (a mask).
enum {
  FORMAT_NONE = 0,
  FORMAT_CENTRE_HORIZ = 1,
  FORMAT_CENTRE_VERT = 2,
  FORMAT_SIZE_TO_CONTENTS = 4
};

enum { SHADOW_NONE = 0, SHADOW_LEFT = 1, SHADOW_RIGHT = 2 };

// Offset of the shadow drawn in SHADOW_RIGHT mode, in logical units.
const double wxSHAPE_SHADOW_OFFSET = 4.0;
// Side of a selection handle, in logical units.
const double wxCONTROL_POINT_SIZE = 6.0;
// How far from a segment a click still hits a line, in device pixels.
const double wxLINE_HIT_TOLERANCE = 4.0;
// How far the pointer must travel with a button held before a drag begins, in device pixels.
const int wxSHAPE_DRAG_THRESHOLD = 3;

extern const char wxShapeCanvasNameStr[];

// Typed node lists (the toolkit's wxList holds only wxObject pointers in this build).
// None of them owns its items.
WX_DECLARE_LIST(wxShape, wxShapeList);
WX_DECLARE_LIST(wxRealPoint, wxRealPointList);
WX_DECLARE_LIST(wxArrowHead, wxArrowHeadList);

// Called once at start-up and once at exit; both are safe to call more than once.
void wxOGLInitialize();
void wxOGLCleanUp();
