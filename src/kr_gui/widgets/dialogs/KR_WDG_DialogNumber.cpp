#include "kr_gui/widgets/dialogs/KR_WDG_DialogNumber.h"

#include <wx/spinctrl.h>

#include <climits>

void KR_WDG_DialogNumber::ShowMultiple(wxSpinCtrl* p_pcSpin) {
  p_pcSpin->SetRange(m_nMinimum, m_nMaximum);
  p_pcSpin->SetValue(wxEmptyString);
}

bool KR_WDG_DialogNumber::ReadMultiple(wxSpinCtrl* p_pcSpin, int* p_pnValue) {
  // The toolkit reports some value for an empty field (reading it even fills the field in),
  // so the text is looked at first: empty means the user left the group alone.
  if (p_pcSpin->GetTextValue().Strip(wxString::both).empty()) return false;
  const int l_nValue = p_pcSpin->GetValue();
  if (l_nValue == INT_MIN) return false;
  *p_pnValue = l_nValue;
  return true;
}

int KR_WDG_DialogNumber::ReadSingle(wxSpinCtrl* p_pcSpin) { return p_pcSpin->GetValue(); }
