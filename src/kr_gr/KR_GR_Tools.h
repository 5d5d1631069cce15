// Drawing tools and steps shared by the node, edge and metadata graphics.
#pragma once
#include <wx/string.h>

class wxBrush;
class wxFont;
class wxPen;
class KR_Graphic;

// The pen and brush of border copies and of the inner parts of border-crossing edges:
// colour (64, 64, 255), solid, width 1.
const wxPen* KR_GR_BorderPen();
const wxBrush* KR_GR_BorderBrush();
// The fixed-pitch font of labels and drawn names, of the given point size, normal or bold.
// One font per size and weight for the whole program: the toolkit's font list cannot find a
// fixed-pitch font again on every platform and would make a new one for every label.
wxFont* KR_GR_Font(int p_nPointSize, bool p_bBold);
// The fill of logical nodes: solid light grey unless the options chose another.
const wxBrush* KR_GR_LogicBrush();
void KR_GR_SetLogicBrush(const wxBrush* p_pcBrush);
// Whether the edges of the net class are drawn as splines (the element preferences).
bool KR_GR_EdgeSpline(const wxString& p_sNetclass);

// Shows the property dialog for the graphic's element; p_sNothing is logged when nothing of
// it can be edited. Marks the canvas's document modified after the dialog, then updates the
// element (the graphic when it has none) and answers that result.
bool KR_GR_EditProperties(KR_Graphic* p_pcGraphic, const wxString& p_sNothing);
