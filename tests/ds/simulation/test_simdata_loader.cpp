// Loading a stochastic net into the simulator library: the order of places and transitions
// (the columns of the results), markings, fixed flags, functions of the active sets and arcs
// with constant, named and expression weights, checked on what the real library then runs.
#include <gtest/gtest.h>

#include <cmath>

#include "LoaderFixture.h"
#include "../RecordingLoad.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_EventSPN.h"
#include "kr_ds/simulation/KR_DS_StNetLoader.h"
#include "krsim/Gillespie.h"

namespace {

using StNetLoaderTest = ds_test::LoaderTest<KR_DS_EventSPN>;

TEST_F(StNetLoaderTest, LoadsColumnsInClassOrderAndRunsTheNetAsDrawn) {
  KR_DS_Node* l_pcA = New(wxT("Place"), wxT("A"));
  KR_DS_Node* l_pcB = New(wxT("Place"), wxT("B"));
  KR_DS_Node* l_pcF = New(wxT("Place"), wxT("F"));
  Set(l_pcA, wxT("Marking"), wxT("6"));
  Set(l_pcF, wxT("Marking"), wxT("1"));
  Set(l_pcF, wxT("Fixed"), wxT("1"));
  KR_DS_Node* l_pcImmediate = New(wxT("Immediate Transition"), wxT("I"));
  KR_DS_Node* l_pcT = New(wxT("Transition"), wxT("T"));
  SetCell(l_pcT, wxT("FunctionList"), 1, wxT("MassAction(2)"));
  SetCell(l_pcImmediate, wxT("FunctionList"), 1, wxT("1"));
  // T takes "w" = 2 tokens of A (a named constant weight) while F holds a token (a read arc);
  // I would take B's tokens, but only while F is empty (inhibitor), and F is fixed at 1.
  Connect(wxT("Edge"), l_pcA, l_pcT, wxT("w"));
  Connect(wxT("Read Edge"), l_pcF, l_pcT, wxT("1"));
  Connect(wxT("Edge"), l_pcT, l_pcB, wxT("1"));
  Connect(wxT("Edge"), l_pcT, l_pcF, wxT("1"));
  Connect(wxT("Edge"), l_pcB, l_pcImmediate, wxT("1"));
  Connect(wxT("Inhibitor Edge"), l_pcF, l_pcImmediate, wxT("1"));

  krsim::Gillespie l_cSim;
  KR_DS_StNetLoader l_cLoader(m_pcGraph.get(), &l_cSim);
  l_cLoader.LoadNetInformation();
  EXPECT_EQ((std::vector<wxString>{wxT("T")}), l_cLoader.GetTransitionNames());
  l_cLoader.SetParameters({{wxT("w"), 2.0}});
  l_cLoader.LoadPlaces();
  l_cLoader.LoadTransitions();
  l_cLoader.LoadConnections();
  EXPECT_EQ((std::vector<wxString>{wxT("A"), wxT("B"), wxT("F")}), l_cLoader.GetPlaceNames());
  EXPECT_EQ((std::vector<long>{6, 0, 1}), l_cLoader.GetInitialMarking());
  EXPECT_EQ((std::vector<bool>{false, false, true}), l_cSim.m_abFixedPlaces);
  // The stochastic transitions first, at unchanged columns.
  EXPECT_EQ((std::vector<wxString>{wxT("T"), wxT("I")}), l_cLoader.GetTransitionNames());
  EXPECT_EQ(1u, l_cLoader.GetTransitionMap().at(wxT("I")));

  l_cSim.m_dOutputEnd = 1000;
  ASSERT_TRUE(l_cSim.Initialise(true));
  l_cSim.SetSimulationRunning(true);
  l_cSim.RunAllRuns();
  l_cSim.SetSimulationRunning(false);
  // T fires three times (6 tokens, 2 a firing); F stays at 1 although T produces into it, and
  // blocks I, so B keeps its 3 tokens.
  EXPECT_EQ((std::vector<double>{0, 3, 1}), l_cSim.GetResultMatrix().back());
}

TEST_F(StNetLoaderTest, BirthDeathMeanThroughTheLibrary) {
  // Birth at rate 10, death at rate 1 per token, from 0: the mean is 10 (1 - e^-t) and the
  // marking is Poisson, so the mean of N runs has the standard error sqrt(mean / N).
  KR_DS_Node* l_pcP = New(wxT("Place"), wxT("P"));
  KR_DS_Node* l_pcBirth = New(wxT("Transition"), wxT("Birth"));
  KR_DS_Node* l_pcDeath = New(wxT("Transition"), wxT("Death"));
  SetCell(l_pcBirth, wxT("FunctionList"), 1, wxT("MassAction(10)"));
  SetCell(l_pcDeath, wxT("FunctionList"), 1, wxT("MassAction(1)"));
  Connect(wxT("Edge"), l_pcBirth, l_pcP, wxT("1"));
  Connect(wxT("Edge"), l_pcP, l_pcDeath, wxT("1"));

  krsim::Gillespie l_cSim;
  KR_DS_StNetLoader l_cLoader(m_pcGraph.get(), &l_cSim);
  l_cLoader.LoadPlaces();
  l_cLoader.LoadTransitions();
  l_cLoader.LoadConnections();
  const unsigned long l_nRuns = 400;
  l_cSim.m_dOutputEnd = 3;
  l_cSim.GetSimulatorOptions()->GetOption(wxT("RunCount"))->SetValue(wxString::Format(wxT("%lu"), l_nRuns));
  // A fixed seed: three bounds at 3 standard errors would fail about one run in a hundred.
  l_cSim.GetSimulatorOptions()->GetOption(wxT("Seed"))->SetValue(wxT("20261217"));
  ASSERT_TRUE(l_cSim.Initialise(true));
  l_cSim.SetSimulationRunning(true);
  l_cSim.RunAllRuns();
  l_cSim.SetSimulationRunning(false);
  const krsim::ResultMatrix l_aadMeans = l_cSim.GetAveragedResultMatrix();
  ASSERT_EQ(4u, l_aadMeans.size());
  for (unsigned t = 1; t <= 3; ++t) {
    SCOPED_TRACE(t);
    const double l_dMean = 10 * (1 - std::exp(-double(t)));
    EXPECT_NEAR(l_dMean, l_aadMeans[t][0], 3 * std::sqrt(l_dMean / l_nRuns));
  }
}

TEST_F(StNetLoaderTest, WeightsAndFunctionTexts) {
  KR_DS_StNetLoader l_cLoader(m_pcGraph.get(), nullptr);
  l_cLoader.SetParameters({{wxT("k"), 4.0}});
  struct Case {
    const char* weight;
    bool constant;
    double value;
  } l_aCases[] = {{"2.5", true, 2.5}, {"k", true, 4.0}, {"k+1", false, 0}, {"m", false, 0}};
  for (const Case& l_cCase : l_aCases) {
    SCOPED_TRACE(l_cCase.weight);
    double l_dValue = -1;
    EXPECT_EQ(l_cCase.constant, l_cLoader.IsConstantArcWeight(wxString::FromUTF8(l_cCase.weight), l_dValue));
    if (l_cCase.constant) { EXPECT_EQ(l_cCase.value, l_dValue); }
  }
  // A text the registry cannot parse is handed on unchanged.
  EXPECT_EQ(wxT("1 +* 2"), l_cLoader.ExpandFunction(wxT("1 +* 2")));
}

TEST_F(StNetLoaderTest, FunctionTextsOfEachTransitionClass) {
  struct Loader : KR_DS_StNetLoader {
    using KR_DS_StNetLoader::FunctionText;
    using KR_DS_StNetLoader::KR_DS_StNetLoader;
  } l_cLoader(m_pcGraph.get(), nullptr);
  KR_DS_Node* l_pcScheduled = New(wxT("Scheduled Transition"), wxT("S"));
  SetCell(l_pcScheduled, wxT("PeriodicList"), 1, wxT("0"));
  SetCell(l_pcScheduled, wxT("PeriodicList"), 2, wxT("10"));
  SetCell(l_pcScheduled, wxT("PeriodicList"), 3, wxT("100"));
  EXPECT_EQ(wxT("FixedTimedFiring_Periodic(0,10,100)"), l_cLoader.FunctionText(l_pcScheduled, wxT("Scheduled Transition")));
  KR_DS_Node* l_pcDelayed = New(wxT("Deterministic Transition"), wxT("D"));
  SetCell(l_pcDelayed, wxT("DelayList"), 1, wxT("2.5"));
  EXPECT_EQ(wxT("2.5"), l_cLoader.FunctionText(l_pcDelayed, wxT("Deterministic Transition")));
}

TEST_F(StNetLoaderTest, CallsInOrderForEveryTransitionAndArcClass) {
  KR_DS_Node* l_pcA = New(wxT("Place"), wxT("A"));
  KR_DS_Node* l_pcF = New(wxT("Place"), wxT("F"));
  Set(l_pcA, wxT("Marking"), wxT("4"));
  Set(l_pcF, wxT("Fixed"), wxT("1"));
  KR_DS_Node* l_pcT = New(wxT("Transition"), wxT("T"));
  KR_DS_Node* l_pcI = New(wxT("Immediate Transition"), wxT("I"));
  KR_DS_Node* l_pcD = New(wxT("Deterministic Transition"), wxT("D"));
  KR_DS_Node* l_pcS = New(wxT("Scheduled Transition"), wxT("S"));
  SetCell(l_pcT, wxT("FunctionList"), 1, wxT("MassAction(2)"));
  SetCell(l_pcI, wxT("FunctionList"), 1, wxT("1"));
  SetCell(l_pcD, wxT("DelayList"), 1, wxT("3"));
  SetCell(l_pcS, wxT("PeriodicList"), 1, wxT("0"));
  SetCell(l_pcS, wxT("PeriodicList"), 2, wxT("1"));
  SetCell(l_pcS, wxT("PeriodicList"), 3, wxT("9"));
  Connect(wxT("Edge"), l_pcA, l_pcT, wxT("2.5"));
  Connect(wxT("Edge"), l_pcT, l_pcF, wxT("w"));
  Connect(wxT("Read Edge"), l_pcF, l_pcI, wxT("A/2"));
  Connect(wxT("Inhibitor Edge"), l_pcF, l_pcD, wxT("1"));
  Connect(wxT("Equal Edge"), l_pcA, l_pcS, wxT("4"));
  Connect(wxT("Reset Edge"), l_pcA, l_pcI, wxT(""));
  Connect(wxT("Modifier Edge"), l_pcF, l_pcT, wxT(""));
  Connect(wxT("Edge"), l_pcI, l_pcA, wxT("A+w"));

  ds_test::RecordingLoad l_cCalls;
  KR_DS_StNetLoader l_cLoader(m_pcGraph.get(), l_cCalls);
  l_cLoader.SetParameters({{wxT("w"), 3.0}});
  l_cLoader.LoadPlaces();
  l_cLoader.LoadTransitions();
  l_cLoader.LoadConnections();
  const std::vector<std::string> l_asWant = {
      "SetFixedPlaces(01)",
      "SetInitialMarking(long: 4 0)",
      "SetPlaceNames(A F)",
      "ClearTransitions()",
      "AddTransition(T, MassAction(2), 1)",
      "AddTransition(I, 1, 5)",
      "AddTransition(D, 3, 3)",
      "AddTransition(S, FixedTimedFiring_Periodic(0, 1, 9), 4)",
      "ClearPreArcs()",
      "ClearPostArcs()",
      "AddPreArcConstant(T, A, 2, 2.5)",
      "AddPostArcConstant(T, F, 3)",
      "AddPostArcFunction(I, A, A+w)",
      "AddPreArcFunction(I, F, 3, A/2)",
      "AddPreArcConstant(D, F, 5, 1)",
      "AddPreArcConstant(S, A, 4, 4)",
      // Reset and modifier arcs carry no weight.
      "AddPreArcConstant(I, A, 7, 0)",
      "AddPreArcConstant(T, F, 6, 0)",
  };
  EXPECT_EQ(l_asWant, l_cCalls.m_asCalls);
  EXPECT_TRUE(l_cLoader.IsComplete());
}

TEST_F(StNetLoaderTest, LookupTablesReachTheSimulatorAndReplaceTheOldOnes) {
  KR_DS_Node* l_pcTable = New(wxT("LookupTable"), wxT("Tab"));
  auto* l_pcRows = dynamic_cast<KR_DS_ColListAttribute*>(l_pcTable->GetAttribute(wxT("MapList")));
  ASSERT_NE(nullptr, l_pcRows);
  const char* l_aRows[][2] = {{"1", "10"}, {"2.5", "0.25"}, {"x", "3"}};
  for (const auto& l_aRow : l_aRows) {
    const unsigned l_nRow = l_pcRows->AppendEmptyRow();
    l_pcRows->SetCell(l_nRow, 0, l_aRow[0]);
    l_pcRows->SetCell(l_nRow, 1, l_aRow[1]);
  }
  Set(l_pcTable, wxT("DefaultValue"), wxT("7"));

  ds_test::RecordingLoad l_cCalls;
  KR_DS_StNetLoader l_cLoader(m_pcGraph.get(), l_cCalls);
  l_cLoader.LoadLookupTables();
  // The row that is not two numbers is left out, not read as 0 -> 3.
  EXPECT_EQ((std::vector<std::string>{"ClearLookupTables()", "AddLookupTable(Tab, [1 2.5], [10 0.25], 7)"}),
            l_cCalls.m_asCalls);

  // Through the real library: a rate reading the table drains A by Tab(1) = 10 per time unit.
  KR_DS_Node* l_pcA = New(wxT("Place"), wxT("A"));
  Set(l_pcA, wxT("Marking"), wxT("25"));
  KR_DS_Node* l_pcT = New(wxT("Transition"), wxT("T"));
  SetCell(l_pcT, wxT("FunctionList"), 1, wxT("Tab(1)"));
  Connect(wxT("Edge"), l_pcA, l_pcT, wxT("1"));
  krsim::Gillespie l_cSim;
  KR_DS_StNetLoader l_cReal(m_pcGraph.get(), &l_cSim);
  l_cReal.LoadPlaces();
  l_cReal.LoadTransitions();
  l_cReal.LoadConnections();
  l_cReal.LoadLookupTables();
  l_cSim.m_dOutputEnd = 100;
  ASSERT_TRUE(l_cSim.Initialise(true));
  l_cSim.SetSimulationRunning(true);
  l_cSim.RunAllRuns();
  l_cSim.SetSimulationRunning(false);
  EXPECT_EQ(0.0, l_cSim.GetResultMatrix().back()[0]);
  // Without the node the table is gone from the simulator: the rate no longer resolves.
  m_pcGraph->GetNodeclass(wxT("LookupTable"))->RemoveElement(l_pcTable);
  delete l_pcTable;
  l_cReal.LoadLookupTables();
  EXPECT_FALSE(l_cSim.Initialise(true));
}

TEST_F(StNetLoaderTest, AnArcWithoutBothNodesIsReportedAsAPartialLoad) {
  KR_DS_Node* l_pcA = New(wxT("Place"), wxT("A"));
  KR_DS_Node* l_pcT = New(wxT("Transition"), wxT("T"));
  Connect(wxT("Edge"), l_pcA, l_pcT, wxT("1"));
  KR_DS_Edge* l_pcLoose = m_pcGraph->GetEdgeclass(wxT("Read Edge"))->NewElement(1, nullptr, nullptr);
  ds_test::RecordingLoad l_cCalls;
  KR_DS_StNetLoader l_cLoader(m_pcGraph.get(), l_cCalls);
  l_cLoader.LoadConnections();
  EXPECT_FALSE(l_cLoader.IsComplete());
  EXPECT_NE(wxNOT_FOUND, l_cLoader.GetLastError().Find(wxT("Read Edge")));
  // The next load of a sound net is complete again.
  m_pcGraph->GetEdgeclass(wxT("Read Edge"))->RemoveElement(l_pcLoose);
  delete l_pcLoose;
  l_cLoader.LoadConnections();
  EXPECT_TRUE(l_cLoader.IsComplete());
}

}  // namespace
