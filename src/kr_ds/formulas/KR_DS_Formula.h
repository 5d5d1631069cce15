// The base of formula objects over a net: the net (borrowed) and one copied formula tree.
#pragma once
#include <vector>

#include "kr_ds/formulas/RFDAG.h"

class KR_DS_Graph;

class KR_DS_Formula {
 public:
  KR_DS_Formula(KR_DS_Graph* p_pcGraph, const rfdag::RFDAG& p_cExpression)
      : m_pcGraph(p_pcGraph), m_cExpression(p_cExpression) {}
  virtual ~KR_DS_Formula() = default;

  // Fills the name tables from the net.
  virtual bool Initialise() = 0;
  // The value of the tree over a discrete marking indexed by place position.
  virtual double Evaluate(const std::vector<long>* p_pnMarking) = 0;

  const rfdag::RFDAG& GetExpression() const { return m_cExpression; }

 protected:
  KR_DS_Graph* m_pcGraph;
  rfdag::RFDAG m_cExpression;
};
