// The property dialog's name field of a look-up table, which will refuse the name of another
// look-up table of the net. The prototype is registered per net class, element class and
// attribute; the dialog works on clones of it.
#pragma once
#include "kr_gui/widgets/dialogs/KR_WDG_DialogBase.h"

class KR_WDG_StLookupTableName : public KR_WDG_DialogBase {
 public:
  explicit KR_WDG_StLookupTableName(const wxString& p_sPage, unsigned p_nOrdering = 4294967295u)
      : KR_WDG_DialogBase(p_sPage, p_nOrdering) {}
  KR_WDG_DialogBase* Clone() override {
    return new KR_WDG_StLookupTableName(GetName(), GetOrdering());
  }
};
