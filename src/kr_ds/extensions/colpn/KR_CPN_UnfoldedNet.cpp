#include "kr_ds/extensions/colpn/KR_CPN_UnfoldedNet.h"

#include <cstring>
#include <string>

#include "zelk/misc/Alphanum.h"

int alphanum_comparer::Compare(const wxString& p_sLeft, const wxString& p_sRight) {
  // The locale's multibyte form; UTF-8 for a text the locale cannot write.
  auto l_fBytes = [](const wxString& p_sText) {
    wxCharBuffer l_cBytes = p_sText.mb_str(*wxConvCurrent);
    if (!l_cBytes.data() || (!p_sText.empty() && !*l_cBytes.data())) l_cBytes = p_sText.utf8_str();
    return l_cBytes;
  };
  const wxCharBuffer l_cLeft = l_fBytes(p_sLeft);
  const wxCharBuffer l_cRight = l_fBytes(p_sRight);
  const char* l_pchLeft = l_cLeft.data();
  const char* l_pchRight = l_cRight.data();
  const int l_nNatural = zelkmc::misc::alphanum_comp(l_pchLeft, l_pchRight);
  if (l_nNatural != 0) return l_nNatural;
  // Equal in natural order: only leading zeros differ. Shorter first, then the bytes.
  const size_t l_nLeft = std::strlen(l_pchLeft), l_nRight = std::strlen(l_pchRight);
  if (l_nLeft != l_nRight) return l_nLeft < l_nRight ? -1 : 1;
  const int l_nBytes = std::memcmp(l_pchLeft, l_pchRight, l_nLeft);
  if (l_nBytes != 0) return l_nBytes;
  return p_sLeft.compare(p_sRight);
}

bool alphanum_comparer::operator()(const wxString& p_sLeft, const wxString& p_sRight) const {
  return Compare(p_sLeft, p_sRight) < 0;
}
