/*
 * Turns a marking into dots or a number. Update picks the text by attribute type and hands it to
 * the virtual DrawValueString; during an animation, marking expressions supply their computed
 * value instead of their text. The number variant replaces both methods but shares StartPicture,
 * so both hide the same values.
 */
#include "kr_gr/attributes/KR_GR_MarkAttribute.h"

#include "kr_core/KR_Core.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/attributes/KR_DS_ExpressionAttribute.h"

namespace {
// Animation mode alone is not enough; a current animation must exist as well.
bool Animating() {
  KR_Core* l_pcCore = KR_Core::Instance();
  return l_pcCore->GetAnimMode() && l_pcCore->GetCurrentAnimation();
}

wxString ActiveCell(KR_DS_Attribute* p_pcAttribute) {
  auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(p_pcAttribute);
  // An attribute that is no table gives an empty text, which StartPicture hides.
  return l_pcTable ? l_pcTable->GetActiveCellValue(1) : wxString();
}
}  // namespace

KR_GR_MarkAttribute::KR_GR_MarkAttribute(KR_DS_Attribute* p_pcAttribute, double, double)
    : KR_GR_DrawnAttribute(p_pcAttribute) {}

bool KR_GR_MarkAttribute::Update(bool) {
  KR_DS_Attribute* l_pcAttr = CheckedAttribute();
  if (!l_pcAttr) return false;
  // The node itself is not used; owning one is merely a condition for drawing, which the number
  // variant does not impose.
  if (!OwningNode(l_pcAttr)) return false;
  wxString l_sValue;
  switch (l_pcAttr->GetAttributeType()) {
    case KR_ATTRIBUTE_NUMBER:
      l_sValue = l_pcAttr->GetValueString();
      break;
    case KR_ATTRIBUTE_COLLIST:
      l_sValue = ActiveCell(l_pcAttr);
      break;
    case KR_ATTRIBUTE_MARKING: {
      auto* l_pcMarking = dynamic_cast<KR_DS_ValueExpression<long>*>(l_pcAttr);
      if (Animating() && l_pcMarking)
        l_sValue = wxString::Format(wxT("%ld"), l_pcMarking->GetValue(false));
      else
        l_sValue = l_pcAttr->GetValueString();
      break;
    }
    default:
      // The number type has its own case above, so this condition is always false here and the
      // update ends with false.
      KR_CHECK_BOOL(
          (l_pcAttr->GetAttributeType() == KR_ATTRIBUTE_TYPE::KR_ATTRIBUTE_NUMBER), return false);
  }
  return DrawValueString(l_sValue);
}

bool KR_GR_MarkAttribute::StartPicture(const wxString& p_sValue) {
  if (!ClearPicture()) return false;
  m_pcPrimitive->Show(GetShow() && !p_sValue.IsEmpty() && p_sValue != wxT("0"));
  return true;
}

bool KR_GR_MarkAttribute::DrawValueString(const wxString& p_sValue) {
  if (!StartPicture(p_sValue)) return false;
  // Takes the upper left corner of a 6 by 6 dot, so (-3, -3) centres it on the origin.
  auto Dot = [this](int p_nX, int p_nY) { m_pcPrimitive->DrawEllipse(wxRect(p_nX, p_nY, 6, 6)); };
  // Deliberately empty: without this branch a zero would be drawn as a number.
  if (p_sValue == wxT("0")) {
  } else if (p_sValue == wxT("1")) {
    Dot(-3, -3);
  } else if (p_sValue == wxT("2")) {
    // The dots span -7 to -1 and 1 to 7, leaving a gap of 2 around the centre.
    Dot(-7, -3);
    Dot(1, -3);
  } else if (p_sValue == wxT("3")) {
    // Two dots side by side, and a third centred beneath them, starting at 1 where the upper pair
    // ends (-5 + 6).
    Dot(-7, -5);
    Dot(1, -5);
    Dot(-3, 1);
  } else {
    DrawCentred(KR_FormatWithComma(p_sValue));
  }
  return FinishPicture();
}

KR_Graphic* KR_GR_MarkAttribute::Clone(KR_Data* p_pcParent) {
  return CloneAs<KR_GR_MarkAttribute>(p_pcParent);
}

bool KR_GR_MarkNumberAttribute::Update(bool) {
  KR_DS_Attribute* l_pcAttr = CheckedAttribute();
  if (!l_pcAttr) return false;
  wxString l_sValue;
  if (l_pcAttr->GetAttributeType() == KR_ATTRIBUTE_DOUBLEMARKING) {
    auto* l_pcMarking = dynamic_cast<KR_DS_ValueExpression<double>*>(l_pcAttr);
    // An animated value is cut to six significant digits, 1234.5678 becoming 1234.57; otherwise
    // the attribute's own text is used.
    if (Animating() && l_pcMarking)
      l_sValue = wxString::Format(wxT("%g"), l_pcMarking->GetValue(false));
    else
      l_sValue = l_pcAttr->GetValueString();
  } else if (l_pcAttr->GetAttributeType() == KR_ATTRIBUTE_COLLIST) {
    l_sValue = ActiveCell(l_pcAttr);
  } else {
    l_sValue = l_pcAttr->GetValueString();
  }
  return DrawValueString(l_sValue);
}

bool KR_GR_MarkNumberAttribute::DrawValueString(const wxString& p_sValue) {
  if (!StartPicture(p_sValue)) return false;
  DrawCentred(KR_FormatWithComma(p_sValue));
  return FinishPicture();
}

KR_Graphic* KR_GR_MarkNumberAttribute::Clone(KR_Data* p_pcParent) {
  return CloneAs<KR_GR_MarkNumberAttribute>(p_pcParent);
}
