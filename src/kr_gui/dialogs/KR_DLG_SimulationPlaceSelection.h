// The place selection of a continuous-net animation: "Add Column" checks and takes over the dialog's entries; the dialog stays open.
#pragma once
#include "kr_gui/dialogs/KR_DLG_SimulationSelection.h"

class KR_DLG_SimulationPlaceSelection : public KR_DLG_SimulationSelection {
 public:
  // The animation may be null; it is kept only when it is a continuous-net animation.
  KR_DLG_SimulationPlaceSelection(KR_DS_Animation* p_pcAnimation, wxWindow* p_pcParent, const wxString& p_sTitle,
                                 long p_nStyle = wxDEFAULT_DIALOG_STYLE);

  void OnDlgAddCol(wxCommandEvent& p_cEvent) override;

 private:
  wxDECLARE_CLASS(KR_DLG_SimulationPlaceSelection);
};
