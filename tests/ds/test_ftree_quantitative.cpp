// The fault-tree animation's quantitative analysis: entering it writes the leaves' measures, a
// play writes every event's measures as the analysers compute them from the current rates,
// leaves first, and rates an analysis can not take are refused before anything is written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimNets.h"
#include "DialogAnswers.h"
#include "FaultTreeGame.h"
#include <wx/fileconf.h>
#include <wx/sstream.h>

#include "kr_core/KR_Core.h"
#include "kr_core/KR_GPR_Animation.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/extensions/KR_DS_FTreeIrreparableSystemAnalyser.h"
#include "kr_ds/extensions/KR_DS_FTreeRepairableSystemAnalyser.h"
#include "kr_ds/netclasses/KR_DS_ExtendedFaultTree.h"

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
  EXPECT_EQ("18.1", FaultTreeDrawing::Value(m_pcUndeveloped, wxT("Probability of Failure (%)")))
      << "1 - e^-0.2";
  EXPECT_EQ("0", FaultTreeDrawing::Value(m_pcTop, wxT("Probability of Failure (%)")));

  // A rate changed after entering: the play reads it, also for the undeveloped event whose
  // class comes after the events above it.
  FaultTreeDrawing::SetRate(m_pcUndeveloped, wxT("Failure Rate"), 0.4);
  EXPECT_GE(m_cGame.Step(), 0);
  EXPECT_FALSE(l_pcGame->IsTimerRunning());
  const auto l_vTop = Values(m_pcTop);
  const auto l_vIntermediate = Values(m_pcIntermediate);
  EXPECT_TRUE(m_pcTop->GetAttribute(wxT("Probability of Failure (%)"))->GetShow());
  EXPECT_EQ("33", FaultTreeDrawing::Value(m_pcUndeveloped, wxT("Probability of Failure (%)")));

  for (KR_DS_Node* l_pcLeaf : {m_pcBasic, m_pcUndeveloped, m_pcThird}) ASSERT_TRUE(Analyse(l_pcLeaf));
  ASSERT_TRUE(Analyse(m_pcIntermediate));
  ASSERT_TRUE(Analyse(m_pcTop));
  EXPECT_EQ(Values(m_pcTop), l_vTop);
  EXPECT_EQ(Values(m_pcIntermediate), l_vIntermediate);
  EXPECT_NE("0", l_vTop.front());
}

// A leaf without a failure rate stops the analysis before anything is written; so does, for
// an irreparable system, a rate above 1 (it would be an unreliability above 1).
TEST_P(FaultTreeQuantitative, RatesTheSystemCanNotTakeAreRefusedBeforeAnythingIsWritten) {
  DrawTree();
  KR_DS_FTreePedAnimation* l_pcGame = m_cGame.Start();
  ASSERT_NE(nullptr, l_pcGame);
  FaultTreeDrawing::SetRate(m_pcThird, wxT("Failure Rate"), 0);
  EXPECT_GE(m_cGame.Step(), 0);
  EXPECT_EQ(Strings{"Check the values of failure rates!"}, Messages());
  EXPECT_EQ("0", FaultTreeDrawing::Value(m_pcTop, wxT("Failure Rate")));

  FaultTreeDrawing::SetRate(m_pcThird, wxT("Failure Rate"), 1.5);
  EXPECT_GE(m_cGame.Step(), 0);
  const Strings l_vShown = Messages();
  if (GetParam() == KR_FT_IRREPARABLE) {
    ASSERT_EQ(1u, l_vShown.size());
    EXPECT_EQ(0u, l_vShown[0].rfind("Check the values of failure rates!", 0));
    EXPECT_EQ("0", FaultTreeDrawing::Value(m_pcTop, wxT("Failure Rate")));
  } else {
    EXPECT_TRUE(l_vShown.empty());
    EXPECT_NE("0", FaultTreeDrawing::Value(m_pcTop, wxT("Failure Rate")));
  }
}

INSTANTIATE_TEST_SUITE_P(Systems, FaultTreeQuantitative,
                         ::testing::Values(KR_FT_REPAIRABLE, KR_FT_IRREPARABLE),
                         [](const auto& p_rInfo) {
                           return std::string(p_rInfo.param == KR_FT_IRREPARABLE ? "Irreparable"
                                                                                 : "Repairable");
                         });
