// The marking-set overview of one node class of places: "Place" (whole-number markings) or
// "Place, Continuous" (real markings).
#pragma once
#include "kr_gui/dialogs/valuesets/KR_DLG_MarkingSetOverview.h"

class KR_DLG_StMarkingOverview : public KR_DLG_MarkingSetOverview {
 public:
  // The places of the class on p_pcGraph, or on the current document's net when null.
  KR_DLG_StMarkingOverview(wxWindow* p_pcParent, const wxString& p_sNodeclassName, const wxString& p_sTitle,
                           long p_nStyle = wxDEFAULT_DIALOG_STYLE, KR_DS_Graph* p_pcGraph = nullptr);

  const wxString& GetNodeclassName() const { return m_vClasses.front(); }

 private:
  wxDECLARE_CLASS(KR_DLG_StMarkingOverview);
};
