#include "kr_gui/windows/KR_GUI_Canvas.h"

#include "kr_gui/mdi/KR_MDI_View.h"
#include "ogl/ogl.h"

KR_GUI_Canvas::KR_GUI_Canvas(KR_MDI_View* p_pcView, wxWindow* p_pcFrame, int p_nId,
                             const wxPoint& p_cPos, const wxSize& p_cSize, long p_nStyle)
    : wxShapeCanvas(p_pcFrame, p_nId, p_cPos, p_cSize, p_nStyle), m_pcView(p_pcView) {
  SetBackgroundColour(*wxWHITE);
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetCursor(wxCursor(wxCURSOR_HAND));
  SetScrollRate(20, 20);
  SetVirtualSize(m_nSizeX, m_nSizeY);
  EnableScrolling(true, true);
}

unsigned KR_GUI_Canvas::GetNetnumber() const { return m_pcView ? m_pcView->GetNetnumber() : 0; }

void KR_GUI_Canvas::Modify(bool p_bModified) {
  if (m_pcView && m_pcView->GetDocument()) m_pcView->GetDocument()->Modify(p_bModified);
}

void KR_GUI_Canvas::Grow(wxShape* p_pcShape) {
  UpdateVirtualSize(long(p_pcShape->GetX() + 0.5), long(p_pcShape->GetY() + 0.5));
}

void KR_GUI_Canvas::UpdateVirtualSize(long p_nWidth, long p_nHeight) {
  if (m_nSizeX < p_nWidth) SetVirtualWidth(p_nWidth + 20);
  if (m_nSizeY < p_nHeight) SetVirtualHeight(p_nHeight + 20);
  m_bRedraw = true;
}

void KR_GUI_Canvas::SetVirtualWidth(long p_nWidth) {
  m_nSizeX = p_nWidth;
  SetVirtualSize(m_nSizeX, m_nSizeY);
  m_bRedraw = true;
}

void KR_GUI_Canvas::SetVirtualHeight(long p_nHeight) {
  m_nSizeY = p_nHeight;
  SetVirtualSize(m_nSizeX, m_nSizeY);
  m_bRedraw = true;
}

void KR_GUI_Canvas::AddShape(wxShape* p_pcShape, wxShape* p_pcAfter) {
  if (!p_pcShape || !GetDiagram()) return;
  wxShapeCanvas::AddShape(p_pcShape, p_pcAfter);
  Grow(p_pcShape);
}

void KR_GUI_Canvas::InsertShape(wxShape* p_pcShape) {
  if (!p_pcShape || !GetDiagram()) return;
  wxShapeCanvas::InsertShape(p_pcShape);
  Grow(p_pcShape);
}

void KR_GUI_Canvas::RemoveShape(wxShape* p_pcShape) {
  if (!p_pcShape || !GetDiagram()) return;
  wxShapeCanvas::RemoveShape(p_pcShape);
  m_bRedraw = true;
}
