// Drawn shapes: a recorded figure that scales, rotates and takes the shape's pen and brush.
#include <gtest/gtest.h>

#include <cmath>

#include "OglTestSupport.h"

using namespace ogl_test;

namespace {

// A 20 x 20 box around the centre with both diagonals, drawn with the shape's outline pen.
void RecordBoxWithDiagonals(wxDrawnShape& shape) {
  shape.GetMetaFile().Clear();
  shape.SetDrawnPen(wxBLACK_PEN, true);
  shape.SetDrawnBrush(wxWHITE_BRUSH, true);
  shape.DrawRectangle(wxRect(-10, -10, 20, 20));
  shape.DrawLine(wxPoint(-10, -10), wxPoint(10, 10));
  shape.DrawLine(wxPoint(-10, 10), wxPoint(10, -10));
  shape.CalculateSize();
}

TEST(DrawnShape, CalculateSizeAndScaling) {
  wxDiagram diagram;
  wxDrawnShape shape;
  RecordBoxWithDiagonals(shape);
  double w = 0, h = 0;
  shape.GetBoundingBoxMin(&w, &h);
  EXPECT_DOUBLE_EQ(20, w);
  EXPECT_DOUBLE_EQ(20, h);
  shape.SetX(50);
  shape.SetY(50);
  diagram.AddShape(&shape);

  wxImage image = Render(diagram);
  // The toolkit puts a box's right side on its last pixel column.
  EXPECT_TRUE(IsDark(Pixel(image, 59, 45))) << Pixel(image, 59, 45);  // right side
  EXPECT_TRUE(IsWhite(Pixel(image, 69, 45)));
  EXPECT_TRUE(IsDark(Pixel(image, 55, 55)));  // diagonal

  shape.SetSize(40, 40);
  image = Render(diagram);
  EXPECT_TRUE(IsWhite(Pixel(image, 59, 45))) << Pixel(image, 59, 45);
  EXPECT_TRUE(IsDark(Pixel(image, 69, 45))) << Pixel(image, 69, 45);
  EXPECT_TRUE(IsDark(Pixel(image, 65, 65)));  // the diagonal scaled along

  // Recorded at twice the size, measured, then set back: the figure halves again.
  shape.GetMetaFile().Clear();
  shape.SetDrawnPen(wxBLACK_PEN, true);
  shape.DrawRectangle(wxRect(-20, -20, 40, 40));
  shape.CalculateSize();
  shape.SetSize(20, 20);
  double x0, y0, x1, y1;
  shape.GetMetaFile().GetBounds(&x0, &y0, &x1, &y1);
  EXPECT_DOUBLE_EQ(-10, x0);
  EXPECT_DOUBLE_EQ(10, y1);
}

TEST(DrawnShape, FillBrushComesFromTheShapeAtPaintTime) {
  wxDiagram diagram;
  wxDrawnShape shape;
  shape.SetDrawnPen(wxTRANSPARENT_PEN);
  shape.SetDrawnBrush(wxWHITE_BRUSH, true);
  shape.DrawRectangle(wxRect(-10, -10, 20, 20));
  shape.SetDrawnBrush(wxBLUE_BRUSH);
  shape.DrawEllipse(wxRect(30, -10, 20, 20));
  shape.SetX(50);
  shape.SetY(50);
  diagram.AddShape(&shape);
  shape.SetBrush(wxRED_BRUSH);  // set after recording
  const wxImage image = Render(diagram);
  EXPECT_TRUE(IsRed(Pixel(image, 50, 50))) << Pixel(image, 50, 50);
  EXPECT_TRUE(IsBlue(Pixel(image, 90, 50))) << Pixel(image, 90, 50);
}

TEST(DrawnShape, RotationTurnsTheFigure) {
  // A triangle pointing up; turned half round it points down.
  wxPoint triangle[3] = {wxPoint(0, -20), wxPoint(20, 20), wxPoint(-20, 20)};
  for (double degrees : {0.0, 180.0, 90.0}) {
    SCOPED_TRACE(degrees);
    wxDiagram diagram;
    wxDrawnShape shape;
    shape.SetDrawnPen(wxTRANSPARENT_PEN);
    shape.SetDrawnBrush(wxBLACK_BRUSH);
    shape.DrawPolygon(3, triangle);
    shape.GetMetaFile().Rotate(0, 0, degrees * M_PI / 180.0);
    shape.CalculateSize();
    shape.SetX(100);
    shape.SetY(100);
    diagram.AddShape(&shape);
    const wxImage image = Render(diagram);
    // The wide base is where the tip is not.
    const Rgb up = Pixel(image, 100 - 12, 100 - 15), down = Pixel(image, 100 - 12, 100 + 15);
    const Rgb left = Pixel(image, 100 - 15, 100 - 12), right = Pixel(image, 100 + 15, 100 - 12);
    if (degrees == 0.0) {
      EXPECT_TRUE(IsWhite(up));
      EXPECT_TRUE(IsDark(down));
    } else if (degrees == 180.0) {
      EXPECT_TRUE(IsDark(up));
      EXPECT_TRUE(IsWhite(down));
    } else {  // counter-clockwise: the tip points left
      EXPECT_TRUE(IsWhite(left)) << left;
      EXPECT_TRUE(IsDark(right)) << right;
    }
  }
}

TEST(DrawnShape, RotatedBoxBecomesPolygonAndScalesAfterwards) {
  wxDrawnShape shape;
  shape.SetDrawnBrush(wxBLACK_BRUSH);
  shape.DrawRectangle(wxRect(-10, -10, 20, 20));
  shape.GetMetaFile().Rotate(0, 0, M_PI / 4);
  shape.CalculateSize();
  double w = 0, h = 0;
  shape.GetBoundingBoxMin(&w, &h);
  EXPECT_NEAR(20 * std::sqrt(2.0), w, 1e-9);
  shape.SetSize(w * 2, h * 2);
  double x0, y0, x1, y1;
  shape.GetMetaFile().GetBounds(&x0, &y0, &x1, &y1);
  EXPECT_NEAR(40 * std::sqrt(2.0), x1 - x0, 1e-9);
}

TEST(DrawnShape, RegionTextDrawsOverTheFigure) {
  wxDiagram diagram;
  wxDrawnShape shape;
  shape.SetDrawnBrush(wxWHITE_BRUSH, true);
  shape.DrawRectangle(wxRect(-50, -20, 100, 40));
  shape.CalculateSize();
  shape.SetFont(wxTheFontList->FindOrCreateFont(24, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                                                wxFONTWEIGHT_BOLD));
  shape.SetTextColour("RED");
  shape.AddText("MM");
  shape.SetX(100);
  shape.SetY(100);
  diagram.AddShape(&shape);
  const wxImage image = Render(diagram);
  int red = 0;
  for (int y = 85; y < 115; ++y)
    for (int x = 60; x < 140; ++x) red += IsRed(Pixel(image, x, y));
  EXPECT_GT(red, 30);
}

}  // namespace
