// The property dialog's spin control of a whole-number attribute within a range. A group of
// several attributes in standard mode shows -1, which leaves the values alone; a value below
// the minimum is raised to it before it is written. The prototype is registered per net
// class, element class and attribute; the dialog works on clones of it.
#pragma once
#include "kr_gui/widgets/dialogs/KR_WDG_DialogSpinBase.h"

class KR_WDG_DialogUnsigned : public KR_WDG_DialogSpinBase {
 public:
  // The control is a signed one: a bound beyond its largest value is brought down to it.
  KR_WDG_DialogUnsigned(const wxString& p_sPage, unsigned p_nMinimum, unsigned p_nMaximum,
                        unsigned p_nOrdering = 4294967295u)
      : KR_WDG_DialogSpinBase(p_sPage, Bounded(p_nMinimum), Bounded(p_nMaximum), p_nOrdering) {}
  KR_WDG_DialogBase* Clone() override {
    return new KR_WDG_DialogUnsigned(GetName(), GetMinimum(), GetMaximum(), GetOrdering());
  }

  unsigned GetMinimum() const { return unsigned(m_nMinimum); }
  unsigned GetMaximum() const { return unsigned(m_nMaximum); }

 protected:
  void ShowMultiple(wxSpinCtrl* p_pcSpin) override;
  bool ReadMultiple(wxSpinCtrl* p_pcSpin, int* p_pnValue) override;
  int ReadSingle(wxSpinCtrl* p_pcSpin) override;

 private:
  static int Bounded(unsigned p_nValue) {
    return p_nValue > 2147483647u ? 2147483647 : int(p_nValue);
  }
};
