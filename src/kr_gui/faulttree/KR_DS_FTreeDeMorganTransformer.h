// Rewrites a fault tree whose negation gates stand above other gates into an equivalent new
// document in which negations stand only directly above basic events: the tree's expression
// with every negation pushed down to the literals is cut into its bracket groups, and one gate
// is drawn per group. The source document is left as it is; the new one is offered to the
// layout dialog and stays open, unsaved.
#pragma once
#include <wx/string.h>

#include <map>
#include <utility>
#include <vector>

#include "kr_ds/extensions/faulttree/KR_DS_FTreeAlgebraicEquationCreater.h"
#include "kr_gui/faulttree/KR_DS_FTreeCreater.h"

class KR_DS_Graph;
class KR_DS_Node;
class KR_Graphic;

class KR_DS_FTreeDeMorganTransformer : public KR_DS_FTreeAlgebraicEquationCreater {
 public:
  // An operand of a gate: its node and the graphic its edge leaves from.
  using Operand = std::pair<KR_DS_Node*, KR_Graphic*>;

  // The graph to rewrite; not owned.
  explicit KR_DS_FTreeDeMorganTransformer(KR_DS_Graph* p_pcSource) : m_pcSource(p_pcSource) {}

  // Rewrites the tree when it qualifies; otherwise says that nothing can be done.
  void TransformGraph();
  // Whether some negation gate has an input that is no event and no negation.
  bool IsApplicable();
  // Draws the new document; false when nothing was drawn.
  bool CreateGraph();
  // The gate of one group, joined to its operands.
  void CreatePartTree(const wxString& p_sName, const TokenSequence& p_lItems,
                      const wxString& p_sOperator);
  // The node for a literal ("X1" + ID, or "X0" + ID through a new NEG gate), "AND", "OR" or
  // "Top Event"; its node is null when it can not be made.
  Operand CreateNode(const wxString& p_sText);
  // The basic event of the new graph with that identifier, or null.
  KR_DS_Node* HasDuplicateNode(const wxString& p_sId);

  KR_DS_FTreeCreater& GetBuilder() { return m_cBuilder; }

 private:
  KR_DS_Node* SourceEvent(const wxString& p_sId);

  KR_DS_Graph* m_pcSource;
  KR_DS_FTreeCreater m_cBuilder;
  std::map<wxString, KR_DS_Node*> m_mPartTrees;
};
