#include "kr_gr/attributes/KR_GR_LabelAttribute.h"

KR_GR_LabelAttribute::KR_GR_LabelAttribute(KR_DS_Attribute* p_pcAttribute,
                                           const wxString& p_sFormat, double p_nWidth,
                                           double p_nHeight)
    : KR_GR_Attribute(p_pcAttribute), m_sFormat(p_sFormat) {
  // The shape shows a text from the first update on; it is held until it is registered, so
  // that memory running out there frees it (the destructor does not run then).
  std::unique_ptr<KR_GR_LabelShape> l_pcShape(
      new KR_GR_LabelShape(wxEmptyString, p_nWidth, p_nHeight));
  RegisterShape(l_pcShape.get());
  m_pcPrimitive = l_pcShape.release();
}

KR_GR_LabelAttribute::~KR_GR_LabelAttribute() { DestroyShape(m_pcPrimitive); }

bool KR_GR_LabelAttribute::Update(bool) {
  if (!m_pcPrimitive) return false;
  KR_GR_PutText(m_pcPrimitive, FormatText());
  return true;
}

bool KR_GR_LabelAttribute::UpdateOnCanvas() {
  if (!m_pcPrimitive || !m_pcPrimitive->GetCanvas()) return true;
  wxString l_sText = FormatText();
  wxString l_sColour = ChooseColour();
  if (!l_sColour.IsEmpty()) m_pcPrimitive->SetTextColour(l_sColour, 0);
  KR_GR_PutText(m_pcPrimitive, l_sText);
  KeepMetadataLabelOnCanvas(false);
  return true;
}
