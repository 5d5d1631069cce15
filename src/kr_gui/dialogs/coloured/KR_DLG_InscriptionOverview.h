// The main arc expression of every arc of the current coloured net, one row per arc labelled
// "source --> target", in the order of the arc classes: normal, inhibitor, read, equal, reset
// and modifier arcs.
#pragma once
#include "kr_gui/dialogs/coloured/KR_DLG_MainSetOverview.h"

class KR_DLG_InscriptionOverview : public KR_DLG_MainSetOverview {
 public:
  KR_DLG_InscriptionOverview(wxWindow* p_pcParent, const wxString& p_sTitle = wxT("Expression overview"),
                             long p_nStyle = wxDEFAULT_DIALOG_STYLE);

 protected:
  std::vector<KR_Data*> Collect(KR_DS_Graph* p_pcGraph) override;
  wxString RowLabel(KR_Data* p_pcEdge) override;
  // The drawn inscription follows the table.
  void AfterSave(KR_Data* p_pcEdge) override;
};
