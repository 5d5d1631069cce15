// The kind tag of model objects.
#pragma once
#include "kr_ds/kr_ds_types.h"

class KR_Type {
 public:
  explicit KR_Type(KR_ELEMENT_TYPE p_eType) : m_eElementType(p_eType) {}
  KR_ELEMENT_TYPE GetElementType() const { return m_eElementType; }

 private:
  KR_ELEMENT_TYPE m_eElementType;
};
