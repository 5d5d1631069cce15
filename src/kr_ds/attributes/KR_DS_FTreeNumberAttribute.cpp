#include "kr_ds/attributes/KR_DS_FTreeNumberAttribute.h"

#include <wx/msgdlg.h>

#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_Data.h"

namespace {

void Warn(const wxString& p_sText) {
  KR_MESSAGEBOX(p_sText, wxT("Warning"), wxOK | wxICON_ERROR);
}

// The sibling's stored number; false when the owner has none that reads as one.
bool SiblingValue(KR_Data* p_pcOwner, const wxChar* p_pchName, wxLongLong_t* p_pnValue) {
  KR_DS_Attribute* l_pcSibling = p_pcOwner ? p_pcOwner->GetAttribute(p_pchName) : nullptr;
  return l_pcSibling && l_pcSibling->GetValueString().ToLongLong(p_pnValue, 10);
}

}  // namespace

KR_DS_Attribute* KR_DS_FTreeNumberAttribute::Clone(bool p_bWithGraphics) {
  return CloneBase(new KR_DS_FTreeNumberAttribute(GetName(), m_nValue), p_bWithGraphics);
}

bool KR_DS_FTreeNumberAttribute::SetValueString(const wxString& p_sValue, bool p_bCheck) {
  wxLongLong_t l_nValue = 0;
  if (!p_sValue.ToLongLong(&l_nValue, 10)) return false;
  if (!p_bCheck) return SetValue(int64_t(l_nValue));
  if (l_nValue == 0) {
    Warn(wxT(" '0' make no sense ! "));
    return false;
  }
  // M <= N, each checked against the other's stored value; an owner without the sibling has
  // nothing to check against.
  wxLongLong_t l_nSibling = 0;
  const bool l_bBroken =
      (GetName() == wxT("M") && SiblingValue(GetParent(), wxT("N"), &l_nSibling) &&
       l_nSibling < l_nValue) ||
      (GetName() == wxT("N") && SiblingValue(GetParent(), wxT("M"), &l_nSibling) &&
       l_nSibling > l_nValue);
  if (l_bBroken) {
    Warn(wxT("false value: M < = N ! "));
    return false;
  }
  return SetValue(int64_t(l_nValue));
}
