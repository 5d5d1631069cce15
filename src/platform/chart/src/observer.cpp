#include "chart/observer.h"

#include <algorithm>

void DrawObject::AddObserver(DrawObserver* observer) {
  if (!observer) return;
  if (std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
    m_observers.push_back(observer);
}

void DrawObject::RemoveObserver(DrawObserver* observer) {
  m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}

void DrawObject::FireNeedRedraw() {
  if (m_observers.empty()) return;  // series filled before they are shown: the common case
  // A copy, because an observer may change the list while it is told; one removed meanwhile is
  // not told any more.
  const std::vector<DrawObserver*> observers = m_observers;
  for (DrawObserver* observer : observers) {
    if (std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end())
      observer->NeedRedraw(this);
  }
}
