// The undoable change of one graphic's brush and pen colours. The graphic is not owned; when
// it has been freed since, every step fails.
#pragma once
#include <wx/cmdproc.h>
#include <wx/colour.h>

#include "kr_gui/commands/KR_CMD_GraphicRef.h"

class KR_CMD_ColorizeGraphic : public wxCommand {
 public:
  // The null colour keeps the brush (pen) as it is.
  KR_CMD_ColorizeGraphic(KR_Graphic* p_pcGraphic, wxColour p_cBrush, wxColour p_cPen);

  bool Do() override { return Colorize(m_cNewBrush, m_cNewPen); }
  bool Undo() override { return Colorize(m_cOldBrush, m_cOldPen); }
  // False when the command changes nothing, or the graphic is gone or off every canvas.
  bool Colorize(wxColour p_cBrush, wxColour p_cPen);

 private:
  KR_CMD_GraphicRef m_cGraphic;
  wxColour m_cNewBrush;
  wxColour m_cOldBrush;
  wxColour m_cNewPen;
  wxColour m_cOldPen;
};
