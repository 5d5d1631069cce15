// Change notification between chart objects: a series tells its dataset, the dataset its plot,
// the plot its chart and the chart the panel that shows it.
#pragma once

#include <vector>

class DrawObject;

// Told when something it watches has changed and must be drawn again.
class DrawObserver {
 public:
  virtual ~DrawObserver() = default;
  virtual void NeedRedraw(DrawObject* source) = 0;
};

// A chart object that others can watch. Observers are not owned; one that dies first must
// remove itself.
class DrawObject {
 public:
  DrawObject() = default;
  virtual ~DrawObject() = default;
  DrawObject(const DrawObject&) = delete;
  DrawObject& operator=(const DrawObject&) = delete;

  // Adding an observer twice keeps it once.
  void AddObserver(DrawObserver* observer);
  void RemoveObserver(DrawObserver* observer);

 protected:
  // Tells every observer; one may remove itself (or another) while being told.
  void FireNeedRedraw();

 private:
  std::vector<DrawObserver*> m_observers;
};
