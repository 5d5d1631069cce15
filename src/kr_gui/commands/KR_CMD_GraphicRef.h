// A shape or graphic remembered by an undoable command. Graphics can be freed outside the
// command history (merging dropped nodes, coarsening, flattening sweep the delete queue), so
// a command looks its objects up again before every step: a shape counts as living while the
// core registry still maps it to the same graphic with the same id, and a shape without a
// graphic while the canvas's diagram still holds it. What is gone is left alone.
#pragma once
#include <cstdint>

class wxShape;
class wxShapeCanvas;
class KR_Graphic;

class KR_CMD_GraphicRef {
 public:
  explicit KR_CMD_GraphicRef(wxShape* p_pcShape);
  explicit KR_CMD_GraphicRef(KR_Graphic* p_pcGraphic);

  // The graphic, or null when it is gone (or there never was one).
  KR_Graphic* GetGraphic() const;
  // The shape, or null when it is gone; a shape without graphic is looked for on the canvas.
  wxShape* GetShape(wxShapeCanvas* p_pcCanvas) const;

 private:
  wxShape* m_pcShape = nullptr;
  KR_Graphic* m_pcGraphic = nullptr;
  int64_t m_nId = -1;
};
