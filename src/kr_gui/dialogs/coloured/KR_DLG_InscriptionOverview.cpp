/*
 * Feeds the arcs of the current net to the shared overview dialog, builds their row labels from
 * both end nodes and updates an arc after its table was written.
 */
#include "kr_gui/dialogs/coloured/KR_DLG_InscriptionOverview.h"

#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"

KR_DLG_InscriptionOverview::KR_DLG_InscriptionOverview(wxWindow* p_pcParent, const wxString& p_sTitle, long p_nStyle)
    : KR_DLG_MainSetOverview(p_pcParent, p_sTitle, p_nStyle, KR_DS_CPN_INSCRIPTION) {
  Build();
}

std::vector<KR_Data*> KR_DLG_InscriptionOverview::Collect(KR_DS_Graph* p_pcGraph) {
  std::vector<KR_Data*> l_v;
  // An arc class that the net does not have yields null and is skipped.
  for (const wxString* l_psClass : {&KR_DS_EDGE, &KR_DS_INHIBITOR_EDGE, &KR_DS_READ_EDGE, &KR_DS_EQUAL_EDGE,
                                    &KR_DS_RESET_EDGE, &KR_DS_MODIFIER_EDGE})
    if (KR_DS_Edgeclass* l_pcClass = p_pcGraph->GetEdgeclass(*l_psClass))
      for (KR_DS_Edge* l_pcEdge : *l_pcClass->GetElements()) l_v.push_back(l_pcEdge);
  return l_v;
}

wxString KR_DLG_InscriptionOverview::RowLabel(KR_Data* p_pcEdge) {
  // The unchecked downcast holds because Collect() puts only edges into the element list that
  // RowLabel() is called with.
  auto* l_pcEdge = static_cast<KR_DS_Edge*>(p_pcEdge);
  return NameOf(l_pcEdge->GetSource()) + wxT(" --> ") + NameOf(l_pcEdge->GetTarget());
}

void KR_DLG_InscriptionOverview::AfterSave(KR_Data* p_pcEdge) { p_pcEdge->Update(true); }
