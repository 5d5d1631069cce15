// The chart panel on the display: it repaints as its dataset grows, and what is on the screen
// shows the points added since the first paint.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include "ChartTestSupport.h"
#include "ScreenGrab.h"
#include "WindowsSettled.h"

using namespace chart_test;

namespace {

// Runs the event loop until done() holds (with a failure after a generous bound).
template <class Done>
bool PumpUntil(Done done) {
  return korvel_test::WaitUntil(done, korvel_test::WAIT_BOUND, "the chart's events to bring the condition about");
}

TEST(ChartPanel, RepaintsWhileItsDatasetGrowsByScreenshot) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "growing chart", wxPoint(700, 40), wxSize(420, 340));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* panel = new wxChartPanel(frame, 14260, nullptr, wxDefaultPosition, wxSize(400, 300));
  sizer->Add(panel, 1, wxEXPAND | wxALL, 5);
  frame->SetSizer(sizer);

  auto* serie = new XYDynamicSerie;
  serie->SetName("growing");
  auto* dataset = new XYDynamicDataset;
  dataset->AddSerie(serie);
  dataset->SetRenderer(LineRenderer(*wxRED, 3));
  XYPlot* plot = FixedPlot(dataset, 100, 100);
  panel->SetChart(new Chart(plot));

  int paints = 0;
  panel->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
    ++paints;
    event.Skip();  // the panel paints as usual
  });
  frame->Show();
  frame->Raise();
  ASSERT_TRUE(PumpUntil([&] { return paints > 0; })) << "the panel was never painted";

  // Points arrive in batches, as from a running simulation; each batch is followed by a repaint.
  for (int batch = 0; batch < 4; ++batch) {
    SCOPED_TRACE(batch);
    const int before = paints;
    for (int i = 0; i < 20; ++i) serie->AddXY(batch * 20 + i, 50);
    EXPECT_TRUE(PumpUntil([&] { return paints > before; }));
  }
  korvel_test::WaitUntilSettled(frame);
  panel->Update();

  const wxImage image = korvel_test::GrabClient(panel);
  const wxRect area = plot->GetDataArea();
  ASSERT_GT(area.width, 100);
  // The last batch (x 60 .. 79) is on the screen; x 90 has not arrived yet.
  const wxPoint late = MapPoint(area, 0, 100, 0, 100, 75, 50);
  const wxPoint missing = MapPoint(area, 0, 100, 0, 100, 90, 50);
  EXPECT_TRUE(IsRed(Pixel(image, late))) << Pixel(image, late);
  EXPECT_TRUE(IsWhite(Pixel(image, missing))) << Pixel(image, missing);
  frame->Destroy();
}

}  // namespace
