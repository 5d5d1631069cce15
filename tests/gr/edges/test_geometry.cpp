// The geometry of edge lines: attribute anchors, lengths, control points, bend insertion and
// bounding boxes, and the arrow heads of the edge kinds.
#include <gtest/gtest.h>

#include "../GrFixtures.h"
#include "kr_gr/edges/KR_GR_ArrowEdge.h"
#include "kr_gr/edges/KR_GR_ExtendedEdge.h"
#include "kr_gr/edges/KR_GR_FaultEdge.h"
#include "kr_gr/primitives/KR_GR_BaseEdge.h"

using namespace gr_test;

namespace {

// Builds edge graphics straight from the prototype of the net's "Edge" class, without nodes or a
// canvas, and checks the numbers and strings read back from them. Line() feeds a point list
// through SetPoints() into an arrow edge, and the geometry tests then query the graphic or its
// line shape. The derived EdgeHeads fixture reuses that ownership scheme for extended, arrow and
// fault edges and compares their arrow heads and pens. Graphics put in m_vOwned live until
// TearDown(), so the tests can use the raw pointers freely. The fault edge design is static and is
// shared beyond a single graphic.
class EdgeGeometry : public NetFixture {
 protected:
  // A free edge graphic of the net's edge class with the given control points.
  KR_GR_ArrowEdge* Line(const std::vector<wxRealPoint>& p_vPoints) {
    auto* l_pcLine = new KR_GR_ArrowEdge(m_pcGraph->GetEdgeclass(wxT("Edge"))->GetPrototype(),
                                         ARROW_ARROW, ARROW_POSITION_END, 10);
    m_vOwned.emplace_back(l_pcLine);
    SetPoints(l_pcLine, p_vPoints);
    return l_pcLine;
  }
  // The vector is taken by value because the list stores pointers to its elements, not copies.
  // Those pointers die when this returns, and the tests read the points afterwards, so they rely
  // on SetControlPoints() copying the coordinates.
  static void SetPoints(KR_GR_Edge* p_pcLine, std::vector<wxRealPoint> p_vPoints) {
    wxRealPointList l_lPoints;
    for (wxRealPoint& l_cPoint : p_vPoints) l_lPoints.Append(&l_cPoint);
    p_pcLine->SetControlPoints(&l_lPoints, 0);
  }
  std::vector<std::unique_ptr<KR_Graphic>> m_vOwned;
  void TearDown() override {
    // The edges were built on a prototype belonging to the net, so they go before the base fixture
    // tears down. Left to the member's destructor, they would outlive NetFixture::TearDown().
    m_vOwned.clear();
    NetFixture::TearDown();
  }
};

// With an even number of segments the earlier of the two middle ones counts: three points give
// (50, 0), the middle of the first segment, not the corner at (100, 0). Four points use the second
// segment, from 10 to 20, hence 15. A single point is its own anchor.
TEST_F(EdgeGeometry, AnchorOfTheAttributesIsTheMiddleOfTheMiddleSegment) {
  struct Case {
    std::vector<wxRealPoint> points;
    double x, y;
  } l_aCases[] = {
      {{{0, 0}, {100, 0}, {100, 100}}, 50, 0},
      {{{0, 0}, {10, 0}, {20, 0}, {30, 0}}, 15, 0},
      {{{0, 0}, {100, 50}}, 50, 25},
      {{{7, 9}}, 7, 9},
  };
  for (const Case& l_case : l_aCases) {
    SCOPED_TRACE(testing::Message() << l_case.points.size() << " points");
    KR_GR_ArrowEdge* l_pcLine = Line(l_case.points);
    EXPECT_DOUBLE_EQ(l_pcLine->GetPosAttributesX(), l_case.x);
    EXPECT_DOUBLE_EQ(l_pcLine->GetPosAttributesY(), l_case.y);
  }
}

TEST_F(EdgeGeometry, LengthIsTheSumOfTheSegments) {
  // The first segment is a 3-4-5 triangle and the second runs from y 4 to y 10, so 5 + 6 = 11.
  EXPECT_DOUBLE_EQ(Line({{0, 0}, {3, 4}, {3, 10}})->GetLength(), 11);
  EXPECT_DOUBLE_EQ(Line({{0, 0}, {100, 0}})->GetLength(), 100);
  // One point makes no segment, so the sum stays 0.
  EXPECT_DOUBLE_EQ(Line({{5, 5}})->GetLength(), 0);
}

TEST_F(EdgeGeometry, ControlPointsTakeTheOffsetOrAreKept) {
  KR_GR_ArrowEdge* l_pcLine = Line({{0, 0}, {10, 0}, {20, 5}});
  wxRealPoint l_aPoints[] = {{1, 2}, {3, 4}, {5, 6}};
  wxRealPointList l_lPoints;
  for (wxRealPoint& l_cPoint : l_aPoints) l_lPoints.Append(&l_cPoint);
  // The offset is added to both coordinates, so with 20 the point (1, 2) becomes (21, 22). The new
  // points replace the old ones instead of joining them.
  EXPECT_TRUE(l_pcLine->SetControlPoints(&l_lPoints, 20));
  EXPECT_EQ(PointsOf(l_pcLine->GetPrimitive()), "(21.00,22.00) (23.00,24.00) (25.00,26.00)");
  // An empty list keeps what the line has; a line without points gets two.
  wxRealPointList l_lEmpty;
  EXPECT_TRUE(l_pcLine->SetControlPoints(&l_lEmpty, 0));
  EXPECT_EQ(static_cast<wxLineShape*>(l_pcLine->GetPrimitive())->GetLineControlPoints()->GetCount(), 3u);
  // Strips the line of its points so that the next call meets the other case: no list and nothing
  // to keep.
  static_cast<wxLineShape*>(l_pcLine->GetPrimitive())->MakeLineControlPoints(0);
  EXPECT_TRUE(l_pcLine->SetControlPoints(static_cast<wxRealPointList*>(nullptr), 0));
  EXPECT_EQ(static_cast<wxLineShape*>(l_pcLine->GetPrimitive())->GetLineControlPoints()->GetCount(), 2u);
  // Without a canvas there are no collected points to take.
  EXPECT_TRUE(l_pcLine->SetControlPoints(static_cast<KR_GUI_Canvas*>(nullptr)));
  // The call above still returns true; the absent canvas shows only in the error flag, so callers
  // cannot rely on the return value alone.
  EXPECT_TRUE(l_pcLine->IsError());
}

// Nearness is judged against the segment's bounding box, not the distance to the line itself. For
// (0, 0) to (100, 50), the point (101, 49) is 1 unit outside and is taken, while (103, 50) is 3
// units outside and is not.
TEST_F(EdgeGeometry, BendIsInsertedOnlyNearASegment) {
  struct Case {
    double x, y;
    const char* points;
  } l_aCases[] = {
      {50, 26, "(0.00,0.00) (50.00,26.00) (100.00,50.00)"},
      {50, 60, "(0.00,0.00) (100.00,50.00)"},
      // Within two units of the box around a segment still counts.
      {101, 49, "(0.00,0.00) (101.00,49.00) (100.00,50.00)"},
      {103, 50, "(0.00,0.00) (100.00,50.00)"},
  };
  for (const Case& l_case : l_aCases) {
    SCOPED_TRACE(testing::Message() << "(" << l_case.x << ", " << l_case.y << ")");
    KR_GR_ArrowEdge* l_pcLine = Line({{0, 0}, {100, 50}});
    auto* l_pcShape = static_cast<KR_GR_BaseEdge*>(l_pcLine->GetPrimitive());
    // The result is true even in the cases where no point is inserted, so only the point list
    // tells them apart.
    EXPECT_TRUE(l_pcShape->InsertControlPoint(l_case.x, l_case.y));
    EXPECT_EQ(PointsOf(l_pcShape), l_case.points);
  }
  // With two bends the first fitting segment takes the point.
  KR_GR_ArrowEdge* l_pcLine = Line({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
  // The point is 50 units away from the boxes of the first and third segments, so only the second
  // fits and the bend lands between (100, 0) and (100, 100).
  static_cast<KR_GR_BaseEdge*>(l_pcLine->GetPrimitive())->InsertControlPoint(100, 50);
  EXPECT_EQ(PointsOf(l_pcLine->GetPrimitive()),
            "(0.00,0.00) (100.00,0.00) (100.00,50.00) (100.00,100.00) (0.00,100.00)");
}

TEST_F(EdgeGeometry, BoundingBoxCentresTheLineAlsoFarOut) {
  struct Case {
    std::vector<wxRealPoint> points;
    double w, h, x, y;
  } l_aCases[] = {
      {{{0, 0}, {100, 50}}, 100, 50, 50, 25},
      // Beyond +-10000 the box still starts from the line's own points.
      {{{20000, 30000}, {20100, 30050}}, 100, 50, 20050, 30025},
      {{{-20000, -30000}, {-20100, -30050}}, 100, 50, -20050, -30025},
  };
  for (const Case& l_case : l_aCases) {
    SCOPED_TRACE(testing::Message() << l_case.points[0].x);
    wxShape* l_pcShape = Line(l_case.points)->GetPrimitive();
    // No real box has a negative size, so -1 would expose an output that was never written.
    double l_nW = -1, l_nH = -1;
    l_pcShape->GetBoundingBoxMin(&l_nW, &l_nH);
    EXPECT_DOUBLE_EQ(l_nW, l_case.w);
    EXPECT_DOUBLE_EQ(l_nH, l_case.h);
    // The shape's position has to be the centre of the box: for x from 20000 to 20100 that is
    // 20050, with a width of 100.
    EXPECT_DOUBLE_EQ(l_pcShape->GetX(), l_case.x);
    EXPECT_DOUBLE_EQ(l_pcShape->GetY(), l_case.y);
  }
}

// The three steps build on each other, so their order matters to the expected values. Rotating by
// 90 about the origin takes (10, 0) to (0, -10); flipping at x = 5 maps x to 10 - x, giving (10,
// -10); mirroring at y = 0 negates y, giving (10, 10).
TEST_F(EdgeGeometry, RotateFlipAndMirrorMoveThePoints) {
  KR_GR_ArrowEdge* l_pcLine = Line({{10, 0}, {20, 0}});
  EXPECT_TRUE(l_pcLine->Rotate(0, 0, 90));
  EXPECT_EQ(PointsOf(l_pcLine->GetPrimitive()), "(0.00,-10.00) (0.00,-20.00)");
  EXPECT_TRUE(l_pcLine->Flip(5));
  EXPECT_EQ(PointsOf(l_pcLine->GetPrimitive()), "(10.00,-10.00) (10.00,-20.00)");
  EXPECT_TRUE(l_pcLine->Mirror(0));
  EXPECT_EQ(PointsOf(l_pcLine->GetPrimitive()), "(10.00,10.00) (10.00,20.00)");
}

// --- heads of the edge kinds ----------------------------------------------------------------

class EdgeHeads : public EdgeGeometry {
 protected:
  KR_DS_Edge* Proto() { return m_pcGraph->GetEdgeclass(wxT("Edge"))->GetPrototype(); }
  // The two ends get different thicknesses, 6 left and 8 right, so that a head string reveals
  // which end it came from: the left heads read "@0/6.00" and the right ones "@1/8.00".
  KR_GR_ExtendedEdge* Extended(KR_EXTENDED_ARROW_TYPE_EDGE p_eLeft,
                               KR_EXTENDED_ARROW_TYPE_EDGE p_eRight) {
    auto* l_pcEdge = new KR_GR_ExtendedEdge(Proto(), KR_EXTENDED_TYPE_EDGE_DASHED, 2, p_eLeft, 6,
                                            p_eRight, 8, *wxRED);
    m_vOwned.emplace_back(l_pcEdge);
    return l_pcEdge;
  }
};

TEST_F(EdgeHeads, ExtendedArrowTypesTable) {
  const char* l_apHeads[] = {
      "",                      // none
      "1@1/8.00",              // empty circle
      "2@1/8.00",              // filled circle
      "3@1/8.00",              // arrow
      "3@1/8.00 3@1/8.00",     // double arrow
      "2@1/8.00 2@1/8.00",     // double circle
      "2@1/8.00 3@1/8.00",     // circle, then arrow
      "",                      // unknown types give no head
  };
  // The loop counter is both the enum value and the table index, so the rows must stay in the
  // order of the enum. Value 7 tests the unknown type.
  for (int l_nType = 0; l_nType < 8; ++l_nType) {
    SCOPED_TRACE(l_nType);
    KR_GR_ExtendedEdge* l_pcEdge = Extended(KR_EXTENDED_ARROW_TYPE_EDGE_NONE,
                                            KR_EXTENDED_ARROW_TYPE_EDGE(l_nType));
    EXPECT_EQ(HeadsOf(l_pcEdge->GetPrimitive()), l_apHeads[l_nType]);
  }
}

TEST_F(EdgeHeads, ExtendedEdgeChangesLookOnlyAtUpdate) {
  KR_GR_ExtendedEdge* l_pcEdge = Extended(KR_EXTENDED_ARROW_TYPE_EDGE_CIRCLE_ARROW,
                                          KR_EXTENDED_ARROW_TYPE_EDGE_ARROW);
  // This pointer is read again after Update(), so the update has to change the existing shape and
  // not replace it.
  wxShape* l_pcLine = l_pcEdge->GetPrimitive();
  EXPECT_EQ(HeadsOf(l_pcLine), "2@0/6.00 3@0/6.00 3@1/8.00");
  EXPECT_EQ(l_pcLine->GetPen()->GetStyle(), wxPENSTYLE_SHORT_DASH);
  EXPECT_EQ(l_pcLine->GetPen()->GetColour(), *wxRED);
  EXPECT_EQ(l_pcLine->GetPen()->GetWidth(), 2);
  EXPECT_TRUE(l_pcEdge->GetPenSet());

  EXPECT_TRUE(l_pcEdge->SetArrowTypeRight(KR_EXTENDED_ARROW_TYPE_EDGE_DOUBLE_ARROW));
  EXPECT_EQ(l_pcEdge->SetDesignType(KR_EXTENDED_TYPE_EDGE_DOTTED), 1);
  EXPECT_EQ(l_pcEdge->SetArrowRightThickness(12), 1u);
  // The setters have only stored their values so far; heads and pen still show the look from
  // construction.
  EXPECT_EQ(HeadsOf(l_pcLine), "2@0/6.00 3@0/6.00 3@1/8.00");
  EXPECT_EQ(l_pcLine->GetPen()->GetStyle(), wxPENSTYLE_SHORT_DASH);
  EXPECT_TRUE(l_pcEdge->Update(true));
  // Double arrow and thickness 12 arrive together as two right heads of 12, while the left circle
  // and arrow keep their 6.
  EXPECT_EQ(HeadsOf(l_pcLine), "2@0/6.00 3@0/6.00 3@1/12.00 3@1/12.00");
  EXPECT_EQ(l_pcLine->GetPen()->GetStyle(), wxPENSTYLE_DOT);
  EXPECT_EQ(l_pcEdge->GetDesignArrowTypeRight(), KR_EXTENDED_ARROW_TYPE_EDGE_DOUBLE_ARROW);
  EXPECT_EQ(l_pcEdge->GetDesignType(), KR_EXTENDED_TYPE_EDGE_DOTTED);
}

TEST_F(EdgeHeads, ClonesKeepTheHeadsAndTheLook) {
  // An arrow edge with two arrows at the target gives the same two arrows.
  auto* l_pcArrow = new KR_GR_ArrowEdge(Proto(), ARROW_ARROW, ARROW_POSITION_END, 7);
  m_vOwned.emplace_back(l_pcArrow);
  l_pcArrow->AddAnotherArrow(ARROW_ARROW, ARROW_POSITION_END, 7);
  std::unique_ptr<KR_Graphic> l_pcCopy(l_pcArrow->Clone(Proto()));
  ASSERT_TRUE(l_pcCopy);
  EXPECT_EQ(HeadsOf(l_pcCopy->GetPrimitive()), "3@1/7.00 3@1/7.00");
  EXPECT_EQ(l_pcCopy->GetDesignType(), ARROW_ARROW);

  // An extended edge without heads keeps its design, thickness and colour all the same.
  KR_GR_ExtendedEdge* l_pcPlain =
      Extended(KR_EXTENDED_ARROW_TYPE_EDGE_NONE, KR_EXTENDED_ARROW_TYPE_EDGE_NONE);
  std::unique_ptr<KR_Graphic> l_pcPlainCopy(l_pcPlain->Clone(Proto()));
  ASSERT_TRUE(l_pcPlainCopy);
  EXPECT_EQ(l_pcPlainCopy->GetDesignType(), KR_EXTENDED_TYPE_EDGE_DASHED);
  EXPECT_EQ(l_pcPlainCopy->GetThickness(), 2);
  EXPECT_EQ(l_pcPlainCopy->GetPenColour(), *wxRED);
  // The right thickness is copied although no head is drawn with it, so a later change of arrow
  // type can still use it.
  EXPECT_EQ(l_pcPlainCopy->GetArrowRightThickness(), 8u);
  EXPECT_EQ(l_pcPlainCopy->GetPrimitive()->GetPen()->GetStyle(), wxPENSTYLE_SHORT_DASH);

  // Every kind refuses to be cloned for a node.
  KR_DS_Node* l_pcNode = m_pcGraph->GetNodeclass(wxT("Place"))->GetPrototype();
  EXPECT_EQ(l_pcArrow->Clone(l_pcNode), nullptr);
  EXPECT_EQ(l_pcPlain->Clone(l_pcNode), nullptr);
  KR_GR_FaultEdge l_cFault(Proto(), 0, 0, 0);
  EXPECT_EQ(l_cFault.Clone(l_pcNode), nullptr);
}

TEST_F(EdgeHeads, FaultEdgeFollowsTheGlobalDesignAndTheNegation) {
  struct Case {
    long design;
    KR_GRAPHIC_STATE state;
    const char* heads;
  } l_aCases[] = {
      {0, KR_STATE_NORMAL, "0@0/0.00"},
      {1, KR_STATE_NORMAL, "3@1/7.00"},
      {1, KR_GR_FaultEdge::NEGATED, "1@0/7.00"},
      {0, KR_GR_FaultEdge::NEGATED, "1@0/7.00"},
      // Any other design keeps what the line had.
      {2, KR_STATE_NORMAL, "3@1/7.00"},
  };
  // The design is static, so it is set before the edge is built: the constructor already applies
  // it, as the check before the loop shows.
  KR_GR_FaultEdge::SetGlobalDesignType(1);
  KR_GR_FaultEdge l_cEdge(Proto(), 0, 0, 0);
  EXPECT_EQ(HeadsOf(l_cEdge.GetPrimitive()), "3@1/7.00");
  for (const Case& l_case : l_aCases) {
    SCOPED_TRACE(testing::Message() << l_case.design << "/" << l_case.state);
    // One edge runs through all the cases, and the case before this one leaves it with the negated
    // head. Design 1 in the normal state is applied first, so that there is a known "3@1/7.00" for
    // design 2 to keep.
    if (l_case.design == 2) {
      KR_GR_FaultEdge::SetGlobalDesignType(1);
      l_cEdge.SetGraphicState(KR_STATE_NORMAL);
      l_cEdge.Update(true);
    }
    KR_GR_FaultEdge::SetGlobalDesignType(l_case.design);
    l_cEdge.SetGraphicState(l_case.state);
    // Design and state are both set before the update that applies them. Negation outranks the
    // design: designs 0 and 1 give the same head when negated.
    EXPECT_TRUE(l_cEdge.Update(true));
    EXPECT_EQ(HeadsOf(l_cEdge.GetPrimitive()), l_case.heads);
  }
  // A negative design is stored as 0, which is also the value that later users of the static
  // setting will find.
  KR_GR_FaultEdge::SetGlobalDesignType(-5);
  EXPECT_EQ(KR_GR_FaultEdge::GetGlobalDesignType(), 0);
}

}  // namespace
