// The view window of the direct simulation dialog: the simulation dialogs' view window, whose
// "Edit Node List" offers no selection in a coloured net that simulates (its curves are chosen
// by their coloured or unfolded names elsewhere).
#pragma once
#include "kr_gui/dialogs/simulation/KR_DLG_ShowAllModelView.h"

class KR_DLG_DirSimulation;

class KR_DLG_DShowAllModelView : public KR_DLG_ShowAllModelView {
 public:
  KR_DLG_DShowAllModelView(KR_DLG_DirSimulation* p_pcParent, KR_DS_Metadata* p_pcView, KR_DS_Graph* p_pcGraph);

  void OnEditNodeList(wxCommandEvent& p_cEvent) override;

 private:
  KR_DS_Graph* m_pcOwnGraph;

  wxDECLARE_CLASS(KR_DLG_DShowAllModelView);
};
