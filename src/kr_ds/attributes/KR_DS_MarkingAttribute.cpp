/*
 * Builds marking attributes either from a number, handing the base class text and value together
 * (12 gives "12" and 12), or, when cloning, from the value string alone.
 */
#include "kr_ds/attributes/KR_DS_MarkingAttribute.h"

#include "zelk/auxi/Convert.h"

KR_DS_MarkingAttribute::KR_DS_MarkingAttribute(const wxString& p_sName, long p_nValue)
    : KR_DS_ValueExpression<long>(p_sName, KR_ATTRIBUTE_MARKING,
                                  wxString::Format(wxT("%li"), p_nValue), p_nValue) {}

KR_DS_Attribute* KR_DS_MarkingAttribute::Clone(bool p_bWithGraphics) {
  return CloneBase(new KR_DS_MarkingAttribute(GetName(), GetValueString()), p_bWithGraphics);
}

KR_DS_DoubleMarkingAttribute::KR_DS_DoubleMarkingAttribute(const wxString& p_sName, double p_nValue)
    : KR_DS_ValueExpression<double>(p_sName, KR_ATTRIBUTE_DOUBLEMARKING,
                                    wxString::FromUTF8(zelkmc::aux::toString(p_nValue)), p_nValue) {
}

KR_DS_Attribute* KR_DS_DoubleMarkingAttribute::Clone(bool p_bWithGraphics) {
  // Cloning through the number constructor instead would replace an expression by a plain number.
  return CloneBase(new KR_DS_DoubleMarkingAttribute(GetName(), GetValueString()), p_bWithGraphics);
}
