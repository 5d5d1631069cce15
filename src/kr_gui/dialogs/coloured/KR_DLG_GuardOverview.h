// The main guard of every transition of the current net, one row per transition labelled with
// its name, in the order of the transition classes: timed, continuous, immediate,
// deterministic and scheduled transitions.
#pragma once
#include "kr_gui/dialogs/coloured/KR_DLG_MainSetOverview.h"

class KR_DLG_GuardOverview : public KR_DLG_MainSetOverview {
 public:
  KR_DLG_GuardOverview(wxWindow* p_pcParent, const wxString& p_sTitle = wxT("Guard overview"),
                       long p_nStyle = wxDEFAULT_DIALOG_STYLE);

 protected:
  std::vector<KR_Data*> Collect(KR_DS_Graph* p_pcGraph) override;
  wxString RowLabel(KR_Data* p_pcTransition) override { return NameOf(p_pcTransition); }
};
