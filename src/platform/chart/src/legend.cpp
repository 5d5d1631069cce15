/*
 * Lists the series of all datasets, one row each, as a symbol followed by the name. GetExtent
 * measures the box first, the plot's layout places it using the side tests, and Draw fills the
 * rectangle that results. The background is owned and may be null.
 */
#include "chart/legend.h"

#include <wx/defs.h>

#include <algorithm>

#include "chart/areadraw.h"
#include "chart/dataset.h"
#include "chart/renderer.h"
#include "style.h"

namespace {
constexpr int kRowGap = 2;
}

Legend::Legend(int vertPosition, int horizPosition, AreaDraw* background, int symbolTextGap,
               int margin)
    : m_vertPosition(vertPosition),
      m_horizPosition(horizPosition),
      m_background(background),
      m_symbolTextGap(std::max(0, symbolTextGap)),
      m_margin(std::max(0, margin)) {}

Legend::~Legend() { delete m_background; }

// Each position is compared as a whole value, so one that names neither side leaves both tests
// false and the layout centres the legend in that direction.
bool Legend::IsLeft() const { return m_horizPosition == wxLEFT; }
bool Legend::IsRight() const { return m_horizPosition == wxRIGHT; }
bool Legend::IsTop() const { return m_vertPosition == wxTOP; }
bool Legend::IsBottom() const { return m_vertPosition == wxBOTTOM; }

// Takes the largest symbol of any renderer, so that all names start in one column.
wxSize Legend::SymbolSize(const std::vector<Dataset*>& datasets) const {
  wxSize size(0, 0);
  for (const Dataset* dataset : datasets) {
    if (dataset->GetRenderer()) size.IncTo(dataset->GetRenderer()->GetLegendSymbolSize());
  }
  return size;
}

// Uses the same row height and gaps as Draw, so the two must change together. Three rows of 12
// pixels with a margin of 4 need 8 + 36 + 2 * 2 = 48 pixels in height.
wxSize Legend::GetExtent(wxDC& dc, const std::vector<Dataset*>& datasets) const {
  dc.SetFont(chart_style::LabelFont());
  const wxSize symbol = SymbolSize(datasets);
  const int rowHeight = std::max(symbol.y, dc.GetCharHeight());
  int rows = 0, textWidth = 0;
  for (const Dataset* dataset : datasets) {
    for (size_t serie = 0; serie < dataset->GetSerieCount(); ++serie) {
      textWidth = std::max(textWidth, dc.GetTextExtent(dataset->GetSerieName(serie)).x);
      ++rows;
    }
  }
  // A zero size tells the layout to reserve no room and draw no legend.
  if (rows == 0) return wxSize(0, 0);
  return wxSize(2 * m_margin + symbol.x + m_symbolTextGap + textWidth,
                2 * m_margin + rows * rowHeight + (rows - 1) * kRowGap);
}

void Legend::Draw(wxDC& dc, const wxRect& rc, const std::vector<Dataset*>& datasets) const {
  if (m_background) m_background->Draw(dc, rc);
  dc.SetFont(chart_style::LabelFont());
  const wxSize symbol = SymbolSize(datasets);
  const int rowHeight = std::max(symbol.y, dc.GetCharHeight());
  int y = rc.y + m_margin;
  for (Dataset* dataset : datasets) {
    for (size_t serie = 0; serie < dataset->GetSerieCount(); ++serie) {
      if (Renderer* renderer = dataset->GetRenderer())
        renderer->DrawLegendSymbol(dc, wxRect(rc.x + m_margin, y, symbol.x, rowHeight), serie);
      // Set up again for every row, because the symbol was drawn through the same DC just before.
      chart_style::PrepareText(dc, chart_style::LabelFont());
      const wxString name = dataset->GetSerieName(serie);
      dc.DrawText(name, rc.x + m_margin + symbol.x + m_symbolTextGap,
                  y + (rowHeight - dc.GetTextExtent(name).y) / 2);
      y += rowHeight + kRowGap;
    }
  }
}
