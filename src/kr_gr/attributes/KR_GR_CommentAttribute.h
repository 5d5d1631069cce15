// The text of a comment, shown without a format inside its box; the box grows and shrinks
// with the text, and clicks on the text act on the box.
#pragma once
#include "kr_gr/attributes/KR_GR_LabelAttribute.h"

class KR_GR_CommentAttribute : public KR_GR_LabelAttribute {
 public:
  explicit KR_GR_CommentAttribute(KR_DS_Attribute* p_pcAttribute);
  bool Update(bool p_bFlag) override;
  KR_Graphic* Clone(KR_Data* p_pcParent) override;
  wxString FormatText() override;
};
