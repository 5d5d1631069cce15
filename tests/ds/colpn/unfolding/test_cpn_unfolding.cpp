// The unfolding holder: the natural order of instance keys, the grouping of counts, the
// unfolding of coloured places per colour and marking set, the numbering of unfolded
// instances from hand-filled maps, and the current markings and rate functions by position.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "../../ColCheckNets.h"
#include "LogCapture.h"
#include "../CpnFixtures.h"
#include "kr_core/kr_defines.h"
#include "kr_core/KR_UserServices.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_BoolAttribute.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"
#include "kr_ds/netclasses/KR_DS_ColCPN.h"
#include "kr_ds/netclasses/KR_DS_ColHPN.h"
#include "kr_ds/netclasses/KR_DS_ColPT.h"
#include "zelk/misc/Alphanum.h"

namespace {

using ds_test::ColNet;

// Reduces a comparison result to -1, 0 or 1, since a comparer may return a difference of any size.
// For -7 it computes 0 - 1 = -1.
int Sign(int p_n) { return (p_n > 0) - (p_n < 0); }

// Runs each pair through the wide comparison, the UTF-8 comparison and the library's own function.
// The two expectation columns differ only where the library reports equality with 0, because the
// holder's comparer goes on to break that tie.
TEST(CpnUnfoldingOrder, NaturalOrderAgreesWithTheLibraryAndOrdersItsTies) {
  const struct {
    const char* m_pchLeft;
    const char* m_pchRight;
    int m_nOrder;     // of alphanum_comparer
    int m_nLibrary;   // of the library's natural order
  } l_aCases[] = {
      {"p2", "p10", -1, -1},    // digit runs by value
      {"x10", "x2", 1, 1},
      {"B", "a", -1, -1},       // case-sensitive, upper case first
      {"ab", "abc", -1, -1},    // a prefix first
      {"a1", "a1b", -1, -1},
      {"1", "a", -1, -1},       // a digit before any other byte
      {"0", "!", -1, -1},
      {"a", "\xc3\xa9", 1, 1},  // bytes of 128 and above before ASCII
      {"a99999999999999999999", "a100000000000000000000", -1, -1},  // runs beyond 64 bits
      {"a1", "a01", -1, 0},     // the tie: one key for the library, two keys here
      {"a01b2", "a1b02", -1, 0},  // equal lengths: the bytes decide
      {"a1b002", "a01b2", 1, 0},
      {"a01", "a01", 0, 0},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(std::string(l_rCase.m_pchLeft) + " : " + l_rCase.m_pchRight);
    const wxString l_sLeft = wxString::FromUTF8(l_rCase.m_pchLeft), l_sRight = wxString::FromUTF8(l_rCase.m_pchRight);
    EXPECT_EQ(Sign(alphanum_comparer::Compare(l_sLeft, l_sRight)), l_rCase.m_nOrder);
    // Swapping the operands has to flip the sign. Without this property the ordered maps keyed by
    // this comparer would have no consistent order.
    EXPECT_EQ(Sign(alphanum_comparer::Compare(l_sRight, l_sLeft)), -l_rCase.m_nOrder);
    // The library's texts ordered in place as their toolkit forms are.
    EXPECT_EQ(Sign(alphanum_comparer::CompareUtf8(l_rCase.m_pchLeft, l_rCase.m_pchRight)), l_rCase.m_nOrder);
    // For "a1" and "a01" the library gives 0, as both runs have the value 1, while the comparer
    // above gives -1 because the first text is shorter.
    EXPECT_EQ(Sign(zelkmc::misc::alphanum_comp(l_rCase.m_pchLeft, l_rCase.m_pchRight)), l_rCase.m_nLibrary);
  }
  // Two colours that differ only in leading zeros stay two instances.
  KR_CPN_PlaceInstanceMap l_mInstances;
  // The assignment only serves to create the entry. With the library's order as the map's order,
  // "a1", "a01" and "a001" would fall together into one entry and three keys would remain instead
  // of five.
  for (const char* l_pchKey : {"a1", "a01", "a001", "a2", "a10"}) l_mInstances[l_pchKey].m_bFixed = true;
  std::vector<wxString> l_vKeys;
  for (const auto& l_rEntry : l_mInstances) l_vKeys.push_back(l_rEntry.first);
  EXPECT_EQ(cpn_test::Joined(l_vKeys), "a1,a01,a001,a2,a10");
}

// Random keys of digits (leading zeros too), letters, separators and now and then a character
// beyond ASCII, against the order written out on their UTF-8 bytes: the library's natural
// order, then the shorter, then the bytes.
TEST(CpnUnfoldingOrder, AnyTwoKeysOrderAsTheirBytesDo) {
  // The fixed seed makes each run produce the same keys, so a failing pair can be found again.
  std::mt19937 l_cRandom(133);
  // Pieces that follow each other join into longer digit runs, so "1", "00" and "2" give the
  // single run "1002". The last piece has twenty digits, more than a signed 64-bit number can
  // hold, and grows further when digits stand next to it.
  const std::vector<std::string> l_vPieces = {"0", "00", "1", "2", "9", "10", "007", "a", "b", "B", "x=",
                                              ",", "_", "(", "\xc3\xa9", "z", "12345678901234567890"};
  auto l_fKey = [&] {
    std::string l_sKey;
    // Between 0 and 5 pieces, so empty keys are drawn as well.
    const int l_nPieces = int(l_cRandom() % 6);
    for (int l_n = 0; l_n < l_nPieces; ++l_n) l_sKey += l_vPieces[l_cRandom() % l_vPieces.size()];
    return l_sKey;
  };
  // The expected order in three stages, each used only when the one before finds no difference.
  // For "a1" and "a01" the natural order gives 0, then the sizes 2 and 3 decide for -1.
  auto l_fBytes = [](const std::string& p_sLeft, const std::string& p_sRight) {
    const int l_nNatural = Sign(zelkmc::misc::alphanum_comp(p_sLeft, p_sRight));
    if (l_nNatural != 0) return l_nNatural;
    if (p_sLeft.size() != p_sRight.size()) return p_sLeft.size() < p_sRight.size() ? -1 : 1;
    // Reached only with equal lengths, as for "a01b2" and "a1b02", where "0" against "1" at the
    // second byte gives -1.
    return Sign(p_sLeft.compare(p_sRight));
  };
  for (int l_nCase = 0; l_nCase < 20000; ++l_nCase) {
    // Each seventh case compares a key with itself, so equality is certain to be tested and does
    // not depend on two random keys matching.
    const std::string l_sLeft = l_fKey(), l_sRight = l_nCase % 7 == 0 ? l_sLeft : l_fKey();
    SCOPED_TRACE(l_sLeft + " : " + l_sRight);
    // A fatal assertion ends the test at the first wrong pair, so one fault in the order does not
    // print thousands of failures.
    ASSERT_EQ(Sign(alphanum_comparer::Compare(wxString::FromUTF8(l_sLeft), wxString::FromUTF8(l_sRight))),
              l_fBytes(l_sLeft, l_sRight));
    ASSERT_EQ(Sign(alphanum_comparer::CompareUtf8(l_sLeft, l_sRight)), l_fBytes(l_sLeft, l_sRight));
  }
}

// The natural order written out on UTF-8 bytes, for the test alone: runs of digits by value
// and before any other byte, other bytes as signed bytes, a prefix first; equal so, the shorter
// text, then the bytes.
int ReferenceOrder(const std::string& p_sLeft, const std::string& p_sRight) {
  // Tests the ASCII range directly, which keeps the result independent of the locale and is
  // defined for negative char values too.
  auto l_fDigit = [](char p_ch) { return p_ch >= '0' && p_ch <= '9'; };
  size_t l_nLeft = 0, l_nRight = 0;
  while (l_nLeft < p_sLeft.size() && l_nRight < p_sRight.size()) {
    const bool l_bLeftDigit = l_fDigit(p_sLeft[l_nLeft]), l_bRightDigit = l_fDigit(p_sRight[l_nRight]);
    if (l_bLeftDigit && l_bRightDigit) {
      // Moves the index past a whole digit run and returns its digits without the leading zeros.
      // "007" gives "7", and a run of zeros alone gives an empty text, so "0" and "00" are equal
      // at this stage and both come before "1".
      auto l_fRun = [&](const std::string& p_sText, size_t& p_rnAt) {
        while (p_rnAt < p_sText.size() && p_sText[p_rnAt] == '0') ++p_rnAt;
        const size_t l_nStart = p_rnAt;
        while (p_rnAt < p_sText.size() && l_fDigit(p_sText[p_rnAt])) ++p_rnAt;
        return p_sText.substr(l_nStart, p_rnAt - l_nStart);
      };
      const std::string l_sLeftRun = l_fRun(p_sLeft, l_nLeft), l_sRightRun = l_fRun(p_sRight, l_nRight);
      // Without leading zeros, more digits mean a larger number. Comparing lengths avoids
      // converting to an integer, so runs of any length are handled: "19" against "2" has sizes 2
      // and 1 and gives 1.
      if (l_sLeftRun.size() != l_sRightRun.size()) return l_sLeftRun.size() < l_sRightRun.size() ? -1 : 1;
      // With equal lengths the order of the texts is also the order of the numbers, as in "12"
      // before "13".
      if (l_sLeftRun != l_sRightRun) return l_sLeftRun < l_sRightRun ? -1 : 1;
      // Both indexes already stand behind their runs, possibly at the end of the text. The loop
      // condition has to be checked again before another byte is read.
      continue;
    }
    // Needed because some bytes lie below the digits in ASCII: "!" has a smaller code than "0",
    // yet "0" comes first here.
    if (l_bLeftDigit != l_bRightDigit) return l_bLeftDigit ? -1 : 1;
    // Whether plain char is signed depends on the platform. The cast fixes it, so the bytes of a
    // character beyond ASCII are negative and sort before the ASCII ones, as "c_é" does before
    // "c_a".
    const signed char l_chLeft = static_cast<signed char>(p_sLeft[l_nLeft]);
    const signed char l_chRight = static_cast<signed char>(p_sRight[l_nRight]);
    if (l_chLeft != l_chRight) return l_chLeft < l_chRight ? -1 : 1;
    ++l_nLeft;
    ++l_nRight;
  }
  // The loop ended because at least one text is used up, with no difference so far. A text with
  // bytes left has the other as its beginning, up to leading zeros, and comes second.
  if (l_nLeft < p_sLeft.size()) return 1;
  if (l_nRight < p_sRight.size()) return -1;
  // Both texts are used up, so they can differ only in leading zeros. "a007" and "a7" reach this
  // line with sizes 4 and 2 and give 1.
  if (p_sLeft.size() != p_sRight.size()) return p_sLeft.size() < p_sRight.size() ? -1 : 1;
  // Same length with the zeros in different runs: the plain bytes give the last decision, and 0 is
  // left for identical texts alone.
  return Sign(p_sLeft.compare(p_sRight));
}

// The comparison skips the common beginning of two keys: keys that share long beginnings and
// differ inside a digit run, in leading zeros, at a separator or beyond ASCII order as the
// walk from the first character does and as the reference order above.
TEST(CpnUnfoldingOrder, KeysWithACommonBeginningOrderAsWalkedFromTheStart) {
  const struct {
    const char* m_pchLeft;
    const char* m_pchRight;
    int m_nOrder;
  } l_aCases[] = {
      {"x=1,y=5", "x=10,y=5", -1},  // the beginning ends inside a run: 1 against 10
      {"x=19,y=5", "x=2,y=5", 1},
      {"x=12,y=5", "x=13,y=5", -1},
      {"x=12,y=5", "x=12,y=10", -1},
      {"0_1_2", "0_1_10", -1},
      {"0_1_9", "0_1_10", -1},
      {"1_5_5", "10_0_0", -1},
      {"a10", "a1", 1},             // a prefix first
      {"a1", "a10", -1},
      {"a0", "a00", -1},            // equal values, the shorter first
      {"a007", "a7", 1},
      {"a007b", "a7c", -1},         // equal runs, then the next byte
      {"a01", "a1", 1},
      {"p_a01", "p_a1", 1},
      {"p_a1", "p_a1", 0},
      {"x=1a", "x=1,", 1},          // after a run, bytes
      {"x=1", "x=1!", -1},
      {"k9", "k9x", -1},
      {"k9x", "k10", -1},
      {"c_\xc3\xa9", "c_a", -1},    // beyond ASCII, behind a common beginning
      {"c_\xc3\xa9" "1", "c_\xc3\xa9" "10", -1},
      {"c_1\xc3\xa9", "c_10", -1},
      {"c_10\xc3\xa9", "c_10", 1},
      {"a_1", "a1", 1},             // "_" after digits, between upper and lower case
      {"p_Z", "p__", -1},
      {"p__", "p_a", -1},
      {"t_B_1", "t_a_01", -1},
      {"", "a", -1},
      {"", "", 0},
  };
  // The table is checked in both directions for the wide and the UTF-8 form, so that skipping the
  // common beginning cannot favour one side. The first pair shows the risk: "x=1" is shared, but
  // the runs to compare are 1 and 10, not an empty run and 0.
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(std::string(l_rCase.m_pchLeft) + " : " + l_rCase.m_pchRight);
    const wxString l_sLeft = wxString::FromUTF8(l_rCase.m_pchLeft), l_sRight = wxString::FromUTF8(l_rCase.m_pchRight);
    // The reference order is itself held against the hand-written results here, before the random
    // pairs below rely on it.
    EXPECT_EQ(ReferenceOrder(l_rCase.m_pchLeft, l_rCase.m_pchRight), l_rCase.m_nOrder);
    EXPECT_EQ(Sign(alphanum_comparer::Compare(l_sLeft, l_sRight)), l_rCase.m_nOrder);
    EXPECT_EQ(Sign(alphanum_comparer::Compare(l_sRight, l_sLeft)), -l_rCase.m_nOrder);
    // CompareWhole has to agree with Compare, which ties the shortened comparison to the full one
    // on the same texts.
    EXPECT_EQ(Sign(alphanum_comparer::CompareWhole(l_sLeft, l_sRight)), l_rCase.m_nOrder);
    EXPECT_EQ(Sign(alphanum_comparer::CompareUtf8(l_rCase.m_pchLeft, l_rCase.m_pchRight)), l_rCase.m_nOrder);
    EXPECT_EQ(Sign(alphanum_comparer::CompareUtf8(l_rCase.m_pchRight, l_rCase.m_pchLeft)), -l_rCase.m_nOrder);
  }
  // Pairs made from one key by changing, adding or taking away one character somewhere, so
  // that they share a beginning that may end anywhere.
  std::mt19937 l_cRandom(1332);
  // The last entry is the only one of more than one byte; it has two. The cutting below counts on
  // characters of at most two bytes.
  const std::vector<std::string> l_vAlphabet = {"0", "1", "5", "9", "a", "Z", "_", ",", "=", "(", "\xc3\xa9"};
  auto l_fPiece = [&] { return l_vAlphabet[l_cRandom() % l_vAlphabet.size()]; };
  size_t l_nZero = 0;
  for (int l_nCase = 0; l_nCase < 30000; ++l_nCase) {
    std::string l_sLeft;
    // At least one piece, so the left key is not empty; the right one may become empty when its
    // only character is erased.
    const int l_nPieces = 1 + int(l_cRandom() % 10);
    for (int l_n = 0; l_n < l_nPieces; ++l_n) l_sLeft += l_fPiece();
    std::string l_sRight = l_sLeft;
    // Cut at a character's start, so that both stay UTF-8.
    size_t l_nAt = l_cRandom() % (l_sRight.size() + 1);
    while (l_nAt < l_sRight.size() && (static_cast<unsigned char>(l_sRight[l_nAt]) & 0xC0) == 0x80) ++l_nAt;
    // The end of the character that starts at the cut: one byte further, or two when the byte is
    // the lead byte of the two-byte character. For "aé" (three bytes) a cut at 1 gives 3. At the
    // end of the text both positions are equal, so there is nothing to take away.
    const size_t l_nNext = l_nAt < l_sRight.size() ? l_nAt + 1 + ((static_cast<unsigned char>(l_sRight[l_nAt]) & 0xC0) == 0xC0) : l_nAt;
    // With the cut at the end of the key, the replacement and the insertion both append a piece,
    // and the erasure leaves the key as it was.
    switch (l_cRandom() % 3) {
      case 0: l_sRight.replace(l_nAt, l_nNext - l_nAt, l_fPiece()); break;
      case 1: l_sRight.insert(l_nAt, l_fPiece()); break;
      default: l_sRight.erase(l_nAt, l_nNext - l_nAt); break;
    }
    SCOPED_TRACE(l_sLeft + " : " + l_sRight);
    const wxString l_sWideLeft = wxString::FromUTF8(l_sLeft), l_sWideRight = wxString::FromUTF8(l_sRight);
    // This one result is compared with the reference, the full walk, the swapped operands and the
    // UTF-8 form, so a failure shows which of them disagrees.
    const int l_nOrder = Sign(alphanum_comparer::Compare(l_sWideLeft, l_sWideRight));
    ASSERT_EQ(l_nOrder, ReferenceOrder(l_sLeft, l_sRight));
    ASSERT_EQ(l_nOrder, Sign(alphanum_comparer::CompareWhole(l_sWideLeft, l_sWideRight)));
    ASSERT_EQ(-l_nOrder, Sign(alphanum_comparer::Compare(l_sWideRight, l_sWideLeft)));
    ASSERT_EQ(l_nOrder, Sign(alphanum_comparer::CompareUtf8(l_sLeft, l_sRight)));
    // Adds 1 for an equal pair. Because ties between leading zeros are broken, this counts
    // identical keys only.
    l_nZero += l_nOrder == 0;
  }
  // Some changes give the key back (a character replaced by itself); most do not.
  EXPECT_GT(l_nZero, 0u);
  // At most a tenth of the pairs may be equal, or the loop would mostly be comparing keys with
  // themselves. Erasing at the end of a key gives it back too, besides a replacement by the same
  // piece.
  EXPECT_LT(l_nZero, 3000u);
}

// An instance's unfolded name: the place, "_" and the colour with every character but ASCII
// letters, digits, "_", ":" and "." made "_"; names short and beyond any buffer.
TEST(CpnUnfoldingNames, AnInstanceIsNamedByItsPlaceAndItsCleanedColour) {
  // Used as a place name in the table; the last row does the same for a long colour, so that each
  // of the two parts is tested beyond usual lengths.
  const std::string l_sLong(300, 'P');
  const struct {
    std::string m_sPlace;
    std::string m_sColor;
    std::string m_sName;
  } l_aCases[] = {
      {"p", "1", "p_1"},
      {"p", "(1,2)", "p__1_2_"},
      {"c", "a.b:c_D9", "c_a.b:c_D9"},
      {"q", "\xc3\xa9 x-y", "q___x_y"},
      {"q", std::string("a\0b", 3), "q_a_b"},
      {"r", "", "r_"},
      {l_sLong, "a b", l_sLong + "_a_b"},
      {"s", std::string(300, '+'), "s_" + std::string(300, '_')},
  };
  // Cleaning works on characters, not on UTF-8 bytes. In "é x-y" the é, the space and the hyphen
  // each become one "_", and with the separator after "q" the name is "q___x_y".
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_sName.substr(0, 40));
    // The lengths are passed along because one colour holds a zero byte. Without them the text
    // would end there, and the result would be "q_a" instead of "q_a_b".
    const wxString l_sName = KR_DS_UnfoldedNet::UnfoldedPlaceName(
        wxString::FromUTF8(l_rCase.m_sPlace.data(), l_rCase.m_sPlace.size()),
        wxString::FromUTF8(l_rCase.m_sColor.data(), l_rCase.m_sColor.size()));
    EXPECT_EQ(l_sName.utf8_string(), l_rCase.m_sName);
  }
}

// The grouping works on a number given as text. The cases hold its edges: "123456" has a multiple
// of three digits and gets no comma in front, and the minus sign of "-1234" is not counted as a
// digit.
TEST(CpnUnfoldingOrder, CountsAreGroupedByThrees) {
  for (const auto& l_rCase : std::vector<std::pair<wxString, wxString>>{{"0", "0"},
                                                                         {"123", "123"},
                                                                         {"1234", "1,234"},
                                                                         {"123456", "123,456"},
                                                                         {"1234567", "1,234,567"},
                                                                         {"-1234", "-1,234"}})
    EXPECT_EQ(KR_DS_ColPN_Unfolding::FormatByComma(l_rCase.first), l_rCase.second) << l_rCase.first;
}

// Both colour sets are chosen so that orders can be told apart. E is declared as c, a, b, unlike
// its natural order, and N has 2 before 10, which a plain text order would swap. K stands in a
// marking below to show that constants are evaluated.
const char* const DECLARATIONS = R"(
    colorset: E | enum | c,a,b
    colorset: N | int | 1,2,10
    constant: K | int | 3
)";

// Gives each test a fresh coloured hybrid net with the declarations above, a holder attached to
// its graph, and a recorder that collects the reports made meanwhile.
class CpnUnfolding : public ::testing::Test {
 protected:
  CpnUnfolding() : m_cNet(new KR_DS_ColHPN, DECLARATIONS) { m_cHolder.SetGraph(m_cNet.Graph()); }

  // The instances of the map as "colour:markings;...", with "i" for an isolated one.
  static std::string Instances(const KR_CPN_PlaceInstanceMap& p_mInstances) {
    // Entries are written in the order of the map, so the text also checks that order. A discrete
    // instance with markings 5 and 0 that is isolated reads "1:5/0/i".
    std::string l_s;
    for (const auto& l_rEntry : p_mInstances) {
      const KR_CPN_UnfoldedPlaceInfo& l_rcInfo = l_rEntry.second;
      l_s += (l_s.empty() ? "" : ";") + l_rEntry.first.utf8_string() + ":";
      // A record fills the integer markings or the floating-point ones according to its place
      // class, so usually just one of these two loops writes something.
      for (int64_t l_n : l_rcInfo.m_anNetMarkings) l_s += std::to_string(l_n) + "/";
      // The format drops trailing zeros, so 1.75 and 0 are written as such.
      for (double l_d : l_rcInfo.m_adNetMarkings) l_s += wxString::Format("%g/", l_d).utf8_string();
      l_s += l_rcInfo.m_bIsolated ? "i" : "";
      l_s += l_rcInfo.m_bFixed ? "f" : "";
    }
    return l_s;
  }

  // Members are built in this order and destroyed in reverse, so the net exists before the holder
  // receives its graph and is still there when the holder goes.
  ColNet m_cNet;
  KR_DS_ColPN_Unfolding m_cHolder;
  KR_CPN_ErrorSink::Recorder m_cRecorder;
};

// Follows the tables of one discrete and one continuous place into the records. Colours that no
// row names get a record with zero markings in each set.
TEST_F(CpnUnfolding, PlacesGiveOneRecordPerColourOverEveryMarkingSet) {
  // A reference taken before the unfolding; the checks below read the finished result through it,
  // so it has to stay bound to the holder's own net.
  const KR_DS_UnfoldedNet& l_rcNet = m_cHolder.GetUnfolded();
  // Rows naming one colour twice add up, per marking set.
  m_cNet.Place("p", "N", {{"1", "2", "10", "1"}, {"1", "K", "10", "4"}});
  // In the first set colour a gets 1.5 + 0.25 = 1.75. The empty pair in the second row adds
  // nothing to the second set, where only b has a marking.
  KR_DS_Node* l_pcTank = m_cNet.Place("c", "E", {{"a", "1.5", "b", "2"}, {"a", "0.25", "", ""}}, KR_DS_CONTINUOUS_PLACE);
  // The cast gives null if the attribute is missing or of another kind, and the assertion then
  // stops the test before it is used.
  auto* l_pcFixed = dynamic_cast<KR_DS_BoolAttribute*>(l_pcTank->GetAttribute(wxT("Fixed")));
  ASSERT_NE(l_pcFixed, nullptr);
  l_pcFixed->SetValue(true);

  ASSERT_TRUE(m_cHolder.Initialize());
  ASSERT_TRUE(m_cHolder.UnfoldPlaces()) << cpn_test::Reports(m_cRecorder);
  // Each instance is marked isolated at this stage, since no arc has been looked at yet. The
  // numbering decides later which of them are connected.
  EXPECT_EQ(Instances(l_rcNet.UnfoldedDiscPlaces().at("p")), "1:5/0/i;2:0/0/i;10:0/5/i");
  // The attribute set on the place shows as "f" on each of its colours. The order a, b, c is that
  // of the map, not the declared order c, a, b.
  EXPECT_EQ(Instances(l_rcNet.UnfoldedContPlaces().at("c")), "a:1.75/0/if;b:0/2/if;c:0/0/if");
  const KR_CPN_UnfoldedPlaceInfo& l_rcTank = l_rcNet.UnfoldedContPlaces().at("c").at("a");
  EXPECT_EQ(l_rcTank.m_sNodeType, KR_DS_CONTINUOUS_PLACE);
  EXPECT_EQ(l_rcTank.m_sColorSet, "E");
  EXPECT_EQ(l_rcNet.UnfoldedDiscPlaces().at("p").at("1").m_sNodeType, KR_DS_DISCRETE_PLACE);
  EXPECT_EQ(l_rcNet.m_mPlaceName2ColorSet, (std::map<wxString, wxString>{{"c", "E"}, {"p", "N"}}));
  EXPECT_EQ(cpn_test::Reports(m_cRecorder), "");
}

TEST_F(CpnUnfolding, PlacesSharingANameAreRefused) {
  const wxString l_sMessage = wxT("Error: Every place need a unique name for unfolding!\n\nSee log (Alt+3) for more details!");
  // The name has to be unique across place classes, so the second place is once of the same class
  // and once continuous.
  for (const wxString& l_sSecondClass : {KR_DS_DISCRETE_PLACE, KR_DS_CONTINUOUS_PLACE}) {
    SCOPED_TRACE(l_sSecondClass.utf8_string());
    // A new net for each round, as the places of the round before would otherwise add further
    // duplicates.
    ColNet l_cNet(new KR_DS_ColHPN, DECLARATIONS);
    l_cNet.Place("p", "N", {{"1", "1"}});
    l_cNet.Place("p", "E", {{"a", "1"}}, l_sSecondClass);
    KR_DS_ColPN_Unfolding l_cHolder;
    l_cHolder.SetGraph(l_cNet.Graph());
    ASSERT_TRUE(l_cHolder.Initialize());
    EXPECT_FALSE(l_cHolder.UnfoldPlaces());
    // Reports of the local holders reach the recorder of the fixture. Taking them also empties it,
    // which is why the second round can expect exactly one report again.
    const std::vector<KR_CPN_Report> l_vReports = m_cRecorder.Take();
    ASSERT_EQ(l_vReports.size(), 1u);
    EXPECT_EQ(l_vReports[0].m_sText, l_sMessage);
    EXPECT_EQ(l_vReports[0].m_sCaption, wxT("Error"));
  }
  // A place without a known colour set ends the unfolding with the check's text.
  ColNet l_cNet(new KR_DS_ColHPN, DECLARATIONS);
  // The declarations have no colour set Z.
  l_cNet.Place("p", "Z", {});
  KR_DS_ColPN_Unfolding l_cHolder;
  l_cHolder.SetGraph(l_cNet.Graph());
  ASSERT_TRUE(l_cHolder.Initialize());
  EXPECT_FALSE(l_cHolder.UnfoldPlaces());
  EXPECT_TRUE(l_cHolder.GetLastError().Contains(wxT("l_pcColorSet"))) << l_cHolder.GetLastError();
}

// An arc of an instance.
KR_CPN_UnfoldedArcInfo Arc(const char* p_pchPlace, const char* p_pchColor, const wxString& p_sType,
                           const char* p_pchWeight = "1") {
  // The helper takes the weight before the arc type, the reverse of the order used here, where the
  // weight comes last so that it can default to "1".
  return ds_test::UnfoldedArc(p_pchPlace, p_pchColor, p_pchWeight, p_sType);
}

// A place instance with its markings in two sets.
KR_CPN_UnfoldedPlaceInfo PlaceRecord(const wxString& p_sClass, const char* p_pchSet, double p_dFirst, double p_dSecond) {
  KR_CPN_UnfoldedPlaceInfo l_cInfo;
  // Records start as isolated, as the built-in engine leaves its places. Tests that play a library
  // engine clear the mark themselves.
  l_cInfo.m_bIsolated = true;
  l_cInfo.m_sNodeType = p_sClass;
  l_cInfo.m_sColorSet = p_pchSet;
  // Only the vector that belongs to the class is filled; the other stays empty. Discrete markings
  // are cut to whole numbers.
  if (p_sClass == KR_DS_CONTINUOUS_PLACE)
    l_cInfo.m_adNetMarkings = {p_dFirst, p_dSecond};
  else
    l_cInfo.m_anNetMarkings = {int64_t(p_dFirst), int64_t(p_dSecond)};
  return l_cInfo;
}

// The holder filled by hand as an engine leaves it: a continuous place c (colours c, a, b),
// a discrete place p (1, 2, 10) and a discrete place q that no arc reaches; a stochastic
// transition t with an instance "1" on arcs of every input class and one instance "2"
// without arcs, and a continuous transition u.
class CpnUnfoldingNumbers : public CpnUnfolding {
 protected:
  // Returns nothing because a fatal assertion needs a void function. Such a failure leaves Fill
  // alone, and the calling test goes on. The records it names are overwritten, while other entries
  // of the maps stay, so a caller that added some has to clear them first.
  void Fill() {
    // Fill may run several times within one test, but the holder is initialized only the first
    // time.
    if (!m_bLoaded) {
      ASSERT_TRUE(m_cHolder.Initialize());
    }
    m_bLoaded = true;
    KR_DS_UnfoldedNet& l_rcNet = m_cHolder.EditUnfolded();
    l_rcNet.m_mPlaceName2ColorSet = {{"c", "E"}, {"p", "N"}, {"q", "N"}};
    // The first markings are 0.5 for a, 1.5 for b and 2.5 for c, so the order of the markings
    // reveals the order of the instances.
    for (const char* l_pchColor : {"a", "b", "c"})
      l_rcNet.m_mmUnfoldedContPlaces["c"][l_pchColor] =
          PlaceRecord(KR_DS_CONTINUOUS_PLACE, "E", l_pchColor[0] - 'a' + 0.5, 7.5);
    // Inserted from 10 down to 1, so that the expected order cannot come from the order of
    // insertion. Colour 10 has the markings 10 and 110.
    for (int l_n : {10, 2, 1})
      l_rcNet.m_mmUnfoldedDiscPlaces["p"][wxString::Format("%d", l_n)] =
          PlaceRecord(KR_DS_DISCRETE_PLACE, "N", l_n, 100 + l_n);
    // No arc reaches q, so it has to be missing from the numbering: six of the seven instances get
    // a position.
    l_rcNet.m_mmUnfoldedDiscPlaces["q"]["1"] = PlaceRecord(KR_DS_DISCRETE_PLACE, "N", 1, 1);

    KR_CPN_UnfoldedTransInfo& l_rcT1 = l_rcNet.m_mmUnfoldedStochTransitions["t"]["1"];
    l_rcT1.m_sNodeType = KR_DS_STOCHASTIC_TRANS;
    l_rcT1.m_sAnimationName = "x=1";
    l_rcT1.m_vsRateFunctions = {"r1", "s1"};
    // Four input classes on four different places, of which only the first two count as pre-places
    // later on.
    l_rcT1.m_vInputArcs = {Arc("p", "1", KR_DS_EDGE), Arc("p", "2", KR_DS_READ_EDGE),
                           Arc("c", "a", KR_DS_MODIFIER_EDGE), Arc("p", "10", KR_DS_INHIBITOR_EDGE, "4")};
    l_rcT1.m_vOutputArcs = {Arc("c", "b", KR_DS_EDGE, "2")};
    // Without arcs this instance has a record but gets no position, so its rate functions must not
    // appear in the numbered tables.
    KR_CPN_UnfoldedTransInfo& l_rcT2 = l_rcNet.m_mmUnfoldedStochTransitions["t"]["2"];
    l_rcT2.m_sNodeType = KR_DS_STOCHASTIC_TRANS;
    l_rcT2.m_vsRateFunctions = {"r2", "s2"};
    KR_CPN_UnfoldedTransInfo& l_rcU = l_rcNet.m_mmUnfoldedContTransitions["u"]["a"];
    l_rcU.m_sNodeType = KR_DS_CONTINUOUS_TRANS;
    l_rcU.m_sAnimationName = "a";
    l_rcU.m_vsRateFunctions = {"ru"};
    l_rcU.m_vInputArcs = {Arc("c", "c", KR_DS_EQUAL_EDGE)};
    // A reset arc on the output side, to show that output arcs are counted as standard arcs
    // whatever their class.
    l_rcU.m_vOutputArcs = {Arc("p", "1", KR_DS_RESET_EDGE)};
  }
  bool m_bLoaded = false;
  // Writes an arc as "transition>place class weight" by positions, so "0>5 Inhibitor Edge 4" joins
  // transition 0 and place 5 with weight 4.
  static std::string Arcs(const std::vector<KR_CPN_ContinuousArc>& p_vArcs) {
    std::string l_s;
    for (const KR_CPN_ContinuousArc& l_rcArc : p_vArcs)
      l_s += (l_s.empty() ? "" : ";") + std::to_string(l_rcArc.m_nTransPos) + ">" + std::to_string(l_rcArc.m_nPlacePos) +
             " " + l_rcArc.m_sArcType.utf8_string() + " " + l_rcArc.m_sMultiplicity.utf8_string();
    return l_s;
  }
  // Writes the positions that belong to each coloured node as "index:low-high". Both ends are
  // included, so "0:0-2" covers three instances.
  static std::string Intervals(const std::map<long, KR_CPN_ColCountInterval>& p_mIntervals) {
    std::string l_s;
    for (const auto& l_rEntry : p_mIntervals)
      l_s += (l_s.empty() ? "" : ";") + std::to_string(l_rEntry.first) + ":" + std::to_string(l_rEntry.second.m_nLow) +
             "-" + std::to_string(l_rEntry.second.m_nHigh);
    return l_s;
  }
};

// Numbers the same records once as the built-in engine leaves them and once as a library does. The
// continuous place c comes first both times; only the order of its colours changes.
TEST_F(CpnUnfoldingNumbers, ContinuousPlacesFirstInTheOrderOfTheEngine) {
  const KR_DS_UnfoldedNet& l_rcNet = m_cHolder.GetUnfolded();
  const struct {
    bool m_bLibrary;
    const char* m_pchPlaces;
    const char* m_pchContMarkings;
  } l_aCases[] = {
      // The built-in engine orders instances by their colour set, and finds the isolated ones.
      {false, "c_c,c_a,c_b,p_1,p_2,p_10", "2.5,0.5,1.5"},
      // The library's records are connected already and keep the natural order of colours.
      {true, "c_a,c_b,c_c,p_1,p_2,p_10", "0.5,1.5,2.5"},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_bLibrary ? "library" : "built-in");
    // Sets the isolated marks back to their first state, as PlaceRecord makes new records. The
    // second round also shows that a new numbering replaces the old one.
    Fill();
    m_cHolder.EditSettings().m_bIDDEngine = l_rCase.m_bLibrary;
    // On the library path the marks are taken as they stand, so the connected instances are
    // cleared by hand here. q keeps its mark and is left out.
    if (l_rCase.m_bLibrary)
      for (auto* l_pmPlaces :
           {&m_cHolder.EditUnfolded().m_mmUnfoldedContPlaces, &m_cHolder.EditUnfolded().m_mmUnfoldedDiscPlaces})
        for (auto& l_rPlace : *l_pmPlaces)
          if (l_rPlace.first != "q")
            for (auto& l_rInstance : l_rPlace.second) l_rInstance.second.m_bIsolated = false;
    ASSERT_TRUE(m_cHolder.ProcessResult()) << cpn_test::Reports(m_cRecorder);
    EXPECT_EQ(cpn_test::Joined(l_rcNet.m_msPlaceNames), l_rCase.m_pchPlaces);
    // The first marking of each row identifies its colour, which proves that the rows were sorted
    // together with the names: c, a, b gives 2.5, 0.5, 1.5.
    std::vector<wxString> l_vCont;
    for (const auto& l_rvRow : l_rcNet.m_vvdContMarkings) l_vCont.push_back(wxString::Format("%g", l_rvRow[0]));
    EXPECT_EQ(cpn_test::Joined(l_vCont), l_rCase.m_pchContMarkings);
    // One row for each discrete instance with its markings in both sets. N is declared in its
    // natural order, so these rows are the same for either engine.
    EXPECT_EQ(l_rcNet.m_vvnDiscMarkings, (std::vector<std::vector<long>>{{1, 101}, {2, 102}, {10, 110}}));
    EXPECT_EQ(cpn_test::Joined(l_rcNet.m_msColoredPlaceNames), "c,p");
    // c has the positions 0 to 2 and p the positions 3 to 5. q has no interval because none of its
    // instances is numbered.
    EXPECT_EQ(Intervals(l_rcNet.m_mnColPlaceIntervals), "0:0-2;1:3-5");
    EXPECT_EQ(l_rcNet.m_mColPlace2ColorSet, (std::map<wxString, wxString>{{"c", "E"}, {"p", "N"}}));
    // The two lookups are each other's inverse, but one gives a position as a number and the other
    // takes it as a text.
    EXPECT_EQ(l_rcNet.PlacePositions().at("p_10"), 5);
    EXPECT_EQ(m_cHolder.GetUnfolded().PlacePositionNames().at("4"), "p_2");
    EXPECT_EQ(l_rcNet.m_msPlaceNodeTypes.front(), KR_DS_CONTINUOUS_PLACE);
    EXPECT_EQ(l_rcNet.m_nUnfoldedPlaceCount, 6);
    EXPECT_EQ(l_rcNet.m_nPlaceCount, 6);
  }
}

// The transition side of the numbering: names, rate functions and arcs have to use the same
// positions, and the arcs also refer to the places numbered before.
TEST_F(CpnUnfoldingNumbers, TransitionsWithArcsByClassAndTheirArcs) {
  const KR_DS_UnfoldedNet& l_rcNet = m_cHolder.GetUnfolded();
  Fill();
  ASSERT_TRUE(m_cHolder.ProcessResult()) << cpn_test::Reports(m_cRecorder);
  // Stochastic instances first; an instance without arcs has no position.
  EXPECT_EQ(cpn_test::Joined(l_rcNet.m_msTransitionNames), "t_1,u_a");
  EXPECT_EQ(l_rcNet.m_nTransitionCount, 2);
  EXPECT_EQ(cpn_test::Joined(l_rcNet.m_msColoredTransNames), "t,u");
  EXPECT_EQ(Intervals(l_rcNet.m_mnColTransIntervals), "0:0-0;1:1-1");
  // Two rows for three instances: the rates of t's instance "2" are left out together with its
  // position, which keeps the rows in step with the names.
  EXPECT_EQ(l_rcNet.m_vvsRateFunctions, (std::vector<KR_CountedTexts>{{"r1", "s1"}, {"ru"}}));
  // The key is the coloured transition's name, "_" and the animation name, which is not cleaned:
  // "x=1" keeps its "=" here, while the instance itself is called "t_1".
  EXPECT_EQ(m_cHolder.GetUnfolded().AnimationPositions(), (std::map<wxString, wxString>{{"t_x=1", "0"}, {"u_a", "1"}}));
  EXPECT_EQ(m_cHolder.GetUnfolded().TransitionPositionNames().at("1"), "u_a");
  // Places c_c, c_a, c_b, p_1, p_2, p_10 are at 0 to 5.
  EXPECT_EQ(Arcs(l_rcNet.m_vInputArcs),
            "0>3 Edge 1;0>4 Read Edge 1;0>1 Modifier Edge 1;0>5 Inhibitor Edge 4;1>0 Equal Edge 1");
  EXPECT_EQ(Arcs(l_rcNet.m_vOutputArcs), "0>2 Edge 2;1>3 Reset Edge 1");
  // Standard and read input arcs only are pre-places.
  EXPECT_EQ(m_cHolder.GetUnfolded().InputPlacePositions().at(0), (std::map<wxString, long>{{"p_1", 3}, {"p_2", 4}}));
  // The only input of u_a is an equal arc, which gives no pre-place. The entry exists all the same
  // and is empty; a missing one would make the access throw.
  EXPECT_TRUE(m_cHolder.GetUnfolded().InputPlacePositions().at(1).empty());
  // Every output arc counts as a standard arc.
  const std::vector<long> l_vCounts = {l_rcNet.m_nStandardArcCount, l_rcNet.m_nReadArcCount,
                                       l_rcNet.m_nInhibitorArcCount, l_rcNet.m_nEqualArcCount,
                                       l_rcNet.m_nResetArcCount, l_rcNet.m_nModifierArcCount};
  // Three standard arcs: the input from p_1 and the two outputs. The reset arc of u is an output,
  // so the reset count stays 0 although the arc keeps its class text.
  EXPECT_EQ(l_vCounts, (std::vector<long>{3, 1, 1, 1, 0, 1}));
  // A second run numbers afresh.
  ASSERT_TRUE(m_cHolder.ProcessResult());
  // Five arcs again, not ten: the lists and counts are cleared before they are filled.
  EXPECT_EQ(l_rcNet.m_vInputArcs.size(), 5u);
  EXPECT_EQ(l_rcNet.m_nStandardArcCount, 3);
}

// Input arcs that share the texts of their edge classes, as the engines' arc records do, in
// runs and alternating with arcs of other classes and of texts of their own: each is counted
// by its class, and a class without a count adds to none.
TEST_F(CpnUnfoldingNumbers, ArcsSharingTheirClassTextsAreCountedByTheirClass) {
  Fill();
  // The last of these texts names no class that has a count.
  const KR_CountedText l_sRead{wxString(KR_DS_READ_EDGE)}, l_sEdge{wxString(KR_DS_EDGE)},
      l_sInhibitor{wxString(KR_DS_INHIBITOR_EDGE)}, l_sOther{wxString(wxT("Bridge Edge"))};
  // Runs of the same text, changes between texts and a return to an earlier one all occur, so a
  // count that remembers the class of the arc before would be caught if it kept it too long. One
  // round holds four read, two standard, one inhibitor, two uncounted and one modifier arc.
  const std::vector<const KR_CountedText*> l_vClasses = {&l_sRead, &l_sRead,  &l_sInhibitor, &l_sRead, &l_sEdge,
                                                         &l_sOther, &l_sOther, nullptr,       &l_sEdge, &l_sRead};
  for (size_t l_n = 0; l_n < 4; ++l_n) {
    // The transition v has the instances 0 to 3, added beside those made by Fill.
    KR_CPN_UnfoldedTransInfo& l_rcInstance = m_cHolder.EditUnfolded().m_mmUnfoldedStochTransitions["v"][wxString::Format("%zu", l_n)];
    l_rcInstance.m_sNodeType = KR_DS_STOCHASTIC_TRANS;
    for (const KR_CountedText* l_psClass : l_vClasses) {
      // Null: an arc with a modifier text of its own.
      KR_CPN_UnfoldedArcInfo l_cArc = Arc("p", "2", KR_DS_MODIFIER_EDGE);
      if (l_psClass) l_cArc.m_sArcType = *l_psClass;
      l_rcInstance.m_vInputArcs.push_back(l_cArc);
    }
  }
  ASSERT_TRUE(m_cHolder.ProcessResult()) << cpn_test::Reports(m_cRecorder);
  // Fill's net counts 3 standard (2 of them outputs), 1 read, 1 inhibitor, 1 equal, 0 reset,
  // 1 modifier; each instance of v adds 2 standard, 4 read, 1 inhibitor, 1 modifier.
  const KR_DS_UnfoldedNet& l_rcNet = m_cHolder.GetUnfolded();
  const std::vector<long> l_vCounts = {l_rcNet.m_nStandardArcCount, l_rcNet.m_nReadArcCount,
                                       l_rcNet.m_nInhibitorArcCount, l_rcNet.m_nEqualArcCount,
                                       l_rcNet.m_nResetArcCount, l_rcNet.m_nModifierArcCount};
  // Standard 3 + 8 = 11, read 1 + 16 = 17, inhibitor and modifier 1 + 4 = 5 each.
  EXPECT_EQ(l_vCounts, (std::vector<long>{3 + 4 * 2, 1 + 4 * 4, 1 + 4 * 1, 1, 0, 1 + 4 * 1}));
  // Arcs of a class without a count are still numbered and kept: 5 + 4 * 10 = 45.
  EXPECT_EQ(l_rcNet.m_vInputArcs.size(), 5u + 4 * l_vClasses.size());
}

// A place p of 150 colours, and a transition t whose instance k takes p_k, reads the next
// instance, is inhibited by the one after, puts its token back; every tenth instance has no
// arcs, and instance k's animation name is "a<k>". The tables read by positions as texts,
// by animation names and by pre-places are checked against tables built from the names by
// position and the instance records, for positions past 10 and 100, and after a second
// numbering of fewer instances.
TEST_F(CpnUnfoldingNumbers, TheTablesByPositionFollowEveryNumbering) {
  const KR_DS_UnfoldedNet& l_rcNet = m_cHolder.GetUnfolded();
  // Replaces the places and stochastic transitions by a ring of the given size. The other maps
  // need no clearing, since this test does not call Fill.
  auto l_fNet = [this](int p_nColours) {
    KR_DS_UnfoldedNet& l_rcRecords = m_cHolder.EditUnfolded();
    l_rcRecords.m_mmUnfoldedDiscPlaces.clear();
    l_rcRecords.m_mmUnfoldedStochTransitions.clear();
    // N declares only 1, 2 and 10, while the colours here run up to 150. With this setting the
    // instances keep the natural order of their keys and the isolated marks set below.
    m_cHolder.EditSettings().m_bIDDEngine = true;
    // Wraps a number into 1 to the count of colours, so the last instances reach round to the
    // first. With 12 colours, 13 becomes 1 and 14 becomes 2.
    auto l_fColour = [p_nColours](int p_n) { return wxString::Format("%d", (p_n - 1) % p_nColours + 1); };
    for (int l_n = 1; l_n <= p_nColours; ++l_n) {
      l_rcRecords.m_mmUnfoldedDiscPlaces["p"][l_fColour(l_n)] = PlaceRecord(KR_DS_DISCRETE_PLACE, "N", l_n, 0);
      l_rcRecords.m_mmUnfoldedDiscPlaces["p"][l_fColour(l_n)].m_bIsolated = false;
      KR_CPN_UnfoldedTransInfo& l_rcInfo = l_rcRecords.m_mmUnfoldedStochTransitions["t"][l_fColour(l_n)];
      l_rcInfo.m_sNodeType = KR_DS_STOCHASTIC_TRANS;
      l_rcInfo.m_sAnimationName = wxString::Format("a%d", l_n);
      l_rcInfo.m_vsRateFunctions = {"1"};
      // Leaves a record without arcs, which gets no position. From the tenth instance on,
      // positions and colours therefore drift apart, and a table that confused them would fail.
      if (l_n % 10 == 0) continue;
      // Named strings keep the characters alive that the arcs below are given by pointer.
      const std::string l_sOwn = l_fColour(l_n).utf8_string(), l_sNext = l_fColour(l_n + 1).utf8_string(),
                        l_sAfter = l_fColour(l_n + 2).utf8_string();
      l_rcInfo.m_vInputArcs = {Arc("p", l_sOwn.c_str(), KR_DS_EDGE), Arc("p", l_sNext.c_str(), KR_DS_READ_EDGE),
                               Arc("p", l_sAfter.c_str(), KR_DS_INHIBITOR_EDGE)};
      l_rcInfo.m_vOutputArcs = {Arc("p", l_sOwn.c_str(), KR_DS_EDGE)};
    }
  };
  // The smaller net comes second, so entries left from the 150 colours would show up in the
  // tables.
  for (int l_nColours : {150, 12}) {
    SCOPED_TRACE(l_nColours);
    l_fNet(l_nColours);
    ASSERT_TRUE(m_cHolder.ProcessResult()) << cpn_test::Reports(m_cRecorder);
    // Read once before the checks, so that the second numbering must replace what was read.
    m_cHolder.GetUnfolded().PlacePositionNames();
    m_cHolder.GetUnfolded().InputPlacePositions();
    // The expected tables are built from the names by position and from the records, independently
    // of the functions under test.
    std::map<wxString, wxString> l_mPlaces, l_mTransitions, l_mAnimations;
    for (size_t l_n = 0; l_n < l_rcNet.m_msPlaceNames.size(); ++l_n)
      l_mPlaces[std::to_string(l_n)] = l_rcNet.m_msPlaceNames[l_n];
    for (size_t l_n = 0; l_n < l_rcNet.m_msTransitionNames.size(); ++l_n)
      l_mTransitions[std::to_string(l_n)] = l_rcNet.m_msTransitionNames[l_n];
    std::map<long, std::map<wxString, long>> l_mPrePlaces;
    for (const auto& l_rInstance : l_rcNet.UnfoldedStochTransitions().at("t")) {
      // An instance without arcs is not among the positions and has to be missing from the other
      // tables as well.
      auto l_itPos = l_rcNet.TransitionPositions().find("t_" + l_rInstance.first);
      if (l_itPos == l_rcNet.TransitionPositions().end()) continue;
      l_mAnimations["t_" + l_rInstance.second.m_sAnimationName.Get()] = std::to_string(l_itPos->second);
      auto& l_rmPre = l_mPrePlaces[l_itPos->second];
      // The inhibitor arc is passed over, so each connected instance has two pre-places, its own
      // colour and the next.
      for (const KR_CPN_UnfoldedArcInfo& l_rcArc : l_rInstance.second.m_vInputArcs)
        if (l_rcArc.m_sArcType == KR_DS_EDGE || l_rcArc.m_sArcType == KR_DS_READ_EDGE) {
          const wxString l_sName = "p_" + l_rcArc.m_sColor.Get();
          l_rmPre[l_sName] = l_rcNet.PlacePositions().at(l_sName);
        }
    }
    // One instance in ten has no arcs: 150 - 15 = 135 transitions in the first round and 12 - 1 =
    // 11 in the second.
    ASSERT_EQ(l_rcNet.m_msTransitionNames.size(), size_t(l_nColours - l_nColours / 10));
    ASSERT_EQ(l_rcNet.m_msPlaceNames.size(), size_t(l_nColours));
    EXPECT_EQ(m_cHolder.GetUnfolded().PlacePositionNames(), l_mPlaces);
    EXPECT_EQ(m_cHolder.GetUnfolded().TransitionPositionNames(), l_mTransitions);
    EXPECT_EQ(m_cHolder.GetUnfolded().AnimationPositions(), l_mAnimations);
    EXPECT_EQ(m_cHolder.GetUnfolded().InputPlacePositions(), l_mPrePlaces);
  }
}

// Each case spoils the filled records in one way. The numbering has to return false and make
// exactly one report that names the colliding instances or the place not found.
TEST_F(CpnUnfoldingNumbers, CollidingNamesAndArcsWithoutPlaceFailTheNumbering) {
  const struct {
    const char* m_pchName;
    std::function<void(KR_DS_ColPN_Unfolding&)> m_fBreak;
    const char* m_pchReport;
  } l_aCases[] = {
      {"colours cleaned alike",
       [](KR_DS_ColPN_Unfolding& p_rHolder) {
         KR_DS_UnfoldedNet& l_rcNet = p_rHolder.EditUnfolded();
         l_rcNet.m_mmUnfoldedDiscPlaces["s"]["a b"] = PlaceRecord(KR_DS_DISCRETE_PLACE, "N", 1, 1);
         l_rcNet.m_mmUnfoldedDiscPlaces["s"]["a-b"] = PlaceRecord(KR_DS_DISCRETE_PLACE, "N", 1, 1);
         // No arc reaches s, so the marks are cleared by hand. Isolated instances take no part in
         // the numbering and could not collide.
         l_rcNet.m_mmUnfoldedDiscPlaces["s"]["a b"].m_bIsolated = false;
         l_rcNet.m_mmUnfoldedDiscPlaces["s"]["a-b"].m_bIsolated = false;
       },
       "The place instances 's' of colour 'a b' and 's' of colour 'a-b' would both be named 's_a_b' in the "
       "unfolded net."},
      {"a discrete and a continuous place of one name",
       [](KR_DS_ColPN_Unfolding& p_rHolder) {
         KR_DS_UnfoldedNet& l_rcNet = p_rHolder.EditUnfolded();
         // Each colour of c now exists in both classes. The report names colour c because it is
         // the first in the declared order c, a, b.
         l_rcNet.m_mmUnfoldedDiscPlaces["c"] = l_rcNet.m_mmUnfoldedContPlaces["c"];
       },
       "The place instances 'c' of colour 'c' and 'c' of colour 'c' would both be named 'c_c' in the unfolded net."},
      {"transition names",
       [](KR_DS_ColPN_Unfolding& p_rHolder) {
         KR_DS_UnfoldedNet& l_rcNet = p_rHolder.EditUnfolded();
         // The place of the separator is lost in the joined name: "t_1" with an empty binding and
         // "t" with the binding "1_" both give "t_1_". t comes first in the map, so t_1 is
         // reported as the second.
         l_rcNet.m_mmUnfoldedImmTransitions["t_1"][""] = l_rcNet.m_mmUnfoldedContTransitions["u"]["a"];
         l_rcNet.m_mmUnfoldedImmTransitions["t"]["1_"] = l_rcNet.m_mmUnfoldedContTransitions["u"]["a"];
         // Sorts between the two, and names no instance as they do.
         l_rcNet.m_mmUnfoldedImmTransitions["t0"]["x"] = l_rcNet.m_mmUnfoldedContTransitions["u"]["a"];
       },
       "Two transition instances would both be named 't_1_' in the unfolded net; the second is the binding '' of "
       "'t_1'."},
      {"one transition name in two classes",
       [](KR_DS_ColPN_Unfolding& p_rHolder) {
         KR_DS_UnfoldedNet& l_rcNet = p_rHolder.EditUnfolded();
         l_rcNet.m_mmUnfoldedImmTransitions["u"]["a"] = l_rcNet.m_mmUnfoldedContTransitions["u"]["a"];
       },
       "Two transition instances would both be named 'u_a' in the unfolded net; the second is the binding 'a' of "
       "'u'."},
      {"an arc to a colour without instance",
       [](KR_DS_ColPN_Unfolding& p_rHolder) {
         KR_DS_UnfoldedNet& l_rcNet = p_rHolder.EditUnfolded();
         // p has the colours 1, 2 and 10 only, so "p_7" finds no position.
         l_rcNet.m_mmUnfoldedContTransitions["u"]["a"].m_vOutputArcs.push_back(Arc("p", "7", KR_DS_EDGE));
       },
       "An arc reaches the place instance 'p_7', which is not in the unfolded net."},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    // Fill overwrites its own records only. What an earlier case added, such as s or the immediate
    // transitions, would otherwise cause its collision again in the next one.
    m_cHolder.EditUnfolded().m_mmUnfoldedDiscPlaces.clear();
    m_cHolder.EditUnfolded().m_mmUnfoldedContPlaces.clear();
    m_cHolder.EditUnfolded().m_mmUnfoldedStochTransitions.clear();
    m_cHolder.EditUnfolded().m_mmUnfoldedContTransitions.clear();
    m_cHolder.EditUnfolded().m_mmUnfoldedImmTransitions.clear();
    Fill();
    // Runs after Fill, because the changes copy and extend the records that Fill makes.
    l_rCase.m_fBreak(m_cHolder);
    EXPECT_FALSE(m_cHolder.ProcessResult());
    EXPECT_EQ(cpn_test::Reports(m_cRecorder), l_rCase.m_pchReport);
  }
}

// Which getters give null depends on the net class of the graph. The tables are filled alike for
// each class, so the differences come from the class and not from the data.
TEST(CpnUnfoldingFeeds, WhichValuesEachNetClassHas) {
  const struct {
    const char* m_pchName;
    std::function<KR_DS_Netclass*()> m_fMake;
    bool m_bContinuous, m_bDiscrete, m_bRates;
  } l_aCases[] = {
      {"coloured place/transition", [] { return new KR_DS_ColPT; }, false, true, false},
      {"coloured continuous", [] { return new KR_DS_ColCPN; }, true, false, true},
      {"coloured hybrid", [] { return new KR_DS_ColHPN; }, false, false, true},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    ColNet l_cNet(l_rCase.m_fMake(), DECLARATIONS);
    KR_DS_ColPN_Unfolding l_cHolder;
    l_cHolder.SetGraph(l_cNet.Graph());
    l_cHolder.EditUnfolded().m_vvdContMarkings = {{1.5}};
    // Two places with one marking set each.
    l_cHolder.EditUnfolded().m_vvnDiscMarkings = {{4}, {5}};
    l_cHolder.EditUnfolded().m_vvsRateFunctions = {{"r"}};
    // The node types stand at the same positions as the rate functions and tell which kind of
    // table selects a transition's current set.
    l_cHolder.EditUnfolded().m_msTransNodeTypes = {KR_CountedText(KR_DS_STOCHASTIC_TRANS)};
    EXPECT_EQ(l_cHolder.GetUnfolded().GetCurCPNMarking() != nullptr, l_rCase.m_bContinuous);
    EXPECT_EQ(l_cHolder.GetUnfolded().GetCurColStMarking() != nullptr, l_rCase.m_bDiscrete);
    EXPECT_EQ(l_cHolder.GetUnfolded().GetCurRateFunction() != nullptr, l_rCase.m_bRates);
    // The joined marking is there for each of the three classes, with the continuous values before
    // the discrete ones: 1.5, then 4 and 5.
    ASSERT_NE(l_cHolder.GetUnfolded().GetCurHybPNMarking(), nullptr);
    EXPECT_EQ(*l_cHolder.GetUnfolded().GetCurHybPNMarking(), (std::vector<double>{1.5, 4, 5}));
    // The pointer is null for the other classes, so it is followed only where a value is expected.
    if (l_rCase.m_bDiscrete) {
      EXPECT_EQ(*l_cHolder.GetUnfolded().GetCurColStMarking(), (std::vector<long>{4, 5}));
    }
    if (l_rCase.m_bContinuous) {
      EXPECT_EQ(*l_cHolder.GetUnfolded().GetCurCPNMarking(), (std::vector<double>{1.5}));
    }
  }
}

// The tables keep all sets of each node, and the getters pick the set that is active in the node's
// own list at the time of the call. No new unfolding is needed after a change of the active
// column.
TEST_F(CpnUnfolding, CurrentValuesFollowTheActiveSetOfEachTable) {
  KR_DS_Node* l_pcPlace = m_cNet.Place("p", "N", {{"1", "1", "1", "2"}});
  KR_DS_Node* l_pcTank = m_cNet.Place("c", "E", {{"a", "1.5", "a", "2.5"}}, KR_DS_CONTINUOUS_PLACE);
  KR_DS_Node* l_pcStoch = m_cNet.Transition("t", "", {{"true", "r0", "r1"}});
  KR_DS_Node* l_pcDelay = m_cNet.Transition("d", "", {{"true", "d0", "d1"}}, KR_DS_DETERMINISTIC_TRANS);
  KR_DS_Node* l_pcSchedule =
      m_cNet.Transition("s", "", {{"true", "0", "1", "9", "0", "2", "9"}}, KR_DS_SCHEDULED_TRANS);
  // The numbered tables are filled by hand in the order of the nodes above, so the getters can be
  // tested without running an engine.
  KR_DS_UnfoldedNet& l_rcNet = m_cHolder.EditUnfolded();
  l_rcNet.m_vvdContMarkings = {{1.5, 2.5}};
  // The second discrete record holds one value, as the library engines record them.
  l_rcNet.m_vvnDiscMarkings = {{1, 2}, {3}};
  // The last row holds a single function, although its transition's table may have a higher set
  // active.
  l_rcNet.m_vvsRateFunctions = {{"r0", "r1"}, {"d0", "d1"}, {"s0", "s1"}, {"one"}};
  l_rcNet.m_msTransNodeTypes = {KR_CountedText(KR_DS_STOCHASTIC_TRANS), KR_CountedText(KR_DS_DETERMINISTIC_TRANS),
                                KR_CountedText(KR_DS_SCHEDULED_TRANS), KR_CountedText(KR_DS_STOCHASTIC_TRANS)};
  // At first set 0 is active everywhere, which gives the first value of each row.
  EXPECT_EQ(*m_cHolder.GetUnfolded().GetCurHybPNMarking(), (std::vector<double>{1.5, 1, 3}));
  EXPECT_EQ(*m_cHolder.GetUnfolded().GetCurRateFunction(), (std::vector<wxString>{"r0", "d0", "s0", "one"}));

  ColNet::Table(l_pcPlace, KR_DS_CPN_MARKINGLIST)->SetActiveColumn(1);
  ColNet::Table(l_pcTank, KR_DS_CPN_MARKINGLIST)->SetActiveColumn(1);
  ColNet::Table(l_pcStoch, KR_DS_CPN_RATEFUNCTIONLIST)->SetActiveColumn(1);
  // The second discrete row has no value for set 1 and gives its only one, 3. The other rows move
  // on to 2.5 and 2.
  EXPECT_EQ(*m_cHolder.GetUnfolded().GetCurHybPNMarking(), (std::vector<double>{2.5, 2, 3}));
  // Deterministic and scheduled instances follow their own tables.
  EXPECT_EQ(*m_cHolder.GetUnfolded().GetCurRateFunction(), (std::vector<wxString>{"r1", "d0", "s0", "one"}));
  // The delays and schedules are kept in lists of their own, and changing these moves only d and
  // s. The row "one" stays as it is.
  ColNet::Table(l_pcDelay, wxT("DelayList"))->SetActiveColumn(1);
  ColNet::Table(l_pcSchedule, wxT("PeriodicList"))->SetActiveColumn(1);
  EXPECT_EQ(*m_cHolder.GetUnfolded().GetCurRateFunction(), (std::vector<wxString>{"r1", "d1", "s1", "one"}));
}

// Copies one map of instances into another that already has entries: the shared key is overwritten
// completely, and a key found only in the target survives.
TEST(CpnUnfoldingFeeds, CopiedInstancesReplaceThoseOfTheirKey) {
  KR_CPN_TransInstanceMap l_mSource, l_mDest;
  KR_CPN_UnfoldedTransInfo& l_rcFrom = l_mSource["x=1"];
  l_rcFrom.m_bReversible = true;
  l_rcFrom.m_sAnimationName = "t(1)";
  l_rcFrom.m_vsRateFunctions = {"2*p_1"};
  l_rcFrom.m_sNodeType = KR_DS_STOCHASTIC_TRANS;
  l_rcFrom.m_vInputArcs = {Arc("p", "1", KR_DS_EDGE, "3")};
  // The weight is held as a number and as a text, in two fields. Both are set, so that losing
  // either in the copy is noticed.
  l_rcFrom.m_vInputArcs[0].m_nMultiplicity = 3;
  l_rcFrom.m_vOutputArcs = {Arc("q", "2", KR_DS_EDGE)};
  l_mDest["x=1"].m_sAnimationName = "old";
  l_mDest["x=2"].m_sAnimationName = "kept";
  KR_DS_ColPN_Unfolding::GetTransInstances(l_mSource, l_mDest);
  ASSERT_EQ(l_mDest.size(), 2u);
  const KR_CPN_UnfoldedTransInfo& l_rcTo = l_mDest.at("x=1");
  EXPECT_TRUE(l_rcTo.m_bReversible);
  EXPECT_EQ(l_rcTo.m_sAnimationName, "t(1)");
  EXPECT_EQ(l_rcTo.m_vsRateFunctions, l_rcFrom.m_vsRateFunctions);
  ASSERT_EQ(l_rcTo.m_vInputArcs.size(), 1u);
  EXPECT_EQ(l_rcTo.m_vInputArcs[0].m_nMultiplicity, 3);
  EXPECT_EQ(l_rcTo.m_vInputArcs[0].m_sMultiplicity, "3");
  EXPECT_EQ(l_rcTo.m_vOutputArcs[0].m_sColPlaceName, "q");
  EXPECT_EQ(l_mDest.at("x=2").m_sAnimationName, "kept");
}

// Installs a stub engine of a kind for the test's lifetime and counts its runs.
class StubEngine {
 public:
  // The installed function refers to this object for its count, so the stub has to stay in place
  // for as long as it is installed. The destructor takes care of that by putting the former engine
  // back.
  StubEngine(KR_CPN_UnfoldingEngineKind p_eKind, std::function<bool(KR_DS_ColPN_Unfolding&)> p_fRun)
      : m_eKind(p_eKind) {
    // InstallEngine hands back the engine it replaces, which is kept for the destructor.
    m_fPrevious = KR_DS_ColPN_Unfolding::InstallEngine(p_eKind, [this, p_fRun](KR_DS_ColPN_Unfolding& p_rHolder) {
      ++m_nRuns;
      return p_fRun(p_rHolder);
    });
  }
  // Engines are shared by all holders, so one left behind would change the tests that follow. Two
  // stubs of one kind have to end in reverse order, which nested scopes give by themselves.
  ~StubEngine() { KR_DS_ColPN_Unfolding::InstallEngine(m_eKind, m_fPrevious); }
  int m_nRuns = 0;

 private:
  KR_CPN_UnfoldingEngineKind m_eKind;
  KR_CPN_UnfoldingEngine m_fPrevious;
};

// What a library engine leaves: the place p with its colours 1, 2, 10 (10 on no arc) and a
// transition t whose instance reads p_1 and writes p_2.
bool LibraryResult(KR_DS_ColPN_Unfolding& p_rHolder) {
  for (int l_n : {1, 2, 10}) {
    KR_CPN_UnfoldedPlaceInfo l_cInfo = PlaceRecord(KR_DS_DISCRETE_PLACE, "N", l_n, l_n);
    // A library reports isolated instances itself. Colour 10 is marked, so the numbering will
    // contain p_1 and p_2 only.
    l_cInfo.m_bIsolated = l_n == 10;
    p_rHolder.EditUnfolded().m_mmUnfoldedDiscPlaces["p"][wxString::Format("%d", l_n)] = l_cInfo;
  }
  KR_CPN_UnfoldedTransInfo& l_rcT = p_rHolder.EditUnfolded().m_mmUnfoldedStochTransitions["t"]["1"];
  l_rcT.m_sNodeType = KR_DS_STOCHASTIC_TRANS;
  l_rcT.m_vInputArcs = {Arc("p", "1", KR_DS_EDGE)};
  l_rcT.m_vOutputArcs = {Arc("p", "2", KR_DS_EDGE)};
  return true;
}

// For each choice of settings exactly one engine may run, and its failure has to end the start
// with the matching report.
TEST_F(CpnUnfolding, StartRunsTheChosenEngineAndReportsItsFailure) {
  const struct {
    const char* m_pchName;
    // The first case sets the loading mode and the library flag together: loading wins. Its report
    // is empty, as a failed load adds no text of its own here.
    std::function<void(KR_DS_ColPN_Unfolding&)> m_fSettings;
    KR_CPN_UnfoldingEngineKind m_eKind;
    const char* m_pchReport;
  } l_aCases[] = {
      {"load", [](KR_DS_ColPN_Unfolding& p_r) { p_r.EditSettings().m_sUnfoldingMode = "Load"; p_r.EditSettings().m_bIDDEngine = true; },
       KR_CPN_UnfoldingEngineKind::Load, ""},
      {"interval decision diagrams", [](KR_DS_ColPN_Unfolding& p_r) { p_r.EditSettings().m_bIDDEngine = true; },
       KR_CPN_UnfoldingEngineKind::IDD, " while unfolding colored net using IDD (zelk_util) engine!"},
      {"constraint search", [](KR_DS_ColPN_Unfolding& p_r) { p_r.EditSettings().m_bGecodeEngine = true; },
       KR_CPN_UnfoldingEngineKind::Gecode, " while unfolding colored net using Gecode (zelk_util) engine!"},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    StubEngine l_cFailing(l_rCase.m_eKind, [](KR_DS_ColPN_Unfolding&) { return false; });
    // A second engine that would succeed. If Start picked it by mistake or fell back to it after
    // the failure, the result or the count would show it. In the loading case it is the one whose
    // flag is set as well.
    StubEngine l_cOther(l_rCase.m_eKind == KR_CPN_UnfoldingEngineKind::IDD ? KR_CPN_UnfoldingEngineKind::Gecode
                                                                           : KR_CPN_UnfoldingEngineKind::IDD,
                        LibraryResult);
    KR_DS_ColPN_Unfolding l_cHolder;
    l_cHolder.SetGraph(m_cNet.Graph());
    l_rCase.m_fSettings(l_cHolder);
    EXPECT_FALSE(l_cHolder.Start());
    EXPECT_EQ(l_cFailing.m_nRuns, 1);
    EXPECT_EQ(l_cOther.m_nRuns, 0);
    // The running mark has to be taken back on the failing path too.
    EXPECT_FALSE(l_cHolder.Running());
    EXPECT_EQ(cpn_test::Reports(m_cRecorder), l_rCase.m_pchReport);
  }
  // A way of unfolding whose engine is not there yet fails with a message.
  const KR_CPN_UnfoldingEngine l_fPrevious =
      KR_DS_ColPN_Unfolding::InstallEngine(KR_CPN_UnfoldingEngineKind::Gecode, nullptr);
  m_cHolder.EditSettings().m_bGecodeEngine = true;
  EXPECT_FALSE(m_cHolder.Start());
  // Put back by hand, as no stub does it here. The check before it is not fatal, so this line is
  // reached even when that check fails.
  KR_DS_ColPN_Unfolding::InstallEngine(KR_CPN_UnfoldingEngineKind::Gecode, l_fPrevious);
  EXPECT_EQ(cpn_test::Reports(m_cRecorder), "This way of unfolding is not available.");
}

// The numbering follows the engine, and writing comes after it. A failed write is reported but
// does not undo the unfolding, so Start still succeeds.
TEST_F(CpnUnfolding, StartNumbersTheResultAndReportsAFailedWrite) {
  StubEngine l_cLibrary(KR_CPN_UnfoldingEngineKind::IDD, LibraryResult);
  StubEngine l_cWriter(KR_CPN_UnfoldingEngineKind::Write, [](KR_DS_ColPN_Unfolding&) { return false; });
  m_cHolder.EditSettings().m_bIDDEngine = true;
  m_cHolder.EditSettings().m_bWriteToFile = true;
  m_cHolder.EditSettings().m_sWriteFileName = "/nowhere/net.ufd";
  ASSERT_TRUE(m_cHolder.Start());
  EXPECT_EQ(l_cWriter.m_nRuns, 1);
  EXPECT_EQ(cpn_test::Reports(m_cRecorder), "The unfolding could not be written to the file '/nowhere/net.ufd'.");
  EXPECT_EQ(cpn_test::Joined(m_cHolder.GetUnfolded().m_msPlaceNames), "p_1,p_2");
  // Two places because p_10 is isolated, one transition, and two standard arcs: one input and one
  // output.
  EXPECT_EQ(m_cHolder.FlatNetSizeText(),
            "The size of the flat net: \n Place number: 2\n Transition number: 1\n Standard arc number: 2\n"
            " Read arc number: 0\n Inhibitor arc number: 0\n Equal arc number: 0\n Reset arc number: 0\n"
            " Modifier arc number: 0\n");
  // The text is made from the stored counts at each call, so setting them directly is enough to
  // see the grouping: 123 stays as it is and 1234 becomes "1,234".
  m_cHolder.EditUnfolded().m_nPlaceCount = 123;
  m_cHolder.EditUnfolded().m_nTransitionCount = 1234;
  m_cHolder.EditUnfolded().m_nModifierArcCount = 123456;
  EXPECT_TRUE(m_cHolder.FlatNetSizeText().Contains(
      "Place number: 123\n Transition number: 1,234\n Standard arc number: 2\n"));
  EXPECT_TRUE(m_cHolder.FlatNetSizeText().EndsWith("Modifier arc number: 123,456\n"));
}

TEST_F(CpnUnfolding, ALoadedUnfoldingIsNumberedFromItsRecords) {
  // The saved records carry the colour set; the net's declarations order the colours.
  StubEngine l_cReader(KR_CPN_UnfoldingEngineKind::Load, [](KR_DS_ColPN_Unfolding& p_rHolder) {
    for (const char* l_pchColor : {"a", "b", "c"})
      p_rHolder.EditUnfolded().m_mmUnfoldedContPlaces["c"][l_pchColor] = PlaceRecord(KR_DS_CONTINUOUS_PLACE, "E", 1, 1);
    KR_CPN_UnfoldedTransInfo& l_rcT = p_rHolder.EditUnfolded().m_mmUnfoldedContTransitions["t"]["x"];
    // b is on no arc and has to drop out of the numbering, although its record was loaded.
    l_rcT.m_vInputArcs = {Arc("c", "a", KR_DS_EDGE), Arc("c", "c", KR_DS_EDGE)};
    return true;
  });
  m_cHolder.EditSettings().m_sUnfoldingMode = "Load";
  ASSERT_TRUE(m_cHolder.Start()) << cpn_test::Reports(m_cRecorder);
  // c comes before a, as E declares them, so a loaded unfolding is ordered like one of the
  // built-in engine.
  EXPECT_EQ(cpn_test::Joined(m_cHolder.GetUnfolded().m_msPlaceNames), "c_c,c_a");
  EXPECT_EQ(m_cHolder.GetUnfolded().m_mColPlace2ColorSet.at("c"), "E");
  EXPECT_EQ(m_cHolder.GetUnfolded().m_vInputArcs.size(), 2u);
}

// With no engine setting changed, Start unfolds the places itself and calls an engine for the
// transitions only. The checks inside the stub look at the state between these two steps.
TEST_F(CpnUnfolding, TheBuiltInEngineUnfoldsPlacesBeforeItsTransitions) {
  m_cNet.Place("p", "N", {{"1", "2"}});
  StubEngine l_cTransitions(KR_CPN_UnfoldingEngineKind::Transitions, [](KR_DS_ColPN_Unfolding& p_rHolder) {
    // The places are unfolded, and marked isolated, when the transitions come.
    EXPECT_EQ(Instances(p_rHolder.GetUnfolded().UnfoldedDiscPlaces().at("p")), "1:2/i;2:0/i;10:0/i");
    // The place instances are also listed by place name for the transition engine, with all three
    // colours of N.
    EXPECT_EQ(p_rHolder.GetUnfolded().m_mPlaceInstances.at("p").size(), 3u);
    KR_CPN_UnfoldedTransInfo& l_rcT = p_rHolder.EditUnfolded().m_mmUnfoldedStochTransitions["t"]["1"];
    l_rcT.m_vInputArcs = {Arc("p", "10", KR_DS_EDGE)};
    return true;
  });
  ASSERT_TRUE(m_cHolder.Start()) << cpn_test::Reports(m_cRecorder);
  EXPECT_EQ(l_cTransitions.m_nRuns, 1);
  EXPECT_EQ(cpn_test::Joined(m_cHolder.GetUnfolded().m_msPlaceNames), "p_10");
  // Only p_10 is on an arc, and it has no tokens: the two tokens of the table belong to colour 1,
  // which is left out.
  EXPECT_EQ(m_cHolder.GetUnfolded().m_vvnDiscMarkings, (std::vector<std::vector<long>>{{0}}));
}

// Runs the holder as the unfolding dialog's start button does, and closes with OK after a
// successful run, else with cancel.
class StartingServices : public KR_UserServices {
 public:
  // Replaces the user services for the test, so that no real dialog opens; the destructor puts the
  // former ones back.
  StartingServices() { m_pcPrevious = KR_UserServices::Install(this); }
  ~StartingServices() override { KR_UserServices::Install(m_pcPrevious); }
  // The outcome of the run becomes the dialog's return code, which is how Unfolding learns whether
  // it succeeded.
  int RunUnfoldingDialog(KR_DS_ColPN_Unfolding* p_pcHolder) override {
    ++m_nShown;
    return p_pcHolder->Start() ? wxID_OK : wxID_CANCEL;
  }
  int m_nShown = 0;

 private:
  KR_UserServices* m_pcPrevious = nullptr;
};

TEST_F(CpnUnfolding, UnfoldingRunsTheDialogAndReportsTheOutcome) {
  StartingServices l_cServices;
  m_cHolder.EditSettings().m_bIDDEngine = true;
  {
    // The inner scope removes the failing engine before the working one is installed, so each of
    // them puts back the right predecessor.
    StubEngine l_cFailing(KR_CPN_UnfoldingEngineKind::IDD, [](KR_DS_ColPN_Unfolding&) { return false; });
    // Two reports are expected in this order: the one of Start about the engine, then the one of
    // Unfolding about the whole run.
    EXPECT_FALSE(m_cHolder.Unfolding());
    EXPECT_EQ(cpn_test::Reports(m_cRecorder),
              " while unfolding colored net using IDD (zelk_util) engine! | Error while unfolding.\n");
  }
  StubEngine l_cLibrary(KR_CPN_UnfoldingEngineKind::IDD, LibraryResult);
  // Started after the failed run, so the lines found below come from the successful one.
  korvel_test::LogCapture l_cLog;
  EXPECT_TRUE(m_cHolder.Unfolding());
  // The dialog is shown once for each call, the failed one included.
  EXPECT_EQ(l_cServices.m_nShown, 2);
  EXPECT_EQ(cpn_test::Reports(m_cRecorder), "");
  EXPECT_TRUE(l_cLog.Contains("\n The unfolding time is ")) << l_cLog.Lines().size();
  EXPECT_TRUE(l_cLog.Contains(m_cHolder.FlatNetSizeText().utf8_string()));
}

// Empty input is not an error: the transition engine has nothing to add, the numbering succeeds,
// and the size text still lists each count as 0.
TEST_F(CpnUnfolding, ANetWithoutColouredNodesUnfoldsToNothing) {
  const KR_DS_UnfoldedNet& l_rcNet = m_cHolder.GetUnfolded();
  StubEngine l_cTransitions(KR_CPN_UnfoldingEngineKind::Transitions, [](KR_DS_ColPN_Unfolding&) { return true; });
  ASSERT_TRUE(m_cHolder.Start()) << cpn_test::Reports(m_cRecorder);
  EXPECT_TRUE(l_rcNet.UnfoldedDiscPlaces().empty() && l_rcNet.UnfoldedContPlaces().empty());
  EXPECT_TRUE(l_rcNet.m_msPlaceNames.empty() && l_rcNet.m_msTransitionNames.empty());
  EXPECT_EQ(m_cHolder.FlatNetSizeText(),
            "The size of the flat net: \n Place number: 0\n Transition number: 0\n Standard arc number: 0\n"
            " Read arc number: 0\n Inhibitor arc number: 0\n Equal arc number: 0\n Reset arc number: 0\n"
            " Modifier arc number: 0\n");
  // The marking is an empty vector and not a null pointer, so a caller can go through it without a
  // special case.
  EXPECT_TRUE(m_cHolder.GetUnfolded().GetCurHybPNMarking()->empty());
}

}  // namespace
