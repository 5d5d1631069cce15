// The undoable change of a line's points: a bend inserted, moved or removed. Do gives the line
// the points it had when the command was made, Undo the earlier ones. The line and the canvas
// are not owned; a line freed since or a closed canvas makes every step fail.
#pragma once
#include <wx/cmdproc.h>
#include <wx/gdicmn.h>
#include <wx/weakref.h>

#include <vector>

#include "kr_gui/commands/KR_CMD_GraphicRef.h"

class KR_GUI_Canvas;
class wxLineShape;

class KR_CMD_LinePoints : public wxCommand {
 public:
  // Remembers the line's present points as the new ones.
  KR_CMD_LinePoints(KR_GUI_Canvas* p_pcCanvas, wxLineShape* p_pcLine,
                    const std::vector<wxRealPoint>& p_vBefore, const wxString& p_sName);

  bool Do() override { return Apply(m_vAfter); }
  bool Undo() override { return Apply(m_vBefore); }

 private:
  bool Apply(const std::vector<wxRealPoint>& p_vPoints);

  wxWeakRef<KR_GUI_Canvas> m_pcCanvas;
  KR_CMD_GraphicRef m_cLine;
  std::vector<wxRealPoint> m_vBefore;
  std::vector<wxRealPoint> m_vAfter;
};
