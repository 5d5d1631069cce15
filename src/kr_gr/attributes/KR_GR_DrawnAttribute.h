// An attribute graphic that draws its value into a drawn shape of its own: tokens, numbers
// and the note of a sound. Clicks and drags are meant for the element beneath: the shape
// hands its events to the parent's shape.
#pragma once
#include <memory>

#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_gr/attributes/KR_GR_Attribute.h"
#include "kr_gr/primitives/KR_GR_BaseDrawn.h"

// The shape of drawn values.
using KR_GR_ValueShape = KR_GR_BaseDrawn;

class KR_GR_DrawnAttribute : public KR_GR_Attribute {
 public:
  explicit KR_GR_DrawnAttribute(KR_DS_Attribute* p_pcAttribute);
  ~KR_GR_DrawnAttribute() override;
  wxShape* GetPrimitive() override { return m_pcPrimitive; }
  KR_GR_ValueShape* GetDrawnShape() { return m_pcPrimitive; }

 protected:
  // The checks every update starts with: a shape and an attribute as data parent.
  KR_DS_Attribute* CheckedAttribute(bool p_bBlankedCondition = false);
  bool CheckParent(bool p_bBlankedCondition);
  // Clears the picture; false (with the failure recorded) without a shape.
  bool ClearPicture();
  // Draws the text centred when the shape can measure it (on a canvas).
  void DrawCentred(const wxString& p_sText);
  // Lets the shape take the size of its picture.
  bool FinishPicture();
  // The node that owns the attribute, or null.
  static KR_Data* OwningNode(KR_DS_Attribute* p_pcAttribute);

  template <class T>
  KR_Graphic* CloneAs(KR_Data* p_pcParent) {
    if (!p_pcParent || p_pcParent->GetElementType() != KR_ELEMENT_ATTRIBUTE) return nullptr;
    std::unique_ptr<T> l_pcClone(
        new T(static_cast<KR_DS_Attribute*>(p_pcParent), GetWidth(), GetHeight()));
    CloneBase(l_pcClone.get());
    return l_pcClone.release();
  }

  KR_GR_ValueShape* m_pcPrimitive = nullptr;
};
