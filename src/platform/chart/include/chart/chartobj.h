// The chart: a background, a title and one plot.
#pragma once

#include <wx/dc.h>
#include <wx/string.h>

#include "chart/observer.h"

class AreaDraw;
class Plot;

// Owns its plot and background. Tells its observers (the panel showing it) when anything in it
// changes.
class Chart : public DrawObject, public DrawObserver {
 public:
  // Takes over the plot (null: an empty chart). The background starts white.
  Chart(Plot* plot, const wxString& title = wxEmptyString);
  ~Chart() override;

  // Takes over the area, deletes the previous one and tells the observers. Null leaves the
  // background undrawn.
  void SetBackground(AreaDraw* background);
  AreaDraw* GetBackground() const { return m_background; }

  Plot* GetPlot() const { return m_plot; }
  const wxString& GetTitle() const { return m_title; }

  // Draws the whole chart into rc through this DC alone, so any DC (screen, bitmap, picture
  // export) gets the same drawing. The title is bold, centred on top, and left out when empty.
  void Draw(wxDC& dc, wxRect rc);

  void NeedRedraw(DrawObject* source) override { FireNeedRedraw(); }

 private:
  Plot* m_plot;
  wxString m_title;
  AreaDraw* m_background;
};
