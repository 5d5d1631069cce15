// Pieces that the edge classes of the place/transition family share in their class tables:
// the arc's comment, its weight label and line shapes with fixed arrow heads.
#pragma once
#include "kr_ds/netclasses/KR_DS_ClassTable.h"

class KR_Data;
class KR_DS_Edge;
class KR_DS_Graph;
class KR_Graphic;

// "Comment", edited on "General" and shown 40 to the right of the arc.
KR_DS_AttributeDesc KR_DS_EdgeComment();
// The arc's weight, made by the maker, shown 20 to the right of the arc.
KR_DS_AttributeDesc KR_DS_EdgeMultiplicity(KR_DS_AttributeDesc::Maker p_fMake,
                                           const wxChar* p_pchInitial);

// A line with one head of the shape library's kind at the end (0 source, 1 target) of the
// size, and as many further heads of that kind at that end as DOUBLED says.
template <short KIND, int END, int SIZE, int DOUBLED = 0>
KR_Graphic* KR_DS_ArrowShape(KR_Data* p_pcProto, const wxString&);
extern template KR_Graphic* KR_DS_ArrowShape<1, 1, 7, 0>(KR_Data*, const wxString&);
extern template KR_Graphic* KR_DS_ArrowShape<2, 1, 7, 0>(KR_Data*, const wxString&);
extern template KR_Graphic* KR_DS_ArrowShape<2, 1, 7, 1>(KR_Data*, const wxString&);
extern template KR_Graphic* KR_DS_ArrowShape<3, 1, 7, 1>(KR_Data*, const wxString&);
extern template KR_Graphic* KR_DS_ArrowShape<0, 0, 0, 1>(KR_Data*, const wxString&);
extern template KR_Graphic* KR_DS_ArrowShape<1, 1, 6, 0>(KR_Data*, const wxString&);
extern template KR_Graphic* KR_DS_ArrowShape<2, 1, 6, 0>(KR_Data*, const wxString&);

// The modifier arc and the binary diagram's "Low" edge: a dashed black line with an arrow at
// the target.
KR_Graphic* KR_DS_ModifierShape(KR_Data* p_pcProto, const wxString&);

// Drawn: the edge's first graphic has a shape that stands on a canvas. Edges read from a file
// count once shown. The connection rules that limit edges count drawn ones only.
bool KR_DS_IsDrawnEdge(KR_DS_Edge* p_pcEdge);
// The shapes of the graph's elements and labels selected on their canvases; 0 while no view
// shows the graph.
unsigned KR_DS_SelectedShapes(KR_DS_Graph* p_pcGraph);
