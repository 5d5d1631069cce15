// Line charts rendered to pictures: curves where their points are, clipped to the data area,
// axes and a legend beside it, exported at a requested size right after a resize.
#include <gtest/gtest.h>

#include <wx/defs.h>  // before dcsvg.h, which tests a setting it does not include
#include <wx/dcsvg.h>
#include <wx/frame.h>

#include <cmath>
#include <limits>
#include <memory>

#include "ChartTestSupport.h"
#include "TestPaths.h"

using namespace chart_test;

namespace {

struct XYChart {
  Chart* chart;
  XYPlot* plot;
};

// Two horizontal curves over fixed bounds 0..10: red (width 3) at y 5 and blue at y 2, both
// running past the bounds on either side, and a legend at the right, vertically centred.
XYChart MakeTwoCurveChart(const wxString& title = "Two curves", bool axisTitles = true) {
  auto* dataset = new XYDynamicDataset;
  dataset->AddSerie(MakeSerie("red curve", {{-5, 5}, {5, 5}, {15, 5}}));
  dataset->AddSerie(MakeSerie("blue curve", {{-5, 2}, {5, 2}, {15, 2}}));
  auto* renderer = new XYLineRenderer(false, true, 2, wxPENSTYLE_SOLID);
  {
    const wxPen red(*wxRED, 3), blue(*wxBLUE, 1);
    renderer->SetSeriePen(0, &red);
    renderer->SetSeriePen(1, &blue);
  }
  dataset->SetRenderer(renderer);
  auto* bottom = new NumberAxis(AXIS_BOTTOM);
  if (axisTitles) bottom->SetTitle("time");
  bottom->SetLabelCount(11);
  bottom->SetFixedBounds(0, 10);
  auto* left = new NumberAxis(AXIS_LEFT);
  if (axisTitles) left->SetTitle("tokens");
  left->SetLabelCount(11);
  left->SetFixedBounds(0, 10);
  auto* plot = new XYPlot;
  plot->AddObjects(dataset, left, bottom);
  plot->SetLegend(new Legend(wxCENTER, wxRIGHT, new FillAreaDraw(*wxBLACK_PEN, *wxWHITE_BRUSH), 2, 2));
  return XYChart{new Chart(plot, title), plot};
}

wxPoint Map(const wxRect& area, double x, double y) { return MapPoint(area, 0, 10, 0, 10, x, y); }

// First row in column x, from y0 down to y1, whose pixel passes the test; -1 when none does.
template <class Test>
int FirstRow(const wxImage& image, int x, int y0, int y1, Test test) {
  for (int y = y0; y <= y1; ++y)
    if (test(Pixel(image, x, y))) return y;
  return -1;
}

class XYChartPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, "chart");
    panel = new wxChartPanel(frame, 14260, nullptr, wxDefaultPosition, wxSize(600, 600));
  }
  void TearDown() override { frame->Destroy(); }

  // Resizes the panel and saves the back buffer as a PNG straight away, then reads it back.
  wxImage ExportPng(int w, int h) {
    panel->SetSize(w, h);
    const wxBitmap bitmap = panel->CopyBackbuffer();
    const std::string path = dir.file("chart.png");
    EXPECT_TRUE(bitmap.ConvertToImage().SaveFile(path, wxBITMAP_TYPE_PNG));
    wxImage image;
    EXPECT_TRUE(image.LoadFile(path, wxBITMAP_TYPE_PNG));
    return image;
  }

  korvel_test::TempDir dir;
  wxFrame* frame = nullptr;
  wxChartPanel* panel = nullptr;
};

TEST_F(XYChartPicture, ExportAfterResizeShowsCurvesClippedAndLegend) {
  const XYChart xy = MakeTwoCurveChart();
  panel->SetChart(xy.chart);
  const wxImage image = ExportPng(500, 400);
  ASSERT_TRUE(image.IsOk());
  EXPECT_EQ(500, image.GetWidth());
  EXPECT_EQ(400, image.GetHeight());

  const wxRect area = xy.plot->GetDataArea();
  ASSERT_GT(area.width, 200);
  ASSERT_GT(area.height, 200);
  EXPECT_TRUE(IsRed(Pixel(image, Map(area, 5, 5)))) << Pixel(image, Map(area, 5, 5));
  EXPECT_TRUE(IsBlue(Pixel(image, Map(area, 5, 2)))) << Pixel(image, Map(area, 5, 2));
  EXPECT_TRUE(IsWhite(Pixel(image, Map(area, 5, 8)))) << Pixel(image, Map(area, 5, 8));

  // The curves run past the bounds, but nothing of them shows outside the data area.
  const int redY = Map(area, 5, 5).y;
  for (int x : {area.x - 3, area.x - 30, area.GetRight() + 3, area.GetRight() + 6}) {
    SCOPED_TRACE(x);
    EXPECT_FALSE(IsRed(Pixel(image, x, redY))) << Pixel(image, x, redY);
  }

  // The legend stands right of the data area, centred beside it: a black border, white inside,
  // the red sample row above the blue one.
  const wxRect legend = xy.plot->GetLegendArea();
  ASSERT_FALSE(legend.IsEmpty());
  EXPECT_GT(legend.x, area.GetRight());
  EXPECT_LE(legend.GetRight(), 499);
  EXPECT_NEAR(legend.y + legend.height / 2, area.y + area.height / 2, 1);
  EXPECT_TRUE(IsDark(Pixel(image, legend.x, legend.y + legend.height / 2)));
  EXPECT_TRUE(IsDark(Pixel(image, legend.x + legend.width / 2, legend.GetBottom())));
  EXPECT_TRUE(IsWhite(Pixel(image, legend.x + 1, legend.y + 1)));
  const int sampleX = legend.x + 2 + 12;  // the middle of the line samples
  const int redRow = FirstRow(image, sampleX, legend.y + 1, legend.GetBottom() - 1, IsRed);
  const int blueRow = FirstRow(image, sampleX, legend.y + 1, legend.GetBottom() - 1, IsBlue);
  EXPECT_GT(redRow, 0);
  EXPECT_GT(blueRow, redRow);
}

TEST_F(XYChartPicture, AxesHaveTicksAndLabelsAndTitleOnTop) {
  const XYChart xy = MakeTwoCurveChart();
  panel->SetChart(xy.chart);
  const wxImage image = ExportPng(500, 400);
  const wxRect area = xy.plot->GetDataArea();

  // Axis lines just outside the data area, tick marks at the labels 0..10.
  EXPECT_TRUE(IsDark(Pixel(image, area.x - 1, area.y + area.height / 3)));
  EXPECT_TRUE(IsDark(Pixel(image, area.x + area.width / 3, area.GetBottom() + 1)));
  for (double v : {0.0, 3.0, 10.0}) {
    SCOPED_TRACE(v);
    const wxPoint p = Map(area, v, v);
    EXPECT_TRUE(IsDark(Pixel(image, area.x - 4, p.y))) << "tick on the left axis";
    EXPECT_TRUE(IsDark(Pixel(image, p.x, area.GetBottom() + 4))) << "tick on the bottom axis";
  }
  auto darkIn = [&](const wxRect& rc) {
    int n = 0;
    for (int y = rc.y; y <= rc.GetBottom(); ++y)
      for (int x = rc.x; x <= rc.GetRight(); ++x) n += IsDark(Pixel(image, x, y));
    return n;
  };
  // Label texts left of the left ticks and below the bottom ticks.
  EXPECT_GT(darkIn(wxRect(area.x - 30, area.y, 22, area.height)), 20);
  EXPECT_GT(darkIn(wxRect(area.x, area.GetBottom() + 8, area.width, 14)), 20);
  // The title is above the data area, centred.
  EXPECT_GT(area.y, 25);
  EXPECT_GT(darkIn(wxRect(180, 0, 140, area.y - 10)), 30);

  // Without a chart title the data area reaches higher; without axis titles it reaches further
  // left and down, and there is less ink beside and below it.
  const XYChart bare = MakeTwoCurveChart(wxEmptyString, false);
  panel->SetChart(bare.chart);
  const wxImage untitled = ExportPng(500, 400);
  const wxRect bareArea = bare.plot->GetDataArea();
  EXPECT_LT(bareArea.y, area.y);
  EXPECT_LT(bareArea.x, area.x);
  EXPECT_GT(bareArea.GetBottom(), area.GetBottom());
  auto inkBeside = [&](const wxImage& picture, const wxRect& data) {
    int n = 0;
    for (int y = 0; y < picture.GetHeight(); ++y)
      for (int x = 0; x < data.x - 1; ++x) n += IsDark(Pixel(picture, x, y));
    return n;
  };
  EXPECT_GT(inkBeside(image, area), inkBeside(untitled, bareArea) + 20);
}

TEST(XYChartLegend, StandsWhereItsFlagsSay) {
  // Beside the data area left or right (at its top, middle or bottom), above or below it when
  // centred horizontally, over it when centred both ways. Unknown flags count as centred.
  enum Place { kLeft, kRight, kAbove, kBelow, kOver };
  enum Align { kTop, kMiddle, kBottom };
  struct Case {
    int vert, horiz;
    Place place;
    Align align;
  };
  const Case cases[] = {
      {wxTOP, wxLEFT, kLeft, kTop},        {wxCENTER, wxLEFT, kLeft, kMiddle},
      {wxBOTTOM, wxLEFT, kLeft, kBottom},  {wxTOP, wxRIGHT, kRight, kTop},
      {wxBOTTOM, wxRIGHT, kRight, kBottom}, {wxTOP, wxCENTER, kAbove, kMiddle},
      {wxBOTTOM, wxCENTER, kBelow, kMiddle}, {wxCENTER, wxCENTER, kOver, kMiddle},
      {7, 7, kOver, kMiddle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "vertical " << c.vert << ", horizontal " << c.horiz);
    const XYChart xy = MakeTwoCurveChart();
    std::unique_ptr<Chart> chart(xy.chart);
    xy.plot->SetLegend(new Legend(c.vert, c.horiz, new FillAreaDraw(*wxBLACK_PEN, *wxWHITE_BRUSH), 2, 2));
    const wxImage image = Render(*chart, 500, 400);
    const wxRect area = xy.plot->GetDataArea();
    const wxRect legend = xy.plot->GetLegendArea();
    ASSERT_FALSE(legend.IsEmpty());
    EXPECT_TRUE(wxRect(0, 0, 500, 400).Contains(legend));
    EXPECT_TRUE(IsDark(Pixel(image, legend.x, legend.y + legend.height / 2)));
    switch (c.place) {
      case kLeft: EXPECT_LT(legend.GetRight(), area.x - 30) << "left of the axis labels"; break;
      case kRight: EXPECT_GT(legend.x, area.GetRight()); break;
      case kAbove: EXPECT_LT(legend.GetBottom(), area.y); break;
      case kBelow: EXPECT_GT(legend.y, area.GetBottom() + 25) << "below the axis labels"; break;
      case kOver: EXPECT_TRUE(area.Contains(legend)); break;
    }
    if (c.place == kAbove || c.place == kBelow || c.place == kOver) {
      EXPECT_NEAR(legend.x + legend.width / 2, area.x + area.width / 2, 1);
    }
    if (c.place != kAbove && c.place != kBelow) {
      switch (c.align) {
        case kTop: EXPECT_EQ(area.y, legend.y); break;
        case kBottom: EXPECT_EQ(area.GetBottom(), legend.GetBottom()); break;
        case kMiddle: EXPECT_NEAR(legend.y + legend.height / 2, area.y + area.height / 2, 1); break;
      }
    }
  }
}

TEST_F(XYChartPicture, CopyHasTheCurrentSizeEveryTime) {
  panel->SetChart(MakeTwoCurveChart().chart);
  struct Case {
    int w, h, expectW, expectH;
  };
  // A zero size still gives a picture, of one pixel.
  for (const Case& c : {Case{500, 400, 500, 400}, Case{320, 200, 320, 200},
                        Case{800, 650, 800, 650}, Case{0, 0, 1, 1}, Case{120, 0, 120, 1}}) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    panel->SetSize(c.w, c.h);
    const wxBitmap bitmap = panel->CopyBackbuffer();
    ASSERT_TRUE(bitmap.IsOk());
    EXPECT_EQ(c.expectW, bitmap.GetWidth());
    EXPECT_EQ(c.expectH, bitmap.GetHeight());
  }
}

TEST(XYChartDrawing, FarAndMissingValuesAreClippedNotDrawnWild) {
  // A spike far above the bounds, a hole (NaN) and an infinite value: the curve is cut at the
  // data area's top edge and broken at the hole, and nothing lands outside.
  auto* dataset = new XYDynamicDataset;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  dataset->AddSerie(MakeSerie("spiky", {{0, 5}, {3, 5}, {3.5, 1e300}, {4, 5}, {6, 5}, {6.5, nan},
                                        {7, 5}, {8, inf}, {10, 5}}));
  dataset->SetRenderer(LineRenderer(*wxRED, 3, true));
  XYPlot* plot = FixedPlot(dataset, 10, 10);
  Chart chart(plot);
  const wxImage image = Render(chart, 400, 300);
  const wxRect area = plot->GetDataArea();

  EXPECT_TRUE(IsRed(Pixel(image, Map(area, 1.5, 5))));
  // The spike is cut where it leaves the data area: its two flanks reach the top edge and stop.
  for (double x : {3.0, 4.0}) {
    SCOPED_TRACE(x);
    const int top = FirstRow(image, Map(area, x, 5).x, 0, area.GetBottom(), IsRed);
    EXPECT_GE(top, area.y);
    EXPECT_LE(top, area.y + 2);
  }
  EXPECT_FALSE(IsRed(Pixel(image, Map(area, 3.5, 5))));
  // Between 6 and 7 the hole breaks the line.
  EXPECT_FALSE(IsRed(Pixel(image, Map(area, 6.5, 5)))) << Pixel(image, Map(area, 6.5, 5));
  // A symbol marks a point that has no line to it on one side.
  EXPECT_TRUE(IsRed(Pixel(image, Map(area, 7, 5))));
  // The infinite value breaks the line on both of its sides.
  EXPECT_FALSE(IsRed(Pixel(image, Map(area, 9, 5))));
  EXPECT_TRUE(IsRed(Pixel(image, Map(area, 10, 5))));
}

TEST(XYChartDrawing, DrawsThroughAnyDcItIsGiven) {
  // A vector picture export uses the same drawing as the screen.
  korvel_test::TempDir dir;
  const std::string path = dir.file("chart.svg");
  const XYChart xy = MakeTwoCurveChart("Exported A&B");
  std::unique_ptr<Chart> chart(xy.chart);
  {
    wxSVGFileDC dc(path, 500, 400);
    chart->Draw(dc, wxRect(0, 0, 500, 400));
  }
  const std::string svg = korvel_test::ReadFile(path);
  for (const char* text : {"Exported A&amp;B", "red curve", "blue curve", "tokens", "time", ">10<"}) {
    SCOPED_TRACE(text);
    EXPECT_NE(std::string::npos, svg.find(text));
  }
  EXPECT_NE(std::string::npos, svg.find("#FF0000"));
  EXPECT_NE(std::string::npos, svg.find("#0000FF"));
}

}  // namespace
