// The moving mark of the token game: the points it visits along an edge's line.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../ds/DsFixtures.h"
#include "kr_gr/KR_GR_Animator.h"

namespace {

// Fixture with one place, one transition and the edge between them. A test shapes the edge with
// Route, lets a mark read it with SetPath, and compares the resulting points with Points or Along.
class MarkPathTest : public ds_test::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    KR_DS_Node* l_pcPlace = NewPlace(wxT("p"));
    KR_DS_Node* l_pcTransition = NewNode(wxT("Transition"), wxT("t"));
    KR_DS_Edge* l_pcEdge = Connect(l_pcPlace, l_pcTransition);
    ASSERT_TRUE(l_pcEdge);
    m_pcEdge = l_pcEdge->GetGraphics()->front();
  }
  // The edge's line runs through the given points.
  void Route(const std::vector<wxRealPoint>& p_vPoints) {
    auto* l_pcLine = wxDynamicCast(m_pcEdge->GetPrimitive(), wxLineShape);
    // Makes as many control points as there are route points, so the walk below ends together with
    // the list.
    l_pcLine->MakeLineControlPoints(int(p_vPoints.size()));
    auto l_node = l_pcLine->GetLineControlPoints()->GetFirst();
    for (const wxRealPoint& l_cPoint : p_vPoints) {
      *l_node->GetData() = l_cPoint;
      l_node = l_node->GetNext();
    }
  }
  // Copies the coordinates out of the path's pointers, so that comparisons look at values and not
  // at addresses.
  static std::vector<wxRealPoint> Points(const KR_GR_MarkAnimator& p_cMark) {
    std::vector<wxRealPoint> l_vPoints;
    for (const wxRealPoint* l_pcPoint : p_cMark.GetPath()) l_vPoints.push_back(*l_pcPoint);
    return l_vPoints;
  }
  // Points on the x axis only: Along(90, -10, 10) gives 90, 80 and so on down to 0.
  static std::vector<wxRealPoint> Along(double p_nFromX, double p_nStep, int p_nCount) {
    std::vector<wxRealPoint> l_vPoints;
    for (int l_n = 0; l_n < p_nCount; ++l_n) l_vPoints.emplace_back(p_nFromX + l_n * p_nStep, 0);
    return l_vPoints;
  }
  KR_Graphic* m_pcEdge = nullptr;
};

// The step length is the total length divided by the steps, and each segment takes only as many
// whole steps as fit, spread evenly over it. With 4 steps on 30 + 70 a step is 25: the first
// segment holds one point (0), the second two, 35 apart (30 and 65), so three points remain. The
// end of the line is no point of its own: 100 in 10 steps ends at 90.
TEST_F(MarkPathTest, PointsPerSegment) {
  struct Case {
    const char* name;
    std::vector<wxRealPoint> route;
    unsigned steps;
    KR_DIRECTION_T direction;
    std::vector<wxRealPoint> want;
  } l_aCases[] = {
      {"100 long, 10 steps", {{0, 0}, {100, 0}}, 10, 0, Along(0, 10, 10)},
      {"backwards", {{0, 0}, {100, 0}}, 10, 1, Along(90, -10, 10)},
      {"segments 30 and 70", {{0, 0}, {30, 0}, {100, 0}}, 10, 0, Along(0, 10, 10)},
      {"4 steps lose one", {{0, 0}, {30, 0}, {100, 0}}, 4, 0, {{0, 0}, {30, 0}, {65, 0}}},
  };
  for (const Case& l_case : l_aCases) {
    SCOPED_TRACE(l_case.name);
    Route(l_case.route);
    KR_GR_MarkAnimator l_cMark;
    EXPECT_TRUE(l_cMark.SetPath(m_pcEdge, l_case.steps, l_case.direction));
    EXPECT_EQ(Points(l_cMark), l_case.want);
    EXPECT_DOUBLE_EQ(l_cMark.GetPosX(), l_case.want.front().x);
    EXPECT_EQ(l_cMark.GetNetnumber(), m_pcEdge->GetNetnumber());
  }
}

TEST_F(MarkPathTest, RefusedPaths) {
  Route({{0, 0}, {100, 0}});
  KR_GR_MarkAnimator l_cMark;
  ASSERT_TRUE(l_cMark.SetPath(m_pcEdge, 10, 0));
  // Moves the mark off its path start, so that a refused call which still repositioned it would
  // show.
  l_cMark.SetPosXY(5, 5);
  // A node graphic is no edge: the mark stays.
  EXPECT_FALSE(l_cMark.SetPath(NewPlace(wxT("q"))->GetGraphics()->front(), 10, 0));
  EXPECT_DOUBLE_EQ(l_cMark.GetPosX(), 5);
  // A zero-length edge keeps the previous path.
  Route({{40, 40}, {40, 40}});
  EXPECT_FALSE(l_cMark.SetPath(m_pcEdge, 10, 0));
  EXPECT_EQ(l_cMark.GetPath().size(), 10u);
  // Every segment shorter than one step: no point to start from.
  Route({{0, 0}, {1, 0}, {2, 0}});
  EXPECT_FALSE(l_cMark.SetPath(m_pcEdge, 1, 0));
  // Unlike the zero-length case, this refusal leaves the path empty, and a step on an empty path
  // still succeeds.
  EXPECT_TRUE(l_cMark.GetPath().empty());
  EXPECT_TRUE(l_cMark.Step(0));
}

// Steps advance through the path also off a canvas, and stop at its end.
TEST_F(MarkPathTest, StepsWalkThePath) {
  Route({{0, 0}, {100, 0}});
  KR_GR_MarkAnimator l_cMark;
  ASSERT_TRUE(l_cMark.SetPath(m_pcEdge, 4, 0));
  std::vector<double> l_vSeen;
  // Six steps over four points: the last two find nothing left, return true all the same and leave
  // the mark at 75.
  for (unsigned l_n = 0; l_n < 6; ++l_n) {
    EXPECT_TRUE(l_cMark.Step(l_n));
    l_vSeen.push_back(l_cMark.GetPosX());
  }
  EXPECT_EQ(l_vSeen, (std::vector<double>{0, 25, 50, 75, 75, 75}));
  EXPECT_EQ(l_cMark.Remaining(), 0u);
  EXPECT_EQ(l_cMark.GetPrimitive()->GetCanvas(), nullptr);
  EXPECT_EQ(l_cMark.GetCanvas(), nullptr);
  // The clone needs no data element, and the caller owns it.
  std::unique_ptr<KR_Graphic> l_pcClone(l_cMark.Clone(nullptr));
  EXPECT_TRUE(dynamic_cast<KR_GR_MarkAnimator*>(l_pcClone.get()));
}

// On a canvas the mark is appended above the net and shown.
TEST_F(MarkPathTest, MarkJoinsTheEdgesCanvas) {
  ds_test::CanvasFixture l_cCanvas(m_pcEdge->GetNetnumber());
  Route({{0, 0}, {100, 0}});
  m_pcEdge->GetPrimitive()->SetCanvas(l_cCanvas.Canvas());
  {
    KR_GR_MarkAnimator l_cMark;
    // Hidden first, so that the IsShown check below proves something.
    l_cMark.SetShow(false);
    ASSERT_TRUE(l_cMark.SetPath(m_pcEdge, 2, 0));
    EXPECT_EQ(l_cMark.GetCanvas(), l_cCanvas.Canvas());
    EXPECT_TRUE(l_cMark.Step(0));
    EXPECT_EQ(l_cMark.GetPrimitive()->GetCanvas(), l_cCanvas.Canvas());
    EXPECT_TRUE(l_cMark.GetPrimitive()->IsShown());
    EXPECT_TRUE(l_cCanvas.Holds(l_cMark.GetPrimitive()));
  }
  // The edge outlives the local canvas, so its line must let go of the canvas before that is
  // destroyed.
  m_pcEdge->GetPrimitive()->SetCanvas(nullptr);
}

}  // namespace
