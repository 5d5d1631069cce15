// The decision diagrams (binary and interval) and the reachability graph: their vocabulary, the
// sizes their shapes take from the preferences, their edge rules with the texts the refusals
// show, and their nets read back from the native file.
#include <gtest/gtest.h>
#include <wx/sstream.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../ClassListing.h"
#include "DialogAnswers.h"
#include "../DsFixtures.h"
#include "TestPaths.h"
#include "kr_core/KR_GPR_Elements.h"
#include "kr_core/KR_XmlReader.h"
#include "kr_core/KR_XmlWriter.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/netclasses/KR_DS_MTBDD.h"
#include "kr_ds/netclasses/KR_DS_MTIDD.h"
#include "kr_ds/netclasses/KR_DS_ReachabilityGraph.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gr/attributes/KR_GR_LabelAttribute.h"
#include "kr_gr/shapes/KR_GR_Rectangle.h"

namespace {

using ds_test::AttributeNames;
using ds_test::Classes;
using ds_test::PrototypeShape;
using ds_test::Str;

// Holds one net class of each kind; the tests build their graphs as locals over them, so the net
// classes outlive the graphs. Because TearDown expects an empty dialog store, a test that provokes
// a message must take it itself before it ends.
class DiagramClasses : public ::testing::Test {
 protected:
  void SetUp() override { korvel_test::TakeShownDialogs(); }
  void TearDown() override { EXPECT_TRUE(korvel_test::TakeShownDialogs().empty()); }
  KR_DS_MTBDD m_cBinary;
  KR_DS_MTIDD m_cInterval;
  KR_DS_ReachabilityGraph m_cReachability;
};

}  // namespace

// Node, edge and metadata classes in order with their shortcut keys, and the attributes of the
// classes that have some, as the interaction between nets and the users find them by name.
TEST_F(DiagramClasses, NewGraphsOfferTheirClassesInOrder) {
  // One row per net class. A class is written as name and shortcut key joined by a colon, so
  // "General:" is a class without a key. The attribute lists match the class lists by position: in
  // the interval row {"Value"} belongs to "Terminal Node:T".
  struct Case {
    KR_DS_Netclass* m_pcNetclass;
    const char* m_pchExtension;
    std::vector<std::string> m_vNodes, m_vEdges;
    std::vector<std::vector<std::string>> m_vNodeAttributes, m_vEdgeAttributes;
  } const l_aCases[] = {
      {&m_cBinary, "krmtbdd", {"Inner Node:N", "Terminal Node:T"}, {"High:H", "Low:L"},
       {{"Variable", "Comment", "IsRoot"}, {"Value"}}, {{}, {}}},
      {&m_cInterval, "krmtidd", {"Inner Node:N", "Terminal Node:T"}, {"Edge:E"},
       {{"Variable", "Comment", "IsRoot"}, {"Value"}}, {{"Interval"}}},
      {&m_cReachability, "krrgraph", {"Node:N"}, {"Edge:E"},
       {{"Name", "ID", "Places", "Comment"}}, {{"Comment", "Transition"}}},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(Str(l_rCase.m_pcNetclass->GetName()));
    EXPECT_EQ(l_rCase.m_pchExtension, Str(l_rCase.m_pcNetclass->GetExtension()));
    EXPECT_EQ("*." + std::string(l_rCase.m_pchExtension), Str(l_rCase.m_pcNetclass->GetFilter()));
    KR_DS_Graph l_cGraph(l_rCase.m_pcNetclass);
    EXPECT_EQ(l_rCase.m_vNodes, Classes(l_cGraph.GetNodeclasses()));
    EXPECT_EQ(l_rCase.m_vEdges, Classes(l_cGraph.GetEdgeclasses()));
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((std::vector<std::string>{"General:", "Comment:C", "Image:"}),
              Classes(l_cGraph.GetMetadataclasses()));
    // The class at position n is found by stepping through the list, so a row must not give more
    // attribute lists than the graph has classes.
    for (size_t l_n = 0; l_n < l_rCase.m_vNodeAttributes.size(); ++l_n)
      EXPECT_EQ(l_rCase.m_vNodeAttributes[l_n],
                AttributeNames((*std::next(l_cGraph.GetNodeclasses()->begin(), l_n))->GetPrototype()));
    for (size_t l_n = 0; l_n < l_rCase.m_vEdgeAttributes.size(); ++l_n)
      EXPECT_EQ(l_rCase.m_vEdgeAttributes[l_n],
                AttributeNames((*std::next(l_cGraph.GetEdgeclasses()->begin(), l_n))->GetPrototype()));
    // One "General" object, as in every graph of the simple base.
    EXPECT_EQ(1u, l_cGraph.GetMetadataclass(wxT("General"))->GetElements()->size());
  }
}

// A terminal node takes its size from the preferences while an inner node stays 20 by 20
// whatever is stored for it; a state's corners round by half its height in whole units, and a
// stored size below 5 counts as none.
TEST_F(DiagramClasses, ShapesTakeTheirSizesFromThePreferences) {
  // The preferences are one shared object that outlives this test, hence the resets to 20 after
  // each use.
  KR_GPR_Elements* l_pcPrefs = KR_GPR_Elements::Instance();
  struct Case {
    int m_nWidth, m_nHeight;
    // Height 31 gives radius 15, as 31 / 2 drops the half. For 4 by 25 the width is below 5 and
    // becomes 20, while the height stays 25 and gives radius 12: the two sides are judged
    // separately. The radius is checked for the state shape only.
    double m_nExpectedWidth, m_nExpectedHeight, m_nRadius;
  } const l_aCases[] = {
      {20, 20, 20, 20, 10}, {120, 31, 120, 31, 15}, {50, 30, 50, 30, 15}, {4, 25, 20, 25, 12}};
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(testing::Message() << l_rCase.m_nWidth << "x" << l_rCase.m_nHeight);
    // The casts give the list one element type; from two different pointer types the compiler
    // could not deduce it.
    for (KR_DS_Netclass* l_pcNetclass : {static_cast<KR_DS_Netclass*>(&m_cBinary),
                                         static_cast<KR_DS_Netclass*>(&m_cInterval)}) {
      const wxString l_sNet = l_pcNetclass->GetName();
      for (const wxChar* l_pchClass : {wxT("Inner Node"), wxT("Terminal Node")}) {
        // Stored before the graph is built, so that its prototypes can pick the sizes up. The
        // inner node gets the same values, which its shape must ignore.
        l_pcPrefs->SetNodeWidth(l_sNet, l_pchClass, l_rCase.m_nWidth);
        l_pcPrefs->SetNodeHeight(l_sNet, l_pchClass, l_rCase.m_nHeight);
      }
      KR_DS_Graph l_cGraph(l_pcNetclass);
      KR_Graphic* l_pcTerminal = PrototypeShape(&l_cGraph, wxT("Terminal Node"));
      EXPECT_EQ(l_rCase.m_nExpectedWidth, l_pcTerminal->GetWidth());
      EXPECT_EQ(l_rCase.m_nExpectedHeight, l_pcTerminal->GetHeight());
      KR_Graphic* l_pcInner = PrototypeShape(&l_cGraph, wxT("Inner Node"));
      EXPECT_EQ(20, l_pcInner->GetWidth());
      EXPECT_EQ(20, l_pcInner->GetHeight());
      for (const wxChar* l_pchClass : {wxT("Inner Node"), wxT("Terminal Node")}) {
        l_pcPrefs->SetNodeWidth(l_sNet, l_pchClass, 20);
        l_pcPrefs->SetNodeHeight(l_sNet, l_pchClass, 20);
      }
    }
    const wxString l_sNet = m_cReachability.GetName();
    l_pcPrefs->SetNodeWidth(l_sNet, wxT("Node"), l_rCase.m_nWidth);
    l_pcPrefs->SetNodeHeight(l_sNet, wxT("Node"), l_rCase.m_nHeight);
    KR_DS_Graph l_cGraph(&m_cReachability);
    auto* l_pcState = dynamic_cast<KR_GR_Rectangle*>(PrototypeShape(&l_cGraph, wxT("Node")));
    ASSERT_NE(nullptr, l_pcState);
    EXPECT_EQ(l_rCase.m_nExpectedWidth, l_pcState->GetWidth());
    EXPECT_EQ(l_rCase.m_nExpectedHeight, l_pcState->GetHeight());
    EXPECT_EQ(l_rCase.m_nRadius, l_pcState->GetRadius());
    l_pcPrefs->SetNodeWidth(l_sNet, wxT("Node"), 20);
    l_pcPrefs->SetNodeHeight(l_sNet, wxT("Node"), 20);
  }
}

// What a new element shows: the interval edge's label reads "[0,0)" and any interval text is
// shown unchanged between the brackets; a state hides its name and number, a terminal node's
// value has no label of its own.
TEST_F(DiagramClasses, NewElementsShowTheirLabels) {
  KR_DS_Graph l_cInterval(&m_cInterval);
  KR_DS_Node* l_pcInner = l_cInterval.GetNodeclass(wxT("Inner Node"))->NewElement(1);
  KR_DS_Node* l_pcTerminal = l_cInterval.GetNodeclass(wxT("Terminal Node"))->NewElement(1);
  ASSERT_TRUE(l_pcInner && l_pcTerminal);
  // An edge is joined to the nodes' graphics, not to the nodes, so each end passes the first
  // graphic of its node.
  KR_DS_Edge* l_pcEdge = l_cInterval.GetEdgeclass(wxT("Edge"))->NewElement(
      1, l_pcInner->GetGraphics()->front(), l_pcTerminal->GetGraphics()->front());
  ASSERT_NE(nullptr, l_pcEdge);
  KR_DS_Attribute* l_pcInterval = l_pcEdge->GetAttribute(wxT("Interval"));
  ASSERT_NE(nullptr, l_pcInterval);
  auto* l_pcLabel = dynamic_cast<KR_GR_LabelAttribute*>(l_pcInterval->GetGraphics()->front());
  ASSERT_NE(nullptr, l_pcLabel);
  EXPECT_TRUE(l_pcLabel->GetShow());
  // The text need not be a pair of numbers: "3" is accepted and shown as "[3)", "2,inf" as
  // "[2,inf)".
  for (const char* l_pchValue : {"0,0", "3", "2,inf"}) {
    SCOPED_TRACE(l_pchValue);
    ASSERT_TRUE(l_pcInterval->SetValueString(wxString::FromUTF8(l_pchValue), true));
    EXPECT_EQ("[" + std::string(l_pchValue) + ")", Str(l_pcLabel->FormatText()));
  }
  EXPECT_TRUE(l_pcTerminal->GetAttribute(wxT("Value"))->GetGraphics()->empty());

  KR_DS_Graph l_cStates(&m_cReachability);
  KR_DS_Node* l_pcState = l_cStates.GetNodeclass(wxT("Node"))->NewElement(1);
  ASSERT_NE(nullptr, l_pcState);
  struct Shown {
    const wxChar* m_pchAttribute;
    bool m_bShown;
  } const l_aShown[] = {{wxT("Name"), false}, {wxT("ID"), false}, {wxT("Places"), true},
                        {wxT("Comment"), true}};
  for (const Shown& l_rShown : l_aShown) {
    SCOPED_TRACE(Str(l_rShown.m_pchAttribute));
    KR_DS_Attribute* l_pcAttr = l_pcState->GetAttribute(l_rShown.m_pchAttribute);
    ASSERT_NE(nullptr, l_pcAttr);
    // A hidden attribute still has a graphic; only its show flag is off. That is why front() is
    // used for all four.
    EXPECT_EQ(l_rShown.m_bShown, l_pcAttr->GetGraphics()->front()->GetShow());
  }
  auto* l_pcNumber =
      dynamic_cast<KR_GR_LabelAttribute*>(l_pcState->GetAttribute(wxT("ID"))->GetGraphics()->front());
  ASSERT_NE(nullptr, l_pcNumber);
  // Built from the attribute's own value, so it holds for whatever number the new state was given:
  // with 3 the text is "_S3_". The label is formatted even though it is hidden.
  EXPECT_EQ("_S" + Str(l_pcState->GetAttribute(wxT("ID"))->GetValueString()) + "_",
            Str(l_pcNumber->FormatText()));
}

namespace {

// An edge that stands before the asked one: its class, whether it runs from A to B (else from A
// to itself), and whether it is drawn on a canvas.
struct Existing {
  const char* m_pchClass;
  // An edge with false still belongs to the graph; it only has no place on the canvas when the
  // rule is asked.
  bool m_bDrawn;
};

// Where the asked edge ends: at node B, back at node A, or at the net's "General" object, which is
// metadata and not a node.
enum class End { B, Self, General };

struct RuleCase {
  const char* m_pchName;
  KR_DS_Netclass* m_pcNetclass;
  const char* m_pchSourceClass;  // node A
  const char* m_pchTargetClass;  // node B
  std::vector<Existing> m_vExisting;  // all from A to B
  const char* m_pchClass;
  End m_eTarget;
  bool m_bAccepted;
  const char* m_pchMessage;  // "" for a silent answer
};

// Builds the two nodes and the existing edges in a graph of its own, puts them on a canvas if the
// row has drawn edges, then asks the rule and compares answer and dialogs. A failed ASSERT leaves
// only this function, so the caller goes on with the next row.
void CheckRule(const RuleCase& p_rCase) {
  SCOPED_TRACE(p_rCase.m_pchName);
  KR_DS_Graph l_cGraph(p_rCase.m_pcNetclass);
  KR_DS_Node* l_pcA = l_cGraph.GetNodeclass(wxString::FromUTF8(p_rCase.m_pchSourceClass))->NewElement(1);
  // B is made even when the asked edge ends at A or at the General object, so each row has to name
  // a valid class for it.
  KR_DS_Node* l_pcB = l_cGraph.GetNodeclass(wxString::FromUTF8(p_rCase.m_pchTargetClass))->NewElement(1);
  ASSERT_TRUE(l_pcA && l_pcB);
  // Declared after the graph, so the canvas is destroyed before it.
  ds_test::CanvasFixture l_cCanvas(1);
  // True once at least one existing edge is to be drawn. With {{"High", false}} it stays false and
  // the graph is never put on the canvas, so that edge has no place there to begin with.
  bool l_bShow = false;
  std::vector<KR_DS_Edge*> l_vHidden;
  for (const Existing& l_rEdge : p_rCase.m_vExisting) {
    KR_DS_Edge* l_pcEdge = l_cGraph.GetEdgeclass(wxString::FromUTF8(l_rEdge.m_pchClass))
                               ->NewElement(1, l_pcA->GetGraphics()->front(),
                                            l_pcB->GetGraphics()->front());
    ASSERT_NE(nullptr, l_pcEdge);
    l_bShow = l_bShow || l_rEdge.m_bDrawn;
    if (!l_rEdge.m_bDrawn) l_vHidden.push_back(l_pcEdge);
  }
  if (l_bShow) {
    // This shows the whole graph, including the edges meant to stay undrawn, so these have to be
    // taken off afterwards. The step matters only for a row that mixes drawn and undrawn edges.
    ASSERT_TRUE(l_cGraph.ShowOnCanvas(l_cCanvas.Canvas(), true));
    // Edges not drawn leave the canvas again.
    for (KR_DS_Edge* l_pcEdge : l_vHidden) {
      wxShape* l_pcShape = l_pcEdge->GetGraphics()->front()->GetPrimitive();
      if (l_pcShape && l_pcShape->GetCanvas()) l_pcShape->GetCanvas()->RemoveShape(l_pcShape);
    }
  }
  KR_Data* l_pcTarget = l_pcB;
  if (p_rCase.m_eTarget == End::Self) l_pcTarget = l_pcA;
  if (p_rCase.m_eTarget == End::General)
    l_pcTarget = l_cGraph.GetMetadataclass(wxT("General"))->GetElements()->front();
  // Emptied right before the question, so messages from building or showing the graph are not
  // counted as the rule's.
  korvel_test::TakeShownDialogs();
  KR_DS_Edgeclass* l_pcClass = l_cGraph.GetEdgeclass(wxString::FromUTF8(p_rCase.m_pchClass));
  ASSERT_NE(nullptr, l_pcClass);
  EXPECT_EQ(p_rCase.m_bAccepted,
            p_rCase.m_pcNetclass->EdgeRequirement(l_pcClass, l_pcA, l_pcTarget));
  // The other way round, metadata is refused silently too.
  if (p_rCase.m_eTarget == End::General) {
    // Its dialogs would land in the same store as those of the first question, so the single check
    // below covers both directions.
    EXPECT_FALSE(p_rCase.m_pcNetclass->EdgeRequirement(l_pcClass, l_pcTarget, l_pcA));
  }
  const auto l_vShown = korvel_test::TakeShownDialogs();
  if (*p_rCase.m_pchMessage) {
    ASSERT_EQ(1u, l_vShown.size());
    EXPECT_EQ("Error", l_vShown[0].title);
    EXPECT_EQ(p_rCase.m_pchMessage, l_vShown[0].message);
  } else {
    EXPECT_TRUE(l_vShown.empty());
  }
}

}  // namespace

TEST_F(DiagramClasses, EdgeRulesAcceptOrRefuseWithTheirTexts) {
  // These must equal the shown messages character for character, so a change to the wording in a
  // net class needs the same change here.
  const char* const l_pchTerminal = "Terminal Nodes have no outgoing edge.";
  const char* const l_pchSame = "Source und Target must not be identical";
  const char* const l_pchHigh =
      "Only one outgoing edge of this type \"High\" is allowed from a inner node";
  const char* const l_pchLow =
      "Only one outgoing edge of this type \"Low\" is allowed from a inner node";
  // Some rows fix which check wins. A terminal node asked to lead to itself gets the terminal
  // text, not the one about identical ends. In "third edge" High and Low are both drawn and Low is
  // asked, so the text names Low. Of these three net classes only the binary diagram limits the
  // count: the interval diagram takes a third parallel edge, and the reachability graph takes
  // parallel edges and loops.
  const std::vector<RuleCase> l_vCases = {
      {"binary: first high", &m_cBinary, "Inner Node", "Terminal Node", {}, "High", End::B, true, ""},
      {"binary: second drawn high", &m_cBinary, "Inner Node", "Terminal Node", {{"High", true}},
       "High", End::B, false, l_pchHigh},
      {"binary: low beside a high", &m_cBinary, "Inner Node", "Terminal Node", {{"High", true}},
       "Low", End::B, true, ""},
      {"binary: third edge", &m_cBinary, "Inner Node", "Inner Node",
       {{"High", true}, {"Low", true}}, "Low", End::B, false, l_pchLow},
      {"binary: a high not drawn does not count", &m_cBinary, "Inner Node", "Terminal Node",
       {{"High", false}}, "High", End::B, true, ""},
      {"binary: from a terminal", &m_cBinary, "Terminal Node", "Inner Node", {}, "Low", End::B,
       false, l_pchTerminal},
      {"binary: terminal to itself", &m_cBinary, "Terminal Node", "Inner Node", {}, "High",
       End::Self, false, l_pchTerminal},
      {"binary: inner to itself", &m_cBinary, "Inner Node", "Inner Node", {}, "High", End::Self,
       false, l_pchSame},
      {"binary: into the net's description", &m_cBinary, "Inner Node", "Inner Node", {}, "High",
       End::General, false, ""},
      {"interval: parallel edges", &m_cInterval, "Inner Node", "Terminal Node",
       {{"Edge", true}, {"Edge", true}}, "Edge", End::B, true, ""},
      {"interval: from a terminal", &m_cInterval, "Terminal Node", "Terminal Node", {}, "Edge",
       End::B, false, l_pchTerminal},
      {"interval: inner to itself", &m_cInterval, "Inner Node", "Inner Node", {}, "Edge",
       End::Self, false, l_pchSame},
      {"interval: into the net's description", &m_cInterval, "Inner Node", "Inner Node", {},
       "Edge", End::General, false, ""},
      {"reachability: a loop", &m_cReachability, "Node", "Node", {}, "Edge", End::Self, true, ""},
      {"reachability: parallel steps", &m_cReachability, "Node", "Node", {{"Edge", true}},
       "Edge", End::B, true, ""},
      {"reachability: into the net's description", &m_cReachability, "Node", "Node", {}, "Edge",
       End::General, false, ""},
  };
  for (const RuleCase& l_rCase : l_vCases) CheckRule(l_rCase);
  // Missing parts are refused without a message; a diagram takes any node, but not none.
  for (KR_DS_Netclass* l_pcNetclass : {static_cast<KR_DS_Netclass*>(&m_cBinary),
                                       static_cast<KR_DS_Netclass*>(&m_cInterval),
                                       static_cast<KR_DS_Netclass*>(&m_cReachability)}) {
    SCOPED_TRACE(Str(l_pcNetclass->GetName()));
    KR_DS_Graph l_cGraph(l_pcNetclass);
    // By the class order tested above this is an inner node or a state, not a terminal node, so
    // the terminal message cannot come into play.
    KR_DS_Node* l_pcNode = l_cGraph.GetNodeclasses()->front()->NewElement(1);
    KR_DS_Edgeclass* l_pcClass = l_cGraph.GetEdgeclasses()->front();
    ASSERT_NE(nullptr, l_pcNode);
    EXPECT_FALSE(l_pcNetclass->EdgeRequirement(l_pcClass, nullptr, l_pcNode));
    EXPECT_FALSE(l_pcNetclass->EdgeRequirement(l_pcClass, l_pcNode, nullptr));
    // Both ends are the same node, which in a diagram would bring up the message about identical
    // ends. The silence checked below shows that a null class is turned down before that.
    EXPECT_FALSE(l_pcNetclass->EdgeRequirement(nullptr, l_pcNode, l_pcNode));
    EXPECT_TRUE(l_pcNetclass->NodeRequirement(l_pcNode));
    EXPECT_FALSE(l_pcNetclass->NodeRequirement(nullptr));
    EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
  }
}

// A net of each class written to its native file and read back: the same classes, attribute
// values and numbers, and no question asked while reading.
TEST_F(DiagramClasses, NetsReadBackFromTheirFilesUnchanged) {
  korvel_test::TempDir l_cDir;
  // A node to make: its class and the attributes to set, as pairs of name and text. Attributes not
  // listed keep their initial values and are compared too.
  struct Node {
    const wxChar* m_pchClass;
    std::vector<std::pair<const wxChar*, const wxChar*>> m_vValues;
  };
  struct Case {
    KR_DS_Netclass* m_pcNetclass;
    std::vector<Node> m_vNodes;  // the first leads to the others
    const wxChar* m_pchEdgeClass;
    std::vector<std::pair<const wxChar*, const wxChar*>> m_vEdgeValues;
  } const l_aCases[] = {
      {&m_cBinary,
       {{wxT("Inner Node"), {{wxT("Variable"), wxT("x1")}, {wxT("IsRoot"), wxT("1")}}},
        {wxT("Terminal Node"), {{wxT("Value"), wxT("7")}}},
        {wxT("Terminal Node"), {{wxT("Value"), wxT("0")}}}},
       wxT("Low"), {}},
      {&m_cInterval,
       {{wxT("Inner Node"), {{wxT("Variable"), wxT("y")}, {wxT("Comment"), wxT("split")}}},
        {wxT("Terminal Node"), {{wxT("Value"), wxT("1")}}}},
       wxT("Edge"), {{wxT("Interval"), wxT("2,5")}}},
      {&m_cReachability,
       {{wxT("Node"), {{wxT("Name"), wxT("s0")}, {wxT("Places"), wxT("p1; p2")}}},
        {wxT("Node"), {{wxT("Name"), wxT("s1")}, {wxT("Comment"), wxT("dead")}}}},
       wxT("Edge"), {{wxT("Transition"), wxT("t1")}}},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(Str(l_rCase.m_pcNetclass->GetName()));
    KR_DS_Graph l_cGraph(l_rCase.m_pcNetclass);
    std::vector<KR_DS_Node*> l_vNodes;
    for (const Node& l_rNode : l_rCase.m_vNodes) {
      KR_DS_Node* l_pcNode = l_cGraph.GetNodeclass(l_rNode.m_pchClass)->NewElement(1);
      ASSERT_NE(nullptr, l_pcNode);
      for (const auto& l_rValue : l_rNode.m_vValues)
        ASSERT_TRUE(l_pcNode->GetAttribute(l_rValue.first)->SetValueString(l_rValue.second, true));
      l_vNodes.push_back(l_pcNode);
    }
    // Node 0 is the source of each edge, so three nodes give two edges. In the binary row both are
    // Low edges from one inner node; nothing is drawn here, and undrawn edges do not count toward
    // the limit of one.
    for (size_t l_n = 1; l_n < l_vNodes.size(); ++l_n) {
      KR_DS_Edge* l_pcEdge = l_cGraph.GetEdgeclass(l_rCase.m_pchEdgeClass)->NewElement(
          1, l_vNodes[0]->GetGraphics()->front(), l_vNodes[l_n]->GetGraphics()->front());
      ASSERT_NE(nullptr, l_pcEdge);
      for (const auto& l_rValue : l_rCase.m_vEdgeValues)
        ASSERT_TRUE(l_pcEdge->GetAttribute(l_rValue.first)->SetValueString(l_rValue.second, true));
    }
    // Written to memory first because the text is needed twice: as the file to read and as the
    // reference for the second write.
    wxStringOutputStream l_cOut;
    KR_XmlWriter l_cWriter;
    ASSERT_TRUE(l_cWriter.Write(&l_cGraph, l_cOut)) << l_cWriter.GetLastError();
    const std::string l_sText(l_cOut.GetString().utf8_str());
    const std::string l_sPath =
        l_cDir.file("net." + Str(l_rCase.m_pcNetclass->GetExtension()));
    korvel_test::WriteFile(l_sPath, l_sText);

    // A second graph of the same net class, so the nodes and edges compared below can only come
    // from the file.
    KR_DS_Graph l_cRead(l_rCase.m_pcNetclass);
    KR_XmlReader l_cReader;
    ASSERT_TRUE(l_cReader.Read(&l_cRead, wxString::FromUTF8(l_sPath))) << l_cReader.GetLastError();
    EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
    for (KR_DS_Nodeclass* l_pcClass : *l_cGraph.GetNodeclasses()) {
      SCOPED_TRACE(Str(l_pcClass->GetName()));
      KR_DS_Nodeclass* l_pcReadClass = l_cRead.GetNodeclass(l_pcClass->GetName());
      ASSERT_NE(nullptr, l_pcReadClass);
      // Equal sizes are asserted because the two lists are walked side by side and the read
      // iterator is moved without an end check.
      ASSERT_EQ(l_pcClass->GetElements()->size(), l_pcReadClass->GetElements()->size());
      auto l_itRead = l_pcReadClass->GetElements()->begin();
      // Nodes are paired by position, so reading must keep their order: the terminal node with 7
      // has to come before the one with 0.
      for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
        // Attributes are found by name, so their order may differ. For a state this includes the
        // ID, which is how its number is compared.
        for (KR_DS_Attribute* l_pcAttr : *l_pcNode->GetAttributes())
          EXPECT_EQ(Str(l_pcAttr->GetValueString()),
                    Str((*l_itRead)->GetAttribute(l_pcAttr->GetName())->GetValueString()))
              << Str(l_pcAttr->GetName());
        ++l_itRead;
      }
    }
    KR_DS_Edgeclass* l_pcEdges = l_cRead.GetEdgeclass(l_rCase.m_pchEdgeClass);
    ASSERT_EQ(l_vNodes.size() - 1, l_pcEdges->GetElements()->size());
    for (KR_DS_Edge* l_pcEdge : *l_pcEdges->GetElements()) {
      // Compared as text, since one side is a wxString. The target is not looked at here.
      EXPECT_EQ(l_rCase.m_vNodes[0].m_pchClass, l_pcEdge->GetSource()->GetClassName());
      for (const auto& l_rValue : l_rCase.m_vEdgeValues)
        EXPECT_EQ(Str(l_rValue.second), Str(l_pcEdge->GetAttribute(l_rValue.first)->GetValueString()));
    }
    wxStringOutputStream l_cAgain;
    ASSERT_TRUE(KR_XmlWriter().Write(&l_cRead, l_cAgain));
    // Writing the read graph must give the same text, which also covers what the loops above do
    // not compare. Two writes of equal nets have to agree in full, so a value that changes from
    // write to write would fail here.
    EXPECT_EQ(l_sText, std::string(l_cAgain.GetString().utf8_str()));
  }
}
