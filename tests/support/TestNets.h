// The test nets: net classes whose element classes a test declares as a class table, on the
// program's own graphics, built by the same builder as the program's net classes, with the
// admission rules the test chooses.
#pragma once
#include <functional>

#include "kr_ds/netclasses/KR_DS_ClassTable.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"

namespace korvel_test {

class TableNetclass : public KR_DS_Netclass {
 public:
  typedef std::function<bool(KR_DS_Node*)> NodeRule;
  typedef std::function<bool(KR_DS_Edgeclass*, KR_Data*, KR_Data*)> EdgeRule;

  // Without a table the class only names its graphs; the test adds what it needs.
  explicit TableNetclass(const wxString& p_sName, KR_DS_ClassTable p_cTable = KR_DS_ClassTable(),
                         NodeRule p_fNodeRule = nullptr, EdgeRule p_fEdgeRule = nullptr);

  KR_DS_Graph* CreateGraph(KR_DS_Graph* p_pcGraph) override;
  // The base's checks, then the test's rule; m_nRefusedNodes counts what the rule refused.
  bool NodeRequirement(KR_DS_Node* p_pcNode) override;
  bool EdgeRequirement(KR_DS_Edgeclass* p_pcClass, KR_Data* p_pcSrc, KR_Data* p_pcTrg) override;

  int m_nRefusedNodes = 0;

 private:
  KR_DS_ClassTable m_cTable;
  NodeRule m_fNodeRule;
  EdgeRule m_fEdgeRule;
};

// Shapes for test tables: a circle of diameter 20, a 20 by 20 rectangle, a line with an arrow
// head of size 10 at its target, and a 40 by 20 box drawn beneath everything.
KR_Graphic* CircleShape(KR_Data* p_pcPrototype, const wxString& p_sNetclass);
KR_Graphic* SquareShape(KR_Data* p_pcPrototype, const wxString& p_sNetclass);
KR_Graphic* ArrowShape(KR_Data* p_pcPrototype, const wxString& p_sNetclass);
KR_Graphic* BoxShape(KR_Data* p_pcPrototype, const wxString& p_sNetclass);
// The attribute's value as a text label ("%" shows the bare value).
KR_Graphic* TextLabel(KR_DS_Attribute* p_pcAttr, const wxString& p_sFormat);

// Refuses nodes whose "Name" is "nope", the test nets' stand-in for a net class's own rules.
bool NotNamedNope(KR_DS_Node* p_pcNode);

}  // namespace korvel_test
