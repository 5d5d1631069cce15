// The marking of a place as an expression: an integer for discrete places, a double for
// continuous ones.
#pragma once
#include "kr_ds/attributes/KR_DS_ExpressionAttribute.h"

class KR_DS_MarkingAttribute : public KR_DS_ValueExpression<long> {
 public:
  KR_DS_MarkingAttribute(const wxString& p_sName, const wxString& p_sText)
      : KR_DS_ValueExpression<long>(p_sName, KR_ATTRIBUTE_MARKING, p_sText) {}
  // The text is "%li" of the value; the value is set at once.
  KR_DS_MarkingAttribute(const wxString& p_sName, long p_nValue);

  KR_DS_Attribute* Clone(bool p_bWithGraphics) override;
};

class KR_DS_DoubleMarkingAttribute : public KR_DS_ValueExpression<double> {
 public:
  KR_DS_DoubleMarkingAttribute(const wxString& p_sName, const wxString& p_sText)
      : KR_DS_ValueExpression<double>(p_sName, KR_ATTRIBUTE_DOUBLEMARKING, p_sText) {}
  // The text is the value with 15 significant digits; the value is set at once.
  KR_DS_DoubleMarkingAttribute(const wxString& p_sName, double p_nValue);

  KR_DS_Attribute* Clone(bool p_bWithGraphics) override;
};
