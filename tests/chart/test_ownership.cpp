// Who deletes what: everything handed to a chart object belongs to it, except the pen given to
// SetSeriePen, which is copied. Replacing a part deletes the old one and tells the observers.
#include <gtest/gtest.h>

#include <wx/frame.h>

#include <memory>

#include "ChartTestSupport.h"
#include "LogCapture.h"

using namespace chart_test;

namespace {

// Counts destructions, to see each object go exactly once.
struct Counts {
  int areas = 0;
  int series = 0;
};

class CountedArea : public FillAreaDraw {
 public:
  CountedArea(Counts* counts, const wxBrush& brush) : FillAreaDraw(*wxBLACK_PEN, brush), m_counts(counts) {}
  ~CountedArea() override { ++m_counts->areas; }

 private:
  Counts* m_counts;
};

class CountedSerie : public XYDynamicSerie {
 public:
  explicit CountedSerie(Counts* counts) : m_counts(counts) {
    AddXY(0, 1);
    AddXY(1, 2);
  }
  ~CountedSerie() override { ++m_counts->series; }

 private:
  Counts* m_counts;
};

class Counter : public DrawObserver {
 public:
  void NeedRedraw(DrawObject*) override { ++calls; }
  int calls = 0;
};

// A histogram chart whose areas (background, legend, one bar area) and two series are counted:
// three areas and two series in all.
Chart* MakeCountedChart(Counts* counts) {
  auto* dataset = new XYDynamicDataset;
  dataset->AddSerie(new CountedSerie(counts));
  dataset->AddSerie(new CountedSerie(counts));
  auto* renderer = new XYHistoRenderer(10, true);
  renderer->SetBarArea(0, new CountedArea(counts, *wxRED_BRUSH));
  dataset->SetRenderer(renderer);
  auto* plot = new XYPlot;
  plot->AddObjects(dataset, new NumberAxis(AXIS_LEFT), new NumberAxis(AXIS_BOTTOM));
  plot->SetLegend(new Legend(wxCENTER, wxRIGHT, new CountedArea(counts, *wxWHITE_BRUSH)));
  auto* chart = new Chart(plot, "counted");
  chart->SetBackground(new CountedArea(counts, *wxWHITE_BRUSH));
  return chart;
}

TEST(ChartOwnership, PanelDeletesReplacedChartsAndItsOwnOnce) {
  Counts first, second;
  auto* frame = new wxFrame(nullptr, wxID_ANY, "chart");
  auto* panel = new wxChartPanel(frame, 14260, nullptr, wxDefaultPosition, wxSize(600, 600));
  // As the viewers do on every update: a new chart, a new background, then SetChart.
  Chart* chart = MakeCountedChart(&first);
  panel->SetChart(chart);
  EXPECT_EQ(0, first.areas);
  panel->SetChart(MakeCountedChart(&second));
  EXPECT_EQ(3, first.areas);
  EXPECT_EQ(2, first.series);
  // Showing the chart already shown keeps it.
  panel->SetChart(panel->GetChart());
  EXPECT_EQ(0, second.areas);
  EXPECT_TRUE(panel->CopyBackbuffer().IsOk());
  delete panel;
  EXPECT_EQ(3, second.areas);
  EXPECT_EQ(2, second.series);
  frame->Destroy();
}

TEST(ChartOwnership, ReplacingAPartDeletesTheOldOneOnly) {
  Counts counts;
  std::unique_ptr<Chart> chart(MakeCountedChart(&counts));
  auto* plot = static_cast<XYPlot*>(chart->GetPlot());
  auto* renderer = static_cast<XYHistoRenderer*>(plot->GetDataset(0)->GetRenderer());
  renderer->SetBarArea(0, new CountedArea(&counts, *wxGREEN_BRUSH));
  EXPECT_EQ(1, counts.areas);
  renderer->SetBarArea(0, nullptr);
  EXPECT_EQ(2, counts.areas);
  plot->SetLegend(nullptr);
  EXPECT_EQ(3, counts.areas);
  AreaDraw* background = chart->GetBackground();
  chart->SetBackground(background);  // the same area again: kept
  EXPECT_EQ(3, counts.areas);
  chart.reset();
  EXPECT_EQ(4, counts.areas);
  EXPECT_EQ(2, counts.series);
}

TEST(ChartOwnership, SetBackgroundNotifiesOnce) {
  Counts counts;
  std::unique_ptr<Chart> chart(MakeCountedChart(&counts));
  Counter counter;
  chart->AddObserver(&counter);
  chart->SetBackground(new FillAreaDraw(*wxWHITE_PEN, *wxWHITE_BRUSH));
  EXPECT_EQ(1, counter.calls);
  EXPECT_EQ(1, counts.areas);
  chart->RemoveObserver(&counter);
}

TEST(ChartOwnership, ChangesDeepInsideReachTheChartsObservers) {
  auto* serie = new XYDynamicSerie;
  auto* dataset = new XYDynamicDataset;
  dataset->AddSerie(serie);
  auto* renderer = new XYLineRenderer;
  dataset->SetRenderer(renderer);
  auto* left = new NumberAxis(AXIS_LEFT);
  auto* plot = new XYPlot;
  plot->AddObjects(dataset, left, new NumberAxis(AXIS_BOTTOM));
  Chart chart(plot);
  Counter counter;
  chart.AddObserver(&counter);
  serie->AddXY(1, 2);
  EXPECT_EQ(1, counter.calls);
  serie->SetName("renamed");
  const wxPen pen(*wxGREEN);
  renderer->SetSeriePen(0, &pen);
  left->SetFixedBounds(0, 5);
  left->SetTitle("y");
  EXPECT_EQ(5, counter.calls);
  chart.RemoveObserver(&counter);
  serie->AddXY(2, 3);
  EXPECT_EQ(5, counter.calls);
}

TEST(ChartOwnership, SeriePenIsCopied) {
  auto* dataset = new XYDynamicDataset;
  dataset->AddSerie(MakeSerie("green", {{0, 5}, {10, 5}}));
  auto* renderer = new XYLineRenderer(false, true, 1, wxPENSTYLE_SOLID);
  {
    auto* pen = new wxPen(wxColour(0, 160, 0), 3);
    renderer->SetSeriePen(0, pen);
    delete pen;  // the viewer frees its pen right after the call
  }
  dataset->SetRenderer(renderer);
  XYPlot* plot = FixedPlot(dataset, 10, 10);
  Chart chart(plot);
  const wxImage image = Render(chart, 400, 300);
  const wxPoint p = MapPoint(plot->GetDataArea(), 0, 10, 0, 10, 5, 5);
  EXPECT_TRUE(IsGreen(Pixel(image, p))) << Pixel(image, p);
  EXPECT_EQ(3, renderer->GetSeriePen(0).GetWidth());

  // A pen without a colour and a null pen both give the series back its default pen.
  const wxPen broken;
  renderer->SetSeriePen(0, &broken);
  EXPECT_TRUE(renderer->GetSeriePen(0).IsOk());
  EXPECT_EQ(1, renderer->GetSeriePen(0).GetWidth());
  renderer->SetSeriePen(0, nullptr);
  EXPECT_TRUE(renderer->GetSeriePen(0).GetColour().IsOk());
}

TEST(ChartOwnership, RefusedObjectsAreDeletedNotLeakedOrKept) {
  korvel_test::LogCapture log;
  Counts counts;
  auto* plot = new XYPlot;
  Chart chart(plot);
  auto* dataset = new XYDynamicDataset;
  dataset->AddSerie(new CountedSerie(&counts));
  // The bottom axis given as the vertical one.
  plot->AddObjects(dataset, new NumberAxis(AXIS_BOTTOM), new NumberAxis(AXIS_LEFT));
  EXPECT_EQ(1, counts.series);
  EXPECT_EQ(0u, plot->GetDatasetCount());
  EXPECT_TRUE(log.Contains("Cannot add the dataset"));

  // Axes already held may be shared by a second dataset.
  auto* left = new NumberAxis(AXIS_LEFT);
  auto* bottom = new NumberAxis(AXIS_BOTTOM);
  auto* first = new XYDynamicDataset;
  first->AddSerie(new CountedSerie(&counts));
  plot->AddObjects(first, left, bottom);
  auto* second = new XYDynamicDataset;
  second->AddSerie(new CountedSerie(&counts));
  plot->AddObjects(second, left, bottom);
  EXPECT_EQ(2u, plot->GetDatasetCount());
  // A refused call deletes nothing the plot already holds.
  plot->AddObjects(nullptr, left, bottom);
  EXPECT_EQ(2u, plot->GetDatasetCount());
  EXPECT_TRUE(Render(chart, 300, 200).IsOk());
  EXPECT_EQ(1, counts.series);
}

}  // namespace
