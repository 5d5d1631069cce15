// The two fault-tree classes: their vocabulary and the sizes their shapes take from the
// preferences, their connection rules with the texts the refusals show, the identifiers,
// names and voting numbers of their attributes, and their nets read back from the native file.
#include <gtest/gtest.h>
#include <wx/msgdlg.h>
#include <wx/sstream.h>

#include <iterator>
#include <memory>
#include <set>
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
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/netclasses/KR_DS_ExtendedFaultTree.h"
#include "kr_ds/netclasses/KR_DS_FaultTree.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gr/shapes/KR_GR_Rectangle.h"
#include "ogl/ogl.h"

namespace {

using ds_test::AttributeNames;
using ds_test::Classes;
using ds_test::PrototypeShape;
using ds_test::Str;
using ds_test::WriteText;

// Both the node and the attribute must exist, since neither pointer is checked. A misspelt
// attribute name would therefore crash the test instead of failing it.
wxString Value(KR_DS_Node* p_pcNode, const wxChar* p_pchAttribute) {
  return p_pcNode->GetAttribute(p_pchAttribute)->GetValueString();
}

// Holds one net class of each kind for graphs that the test bodies create locally, so the graphs
// end before the classes they point to.
class FaultTrees : public ::testing::Test {
 protected:
  void SetUp() override { korvel_test::TakeShownDialogs(); }
  // A dialog nobody took fails the test, so a test has to take the ones it provokes, even where it
  // does not care about the text.
  void TearDown() override { EXPECT_TRUE(korvel_test::TakeShownDialogs().empty()); }
  // A null result is reported but still returned, because EXPECT does not stop the test. Callers
  // that can't go on without the node assert it themselves.
  KR_DS_Node* New(KR_DS_Graph* p_pcGraph, const wxChar* p_pchClass) {
    KR_DS_Node* l_pcNode = p_pcGraph->GetNodeclass(p_pchClass)->NewElement(1);
    EXPECT_NE(nullptr, l_pcNode) << Str(p_pchClass);
    return l_pcNode;
  }
  KR_DS_FaultTree m_cPlain;
  KR_DS_ExtendedFaultTree m_cExtended;
};

}  // namespace

TEST_F(FaultTrees, NewGraphsOfferTheirClassesInOrder) {
  // An entry is the class name, a colon and its key, such as "Coarse Event:Shift+C". The
  // comparison below is on whole vectors, so order counts as well as content.
  const std::vector<std::string> l_vPlain = {
      "Basic Event:B", "Top Event:T", "Intermediate Event:I", "Coarse Event:Shift+C",
      "AND:A",         "OR:O",        "NEG:N"};
  // The extended list starts as a copy of the plain one: the five further classes must come after
  // the shared ones, not between them.
  std::vector<std::string> l_vExtended = l_vPlain;
  for (const char* l_pchClass :
       {"XOR:X", "M-OF-N:M", "COND:R", "COND-Parameter:Shift+P", "Undeveloped Event:U"})
    l_vExtended.push_back(l_pchClass);
  struct Case {
    KR_DS_Netclass* m_pcNetclass;
    const char* m_pchExtension;
    // A reference to one of the two vectors above, which therefore have to outlive the table.
    const std::vector<std::string>& m_vNodes;
  } const l_aCases[] = {{&m_cPlain, "krft", l_vPlain}, {&m_cExtended, "kreft", l_vExtended}};
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(Str(l_rCase.m_pcNetclass->GetName()));
    EXPECT_EQ(l_rCase.m_pchExtension, Str(l_rCase.m_pcNetclass->GetExtension()));
    EXPECT_EQ("*." + std::string(l_rCase.m_pchExtension), Str(l_rCase.m_pcNetclass->GetFilter()));
    KR_DS_Graph l_cGraph(l_rCase.m_pcNetclass);
    EXPECT_EQ(l_rCase.m_vNodes, Classes(l_cGraph.GetNodeclasses()));
    EXPECT_EQ((std::vector<std::string>{"Edge:E"}), Classes(l_cGraph.GetEdgeclasses()));
    EXPECT_EQ((std::vector<std::string>{"General:", "Comment:C", "Image:"}),
              Classes(l_cGraph.GetMetadataclasses()));
    EXPECT_EQ((std::vector<std::string>{"Name", "Comment"}),
              AttributeNames(l_cGraph.GetEdgeclass(wxT("Edge"))->GetPrototype()));
    EXPECT_EQ((std::vector<std::string>{"Comment", "Failure-Status"}),
              AttributeNames(l_cGraph.GetNodeclass(wxT("NEG"))->GetPrototype()));
    const std::vector<std::string> l_vBasic = AttributeNames(
        l_cGraph.GetNodeclass(wxT("Basic Event"))->GetPrototype());
    // Asserted before the fifth name is read, so that a shorter list ends the test here instead of
    // being indexed past its end.
    ASSERT_EQ(15u, l_vBasic.size());
    EXPECT_EQ("Logic", l_vBasic[4]);
    // The top event orders its last measures repairable first, the intermediate event
    // irreparable first.
    EXPECT_EQ("Repairable System - Availability",
              AttributeNames(l_cGraph.GetNodeclass(wxT("Top Event"))->GetPrototype())[10]);
    EXPECT_EQ("Irreparable System - Reliability",
              AttributeNames(l_cGraph.GetNodeclass(wxT("Intermediate Event"))->GetPrototype())[10]);
  }
  // The voting gate and the condition parameter belong to the extended class alone, so they are
  // checked outside the loop.
  KR_DS_Graph l_cGraph(&m_cExtended);
  EXPECT_EQ((std::vector<std::string>{"Comment", "N", "Failure-Status", "M"}),
            AttributeNames(l_cGraph.GetNodeclass(wxT("M-OF-N"))->GetPrototype()));
  EXPECT_EQ((std::vector<std::string>{"Logic", "ID", "Condition is complied", "Description", "Name"}),
            AttributeNames(l_cGraph.GetNodeclass(wxT("COND-Parameter"))->GetPrototype()));
  // A new voting gate shows neither number; both start at 1.
  KR_DS_Node* l_pcVote = New(&l_cGraph, wxT("M-OF-N"));
  for (const wxChar* l_pchNumber : {wxT("N"), wxT("M")}) {
    EXPECT_EQ("1", Str(Value(l_pcVote, l_pchNumber)));
    EXPECT_FALSE(l_pcVote->GetAttribute(l_pchNumber)->GetGraphics()->front()->GetShow());
  }
}

// With nothing stored every shape is 20 wide, the intermediate event rounded by half its height
// and the coarse event a 40 by 20 ellipse; "Gates" widens every gate kind together, while a
// condition parameter stays 20 and the undeveloped event's rhombus keeps its own size.
TEST_F(FaultTrees, ShapesTakeTheirSizesFromThePreferences) {
  // The preferences are one shared object that outlives the graphs, with values kept under the net
  // class name. Whatever is changed here stays in force for later tests until it is set back.
  KR_GPR_Elements* l_pcPrefs = KR_GPR_Elements::Instance();
  const wxString l_sNet = m_cExtended.GetName();
  {
    // The inner block ends this graph before the preferences change; the new sizes are then looked
    // for in a second graph built afterwards.
    KR_DS_Graph l_cGraph(&m_cExtended);
    for (const wxChar* l_pchClass : {wxT("Top Event"), wxT("Intermediate Event"), wxT("Basic Event"),
                                     wxT("AND"), wxT("OR"), wxT("NEG"), wxT("XOR"), wxT("M-OF-N"),
                                     wxT("COND"), wxT("COND-Parameter"), wxT("Undeveloped Event")}) {
      SCOPED_TRACE(Str(l_pchClass));
      EXPECT_EQ(20, PrototypeShape(&l_cGraph, l_pchClass)->GetWidth());
    }
    EXPECT_EQ(40, PrototypeShape(&l_cGraph, wxT("Coarse Event"))->GetWidth());
    EXPECT_EQ(20, PrototypeShape(&l_cGraph, wxT("Coarse Event"))->GetHeight());
    auto* l_pcRounded =
        dynamic_cast<KR_GR_Rectangle*>(PrototypeShape(&l_cGraph, wxT("Intermediate Event")));
    ASSERT_NE(nullptr, l_pcRounded);
    // Half of the height 20.
    EXPECT_EQ(10, l_pcRounded->GetRadius());
  }
  // "Gates" is a preference name, not a node class: the one value reaches the six gate classes
  // listed below.
  l_pcPrefs->SetNodeWidth(l_sNet, wxT("Gates"), 60);
  l_pcPrefs->SetNodeHeight(l_sNet, wxT("Intermediate Event"), 25);
  {
    KR_DS_Graph l_cGraph(&m_cExtended);
    for (const wxChar* l_pchClass :
         {wxT("AND"), wxT("OR"), wxT("NEG"), wxT("XOR"), wxT("M-OF-N"), wxT("COND")})
      EXPECT_EQ(60, PrototypeShape(&l_cGraph, l_pchClass)->GetWidth()) << Str(l_pchClass);
    EXPECT_EQ(20, PrototypeShape(&l_cGraph, wxT("COND-Parameter"))->GetWidth());
    EXPECT_EQ(20, PrototypeShape(&l_cGraph, wxT("Undeveloped Event"))->GetWidth());
    auto* l_pcRounded =
        dynamic_cast<KR_GR_Rectangle*>(PrototypeShape(&l_cGraph, wxT("Intermediate Event")));
    ASSERT_NE(nullptr, l_pcRounded);
    // The height is now 25, and its half, 12.5, is kept as the whole number 12.
    EXPECT_EQ(12, l_pcRounded->GetRadius());
  }
  // Sets both values back to 20, the size the first block found with nothing stored, so that later
  // graphs of this class see the usual shapes.
  l_pcPrefs->SetNodeWidth(l_sNet, wxT("Gates"), 20);
  l_pcPrefs->SetNodeHeight(l_sNet, wxT("Intermediate Event"), 20);
}

TEST_F(FaultTrees, OneTopEventAtMost) {
  KR_DS_Graph l_cGraph(&m_cPlain);
  KR_DS_Node* l_pcTop = New(&l_cGraph, wxT("Top Event"));
  // Calls NewElement directly because New would report the expected null as a failure.
  EXPECT_EQ(nullptr, l_cGraph.GetNodeclass(wxT("Top Event"))->NewElement(1));
  auto l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(1u, l_vShown.size());
  EXPECT_EQ("Error", l_vShown[0].title);
  EXPECT_EQ("There is only one Top Event!", l_vShown[0].message);
  // One being deleted (hidden) does not count.
  l_pcTop->GetGraphics()->front()->SetShow(false);
  EXPECT_NE(nullptr, l_cGraph.GetNodeclass(wxT("Top Event"))->NewElement(1));
}

namespace {

// A, the source, and B, the target, of the edge asked for, and C, a third node; the edges that
// stand before, drawn, as pairs of these letters ("AC": from A to C).
struct RuleCase {
  const char* m_pchName;
  // Chooses the net class; the classes XOR, M-OF-N, COND, COND-Parameter and Undeveloped Event
  // need it to be true.
  bool m_bExtended;
  const char* m_pchA;
  const char* m_pchB;
  // Empty when the case needs no third node; the letter C must then not occur in the standing
  // edges.
  const char* m_pchC;
  std::vector<const char*> m_vExisting;
  // The selection changes the verdict of some rules, so several cases come in pairs that differ in
  // this flag alone.
  bool m_bSelected;  // a shape selected in the net's view
  // Marks A as a logical event, one that may be drawn in several places and may therefore have
  // more than one exit edge.
  bool m_bLogicalA;
  bool m_bSelf;  // the edge runs from A to A
  bool m_bAccepted;
  const char* m_pchMessage;  // "" for none
};

}  // namespace

TEST_F(FaultTrees, EdgeRulesAcceptOrRefuseWithTheirTexts) {
  // Texts that several rows share. They are compared exactly, so the blank some of them begin with
  // and their spelling are part of what is expected.
  const char* const l_pchCombined = "can not be combined with another event";
  const char* const l_pchExit = "There is only one exit edge!";
  const char* const l_pchIn = " There is only one incoming edge!";
  const char* const l_pchTop = "Top Event has only one incoming edge";
  const char* const l_pchBasicOnly = " Basic Events have only exit edges";
  const char* const l_pchUndevOnly = " Undeveloped Events have only exit edges";
  const char* const l_pchCond = " COND-Gates can be combined with only one event or gate.";
  const char* const l_pchVote = " M-OF-N-Gates can have at most n incoming edges! Check the value of N.";
  // The four flags in a row are, in order, selected, logical, self and accepted. Take "second exit
  // of a basic event": A is a Basic Event, B an AND, C an OR, and "AC" already runs from the event
  // to the OR. Asking for A to B is refused with the exit text. The two rows after it change one
  // flag each, logical and then selected, and both are accepted.
  const std::vector<RuleCase> l_vCases = {
      {"basic to and", false, "Basic Event", "AND", "", {}, false, false, false, true, ""},
      {"and to top", false, "AND", "Top Event", "", {}, false, false, false, true, ""},
      {"and to and", false, "AND", "AND", "", {}, false, false, false, true, ""},
      {"basic to top", false, "Basic Event", "Top Event", "", {}, false, false, false, false,
       "Basic Event can not be combined with another event"},
      {"intermediate to basic", false, "Intermediate Event", "Basic Event", "", {}, false, false,
       false, false, "Intermediate Event can not be combined with another event"},
      {"gate to basic", false, "OR", "Basic Event", "", {}, false, false, false, false, l_pchBasicOnly},
      {"basic to basic", false, "Basic Event", "Basic Event", "", {}, false, false, false, false,
       l_pchCombined},
      {"intermediate to intermediate", false, "Intermediate Event", "Intermediate Event", "", {},
       false, false, false, false, l_pchCombined},
      {"second exit of a basic event", false, "Basic Event", "AND", "OR", {"AC"}, false, false,
       false, false, l_pchExit},
      {"second exit of a logical basic event", false, "Basic Event", "AND", "OR", {"AC"}, false,
       true, false, true, ""},
      {"second exit while a shape is selected", false, "Basic Event", "AND", "OR", {"AC"}, true,
       false, false, true, ""},
      {"second input of an intermediate event", false, "AND", "Intermediate Event", "OR", {"CB"},
       false, false, false, false, l_pchIn},
      {"second input while a shape is selected", false, "AND", "Intermediate Event", "OR", {"CB"},
       true, false, false, true, ""},
      {"top event to a gate while a shape is selected", false, "Top Event", "AND", "", {}, true,
       false, false, false, l_pchTop},
      {"top event to an intermediate event", false, "Top Event", "Intermediate Event", "", {},
       false, false, false, true, ""},
      {"top event to an intermediate event, selected", false, "Top Event", "Intermediate Event",
       "", {}, true, false, false, false, l_pchTop},
      {"second exit of a negation", false, "NEG", "OR", "AND", {"AC"}, true, false, false, false,
       l_pchExit},
      {"back into the event that feeds the gate", false, "AND", "Intermediate Event", "", {"BA"},
       true, false, false, false, " There is already an egde between Gate/Event!"},
      {"two coarse events", false, "Coarse Event", "Coarse Event", "", {}, false, false, false,
       false, ""},
      {"coarse to intermediate", false, "Coarse Event", "Intermediate Event", "", {}, false,
       false, false, false, l_pchCombined},
      {"coarse to basic", false, "Coarse Event", "Basic Event", "", {}, false, false, false, false,
       l_pchCombined},
      {"basic to coarse", false, "Basic Event", "Coarse Event", "", {}, false, false, false, false,
       l_pchCombined},
      {"coarse to and", false, "Coarse Event", "AND", "", {}, false, false, false, true, ""},
      {"a gate to itself", false, "OR", "OR", "", {}, false, false, true, false, ""},
      // The extended classes, after the fault-tree rules.
      {"undeveloped to undeveloped", true, "Undeveloped Event", "Undeveloped Event", "", {}, false,
       false, false, false, "Can not be combined with another event!"},
      {"undeveloped to intermediate", true, "Undeveloped Event", "Intermediate Event", "", {},
       false, false, false, false, "Undevelopment Event can not be combined with another event"},
      {"undeveloped to top", true, "Undeveloped Event", "Top Event", "", {}, false, false, false,
       false, "Undevelopment Event can not be combined with another event"},
      {"undeveloped to and", true, "Undeveloped Event", "AND", "", {}, false, false, false, true, ""},
      {"undeveloped to basic", true, "Undeveloped Event", "Basic Event", "", {}, false, false,
       false, false, l_pchBasicOnly},
      {"basic to undeveloped", true, "Basic Event", "Undeveloped Event", "", {}, false, false,
       false, false, l_pchUndevOnly},
      {"gate to undeveloped", true, "XOR", "Undeveloped Event", "", {}, false, false, false, false,
       l_pchUndevOnly},
      {"xor to xor", true, "XOR", "XOR", "", {}, false, false, false, true, ""},
      {"voting to voting", true, "M-OF-N", "M-OF-N", "", {}, false, false, false, true, ""},
      {"parameter to parameter", true, "COND-Parameter", "COND-Parameter", "", {}, false, false,
       false, true, ""},
      {"second event into a condition", true, "Basic Event", "COND", "Basic Event", {"CB"}, false,
       false, false, false, l_pchCond},
      {"a gate beside a parameter", true, "AND", "COND", "COND-Parameter", {"CB"}, false, false,
       false, true, ""},
      {"a parameter beside an event", true, "COND-Parameter", "COND", "Basic Event", {"CB"}, false,
       false, false, true, ""},
      {"gate into a parameter", true, "AND", "COND-Parameter", "", {}, false, false, false, false,
       " Parameters have only exit edges"},
      {"parameter into a gate", true, "COND-Parameter", "XOR", "", {}, false, false, false, false,
       " Parameters can only be combined with Conditions"},
      {"one more input than N, selected", true, "Basic Event", "M-OF-N", "Basic Event", {"CB"},
       true, false, false, false, l_pchVote},
      {"one more input than N, nothing selected", true, "Basic Event", "M-OF-N", "Basic Event",
       {"CB"}, false, false, false, true, ""},
      {"first input, selected", true, "Basic Event", "M-OF-N", "", {}, true, false, false, true, ""},
      // The fault-tree rules come first, and decide.
      {"extended: basic to top", true, "Basic Event", "Top Event", "", {}, false, false, false,
       false, "Basic Event can not be combined with another event"},
  };
  for (const RuleCase& l_rCase : l_vCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    // The cast gives both arms of the choice the base class pointer type.
    KR_DS_Netclass* l_pcNetclass =
        l_rCase.m_bExtended ? static_cast<KR_DS_Netclass*>(&m_cExtended) : &m_cPlain;
    KR_DS_Graph l_cGraph(l_pcNetclass);
    // The table holds narrow strings while New takes wide ones. The temporary wxString lives until
    // the whole declaration is done, so its buffer stays valid during the call.
    KR_DS_Node* l_apcNodes[3] = {New(&l_cGraph, wxString::FromUTF8(l_rCase.m_pchA).wx_str()),
                                 New(&l_cGraph, wxString::FromUTF8(l_rCase.m_pchB).wx_str()),
                                 nullptr};
    if (*l_rCase.m_pchC) l_apcNodes[2] = New(&l_cGraph, wxString::FromUTF8(l_rCase.m_pchC).wx_str());
    ASSERT_TRUE(l_apcNodes[0] && l_apcNodes[1]);
    KR_DS_Edgeclass* l_pcClass = l_cGraph.GetEdgeclass(wxT("Edge"));
    for (const char* l_pchEdge : l_rCase.m_vExisting) {
      // The letter's distance from 'A' is the index: "CB" gives 2 and 1, an edge from the third
      // node to the second.
      KR_DS_Node* l_pcFrom = l_apcNodes[l_pchEdge[0] - 'A'];
      KR_DS_Node* l_pcTo = l_apcNodes[l_pchEdge[1] - 'A'];
      // The standing edges are really made, between the first drawings of their nodes. The edge
      // under test is never created: the rule is only asked about it.
      ASSERT_NE(nullptr, l_pcClass->NewElement(1, l_pcFrom->GetGraphics()->front(),
                                               l_pcTo->GetGraphics()->front()));
    }
    // Set after the standing edges are in place, so the flag bears on the request below and not on
    // how they were made.
    if (l_rCase.m_bLogicalA) l_apcNodes[0]->SetLogical(true);
    // A shape can be selected only once it has a primitive to select, so the graph is put on a
    // canvas first, in the unselected cases too.
    ds_test::CanvasFixture l_cCanvas(1);
    ASSERT_TRUE(l_cGraph.ShowOnCanvas(l_cCanvas.Canvas(), true));
    // It is B's shape that gets selected, the target of the edge asked for.
    if (l_rCase.m_bSelected) l_apcNodes[1]->GetGraphics()->front()->GetPrimitive()->Select(true);
    // Drops whatever was shown while the net was built, so that the dialogs counted below come
    // from the request alone.
    korvel_test::TakeShownDialogs();
    // For a self edge A stands at both ends, and the B that was created takes no part in the
    // request.
    EXPECT_EQ(l_rCase.m_bAccepted,
              l_pcNetclass->EdgeRequirement(l_pcClass, l_apcNodes[0],
                                            l_rCase.m_bSelf ? l_apcNodes[0] : l_apcNodes[1]));
    const auto l_vShown = korvel_test::TakeShownDialogs();
    if (*l_rCase.m_pchMessage) {
      ASSERT_EQ(1u, l_vShown.size());
      EXPECT_EQ("Error", l_vShown[0].title);
      EXPECT_EQ(l_rCase.m_pchMessage, l_vShown[0].message);
    } else {
      // The message after the stream operator is evaluated only when the check fails, that is when
      // the list is not empty, so front() has an element to return.
      EXPECT_TRUE(l_vShown.empty()) << l_vShown.front().message;
    }
  }
}

// An accepted edge marks a negation gate at its source with 257 and at its target with 1.
TEST_F(FaultTrees, NegationGatesAreMarkedAsTheyAreJoined) {
  KR_DS_Graph l_cGraph(&m_cPlain);
  KR_DS_Node* l_pcBasic = New(&l_cGraph, wxT("Basic Event"));
  KR_DS_Node* l_pcNeg = New(&l_cGraph, wxT("NEG"));
  KR_DS_Node* l_pcOr = New(&l_cGraph, wxT("OR"));
  KR_DS_Edgeclass* l_pcClass = l_cGraph.GetEdgeclass(wxT("Edge"));
  KR_Graphic* l_pcGate = l_pcNeg->GetGraphics()->front();
  // Starts from a known state, so that the 1 found below can only come from the accepted edge.
  l_pcGate->SetGraphicState(0);
  // Asking the rule is more than a query: an accepted answer changes the gate's graphic state even
  // though no edge is made here.
  ASSERT_TRUE(m_cPlain.EdgeRequirement(l_pcClass, l_pcBasic, l_pcNeg));
  EXPECT_EQ(1u, l_pcGate->GetGraphicState());
  ASSERT_TRUE(m_cPlain.EdgeRequirement(l_pcClass, l_pcNeg, l_pcOr));
  // The gate still carries the 1 from the step before; 257 is 256 + 1.
  EXPECT_EQ(257u, l_pcGate->GetGraphicState());
  // A refused edge marks nothing.
  l_pcGate->SetGraphicState(0);
  // A basic event takes no incoming edge, so this request is turned down.
  EXPECT_FALSE(m_cPlain.EdgeRequirement(l_pcClass, l_pcNeg, l_pcBasic));
  EXPECT_EQ(0u, l_pcGate->GetGraphicState());
  // The refusal's message is of no interest here, but it has to be taken or TearDown would fail
  // the test.
  korvel_test::TakeShownDialogs();
}

// A voting gate's numbers: 0 and M above N are refused with a warning each, words silently;
// equal numbers pass, and a file's numbers are stored as they stand.
TEST_F(FaultTrees, VotingNumbersKeepMAtMostN) {
  KR_DS_Graph l_cGraph(&m_cExtended);
  KR_DS_Node* l_pcVote = New(&l_cGraph, wxT("M-OF-N"));
  KR_DS_Attribute* l_pcN = l_pcVote->GetAttribute(wxT("N"));
  KR_DS_Attribute* l_pcM = l_pcVote->GetAttribute(wxT("M"));
  // The steps run in order on one gate, and each starts from the numbers the step before left. N
  // becomes 2, so M := 3 is refused and M := 2 passes; after that N := 1 is refused, because M is
  // 2. Moving a row changes what the later ones should give.
  struct Case {
    KR_DS_Attribute* m_pcAttr;
    const char* m_pchValue;
    bool m_bAccepted;
    // Empty means no dialog. That holds for accepted values and also for "two", which is refused
    // without a word.
    const char* m_pchWarning;
    // Both numbers are given as they should stand after the step, so a refused value must leave
    // the two of them untouched.
    const char* m_pchN;
    const char* m_pchM;
  } const l_aCases[] = {
      {l_pcN, "0", false, " '0' make no sense ! ", "1", "1"},
      {l_pcM, "0", false, " '0' make no sense ! ", "1", "1"},
      {l_pcN, "two", false, "", "1", "1"},
      {l_pcN, "2", true, "", "2", "1"},
      {l_pcM, "3", false, "false value: M < = N ! ", "2", "1"},
      {l_pcM, "2", true, "", "2", "2"},
      {l_pcN, "1", false, "false value: M < = N ! ", "2", "2"},
      {l_pcN, "5", true, "", "5", "2"},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(Str(l_rCase.m_pcAttr->GetName()) + " := " + l_rCase.m_pchValue);
    // The second argument asks for the check that a user's entry gets; the calls after the loop
    // pass false, as reading a file does.
    EXPECT_EQ(l_rCase.m_bAccepted,
              l_rCase.m_pcAttr->SetValueString(wxString::FromUTF8(l_rCase.m_pchValue), true));
    const auto l_vShown = korvel_test::TakeShownDialogs();
    if (*l_rCase.m_pchWarning) {
      ASSERT_EQ(1u, l_vShown.size());
      EXPECT_EQ("Warning", l_vShown[0].title);
      EXPECT_EQ(l_rCase.m_pchWarning, l_vShown[0].message);
    } else {
      EXPECT_TRUE(l_vShown.empty());
    }
    EXPECT_EQ(l_rCase.m_pchN, Str(l_pcN->GetValueString()));
    EXPECT_EQ(l_rCase.m_pchM, Str(l_pcM->GetValueString()));
  }
  // Read from a file: no check, no warning.
  EXPECT_TRUE(l_pcM->SetValueString(wxT("9"), false));
  // N is still 5 here, so the same 9 would be refused on the checked path.
  EXPECT_EQ("9", Str(l_pcM->GetValueString()));
  // Text that is not a number is refused on this path as well.
  EXPECT_FALSE(l_pcM->SetValueString(wxT("nine"), false));
}

// Identifiers start at 1, and a new leaf never takes a number that another basic or undeveloped
// event carries, whatever numbers were read before it; other nodes never repeat one of their
// own class.
TEST_F(FaultTrees, NewIdentifiersAvoidTakenOnes) {
  // The sets cover an empty net, an unbroken run, numbers with gaps, runs apart from each other,
  // and a 0, which is below the first number a new leaf may get.
  const std::vector<std::vector<int>> l_vTaken = {
      {}, {1}, {1, 2, 3}, {7, 15}, {2, 3, 8, 9, 10}, {1, 16}, {0, 5}};
  for (const std::vector<int>& l_rTaken : l_vTaken) {
    // Prints -1 for the empty set, which has no first element to read.
    SCOPED_TRACE(testing::Message() << l_rTaken.size() << " taken, first "
                                    << (l_rTaken.empty() ? -1 : l_rTaken.front()));
    KR_DS_Graph l_cGraph(&m_cExtended);
    std::set<wxString> l_sIds;
    // Alternates the two kinds, so {1, 2, 3} gives a basic event 1, an undeveloped event 2 and a
    // basic event 3. A new leaf of either kind then has to avoid all three.
    bool l_bUndeveloped = false;
    for (int l_nId : l_rTaken) {
      // Leaves of both kinds, numbered as a file numbers them.
      KR_DS_Node* l_pcLeaf =
          New(&l_cGraph, l_bUndeveloped ? wxT("Undeveloped Event") : wxT("Basic Event"));
      l_bUndeveloped = !l_bUndeveloped;
      ASSERT_TRUE(l_pcLeaf->GetAttribute(wxT("ID"))->SetValueString(wxString::Format("%d", l_nId),
                                                                     false));
      // The number is read back as text, so the set holds the same form that the new identifiers
      // are compared in. A 0 is left out, as new numbers start at 1.
      if (l_nId > 0) l_sIds.insert(Value(l_pcLeaf, wxT("ID")));
    }
    // Four new leaves of alternating kind, enough for a counter to run into the taken numbers:
    // with {1, 2, 3} the values 1 to 3 are all occupied.
    for (int l_n = 0; l_n < 4; ++l_n) {
      KR_DS_Node* l_pcLeaf =
          New(&l_cGraph, l_n % 2 ? wxT("Undeveloped Event") : wxT("Basic Event"));
      const wxString l_sId = Value(l_pcLeaf, wxT("ID"));
      long l_nId = 0;
      ASSERT_TRUE(l_sId.ToLong(&l_nId));
      EXPECT_GE(l_nId, 1);
      EXPECT_EQ(0u, l_sIds.count(l_sId)) << Str(l_sId);
      // Each new number counts as taken from here on, so the new leaves must differ from one
      // another too.
      l_sIds.insert(l_sId);
    }
  }
  KR_DS_Graph l_cGraph(&m_cPlain);
  KR_DS_Node* l_pcTop = New(&l_cGraph, wxT("Top Event"));
  EXPECT_EQ("1", Str(Value(l_pcTop, wxT("ID"))));
  KR_DS_Node* l_pcFirst = New(&l_cGraph, wxT("AND"));
  ASSERT_TRUE(l_pcFirst);
  KR_DS_Node* l_pcGate = New(&l_cGraph, wxT("Intermediate Event"));
  // Overwrites the number the event was given, in the way a file does.
  ASSERT_TRUE(l_pcGate->GetAttribute(wxT("ID"))->SetValueString(wxT("2"), false));
  KR_DS_Node* l_pcSecond = New(&l_cGraph, wxT("Intermediate Event"));
  // The 2 came from outside the normal numbering, and the next event of the class still passes
  // over it.
  EXPECT_EQ("3", Str(Value(l_pcSecond, wxT("ID"))));
}

// Squeezing the net's numbers leaves fault-tree identifiers as they are: a logical event and
// the numbers the analyses know stay; a new event still takes a free number afterwards.
TEST_F(FaultTrees, SqueezingNumbersLeavesIdentifiersAlone) {
  KR_DS_Graph l_cGraph(&m_cPlain);
  std::vector<KR_DS_Node*> l_vLeaves;
  for (const wxChar* l_pchId : {wxT("1"), wxT("2")}) {
    l_vLeaves.push_back(New(&l_cGraph, wxT("Basic Event")));
    // Fixed numbers, stored unchecked, so that the test knows what has to survive the squeeze.
    ASSERT_TRUE(l_vLeaves.back()->GetAttribute(wxT("ID"))->SetValueString(l_pchId, false));
  }
  KR_DS_Node* l_pcTop = New(&l_cGraph, wxT("Top Event"));
  // Remembered as text before the squeeze, since the test itself does not set this number.
  const wxString l_sTop = Value(l_pcTop, wxT("ID"));
  l_cGraph.SqueezeIdAttributes();
  EXPECT_EQ("1", Str(Value(l_vLeaves[0], wxT("ID"))));
  EXPECT_EQ("2", Str(Value(l_vLeaves[1], wxT("ID"))));
  EXPECT_EQ(Str(l_sTop), Str(Value(l_pcTop, wxT("ID"))));
  // The counters start again below the numbers in use.
  for (int l_n = 0; l_n < 2; ++l_n) {
    // Which number a new event gets is left open; it only has to differ from the two in use.
    const std::string l_sNew = Str(Value(New(&l_cGraph, wxT("Basic Event")), wxT("ID")));
    EXPECT_TRUE(l_sNew != "1" && l_sNew != "2") << l_sNew;
  }
}

namespace {

// Two nets of basic events, each with a "pump" and a "valve".
struct TwoNets {
  // Both graphs share one net class and hold the same two names. A search that went beyond its own
  // graph would therefore find a namesake at once, while inside one graph the names are distinct.
  explicit TwoNets(KR_DS_Netclass* p_pcNetclass) : m_cOwn(p_pcNetclass), m_cOther(p_pcNetclass) {
    for (KR_DS_Graph* l_pcGraph : {&m_cOwn, &m_cOther})
      for (const wxChar* l_pchName : {wxT("pump"), wxT("valve")}) {
        KR_DS_Node* l_pcNode = l_pcGraph->GetNodeclass(wxT("Basic Event"))->NewElement(1);
        l_pcNode->GetAttribute(wxT("Name"))->SetValueString(l_pchName, true);
        l_pcNode->GetAttribute(wxT("ID"))->GetValueString();
      }
  }
  // Counts along the class's element list: 0 is the "pump" and 1 the "valve", in order of
  // creation. The index is not checked, and it must be below the present length, which shrinks
  // when two events are joined.
  KR_DS_Node* Node(KR_DS_Graph* p_pcGraph, size_t p_nIndex) {
    return *std::next(p_pcGraph->GetNodeclass(wxT("Basic Event"))->GetElements()->begin(), p_nIndex);
  }
  KR_DS_Graph m_cOwn, m_cOther;
};

}  // namespace

// Naming an event after another asks once; Yes makes the two one logical event drawn in both
// places, with the renamed event's number (a group's number when the namesake was one already),
// No keeps the old name. Only the owner's own net is searched.
TEST_F(FaultTrees, NamesakesJoinWhenTheUserSaysSo) {
  TwoNets l_cNets(&m_cPlain);
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty()) << "distinct names ask nothing";
  KR_DS_Nodeclass* l_pcClass = l_cNets.m_cOwn.GetNodeclass(wxT("Basic Event"));
  // Both pointers are fetched while the list still has two entries. Once the events are joined the
  // pump is no longer in its class, so its pointer is not used again.
  KR_DS_Node* l_pcPump = l_cNets.Node(&l_cNets.m_cOwn, 0);
  KR_DS_Node* l_pcValve = l_cNets.Node(&l_cNets.m_cOwn, 1);
  const wxString l_sPumpId = Value(l_pcPump, wxT("ID"));
  const wxString l_sValveId = Value(l_pcValve, wxT("ID"));
  // With equal numbers the later check on whose number survives would prove nothing.
  ASSERT_NE(l_sPumpId, l_sValveId);

  // The answer has to be queued before the call that raises the question, because the dialog is
  // answered while SetValueString is still running.
  korvel_test::PushDialogAnswer(wxID_NO);
  EXPECT_FALSE(l_pcValve->GetAttribute(wxT("Name"))->SetValueString(wxT("pump"), true));
  auto l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(1u, l_vShown.size());
  EXPECT_EQ("Notification", l_vShown[0].title);
  EXPECT_EQ("There is an other Basic Event with the same name. Are you sure that the Basic Event "
            "get the same node?",
            l_vShown[0].message);
  EXPECT_EQ("valve", Str(Value(l_pcValve, wxT("Name"))));
  EXPECT_FALSE(l_pcValve->GetLogical());
  // After a No both events are still there, each on its own.
  EXPECT_EQ(2u, l_pcClass->GetElements()->size());

  korvel_test::PushDialogAnswer(wxID_YES);
  EXPECT_TRUE(l_pcValve->GetAttribute(wxT("Name"))->SetValueString(wxT("pump"), true));
  EXPECT_EQ(1u, korvel_test::TakeShownDialogs().size());
  ASSERT_EQ(1u, l_pcClass->GetElements()->size());
  // The renamed event is the one that stays; the pump's drawing moves over to it, which makes two
  // graphics on one node.
  ASSERT_EQ(l_pcValve, l_pcClass->GetElements()->front());
  EXPECT_EQ(2u, l_pcValve->GetGraphics()->size());
  EXPECT_EQ("pump", Str(Value(l_pcValve, wxT("Name"))));
  EXPECT_TRUE(l_pcValve->GetLogical());
  // The attribute "Logic" has to agree with the node's own flag.
  EXPECT_EQ("1", Str(Value(l_pcValve, wxT("Logic"))));
  EXPECT_EQ(Str(l_sValveId), Str(Value(l_pcValve, wxT("ID"))));
  // The other net's namesakes are untouched.
  for (size_t l_n : {0u, 1u}) {
    KR_DS_Node* l_pcOther = l_cNets.Node(&l_cNets.m_cOther, l_n);
    EXPECT_FALSE(l_pcOther->GetLogical());
    EXPECT_EQ("0", Str(Value(l_pcOther, wxT("Logic"))));
  }
  EXPECT_EQ(2u, l_cNets.m_cOther.GetNodeclass(wxT("Basic Event"))->GetElements()->size());
  // A third namesake joins the group and takes its number; renaming to the present name or to
  // nothing asks nothing, and the placeholder keeps the name.
  KR_DS_Node* l_pcThird = New(&l_cNets.m_cOwn, wxT("Basic Event"));
  // The third event starts with a number of its own, so the equality below shows that it changed.
  ASSERT_NE(Str(l_sValveId), Str(Value(l_pcThird, wxT("ID"))));
  korvel_test::PushDialogAnswer(wxID_YES);
  EXPECT_TRUE(l_pcThird->GetAttribute(wxT("Name"))->SetValueString(wxT("pump"), true));
  EXPECT_EQ(1u, korvel_test::TakeShownDialogs().size());
  ASSERT_EQ(1u, l_pcClass->GetElements()->size());
  // The two drawings of the group and its own.
  EXPECT_EQ(3u, l_pcThird->GetGraphics()->size());
  // Here the renamed event gives up its number, unlike in the first join, because its namesake was
  // a logical event already.
  EXPECT_EQ(Str(l_sValveId), Str(Value(l_pcThird, wxT("ID"))));
  EXPECT_TRUE(l_pcThird->GetAttribute(wxT("Name"))->SetValueString(wxT("pump"), true));
  EXPECT_TRUE(l_pcThird->GetAttribute(wxT("Name"))->SetValueString(wxT("<*>"), true));
  EXPECT_EQ("pump", Str(Value(l_pcThird, wxT("Name"))));
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
}

namespace {

// Each node of the class once per graphic, as the texts of its logical flag and attributes.
std::multiset<std::string> Drawings(KR_DS_Nodeclass* p_pcClass) {
  // A multiset keeps equal texts: an event with two drawings gives the same text twice, and a file
  // that read it back as a single drawing would be noticed. The order of nodes in the class does
  // not matter, but the order of attributes within a node does, as they are strung together as
  // they come.
  std::multiset<std::string> l_sOut;
  for (KR_DS_Node* l_pcNode : *p_pcClass->GetElements()) {
    std::string l_sNode = l_pcNode->GetLogical() ? "logical" : "single";
    for (KR_DS_Attribute* l_pcAttr : *l_pcNode->GetAttributes())
      l_sNode += " " + Str(l_pcAttr->GetName() + wxT("=") + l_pcAttr->GetValueString());
    for (size_t l_n = 0; l_n < l_pcNode->GetGraphics()->size(); ++l_n) l_sOut.insert(l_sNode);
  }
  return l_sOut;
}

}  // namespace

// A net of each class written to its native file and read back: classes, attribute values,
// identifiers and logical groups alike, and no question asked while reading.
TEST_F(FaultTrees, NetsReadBackFromTheirFilesUnchanged) {
  // One directory serves both classes; the files differ by extension, tree.krft and tree.kreft.
  korvel_test::TempDir l_cDir;
  for (KR_DS_Netclass* l_pcNetclass : {static_cast<KR_DS_Netclass*>(&m_cPlain),
                                       static_cast<KR_DS_Netclass*>(&m_cExtended)}) {
    SCOPED_TRACE(Str(l_pcNetclass->GetName()));
    KR_DS_Graph l_cGraph(l_pcNetclass);
    KR_DS_Node* l_pcTop = New(&l_cGraph, wxT("Top Event"));
    KR_DS_Node* l_pcOr = New(&l_cGraph, wxT("OR"));
    KR_DS_Node* l_pcAnd = New(&l_cGraph, wxT("AND"));
    std::vector<KR_DS_Node*> l_vLeaves;
    for (const wxChar* l_pchName : {wxT("pump"), wxT("valve"), wxT("power")}) {
      l_vLeaves.push_back(New(&l_cGraph, wxT("Basic Event")));
      // The three names differ, so setting them raises no question.
      ASSERT_TRUE(l_vLeaves.back()->GetAttribute(wxT("Name"))->SetValueString(l_pchName, true));
    }
    ASSERT_TRUE(l_vLeaves[0]->GetAttribute(wxT("Failure Rate"))->SetValueString(wxT("0.25"), true));
    ASSERT_TRUE(l_vLeaves[2]->GetAttribute(wxT("Failure-Status"))->SetValueString(wxT("1"), true));
    // Left unnamed for now: it gets its edge as an event of its own and is made a namesake
    // afterwards.
    KR_DS_Node* l_pcCopy = New(&l_cGraph, wxT("Basic Event"));
    KR_DS_Edgeclass* l_pcEdges = l_cGraph.GetEdgeclass(wxT("Edge"));
    // An ASSERT inside the lambda leaves only the lambda, so a failed edge is reported while the
    // test runs on. The edge joins the first drawing of each node.
    auto Join = [&](KR_DS_Node* p_pcFrom, KR_DS_Node* p_pcTo) {
      ASSERT_NE(nullptr, l_pcEdges->NewElement(1, p_pcFrom->GetGraphics()->front(),
                                               p_pcTo->GetGraphics()->front()));
    };
    // Edges run from the lower node to the upper one. The OR feeds the top event, the AND and
    // "power" feed the OR, and "pump", "valve" and the copy feed the AND.
    Join(l_pcOr, l_pcTop);
    Join(l_pcAnd, l_pcOr);
    Join(l_vLeaves[0], l_pcAnd);
    Join(l_vLeaves[1], l_pcAnd);
    Join(l_vLeaves[2], l_pcOr);
    // Done before the renaming, while the copy has a single drawing and front() can mean no other.
    Join(l_pcCopy, l_pcAnd);
    // "power" feeds both gates: named so, the second event becomes a drawing of the first.
    korvel_test::PushDialogAnswer(wxID_YES);
    ASSERT_TRUE(l_pcCopy->GetAttribute(wxT("Name"))->SetValueString(wxT("power"), true));
    ASSERT_EQ(1u, korvel_test::TakeShownDialogs().size());
    // The copy now stands for both drawings, one under each gate, so the file has to carry a
    // logical event as well as single ones.
    ASSERT_EQ(2u, l_pcCopy->GetGraphics()->size());
    if (l_pcNetclass == &m_cExtended) {
      KR_DS_Node* l_pcVote = New(&l_cGraph, wxT("M-OF-N"));
      // N must be raised before M: with N still at 1, setting M to 2 would be refused.
      ASSERT_TRUE(l_pcVote->GetAttribute(wxT("N"))->SetValueString(wxT("3"), true));
      ASSERT_TRUE(l_pcVote->GetAttribute(wxT("M"))->SetValueString(wxT("2"), true));
      KR_DS_Node* l_pcCond = New(&l_cGraph, wxT("COND"));
      KR_DS_Node* l_pcParameter = New(&l_cGraph, wxT("COND-Parameter"));
      KR_DS_Node* l_pcUndeveloped = New(&l_cGraph, wxT("Undeveloped Event"));
      ASSERT_TRUE(l_pcUndeveloped->GetAttribute(wxT("Name"))->SetValueString(wxT("grid"), true));
      // Hangs a second branch under the OR: the voting gate is fed by the condition, which takes
      // one parameter and one event.
      Join(l_pcVote, l_pcOr);
      Join(l_pcCond, l_pcVote);
      Join(l_pcParameter, l_pcCond);
      Join(l_pcUndeveloped, l_pcCond);
    }
    // Counted after the events were joined and the last edge was made, so it is the number the
    // file has to give back.
    const size_t l_nEdges = l_pcEdges->GetElements()->size();
    const std::string l_sText = WriteText(&l_cGraph);
    const std::string l_sPath = l_cDir.file("tree." + Str(l_pcNetclass->GetExtension()));
    korvel_test::WriteFile(l_sPath, l_sText);

    KR_DS_Graph l_cRead(l_pcNetclass);
    KR_XmlReader l_cReader;
    // The net is read into an empty graph of the same net class, so what it holds afterwards comes
    // from the file.
    ASSERT_TRUE(l_cReader.Read(&l_cRead, wxString::FromUTF8(l_sPath))) << l_cReader.GetLastError();
    // The two drawings of "power" share a name, yet reading must join them without asking. A
    // question here would stop a load to wait for the user.
    EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
    // Each event counts once per drawing, with all its values, its identifier and its logical
    // flag.
    for (KR_DS_Nodeclass* l_pcClass : *l_cGraph.GetNodeclasses()) {
      SCOPED_TRACE(Str(l_pcClass->GetName()));
      KR_DS_Nodeclass* l_pcReadClass = l_cRead.GetNodeclass(l_pcClass->GetName());
      // Asserted because Drawings uses the class pointer without a check.
      ASSERT_NE(nullptr, l_pcReadClass);
      EXPECT_EQ(Drawings(l_pcClass), Drawings(l_pcReadClass));
    }
    // Edges are only counted here; the comparison of the whole text below covers the rest of what
    // is written about them.
    EXPECT_EQ(l_nEdges, l_cRead.GetEdgeclass(wxT("Edge"))->GetElements()->size());
    // What was read is written as it was, and read again the same.
    const std::string l_sAgain = WriteText(&l_cRead);
    // Compares the complete output, so a changed order or number format would show as well as a
    // lost value.
    EXPECT_EQ(l_sText, l_sAgain);
    // Overwrites the first file with the second output, so the third graph is read from what the
    // second one wrote.
    korvel_test::WriteFile(l_sPath, l_sAgain);
    KR_DS_Graph l_cThird(l_pcNetclass);
    ASSERT_TRUE(KR_XmlReader().Read(&l_cThird, wxString::FromUTF8(l_sPath)));
    // A further round must change nothing, which rules out values that drift a little with each
    // save and load.
    EXPECT_EQ(l_sAgain, WriteText(&l_cThird));
    EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
  }
}
