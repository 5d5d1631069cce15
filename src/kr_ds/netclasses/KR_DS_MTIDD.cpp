/*
 * Sets up interval diagrams by reusing the decision nodes and edge rules of the binary diagrams
 * and adding an interval to the simple graph's own edge class. Unlike the binary class, it does
 * not count the edges leaving a node.
 */
#include "kr_ds/netclasses/KR_DS_MTIDD.h"

#include "kr_core/kr_defines.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_ds/netclasses/KR_DS_ClassTable.h"
#include "kr_ds/netclasses/KR_DS_MTBDD.h"
#include "kr_gr/attributes/KR_GR_TextAttribute.h"

KR_DS_MTIDD::KR_DS_MTIDD() : KR_DS_MTIDD(KR_DS_MTIDD_CLASS) {}

KR_DS_MTIDD::KR_DS_MTIDD(const wxString& p_sName) : KR_DS_SimpleGraph(p_sName) {
  m_sExtension = wxT("krmtidd");
  m_sFilter = wxT("*.") + m_sExtension;
  KR_DS_RegisterDecisionNodes(GetName());
}

namespace {

using Attr = KR_DS_AttributeDesc;
using Class = KR_DS_ClassDesc;

const KR_DS_ClassTable& Table() {
  // The base's "Edge" keeps its name and gains the attribute. The label format puts the text
  // between the brackets, so the initial "0,0" reads "[0,0)".
  static const KR_DS_ClassTable s_cTable{{
      Class::Edge(wxT("Edge")).Existing().Shortcut(wxT("E"))
          .Attributes({
              Attr(wxT("Interval"), &KR_DS_NewAttribute<KR_DS_TextAttribute>, wxT("0,0"))
                  .Editor(KR_DS_EditorKind::Text, wxT("Interval"))
                  .Label(&KR_DS_FormatLabel<KR_GR_TextAttribute>, 0, 0, true, wxT("[%)")),
          })
          .GraphicEditor(),
  }};
  return s_cTable;
}

}  // namespace

KR_DS_Graph* KR_DS_MTIDD::CreateGraph(KR_DS_Graph* p_pcGraph) {
  // The base comes first, since "Node" and "Edge" must exist before the tables change them.
  if (!KR_DS_SimpleGraph::CreateGraph(p_pcGraph)) return nullptr;
  if (!KR_DS_BuildClasses(p_pcGraph, KR_DS_DecisionNodeClasses())) return nullptr;
  if (!KR_DS_BuildClasses(p_pcGraph, Table())) return nullptr;
  return p_pcGraph;
}

bool KR_DS_MTIDD::EdgeRequirement(KR_DS_Edgeclass* p_pcClass, KR_Data* p_pcSrc, KR_Data* p_pcTrg) {
  if (!KR_DS_SimpleGraph::EdgeRequirement(p_pcClass, p_pcSrc, p_pcTrg)) return false;
  return KR_DS_DecisionEdgeAllowed(p_pcSrc, p_pcTrg);
}
