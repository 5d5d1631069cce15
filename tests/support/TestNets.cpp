/*
 * Lets a test build a net class from a class table and draw its elements with a few plain shapes.
 * CreateGraph has the base set up the graph before the table's classes are built into it, and the
 * requirement methods ask the base first and the test's rule second. The shape functions each
 * return a new graphic for the prototype they are given.
 */
#include "TestNets.h"

#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_gr/attributes/KR_GR_TextAttribute.h"
#include "kr_gr/edges/KR_GR_ArrowEdge.h"
#include "kr_gr/metadata/KR_GR_MetaRectangle.h"
#include "kr_gr/shapes/KR_GR_Circle.h"
#include "kr_gr/shapes/KR_GR_Rectangle.h"

namespace korvel_test {

TableNetclass::TableNetclass(const wxString& p_sName, KR_DS_ClassTable p_cTable,
                             NodeRule p_fNodeRule, EdgeRule p_fEdgeRule)
    : KR_DS_Netclass(p_sName),
      m_cTable(std::move(p_cTable)),
      m_fNodeRule(std::move(p_fNodeRule)),
      m_fEdgeRule(std::move(p_fEdgeRule)) {}

KR_DS_Graph* TableNetclass::CreateGraph(KR_DS_Graph* p_pcGraph) {
  if (!KR_DS_Netclass::CreateGraph(p_pcGraph)) return nullptr;
  KR_DS_BuildClasses(p_pcGraph, m_cTable);
  return p_pcGraph;
}

bool TableNetclass::NodeRequirement(KR_DS_Node* p_pcNode) {
  if (!KR_DS_Netclass::NodeRequirement(p_pcNode)) return false;
  // An empty rule admits whatever the base admitted. The counter rises only when the rule itself
  // refuses, so a refusal by the base doesn't show in it.
  if (!m_fNodeRule || m_fNodeRule(p_pcNode)) return true;
  ++m_nRefusedNodes;
  return false;
}

bool TableNetclass::EdgeRequirement(KR_DS_Edgeclass* p_pcClass, KR_Data* p_pcSrc,
                                    KR_Data* p_pcTrg) {
  if (!KR_DS_Netclass::EdgeRequirement(p_pcClass, p_pcSrc, p_pcTrg)) return false;
  return !m_fEdgeRule || m_fEdgeRule(p_pcClass, p_pcSrc, p_pcTrg);
}

KR_Graphic* CircleShape(KR_Data* p_pcPrototype, const wxString&) {
  // The static_cast checks nothing, so the prototype must really be a node; the other shapes rely
  // on their element type in the same way.
  return new KR_GR_Circle(static_cast<KR_DS_Node*>(p_pcPrototype), 20);
}

KR_Graphic* SquareShape(KR_Data* p_pcPrototype, const wxString&) {
  return new KR_GR_Rectangle(static_cast<KR_DS_Node*>(p_pcPrototype), 20, 20, 0);
}

KR_Graphic* ArrowShape(KR_Data* p_pcPrototype, const wxString&) {
  return new KR_GR_ArrowEdge(static_cast<KR_DS_Edge*>(p_pcPrototype), ARROW_ARROW,
                             ARROW_POSITION_END, 10);
}

KR_Graphic* BoxShape(KR_Data* p_pcPrototype, const wxString&) {
  return new KR_GR_MetaRectangle(static_cast<KR_DS_Metadata*>(p_pcPrototype), 40, 20, 0);
}

KR_Graphic* TextLabel(KR_DS_Attribute* p_pcAttr, const wxString& p_sFormat) {
  return new KR_GR_TextAttribute(p_pcAttr, p_sFormat, 0.0, 0.0);
}

bool NotNamedNope(KR_DS_Node* p_pcNode) {
  KR_DS_Attribute* l_pcName = p_pcNode->GetAttribute(wxT("Name"));
  // A node without a "Name" attribute is admitted, and so is "Nope", as the comparison heeds case.
  return !l_pcName || l_pcName->GetValueString() != wxT("nope");
}

}  // namespace korvel_test
