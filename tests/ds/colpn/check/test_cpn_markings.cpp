// The colours of marking cells, predicates solved by constraint search and by enumeration,
// subset colour sets, the initial markings of coloured places per colour and marking set, and
// the order of each set's colours, on small coloured hybrid nets.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>

#include "../../ColCheckNets.h"
#include "../CpnFixtures.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorOrder.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_Driver.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_Parse_Context.h"
#include "kr_ds/extensions/colpn/check/KR_CPN_SyntaxChecking.h"
#include "kr_ds/netclasses/KR_DS_ColHPN.h"

namespace {

using ds_test::ColNet;

const char* const DECLARATIONS = R"(
    colorset: I | int | 1-5
    colorset: G | int | 1,3,5
    colorset: E | enum | small,left,big
    colorset: B | bool | true,false
    compound: P | product | E,I
    compound: U | union | E,G
    variable: x | I
    variable: y | I
    variable: g | G
    variable: e | E
    constant: N | int | 3
    constant: T | bool | true
    function: bool | big4 | I a | a>3
    function: bool | f | I a | a>4
)";

class CpnMarkings : public ::testing::Test {
 protected:
  CpnMarkings() : m_cNet(new KR_DS_ColHPN, DECLARATIONS) {}

  // A fresh checker of the net, its declarations loaded.
  std::unique_ptr<KR_CPN_SyntaxChecking> Checker() {
    auto l_pcChecker = std::make_unique<KR_CPN_SyntaxChecking>();
    l_pcChecker->SetGraph(m_cNet.Graph());
    EXPECT_TRUE(l_pcChecker->Initialize());
    return l_pcChecker;
  }
  // The colours of the cell for the set, joined by ",", or "!" and the reports.
  std::string Cell(KR_CPN_SyntaxChecking& p_rChecker, const char* p_pchSet, const char* p_pchCell) {
    KR_CPN_ColorSet l_cSet = *p_rChecker.Registry().LookupColorSet(p_pchSet);
    std::vector<wxString> l_vColors;
    if (!p_rChecker.ComputeInitialMarkingStep2(wxString::FromUTF8(p_pchCell), l_cSet, l_vColors))
      return "!" + cpn_test::Reports(m_cRecorder);
    return cpn_test::Joined(l_vColors);
  }
  // The marking map as "colour:n/n;colour:n/n" (whole counts, or reals for continuous places).
  static std::string Markings(const KR_CPN_ColorMarkings& p_mMarkings, bool p_bReal = false) {
    std::string l_s;
    for (const auto& l_rColor : p_mMarkings) {
      l_s += (l_s.empty() ? "" : ";") + l_rColor.first.utf8_string() + ":";
      for (size_t l_n = 0; l_n < l_rColor.second.size(); ++l_n)
        l_s += (l_n ? "/" : "") + (p_bReal ? wxString::Format("%g", l_rColor.second[l_n].m_doubleMultiplicity)
                                           : wxString::Format("%lld", static_cast<long long>(l_rColor.second[l_n].m_intMultiplicity)))
                                      .utf8_string();
    }
    return l_s;
  }

  ColNet m_cNet;
  KR_CPN_ErrorSink::Recorder m_cRecorder;
};

TEST_F(CpnMarkings, ColourCellsByTheKindOfTheirSet) {
  const struct {
    const char* m_pchSet;
    const char* m_pchCell;
    const char* m_pchColors;  // "!" and the report for a refused cell
  } l_aCases[] = {
      {"I", "2-4", "2,3,4"},
      {"I", "7", "!marking definition error "},
      {"I", "1,5", "1,5"},
      {"I", "N", "3"},  // an int constant names its value
      {"I", "  \t", ""},
      {"P", "(small,2)-(small,4)", "(small,2),(small,3),(small,4)"},
      {"P", "(small,4)-(small,2)", "(small,2),(small,3),(small,4)"},
      {"P", "(small,1),(big,2)", "(small,1),(big,2)"},
      {"P", "(small,1),(big,2),", "!marking definition error "},
      {"P", "(small,9)-(big,1)", "!marking definition error "},
      {"U", "all()", "small,left,big,1,3,5"},
      {"U", "all(E)", "small,left,big"},
      {"U", "all(I)", "!The usage of all(para) function is wrong. "},
      {"E", "all()", "small,left,big"},
      // Only the call all(...) is the function: a colour holding the letters is a colour.
      {"E", "small", "small"},
      {"E", "small,big", "small,big"},
      {"E", "tall", "!marking definition error "},
      // With a function f declared, a colour is a call only where a declared name stands as a
      // word before "(": false and left, both holding the letter f, stay colours.
      {"B", "false", "false"},
      {"E", "left", "left"},
      {"I", "big4(x)", "4,5"},
      {"I", "f(x)", "5"},
      {"I", "x>2", "3,4,5"},
      {"G", "g>2", "3,5"},
      {"I", "e=small", "!e is not defined on the colorset: "},
      {"I", "x+1>", "!"},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(std::string(l_rCase.m_pchSet) + " " + l_rCase.m_pchCell);
    auto l_pcChecker = Checker();
    const std::string l_sResult = Cell(*l_pcChecker, l_rCase.m_pchSet, l_rCase.m_pchCell);
    if (l_rCase.m_pchColors[0] == '!')
      EXPECT_EQ(l_sResult.rfind(l_rCase.m_pchColors, 0) == 0 || l_sResult.find(l_rCase.m_pchColors + 1) != std::string::npos,
                true)
          << l_sResult;
    else
      EXPECT_EQ(l_sResult, l_rCase.m_pchColors);
  }
}

TEST_F(CpnMarkings, EachCellIsEvaluatedOncePerColourSet) {
  auto l_pcChecker = Checker();
  EXPECT_EQ(Cell(*l_pcChecker, "I", "x>N"), "4,5");
  EXPECT_EQ(Cell(*l_pcChecker, "I", "x>N"), "4,5");
  EXPECT_EQ(l_pcChecker->CellEvaluations(), 1u);
  EXPECT_EQ(Cell(*l_pcChecker, "G", "1"), "1");
  EXPECT_EQ(Cell(*l_pcChecker, "I", "1"), "1");
  EXPECT_EQ(l_pcChecker->CellEvaluations(), 3u);
}

TEST_F(CpnMarkings, PredicatesOverSuccessiveIntSetsUseTheConstraintSearch) {
  auto l_pcChecker = Checker();
  EXPECT_EQ(Cell(*l_pcChecker, "I", "x > 2"), "3,4,5");
  EXPECT_EQ(l_pcChecker->CSPSolutions().size(), 3u) << "the search found the three values";
  // Enumeration for enum and gapped sets: the search is not tried.
  auto l_pcOther = Checker();
  EXPECT_EQ(Cell(*l_pcOther, "E", "e <> left"), "small,big");
  EXPECT_EQ(Cell(*l_pcOther, "G", "g > 2"), "3,5");
  EXPECT_TRUE(l_pcOther->CSPSolutions().empty());
  // A product takes every tuple whose first component the predicate selects.
  EXPECT_EQ(Cell(*l_pcOther, "P", "e = big"), "(big,1),(big,2),(big,3),(big,4),(big,5)");
  // Without variables: all colours or none.
  EXPECT_EQ(Cell(*l_pcOther, "E", "1 < 2"), "small,left,big");
  EXPECT_EQ(Cell(*l_pcOther, "E", "1 > 2"), "");
  EXPECT_EQ(cpn_test::Reports(m_cRecorder), "");
}

// The search and the enumeration agree on random predicates over int sets of successive
// colours; the search's order is kept, so the lists are compared as they come.
TEST_F(CpnMarkings, SearchAndEnumerationAgreeOnRandomPredicates) {
  ColNet l_cNet(new KR_DS_ColHPN, R"(
      colorset: A | int | 1-4
      colorset: C | int | 2-9
      variable: a | A
      variable: b | A
      variable: c | C
      variable: d | C
      constant: K | int | 3
  )");
  const char* const l_apchTemplates[] = {"%1 > %n", "%1 + %2 = %n", "%1 * %2 >= %n & %1 <> %2",
                                         "%1 % 2 = 1 | %2 <= %n", "!(%1 = %n) & %2 - %1 < K",
                                         "%1 / 2 = %2", "%1 < %2 | %1 = %n"};
  std::mt19937 l_cRandom(11);
  auto l_pcChecker = std::make_unique<KR_CPN_SyntaxChecking>();
  l_pcChecker->SetGraph(l_cNet.Graph());
  ASSERT_TRUE(l_pcChecker->Initialize());
  size_t l_nNonEmpty = 0;
  for (int l_nRound = 0; l_nRound < 60; ++l_nRound) {
    const bool l_bA = l_cRandom() % 2;
    wxString l_sPredicate = wxString::FromUTF8(l_apchTemplates[l_cRandom() % 7]);
    l_sPredicate.Replace("%1", l_bA ? "a" : "c");
    l_sPredicate.Replace("%2", l_bA ? "b" : "d");
    l_sPredicate.Replace("%n", wxString::Format("%u", static_cast<unsigned>(l_cRandom() % 10)));
    SCOPED_TRACE(l_sPredicate.utf8_string());
    auto l_pcContext = make_CPN_Parse_Context();
    auto l_pcDriver = make_CPN_Driver(*l_pcContext);
    l_pcContext->SetColorSetClass(&l_pcChecker->Registry());
    ASSERT_TRUE(l_pcDriver->parse_string(l_sPredicate));
    ASSERT_TRUE(l_pcContext->CheckExpression());
    KR_CPN_ColorSet l_cSet = *l_pcChecker->Registry().LookupColorSet(l_bA ? "A" : "C");
    std::vector<wxString> l_vSearched, l_vEnumerated;
    ASSERT_TRUE(l_pcChecker->CSPSolve(l_pcContext, l_cSet, l_pcContext->GetVariables(), l_vSearched));
    ASSERT_TRUE(l_pcChecker->OrdinarySolve(l_pcContext, l_cSet, l_pcContext->GetVariables(), l_vEnumerated));
    EXPECT_EQ(cpn_test::Joined(l_vSearched), cpn_test::Joined(l_vEnumerated));
    l_nNonEmpty += !l_vSearched.empty();
  }
  EXPECT_GT(l_nNonEmpty, 20u) << "the predicates select something often enough to compare";
}

TEST_F(CpnMarkings, CheckOnlyModeSolvesNothing) {
  KR_DS_Node* l_pcPlace = m_cNet.Place("p", "I", {{"x>2", "1"}, {"2-3", "2"}});
  auto l_pcChecker = Checker();
  KR_CPN_ColorMarkings l_mMarkings;
  EXPECT_TRUE(l_pcChecker->ComputeInitialMarking(l_pcPlace, l_mMarkings, true));
  EXPECT_TRUE(l_mMarkings.empty());
  EXPECT_TRUE(l_pcChecker->CSPSolutions().empty());
}

TEST_F(CpnMarkings, SubsetColourSetsFromAPredicateAndFromAList) {
  ColNet l_cNet(new KR_DS_ColHPN, R"(
      colorset: A | int | 1-6
      colorset: E | enum | red,green,blue
      colorset: Low | A | x<3
      colorset: Some | E | red,blue
      colorset: Mid | A | 2-4
      colorset: All | E | true
      variable: x | A
  )");
  auto l_pcChecker = std::make_unique<KR_CPN_SyntaxChecking>();
  l_pcChecker->SetGraph(l_cNet.Graph());
  ASSERT_TRUE(l_pcChecker->Initialize()) << cpn_test::Reports(m_cRecorder);
  KR_CPN_ColorSetClass& l_rRegistry = l_pcChecker->Registry();
  EXPECT_EQ(cpn_test::Joined(l_rRegistry.LookupColorSet("Low")->m_vColors), "1,2");
  EXPECT_EQ(cpn_test::Joined(l_rRegistry.LookupColorSet("Some")->m_vColors), "red,blue");
  EXPECT_EQ(cpn_test::Joined(l_rRegistry.LookupColorSet("Mid")->m_vColors), "2,3,4");
  EXPECT_EQ(cpn_test::Joined(l_rRegistry.LookupColorSet("All")->m_vColors), "red,green,blue");
  EXPECT_EQ(l_rRegistry.LookupColorSet("Low")->m_DataType, CPN_INTEGER);

  // A colour the parent lacks, and an unknown parent.
  KR_CPN_SyntaxChecking l_cSubset;
  std::vector<wxString> l_vColors;
  EXPECT_FALSE(l_cSubset.GenerateSubSetColorSet("Odd", "red,pink", "E", l_rRegistry, l_vColors));
  EXPECT_EQ(cpn_test::Reports(m_cRecorder), "marking definition error red,pink | Odd");
  EXPECT_FALSE(l_cSubset.GenerateSubSetColorSet("Odd", "x>1", "Nope", l_rRegistry, l_vColors));
  EXPECT_NE(cpn_test::Reports(m_cRecorder).find(": parent colorset is not defined. x>1 | Odd"), std::string::npos);
}

// Two marking sets: repeated colours add up, all() reaches every colour, constants count, and
// colours no row names get 0.
TEST_F(CpnMarkings, MarkingsAddUpPerColourAndMarkingSet) {
  KR_DS_Node* l_pcPlace = m_cNet.Place("p", "I", {{"all()", "2", "1", "1"}, {"3", "3", "1", "N"}, {"", "4", "", ""}});
  auto l_pcChecker = Checker();
  KR_CPN_ColorMarkings l_mMarkings;
  ASSERT_TRUE(l_pcChecker->ComputeInitialMarking(l_pcPlace, l_mMarkings, false)) << cpn_test::Reports(m_cRecorder);
  EXPECT_EQ(Markings(l_mMarkings), "1:2/4;2:2/0;3:5/0;4:2/0;5:2/0");

  // A continuous place counts in reals; an empty table gives one zero per column pair, also
  // when only checked.
  KR_DS_Node* l_pcTank = m_cNet.Place("c", "E", {{"small", "1.5", "left", "N"}, {"small", "0.25", "", ""}},
                                      KR_DS_CONTINUOUS_PLACE);
  l_mMarkings.clear();
  ASSERT_TRUE(Checker()->ComputeInitialMarking(l_pcTank, l_mMarkings, false));
  EXPECT_EQ(Markings(l_mMarkings, true), "big:0/0;left:0/3;small:1.75/0");
  ds_test::ColNet::Table(l_pcTank, KR_DS_CPN_MARKINGLIST)->Clear();
  l_mMarkings.clear();
  ASSERT_TRUE(Checker()->ComputeInitialMarking(l_pcTank, l_mMarkings, true));
  EXPECT_EQ(Markings(l_mMarkings, true), "big:0/0;left:0/0;small:0/0");
  EXPECT_EQ(cpn_test::Reports(m_cRecorder), "");
}

TEST_F(CpnMarkings, CountCellsThatDoNotReadAreRefusedWithTheirRow) {
  const struct {
    const char* m_pchCount;
    const char* m_pchReport;
  } l_aCases[] = {
      {"T", ": Constant type error: T | Error Position: 3 | p"},
      {"Q", ": Constant undefined: Q | Error Position: 3 | p"},
      {"1.5", ": Constant undefined: 1.5 | Error Position: 3 | p"},
      // Beyond 32 bits a count is refused, never wrapped.
      {"3000000000", ": Token number out of range: 3000000000 | Error Position: 3 | p"},
      {"99999999999999999999", ": Token number out of range: 99999999999999999999 | Error Position: 3 | p"},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchCount);
    ColNet l_cNet(new KR_DS_ColHPN, DECLARATIONS);
    KR_DS_Node* l_pcPlace = l_cNet.Place("p", "I", {{"1", "1"}, {"3", l_rCase.m_pchCount}});
    KR_CPN_SyntaxChecking l_cChecker;
    l_cChecker.SetGraph(l_cNet.Graph());
    ASSERT_TRUE(l_cChecker.Initialize());
    KR_CPN_ColorMarkings l_mMarkings;
    EXPECT_FALSE(l_cChecker.ComputeInitialMarking(l_pcPlace, l_mMarkings, false));
    EXPECT_EQ(cpn_test::Reports(m_cRecorder), l_rCase.m_pchReport);
  }
  // Two counts that fit add up beyond 32 bits without wrapping.
  KR_DS_Node* l_pcPlace = m_cNet.Place("q", "I", {{"1", "2147483647"}, {"1", "2147483647"}});
  KR_CPN_ColorMarkings l_mMarkings;
  ASSERT_TRUE(Checker()->ComputeInitialMarking(l_pcPlace, l_mMarkings, false));
  EXPECT_EQ(l_mMarkings[wxT("1")].at(0).m_intMultiplicity, 4294967294LL);
  // A blank colour set.
  KR_DS_Node* l_pcBlank = m_cNet.Place("r", " ", {{"1", "1"}});
  EXPECT_FALSE(Checker()->ComputeInitialMarking(l_pcBlank, l_mMarkings, false));
  EXPECT_EQ(cpn_test::Reports(m_cRecorder), "Colorset is not allowed empty. Error occurs in Place: r");
}

TEST_F(CpnMarkings, UpdateNetMarkingWritesTheFirstSetsSums) {
  KR_DS_Node* l_pcTank = m_cNet.Place("c", "E", {{"small", "1.5", "big", "9"}, {"left", "1.0", "", ""}},
                                      KR_DS_CONTINUOUS_PLACE);
  KR_DS_Node* l_pcBroken = m_cNet.Place("d", "E", {{"small", "1"}}, KR_DS_CONTINUOUS_PLACE);
  KR_DS_Node* l_pcLarge = m_cNet.Place("e", "E", {{"small", "10000000"}}, KR_DS_CONTINUOUS_PLACE);
  KR_DS_Node* l_pcPlace = m_cNet.Place("p", "I", {{"all()", "2"}, {"3", "N"}});
  auto l_fMarking = [](KR_DS_Node* p_pcNode) { return p_pcNode->GetAttribute(wxT("Marking"))->GetValueString(); };
  Checker()->UpdateNetMarking();
  EXPECT_EQ(l_fMarking(l_pcTank), wxT("2.5"));
  EXPECT_EQ(l_fMarking(l_pcLarge), wxT("1e+07"));
  EXPECT_EQ(l_fMarking(l_pcPlace), wxT("13"));

  // A place that fails keeps its marking, and so do the later ones of its class; the
  // discrete places are still updated.
  ColNet::SetRows(ColNet::Table(l_pcBroken, KR_DS_CPN_MARKINGLIST), {{"tall", "1"}});
  ColNet::SetRows(ColNet::Table(l_pcLarge, KR_DS_CPN_MARKINGLIST), {{"small", "4"}});
  ColNet::SetRows(ColNet::Table(l_pcPlace, KR_DS_CPN_MARKINGLIST), {{"1-2", "5"}});
  Checker()->UpdateNetMarking();
  EXPECT_EQ(l_fMarking(l_pcTank), wxT("2.5"));
  EXPECT_EQ(l_fMarking(l_pcLarge), wxT("1e+07"));
  EXPECT_EQ(l_fMarking(l_pcPlace), wxT("10"));
  EXPECT_EQ(cpn_test::Reports(m_cRecorder), "marking definition error Error Position: tall | d");
}

TEST_F(CpnMarkings, RandomMarkingRowsCountWholeAndNameTheirRow) {
  auto l_pcChecker = Checker();
  KR_CPN_ColorMarkings l_mMarkings;
  ASSERT_TRUE(l_pcChecker->ComputeRandomMarking(
      "E", {{"small", "2", "big", "1"}, {"all()", "1", "small", ""}}, l_mMarkings));
  EXPECT_EQ(Markings(l_mMarkings), "big:1/1;left:1/0;small:3/0");
  l_mMarkings.clear();
  EXPECT_FALSE(l_pcChecker->ComputeRandomMarking("E", {{"small", "2"}, {"left", "z"}}, l_mMarkings));
  EXPECT_EQ(cpn_test::Reports(m_cRecorder), ": Constant undefined: z | Error Position: left | Random marking.");
  EXPECT_FALSE(l_pcChecker->ComputeRandomMarking("Nope", {{"small", "2"}}, l_mMarkings));
}

}  // namespace

// The checker's order of each declared set (runs of numbers kept as their bounds) places every
// colour, and texts outside the set, as a search of the set's list does.
TEST_F(CpnMarkings, TheOrderOfEachSetAgreesWithASearchOfItsColours) {
  auto l_pcChecker = Checker();
  for (const char* l_pchSet : {"I", "G", "E", "B", "P", "U"}) {
    KR_CPN_ColorSet* l_pcSet = l_pcChecker->Registry().LookupColorSet(l_pchSet);
    ASSERT_NE(nullptr, l_pcSet) << l_pchSet;
    const KR_CPN_ColorOrder* l_pcOrder = l_pcChecker->ColorOrder(l_pchSet);
    ASSERT_NE(nullptr, l_pcOrder) << l_pchSet;
    std::vector<wxString> l_vAsked = l_pcSet->m_vColors;
    for (const char* l_pch : {"0", "2", "4", "6", "05", "small", "(small,1)"}) l_vAsked.push_back(l_pch);
    for (const wxString& l_rsAsked : l_vAsked) {
      const auto l_it = std::find(l_pcSet->m_vColors.begin(), l_pcSet->m_vColors.end(), l_rsAsked);
      const size_t l_nExpected =
          l_it == l_pcSet->m_vColors.end() ? KR_CPN_ColorOrder::npos : size_t(l_it - l_pcSet->m_vColors.begin());
      EXPECT_EQ(l_nExpected, l_pcOrder->IndexOf(l_rsAsked)) << l_pchSet << " " << l_rsAsked;
    }
  }
}

namespace {

// The decimal texts of the numbers of the ranges, in order: the listing an int set made when
// every colour was written out.
std::vector<wxString> Listing(std::initializer_list<std::pair<long, long>> p_lRanges) {
  std::vector<wxString> l_vOut;
  for (const auto& l_rRange : p_lRanges)
    for (long l_n = l_rRange.first; l_n <= l_rRange.second; ++l_n) l_vOut.push_back(std::to_string(l_n));
  return l_vOut;
}

// Every tuple "(a,b)" of the two listings, the second varying fastest.
std::vector<wxString> Tuples(const std::vector<wxString>& p_vLeft, const std::vector<wxString>& p_vRight) {
  std::vector<wxString> l_vOut;
  for (const wxString& l_rsLeft : p_vLeft)
    for (const wxString& l_rsRight : p_vRight) l_vOut.push_back(wxT("(") + l_rsLeft + wxT(",") + l_rsRight + wxT(")"));
  return l_vOut;
}

struct ListingCase {
  const char* m_pchDeclarations;
  std::vector<wxString> m_vListing;
  bool m_bHeldAsRun;  // true: the set must not write out its colours
  bool m_bSuccessive;
};

}  // namespace

// Int sets of successive numbers are held by their bounds. Every answer of the set (size, the
// colour at a place, the place of a colour, membership, the set's order, cyclic successor and
// predecessor, a copy) agrees with the listing of its colours, before and after the texts are
// written out, for ranges in every form, a single member, the top of the value range, sets
// built from sub-ranges, subsets, products and unions of ranges, and an empty subset.
TEST_F(CpnMarkings, SetsHeldByTheirBoundsAnswerAsTheirListedColoursWould) {
  const std::vector<wxString> l_vOneToThree = Listing({{1, 3}});
  const ListingCase l_aCases[] = {
      {"colorset: A | int | 1-10", Listing({{1, 10}}), true, true},
      {"colorset: A | int | 0", Listing({{0, 0}}), true, true},
      {"colorset: A | int | 7-3", Listing({{3, 7}}), true, true},
      {"colorset: A | int | 9-12", Listing({{9, 12}}), true, true},
      {"colorset: A | int | 1-3-6", Listing({{1, 6}}), true, true},
      {"colorset: A | int | 1-3,4-6", Listing({{1, 6}}), true, true},
      {"colorset: A | int | 1-5,3-8", Listing({{1, 8}}), true, true},
      {"colorset: A | int | 3,1,2", Listing({{1, 3}}), true, true},
      {"colorset: A | int | 1-3,7-9", Listing({{1, 3}, {7, 9}}), false, false},
      {"colorset: A | int | 5,1-2", Listing({{1, 2}, {5, 5}}), false, false},
      {"constant: N | int | 1000\ncolorset: A | int | 1-N", Listing({{1, 1000}}), true, true},
      {"colorset: A | int | 2147483640-2147483647", Listing({{2147483640, 2147483647}}), true, true},
      {"colorset: B | int | 1-10\ncolorset: A | B | 3-6", Listing({{3, 6}}), false, false},
      {"colorset: B | int | 1-10\nvariable: x | B\ncolorset: A | B | x>7", Listing({{8, 10}}), false, false},
      {"colorset: B | int | 1-10\nvariable: x | B\ncolorset: A | B | x>70", {}, false, false},
      {"colorset: B | int | 1-3\ncolorset: C | int | 0-1\ncompound: A | product | B,C",
       Tuples(l_vOneToThree, Listing({{0, 1}})), false, false},
      {"colorset: B | int | 1-3\ncolorset: C | int | 5-6\ncompound: A | union | B,C",
       Listing({{1, 3}, {5, 6}}), false, false},
  };
  for (const ListingCase& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchDeclarations);
    ColNet l_cNet(new KR_DS_ColHPN, l_rCase.m_pchDeclarations);
    KR_CPN_SyntaxChecking l_cChecker;
    l_cChecker.SetGraph(l_cNet.Graph());
    ASSERT_TRUE(l_cChecker.Initialize()) << cpn_test::Reports(m_cRecorder);
    KR_CPN_ColorSet* l_pcSet = l_cChecker.Registry().LookupColorSet(wxT("A"));
    ASSERT_NE(nullptr, l_pcSet);
    const std::vector<wxString>& l_rvListing = l_rCase.m_vListing;
    const size_t l_nCount = l_rvListing.size();
    if (l_rCase.m_bHeldAsRun) {
      EXPECT_TRUE(l_pcSet->m_vColors.IsRun());
      EXPECT_TRUE(l_pcSet->m_bSuccessive);
    }
    if (l_pcSet->m_DataType == CPN_INTEGER && l_pcSet->m_sParentColorSet.IsEmpty())
      EXPECT_EQ(l_rCase.m_bSuccessive, l_pcSet->m_bSuccessive);
    const KR_CPN_ColorOrder l_cOrder(*l_pcSet);
    std::vector<wxString> l_vOutside{wxT("-1"), wxT("01"), wxT("+1"), wxT(" 1"), wxT("1 "), wxT("1.0"),
                                     wxT(""), wxT("a"), wxT("4294967296"), wxT("99999999999999999999")};
    for (long l_n : {-1L, 0L, 4L, 11L, 1001L, 2147483639L})
      if (std::find(l_rvListing.begin(), l_rvListing.end(), wxString(std::to_string(l_n))) == l_rvListing.end())
        l_vOutside.push_back(std::to_string(l_n));
    // Once as held, once more after the vector reads wrote the texts out; then a copy.
    for (int l_nPass = 0; l_nPass < 3; ++l_nPass) {
      SCOPED_TRACE(l_nPass);
      KR_CPN_ColorSet l_cCopy;
      if (l_nPass == 2) l_cCopy = *l_pcSet;
      KR_CPN_ColorSet& l_rSet = l_nPass == 2 ? l_cCopy : *l_pcSet;
      const KR_CPN_ColorList& l_rcColors = l_rSet.m_vColors;
      ASSERT_EQ(l_nCount, l_rcColors.size());
      EXPECT_EQ(l_nCount == 0, l_rcColors.empty());
      for (size_t l_n = 0; l_n < l_nCount; ++l_n) {
        const wxString& l_rsColor = l_rvListing[l_n];
        ASSERT_EQ(l_rsColor, l_rcColors.At(l_n)) << l_n;
        EXPECT_EQ(l_n, l_rcColors.IndexOf(l_rsColor)) << l_rsColor;
        EXPECT_TRUE(l_rSet.IsColor(l_rsColor)) << l_rsColor;
        EXPECT_EQ(l_n, l_cOrder.IndexOf(l_rsColor)) << l_rsColor;
        EXPECT_EQ(l_rvListing[(l_n + 1) % l_nCount], l_rSet.Successor(l_rsColor)) << l_rsColor;
        EXPECT_EQ(l_rvListing[(l_n + l_nCount - 1) % l_nCount], l_rSet.Predecessor(l_rsColor)) << l_rsColor;
      }
      for (const wxString& l_rsOutside : l_vOutside) {
        EXPECT_EQ(KR_CPN_ColorList::npos, l_rcColors.IndexOf(l_rsOutside)) << l_rsOutside;
        EXPECT_FALSE(l_rSet.IsColor(l_rsOutside)) << l_rsOutside;
        EXPECT_EQ(KR_CPN_ColorOrder::npos, l_cOrder.IndexOf(l_rsOutside)) << l_rsOutside;
      }
      if (l_nCount > 0) {
        EXPECT_EQ(l_rvListing.front(), l_rcColors.front());
        EXPECT_EQ(l_rvListing.back(), l_rcColors.back());
      }
      EXPECT_EQ(cpn_test::Joined(l_rvListing), cpn_test::Joined(l_rcColors));
      EXPECT_EQ(l_rvListing, std::vector<wxString>(l_rcColors.begin(), l_rcColors.end()));
    }
    EXPECT_EQ(cpn_test::Reports(m_cRecorder).find("error"), std::string::npos);
  }
}

// A range whose bound is a negative constant is refused, as before.
TEST_F(CpnMarkings, ARangeToANegativeConstantIsRefused) {
  ColNet l_cNet(new KR_DS_ColHPN, "constant: M | int | -3\ncolorset: A | int | 1-M");
  KR_CPN_SyntaxChecking l_cChecker;
  l_cChecker.SetGraph(l_cNet.Graph());
  EXPECT_FALSE(l_cChecker.Initialize());
  EXPECT_EQ(cpn_test::Reports(m_cRecorder), "1-M: Negative value of the constant: M when defining the colorset: A");
  EXPECT_EQ(nullptr, l_cChecker.Registry().LookupColorSet(wxT("A")));
}

// The markings of a place over a set held by its bounds, against sums over the listed colours:
// all() with a count, a colour, a range and a predicate; all() with no tokens names no colour
// in the held marking and every colour at 0 in the whole one.
TEST_F(CpnMarkings, MarkingsOverASetHeldByItsBoundsAgreeWithSumsOverItsListing) {
  ColNet l_cNet(new KR_DS_ColHPN, "colorset: A | int | 0-11\nvariable: x | A");
  const std::vector<wxString> l_vListing = Listing({{0, 11}});
  KR_DS_Node* l_pcPlace = l_cNet.Place("p", "A", {{"all()", "2"}, {"3", "1"}, {"9-10", "4"}, {"x>9", "5"}});
  KR_DS_Node* l_pcEmpty = l_cNet.Place("q", "A", {{"all()", "0"}, {"4", "1"}});
  std::map<wxString, long> l_mSums, l_mEmpty;
  for (const wxString& l_rsColor : l_vListing) {
    long l_nValue = 0;
    l_rsColor.ToLong(&l_nValue);
    l_mSums[l_rsColor] = 2 + (l_nValue == 3) + 4 * (l_nValue == 9 || l_nValue == 10) + 5 * (l_nValue > 9);
    l_mEmpty[l_rsColor] = l_nValue == 4;
  }
  const auto l_fText = [](const std::map<wxString, long>& p_mSums, bool p_bZeros) {
    std::string l_s;
    for (const auto& l_rSum : p_mSums)
      if (p_bZeros || l_rSum.second)
        l_s += (l_s.empty() ? "" : ";") + l_rSum.first.utf8_string() + ":" + std::to_string(l_rSum.second);
    return l_s;
  };
  KR_CPN_SyntaxChecking l_cChecker;
  l_cChecker.SetGraph(l_cNet.Graph());
  ASSERT_TRUE(l_cChecker.Initialize()) << cpn_test::Reports(m_cRecorder);
  ASSERT_TRUE(l_cChecker.Registry().LookupColorSet(wxT("A"))->m_vColors.IsRun());
  for (bool l_bWhole : {false, true}) {
    SCOPED_TRACE(l_bWhole ? "whole set" : "held");
    KR_CPN_ColorMarkings l_mMarkings, l_mEmptyMarkings;
    ASSERT_TRUE(l_bWhole ? l_cChecker.ComputeInitialMarking(l_pcPlace, l_mMarkings, false)
                         : l_cChecker.ComputeHeldMarking(l_pcPlace, l_mMarkings));
    ASSERT_TRUE(l_bWhole ? l_cChecker.ComputeInitialMarking(l_pcEmpty, l_mEmptyMarkings, false)
                         : l_cChecker.ComputeHeldMarking(l_pcEmpty, l_mEmptyMarkings));
    EXPECT_EQ(l_fText(l_mSums, true), Markings(l_mMarkings));
    EXPECT_EQ(l_fText(l_mEmpty, l_bWhole), Markings(l_mEmptyMarkings));
  }
  EXPECT_EQ(cpn_test::Reports(m_cRecorder), "");
}
