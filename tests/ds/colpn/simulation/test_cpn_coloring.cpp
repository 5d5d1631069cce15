// The colouring for direct simulation: the text heuristics for arc variables, multiplicities,
// place guard names and arc weights, and the preparation of coloured continuous and hybrid
// nets with its refusals.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "../../ColCheckNets.h"
#include "../CpnFixtures.h"
#include "LogCapture.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"
#include "kr_ds/extensions/colpn/simulation/KR_DS_ColPN_Coloring.h"
#include "kr_ds/netclasses/KR_DS_ColCPN.h"
#include "kr_ds/netclasses/KR_DS_ColHPN.h"
#include "kr_ds/netclasses/KR_DS_ContinuousPed.h"

namespace {

using ds_test::ColNet;

// Three colour sets of 3, 2 and 4 colours; the heuristics read only their sizes and colours.
const char* const DECLARATIONS = R"(
    colorset: C | enum | a,b,c
    colorset: D | enum | a,b
    colorset: F | enum | a,b,c,d
)";

const wxString CONT_PLACE = KR_DS_CONTINUOUS_PLACE;
const wxString CONT_TRANS = KR_DS_CONTINUOUS_TRANS;

// A coloured continuous net with a colouring of it whose declarations are loaded.
struct HeuristicNet {
  HeuristicNet() : m_cNet(new KR_DS_ColCPN, DECLARATIONS), m_cColoring(m_cNet.Graph()) {}
  KR_DS_Node* Place(const wxString& p_sName, const wxString& p_sSet) {
    return m_cNet.Place(p_sName, p_sSet, {}, CONT_PLACE);
  }
  KR_DS_Node* Transition(const wxString& p_sName, const wxString& p_sGuard) {
    return m_cNet.Transition(p_sName, p_sGuard, {}, CONT_TRANS);
  }
  bool Load() { return m_cColoring.Initialize(); }
  ColNet m_cNet;
  KR_DS_ColPN_Coloring m_cColoring;
};

TEST(CpnColoringHeuristics, ArcVariableAndMultiplicityComeFromTheExpressionText) {
  const struct {
    const char* m_pchExpression;
    const char* m_pchVariable;
    const char* m_pchWeight;
  } l_aCases[] = {
      {"dot", "dot", "1"},
      {"3`dot", "dot", "3"},
      {"2`x", "x", "2"},
      {"x", "x", "1"},
      {"", "", "1"},
      {"x++y", "x++y", "2"},           // any "++" weighs 2 ...
      {"2`x++3`y++z", "y++z", "2"},    // ... however many terms it joins
      {"a-x", "x", "1"},               // the text after the last "-"
      {"2`a-b-x", "x", "2"},
      {"4`(x,y)", "(x,y)", "4"},
  };
  HeuristicNet l_cNet;
  KR_DS_Node* l_pcPlace = l_cNet.Place("p", "C");
  KR_DS_Node* l_pcTransition = l_cNet.Transition("t", "");
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchExpression);
    KR_DS_Edge* l_pcArc = l_cNet.m_cNet.Arc(l_pcPlace, l_pcTransition, l_rCase.m_pchExpression);
    EXPECT_EQ(l_cNet.m_cColoring.GetArcVariable(l_pcArc), l_rCase.m_pchVariable);
    EXPECT_EQ(l_cNet.m_cColoring.GetEdgeWeight(l_pcArc), l_rCase.m_pchWeight);
  }
}

// The guard name of N (set C) next to t [guard], whose other side is the place O: N --own--> t
// --other--> O for an input place, O --other--> t --own--> N for an output place.
TEST(CpnColoringHeuristics, PlaceGuardNamesFromTheGuardAcross) {
  const struct {
    bool m_bOutputPlace;
    const char* m_pchOwn;
    const char* m_pchGuard;
    const char* m_pchOther;
    const char* m_pchOtherSet;
    const char* m_pchName;
  } l_aCases[] = {
      {false, "v", "v = a", "w", "C", "N__a"},       // colours the guard names, blanks removed
      {false, "v", "v=a|v=c", "w", "C", "N__a,c"},   // in the set's order
      {false, "v", "v=c|v=a", "w", "C", "N__a,c"},
      {false, "v", "v=d", "w", "C", "N__"},          // the variable, but no colour of the set
      {false, "v", "v = w", "w", "D", "N__D"},       // equated with a smaller place: its set
      {false, "v", "w=v", "w", "D", "N__D"},
      {false, "v", "v=w", "w", "F", "N__C"},         // with a larger place: the own set
      {false, "v", "v=w", "w", "C", "N__C"},         // as large: the own set
      {false, "2`v", "v=w", "3`w", "D", "N__D"},     // variables, not expressions, compare
      {false, "v", "", "w", "D", "N__C"},            // no guard: the own set
      {false, "v", "x=a", "w", "D", "N__C"},         // a guard without the variable
      {false, "e", "true", "w", "D", "N__"},         // e inside the word true counts as contained
      {false, "dot", "dot=w", "w", "D", "N__D"},
      {true, "v", "v = u", "u", "D", "N__D"},
      {true, "v", "u=v", "u", "F", "N__C"},
      {true, "v", "v=b", "u", "D", "N__b"},
      {true, "v", "u=a", "u", "D", "N__C"},
      {true, "v", "", "u", "D", "N__C"},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(std::string(l_rCase.m_bOutputPlace ? "output " : "input ") + l_rCase.m_pchOwn + " [" +
                 l_rCase.m_pchGuard + "] " + l_rCase.m_pchOther + " " + l_rCase.m_pchOtherSet);
    HeuristicNet l_cNet;
    KR_DS_Node* l_pcPlace = l_cNet.Place("N", "C");
    KR_DS_Node* l_pcTransition = l_cNet.Transition("t", l_rCase.m_pchGuard);
    KR_DS_Node* l_pcOther = l_cNet.Place("O", l_rCase.m_pchOtherSet);
    if (l_rCase.m_bOutputPlace) {
      l_cNet.m_cNet.Arc(l_pcOther, l_pcTransition, l_rCase.m_pchOther);
      l_cNet.m_cNet.Arc(l_pcTransition, l_pcPlace, l_rCase.m_pchOwn);
    } else {
      l_cNet.m_cNet.Arc(l_pcPlace, l_pcTransition, l_rCase.m_pchOwn);
      l_cNet.m_cNet.Arc(l_pcTransition, l_pcOther, l_rCase.m_pchOther);
    }
    ASSERT_TRUE(l_cNet.Load());
    EXPECT_EQ(l_cNet.m_cColoring.GuardeffectonPlaceName(l_pcPlace), l_rCase.m_pchName);
  }
}

TEST(CpnColoringHeuristics, PlaceGuardNamesOfOddShapes) {
  HeuristicNet l_cNet;
  KR_DS_Node* l_pcLonely = l_cNet.Place("L", "C");
  // The last output arc decides.
  KR_DS_Node* l_pcPlace = l_cNet.Place("N", "C");
  KR_DS_Node* l_pcFirst = l_cNet.Transition("t1", "v=a");
  KR_DS_Node* l_pcSecond = l_cNet.Transition("t2", "v=b");
  KR_DS_Node* l_pcSink = l_cNet.Place("S", "C");
  l_cNet.m_cNet.Arc(l_pcPlace, l_pcFirst, "v");
  l_cNet.m_cNet.Arc(l_pcPlace, l_pcSecond, "v");
  l_cNet.m_cNet.Arc(l_pcFirst, l_pcSink, "w");
  l_cNet.m_cNet.Arc(l_pcSecond, l_pcSink, "w");
  // A transition without input arcs gives its output places nothing after "__".
  KR_DS_Node* l_pcSource = l_cNet.Transition("src", "v=w");
  KR_DS_Node* l_pcFed = l_cNet.Place("P", "C");
  l_cNet.m_cNet.Arc(l_pcSource, l_pcFed, "2`v");
  // A transition without output arcs: the guard's colours alone decide, even where the guard
  // equates the variable with another.
  KR_DS_Node* l_pcDrain = l_cNet.Transition("drain", "v=c");
  KR_DS_Node* l_pcDrained = l_cNet.Place("E", "C");
  l_cNet.m_cNet.Arc(l_pcDrained, l_pcDrain, "v");
  KR_DS_Node* l_pcEquating = l_cNet.Transition("eq", "v=w");
  KR_DS_Node* l_pcEquated = l_cNet.Place("G", "F");
  l_cNet.m_cNet.Arc(l_pcEquated, l_pcEquating, "v");
  ASSERT_TRUE(l_cNet.Load());
  KR_DS_ColPN_Coloring& l_rColoring = l_cNet.m_cColoring;
  EXPECT_EQ(l_rColoring.GuardeffectonPlaceName(l_pcLonely), "");
  EXPECT_EQ(l_rColoring.GuardeffectonPlaceName(l_pcPlace), "N__b");
  EXPECT_EQ(l_rColoring.GuardeffectonPlaceName(l_pcFed), "P__");
  EXPECT_EQ(l_rColoring.GuardeffectonPlaceName(l_pcDrained), "E__c");
  EXPECT_EQ(l_rColoring.GuardeffectonPlaceName(l_pcEquated), "G__");
  // The sink's name comes from its last input arc, from t2.
  EXPECT_EQ(l_rColoring.GuardeffectonpostPlaceName(l_pcSink), "S__C");
  EXPECT_EQ(l_rColoring.GuardeffectonprePlaceName(l_pcSink), "");
}

// Q (S_Q) --in--> t [guard] --out--> P (S_P): the weights of both arcs for the simulator.
TEST(CpnColoringHeuristics, ArcWeightsUnderTheOutputAndInputRules) {
  const struct {
    const char* m_pchInSet;
    const char* m_pchIn;
    const char* m_pchGuard;
    const char* m_pchOut;
    const char* m_pchOutSet;
    const char* m_pchOutWeight;  // t -> P, judged by Q's colours
    const char* m_pchInWeight;   // Q -> t, judged by P's colours
  } l_aCases[] = {
      // No "=" and different variables: the colour count across the transition.
      {"C", "x", "", "y", "D", "3", "2"},
      {"C", "2`x", "", "3`y", "D", "3*3", "2*2"},
      // The same variable on both sides, no guard: the plain multiplicity.
      {"C", "x", "", "x", "D", "1", "1"},
      {"C", "2`x", "", "3`x", "D", "3", "2"},
      // The guard names colours of the other side's variable: their number.
      {"C", "x", "x=a|x=c", "x", "D", "2", "1"},
      {"C", "2`x", "x=a|x=c", "3`x", "D", "3*2", "2*1"},
      // A variable in the guard with none of the colours counts as one.
      {"C", "x", "x=z", "2`x", "D", "2*1", "1"},
      // Only the own variable in the guard: the colour count across.
      {"C", "x", "y=a", "y", "D", "3", "1"},
      {"C", "x", "x=a", "y", "D", "1", "2"},
      // Neither variable in a guard with "=": the plain multiplicity.
      {"C", "x", "z=a", "2`y", "D", "2", "1"},
      // Blanks are removed from the guard only under the output rule.
      {"C", "x", "x = a | x = b", "x", "C", "2", "1"},
      // A single "+" in the own variable stops the plain count only under the output rule ...
      {"C", "y", "", "x+1", "D", "1", "2"},
      {"C", "x+1", "", "y", "D", "3", "2"},
      // ... while "++" stops it under both.
      {"C", "x++y", "", "z", "D", "1", "2"},
      {"C", "z", "", "x++y", "D", "2", "1"},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(std::string(l_rCase.m_pchIn) + " [" + l_rCase.m_pchGuard + "] " + l_rCase.m_pchOut + " " +
                 l_rCase.m_pchOutSet);
    HeuristicNet l_cNet;
    KR_DS_Node* l_pcQ = l_cNet.Place("Q", l_rCase.m_pchInSet);
    KR_DS_Node* l_pcT = l_cNet.Transition("t", l_rCase.m_pchGuard);
    KR_DS_Node* l_pcP = l_cNet.Place("P", l_rCase.m_pchOutSet);
    KR_DS_Edge* l_pcIn = l_cNet.m_cNet.Arc(l_pcQ, l_pcT, l_rCase.m_pchIn);
    KR_DS_Edge* l_pcOut = l_cNet.m_cNet.Arc(l_pcT, l_pcP, l_rCase.m_pchOut);
    EXPECT_EQ(l_cNet.m_cColoring.GetArcweightwithSize(l_pcT, l_pcOut, l_pcP), l_rCase.m_pchOutWeight);
    EXPECT_EQ(l_cNet.m_cColoring.GetArcweightwithSize(l_pcQ, l_pcIn, l_pcT), l_rCase.m_pchInWeight);
  }
}

TEST(CpnColoringHeuristics, ArcWeightsLookAtTheFirstArcAcrossOnly) {
  HeuristicNet l_cNet;
  KR_DS_Node* l_pcBig = l_cNet.Place("B", "F");
  KR_DS_Node* l_pcSmall = l_cNet.Place("S", "D");
  KR_DS_Node* l_pcT = l_cNet.Transition("t", "");
  KR_DS_Node* l_pcOut1 = l_cNet.Place("O1", "C");
  KR_DS_Node* l_pcOut2 = l_cNet.Place("O2", "D");
  KR_DS_Edge* l_pcIn1 = l_cNet.m_cNet.Arc(l_pcBig, l_pcT, "x");
  KR_DS_Edge* l_pcIn2 = l_cNet.m_cNet.Arc(l_pcSmall, l_pcT, "y");
  KR_DS_Edge* l_pcOutArc1 = l_cNet.m_cNet.Arc(l_pcT, l_pcOut1, "z");
  KR_DS_Edge* l_pcOutArc2 = l_cNet.m_cNet.Arc(l_pcT, l_pcOut2, "w");
  KR_DS_ColPN_Coloring& l_rColoring = l_cNet.m_cColoring;
  // Every output arc is judged by B, the first input place (4 colours) ...
  EXPECT_EQ(l_rColoring.GetArcweightwithSize(l_pcT, l_pcOutArc1, l_pcOut1), "4");
  EXPECT_EQ(l_rColoring.GetArcweightwithSize(l_pcT, l_pcOutArc2, l_pcOut2), "4");
  // ... every input arc by O1, the first output place (3 colours).
  EXPECT_EQ(l_rColoring.GetArcweightwithSize(l_pcBig, l_pcIn1, l_pcT), "3");
  EXPECT_EQ(l_rColoring.GetArcweightwithSize(l_pcSmall, l_pcIn2, l_pcT), "3");

  // A transition without input arcs gives its output arcs their plain multiplicity; one
  // without output arcs its input arcs.
  KR_DS_Node* l_pcSource = l_cNet.Transition("src", "x=a");
  KR_DS_Node* l_pcSink = l_cNet.Transition("sink", "x=a");
  KR_DS_Edge* l_pcProduced = l_cNet.m_cNet.Arc(l_pcSource, l_pcOut1, "2`x");
  KR_DS_Edge* l_pcConsumed = l_cNet.m_cNet.Arc(l_pcBig, l_pcSink, "3`x");
  EXPECT_EQ(l_rColoring.GetArcweightwithSize(l_pcSource, l_pcProduced, l_pcOut1), "2");
  EXPECT_EQ(l_rColoring.GetArcweightwithSize(l_pcBig, l_pcConsumed, l_pcSink), "3");
}

// A coloured continuous net: A (4 colours, marking 10) and B (2 colours) feed t1 with a
// MassAction rate, t2 produces into P without input arcs, t3 reads B and is modified by A.
const char* const NET_DECLARATIONS = R"(
    colorset: C | enum | a,b,c,d
    colorset: D | enum | a,b
    colorset: N | int | 1-3
    variable: x | C
    variable: y | D
    variable: n | N
    colorset: Empty | N | n>5
)";

void SetMarking(KR_DS_Node* p_pcPlace, const wxString& p_sValue) {
  KR_DS_Attribute* l_pcMarking = p_pcPlace->GetAttribute(wxT("Marking"));
  ASSERT_NE(l_pcMarking, nullptr);
  l_pcMarking->SetValueString(p_sValue, true);
}

// Takes the attribute off the element for good.
void Drop(KR_DS_Element* p_pcElement, const wxString& p_sAttribute) {
  std::unique_ptr<KR_DS_Attribute> l_pcGone(p_pcElement->RemoveAttribute(p_pcElement->GetAttribute(p_sAttribute)));
  ASSERT_NE(l_pcGone, nullptr) << p_sAttribute;
}

struct ContinuousNet {
  ContinuousNet() : m_cNet(new KR_DS_ColCPN, NET_DECLARATIONS) {
    m_pcA = m_cNet.Place("A", "C", {{"all()", "2.5"}}, CONT_PLACE);
    m_pcB = m_cNet.Place("B", "D", {{"all()", "1"}}, CONT_PLACE);
    m_pcP = m_cNet.Place("P", "C", {}, CONT_PLACE);
    SetMarking(m_pcA, "10");
    SetMarking(m_pcB, "2");
    m_pcT1 = m_cNet.Transition("t1", "", {{"true", "MassAction(k1)"}}, CONT_TRANS);
    m_pcT2 = m_cNet.Transition("t2", "", {{"true", "MassAction(k2)"}}, CONT_TRANS);
    m_pcT3 = m_cNet.Transition("t3", "x = a", {{"true", "k3"}}, CONT_TRANS);
    m_pcIn = m_cNet.Arc(m_pcA, m_pcT1, "x");
    m_cNet.Arc(m_pcB, m_pcT1, "2`y");
    m_cNet.Arc(m_pcT1, m_pcP, "x");
    m_cNet.Arc(m_pcT2, m_pcP, "x");
    m_cNet.Arc(m_pcP, m_pcT3, "x");
    m_cNet.Arc(m_pcB, m_pcT3, "y", KR_DS_READ_EDGE);
    m_cNet.Arc(m_pcA, m_pcT3, "x", KR_DS_MODIFIER_EDGE);
  }
  ColNet m_cNet;
  KR_DS_Node *m_pcA, *m_pcB, *m_pcP, *m_pcT1, *m_pcT2, *m_pcT3;
  KR_DS_Edge* m_pcIn;
};

std::string Intervals(const std::map<long, KR_CPN_ColCountInterval>& p_mIntervals) {
  std::string l_s;
  for (const auto& l_rEntry : p_mIntervals)
    l_s += (l_s.empty() ? "" : " ") + std::to_string(l_rEntry.first) + ":" + std::to_string(l_rEntry.second.m_nLow) +
           "-" + std::to_string(l_rEntry.second.m_nHigh);
  return l_s;
}

std::string Numbers(const std::vector<double>& p_vValues) {
  std::string l_s;
  for (double l_d : p_vValues) l_s += (l_s.empty() ? "" : ",") + wxString::Format("%g", l_d).utf8_string();
  return l_s;
}

// Nothing of a net is left after a refusal: every list and count is empty.
void ExpectEmpty(const KR_DS_ColPN_Coloring& p_rColoring) {
  EXPECT_TRUE(p_rColoring.m_msColoredPlaceNames.empty());
  EXPECT_TRUE(p_rColoring.m_msColPlaceGuardNames.empty());
  EXPECT_TRUE(p_rColoring.m_msPlaceNames.empty());
  EXPECT_TRUE(p_rColoring.m_adColPlaceMarking.empty());
  EXPECT_TRUE(p_rColoring.m_vColPlaceNodes.empty());
  EXPECT_TRUE(p_rColoring.m_msColoredTransNames.empty());
  EXPECT_TRUE(p_rColoring.m_msColTransRateFunctions.empty());
  EXPECT_TRUE(p_rColoring.m_mnColPlaceIntervals.empty());
  EXPECT_TRUE(p_rColoring.m_mnColTransIntervals.empty());
  EXPECT_TRUE(p_rColoring.m_vStandardArcs.empty());
  EXPECT_EQ(p_rColoring.m_nColoredPlaceCount + p_rColoring.m_nColoredTransCount + p_rColoring.m_nStandardArcCount +
                p_rColoring.m_nReadArcCount + p_rColoring.m_nInhibitorArcCount + p_rColoring.m_nModifierArcCount,
            0);
}

TEST(CpnColoringStart, AColouredContinuousNetGivesOneColumnPerColouredNode) {
  KR_CPN_ErrorSink::Recorder l_cRecorder;
  ContinuousNet l_cNet;
  // Whichever net is current, the colouring reads its own.
  ContinuousNet l_cOther;
  l_cOther.m_cNet.Place("Other", "D", {}, CONT_PLACE);
  cpn_test::NetServices l_cServices(l_cOther.m_cNet.Graph());
  KR_DS_ColPN_Coloring l_cColoring(l_cNet.m_cNet.Graph());
  korvel_test::LogCapture l_cLog;
  ASSERT_TRUE(l_cColoring.Coloring()) << l_cColoring.GetLastError() << cpn_test::Reports(l_cRecorder);

  EXPECT_EQ(cpn_test::Joined(l_cColoring.m_msColoredTransNames), "t1,t2,t3");
  EXPECT_EQ(cpn_test::Joined(l_cColoring.m_msColTransRateFunctions), "k1*A*B^2,k2,k3");
  EXPECT_EQ(cpn_test::Joined(l_cColoring.m_msColTransGuards), ",,x = a");
  EXPECT_EQ(Intervals(l_cColoring.m_mnColTransIntervals), "0:0-0 1:1-1 2:2-2");

  EXPECT_EQ(cpn_test::Joined(l_cColoring.m_msColoredPlaceNames), "A,B,P");
  EXPECT_EQ(cpn_test::Joined(l_cColoring.m_msColorSetNames), "C,D,C");
  EXPECT_EQ(Numbers(l_cColoring.m_adColPlaceMarking), "2.5,1,0");  // 10 over 4 colours, 2 over 2
  EXPECT_EQ(l_cColoring.m_vColPlaceNodes, (std::vector<KR_DS_Node*>{l_cNet.m_pcA, l_cNet.m_pcB, l_cNet.m_pcP}));
  EXPECT_EQ(Intervals(l_cColoring.m_mnColPlaceIntervals), "0:0-0 1:1-1 2:2-2");
  EXPECT_EQ(cpn_test::Joined(l_cColoring.m_msPlaceNames), "A_a,A_b,A_c,A_d,B_a,B_b,P_a,P_b,P_c,P_d");
  // A's last output arc is the modifier into t3, whose guard names the colour a.
  EXPECT_EQ(cpn_test::Joined(l_cColoring.m_msColPlaceGuardNames), "A__a,B__D,P__a");

  EXPECT_EQ(cpn_test::Joined(l_cColoring.m_msStandardArcNames), "A -> t1,B -> t1,t1 -> P,t2 -> P,P -> t3");
  EXPECT_EQ(cpn_test::Joined(l_cColoring.m_msStandardArcExpressions), "x,2`y,x,x,x");
  EXPECT_EQ(l_cColoring.m_vStandardArcs.front(), l_cNet.m_pcIn);
  EXPECT_EQ(cpn_test::Joined(l_cColoring.m_msReadArcNames), "B -> t3");
  EXPECT_EQ(cpn_test::Joined(l_cColoring.m_msModifierArcNames), "A -> t3");
  EXPECT_EQ(l_cColoring.m_nColoredPlaceCount, 3);
  EXPECT_EQ(l_cColoring.m_nColoredTransCount, 3);
  EXPECT_EQ(l_cColoring.m_nStandardArcCount, 5);
  EXPECT_EQ(l_cColoring.m_nReadArcCount, 1);
  EXPECT_EQ(l_cColoring.m_nInhibitorArcCount, 0);
  EXPECT_EQ(l_cColoring.m_nModifierArcCount, 1);
  EXPECT_TRUE(l_cLog.Contains(
      "\n The size of the colored net: \n Colored Place number: 3\n Colored Transition number: 3\n Standard arc "
      "number: 5\n Read arc number: 1\n Inhibitor arc number: 0\n Modifier arc number: 1\n"));

  EXPECT_EQ(l_cColoring.ArcsInformation(), "Arcs Information \nA -> t1:x\nB -> t1:2`y\nt1 -> P:x\nt2 -> P:x\nP -> t3:x\n");
  EXPECT_EQ(l_cColoring.TranswithGuards(), "Transitions with Guards \nt1: \nt2: \nt3: x = a\n");

  // A second run gives the same lists, not twice as many.
  ASSERT_TRUE(l_cColoring.Start());
  EXPECT_EQ(cpn_test::Joined(l_cColoring.m_msColoredPlaceNames), "A,B,P");
  EXPECT_EQ(l_cColoring.m_nStandardArcCount, 5);
}

TEST(CpnColoringStart, TheReportGroupsCountsByThrees) {
  ContinuousNet l_cNet;
  KR_DS_ColPN_Coloring l_cColoring(l_cNet.m_cNet.Graph());
  l_cColoring.m_nColoredPlaceCount = 1234567;
  l_cColoring.m_nColoredTransCount = 999;
  l_cColoring.m_nStandardArcCount = 1000;
  l_cColoring.m_nReadArcCount = 123456;
  l_cColoring.m_nInhibitorArcCount = 12;
  EXPECT_EQ(l_cColoring.ColoredNetSizeText(),
            "\n The size of the colored net: \n Colored Place number: 1,234,567\n Colored Transition number: 999\n "
            "Standard arc number: 1,000\n Read arc number: 123,456\n Inhibitor arc number: 12\n Modifier arc "
            "number: 0\n");
}

TEST(CpnColoringStart, HybridNetsListDiscreteNodesAfterContinuousOnes) {
  KR_CPN_ErrorSink::Recorder l_cRecorder;
  ColNet l_cNet(new KR_DS_ColHPN, NET_DECLARATIONS);
  KR_DS_Node* l_pcToken = l_cNet.Place("p", "D", {{"all()", "1"}});
  KR_DS_Node* l_pcTank = l_cNet.Place("A", "C", {{"all()", "2"}}, CONT_PLACE);
  SetMarking(l_pcTank, "8");
  KR_DS_Node* l_pcFire = l_cNet.Transition("t", "", {{"true", "MassAction(2)"}});
  KR_DS_Node* l_pcFlow = l_cNet.Transition("f", "", {{"true", "MassAction(k)"}}, CONT_TRANS);
  l_cNet.Arc(l_pcToken, l_pcFire, "y");
  l_cNet.Arc(l_pcTank, l_pcFlow, "x");
  KR_DS_ColPN_Coloring l_cColoring(l_cNet.Graph());
  ASSERT_TRUE(l_cColoring.Start()) << l_cColoring.GetLastError() << cpn_test::Reports(l_cRecorder);
  EXPECT_EQ(cpn_test::Joined(l_cColoring.m_msColoredPlaceNames), "A,p");
  // The discrete place's guard name is its colour set, without guard analysis.
  EXPECT_EQ(cpn_test::Joined(l_cColoring.m_msColPlaceGuardNames), "A__C,p_D");
  EXPECT_EQ(cpn_test::Joined(l_cColoring.m_msColorSetNames), "C");
  EXPECT_EQ(Numbers(l_cColoring.m_adColPlaceMarking), "2");
  EXPECT_EQ(l_cColoring.m_vColPlaceNodes.size(), 1u);
  EXPECT_EQ(Intervals(l_cColoring.m_mnColPlaceIntervals), "0:0-0 1:1-1");
  EXPECT_EQ(cpn_test::Joined(l_cColoring.m_msPlaceNames), "A_a,A_b,A_c,A_d,p_a,p_b");
  EXPECT_EQ(cpn_test::Joined(l_cColoring.m_msColoredTransNames), "f,t");
  // Only the continuous rate is rewritten; only continuous transitions get a column.
  EXPECT_EQ(cpn_test::Joined(l_cColoring.m_msColTransRateFunctions), "k*A,MassAction(2)");
  EXPECT_EQ(Intervals(l_cColoring.m_mnColTransIntervals), "0:0-0");
  EXPECT_EQ(l_cColoring.m_msColTransGuards.size(), 1u);
}

TEST(CpnColoringStart, APlaceWithoutMarkingStartsAtZero) {
  ContinuousNet l_cNet;
  Drop(l_cNet.m_pcA, wxT("Marking"));
  KR_DS_ColPN_Coloring l_cColoring(l_cNet.m_cNet.Graph());
  korvel_test::LogCapture l_cLog;
  ASSERT_TRUE(l_cColoring.Start()) << l_cColoring.GetLastError();
  EXPECT_EQ(Numbers(l_cColoring.m_adColPlaceMarking), "0,1,0");
  EXPECT_TRUE(l_cLog.Contains("The place 'A' has no marking; it starts at 0."));
}

TEST(CpnColoringStart, ANetThatCannotBeColouredIsRefusedWhole) {
  const struct {
    const char* m_pchCase;
    std::function<void(ContinuousNet&)> m_fBreak;
    const char* m_pchError;
  } l_aCases[] = {
      {"syntax error in a guard", [](ContinuousNet& p_rNet) { ColNet::Table(p_rNet.m_pcT3, KR_DS_CPN_GUARDLIST)->SetCell(0, 1u, "x = "); },
       "The coloured net did not pass the syntax check; see the log for the reason."},
      {"transition without guard table", [](ContinuousNet& p_rNet) { Drop(p_rNet.m_pcT2, KR_DS_CPN_GUARDLIST); },
       "The coloured net did not pass the syntax check; see the log for the reason."},
      {"arc without expression table", [](ContinuousNet& p_rNet) { Drop(p_rNet.m_pcIn, KR_DS_CPN_INSCRIPTION); },
       "The coloured net did not pass the syntax check; see the log for the reason."},
      {"empty colour set",
       [](ContinuousNet& p_rNet) { p_rNet.m_cNet.Place("Z", "Empty", {}, CONT_PLACE); },
       "The colour set 'Empty' of the place 'Z' has no colours."},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchCase);
    KR_CPN_ErrorSink::Recorder l_cRecorder;
    ContinuousNet l_cNet;
    l_rCase.m_fBreak(l_cNet);
    KR_DS_ColPN_Coloring l_cColoring(l_cNet.m_cNet.Graph());
    korvel_test::LogCapture l_cLog;
    EXPECT_FALSE(l_cColoring.Start());
    EXPECT_EQ(l_cColoring.GetLastError(), l_rCase.m_pchError);
    EXPECT_TRUE(l_cLog.Contains(l_rCase.m_pchError));
    ExpectEmpty(l_cColoring);
  }
}

// The passes refuse what the syntax check would already have refused, naming the element.
TEST(CpnColoringStart, ThePassesNameWhatTheyCannotTake) {
  {
    ContinuousNet l_cNet;
    Drop(l_cNet.m_pcT2, KR_DS_CPN_GUARDLIST);
    KR_DS_ColPN_Coloring l_cColoring(l_cNet.m_cNet.Graph());
    ASSERT_TRUE(l_cColoring.Initialize());
    EXPECT_FALSE(l_cColoring.AssignTransInfo());
    EXPECT_EQ(l_cColoring.GetLastError(), "The transition 't2' has no guard table.");
  }
  {
    ContinuousNet l_cNet;
    Drop(l_cNet.m_pcIn, KR_DS_CPN_INSCRIPTION);
    KR_DS_ColPN_Coloring l_cColoring(l_cNet.m_cNet.Graph());
    ASSERT_TRUE(l_cColoring.Initialize());
    EXPECT_FALSE(l_cColoring.AssignArcInfo());
    EXPECT_EQ(l_cColoring.GetLastError(), "The arc 'A -> t1' has no expression table.");
    EXPECT_EQ(l_cColoring.m_nStandardArcCount, 0);
  }
  {
    ContinuousNet l_cNet;
    l_cNet.m_pcP->GetAttribute(KR_DS_CPN_COLORSETNAME)->SetValueString("Nowhere", true);
    KR_DS_ColPN_Coloring l_cColoring(l_cNet.m_cNet.Graph());
    ASSERT_TRUE(l_cColoring.Initialize());
    EXPECT_FALSE(l_cColoring.AssignplacesInfo());
    EXPECT_EQ(l_cColoring.GetLastError(), "The colour set 'Nowhere' of the place 'P' is not declared.");
  }
  {
    KR_CPN_ErrorSink::Recorder l_cRecorder;
    ColNet l_cNet(new KR_DS_ColCPN, "colorset: Bad | int | ");
    KR_DS_ColPN_Coloring l_cColoring(l_cNet.Graph());
    EXPECT_FALSE(l_cColoring.Initialize());
    EXPECT_EQ(l_cColoring.GetLastError(), "The declarations of the coloured net could not be loaded.");
    EXPECT_FALSE(l_cColoring.Start());
    ExpectEmpty(l_cColoring);
  }
}

TEST(CpnColoringStart, OnlyAColouredNetIsColoured) {
  KR_DS_ColPN_Coloring l_cNone(nullptr);
  EXPECT_FALSE(l_cNone.Start());
  EXPECT_EQ(l_cNone.GetLastError(), "There is no net to prepare for direct simulation.");
  auto l_pcNetclass = std::make_unique<KR_DS_ContinuousPed>();
  KR_DS_Graph l_cGraph(l_pcNetclass.get());
  KR_DS_ColPN_Coloring l_cPlain(&l_cGraph);
  EXPECT_FALSE(l_cPlain.Start());
  EXPECT_EQ(l_cPlain.GetLastError(), "Only a coloured net can be simulated directly.");
}

}  // namespace
