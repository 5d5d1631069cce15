// A picture named by an attribute's path, drawn in place of its metadata element's box; an
// empty path shows a question mark, and a file that cannot be read keeps the picture shown.
#pragma once
#include "kr_gr/attributes/KR_GR_Attribute.h"
#include "kr_gr/primitives/KR_GR_BaseBitmap.h"

class KR_GR_ImageAttribute : public KR_GR_Attribute {
 public:
  explicit KR_GR_ImageAttribute(KR_DS_Attribute* p_pcAttribute);
  ~KR_GR_ImageAttribute() override;
  bool Update(bool p_bFlag) override;
  wxShape* GetPrimitive() override { return m_pcPrimitive; }
  KR_Graphic* Clone(KR_Data* p_pcParent) override;
  // The 20 by 20 question mark shown for an empty path.
  static wxBitmap Placeholder();

 private:
  KR_GR_BaseBitmap* m_pcPrimitive = nullptr;
};
