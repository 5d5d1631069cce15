// The numbers "N" and "M" of a voting gate: a gate of N inputs fails when at least M of them
// fail. An entered number is refused when it is 0 or breaks M <= N against the sibling's stored
// value (with a warning each), or when it is no whole number (silently). A number read from a
// file (without the check) is stored as it is.
#pragma once
#include "kr_ds/attributes/KR_DS_NumberAttribute.h"

class KR_DS_FTreeNumberAttribute : public KR_DS_NumberAttribute {
 public:
  KR_DS_FTreeNumberAttribute(const wxString& p_sName, int64_t p_nValue)
      : KR_DS_NumberAttribute(p_sName, p_nValue) {}

  KR_DS_Attribute* Clone(bool p_bWithGraphics) override;
  bool SetValueString(const wxString& p_sValue, bool p_bCheck) override;
};
