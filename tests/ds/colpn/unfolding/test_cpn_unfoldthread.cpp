// The built-in unfolding of single transitions, run the way the unfolding dialog runs it
// (Start with the built-in engine): the order of the bindings and the instance keys, the
// "unique" mark, the all-colours shorthand, the arcs of one binding, the chunks of the
// workers, and the names that must not collide.
#include <gtest/gtest.h>

#include "../CpnFixtures.h"
#include "LogCapture.h"
#include "../../UnfoldNets.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_UnfoldingEngine.h"
#include "kr_ds/netclasses/KR_DS_ColHPN.h"

namespace {

using ds_test::ColNet;

const char* const DECLARATIONS = R"(
    colorset: Dot | dot | dot
    colorset: E | enum | a,b
    colorset: I | int | 1-2
    colorset: S | enum | a_b,a,b_c,b,c
    compound: EI | product | E,I
    variable: x | E
    variable: y | I
    variable: s | S
    variable: u | S
)";

TEST(CpnUnfoldOrder, TheLastVariableVariesSlowestAndTheMapListsKeysNaturally) {
  // x leads (the arc with the most variables, the later of equals): keys are x's colour first.
  ColNet l_cNet(ds_test::ColouredStochasticClass(), DECLARATIONS);
  KR_DS_Node* l_pcP = l_cNet.Place(wxT("P"), wxT("EI"), {});
  KR_DS_Node* l_pcT = l_cNet.Transition(wxT("t"), wxT(""));
  l_cNet.Arc(l_pcP, l_pcT, wxT("(x,y)"));
  bool l_bResult = false;
  auto l_pcHolder = ds_test::BuiltIn(l_cNet.Graph(), 1, false, &l_bResult);
  ASSERT_TRUE(l_bResult);
  EXPECT_EQ(ds_test::Instances(*l_pcHolder, wxT("t")), "a_1=a_1 a_2=a_2 b_1=b_1 b_2=b_2");
  // y leads (the later arc of equals): the key follows the variables' order, the binding text their names.
  ColNet l_cSwapped(ds_test::ColouredStochasticClass(), DECLARATIONS);
  KR_DS_Node* l_pcQ = l_cSwapped.Place(wxT("Q"), wxT("I"), {});
  KR_DS_Node* l_pcR = l_cSwapped.Place(wxT("R"), wxT("E"), {});
  KR_DS_Node* l_pcU = l_cSwapped.Transition(wxT("u"), wxT(""));
  l_cSwapped.Arc(l_pcR, l_pcU, wxT("x"));
  l_cSwapped.Arc(l_pcQ, l_pcU, wxT("y"));
  auto l_pcSwapped = ds_test::BuiltIn(l_cSwapped.Graph(), 1, false, &l_bResult);
  ASSERT_TRUE(l_bResult);
  EXPECT_EQ(ds_test::Instances(*l_pcSwapped, wxT("u")), "1_a=a_1 1_b=b_1 2_a=a_2 2_b=b_2");
}

struct GuardCase {
  const char* m_pchGuard;
  const char* m_pchInstances;
};

class CpnUnfoldGuards : public testing::TestWithParam<GuardCase> {};

TEST_P(CpnUnfoldGuards, MarksAndGuards) {
  ColNet l_cNet(ds_test::ColouredStochasticClass(), DECLARATIONS);
  KR_DS_Node* l_pcP = l_cNet.Place(wxT("P"), wxT("I"), {});
  KR_DS_Node* l_pcT = l_cNet.Transition(wxT("t"), wxString::FromUTF8(GetParam().m_pchGuard));
  l_cNet.Arc(l_pcP, l_pcT, wxT("y"));
  bool l_bResult = false;
  // The coloured syntax check that Start runs first refuses the mark; the workers take it.
  auto l_pcHolder = ds_test::Workers(l_cNet.Graph(), 1, false, &l_bResult);
  ASSERT_TRUE(l_bResult);
  EXPECT_EQ(ds_test::Instances(*l_pcHolder, wxT("t")), GetParam().m_pchInstances);
}

INSTANTIATE_TEST_SUITE_P(Table, CpnUnfoldGuards,
                         testing::Values(GuardCase{"", "1=1 2=2"}, GuardCase{"y>1", "2=2"},
                                         GuardCase{"[unique] y>1", "t=t"}, GuardCase{"[ unique ]y>1", "t=t"},
                                         GuardCase{"[unique]", "t=t"}, GuardCase{"y[unique]y>1", "t=t"}),
                         [](const testing::TestParamInfo<GuardCase>& p_rInfo) {
                           return "Case" + std::to_string(p_rInfo.index);
                         });

TEST(CpnUnfoldUnique, TheMergedInstanceKeepsTheFirstArcOfEachPlaceInstance) {
  ColNet l_cNet(ds_test::ColouredStochasticClass(), DECLARATIONS);
  KR_DS_Node* l_pcP = l_cNet.Place(wxT("P"), wxT("E"), {});
  KR_DS_Node* l_pcQ = l_cNet.Place(wxT("Q"), wxT("I"), {});
  KR_DS_Node* l_pcT = l_cNet.Transition(wxT("t"), wxT("[unique]"));
  // Binding y=1 takes one a, binding y=2 two: the merge keeps the one of y=1.
  l_cNet.Arc(l_pcP, l_pcT, wxT("y`a"));
  l_cNet.Arc(l_pcT, l_pcQ, wxT("y"));
  bool l_bResult = false;
  auto l_pcHolder = ds_test::BuiltIn(l_cNet.Graph(), 1, false, &l_bResult);
  ASSERT_TRUE(l_bResult);
  const KR_CPN_TransInstanceMap& l_rmInstances = l_pcHolder->GetUnfolded().UnfoldedStochTransitions().at(wxT("t"));
  ASSERT_EQ(l_rmInstances.size(), 1u);
  EXPECT_EQ(ds_test::Arcs(l_rmInstances.at(wxT("t"))), "in: P[a]1 Edge out: Q[1]1 Edge,Q[2]1 Edge");
  EXPECT_EQ(l_rmInstances.at(wxT("t")).m_sAnimationName, wxT("t"));
}

struct ArcCase {
  const char* m_pchPlaceClass;
  const char* m_pchColorSet;
  const char* m_pchInscription;
  const char* m_pchEdgeClass;
  const char* m_pchArcs;  // of the instance "constant"
};

class CpnUnfoldArcs : public testing::TestWithParam<ArcCase> {};

TEST_P(CpnUnfoldArcs, ArcsOfOneBinding) {
  const ArcCase& l_rCase = GetParam();
  ColNet l_cNet(new KR_DS_ColHPN, DECLARATIONS);
  KR_DS_Node* l_pcP = l_cNet.Place(wxT("P"), wxString::FromUTF8(l_rCase.m_pchColorSet), {},
                                   wxString::FromUTF8(l_rCase.m_pchPlaceClass));
  // A place whose marking a count may name.
  l_cNet.Place(wxT("Q"), wxT("I"), {});
  KR_DS_Node* l_pcT = l_cNet.Transition(wxT("t"), wxT(""));
  l_cNet.Arc(l_pcP, l_pcT, wxString::FromUTF8(l_rCase.m_pchInscription), wxString::FromUTF8(l_rCase.m_pchEdgeClass));
  bool l_bResult = false;
  auto l_pcHolder = ds_test::Workers(l_cNet.Graph(), 1, false, &l_bResult);
  ASSERT_TRUE(l_bResult);
  const KR_CPN_TransInstanceMap& l_rmInstances = l_pcHolder->GetUnfolded().UnfoldedStochTransitions().at(wxT("t"));
  ASSERT_EQ(l_rmInstances.count(wxT("constant")), 1u);
  EXPECT_EQ(ds_test::Arcs(l_rmInstances.at(wxT("constant"))), l_rCase.m_pchArcs);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CpnUnfoldArcs,
    testing::Values(
        // A count of 0 makes no arc.
        ArcCase{"Place", "E", "2`a++0`b", "Edge", "in: P[a]2 Edge out: "},
        ArcCase{"Place", "E", "1`b", "Read Edge", "in: P[b]1 Read Edge out: "},
        ArcCase{"Place", "E", "3`a", "Inhibitor Edge", "in: P[a]3 Inhibitor Edge out: "},
        ArcCase{"Place", "E", "1`a", "Reset Edge", "in: P[a]1 Reset Edge out: "},
        // Real counts read back as the same number.
        ArcCase{"Place, Continuous", "E", "0.5`a", "Edge", "in: P[a]0.5 Edge out: "},
        ArcCase{"Place, Continuous", "E", "0.1`a", "Edge", "in: P[a]0.1 Edge out: "},
        ArcCase{"Place, Continuous", "E", "0.0000001`a", "Edge", "in: P[a]1e-07 Edge out: "},
        // A count by the marking of Q keeps its text, whatever its value now.
        ArcCase{"Place", "E", "Q`a", "Edge", "in: P[a](Q_1+Q_2) Edge out: "},
        ArcCase{"Place", "E", "0*Q`a", "Edge", "in: P[a]0*(Q_1+Q_2) Edge out: "},
        // One token of every colour.
        ArcCase{"Place", "I", "[all()]`all()", "Edge", "in: P[1]1 Edge,P[2]1 Edge out: "},
        ArcCase{"Place", "Dot", "dot", "Edge", "in: P[dot]1 Edge out: "}),
    [](const testing::TestParamInfo<ArcCase>& p_rInfo) { return "Case" + std::to_string(p_rInfo.index); });

TEST(CpnUnfoldChunks, TransitionsAreSplitWithTheRemainderFirst) {
  typedef std::vector<std::pair<size_t, size_t>> Chunks;
  EXPECT_EQ(KR_DS_ColPN_UnfoldingEngine::Chunks(10, 4), (Chunks{{0, 4}, {4, 2}, {6, 2}, {8, 2}}));
  EXPECT_EQ(KR_DS_ColPN_UnfoldingEngine::Chunks(3, 8), (Chunks{{0, 1}, {1, 1}, {2, 1}}));
  EXPECT_EQ(KR_DS_ColPN_UnfoldingEngine::Chunks(4, 4), (Chunks{{0, 1}, {1, 1}, {2, 1}, {3, 1}}));
  EXPECT_EQ(KR_DS_ColPN_UnfoldingEngine::Chunks(0, 2), Chunks{});
  EXPECT_EQ(KR_DS_ColPN_UnfoldingEngine::Chunks(5, 0), Chunks{});
}

TEST(CpnUnfoldNames, BindingsWhoseKeysCoincideFailTheUnfoldingNamingThem) {
  // u=a,s=b_c and u=a_b,s=c give one key "a_b_c": the colours hold "_".
  ColNet l_cNet(ds_test::ColouredStochasticClass(), DECLARATIONS);
  KR_DS_Node* l_pcP = l_cNet.Place(wxT("P"), wxT("S"), {});
  KR_DS_Node* l_pcQ = l_cNet.Place(wxT("Q"), wxT("S"), {});
  KR_DS_Node* l_pcT = l_cNet.Transition(wxT("t"), wxT(""));
  l_cNet.Arc(l_pcP, l_pcT, wxT("s"));
  l_cNet.Arc(l_pcQ, l_pcT, wxT("u"));
  KR_CPN_ErrorSink::Recorder l_cRecorder;
  bool l_bResult = true;
  auto l_pcHolder = ds_test::BuiltIn(l_cNet.Graph(), 2, false, &l_bResult);
  EXPECT_FALSE(l_bResult) << ds_test::Instances(*l_pcHolder, wxT("t"));
  EXPECT_NE(cpn_test::Reports(l_cRecorder).find("have the same instance name 't_a_b_c'"), std::string::npos);
}

}  // namespace
