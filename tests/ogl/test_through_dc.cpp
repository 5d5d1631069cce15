// Every shape draws only through the public calls of the device context it is given, so
// that other contexts (picture exports, printing) can draw the same shapes.
#include <gtest/gtest.h>

#include <algorithm>

#include "RecordingDC.h"
#include "ogl/ogl.h"

using namespace ogl_test;

namespace {

// Looks for one exact name, whatever its place or count, so a shape may make further calls, such
// as setting a pen, without failing the test.
bool Has(const std::vector<std::string>& calls, const std::string& what) {
  return std::find(calls.begin(), calls.end(), what) != calls.end();
}

TEST(ThroughTheDC, EachShapeKindUsesItsOwnCall) {
  wxLineShape spline;
  // Points 1 and 2 are moved so that the curve has a length and its heads a direction.
  spline.MakeLineControlPoints(3);
  spline.SetSpline(true);
  *spline.GetLineControlPoints()->Item(1)->GetData() = wxRealPoint(50, 10);
  *spline.GetLineControlPoints()->Item(2)->GetData() = wxRealPoint(100, 0);
  // The arrow head accounts for the expected polygon, and the filled circle at the start for the
  // ellipse.
  spline.AddArrow(ARROW_ARROW);
  spline.AddArrow(ARROW_FILLED_CIRCLE, ARROW_POSITION_START);

  wxEllipseShape ellipse(20, 10);
  wxRectangleShape rounded(20, 10);
  rounded.SetCornerRadius(3);
  wxTextShape text(20, 10);
  text.AddText("label");
  wxBitmapShape picture;
  picture.SetBitmap(wxBitmap(8, 8));
  wxDrawnShape drawn;
  wxPoint tri[3] = {wxPoint(0, -5), wxPoint(5, 5), wxPoint(-5, 5)};
  drawn.DrawPolygon(3, tri);
  drawn.DrawText("t", wxPoint(0, 0));

  struct Case {
    const char* name;
    wxShape* shape;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"spline with heads", &spline, {"spline", "polygon", "ellipse"}},
      {"ellipse", &ellipse, {"ellipse"}},
      {"rounded box", &rounded, {"rounded-rectangle"}},
      {"text", &text, {"text"}},
      {"bitmap", &picture, {"bitmap"}},
      {"drawn", &drawn, {"polygon", "text"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new list for each case, so that the calls of one shape cannot satisfy the next.
    std::vector<std::string> calls;
    RecordingDC dc(&calls);
    c.shape->Draw(dc);
    for (const std::string& call : c.expected) EXPECT_TRUE(Has(calls, call)) << call;
    // These four must be absent for each kind, so a shape that makes its expected call but also
    // takes one of these routes still fails.
    EXPECT_FALSE(Has(calls, "text-no-pen"));
    EXPECT_FALSE(Has(calls, "bitmap-no-pen"));
    EXPECT_FALSE(Has(calls, "logical-function"));
    EXPECT_FALSE(Has(calls, "blit"));
  }
}

TEST(ThroughTheDC, DiagramDrawsInListOrder) {
  wxDiagram diagram;
  wxRectangleShape box(20, 20);
  wxEllipseShape ellipse(20, 20);
  diagram.AddShape(&ellipse);
  // The box is added second but put at the front, so it must be drawn first. The exact comparison
  // also allows each shape one recorded call and no more.
  diagram.InsertShape(&box);
  std::vector<std::string> calls;
  RecordingDC dc(&calls);
  diagram.Redraw(dc);
  EXPECT_EQ((std::vector<std::string>{"rectangle", "ellipse"}), calls);
}

}  // namespace

TEST(ThroughTheDC, APaintAreaDrawsNothingOfTheShapesAwayFromIt) {
  wxDiagram diagram;
  wxRectangleShape inside(20, 20), edge(20, 20), away(20, 20);
  inside.SetX(50);
  inside.SetY(50);
  // Positions are centres: a width of 20 around 108 reaches from 98 to 118 and overlaps the area,
  // which ends at 100, by 2. The shape at 160 starts at 150 and stays out.
  edge.SetX(108);  // its left side lies inside
  edge.SetY(50);
  away.SetX(160);
  away.SetY(50);
  for (wxShape* s : {static_cast<wxShape*>(&inside), static_cast<wxShape*>(&edge), static_cast<wxShape*>(&away)})
    diagram.AddShape(s);
  std::vector<std::string> calls;
  RecordingDC dc(&calls);
  diagram.SetPaintArea(0, 0, 100, 100);
  diagram.Redraw(dc);
  EXPECT_EQ((std::vector<std::string>{"rectangle", "rectangle"}), calls);
  calls.clear();
  // Without a paint area the same diagram draws all three shapes again, so the area must not have
  // changed the shapes or their list.
  diagram.ClearPaintArea();
  diagram.Redraw(dc);
  EXPECT_EQ(3u, calls.size());
}
