// Reading the text of an unfolding file into the seven maps: keywords, braced values read
// verbatim to their matching brace, numbers that must be whole, and the line of a fault.
#include <wx/hashmap.h>
#include <wx/strconv.h>

#include <cctype>
#include <charconv>
#include <cstring>
#include <unordered_map>

#include "kr_core/kr_defines.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColUnfoldFile.h"

namespace {

// A reader over the text: keywords, braced values, numbers, with the line for messages.
class Reader {
 public:
  explicit Reader(const std::string& p_sText) : m_sText(p_sText) {}

  // The next keyword without its backslash into m_sKeyword; empty at the end of the text.
  bool NextKeyword() {
    SkipSpace();
    m_sKeyword.clear();
    if (m_nPos >= m_sText.size()) return true;
    if (m_sText[m_nPos] != '\\') return Fail(wxT("a keyword was expected"));
    ++m_nPos;
    while (m_nPos < m_sText.size() && isalpha(static_cast<unsigned char>(m_sText[m_nPos])))
      m_sKeyword += m_sText[m_nPos++];
    if (m_sKeyword.empty()) return Fail(wxT("a keyword was expected"));
    return true;
  }

  // The braced value of the current keyword, unescaped; an empty one only where allowed.
  bool Value(wxString& p_rsValue, bool p_bMayBeEmpty = true) {
    SkipSpace();
    if (m_nPos >= m_sText.size() || m_sText[m_nPos] != '{')
      return Fail(wxT("'\\") + Keyword() + wxT("' has no value in braces"));
    // Kept for a value that is never closed: the search then runs to the end of the text, and the
    // message should name the line where the value began.
    const size_t l_nLine = m_nLine;
    ++m_nPos;
    m_sValue.clear();
    int l_nDepth = 0;
    for (;;) {
      if (m_nPos >= m_sText.size()) {
        m_nLine = l_nLine;
        return Fail(wxT("the value of '\\") + Keyword() + wxT("' is not closed"));
      }
      const char l_ch = m_sText[m_nPos++];
      // A backslash is dropped only before another backslash or a brace; before anything else it
      // stays in the value. Escaped braces skip the depth count below.
      if (l_ch == '\\' && m_nPos < m_sText.size() &&
          (m_sText[m_nPos] == '\\' || m_sText[m_nPos] == '{' || m_sText[m_nPos] == '}')) {
        m_sValue += m_sText[m_nPos++];
        continue;
      }
      if (l_ch == '\n') ++m_nLine;
      if (l_ch == '{') ++l_nDepth;
      // A closing brace ends the value only at depth 0. In {a{b}c} the first one finds depth 1,
      // lowers it to 0 and is kept; the second finds 0 and stops, giving a{b}c.
      if (l_ch == '}' && l_nDepth-- == 0) break;
      m_sValue += l_ch;
    }
    // Nothing is validated here, so the text must already be UTF-8; for a file, Utf8Text sees to
    // that before parsing.
    p_rsValue = wxString::FromUTF8Unchecked(m_sValue.data(), m_sValue.size());
    if (!p_bMayBeEmpty && m_sValue.empty()) return Fail(wxT("'\\") + Keyword() + wxT("' has an empty value"));
    return true;
  }

  // The same for a text that repeats through the file (place names, colours, classes): each is
  // kept once, and every record that reads it shares it.
  bool Value(KR_CountedText& p_rsValue, bool p_bMayBeEmpty = true) {
    wxString l_sValue;
    const bool l_bRead = Value(l_sValue, p_bMayBeEmpty);
    // The first sight of a text creates an empty entry, which then takes over the string; later
    // sights find it filled and only share it. The lookup must come before the move, which gives
    // up l_sValue.
    KR_CountedText& l_rsShared = m_mShared[l_sValue];
    if (l_rsShared.IsEmpty()) l_rsShared = std::move(l_sValue);
    p_rsValue = l_rsShared;
    return l_bRead;
  }

  // Value leaves the unescaped bytes in m_sValue, and from_chars reads those regardless of the
  // locale. The number must fill the value: as an integer "12" passes, while "12.5" stops at the
  // point and fails, as do " 12", "+12" and a number out of range.
  template <typename NUMBER>
  bool Number(NUMBER& p_rValue) {
    wxString l_sIgnored;
    if (!Value(l_sIgnored)) return false;
    const char* l_pchEnd = m_sValue.data() + m_sValue.size();
    const auto l_cResult = std::from_chars(m_sValue.data(), l_pchEnd, p_rValue);
    if (m_sValue.empty() || l_cResult.ec != std::errc() || l_cResult.ptr != l_pchEnd)
      return Fail(wxT("the value of '\\") + Keyword() + wxT("' is not a number: '") + l_sIgnored + wxT("'"));
    return true;
  }

  // The result is always false, so a caller can report and leave in one statement. The line is the
  // one the reader has reached, which may lie after the record at fault when the next keyword was
  // already read.
  bool Fail(const wxString& p_sWhat) {
    m_sError = wxString::Format(wxT("line %zu: "), m_nLine) + p_sWhat;
    return false;
  }

  wxString Keyword() const { return wxString::FromAscii(m_sKeyword.c_str()); }
  bool Is(const char* p_pchKeyword) const { return m_sKeyword == p_pchKeyword; }

  std::string m_sKeyword;
  wxString m_sError;

 private:
  // Newlines are counted here and in Value; any other code that moves m_nPos past one must count
  // it too, or messages name the wrong line.
  void SkipSpace() {
    while (m_nPos < m_sText.size()) {
      const char l_ch = m_sText[m_nPos];
      if (l_ch == '\n') ++m_nLine;
      else if (l_ch != ' ' && l_ch != '\t' && l_ch != '\r') break;
      ++m_nPos;
    }
  }

  // Borrowed: the text must outlive the reader.
  const std::string& m_sText;
  size_t m_nPos = 0;
  size_t m_nLine = 1;
  std::string m_sValue;
  std::unordered_map<wxString, KR_CountedText, wxStringHash, wxStringEqual> m_mShared;
};

// After "\name" values: the block's name, not empty.
bool BlockName(Reader& p_rReader, const wxString& p_sKind, wxString& p_rsName) {
  if (!p_rReader.NextKeyword()) return false;
  // A repeated "\name" overwrites the earlier one. On success the reader stands on the first other
  // keyword, which the caller examines without reading on.
  while (p_rReader.Is("name")) {
    if (!p_rReader.Value(p_rsName, false) || !p_rReader.NextKeyword()) return false;
  }
  if (p_rsName.IsEmpty()) return p_rReader.Fail(wxT("a ") + p_sKind + wxT(" without '\\name'"));
  return true;
}

// Works one keyword ahead: the loops end on the first keyword they do not know and leave it
// current for ParseText. The place enters p_rMaps only when its block is complete.
bool ParsePlace(Reader& p_rReader, KR_CPN_UnfoldingMaps& p_rMaps) {
  wxString l_sName;
  if (!BlockName(p_rReader, wxT("place"), l_sName)) return false;
  KR_CPN_PlaceInstanceMap l_mColors;
  while (p_rReader.Is("color")) {
    wxString l_sColor;
    if (!p_rReader.Value(l_sColor, false) || !p_rReader.NextKeyword()) return false;
    KR_CPN_UnfoldedPlaceInfo l_cInfo;
    for (;; ) {
      bool l_bRead = true;
      if (p_rReader.Is("nodetype")) l_bRead = p_rReader.Value(l_cInfo.m_sNodeType, false);
      else if (p_rReader.Is("colorset")) l_bRead = p_rReader.Value(l_cInfo.m_sColorSet);
      else if (p_rReader.Is("isolated")) {
        long l_nIsolated = 0;
        l_bRead = p_rReader.Number(l_nIsolated);
        l_cInfo.m_bIsolated = l_nIsolated != 0;
      } else if (p_rReader.Is("init")) {
        // The type read so far decides, so "\nodetype" has to stand before "\init", as WritePlaces
        // puts it.
        if (l_cInfo.m_sNodeType == KR_DS_DISCRETE_PLACE) {
          int64_t l_nValue = 0;
          l_bRead = p_rReader.Number(l_nValue);
          l_cInfo.m_anNetMarkings.push_back(l_nValue);
        } else {
          double l_dValue = 0;
          l_bRead = p_rReader.Number(l_dValue);
          l_cInfo.m_adNetMarkings.push_back(l_dValue);
        }
      } else {
        break;
      }
      if (!l_bRead || !p_rReader.NextKeyword()) return false;
    }
    if (l_cInfo.m_sNodeType == KR_DS_DISCRETE_PLACE) l_cInfo.m_adNetMarkings.clear();
    else l_cInfo.m_anNetMarkings.clear();
    l_mColors[l_sColor] = std::move(l_cInfo);
  }
  // One colour decides the map for the whole place: the first in l_mColors, which need not be the
  // first in the file. The test for empty protects the access through begin().
  const bool l_bDiscrete = !l_mColors.empty() && l_mColors.begin()->second.m_sNodeType == KR_DS_DISCRETE_PLACE;
  (l_bDiscrete ? p_rMaps.m_mmDiscPlaces : p_rMaps.m_mmContPlaces)[l_sName] = std::move(l_mColors);
  return true;
}

bool ParseArc(Reader& p_rReader, std::vector<KR_CPN_UnfoldedArcInfo>& p_rvArcs) {
  KR_CPN_UnfoldedArcInfo l_cArc;
  bool l_bText = false;
  if (!p_rReader.NextKeyword()) return false;
  for (;;) {
    bool l_bRead = true;
    if (p_rReader.Is("coloredplacename")) l_bRead = p_rReader.Value(l_cArc.m_sColPlaceName, false);
    else if (p_rReader.Is("placecolor")) l_bRead = p_rReader.Value(l_cArc.m_sColor, false);
    else if (p_rReader.Is("arctypedc")) l_bRead = p_rReader.Value(l_cArc.m_sDiscContType);
    else if (p_rReader.Is("arctypespecial")) l_bRead = p_rReader.Value(l_cArc.m_sArcType);
    else if (p_rReader.Is("multiplicity")) {
      // Only the field that fits the arc type is filled; DerivedMultiplicityText chooses between
      // the two by the same test.
      if (l_cArc.m_sDiscContType == KR_DS_DISCRETE_PLACE) l_bRead = p_rReader.Number(l_cArc.m_nMultiplicity);
      else l_bRead = p_rReader.Number(l_cArc.m_dMultiplicity);
    } else if (p_rReader.Is("multiplicitytext")) {
      l_bRead = p_rReader.Value(l_cArc.m_sMultiplicity);
      // A flag is needed because "\multiplicitytext{}" is allowed: an empty text that was given
      // must not be replaced by the number.
      l_bText = true;
    } else {
      break;
    }
    if (!l_bRead || !p_rReader.NextKeyword()) return false;
  }
  if (l_cArc.m_sColPlaceName.IsEmpty() || l_cArc.m_sColor.IsEmpty())
    return p_rReader.Fail(wxT("an arc without '\\coloredplacename' or '\\placecolor'"));
  // Files without the text, and arcs whose number gives it, take it from the number.
  if (!l_bText) l_cArc.m_sMultiplicity = KR_DS_ColUnfoldFile::DerivedMultiplicityText(l_cArc);
  p_rvArcs.push_back(std::move(l_cArc));
  return true;
}

// Gives null for a class outside these five, which ParseTransition reports as a fault.
KR_CPN_UnfoldedTransitions* TransitionMap(KR_CPN_UnfoldingMaps& p_rMaps, const wxString& p_sNodeClass) {
  if (p_sNodeClass == KR_DS_STOCHASTIC_TRANS) return &p_rMaps.m_mmStochTransitions;
  if (p_sNodeClass == KR_DS_CONTINUOUS_TRANS) return &p_rMaps.m_mmContTransitions;
  if (p_sNodeClass == KR_DS_IMMEDIATE_TRANS) return &p_rMaps.m_mmImmTransitions;
  if (p_sNodeClass == KR_DS_DETERMINISTIC_TRANS) return &p_rMaps.m_mmDetTransitions;
  if (p_sNodeClass == KR_DS_SCHEDULED_TRANS) return &p_rMaps.m_mmSchedTransitions;
  return nullptr;
}

bool ParseTransition(Reader& p_rReader, KR_CPN_UnfoldingMaps& p_rMaps) {
  wxString l_sName;
  if (!BlockName(p_rReader, wxT("transition"), l_sName)) return false;
  KR_CPN_TransInstanceMap l_mBindings;
  while (p_rReader.Is("binding")) {
    wxString l_sKey;
    if (!p_rReader.Value(l_sKey, false) || !p_rReader.NextKeyword()) return false;
    KR_CPN_UnfoldedTransInfo l_cInfo;
    for (;;) {
      if (p_rReader.Is("inputarc") || p_rReader.Is("outputarc")) {
        // The target vector is chosen before the call, while the arc keyword is still current;
        // ParseArc moves on at once.
        if (!ParseArc(p_rReader, p_rReader.Is("inputarc") ? l_cInfo.m_vInputArcs : l_cInfo.m_vOutputArcs))
          return false;
        // ParseArc has already read the keyword after the arc, so reading another here would skip
        // it.
        continue;
      }
      bool l_bRead = true;
      if (p_rReader.Is("nodetype")) {
        l_bRead = p_rReader.Value(l_cInfo.m_sNodeType, false);
      } else if (p_rReader.Is("animationname")) {
        l_bRead = p_rReader.Value(l_cInfo.m_sAnimationName);
      } else if (p_rReader.Is("function")) {
        wxString l_sFunction;
        l_bRead = p_rReader.Value(l_sFunction);
        l_cInfo.m_vsRateFunctions.push_back(l_sFunction);
      } else {
        break;
      }
      if (!l_bRead || !p_rReader.NextKeyword()) return false;
    }
    l_mBindings[l_sKey] = std::move(l_cInfo);
  }
  // This also makes the access through begin() below valid.
  if (l_mBindings.empty()) return p_rReader.Fail(wxT("the transition '") + l_sName + wxT("' has no '\\binding'"));
  // Refers into l_mBindings and serves the lookup and the message, so the bindings may be moved
  // away only after both. This one binding decides the map for the whole transition.
  const wxString& l_sNodeClass = l_mBindings.begin()->second.m_sNodeType;
  KR_CPN_UnfoldedTransitions* l_pmMap = TransitionMap(p_rMaps, l_sNodeClass);
  if (!l_pmMap)
    return p_rReader.Fail(wxT("the transition '") + l_sName + wxT("' has the unknown node class '") + l_sNodeClass +
                          wxT("'"));
  (*l_pmMap)[l_sName] = std::move(l_mBindings);
  return true;
}

}  // namespace

wxString KR_DS_ColUnfoldFile::IntText(int64_t p_nValue) {
  // The longest value, -9223372036854775808, takes 20 characters. to_chars adds no terminating
  // zero, so the length is passed on explicitly.
  char l_ach[24];
  const auto l_cResult = std::to_chars(l_ach, l_ach + sizeof l_ach, p_nValue);
  return wxString::FromAscii(l_ach, l_cResult.ptr - l_ach);
}

wxString KR_DS_ColUnfoldFile::RealText(double p_dValue) {
  // "%.15g" where it reads back exactly, else more digits; independent of the locale.
  char l_ach[40];
  std::to_chars_result l_cResult{};
  // 17 significant digits are enough to recover any finite double, so the loop needs no further
  // fallback. 0.1 passes at 15 digits as "0.1"; the sum 0.1 + 0.2 reads back wrongly as "0.3" at
  // 15 and 16 and becomes "0.30000000000000004" at 17. A NaN equals nothing and runs through all
  // three rounds.
  for (int l_nDigits = 15; l_nDigits <= 17; ++l_nDigits) {
    l_cResult = std::to_chars(l_ach, l_ach + sizeof l_ach, p_dValue, std::chars_format::general, l_nDigits);
    double l_dBack = 0;
    std::from_chars(l_ach, l_cResult.ptr, l_dBack);
    if (l_dBack == p_dValue) break;
  }
  return wxString::FromAscii(l_ach, l_cResult.ptr - l_ach);
}

wxString KR_DS_ColUnfoldFile::DerivedMultiplicityText(const KR_CPN_UnfoldedArcInfo& p_rcArc) {
  return p_rcArc.m_sDiscContType == KR_DS_DISCRETE_PLACE ? IntText(p_rcArc.m_nMultiplicity)
                                                         : RealText(p_rcArc.m_dMultiplicity);
}

std::string KR_DS_ColUnfoldFile::Utf8Text(std::string p_sBytes) {
  auto l_fStarts = [&](const char* p_pchMark, size_t p_nLength) {
    return p_sBytes.size() >= p_nLength && std::memcmp(p_sBytes.data(), p_pchMark, p_nLength) == 0;
  };
  // This mark is only cut off, and the remaining bytes still go through the check below; the two
  // UTF-16 branches convert and return directly.
  if (l_fStarts("\xEF\xBB\xBF", 3)) p_sBytes.erase(0, 3);
  else if (l_fStarts("\xFF\xFE", 2))
    return wxString(p_sBytes.data() + 2, wxMBConvUTF16LE(), p_sBytes.size() - 2).utf8_string();
  else if (l_fStarts("\xFE\xFF", 2))
    return wxString(p_sBytes.data() + 2, wxMBConvUTF16BE(), p_sBytes.size() - 2).utf8_string();
  // FromUTF8 gives an empty string for invalid bytes, so an empty result from non-empty input
  // means the bytes are not UTF-8. Latin-1 has a character for every byte, so that reading cannot
  // fail.
  if (!p_sBytes.empty() && wxString::FromUTF8(p_sBytes.data(), p_sBytes.size()).IsEmpty())
    return wxString(p_sBytes.data(), wxConvISO8859_1, p_sBytes.size()).utf8_string();
  return p_sBytes;
}

bool KR_DS_ColUnfoldFile::ParseText(const std::string& p_sText, KR_CPN_UnfoldingMaps& p_rMaps,
                                    wxString* p_psError) {
  Reader l_cReader(p_sText);
  // A lambda gives the many failure exits one common place below where the message is handed over,
  // if the caller wants it.
  auto l_fParse = [&]() {
    if (!l_cReader.NextKeyword()) return false;
    if (l_cReader.Is("beginnet")) {
      wxString l_sNetName;
      if (!l_cReader.Value(l_sNetName) || !l_cReader.NextKeyword()) return false;
    }
    for (;;) {
      // An empty keyword means the end of the text, so a file cut off between two blocks is
      // refused rather than taken as a smaller net.
      if (l_cReader.m_sKeyword.empty()) return l_cReader.Fail(wxT("the file ends without '\\endnet'"));
      // Whatever follows "\endnet" is not looked at.
      if (l_cReader.Is("endnet")) return true;
      if (l_cReader.Is("place")) {
        if (!ParsePlace(l_cReader, p_rMaps)) return false;
      } else if (l_cReader.Is("transition")) {
        if (!ParseTransition(l_cReader, p_rMaps)) return false;
      } else {
        return l_cReader.Fail(wxT("unexpected '\\") + l_cReader.Keyword() + wxT("'"));
      }
    }
  };
  if (l_fParse()) return true;
  if (p_psError) *p_psError = l_cReader.m_sError;
  return false;
}

