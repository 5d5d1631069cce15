#include "chart/chartobj.h"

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
    PrepareText(dc, TitleFont());
    const wxSize size = dc.GetMultiLineTextExtent(m_title);
    dc.DrawLabel(m_title, wxRect(rc.x, rc.y + kOuterMargin, rc.width, size.y),
                 wxALIGN_CENTER_HORIZONTAL | wxALIGN_TOP);
    const int used = kOuterMargin + size.y;
    rc.y += used;
    rc.height -= used;
  }
  if (m_plot && rc.height > 0) m_plot->Draw(dc, rc);
}
