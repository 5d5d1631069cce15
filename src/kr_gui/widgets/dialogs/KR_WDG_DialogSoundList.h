// The property dialog's page of a music transition's sound sets. The prototype is registered per
// net class, element class and attribute; the dialog works on clones of it. Choosing and
// listening to sounds come with the sound page.
#pragma once
#include "kr_gui/widgets/dialogs/KR_WDG_DialogBase.h"

class KR_WDG_DialogSoundList : public KR_WDG_DialogBase {
 public:
  explicit KR_WDG_DialogSoundList(const wxString& p_sPage, unsigned p_nOrdering = 4294967295u)
      : KR_WDG_DialogBase(p_sPage, p_nOrdering) {}
  KR_WDG_DialogBase* Clone() override { return new KR_WDG_DialogSoundList(GetName(), GetOrdering()); }
};
