// Seeded random definitions against obvious oracles: integer lists and ranges against a set of
// the listed values, and text ranges against producing every text of the bounds' length and
// keeping those between the bounds.
#include <set>

#include "../CpnFixtures.h"
#include "DialogAnswers.h"
#include "kr_core/MTRand.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/extensions/colpn/binding/KR_CPN_ColorProcessing.h"

namespace {

// Draws definitions from a seeded generator, computes the expected colours by brute force and
// compares them with what KR_CPN_ColorProcessing gives. The alphabet is in ascending code-point
// order, which lets AllTexts produce sorted lists and lets plain std::string comparison decide
// what lies between two bounds. Both tests reseed at the start of each round and trace the drawn
// text, so a failing round can be repeated from its seed. Adding, removing or reordering a draw
// changes the cases that the seeds stand for.
const std::string ALPHABET = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// Every text of that length over the alphabet, in code-point order.
std::vector<std::string> AllTexts(size_t p_nLength) {
  // Starting from the empty text gives one text for length 0. Each round multiplies the number by
  // 62, so length 3 gives 238328 texts.
  std::vector<std::string> l_vTexts{""};
  for (size_t l_n = 0; l_n < p_nLength; ++l_n) {
    std::vector<std::string> l_vLonger;
    for (const std::string& l_rsText : l_vTexts)
      for (char l_c : ALPHABET) l_vLonger.push_back(l_rsText + l_c);
    l_vTexts.swap(l_vLonger);
  }
  return l_vTexts;
}

bool AllDigits(const std::string& p_sText) {
  return p_sText.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

TEST(CpnDefinitionOracle, IntegerListsGiveTheSortedSetOfTheirValues) {
  for (unsigned l_nSeed = 1; l_nSeed <= 200; ++l_nSeed) {
    KR_MTRand().seed(l_nSeed);
    std::string l_sText;
    // The multiset keeps repeated values, so comparing its size with that of the set below tells
    // whether the parser must report duplicates.
    std::multiset<uint32_t> l_msListed;
    const int l_nItems = 1 + KR_RandomLong(5);
    for (int l_nItem = 0; l_nItem < l_nItems; ++l_nItem) {
      if (l_nItem) l_sText += KR_RandomLong(2) ? "," : " , ";
      const uint32_t l_nFirst = KR_RandomLong(40);
      if (KR_RandomLong(2)) {
        const uint32_t l_nSecond = KR_RandomLong(40);
        l_sText += std::to_string(l_nFirst) + "-" + std::to_string(l_nSecond);
        // The second bound may be the smaller one; 7-3 lists 3 to 7, as the parser is expected to
        // do.
        for (uint32_t l_n = std::min(l_nFirst, l_nSecond); l_n <= std::max(l_nFirst, l_nSecond);
             ++l_n)
          l_msListed.insert(l_n);
      } else {
        l_sText += std::to_string(l_nFirst);
        l_msListed.insert(l_nFirst);
      }
    }
    SCOPED_TRACE(l_sText);
    const std::set<uint32_t> l_sValues(l_msListed.begin(), l_msListed.end());
    const std::vector<uint32_t> l_vExpected(l_sValues.begin(), l_sValues.end());
    // A text without a comma is one value or one range and so has no gaps. Otherwise the span must
    // equal the count: 1,3 spans 3 numbers but holds 2, so it is not successive. At least one item
    // is drawn, so the list is not empty.
    bool l_bSuccessive = l_sText.find(',') == std::string::npos || l_vExpected.size() <= 1;
    if (!l_bSuccessive)
      l_bSuccessive = l_vExpected.back() - l_vExpected.front() + 1 == l_vExpected.size();

    KR_CPN_ColorProcessing l_cParser;
    cpn_test::Declarations l_cDecl;
    l_cParser.SetColorSetClass(&l_cDecl.Registry());
    KR_CPN_ErrorSink::Recorder l_cRecorder;
    std::vector<uint32_t> l_vValues;
    // Starting from the opposite of the expected value makes the check fail if the parser leaves
    // the flag untouched.
    bool l_bFlag = !l_bSuccessive;
    ASSERT_TRUE(l_cParser.ProcessingInt(wxT("S"), wxString::FromUTF8(l_sText), l_vValues, l_bFlag));
    EXPECT_EQ(l_vValues, l_vExpected);
    EXPECT_EQ(l_bFlag, l_bSuccessive);
    // One report is expected however many values are repeated.
    EXPECT_EQ(l_cRecorder.Take().size(), l_msListed.size() == l_sValues.size() ? 0u : 1u);
  }
  // These tests have no fixture to empty the dialog record, so the duplicate warnings are removed
  // here.
  korvel_test::TakeShownDialogs();
}

TEST(CpnDefinitionOracle, TextRangesHoldExactlyTheTextsBetweenTheirBounds) {
  // Words hold letters, digits and "_"; the generator itself also meets characters below "0"
  // and above "z", which no text of the alphabet holds.
  const std::string l_sWordChars = ALPHABET + "_";
  const std::string l_sOthers = "!-~{";
  std::vector<std::vector<std::string>> l_vAll;
  // Length 0 is included so that the index into l_vAll equals the text length.
  for (size_t l_nLength = 0; l_nLength <= 3; ++l_nLength) l_vAll.push_back(AllTexts(l_nLength));
  for (unsigned l_nSeed = 1; l_nSeed <= 400; ++l_nSeed) {
    KR_MTRand().seed(l_nSeed);
    const size_t l_nLength = l_nSeed % 25 == 0 ? 3 : 1 + KR_RandomLong(2);
    // Odd seeds draw words; even ones put a character outside the words in one of three places.
    const auto l_fPick = [&] {
      if (l_nSeed % 2 == 0 && KR_RandomLong(3) == 0)
        return l_sOthers[KR_RandomLong(l_sOthers.size())];
      return l_sWordChars[KR_RandomLong(l_sWordChars.size())];
    };
    std::string l_sFirst, l_sSecond;
    // Two in three pairs share all but their last character, so that small ranges are common.
    const bool l_bNear = KR_RandomLong(3) != 0;
    for (size_t l_n = 0; l_n < l_nLength; ++l_n) {
      const char l_cChar = l_fPick();
      l_sFirst += l_cChar;
      // The last character is drawn anew for both bounds, and the bounds keep equal length, which
      // text ranges require.
      l_sSecond += l_bNear && l_n + 1 < l_nLength ? l_cChar : l_fPick();
    }
    SCOPED_TRACE(l_sFirst + "-" + l_sSecond);
    const bool l_bWords = l_sFirst.find_first_not_of(l_sWordChars) == std::string::npos &&
                          l_sSecond.find_first_not_of(l_sWordChars) == std::string::npos;
    std::vector<std::string> l_vExpected;
    // Two digit texts form a numeric range, so leading zeros are lost: 07-10 gives 7, 8, 9 and 10.
    if (l_bWords && AllDigits(l_sFirst) && AllDigits(l_sSecond)) {
      const int l_nLow = std::min(std::stoi(l_sFirst), std::stoi(l_sSecond));
      const int l_nHigh = std::max(std::stoi(l_sFirst), std::stoi(l_sSecond));
      for (int l_n = l_nLow; l_n <= l_nHigh; ++l_n) l_vExpected.push_back(std::to_string(l_n));
    } else {
      // A bound may itself be missing from the expected colours. With "_" in it, a_-a7 gives a7 to
      // aZ, because "_" sorts after Z and is not in the alphabet.
      const std::string l_sLow = std::min(l_sFirst, l_sSecond);
      const std::string l_sHigh = std::max(l_sFirst, l_sSecond);
      for (const std::string& l_rsText : l_vAll[l_nLength])
        if (l_sLow <= l_rsText && l_rsText <= l_sHigh) l_vExpected.push_back(l_rsText);
    }

    KR_CPN_ColorProcessing l_cParser;
    std::vector<wxString> l_vColors;
    const wxString l_sFirstText = wxString::FromUTF8(l_sFirst);
    const wxString l_sSecondText = wxString::FromUTF8(l_sSecond);
    // Bounds made of word characters go through the full definition parser; the others are handed
    // straight to the generator as two separate texts.
    ASSERT_TRUE(l_bWords
                    ? l_cParser.ProcessingString(wxT("S"), l_sFirstText + wxT("-") + l_sSecondText,
                                                 l_vColors)
                    : l_cParser.GenerateString(wxT("S"), l_sFirstText, l_sSecondText, l_vColors));
    std::vector<std::string> l_vGot;
    for (const wxString& l_rsColor : l_vColors) l_vGot.push_back(l_rsColor.utf8_string());
    EXPECT_EQ(l_vGot, l_vExpected);
  }
}
