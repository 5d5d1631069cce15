/*
 * Hands the shared overview a single node class and grid id 0, so its set buttons get the ids 1 to
 * 3.
 */
#include "kr_gui/dialogs/valuesets/KR_DLG_StMarkingOverview.h"

wxIMPLEMENT_CLASS(KR_DLG_StMarkingOverview, wxDialog);

KR_DLG_StMarkingOverview::KR_DLG_StMarkingOverview(wxWindow* p_pcParent, const wxString& p_sNodeclassName,
                                                   const wxString& p_sTitle, long p_nStyle, KR_DS_Graph* p_pcGraph)
    : KR_DLG_MarkingSetOverview(p_pcParent, p_sTitle, p_nStyle, p_pcGraph, {p_sNodeclassName}, 0, 1) {
  FinishLayout(nullptr);
}
