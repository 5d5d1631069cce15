#include "kr_ds/extensions/colpn/unfolding/KR_CPN_UnfoldedNet.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "zelk/misc/Alphanum.h"
#include "kr_core/kr_defines.h"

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

// Whether a character is outside the walk: 128 or above, or NUL.
template <class Char>
bool OffAscii(Char p_ch) {
  return p_ch == 0 || static_cast<unsigned long>(static_cast<typename std::make_unsigned<Char>::type>(p_ch)) >= 0x80;
}

// The order of two texts walked character by character while both are ASCII, as the bytes
// would give it, from p_nStart on in both: the characters before it must be equal ASCII
// characters ending outside a digit run. False, with nothing decided, on a character of 128 or
// above or on a NUL inside a text: those take the byte path. The same walk serves the toolkit's
// texts and the library's UTF-8 ones.
template <class Char>
bool CompareAscii(std::basic_string_view<Char> p_sLeft, std::basic_string_view<Char> p_sRight, size_t p_nStart,
                  int& p_rnOrder) {
  const Char* l_pchLeft = p_sLeft.data() + p_nStart;
  const Char* l_pchRight = p_sRight.data() + p_nStart;
  const Char* const l_pchLeftEnd = p_sLeft.data() + p_sLeft.size();
  const Char* const l_pchRightEnd = p_sRight.data() + p_sRight.size();
  auto l_fDigit = [](Char p_ch) { return p_ch >= Char('0') && p_ch <= Char('9'); };
  while (l_pchLeft != l_pchLeftEnd && l_pchRight != l_pchRightEnd) {
    const Char l_chLeft = *l_pchLeft, l_chRight = *l_pchRight;
    if (OffAscii(l_chLeft) || OffAscii(l_chRight)) return false;
    const bool l_bLeftDigit = l_fDigit(l_chLeft), l_bRightDigit = l_fDigit(l_chRight);
    if (l_bLeftDigit && l_bRightDigit) {
      while (l_pchLeft != l_pchLeftEnd && *l_pchLeft == Char('0')) ++l_pchLeft;
      while (l_pchRight != l_pchRightEnd && *l_pchRight == Char('0')) ++l_pchRight;
      const Char* const l_pchLeftValue = l_pchLeft;
      const Char* const l_pchRightValue = l_pchRight;
      while (l_pchLeft != l_pchLeftEnd && l_fDigit(*l_pchLeft)) ++l_pchLeft;
      while (l_pchRight != l_pchRightEnd && l_fDigit(*l_pchRight)) ++l_pchRight;
      const ptrdiff_t l_nLeftDigits = l_pchLeft - l_pchLeftValue, l_nRightDigits = l_pchRight - l_pchRightValue;
      if (l_nLeftDigits != l_nRightDigits) {
        p_rnOrder = l_nLeftDigits < l_nRightDigits ? -1 : 1;
        return true;
      }
      for (ptrdiff_t l_n = 0; l_n < l_nLeftDigits; ++l_n)
        if (l_pchLeftValue[l_n] != l_pchRightValue[l_n]) {
          p_rnOrder = l_pchLeftValue[l_n] < l_pchRightValue[l_n] ? -1 : 1;
          return true;
        }
      continue;
    }
    if (l_bLeftDigit) {
      p_rnOrder = -1;
      return true;
    }
    if (l_bRightDigit) {
      p_rnOrder = 1;
      return true;
    }
    if (l_chLeft != l_chRight) {
      p_rnOrder = int(l_chLeft) - int(l_chRight);
      return true;
    }
    ++l_pchLeft;
    ++l_pchRight;
  }
  if (l_pchRight != l_pchRightEnd || l_pchLeft != l_pchLeftEnd) {
    // One text is a prefix of the other in natural order; the rest must be ASCII to decide
    // as the bytes would.
    for (const Char* l_pch = l_pchLeft; l_pch != l_pchLeftEnd; ++l_pch)
      if (OffAscii(*l_pch)) return false;
    for (const Char* l_pch = l_pchRight; l_pch != l_pchRightEnd; ++l_pch)
      if (OffAscii(*l_pch)) return false;
    p_rnOrder = l_pchRight != l_pchRightEnd ? -1 : 1;
    return true;
  }
  // Equal in natural order, so only leading zeros differ: the shorter text first, then the
  // first differing character.
  if (p_sLeft.size() != p_sRight.size()) {
    p_rnOrder = p_sLeft.size() < p_sRight.size() ? -1 : 1;
    return true;
  }
  const int l_nOrder = p_sLeft.compare(p_sRight);
  p_rnOrder = l_nOrder < 0 ? -1 : l_nOrder > 0 ? 1 : 0;
  return true;
}

// Where the walk of two texts may start: the end of their common beginning of ASCII
// characters, moved back to the start of a digit run it cuts, so that the run is compared
// whole. Sets p_rbEqual when the texts are the same.
template <class Char>
size_t CommonStart(std::basic_string_view<Char> p_sLeft, std::basic_string_view<Char> p_sRight, bool& p_rbEqual) {
  const Char* const l_pchLeft = p_sLeft.data();
  const Char* const l_pchRight = p_sRight.data();
  const size_t l_nLength = std::min(p_sLeft.size(), p_sRight.size());
  size_t l_n = 0;
  // Equal characters from 1 to 127.
  while (l_n < l_nLength && l_pchLeft[l_n] == l_pchRight[l_n] && !OffAscii(l_pchLeft[l_n])) ++l_n;
  p_rbEqual = l_n == l_nLength && p_sLeft.size() == p_sRight.size();
  while (l_n > 0 && l_pchLeft[l_n - 1] >= Char('0') && l_pchLeft[l_n - 1] <= Char('9')) --l_n;
  return l_n;
}

std::wstring_view Characters(const wxString& p_sText) { return std::wstring_view(p_sText.wc_str(), p_sText.length()); }

// The order by the bytes of the two texts, for texts beyond ASCII; kept apart from the walk,
// which it would slow with its buffers.
[[gnu::noinline]] int CompareByBytes(const wxString& p_sLeft, const wxString& p_sRight) {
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

int CompareFrom(const wxString& p_sLeft, const wxString& p_sRight, size_t p_nStart) {
  // Instance keys are colours and bindings, nearly always short ASCII texts.
  int l_nOrder = 0;
  if (CompareAscii(Characters(p_sLeft), Characters(p_sRight), p_nStart, l_nOrder)) return l_nOrder;
  return CompareByBytes(p_sLeft, p_sRight);
}

}  // namespace

int alphanum_comparer::Compare(const wxString& p_sLeft, const wxString& p_sRight) {
  // Keys of one map mostly share their beginning (a binding's first values): the walk starts
  // behind it.
  bool l_bEqual = false;
  const size_t l_nStart = CommonStart(Characters(p_sLeft), Characters(p_sRight), l_bEqual);
  if (l_bEqual) return 0;
  return CompareFrom(p_sLeft, p_sRight, l_nStart);
}

int alphanum_comparer::CompareUtf8(std::string_view p_sLeft, std::string_view p_sRight) {
  bool l_bEqual = false;
  const size_t l_nStart = CommonStart(p_sLeft, p_sRight, l_bEqual);
  if (l_bEqual) return 0;
  int l_nOrder = 0;
  if (CompareAscii(p_sLeft, p_sRight, l_nStart, l_nOrder)) return l_nOrder;
  return Compare(wxString::FromUTF8(p_sLeft.data(), p_sLeft.size()), wxString::FromUTF8(p_sRight.data(), p_sRight.size()));
}

int alphanum_comparer::CompareWhole(const wxString& p_sLeft, const wxString& p_sRight) {
  return CompareFrom(p_sLeft, p_sRight, 0);
}

bool alphanum_comparer::operator()(const wxString& p_sLeft, const wxString& p_sRight) const {
  return Compare(p_sLeft, p_sRight) < 0;
}

const wxString& KR_CPN_ContinuousArc::Weight() const {
  static const wxString s_sOne(wxT("1"));
  return m_sArcType == KR_DS_RESET_EDGE ? s_sOne : m_sMultiplicity.Get();
}
