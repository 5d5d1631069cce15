// The fault-tree animation's quantitative analysis: entering it writes the leaves' measures, a
// play writes every event's measures as the analysers compute them from the current rates,
// leaves first, each event's figures agree with the truth table over its leaves, a leaf of
// failure rate 0 is analysed, a refused play leaves no figure shown, and events beside the tree
// are left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "../AnimNets.h"
#include "DialogAnswers.h"
#include "FaultTreeGame.h"
#include "../FaultTreeOracle.h"
#include "LogCapture.h"
#include <wx/fileconf.h>
#include <wx/sstream.h>

#include "kr_core/KR_Core.h"
#include "kr_core/KR_GPR_Animation.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/extensions/faulttree/KR_DS_FTreeIrreparableSystemAnalyser.h"
#include "kr_ds/extensions/faulttree/KR_DS_FTreeLogicalExpressionReader.h"
#include "kr_ds/extensions/faulttree/KR_DS_FTreeRepairableSystemAnalyser.h"
#include "kr_ds/netclasses/KR_DS_ExtendedFaultTree.h"
#include "kr_ds/tools/KR_DS_NetCheck.h"

namespace {

using ds_test::FaultTreeDrawing;
using ds_test::FaultTreeGame;
using korvel_test::Messages;
using Strings = std::vector<std::string>;

const wxChar* const g_pchNetclass = wxT("Extended Fault Tree");

// The measures each system writes on an event.
std::vector<const wxChar*> Measures(KR_FT_SYSTEM_TYPE p_eSystem) {
  if (p_eSystem == KR_FT_IRREPARABLE)
    return {wxT("Irreparable System - Unreliability"), wxT("Irreparable System - Reliability"),
            wxT("MTTF"), wxT("Failure Rate"), wxT("Probability of Failure (%)")};
  return {wxT("Repairable System - Unavailability"), wxT("Repairable System - Availability"),
          wxT("MTTF"), wxT("MTTR"), wxT("MTBF"), wxT("Failure Rate"), wxT("Repair Rate"),
          wxT("Probability of Failure (%)")};
}

class FaultTreeQuantitative : public ::testing::TestWithParam<KR_FT_SYSTEM_TYPE> {
 protected:
  void SetUp() override {
    korvel_test::TakeShownDialogs();
    // The preferences learn the net classes from a configuration; an empty one leaves the
    // defaults.
    if (!KR_Core::Instance()->GetNetclass(g_pchNetclass))
      KR_Core::Instance()->AddNetclass(new KR_DS_ExtendedFaultTree);
    wxStringInputStream l_cEmpty(wxEmptyString);
    wxFileConfig l_cConfig(l_cEmpty);
    KR_GPR_Animation::Instance()->UpdateFromConfig(l_cConfig);
    KR_GPR_Animation::Instance()->SetAnalysisType(g_pchNetclass, KR_FT_QUANTITATIVE);
    KR_GPR_Animation::Instance()->SetSystemType(g_pchNetclass, GetParam());
  }
  void TearDown() override {
    m_cGame.Stop();
    KR_GPR_Animation::Instance()->SetAnalysisType(g_pchNetclass, 0);
    KR_GPR_Animation::Instance()->SetSystemType(g_pchNetclass, 0);
    EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
  }

  // Writes the node's measures as the analysers of the system compute them.
  bool Analyse(KR_DS_Node* p_pcNode) {
    if (GetParam() == KR_FT_IRREPARABLE) return KR_DS_FTreeIrreparableSystemAnalyser().DoAnalyseIrreparableSystem(p_pcNode);
    return KR_DS_FTreeRepairableSystemAnalyser().DoAnalyseRepairableSystem(p_pcNode);
  }

  // A tree of a basic and an undeveloped event under an AND and a third under an OR; the
  // undeveloped event's class comes after the top event's.
  KR_DS_Node* DrawTree() {
    FaultTreeDrawing& l_rTree = m_cGame.Tree();
    m_pcBasic = l_rTree.Leaf(1);
    m_pcUndeveloped = l_rTree.Leaf(2, wxT("Undeveloped Event"));
    m_pcThird = l_rTree.Leaf(3);
    const double l_aRates[] = {0.1, 0.2, 0.3};
    KR_DS_Node* l_apcLeaves[] = {m_pcBasic, m_pcUndeveloped, m_pcThird};
    for (int l_n = 0; l_n < 3; ++l_n) {
      FaultTreeDrawing::SetRate(l_apcLeaves[l_n], wxT("Failure Rate"), l_aRates[l_n]);
      FaultTreeDrawing::SetRate(l_apcLeaves[l_n], wxT("Repair Rate"), 2.0 + l_n);
    }
    m_pcIntermediate = l_rTree.Gate(wxT("Intermediate Event"),
                                    {l_rTree.Gate(wxT("AND"), {m_pcBasic, m_pcUndeveloped})});
    return m_pcTop = l_rTree.Top(l_rTree.Gate(wxT("OR"), {m_pcIntermediate, m_pcThird}));
  }

  std::vector<std::string> Values(KR_DS_Node* p_pcNode) {
    std::vector<std::string> l_vValues;
    for (const wxChar* l_pchMeasure : Measures(GetParam()))
      l_vValues.push_back(FaultTreeDrawing::Value(p_pcNode, l_pchMeasure));
    return l_vValues;
  }

  FaultTreeGame m_cGame;
  KR_DS_Node* m_pcBasic = nullptr;
  KR_DS_Node* m_pcUndeveloped = nullptr;
  KR_DS_Node* m_pcThird = nullptr;
  KR_DS_Node* m_pcIntermediate = nullptr;
  KR_DS_Node* m_pcTop = nullptr;
};

}  // namespace

// Entering writes the leaves' measures only; a play writes every event's, each as the
// analysers compute it from the rates the leaves have now.
TEST_P(FaultTreeQuantitative, APlayWritesEveryEventFromTheCurrentRates) {
  DrawTree();
  KR_DS_FTreePedAnimation* l_pcGame = m_cGame.Start();
  ASSERT_NE(nullptr, l_pcGame);
  ASSERT_EQ(KR_FT_QUANTITATIVE, l_pcGame->GetAnalysisType());
  ASSERT_EQ(GetParam(), l_pcGame->GetSystemType());
  // Irreparable: failed by time 1, 1 - e^-0.2; repairable: unavailable, 0.2 / (0.2 + 3).
  EXPECT_EQ(GetParam() == KR_FT_IRREPARABLE ? "18.1" : "6.25",
            FaultTreeDrawing::Value(m_pcUndeveloped, wxT("Probability of Failure (%)")));
  EXPECT_EQ("0", FaultTreeDrawing::Value(m_pcTop, wxT("Probability of Failure (%)")));

  // A rate changed after entering: the play reads it, also for the undeveloped event whose
  // class comes after the events above it.
  FaultTreeDrawing::SetRate(m_pcUndeveloped, wxT("Failure Rate"), 0.4);
  EXPECT_GE(m_cGame.Step(), 0);
  EXPECT_FALSE(l_pcGame->IsTimerRunning());
  const auto l_vTop = Values(m_pcTop);
  const auto l_vIntermediate = Values(m_pcIntermediate);
  EXPECT_TRUE(m_pcTop->GetAttribute(wxT("Probability of Failure (%)"))->GetShow());
  EXPECT_EQ(GetParam() == KR_FT_IRREPARABLE ? "33" : "11.8",
            FaultTreeDrawing::Value(m_pcUndeveloped, wxT("Probability of Failure (%)")));

  for (KR_DS_Node* l_pcLeaf : {m_pcBasic, m_pcUndeveloped, m_pcThird}) ASSERT_TRUE(Analyse(l_pcLeaf));
  ASSERT_TRUE(Analyse(m_pcIntermediate));
  ASSERT_TRUE(Analyse(m_pcTop));
  EXPECT_EQ(Values(m_pcTop), l_vTop);
  EXPECT_EQ(Values(m_pcIntermediate), l_vIntermediate);
  EXPECT_NE("0", l_vTop.front());
}

// A leaf with a failure rate of 0 never fails: it is analysed like any other, is never shown
// failing, and the events above it are what the others make them. A rate above 1 is taken by
// both systems: an irreparable leaf's unreliability 1 - e^-rate stays below 1 and its
// reliability positive.
TEST_P(FaultTreeQuantitative, ALeafThatNeverFailsIsAnalysedAndRatesAbove1AreTaken) {
  DrawTree();
  KR_DS_FTreePedAnimation* l_pcGame = m_cGame.Start();
  ASSERT_NE(nullptr, l_pcGame);
  FaultTreeDrawing::SetRate(m_pcThird, wxT("Failure Rate"), 0);
  EXPECT_GE(m_cGame.Step(), 0);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ("0", FaultTreeDrawing::Value(m_pcThird, wxT("Probability of Failure (%)")));
  EXPECT_TRUE(m_pcThird->GetAttribute(wxT("Probability of Failure (%)"))->GetShow());
  EXPECT_EQ("INF", FaultTreeDrawing::Value(m_pcThird, wxT("MTTF")));
  // The top event is the AND of the other two, of rates 0.1 and 0.2 (repaired at 2 and 3).
  const bool l_bIrreparable = GetParam() == KR_FT_IRREPARABLE;
  const double l_nA = l_bIrreparable ? 1 - std::exp(-0.1) : 0.1 / 2.1, l_nB = l_bIrreparable ? 1 - std::exp(-0.2) : 0.2 / 3.2;
  EXPECT_EQ(wxString::Format(wxT("%.3G"), 100 * l_nA * l_nB).ToStdString(),
            FaultTreeDrawing::Value(m_pcTop, wxT("Probability of Failure (%)")));
  // Irreparable: the mean time until both have failed; repairable: the mean up time A / w,
  // w = 0.1 (1 - qa) qb + 0.2 (1 - qb) qa.
  const double l_nMTTF = l_bIrreparable ? 1 / 0.1 + 1 / 0.2 - 1 / 0.3
                                        : (1 - l_nA * l_nB) / (0.1 * (1 - l_nA) * l_nB + 0.2 * (1 - l_nB) * l_nA);
  EXPECT_NEAR(l_nMTTF, std::stod(FaultTreeDrawing::Value(m_pcTop, wxT("MTTF"))), 1e-9 * l_nMTTF);

  FaultTreeDrawing::SetRate(m_pcThird, wxT("Failure Rate"), 1.5);
  EXPECT_GE(m_cGame.Step(), 0);
  EXPECT_TRUE(Messages().empty());
  EXPECT_NE("0", FaultTreeDrawing::Value(m_pcTop, wxT("Failure Rate")));
  if (l_bIrreparable) {
    EXPECT_NEAR(std::exp(-1.5), std::stod(FaultTreeDrawing::Value(m_pcThird, wxT("Irreparable System - Reliability"))), 1e-15);
    EXPECT_GT(std::stod(FaultTreeDrawing::Value(m_pcTop, wxT("Irreparable System - Reliability"))), 0);
  }
}

// A play the analysis refuses (an OR of 25 events, whose form would pass the term limit)
// says why and leaves no figure on the canvas: the leaves' figures written on entering are
// taken back with the others'.
TEST_P(FaultTreeQuantitative, ARefusedPlayLeavesNoFigureShown) {
  FaultTreeDrawing& l_rTree = m_cGame.Tree();
  std::vector<KR_DS_Node*> l_vLeaves;
  for (long l_nId = 1; l_nId <= 25; ++l_nId) {
    l_vLeaves.push_back(l_rTree.Leaf(l_nId));
    FaultTreeDrawing::SetRate(l_vLeaves.back(), wxT("Failure Rate"), 0.1);
    FaultTreeDrawing::SetRate(l_vLeaves.back(), wxT("Repair Rate"), 1);
  }
  KR_DS_Node* l_pcTop = l_rTree.Top(l_rTree.Gate(wxT("OR"), l_vLeaves));
  ASSERT_NE(nullptr, m_cGame.Start());
  EXPECT_TRUE(l_vLeaves[0]->GetAttribute(wxT("Probability of Failure (%)"))->GetShow());
  EXPECT_GE(m_cGame.Step(), 0);
  const Strings l_vShown = Messages();
  ASSERT_EQ(1u, l_vShown.size());
  EXPECT_NE(std::string::npos, l_vShown[0].find("more than 1048576 terms")) << l_vShown[0];
  for (KR_DS_Node* l_pcEvent : {l_vLeaves[0], l_vLeaves[24], l_pcTop}) {
    EXPECT_FALSE(l_pcEvent->GetAttribute(wxT("Probability of Failure (%)"))->GetShow());
    // A leaf's rates are its own, not figures of the analysis.
    for (const wxString l_sMeasure : Measures(GetParam()))
      if (!l_sMeasure.EndsWith(wxT(" Rate")) || l_pcEvent == l_pcTop)
        EXPECT_EQ("0", FaultTreeDrawing::Value(l_pcEvent, l_sMeasure.wc_str())) << l_sMeasure;
  }
}

namespace {

// The probability of a leaf by the system: irreparable 1 - e^-lambda (failed by time 1),
// repairable lambda / (lambda + mu) (failed in the steady state).
double LeafProbability(KR_FT_SYSTEM_TYPE p_eSystem, double p_nLambda, double p_nMu) {
  return p_eSystem == KR_FT_IRREPARABLE ? 1 - std::exp(-p_nLambda) : p_nLambda / (p_nLambda + p_nMu);
}

std::string Percent(double p_nProbability) { return wxString::Format(wxT("%.3G"), 100 * p_nProbability).ToStdString(); }

}  // namespace

// A play shows every event's probability as it follows from its inputs', the truth table over
// the leaves; in an irreparable system the unreliability is that same figure (one figure for
// one thing), in a repairable one the unavailability. Two trees over leaves a, b, c of rates
// 0.1, 0.2, 0.05: OR(AND(a, b), c), the AND under an intermediate event, and OR(AND(a, b),
// AND(b, c)) with b shared. MTTF and the equivalent rate stay figures of their own.
TEST_P(FaultTreeQuantitative, AnEventsShownProbabilityFollowsFromItsInputs) {
  struct TreeCase {
    const char* m_pchName;
    // Draws the tree over the leaves; the events above the leaves, the top event last.
    std::function<std::vector<KR_DS_Node*>(FaultTreeDrawing&, KR_DS_Node* const*)> m_fDraw;
    const char* m_pchIrreparableTop;
  };
  const TreeCase l_aCases[] = {
      {"OR(AND(a, b), c)",
       [](FaultTreeDrawing& d, KR_DS_Node* const* l) -> std::vector<KR_DS_Node*> {
         KR_DS_Node* l_pcAnd = d.Gate(wxT("Intermediate Event"), {d.Gate(wxT("AND"), {l[0], l[1]})});
         return {l_pcAnd, d.Top(d.Gate(wxT("OR"), {l_pcAnd, l[2]}))};
       },
       // By hand from the shown leaves: 1 - (1 - 0.0952 * 0.181) (1 - 0.0488).
       "6.52"},
      {"OR(AND(a, b), AND(b, c))",
       [](FaultTreeDrawing& d, KR_DS_Node* const* l) -> std::vector<KR_DS_Node*> {
         KR_DS_Node* l_pcAb = d.Gate(wxT("Intermediate Event"), {d.Gate(wxT("AND"), {l[0], l[1]})});
         KR_DS_Node* l_pcBc = d.Gate(wxT("Intermediate Event"), {d.Gate(wxT("AND"), {l[1], l[2]})});
         return {l_pcAb, l_pcBc, d.Top(d.Gate(wxT("OR"), {l_pcAb, l_pcBc}))};
       },
       // 0.181 (1 - (1 - 0.0952) (1 - 0.0488)).
       "2.52"},
  };
  const double l_anLambda[] = {0.1, 0.2, 0.05}, l_anMu[] = {2, 3, 4};
  for (const TreeCase& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    FaultTreeGame l_cGame;
    FaultTreeDrawing& l_rTree = l_cGame.Tree();
    KR_DS_Node* l_apcLeaves[] = {l_rTree.Leaf(1), l_rTree.Leaf(2), l_rTree.Leaf(3)};
    for (int l_n = 0; l_n < 3; ++l_n) {
      FaultTreeDrawing::SetRate(l_apcLeaves[l_n], wxT("Failure Rate"), l_anLambda[l_n]);
      FaultTreeDrawing::SetRate(l_apcLeaves[l_n], wxT("Repair Rate"), l_anMu[l_n]);
    }
    const std::vector<KR_DS_Node*> l_vAbove = l_rCase.m_fDraw(l_rTree, l_apcLeaves);
    KR_DS_Node* l_pcTop = l_vAbove.back();
    ASSERT_NE(nullptr, l_cGame.Start());
    EXPECT_GE(l_cGame.Step(), 0);

    std::map<long, double> l_mQ;
    for (int l_n = 0; l_n < 3; ++l_n) l_mQ[l_n + 1] = LeafProbability(GetParam(), l_anLambda[l_n], l_anMu[l_n]);
    // Every event against the truth table of the tree below it.
    std::vector<KR_DS_Node*> l_vEvents(std::begin(l_apcLeaves), std::end(l_apcLeaves));
    l_vEvents.insert(l_vEvents.end(), l_vAbove.begin(), l_vAbove.end());
    for (size_t l_n = 0; l_n < l_vEvents.size(); ++l_n) {
      KR_DS_Node* l_pcEvent = l_vEvents[l_n];
      const double l_nTruth = l_n < 3 ? l_mQ[long(l_n) + 1]
                                      : ds_test::FaultTreeProbability(ds_test::FaultTreeTruthTable(l_pcEvent), l_mQ);
      EXPECT_EQ(Percent(l_nTruth), FaultTreeDrawing::Value(l_pcEvent, wxT("Probability of Failure (%)")));
      if (GetParam() == KR_FT_IRREPARABLE) {
        EXPECT_NEAR(l_nTruth, std::stod(FaultTreeDrawing::Value(l_pcEvent, wxT("Irreparable System - Unreliability"))), 1e-12);
        EXPECT_NEAR(1 - l_nTruth, std::stod(FaultTreeDrawing::Value(l_pcEvent, wxT("Irreparable System - Reliability"))), 1e-12);
      } else {
        EXPECT_NEAR(l_nTruth, std::stod(FaultTreeDrawing::Value(l_pcEvent, wxT("Repairable System - Unavailability"))), 1e-12);
      }
    }
    if (GetParam() == KR_FT_IRREPARABLE)
      EXPECT_EQ(l_rCase.m_pchIrreparableTop, FaultTreeDrawing::Value(l_pcTop, wxT("Probability of Failure (%)")));
    if (GetParam() == KR_FT_IRREPARABLE && l_vAbove.size() == 2) {
      // The mean time to failure, integrated from the success tree, and its equivalent rate.
      const double l_nA = 0.1, l_nB = 0.2, l_nC = 0.05;
      // Survival e^-ct (e^-at + e^-bt - e^-(a+b)t), integrated: 7.81.
      const double l_nMTTF = 1 / (l_nA + l_nC) + 1 / (l_nB + l_nC) - 1 / (l_nA + l_nB + l_nC);
      EXPECT_NEAR(l_nMTTF, std::stod(FaultTreeDrawing::Value(l_pcTop, wxT("MTTF"))), 1e-9);
      EXPECT_NEAR(1 / l_nMTTF, std::stod(FaultTreeDrawing::Value(l_pcTop, wxT("Failure Rate"))), 1e-9);
      EXPECT_EQ("20", FaultTreeDrawing::Value(l_apcLeaves[2], wxT("MTTF")));
    }
    l_cGame.Stop();
  }
}

// Random trees (negations, votes, shared leaves, intermediate events) through a play: every
// shown probability of the top event is the truth table's.
TEST_P(FaultTreeQuantitative, RandomTreesShowTheTruthTablesProbability) {
  for (unsigned l_nSeed = 1; l_nSeed <= 30; ++l_nSeed) {
    SCOPED_TRACE(l_nSeed);
    FaultTreeGame l_cGame;
    FaultTreeDrawing& l_rTree = l_cGame.Tree();
    KR_DS_Node* l_pcTop = l_rTree.RandomTree(l_nSeed, 1 + l_nSeed % 4, true, 3, 2);
    const ds_test::FaultTreeTable l_cTruth = ds_test::FaultTreeTruthTable(l_pcTop);
    std::mt19937 l_cRandom(l_nSeed);
    std::uniform_real_distribution<double> l_cRate(0.05, 0.9);
    // Logical copies of a leaf carry its rates.
    std::map<long, std::pair<double, double>> l_mRates;
    std::map<long, double> l_mQ;
    for (KR_DS_Node* l_pcLeaf : l_rTree.Leaves()) {
      const long l_nId = std::stol(FaultTreeDrawing::Value(l_pcLeaf, wxT("ID")));
      if (!l_mRates.count(l_nId)) l_mRates[l_nId] = {l_cRate(l_cRandom), 1 + l_cRate(l_cRandom)};
      FaultTreeDrawing::SetRate(l_pcLeaf, wxT("Failure Rate"), l_mRates[l_nId].first);
      FaultTreeDrawing::SetRate(l_pcLeaf, wxT("Repair Rate"), l_mRates[l_nId].second);
      l_mQ[l_nId] = LeafProbability(GetParam(), l_mRates[l_nId].first, l_mRates[l_nId].second);
    }
    ASSERT_NE(nullptr, l_cGame.Start());
    EXPECT_GE(l_cGame.Step(), 0);
    const std::string l_sShown = FaultTreeDrawing::Value(l_pcTop, wxT("Probability of Failure (%)"));
    const double l_nTruth = ds_test::FaultTreeProbability(l_cTruth, l_mQ);
    EXPECT_NEAR(100 * l_nTruth, std::stod(l_sShown), 0.0051 * std::stod(l_sShown) + 1e-9);
    if (GetParam() == KR_FT_IRREPARABLE)
      EXPECT_NEAR(l_nTruth, std::stod(FaultTreeDrawing::Value(l_pcTop, wxT("Irreparable System - Unreliability"))), 1e-12);
    l_cGame.Stop();
    Messages();
  }
}

// Spare events beside the tree (a leaf without rate, an intermediate event over a leaf of its
// own) are no fault: Check Net warns of each and finds no error, entering the animation warns
// once, and the analyses run on the tree below the top event: its cut sets and its measures are
// those of the tree alone, and the spare events get no measure.
TEST_P(FaultTreeQuantitative, EventsBesideTheTreeAreAWarningAndLeftOut) {
  FaultTreeGame l_cGame;
  FaultTreeDrawing& l_rTree = l_cGame.Tree();
  KR_DS_Node* l_apcLeaves[] = {l_rTree.Leaf(1), l_rTree.Leaf(2)};
  KR_DS_Node* l_pcTop = l_rTree.Top(l_rTree.Gate(wxT("AND"), {l_apcLeaves[0], l_apcLeaves[1]}));
  KR_DS_Node* l_pcSpare = l_rTree.Leaf(3);
  KR_DS_Node* l_pcSpareLeaf = l_rTree.Leaf(4);
  KR_DS_Node* l_pcSpareEvent = l_rTree.Gate(wxT("Intermediate Event"), {l_pcSpareLeaf});
  for (KR_DS_Node* l_pcLeaf : {l_apcLeaves[0], l_apcLeaves[1], l_pcSpareLeaf}) FaultTreeDrawing::SetRate(l_pcLeaf, wxT("Repair Rate"), 1);
  FaultTreeDrawing::SetRate(l_apcLeaves[0], wxT("Failure Rate"), 0.1);
  FaultTreeDrawing::SetRate(l_apcLeaves[1], wxT("Failure Rate"), 0.2);
  FaultTreeDrawing::SetRate(l_pcSpareLeaf, wxT("Failure Rate"), 0.3);
  FaultTreeDrawing::SetRate(l_pcSpare, wxT("Failure Rate"), 0);
  // A stored earlier figure on a spare event is not shown as if it were the analysis's.
  l_pcSpareEvent->GetAttribute(wxT("MTTF"))->SetValueString(wxT("12"), true);

  korvel_test::LogCapture l_cLog;
  KR_DS_NetCheck(l_rTree.Graph()).Check(KR_DS_NetCheck::Options());
  EXPECT_TRUE(l_cLog.Contains(" No errors found. \n"));
  const std::string l_sLeftOut = " does not lead to the top event; the analyses leave it out.";
  size_t l_nWarnings = 0;
  for (const korvel_test::LoggedLine& l_rLine : l_cLog.Lines())
    l_nWarnings += l_rLine.level == wxLOG_Warning && l_rLine.text.find(l_sLeftOut) != std::string::npos;
  EXPECT_EQ(3u, l_nWarnings);
  EXPECT_TRUE(KR_DS_FTreeLogicalExpressionReader::StructureFaults(l_rTree.Graph()).empty());

  ASSERT_NE(nullptr, l_cGame.Start());
  ASSERT_EQ(1u, l_cGame.Game()->GetCutSetsCreater()->GetCutSets()->size());
  EXPECT_GE(l_cGame.Step(), 0);
  const Strings l_vShown = Messages();
  ASSERT_EQ(1u, l_vShown.size());
  size_t l_nNamed = 0;
  for (size_t l_nAt = l_vShown[0].find(l_sLeftOut); l_nAt != std::string::npos; l_nAt = l_vShown[0].find(l_sLeftOut, l_nAt + 1))
    ++l_nNamed;
  EXPECT_EQ(3u, l_nNamed) << l_vShown[0];
  EXPECT_EQ(Percent(LeafProbability(GetParam(), 0.1, 1) * LeafProbability(GetParam(), 0.2, 1)),
            FaultTreeDrawing::Value(l_pcTop, wxT("Probability of Failure (%)")));
  for (KR_DS_Node* l_pcLeftOut : {l_pcSpare, l_pcSpareLeaf, l_pcSpareEvent}) {
    EXPECT_EQ("0", FaultTreeDrawing::Value(l_pcLeftOut, wxT("MTTF")));
    EXPECT_FALSE(l_pcLeftOut->GetAttribute(wxT("Probability of Failure (%)"))->GetShow());
  }
  // A second play warns no more.
  EXPECT_GE(l_cGame.Step(), 0);
  EXPECT_TRUE(Messages().empty());
  l_cGame.Stop();
}

// Drawings with a fault a fault tree can not have: Check Net names it, entering the
// animation (the cut sets) and a play of the analyses refuse the tree with the same message,
// and no event above the leaves gets a measure.
TEST_P(FaultTreeQuantitative, AFaultyDrawingIsNamedByTheCheckAndRefusedByTheAnalyses) {
  struct FaultCase {
    const char* m_pchName;
    std::function<void(FaultTreeDrawing&, KR_DS_Node*&)> m_fDraw;
    const char* m_pchFault;
  };
  const FaultCase l_aCases[] = {
      {"a cycle of gates beside the tree",
       [](FaultTreeDrawing& d, KR_DS_Node*&) {
         KR_DS_Node* l_pcOr = d.Gate(wxT("OR"), {d.Leaf(3)});
         KR_DS_Node* l_pcAnd = d.Gate(wxT("AND"), {l_pcOr, d.Leaf(4)});
         KR_DS_Node* l_pcOr2 = d.Gate(wxT("OR"), {l_pcAnd});
         d.Arc(l_pcOr2, l_pcOr);
       },
       "form a cycle; the fault tree can not be analysed."},
      {"a negation without input under the top event",
       [](FaultTreeDrawing& d, KR_DS_Node*& p_pcOr) { d.Arc(d.Gate(wxT("NEG"), {}), p_pcOr); },
       "has no input; the fault tree can not be analysed."},
  };
  for (const FaultCase& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    FaultTreeGame l_cGame;
    FaultTreeDrawing& l_rTree = l_cGame.Tree();
    KR_DS_Node* l_apcLeaves[] = {l_rTree.Leaf(1), l_rTree.Leaf(2)};
    KR_DS_Node* l_pcOr = l_rTree.Gate(wxT("OR"), {l_apcLeaves[0], l_apcLeaves[1]});
    KR_DS_Node* l_pcTop = l_rTree.Top(l_pcOr);
    l_rCase.m_fDraw(l_rTree, l_pcOr);
    for (KR_DS_Node* l_pcLeaf : l_rTree.Leaves()) FaultTreeDrawing::SetRate(l_pcLeaf, wxT("Failure Rate"), 0.1);

    korvel_test::LogCapture l_cLog;
    KR_DS_NetCheck(l_rTree.Graph()).Check(KR_DS_NetCheck::Options());
    EXPECT_TRUE(l_cLog.Contains(l_rCase.m_pchFault));
    EXPECT_TRUE(l_cLog.Contains(" Errors found. \n"));
    EXPECT_FALSE(l_cLog.Contains("No errors found"));

    // Entering (the cut sets) and the play (the measures) both name the fault.
    ASSERT_NE(nullptr, l_cGame.Start());
    EXPECT_TRUE(l_cGame.Game()->GetCutSetsCreater()->GetCutSets()->empty());
    EXPECT_GE(l_cGame.Step(), 0);
    const Strings l_vShown = Messages();
    ASSERT_FALSE(l_vShown.empty());
    // Beside the fault, a cycle beside the tree is also named as left out.
    for (const std::string& l_sShown : l_vShown)
      if (l_sShown.find("the analyses leave it out.") == std::string::npos)
        EXPECT_NE(std::string::npos, l_sShown.find(l_rCase.m_pchFault)) << l_sShown;
    EXPECT_TRUE(std::any_of(l_vShown.begin(), l_vShown.end(), [&l_rCase](const std::string& p_sShown) {
      return p_sShown.find(l_rCase.m_pchFault) != std::string::npos;
    }));
    EXPECT_EQ("0", FaultTreeDrawing::Value(l_pcTop, wxT("MTTF")));
    EXPECT_EQ("0", FaultTreeDrawing::Value(l_pcTop, wxT("Probability of Failure (%)")));
    // Nor do the leaves show a figure of a tree that can not be analysed.
    for (KR_DS_Node* l_pcLeaf : l_apcLeaves) {
      EXPECT_FALSE(l_pcLeaf->GetAttribute(wxT("Probability of Failure (%)"))->GetShow());
      EXPECT_EQ("0", FaultTreeDrawing::Value(l_pcLeaf, wxT("MTTF")));
    }
    l_cGame.Stop();
  }
  // The sound tree of the same leaves: no fault.
  FaultTreeDrawing l_cSound;
  l_cSound.Top(l_cSound.Gate(wxT("OR"), {l_cSound.Leaf(1), l_cSound.Leaf(2)}));
  EXPECT_TRUE(KR_DS_FTreeLogicalExpressionReader::StructureFaults(l_cSound.Graph()).empty());
}

INSTANTIATE_TEST_SUITE_P(Systems, FaultTreeQuantitative,
                         ::testing::Values(KR_FT_REPAIRABLE, KR_FT_IRREPARABLE),
                         [](const auto& p_rInfo) {
                           return std::string(p_rInfo.param == KR_FT_IRREPARABLE ? "Irreparable"
                                                                                 : "Repairable");
                         });
