// Redrawing an xy viewer with 10 curves of 10,000 points into a 1000 x 700 bitmap, next to the
// same polylines drawn straight on a memory DC of that size. Run under xvfb-run.
#include <benchmark/benchmark.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchToolkit.h"
#include "chart/chart.h"
#include "kr_gui/viewers/KR_DS_xyPlotViewer.h"

namespace {

constexpr int kCurves = 10;
constexpr int kPoints = 10000;
constexpr int kWidth = 1000;
constexpr int kHeight = 700;

// Ten phase-shifted waves over 10,000 time points, one column each.
struct Results {
  Results() : x(kPoints), matrix(kPoints, std::vector<double>(kCurves)) {
    for (int i = 0; i < kPoints; ++i) {
      x[i] = i * 0.01;
      for (int c = 0; c < kCurves; ++c) matrix[i][c] = 10 + 8 * std::sin(x[i] * 0.7 + c * 0.6) + c;
    }
  }
  std::vector<double> x;
  std::vector<std::vector<double>> matrix;
};

Results& Data() {
  static Results s_results;
  return s_results;
}

// A shown frame with an xy viewer of all ten curves, its panel at 1000 x 700.
struct ViewerSetup {
  ViewerSetup() {
    frame = new wxFrame(nullptr, wxID_ANY, wxT("bench"), wxDefaultPosition, wxSize(1100, 800));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    frame->SetSizer(sizer);
    viewer = std::make_unique<KR_DS_xyPlotViewer>(frame, sizer);
    viewer->Create();
    viewer->SetXAxisValues(&Data().x);
    for (unsigned long c = 0; c < kCurves; ++c) {
      viewer->AddCurve(wxString::Format(wxT("P%lu"), c), c, &Data().matrix, wxEmptyString, -1, -1);
      viewer->ShowCurve(c, true);
    }
    viewer->SetTitle(wxT("Ten curves"));
    viewer->Update();
    viewer->GetChartPanel()->SetSize(kWidth, kHeight);
  }
  ~ViewerSetup() {
    viewer->Destroy();
    viewer.reset();
    frame->Destroy();
  }
  wxFrame* frame;
  std::unique_ptr<KR_DS_xyPlotViewer> viewer;
};

// The chart as it stands, drawn afresh into a 1000 x 700 bitmap.
void BM_ViewerRedraw(benchmark::State& state) {
  ViewerSetup setup;
  for (auto _ : state) {
    wxBitmap bitmap = setup.viewer->GetChartPanel()->CopyBackbuffer();
    benchmark::DoNotOptimize(bitmap);
  }
}
BENCHMARK(BM_ViewerRedraw)->Unit(benchmark::kMillisecond);

// A new chart built from the results (as after new simulation results), then drawn.
void BM_ViewerUpdateAndRedraw(benchmark::State& state) {
  ViewerSetup setup;
  for (auto _ : state) {
    setup.viewer->Update();
    wxBitmap bitmap = setup.viewer->GetChartPanel()->CopyBackbuffer();
    benchmark::DoNotOptimize(bitmap);
  }
}
BENCHMARK(BM_ViewerUpdateAndRedraw)->Unit(benchmark::kMillisecond);

// The reference: the same ten polylines, already in pixels, drawn with the same pens on a white
// memory DC of the same size.
void BM_BarePolylines(benchmark::State& state) {
  ViewerSetup setup;
  wxBitmap warm = setup.viewer->GetChartPanel()->CopyBackbuffer();  // lays the plot out
  auto* plot = dynamic_cast<AxisPlot*>(setup.viewer->GetChartPanel()->GetChart()->GetPlot());
  const wxRect area = plot->GetDataArea();
  const Axis& bottom = *plot->GetHorizontalAxis(0);
  const Axis& left = *plot->GetVerticalAxis(0);
  std::vector<std::vector<wxPoint>> lines(kCurves);
  std::vector<wxPen> pens;
  for (int c = 0; c < kCurves; ++c) {
    for (int i = 0; i < kPoints; ++i)
      lines[c].emplace_back(int(std::lround(bottom.ToGraphics(area, Data().x[i]))),
                            int(std::lround(left.ToGraphics(area, Data().matrix[i][c]))));
    pens.emplace_back(wxColour(KR_DS_ResultViewer::GetColourString(c)), 2, wxPENSTYLE_SOLID);
  }
  for (auto _ : state) {
    wxBitmap bitmap(kWidth, kHeight, 24);
    {
      wxMemoryDC dc(bitmap);
      dc.SetBackground(*wxWHITE_BRUSH);
      dc.Clear();
      for (int c = 0; c < kCurves; ++c) {
        dc.SetPen(pens[c]);
        dc.DrawLines(int(lines[c].size()), lines[c].data());
      }
    }
    benchmark::DoNotOptimize(bitmap);
  }
}
BENCHMARK(BM_BarePolylines)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return KR_BenchRunWithToolkit(argc, argv); }
