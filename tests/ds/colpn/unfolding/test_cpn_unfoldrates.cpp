// The rate functions of unfolded transitions: the names of the coloured pre-places replaced by
// the sums of the instances a binding takes tokens from, the bracketed colour references, the
// rows and their predicates, the firing functions of the other transition classes, and the
// breaking of long functions.
#include <gtest/gtest.h>

#include "../../UnfoldNets.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_UnfoldThread.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"

namespace {

using ds_test::ColNet;
typedef KR_DS_ColPN_UnfoldThread Worker;

struct TextCase {
  std::map<wxString, std::vector<wxString>> m_mPlaces;
  const char* m_pchFunction;
  const char* m_pchExpected;
};

class CpnUnfoldRateTexts : public testing::TestWithParam<TextCase> {};

TEST_P(CpnUnfoldRateTexts, PlaceNamesBecomeSumsOfTheirInstances) {
  std::vector<wxString> l_vResult;
  Worker::GenerateUnfoledRateFunction(GetParam().m_mPlaces, {wxString::FromUTF8(GetParam().m_pchFunction)}, l_vResult);
  ASSERT_EQ(l_vResult.size(), 1u);
  EXPECT_EQ(l_vResult[0].utf8_string(), GetParam().m_pchExpected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CpnUnfoldRateTexts,
    testing::Values(
        TextCase{{{wxT("P"), {wxT("a")}}}, "k*P", "k*P_a"},
        TextCase{{{wxT("P"), {wxT("a"), wxT("b")}}}, "k * P", "k*(P_a+P_b)"},
        // Only whole names between delimiters: P2, P_a and xP stay.
        TextCase{{{wxT("P"), {wxT("a")}}}, "P*P2+P_a-xP/P", "P_a*P2+P_a-xP/P_a"},
        // Two places; the sum put in for one is not searched for the other.
        TextCase{{{wxT("P"), {wxT("Q")}}, {wxT("Q"), {wxT("1")}}}, "P+Q", "P_Q+Q_1"},
        // Tuple colours as name fragments.
        TextCase{{{wxT("P"), {wxT("(1,a)")}}}, "2*P", "2*P__1_a_"},
        // A place this binding takes nothing from adds nothing.
        TextCase{{{wxT("P"), {}}}, "k*P", "k*0"},
        // A name with a character that means something to a pattern matches only itself.
        TextCase{{{wxT("P.1"), {wxT("a")}}}, "P.1+Px1", "P.1_a+Px1"}),
    [](const testing::TestParamInfo<TextCase>& p_rInfo) { return "Case" + std::to_string(p_rInfo.index); });

TEST(CpnUnfoldRateTexts, LongFunctionsAreBrokenAfterAClosingParenthesis) {
  wxString l_sFunction;
  while (l_sFunction.length() < 700) l_sFunction << wxT("(a+b)*");
  l_sFunction << wxT("c");
  std::vector<wxString> l_vResult;
  Worker::GenerateUnfoledRateFunction({}, {l_sFunction}, l_vResult);
  ASSERT_EQ(l_vResult.size(), 1u);
  wxString l_sJoined = l_vResult[0];
  l_sJoined.Replace(wxT("\n"), wxString());
  EXPECT_EQ(l_sJoined, l_sFunction);
  // Every line but the last ends with ")"; the rest after the last break is short enough.
  const wxArrayString l_asLines = wxSplit(l_vResult[0], wxT('\n'), 0);
  ASSERT_GT(l_asLines.size(), 1u);
  for (size_t l_n = 0; l_n + 1 < l_asLines.size(); ++l_n) EXPECT_EQ(l_asLines[l_n].Last(), wxT(')'));
  EXPECT_LE(l_asLines.back().length(), 300u);
}

const char* const DECLARATIONS = R"(
    colorset: E | enum | a,b
    colorset: I | int | 1-3
    variable: x | E
    variable: y | I
)";

struct RowCase {
  const char* m_pchClass;
  std::vector<std::vector<wxString>> m_vRows;
  const char* m_pchInscription;  // from P (colour set E) to t
  const char* m_pchExpected;     // the instances of t
};

class CpnUnfoldRateRows : public testing::TestWithParam<RowCase> {};

TEST_P(CpnUnfoldRateRows, TheFirstHoldingRowGivesTheFunctions) {
  const RowCase& l_rCase = GetParam();
  ColNet l_cNet(ds_test::ColouredStochasticClass(), DECLARATIONS);
  KR_DS_Node* l_pcP = l_cNet.Place(wxT("P"), wxT("E"), {});
  KR_DS_Node* l_pcQ = l_cNet.Place(wxT("Q"), wxT("I"), {});
  KR_DS_Node* l_pcT = l_cNet.Transition(wxT("t"), wxT(""), l_rCase.m_vRows, wxString::FromUTF8(l_rCase.m_pchClass));
  l_cNet.Arc(l_pcP, l_pcT, wxString::FromUTF8(l_rCase.m_pchInscription));
  l_cNet.Arc(l_pcQ, l_pcT, wxT("y"), wxT("Read Edge"));
  bool l_bResult = false;
  // Past the coloured syntax check, which has its own tests of these tables.
  auto l_pcHolder = ds_test::Workers(l_cNet.Graph(), 1, false, &l_bResult);
  const KR_DS_UnfoldedNet& l_rcNet = l_pcHolder->GetUnfolded();
  ASSERT_TRUE(l_bResult);
  std::string l_sInstances;
  for (const KR_CPN_UnfoldedTransitions* l_pmMap :
       {&l_rcNet.UnfoldedStochTransitions(), &l_rcNet.UnfoldedImmTransitions(),
        &l_rcNet.UnfoldedDetTransitions(), &l_rcNet.UnfoldedSchedTransitions()})
    if (l_pmMap->count(wxT("t")))
      for (const auto& l_rInstance : l_pmMap->at(wxT("t"))) {
        l_sInstances += (l_sInstances.empty() ? "" : " ") + l_rInstance.first.utf8_string() + "{";
        for (size_t l_n = 0; l_n < l_rInstance.second.m_vsRateFunctions.size(); ++l_n)
          l_sInstances += (l_n ? "|" : "") + l_rInstance.second.m_vsRateFunctions[l_n].utf8_string();
        l_sInstances += "}";
      }
  EXPECT_EQ(l_sInstances, l_rCase.m_pchExpected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CpnUnfoldRateRows,
    testing::Values(
        RowCase{"Transition", {{wxT("true"), wxT("2*P")}}, "x", "1_a{2*P_a} 1_b{2*P_b} 2_a{2*P_a} 2_b{2*P_b} 3_a{2*P_a} 3_b{2*P_b}"},
        // Two function sets; a row per predicate, the first that holds wins.
        RowCase{"Transition",
                {{wxT("y=1"), wxT("P"), wxT("1")}, {wxT("x=a"), wxT("2*P*Q"), wxT("2")}, {wxT("true"), wxT("3"), wxT("3")}},
                "x",
                "1_a{P_a|1} 1_b{P_b|1} 2_a{2*P_a*Q_2|2} 2_b{3|3} 3_a{2*P_a*Q_3|2} 3_b{3|3}"},
        // Tokens of two colours: the sum of both instances.
        RowCase{"Transition", {{wxT("true"), wxT("P/2")}}, "1`a++1`b", "1{(P_a+P_b)/2} 2{(P_a+P_b)/2} 3{(P_a+P_b)/2}"},
        // The bracketed references: one colour, every colour, a value.
        RowCase{"Transition", {{wxT("true"), wxT("P[x]+P[all()]*[val(y)]")}}, "x",
                "1_a{P_a+(P_a+P_b)*1} 1_b{P_b+(P_a+P_b)*1} 2_a{P_a+(P_a+P_b)*2} 2_b{P_b+(P_a+P_b)*2} "
                "3_a{P_a+(P_a+P_b)*3} 3_b{P_b+(P_a+P_b)*3}"},
        // No row holds: "0" for every set.
        RowCase{"Transition", {{wxT("y>5"), wxT("2"), wxT("3")}}, "x", "1_a{0|0} 1_b{0|0} 2_a{0|0} 2_b{0|0} 3_a{0|0} 3_b{0|0}"},
        // A place sum.
        RowCase{"Transition", {{wxT("y=2"), wxT("#(P)")}}, "x", "1_a{0} 1_b{0} 2_a{(P_a+P_b)} 2_b{(P_a+P_b)} 3_a{0} 3_b{0}"},
        RowCase{"Immediate Transition", {{wxT("y<2"), wxT("P")}}, "x", "1_a{P_a} 1_b{P_b} 2_a{0} 2_b{0} 3_a{0} 3_b{0}"},
        RowCase{"Deterministic Transition", {{wxT("true"), wxT("P")}}, "a", "1{P_a} 2{P_a} 3{P_a}"},
        // Three cells per set; a missing end cell reads as empty.
        RowCase{"Scheduled Transition", {{wxT("true"), wxT("0"), wxT("1"), wxT("9")}}, "a",
                "1{FixedTimedFiring_Periodic(0,1,9)} 2{FixedTimedFiring_Periodic(0,1,9)} 3{FixedTimedFiring_Periodic(0,1,9)}"},
        RowCase{"Scheduled Transition", {{wxT("true"), wxT("0"), wxT("1"), wxT("9"), wxT("2"), wxT("3")}}, "a",
                "1{FixedTimedFiring_Periodic(0,1,9)|FixedTimedFiring_Periodic(2,3,)} "
                "2{FixedTimedFiring_Periodic(0,1,9)|FixedTimedFiring_Periodic(2,3,)} "
                "3{FixedTimedFiring_Periodic(0,1,9)|FixedTimedFiring_Periodic(2,3,)}"}),
    [](const testing::TestParamInfo<RowCase>& p_rInfo) { return "Case" + std::to_string(p_rInfo.index); });

}  // namespace
