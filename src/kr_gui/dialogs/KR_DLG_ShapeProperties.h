// The modal property dialog of one or more graphics: one page per attribute-editing widget
// registered for the edited attributes. The edited graphics are listed in the core registry
// while it is open.
#pragma once
#include <wx/dialog.h>

#include <list>

#include "kr_ds/KR_Data.h"

class KR_WDG_DialogBase;

class KR_DLG_ShapeProperties : public wxDialog {
 public:
  KR_DLG_ShapeProperties(wxWindow* p_pcParent, const wxString& p_sTitle, bool p_bFlag,
                         long p_nStyle = wxDEFAULT_DIALOG_STYLE);
  ~KR_DLG_ShapeProperties() override;

  // Empties the core registry's list of edited graphics when the dialog closes.
  int ShowModal() override;

  // Lists a graphic whose element is edited.
  bool AddDialogGraphic(KR_Graphic* p_pcGraphic);
  // Takes a widget for every page that has one registered; false when nothing can be edited.
  bool ShowDialogAttributes(KR_DialogAttributeMap* p_pmAttributes);

 private:
  std::list<KR_WDG_DialogBase*> m_lWidgets;
};
