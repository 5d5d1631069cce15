// The property dialog's spin control of a whole-number attribute within a range. The prototype
// is registered per net class, element class and attribute; the dialog works on clones of it.
#pragma once
#include "kr_gui/widgets/dialogs/KR_WDG_DialogBase.h"

class KR_WDG_DialogUnsigned : public KR_WDG_DialogBase {
 public:
  // The control is a signed one: a bound beyond its largest value is brought down to it.
  KR_WDG_DialogUnsigned(const wxString& p_sPage, unsigned p_nMinimum, unsigned p_nMaximum,
                        unsigned p_nOrdering = 4294967295u)
      : KR_WDG_DialogBase(p_sPage, p_nOrdering),
        m_nMinimum(Bounded(p_nMinimum)),
        m_nMaximum(Bounded(p_nMaximum)) {}
  KR_WDG_DialogBase* Clone() override {
    return new KR_WDG_DialogUnsigned(GetName(), m_nMinimum, m_nMaximum, GetOrdering());
  }

  unsigned GetMinimum() const { return m_nMinimum; }
  unsigned GetMaximum() const { return m_nMaximum; }

 private:
  static unsigned Bounded(unsigned p_nValue) { return p_nValue > 2147483647u ? 2147483647u : p_nValue; }

  unsigned m_nMinimum;
  unsigned m_nMaximum;
};
