// An attribute graphic that owns one text label and a format pattern in which every "%"
// stands for the value. The kinds turn the value into the text in FormatText.
#pragma once
#include <memory>

#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_gr/attributes/KR_GR_Attribute.h"
#include "kr_gr/attributes/KR_GR_AttributeText.h"

class KR_GR_LabelAttribute : public KR_GR_Attribute {
 public:
  KR_GR_LabelAttribute(KR_DS_Attribute* p_pcAttribute, const wxString& p_sFormat,
                       double p_nWidth, double p_nHeight);
  ~KR_GR_LabelAttribute() override;

  wxShape* GetPrimitive() override { return m_pcPrimitive; }
  // Without a shape false; otherwise puts the formatted text into the shape.
  bool Update(bool p_bFlag) override;
  // The text to show now; shows or hides the shape.
  virtual wxString FormatText() = 0;
  const wxString& GetFormat() const { return m_sFormat.Get(); }
  // The colour name of the label; empty for labels drawn in the shape's colour.
  virtual wxString ChooseColour() { return wxEmptyString; }

 protected:
  // Off a canvas nothing happens (true); otherwise the text, in the chosen colour if any.
  bool UpdateOnCanvas();

  // The clone's offsets and state, or null for data that is no attribute.
  template <class T>
  KR_Graphic* CloneAs(KR_Data* p_pcParent) {
    if (!p_pcParent || p_pcParent->GetElementType() != KR_ELEMENT_ATTRIBUTE) return nullptr;
    std::unique_ptr<T> l_pcClone(
        new T(static_cast<KR_DS_Attribute*>(p_pcParent), m_sFormat.Get(), GetWidth(), GetHeight()));
    CloneBase(l_pcClone.get());
    return l_pcClone.release();
  }

  KR_GR_LabelShape* m_pcPrimitive = nullptr;
  KR_SharedText m_sFormat;  // from the class tables, shared
};
