// Text labels of attribute values: the plain text label (long values are cut) and the hidden
// variant that keeps the value but never shows it.
#pragma once
#include "kr_gr/attributes/KR_GR_LabelAttribute.h"

class KR_GR_TextAttribute : public KR_GR_LabelAttribute {
 public:
  KR_GR_TextAttribute(KR_DS_Attribute* p_pcAttribute, const wxString& p_sFormat, double p_nWidth,
                      double p_nHeight);

  // Off a canvas nothing happens (true).
  bool Update(bool p_bFlag) override;
  KR_Graphic* Clone(KR_Data* p_pcParent) override;
  wxString FormatText() override;

  const KR_GR_LabelNames& GetNames() const { return m_cNames; }
  // The colour name the label is drawn in.
  wxString ChooseColour() override;

 protected:
  KR_GR_LabelNames m_cNames;
};

class KR_GR_HiddenTextAttribute : public KR_GR_TextAttribute {
 public:
  using KR_GR_TextAttribute::KR_GR_TextAttribute;
  KR_Graphic* Clone(KR_Data* p_pcParent) override;
  wxString FormatText() override;
};
