// The quantitative fault-tree analyses: the texts they write for single events and small
// trees, the closed forms of series, parallel and voting systems, the pseudo-polynomial form
// against the probability summed over all leaf states on random trees, events that can never
// fail, and the trees and forms they refuse.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "FaultTreeDrawing.h"
#include "../FaultTreeOracle.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/extensions/faulttree/KR_DS_FTreeIrreparableSystemAnalyser.h"
#include "kr_ds/extensions/faulttree/KR_DS_FTreeLogicalExpressionReader.h"
#include "kr_ds/extensions/faulttree/KR_DS_FTreePseudoFormCreater.h"
#include "kr_ds/extensions/faulttree/KR_DS_FTreeRepairableSystemAnalyser.h"

namespace {

using ds_test::FaultTreeDrawing;
using Irreparable = KR_DS_FTreeIrreparableSystemAnalyser;
using Repairable = KR_DS_FTreeRepairableSystemAnalyser;

// The text is returned as written in the attribute, so a test comparing it also pins the number of
// digits and the rounding.
std::string V(KR_DS_Node* p_pcNode, const wxChar* p_pchAttribute) {
  return FaultTreeDrawing::Value(p_pcNode, p_pchAttribute);
}

// Reads the attribute's text back as a number with ToCDouble, which expects a decimal point
// whatever the locale. Tests using it compare the rounded text the analysis wrote, not the value
// it held in memory.
double Number(KR_DS_Node* p_pcNode, const wxChar* p_pchAttribute) {
  double l_nValue = 0;
  p_pcNode->GetAttribute(p_pchAttribute)->GetValueString().ToCDouble(&l_nValue);
  return l_nValue;
}

// Leaves with the failure (and repair) rates, analysed as the animation does before the events
// above them.
std::vector<KR_DS_Node*> Leaves(FaultTreeDrawing& p_rTree, const std::vector<double>& p_vLambda,
                                const std::vector<double>& p_vMu = {}) {
  // Leaf identifiers count from 1, so p_vLambda[0] belongs to leaf 1, and the result keeps that
  // order. This function draws the leaves and sets their rates but runs no analysis; that is left
  // to the caller.
  std::vector<KR_DS_Node*> l_vLeaves;
  for (size_t l_n = 0; l_n < p_vLambda.size(); ++l_n) {
    KR_DS_Node* l_pcLeaf = p_rTree.Leaf(static_cast<long>(l_n + 1));
    FaultTreeDrawing::SetRate(l_pcLeaf, wxT("Failure Rate"), p_vLambda[l_n]);
    // A repair list shorter than the failure list is allowed: the leaves beyond its end keep the
    // repair rate they were drawn with.
    if (l_n < p_vMu.size()) FaultTreeDrawing::SetRate(l_pcLeaf, wxT("Repair Rate"), p_vMu[l_n]);
    l_vLeaves.push_back(l_pcLeaf);
  }
  return l_vLeaves;
}

// Gives every leaf of the tree the rates of its identifier (the default for one not listed).
void SetLeafRates(FaultTreeDrawing& p_rTree, const wxChar* p_pchRate,
                  const std::map<long, double>& p_mRates, double p_nDefault) {
  // Rates are looked up by identifier and not by node, so leaf nodes that share an ID get the same
  // rate. That keeps them one event in the calculation.
  for (KR_DS_Node* l_pcLeaf : p_rTree.Leaves()) {
    long l_nId = 0;
    l_pcLeaf->GetAttribute(wxT("ID"))->GetValueString().ToLong(&l_nId);
    auto l_it = p_mRates.find(l_nId);
    FaultTreeDrawing::SetRate(l_pcLeaf, p_pchRate, l_it == p_mRates.end() ? p_nDefault : l_it->second);
  }
}

// The failure rate whose irreparable unreliability 1 - e^-rate is q; 40 stands for q = 1 (its
// unreliability rounds to 1).
double RateFor(double p_nQ) { return p_nQ >= 1 ? 40 : -std::log1p(-p_nQ); }
// Keeps the order of the probabilities, so the result can go straight to Leaves. For q = 0.3 the
// rate is -ln(0.7), about 0.357, and 1 - e^-0.357 gives 0.3 back.
std::vector<double> RatesFor(const std::vector<double>& p_vQ) {
  std::vector<double> l_vRates;
  for (double l_nQ : p_vQ) l_vRates.push_back(RateFor(l_nQ));
  return l_vRates;
}

// SetUp throws away dialogs left over from earlier tests, and TearDown fails the test if it showed
// one itself. The refusals tested below therefore have to arrive through the return value and
// GetError, without a message box.
class FaultTreeMeasures : public ::testing::Test {
 protected:
  void SetUp() override { korvel_test::TakeShownDialogs(); }
  void TearDown() override { EXPECT_TRUE(korvel_test::TakeShownDialogs().empty()); }
};

}  // namespace

// A leaf's unreliability is its probability of having failed by time 1, 1 - e^-rate, so its
// reliability e^-rate is never negative, also for a rate above 1; its MTTF stays 1 / rate and
// its shown probability is the unreliability.
TEST_F(FaultTreeMeasures, IrreparableTextsOfLeavesAndSmallTrees) {
  struct LeafCase {
    double m_nLambda;
    const char* m_pchUnreliability;
    const char* m_pchReliability;
    const char* m_pchMTTF;
    const char* m_pchPercent;
  };
  // For the rate 0.25 the unreliability is 1 - e^-0.25 = 0.2212, the MTTF 1 / 0.25 = 4 and the
  // percentage 22.1. The rate 5 is above 1, where taking the rate itself as the probability would
  // give an unreliability of 5 and a reliability of -4.
  const LeafCase l_aLeaves[] = {{0.25, "0.2211992169285951", "0.7788007830714049", "4", "22.1"},
                                {5, "0.9932620530009145", "0.006737946999085476", "0.2", "99.3"}};
  for (const LeafCase& l_rLeaf : l_aLeaves) {
    SCOPED_TRACE(l_rLeaf.m_nLambda);
    FaultTreeDrawing l_cTree;
    Irreparable l_cAnalyser;
    const auto l_vLeaf = Leaves(l_cTree, {l_rLeaf.m_nLambda});
    ASSERT_TRUE(l_cAnalyser.DoAnalyseIrreparableSystem(l_vLeaf[0]));
    EXPECT_EQ(l_rLeaf.m_pchUnreliability, V(l_vLeaf[0], wxT("Irreparable System - Unreliability")));
    EXPECT_EQ(l_rLeaf.m_pchReliability, V(l_vLeaf[0], wxT("Irreparable System - Reliability")));
    EXPECT_EQ(l_rLeaf.m_pchMTTF, V(l_vLeaf[0], wxT("MTTF")));
    EXPECT_EQ(l_rLeaf.m_pchPercent, V(l_vLeaf[0], wxT("Probability of Failure (%)")));
    // The analysis must leave the leaf's rate as it was set; it is an input, and the comparison is
    // exact.
    EXPECT_EQ(l_rLeaf.m_nLambda, Irreparable::GetValue(l_vLeaf[0], wxT("Failure Rate")));
  }

  // Small trees against their closed forms over the leaves' e^-rate.
  struct TreeCase {
    const char* m_pchName;
    const wxChar* m_pchGate;
    std::vector<double> m_vLambda;
    const wxChar* m_pchAttribute;
    double m_nExpected;
  };
  // The reliabilities at time 1 of leaves with the rates 0.1, 0.2 and 0.3, from which the expected
  // values below are built.
  const double l_nE1 = std::exp(-0.1), l_nE2 = std::exp(-0.2), l_nE3 = std::exp(-0.3);
  // A series fails with its first leaf, so its unreliability is 1 - e^-0.3 = 0.2592. The parallel
  // pair with the rates 0.5 and 0.25 has the MTTF 2 + 4 - 1 / 0.75 = 4.667, the last term taking
  // off the time both are up together. A negation is failed while its leaf is not, hence e^-0.3 =
  // 0.7408.
  const TreeCase l_aCases[] = {
      {"series", wxT("OR"), {0.1, 0.2}, wxT("Irreparable System - Unreliability"), 1 - l_nE1 * l_nE2},
      {"series", wxT("OR"), {0.1, 0.2}, wxT("Irreparable System - Reliability"), l_nE1 * l_nE2},
      {"parallel", wxT("AND"), {0.1, 0.2}, wxT("Irreparable System - Unreliability"), (1 - l_nE1) * (1 - l_nE2)},
      {"parallel", wxT("AND"), {0.5, 0.25}, wxT("MTTF"), 4 + 2 - 1 / 0.75},
      {"negation", wxT("NEG"), {0.3}, wxT("Irreparable System - Unreliability"), l_nE3},
  };
  for (const TreeCase& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    FaultTreeDrawing l_cCaseTree;
    Irreparable l_cAnalyser;
    const auto l_vLeaves = Leaves(l_cCaseTree, l_rCase.m_vLambda);
    // The leaves come before the top event, in the order the animation works through a tree.
    for (KR_DS_Node* l_pcLeaf : l_vLeaves) ASSERT_TRUE(l_cAnalyser.DoAnalyseIrreparableSystem(l_pcLeaf));
    KR_DS_Node* l_pcTop = l_cCaseTree.Top(l_cCaseTree.Gate(l_rCase.m_pchGate, l_vLeaves));
    ASSERT_TRUE(l_cAnalyser.DoAnalyseIrreparableSystem(l_pcTop));
    EXPECT_NEAR(l_rCase.m_nExpected, Number(l_pcTop, l_rCase.m_pchAttribute), 1e-14);
    // The failure rate must agree digit for digit with the reciprocal of the MTTF as it is shown,
    // so the division starts from the parsed text.
    EXPECT_EQ(Irreparable::Text(1.0 / Number(l_pcTop, wxT("MTTF"))), V(l_pcTop, wxT("Failure Rate")));
    // One figure for one thing: the shown probability is the unreliability, to three digits.
    const double l_nPercent = 100 * Number(l_pcTop, wxT("Irreparable System - Unreliability"));
    // Rounding to three significant digits moves a value by at most half a percent of itself,
    // which is the tolerance here. For the series, 25.918 is shown as 25.9, well within the
    // allowed 0.13.
    EXPECT_NEAR(l_nPercent, Number(l_pcTop, wxT("Probability of Failure (%)")), 0.005 * l_nPercent);
  }
}

TEST_F(FaultTreeMeasures, ProbabilityOfFailureFollowsTheRate) {
  FaultTreeDrawing l_cTree;
  Irreparable l_cAnalyser;
  // The percentages are 100 (1 - e^-rate) to three significant digits: 0.01 gives 0.99502 and so
  // 0.995, and 0.1 gives 9.516 and so 9.52. For small rates this is close to 100 times the rate,
  // and for large ones it levels off below 100.
  const std::pair<double, const char*> l_aRates[] = {{0, "0"}, {0.01, "0.995"}, {0.1, "9.52"},
                                                      {1, "63.2"}, {5, "99.3"}};
  for (const auto& l_rRate : l_aRates) {
    KR_DS_Node* l_pcLeaf = Leaves(l_cTree, {l_rRate.first})[0];
    l_cAnalyser.CalculateProbabilityOfFailure(l_pcLeaf);
    EXPECT_EQ(l_rRate.second, V(l_pcLeaf, wxT("Probability of Failure (%)"))) << l_rRate.first;
  }
  // An event without children shows that both figures come from its own attributes: the rate is 1
  // / 200 = 0.005, and the probability 100 (1 - e^-0.005) = 0.499. The rate is calculated first
  // because the probability is taken from it.
  KR_DS_Node* l_pcEvent = l_cTree.Gate(wxT("Intermediate Event"), {});
  l_pcEvent->GetAttribute(wxT("MTTF"))->SetValueString(wxT("200"), true);
  l_pcEvent->GetAttribute(wxT("Name"))->SetValueString(wxT("pump"), true);
  l_cAnalyser.CalculateFailureRate(l_pcEvent);
  l_cAnalyser.CalculateProbabilityOfFailure(l_pcEvent);
  EXPECT_EQ("0.005", V(l_pcEvent, wxT("Failure Rate")));
  EXPECT_EQ("0.499", V(l_pcEvent, wxT("Probability of Failure (%)")));
  // Resetting puts the measures back to 0 but must not touch what the user entered, such as the
  // name.
  Irreparable::ResetValues(l_pcEvent);
  EXPECT_EQ("0", V(l_pcEvent, wxT("MTTF")));
  EXPECT_EQ("pump", V(l_pcEvent, wxT("Name")));
}

TEST_F(FaultTreeMeasures, TermHelpersCutAndCleanTerms) {
  // Each row starts with the term's coefficient, followed by its literals. A term without one gets
  // an empty first entry, so code reading a row can take the front as the coefficient and the rest
  // as literals.
  EXPECT_EQ((Irreparable::TermTable{{wxT("+1"), wxT("X11"), wxT("X02")}, {wxT("-1"), wxT("X11")},
                                    {wxT("+1")}, {wxT(""), wxT("X13")}}),
            Irreparable::CutLiterals({wxT("+1X11X02"), wxT("-1X11"), wxT("+1"), wxT("X13")}));
  // A repeated literal counts once, since x AND x is x; without this the probability of X11 would
  // be multiplied in twice. The coefficient is dropped from the result, so a caller has to take
  // the sign from the term itself.
  EXPECT_EQ((Irreparable::TokenSequence{wxT("X11"), wxT("X12")}),
            Irreparable::UseIdemPotenzRule({wxT("+1"), wxT("X11"), wxT("X12"), wxT("X11")}));
  // X11 and X01 are event 1 and its negation, which can not both hold, so the term vanishes. The
  // bare coefficient in the next check also gives an empty result, so emptiness alone does not
  // tell a contradiction from a constant term.
  EXPECT_TRUE(Irreparable::UseIdemPotenzRule({wxT("+1"), wxT("X11"), wxT("X01")}).empty());
  EXPECT_TRUE(Irreparable::UseIdemPotenzRule({wxT("+1")}).empty());
}

TEST_F(FaultTreeMeasures, PseudoFormsKeepTheirTermOrder) {
  // An OR becomes P(a) + P(b) - P(ab), with the right operand's terms first, and an AND multiplies
  // the terms. The last case shows that the form is not simplified: X11X11 and X11X01 stay in it,
  // and UseIdemPotenzRule deals with them later. A lone literal has a sign but no digit before it,
  // and an empty expression gives no terms.
  const std::pair<const char*, const char*> l_aCases[] = {
      {"( X05 )", "+X05"},
      {"", ""},
      {"( ( X11 OR X12 ) )", "+1X12 +1X11 -1X11X12"},
      {"( ( X11 AND X12 AND X03 ) )", "+1X11X12X03"},
      {"( ( X11 OR ( X12 AND X03 ) ) )", "+1X12X03 +1X11 -1X11X12X03"},
      {"( ( X11 AND ( X11 OR X01 ) ) )", "+1X11X01 +1X11X11 -1X11X11X01"},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.first);
    KR_DS_FTreePseudoFormCreater l_cCreater;
    wxString l_sForm;
    // Joining the terms with spaces makes one comparison cover their number, their order and where
    // each one ends.
    for (const wxString& l_sTerm :
         l_cCreater.createPseudoPolynomalForm(ds_test::ExpressionFromText(l_rCase.first)))
      l_sForm << (l_sForm.IsEmpty() ? wxT("") : wxT(" ")) << l_sTerm;
    EXPECT_EQ(l_rCase.second, l_sForm.ToStdString());
  }
}

TEST_F(FaultTreeMeasures, PseudoFormOfTwelveGroupsIsTheExpressionsProbability) {
  // x1 or (x2 and (x3 or ...)) over thirteen events: twelve groups, converted Y1 to Y12.
  wxString l_sText = wxT("X113");
  // The text grows from the inside out: n = 12 wraps X113 in an AND, n = 11 wraps that in an OR,
  // and so on until X11 OR (...) is outermost. Each pass adds one pair of brackets and so one
  // group.
  for (int l_n = 12; l_n >= 1; --l_n)
    l_sText = wxString::Format(wxT("( X1%d %s %s )"), l_n, l_n % 2 ? wxT("OR") : wxT("AND"),
                               l_sText);
  const auto l_mTable = ds_test::ExpressionFromText(wxT("( ") + l_sText + wxT(" )"));
  KR_DS_FTreePseudoFormCreater l_cCreater;
  const auto l_lForm = l_cCreater.createPseudoPolynomalForm(l_mTable);
  ASSERT_EQ(12U, l_cCreater.GetGroups().size());
  EXPECT_EQ(12, l_cCreater.GetGroups().rbegin()->first);
  // The outermost group is converted last and gets the highest number, so its stored form has to
  // equal the form returned for the whole expression.
  EXPECT_EQ(l_lForm, *l_cCreater.GetGroup(wxT("Y12")));
  std::vector<long> l_vLeaves;
  std::map<long, double> l_mQ;
  for (long l_n = 1; l_n <= 13; ++l_n) {
    l_vLeaves.push_back(l_n);
    // The probabilities run from 0.05 to 0.65 and all differ, so a form that mixes up two events
    // gives another sum.
    l_mQ[l_n] = 0.05 * l_n;
  }
  std::vector<wxString> l_vTokens;
  for (const auto& l_rEntry : l_mTable) l_vTokens.push_back(l_rEntry.second);
  double l_nSummed = 0;
  // The reference value goes through all 2^13 = 8192 states of the leaves and adds the probability
  // of those in which the expression is true. The states exclude each other, so their
  // probabilities can simply be added.
  for (uint64_t l_nState = 0; l_nState < (1U << 13); ++l_nState) {
    const auto l_mFailed = ds_test::LeafState(l_vLeaves, l_nState);
    if (!ds_test::EvaluateExpression(l_vTokens, l_mFailed)) continue;
    double l_nP = 1;
    for (long l_nLeaf : l_vLeaves) l_nP *= l_mFailed.at(l_nLeaf) ? l_mQ[l_nLeaf] : 1 - l_mQ[l_nLeaf];
    l_nSummed += l_nP;
  }
  double l_nForm = 0;
  for (const auto& l_lTerm : Irreparable::CutLiterals(l_lForm)) {
    // Just the sign of the coefficient is used, its size being taken as 1.
    double l_nP = l_lTerm.front().StartsWith(wxT("-")) ? -1 : 1;
    // Repeated literals have to go before multiplying, or an event occurring twice would enter as
    // q squared. The expression has no negations, so no term can contradict itself; such a term
    // would come back empty and wrongly count as a full 1 here.
    for (const wxString& l_sLiteral : Irreparable::UseIdemPotenzRule(l_lTerm)) {
      long l_nId = 0;
      // Cuts off the X and the digit that marks negation, leaving the identifier: X113 is event
      // 13, not negated.
      l_sLiteral.Mid(2).ToLong(&l_nId);
      l_nP *= Irreparable::LiteralIsNegated(l_sLiteral) ? 1 - l_mQ[l_nId] : l_mQ[l_nId];
    }
    l_nForm += l_nP;
  }
  EXPECT_NEAR(l_nSummed, l_nForm, 1e-12);
}

TEST_F(FaultTreeMeasures, RepairableTextsOfALeafAndASeriesPair) {
  FaultTreeDrawing l_cTree;
  Repairable l_cAnalyser;
  // The rates give both leaves the unavailability 0.25, as 0.5 / 2 and 0.25 / 1. The first leaf
  // then has the MTTF 1 / 0.5 = 2, the MTTR 1 / 1.5 = 0.667 and their sum 2.667 as MTBF.
  const auto l_vLeaves = Leaves(l_cTree, {0.5, 0.25}, {1.5, 0.75});
  ASSERT_TRUE(l_cAnalyser.DoAnalyseRepairableSystem(l_vLeaves[0]));
  EXPECT_EQ("0.25", V(l_vLeaves[0], wxT("Repairable System - Unavailability")));
  EXPECT_EQ("0.75", V(l_vLeaves[0], wxT("Repairable System - Availability")));
  EXPECT_EQ("2", V(l_vLeaves[0], wxT("MTTF")));
  EXPECT_EQ("0.6666666666666666", V(l_vLeaves[0], wxT("MTTR")));
  EXPECT_EQ("2.666666666666667", V(l_vLeaves[0], wxT("MTBF")));
  ASSERT_TRUE(l_cAnalyser.DoAnalyseRepairableSystem(l_vLeaves[1]));
  KR_DS_Node* l_pcTop = l_cTree.Top(l_cTree.Gate(wxT("OR"), l_vLeaves));
  ASSERT_TRUE(l_cAnalyser.DoAnalyseRepairableSystem(l_pcTop));
  // The pair is up while both leaves are, 0.75 * 0.75 = 0.5625, and down for the rest.
  EXPECT_EQ("0.4375", V(l_pcTop, wxT("Repairable System - Unavailability")));
  EXPECT_EQ("0.5625", V(l_pcTop, wxT("Repairable System - Availability")));
  // Each leaf adds lambda (1 - q) times the probability that the other is up: 0.5 * 0.75 * 0.75 +
  // 0.25 * 0.75 * 0.75 = 0.421875. These numbers are exact in binary, so the comparison needs no
  // tolerance. The MTTF below is 0.5625 / 0.421875 and the MTTR 0.4375 / 0.421875.
  EXPECT_EQ(0.421875, l_cAnalyser.GetAverageFailureFrequency());
  EXPECT_EQ("1.333333333333333", V(l_pcTop, wxT("MTTF")));
  EXPECT_EQ("1.037037037037037", V(l_pcTop, wxT("MTTR")));
  // The last digit comes from taking the reciprocal of the MTTF as rounded in its text,
  // 1.333333333333333; dividing the frequency by the availability directly would give 0.75.
  EXPECT_EQ("0.7500000000000002", V(l_pcTop, wxT("Failure Rate")));
  EXPECT_EQ("0.9642857142857143", V(l_pcTop, wxT("Repair Rate")));
  EXPECT_EQ("2.37037037037037", V(l_pcTop, wxT("MTBF")));
  // A leaf analysed afterwards keeps the frequency of the event above.
  ASSERT_TRUE(l_cAnalyser.DoAnalyseRepairableSystem(l_vLeaves[0]));
  EXPECT_EQ(0.421875, l_cAnalyser.GetAverageFailureFrequency());
}

TEST_F(FaultTreeMeasures, ClosedFormsOfSeriesParallelAndVoting) {
  const std::vector<double> l_vU = {0.1, 0.35, 0.02, 0.6};
  struct ClosedCase {
    const char* m_pchName;
    const wxChar* m_pchGate;
    long m_nM;
    double m_nExpected;
  };
  // l_nSeries gathers the probability that all leaves are up, 0.9 * 0.65 * 0.98 * 0.4 = 0.22932,
  // so the series fails with 0.77068. l_nParallel is the product of the failure probabilities,
  // 0.00042.
  double l_nSeries = 1, l_nParallel = 1;
  for (double l_nU : l_vU) {
    l_nSeries *= 1 - l_nU;
    l_nParallel *= l_nU;
  }
  // Two of four by the sum over the failed subsets of at least two.
  double l_nVote = 0;
  // Bit n of the state stands for leaf n having failed. State 5 has leaves 0 and 2 failed, which
  // makes two, so it adds 0.1 * 0.65 * 0.02 * 0.4 = 0.00052 to the vote.
  for (unsigned l_nState = 0; l_nState < 16; ++l_nState) {
    double l_nP = 1;
    int l_nFailed = 0;
    for (int l_n = 0; l_n < 4; ++l_n) {
      const bool l_bFailed = (l_nState >> l_n) & 1U;
      l_nFailed += l_bFailed;
      l_nP *= l_bFailed ? l_vU[l_n] : 1 - l_vU[l_n];
    }
    if (l_nFailed >= 2) l_nVote += l_nP;
  }
  const ClosedCase l_aCases[] = {{"series", wxT("OR"), 0, 1 - l_nSeries},
                                 {"parallel", wxT("AND"), 0, l_nParallel},
                                 {"two of four", wxT("M-OF-N"), 2, l_nVote}};
  for (const ClosedCase& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    FaultTreeDrawing l_cTree;
    Irreparable l_cAnalyser;
    // The analyser takes rates, so the chosen probabilities are first turned into the rates that
    // yield them at time 1.
    const auto l_vLeaves = Leaves(l_cTree, RatesFor(l_vU));
    for (KR_DS_Node* l_pcLeaf : l_vLeaves) ASSERT_TRUE(l_cAnalyser.DoAnalyseIrreparableSystem(l_pcLeaf));
    KR_DS_Node* l_pcTop = l_cTree.Top(l_cTree.Gate(l_rCase.m_pchGate, l_vLeaves, l_rCase.m_nM));
    ASSERT_TRUE(l_cAnalyser.CalculateUnreliability(l_pcTop));
    EXPECT_NEAR(l_rCase.m_nExpected, Number(l_pcTop, wxT("Irreparable System - Unreliability")), 1e-12);
  }
  // k of n with equal components by the binomial sum.
  {
    FaultTreeDrawing l_cTree;
    Irreparable l_cAnalyser;
    const double l_nU = 0.3;
    const auto l_vLeaves = Leaves(l_cTree, std::vector<double>(5, RateFor(l_nU)));
    for (KR_DS_Node* l_pcLeaf : l_vLeaves) ASSERT_TRUE(l_cAnalyser.DoAnalyseIrreparableSystem(l_pcLeaf));
    KR_DS_Node* l_pcTop = l_cTree.Top(l_cTree.Gate(wxT("M-OF-N"), l_vLeaves, 3));
    ASSERT_TRUE(l_cAnalyser.CalculateUnreliability(l_pcTop));
    double l_nBinomial = 0;
    // tgamma(n + 1) is n!, so the quotient is the binomial coefficient: for three failures 120 /
    // (6 * 2) = 10, times 0.3^3 * 0.7^2, gives 0.1323. With 0.02835 for four and 0.00243 for five
    // the sum is 0.16308.
    for (int l_nJ = 3; l_nJ <= 5; ++l_nJ)
      l_nBinomial += std::tgamma(6) / (std::tgamma(l_nJ + 1) * std::tgamma(6 - l_nJ)) *
                     std::pow(l_nU, l_nJ) * std::pow(1 - l_nU, 5 - l_nJ);
    EXPECT_NEAR(l_nBinomial, Number(l_pcTop, wxT("Irreparable System - Unreliability")), 1e-12);
  }
  // Mean time to failure of a parallel pair.
  {
    FaultTreeDrawing l_cTree;
    Irreparable l_cAnalyser;
    // The expected time is 5 + 1.4286 - 1.1111 = 5.3175: the sum of both means less the mean time
    // until the first of the two fails.
    const double l_nL1 = 0.2, l_nL2 = 0.7;
    const auto l_vLeaves = Leaves(l_cTree, {l_nL1, l_nL2});
    for (KR_DS_Node* l_pcLeaf : l_vLeaves) ASSERT_TRUE(l_cAnalyser.DoAnalyseIrreparableSystem(l_pcLeaf));
    KR_DS_Node* l_pcTop = l_cTree.Top(l_cTree.Gate(wxT("AND"), l_vLeaves));
    ASSERT_TRUE(l_cAnalyser.DoAnalyseIrreparableSystem(l_pcTop));
    EXPECT_NEAR(1 / l_nL1 + 1 / l_nL2 - 1 / (l_nL1 + l_nL2), Number(l_pcTop, wxT("MTTF")), 1e-12);
  }
}

TEST_F(FaultTreeMeasures, RandomTreesMatchTheSummedProbability) {
  for (unsigned l_nSeed = 1; l_nSeed <= 60; ++l_nSeed) {
    SCOPED_TRACE(l_nSeed);
    FaultTreeDrawing l_cTree;
    KR_DS_Node* l_pcTop = l_cTree.RandomTree(l_nSeed, 1 + l_nSeed % 8, true, 3, 2);
    // The truth table depends on the tree's structure and not on its rates, so one table serves
    // all four rounds.
    const ds_test::FaultTreeTable l_cTruth = ds_test::FaultTreeTruthTable(l_pcTop);
    // The seed of the tree also seeds its probabilities, so a failing seed named by the trace can
    // be run again alone.
    std::mt19937 l_cRandom(l_nSeed);
    std::uniform_real_distribution<double> l_cRate(0.01, 0.99);
    // Random probabilities, then every 0/1 corner of the first leaves.
    for (int l_nRound = 0; l_nRound < 4; ++l_nRound) {
      std::map<long, double> l_mQ, l_mRates;
      for (size_t l_n = 0; l_n < l_cTruth.m_vLeaves.size(); ++l_n) {
        const long l_nLeaf = l_cTruth.m_vLeaves[l_n];
        // The first round draws probabilities between 0.01 and 0.99, the other three draw 0 or 1
        // for each leaf. With such values one state is certain, and the tree's probability must
        // come out as 0 or 1, namely the table's entry for that state.
        l_mQ[l_nLeaf] = l_nRound == 0 ? l_cRate(l_cRandom) : static_cast<double>(l_cRandom() % 2);
        l_mRates[l_nLeaf] = RateFor(l_mQ[l_nLeaf]);
      }
      Irreparable l_cAnalyser;
      // The default 0.5 goes to leaves that are drawn but not listed in the truth table; they have
      // no part in the expected probability.
      SetLeafRates(l_cTree, wxT("Failure Rate"), l_mRates, 0.5);
      for (KR_DS_Node* l_pcLeaf : l_cTree.Leaves())
        ASSERT_TRUE(l_cAnalyser.DoAnalyseIrreparableSystem(l_pcLeaf));
      // The unreliability alone: the success tree of a vote grows past the term limit.
      ASSERT_TRUE(l_cAnalyser.CalculateUnreliability(l_pcTop)) << l_cAnalyser.GetError().ToStdString();
      EXPECT_NEAR(ds_test::FaultTreeProbability(l_cTruth, l_mQ),
                  Number(l_pcTop, wxT("Irreparable System - Unreliability")), 1e-12);
    }
  }
}

// Random trees with negations, exclusive ors, votes and shared leaves: the frequency is the sum
// over the leaves of lambda_i (1 - q_i) times the probability of the other leaves' states in
// which leaf i changes the top event, either way, summed over the truth table.
TEST_F(FaultTreeMeasures, RepairableFrequencyIsTheSumOverTheLeaves) {
  for (unsigned l_nSeed = 1; l_nSeed <= 40; ++l_nSeed) {
    SCOPED_TRACE(l_nSeed);
    FaultTreeDrawing l_cTree;
    KR_DS_Node* l_pcTop = l_cTree.RandomTree(l_nSeed, 1 + l_nSeed % 6, l_nSeed % 4 != 0, 3, 2);
    const ds_test::FaultTreeTable l_cTruth = ds_test::FaultTreeTruthTable(l_pcTop);
    std::mt19937 l_cRandom(l_nSeed);
    std::uniform_real_distribution<double> l_cRate(0.05, 2.0);
    std::map<long, double> l_mLambda, l_mMu, l_mQ;
    // Both rates are at least 0.05, so the quotient for q is defined and lies strictly between 0
    // and 1.
    for (long l_nLeaf : l_cTruth.m_vLeaves) {
      l_mLambda[l_nLeaf] = l_cRate(l_cRandom);
      l_mMu[l_nLeaf] = l_cRate(l_cRandom);
      l_mQ[l_nLeaf] = l_mLambda[l_nLeaf] / (l_mLambda[l_nLeaf] + l_mMu[l_nLeaf]);
    }
    Repairable l_cAnalyser;
    SetLeafRates(l_cTree, wxT("Failure Rate"), l_mLambda, 1);
    SetLeafRates(l_cTree, wxT("Repair Rate"), l_mMu, 1);
    for (KR_DS_Node* l_pcLeaf : l_cTree.Leaves()) ASSERT_TRUE(l_cAnalyser.DoAnalyseRepairableSystem(l_pcLeaf));
    // A leaf's unavailability is lambda / (lambda + mu).
    for (KR_DS_Node* l_pcLeaf : l_cTree.Leaves()) {
      long l_nId = 0;
      l_pcLeaf->GetAttribute(wxT("ID"))->GetValueString().ToLong(&l_nId);
      // A leaf missing from the truth table got the default rates 1 and 1 above, hence 1 / (1 + 1)
      // = 0.5. Changing those defaults means changing this value too.
      const double l_nQ = l_mQ.count(l_nId) ? l_mQ[l_nId] : 0.5;
      EXPECT_NEAR(l_nQ, Number(l_pcLeaf, wxT("Repairable System - Unavailability")), 1e-15);
    }
    ASSERT_TRUE(l_cAnalyser.DoAnalyseRepairableSystem(l_pcTop)) << l_cAnalyser.GetError().ToStdString();
    double l_nFrequency = 0;
    const size_t l_nLeaves = l_cTruth.m_vLeaves.size();
    for (size_t l_nI = 0; l_nI < l_nLeaves; ++l_nI) {
      const long l_nLeaf = l_cTruth.m_vLeaves[l_nI];
      double l_nChanges = 0;
      for (uint64_t l_nState = 0; l_nState < l_cTruth.m_vRows.size(); ++l_nState) {
        // Visiting just the states with leaf i up counts each pair of states that differ in leaf i
        // once.
        if ((l_nState >> l_nI) & 1U) continue;
        // Comparing for inequality takes in both directions: the leaf's failure may fail the top
        // event or, below a negation, restore it.
        if (l_cTruth.m_vRows[l_nState] == l_cTruth.m_vRows[l_nState | (uint64_t{1} << l_nI)]) continue;
        double l_nP = 1;
        for (size_t l_nJ = 0; l_nJ < l_nLeaves; ++l_nJ)
          if (l_nJ != l_nI) {
            // Leaf i is left out of the product because its own state enters through the factor
            // lambda (1 - q) below.
            const double l_nQ = l_mQ[l_cTruth.m_vLeaves[l_nJ]];
            l_nP *= (l_nState >> l_nJ) & 1U ? l_nQ : 1 - l_nQ;
          }
        l_nChanges += l_nP;
      }
      // In the steady state a leaf fails as often as it is repaired: with lambda 1 and mu 3, q is
      // 0.25 and 1 * 0.75 equals 3 * 0.25. So the same factor holds where the top event fails
      // through the leaf's repair.
      l_nFrequency += l_mLambda[l_nLeaf] * (1 - l_mQ[l_nLeaf]) * l_nChanges;
    }
    EXPECT_NEAR(ds_test::FaultTreeProbability(l_cTruth, l_mQ),
                Number(l_pcTop, wxT("Repairable System - Unavailability")), 1e-12);
    EXPECT_NEAR(l_nFrequency, l_cAnalyser.GetAverageFailureFrequency(), 1e-12);
  }
}

TEST_F(FaultTreeMeasures, EventsThatCanNotFailAreNeverShownAsFailing) {
  FaultTreeDrawing l_cTree;
  // A top event with nothing below it has no way to fail.
  KR_DS_Node* l_pcTop = l_cTree.Top(nullptr);
  Irreparable l_cIrreparable;
  ASSERT_TRUE(l_cIrreparable.DoAnalyseIrreparableSystem(l_pcTop));
  EXPECT_EQ("0", V(l_pcTop, wxT("Irreparable System - Unreliability")));
  EXPECT_EQ("1", V(l_pcTop, wxT("Irreparable System - Reliability")));
  EXPECT_EQ("INF", V(l_pcTop, wxT("MTTF")));
  EXPECT_EQ("0", V(l_pcTop, wxT("Failure Rate")));
  EXPECT_EQ("0", V(l_pcTop, wxT("Probability of Failure (%)")));
  // Both analyses write MTTF, Failure Rate and the percentage to the same node, so the irreparable
  // results are checked before this one runs.
  Repairable l_cRepairable;
  ASSERT_TRUE(l_cRepairable.DoAnalyseRepairableSystem(l_pcTop));
  EXPECT_EQ("0", V(l_pcTop, wxT("Repairable System - Unavailability")));
  EXPECT_EQ("1", V(l_pcTop, wxT("Repairable System - Availability")));
  EXPECT_EQ("INF", V(l_pcTop, wxT("MTTF")));
  // With the frequency 0, unavailability over frequency would be 0 / 0; the expected text is INF,
  // and the repair rate goes with it as 0.
  EXPECT_EQ("INF", V(l_pcTop, wxT("MTTR")));
  EXPECT_EQ("0", V(l_pcTop, wxT("Failure Rate")));
  EXPECT_EQ("0", V(l_pcTop, wxT("Repair Rate")));
  EXPECT_EQ("0", V(l_pcTop, wxT("Probability of Failure (%)")));
}

// A rate of 0 is a rate the analysis takes: the steady state of a leaf is lambda / (lambda + mu)
// and its limits, an event that never fails never failed (not 0 / 0) and one never repaired
// failed for good; an OR above them is failed when either is.
TEST_F(FaultTreeMeasures, RepairableLeavesThatNeverFailOrAreNeverRepaired) {
  struct Case {
    double m_nLambda, m_nMu;
    const char* m_pchUnavailability;
    const char* m_pchAvailability;
  };
  const Case l_aCases[] = {{0, 0, "0", "1"}, {0, 0.5, "0", "1"}, {0.5, 0, "1", "0"}};
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(testing::Message() << "lambda " << l_rCase.m_nLambda << ", mu " << l_rCase.m_nMu);
    FaultTreeDrawing l_cTree;
    Repairable l_cAnalyser;
    // The second leaf has both rates 0 and so never fails. The OR above then has the
    // unavailability 1 - (1 - q) * (1 - 0) = q, the same text as the first leaf.
    const auto l_vLeaves = Leaves(l_cTree, {l_rCase.m_nLambda, 0}, {l_rCase.m_nMu, 0});
    ASSERT_TRUE(l_cAnalyser.DoAnalyseRepairableSystem(l_vLeaves[0]));
    EXPECT_EQ(l_rCase.m_pchUnavailability, V(l_vLeaves[0], wxT("Repairable System - Unavailability")));
    EXPECT_EQ(l_rCase.m_pchAvailability, V(l_vLeaves[0], wxT("Repairable System - Availability")));
    ASSERT_TRUE(l_cAnalyser.DoAnalyseRepairableSystem(l_vLeaves[1]));
    KR_DS_Node* l_pcTop = l_cTree.Top(l_cTree.Gate(wxT("OR"), l_vLeaves));
    ASSERT_TRUE(l_cAnalyser.DoAnalyseRepairableSystem(l_pcTop));
    EXPECT_EQ(l_rCase.m_pchUnavailability, V(l_pcTop, wxT("Repairable System - Unavailability")));
  }
}

TEST_F(FaultTreeMeasures, RefusedTreesAndFormsWriteNothing) {
  // An OR of 25 events has 2^25 - 1 terms in its pseudo-polynomial form.
  FaultTreeDrawing l_cTree;
  // 2^25 - 1 is 33554431 terms, far above the 1048576 named in the message; an OR of twenty events
  // would have 1048575, just below it.
  const auto l_vLeaves = Leaves(l_cTree, std::vector<double>(25, 0.1), std::vector<double>(25, 1));
  KR_DS_Node* l_pcTop = l_cTree.Top(l_cTree.Gate(wxT("OR"), l_vLeaves));
  Irreparable l_cIrreparable;
  Repairable l_cRepairable;
  for (KR_DS_Node* l_pcLeaf : l_vLeaves) ASSERT_TRUE(l_cIrreparable.DoAnalyseIrreparableSystem(l_pcLeaf));
  EXPECT_FALSE(l_cIrreparable.DoAnalyseIrreparableSystem(l_pcTop));
  EXPECT_NE(wxNOT_FOUND, l_cIrreparable.GetError().Find(wxT("more than 1048576 terms")));
  EXPECT_FALSE(l_cRepairable.DoAnalyseRepairableSystem(l_pcTop));
  EXPECT_NE(wxNOT_FOUND, l_cRepairable.GetError().Find(wxT("more than 1048576 terms")));
  // Checked after both refusals, since a half-finished analysis would leave figures on the top
  // event that look like results.
  EXPECT_EQ("0", V(l_pcTop, wxT("Irreparable System - Unreliability")));
  EXPECT_EQ("0", V(l_pcTop, wxT("Repairable System - Unavailability")));
  EXPECT_EQ("0", V(l_pcTop, wxT("MTTF")));

  // A cycle below the top event is refused naming the node.
  FaultTreeDrawing l_cCycle;
  KR_DS_Node* l_pcAnd = l_cCycle.Gate(wxT("AND"), {l_cCycle.Leaf(1)});
  KR_DS_Node* l_pcOr = l_cCycle.Gate(wxT("OR"), {l_pcAnd, l_cCycle.Leaf(2)});
  // Gate takes inputs that already exist, so the loop has to be closed afterwards by an arc
  // between the two gates.
  l_cCycle.Arc(l_pcOr, l_pcAnd);
  KR_DS_Node* l_pcCycleTop = l_cCycle.Top(l_pcOr);
  // The analysers are the ones that have just refused the large tree, so GetError must now give
  // the reason for this tree and not the earlier one.
  EXPECT_FALSE(l_cIrreparable.DoAnalyseIrreparableSystem(l_pcCycleTop));
  EXPECT_NE(wxNOT_FOUND, l_cIrreparable.GetError().Find(KR_DS_FTreeLogicalExpressionReader::Describe(l_pcOr)));
  EXPECT_FALSE(l_cRepairable.DoAnalyseRepairableSystem(l_pcCycleTop));
  EXPECT_EQ("0", V(l_pcCycleTop, wxT("MTTF")));
}
