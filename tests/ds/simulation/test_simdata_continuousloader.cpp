// Loading a continuous net into a continuous simulator: the calls in order with their arguments
// (markings over constants, fixed flags, rates through net functions, four arc classes with
// constant, named and expression weights), reloading, and a run through the real library.
#include <gtest/gtest.h>

#include <cmath>

#include "LoaderFixture.h"
#include "../RecordingLoad.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/KR_DS_FunctionRegistry.h"
#include "kr_ds/netclasses/KR_DS_ContinuousPed.h"
#include "kr_ds/simulation/KR_DS_ContinuousNetLoader.h"
#include "krsim/CVODEContinuous.h"

namespace {

// Adds rates, constants and net functions to the base fixture. The helpers that add a constant or
// a function also invalidate the function registry, and a test that edits a constant's value
// afterwards has to do the same itself.
class ContinuousLoaderTest : public ds_test::LoaderTest<KR_DS_ContinuousPed> {
 protected:
  // The rate of function set p_nRow, adding sets as needed.
  void SetRate(KR_DS_Node* p_pcNode, const wxString& p_sRate, unsigned p_nRow = 0) {
    // Rows are appended until p_nRow is a valid index: with one row present, asking for row 1 adds
    // one. The active set is left as it was, so a test that wants another one selects it.
    auto* l_pcRates = dynamic_cast<KR_DS_ColListAttribute*>(p_pcNode->GetAttribute(wxT("FunctionList")));
    while (l_pcRates->GetRowCount() <= p_nRow) l_pcRates->AppendEmptyRow();
    l_pcRates->SetCell(p_nRow, 1, p_sRate);
  }
  KR_DS_Metadata* Constant(const wxString& p_sName, const wxString& p_sValue) {
    KR_DS_Metadata* l_pcConstant = m_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT)->NewElement(1);
    l_pcConstant->GetAttribute(wxT("Name"))->SetValueString(p_sName, false);
    l_pcConstant->GetAttribute(wxT("Type"))->SetValueString(wxT("double"), true);
    auto* l_pcValues = static_cast<KR_DS_ColListAttribute*>(l_pcConstant->GetAttribute(wxT("ValueList")));
    // The value goes into the active row of the constant's value list, the same cell a test
    // rewrites to change the constant later.
    l_pcValues->SetCell(l_pcValues->GetActiveList(), 1, p_sValue);
    m_pcGraph->GetFunctionRegistry()->invalidate();
    return l_pcConstant;
  }
  void Function(const wxString& p_sName, const wxString& p_sParameters, const wxString& p_sBody) {
    KR_DS_Metadata* l_pcFunction = m_pcGraph->GetMetadataclass(KR_DS_META_FUNCTION)->NewElement(1);
    l_pcFunction->GetAttribute(wxT("Name"))->SetValueString(p_sName, false);
    l_pcFunction->GetAttribute(wxT("Parameter"))->SetValueString(p_sParameters, false);
    l_pcFunction->GetAttribute(wxT("Body"))->SetValueString(p_sBody, false);
    m_pcGraph->GetFunctionRegistry()->invalidate();
  }
  // Places and transitions go before the arcs, which name both. The expected call list below
  // depends on this order.
  static void Load(KR_DS_ContinuousNetLoader& p_rLoader) {
    p_rLoader.LoadPlaces();
    p_rLoader.LoadTransitions();
    p_rLoader.LoadConnections();
  }
};

// Covers each form a value can take. With k = 0.1 the marking 2*k becomes 0.2, and
// MassAction(twice(k)) becomes MassAction(0.2) because the net function is expanded and evaluated.
// The rate P1/3 names a place, so it stays an expression.
TEST_F(ContinuousLoaderTest, CallsInOrderWithTheirArguments) {
  KR_DS_Metadata* l_pcK = Constant(wxT("k"), wxT("0.1"));
  Function(wxT("twice"), wxT("x"), wxT("2*x"));
  KR_DS_Node* l_pcP1 = New(wxT("Place, Continuous"), wxT("P1"));
  KR_DS_Node* l_pcP2 = New(wxT("Place, Continuous"), wxT("P2"));
  Set(l_pcP1, wxT("Marking"), wxT("2*k"));
  Set(l_pcP2, wxT("Marking"), wxT("1"));
  Set(l_pcP2, wxT("Fixed"), wxT("1"));
  KR_DS_Node* l_pcT1 = New(wxT("Transition, Continuous"), wxT("T1"));
  KR_DS_Node* l_pcT2 = New(wxT("Transition, Continuous"), wxT("T2"));
  SetRate(l_pcT1, wxT("MassAction(twice(k))"));
  // The active set 1 has no rate of its own: the first set's rate is used.
  SetRate(l_pcT2, wxT("P1/3"));
  // Appends a second, empty function set, which the next line makes active to force the fallback
  // to the first set.
  SetRate(l_pcT2, wxT(""), 1);
  dynamic_cast<KR_DS_ColListAttribute*>(l_pcT2->GetAttribute(wxT("FunctionList")))->SetActiveList(1);
  Connect(wxT("Edge"), l_pcP1, l_pcT1, wxT("2.5"));
  // A weight that is only a constant's name is handed over as its number, 0.1, while P1/2 on the
  // read arc depends on the marking and goes in as a function text.
  Connect(wxT("Edge"), l_pcT1, l_pcP2, wxT("k"));
  Connect(wxT("Read Edge"), l_pcP2, l_pcT2, wxT("P1/2"));
  Connect(wxT("Inhibitor Edge"), l_pcP2, l_pcT1, wxT("5"));
  Connect(wxT("Modifier Edge"), l_pcP1, l_pcT2, wxT(""));

  ds_test::RecordingLoad l_cCalls;
  KR_DS_ContinuousNetLoader l_cLoader(m_pcGraph.get(), l_cCalls);
  l_cLoader.SetParameters({{wxT("k"), 0.1}});
  Load(l_cLoader);
  // In the arc calls the number after the place is the arc class: 2 plain, 3 read, 5 inhibitor, 6
  // modifier. In the inhibitor's "5, 5" the first is therefore the class and the second the
  // weight. The 2 at the end of AddTransition is the continuous kind.
  const std::vector<std::string> l_asWant = {
      "SetPlaceCount(2)",
      "SetPlaceNames(P1 P2)",
      "SetInitialMarking(0.2 1)",
      "SetFixedPlaces(01)",
      "SetTransitionCount(2)",
      "ClearTransitions()",
      "AddTransition(T1, MassAction(0.2), 2)",
      "AddTransition(T2, (P1/3), 2)",
      "ClearPreArcs()",
      "ClearPostArcs()",
      "AddPreArcConstant(T1, P1, 2, 2.5)",
      "AddPostArcConstant(T1, P2, 0.1)",
      "AddPreArcFunction(T2, P2, 3, P1/2)",
      "AddPreArcConstant(T1, P2, 5, 5)",
      // A modifier arc has no weight of its own.
      "AddPreArcConstant(T2, P1, 6, 0)",
  };
  // Compares the whole list, so a missing, extra or swapped call fails as much as a wrong
  // argument.
  EXPECT_EQ(l_asWant, l_cCalls.m_asCalls);
  EXPECT_TRUE(l_cLoader.IsComplete());

  // A second load (after the names were read at opening) keeps each name once and takes the
  // constant's new value.
  auto* l_pcValues = static_cast<KR_DS_ColListAttribute*>(l_pcK->GetAttribute(wxT("ValueList")));
  l_pcValues->SetCell(l_pcValues->GetActiveList(), 1, wxT("0.3"));
  m_pcGraph->GetFunctionRegistry()->invalidate();
  // Reads the names once before Load reads them again; if they were only appended, the list would
  // hold P1 and P2 twice. SetParameters is not repeated, yet the marking must follow the edited
  // constant: 2 * 0.3 = 0.6.
  l_cLoader.LoadNetInformation();
  l_cCalls.m_asCalls.clear();
  Load(l_cLoader);
  EXPECT_EQ((std::vector<wxString>{wxT("P1"), wxT("P2")}), l_cLoader.GetPlaceNames());
  EXPECT_EQ((std::vector<wxString>{wxT("T1"), wxT("T2")}), l_cLoader.GetTransitionNames());
  // Positions count from 0, so the second transition has index 1.
  EXPECT_EQ(1u, l_cLoader.GetTransitionMap().at(wxT("T2")));
  // The marking is the third call, after the place count and the names, so index 2 must exist
  // before it is read.
  ASSERT_GE(l_cCalls.m_asCalls.size(), 3u);
  EXPECT_EQ("SetInitialMarking(0.6 1)", l_cCalls.m_asCalls[2]);
}

TEST_F(ContinuousLoaderTest, MassActionDecayThroughTheLibrary) {
  KR_DS_Node* l_pcA = New(wxT("Place, Continuous"), wxT("A"));
  KR_DS_Node* l_pcB = New(wxT("Place, Continuous"), wxT("B"));
  Set(l_pcA, wxT("Marking"), wxT("10"));
  KR_DS_Node* l_pcT = New(wxT("Transition, Continuous"), wxT("T"));
  SetRate(l_pcT, wxT("MassAction(0.1)"));
  Connect(wxT("Edge"), l_pcA, l_pcT, wxT("1"));
  Connect(wxT("Edge"), l_pcT, l_pcB, wxT("1"));
  krsim::CVODEContinuous l_cSim(2, 2);
  KR_DS_ContinuousNetLoader l_cLoader(m_pcGraph.get(), &l_cSim);
  // Loaded twice into the same simulator: the second load replaces the first.
  Load(l_cLoader);
  // If the second load added to the first, a doubled transition would decay at rate 0.2 and leave
  // about 1.35 in A at t = 10 instead of 3.68.
  Load(l_cLoader);
  // Only the end is set here; the 11 rows expected below rest on the simulator's own start and
  // step giving one row per time unit from 0 to 10.
  l_cSim.m_dOutputEnd = 10;
  ASSERT_TRUE(l_cSim.Initialise(true));
  double l_dTime = 0;
  // The cap of 100 steps keeps a run that stops advancing from looping without end.
  for (int l_n = 0; l_n < 100 && l_cSim.IsSimulationRunning() && l_cSim.m_dOutputEnd >= l_dTime; ++l_n)
    l_dTime = l_cSim.RunNextStep();
  const krsim::ResultMatrix l_aadRows = l_cSim.GetResultMatrix();
  ASSERT_EQ(11u, l_aadRows.size());
  for (unsigned t = 0; t <= 10; ++t) {
    SCOPED_TRACE(t);
    EXPECT_NEAR(10 * std::exp(-0.1 * t), l_aadRows[t][0], 1e-4);
    // Each firing takes from A what it adds to B, so the sum stays 10. This is held to 1e-6,
    // tighter than the 1e-4 allowed for the decay curve.
    EXPECT_NEAR(10.0, l_aadRows[t][0] + l_aadRows[t][1], 1e-6);
  }
}

}  // namespace
