/*
 * Turns number attributes into label text and, for edge weights, also hides and shows the edge
 * itself during the token game. Both FormatText methods read the attribute, decide whether the
 * label's shape is visible and return the formatted text, so asking for the text has side effects.
 * The multiplicity label shares one set of edges with all other labels of its kind: an edge goes
 * in when its weight becomes 0 and leaves when the weight is non-zero again or the animation is
 * over.
 */
#include "kr_gr/attributes/KR_GR_NumberAttribute.h"

#include <set>

#include "kr_core/KR_Core.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_ElementClass.h"
#include "kr_ds/attributes/KR_DS_ExpressionAttribute.h"

namespace {
// Edges hidden because their weight evaluated to 0 during the token game. Only these are shown
// again afterwards: an edge the user hid stays hidden.
std::set<KR_Data*>& AnimationHidden() {
  // One set for the whole program, made at the first call. It holds plain pointers and owns no
  // edge.
  static std::set<KR_Data*> s_sEdges;
  return s_sEdges;
}

// False when the edge has no class or graph, so the caller records only edges whose hiding
// succeeded.
bool HideEdge(KR_Data* p_pcEdge, bool p_bHide) {
  KR_ElementClass* l_pcClass = p_pcEdge->GetClassObject();
  KR_DS_Graph* l_pcGraph = l_pcClass ? l_pcClass->GetParentGraph() : nullptr;
  return l_pcGraph && l_pcGraph->SetHide(p_pcEdge, p_bHide, true);
}
}  // namespace

wxString KR_GR_NumberAttribute::FormatText() {
  KR_DS_Attribute* l_pcAttribute = GetAttribute();
  if (!l_pcAttribute) return wxEmptyString;
  wxString l_sValue = l_pcAttribute->GetValueString();
  KR_GR_ShowShape(m_pcPrimitive, GetShow() && !l_sValue.IsEmpty());
  return KR_GR_ApplyFormat(m_sFormat, KR_FormatWithComma(l_sValue));
}

KR_Graphic* KR_GR_NumberAttribute::Clone(KR_Data* p_pcParent) {
  return CloneAs<KR_GR_NumberAttribute>(p_pcParent);
}

bool KR_GR_MultiplicityAttribute::HiddenByAnimation(KR_Data* p_pcEdge) {
  return AnimationHidden().count(p_pcEdge) > 0;
}

wxString KR_GR_MultiplicityAttribute::FormatText() {
  KR_DS_Attribute* l_pcAttribute = GetAttribute();
  if (!l_pcAttribute) return wxEmptyString;
  KR_ATTRIBUTE_TYPE l_eType = l_pcAttribute->GetAttributeType();
  if (l_eType != KR_ATTRIBUTE_MULTIPLICITY && l_eType != KR_ATTRIBUTE_MARKINGDEPENDENTMULTIPLICITY)
    return wxEmptyString;
  KR_Data* l_pcEdge = l_pcAttribute->GetParent();
  if (l_pcEdge && l_pcEdge->GetElementType() != KR_ELEMENT_EDGE) l_pcEdge = nullptr;

  wxString l_sText;
  KR_Core* l_pcCore = KR_Core::Instance();
  if (l_pcCore->GetAnimMode() && l_pcCore->GetCurrentAnimation()) {
    bool l_bZero = false;
    if (auto* l_pcLong = dynamic_cast<KR_DS_ValueExpression<long>*>(l_pcAttribute)) {
      long l_nValue = l_pcLong->GetValue(false);
      l_sText = wxString::Format(wxT("%ld"), l_nValue);
      l_bZero = l_nValue == 0;
    } else if (auto* l_pcDouble = dynamic_cast<KR_DS_ValueExpression<double>*>(l_pcAttribute)) {
      double l_nValue = l_pcDouble->GetValue(false);
      l_sText = wxString::Format(wxT("%g"), l_nValue);
      l_bZero = l_nValue == 0.0;
    }
    if (l_pcEdge) {
      // A visible edge whose weight becomes 0 is hidden and recorded; when the weight is later 2,
      // the record is erased and the edge shown. An edge that was already hidden at weight 0 never
      // enters the set, so this branch leaves it alone.
      if (!l_bZero && l_pcAttribute->GetHide() && HiddenByAnimation(l_pcEdge)) {
        AnimationHidden().erase(l_pcEdge);
        HideEdge(l_pcEdge, false);
      } else if (l_bZero && !l_pcEdge->GetHide()) {
        if (HideEdge(l_pcEdge, true)) AnimationHidden().insert(l_pcEdge);
      }
    }
  } else {
    l_sText = l_pcAttribute->GetValueString();
    // Outside the animation the next formatting of the label cleans up: the record goes in either
    // case, but the edge is shown only if the attribute is still hidden.
    if (l_pcEdge && HiddenByAnimation(l_pcEdge)) {
      AnimationHidden().erase(l_pcEdge);
      if (l_pcAttribute->GetHide()) HideEdge(l_pcEdge, false);
    }
  }
  bool l_bShow = GetShow();
  long l_nNumber = 0;
  // ToLong succeeds only if the whole text is an integer: "1" and "0" hide the label, "2" shows
  // it, while "1.5" or a name does not parse and stays visible. The test has to precede the comma
  // formatting, which would break the parsing.
  if (l_sText.ToLong(&l_nNumber, 10)) l_bShow = l_bShow && l_nNumber > 1;
  KR_GR_ShowShape(m_pcPrimitive, l_bShow && !l_sText.IsEmpty());
  return KR_GR_ApplyFormat(m_sFormat, KR_FormatWithComma(l_sText));
}

KR_Graphic* KR_GR_MultiplicityAttribute::Clone(KR_Data* p_pcParent) {
  return CloneAs<KR_GR_MultiplicityAttribute>(p_pcParent);
}
