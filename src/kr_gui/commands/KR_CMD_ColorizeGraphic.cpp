/*
 * Swaps a graphic's brush and pen between two colour pairs fixed at construction, so that Do and
 * Undo are the same step with different arguments.
 */
#include "kr_gui/commands/KR_CMD_ColorizeGraphic.h"

#include <wx/brush.h>
#include <wx/pen.h>

#include "kr_gr/KR_Graphic.h"
#include "ogl/ogl.h"

KR_CMD_ColorizeGraphic::KR_CMD_ColorizeGraphic(KR_Graphic* p_pcGraphic, wxColour p_cBrush,
                                               wxColour p_cPen)
    : wxCommand(true, wxT("Colorize Graphic")),
      m_cGraphic(p_pcGraphic),
      m_cNewBrush(p_cBrush),
      m_cNewPen(p_cPen) {
  if (!p_pcGraphic) return;
  m_cOldBrush = p_pcGraphic->GetBrush()->GetColour();
  m_cOldPen = p_pcGraphic->GetPen()->GetColour();
  // With a null brush colour over a blue brush, old and new are both blue, so Do and Undo change
  // the pen alone.
  if (m_cNewBrush == wxNullColour) m_cNewBrush = m_cOldBrush;
  if (m_cNewPen == wxNullColour) m_cNewPen = m_cOldPen;
}

bool KR_CMD_ColorizeGraphic::Colorize(wxColour p_cBrush, wxColour p_cPen) {
  // Tests the stored pairs, not the arguments, so Do and Undo refuse alike.
  if (m_cNewBrush == m_cOldBrush && m_cNewPen == m_cOldPen) return false;
  KR_Graphic* l_pcGraphic = m_cGraphic.GetGraphic();
  if (!l_pcGraphic || !l_pcGraphic->GetPrimitive() || !l_pcGraphic->GetPrimitive()->GetCanvas())
    return false;
  const wxBrush* l_pcBrush = l_pcGraphic->GetBrush();
  if (const wxBrush* l_pcNew = wxTheBrushList->FindOrCreateBrush(p_cBrush, l_pcBrush->GetStyle()))
    l_pcGraphic->SetBrush(l_pcNew);
  const wxPen* l_pcPen = l_pcGraphic->GetPen();
  // Width and style are taken from the present pen; only the colour changes.
  l_pcGraphic->SetPen(
      wxThePenList->FindOrCreatePen(p_cPen, l_pcPen->GetWidth(), l_pcPen->GetStyle()));
  l_pcGraphic->Update(true);
  l_pcGraphic->GetPrimitive()->GetCanvas()->Refresh();
  return true;
}
