/*
 * Checks the net as a whole: nodes, edges, their classes, and the subnets that coarse nodes open.
 * Tests build a net through the fixture's helpers, change it through the graph, a class or an
 * element, and then compare element lists, edge lists and the net numbers of the graphics. An
 * element may have graphics in several nets, so its own number and those of its graphics are
 * checked separately. Deleting goes through the queue of the shared core and takes effect at the
 * sweep. Copy and paste also use the core, which holds the copied graph and the paste offset
 * between calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "DsFixtures.h"
#include "LogCapture.h"
#include "kr_ds/attributes/KR_DS_LogicAttribute.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_ds/extensions/KR_DS_Coarse.h"

using namespace ds_test;

namespace {
// Adds readers for ids, the logic attribute and the nets of an element to the common net fixture.
class Net : public NetTest {
 protected:
  // Returns the ids in list order. Reading an id can draw it from the counter, so this is not a
  // neutral look at a fresh net: an early call fixes the order in which numbers are given.
  std::vector<wxString> Ids(const wxString& p_sClass) {
    std::vector<wxString> l_vIds;
    for (KR_DS_Node* l_pcNode : *m_pcGraph->GetNodeclass(p_sClass)->GetElements())
      l_vIds.push_back(ValueOf(l_pcNode, wxT("ID")));
    return l_vIds;
  }
  KR_DS_Attribute* Logic(KR_DS_Node* p_pcNode) { return p_pcNode->GetAttribute(wxT("Logic")); }
  // The nets in which the element has graphics.
  std::set<unsigned> Nets(KR_Data* p_pcElement) {
    // Being a set, it shows where an element is drawn but not how often. Two graphics in the same
    // net count once, so tests that care check the size of the graphics list too.
    std::set<unsigned> l_sNets;
    for (KR_Graphic* l_pcGraphic : *p_pcElement->GetGraphics())
      l_sNets.insert(l_pcGraphic->GetNetnumber());
    return l_sNets;
  }
};

// The cast is unchecked and relies on the edge holding edge graphics. If the edge has none in that
// net, the null pointer passes through the cast, so test for null before using the result where
// that can happen.
KR_GR_Edge* EdgeGraphic(KR_DS_Edge* p_pcEdge, unsigned p_nNet) {
  return static_cast<KR_GR_Edge*>(p_pcEdge->GetGraphicInSubnet(p_nNet));
}
}  // namespace

TEST_F(Net, SmallNetIsBuiltAndRenumbered) {
  KR_DS_Node* l_pcP1 = NewPlace(wxT("P1"));
  KR_DS_Node* l_pcT1 = NewNode(wxT("Transition"), wxT("T1"));
  KR_DS_Node* l_pcP2 = NewPlace(wxT("P2"));
  KR_DS_Node* l_pcI1 = NewNode(wxT("Immediate Transition"), wxT("I1"));
  NewNode(wxT("Transition"), wxT("T2"));
  ASSERT_TRUE(l_pcP1 && l_pcT1 && l_pcP2 && l_pcI1);
  KR_DS_Edge* l_pcE1 = Connect(l_pcP1, l_pcT1);
  KR_DS_Edge* l_pcE2 = Connect(l_pcT1, l_pcP2);
  ASSERT_TRUE(l_pcE1 && l_pcE2);
  // Ids are drawn in the order they are read; the squeeze renumbers in list order.
  ValueOf(l_pcI1, wxT("ID"));
  ValueOf(l_pcP2, wxT("ID"));
  m_pcGraph->SqueezeIdAttributes();
  EXPECT_EQ(Ids(wxT("Place")), (std::vector<wxString>{wxT("0"), wxT("1")}));
  EXPECT_EQ(Ids(wxT("Transition")), (std::vector<wxString>{wxT("0"), wxT("1")}));
  // The immediate transitions share the transitions' counter and continue it.
  EXPECT_EQ(Ids(wxT("Immediate Transition")), (std::vector<wxString>{wxT("2")}));
  // The call hands out the next number and moves the counter on. With ids 0 and 1 in use after the
  // squeeze, the next one is 2.
  EXPECT_EQ(m_pcGraph->GetNodeclass(wxT("Place"))->GetNewIdCount(), 2);

  // A node's source edges are those that start at it, and its target edges are those that end at
  // it. T1 therefore has one of each: E1 arrives and E2 leaves.
  EXPECT_EQ(*l_pcP1->GetSourceEdges(), KR_EdgeList{l_pcE1});
  EXPECT_EQ(*l_pcT1->GetTargetEdges(), KR_EdgeList{l_pcE1});
  EXPECT_EQ(*l_pcT1->GetSourceEdges(), KR_EdgeList{l_pcE2});
  EXPECT_TRUE(l_pcP1->IsSourceOf(l_pcT1));
  EXPECT_TRUE(l_pcP2->IsTargetOf(l_pcT1));
  EXPECT_FALSE(l_pcP2->IsSourceOf(l_pcT1));
  KR_GR_Edge* l_pcLine = EdgeGraphic(l_pcE1, 1);
  EXPECT_EQ(l_pcLine->GetSource(), l_pcP1->GetGraphics()->front());
  EXPECT_EQ(l_pcLine->GetTarget(), l_pcT1->GetGraphics()->front());
  // The line is also attached to the node's shape, separately from the edge list of the node.
  EXPECT_EQ(l_pcP1->GetGraphics()->front()->GetPrimitive()->GetLines().GetCount(), 1u);

  // Remove takes the edge out of its class and off both ends but does not free it, so the test
  // deletes it afterwards.
  EXPECT_TRUE(l_pcE1->Remove());
  EXPECT_TRUE(l_pcP1->GetSourceEdges()->empty());
  EXPECT_TRUE(l_pcT1->GetTargetEdges()->empty());
  EXPECT_EQ(Count(wxT("Edge")), 1u);
  delete l_pcE1;
}

// An edge is listed once at each end however often it is attached there, also when it still
// names the end while not listed there (as an edge kept for undo does); a second edge is listed
// after the first.
TEST_F(Net, AnEdgeIsListedOnceAtEachEnd) {
  KR_DS_Node* l_pcP = NewPlace(wxT("P"));
  KR_DS_Node* l_pcT = NewNode(wxT("Transition"), wxT("T"));
  ASSERT_TRUE(l_pcP && l_pcT);
  KR_DS_Edge* l_pcE1 = Connect(l_pcP, l_pcT);
  KR_DS_Edge* l_pcE2 = Connect(l_pcP, l_pcT);
  ASSERT_TRUE(l_pcE1 && l_pcE2);
  // Setting the same two ends again returns the edge itself and adds no second entry at either
  // end.
  EXPECT_EQ(l_pcE1->SetNodes(l_pcP, l_pcT), l_pcE1);
  EXPECT_EQ(*l_pcP->GetSourceEdges(), (KR_EdgeList{l_pcE1, l_pcE2}));
  EXPECT_EQ(*l_pcT->GetTargetEdges(), (KR_EdgeList{l_pcE1, l_pcE2}));
  // The entry is taken out behind the edge's back, so the edge still names P as its source while P
  // no longer lists it. Adding it must look at the list and not at the edge's own pointer.
  l_pcP->GetSourceEdges()->remove(l_pcE1);
  ASSERT_EQ(l_pcE1->GetSource(), l_pcP);
  l_pcP->AddSourceEdge(l_pcE1);
  l_pcP->AddSourceEdge(l_pcE1);
  // E1 was appended once by the two calls, and now stands behind E2 because it had lost its old
  // place.
  EXPECT_EQ(*l_pcP->GetSourceEdges(), (KR_EdgeList{l_pcE2, l_pcE1}));
}

TEST_F(Net, RefusedNewElementLeavesNothingBehind) {
  KR_DS_Nodeclass* l_pcPlace = m_pcGraph->GetNodeclass(wxT("Place"));
  // The fixture starts without places, so a refused node must leave the list at size 0.
  size_t l_nShapesBefore = 0;
  EXPECT_EQ(NewPlace(wxT("nope")), nullptr);
  EXPECT_EQ(m_pcNetclass->m_nRefusedNodes, 1);
  EXPECT_EQ(l_pcPlace->GetElements()->size(), l_nShapesBefore);
  // A template's values are cloned instead of the prototype's.
  KR_DS_Node* l_pcTemplate = NewPlace(wxT("tmpl"));
  // The second argument is the template. The copy gets the name \"tmpl\" from it and is listed as
  // a second, separate place.
  KR_DS_Node* l_pcCopy = l_pcPlace->NewElement(1, l_pcTemplate);
  ASSERT_NE(l_pcCopy, nullptr);
  EXPECT_EQ(ValueOf(l_pcCopy, wxT("Name")), wxT("tmpl"));
  EXPECT_EQ(l_pcPlace->GetElements()->size(), 2u);
  // An unconnected edge is listed as it is.
  KR_DS_Edge* l_pcLoose = m_pcGraph->GetEdgeclass(wxT("Edge"))->NewElement(1, nullptr, nullptr);
  ASSERT_NE(l_pcLoose, nullptr);
  EXPECT_EQ(l_pcLoose->GetSource(), nullptr);
  EXPECT_EQ(Count(wxT("Edge")), 1u);
}

TEST_F(Net, ClassListsAndCounters) {
  KR_DS_Nodeclass* l_pcPlace = m_pcGraph->GetNodeclass(wxT("Place"));
  KR_DS_Nodeclass* l_pcTrans = m_pcGraph->GetNodeclass(wxT("Transition"));
  KR_DS_Node* l_pcNode = NewPlace(wxT("p"));
  korvel_test::LogCapture l_cLog;
  // Verbose logging is switched on just around this call, because the message about the duplicate
  // is what is looked for. Adding a listed element again still returns true.
  wxLog::SetVerbose(true);
  EXPECT_TRUE(l_pcPlace->AddElement(l_pcNode));
  wxLog::SetVerbose(false);
  EXPECT_TRUE(l_cLog.Contains(" was already in the list "));
  EXPECT_EQ(l_pcPlace->GetElements()->size(), 1u);
  // Moving to another class.
  EXPECT_TRUE(l_pcTrans->AddElement(l_pcNode));
  EXPECT_TRUE(l_pcPlace->GetElements()->empty());
  EXPECT_EQ(l_pcNode->GetNodeclass(), l_pcTrans);
  EXPECT_EQ(l_pcNode->GetListed(), 1);
  EXPECT_TRUE(l_pcPlace->AddElement(l_pcNode));

  // A second prototype attribute of a known name is refused.
  std::unique_ptr<KR_DS_Attribute> l_pcDup(new KR_DS_TextAttribute(wxT("Name"), wxT("x")));
  EXPECT_EQ(l_pcPlace->AddAttribute(l_pcDup.get()), nullptr);
  EXPECT_EQ(l_pcPlace->GetLastError(), wxT("Attribute Name already exists"));

  // Ids of the owning class restart at 0; the sharing class leaves the counter alone.
  KR_DS_Nodeclass* l_pcImmediate = m_pcGraph->GetNodeclass(wxT("Immediate Transition"));
  *l_pcTrans->GetIdCountPtr() = 5;
  l_pcImmediate->ResetIdCount();
  EXPECT_EQ(*l_pcTrans->GetIdCountPtr(), 5);
  l_pcTrans->ResetIdCount();
  EXPECT_EQ(*l_pcTrans->GetIdCountPtr(), 0);
  EXPECT_EQ(l_pcTrans->GetNewIdCount(), 0);
  EXPECT_EQ(l_pcImmediate->GetNewIdCount(), 1);
  KR_DS_Nodeclass l_cOwn(nullptr, wxT("x"));
  EXPECT_EQ(l_cOwn.GetNewIdCount(), -1);
  // TestIdCount lifts the counter to one above an id that is in use and never lowers it. The cases
  // build on each other: 7 gives 8, 3 leaves 8, and 8 gives 9 because the next free number itself
  // was taken.
  for (auto l_case : {std::pair<int64_t, int64_t>{7, 8}, {3, 8}, {8, 9}}) {
    l_cOwn.TestIdCount(l_case.first);
    EXPECT_EQ(*l_cOwn.GetIdCountPtr(), l_case.second);
  }
}

TEST_F(Net, GraphLookupsAndDefinitionCopy) {
  // Class names are compared with case, and an empty name finds nothing. Renaming to an empty name
  // is refused and leaves the class reachable under its old name.
  EXPECT_NE(m_pcGraph->GetNodeclass(wxT("Place")), nullptr);
  EXPECT_EQ(m_pcGraph->GetNodeclass(wxT("place")), nullptr);
  EXPECT_EQ(m_pcGraph->GetNodeclass(wxT("")), nullptr);
  EXPECT_EQ(m_pcGraph->RenameNodeclass(wxT("Place"), wxT(""), true), nullptr);
  EXPECT_NE(m_pcGraph->GetNodeclass(wxT("Place")), nullptr);
  // This rename leaves the displayed name as it was, so the class is found as Stelle by name and
  // still as Place by displayed name.
  KR_DS_Nodeclass* l_pcRenamed = m_pcGraph->RenameNodeclass(wxT("Place"), wxT("Stelle"), false);
  EXPECT_EQ(l_pcRenamed, m_pcGraph->GetNodeclass(wxT("Stelle")));
  EXPECT_NE(l_pcRenamed, nullptr);
  EXPECT_EQ(m_pcGraph->GetNodeclassByDisplayedName(wxT("Place")),
            m_pcGraph->GetNodeclass(wxT("Stelle")));
  // The old name is put back because the list of class names below expects it.
  m_pcGraph->RenameNodeclass(wxT("Stelle"), wxT("Place"), false);
  EXPECT_TRUE(m_pcGraph->HasAttributeType(KR_ATTRIBUTE_LOGIC));
  EXPECT_FALSE(m_pcGraph->HasAttributeType(KR_ATTRIBUTE_COLLIST));
  EXPECT_EQ(m_pcGraph->GetName(), wxT("Test Net"));
  EXPECT_EQ(m_pcGraph->GetDisplayName(), wxT("Graph"));

  NewPlace(wxT("p"));
  // The copy has the classes in their order but neither the place just made nor the attributes of
  // the prototypes. It shares the net class with the original instead of copying it.
  std::unique_ptr<KR_DS_Graph> l_pcClone(m_pcGraph->CloneDefinition());
  ASSERT_NE(l_pcClone, nullptr);
  EXPECT_EQ(l_pcClone->GetNetclass(), m_pcNetclass);
  std::vector<wxString> l_vNames;
  for (KR_DS_Nodeclass* l_pcClass : *l_pcClone->GetNodeclasses()) {
    l_vNames.push_back(l_pcClass->GetName());
    EXPECT_TRUE(l_pcClass->GetElements()->empty());
    EXPECT_TRUE(l_pcClass->GetPrototype()->GetAttributes()->empty());
  }
  EXPECT_EQ(l_vNames, (std::vector<wxString>{wxT("Place"), wxT("Transition"),
                                            wxT("Immediate Transition"), wxT("Coarse Place")}));
  EXPECT_NE(l_pcClone->GetEdgeclass(wxT("Edge")), nullptr);
  EXPECT_NE(l_pcClone->GetMetadataclass(wxT("Comment")), nullptr);
  // Without a net class there is nothing to build the definition from, and the result is null.
  EXPECT_EQ(KR_DS_Graph(nullptr).CloneDefinition(), nullptr);
}

// Both transitions have an edge to the same place, and SetNewSource then moves the edge of t2 over
// to t1. This leaves two parallel edges from t1. If the place is logical they become one edge with
// two graphics; otherwise both stay, with one graphic each.
TEST_F(Net, LogicalElements) {
  struct Case {
    const char* name;
    bool targetLogical;
    size_t edgesAfter;
  } l_aCases[] = {{"towards a logical place the parallel edge merges", true, 1},
                  {"towards a plain place it stays parallel", false, 2}};
  for (const Case& l_case : l_aCases) {
    SCOPED_TRACE(l_case.name);
    KR_DS_Node* l_pcT1 = NewNode(wxT("Transition"), wxT("t1"));
    KR_DS_Node* l_pcT2 = NewNode(wxT("Transition"), wxT("t2"));
    KR_DS_Node* l_pcL = NewPlace(wxT("L"));
    KR_DS_Edge* l_pcE1 = Connect(l_pcT1, l_pcL);
    KR_DS_Edge* l_pcE2 = Connect(l_pcT2, l_pcL);
    ASSERT_TRUE(l_pcE1 && l_pcE2);
    if (l_case.targetLogical) l_pcL->SetLogical(true);
    size_t l_nBefore = Count(wxT("Edge"));
    EXPECT_TRUE(l_pcT2->SetNewSource(l_pcT1));
    // The cases share one net, so edges from earlier rounds are subtracted. In the second round 3
    // edges exist before the move, one of them old: 3 - (3 - 2) gives the expected 2.
    EXPECT_EQ(Count(wxT("Edge")) - (l_nBefore - 2), l_case.edgesAfter);
    EXPECT_EQ(l_pcT1->GetSourceEdges()->size(), l_case.edgesAfter);
    EXPECT_TRUE(l_pcT2->GetSourceEdges()->empty());
    // One edge left means two graphics on it, two edges left mean one: 3 - 1 and 3 - 2.
    EXPECT_EQ(l_pcE1->GetGraphics()->size(), 3u - l_case.edgesAfter);
    EXPECT_EQ(l_pcE1->GetLogical(), l_case.targetLogical);
  }
}

TEST_F(Net, JoiningAndSplittingLogicalNodes) {
  KR_DS_Node* l_pcA1 = NewPlace(wxT("a"), 1, 10, 10);
  KR_DS_Node* l_pcA2 = NewPlace(wxT("a"), 1, 80, 10);
  KR_DS_Node* l_pcT = NewNode(wxT("Transition"), wxT("t"));
  ASSERT_NE(Connect(l_pcA2, l_pcT), nullptr);
  // Keep the graphic and not the node: l_pcA2 is gone after the join, while its graphic lives on
  // under l_pcA1.
  KR_Graphic* l_pcSecond = l_pcA2->GetGraphics()->front();
  // The first of a name only becomes logical; the second joins it and is deleted.
  EXPECT_TRUE(Logic(l_pcA1)->SetValueString(wxT("1"), true));
  EXPECT_TRUE(l_pcA1->GetLogical());
  EXPECT_EQ(Count(wxT("Place")), 2u);
  EXPECT_TRUE(Logic(l_pcA2)->SetValueString(wxT("1"), true));
  ASSERT_EQ(Count(wxT("Place")), 1u);
  EXPECT_EQ(m_pcGraph->GetNodeclass(wxT("Place"))->GetElements()->front(), l_pcA1);
  EXPECT_EQ(l_pcA1->GetGraphics()->size(), 2u);
  EXPECT_EQ(l_pcSecond->GetParent(), l_pcA1);
  EXPECT_EQ(l_pcA1->GetSourceEdges()->size(), 1u);
  // The name label of the second node came along with its graphic, so the one name attribute now
  // has two labels.
  EXPECT_EQ(l_pcA1->GetAttribute(wxT("Name"))->GetGraphics()->size(), 2u);

  // Splitting hands the graphics being edited to a new node; the remaining node stays logical.
  KR_Core::Instance()->AddDialogGraphic(l_pcSecond);
  EXPECT_TRUE(Logic(l_pcA1)->SetValueString(wxT("0"), true));
  KR_Core::Instance()->GetDialogGraphics()->clear();
  ASSERT_EQ(Count(wxT("Place")), 2u);
  KR_DS_Node* l_pcNew = m_pcGraph->GetNodeclass(wxT("Place"))->GetElements()->back();
  EXPECT_EQ(*l_pcNew->GetGraphics(), KR_GraphicList{l_pcSecond});
  EXPECT_EQ(l_pcA1->GetGraphics()->size(), 1u);
  EXPECT_EQ(Logic(l_pcA1)->GetValueString(), wxT("1"));
  EXPECT_EQ(Logic(l_pcNew)->GetValueString(), wxT("0"));
  EXPECT_FALSE(static_cast<KR_DS_LogicAttribute*>(Logic(l_pcNew))->GetSuppress());
  EXPECT_FALSE(l_pcNew->GetLogical());
  // The edge went with its graphic.
  EXPECT_EQ(l_pcNew->GetSourceEdges()->size(), 1u);
  EXPECT_TRUE(l_pcA1->GetSourceEdges()->empty());
  EXPECT_EQ(ValueOf(l_pcNew, wxT("Name")), wxT("a"));
  EXPECT_EQ(l_pcNew->GetAttribute(wxT("Name"))->GetGraphics()->size(), 1u);

  // A single normal graphic is not split off; the node only stops being logical.
  l_pcA1->SetLogical(true);
  EXPECT_EQ(l_pcA1->Split(l_pcA1->GetGraphics()->front()), l_pcA1);
  EXPECT_FALSE(l_pcA1->GetLogical());
  // An empty name matches no partner, and nothing is joined.
  EXPECT_EQ(m_pcGraph->JoinElements(l_pcA1, wxT("")), false);
}

TEST_F(Net, EdgeToACoarseNodeEndsAtANewInnerNode) {
  KR_DS_Node* l_pcP = NewPlace(wxT("P"), 1, 100, 100);
  KR_DS_Node* l_pcK = NewNode(wxT("Coarse Place"), wxT("K"), 1, 300, 200);
  // The top level is net 1, so the first coarse node opens net 2. The label used for listing joins
  // the name and this number.
  unsigned l_nSub = l_pcK->GetCoarse()->GetNetnumber();
  EXPECT_EQ(l_nSub, 2u);
  EXPECT_EQ(l_pcK->GetCoarse()->GetLabelAttributeLabel(), wxT("K (2)"));
  KR_DS_Edge* l_pcEdge = Connect(l_pcP, l_pcK);
  ASSERT_NE(l_pcEdge, nullptr);
  // The edge does not end at the coarse node itself but at a place created for it in the subnet.
  // The coarse node appears only as the end of the edge's graphic in the upper net.
  KR_Data* l_pcInner = l_pcEdge->GetTarget();
  ASSERT_NE(l_pcInner, l_pcK);
  EXPECT_EQ(l_pcInner->GetClassName(), wxT("Place"));
  EXPECT_EQ(l_pcInner->GetNetnumber(), l_nSub);
  KR_Graphic* l_pcInnerGraphic = l_pcInner->GetGraphics()->front();
  // The inner node is placed halfway between the two ends: (100 + 300) / 2 is 200 and (100 + 200)
  // / 2 is 150.
  EXPECT_DOUBLE_EQ(l_pcInnerGraphic->GetPosX(), 200);
  EXPECT_DOUBLE_EQ(l_pcInnerGraphic->GetPosY(), 150);

  // The one edge is drawn twice. In net 1 it runs from P to the coarse node; in the subnet it runs
  // from a border copy of P to the inner place. The graphic states tell the upper side from the
  // lower one.
  KR_GR_Edge* l_pcUpper = EdgeGraphic(l_pcEdge, 1);
  KR_GR_Edge* l_pcLower = EdgeGraphic(l_pcEdge, l_nSub);
  ASSERT_TRUE(l_pcUpper && l_pcLower);
  EXPECT_EQ(l_pcEdge->GetGraphics()->size(), 2u);
  EXPECT_EQ(l_pcUpper->GetGraphicState(), KR_STATE_COARSEBORDERTOP);
  EXPECT_EQ(l_pcUpper->GetSource(), GraphicIn(l_pcP, 1));
  EXPECT_EQ(l_pcUpper->GetTarget(), GraphicIn(l_pcK, 1));
  EXPECT_EQ(GraphicIn(l_pcP, 1)->GetGraphicState(), KR_STATE_COARSEBORDERTOP);
  EXPECT_EQ(GraphicIn(l_pcK, 1)->GetGraphicState(), KR_STATE_COARSENODE);
  EXPECT_EQ(l_pcLower->GetGraphicState(), KR_STATE_COARSEBORDERDOWN);
  KR_Graphic* l_pcCopy = GraphicIn(l_pcP, l_nSub);
  ASSERT_NE(l_pcCopy, nullptr);
  EXPECT_EQ(l_pcCopy->GetGraphicState(), KR_STATE_COARSEBORDERDOWN);
  EXPECT_DOUBLE_EQ(l_pcCopy->GetPosX(), 100);  // a new copy takes the upper graphic's place
  EXPECT_EQ(l_pcLower->GetSource(), l_pcCopy);
  EXPECT_EQ(l_pcLower->GetTarget(), l_pcInnerGraphic);
  // However many graphics it has, the edge is listed once at P.
  EXPECT_EQ(*l_pcP->GetSourceEdges(), KR_EdgeList{l_pcEdge});

  // A second edge to the coarse node gets an inner node of its own; the border copy is reused.
  KR_DS_Node* l_pcQ = NewPlace(wxT("Q"), 1, 100, 300);
  KR_DS_Edge* l_pcSecond = Connect(l_pcP, l_pcK);
  ASSERT_NE(l_pcSecond, nullptr);
  EXPECT_NE(l_pcSecond->GetTarget(), l_pcInner);
  EXPECT_EQ(EdgeGraphic(l_pcSecond, l_nSub)->GetSource(), l_pcCopy);
  // Two edges now lead into the subnet, yet P still has just two graphics, one in each net.
  EXPECT_EQ(Nets(l_pcP), (std::set<unsigned>{1, l_nSub}));
  EXPECT_EQ(l_pcP->GetGraphics()->size(), 2u);
  (void)l_pcQ;
  // An unnamed coarse node is listed as "Coarse".
  KR_DS_Node* l_pcUnnamed = NewNode(wxT("Coarse Place"), wxT(""));
  EXPECT_EQ(l_pcUnnamed->GetCoarse()->GetLabelAttributeLabel(),
            wxString::Format(wxT("Coarse (%u)"), l_pcUnnamed->GetCoarse()->GetNetnumber()));
}

// Each coarse node sits in the subnet of the one before: K1 in the top net, K2 inside K1, K3
// inside K2. An edge from P to K3 therefore needs a graphic on every level, four in all, ending at
// K1, K2, K3 and finally at the new inner node.
TEST_F(Net, BorderEdgeInANestedSubnetClimbsToTheTopLevel) {
  KR_DS_Node* l_pcP = NewPlace(wxT("P"), 1, 50, 50);
  KR_DS_Node* l_pcK1 = NewNode(wxT("Coarse Place"), wxT("K1"), 1, 200, 50);
  unsigned l_nNet2 = l_pcK1->GetCoarse()->GetNetnumber();
  KR_DS_Node* l_pcK2 = NewNode(wxT("Coarse Place"), wxT("K2"), l_nNet2, 200, 150);
  unsigned l_nNet3 = l_pcK2->GetCoarse()->GetNetnumber();
  KR_DS_Node* l_pcK3 = NewNode(wxT("Coarse Place"), wxT("K3"), l_nNet3, 200, 250);
  unsigned l_nNet4 = l_pcK3->GetCoarse()->GetNetnumber();
  // The order of the three connections matters. Each one leaves a border copy of P in the next
  // subnet, and the following connection starts from that copy.
  ASSERT_NE(Connect(l_pcP, l_pcK1), nullptr);
  // From P's border copy inside K1 to K2, then from its copy inside K2 to K3.
  ASSERT_NE(Connect(l_pcP, l_pcK2, l_nNet2), nullptr);
  KR_DS_Edge* l_pcDeep = Connect(l_pcP, l_pcK3, l_nNet3);
  ASSERT_NE(l_pcDeep, nullptr);
  EXPECT_EQ(Nets(l_pcDeep), (std::set<unsigned>{1, l_nNet2, l_nNet3, l_nNet4}));
  // Seen from the top, the deep edge ends at K1, the one coarse node there through which its real
  // target is reached.
  KR_GR_Edge* l_pcTop = EdgeGraphic(l_pcDeep, 1);
  EXPECT_EQ(l_pcTop->GetSource(), GraphicIn(l_pcP, 1));
  EXPECT_EQ(l_pcTop->GetTarget(), GraphicIn(l_pcK1, 1));
  EXPECT_EQ(l_pcTop->GetGraphicState(), KR_STATE_COARSEBORDERTOP);
  EXPECT_EQ(EdgeGraphic(l_pcDeep, l_nNet2)->GetTarget(), GraphicIn(l_pcK2, l_nNet2));
  EXPECT_EQ(EdgeGraphic(l_pcDeep, l_nNet4)->GetTarget(),
            l_pcDeep->GetTarget()->GetGraphics()->front());
  EXPECT_EQ(l_pcDeep->GetTarget()->GetNetnumber(), l_nNet4);
  // The hierarchy is consistent: every coarse node is reached from the top level.
  EXPECT_TRUE(m_pcGraph->ResetCoarseTree());
}

TEST_F(Net, CoarseTreeResetEndsWithAnErrorForAnOrphanSubnet) {
  KR_DS_Node* l_pcK = NewNode(wxT("Coarse Place"), wxT("K"));
  unsigned l_nSub = l_pcK->GetCoarse()->GetNetnumber();
  // An ordinary nesting first: the subnet is entered through K on the top level, so the reset
  // succeeds.
  NewNode(wxT("Coarse Place"), wxT("inside"), l_nSub);
  EXPECT_TRUE(m_pcGraph->ResetCoarseTree());
  // Two coarse nodes that sit in each other's subnets: a cycle no pass can resolve.
  KR_DS_Node* l_pcA = NewNode(wxT("Coarse Place"), wxT("A"), 50);
  KR_DS_Node* l_pcB = NewNode(wxT("Coarse Place"), wxT("B"), 51);
  // The node in net 50 opens net 51 and the node in net 51 opens net 50. Neither can be reached
  // from net 1, and a reset that simply waited for its turn would never finish. It has to stop,
  // return false and name both nets.
  l_pcA->GetCoarse()->SetNetnumber(51, 0, false);
  l_pcB->GetCoarse()->SetNetnumber(50, 0, false);
  korvel_test::LogCapture l_cLog;
  EXPECT_FALSE(m_pcGraph->ResetCoarseTree());
  EXPECT_EQ(m_pcGraph->GetLastError(),
            wxT("2 coarse node(s) lie in nets that the top-level net does not reach: 50 51"));
  EXPECT_TRUE(l_cLog.Contains("coarse node(s) lie in nets"));
}

TEST_F(Net, CoarseLinkNetNumbers) {
  KR_DS_Node* l_pcK1 = NewNode(wxT("Coarse Place"), wxT("K1"));
  KR_DS_Node* l_pcK2 = NewNode(wxT("Coarse Place"), wxT("K2"));
  // The graph's number is read before the links are asked for theirs, and both links must then
  // come out above it and differ from each other.
  unsigned l_nHighest = m_pcGraph->GetNetnumber();
  unsigned l_n1 = l_pcK1->GetCoarse()->GetNetnumber();
  unsigned l_n2 = l_pcK2->GetCoarse()->GetNetnumber();
  EXPECT_NE(l_n1, l_n2);
  EXPECT_GT(std::min(l_n1, l_n2), l_nHighest);
  KR_DS_Coarse* l_pcLink = l_pcK1->GetCoarse();
  // True does not mean that the number was taken. The old value 3 does not match, so the link
  // keeps its number, and the last error is what tells the two outcomes apart.
  EXPECT_TRUE(l_pcLink->SetNetnumber(7, 3, false));  // mismatched old: nothing changes
  EXPECT_EQ(l_pcLink->GetNetnumber(), l_n1);
  EXPECT_TRUE(l_pcLink->GetLastError().Contains(
      wxT("(p_nOldVal == 0 || p_nOldVal == m_nNetnumber) is FALSE, we return TRUE")));
  // An old value of 0 sets the number without a match. The graph follows to 9, which keeps its own
  // number from falling behind the links.
  EXPECT_TRUE(l_pcLink->SetNetnumber(9, 0, false));
  EXPECT_EQ(m_pcGraph->GetNetnumber(), 9u);
  EXPECT_TRUE(l_pcLink->Flatten(9, nullptr));
}

TEST_F(Net, IntegrityRepairsNetNumbers) {
  // This node is made directly in net 5; the check brings both the element and its graphic back to
  // the top net.
  KR_DS_Node* l_pcLost = NewPlace(wxT("lost"), 5);
  KR_DS_Node* l_pcK = NewNode(wxT("Coarse Place"), wxT("K"));
  unsigned l_nSub = l_pcK->GetCoarse()->GetNetnumber();
  KR_DS_Node* l_pcSplit = NewPlace(wxT("split"), l_nSub);
  // The graphics are moved away from the element's own net, one to net 5 and a new one to net 3.
  // The check then takes the element's number from where it is drawn, here 3.
  l_pcSplit->GetGraphics()->front()->SetNetnumber(5, 0);
  l_pcSplit->NewGraphicInSubnet(3);
  m_pcGraph->CheckIntegrity();
  EXPECT_EQ(l_pcLost->GetNetnumber(), 1u);
  EXPECT_EQ(GraphicIn(l_pcLost, 1), l_pcLost->GetGraphics()->front());
  EXPECT_EQ(l_pcSplit->GetNetnumber(), 3u);
}

TEST_F(Net, SweepRemovesElementsWhoseLastGraphicWasQueued) {
  KR_DS_Node* l_pcA = NewPlace(wxT("a"));
  KR_DS_Node* l_pcB = NewPlace(wxT("b"));
  KR_DS_Node* l_pcT = NewNode(wxT("Transition"), wxT("t"));
  ASSERT_NE(Connect(l_pcA, l_pcT), nullptr);
  // The second graphic lies in the same net, so the node can lose one and still be drawn there.
  KR_Graphic* l_pcBSecond = l_pcB->NewGraphicInSubnet(1);
  KR_Core* l_pcCore = KR_Core::Instance();
  EXPECT_TRUE(l_pcCore->AddToDeleteQueue(l_pcBSecond));
  // Queueing a graphic twice succeeds both times but enters it once; otherwise the sweep would
  // meet a graphic it had already removed.
  EXPECT_TRUE(l_pcCore->AddToDeleteQueue(l_pcBSecond));  // once only
  l_pcCore->RemoveQueuedElements(false);
  EXPECT_EQ(l_pcB->GetGraphics()->size(), 1u);  // a graphic is left: the node stays
  EXPECT_EQ(Count(wxT("Place")), 2u);

  // Deleting the place takes its edge along; the transition stays.
  EXPECT_TRUE(l_pcA->GetGraphics()->front()->AddToDeleteQueue(255));
  l_pcCore->RemoveQueuedElements(false);
  EXPECT_EQ(Count(wxT("Place")), 1u);
  EXPECT_EQ(Count(wxT("Edge")), 0u);
  EXPECT_TRUE(l_pcT->GetTargetEdges()->empty());
  // The line of the removed edge must also leave the transition's shape, or the shape would keep a
  // pointer to it.
  EXPECT_EQ(l_pcT->GetGraphics()->front()->GetPrimitive()->GetLines().GetCount(), 0u);

  // With the keep flag the graphics go and the element stays, without graphics.
  l_pcB->GetGraphics()->front()->AddToDeleteQueue(255);
  l_pcCore->RemoveQueuedElements(true);
  EXPECT_EQ(Count(wxT("Place")), 1u);
  EXPECT_TRUE(l_pcB->GetGraphics()->empty());
}

TEST_F(Net, MetadataClass) {
  KR_DS_Metadataclass* l_pcComments = m_pcGraph->GetMetadataclass(wxT("Comment"));
  for (int l_n = 0; l_n < 3; ++l_n) ASSERT_NE(l_pcComments->NewElement(1), nullptr);
  KR_DS_Metadata* l_pcFirst = l_pcComments->GetElements()->front();
  KR_DS_Metadata* l_pcLast = l_pcComments->GetElements()->back();
  // Only the first comment gets a text. Equals still holds against the last one, so the value
  // plays no part in it, while a node is not equal to metadata.
  l_pcFirst->GetAttribute(wxT("Comment"))->SetValueString(wxT("one"), false);
  EXPECT_TRUE(l_pcFirst->Equals(l_pcLast));
  EXPECT_FALSE(l_pcFirst->Equals(NewPlace(wxT("p"))));
  // Splitting never makes a second element here. A single graphic returns the element itself, and
  // a list with a node's graphic is accepted without any effect on the list of comments.
  EXPECT_EQ(l_pcFirst->Split(l_pcFirst->GetGraphics()->front()), l_pcFirst);
  KR_GraphicList l_lForeign{NewPlace(wxT("q"))->GetGraphics()->front()};
  EXPECT_TRUE(l_pcFirst->Split(&l_lForeign));
  EXPECT_EQ(l_pcComments->GetElements()->size(), 3u);
  // The elements go but the prototype stays, and new elements can still be made from it.
  EXPECT_TRUE(l_pcComments->RemoveAll());
  EXPECT_TRUE(l_pcComments->GetElements()->empty());
  ASSERT_NE(l_pcComments->GetPrototype(), nullptr);
  EXPECT_NE(l_pcComments->NewElement(1), nullptr);
  EXPECT_EQ(l_pcComments->GetElements()->size(), 1u);
}

TEST_F(Net, CloneRefusesAGraphicOfAnotherKind) {
  KR_DS_Node* l_pcNode = NewPlace(wxT("p"));
  KR_DS_Edge* l_pcEdge = Connect(l_pcNode, NewNode(wxT("Transition"), wxT("t")));
  KR_Graphic* l_pcEdgeGraphic = l_pcEdge->GetGraphics()->front();
  // A graphic of the wrong kind is lent to the list to provoke the refusal. It still belongs to
  // the edge, so it is taken out again before anything else uses or clears the node; the edge gets
  // the same treatment below.
  l_pcNode->GetGraphics()->push_back(l_pcEdgeGraphic);
  EXPECT_EQ(l_pcNode->Clone(true), nullptr);
  EXPECT_EQ(l_pcNode->GetLastError(), wxT("Wrong type for the graphic associated in KR_DS_Node"));
  l_pcNode->GetGraphics()->pop_back();
  l_pcEdge->GetGraphics()->push_back(l_pcNode->GetGraphics()->front());
  EXPECT_EQ(l_pcEdge->Clone(true), nullptr);
  EXPECT_EQ(l_pcEdge->GetLastError(), wxT("Wrong type for the graphic associated in KR_DS_Edge"));
  l_pcEdge->GetGraphics()->pop_back();
  // A clone made with false has its attributes but no graphics and no ends. It is not listed in
  // any class, so the unique_ptr frees it.
  std::unique_ptr<KR_DS_Edge> l_pcBare(l_pcEdge->Clone(false));
  EXPECT_EQ(l_pcBare->GetSource(), nullptr);
  EXPECT_TRUE(l_pcBare->GetGraphics()->empty());
  EXPECT_NE(l_pcBare->GetAttribute(wxT("Weight")), nullptr);
}

namespace {
// Adds a canvas for pasting. It is held by pointer so that it can be created after the net is set
// up and dropped before the net is taken down, and so never outlives the net it shows.
class Clipboard : public Net {
 protected:
  void SetUp() override {
    Net::SetUp();
    m_pcCanvas = std::make_unique<CanvasFixture>(1);
  }
  void TearDown() override {
    m_pcCanvas.reset();
    Net::TearDown();
  }
  std::unique_ptr<CanvasFixture> m_pcCanvas;
};
}  // namespace

TEST_F(Clipboard, CoarseNodeIsPastedThreeTimesWithFreshSubnets) {
  KR_DS_Node* l_pcK = NewNode(wxT("Coarse Place"), wxT("K"), 1, 100, 100);
  unsigned l_nSub = l_pcK->GetCoarse()->GetNetnumber();
  KR_DS_Node* l_pcInside = NewPlace(wxT("inside"), l_nSub, 30, 30);
  KR_DS_Node* l_pcT = NewNode(wxT("Transition"), wxT("t"), l_nSub, 60, 30);
  ASSERT_NE(Connect(l_pcInside, l_pcT, l_nSub), nullptr);
  m_pcGraph->ShowOnCanvas(m_pcCanvas->Canvas(), false);
  // Just the coarse node's graphic is selected. The contents of its subnet have to come along
  // without being named.
  KR_GraphicList l_lSelection{GraphicIn(l_pcK, 1)};
  ASSERT_TRUE(m_pcGraph->Copy(1, &l_lSelection));

  std::set<unsigned> l_sSubnets{l_nSub};
  for (int l_nPaste = 1; l_nPaste <= 3; ++l_nPaste) {
    SCOPED_TRACE(l_nPaste);
    EXPECT_TRUE(m_pcGraph->Paste(m_pcCanvas->Canvas()));
    // New elements are appended to their class, so the latest copy is the last one in the list.
    KR_DS_Node* l_pcCopy = m_pcGraph->GetNodeclass(wxT("Coarse Place"))->GetElements()->back();
    ASSERT_NE(l_pcCopy, l_pcK);
    EXPECT_EQ(l_pcCopy->GetNetnumber(), 1u);
    KR_Graphic* l_pcGraphic = l_pcCopy->GetGraphics()->front();
    // Each paste is shifted by a further 20 against the original: 120, 140 and 160 for the three
    // rounds.
    EXPECT_DOUBLE_EQ(l_pcGraphic->GetPosX(), 100 + 20 * l_nPaste);
    EXPECT_DOUBLE_EQ(l_pcGraphic->GetPosY(), 100 + 20 * l_nPaste);
    EXPECT_TRUE(l_pcGraphic->GetPrimitive()->Selected());
    EXPECT_TRUE(m_pcCanvas->Holds(l_pcGraphic->GetPrimitive()));
    unsigned l_nNew = l_pcCopy->GetCoarse()->GetNetnumber();
    // The insert fails for a number already seen, so this catches a subnet shared with the
    // original or with an earlier copy.
    EXPECT_TRUE(l_sSubnets.insert(l_nNew).second) << "subnet " << l_nNew << " given twice";
    EXPECT_EQ(ValueOf(l_pcCopy, wxT("Name")), wxT("K"));
    // The copied subnet holds copies of the place, the transition and the edge.
    KR_GraphicList l_lInside;
    m_pcGraph->GetGraphicsInNet(&l_lInside, l_nNew, KR_ELEMENT_NODE | KR_ELEMENT_EDGE);
    EXPECT_EQ(l_lInside.size(), 3u);
    // The label of the copy followed its node; labels are not shifted on their own.
    KR_Graphic* l_pcLabel = l_pcGraphic->GetGraphicChildren()->front();
    // The distance between label and node must equal that of the original, whose node stands at
    // 100. If the label were shifted as well, the distance would grow with each paste.
    EXPECT_DOUBLE_EQ(l_pcLabel->GetPosX() - l_pcGraphic->GetPosX(),
                     GraphicIn(l_pcK, 1)->GetGraphicChildren()->front()->GetPosX() - 100);
  }
  // The original and three pastes make 4. The counts of places and edges show that the subnet was
  // copied each time.
  EXPECT_EQ(Count(wxT("Coarse Place")), 4u);
  EXPECT_EQ(Count(wxT("Place")), 4u);
  EXPECT_EQ(Count(wxT("Edge")), 4u);
  // The offset already stands at the value for a fourth paste, 4 times 20.
  EXPECT_EQ(KR_Core::Instance()->GetPasteOffset(), 80u);
  // A new copy starts the shift again.
  KR_GraphicList l_lPlace{GraphicIn(l_pcInside, l_nSub)};
  ASSERT_TRUE(m_pcGraph->Copy(l_nSub, &l_lPlace));
  EXPECT_EQ(KR_Core::Instance()->GetPasteOffset(), 20u);
}

TEST_F(Clipboard, PasteIntoAnotherNetClassIsRefused) {
  NewPlace(wxT("p"), 1, 10, 10);
  KR_GraphicList l_lSelection{m_pcGraph->GetNodeclass(wxT("Place"))->GetElements()->front()->GetGraphics()->front()};
  ASSERT_TRUE(m_pcGraph->Copy(1, &l_lSelection));
  // The same kind of net class under another name. The paste compares the names of the two net
  // classes, so identical contents do not help.
  auto* l_pcOther = KR_Core::Instance()->AddNetclass(new TestNetclass(wxT("Other Net")));
  KR_DS_Graph l_cOther(l_pcOther);
  KR_Core* l_pcCore = KR_Core::Instance();
  EXPECT_FALSE(l_cOther.Paste(m_pcCanvas->Canvas()));
  // The start and the end of the message are checked separately, leaving out the part between
  // them. The end repeats the tested condition word for word, so renaming a variable in that
  // condition changes this text.
  EXPECT_TRUE(l_pcCore->GetLastError().StartsWith(wxT("boolean error in ")));
  EXPECT_TRUE(l_pcCore->GetLastError().EndsWith(
      wxT("):  (p_pcGraph->GetNetclass()->GetName().IsSameAs(m_pcCopyGraph->GetNetclass()->"
          "GetName())) is FALSE, we return FALSE")));
  EXPECT_TRUE(l_cOther.GetNodeclass(wxT("Place"))->GetElements()->empty());
  // No selection and an empty selection are both refused, and so is pasting without a canvas.
  EXPECT_FALSE(l_pcCore->Copy(m_pcGraph, 1, nullptr));
  KR_GraphicList l_lEmpty;
  EXPECT_FALSE(l_pcCore->Copy(m_pcGraph, 1, &l_lEmpty));
  EXPECT_TRUE(l_pcCore->GetLastError().EndsWith(
      wxT("(p_plShapes->size() != 0) is FALSE, we return FALSE")));
  EXPECT_FALSE(m_pcGraph->Paste(nullptr));
}

TEST_F(Net, FlatteningMovesTheSubnetUp) {
  KR_DS_Node* l_pcK = NewNode(wxT("Coarse Place"), wxT("K"));
  unsigned l_nSub = l_pcK->GetCoarse()->GetNetnumber();
  KR_DS_Node* l_pcQ = NewPlace(wxT("q"), l_nSub);
  KR_DS_Node* l_pcT = NewNode(wxT("Transition"), wxT("t"), l_nSub);
  // The edge lies wholly inside the subnet, so it has one graphic there and has to move up with
  // its two nodes.
  KR_DS_Edge* l_pcEdge = Connect(l_pcQ, l_pcT, l_nSub);
  ASSERT_NE(l_pcEdge, nullptr);
  EXPECT_TRUE(l_pcK->GetCoarse()->Flatten(l_nSub, nullptr));  // its own net: nothing to do
  KR_GraphicList l_lMoved;
  // Flattening into net 1 changes the numbers of the elements and of their graphics, and collects
  // the graphics it moved in the list. Afterwards nothing may be left under the old subnet number.
  EXPECT_TRUE(l_pcK->Flatten(1, &l_lMoved));
  for (KR_Data* l_pcElement : {static_cast<KR_Data*>(l_pcQ), static_cast<KR_Data*>(l_pcT),
                               static_cast<KR_Data*>(l_pcEdge)}) {
    EXPECT_EQ(l_pcElement->GetNetnumber(), 1u);
    EXPECT_EQ(Nets(l_pcElement), std::set<unsigned>{1});
  }
  // Two nodes, the edge and their three labels.
  EXPECT_EQ(l_lMoved.size(), 6u);
  KR_GraphicList l_lLeft;
  m_pcGraph->GetGraphicsInNet(&l_lLeft, l_nSub, 0xFFFF);
  EXPECT_TRUE(l_lLeft.empty());
}

TEST_F(Net, GlobalShowOptionsReachEveryElement) {
  KR_DS_Node* l_pcA = NewPlace(wxT("a"));
  KR_DS_Node* l_pcB = NewPlace(wxT("b"));
  KR_DS_Nodeclass* l_pcPlace = m_pcGraph->GetNodeclass(wxT("Place"));
  KR_DS_Attribute* l_pcProtoName = l_pcPlace->GetPrototype()->GetAttribute(wxT("Name"));
  // The prototype's attributes decide whether there is anything to pass on. Until one is marked
  // for global show, the call reports false.
  EXPECT_FALSE(m_pcGraph->OnGlobalOptions());  // no attribute takes part yet
  l_pcProtoName->SetGlobalShow(true);
  l_pcProtoName->SetShow(false);
  EXPECT_TRUE(m_pcGraph->OnGlobalOptions());
  EXPECT_FALSE(l_pcA->GetAttribute(wxT("Name"))->GetShow());
  EXPECT_FALSE(l_pcB->GetAttribute(wxT("Name"))->GetShow());
  l_pcProtoName->SetShow(true);
  // This passes on the flag of one attribute directly, without a run over the whole graph. A null
  // attribute is refused.
  EXPECT_TRUE(l_pcPlace->SynchronizeShowFlags(l_pcProtoName));
  EXPECT_TRUE(l_pcA->GetAttribute(wxT("Name"))->GetShow());
  EXPECT_FALSE(l_pcPlace->SynchronizeShowFlags(nullptr));
}

TEST_F(Net, PrototypeShowFlagIsKeptApartFromItsGraphics) {
  KR_DS_Node* l_pcA = NewPlace(wxT("a"));
  KR_DS_Nodeclass* l_pcPlace = m_pcGraph->GetNodeclass(wxT("Place"));
  KR_DS_Attribute* l_pcProtoName = l_pcPlace->GetPrototype()->GetAttribute(wxT("Name"));
  ASSERT_FALSE(l_pcProtoName->GetGraphics()->empty());
  // Until set, the graphics the net class made decide.
  EXPECT_TRUE(l_pcProtoName->GetShowFlag());
  // The flag has not been set on the attribute itself yet, so hiding the graphic alone changes the
  // answer.
  l_pcProtoName->GetGraphics()->front()->SetShow(false);
  EXPECT_FALSE(l_pcProtoName->GetShowFlag());
  l_pcProtoName->SetShow(true);
  EXPECT_TRUE(l_pcProtoName->GetGraphics()->front()->GetShow()) << "the graphics follow the flag";

  // Without graphics the flag keeps what was set, and the class copies it to its elements.
  l_pcProtoName->RemoveAllGraphics(true);
  // GetShow asks the graphics, and without any it says false. GetShowFlag remembers the value that
  // was set, so the class has to copy the flag and not the result of GetShow.
  EXPECT_FALSE(l_pcProtoName->GetShow());
  EXPECT_TRUE(l_pcProtoName->GetShowFlag());
  l_pcProtoName->SetGlobalShow(true);
  // Hiding the element's name first makes the copy visible in the result; it does not reach back
  // to the prototype.
  l_pcA->GetAttribute(wxT("Name"))->SetShow(false);
  EXPECT_TRUE(l_pcProtoName->GetShowFlag());
  EXPECT_FALSE(l_pcA->GetAttribute(wxT("Name"))->GetGraphics()->empty());
  EXPECT_TRUE(l_pcPlace->SynchronizeShowFlags(l_pcProtoName));
  EXPECT_TRUE(l_pcA->GetAttribute(wxT("Name"))->GetShow());
  EXPECT_TRUE(m_pcGraph->OnGlobalOptions());
  EXPECT_TRUE(l_pcA->GetAttribute(wxT("Name"))->GetShow());
  l_pcProtoName->SetShow(false);
  EXPECT_FALSE(l_pcProtoName->GetShowFlag());
  EXPECT_TRUE(m_pcGraph->OnGlobalOptions());
  EXPECT_FALSE(l_pcA->GetAttribute(wxT("Name"))->GetShow());

  // A clone's state is that of its own graphics.
  l_pcProtoName->SetShow(true);
  std::unique_ptr<KR_DS_Attribute> l_pcClone(l_pcProtoName->Clone(true));
  ASSERT_NE(l_pcClone, nullptr);
  // The remembered flag is not cloned. The prototype has no graphics left, so its clone has none
  // either and reports false although the prototype itself says true.
  EXPECT_FALSE(l_pcClone->GetShowFlag());
}

TEST_F(Net, HidingMarksElementAttributesAndGraphics) {
  KR_DS_Node* l_pcNode = NewPlace(wxT("p"));
  KR_Graphic* l_pcGraphic = l_pcNode->GetGraphics()->front();
  // The second flag decides whether the graphics follow the element. With true the mark reaches
  // the attributes, the node's graphic and the label below it.
  EXPECT_TRUE(m_pcGraph->SetHide(l_pcNode, true, true));
  EXPECT_TRUE(l_pcNode->GetHide());
  EXPECT_TRUE(l_pcNode->GetAttribute(wxT("Name"))->GetHide());
  EXPECT_TRUE(l_pcGraphic->GetHide());
  EXPECT_TRUE(l_pcGraphic->GetGraphicChildren()->front()->GetHide());
  // With false the element is shown again while its graphic keeps the hidden mark, so the two can
  // differ on purpose.
  m_pcGraph->SetHide(l_pcNode, false, false);
  EXPECT_FALSE(l_pcNode->GetHide());
  EXPECT_TRUE(l_pcGraphic->GetHide());
  EXPECT_FALSE(m_pcGraph->SetHide(nullptr, true, true));
}
