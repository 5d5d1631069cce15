/*
 * Builds the shared selection dialog with the fitting switch set to true, so the window shrinks to
 * its row; the "Add Column" handler is empty and changes nothing.
 */
#include "kr_gui/dialogs/KR_DLG_SimulationParamterSelection.h"

wxIMPLEMENT_CLASS(KR_DLG_SimulationParamterSelection, wxDialog);

KR_DLG_SimulationParamterSelection::KR_DLG_SimulationParamterSelection(KR_DS_Animation* p_pcAnimation,
                                                                       wxWindow* p_pcParent,
                                                                       const wxString& p_sTitle, long p_nStyle)
    : KR_DLG_SimulationSelection(p_pcAnimation, p_pcParent, p_sTitle, p_nStyle, true) {}

void KR_DLG_SimulationParamterSelection::OnDlgAddCol(wxCommandEvent&) {}
