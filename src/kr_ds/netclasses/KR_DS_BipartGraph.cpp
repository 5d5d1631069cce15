/*
 * Sets up graphs whose edges join only nodes of different classes. The base class fills the graph
 * first, then a static table of class entries is applied on top of it. When an edge is to be
 * drawn, the base's own rule is asked before the two classes are compared.
 */
#include "kr_ds/netclasses/KR_DS_BipartGraph.h"

#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_NameAttribute.h"
#include "kr_ds/netclasses/KR_DS_ClassTable.h"
#include "kr_gr/attributes/KR_GR_TextAttribute.h"
#include "kr_gr/shapes/KR_GR_Rectangle.h"

KR_DS_BipartGraph::KR_DS_BipartGraph() : KR_DS_BipartGraph(KR_DS_BIPARTGRAPH_CLASS) {}

KR_DS_BipartGraph::KR_DS_BipartGraph(const wxString& p_sName) : KR_DS_SimpleGraph(p_sName) {
  m_sExtension = wxT("krbipart");
  m_sFilter = wxEmptyString;
}

namespace {

using Attr = KR_DS_AttributeDesc;
using Class = KR_DS_ClassDesc;
const auto Name = &KR_DS_NewAttribute<KR_DS_NameAttribute>;
const auto TextLabel = &KR_DS_FormatLabel<KR_GR_TextAttribute>;

// The cast is unchecked, so this maker may serve node entries only.
KR_Graphic* RectangleShape(KR_Data* p_pcProto, const wxString&) {
  return new KR_GR_Rectangle(static_cast<KR_DS_Node*>(p_pcProto), 20, 20, 0);
}

// The node's name, edited first in the dialog and shown beside the node.
Attr NodeName() {
  return Attr(wxT("Name"), Name).Editor(KR_DS_EditorKind::Text, wxT("General"), 1)
      .Label(TextLabel, 25, 20, true);
}

const KR_DS_ClassTable& Table() {
  // Built on the first call and then shared by all graphs. "Circle" takes over the base's "Node",
  // while "Rectangle" is an entry of its own.
  static const KR_DS_ClassTable s_cTable{{
      Class::Node(wxT("Circle")).From(wxT("Node")).Attributes({NodeName()}),
      Class::Node(wxT("Rectangle")).Shape(&RectangleShape).Attributes({NodeName()}),
      Class::Edge(wxT("Edge")).Attributes({
          Attr(wxT("Name"), Name).Editor(KR_DS_EditorKind::Text, wxT("General"))
              .Label(TextLabel, 0, 0, true),
      }),
  }};
  return s_cTable;
}

}  // namespace

KR_DS_Graph* KR_DS_BipartGraph::CreateGraph(KR_DS_Graph* p_pcGraph) {
  // The base must run first: the table renames a class that has to be in the graph already.
  if (!KR_DS_SimpleGraph::CreateGraph(p_pcGraph)) return nullptr;
  KR_DS_BuildClasses(p_pcGraph, Table());
  return p_pcGraph;
}

bool KR_DS_BipartGraph::EdgeRequirement(KR_DS_Edgeclass* p_pcClass, KR_Data* p_pcSrc,
                                        KR_Data* p_pcTrg) {
  if (!KR_DS_Netclass::EdgeRequirement(p_pcClass, p_pcSrc, p_pcTrg)) return false;
  // Classes are compared by object, not by name: Circle to Rectangle passes, Circle to Circle is
  // refused.
  return p_pcSrc->GetClassObject() != p_pcTrg->GetClassObject();
}
