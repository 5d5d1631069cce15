/*
 * Produces the text and the colour of labels that show an attribute's value. FormatText fetches
 * the value, cuts it if long, sets the shape's visibility and only then applies the label's
 * format. The names taken from the attribute in the constructor are what ChooseColour later
 * decides by. The hidden variant keeps the formatting but switches the shape off each time.
 */
#include "kr_gr/attributes/KR_GR_TextAttribute.h"

#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_NameAttribute.h"

KR_GR_TextAttribute::KR_GR_TextAttribute(KR_DS_Attribute* p_pcAttribute,
                                         const wxString& p_sFormat, double p_nWidth,
                                         double p_nHeight)
    : KR_GR_LabelAttribute(p_pcAttribute, p_sFormat, p_nWidth, p_nHeight) {
  m_cNames.Take(p_pcAttribute);
}

namespace {

// The value as the label shows it, long ones cut. A name is cut from the text it stores, not
// from a copy of all of it: a name read from a file may be megabytes long.
wxString ShownValue(KR_DS_Attribute* p_pcAttribute) {
  // The numbers belong together: 196 characters plus the four of " ..." make 200. Change the
  // ending and the second number has to follow.
  if (auto* l_pcName = dynamic_cast<KR_DS_NameAttribute*>(p_pcAttribute))
    return KR_GR_CutText(l_pcName->GetStoredValue(), 200, 196, wxT(" ..."));
  return KR_GR_CutText(p_pcAttribute->GetValueString(), 200, 196, wxT(" ..."));
}

}  // namespace

wxString KR_GR_TextAttribute::FormatText() {
  KR_DS_Attribute* l_pcAttribute = GetAttribute();
  if (!l_pcAttribute) return wxEmptyString;
  wxString l_sValue = ShownValue(l_pcAttribute);
  KR_GR_ShowShape(m_pcPrimitive, GetShow() && !l_sValue.IsEmpty());
  // Leaving here keeps any fixed text of the format from standing alone without a value.
  if (l_sValue.IsEmpty()) return wxEmptyString;
  return KR_GR_ApplyFormat(m_sFormat, l_sValue);
}

wxString KR_GR_TextAttribute::ChooseColour() {
  wxString l_sColour;
  // Only a "Colorset" label in a coloured net class asks for a colour set colour; an empty answer
  // falls back to the label's own text colour, as for all other labels.
  if (m_cNames.IsColoredNetclass() && m_cNames.Attribute() == wxT("Colorset"))
    l_sColour = KR_GR_LabelColours::ColorSet(
        m_cNames.Netclass(),
        m_cNames.IsColoredContinuous() ? wxString(wxT("Continuous Place")) : m_cNames.ElementClass());
  if (l_sColour.IsEmpty()) l_sColour = GetTextColour();
  return l_sColour;
}

bool KR_GR_TextAttribute::Update(bool) { return UpdateOnCanvas(); }

KR_Graphic* KR_GR_TextAttribute::Clone(KR_Data* p_pcParent) {
  return CloneAs<KR_GR_TextAttribute>(p_pcParent);
}

wxString KR_GR_HiddenTextAttribute::FormatText() {
  KR_DS_Attribute* l_pcAttribute = GetAttribute();
  if (!l_pcAttribute) return wxEmptyString;
  // Hides the shape whatever GetShow says; the returned text is built from the uncut value.
  KR_GR_ShowShape(m_pcPrimitive, false);
  return KR_GR_ApplyFormat(m_sFormat, l_pcAttribute->GetValueString());
}

KR_Graphic* KR_GR_HiddenTextAttribute::Clone(KR_Data* p_pcParent) {
  return CloneAs<KR_GR_HiddenTextAttribute>(p_pcParent);
}
