/*
 * Passes the node-list command to the base viewer unless the net is coloured and simulates, in
 * which case the click has no effect; the net's traits are looked up afresh each time.
 */
#include "kr_gui/dialogs/simulation/KR_DLG_DShowAllModelView.h"

#include "kr_ds/netclasses/KR_DS_NetclassTraits.h"
#include "kr_gui/dialogs/simulation/KR_DLG_DirSimulation.h"

wxIMPLEMENT_CLASS(KR_DLG_DShowAllModelView, KR_DLG_ShowAllModelView);

KR_DLG_DShowAllModelView::KR_DLG_DShowAllModelView(KR_DLG_DirSimulation* p_pcParent, KR_DS_Metadata* p_pcView,
                                                   KR_DS_Graph* p_pcGraph)
    : KR_DLG_ShowAllModelView(p_pcParent, p_pcView, p_pcGraph), m_pcOwnGraph(p_pcGraph) {}

void KR_DLG_DShowAllModelView::OnEditNodeList(wxCommandEvent& p_cEvent) {
  const KR_DS_NetclassTraits l_cTraits = KR_DS_NetclassTraits::OfGraph(m_pcOwnGraph);
  if (l_cTraits.m_bColored && l_cTraits.Simulates()) return;
  KR_DLG_ShowAllModelView::OnEditNodeList(p_cEvent);
}
