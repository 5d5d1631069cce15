// An operator node of an equation tree; it owns both operands. A leading sign is an ADD or SUB
// whose only operand is the left one.
#pragma once
#include "kr_ds/formulas/KR_DS_EquationParserObject.h"

class KR_DS_EquationParserOperator : public KR_DS_EquationParserObject {
 public:
  // Takes ownership of both operands (either may be null).
  KR_DS_EquationParserOperator(KR_DS_EQUATIONPARSEROPERATOR_TYPE p_nType,
                               KR_DS_EquationParserObject* p_pcLeft,
                               KR_DS_EquationParserObject* p_pcRight)
      : KR_DS_EquationParserObject(KR_DS_EQUATIONPARSEROBJECT_OPERATOR),
        m_nOpType(p_nType),
        m_pcLeft(p_pcLeft),
        m_pcRight(p_pcRight) {}
  ~KR_DS_EquationParserOperator() override;

  // Printed as the root: with its own kind as parent and never bracketed.
  wxString ToString() override;
  wxString ToString(KR_DS_EQUATIONPARSEROPERATOR_TYPE p_nParent, bool p_bRight) override;
  wxString ToTexString(bool p_bGreek, bool p_bBrackets, bool p_bEscape) override;
  wxString ToTexString(KR_DS_EQUATIONPARSEROPERATOR_TYPE p_nParent, bool p_bRight, bool p_bGreek,
                       bool p_bBrackets, bool p_bEscape) override;
  long double Calculate() override;
  long double Calculate(std::map<wxString, KR_DS_EquationParserObject*>& p_rmMap) override;

  KR_DS_EQUATIONPARSEROPERATOR_TYPE GetOpType() const { return m_nOpType; }
  void SetOpType(KR_DS_EQUATIONPARSEROPERATOR_TYPE p_nType) { m_nOpType = p_nType; }
  KR_DS_EquationParserObject* GetLeft() const { return m_pcLeft; }
  KR_DS_EquationParserObject* GetRight() const { return m_pcRight; }
  // Replace the operand without freeing the one held; false for null.
  bool SetLeft(KR_DS_EquationParserObject* p_pcLeft);
  bool SetRight(KR_DS_EquationParserObject* p_pcRight);
  KR_DS_EquationParserOperator* Clone(KR_DS_EQUATIONPARSEROPERATOR_TYPE p_nType,
                                      KR_DS_EquationParserObject* p_pcLeft,
                                      KR_DS_EquationParserObject* p_pcRight) {
    return new KR_DS_EquationParserOperator(p_nType, p_pcLeft, p_pcRight);
  }

 private:
  // Text of the node under its parent; the root passes p_bRoot.
  wxString Print(KR_DS_EQUATIONPARSEROPERATOR_TYPE p_nParent, bool p_bRight, bool p_bRoot);
  wxString PrintTex(KR_DS_EQUATIONPARSEROPERATOR_TYPE p_nParent, bool p_bRight, bool p_bRoot,
                    bool p_bGreek, bool p_bBrackets, bool p_bEscape);
  long double Combine(long double p_nLeft, long double p_nRight) const;

  KR_DS_EQUATIONPARSEROPERATOR_TYPE m_nOpType;
  KR_DS_EquationParserObject* m_pcLeft;
  KR_DS_EquationParserObject* m_pcRight;
};
