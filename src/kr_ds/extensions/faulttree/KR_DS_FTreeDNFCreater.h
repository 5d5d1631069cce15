// The disjunctive normal form of a fault-tree expression: a list of literals with "OR" between
// the conjunctions ("X11 OR X12 X13" is x1 or (x2 and x3)), simplified by idempotence,
// contradiction and absorption by one-literal terms. Term order follows the expansion. A form
// beyond the term limit is refused: the list stays empty and the error text says why.
#pragma once
#include "kr_ds/extensions/faulttree/KR_DS_FTreeAlgebraicEquationCreater.h"

class KR_DS_Graph;

class KR_DS_FTreeDNFCreater : public KR_DS_FTreeAlgebraicEquationCreater {
 public:
  explicit KR_DS_FTreeDNFCreater(KR_DS_Graph* p_pcGraph) : m_pcGraph(p_pcGraph) {}

  // The normal form of the expression; the creator keeps it as its current list.
  const TokenSequence& CreateDNF(ExpressionTable p_mTable);
  void DoDisjunction(long p_nGroup, const TokenSequence& p_lTokens);
  void DoConjunction(long p_nGroup, const TokenSequence& p_lTokens);
  // The product of two disjunctions, term by term; empty and refused beyond the term limit.
  TokenSequence CombineTerms(const TokenSequence& p_lA, const TokenSequence& p_lB);
  void CutLiterals();
  void UseIdemPotenzRule();
  void UseAbsorptionLaw();

  const TokenSequence& GetCurrentList() const { return m_lCurrent; }
  KR_DS_Graph* GetGraph() const { return m_pcGraph; }

 protected:
  KR_DS_Graph* m_pcGraph;
  TokenSequence m_lCurrent;
};
