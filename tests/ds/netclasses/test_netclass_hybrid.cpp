/*
 * Checks the hybrid Petri net class through its public behaviour: names and preferences, kinds and
 * ids of its elements, shape sizes, edge rules, the objects a new net starts with, the refusal to
 * animate, and a round trip through a file. Tests of the live net share a fixture that builds a
 * graph from the net class, and they create elements through that graph's node and metadata
 * classes. The animation and file tests build their own graphs. Dialogs are recorded and taken by
 * the tests, so one left over from earlier work would spoil a later count. The preferences are a
 * single shared instance that outlives each test.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <memory>
#include <set>

#include "DialogAnswers.h"
#include "EdgeRuleCases.h"
#include "../ExampleNets.h"
#include "TestPaths.h"
#include "kr_core/KR_Core.h"
#include "kr_core/KR_GPR_Elements.h"
#include "kr_core/KR_XmlReader.h"
#include "kr_core/KR_XmlWriter.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_Declarations.h"
#include "kr_ds/netclasses/KR_DS_HybridPN.h"
#include "kr_ds/netclasses/KR_DS_MTBDD.h"
#include "kr_ds/netclasses/KR_DS_SimulationMetadata.h"
#include "kr_gr/KR_GR_Node.h"

using namespace ds_test;

namespace {

// GoogleTest makes a new fixture object for each test, so every test starts with its own net class
// and graph, and ids or elements made by one test cannot reach another.
class HybridNetClass : public ::testing::Test {
 protected:
  // The dialogs are emptied before the graph is built, not after, so a dialog shown by the build
  // itself still counts in a test that expects none.
  void SetUp() override {
    korvel_test::TakeShownDialogs();
    m_pcGraph = std::make_unique<KR_DS_Graph>(&m_cNetclass);
  }
  // The class name must be one the net registers, as the lookup is not checked for null here. The
  // result of NewElement can be null when the class refuses, so callers assert on it.
  KR_DS_Node* New(const wxString& p_sClass) {
    return m_pcGraph->GetNodeclass(p_sClass)->NewElement(1);
  }
  KR_DS_Metadataclass* Metadata(const wxString& p_sClass) {
    return m_pcGraph->GetMetadataclass(p_sClass);
  }

  // The order of these two members matters: the graph is built with a pointer to the net class,
  // and members are destroyed in reverse order, so the graph goes first while its net class still
  // exists.
  KR_DS_HybridPN m_cNetclass;
  std::unique_ptr<KR_DS_Graph> m_pcGraph;
};

}  // namespace

TEST_F(HybridNetClass, NamesExtensionFilterAndPreferenceClasses) {
  EXPECT_EQ(wxT("Hybrid Petri Net"), m_cNetclass.GetName());
  EXPECT_EQ(wxT("hpn"), m_cNetclass.GetExtension());
  EXPECT_EQ(wxT("*.hpn;*.krhybrid"), m_cNetclass.GetFilter());
  // A net class given another name keeps the extension but has preferences of its own under that
  // name. No graph is built for it here, so constructing the net class has to be enough to
  // register them.
  KR_DS_HybridPN l_cDerived(wxT("Derived Hybrid Net"));
  EXPECT_EQ(wxT("Derived Hybrid Net"), l_cDerived.GetName());
  EXPECT_EQ(wxT("hpn"), l_cDerived.GetExtension());
  // The sizes are offered under the names the shapes read them by.
  KR_GPR_Elements* l_pcPrefs = KR_GPR_Elements::Instance();
  for (const wxChar* l_pchClass :
       {wxT("Place"), wxT("Transition"), wxT("Place, Continuous"), wxT("Transition, Continuous"),
        wxT("Immediate Transition"), wxT("Deterministic Transition"),
        wxT("Scheduled Transition")}) {
    SCOPED_TRACE(wxString(l_pchClass).utf8_str().data());
    EXPECT_TRUE(l_pcPrefs->IsRegistered(wxT("Hybrid Petri Net"), l_pchClass));
    EXPECT_TRUE(l_pcPrefs->IsRegistered(wxT("Derived Hybrid Net"), l_pchClass));
  }
}

// Places of both kinds draw their ids from one sequence, the five transition kinds from
// another.
TEST_F(HybridNetClass, EveryElementClassTellsItsKind) {
  // One expected answer set per node class. Kind, coarse and continuous are independent: "Place,
  // Continuous" is a place that is continuous but not coarse, while "Coarse Place" is a place that
  // is coarse but not continuous.
  struct Row {
    const wxChar* m_pchClass;
    KR_DS_NodeKind m_eKind;
    bool m_bCoarse;
    bool m_bContinuous;
  };
  const Row l_aRows[] = {
      {wxT("Place"), KR_DS_NodeKind::Place, false, false},
      {wxT("Place, Continuous"), KR_DS_NodeKind::Place, false, true},
      {wxT("Transition"), KR_DS_NodeKind::Transition, false, false},
      {wxT("Transition, Continuous"), KR_DS_NodeKind::Transition, false, true},
      {wxT("Immediate Transition"), KR_DS_NodeKind::Transition, false, false},
      {wxT("Deterministic Transition"), KR_DS_NodeKind::Transition, false, false},
      {wxT("Scheduled Transition"), KR_DS_NodeKind::Transition, false, false},
      {wxT("Coarse Place"), KR_DS_NodeKind::Place, true, false},
      {wxT("Coarse Transition"), KR_DS_NodeKind::Transition, true, false},
  };
  // This makes the table exhaustive: it has nine rows, so a tenth node class in the net fails here
  // until it is given a row.
  ASSERT_EQ(std::size(l_aRows), m_pcGraph->GetNodeclasses()->size());
  for (const Row& l_rRow : l_aRows) {
    SCOPED_TRACE(wxString(l_rRow.m_pchClass).ToStdString());
    KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(l_rRow.m_pchClass);
    ASSERT_NE(nullptr, l_pcClass);
    EXPECT_EQ(l_rRow.m_eKind, l_pcClass->GetKind());
    // The kind must agree by three routes: from the class object, from the bare name, and from a
    // node the class has created.
    EXPECT_EQ(l_rRow.m_eKind, KR_DS_Nodeclass::KindOfName(l_rRow.m_pchClass));
    EXPECT_EQ(l_rRow.m_bCoarse, l_pcClass->IsCoarse());
    EXPECT_EQ(l_rRow.m_bContinuous, l_pcClass->IsContinuous());
    EXPECT_EQ(l_rRow.m_eKind, KR_DS_Nodeclass::KindOf(l_pcClass->NewElement(1)));
  }
  EXPECT_EQ(KR_DS_NodeKind::Other, KR_DS_Nodeclass::KindOfName(wxT("Parameter")));
  // Every edge class of the net is an arc; a decision diagram's edges are none.
  for (KR_DS_Edgeclass* l_pcClass : *m_pcGraph->GetEdgeclasses()) EXPECT_TRUE(l_pcClass->IsArc());
  // The decision diagram is the counterexample: without it, IsArc could answer true and GetKind
  // could answer a place or transition for everything, and the checks above would still pass.
  KR_DS_MTBDD l_cDiagram;
  KR_DS_Graph l_cDiagramGraph(&l_cDiagram);
  ASSERT_NE(nullptr, l_cDiagramGraph.GetEdgeclass(wxT("High")));
  EXPECT_FALSE(l_cDiagramGraph.GetEdgeclass(wxT("High"))->IsArc());
  EXPECT_FALSE(l_cDiagramGraph.GetEdgeclass(wxT("Low"))->IsArc());
  EXPECT_EQ(KR_DS_NodeKind::Other, l_cDiagramGraph.GetNodeclass(wxT("Inner Node"))->GetKind());
}

// Classes are mixed within each list and some come up twice, so numbering kept per class would
// soon repeat an id.
TEST_F(HybridNetClass, IdSequencesAreSharedByKind) {
  struct Case {
    std::vector<const wxChar*> m_vClasses;
  } l_aCases[] = {
      {{wxT("Place"), wxT("Place, Continuous"), wxT("Place"), wxT("Place, Continuous")}},
      {{wxT("Transition"), wxT("Transition, Continuous"), wxT("Immediate Transition"),
        wxT("Deterministic Transition"), wxT("Scheduled Transition"), wxT("Transition")}},
  };
  for (const Case& l_rCase : l_aCases) {
    std::set<wxString> l_sIds;
    for (const wxChar* l_pchClass : l_rCase.m_vClasses) {
      SCOPED_TRACE(wxString(l_pchClass).utf8_str().data());
      KR_DS_Node* l_pcNode = New(l_pchClass);
      ASSERT_NE(nullptr, l_pcNode);
      // The set's insert reports false in second when the id is already there, so a duplicate
      // fails at the very node that received it.
      EXPECT_TRUE(l_sIds.insert(l_pcNode->GetAttribute(wxT("ID"))->GetValueString()).second);
      // Distinct ids alone could be luck; equal counter addresses prove that the classes draw on
      // the same sequence.
      EXPECT_EQ(m_pcGraph->GetNodeclass(l_rCase.m_vClasses.front())->GetIdCountPtr(),
                m_pcGraph->GetNodeclass(l_pchClass)->GetIdCountPtr());
    }
  }
  EXPECT_NE(m_pcGraph->GetNodeclass(wxT("Place"))->GetIdCountPtr(),
            m_pcGraph->GetNodeclass(wxT("Transition"))->GetIdCountPtr());
}

TEST_F(HybridNetClass, ImmediateTransitionsAreBarsWhateverThePreferencesSay) {
  // The stored sizes are not reset at the end, so they go under a net name used by this test alone
  // and leave the shared preferences of the ordinary hybrid net untouched.
  const wxString l_sName = wxT("Sized Hybrid Net");
  KR_DS_HybridPN l_cNetclass(l_sName);
  KR_GPR_Elements* l_pcPrefs = KR_GPR_Elements::Instance();
  for (const wxChar* l_pchClass : {wxT("Immediate Transition"), wxT("Transition, Continuous")}) {
    l_pcPrefs->SetNodeWidth(l_sName, l_pchClass, 30);
    l_pcPrefs->SetNodeHeight(l_sName, l_pchClass, 50);
    l_pcPrefs->SetNodeFixed(l_sName, l_pchClass, true);
  }
  // The graph is built only after the preferences are set, because the prototypes take their sizes
  // while it is being built.
  KR_DS_Graph l_cGraph(&l_cNetclass);
  korvel_test::TakeShownDialogs();
  // Both classes have 30 by 50 stored. The immediate transition ignores that and stays 10 by 20;
  // the continuous one takes the width of 30 and comes out 30 by 30, so the stored height of 50
  // has no effect.
  struct Case {
    const wxChar* m_pchClass;
    double m_nWidth, m_nHeight;
  } l_aCases[] = {{wxT("Immediate Transition"), 10, 20}, {wxT("Transition, Continuous"), 30, 30}};
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(wxString(l_rCase.m_pchClass).utf8_str().data());
    KR_DS_Node* l_pcNode = l_cGraph.GetNodeclass(l_rCase.m_pchClass)->NewElement(1);
    ASSERT_NE(nullptr, l_pcNode);
    auto* l_pcShape = static_cast<KR_GR_Node*>(l_pcNode->GetGraphics()->front());
    EXPECT_EQ(l_rCase.m_nWidth, l_pcShape->GetWidth());
    EXPECT_EQ(l_rCase.m_nHeight, l_pcShape->GetHeight());
    EXPECT_TRUE(l_pcShape->GetFixedSize());
  }
}

TEST_F(HybridNetClass, EdgeRulesTable) {
  const char* const l_pchP = "Place";
  const char* const l_pchPC = "Place, Continuous";
  const char* const l_pchT = "Transition";
  const char* const l_pchTC = "Transition, Continuous";
  // A row gives a label, the edges already present, the edge to try, whether it is allowed, the
  // message, and two node classes. The flag beside the edge class is the direction: true runs from
  // the first node class to the second, false runs back. So "arc TC->P" lists Place first and
  // passes false. Plain arcs between a discrete place and a continuous transition are refused both
  // ways, yet read, inhibitor and equal edges from that place are allowed. The last row fails only
  // because of the edge before it, as the same arc is allowed alone further up.
  CheckEdgeRules(m_pcGraph.get(), {
      {"arc P->TC", {}, {"Edge", true}, false, "", l_pchP, l_pchTC},
      {"arc TC->P", {}, {"Edge", false}, false, "", l_pchP, l_pchTC},
      {"arc PC->TC", {}, {"Edge", true}, true, "", l_pchPC, l_pchTC},
      {"arc PC->T", {}, {"Edge", true}, true, "", l_pchPC, l_pchT},
      {"arc CP->TC", {}, {"Edge", true}, true, "", "Coarse Place", l_pchTC},
      {"read P->TC", {}, {"Read Edge", true}, true, "", l_pchP, l_pchTC},
      {"inhibitor P->TC", {}, {"Inhibitor Edge", true}, true, "", l_pchP, l_pchTC},
      {"equal PC->T", {}, {"Equal Edge", true}, false, "", l_pchPC, l_pchT},
      {"equal P->TC", {}, {"Equal Edge", true}, true, "", l_pchP, l_pchTC},
      {"reset P->TC", {}, {"Reset Edge", true}, false, "", l_pchP, l_pchTC},
      {"reset PC->T", {}, {"Reset Edge", true}, true, "", l_pchPC, l_pchT},
      {"modifier CP->ST", {}, {"Modifier Edge", true}, true, "", "Coarse Place",
       "Scheduled Transition"},
      {"modifier PC->IT", {}, {"Modifier Edge", true}, true, "", l_pchPC, "Immediate Transition"},
      {"modifier TC->PC", {}, {"Modifier Edge", false}, false, "", l_pchPC, l_pchTC},
      {"modifier CT->P", {}, {"Modifier Edge", false}, false, "", l_pchP, "Coarse Transition"},
      {"arc P->CP", {}, {"Edge", true}, false, "", l_pchP, "Coarse Place"},
      {"arc P->PC", {}, {"Edge", true}, false, "", l_pchP, l_pchPC},
      {"arc CT->IT", {}, {"Edge", true}, false, "", "Coarse Transition", "Immediate Transition"},
      {"arc T->DT", {}, {"Edge", true}, false, "", l_pchT, "Deterministic Transition"},
      // The extended net's own refusals keep their messages.
      {"read T->P", {}, {"Read Edge", false}, false,
       "Read Edge must connect places and transitions"},
      {"second arc PC->TC", {{"Edge", true}}, {"Edge", true}, false,
       "Only one edge of the type \"Edge\" is allowed between these nodes", l_pchPC, l_pchTC},
  });
}

TEST_F(HybridNetClass, NewNetHoldsOneOfEachSimulationObject) {
  EXPECT_EQ(1u, Metadata(wxT("General"))->GetElements()->size());
  EXPECT_TRUE(Metadata(KR_DS_META_PLOT)->GetElements()->empty());
  ASSERT_EQ(1u, Metadata(KR_DS_META_SIMPROPERTIES)->GetElements()->size());
  ASSERT_EQ(1u, Metadata(KR_DS_META_SIMRESULTS)->GetElements()->size());
  // The settings are read here, before the loop below empties their class with RemoveAll; the
  // pointer must not be used after that.
  KR_DS_Metadata* l_pcSettings = Metadata(KR_DS_META_SIMPROPERTIES)->GetElements()->front();
  EXPECT_EQ(1u, l_pcSettings->GetNetnumber());
  EXPECT_EQ(wxT("2"), l_pcSettings->GetAttribute(wxT("ODE Solver"))->GetValueString());
  EXPECT_EQ(0u, static_cast<KR_DS_ColListAttribute*>(
                    l_pcSettings->GetAttribute(wxT("ODE Solver properties")))->GetRowCount());
  for (const wxChar* l_pchClass : {KR_DS_META_SIMPROPERTIES, KR_DS_META_SIMRESULTS}) {
    SCOPED_TRACE(wxString(l_pchClass).utf8_str().data());
    // While one object exists, a second is refused with null, and a repeated CreateInitialElements
    // adds none. Once the class is emptied a new one is accepted, so the limit counts present
    // objects rather than past ones.
    EXPECT_EQ(nullptr, Metadata(l_pchClass)->NewElement(1));
    m_cNetclass.CreateInitialElements(m_pcGraph.get());
    EXPECT_EQ(1u, Metadata(l_pchClass)->GetElements()->size());
    ASSERT_TRUE(Metadata(l_pchClass)->RemoveAll());
    EXPECT_NE(nullptr, Metadata(l_pchClass)->NewElement(1));
  }
  // Plots carry no such limit, so two in a row succeed. The dialog check that follows also covers
  // the refusals in the loop, which have to be silent.
  EXPECT_NE(nullptr, Metadata(KR_DS_META_PLOT)->NewElement(1));
  EXPECT_NE(nullptr, Metadata(KR_DS_META_PLOT)->NewElement(1));
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
  // Constants and functions may be real-valued.
  KR_DS_Metadata* l_pcFunction = Metadata(KR_DS_META_FUNCTION)->NewElement(1);
  ASSERT_NE(nullptr, l_pcFunction);
  EXPECT_TRUE(l_pcFunction->GetAttribute(wxT("Return"))->SetValueString(wxT("double"), true));
}

TEST(HybridNetAnimation, EachAttemptShowsTheNoticeAndFails) {
  KR_DS_HybridPN l_cNetclass;
  KR_DS_Graph l_cGraph(&l_cNetclass);
  korvel_test::TakeShownDialogs();
  // The second round shows that the first failure is not remembered: the notice comes again.
  // Taking the dialogs within each round keeps the expected count at one.
  for (int l_nAttempt = 0; l_nAttempt < 2; ++l_nAttempt) {
    EXPECT_EQ(nullptr, KR_Core::Instance()->GetAnimation(&l_cGraph));
    auto l_vShown = korvel_test::TakeShownDialogs();
    ASSERT_EQ(1u, l_vShown.size());
    EXPECT_EQ("Notice", l_vShown[0].title);
    EXPECT_EQ("No animation for Hybrid Petri Nets!", l_vShown[0].message);
  }
}

// The example net written and read back: every node keeps its class and its id, and places of
// both kinds (transitions of all five) still hold ids of one sequence each.
TEST(HybridNetFile, ExampleKeepsItsIdsThroughTheFile) {
  KR_DS_HybridPN l_cNetclass;
  std::vector<ExampleNet> l_vNets = BuildExampleNets(&l_cNetclass);
  ASSERT_EQ(1u, l_vNets.size());
  // The built graph stays owned by the vector, so the vector must live as long as this pointer is
  // used.
  KR_DS_Graph* l_pcBuilt = l_vNets.front().m_pcGraph.get();
  korvel_test::TempDir l_cDir;
  const std::string l_sPath = l_cDir.file("tank.hpn");
  KR_XmlWriter l_cWriter;
  ASSERT_TRUE(l_cWriter.Write(l_pcBuilt, wxString::FromUTF8(l_sPath))) << l_cWriter.GetLastError();
  KR_DS_Graph l_cRead(&l_cNetclass);
  KR_XmlReader l_cReader;
  ASSERT_TRUE(l_cReader.Read(&l_cRead, wxString::FromUTF8(l_sPath))) << l_cReader.GetLastError();
  EXPECT_FALSE(l_cReader.IsError()) << l_cReader.GetLastError();
  // Run on a graph that has already been read, this must not add second simulation objects; the
  // counts at the end of the test check that.
  l_cNetclass.CreateInitialElements(&l_cRead);

  // Class and id of each node, by name.
  auto Ids = [](KR_DS_Graph* p_pcGraph) {
    // Names are the keys, so two nodes of the same name would collapse into one entry. The
    // expected size of 8 therefore also requires that the example's nodes have distinct names.
    std::map<wxString, std::pair<wxString, wxString>> l_mIds;
    for (KR_DS_Nodeclass* l_pcClass : *p_pcGraph->GetNodeclasses())
      for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements())
        l_mIds[l_pcNode->GetAttribute(wxT("Name"))->GetValueString()] = {
            l_pcClass->GetName(), l_pcNode->GetAttribute(wxT("ID"))->GetValueString()};
    return l_mIds;
  };
  const auto l_mBuilt = Ids(l_pcBuilt);
  EXPECT_EQ(8u, l_mBuilt.size());
  const auto l_mRead = Ids(&l_cRead);
  EXPECT_EQ(l_mBuilt.size(), l_mRead.size());
  for (const auto& l_rNode : l_mBuilt) {
    auto l_it = l_mRead.find(l_rNode.first);
    ASSERT_NE(l_mRead.end(), l_it) << l_rNode.first;
    EXPECT_EQ(l_rNode.second, l_it->second) << l_rNode.first;
  }
  // Contains matches part of the class name, so "Place" gathers "Place" and "Place, Continuous",
  // and "Transition" gathers every transition class.
  for (const wxChar* l_pchKind : {wxT("Place"), wxT("Transition")}) {
    std::set<wxString> l_sIds;
    size_t l_nNodes = 0;
    for (const auto& l_rNode : l_mBuilt)
      if (l_rNode.second.first.Contains(l_pchKind)) {
        ++l_nNodes;
        l_sIds.insert(l_rNode.second.second);
      }
    // A set drops repeats: four places with one id used twice would give 4 nodes but 3 ids.
    // Checking the built net is enough, since the read one was found equal to it node by node.
    EXPECT_EQ(l_nNodes, l_sIds.size()) << wxString(l_pchKind);
  }
  EXPECT_EQ(1u, l_cRead.GetMetadataclass(KR_DS_META_SIMPROPERTIES)->GetElements()->size());
  EXPECT_EQ(1u, l_cRead.GetMetadataclass(KR_DS_META_SIMRESULTS)->GetElements()->size());
  // Anything shown while building, writing or reading is discarded, so it cannot be counted by the
  // next test.
  korvel_test::TakeShownDialogs();
}
