// Labels of table attributes: markings, guards and inscriptions of coloured nets, value sets
// of rate functions, delays and schedules, and any other table; and the rate-function label
// of continuous transitions.
#pragma once
#include "kr_gr/attributes/KR_GR_LabelAttribute.h"

class KR_DS_ColListAttribute;

class KR_GR_ColListAttribute : public KR_GR_LabelAttribute {
 public:
  KR_GR_ColListAttribute(KR_DS_Attribute* p_pcAttribute, const wxString& p_sFormat,
                         double p_nWidth, double p_nHeight);
  // Off a canvas nothing happens (true). A marking's label grows and shrinks away from its
  // place, as its lines come and go: the side facing the place stays where it was.
  bool Update(bool p_bFlag) override;
  KR_Graphic* Clone(KR_Data* p_pcParent) override;
  wxString FormatText() override;
  // The colour name the label is drawn in.
  wxString ChooseColour() override;
  const KR_GR_LabelNames& GetNames() const { return m_cNames; }

 private:
  wxString BuildLabel(KR_DS_ColListAttribute* p_pcTable);
  // Moves the label by half its growth since the last update, away from its element on each
  // axis on which it sits beside the element; the first update on a canvas only sizes it.
  void KeepSideTowardsElement(double p_nOldWidth, double p_nOldHeight);
  KR_GR_LabelNames m_cNames;
  bool m_bSizedOnCanvas = false;
};

class KR_GR_StFunctionAttribute : public KR_GR_LabelAttribute {
 public:
  using KR_GR_LabelAttribute::KR_GR_LabelAttribute;
  // Off a canvas nothing happens (true).
  bool Update(bool p_bFlag) override;
  KR_Graphic* Clone(KR_Data* p_pcParent) override;
  wxString FormatText() override;
};
