// The sound of a table with a "Sound" column: tells whether a sound is chosen and draws a
// note symbol.
#pragma once
#include "kr_gr/attributes/KR_GR_DrawnAttribute.h"

class KR_GR_SoundAttribute : public KR_GR_DrawnAttribute {
 public:
  // The sizes are ignored.
  KR_GR_SoundAttribute(KR_DS_Attribute* p_pcAttribute, double p_nWidth, double p_nHeight);
  // True when the active row of the "Sound" table names a sound; draws nothing.
  bool Update(bool p_bFlag) override;
  KR_Graphic* Clone(KR_Data* p_pcParent) override;
  // Draws the note into the shape.
  virtual bool Draw();
};
