/*
 * Records the selected non-line shapes at construction and moves the survivors by the offset, or
 * by its negative for Undo. Move looks each shape up again through its reference, so a partly
 * deleted selection still moves while an empty one fails.
 */
#include "kr_gui/commands/KR_CMD_MoveGraphic.h"

#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "ogl/ogl.h"

KR_CMD_MoveGraphic::KR_CMD_MoveGraphic(KR_GUI_Canvas* p_pcCanvas, double p_nDX, double p_nDY)
    : wxCommand(true, wxT("Move Graphic")),
      m_pcCanvas(p_pcCanvas),
      m_nOffsetX(p_nDX),
      m_nOffsetY(p_nDY) {
  if (!p_pcCanvas || !p_pcCanvas->GetDiagram()) return;
  wxShapeList* l_plShapes = p_pcCanvas->GetDiagram()->GetShapeList();
  for (auto l_node = l_plShapes->GetFirst(); l_node; l_node = l_node->GetNext()) {
    wxShape* l_pcShape = l_node->GetData();
    if (l_pcShape->Selected() && !l_pcShape->IsKindOf(CLASSINFO(wxLineShape)))
      m_lShapes.emplace_back(l_pcShape);
  }
}

bool KR_CMD_MoveGraphic::Move(double p_nDX, double p_nDY) {
  KR_GUI_Canvas* l_pcCanvas = m_pcCanvas.get();
  if (!l_pcCanvas || m_lShapes.empty()) return false;
  std::list<wxShape*> l_lShapes;
  for (const KR_CMD_GraphicRef& l_cRef : m_lShapes)
    if (wxShape* l_pcShape = l_cRef.GetShape(l_pcCanvas)) l_lShapes.push_back(l_pcShape);
  if (l_lShapes.empty()) return false;
  // The old selection is cleared first, so that exactly the surviving shapes are selected when the
  // move starts.
  l_pcCanvas->SelectAll(false);
  l_pcCanvas->SelectAllShapes(l_lShapes, true);
  // The count is of survivors: three remembered shapes with two freed take the single-shape path,
  // which shifts no bends.
  if (l_lShapes.size() == 1) {
    l_pcCanvas->MoveShape(l_lShapes.front(), p_nDX, p_nDY);
  } else {
    l_pcCanvas->MoveLinePoints(p_nDX, p_nDY);
    l_pcCanvas->MoveShapes(l_lShapes, p_nDX, p_nDY);
  }
  // The positions are saved with the net, so a move taken back or made again changes it.
  if (p_nDX != 0 || p_nDY != 0) l_pcCanvas->Modify(true);
  return true;
}
