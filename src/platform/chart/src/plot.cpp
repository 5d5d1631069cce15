/*
 * Collects datasets, axes and the legend, owns them, and remembers which axes each dataset is
 * drawn against. AddObjects checks the three objects, stores the new ones, observes them and
 * records a link; drawing later walks those links. XYPlot adds the test for point datasets and
 * passes the drawing on to the dataset's renderer.
 */
#include "chart/plot.h"

#include <wx/log.h>

#include <algorithm>

#include "chart/axis.h"
#include "chart/dataset.h"
#include "chart/legend.h"
#include "chart/renderer.h"

namespace {

template <class T>
bool Holds(const std::vector<T*>& list, const T* item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

AxisPlot::~AxisPlot() {
  // The lists hold each object once, so a dataset or axis shared by several links is deleted once.
  for (Dataset* dataset : m_datasets) delete dataset;
  for (Axis* axis : m_axes) delete axis;
  delete m_legend;
}

void AxisPlot::AddObjects(Dataset* dataset, Axis* verticalAxis, Axis* horizontalAxis) {
  const char* problem = nullptr;
  // The null test comes first because the tests after it dereference the pointers.
  if (!dataset || !verticalAxis || !horizontalAxis)
    problem = "a dataset and two axes are needed";
  else if (!verticalAxis->IsVertical() || horizontalAxis->IsVertical())
    problem = "the vertical axis must lie left or right, the horizontal one top or bottom";
  else if (!AcceptDataset(dataset))
    problem = "this plot cannot draw that kind of dataset";
  if (problem) {
    wxLogError("Cannot add the dataset to the plot: %s.", problem);
    // Everything handed in belongs to the plot, so what it does not keep goes now.
    if (dataset && !Holds(m_datasets, dataset)) delete dataset;
    if (verticalAxis && !Holds(m_axes, verticalAxis)) delete verticalAxis;
    // The same axis may have been passed for both directions and must not be deleted twice.
    if (horizontalAxis && horizontalAxis != verticalAxis && !Holds(m_axes, horizontalAxis))
      delete horizontalAxis;
    return;
  }
  if (!Holds(m_datasets, dataset)) {
    m_datasets.push_back(dataset);
    dataset->AddObserver(this);
  }
  for (Axis* axis : {verticalAxis, horizontalAxis}) {
    if (!Holds(m_axes, axis)) {
      m_axes.push_back(axis);
      axis->AddObserver(this);
    }
    // An axis that is already held still needs the new dataset, since its bounds come from its own
    // list; a repeated dataset is ignored there.
    axis->AddDataset(dataset);
  }
  // Adding a held dataset against other axes makes a second link, so it is drawn once for each.
  m_links.push_back(Link{dataset, verticalAxis, horizontalAxis});
  FireNeedRedraw();
}

void AxisPlot::SetLegend(Legend* legend) {
  if (legend == m_legend) return;
  delete m_legend;
  m_legend = legend;
  FireNeedRedraw();
}

Dataset* AxisPlot::GetDataset(size_t index) const {
  return index < m_datasets.size() ? m_datasets[index] : nullptr;
}

Axis* AxisPlot::GetVerticalAxis(size_t datasetIndex) const {
  Dataset* dataset = GetDataset(datasetIndex);
  // The first link wins. An index out of range gives a null dataset, which matches no link because
  // AddObjects refuses null.
  for (const Link& link : m_links)
    if (link.dataset == dataset) return link.vertical;
  return nullptr;
}

Axis* AxisPlot::GetHorizontalAxis(size_t datasetIndex) const {
  Dataset* dataset = GetDataset(datasetIndex);
  for (const Link& link : m_links)
    if (link.dataset == dataset) return link.horizontal;
  return nullptr;
}

bool XYPlot::AcceptDataset(Dataset* dataset) const {
  return dynamic_cast<XYDataset*>(dataset) != nullptr;
}

void XYPlot::DrawDataset(wxDC& dc, const wxRect& dataArea, Dataset& dataset,
                         const Axis& verticalAxis, const Axis& horizontalAxis) {
  auto* renderer = dynamic_cast<XYRenderer*>(dataset.GetRenderer());
  if (!renderer) return;  // without a renderer fit for points there is nothing to draw
  // The static cast relies on AcceptDataset having let only XYDataset objects in.
  renderer->Draw(dc, dataArea, horizontalAxis, verticalAxis, static_cast<XYDataset&>(dataset));
}
