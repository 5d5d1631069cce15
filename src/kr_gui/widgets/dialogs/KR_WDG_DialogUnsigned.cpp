/*
 * Marks a group of several values with -1 and lifts entries below the minimum when they are read.
 */
#include "kr_gui/widgets/dialogs/KR_WDG_DialogUnsigned.h"

#include <wx/spinctrl.h>

void KR_WDG_DialogUnsigned::ShowMultiple(wxSpinCtrl* p_pcSpin) {
  p_pcSpin->SetRange(-1, m_nMaximum);
  p_pcSpin->SetValue(wxT("-1"));
}

bool KR_WDG_DialogUnsigned::ReadMultiple(wxSpinCtrl* p_pcSpin, int* p_pnValue) {
  int l_nValue = p_pcSpin->GetValue();
  if (l_nValue < 0) return false;
  // With a minimum of 5, an entry of 3 becomes 5 in the control too, while -1 has already returned
  // above.
  if (l_nValue < m_nMinimum) {
    p_pcSpin->SetValue(m_nMinimum);
    l_nValue = m_nMinimum;
  }
  *p_pnValue = l_nValue;
  return true;
}

int KR_WDG_DialogUnsigned::ReadSingle(wxSpinCtrl* p_pcSpin) {
  if (p_pcSpin->GetValue() < m_nMinimum) p_pcSpin->SetValue(m_nMinimum);
  return p_pcSpin->GetValue();
}
