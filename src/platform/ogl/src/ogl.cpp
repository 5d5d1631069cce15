#include "ogl/ogl.h"

// Must follow the complete declarations of the listed classes.
#include <wx/listimpl.cpp>

const char wxShapeCanvasNameStr[] = "shapeCanvas";

WX_DEFINE_LIST(wxShapeList);
WX_DEFINE_LIST(wxRealPointList);
WX_DEFINE_LIST(wxArrowHeadList);

namespace {
bool g_initialised = false;
}

// The library keeps no global resources of its own: pens and brushes come from the
// toolkit's stock lists. The calls stay so that start-up and exit have one place to hook.
void wxOGLInitialize() { g_initialised = true; }

void wxOGLCleanUp() { g_initialised = false; }
