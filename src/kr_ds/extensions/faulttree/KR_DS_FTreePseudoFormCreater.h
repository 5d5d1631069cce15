// The pseudo-polynomial form of a fault-tree expression: a sum of signed products of literals
// whose value, with every literal replaced by the probability of its event (or of its absence)
// and a literal repeated within a product counted once, is the probability of the expression.
// Conjunctions become products, a disjunction of A, B, ... becomes 1 - (1 - A)(1 - B)...,
// expanded without merging terms; the term order fixes the order of summation. A form beyond the
// term limit is refused: the result is empty and the error text says why.
#pragma once
#include "kr_ds/extensions/faulttree/KR_DS_FTreeAlgebraicEquationCreater.h"

class KR_DS_FTreePseudoFormCreater : public KR_DS_FTreeAlgebraicEquationCreater {
 public:
  KR_DS_FTreePseudoFormCreater() = default;

  TokenSequence createPseudoPolynomalForm(ExpressionTable p_mTable);
  void DoDisjunction(long p_nGroup, const TokenSequence& p_lTokens);
  void DoConjunction(long p_nGroup, const TokenSequence& p_lTokens);

 private:
  // The operand's form: a literal as one term, a group as its form.
  TokenSequence Operand(const wxString& p_sToken) const;

  TokenSequence m_lCurrent;
};
