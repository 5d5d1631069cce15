// Data to be drawn: datasets of series of (x, y) points, and the dynamic kind that grows
// while it is shown.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <vector>

#include "chart/observer.h"

class Renderer;

// A set of series drawn by one renderer. Tells its observers when a series, the renderer or
// the data change.
class Dataset : public DrawObject, public DrawObserver {
 public:
  Dataset() = default;
  ~Dataset() override;  // deletes the renderer

  // Takes over the renderer and deletes the previous one. A dataset without a renderer is not
  // drawn.
  void SetRenderer(Renderer* renderer);
  Renderer* GetRenderer() const { return m_renderer; }

  virtual size_t GetSerieCount() const = 0;
  // Empty for a series number out of range.
  virtual wxString GetSerieName(size_t serie) const = 0;
  // Smallest and largest finite value over all series along y (vertical) or x; false when
  // there is none.
  virtual bool GetBounds(bool vertical, double* min, double* max) const = 0;

  void NeedRedraw(DrawObject* source) override { FireNeedRedraw(); }

 protected:
  void DatasetChanged() { FireNeedRedraw(); }

 private:
  Renderer* m_renderer = nullptr;
};

// A dataset whose series are lists of (x, y) points.
class XYDataset : public Dataset {
 public:
  virtual size_t GetCount(size_t serie) const = 0;
  // 0 for a series or point number out of range.
  virtual double GetX(size_t serie, size_t index) const = 0;
  virtual double GetY(size_t serie, size_t index) const = 0;
};

// One series of points, kept and drawn in the order added.
class XYDynamicSerie : public DrawObject {
 public:
  XYDynamicSerie() = default;

  // Non-finite values are kept but never drawn and never widen an axis.
  void AddXY(double x, double y);
  size_t GetCount() const { return m_points.size(); }
  // 0 for an index out of range.
  double GetX(size_t index) const;
  double GetY(size_t index) const;

  // The legend text.
  void SetName(const wxString& name);
  const wxString& GetName() const { return m_name; }

  // Smallest and largest finite y (vertical) or x; false when there is none.
  bool GetBounds(bool vertical, double* min, double* max) const;

 private:
  struct Range {
    bool any = false;
    double min = 0.0, max = 0.0;
    void Add(double value);
  };
  std::vector<std::pair<double, double>> m_points;
  wxString m_name;
  Range m_xRange, m_yRange;
};

// A dataset of dynamic series, numbered 0, 1, 2, ... in the order added. Redraws follow a
// series as it grows.
class XYDynamicDataset : public XYDataset {
 public:
  XYDynamicDataset() = default;
  ~XYDynamicDataset() override;  // deletes the series

  // Takes over the series; a null series is ignored and one already held is kept once.
  void AddSerie(XYDynamicSerie* serie);
  // Null for a number out of range.
  XYDynamicSerie* GetSerie(size_t serie) const;

  size_t GetSerieCount() const override { return m_series.size(); }
  wxString GetSerieName(size_t serie) const override;
  bool GetBounds(bool vertical, double* min, double* max) const override;
  size_t GetCount(size_t serie) const override;
  double GetX(size_t serie, size_t index) const override;
  double GetY(size_t serie, size_t index) const override;

 private:
  std::vector<XYDynamicSerie*> m_series;
};
