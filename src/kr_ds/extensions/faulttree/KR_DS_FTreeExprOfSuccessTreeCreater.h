// The form of a fault-tree event's success tree: AND and OR swapped, every literal read as the
// survival of its event, and the conjunctions of the swapped expression's normal form combined
// by inclusion and exclusion, fully expanded. Every literal of the result is positive; the
// result starts with the constants "+1" and "-1" (only "+1" for an empty normal form). A form
// beyond the term limit is refused: the result is empty and the error text says why.
#pragma once
#include "kr_ds/extensions/faulttree/KR_DS_FTreeAlgebraicEquationCreater.h"

class KR_DS_Graph;

class KR_DS_FTreeExprOfSuccessTreeCreater : public KR_DS_FTreeAlgebraicEquationCreater {
 public:
  // The graph whose events the expression names.
  explicit KR_DS_FTreeExprOfSuccessTreeCreater(KR_DS_Graph* p_pcGraph) : m_pcGraph(p_pcGraph) {}

  TokenSequence createExpression(ExpressionTable p_mTable);
  static ExpressionTable InterchangeAndOr(ExpressionTable p_mTable);
  // The product of the survivals and failures of one conjunction; negated literals of the list
  // are rewritten in place.
  TokenSequence DoConjunction(TokenSequence& p_lLiterals);
  // 1 minus the product of (1 - each term list), expanded.
  TokenSequence DoDisjunction(const std::vector<TokenSequence>& p_vTerms);

 private:
  KR_DS_Graph* m_pcGraph;
};
