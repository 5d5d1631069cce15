/*
 * Reads the grid settings afresh at each redraw, so changed preferences take effect with the next
 * paint, and puts the dots beneath the shapes.
 */
#include "kr_gui/mdi/KR_MDI_Diagram.h"

#include <wx/dc.h>

#include "kr_core/KR_GPR_Canvas.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"

std::vector<wxPoint> KR_MDI_Diagram::GridPoints(int p_nW, int p_nH, int p_nOX, int p_nOY,
                                                double p_nSpacing) {
  std::vector<wxPoint> l_vPoints;
  // The negated test also refuses NaN; a spacing of 0 would keep the loops from ever advancing.
  if (!(p_nSpacing >= 1.0)) return l_vPoints;
  // With width 100, origin 20 and spacing 30, x takes -20, 10, 40 and 70, staying below 80.
  for (double l_nX = -p_nOX; l_nX < p_nW - p_nOX; l_nX += p_nSpacing)
    for (double l_nY = -p_nOY; l_nY < p_nH - p_nOY; l_nY += p_nSpacing)
      l_vPoints.emplace_back(int(l_nX), int(l_nY));
  return l_vPoints;
}

void KR_MDI_Diagram::Redraw(wxDC& p_rDC) {
  if (!p_rDC.IsOk() || !GetCanvas()) return;
  wxString l_sNetclass;
  if (m_pcDoc) {
    KR_MDI_Doc* l_pcNetDoc = m_pcDoc->GetParentDoc() ? m_pcDoc->GetParentDoc() : m_pcDoc;
    l_sNetclass = l_pcNetDoc->GetNetclassName();
  }
  double l_nSpacing = 0.0;
  bool l_bSnap = false;
  // A value from SetGridVisible lasts only until here; without preferences the grid stays hidden.
  m_bGridVisible = false;
  if (KR_GPR_Canvas* l_pcPrefs = KR_GPR_Canvas::Instance()) {
    l_nSpacing = l_pcPrefs->GetGridSpacing(l_sNetclass);
    l_bSnap = l_pcPrefs->GetGridSnapping(l_sNetclass);
    m_bGridVisible = l_pcPrefs->GetGridVisible(l_sNetclass);
  }
  SetGridSpacing(l_nSpacing);
  SetSnapToGrid(l_bSnap);
  if (m_bGridVisible) {
    p_rDC.SetPen(*wxGREY_PEN);
    wxSize l_cSize = GetCanvas()->GetVirtualSize();
    // The canvas paints through a window-sized buffer: points outside its clipping box
    // would be thrown away, so they are not drawn at all.
    wxRect l_cClip;
    p_rDC.GetClippingBox(l_cClip);
    for (const wxPoint& l_cPoint :
         GridPoints(l_cSize.x, l_cSize.y, p_rDC.LogicalToDeviceX(0), p_rDC.LogicalToDeviceY(0),
                    l_nSpacing))
      if (l_cClip.IsEmpty() || l_cClip.Contains(l_cPoint)) p_rDC.DrawPoint(l_cPoint);
  }
  wxDiagram::Redraw(p_rDC);
}
