// Plots: what fills a chart below its title. The axis plot lays out axes, legend and data area
// and draws its datasets against their axes.
#pragma once

#include <wx/dc.h>

#include <vector>

#include "chart/observer.h"

class Axis;
class Dataset;
class Legend;

// Draws into the rectangle it is given, only through the DC given. Tells its observers when
// anything it holds changes.
class Plot : public DrawObject, public DrawObserver {
 public:
  virtual void Draw(wxDC& dc, wxRect rc) = 0;
  void NeedRedraw(DrawObject* source) override { FireNeedRedraw(); }
};

// A plot of datasets drawn against pairs of axes, with an optional legend.
class AxisPlot : public Plot {
 public:
  AxisPlot() = default;
  ~AxisPlot() override;  // deletes datasets, axes and legend

  // Takes over all three; the dataset is drawn against the two axes. An axis or dataset already
  // held may be passed again (axes can be shared). The vertical axis must lie left or right and
  // the horizontal one top or bottom, and the dataset must suit the plot: otherwise the call is
  // refused with a log line, and what the plot did not hold yet is deleted.
  void AddObjects(Dataset* dataset, Axis* verticalAxis, Axis* horizontalAxis);
  // Takes over the legend and deletes the previous one; null removes it.
  void SetLegend(Legend* legend);
  Legend* GetLegend() const { return m_legend; }

  size_t GetDatasetCount() const { return m_datasets.size(); }
  Dataset* GetDataset(size_t index) const;
  // The axes the dataset at this index was first added against; null for an index out of range.
  Axis* GetVerticalAxis(size_t datasetIndex) const;
  Axis* GetHorizontalAxis(size_t datasetIndex) const;

  // The data area and the legend box of the last draw (empty before the first, and the legend
  // box without a legend).
  wxRect GetDataArea() const { return m_dataArea; }
  wxRect GetLegendArea() const { return m_legendArea; }

  void Draw(wxDC& dc, wxRect rc) override;

 protected:
  virtual bool AcceptDataset(Dataset* dataset) const = 0;
  virtual void DrawDataset(wxDC& dc, const wxRect& dataArea, Dataset& dataset,
                           const Axis& verticalAxis, const Axis& horizontalAxis) = 0;

 private:
  struct Link {
    Dataset* dataset;
    Axis* vertical;
    Axis* horizontal;
  };
  void Layout(wxDC& dc, const wxRect& rc);

  std::vector<Dataset*> m_datasets;
  std::vector<Axis*> m_axes;
  std::vector<Link> m_links;
  Legend* m_legend = nullptr;
  wxRect m_dataArea, m_legendArea;
};

// An axis plot of (x, y) datasets, each drawn by its XY renderer.
class XYPlot : public AxisPlot {
 public:
  XYPlot() = default;

 protected:
  bool AcceptDataset(Dataset* dataset) const override;
  void DrawDataset(wxDC& dc, const wxRect& dataArea, Dataset& dataset, const Axis& verticalAxis,
                   const Axis& horizontalAxis) override;
};
