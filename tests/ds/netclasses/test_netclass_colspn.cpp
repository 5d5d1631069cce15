// The coloured stochastic net class: the elements a new net holds, its connection rules, and
// the loading of an unfolded net into the simulator by position (call for call against a
// recording target, and into the real simulator), with the trimming of a transition's arc
// inscriptions to one binding.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "LogCapture.h"
#include "../ColStRecordingPort.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/animators/ani_ColSPN/KR_DS_ColStAnimation.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"
#include "kr_ds/netclasses/KR_DS_ColSPN.h"
#include "kr_ds/netclasses/KR_DS_EventSPN.h"
#include "krsim/Gillespie.h"

namespace {

std::string Shown() {
  std::string l_s;
  for (const auto& l_rShown : korvel_test::TakeShownDialogs()) l_s += l_rShown.title + ": " + l_rShown.message + "\n";
  return l_s;
}

KR_DS_ColListAttribute* Table(KR_Data* p_pcElement, const wxString& p_sName) {
  return dynamic_cast<KR_DS_ColListAttribute*>(p_pcElement->GetAttribute(p_sName));
}

class ColouredStochasticNet : public ::testing::Test {
 protected:
  void SetUp() override { korvel_test::TakeShownDialogs(); }
  void TearDown() override { korvel_test::TakeShownDialogs(); }

  KR_DS_Node* Node(const wxString& p_sClass, const wxString& p_sName = wxEmptyString) {
    KR_DS_Node* l_pcNode = m_cGraph.GetNodeclass(p_sClass)->NewElement(1);
    if (!p_sName.empty()) l_pcNode->GetAttribute(wxT("Name"))->SetValueString(p_sName, false);
    return l_pcNode;
  }
  KR_DS_Edge* Arc(KR_DS_Node* p_pcFrom, KR_DS_Node* p_pcTo, const wxString& p_sClass = KR_DS_EDGE) {
    return m_cGraph.GetEdgeclass(p_sClass)->NewElement(1, p_pcFrom->GetGraphics()->front(),
                                                      p_pcTo->GetGraphics()->front());
  }

  KR_DS_ColSPN m_cNetclass;
  KR_DS_Graph m_cGraph{&m_cNetclass};
};

}  // namespace

// A new net holds one element of each declaration class, of the auxiliary variables and of the
// two simulation objects; none of them takes a second element.
TEST_F(ColouredStochasticNet, NewNetHoldsOneElementOfEachObjectClass) {
  for (const wxChar* l_pchClass :
       {wxT("Basic Colorset Class"), wxT("Structured Colorset Class"), wxT("Alias Colorset Class"),
        wxT("Constant Class"), wxT("Variable Class"), wxT("Function Class"),
        wxT("Auxiliary Variables Class"), wxT("Simulation Properties"), wxT("Simulation Results")}) {
    SCOPED_TRACE(wxString(l_pchClass).utf8_string());
    KR_DS_Metadataclass* l_pcClass = m_cGraph.GetMetadataclass(l_pchClass);
    ASSERT_NE(nullptr, l_pcClass);
    EXPECT_EQ(1u, l_pcClass->GetElements()->size());
    EXPECT_EQ(nullptr, l_pcClass->NewElement(1));
    EXPECT_EQ(1u, l_pcClass->GetElements()->size());
  }
  EXPECT_EQ(wxT("colspn"), m_cNetclass.GetExtension());
}

// Parameter ends and arcs between two of the four transition kinds are refused silently; a
// modifier arc must leave a place or enter a transition, or it is refused with the message.
// Unlike the uncoloured class, a modifier arc may join two nodes that another arc joins. A
// coarse transition stands for transitions, so the hierarchy's rule refuses its arcs to one.
TEST_F(ColouredStochasticNet, ConnectionRules) {
  KR_DS_Node* l_pcPlace = Node(KR_DS_DISCRETE_PLACE, wxT("p"));
  KR_DS_Node* l_pcJoined = Node(KR_DS_DISCRETE_PLACE, wxT("q"));
  KR_DS_Node* l_pcCoarsePlace = Node(wxT("Coarse Place"), wxT("cp"));
  KR_DS_Node* l_pcTransition = Node(KR_DS_STOCHASTIC_TRANS, wxT("t"));
  KR_DS_Node* l_pcImmediate = Node(KR_DS_IMMEDIATE_TRANS, wxT("i"));
  KR_DS_Node* l_pcDeterministic = Node(KR_DS_DETERMINISTIC_TRANS, wxT("d"));
  KR_DS_Node* l_pcScheduled = Node(KR_DS_SCHEDULED_TRANS, wxT("s"));
  KR_DS_Node* l_pcCoarse = Node(KR_DS_COARSE_TRANSITION, wxT("ct"));
  KR_DS_Node* l_pcParameter = Node(KR_DS_PARAM, wxT("k"));
  KR_DS_Node* l_pcCoarseParameter = Node(KR_DS_COARSE_PARAMETER, wxT("ck"));
  Arc(l_pcJoined, l_pcTransition);
  korvel_test::TakeShownDialogs();
  const std::string l_sModifierMessage = "Error: Modifier Edge must connect places and transitions\n";
  const struct {
    const wxString* m_psArc;
    KR_DS_Node* m_pcFrom;
    KR_DS_Node* m_pcTo;
    bool m_bAllowed;
    std::string m_sShown;
  } l_aCases[] = {
      {&KR_DS_EDGE, l_pcPlace, l_pcTransition, true, ""},
      {&KR_DS_EDGE, l_pcTransition, l_pcPlace, true, ""},
      {&KR_DS_EDGE, l_pcParameter, l_pcTransition, false, ""},
      {&KR_DS_READ_EDGE, l_pcPlace, l_pcCoarseParameter, false, ""},
      {&KR_DS_MODIFIER_EDGE, l_pcParameter, l_pcTransition, false, ""},
      {&KR_DS_EDGE, l_pcImmediate, l_pcDeterministic, false, ""},
      {&KR_DS_EDGE, l_pcTransition, l_pcScheduled, false, ""},
      {&KR_DS_EDGE, l_pcScheduled, l_pcImmediate, false, ""},
      {&KR_DS_EDGE, l_pcCoarse, l_pcTransition, false, ""},
      {&KR_DS_EDGE, l_pcCoarse, l_pcPlace, true, ""},
      {&KR_DS_MODIFIER_EDGE, l_pcTransition, l_pcPlace, false, l_sModifierMessage},
      {&KR_DS_MODIFIER_EDGE, l_pcPlace, l_pcTransition, true, ""},
      {&KR_DS_MODIFIER_EDGE, l_pcCoarsePlace, l_pcImmediate, true, ""},
      {&KR_DS_MODIFIER_EDGE, l_pcCoarse, l_pcTransition, false, ""},
      {&KR_DS_MODIFIER_EDGE, l_pcJoined, l_pcTransition, true, ""},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_psArc->utf8_string() + " " + l_rCase.m_pcFrom->GetClassName().utf8_string() + " -> " +
                 l_rCase.m_pcTo->GetClassName().utf8_string());
    EXPECT_EQ(l_rCase.m_bAllowed, m_cNetclass.EdgeRequirement(m_cGraph.GetEdgeclass(*l_rCase.m_psArc),
                                                              l_rCase.m_pcFrom, l_rCase.m_pcTo));
    EXPECT_EQ(l_rCase.m_sShown, Shown());
  }
  // The uncoloured class refuses the modifier arc beside an arc.
  KR_DS_EventSPN l_cPlain;
  KR_DS_Graph l_cPlainGraph(&l_cPlain);
  KR_DS_Node* l_pcPlainPlace = l_cPlainGraph.GetNodeclass(KR_DS_DISCRETE_PLACE)->NewElement(1);
  KR_DS_Node* l_pcPlainTransition = l_cPlainGraph.GetNodeclass(KR_DS_STOCHASTIC_TRANS)->NewElement(1);
  l_cPlainGraph.GetEdgeclass(KR_DS_EDGE)->NewElement(1, l_pcPlainPlace->GetGraphics()->front(),
                                                    l_pcPlainTransition->GetGraphics()->front());
  korvel_test::TakeShownDialogs();
  EXPECT_FALSE(l_cPlain.EdgeRequirement(l_cPlainGraph.GetEdgeclass(KR_DS_MODIFIER_EDGE), l_pcPlainPlace,
                                        l_pcPlainTransition));
  EXPECT_NE(std::string::npos, Shown().find("are already connected via a Edge."));
}

// ---------------------------------------------------------------------------------------------
// loading into the simulator

namespace {

class ColouredStochasticLoad : public ColouredStochasticNet {
 protected:
  void SetUp() override {
    ColouredStochasticNet::SetUp();
    m_cUnfolding.SetGraph(&m_cGraph);
    m_cAnimation.SetUnfolding(&m_cUnfolding.GetUnfolded());
    m_cAnimation.SetSimulatorPort(&m_cRecord);
  }

  void AddPlace(const wxString& p_sName, long p_nMain, long p_nSpare) {
    m_cUnfolding.EditUnfolded().m_msPlaceNames.push_back(p_sName);
    m_cUnfolding.EditUnfolded().m_vvnDiscMarkings.push_back({p_nMain, p_nSpare});
  }
  void AddTransition(const wxString& p_sName, const wxString& p_sClass, const wxString& p_sRate) {
    m_cUnfolding.EditUnfolded().m_msTransitionNames.push_back(p_sName);
    m_cUnfolding.EditUnfolded().m_msTransNodeTypes.emplace_back(p_sClass);
    m_cUnfolding.EditUnfolded().m_vvsRateFunctions.push_back({p_sRate});
  }
  KR_DS_Node* Parameter(const wxString& p_sName, std::vector<std::vector<const wxChar*>> p_vRows) {
    KR_DS_Node* l_pcNode = Node(KR_DS_PARAM, p_sName);
    KR_DS_ColListAttribute* l_pcSets = Table(l_pcNode, wxT("ParameterList"));
    l_pcSets->Clear();
    for (const auto& l_rvRow : p_vRows) {
      const unsigned l_nRow = l_pcSets->AppendEmptyRow();
      for (unsigned l_nColumn = 0; l_nColumn < l_rvRow.size(); ++l_nColumn)
        l_pcSets->SetCell(l_nRow, l_nColumn, l_rvRow[l_nColumn]);
    }
    return l_pcNode;
  }

  KR_DS_ColPN_Unfolding m_cUnfolding;
  KR_DS_ColStAnimation m_cAnimation{50, 1000, KR_ANIM_STEP_SINGLE};
  ds_test::RecordingPort m_cRecord;
};

}  // namespace

// The whole load, call for call: places with the main marking set, transitions with their
// functions and kinds, input arcs with kinds and weights (a weight that is no number loads as
// 0), output arcs without kind, the same pair of nodes twice as two arcs, and the parameters
// of the chosen set, falling back to the main set's value where the chosen cell is empty.
TEST_F(ColouredStochasticLoad, LoadsTheUnfoldedNetByPositionInItsOrder) {
  AddPlace(wxT("P_a"), 2, 5);
  AddPlace(wxT("P_b"), 1, 0);
  AddPlace(wxT("Q"), 0, 7);
  AddTransition(wxT("t_a"), KR_DS_STOCHASTIC_TRANS, wxT("MassAction(k)"));
  AddTransition(wxT("u_b"), KR_DS_IMMEDIATE_TRANS, wxT("ImmediateFiring(1)"));
  m_cUnfolding.EditUnfolded().m_vInputArcs = {{0, wxT("Edge"), wxT("2"), 0},
                               {0, wxT("Equal Edge"), wxT("1.5"), 1},
                               {0, wxT("Edge"), wxT("2"), 0},
                               {1, wxT("Inhibitor Edge"), wxT("x"), 2}};
  m_cUnfolding.EditUnfolded().m_vOutputArcs = {{0, wxT("Read Edge"), wxT("3"), 2}, {1, wxT("Edge"), wxT("4abc"), 1}};
  Parameter(wxT("k"), {{wxT("Main"), wxT("0.5")}, {wxT("Spare"), wxT("2")}});
  Parameter(wxT("m"), {{wxT("Main"), wxT("3")}, {wxT("Spare"), wxT("")}});
  for (KR_DS_Node* l_pcParameter : *m_cGraph.GetNodeclass(KR_DS_PARAM)->GetElements())
    Table(l_pcParameter, wxT("ParameterList"))->SetActiveList(1);
  m_cAnimation.LoadPlaces();
  m_cAnimation.LoadTransitions();
  m_cAnimation.LoadConnections();
  m_cAnimation.LoadParameters();
  const std::vector<std::string> l_vExpected = {
      "SetPlaceCount(3)",
      "SetPlaceNames(P_a P_b Q)",
      "SetInitialMarking(long: 2 1 0)",
      "ClearTransitions()",
      "SetTransitionCount(2)",
      "AddTransition(t_a, MassAction(k), 1)",
      "AddTransition(u_b, ImmediateFiring(1), 5)",
      "ClearPreArcs()",
      "ClearPostArcs()",
      "AddPreArcConstant(#0, #0, 2, 2)",
      "AddPreArcConstant(#0, #1, 4, 1.5)",
      "AddPreArcConstant(#0, #0, 2, 2)",
      "AddPreArcConstant(#1, #2, 5, 0)",
      "AddPostArcConstant(#0, #2, 3)",
      "AddPostArcConstant(#1, #1, 4)",
      "SetParameterNames(k m)",
      "SetParameterValues(2 3)",
  };
  EXPECT_EQ(l_vExpected, m_cRecord.m_asCalls);
}

// A net without transitions and parameters loads empty lists; a parameter that lost its value
// sets is logged and loads as 0.
TEST_F(ColouredStochasticLoad, EmptyListsAndAParameterWithoutValueSets) {
  m_cAnimation.LoadTransitions();
  m_cAnimation.LoadParameters();
  EXPECT_EQ((std::vector<std::string>{"ClearTransitions()", "SetTransitionCount(0)", "SetParameterNames()",
                                      "SetParameterValues()"}),
            m_cRecord.m_asCalls);
  m_cRecord.m_asCalls.clear();
  KR_DS_Node* l_pcBare = Parameter(wxT("bare"), {{wxT("Main"), wxT("4")}});
  delete l_pcBare->RemoveAttribute(l_pcBare->GetAttribute(wxT("ParameterList")));
  korvel_test::LogCapture l_cLog;
  m_cAnimation.LoadParameters();
  EXPECT_EQ((std::vector<std::string>{"SetParameterNames(bare)", "SetParameterValues(0)"}), m_cRecord.m_asCalls);
  EXPECT_TRUE(l_cLog.Contains("The parameter bare has no value sets; it is loaded as 0."));
}

// The kind codes of the node and edge classes; an unknown edge class gets 8 and a log line.
TEST(ColouredStochasticKinds, TransitionAndArcCodes) {
  const std::pair<const wxString*, int> l_aTransitions[] = {
      {&KR_DS_CONTINUOUS_TRANS, 2}, {&KR_DS_STOCHASTIC_TRANS, 1}, {&KR_DS_DETERMINISTIC_TRANS, 3},
      {&KR_DS_IMMEDIATE_TRANS, 5},  {&KR_DS_SCHEDULED_TRANS, 4},  {&KR_DS_COARSE_TRANSITION, 0}};
  for (const auto& l_rCase : l_aTransitions)
    EXPECT_EQ(l_rCase.second, KR_DS_ColStAnimation::GetTransitionType(*l_rCase.first)) << *l_rCase.first;
  EXPECT_EQ(0, KR_DS_ColStAnimation::GetTransitionType(wxT("transition")));
  const std::pair<const wxString*, int> l_aArcs[] = {
      {&KR_DS_EDGE, 2},           {&KR_DS_READ_EDGE, 3},  {&KR_DS_INHIBITOR_EDGE, 5},
      {&KR_DS_MODIFIER_EDGE, 6},  {&KR_DS_RESET_EDGE, 7}, {&KR_DS_EQUAL_EDGE, 4}};
  korvel_test::LogCapture l_cLog;
  for (const auto& l_rCase : l_aArcs)
    EXPECT_EQ(l_rCase.second, KR_DS_ColStAnimation::GetConnectionType(*l_rCase.first)) << *l_rCase.first;
  EXPECT_TRUE(l_cLog.Lines().empty());
  EXPECT_EQ(8, KR_DS_ColStAnimation::GetConnectionType(wxT("Bridge Edge")));
  EXPECT_TRUE(l_cLog.Contains("Unknown connection type,Bridge Edge"));
}

// Into the real simulator: a sound net is accepted; an arc of an unknown class reaches the
// simulator as code 8, which it refuses. Without an unfolding nothing is loaded.
TEST_F(ColouredStochasticLoad, TheSimulatorChecksWhatWasLoaded) {
  m_cAnimation.SetSimulatorPort(nullptr);
  AddPlace(wxT("P_a"), 2, 0);
  AddPlace(wxT("Q_a"), 0, 0);
  AddTransition(wxT("t_a"), KR_DS_STOCHASTIC_TRANS, wxT("MassAction(1)"));
  m_cUnfolding.EditUnfolded().m_vInputArcs = {{0, wxT("Edge"), wxT("1"), 0}};
  m_cUnfolding.EditUnfolded().m_vOutputArcs = {{0, wxT("Edge"), wxT("1"), 1}};
  ASSERT_TRUE(m_cAnimation.LoadUnfolded());
  ASSERT_NE(nullptr, m_cAnimation.GetSimulator());
  EXPECT_TRUE(m_cAnimation.GetSimulator()->Initialise(true));
  m_cUnfolding.EditUnfolded().m_vInputArcs.push_back({0, wxT("Bridge Edge"), wxT("1"), 1});
  korvel_test::LogCapture l_cLog;
  ASSERT_TRUE(m_cAnimation.LoadUnfolded());
  EXPECT_FALSE(m_cAnimation.GetSimulator()->Initialise(true));
  KR_DS_ColStAnimation l_cWithout(50, 1000, KR_ANIM_STEP_SINGLE);
  EXPECT_FALSE(l_cWithout.LoadUnfolded());
  EXPECT_TRUE(l_cLog.Contains("There is no unfolded net to load into the simulator."));
}

// Trimming a transition's inscriptions to one binding: the arc keeps row 0 and the colour rows
// of the binding's block; a block that is not there, or counts none, leaves row 0; a count
// beyond the rows adds empty rows; a count that is no number leaves the arc as it is.
TEST_F(ColouredStochasticNet, ChooseArcMultiplicityKeepsTheRowsOfOneBinding) {
  KR_DS_Node* l_pcPlace = Node(KR_DS_DISCRETE_PLACE, wxT("p"));
  KR_DS_Node* l_pcTransition = Node(KR_DS_STOCHASTIC_TRANS, wxT("t"));
  KR_DS_Edge* l_pcArc = Arc(l_pcPlace, l_pcTransition);
  KR_DS_ColListAttribute* l_pcTable = Table(l_pcArc, KR_DS_CPN_INSCRIPTION);
  const std::vector<std::vector<wxString>> l_vRows = {
      {wxT("Main"), wxT("x")}, {wxT("x = a;"), wxT("2")}, {wxT("a"), wxT("1")}, {wxT("b"), wxT("3")},
      {wxT("x = b;"), wxT("0")}, {wxT("x = c;"), wxT("two")}, {wxT("x = d;"), wxT("3")}, {wxT("d"), wxT("5")}};
  const struct {
    const wxChar* m_pchBinding;
    std::vector<std::vector<wxString>> m_vKept;
  } l_aCases[] = {
      {wxT("x = a;"), {{wxT("Main"), wxT("x")}, {wxT("a"), wxT("1")}, {wxT("b"), wxT("3")}}},
      {wxT("x = e;"), {{wxT("Main"), wxT("x")}}},
      {wxT("x = b;"), {{wxT("Main"), wxT("x")}}},
      {wxT("x = c;"), l_vRows},
      {wxT("x = d;"), {{wxT("Main"), wxT("x")}, {wxT("d"), wxT("5")}, {wxT(""), wxT("")}, {wxT(""), wxT("")}}},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(wxString(l_rCase.m_pchBinding).utf8_string());
    l_pcTable->Clear();
    for (const auto& l_rvRow : l_vRows) {
      const unsigned l_nRow = l_pcTable->AppendEmptyRow();
      l_pcTable->SetCell(l_nRow, 0, l_rvRow[0]);
      l_pcTable->SetCell(l_nRow, 1, l_rvRow[1]);
    }
    KR_DS_ColStAnimation::ChooseArcMulitplicity(l_pcTransition, l_rCase.m_pchBinding);
    std::vector<std::vector<wxString>> l_vKept;
    for (unsigned l_nRow = 0; l_nRow < l_pcTable->GetRowCount(); ++l_nRow)
      l_vKept.push_back({l_pcTable->GetCell(l_nRow, 0), l_pcTable->GetCell(l_nRow, 1)});
    EXPECT_EQ(l_rCase.m_vKept, l_vKept);
  }
  // Without a node nothing happens.
  KR_DS_ColStAnimation::ChooseArcMulitplicity(nullptr, wxT("x = a;"));
}
