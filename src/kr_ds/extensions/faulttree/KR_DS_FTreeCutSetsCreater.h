// The cut sets of a fault tree: one set of events per term of the expression's normal form,
// the events that the term's positive literals name. A negated literal is passed over (the
// term's set holds only the events that fail), and a literal naming no event of the graph is
// left out.
#pragma once
#include <list>
#include <memory>
#include <vector>

#include "kr_ds/extensions/faulttree/KR_DS_FTreeDNFCreater.h"

class KR_DS_Node;

class KR_DS_FTreeCutSetsCreater : public KR_DS_FTreeDNFCreater {
 public:
  using CutSet = std::vector<KR_DS_Node*>;

  explicit KR_DS_FTreeCutSetsCreater(KR_DS_Graph* p_pcGraph) : KR_DS_FTreeDNFCreater(p_pcGraph) {}

  // The normal form of the top event's expression; its cut sets are appended to the list.
  TokenSequence SelectCutSets(ExpressionTable p_mTable);
  void FindAllCutSets();
  const std::list<CutSet>* GetCutSets() const { return &m_lCutSets; }

 private:
  std::list<CutSet> m_lCutSets;
};
