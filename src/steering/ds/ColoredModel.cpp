/*
 * Adds a colored layer to the plain model: counts and names of colored places and transitions, and
 * for each of them a pair of first and last numbers. All of it lives in named attributes held
 * through the base class, so the methods are lookups by key. The constructor must size the two
 * range lists, because the range methods all pass through SetColoredInformation or
 * GetColoredInformation, which accept only an index inside the existing list.
 */
#include <krsa/ds/ColoredModel.h>

#include <krsa/ds/attributes/AttributeScalar.h>

namespace krsa {

ColoredModel::ColoredModel(wxSocketBase* p_pcSocket, const wxString& p_sName,
                           const unsigned long long& p_nTransitionCount, const unsigned long long& p_nPlaceCount,
                           const unsigned long long& p_nColoredPlaceCount,
                           const unsigned long long& p_nColoredTransitionCount)
    : Model(p_pcSocket, p_sName, p_nTransitionCount, p_nPlaceCount) {
  // The Model constructor has already added MODEL_TYPE with the value 0, so it is changed here and
  // not added a second time.
  SetAttributeValue(wxT("MODEL_TYPE"), 1u);
  AddAttribute(wxT("COLORED_PLACE_COUNT"), new AttributeUlong(wxT("COLORED_PLACE_COUNT"), p_nColoredPlaceCount));
  AddAttribute(wxT("COLORED_TRANSITION_COUNT"),
               new AttributeUlong(wxT("COLORED_TRANSITION_COUNT"), p_nColoredTransitionCount));
  AddAttribute(wxT("COLORED_PLACE_NAMES"), new AttributeVectorString(wxT("COLORED_PLACE_NAMES")));
  AddAttribute(wxT("COLORED_TRANSITION_NAMES"), new AttributeVectorString(wxT("COLORED_TRANSITION_NAMES")));
  AttributeVectorULong2ULong* l_pcPlaceRanges = new AttributeVectorULong2ULong(wxT("COLORED_PLACE_INFO"));
  AddAttribute(wxT("COLORED_PLACE_INFO"), l_pcPlaceRanges);
  // One entry per colored place has to exist before a range can be set, since the setters never
  // grow the list. With a count of 3, the indexes 0 to 2 are accepted and 3 is refused.
  l_pcPlaceRanges->assign(static_cast<unsigned int>(p_nColoredPlaceCount));
  AttributeVectorULong2ULong* l_pcTransitionRanges =
      new AttributeVectorULong2ULong(wxT("COLORED_TRANSITION_INFO"));
  AddAttribute(wxT("COLORED_TRANSITION_INFO"), l_pcTransitionRanges);
  l_pcTransitionRanges->assign(static_cast<unsigned int>(p_nColoredTransitionCount));
}

ColoredModel::~ColoredModel() = default;

bool ColoredModel::SetColoredInformation(const wxString& p_sKey, const unsigned long long& p_nIndex,
                                         const unsigned long long& p_nFirst, const unsigned long long& p_nLast) {
  // The cast yields null for a null attribute as well as for one of another class, so a wrong key
  // ends in false and nothing is written.
  AttributeVectorULong2ULong* l_pcRanges = dynamic_cast<AttributeVectorULong2ULong*>(GetAttribute(p_sKey));
  if (l_pcRanges == nullptr || p_nIndex >= l_pcRanges->GetValue().size()) return false;
  l_pcRanges->SetElementValue(p_nIndex, p_nFirst, p_nLast);
  return true;
}

// When this returns false, both output arguments still hold what the caller put in them.
bool ColoredModel::GetColoredInformation(const wxString& p_sKey, const unsigned long long& p_nIndex,
                                         unsigned long long& p_nFirst, unsigned long long& p_nLast) {
  AttributeVectorULong2ULong* l_pcRanges = dynamic_cast<AttributeVectorULong2ULong*>(GetAttribute(p_sKey));
  if (l_pcRanges == nullptr || p_nIndex >= l_pcRanges->GetValue().size()) return false;
  l_pcRanges->GetElementValue(p_nIndex, p_nFirst, p_nLast);
  return true;
}

// Changes the number alone. The range list keeps its length, and the index checks go by that
// length, not by this count.
void ColoredModel::SetColoredPlaceCount(const unsigned long long& p_nCount) {
  SetAttributeValue(wxT("COLORED_PLACE_COUNT"), p_nCount);
}

unsigned long long ColoredModel::GetColoredPlaceCount() {
  return GetAttributeValueULong(wxT("COLORED_PLACE_COUNT"));
}

void ColoredModel::SetColoredTransitionCount(const unsigned long long& p_nCount) {
  SetAttributeValue(wxT("COLORED_TRANSITION_COUNT"), p_nCount);
}

unsigned long long ColoredModel::GetColoredTransitionCount() {
  return GetAttributeValueULong(wxT("COLORED_TRANSITION_COUNT"));
}

void ColoredModel::SetColoredPlaceNames(std::vector<wxString> p_asNames) {
  SetAttributeValue(wxT("COLORED_PLACE_NAMES"), p_asNames);
}

void ColoredModel::SetColoredTransitionNames(std::vector<wxString> p_asNames) {
  SetAttributeValue(wxT("COLORED_TRANSITION_NAMES"), p_asNames);
}

void ColoredModel::SetColorPlaceRange(const unsigned long long& p_nIndex, const unsigned long long& p_nFirst,
                                      const unsigned long long& p_nLast) {
  SetColoredInformation(wxT("COLORED_PLACE_INFO"), p_nIndex, p_nFirst, p_nLast);
}

// The success flag is dropped here, so a caller that may pass an index outside the list should
// preset both outputs to recognize that case.
void ColoredModel::GetColorPlaceRange(const unsigned long long& p_nIndex, unsigned long long& p_nFirst,
                                      unsigned long long& p_nLast) {
  GetColoredInformation(wxT("COLORED_PLACE_INFO"), p_nIndex, p_nFirst, p_nLast);
}

void ColoredModel::SetColorTransitionRange(const unsigned long long& p_nIndex, const unsigned long long& p_nFirst,
                                           const unsigned long long& p_nLast) {
  SetColoredInformation(wxT("COLORED_TRANSITION_INFO"), p_nIndex, p_nFirst, p_nLast);
}

void ColoredModel::GetColorTransitionRange(const unsigned long long& p_nIndex, unsigned long long& p_nFirst,
                                           unsigned long long& p_nLast) {
  GetColoredInformation(wxT("COLORED_TRANSITION_INFO"), p_nIndex, p_nFirst, p_nLast);
}

}  // namespace krsa
