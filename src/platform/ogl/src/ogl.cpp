#include "ogl/ogl.h"

// Must follow the complete declarations of the listed classes.
#include <wx/listimpl.cpp>

const char wxShapeCanvasNameStr[] = "shapeCanvas";

WX_DEFINE_LIST(wxShapeList);
WX_DEFINE_LIST(wxRealPointList);
WX_DEFINE_LIST(wxArrowHeadList);

// The library keeps no global resources of its own: pens, brushes and fonts come from the
// toolkit's lists. Start-up and exit still call these, so that they have one place to hook.
void wxOGLInitialize() {}

void wxOGLCleanUp() {}
