/*
 * Holds the edge weights' constructors and clones, and counts the changes of the integer weights
 * so that a reader can tell whether values it kept still hold. The setters and the integrity check
 * leave the work to KR_DS_ValueExpression<long> and then advance the counter through NoteChange.
 * That counter is one static shared by all integer weights, so a change to one makes a reader
 * fetch the others again too.
 */
#include "kr_ds/attributes/KR_DS_MultiplicityAttribute.h"

#include "zelk/auxi/Convert.h"

KR_DS_MultiplicityAttribute::KR_DS_MultiplicityAttribute(const wxString& p_sName, long p_nValue)
    : KR_DS_MultiplicityAttribute(p_sName, KR_ATTRIBUTE_MULTIPLICITY,
                                  wxString::Format(wxT("%li"), p_nValue), p_nValue) {}

KR_DS_Attribute* KR_DS_MultiplicityAttribute::Clone(bool p_bWithGraphics) {
  return CloneBase(new KR_DS_MultiplicityAttribute(GetName(), GetValueString()), p_bWithGraphics);
}

std::atomic<uint64_t> KR_DS_MultiplicityAttribute::s_nChanges{0};

bool KR_DS_MultiplicityAttribute::SetValue(long p_nValue) {
  const bool l_bOk = KR_DS_ValueExpression<long>::SetValue(p_nValue);
  // Counted even when the base returns false: a needless step costs a reader one more round of
  // reading, a missed one would leave it with an outdated value.
  NoteChange();
  return l_bOk;
}

bool KR_DS_MultiplicityAttribute::SetValueString(const wxString& p_sValue, bool p_bCheck) {
  const bool l_bOk = KR_DS_ValueExpression<long>::SetValueString(p_sValue, p_bCheck);
  NoteChange();
  return l_bOk;
}

bool KR_DS_MultiplicityAttribute::CheckIntegrity() {
  const bool l_bOk = KR_DS_ValueExpression<long>::CheckIntegrity();
  NoteChange();
  return l_bOk;
}

KR_DS_MarkingDependentMultiplicity::KR_DS_MarkingDependentMultiplicity(const wxString& p_sName,
                                                                       const wxString& p_sText)
    : KR_DS_MultiplicityAttribute(p_sName, KR_ATTRIBUTE_MARKINGDEPENDENTMULTIPLICITY, p_sText, 0) {}

KR_DS_MarkingDependentMultiplicity::KR_DS_MarkingDependentMultiplicity(const wxString& p_sName,
                                                                       long p_nValue)
    : KR_DS_MultiplicityAttribute(p_sName, KR_ATTRIBUTE_MARKINGDEPENDENTMULTIPLICITY,
                                  wxString::Format(wxT("%li"), p_nValue), p_nValue) {}

// Needs its own override: the inherited Clone would build a plain integer weight, which has
// neither this attribute type nor the binding to TransitionEnd().
KR_DS_Attribute* KR_DS_MarkingDependentMultiplicity::Clone(bool p_bWithGraphics) {
  return CloneBase(new KR_DS_MarkingDependentMultiplicity(GetName(), GetValueString()),
                   p_bWithGraphics);
}

KR_DS_DoubleMarkingDependentMultiplicity::KR_DS_DoubleMarkingDependentMultiplicity(
    const wxString& p_sName, double p_nValue)
    : KR_DS_ValueExpression<double>(p_sName, KR_ATTRIBUTE_MARKINGDEPENDENTMULTIPLICITY,
                                    wxString::FromUTF8(zelkmc::aux::toString(p_nValue)), p_nValue) {
}

KR_DS_Attribute* KR_DS_DoubleMarkingDependentMultiplicity::Clone(bool p_bWithGraphics) {
  return CloneBase(new KR_DS_DoubleMarkingDependentMultiplicity(GetName(), GetValueString()),
                   p_bWithGraphics);
}
