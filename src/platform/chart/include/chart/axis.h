// Axes: where values lie along one side of the data area, with ticks, labels and a title.
#pragma once

#include <wx/dc.h>
#include <wx/string.h>

#include <cstddef>
#include <vector>

#include "chart/observer.h"

class Dataset;

// The side of the data area an axis lies on. A type of its own, so that it cannot be mixed up
// with the alignment flags of a legend.
enum AXIS_LOCATION { AXIS_LEFT = 1, AXIS_RIGHT = 2, AXIS_TOP = 3, AXIS_BOTTOM = 4 };

// An axis maps values of its range onto its side of the data area. Left and right axes carry
// y values, top and bottom axes x values.
class Axis : public DrawObject {
 public:
  explicit Axis(AXIS_LOCATION location);

  AXIS_LOCATION GetLocation() const { return m_location; }
  bool IsVertical() const { return m_location == AXIS_LEFT || m_location == AXIS_RIGHT; }

  // Drawn beside the labels: rotated on a vertical axis, centred below a horizontal one.
  void SetTitle(const wxString& title);
  const wxString& GetTitle() const { return m_title; }

  // Number of labels, spread evenly from the minimum to the maximum; at most kMaxLabels.
  void SetLabelCount(size_t count);
  size_t GetLabelCount() const { return m_labelCount; }
  static constexpr size_t kMaxLabels = 1000;

  // A dataset drawn against this axis; not owned (the plot owns both).
  void AddDataset(Dataset* dataset);

  // Works out the range from the fixed bounds or the data; the plot calls it before drawing.
  virtual void UpdateBounds() = 0;
  double GetMinValue() const { return m_min; }
  double GetMaxValue() const { return m_max; }

  // The label values of the current range, the minimum first and the maximum last.
  std::vector<double> GetLabelValues() const;
  virtual wxString FormatLabel(double value) const;

  // Device position of value along this axis over the data area; it may lie outside the area,
  // and is not finite when the value is not.
  double ToGraphics(const wxRect& dataArea, double value) const;

  // Thickness of line, ticks, labels and title across the axis.
  wxCoord GetExtent(wxDC& dc) const;
  // How far the first and last labels reach past the ends of the data area.
  wxCoord GetOverhang(wxDC& dc) const;
  // Draws the axis beside the data area, offset pixels further out than its edge.
  void Draw(wxDC& dc, const wxRect& dataArea, wxCoord offset) const;

 protected:
  // Sets the range without telling observers (it is worked out while drawing). Equal bounds
  // are widened by 1 on each side.
  void SetRange(double min, double max);

  std::vector<Dataset*> m_datasets;

 private:
  AXIS_LOCATION m_location;
  wxString m_title;
  size_t m_labelCount = 5;
  double m_min = 0.0, m_max = 1.0;
};

// A linear axis of numbers. Without fixed bounds it follows the data, rounded outwards to
// round label steps; bars drawn from 0 pull 0 into the range.
class NumberAxis : public Axis {
 public:
  explicit NumberAxis(AXIS_LOCATION location);

  // The range is exactly min .. max from now on (swapped when given the wrong way round).
  // Non-finite bounds are refused with a log line and the axis keeps following the data.
  void SetFixedBounds(double min, double max);
  bool HasFixedBounds() const { return m_fixed; }

  void UpdateBounds() override;

 private:
  bool m_fixed = false;
  double m_fixedMin = 0.0, m_fixedMax = 1.0;
};
