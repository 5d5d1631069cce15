/*
 * Supplies what net classes reuse for their arcs: descriptions of the comment and weight
 * attributes, and shape makers that a class table takes as function pointers. It also answers two
 * questions about the canvas, whether an arc is drawn and how many shapes are selected. Both treat
 * a graphic as present only when its primitive sits on a canvas.
 */
#include "kr_ds/netclasses/KR_DS_EdgeParts.h"

#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_gr/attributes/KR_GR_NumberAttribute.h"
#include "kr_gr/attributes/KR_GR_TextAttribute.h"
#include "kr_gr/edges/KR_GR_ArrowEdge.h"
#include "kr_gr/edges/KR_GR_ExtendedEdge.h"
#include "ogl/ogl.h"

KR_DS_AttributeDesc KR_DS_EdgeComment() {
  return KR_DS_AttributeDesc(wxT("Comment"), &KR_DS_NewAttribute<KR_DS_TextAttribute>)
      .Editor(KR_DS_EditorKind::Multiline, wxT("General"))
      .Global()
      .Label(&KR_DS_FormatLabel<KR_GR_TextAttribute>, 40, 0, true);
}

// The caller chooses the kind of weight through the maker and its initial text. A net class can
// set another label on the result, as the continuous net does to place its weight at 0, 20.
KR_DS_AttributeDesc KR_DS_EdgeMultiplicity(KR_DS_AttributeDesc::Maker p_fMake,
                                           const wxChar* p_pchInitial) {
  return KR_DS_AttributeDesc(wxT("Multiplicity"), p_fMake, p_pchInitial)
      .Editor(KR_DS_EditorKind::Text, wxT("General"))
      .Global()
      .Label(&KR_DS_FormatLabel<KR_GR_MultiplicityAttribute>, 20, 0, true);
}

// The constructor gives the first arrow and the loop adds DOUBLED more of the same kind, end and
// size, so <2, 1, 7, 1> carries two and <2, 1, 7, 0> one.
template <short KIND, int END, int SIZE, int DOUBLED>
KR_Graphic* KR_DS_ArrowShape(KR_Data* p_pcProto, const wxString&) {
  auto* l_pcLine = new KR_GR_ArrowEdge(static_cast<KR_DS_Edge*>(p_pcProto), KIND, END, SIZE);
  for (int i = 0; i < DOUBLED; ++i) l_pcLine->AddAnotherArrow(KIND, END, SIZE);
  return l_pcLine;
}
// The body is visible only here, so each combination a net class names needs its line in this list
// or the program won't link.
template KR_Graphic* KR_DS_ArrowShape<1, 1, 7, 0>(KR_Data*, const wxString&);
template KR_Graphic* KR_DS_ArrowShape<2, 1, 7, 0>(KR_Data*, const wxString&);
template KR_Graphic* KR_DS_ArrowShape<2, 1, 7, 1>(KR_Data*, const wxString&);
template KR_Graphic* KR_DS_ArrowShape<3, 1, 7, 1>(KR_Data*, const wxString&);
template KR_Graphic* KR_DS_ArrowShape<0, 0, 0, 1>(KR_Data*, const wxString&);
template KR_Graphic* KR_DS_ArrowShape<1, 1, 6, 0>(KR_Data*, const wxString&);
template KR_Graphic* KR_DS_ArrowShape<2, 1, 6, 0>(KR_Data*, const wxString&);

KR_Graphic* KR_DS_ModifierShape(KR_Data* p_pcProto, const wxString&) {
  return new KR_GR_ExtendedEdge(static_cast<KR_DS_Edge*>(p_pcProto),
                                KR_EXTENDED_TYPE_EDGE_DASHED, 1,
                                KR_EXTENDED_ARROW_TYPE_EDGE_NONE, 10,
                                KR_EXTENDED_ARROW_TYPE_EDGE_ARROW, 10, wxColour(0, 0, 0));
}

// Only the arc's first graphic is looked at. A null arc, an empty graphic list, a missing
// primitive or one without a canvas all give false.
bool KR_DS_IsDrawnEdge(KR_DS_Edge* p_pcEdge) {
  if (!p_pcEdge || p_pcEdge->GetGraphics()->empty()) return false;
  wxShape* l_pcShape = p_pcEdge->GetGraphics()->front()->GetPrimitive();
  return l_pcShape && l_pcShape->GetCanvas();
}

namespace {

// Counts the graphic itself and then, by recursion, its children, even when the parent is
// unselected or has no primitive. An unselected parent with two selected children gives 2.
unsigned SelectedOf(KR_Graphic* p_pcGraphic) {
  wxShape* l_pcShape = p_pcGraphic->GetPrimitive();
  unsigned l_nCount = l_pcShape && l_pcShape->GetCanvas() && l_pcShape->Selected() ? 1 : 0;
  for (KR_Graphic* l_pcChild : *p_pcGraphic->GetGraphicChildren()) l_nCount += SelectedOf(l_pcChild);
  return l_nCount;
}

// A template because node, edge and metadata classes come in lists of different types but are
// walked in the same way.
template <class CLASSES>
unsigned SelectedIn(CLASSES* p_plClasses) {
  unsigned l_nCount = 0;
  for (auto* l_pcClass : *p_plClasses)
    for (auto* l_pcElement : *l_pcClass->GetElements())
      for (KR_Graphic* l_pcGraphic : *l_pcElement->GetGraphics()) l_nCount += SelectedOf(l_pcGraphic);
  return l_nCount;
}

}  // namespace

// Shapes are counted, not elements: a node with two selected graphics adds 2. A null graph gives
// 0.
unsigned KR_DS_SelectedShapes(KR_DS_Graph* p_pcGraph) {
  if (!p_pcGraph) return 0;
  return SelectedIn(p_pcGraph->GetNodeclasses()) + SelectedIn(p_pcGraph->GetEdgeclasses()) +
         SelectedIn(p_pcGraph->GetMetadataclasses());
}
