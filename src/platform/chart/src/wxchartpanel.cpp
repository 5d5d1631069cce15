/*
 * Shows one chart in a window and owns it. Painting and bitmap copies share Render, so both draw
 * alike. Chart notifications and resizes only call Refresh, leaving the drawing to a later paint
 * event.
 */
#include "chart/wxchartpanel.h"

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>

#include <algorithm>

#include "chart/chartobj.h"

wxChartPanel::wxChartPanel(wxWindow* parent, wxWindowID id, Chart* chart, const wxPoint& pos,
                           const wxSize& size)
    : wxWindow(parent, id, pos, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE) {
  // wxAutoBufferedPaintDC in OnPaint requires this style.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &wxChartPanel::OnPaint, this);
  Bind(wxEVT_SIZE, &wxChartPanel::OnSize, this);
  SetChart(chart);
}

wxChartPanel::~wxChartPanel() {
  if (m_chart) {
    m_chart->RemoveObserver(this);
    delete m_chart;
  }
}

void wxChartPanel::SetChart(Chart* chart) {
  // The chart already held must not reach the delete below, or m_chart would dangle.
  if (chart == m_chart) {
    Refresh();
    return;
  }
  if (m_chart) {
    m_chart->RemoveObserver(this);
    delete m_chart;
  }
  m_chart = chart;
  if (m_chart) m_chart->AddObserver(this);
  Refresh();
}

void wxChartPanel::NeedRedraw(DrawObject* source) { Refresh(); }

void wxChartPanel::Render(wxDC& dc, const wxSize& size) {
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  if (m_chart) m_chart->Draw(dc, wxRect(wxPoint(0, 0), size));
}

wxBitmap wxChartPanel::CopyBackbuffer() {
  // Drawn afresh rather than copied from the last paint: after a resize with no event loop in
  // between the last paint still has the old size.
  const wxSize client = GetClientSize();
  // A bitmap needs non-zero sides: a 0 x 0 panel yields 1 x 1.
  const wxSize size(std::max(1, client.x), std::max(1, client.y));
  wxBitmap bitmap(size, 24);
  {
    // The inner scope destroys the DC, releasing the bitmap before it is returned.
    wxMemoryDC dc(bitmap);
    Render(dc, size);
  }
  return bitmap;
}

void wxChartPanel::OnPaint(wxPaintEvent& event) {
  wxAutoBufferedPaintDC dc(this);
  Render(dc, GetClientSize());
}

void wxChartPanel::OnSize(wxSizeEvent& event) {
  Refresh();
  // Lets the default size handling run too.
  event.Skip();
}
