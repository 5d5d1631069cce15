// The legend: one row per series, its renderer's symbol and its name, on a background area.
#pragma once

#include <wx/dc.h>

#include <vector>

class AreaDraw;
class Dataset;

// Positions are the toolkit's alignment flags: vertically wxTOP (64), wxCENTER (1) or
// wxBOTTOM (128); horizontally wxLEFT (16), wxCENTER (1) or wxRIGHT (32). Any other value
// counts as centred. A legend to the left or right stands beside the data area; one centred
// horizontally stands above or below it; one centred both ways lies over it.
class Legend {
 public:
  // Takes over the background (null: none). Negative gaps and margins count as 0.
  Legend(int vertPosition, int horizPosition, AreaDraw* background = nullptr,
         int symbolTextGap = 2, int margin = 2);
  ~Legend();
  Legend(const Legend&) = delete;
  Legend& operator=(const Legend&) = delete;

  int GetVertPosition() const { return m_vertPosition; }
  int GetHorizPosition() const { return m_horizPosition; }
  bool IsLeft() const;
  bool IsRight() const;
  bool IsTop() const;
  bool IsBottom() const;

  // Size of the legend of these datasets' series.
  wxSize GetExtent(wxDC& dc, const std::vector<Dataset*>& datasets) const;
  // Draws the background over rc and a row per series, in dataset and series order.
  void Draw(wxDC& dc, const wxRect& rc, const std::vector<Dataset*>& datasets) const;

 private:
  wxSize SymbolSize(const std::vector<Dataset*>& datasets) const;

  int m_vertPosition;
  int m_horizPosition;
  AreaDraw* m_background;
  int m_symbolTextGap;
  int m_margin;
};
