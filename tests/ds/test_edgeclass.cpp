/*
 * Plays through the drawing of edges by calling the edge class's mouse handlers in the order a
 * user causes them: a start on one shape, optional clicks for bends, an end on another shape. The
 * start shape is kept in the edge class and the bends are kept on the canvas, so the tests check
 * both after a drawing succeeds, fails or is given up. The last tests go on to what follows from
 * edges: a second graphic for an edge at a coarse node, and splitting or joining a node's graphics
 * by its edges.
 */
#include <gtest/gtest.h>

#include <set>

#include "DsFixtures.h"
#include "LogCapture.h"

using namespace ds_test;

namespace {
// Adds a canvas for net 1 and the net's "Edge" class to the base fixture. NetTest::SetUp() has to
// run first, because the class is looked up in its graph.
class Drawing : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    m_pcCanvas = std::make_unique<CanvasFixture>(1);
    m_pcEdges = m_pcGraph->GetEdgeclass(wxT("Edge"));
  }
  void TearDown() override {
    // Choosing no element drops an edge that a test left half drawn. It is done while canvas and
    // graph still exist, and the canvas goes before the base fixture is torn down.
    m_pcCanvas->Canvas()->SetEditElement(nullptr);
    m_pcCanvas.reset();
    NetTest::TearDown();
  }
  // Makes a node and puts it on the canvas, which OnStartElement() requires of a shape. The
  // default net matches the canvas.
  KR_DS_Node* Shown(const wxString& p_sClass, const wxString& p_sName, double p_nX, double p_nY,
                    unsigned p_nNet = 1) {
    KR_DS_Node* l_pcNode = NewNode(p_sClass, p_sName, p_nNet, p_nX, p_nY);
    l_pcNode->ShowOnCanvas(m_pcCanvas->Canvas(), false, -1, -1, 0);
    return l_pcNode;
  }
  // The distinct nets of the element's graphics. Several graphics in one net count once, so this
  // tells where they are and not how many there are.
  std::set<unsigned> Nets(KR_Data* p_pcElement) {
    std::set<unsigned> l_sNets;
    for (KR_Graphic* l_pcGraphic : *p_pcElement->GetGraphics())
      l_sNets.insert(l_pcGraphic->GetNetnumber());
    return l_sNets;
  }
  std::unique_ptr<CanvasFixture> m_pcCanvas;
  KR_DS_Edgeclass* m_pcEdges = nullptr;
};
}  // namespace

TEST_F(Drawing, AnEdgeIsDrawnFromShapeToShapeWithBends) {
  KR_DS_Node* l_pcP = Shown(wxT("Place"), wxT("p"), 50, 50);
  KR_DS_Node* l_pcT = Shown(wxT("Transition"), wxT("t"), 250, 50);
  KR_DS_Node* l_pcQ = Shown(wxT("Place"), wxT("q"), 250, 250);
  KR_GUI_Canvas* l_pcCanvas = m_pcCanvas->Canvas();
  l_pcCanvas->SetEditElement(m_pcEdges);
  // Without a started edge a click is not taken and leaves no control point.
  EXPECT_FALSE(m_pcEdges->OnLeftClickOnCanvas(l_pcCanvas, 5, 5, 0));
  EXPECT_EQ(l_pcCanvas->GetControlPoints(), nullptr);
  ASSERT_TRUE(m_pcEdges->OnStartElement(GraphicIn(l_pcP, 1), 50, 50, 0, 0));
  // A second start is refused while one is open, and the first start shape stays.
  EXPECT_FALSE(m_pcEdges->OnStartElement(GraphicIn(l_pcQ, 1), 250, 250, 0, 0));
  EXPECT_EQ(m_pcEdges->GetStartShape(), GraphicIn(l_pcP, 1));
  EXPECT_TRUE(m_pcEdges->OnDrawElement(100, 60, 0, 0));
  // The line gets three points: this one, the bend at (150, 150) that the click handler adds
  // itself, and the end at (250, 50). The bend is therefore item 1 below.
  l_pcCanvas->AddControlPoint(50, 50);
  EXPECT_TRUE(m_pcEdges->OnLeftClickOnCanvas(l_pcCanvas, 150, 150, 0));
  l_pcCanvas->AddControlPoint(250, 50);

  // A release on the transition's label ends the edge at the transition.
  KR_Graphic* l_pcLabel = GraphicIn(l_pcT, 1)->GetGraphicChildren()->front();
  KR_DS_Edge* l_pcEdge = m_pcEdges->OnEndElement(l_pcLabel, 250, 50, 0, 0);
  ASSERT_NE(l_pcEdge, nullptr);
  EXPECT_EQ(m_pcEdges->GetStartShape(), nullptr);
  EXPECT_EQ(l_pcEdge->GetSource(), l_pcP);
  EXPECT_EQ(l_pcEdge->GetTarget(), l_pcT);
  KR_Graphic* l_pcLine = l_pcEdge->GetGraphics()->front();
  EXPECT_TRUE(m_pcCanvas->Holds(l_pcLine->GetPrimitive()));
  wxRealPointList* l_plPoints =
      static_cast<wxLineShape*>(l_pcLine->GetPrimitive())->GetLineControlPoints();
  ASSERT_EQ(l_plPoints->GetCount(), 3u);
  EXPECT_EQ(*l_plPoints->Item(1)->GetData(), wxRealPoint(150, 150));
  l_pcCanvas->ClearControlPoints();
}

TEST_F(Drawing, ShapeInAnotherNetKeepsTheDrawingOpen) {
  KR_DS_Node* l_pcP = Shown(wxT("Place"), wxT("p"), 50, 50);
  KR_DS_Node* l_pcOther = NewNode(wxT("Transition"), wxT("far"), 3, 80, 80);
  KR_DS_Node* l_pcT = Shown(wxT("Transition"), wxT("t"), 250, 50);
  ASSERT_TRUE(m_pcEdges->OnStartElement(GraphicIn(l_pcP, 1), 50, 50, 0, 0));
  // Both ends must lie in the same net. Net 3 against net 1 gives null but keeps the start shape,
  // so the next call can still finish the edge, and just one edge exists afterwards.
  EXPECT_EQ(m_pcEdges->OnEndElement(GraphicIn(l_pcOther, 3), 80, 80, 0, 0), nullptr);
  EXPECT_TRUE(m_pcEdges->GetLastError().Contains(
      wxT("(m_pcStartShape->GetNetnumber() == p_pcShape->GetNetnumber()) is FALSE, we return NULL")));
  EXPECT_EQ(m_pcEdges->GetStartShape(), GraphicIn(l_pcP, 1));
  KR_DS_Edge* l_pcEdge = m_pcEdges->OnEndElement(GraphicIn(l_pcT, 1), 250, 50, 0, 0);
  ASSERT_NE(l_pcEdge, nullptr);
  EXPECT_EQ(l_pcEdge->GetSource(), l_pcP);
  EXPECT_EQ(Count(wxT("Edge")), 1u);
}

TEST_F(Drawing, EdgeRefusedByTheNetClassEndsTheDrawing) {
  KR_DS_Node* l_pcP = Shown(wxT("Place"), wxT("p"), 50, 50);
  KR_DS_Node* l_pcQ = Shown(wxT("Place"), wxT("q"), 250, 50);
  ASSERT_TRUE(m_pcEdges->OnStartElement(GraphicIn(l_pcP, 1), 50, 50, 0, 0));
  // Null again, but this time the drawing is over. The result alone does not tell the two cases
  // apart; GetStartShape() does.
  EXPECT_EQ(m_pcEdges->OnEndElement(GraphicIn(l_pcQ, 1), 250, 50, 0, 0), nullptr);
  EXPECT_EQ(m_pcEdges->GetStartShape(), nullptr);
  EXPECT_EQ(Count(wxT("Edge")), 0u);
  // A shape on no canvas cannot start an edge.
  KR_DS_Node* l_pcLoose = NewPlace(wxT("loose"));
  EXPECT_FALSE(m_pcEdges->OnStartElement(GraphicIn(l_pcLoose, 1), 0, 0, 0, 0));
  EXPECT_EQ(m_pcEdges->GetStartShape(), nullptr);
}

TEST_F(Drawing, ChoosingAnotherClassAbandonsAHalfDrawnEdge) {
  KR_DS_Node* l_pcP = Shown(wxT("Place"), wxT("p"), 50, 50);
  KR_GUI_Canvas* l_pcCanvas = m_pcCanvas->Canvas();
  l_pcCanvas->SetEditElement(m_pcEdges);
  ASSERT_TRUE(m_pcEdges->OnStartElement(GraphicIn(l_pcP, 1), 50, 50, 0, 0));
  l_pcCanvas->AddControlPoint(50, 50);
  korvel_test::LogCapture l_cLog;
  // Verbose logging is a global switch, so it is on only around the call whose message is checked.
  wxLog::SetVerbose(true);
  l_pcCanvas->SetEditElement(m_pcGraph->GetNodeclass(wxT("Place")));
  wxLog::SetVerbose(false);
  EXPECT_TRUE(l_cLog.Contains("KR_GUI_Canvas::SetEditElement() delete control points, shape "));
  EXPECT_EQ(l_pcCanvas->GetControlPoints(), nullptr);
  EXPECT_EQ(m_pcEdges->GetStartShape(), nullptr);
  // A click with a node class chosen makes a node there.
  EXPECT_TRUE(m_pcGraph->GetNodeclass(wxT("Place"))->OnLeftClickOnCanvas(l_pcCanvas, 120, 80, 0));
  // A new element is appended to its class's list, so the last one is the node just made.
  KR_DS_Node* l_pcNew = m_pcGraph->GetNodeclass(wxT("Place"))->GetElements()->back();
  EXPECT_DOUBLE_EQ(GraphicIn(l_pcNew, 1)->GetPosX(), 120);
  EXPECT_TRUE(m_pcCanvas->Holds(GraphicIn(l_pcNew, 1)->GetPrimitive()));
}

TEST_F(Drawing, EdgeDrawnToACoarseNodeIsShownInsideToo) {
  KR_DS_Node* l_pcP = Shown(wxT("Place"), wxT("p"), 50, 50);
  KR_DS_Node* l_pcK = Shown(wxT("Coarse Place"), wxT("K"), 250, 50);
  ASSERT_TRUE(m_pcEdges->OnStartElement(GraphicIn(l_pcP, 1), 50, 50, 0, 0));
  // Place to coarse place is admitted: the classes differ.
  KR_DS_Edge* l_pcEdge = m_pcEdges->OnEndElement(GraphicIn(l_pcK, 1), 250, 50, 0, 0);
  ASSERT_NE(l_pcEdge, nullptr);
  // One graphic is in the net where the edge was drawn, the other inside the coarse node.
  EXPECT_EQ(l_pcEdge->GetGraphics()->size(), 2u);
  EXPECT_EQ(GraphicIn(l_pcK, 1)->GetGraphicState(), KR_STATE_COARSENODE);
}

TEST_F(Drawing, DuplicateAndMergeTheGraphicsOfANode) {
  KR_DS_Node* l_pcP = Shown(wxT("Place"), wxT("p"), 100, 100);
  KR_DS_Node* l_apcT[3];
  for (int l_n = 0; l_n < 3; ++l_n)
    l_apcT[l_n] = Shown(wxT("Transition"), wxString::Format(wxT("t%d"), l_n), 300, 50 + 100 * l_n);
  // The place gets three edges, two going out and one coming in. The split below depends on this
  // number, not on the directions.
  ASSERT_NE(Connect(l_pcP, l_apcT[0]), nullptr);
  ASSERT_NE(Connect(l_pcP, l_apcT[1]), nullptr);
  ASSERT_NE(Connect(l_apcT[2], l_pcP), nullptr);
  auto* l_pcFirst = static_cast<KR_GR_Node*>(GraphicIn(l_pcP, 1));
  // Each edge gets a graphic of its own: three edges make three graphics, the original and two
  // copies, each copy 10 further right and down than the one before. The node is marked as "Logic"
  // too.
  EXPECT_EQ(l_pcP->Duplicate(l_pcFirst, m_pcCanvas->Canvas()), 3);
  EXPECT_EQ(ValueOf(l_pcP, wxT("Logic")), wxT("1"));
  ASSERT_EQ(l_pcP->GetGraphics()->size(), 3u);
  std::vector<std::pair<double, double>> l_vAt;
  for (KR_Graphic* l_pcGraphic : *l_pcP->GetGraphics()) {
    l_vAt.push_back({l_pcGraphic->GetPosX(), l_pcGraphic->GetPosY()});
    EXPECT_EQ(static_cast<KR_GR_Node*>(l_pcGraphic)->GetEdges().size(), 1u);
    EXPECT_TRUE(m_pcCanvas->Holds(l_pcGraphic->GetPrimitive()));
  }
  EXPECT_EQ(l_vAt, (std::vector<std::pair<double, double>>{{100, 100}, {110, 110}, {120, 120}}));

  // A graphic in another net is not merged.
  l_pcP->NewGraphicInSubnet(7);
  // The three graphics in net 1 become one that holds all three edges again. The node's own edge
  // lists still have two outgoing and one incoming, since only the drawing changes.
  EXPECT_EQ(l_pcP->Merge(l_pcFirst, m_pcCanvas->Canvas()), 3);
  EXPECT_EQ(Nets(l_pcP), (std::set<unsigned>{1, 7}));
  EXPECT_EQ(l_pcFirst->GetEdges().size(), 3u);
  EXPECT_EQ(l_pcP->GetSourceEdges()->size(), 2u);
  EXPECT_EQ(l_pcP->GetTargetEdges()->size(), 1u);
  // The unsigned literal picks the overload that takes a net number.
  l_pcP->RemoveGraphic(7u);
  EXPECT_EQ(l_pcP->Merge(l_pcFirst, m_pcCanvas->Canvas()), 0);  // one graphic left

  KR_DS_Node* l_pcLonely = Shown(wxT("Place"), wxT("lonely"), 10, 10);
  ASSERT_NE(Connect(l_pcLonely, l_apcT[0]), nullptr);
  // One edge leaves nothing to split, so the result is 0 and no graphic is added.
  EXPECT_EQ(l_pcLonely->Duplicate(static_cast<KR_GR_Node*>(GraphicIn(l_pcLonely, 1)),
                                  m_pcCanvas->Canvas()),
            0);
  EXPECT_EQ(l_pcLonely->GetGraphics()->size(), 1u);
}
