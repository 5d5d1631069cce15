// Tokens inside a node: up to three tokens as dots, any other value as a number; and the
// variant of real-valued nets that always draws the number.
#pragma once
#include "kr_gr/attributes/KR_GR_DrawnAttribute.h"

class KR_GR_MarkAttribute : public KR_GR_DrawnAttribute {
 public:
  // The sizes are ignored: the picture decides.
  KR_GR_MarkAttribute(KR_DS_Attribute* p_pcAttribute, double p_nWidth, double p_nHeight);
  bool Update(bool p_bFlag) override;
  KR_Graphic* Clone(KR_Data* p_pcParent) override;
  virtual bool DrawValueString(const wxString& p_sValue);

 protected:
  // Clears the picture and shows the shape for a value that is neither empty nor "0".
  bool StartPicture(const wxString& p_sValue);
};

class KR_GR_MarkNumberAttribute : public KR_GR_MarkAttribute {
 public:
  using KR_GR_MarkAttribute::KR_GR_MarkAttribute;
  bool Update(bool p_bFlag) override;
  KR_Graphic* Clone(KR_Data* p_pcParent) override;
  bool DrawValueString(const wxString& p_sValue) override;
};
