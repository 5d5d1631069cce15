#include "kr_ds/netclasses/KR_DS_EdgeParts.h"

#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_gr/attributes/KR_GR_NumberAttribute.h"
#include "kr_gr/attributes/KR_GR_TextAttribute.h"
#include "kr_gr/edges/KR_GR_ArrowEdge.h"
#include "kr_gr/edges/KR_GR_ExtendedEdge.h"

KR_DS_AttributeDesc KR_DS_EdgeComment() {
  return KR_DS_AttributeDesc(wxT("Comment"), &KR_DS_NewAttribute<KR_DS_TextAttribute>)
      .Editor(KR_DS_EditorKind::Multiline, wxT("General"))
      .Global()
      .Label(&KR_DS_FormatLabel<KR_GR_TextAttribute>, 40, 0, true);
}

KR_DS_AttributeDesc KR_DS_EdgeMultiplicity(KR_DS_AttributeDesc::Maker p_fMake,
                                           const wxChar* p_pchInitial) {
  return KR_DS_AttributeDesc(wxT("Multiplicity"), p_fMake, p_pchInitial)
      .Editor(KR_DS_EditorKind::Text, wxT("General"))
      .Global()
      .Label(&KR_DS_FormatLabel<KR_GR_MultiplicityAttribute>, 20, 0, true);
}

template <short KIND, int END, int SIZE, int DOUBLED>
KR_Graphic* KR_DS_ArrowShape(KR_Data* p_pcProto, const wxString&) {
  auto* l_pcLine = new KR_GR_ArrowEdge(static_cast<KR_DS_Edge*>(p_pcProto), KIND, END, SIZE);
  for (int i = 0; i < DOUBLED; ++i) l_pcLine->AddAnotherArrow(KIND, END, SIZE);
  return l_pcLine;
}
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
