// The undoable move of the shapes selected on a canvas (lines excluded; bends of lines whose
// two ends both move go along). The shapes and the canvas are not owned; shapes freed since
// are skipped and a closed canvas makes every step fail.
#pragma once
#include <wx/cmdproc.h>
#include <wx/weakref.h>

#include <list>

#include "kr_gui/commands/KR_CMD_GraphicRef.h"

class KR_GUI_Canvas;

class KR_CMD_MoveGraphic : public wxCommand {
 public:
  // Remembers the canvas, the offset and, with a canvas, its selected non-line shapes in the
  // diagram's order.
  KR_CMD_MoveGraphic(KR_GUI_Canvas* p_pcCanvas, double p_nDX, double p_nDY);

  bool Do() override { return Move(m_nOffsetX, m_nOffsetY); }
  bool Undo() override { return Move(-m_nOffsetX, -m_nOffsetY); }
  // Selects exactly the remembered shapes and moves them; false without canvas or shapes.
  bool Move(double p_nDX, double p_nDY);

 private:
  wxWeakRef<KR_GUI_Canvas> m_pcCanvas;
  std::list<KR_CMD_GraphicRef> m_lShapes;
  double m_nOffsetX;
  double m_nOffsetY;
};
