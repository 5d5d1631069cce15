/*
 * Paints a chart from back to front: background, title lines, then the plot in whatever height is
 * left. It owns plot and background, and watches the plot for changes.
 */
#include "chart/chartobj.h"

#include <wx/arrstr.h>

#include "chart/areadraw.h"
#include "chart/plot.h"
#include "style.h"

using namespace chart_style;

Chart::Chart(Plot* plot, const wxString& title)
    : m_plot(plot), m_title(title), m_background(new FillAreaDraw(*wxWHITE_PEN, *wxWHITE_BRUSH)) {
  if (m_plot) m_plot->AddObserver(this);
}

Chart::~Chart() {
  delete m_plot;
  delete m_background;
}

void Chart::SetBackground(AreaDraw* background) {
  // Deleting the background when it is passed again would leave m_background dangling.
  if (background != m_background) {
    delete m_background;
    m_background = background;
  }
  FireNeedRedraw();
}

void Chart::Draw(wxDC& dc, wxRect rc) {
  if (rc.width <= 0 || rc.height <= 0) return;
  if (m_background) m_background->Draw(dc, rc);
  if (!m_title.empty()) {
    // Line by line with DrawText: a label drawing would take "&" for a mnemonic.
    PrepareText(dc, TitleFont());
    int y = rc.y + kOuterMargin;
    // The null escape character keeps backslashes in the title as they are.
    for (const wxString& line : wxSplit(m_title, '\n', '\0')) {
      // An empty line is measured as a space so that it still takes up height.
      const wxSize size = dc.GetTextExtent(line.empty() ? wxString(" ") : line);
      dc.DrawText(line, rc.x + (rc.width - size.x) / 2, y);
      y += size.y;
    }
    rc.height -= y - rc.y;
    rc.y = y;
  }
  if (m_plot && rc.height > 0) m_plot->Draw(dc, rc);
}
