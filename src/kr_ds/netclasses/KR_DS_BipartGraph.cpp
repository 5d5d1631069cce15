#include "kr_ds/netclasses/KR_DS_BipartGraph.h"

#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_NameAttribute.h"
#include "kr_ds/netclasses/kr_netclass_build.h"
#include "kr_gr/attributes/KR_GR_TextAttribute.h"
#include "kr_gr/shapes/KR_GR_Rectangle.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogText.h"

KR_DS_BipartGraph::KR_DS_BipartGraph() : KR_DS_BipartGraph(KR_DS_BIPARTGRAPH_CLASS) {}

KR_DS_BipartGraph::KR_DS_BipartGraph(const wxString& p_sName) : KR_DS_SimpleGraph(p_sName) {
  m_sExtension = wxT("krbipart");
  m_sFilter = wxEmptyString;
}

namespace {

// The node's name, edited first in the dialog and shown beside the node.
void AddNodeName(KR_DS_Nodeclass* p_pcClass) {
  KR_AddAttributeGraphic<KR_GR_TextAttribute>(
      KR_AddClassAttribute(p_pcClass, new KR_DS_NameAttribute(wxT("Name"), wxEmptyString),
                           new KR_WDG_DialogText(wxT("General"), 1), false),
      25, 20, true, wxString(wxT("%")), 0.0, 0.0);
}

}  // namespace

KR_DS_Graph* KR_DS_BipartGraph::CreateGraph(KR_DS_Graph* p_pcGraph) {
  if (!KR_DS_SimpleGraph::CreateGraph(p_pcGraph)) return nullptr;

  KR_DS_Nodeclass* l_pcCircle = p_pcGraph->RenameNodeclass(wxT("Node"), wxT("Circle"), true);
  AddNodeName(l_pcCircle);

  auto* l_pcRectangle = p_pcGraph->AddNodeclass(new KR_DS_Nodeclass(p_pcGraph, wxT("Rectangle")));
  AddNodeName(l_pcRectangle);
  if (l_pcRectangle) l_pcRectangle->SetGraphic(new KR_GR_Rectangle(l_pcRectangle->GetPrototype(), 20, 20, 0));

  KR_AddAttributeGraphic<KR_GR_TextAttribute>(
      KR_AddClassAttribute(p_pcGraph->GetEdgeclass(wxT("Edge")),
                           new KR_DS_NameAttribute(wxT("Name"), wxEmptyString),
                           new KR_WDG_DialogText(wxT("General")), false),
      0, 0, true, wxString(wxT("%")), 0.0, 0.0);
  return p_pcGraph;
}

bool KR_DS_BipartGraph::EdgeRequirement(KR_DS_Edgeclass* p_pcClass, KR_Data* p_pcSrc,
                                        KR_Data* p_pcTrg) {
  if (!KR_DS_Netclass::EdgeRequirement(p_pcClass, p_pcSrc, p_pcTrg)) return false;
  return p_pcSrc->GetClassObject() != p_pcTrg->GetClassObject();
}
