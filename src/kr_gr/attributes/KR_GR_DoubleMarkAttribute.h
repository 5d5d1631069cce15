// Drawn values that are always numbers or texts: a real value (hidden unless above 0), the
// text marking of coloured continuous nets, and the active value of a parameter table.
#pragma once
#include "kr_gr/attributes/KR_GR_DrawnAttribute.h"

class KR_GR_DoubleMarkAttribute : public KR_GR_DrawnAttribute {
 public:
  // The sizes are ignored: the picture decides.
  KR_GR_DoubleMarkAttribute(KR_DS_Attribute* p_pcAttribute, double p_nWidth, double p_nHeight);
  bool Update(bool p_bFlag) override;
  KR_Graphic* Clone(KR_Data* p_pcParent) override;
  virtual bool DrawValue(double p_nValue);
};

class KR_GR_ContinuousMarkAttribute : public KR_GR_DrawnAttribute {
 public:
  KR_GR_ContinuousMarkAttribute(KR_DS_Attribute* p_pcAttribute, double p_nWidth,
                                double p_nHeight);
  bool Update(bool p_bFlag) override;
  KR_Graphic* Clone(KR_Data* p_pcParent) override;
  // Draws only in coloured continuous and coloured hybrid nets.
  virtual bool DrawValue(wxString p_sValue);
  bool IsColoredContinuous() const { return m_bColoredContinuous; }

 private:
  bool m_bColoredContinuous = false;
};

class KR_GR_StParameterListAttribute : public KR_GR_DrawnAttribute {
 public:
  KR_GR_StParameterListAttribute(KR_DS_Attribute* p_pcAttribute, double p_nWidth,
                                 double p_nHeight);
  bool Update(bool p_bFlag) override;
  KR_Graphic* Clone(KR_Data* p_pcParent) override;
  virtual bool DrawValue(double p_nValue);
};
