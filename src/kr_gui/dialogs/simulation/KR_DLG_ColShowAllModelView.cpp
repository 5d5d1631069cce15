/*
 * Picks the node-list dialog of the viewer from the kind of its parent dialog and from whether the
 * net is coloured.
 */
#include "kr_gui/dialogs/simulation/KR_DLG_ColShowAllModelView.h"

#include "kr_ds/netclasses/KR_DS_NetclassTraits.h"
#include "kr_gui/dialogs/simulation/KR_DLG_ColPlacesSelection.h"
#include "kr_gui/dialogs/simulation/KR_DLG_DirColorSimulation.h"
#include "kr_gui/dialogs/simulation/KR_DLG_PlacesSelection.h"

wxIMPLEMENT_CLASS(KR_DLG_ColShowAllModelView, KR_DLG_ShowAllModelView);

KR_DLG_ColShowAllModelView::KR_DLG_ColShowAllModelView(KR_DLG_Simulation* p_pcParent, KR_DS_Metadata* p_pcView,
                                                       KR_DS_Graph* p_pcGraph)
    : KR_DLG_ShowAllModelView(p_pcParent, p_pcView, p_pcGraph), m_pcOwnGraph(p_pcGraph) {}

std::unique_ptr<KR_DLG_PlacesSelection> KR_DLG_ColShowAllModelView::NewNodeListDialog() {
  auto* l_pcDirect = dynamic_cast<KR_DLG_DirColorSimulation*>(GetParentDialog());
  // The direct selection dialog needs the simulation dialog itself for names and ranges, so it is
  // tried first and only with a successful cast. A coloured net under another parent gets the
  // dialog that needs just the view, and an uncoloured net the base's.
  if (l_pcDirect && KR_DS_NetclassTraits::OfGraph(m_pcOwnGraph).m_bColored)
    return std::make_unique<KR_DLG_DColPlacesSelection>(l_pcDirect, GetModelView(), this, wxT("Edit"),
                                                        wxDEFAULT_DIALOG_STYLE);
  if (KR_DS_NetclassTraits::OfGraph(m_pcOwnGraph).m_bColored)
    return std::make_unique<KR_DLG_DPlacesSelection>(GetModelView(), this, wxT("Edit"), wxDEFAULT_DIALOG_STYLE);
  return KR_DLG_ShowAllModelView::NewNodeListDialog();
}
