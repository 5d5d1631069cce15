/*
 * Default behaviour of a tree node: the operand forms of both printers fall back to the root
 * forms, so a leaf that overrides only those prints the same under any parent.
 */
#include "kr_ds/formulas/KR_DS_EquationParserObject.h"

wxString KR_DS_EquationParserObject::ToString(KR_DS_EQUATIONPARSEROPERATOR_TYPE, bool) {
  return ToString();
}

wxString KR_DS_EquationParserObject::ToTexString(bool, bool, bool) { return wxString(); }

wxString KR_DS_EquationParserObject::ToTexString(KR_DS_EQUATIONPARSEROPERATOR_TYPE, bool,
                                                 bool p_bGreek, bool p_bBrackets, bool) {
  return ToTexString(p_bGreek, p_bBrackets, false);
}

KR_DS_EquationParserObject* KR_DS_EquationParserObject::Clone(KR_DS_EQUATIONPARSEROBJECT_TYPE p_nType) {
  return new KR_DS_EquationParserObject(p_nType);
}

wxString KR_DS_EquationParserConstant::ToString() {
  // The format takes a double, hence the cast.
  return wxString::Format(wxT("%.19G"), static_cast<double>(m_nValue));
}
