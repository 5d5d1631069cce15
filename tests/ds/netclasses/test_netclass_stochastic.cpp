/*
 * Checks the stochastic Petri net class from its names and preference entries through new nodes,
 * arc rules and simulation metadata to the animators built for it. Tests on the fixture get a
 * fresh net class and graph; the two that depend on preference values build their own, because
 * those values must be in place before the graph or animation is created. The preference and core
 * singletons and the list of shown dialogs outlive a single test. So dialogs are drained before
 * they are counted, and the tests that change preferences do so under net names of their own.
 */
#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/msgdlg.h>
#include <wx/sstream.h>

#include <memory>
#include <set>
#include <vector>

#include "DialogAnswers.h"
#include "EdgeRuleCases.h"
#include "kr_core/KR_Core.h"
#include "kr_core/KR_GPR_Animation.h"
#include "kr_core/KR_GPR_Elements.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/animators/KR_DS_ExtPTTransAnimator.h"
#include "kr_ds/animators/KR_DS_StPlaceAnimator.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/animators/KR_DS_StAnimation.h"
#include "kr_ds/netclasses/KR_DS_Declarations.h"
#include "kr_ds/netclasses/KR_DS_EventSPN.h"
#include "kr_ds/netclasses/KR_DS_SimulationMetadata.h"
#include "kr_gr/KR_GR_Node.h"
#include "kr_gr/edges/KR_GR_ExtendedEdge.h"

using namespace ds_test;

namespace {

// Gives each test a new net class with one graph on it, plus short helpers that look up node, edge
// and metadata classes by name. The helpers dereference or return the lookup result unchecked, so
// the names passed in must be classes the net declares.
class StochasticNetClass : public ::testing::Test {
 protected:
  void SetUp() override {
    // Throws away dialogs recorded earlier, so that a later check for an empty list speaks of the
    // current test alone.
    korvel_test::TakeShownDialogs();
    m_pcGraph = std::make_unique<KR_DS_Graph>(&m_cNetclass);
  }
  // Creates a node listed in the net and optionally names it. An empty name leaves the attribute
  // as the prototype set it, which the dialog texts with blank node names rely on. Null comes back
  // when the class creates no element, so callers assert on the result before using it.
  KR_DS_Node* New(const wxString& p_sClass, const wxString& p_sName = wxEmptyString) {
    KR_DS_Node* l_pcNode = m_pcGraph->GetNodeclass(p_sClass)->NewElement(1);
    // The name goes in with false as second argument, unlike the values under test elsewhere,
    // which are set with true and whose result is checked.
    if (l_pcNode && !p_sName.IsEmpty())
      l_pcNode->GetAttribute(wxT("Name"))->SetValueString(p_sName, false);
    return l_pcNode;
  }
  KR_DS_Edgeclass* Edges(const wxString& p_sClass) { return m_pcGraph->GetEdgeclass(p_sClass); }
  // An edge of the class listed in the net and joined to its two ends.
  KR_DS_Edge* Connect(const wxString& p_sClass, KR_DS_Node* p_pcSrc, KR_DS_Node* p_pcTrg) {
    // The edge is created without ends and joined in a second step. The result is whatever the
    // joining returns, so a test that needs the arc to exist must check for null.
    KR_DS_Edge* l_pcEdge = Edges(p_sClass)->NewElement(1, nullptr, nullptr);
    return l_pcEdge ? l_pcEdge->SetNodes(p_pcSrc, p_pcTrg) : nullptr;
  }
  KR_DS_Metadataclass* Metadata(const wxString& p_sClass) {
    return m_pcGraph->GetMetadataclass(p_sClass);
  }

  // Declared before the graph on purpose: members are destroyed in reverse order, so the graph
  // goes first and its pointer to the net class stays valid for as long as the graph lives.
  KR_DS_EventSPN m_cNetclass;
  std::unique_ptr<KR_DS_Graph> m_pcGraph;
};

}  // namespace

TEST_F(StochasticNetClass, NamesExtensionFilterAndPreferenceClasses) {
  EXPECT_EQ(wxT("Stochastic Petri Net"), m_cNetclass.GetName());
  EXPECT_EQ(wxT("spn"), m_cNetclass.GetExtension());
  EXPECT_EQ(wxT("*.spn;*.krstochpn"), m_cNetclass.GetFilter());
  // A second net class under another name must take over the extension while registering its node
  // classes under its own name. The loop below therefore looks up each class twice, once per net
  // name.
  KR_DS_EventSPN l_cDerived(wxT("Derived Stochastic Net"));
  EXPECT_EQ(wxT("Derived Stochastic Net"), l_cDerived.GetName());
  EXPECT_EQ(wxT("spn"), l_cDerived.GetExtension());
  KR_GPR_Elements* l_pcPrefs = KR_GPR_Elements::Instance();
  for (const wxChar* l_pchClass :
       {wxT("Place"), wxT("Transition"), wxT("Immediate Transition"),
        wxT("Deterministic Transition"),
        wxT("Scheduled Transition"), wxT("Parameter"), wxT("LookupTable")}) {
    // The UTF-8 buffer is a temporary, which is fine here because the trace copies the text before
    // the statement ends.
    SCOPED_TRACE(wxString(l_pchClass).utf8_str().data());
    EXPECT_TRUE(l_pcPrefs->IsRegistered(wxT("Stochastic Petri Net"), l_pchClass));
    EXPECT_TRUE(l_pcPrefs->IsRegistered(wxT("Derived Stochastic Net"), l_pchClass));
  }
}

// A freshly created transition must already hold one usable set: a single row named Main with the
// default of its kind. The table pairs each node class with the list attribute that stores the
// set, since the attribute's name differs between kinds.
TEST_F(StochasticNetClass, NewElementsCarryTheirFirstSet) {
  struct Case {
    const char* m_pchClass;
    const char* m_pchList;
    const char* m_pchDisplay;
    // Expected cells of row 0 in column order. Its length is also the expected column count, for
    // example four for the scheduled transition: set name, start, repetition and end.
    std::vector<const char*> m_vRow;
  } l_aCases[] = {
      {"Transition", "FunctionList", "Function set", {"Main", "MassAction(1)"}},
      {"Immediate Transition", "FunctionList", "Weight set", {"Main", "1"}},
      {"Deterministic Transition", "DelayList", "Delay set", {"Main", "1"}},
      {"Scheduled Transition", "PeriodicList", "Schedule set",
       {"Main", "_SimStart", "1", "_SimEnd"}},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchClass);
    KR_DS_Node* l_pcNode = New(wxString::FromUTF8(l_rCase.m_pchClass));
    ASSERT_NE(nullptr, l_pcNode);
    auto* l_pcList = dynamic_cast<KR_DS_ColListAttribute*>(
        l_pcNode->GetAttribute(wxString::FromUTF8(l_rCase.m_pchList)));
    ASSERT_NE(nullptr, l_pcList);
    // The set's title in the property dialog lives on the class's prototype.
    EXPECT_EQ(wxString::FromUTF8(l_rCase.m_pchDisplay),
              m_pcGraph->GetNodeclass(wxString::FromUTF8(l_rCase.m_pchClass))
                  ->GetPrototype()->GetAttribute(l_pcList->GetName())->GetDisplayName());
    ASSERT_EQ(1u, l_pcList->GetRowCount());
    // Must stop the test on a mismatch, because the loop below reads as many cells as the expected
    // row has.
    ASSERT_EQ(l_rCase.m_vRow.size(), l_pcList->GetColCount());
    for (unsigned c = 0; c < l_rCase.m_vRow.size(); ++c)
      EXPECT_EQ(wxString::FromUTF8(l_rCase.m_vRow[c]), l_pcList->GetCell(0, c));
  }
  // A look-up table starts with no rows and the default value 0.
  KR_DS_Node* l_pcTable = New(wxT("LookupTable"));
  ASSERT_NE(nullptr, l_pcTable);
  EXPECT_EQ(0u, static_cast<KR_DS_ColListAttribute*>(l_pcTable->GetAttribute(wxT("MapList")))
                    ->GetRowCount());
  // Compared as a number, so that \"0\" and \"0.0\" are both accepted.
  EXPECT_EQ(0.0, wxAtof(l_pcTable->GetAttribute(wxT("DefaultValue"))->GetValueString()));
}

// All four transition kinds draw their ids from one counter; look-up tables count alone.
TEST_F(StochasticNetClass, TransitionKindsShareOneIdCounter) {
  // Transition is created first and again last, after the three other kinds. A separate counter
  // per kind would hand out an id twice and leave fewer than five entries in the set.
  std::set<wxString> l_sIds;
  for (const wxChar* l_pchClass : {wxT("Transition"), wxT("Immediate Transition"),
                                   wxT("Deterministic Transition"), wxT("Scheduled Transition"),
                                   wxT("Transition")}) {
    KR_DS_Node* l_pcNode = New(l_pchClass);
    ASSERT_NE(nullptr, l_pcNode);
    l_sIds.insert(l_pcNode->GetAttribute(wxT("ID"))->GetValueString());
  }
  EXPECT_EQ(5u, l_sIds.size());
  // Comparing the counters' addresses proves that the classes share one counter object, not merely
  // that two counters happen to hold equal values.
  EXPECT_EQ(m_pcGraph->GetNodeclass(wxT("Transition"))->GetIdCountPtr(),
            m_pcGraph->GetNodeclass(wxT("Scheduled Transition"))->GetIdCountPtr());
  EXPECT_NE(m_pcGraph->GetNodeclass(wxT("Transition"))->GetIdCountPtr(),
            m_pcGraph->GetNodeclass(wxT("LookupTable"))->GetIdCountPtr());
}

// Preferences are honoured selectively. Both bar-shaped kinds are set to 30 by 50, yet the
// immediate transition must come out at 10 by 20 while the deterministic one takes the preference.
// The fixed-size flag is taken over by both.
TEST(StochasticNetPreferences, ImmediateBarsAndTablesKeepTheirOwnSizes) {
  // A net name used by no other test here keeps these sizes in the preferences singleton from
  // reaching the other tests' nets.
  const wxString l_sName = wxT("Sized Stochastic Net");
  KR_DS_EventSPN l_cNetclass(l_sName);
  KR_GPR_Elements* l_pcPrefs = KR_GPR_Elements::Instance();
  for (const wxChar* l_pchClass : {wxT("Immediate Transition"), wxT("Deterministic Transition")}) {
    l_pcPrefs->SetNodeWidth(l_sName, l_pchClass, 30);
    l_pcPrefs->SetNodeHeight(l_sName, l_pchClass, 50);
    l_pcPrefs->SetNodeFixed(l_sName, l_pchClass, true);
  }
  // Built after the preferences are set and after the net class has registered its node classes,
  // since the node shapes take their sizes from the preferences while the graph is set up.
  KR_DS_Graph l_cGraph(&l_cNetclass);
  struct Case {
    const char* m_pchClass;
    double m_nWidth, m_nHeight;
  } l_aCases[] = {{"Immediate Transition", 10, 20}, {"Deterministic Transition", 30, 50}};
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchClass);
    KR_DS_Node* l_pcNode =
        l_cGraph.GetNodeclass(wxString::FromUTF8(l_rCase.m_pchClass))->NewElement(1);
    ASSERT_NE(nullptr, l_pcNode);
    auto* l_pcShape = static_cast<KR_GR_Node*>(l_pcNode->GetGraphics()->front());
    EXPECT_EQ(l_rCase.m_nWidth, l_pcShape->GetWidth());
    EXPECT_EQ(l_rCase.m_nHeight, l_pcShape->GetHeight());
    EXPECT_TRUE(l_pcShape->GetFixedSize());
  }
  // The preferences' default width of a look-up table is doubled; another width is kept.
  auto TableWidth = [&] {
    // A new graph on each call makes the table's shape pick up the current preference; the graph
    // built above would still carry the earlier one.
    KR_DS_Graph l_cTables(&l_cNetclass);
    KR_DS_Node* l_pcTable = l_cTables.GetNodeclass(wxT("LookupTable"))->NewElement(1);
    // A missing node yields -1, which fails the comparison at the caller. A fatal assertion cannot
    // be used here because it returns nothing, while this lambda returns a width.
    return l_pcTable ? l_pcTable->GetGraphics()->front()->GetWidth() : -1.0;
  };
  EXPECT_EQ(40, TableWidth());
  // A width of 30 must stay 30 and not become 60: only the default is doubled, from 20 to the 40
  // checked above.
  l_pcPrefs->SetNodeWidth(l_sName, wxT("LookupTable"), 30);
  EXPECT_EQ(30, TableWidth());
}

// Refresh and duration set in the preferences must reach the animation, whereas stepping stays
// single even though the preference is set to 1. Checking all three shows that the stepping is
// overridden and the preferences are not simply ignored.
TEST(StochasticNetAnimation, SteppingIsSingleWhateverThePreferenceSays) {
  const wxString l_sName = wxT("Stepped Stochastic Net");
  // The preferences in use keep settings for the registered net classes they have read.
  KR_GPR_Animation l_cPrefs;
  // Has to come before the settings are read, as the preferences make entries only for net classes
  // registered at that moment. The setters further down need the entry for this name.
  KR_Core::Instance()->AddNetclass(new KR_DS_EventSPN(l_sName));
  wxStringInputStream l_cEmpty(wxEmptyString);
  wxFileConfig l_cConfig(l_cEmpty);
  l_cPrefs.UpdateFromConfig(l_cConfig);
  // The animation reads its values through the singleton, so the test is meaningful only if the
  // local object is the one in use.
  ASSERT_EQ(&l_cPrefs, KR_GPR_Animation::Instance());
  l_cPrefs.SetStepping(l_sName, 1);
  l_cPrefs.SetRefresh(l_sName, 70);
  l_cPrefs.SetDuration(l_sName, 900);
  KR_DS_Graph l_cGraph(KR_Core::Instance()->GetNetclass(l_sName));
  // Declared after the graph and so destroyed before it, while the graph it was made for still
  // exists.
  std::unique_ptr<KR_DS_Animation> l_pcAnimation(KR_Core::Instance()->GetAnimation(&l_cGraph));
  auto* l_pcStochastic = dynamic_cast<KR_DS_StAnimation*>(l_pcAnimation.get());
  ASSERT_NE(nullptr, l_pcStochastic);
  EXPECT_EQ(KR_ANIM_STEP_SINGLE, l_pcStochastic->GetStepping());
  EXPECT_EQ(70u, l_pcStochastic->GetRefresh());
  EXPECT_EQ(900u, l_pcStochastic->GetDuration());
}

// The look is read from the edge class's prototype. Left and right stand for the two ends of the
// line, so an arrow on the right alone points at the target.
TEST_F(StochasticNetClass, ModifierArcIsDashedWithAnArrowAtItsTarget) {
  auto* l_pcLine = dynamic_cast<KR_GR_ExtendedEdge*>(
      Edges(wxT("Modifier Edge"))->GetPrototype()->GetGraphics()->front());
  ASSERT_NE(nullptr, l_pcLine);
  EXPECT_EQ(KR_EXTENDED_TYPE_EDGE_DASHED, l_pcLine->GetType());
  EXPECT_EQ(KR_EXTENDED_ARROW_TYPE_EDGE_NONE, l_pcLine->GetArrowTypeLeft());
  EXPECT_EQ(KR_EXTENDED_ARROW_TYPE_EDGE_ARROW, l_pcLine->GetArrowTypeRight());
  EXPECT_EQ(10u, l_pcLine->GetArrowRightThickness());
}

// Asks the net class directly whether an arc would be allowed, without creating any. No case
// influences the next, and the verdict depends only on the edge class and the kinds of the two
// ends.
TEST_F(StochasticNetClass, EdgeRulesTable) {
  KR_DS_Node* l_pcP = New(wxT("Place"), wxT("p"));
  KR_DS_Node* l_pcT = New(wxT("Transition"), wxT("t"));
  KR_DS_Node* l_pcIT = New(wxT("Immediate Transition"));
  KR_DS_Node* l_pcDT = New(wxT("Deterministic Transition"));
  KR_DS_Node* l_pcST = New(wxT("Scheduled Transition"));
  KR_DS_Node* l_pcL = New(wxT("LookupTable"));
  // All six are checked at once because the table below copies the pointers, and a null end would
  // make its verdicts meaningless.
  ASSERT_TRUE(l_pcP && l_pcT && l_pcIT && l_pcDT && l_pcST && l_pcL);
  struct Case {
    const char* m_pchName;
    const char* m_pchClass;
    KR_DS_Node *m_pcSrc, *m_pcTrg;
    bool m_bExpected;
  } l_aCases[] = {
      {"arc P->IT", "Edge", l_pcP, l_pcIT, true},
      {"arc ST->P", "Edge", l_pcST, l_pcP, true},
      {"arc T->IT", "Edge", l_pcT, l_pcIT, false},
      {"arc ST->DT", "Edge", l_pcST, l_pcDT, false},
      {"arc IT->T", "Edge", l_pcIT, l_pcT, false},
      {"modifier P->T", "Modifier Edge", l_pcP, l_pcT, true},
      {"modifier P->IT", "Modifier Edge", l_pcP, l_pcIT, true},
      {"modifier P->DT", "Modifier Edge", l_pcP, l_pcDT, true},
      {"modifier P->ST", "Modifier Edge", l_pcP, l_pcST, true},
      {"modifier L->T", "Modifier Edge", l_pcL, l_pcT, true},
      {"modifier DT->IT", "Modifier Edge", l_pcDT, l_pcIT, false},
      // The extended net's arcs reach every transition kind.
      {"read P->IT", "Read Edge", l_pcP, l_pcIT, true},
      {"inhibitor P->ST", "Inhibitor Edge", l_pcP, l_pcST, true},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    EXPECT_EQ(l_rCase.m_bExpected,
              m_cNetclass.EdgeRequirement(Edges(wxString::FromUTF8(l_rCase.m_pchClass)),
                                          l_rCase.m_pcSrc, l_rCase.m_pcTrg));
  }
  // The four refused cases each join two transitions. They are turned down by the result alone, in
  // contrast to the refusals between a place and a transition, which show a message.
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty()) << "these refusals are silent";
}

// The place-to-transition rule of modifier arcs, their standing alone between two nodes, and
// the extended net's rules kept beside them.
TEST_F(StochasticNetClass, ArcRulesBetweenAPlaceAndATransition) {
  // The doubled spaces are intended: the two nodes have empty names, and the message puts them in
  // as they are.
  const char* const l_pchAfterArc = "The nodes  and  are already connected via a Edge.";
  const char* const l_pchAfterModifier =
      "The nodes  and  are already connected via a Modifier Edge.";
  // Each row gives a label, the edges already present, the edge asked for, the verdict and the
  // message. The flag beside an edge class is its direction, true from place to transition. In the
  // last row an arc from the transition to the place exists, and a modifier from the place to the
  // transition is still allowed, so no message is expected.
  CheckEdgeRules(m_pcGraph.get(), {
      {"modifier P->T", {}, {"Modifier Edge", true}, true, ""},
      {"modifier T->P", {}, {"Modifier Edge", false}, false,
       "Modifier Edge must connect places and transitions"},
      {"read T->P", {}, {"Read Edge", false}, false,
       "Read Edge must connect places and transitions"},
      {"modifier beside an arc", {{"Edge", true}}, {"Modifier Edge", true}, false, l_pchAfterArc},
      {"arc beside a modifier", {{"Modifier Edge", true}}, {"Edge", true}, false,
       l_pchAfterModifier},
      {"read beside a modifier", {{"Modifier Edge", true}}, {"Read Edge", true}, false,
       l_pchAfterModifier},
      // Two of one class: the place/transition rule speaks first.
      {"two modifiers", {{"Modifier Edge", true}}, {"Modifier Edge", true}, false,
       "Only one edge of the type \"Modifier Edge\" is allowed between these nodes"},
      // Edges the other way round do not count.
      {"modifier beside the arc back", {{"Edge", false}}, {"Modifier Edge", true}, true, ""},
  });
}

// The message names the two nodes by their names.
TEST_F(StochasticNetClass, AlreadyConnectedMessageNamesTheNodes) {
  KR_DS_Node* l_pcP = New(wxT("Place"), wxT("p"));
  KR_DS_Node* l_pcT = New(wxT("Transition"), wxT("t"));
  // The modifier has to be really connected first, since the refusal below comes from finding it
  // between the same two nodes.
  ASSERT_NE(nullptr, Connect(wxT("Modifier Edge"), l_pcP, l_pcT));
  // Clears what building the net may have shown, so that exactly one dialog can be counted for the
  // refusal. The answer is queued after this and before the request, ready when the message
  // appears.
  korvel_test::TakeShownDialogs();
  korvel_test::PushDialogAnswer(wxID_OK);
  EXPECT_FALSE(m_cNetclass.EdgeRequirement(Edges(wxT("Edge")), l_pcP, l_pcT));
  auto l_vShown = korvel_test::TakeShownDialogs();
  // Guards the access to the first entry below.
  ASSERT_EQ(1u, l_vShown.size());
  EXPECT_EQ("The nodes p and t are already connected via a Modifier Edge.", l_vShown[0].message);
}

// Building the graph alone must create the general, settings and results objects; the fixture
// calls nothing else. Afterwards the limit of one settings and one results object must hold both
// against direct creation and against a repeated initial setup.
TEST_F(StochasticNetClass, NewNetHoldsOneOfEachSimulationObject) {
  EXPECT_EQ(1u, Metadata(wxT("General"))->GetElements()->size());
  EXPECT_TRUE(Metadata(KR_DS_META_PLOT)->GetElements()->empty());
  // The size is asserted, not just expected, because the front element is taken from this list
  // below.
  ASSERT_EQ(1u, Metadata(KR_DS_META_SIMPROPERTIES)->GetElements()->size());
  ASSERT_EQ(1u, Metadata(KR_DS_META_SIMRESULTS)->GetElements()->size());
  KR_DS_Metadata* l_pcSettings = Metadata(KR_DS_META_SIMPROPERTIES)->GetElements()->front();
  EXPECT_EQ(0.0, wxAtof(l_pcSettings->GetAttribute(wxT("interval start"))->GetValueString()));
  EXPECT_EQ(100.0, wxAtof(l_pcSettings->GetAttribute(wxT("interval end"))->GetValueString()));
  // Compared as text, unlike the interval bounds above, so the exact spelling matters: \"100.0\"
  // would fail.
  EXPECT_EQ(wxT("100"), l_pcSettings->GetAttribute(wxT("output step"))->GetValueString());
  EXPECT_EQ(wxT("0"), l_pcSettings->GetAttribute(wxT("simulator"))->GetValueString());
  EXPECT_EQ(0u, static_cast<KR_DS_ColListAttribute*>(
                    l_pcSettings->GetAttribute(wxT("simulator properties")))->GetRowCount());

  // A second one of either is refused, silently; plot views are not limited.
  EXPECT_EQ(nullptr, Metadata(KR_DS_META_SIMPROPERTIES)->NewElement(1));
  EXPECT_EQ(nullptr, Metadata(KR_DS_META_SIMRESULTS)->NewElement(1));
  EXPECT_NE(nullptr, Metadata(KR_DS_META_PLOT)->NewElement(1));
  EXPECT_NE(nullptr, Metadata(KR_DS_META_PLOT)->NewElement(1));
  EXPECT_EQ(1u, Metadata(KR_DS_META_SIMPROPERTIES)->GetElements()->size());
  EXPECT_EQ(2u, Metadata(KR_DS_META_PLOT)->GetElements()->size());
  // The graph has already had its initial elements, so this second run meets a filled net. It must
  // add nothing to the single objects: each count stays at 1.
  m_cNetclass.CreateInitialElements(m_pcGraph.get());
  EXPECT_EQ(1u, Metadata(KR_DS_META_SIMPROPERTIES)->GetElements()->size());
  EXPECT_EQ(1u, Metadata(KR_DS_META_SIMRESULTS)->GetElements()->size());
  EXPECT_EQ(1u, Metadata(wxT("General"))->GetElements()->size());
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
}

// Constants choose their type in the attribute Type and functions in Return, so one loop puts both
// through the same values.
TEST_F(StochasticNetClass, ConstantsAndFunctionsMayBeReal) {
  KR_DS_Metadata* l_pcConstant = Metadata(KR_DS_META_CONSTANT)->NewElement(1);
  KR_DS_Metadata* l_pcFunction = Metadata(KR_DS_META_FUNCTION)->NewElement(1);
  ASSERT_TRUE(l_pcConstant && l_pcFunction);
  for (KR_DS_Attribute* l_pcType :
       {l_pcConstant->GetAttribute(wxT("Type")), l_pcFunction->GetAttribute(wxT("Return"))}) {
    SCOPED_TRACE(l_pcType->GetName().utf8_str().data());
    EXPECT_TRUE(l_pcType->SetValueString(wxT("double"), true));
    EXPECT_EQ(wxT("double"), l_pcType->GetValueString());
    // Going back from double to int shows that allowing real values has not replaced the integer
    // type. The refused float shows that the attribute accepts a fixed choice and not any type
    // name.
    EXPECT_TRUE(l_pcType->SetValueString(wxT("int"), true));
    EXPECT_FALSE(l_pcType->SetValueString(wxT("float"), true));
  }
}

// The stochastic game animates places with stochastic place animators and every transition
// kind with the extended transition animator; look-up tables take no part.
TEST_F(StochasticNetClass, EveryPlaceAndTransitionKindGetsItsAnimator) {
  KR_DS_Node* l_pcP = New(wxT("Place"), wxT("p"));
  // Marking and Fixed are set before the animation is created, so that the place animator finds 3
  // and true when it takes its values from the node.
  ASSERT_TRUE(l_pcP->GetAttribute(wxT("Marking"))->SetValueString(wxT("3"), true));
  ASSERT_TRUE(l_pcP->GetAttribute(wxT("Fixed"))->SetValueString(wxT("1"), true));
  KR_DS_Node* l_pcTable = New(wxT("LookupTable"), wxT("table"));
  std::vector<KR_DS_Node*> l_vTransitions;
  for (const wxChar* l_pchKind : {wxT("Transition"), wxT("Immediate Transition"),
                                  wxT("Deterministic Transition"), wxT("Scheduled Transition")})
    l_vTransitions.push_back(New(l_pchKind));
  std::unique_ptr<KR_DS_Animation> l_pcAnimation(
      KR_Core::Instance()->GetAnimation(m_pcGraph.get()));
  ASSERT_NE(nullptr, l_pcAnimation);
  auto* l_pcPlace = dynamic_cast<KR_DS_StPlaceAnimator*>(
      l_pcAnimation->GetAnimator(l_pcP, KR_DS_ANIMATOR_PLACE));
  // The cast gives null for a missing animator as well as for one of another class, so this check
  // covers both before the pointer is used.
  ASSERT_NE(nullptr, l_pcPlace);
  EXPECT_EQ(l_pcP, l_pcPlace->GetNode());
  EXPECT_EQ(3, l_pcPlace->GetDefaultMarking());
  EXPECT_TRUE(l_pcPlace->IsFixed());
  for (KR_DS_Node* l_pcTransition : l_vTransitions) {
    SCOPED_TRACE(l_pcTransition->GetClassName().utf8_str().data());
    EXPECT_NE(nullptr, dynamic_cast<KR_DS_ExtPTTransAnimator*>(
                           l_pcAnimation->GetAnimator(l_pcTransition, KR_DS_ANIMATOR_TRANSITION)));
  }
  EXPECT_EQ(nullptr, l_pcAnimation->GetAnimators(l_pcTable));
  // One place and four transitions make five. Together with the null result for the look-up table,
  // this rules out an extra animator for any node.
  EXPECT_EQ(5u, l_pcAnimation->GetAllAnimators()->size());
  // Only nodes are animated by them.
  EXPECT_EQ(nullptr, l_pcPlace->Clone(nullptr, l_pcAnimation.get()));
}
