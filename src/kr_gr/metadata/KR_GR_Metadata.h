// The graphic of a metadata element (comments, pictures and other free-standing items). It
// behaves like a node graphic without edges and lies beneath every other shape.
#pragma once
#include "kr_core/KR_Error.h"
#include "kr_gr/KR_Graphic.h"

class KR_DS_Metadata;

class KR_GR_Metadata : public KR_Error, public KR_Graphic {
 public:
  explicit KR_GR_Metadata(KR_DS_Metadata* p_pcMetadata);
  ~KR_GR_Metadata() override = default;

  // Any other state returns to normal.
  bool ResetGraphicState() override;
  bool EditProperties() override;
  // Pen and brush as they are (no thickness, no border colours), then the hidden look.
  bool Update(bool p_bFlag) override;
  bool ShowAttributeGraphic() override;
  // Nothing while a token game runs; the element may take the click; otherwise the dialog.
  bool OnDoubleClick(int p_nKeys) override;
  bool SetWidth(double p_nWidth) override;
  double GetWidth() override;
  bool SetHeight(double p_nHeight) override;
  double GetHeight() override;
  // Inserted at the front of the diagram, so that it is drawn beneath everything.
  bool AddToCanvas(KR_GUI_Canvas* p_pcCanvas, double p_nX, double p_nY, int p_nKeys) override;
  // A border copy is refused by a mask with bit 8.
  bool AddToDeleteQueue(KR_GRAPHIC_STATE p_nMask) override;
  bool CloneBase(KR_Graphic* p_pcClone) override;

  void SetFixedSize(bool p_bFixed);
  bool GetFixedSize() const { return m_bFixedSize; }

 private:
  bool m_bFixedSize = false;
};
