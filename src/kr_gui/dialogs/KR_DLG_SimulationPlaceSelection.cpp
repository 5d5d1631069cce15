/*
 * Builds the shared selection dialog with the fitting switch set to false, so it keeps the default
 * size.
 */
#include "kr_gui/dialogs/KR_DLG_SimulationPlaceSelection.h"

wxIMPLEMENT_CLASS(KR_DLG_SimulationPlaceSelection, wxDialog);

KR_DLG_SimulationPlaceSelection::KR_DLG_SimulationPlaceSelection(KR_DS_Animation* p_pcAnimation,
                                                                 wxWindow* p_pcParent, const wxString& p_sTitle,
                                                                 long p_nStyle)
    : KR_DLG_SimulationSelection(p_pcAnimation, p_pcParent, p_sTitle, p_nStyle, false) {}

void KR_DLG_SimulationPlaceSelection::OnDlgAddCol(wxCommandEvent&) {
  // The transfer runs only after validation succeeds; its result is not used here.
  if (Validate()) TransferDataFromWindow();
}
