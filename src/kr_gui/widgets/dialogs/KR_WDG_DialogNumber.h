// The property dialog's spin control of a signed whole-number attribute within a range. A
// group of several attributes in standard mode shows an empty field; while it stays empty the
// values are left alone. The prototype is registered per net class, element class and
// attribute; the dialog works on clones of it.
#pragma once
#include "kr_gui/widgets/dialogs/KR_WDG_DialogSpinBase.h"

class KR_WDG_DialogNumber : public KR_WDG_DialogSpinBase {
 public:
  KR_WDG_DialogNumber(const wxString& p_sPage, int p_nMinimum, int p_nMaximum,
                      unsigned p_nOrdering = 4294967295u)
      : KR_WDG_DialogSpinBase(p_sPage, p_nMinimum, p_nMaximum, p_nOrdering) {}
  KR_WDG_DialogBase* Clone() override {
    return new KR_WDG_DialogNumber(GetName(), m_nMinimum, m_nMaximum, GetOrdering());
  }

  int GetMinimum() const { return m_nMinimum; }
  int GetMaximum() const { return m_nMaximum; }

 protected:
  void ShowMultiple(wxSpinCtrl* p_pcSpin) override;
  bool ReadMultiple(wxSpinCtrl* p_pcSpin, int* p_pnValue) override;
  int ReadSingle(wxSpinCtrl* p_pcSpin) override;
};
