#include "kr_ds/extensions/colpn/KR_CPN_UnfoldedNet.h"

#include <cstring>
#include <string>

#include "zelk/misc/Alphanum.h"

namespace {

// A text of ASCII characters only has the same bytes in every locale's multibyte form and in
// UTF-8: it is copied into the buffer without a conversion. False when the text holds another
// character or does not fit.
template <size_t N>
bool AsciiBytes(const wxString& p_sText, char (&p_achBytes)[N]) {
  const size_t l_nLength = p_sText.length();
  if (l_nLength >= N) return false;
  const wchar_t* l_pchText = p_sText.wc_str();
  for (size_t l_n = 0; l_n < l_nLength; ++l_n) {
    if (static_cast<unsigned long>(l_pchText[l_n]) >= 0x80) return false;
    p_achBytes[l_n] = static_cast<char>(l_pchText[l_n]);
  }
  p_achBytes[l_nLength] = '\0';
  return true;
}

// Natural order first; equal in it, only leading zeros differ: shorter first, then the bytes,
// then the texts themselves.
int CompareBytes(const char* p_pchLeft, const char* p_pchRight, const wxString& p_sLeft, const wxString& p_sRight) {
  const int l_nNatural = zelkmc::misc::alphanum_comp(p_pchLeft, p_pchRight);
  if (l_nNatural != 0) return l_nNatural;
  const size_t l_nLeft = std::strlen(p_pchLeft), l_nRight = std::strlen(p_pchRight);
  if (l_nLeft != l_nRight) return l_nLeft < l_nRight ? -1 : 1;
  const int l_nBytes = std::memcmp(p_pchLeft, p_pchRight, l_nLeft);
  if (l_nBytes != 0) return l_nBytes;
  return p_sLeft.compare(p_sRight);
}

}  // namespace

int alphanum_comparer::Compare(const wxString& p_sLeft, const wxString& p_sRight) {
  // Instance keys are colours and bindings, nearly always short ASCII texts.
  char l_achLeft[128], l_achRight[128];
  if (AsciiBytes(p_sLeft, l_achLeft) && AsciiBytes(p_sRight, l_achRight))
    return CompareBytes(l_achLeft, l_achRight, p_sLeft, p_sRight);
  // The locale's multibyte form; UTF-8 for a text the locale cannot write.
  auto l_fBytes = [](const wxString& p_sText) {
    wxCharBuffer l_cBytes = p_sText.mb_str(*wxConvCurrent);
    if (!l_cBytes.data() || (!p_sText.empty() && !*l_cBytes.data())) l_cBytes = p_sText.utf8_str();
    return l_cBytes;
  };
  const wxCharBuffer l_cLeft = l_fBytes(p_sLeft);
  const wxCharBuffer l_cRight = l_fBytes(p_sRight);
  return CompareBytes(l_cLeft.data(), l_cRight.data(), p_sLeft, p_sRight);
}

bool alphanum_comparer::operator()(const wxString& p_sLeft, const wxString& p_sRight) const {
  return Compare(p_sLeft, p_sRight) < 0;
}
