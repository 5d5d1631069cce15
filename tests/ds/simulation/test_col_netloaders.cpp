// Loading the unfolding of a coloured stochastic, continuous or hybrid net into a simulator:
// the exact sequence of loading calls (parameters, places by position with fixed flags and the
// markings of the active sets, transitions with their kinds, arcs by position with their codes
// and constant or text weights), recorded one fixture per class.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "../RecordingLoad.h"
#include "../UnfoldNets.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_ColCPN.h"
#include "kr_ds/netclasses/KR_DS_ColHPN.h"
#include "kr_ds/simulation/KR_DS_ColContinuousNetLoader.h"
#include "kr_ds/simulation/KR_DS_ColHybridNetLoader.h"
#include "kr_ds/simulation/KR_DS_ColStNetLoader.h"
#include "kr_ds/simulation/KR_DS_ColUnfoldedLoad.h"

using ds_test::ColNet;
using ds_test::RecordingLoad;

namespace {

const char* const DECLARATIONS = R"(
    colorset: C | enum | a,b,c
    variable: x | C
    constant: k | int | 3
    constant: r | bool | true
)";

// A parameter node with the sets Main (4) and Alt (7), Alt active.
void AddParameter(ColNet& p_rNet) {
  KR_DS_Node* l_pcQ = p_rNet.Graph()->GetNodeclass(wxT("Parameter"))->NewElement(1);
  l_pcQ->GetAttribute(wxT("Name"))->SetValueString(wxT("q"), true);
  KR_DS_ColListAttribute* l_pcSets = ColNet::Table(l_pcQ, wxT("ParameterList"));
  ColNet::SetRows(l_pcSets, {{wxT("Main"), wxT("4")}, {wxT("Alt"), wxT("7")}});
  l_pcSets->SetActiveList(1);
}

void SetFixed(KR_DS_Node* p_pcPlace) { ASSERT_TRUE(p_pcPlace->GetAttribute(wxT("Fixed"))->SetValueString(wxT("1"), true)); }

std::string Calls(const RecordingLoad& p_rLoad) {
  std::string l_s;
  for (const std::string& l_sCall : p_rLoad.m_asCalls) l_s += l_sCall + "\n";
  return l_s;
}

// A: reached at colour c only (a and b are isolated and get no position), F: fixed, P: the
// tokens. t takes x from P while F holds x (read) and A_c is empty (inhibitor), puts P-many
// tokens on A_c (a weight that depends on the marking); d resets P_a after a delay.
class ColStLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KR_DS_Node* l_pcA = m_cNet.Place(wxT("A"), wxT("C"), {{wxT("c"), wxT("5")}});
    KR_DS_Node* l_pcF = m_cNet.Place(wxT("F"), wxT("C"), {{wxT("a"), wxT("1")}, {wxT("b"), wxT("1")}, {wxT("c"), wxT("1")}});
    SetFixed(l_pcF);
    KR_DS_Node* l_pcP = m_cNet.Place(wxT("P"), wxT("C"), {{wxT("a"), wxT("2")}, {wxT("b"), wxT("1")}});
    KR_DS_Node* l_pcT = m_cNet.Transition(wxT("t"), wxT(""), {{wxT("true"), wxT("k*P")}});
    KR_DS_Node* l_pcD = m_cNet.Transition(wxT("d"), wxT(""), {{wxT("true"), wxT("2")}}, wxT("Deterministic Transition"));
    m_cNet.Arc(l_pcP, l_pcT, wxT("x"));
    m_cNet.Arc(l_pcF, l_pcT, wxT("x"), wxT("Read Edge"));
    m_cNet.Arc(l_pcA, l_pcT, wxT("1`c"), wxT("Inhibitor Edge"));
    m_cNet.Arc(l_pcT, l_pcA, wxT("P`c"));
    m_cNet.Arc(l_pcP, l_pcD, wxT("1`a"), wxT("Reset Edge"));
    AddParameter(m_cNet);
    bool l_bUnfolded = false;
    m_pcHolder = ds_test::BuiltIn(m_cNet.Graph(), 1, false, &l_bUnfolded);
    ASSERT_TRUE(l_bUnfolded);
  }
  ColNet m_cNet{ds_test::ColouredStochasticClass(), DECLARATIONS};
  std::unique_ptr<KR_DS_ColPN_Unfolding> m_pcHolder;
};

}  // namespace

TEST_F(ColStLoaderTest, LoadsTheUnfoldingInTheOrderAndFormsTheSimulatorReads) {
  RecordingLoad l_cLoad;
  KR_DS_ColStNetLoader l_cLoader(m_cNet.Graph(), l_cLoad, &m_pcHolder->GetUnfolded());
  l_cLoader.LoadParameters();
  l_cLoader.LoadPlaces();
  l_cLoader.LoadTransitions();
  l_cLoader.LoadConnections();
  EXPECT_EQ(Calls(l_cLoad),
            "SetParameterNames(k q)\n"
            "SetParameterValues(3 7)\n"
            // A_a and A_b are isolated: no position, no marking, no flag; the flags of F follow.
            "SetPlaceCount(7)\n"
            "SetPlaceNames(A_c F_a F_b F_c P_a P_b P_c)\n"
            "SetFixedPlaces(0111000)\n"
            "SetInitialMarking(long: 5 1 1 1 2 1 0)\n"
            "ClearTransitions()\n"
            "SetTransitionCount(4)\n"
            "AddTransition(t_a, k*P_a, 1)\n"
            "AddTransition(t_b, k*P_b, 1)\n"
            "AddTransition(t_c, k*P_c, 1)\n"
            "AddTransition(d_constant, 2, 3)\n"
            "ClearPreArcs()\n"
            "ClearPostArcs()\n"
            "AddPreArcConstant(#0, #4, 2, 1)\n"
            "AddPreArcConstant(#0, #1, 3, 1)\n"
            "AddPreArcConstant(#0, #0, 5, 1)\n"
            "AddPreArcConstant(#1, #5, 2, 1)\n"
            "AddPreArcConstant(#1, #2, 3, 1)\n"
            "AddPreArcConstant(#1, #0, 5, 1)\n"
            "AddPreArcConstant(#2, #6, 2, 1)\n"
            "AddPreArcConstant(#2, #3, 3, 1)\n"
            "AddPreArcConstant(#2, #0, 5, 1)\n"
            "AddPreArcConstant(#3, #4, 7, 1)\n"
            // A weight over the marking stays a text.
            "AddPostArcFunction(#0, #0, (P_a+P_b+P_c))\n"
            "AddPostArcFunction(#1, #0, (P_a+P_b+P_c))\n"
            "AddPostArcFunction(#2, #0, (P_a+P_b+P_c))\n");
}

TEST(ColUnfoldedLoad, ArcClassesGiveTheirCodesAndAnUnknownOneIsLoggedAsEight) {
  const struct {
    const wxChar* m_pchClass;
    int m_nCode;
  } l_aCases[] = {{wxT("Edge"), 2},           {wxT("Read Edge"), 3},     {wxT("Equal Edge"), 4},
                  {wxT("Inhibitor Edge"), 5}, {wxT("Modifier Edge"), 6}, {wxT("Reset Edge"), 7}};
  for (const auto& l_rCase : l_aCases) {
    korvel_test::LogCapture l_cLog;
    EXPECT_EQ(KR_DS_ColUnfoldedLoad::ConnectionType(l_rCase.m_pchClass), l_rCase.m_nCode) << l_rCase.m_pchClass;
    EXPECT_TRUE(l_cLog.Lines().empty());
  }
  korvel_test::LogCapture l_cLog;
  EXPECT_EQ(KR_DS_ColUnfoldedLoad::ConnectionType(wxT("Bent Edge")), 8);
  EXPECT_TRUE(l_cLog.Contains("Unknown connection type,Bent Edge"));
  double l_dWeight = 0;
  EXPECT_TRUE(KR_DS_ColUnfoldedLoad::IsConstantArcWeight(wxT("2.5"), l_dWeight));
  EXPECT_EQ(l_dWeight, 2.5);
  for (const wxChar* l_pchText : {wxT("P_a"), wxT("2*P_a"), wxT(""), wxT("2 ")})
    EXPECT_FALSE(KR_DS_ColUnfoldedLoad::IsConstantArcWeight(l_pchText, l_dWeight)) << l_pchText;
}

namespace {

// F: fixed, two marking sets, the second active; P: one set. t reads F and takes P at the
// colour of its binding; its second function set is active.
class ColContinuousLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KR_DS_Node* l_pcF = m_cNet.Place(wxT("F"), wxT("C"), {{wxT("a"), wxT("1.5"), wxT("a"), wxT("3")}, {wxT("b"), wxT("2"), wxT("b"), wxT("4")}},
                                     wxT("Place, Continuous"));
    SetFixed(l_pcF);
    ColNet::Table(l_pcF, wxT("MarkingList"))->SetActiveColumn(1);
    KR_DS_Node* l_pcP = m_cNet.Place(wxT("P"), wxT("C"), {{wxT("c"), wxT("0.5"), wxT("c"), wxT("0.25")}}, wxT("Place, Continuous"));
    KR_DS_Node* l_pcT = m_cNet.Transition(wxT("t"), wxT(""), {{wxT("true"), wxT("k*P"), wxT("2*F")}},
                                          wxT("Transition, Continuous"));
    ColNet::Table(l_pcT, wxT("FunctionList"))->SetActiveColumn(1);
    m_cNet.Arc(l_pcF, l_pcT, wxT("x"), wxT("Read Edge"));
    m_cNet.Arc(l_pcP, l_pcT, wxT("x"));
    m_cNet.Arc(l_pcT, l_pcP, wxT("2`x"));
    AddParameter(m_cNet);
    bool l_bUnfolded = false;
    m_pcHolder = ds_test::BuiltIn(m_cNet.Graph(), 1, false, &l_bUnfolded);
    ASSERT_TRUE(l_bUnfolded);
  }
  ColNet m_cNet{new KR_DS_ColCPN(), DECLARATIONS};
  std::unique_ptr<KR_DS_ColPN_Unfolding> m_pcHolder;
};

}  // namespace

TEST_F(ColContinuousLoaderTest, LoadsTheUnfoldingWithTheActiveSets) {
  RecordingLoad l_cLoad;
  KR_DS_ColContinuousNetLoader l_cLoader(m_cNet.Graph(), l_cLoad, &m_pcHolder->GetUnfolded());
  l_cLoader.LoadParameters();
  l_cLoader.LoadPlaces();
  l_cLoader.LoadTransitions();
  l_cLoader.LoadConnections();
  EXPECT_EQ(Calls(l_cLoad),
            "SetParameterNames(k q)\n"
            "SetParameterValues(3 7)\n"
            "SetPlaceCount(6)\n"
            "SetPlaceNames(F_a F_b F_c P_a P_b P_c)\n"
            "SetFixedPlaces(111000)\n"
            "SetInitialMarking(3 4 0 0 0 0.25)\n"
            "ClearTransitions()\n"
            "SetTransitionCount(3)\n"
            "AddTransition(t_a, 2*F_a, 2)\n"
            "AddTransition(t_b, 2*F_b, 2)\n"
            "AddTransition(t_c, 2*F_c, 2)\n"
            "ClearPreArcs()\n"
            "ClearPostArcs()\n"
            "AddPreArcConstant(#0, #0, 3, 1)\n"
            "AddPreArcConstant(#0, #3, 2, 1)\n"
            "AddPreArcConstant(#1, #1, 3, 1)\n"
            "AddPreArcConstant(#1, #4, 2, 1)\n"
            "AddPreArcConstant(#2, #2, 3, 1)\n"
            "AddPreArcConstant(#2, #5, 2, 1)\n"
            "AddPostArcConstant(#0, #3, 2)\n"
            "AddPostArcConstant(#1, #4, 2)\n"
            "AddPostArcConstant(#2, #5, 2)\n");
}

namespace {

// V: continuous (2.7 at a), D: discrete and fixed (1 at b); s (stochastic) moves a token of D
// to V, c (continuous) drains V.
class ColHybridLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KR_DS_Node* l_pcV = m_cNet.Place(wxT("V"), wxT("C"), {{wxT("a"), wxT("2.7")}}, wxT("Place, Continuous"));
    KR_DS_Node* l_pcD = m_cNet.Place(wxT("D"), wxT("C"), {{wxT("b"), wxT("1")}});
    SetFixed(l_pcD);
    KR_DS_Node* l_pcS = m_cNet.Transition(wxT("s"), wxT(""), {{wxT("true"), wxT("D")}});
    KR_DS_Node* l_pcC = m_cNet.Transition(wxT("c"), wxT(""), {{wxT("true"), wxT("V")}}, wxT("Transition, Continuous"));
    m_cNet.Arc(l_pcD, l_pcS, wxT("x"));
    m_cNet.Arc(l_pcS, l_pcV, wxT("x"));
    m_cNet.Arc(l_pcV, l_pcC, wxT("x"));
    AddParameter(m_cNet);
    bool l_bUnfolded = false;
    m_pcHolder = ds_test::BuiltIn(m_cNet.Graph(), 1, false, &l_bUnfolded);
    ASSERT_TRUE(l_bUnfolded);
  }
  ColNet m_cNet{new KR_DS_ColHPN(), DECLARATIONS};
  std::unique_ptr<KR_DS_ColPN_Unfolding> m_pcHolder;
};

}  // namespace

TEST_F(ColHybridLoaderTest, KindsFollowTheTimeSynchronisation) {
  const struct {
    const wxChar* m_pchKind;
    const char* m_pchMarking;   // with the place kinds, when handed
    int m_nStochastic, m_nContinuous;
  } l_aCases[] = {
      {wxT("Static (exact)"), "SetInitialMarking(2.7 0 0 0 1 0)\nSetPlaceTypes(111000)\n", 1, 2},
      // Every place and every transition continuous.
      {wxT("Continuous"), "SetInitialMarking(2.7 0 0 0 1 0)\nSetPlaceTypes(111111)\n", 2, 2},
      // Whole numbers, truncated, and every transition stochastic; the fixed flags stay.
      {wxT("Stochastic"), "SetInitialMarking(long: 2 0 0 0 1 0)\n", 1, 1},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(wxString(l_rCase.m_pchKind).utf8_string());
    RecordingLoad l_cLoad;
    KR_DS_ColHybridNetLoader l_cLoader(m_cNet.Graph(), l_cLoad, l_rCase.m_pchKind, &m_pcHolder->GetUnfolded());
    l_cLoader.LoadParameters();
    l_cLoader.LoadPlaces();
    l_cLoader.LoadTransitions();
    l_cLoader.LoadConnections();
    std::string l_sTransitions;
    for (const char* l_pchName : {"s_a, D_a", "s_b, D_b", "s_c, D_c"})
      l_sTransitions += "AddTransition(" + std::string(l_pchName) + ", " + std::to_string(l_rCase.m_nStochastic) + ")\n";
    for (const char* l_pchName : {"c_a, V_a", "c_b, V_b", "c_c, V_c"})
      l_sTransitions += "AddTransition(" + std::string(l_pchName) + ", " + std::to_string(l_rCase.m_nContinuous) + ")\n";
    EXPECT_EQ(Calls(l_cLoad),
              "SetParameterNames(k q)\n"
              "SetParameterValues(3 7)\n"
              "SetPlaceCount(6)\n"
              "SetPlaceNames(V_a V_b V_c D_a D_b D_c)\n"
              "SetFixedPlaces(000111)\n" +
                  std::string(l_rCase.m_pchMarking) + "ClearTransitions()\nSetTransitionCount(6)\n" + l_sTransitions +
                  "ClearPreArcs()\n"
                  "ClearPostArcs()\n"
                  "AddPreArcConstant(#0, #3, 2, 1)\n"
                  "AddPreArcConstant(#1, #4, 2, 1)\n"
                  "AddPreArcConstant(#2, #5, 2, 1)\n"
                  "AddPreArcConstant(#3, #0, 2, 1)\n"
                  "AddPreArcConstant(#4, #1, 2, 1)\n"
                  "AddPreArcConstant(#5, #2, 2, 1)\n"
                  "AddPostArcConstant(#0, #0, 1)\n"
                  "AddPostArcConstant(#1, #1, 1)\n"
                  "AddPostArcConstant(#2, #2, 1)\n");
    EXPECT_EQ(l_cLoader.GetUnfoldedContinuousCount(), l_rCase.m_nStochastic == 2 ? 6u : 3u);
  }
}
