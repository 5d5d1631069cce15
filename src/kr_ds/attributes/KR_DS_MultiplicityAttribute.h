// Edge weights as expressions: the plain integer weight, and the marking-dependent weights
// (integer or double) that may also name the pre-places of the edge's transition, whose
// markings they are evaluated with.
#pragma once
#include <atomic>
#include <cstdint>

#include "kr_ds/attributes/KR_DS_ExpressionAttribute.h"

class KR_DS_MultiplicityAttribute : public KR_DS_ValueExpression<long> {
 public:
  KR_DS_MultiplicityAttribute(const wxString& p_sName, const wxString& p_sText)
      : KR_DS_ValueExpression<long>(p_sName, KR_ATTRIBUTE_MULTIPLICITY, p_sText) {}
  // The text is "%li" of the value; the value is set at once.
  KR_DS_MultiplicityAttribute(const wxString& p_sName, long p_nValue);

  KR_DS_Attribute* Clone(bool p_bWithGraphics) override;
  // Each counts as a change of the weights.
  bool SetValue(long p_nValue) override;
  bool SetValueString(const wxString& p_sValue, bool p_bCheck) override;
  bool CheckIntegrity() override;

  // Grows with every change of any weight that can alter what its GetCachedValue reads (a
  // value stored, a text or function replaced): while it stays, values of weights read before
  // still hold, and a reader may keep them instead of reading every weight again.
  static uint64_t Changes() { return s_nChanges.load(std::memory_order_relaxed); }

 protected:
  KR_DS_MultiplicityAttribute(const wxString& p_sName, KR_ATTRIBUTE_TYPE p_eType,
                              const wxString& p_sText, long p_nValue)
      : KR_DS_ValueExpression<long>(p_sName, p_eType, p_sText, p_nValue) {}

 private:
  static void NoteChange() { s_nChanges.fetch_add(1, std::memory_order_relaxed); }
  static std::atomic<uint64_t> s_nChanges;
};

class KR_DS_MarkingDependentMultiplicity : public KR_DS_MultiplicityAttribute {
 public:
  KR_DS_MarkingDependentMultiplicity(const wxString& p_sName, const wxString& p_sText);
  KR_DS_MarkingDependentMultiplicity(const wxString& p_sName, long p_nValue);

  KR_DS_Attribute* Clone(bool p_bWithGraphics) override;

 protected:
  KR_DS_Node* GetBindingNode() override { return TransitionEnd(); }
};

class KR_DS_DoubleMarkingDependentMultiplicity : public KR_DS_ValueExpression<double> {
 public:
  KR_DS_DoubleMarkingDependentMultiplicity(const wxString& p_sName, const wxString& p_sText)
      : KR_DS_ValueExpression<double>(p_sName, KR_ATTRIBUTE_MARKINGDEPENDENTMULTIPLICITY, p_sText) {
  }
  // The text is the value with 15 significant digits; the value is set at once.
  KR_DS_DoubleMarkingDependentMultiplicity(const wxString& p_sName, double p_nValue);

  KR_DS_Attribute* Clone(bool p_bWithGraphics) override;

 protected:
  KR_DS_Node* GetBindingNode() override { return TransitionEnd(); }
};
