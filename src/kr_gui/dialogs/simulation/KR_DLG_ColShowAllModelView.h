// The viewer window of the direct coloured simulation: the simulation dialogs' viewer window
// whose node list offers, for a coloured net, the places' own columns ("UnColored"), the
// coloured nodes and the auxiliary variables.
#pragma once
#include "kr_gui/dialogs/simulation/KR_DLG_ShowAllModelView.h"

class KR_DLG_ColShowAllModelView : public KR_DLG_ShowAllModelView {
 public:
  KR_DLG_ColShowAllModelView(KR_DLG_Simulation* p_pcParent, KR_DS_Metadata* p_pcView, KR_DS_Graph* p_pcGraph);

 protected:
  std::unique_ptr<KR_DLG_PlacesSelection> NewNodeListDialog() override;

 private:
  KR_DS_Graph* m_pcOwnGraph;

  wxDECLARE_CLASS(KR_DLG_ColShowAllModelView);
};
