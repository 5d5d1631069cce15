/*
 * Gives a clone the same name and present value; CloneBase completes it.
 */
#include "kr_ds/attributes/KR_DS_BoolAttribute.h"

KR_DS_Attribute* KR_DS_BoolAttribute::Clone(bool p_bWithGraphics) {
  return CloneBase(new KR_DS_BoolAttribute(GetName(), m_bValue), p_bWithGraphics);
}
