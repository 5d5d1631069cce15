// The property dialog's read-only display of an attribute's value: only its "Show" box can be
// changed. The prototype is registered per net class, element class and attribute; the dialog
// works on clones of it.
#pragma once
#include "kr_gui/widgets/dialogs/KR_WDG_DialogBase.h"

class KR_WDG_DialogShowOnly : public KR_WDG_DialogBase {
 public:
  explicit KR_WDG_DialogShowOnly(const wxString& p_sPage, unsigned p_nOrdering = 4294967295u)
      : KR_WDG_DialogBase(p_sPage, p_nOrdering) {}
  KR_WDG_DialogBase* Clone() override { return new KR_WDG_DialogShowOnly(GetName(), GetOrdering()); }
  bool AddToDialog(const KR_AttributeList* p_ptlAttributes, KR_DLG_ShapeProperties* p_pcDlg,
                   bool p_bOverview) override;
  using KR_WDG_DialogBase::AddToDialog;
};
