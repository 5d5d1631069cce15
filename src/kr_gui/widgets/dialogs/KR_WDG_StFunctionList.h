// The property dialog's editor of a transition's function sets: the rate functions of
// stochastic transitions, the weights of immediate ones. The prototype is registered per net
// class, element class and attribute; the dialog works on clones of it.
#pragma once
#include "kr_gui/widgets/dialogs/KR_WDG_DialogBase.h"

class KR_WDG_StFunctionList : public KR_WDG_DialogBase {
 public:
  explicit KR_WDG_StFunctionList(const wxString& p_sPage, unsigned p_nOrdering = 4294967295u)
      : KR_WDG_DialogBase(p_sPage, p_nOrdering) {}
  KR_WDG_DialogBase* Clone() override { return new KR_WDG_StFunctionList(GetName(), GetOrdering()); }
};
