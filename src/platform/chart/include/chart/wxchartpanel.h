// The window that shows one chart.
#pragma once

#include <wx/bitmap.h>
#include <wx/window.h>

#include "chart/observer.h"

class Chart;

// Shows a chart at its client size and repaints it whenever the chart changes or the panel is
// resized. Owns the chart it shows.
class wxChartPanel : public wxWindow, public DrawObserver {
 public:
  // Takes over the chart (null: the panel stays blank until SetChart).
  wxChartPanel(wxWindow* parent, wxWindowID id = wxID_ANY, Chart* chart = nullptr,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
  ~wxChartPanel() override;

  // Shows the chart and deletes the one shown before; null empties the panel.
  void SetChart(Chart* chart);
  Chart* GetChart() const { return m_chart; }

  // The chart drawn now at the panel's current size (at least 1 x 1), on white. A copy right
  // after SetSize has the new size, without waiting for a repaint.
  wxBitmap CopyBackbuffer();

  void NeedRedraw(DrawObject* source) override;

 private:
  void Render(wxDC& dc, const wxSize& size);
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);

  Chart* m_chart = nullptr;
};
