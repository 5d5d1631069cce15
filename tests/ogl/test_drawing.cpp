// What the shapes put on a device context: probes of a few pixels per case.
#include <gtest/gtest.h>

#include <wx/dcmemory.h>

#include <cmath>
#include <memory>
#include <vector>

#include "OglTestSupport.h"

using namespace ogl_test;

namespace {

// Builds one small diagram per case, renders it to an image and checks a few pixels whose colour
// tells the outcomes apart. Place sets a shape's position before handing it to the diagram and
// returns it so that calls can be chained. Most cases keep their shapes on the stack, declared
// after the diagram, so the shapes are destroyed first. TextIsMeasuredAndReplaced checks sizes and
// strings instead of pixels. The last case paints a crowded PaintAreaScene twice, with and without
// a paint area, and compares the two pictures pixel by pixel.
template <class T>
T* Place(wxDiagram& diagram, T* shape, double x, double y) {
  shape->SetX(x);
  shape->SetY(y);
  diagram.AddShape(shape);
  return shape;
}

// InsertShape must put a shape at the front of the list, so that it is painted first, while
// AddShape appends. The grey box is inserted last yet has to vanish under the red one, which
// shares its centre.
TEST(Drawing, ListOrderIsPaintOrder) {
  wxDiagram diagram;
  wxRectangleShape red(60, 40), back(20, 20), hidden(30, 30);
  wxEllipseShape blue(40, 40);
  red.SetBrush(wxRED_BRUSH);
  blue.SetBrush(wxBLUE_BRUSH);
  back.SetBrush(wxGREY_BRUSH);
  hidden.SetBrush(wxGREEN_BRUSH);
  Place(diagram, &red, 50, 50);
  Place(diagram, &blue, 80, 50);
  back.SetX(50);
  back.SetY(50);
  diagram.InsertShape(&back);
  Place(diagram, &hidden, 150, 150)->Show(false);

  const wxImage image = Render(diagram);
  // The red box spans x 20 to 80 and the ellipse 60 to 100, so x = 75 lies in both and shows
  // whichever is painted later.
  EXPECT_TRUE(IsBlue(Pixel(image, 75, 50))) << Pixel(image, 75, 50);  // ellipse over box
  EXPECT_TRUE(IsRed(Pixel(image, 50, 50))) << Pixel(image, 50, 50);   // front shape covered
  EXPECT_TRUE(IsRed(Pixel(image, 40, 60))) << Pixel(image, 40, 60);
  // The corner of the ellipse's box outside the ellipse shows what lies beneath.
  EXPECT_TRUE(IsWhite(Pixel(image, 97, 34))) << Pixel(image, 97, 34);
  // The hidden shape is in the list like the others, so white here shows that Show(false) alone
  // keeps it from being painted.
  EXPECT_TRUE(IsWhite(Pixel(image, 150, 150))) << Pixel(image, 150, 150);
}

TEST(Drawing, BrushAlphaBlends) {
  wxDiagram diagram;
  wxRectangleShape box(40, 40);
  // Alpha 50 of 255 over white leaves 255 * (1 - 50/255) = 205 in green and blue, while red stays
  // at 255. The tolerance of 12 allows for rounding in the blend.
  const wxBrush* faint = wxTheBrushList->FindOrCreateBrush(wxColour(255, 0, 0, 50));
  box.SetBrush(faint);
  box.SetPen(wxTRANSPARENT_PEN);
  Place(diagram, &box, 50, 50);
  const Rgb c = Pixel(Render(diagram), 50, 50);
  EXPECT_GT(c.r, 240) << c;
  EXPECT_NEAR(205, c.g, 12) << c;
  EXPECT_NEAR(205, c.b, 12) << c;
}

TEST(Drawing, ShadowLiesBeneathTheBody) {
  wxDiagram diagram;
  wxRectangleShape box(20, 20);
  box.SetPen(wxTRANSPARENT_PEN);
  Place(diagram, &box, 50, 50);
  // The body spans 40 to 60, so (62, 62) lies just outside it. It has to be white before the
  // shadow is switched on, otherwise the later probe would prove nothing.
  EXPECT_TRUE(IsWhite(Pixel(Render(diagram), 62, 62)));
  box.SetShadowMode(SHADOW_RIGHT);
  const wxImage image = Render(diagram);
  const Rgb shadow = Pixel(image, 62, 62);
  EXPECT_FALSE(IsWhite(shadow)) << shadow;
  EXPECT_TRUE(IsWhite(Pixel(image, 55, 55))) << Pixel(image, 55, 55);  // body on top
}

TEST(Drawing, ShadowTakesItsOwnBrushUntilCleared) {
  wxDiagram diagram;
  wxRectangleShape box(20, 20);
  box.SetPen(wxTRANSPARENT_PEN);
  box.SetShadowMode(SHADOW_RIGHT);
  Place(diagram, &box, 50, 50);
  box.SetShadowBrush(wxRED_BRUSH);
  EXPECT_TRUE(IsRed(Pixel(Render(diagram), 62, 62)));
  // NULL takes the shape's own shadow brush away. The shadow is still drawn, in a colour that is
  // neither red nor white.
  box.SetShadowBrush(NULL);
  const Rgb grey = Pixel(Render(diagram), 62, 62);
  EXPECT_FALSE(IsRed(grey)) << grey;
  EXPECT_FALSE(IsWhite(grey)) << grey;
}

// Heads on a horizontal line from (20, 100) to (180, 100).
struct ArrowCase {
  const char* name;
  // Heads are added in this order, all at the same end. With two of them the second stands behind
  // the first.
  std::vector<int> kinds;
  int end;
  // Expected colour class at probe points measured back from the tip along the line,
  // and sideways from it.
  struct Probe {
    // Both are in pixels. A positive back runs from the tip into the line at either end, and a
    // positive side points down the picture.
    double back, side;
    bool dark;
  };
  std::vector<Probe> probes;
};

// With size 20 an arrow covers 0 to 20 behind the tip, so a probe at 25 lies behind it. For two
// arrows, 28 is 8 behind the second tip at 20, and 45 is past both. A circle has its centre 10
// behind the tip, so 10 sideways from there hits its outline.
TEST(Drawing, ArrowHeads) {
  const double size = 20;
  const std::vector<ArrowCase> cases = {
      {"arrow at the end", {ARROW_ARROW}, ARROW_POSITION_END, {{8, 2, true}, {4, 8, false}, {25, 4, false}}},
      {"arrow at the start", {ARROW_ARROW}, ARROW_POSITION_START, {{8, 2, true}, {25, 4, false}}},
      {"hollow circle", {ARROW_HOLLOW_CIRCLE}, ARROW_POSITION_END, {{10, 0, false}, {10, 10, true}}},
      {"filled circle", {ARROW_FILLED_CIRCLE}, ARROW_POSITION_END, {{10, 0, true}, {10, 6, true}}},
      {"no head", {ARROW_NONE}, ARROW_POSITION_END, {{4, 4, false}, {10, 6, false}}},
      {"two arrows", {ARROW_ARROW, ARROW_ARROW}, ARROW_POSITION_END, {{8, 2, true}, {28, 2, true}, {45, 4, false}}},
  };
  for (const ArrowCase& c : cases) {
    SCOPED_TRACE(c.name);
    wxDiagram diagram;
    wxLineShape line;
    line.MakeLineControlPoints(2);
    line.SetEnds(20, 100, 180, 100);
    line.SetIgnoreOffsets(true);
    for (int kind : c.kinds) line.AddArrow(kind, c.end, size);
    diagram.AddShape(&line);
    const wxImage image = Render(diagram);
    const double tipX = c.end == ARROW_POSITION_END ? 180 : 20;
    // Turns "back from the tip" into a step along x. For a probe 8 back, the end head gives 180 -
    // 8 = 172 and the start head 20 + 8 = 28.
    const double dir = c.end == ARROW_POSITION_END ? -1 : 1;
    for (const ArrowCase::Probe& p : c.probes) {
      const int x = int(std::lround(tipX + dir * p.back));
      const int y = int(std::lround(100 + p.side));
      const Rgb colour = Pixel(image, x, y);
      EXPECT_EQ(p.dark, IsDark(colour)) << "at (" << x << "," << y << ") " << colour;
      // A probe expected to be light must also be white, so a pixel of some middle tone fails here
      // instead of passing as "not dark".
      if (!p.dark) {
        EXPECT_TRUE(IsWhite(colour)) << "at (" << x << "," << y << ") " << colour;
      }
    }
  }
}

// The head spans x 160 to 180. Both settings are held to the same two probes: 170 is the centre of
// the circle, and 150 lies 10 behind the head, where the line must still be drawn.
TEST(Drawing, LineStopsBehindHeadsUnlessOffsetsAreIgnored) {
  for (bool ignore : {false, true}) {
    SCOPED_TRACE(ignore ? "offsets ignored" : "offsets kept");
    wxDiagram diagram;
    wxLineShape line;
    wxPen thick(*wxBLACK, 3);
    line.SetPen(&thick);
    line.MakeLineControlPoints(2);
    line.SetEnds(20, 100, 180, 100);
    line.SetIgnoreOffsets(ignore);
    line.AddArrow(ARROW_HOLLOW_CIRCLE, ARROW_POSITION_END, 20);
    diagram.AddShape(&line);
    const wxImage image = Render(diagram);
    // Inside the hollow head the white fill hides the line either way.
    EXPECT_TRUE(IsWhite(Pixel(image, 170, 100))) << Pixel(image, 170, 100);
    EXPECT_TRUE(IsDark(Pixel(image, 150, 100))) << Pixel(image, 150, 100);
  }
}

// The midpoints of the two legs are (60, 100) and (140, 100). A quadratic curve between them with
// the bend (100, 50) as control point has its top at 100/4 + 50/2 + 100/4 = 75. The polyline
// reaches the bend itself and at y = 75 is at x = 80 and 120, so each probe is dark for just one
// of the two forms.
TEST(Drawing, SplineRunsThroughTheMidpointsNotTheBends) {
  for (bool spline : {false, true}) {
    SCOPED_TRACE(spline ? "spline" : "polyline");
    wxDiagram diagram;
    wxLineShape line;
    wxPen thick(*wxBLACK, 3);
    line.SetPen(&thick);
    line.MakeLineControlPoints(3);
    wxRealPointList* pts = line.GetLineControlPoints();
    *pts->Item(0)->GetData() = wxRealPoint(20, 150);
    *pts->Item(1)->GetData() = wxRealPoint(100, 50);
    *pts->Item(2)->GetData() = wxRealPoint(180, 150);
    line.SetSpline(spline);
    diagram.AddShape(&line);
    const wxImage image = Render(diagram);
    EXPECT_EQ(!spline, IsDark(Pixel(image, 100, 52))) << Pixel(image, 100, 52);
    EXPECT_EQ(spline, IsDark(Pixel(image, 100, 75))) << Pixel(image, 100, 75);
  }
}

TEST(Drawing, TextIsMeasuredAndReplaced) {
  wxBitmap bitmap(10, 10);
  wxMemoryDC dc(bitmap);
  wxFont* font = wxTheFontList->FindOrCreateFont(12, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                                                 wxFONTWEIGHT_NORMAL);
  wxTextShape text(0, 0);
  text.SetFont(font);
  text.SetFormatMode(FORMAT_SIZE_TO_CONTENTS);
  // The reference extent has to be taken with the font the shape uses, otherwise the sizes
  // compared below would not match.
  dc.SetFont(*font);
  wxCoord w = 0, h = 0;
  dc.GetTextExtent("Hello there", &w, &h);

  text.FormatText(dc, "Hello there");
  double sw = 0, sh = 0;
  text.GetBoundingBoxMin(&sw, &sh);
  EXPECT_DOUBLE_EQ(w, sw);
  EXPECT_DOUBLE_EQ(h, sh);

  // Two equal lines keep the width and double the height, so a size that added up widths or
  // ignored the line break would show.
  text.FormatText(dc, "Hello there\nHello there");
  text.GetBoundingBoxMin(&sw, &sh);
  EXPECT_DOUBLE_EQ(w, sw);
  EXPECT_DOUBLE_EQ(2 * h, sh);

  // A second AddText replaces the first text and does not append a line to it.
  text.AddText("one");
  text.AddText("two");
  ASSERT_EQ(1u, text.GetRegion()->GetLines().size());
  EXPECT_EQ("two", text.GetRegion()->GetText());

  // Without the size-to-contents mode the size stays.
  text.SetFormatMode(FORMAT_NONE);
  // Fitted to its contents, "x" would be one line high. The height must stay at the two lines set
  // before.
  text.FormatText(dc, "x");
  text.GetBoundingBoxMin(&sw, &sh);
  EXPECT_DOUBLE_EQ(2 * h, sh);
}

// A name that is not a known colour must still give readable dark text. The large bold font gives
// strokes wide enough to hold many pixels of the full colour, and the counted area is the shape's
// own 100 by 40 box.
TEST(Drawing, TextColourByName) {
  for (const char* name : {"RED", "no such colour"}) {
    SCOPED_TRACE(name);
    wxDiagram diagram;
    wxTextShape text(100, 40);
    text.SetFont(wxTheFontList->FindOrCreateFont(28, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                                                 wxFONTWEIGHT_BOLD));
    text.SetTextColour(name);
    text.AddText("MMM");
    Place(diagram, &text, 100, 100);
    const wxImage image = Render(diagram);
    int red = 0, dark = 0;
    for (int y = 80; y < 120; ++y)
      for (int x = 50; x < 150; ++x) {
        // The bool counts as 0 or 1.
        red += IsRed(Pixel(image, x, y));
        dark += IsDark(Pixel(image, x, y));
      }
    if (std::string(name) == "RED") {
      EXPECT_GT(red, 50);
      EXPECT_EQ(0, dark);
    } else {
      EXPECT_EQ(0, red);
      EXPECT_GT(dark, 50);
    }
  }
}

// Setting the bitmap gives the shape the bitmap's size. Centred on 50, its ten pixels cover 45 to
// 54, so 46 and 54 are red, and 44 would be dark if an outline were drawn.
TEST(Drawing, BitmapIsCentredWithoutOutline) {
  wxImage source(10, 10);
  source.SetRGB(wxRect(0, 0, 10, 10), 255, 0, 0);
  wxDiagram diagram;
  wxBitmapShape picture;
  picture.SetBitmap(wxBitmap(source));
  double w = 0, h = 0;
  picture.GetBoundingBoxMin(&w, &h);
  EXPECT_DOUBLE_EQ(10, w);
  EXPECT_DOUBLE_EQ(10, h);
  Place(diagram, &picture, 50, 50);
  wxBitmapShape empty;
  Place(diagram, &empty, 150, 150);  // an invalid bitmap draws nothing
  const wxImage image = Render(diagram);
  EXPECT_TRUE(IsRed(Pixel(image, 46, 46)));
  EXPECT_TRUE(IsRed(Pixel(image, 54, 54)));
  EXPECT_TRUE(IsWhite(Pixel(image, 44, 50)));
  EXPECT_TRUE(IsWhite(Pixel(image, 150, 150)));
}

}  // namespace

namespace {

// A mixed net around and across the picture of 200 x 200 at the scale: boxes and ellipses in
// and out of it, texts whose centres lie outside but whose lines reach in, lines crossing it
// with their points outside, arrow heads standing in front of an end outside, a figure with a
// text, and a shape far away.
struct PaintAreaScene {
  wxDiagram diagram;
  // Owns the shapes. Declared after the diagram, it is destroyed before it, so the shapes go while
  // the diagram they belong to still exists.
  std::vector<std::unique_ptr<wxShape>> shapes;

  template <class T>
  T* Add(T* shape, double x, double y) {
    shape->SetX(x);
    shape->SetY(y);
    diagram.AddShape(shape);
    shapes.emplace_back(shape);
    return shape;
  }

  PaintAreaScene() {
    wxFont* font = wxTheFontList->FindOrCreateFont(10, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL,
                                                   wxFONTWEIGHT_NORMAL);
    for (int i = -2; i < 8; ++i)
      for (int j = -2; j < 8; ++j) {
        // The remainder is -1 for negative odd sums, which still counts as true, so the pattern
        // alternates across zero too. Centres run from -55 to 215, which puts shapes inside,
        // outside and across the edges at scale 1.
        wxShape* s = (i + j) % 2 ? static_cast<wxShape*>(new wxEllipseShape(24, 24))
                                 : static_cast<wxShape*>(new wxRectangleShape(24, 16));
        s->SetBrush((i * j) % 3 ? wxRED_BRUSH : wxBLUE_BRUSH);
        Add(s, 30.0 * i + 5, 30.0 * j + 5);
      }
    // Texts reaching in from outside: left, right, below.
    const struct {
      double x, y;
      const char* text;
    } texts[] = {{-70, 100, "a long name that reaches in"}, {260, 40, "from the right side"},
                 {100, 212, "below\nand two lines"}, {600, 600, "far away"}};
    for (const auto& t : texts) {
      // The shape's box is only 10 by 10. At x = -70 it ends at -65, so only the text drawn beyond
      // the box can reach the picture.
      auto* text = new wxTextShape(10, 10);
      text->SetFont(font);
      text->AddText(wxString::FromUTF8(t.text));
      text->SetTextColour(wxT("BLACK"));
      Add(text, t.x, t.y);
    }
    // Lines whose points all lie outside but which cross the picture; one with a head just
    // in front of an end outside.
    const double lines[][4] = {{-50, -40, 260, 250}, {-30, 150, 250, 120}, {100, -60, 100, -5}};
    for (const auto& l : lines) {
      auto* line = new wxLineShape;
      line->MakeLineControlPoints(2);
      line->GetLineControlPoints()->GetFirst()->GetData()->x = l[0];
      line->GetLineControlPoints()->GetFirst()->GetData()->y = l[1];
      line->GetLineControlPoints()->GetLast()->GetData()->x = l[2];
      line->GetLineControlPoints()->GetLast()->GetData()->y = l[3];
      line->AddArrow(ARROW_ARROW, ARROW_POSITION_END, 14.0);
      line->SetPen(wxBLACK_PEN);
      // The points are written straight into the list, so the line's own position is set here to
      // the middle of its ends, (105, 105) for the first.
      Add(line, (l[0] + l[2]) / 2, (l[1] + l[3]) / 2);
    }
    auto* figure = new wxDrawnShape;
    figure->SetDrawnFont(font);
    figure->DrawRectangle(wxRect(-10, -10, 20, 20));
    // At x = 230 the rectangle spans 220 to 240, outside the picture at scale 1, but the text
    // starts at 230 - 60 = 170, inside it.
    figure->DrawText(wxT("figure text"), wxPoint(-60, -6));
    figure->CalculateSize();
    Add(figure, 230, 160);
  }
};

}  // namespace

TEST(Drawing, APaintAreaLeavesOutOnlyWhatCannotShowThere) {
  for (double scale : {1.0, 0.5, 2.0}) {
    SCOPED_TRACE(scale);
    PaintAreaScene scene;
    auto render = [&](bool area) {
      wxBitmap bitmap(200, 200, 24);
      {
        // The context lives in its own block so that it has released the bitmap before the bitmap
        // is converted.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetUserScale(scale, scale);
        // The area is in diagram units, not pixels: 200 pixels show 400 units at scale 0.5 and 100
        // at scale 2.
        if (area) scene.diagram.SetPaintArea(0, 0, 200 / scale, 200 / scale);
        scene.diagram.Redraw(dc);
        // Both renderings share one diagram, so the area must not outlast the call.
        scene.diagram.ClearPaintArea();
      }
      return bitmap.ConvertToImage();
    };
    const wxImage whole = render(false), part = render(true);
    int differ = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x)
        if (!(Pixel(whole, x, y) == Pixel(part, x, y))) ++differ;
    EXPECT_EQ(0, differ);
  }
}
