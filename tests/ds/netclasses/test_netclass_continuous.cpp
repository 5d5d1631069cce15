/*
 * Checks the continuous Petri net class: its names and preference entries, the elements a fresh
 * graph offers, the edges it accepts, and its refusal to animate. The fixture builds a new graph
 * over a new net class for each test, and the tests reach elements through their class names.
 * Refusals are judged by the return value and by the dialogs from TakeShownDialogs, which empties
 * its store with each call. So the order matters: drain, act, then take and compare. The animation
 * test stands outside the fixture and builds its own net class and graph.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "DialogAnswers.h"
#include "EdgeRuleCases.h"
#include "kr_core/KR_Core.h"
#include "kr_core/KR_GPR_Elements.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_ContinuousPed.h"
#include "kr_ds/netclasses/KR_DS_Declarations.h"
#include "kr_ds/netclasses/KR_DS_SimulationMetadata.h"

using namespace ds_test;

namespace {

class ContinuousNetClass : public ::testing::Test {
 protected:
  void SetUp() override {
    // Dialogs left over from an earlier test would otherwise break the checks that expect an empty
    // store.
    korvel_test::TakeShownDialogs();
    m_pcGraph = std::make_unique<KR_DS_Graph>(&m_cNetclass);
  }
  // GetNodeclass answers null for a name it does not know, and the result is used at once here, so
  // ask only for classes the graph has.
  KR_DS_Node* New(const wxString& p_sClass) {
    return m_pcGraph->GetNodeclass(p_sClass)->NewElement(1);
  }
  KR_DS_Metadataclass* Metadata(const wxString& p_sClass) {
    return m_pcGraph->GetMetadataclass(p_sClass);
  }

  // Declared before the graph, which is given a pointer to it: members are destroyed in reverse
  // order, so the graph goes first.
  KR_DS_ContinuousPed m_cNetclass;
  std::unique_ptr<KR_DS_Graph> m_pcGraph;
};

}  // namespace

TEST_F(ContinuousNetClass, NamesExtensionFilterAndPreferenceClasses) {
  EXPECT_EQ(wxT("Continuous Petri Net"), m_cNetclass.GetName());
  EXPECT_EQ(wxT("cpn"), m_cNetclass.GetExtension());
  EXPECT_EQ(wxT("*.cpn;*.krcontped"), m_cNetclass.GetFilter());
  // A name passed to the constructor replaces the display name but not the extension. The object
  // must exist before the loop below, which expects preference entries under its name as well.
  KR_DS_ContinuousPed l_cDerived(wxT("Derived Continuous Net"));
  EXPECT_EQ(wxT("Derived Continuous Net"), l_cDerived.GetName());
  EXPECT_EQ(wxT("cpn"), l_cDerived.GetExtension());
  // The sizes are offered under the names the shapes read them by.
  KR_GPR_Elements* l_pcPrefs = KR_GPR_Elements::Instance();
  for (const wxChar* l_pchClass : {wxT("Place, Continuous"), wxT("Transition, Continuous")}) {
    SCOPED_TRACE(wxString(l_pchClass).utf8_str().data());
    EXPECT_TRUE(l_pcPrefs->IsRegistered(wxT("Continuous Petri Net"), l_pchClass));
    EXPECT_TRUE(l_pcPrefs->IsRegistered(wxT("Derived Continuous Net"), l_pchClass));
  }
}

TEST_F(ContinuousNetClass, NewNodesCarryTheirInitialValues) {
  KR_DS_Node* l_pcPlace = New(wxT("Place, Continuous"));
  KR_DS_Node* l_pcTransition = New(wxT("Transition, Continuous"));
  ASSERT_TRUE(l_pcPlace && l_pcTransition);
  // Compared as a number, so that the check does not hang on how zero is written; the flags
  // further down are compared as exact text.
  EXPECT_EQ(0.0, wxAtof(l_pcPlace->GetAttribute(wxT("Marking"))->GetValueString()));
  // A real-valued marking is kept as given.
  EXPECT_TRUE(l_pcPlace->GetAttribute(wxT("Marking"))->SetValueString(wxT("2.5"), true));
  EXPECT_EQ(2.5, wxAtof(l_pcPlace->GetAttribute(wxT("Marking"))->GetValueString()));
  EXPECT_EQ(wxT("0"), l_pcPlace->GetAttribute(wxT("Fixed"))->GetValueString());
  EXPECT_EQ(wxT("0"), l_pcTransition->GetAttribute(wxT("Reversible"))->GetValueString());
  auto* l_pcSets =
      static_cast<KR_DS_ColListAttribute*>(l_pcTransition->GetAttribute(wxT("FunctionList")));
  // One row is expected, with the name of the function set in column 0 and its function in column
  // 1. The count is asserted first because the cells are read from row 0.
  ASSERT_EQ(1u, l_pcSets->GetRowCount());
  EXPECT_EQ(wxT("Main"), l_pcSets->GetCell(0, 0u));
  EXPECT_EQ(wxT("MassAction(1)"), l_pcSets->GetCell(0, 1u));
  // The base graph's classes are gone under their old names.
  for (const wxChar* l_pchOld : {wxT("Circle"), wxT("Rectangle"), wxT("Parameter")})
    EXPECT_EQ(nullptr, m_pcGraph->GetNodeclass(l_pchOld)) << l_pchOld;
  // A new arc weighs 1 and takes real-valued weights; a modifier arc has no weight.
  KR_DS_Edge* l_pcArc = m_pcGraph->GetEdgeclass(wxT("Edge"))->NewElement(1, nullptr, nullptr);
  ASSERT_NE(nullptr, l_pcArc);
  EXPECT_EQ(wxT("1"), l_pcArc->GetAttribute(wxT("Multiplicity"))->GetValueString());
  EXPECT_TRUE(l_pcArc->GetAttribute(wxT("Multiplicity"))->SetValueString(wxT("0.5"), true));
  EXPECT_EQ(nullptr, m_pcGraph->GetEdgeclass(wxT("Modifier Edge"))
                         ->GetPrototype()->GetAttribute(wxT("Multiplicity")));
}

TEST_F(ContinuousNetClass, EdgeRulesTable) {
  const char* const l_pchSecondArc =
      "Only one edge of the type \"Edge\" is allowed between these nodes";
  // A row gives a name, the edges already there, the edge asked for, the expected answer and its
  // message. The flag beside an edge class is true from the first end to the second and false for
  // the way back. The two names after the table are the default ends; "coarse place to transition
  // twice" replaces only the first. The limit of one holds per class and direction: a second
  // "Edge" P->T is refused, but one beside an "Edge" T->P is accepted.
  CheckEdgeRules(m_pcGraph.get(), {
      {"arc P->T", {}, {"Edge", true}, true, ""},
      {"arc T->P", {}, {"Edge", false}, true, ""},
      {"inhibitor P->T", {}, {"Inhibitor Edge", true}, true, ""},
      {"inhibitor T->P", {}, {"Inhibitor Edge", false}, false, ""},
      {"test arc T->P", {}, {"Read Edge", false}, false, ""},
      {"second arc P->T", {{"Edge", true}}, {"Edge", true}, false, l_pchSecondArc},
      {"second test arc P->T", {{"Read Edge", true}}, {"Read Edge", true}, false,
       "Only one edge of the type \"Read Edge\" is allowed between these nodes"},
      {"test arc beside an arc", {{"Edge", true}}, {"Read Edge", true}, true, ""},
      {"arc beside the arc back", {{"Edge", false}}, {"Edge", true}, true, ""},
      {"modifier P->T", {}, {"Modifier Edge", true}, true, ""},
      {"modifier T->P", {}, {"Modifier Edge", false}, false, ""},
      {"arc between two places", {}, {"Edge", true}, false, "", "Place, Continuous",
       "Place, Continuous"},
      {"arc between two transitions", {}, {"Edge", true}, false, "", "Transition, Continuous",
       "Transition, Continuous"},
      // A coarse end skips the one-arc test, but never meets its border nodes' class.
      {"coarse place to place", {}, {"Edge", true}, false, "", "Coarse Place",
       "Place, Continuous"},
      {"coarse place to transition twice", {{"Edge", true}}, {"Edge", true}, true, "",
       "Coarse Place"},
      {"modifier from a coarse transition", {}, {"Modifier Edge", false}, true, "",
       "Place, Continuous", "Coarse Transition"},
      {"coarse place to coarse transition", {}, {"Edge", true}, false, "", "Coarse Place",
       "Coarse Transition"},
  }, "Place, Continuous", "Transition, Continuous");
}

// The coloured continuous nets add a "Parameter" class, whose nodes no edge may reach.
TEST_F(ContinuousNetClass, NoEdgeEndsAtAParameter) {
  // The continuous net drops the base graph's class of this name, so the test has to add one
  // before New can find it.
  ASSERT_NE(nullptr, m_pcGraph->AddNodeclass(
                         new KR_DS_Nodeclass(m_pcGraph.get(), wxT("Parameter"), KR_IdCountPtr())));
  KR_DS_Node* l_pcParameter = New(wxT("Parameter"));
  KR_DS_Node* l_pcTransition = New(wxT("Transition, Continuous"));
  ASSERT_TRUE(l_pcParameter && l_pcTransition);
  for (KR_DS_Edgeclass* l_pcClass : *m_pcGraph->GetEdgeclasses()) {
    SCOPED_TRACE(l_pcClass->GetName().utf8_str().data());
    // Asked both ways round, so the parameter is tried as source and as target of each edge class;
    // the check after the loop expects all these refusals to be silent.
    EXPECT_FALSE(m_cNetclass.EdgeRequirement(l_pcClass, l_pcParameter, l_pcTransition));
    EXPECT_FALSE(m_cNetclass.EdgeRequirement(l_pcClass, l_pcTransition, l_pcParameter));
  }
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
}

TEST_F(ContinuousNetClass, NewNetHoldsOneOfEachSimulationObject) {
  EXPECT_EQ(1u, Metadata(wxT("General"))->GetElements()->size());
  for (const wxString& l_sNone : {wxString(KR_DS_META_PLOT), KR_DS_META_CONSTANT, KR_DS_META_FUNCTION}) {
    EXPECT_TRUE(Metadata(l_sNone)->GetElements()->empty()) << l_sNone;
  }
  ASSERT_EQ(1u, Metadata(KR_DS_META_SIMPROPERTIES)->GetElements()->size());
  ASSERT_EQ(1u, Metadata(KR_DS_META_SIMRESULTS)->GetElements()->size());
  KR_DS_Metadata* l_pcSettings = Metadata(KR_DS_META_SIMPROPERTIES)->GetElements()->front();
  EXPECT_EQ(1u, l_pcSettings->GetNetnumber());
  EXPECT_EQ(100.0, wxAtof(l_pcSettings->GetAttribute(wxT("interval end"))->GetValueString()));
  EXPECT_EQ(wxT("0"), l_pcSettings->GetAttribute(wxT("simulator Semantics"))->GetValueString());

  // A second one is refused, silently, until the first is gone; plot views are not limited.
  EXPECT_EQ(nullptr, Metadata(KR_DS_META_SIMPROPERTIES)->NewElement(1));
  EXPECT_EQ(nullptr, Metadata(KR_DS_META_SIMRESULTS)->NewElement(1));
  EXPECT_NE(nullptr, Metadata(KR_DS_META_PLOT)->NewElement(1));
  EXPECT_NE(nullptr, Metadata(KR_DS_META_PLOT)->NewElement(1));
  // The graph already holds its first objects at this point. Asking for them again has to leave
  // the counts at 1 and, as the last line checks, show nothing.
  m_cNetclass.CreateInitialElements(m_pcGraph.get());
  EXPECT_EQ(1u, Metadata(KR_DS_META_SIMPROPERTIES)->GetElements()->size());
  EXPECT_EQ(1u, Metadata(wxT("General"))->GetElements()->size());
  // The limit counts the objects present, not those ever made: with the list emptied, the next
  // NewElement succeeds.
  ASSERT_TRUE(Metadata(KR_DS_META_SIMPROPERTIES)->RemoveAll());
  EXPECT_NE(nullptr, Metadata(KR_DS_META_SIMPROPERTIES)->NewElement(1));
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
}

// The type starts as "int" and may change to "double", but the attribute takes no free text:
// "float" is refused.
TEST_F(ContinuousNetClass, ConstantsMayBeReal) {
  KR_DS_Metadata* l_pcConstant = Metadata(KR_DS_META_CONSTANT)->NewElement(1);
  ASSERT_NE(nullptr, l_pcConstant);
  KR_DS_Attribute* l_pcType = l_pcConstant->GetAttribute(wxT("Type"));
  EXPECT_EQ(wxT("int"), l_pcType->GetValueString());
  EXPECT_TRUE(l_pcType->SetValueString(wxT("double"), true));
  EXPECT_FALSE(l_pcType->SetValueString(wxT("float"), true));
}

// No token game: each attempt shows the notice once and makes no animation; the registered
// prototype stays for the next attempt.
TEST(ContinuousNetAnimation, EachAttemptShowsTheNoticeAndFails) {
  KR_DS_ContinuousPed l_cNetclass;
  KR_DS_Graph l_cGraph(&l_cNetclass);
  // Drained after the graph is built, so that only dialogs from the attempts below are counted.
  korvel_test::TakeShownDialogs();
  for (int l_nAttempt = 0; l_nAttempt < 2; ++l_nAttempt) {
    EXPECT_EQ(nullptr, KR_Core::Instance()->GetAnimation(&l_cGraph));
    // Taken inside the loop, so each round is counted alone; taken after it, the two rounds
    // together would give 2.
    auto l_vShown = korvel_test::TakeShownDialogs();
    ASSERT_EQ(1u, l_vShown.size());
    EXPECT_EQ("Notice", l_vShown[0].title);
    EXPECT_EQ("No animation for Continuous Petri Nets!", l_vShown[0].message);
  }
}
