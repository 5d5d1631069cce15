// Node and edge graphics in the net: border copies, deletion masks, merging, colouring,
// placing on a canvas, re-pointing edges and cutting edges at a new coarse border.
#include <gtest/gtest.h>

#include "DialogAnswers.h"
#include "GrFixtures.h"
#include "LogCapture.h"
#include "kr_ds/extensions/KR_DS_Coarse.h"
#include "kr_gr/KR_GR_Tools.h"

using namespace gr_test;

namespace {

// Fixture for graphics that exist once per net: G and E look up the graphic of a node or an edge
// in a given net, so one data element can be checked on both sides of a coarse border.
class NodeGraphic : public NetFixture {
 protected:
  // P (net 1) -> coarse place K: the edge ends inside at a new inner place, drawn from P's
  // border copy.
  void BorderEdge() {
    m_pcP = Place(wxT("P"), 100, 100);
    m_pcK = NewNode(wxT("Coarse Place"), wxT("K"), 300, 200);
    // The net inside K. With this number G and E give the inner graphics, with 1 the upper ones.
    m_nSub = m_pcK->GetCoarse()->GetNetnumber();
    m_pcEdge = Connect(m_pcP, m_pcK);
    ASSERT_NE(m_pcEdge, nullptr);
    // Connecting to a coarse node creates this copy as a side effect; nothing here asks for it.
    m_pcCopy = G(m_pcP, m_nSub);
    ASSERT_NE(m_pcCopy, nullptr);
    ASSERT_EQ(m_pcCopy->GetGraphicState(), KR_STATE_COARSEBORDERDOWN);
  }
  KR_DS_Node* m_pcP = nullptr;
  KR_DS_Node* m_pcK = nullptr;
  KR_DS_Edge* m_pcEdge = nullptr;
  KR_Graphic* m_pcCopy = nullptr;
  unsigned m_nSub = 0;
};

TEST_F(NodeGraphic, BorderCopyGoesWithItsLastEdge) {
  BorderEdge();
  // A second edge to the coarse node shares the border copy.
  KR_DS_Edge* l_pcSecond = Connect(m_pcP, m_pcK);
  // The same pointer: a second edge must not create a second copy in the inner net.
  ASSERT_EQ(G(m_pcP, m_nSub), m_pcCopy);
  // An ordinary delete request refuses a border copy; mask 0 would take it.
  EXPECT_FALSE(m_pcCopy->AddToDeleteQueue(255));
  EXPECT_FALSE(m_pcCopy->GetDelete());

  // Deleting one edge keeps the copy: it still has a living edge.
  EXPECT_TRUE(E(m_pcEdge, 1)->AddAllToDeleteQueue(0));
  EXPECT_FALSE(m_pcCopy->GetDelete());
  // Update must not queue the copy either as long as one edge is alive.
  EXPECT_TRUE(m_pcCopy->Update(true));
  EXPECT_FALSE(m_pcCopy->GetDelete());
  // Deleting the last one takes the copy along; the inner part goes first here, so the
  // copy is released while its last edge is being queued.
  KR_GR_Edge* l_pcUpper = E(l_pcSecond, 1);
  // Only the inner part is queued by hand. The copy and the edge's upper part in net 1 have to
  // follow by themselves.
  EXPECT_TRUE(E(l_pcSecond, m_nSub)->AddToDeleteQueue(0));
  EXPECT_TRUE(m_pcCopy->GetDelete());
  EXPECT_TRUE(l_pcUpper->GetDelete());
  EXPECT_TRUE(KR_Core::Instance()->RemoveQueuedElements(false));
  // The sweep has freed the queued graphics, so m_pcCopy and l_pcUpper are stale here and the
  // graphics are looked up afresh. P itself stays in net 1.
  EXPECT_EQ(G(m_pcP, m_nSub), nullptr);
  EXPECT_NE(G(m_pcP, 1), nullptr);
}

TEST_F(NodeGraphic, BorderCopyWithoutEdgesQueuesItselfAtItsNextUpdate) {
  BorderEdge();
  // The edge's line leaves the copy without telling it.
  m_pcCopy->RemoveSourceEdge(E(m_pcEdge, m_nSub), false);
  EXPECT_TRUE(m_pcCopy->GetDelete());
  EXPECT_TRUE(m_pcCopy->AddToDeleteQueue(0));  // queued once only
}

TEST_F(NodeGraphic, DeletingANodeTakesItsEdgesAndLabels) {
  KR_DS_Node* l_pcP = Place(wxT("p"), 50, 50);
  KR_DS_Node* l_pcT1 = Transition(wxT("t1"), 150, 50);
  KR_DS_Node* l_pcT2 = Transition(wxT("t2"), 150, 150);
  KR_DS_Edge* l_pcA = Connect(l_pcP, l_pcT1);
  KR_DS_Edge* l_pcB = Connect(l_pcT2, l_pcP);
  Show();
  // The pointers are fetched before the delete request, as the flags of these very graphics are
  // read afterwards. They hold until the sweep below.
  KR_Graphic* l_pcLabel = l_pcP->GetAttribute(wxT("Name"))->GetGraphics()->front();
  KR_Graphic* l_pcNode = G(l_pcP);
  KR_GR_Edge* l_pcLineA = E(l_pcA);
  KR_GR_Edge* l_pcLineB = E(l_pcB);
  // The same mask 255 that a border copy refuses is accepted by a normal node graphic.
  EXPECT_TRUE(l_pcNode->AddToDeleteQueue(255));
  EXPECT_TRUE(l_pcNode->GetDelete());
  EXPECT_TRUE(l_pcLabel->GetDelete());
  EXPECT_TRUE(l_pcLineA->GetDelete());
  EXPECT_TRUE(l_pcLineB->GetDelete());
  // The lines are detached from the shape already when queued, not only when the sweep frees them.
  EXPECT_TRUE(l_pcNode->GetPrimitive()->GetLines().empty());
  EXPECT_TRUE(KR_Core::Instance()->RemoveQueuedElements(false));
  EXPECT_EQ(Count(wxT("Place")), 0u);
  EXPECT_EQ(Count(wxT("Edge")), 0u);
  // The sweep also takes the edges out of the lists of the transitions that survive, one on each
  // side, so no list keeps a freed edge.
  EXPECT_TRUE(l_pcT1->GetTargetEdges()->empty());
  EXPECT_TRUE(l_pcT2->GetSourceEdges()->empty());
}

TEST_F(NodeGraphic, MergeMovesEveryEdgeAndQueuesTheMergedGraphic) {
  KR_DS_Node* l_pcA = Place(wxT("a"), 50, 50);
  KR_DS_Node* l_pcB = Place(wxT("b"), 50, 200);
  std::vector<KR_DS_Edge*> l_vEdges;
  for (int l_n = 0; l_n < 3; ++l_n) {
    KR_DS_Node* l_pcT = Transition(wxString::Format(wxT("t%d"), l_n), 150, 50 + 50 * l_n);
    // Edge 1 runs towards a, edges 0 and 2 run away from it, so the merge has to move source ends
    // as well as target ends.
    l_vEdges.push_back(l_n == 1 ? Connect(l_pcT, l_pcA) : Connect(l_pcA, l_pcT));
  }
  KR_Graphic* l_pcMerged = G(l_pcA);
  KR_Graphic* l_pcSurvivor = G(l_pcB);
  // The graphic the call is made on goes away; the argument survives and receives the edges.
  EXPECT_TRUE(l_pcMerged->Merge(l_pcSurvivor));
  EXPECT_TRUE(l_pcMerged->GetDelete());
  EXPECT_EQ(l_pcSurvivor->GetPrimitive()->GetLines().GetCount(), 3u);
  EXPECT_EQ(E(l_vEdges[0])->GetSource(), l_pcSurvivor);
  EXPECT_EQ(E(l_vEdges[1])->GetTarget(), l_pcSurvivor);
  EXPECT_EQ(E(l_vEdges[2])->GetSource(), l_pcSurvivor);
  // The data follows the drawing: b now has two outgoing edges and one incoming.
  EXPECT_EQ(l_pcB->GetSourceEdges()->size(), 2u);
  EXPECT_EQ(l_pcB->GetTargetEdges()->size(), 1u);
  EXPECT_TRUE(KR_Core::Instance()->RemoveQueuedElements(false));
  EXPECT_EQ(Count(wxT("Place")), 1u);
  // A surviving graphic in the normal state takes the merged graphic's border state.
  KR_DS_Node* l_pcC = Place(wxT("c"), 200, 200);
  // The border state is set by hand, since this net has no coarse node that would cause it.
  G(l_pcC)->SetGraphicState(KR_STATE_COARSEBORDERTOP);
  EXPECT_TRUE(G(l_pcC)->Merge(l_pcSurvivor));
  EXPECT_EQ(l_pcSurvivor->GetGraphicState(), KR_STATE_COARSEBORDERTOP);
  // A graphic of another class is no merge partner.
  KR_DS_Node* l_pcT = Transition(wxT("x"), 300, 300);
  EXPECT_FALSE(G(l_pcT)->Merge(l_pcSurvivor));
  // A refused merge must leave the graphic unqueued, or the next sweep would delete a node that
  // was never merged.
  EXPECT_FALSE(G(l_pcT)->GetDelete());
}

TEST_F(NodeGraphic, RepointingMovesTheEdgesOfOneSide) {
  KR_DS_Node* l_pcA = Place(wxT("a"), 50, 50);
  KR_DS_Node* l_pcB = Place(wxT("b"), 50, 200);
  KR_DS_Node* l_pcT = Transition(wxT("t"), 150, 50);
  // One edge in each direction, so that moving one side can be told from moving both.
  KR_DS_Edge* l_pcOut = Connect(l_pcA, l_pcT);
  KR_DS_Edge* l_pcIn = Connect(l_pcT, l_pcA);
  // Null and the graphic itself are refused as new source.
  EXPECT_FALSE(G(l_pcA)->SetNewSource(nullptr));
  EXPECT_FALSE(G(l_pcA)->SetNewSource(G(l_pcA)));
  EXPECT_TRUE(G(l_pcA)->SetNewSource(G(l_pcB)));
  EXPECT_EQ(E(l_pcOut)->GetSource(), G(l_pcB));
  // SetNewSource leaves the incoming edge alone; it moves only with SetNewTarget below.
  EXPECT_EQ(E(l_pcIn)->GetTarget(), G(l_pcA));
  EXPECT_TRUE(G(l_pcA)->SetNewTarget(G(l_pcB)));
  EXPECT_EQ(E(l_pcIn)->GetTarget(), G(l_pcB));
  // With both sides moved, no line is attached to a's shape any more.
  EXPECT_TRUE(G(l_pcA)->GetPrimitive()->GetLines().empty());
}

TEST_F(NodeGraphic, ColoursFollowStateLogicalFlagAndHiding) {
  KR_DS_Node* l_pcP = Place(wxT("p"), 50, 50);
  KR_Graphic* l_pcGraphic = G(l_pcP);
  wxShape* l_pcShape = l_pcGraphic->GetPrimitive();
  l_pcGraphic->SetThickness(3);
  EXPECT_TRUE(l_pcGraphic->Update(true));
  // The thickness reaches the shape as its pen width. In this test Update(true) comes before each
  // look at pen or brush, since it carries the node's state over to the shape.
  EXPECT_EQ(l_pcShape->GetPen()->GetWidth(), 3);
  EXPECT_EQ(l_pcShape->GetPen()->GetColour(), *wxBLACK);
  // A logical white node takes the logic brush, a red one red cross hatching.
  l_pcP->SetLogical(true);
  l_pcGraphic->Update(true);
  EXPECT_EQ(l_pcShape->GetBrush(), KR_GR_LogicBrush());
  // The node is still logical here, so red survives as the colour while the style turns from solid
  // to hatched.
  l_pcGraphic->SetBrush(wxTheBrushList->FindOrCreateBrush(*wxRED, wxBRUSHSTYLE_SOLID));
  l_pcGraphic->Update(true);
  EXPECT_EQ(l_pcShape->GetBrush()->GetColour(), *wxRED);
  EXPECT_EQ(l_pcShape->GetBrush()->GetStyle(), wxBRUSHSTYLE_CROSSDIAG_HATCH);
  // A hidden node is drawn faintly.
  l_pcP->SetLogical(false);
  // The logical flag is cleared first, so that the faint colours below come from hiding alone.
  // Alpha 50 of 255 is about a fifth of full opacity.
  l_pcGraphic->SetHide(true);
  l_pcGraphic->Update(true);
  EXPECT_EQ(l_pcShape->GetBrush()->GetColour().Alpha(), 50);
  EXPECT_EQ(l_pcShape->GetPen()->GetColour().Alpha(), 50);
}

TEST_F(NodeGraphic, BorderCopiesAreDrawnWithTheBorderPen) {
  BorderEdge();
  m_pcCopy->Update(true);
  EXPECT_EQ(m_pcCopy->GetPrimitive()->GetPen()->GetColour(), wxColour(64, 64, 255));
  // One edge, two parts: the inner one takes the border pen and brush, while the upper one in net
  // 1 stays black.
  KR_GR_Edge* l_pcInner = E(m_pcEdge, m_nSub);
  l_pcInner->Update(true);
  EXPECT_EQ(l_pcInner->GetPrimitive()->GetPen()->GetColour(), wxColour(64, 64, 255));
  EXPECT_EQ(l_pcInner->GetPrimitive()->GetBrush(), KR_GR_BorderBrush());
  KR_GR_Edge* l_pcUpper = E(m_pcEdge, 1);
  l_pcUpper->Update(true);
  EXPECT_EQ(l_pcUpper->GetPrimitive()->GetPen()->GetColour(), *wxBLACK);
}

TEST_F(NodeGraphic, AddingToACanvasKeepsTheNetAndThePosition) {
  KR_DS_Node* l_pcOther = Place(wxT("other"), 40, 40, 2);
  KR_DS_Node* l_pcP = Place(wxT("p"), 60, 70);
  // The call returns true although the graphic of net 2 is not placed, so the result alone does
  // not tell whether a shape is on the canvas.
  EXPECT_TRUE(G(l_pcOther, 2)->AddToCanvas(m_pcCanvas, 10, 10, 0));
  EXPECT_FALSE(OnCanvas(G(l_pcOther, 2)));
  // With -1 as x the graphic keeps its own position; the 50 given for y is not used either.
  EXPECT_TRUE(G(l_pcP)->AddToCanvas(m_pcCanvas, -1, 50, 0));
  EXPECT_TRUE(OnCanvas(G(l_pcP)));
  EXPECT_DOUBLE_EQ(G(l_pcP)->GetPosX(), 60);
  EXPECT_DOUBLE_EQ(G(l_pcP)->GetPosY(), 70);
  // The label comes along, at its offset.
  KR_Graphic* l_pcLabel = l_pcP->GetAttribute(wxT("Name"))->GetGraphics()->front();
  EXPECT_TRUE(OnCanvas(l_pcLabel));
  // The node's x of 60 plus the label's offset of 20.
  EXPECT_DOUBLE_EQ(l_pcLabel->GetPosX(), 80);
  EXPECT_FALSE(G(l_pcP)->AddToCanvas(nullptr, 0, 0, 0));
}

TEST_F(NodeGraphic, DoubleClickDuringAGameDoesNothing) {
  KR_DS_Node* l_pcP = Place(wxT("p"), 60, 70);
  korvel_test::LogCapture l_cLog;
  // Verbose log messages are dropped by wxWidgets unless this is on. It is global, so it is
  // switched off again right after the call.
  wxLog::SetVerbose(true);
  EXPECT_TRUE(G(l_pcP)->OnDoubleClick(0));
  wxLog::SetVerbose(false);
  EXPECT_TRUE(l_cLog.Contains("No attributes on this node."));
  KR_DS_Edge* l_pcEdge = Connect(l_pcP, Transition(wxT("t"), 120, 70));
  l_cLog.Clear();
  wxLog::SetVerbose(true);
  EXPECT_TRUE(E(l_pcEdge)->OnDoubleClick(0));
  wxLog::SetVerbose(false);
  EXPECT_TRUE(l_cLog.Contains("No attributes on this edge"));
  // Neither double click has opened a dialog.
  EXPECT_TRUE(KR_Core::Instance()->GetDialogGraphics()->empty());
  Settle();
}

// --- coarsening --------------------------------------------------------------------------------

TEST_F(NodeGraphic, CoarseningAPlaceAtATransitionBorderDeletesTheEdge) {
  KR_DS_Node* l_pcT0 = Transition(wxT("t0"), 50, 50);
  KR_DS_Node* l_pcP = Place(wxT("p"), 150, 50);
  KR_DS_Node* l_pcT1 = Transition(wxT("t1"), 250, 50);
  KR_DS_Edge* l_pcIn = Connect(l_pcT0, l_pcP);
  KR_DS_Edge* l_pcInside = Connect(l_pcP, l_pcT1);
  KR_DS_Node* l_pcK = NewNode(wxT("Coarse Transition"), wxT("k"), 200, 150);
  // Coarse is called directly on the graphics here, so the test sets the coarse node's state
  // itself.
  G(l_pcK)->SetGraphicState(KR_STATE_COARSENODE);
  unsigned l_nSub = l_pcK->GetCoarse()->GetNetnumber();
  // The nodes that move into the inner net. t0 is missing, so the edge from t0 to p crosses the
  // border, while the one from p to t1 lies wholly inside.
  KR_GraphicList l_lMoving{G(l_pcP), G(l_pcT1)};
  KR_GR_Edge* l_pcInLine = E(l_pcIn);
  // Read before coarsening, because the expected alert quotes it.
  wxString l_sId = ValueOf(l_pcP, wxT("ID"));
  // Empties the record of shown dialogs, so that the count below covers only the two Coarse calls.
  korvel_test::TakeShownDialogs();
  G(l_pcP)->Coarse(l_nSub, G(l_pcK), &l_lMoving);
  G(l_pcT1)->Coarse(l_nSub, G(l_pcK), &l_lMoving);
  auto l_vShown = korvel_test::TakeShownDialogs();
  // One alert for the single crossing edge; coarsening t1 adds none.
  ASSERT_EQ(l_vShown.size(), 1u);
  EXPECT_EQ(l_vShown[0].title, "Alert");
  EXPECT_EQ(l_vShown[0].message,
            ("ATTENTION: Deleting arc(-s), because Place with id: " + l_sId.utf8_string() +
             " is at the border of the coarse Transition subnet"));
  EXPECT_TRUE(l_pcInLine->GetDelete());
  // The inside edge is moved, not cut: its graphic now belongs to the inner net and stays alive.
  EXPECT_EQ(E(l_pcInside, l_nSub)->GetNetnumber(), l_nSub);
  EXPECT_FALSE(E(l_pcInside, l_nSub)->GetDelete());
  EXPECT_TRUE(KR_Core::Instance()->RemoveQueuedElements(false));
  // The crossing edge is gone, and only the one from p to t1 is left.
  EXPECT_EQ(Count(wxT("Edge")), 1u);
}

TEST_F(NodeGraphic, CoarseningAnImmediateTransitionCutsTheEdgeAtTheBorder) {
  KR_DS_Node* l_pcP = Place(wxT("p"), 50, 50);
  KR_DS_Node* l_pcI = NewNode(wxT("Immediate Transition"), wxT("i"), 150, 50);
  // The bend at (100, 20) gives the line a shape of its own, so that comparing the points of both
  // parts below means something.
  KR_DS_Edge* l_pcEdge = Connect(l_pcP, l_pcI, 1, {{100, 20}});
  KR_DS_Node* l_pcK = NewNode(wxT("Coarse Transition"), wxT("k"), 150, 150);
  G(l_pcK)->SetGraphicState(KR_STATE_COARSENODE);
  unsigned l_nSub = l_pcK->GetCoarse()->GetNetnumber();
  KR_GraphicList l_lMoving{G(l_pcI)};
  korvel_test::TakeShownDialogs();
  EXPECT_TRUE(G(l_pcI, 1)->Coarse(l_nSub, G(l_pcK), &l_lMoving));
  // Here a place stays outside and a transition moves in, so the edge is cut without an alert.
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
  // After the cut the one data edge has two graphics: the upper one from p to the coarse node, the
  // inner one from p's border copy to i.
  KR_GR_Edge* l_pcUpper = E(l_pcEdge, 1);
  KR_GR_Edge* l_pcInner = E(l_pcEdge, l_nSub);
  ASSERT_TRUE(l_pcUpper && l_pcInner);
  EXPECT_EQ(l_pcUpper->GetSource(), G(l_pcP, 1));
  EXPECT_EQ(l_pcUpper->GetTarget(), G(l_pcK, 1));
  EXPECT_EQ(l_pcUpper->GetGraphicState(), KR_STATE_COARSEBORDERTOP);
  EXPECT_EQ(G(l_pcP, 1)->GetGraphicState(), KR_STATE_COARSEBORDERTOP);
  KR_Graphic* l_pcCopy = G(l_pcP, l_nSub);
  ASSERT_NE(l_pcCopy, nullptr);
  EXPECT_EQ(l_pcCopy->GetGraphicState(), KR_STATE_COARSEBORDERDOWN);
  // The copy stands at the x of the original place.
  EXPECT_DOUBLE_EQ(l_pcCopy->GetPosX(), 50);
  EXPECT_EQ(l_pcInner->GetSource(), l_pcCopy);
  EXPECT_EQ(l_pcInner->GetTarget(), G(l_pcI, l_nSub));
  EXPECT_EQ(l_pcInner->GetGraphicState(), KR_STATE_COARSEBORDERDOWN);
  EXPECT_EQ(PointsOf(l_pcInner->GetPrimitive()), PointsOf(l_pcUpper->GetPrimitive()));
  // As data the edge still runs from the place to the transition.
  EXPECT_EQ(l_pcEdge->GetSource(), l_pcP);
  EXPECT_EQ(l_pcEdge->GetTarget(), l_pcI);
}

TEST_F(NodeGraphic, EndHandedOverToAnotherNodeThroughItsLabel) {
  KR_DS_Node* l_pcA = Place(wxT("a"), 50, 50);
  KR_DS_Node* l_pcB = Place(wxT("b"), 50, 150);
  KR_DS_Node* l_pcT = Transition(wxT("t"), 150, 50);
  KR_DS_Node* l_pcU = Transition(wxT("u"), 150, 150);
  KR_DS_Edge* l_pcEdge = Connect(l_pcA, l_pcT);
  Connect(l_pcB, l_pcU);
  Show();
  KR_Graphic* l_pcLabelB = l_pcB->GetAttribute(wxT("Name"))->GetGraphics()->front();
  // The label's shape is passed, not the node's: the edge has to find b through the label it was
  // dropped on.
  EXPECT_TRUE(E(l_pcEdge)->OnConsumeEdge(l_pcLabelB->GetPrimitive(), CONTROL_POINT_ENDPOINT_FROM));
  EXPECT_EQ(E(l_pcEdge)->GetSource(), G(l_pcB));
  EXPECT_EQ(l_pcEdge->GetSource(), l_pcB);
  // The node left without edges went.
  EXPECT_EQ(Count(wxT("Place")), 1u);
  // A transition may not take the source end of an edge to a transition.
  EXPECT_FALSE(E(l_pcEdge)->OnConsumeEdge(G(l_pcU)->GetPrimitive(), CONTROL_POINT_ENDPOINT_FROM));
  // The refused handover leaves the edge where it was.
  EXPECT_EQ(E(l_pcEdge)->GetSource(), G(l_pcB));
  // No shape to take the end, and a control point that is not an end of the line, are both
  // refused.
  EXPECT_FALSE(E(l_pcEdge)->OnConsumeEdge(nullptr, CONTROL_POINT_ENDPOINT_FROM));
  EXPECT_FALSE(E(l_pcEdge)->OnConsumeEdge(G(l_pcU)->GetPrimitive(), CONTROL_POINT_LINE));
}

TEST_F(NodeGraphic, FlatteningHandsTheInnerEndToTheUpperPart) {
  // Into the coarse node: the inner part starts at the border copy.
  BorderEdge();
  KR_GR_Edge* l_pcUpper = E(m_pcEdge, 1);
  KR_GR_Edge* l_pcInner = E(m_pcEdge, m_nSub);
  KR_Graphic* l_pcInnerNode = l_pcInner->GetTarget();
  KR_GraphicList l_lMoved;
  // False means the edge was handled; a graphic with nothing to do returns true, as the last line
  // shows. The arguments are the net to flatten into and the net being dissolved.
  EXPECT_FALSE(l_pcInner->OnFlatten(1, m_nSub, &l_lMoved));
  // The upper part now ends at the node from inside, so K loses its line, and both the edge and P
  // drop their border state.
  EXPECT_EQ(l_pcUpper->GetTarget(), l_pcInnerNode);
  EXPECT_EQ(l_pcUpper->GetGraphicState(), KR_STATE_NORMAL);
  EXPECT_EQ(G(m_pcP, 1)->GetGraphicState(), KR_STATE_NORMAL);
  EXPECT_TRUE(G(m_pcK, 1)->GetPrimitive()->GetLines().empty());
  // Nothing to do for a graphic of another net.
  EXPECT_TRUE(l_pcUpper->OnFlatten(1, m_nSub, &l_lMoved));
}

TEST_F(NodeGraphic, FlatteningOutOfACoarseNodeQueuesTheInnerPart) {
  KR_DS_Node* l_pcK = NewNode(wxT("Coarse Place"), wxT("K"), 100, 100);
  KR_DS_Node* l_pcT = Transition(wxT("t"), 300, 100);
  unsigned l_nSub = l_pcK->GetCoarse()->GetNetnumber();
  KR_DS_Edge* l_pcEdge = Connect(l_pcK, l_pcT);
  ASSERT_NE(l_pcEdge, nullptr);
  KR_GR_Edge* l_pcUpper = E(l_pcEdge, 1);
  KR_GR_Edge* l_pcInner = E(l_pcEdge, l_nSub);
  // The edge leaves K, so the border copy is at the target end and the real inner node at the
  // source end.
  ASSERT_EQ(l_pcInner->GetTarget()->GetGraphicState(), KR_STATE_COARSEBORDERDOWN);
  KR_Graphic* l_pcInnerNode = l_pcInner->GetSource();
  // The list of moved graphics may be null.
  EXPECT_FALSE(l_pcInner->OnFlatten(1, l_nSub, nullptr));
  EXPECT_EQ(l_pcUpper->GetSource(), l_pcInnerNode);
  // The inner part enters the delete queue, so that the sweep frees it.
  EXPECT_TRUE(l_pcInner->GetDelete());
  // The delete flag and the place in the queue are separate things, so both are checked.
  EXPECT_TRUE(KR_Core::Instance()->IsQueued(l_pcInner));
  EXPECT_TRUE(KR_Core::Instance()->RemoveQueuedElements(true));
  // After the sweep the upper part is the edge's only graphic.
  EXPECT_EQ(*l_pcEdge->GetGraphics(), KR_GraphicList{l_pcUpper});
}

TEST_F(NodeGraphic, ResetStateQueuesTheOtherSideOfTheBorder) {
  BorderEdge();
  KR_Graphic* l_pcTop = G(m_pcP, 1);
  ASSERT_EQ(l_pcTop->GetGraphicState(), KR_STATE_COARSEBORDERTOP);
  // Given the lower copy, the call queues the upper graphic of P and makes the copy a normal one.
  EXPECT_TRUE(E(m_pcEdge, 1)->ResetState(m_pcCopy));
  EXPECT_TRUE(l_pcTop->GetDelete());
  EXPECT_EQ(m_pcCopy->GetGraphicState(), KR_STATE_NORMAL);
  EXPECT_TRUE(E(m_pcEdge, 1)->ResetState(l_pcTop));  // already queued
}

}  // namespace
