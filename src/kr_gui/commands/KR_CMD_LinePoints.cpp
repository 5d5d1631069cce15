/*
 * Switches a line between two stored point lists, with Do and Undo both going through Apply. The
 * new list is read from the line during construction, so the caller must have changed the line
 * already and pass in the earlier points.
 */
#include "kr_gui/commands/KR_CMD_LinePoints.h"

#include "kr_gr/KR_GR_ShapeTools.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "ogl/ogl.h"

KR_CMD_LinePoints::KR_CMD_LinePoints(KR_GUI_Canvas* p_pcCanvas, wxLineShape* p_pcLine,
                                     const std::vector<wxRealPoint>& p_vBefore,
                                     const wxString& p_sName)
    : wxCommand(true, p_sName),
      m_pcCanvas(p_pcCanvas),
      m_cLine(p_pcLine),
      m_vBefore(p_vBefore),
      m_vAfter(KR_GR_LinePoints(p_pcLine)) {}

bool KR_CMD_LinePoints::Apply(const std::vector<wxRealPoint>& p_vPoints) {
  KR_GUI_Canvas* l_pcCanvas = m_pcCanvas.get();
  if (!l_pcCanvas) return false;
  auto* l_pcLine = dynamic_cast<wxLineShape*>(m_cLine.GetShape(l_pcCanvas));
  // A vanished shape and one that is no line both give null here.
  if (!l_pcLine || l_pcLine->GetCanvas() != l_pcCanvas) return false;
  if (!KR_GR_SetLinePoints(l_pcLine, p_vPoints)) return false;
  // The bends are saved with the net.
  if (m_vBefore != m_vAfter) l_pcCanvas->Modify(true);
  return true;
}
