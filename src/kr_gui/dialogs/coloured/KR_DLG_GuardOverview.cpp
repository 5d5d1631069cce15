/*
 * Supplies the shared overview dialog with the transitions of the current net, labelled by name,
 * and names the guard table that each row edits.
 */
#include "kr_gui/dialogs/coloured/KR_DLG_GuardOverview.h"

#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"

KR_DLG_GuardOverview::KR_DLG_GuardOverview(wxWindow* p_pcParent, const wxString& p_sTitle, long p_nStyle)
    : KR_DLG_MainSetOverview(p_pcParent, p_sTitle, p_nStyle, KR_DS_CPN_GUARDLIST) {
  // Build() calls the virtual Collect() and RowLabel(), which are pure in the base class, so it
  // can only run once the base constructor has finished.
  Build();
}

std::vector<KR_Data*> KR_DLG_GuardOverview::Collect(KR_DS_Graph* p_pcGraph) {
  std::vector<KR_Data*> l_v;
  for (const wxChar* l_pchClass : {wxT("Transition"), wxT("Transition, Continuous"), wxT("Immediate Transition"),
                                   wxT("Deterministic Transition"), wxT("Scheduled Transition")})
    if (KR_DS_Nodeclass* l_pcClass = p_pcGraph->GetNodeclass(l_pchClass))
      for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) l_v.push_back(l_pcNode);
  return l_v;
}
