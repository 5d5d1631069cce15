// The property dialog's multi-line text editor of an attribute: in standard mode its field
// takes the page's spare height. Writes like the one-line editor. The prototype is registered
// per net class, element class and attribute; the dialog works on clones of it.
#pragma once
#include "kr_gui/widgets/dialogs/KR_WDG_DialogText.h"

class KR_WDG_DialogMultiline : public KR_WDG_DialogText {
 public:
  explicit KR_WDG_DialogMultiline(const wxString& p_sPage, unsigned p_nOrdering = 4294967295u)
      : KR_WDG_DialogText(p_sPage, p_nOrdering) {}
  KR_WDG_DialogBase* Clone() override { return new KR_WDG_DialogMultiline(GetName(), GetOrdering()); }
  bool AddToDialog(const KR_AttributeList* p_ptlAttributes, KR_DLG_ShapeProperties* p_pcDlg,
                   bool p_bOverview) override;
  using KR_WDG_DialogText::AddToDialog;
};
