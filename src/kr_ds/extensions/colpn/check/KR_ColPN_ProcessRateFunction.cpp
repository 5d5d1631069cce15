/*
 * Turns the bracketed colour expressions of a rate function into numbered placeholders and later
 * puts place names or values in their stead. ProceedRateFunction does the first half, filling a
 * map from placeholder to expression, place and colour set. ReplaceRateFunction does the second
 * half from that map and the same text, and needs the colour values of the parts to be filled in
 * between.
 */
#include "kr_ds/extensions/colpn/check/KR_ColPN_ProcessRateFunction.h"

#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/extensions/colpn/binding/KR_CPN_ColorProcessing.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorSetClass.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"
#include "kr_ds/formulas/KR_DS_FormulaNames.h"

namespace {

using kr_formula::NameOf;

// A colour as a fragment of a place name: parentheses and commas become "_".
wxString NameFragment(wxString p_sColor) {
  // "(1,2)" becomes "_1_2_".
  p_sColor.Replace(wxT("("), wxT("_"));
  p_sColor.Replace(wxT(")"), wxT("_"));
  p_sColor.Replace(wxT(","), wxT("_"));
  return p_sColor;
}

}  // namespace

// Compares only whether each kind of bracket occurs, not how many there are or in which order. A
// text without brackets passes.
bool KR_ColPN_ProcessRateFunction::CheckColoredRateFunction(const wxString& p_sText,
                                                            KR_DS_Node* p_pcTransition) {
  const bool l_bOpen = p_sText.find(wxT('[')) != wxString::npos;
  const bool l_bClose = p_sText.find(wxT(']')) != wxString::npos;
  if (l_bOpen == l_bClose) return true;
  KR_CPN_LOGERROR(wxT("[ ] mismatch in the rate function: ") + p_sText + wxT(" in transition: ") +
                  NameOf(p_pcTransition));
  return false;
}

// "k*P[x]*Q[y]" becomes "k*P?0?*Q?1?", with "x" stored under "?0?" and "y" under "?1?". The map
// given is replaced, not added to.
bool KR_ColPN_ProcessRateFunction::TransformRateFunction(wxString& p_sText,
                                                         KR_ColPN_RateFunctionMap& p_rmParts) {
  KR_ColPN_RateFunctionMap l_mParts;
  unsigned l_nCount = 0;
  // The search starts from the front each time because the text has just been rewritten; each
  // round removes a "[", so the loop ends.
  for (size_t l_nOpen = p_sText.find(wxT('[')); l_nOpen != wxString::npos;
       l_nOpen = p_sText.find(wxT('['))) {
    const size_t l_nClose = p_sText.find(wxT(']'), l_nOpen + 1);
    const wxString l_sPlaceholder = wxString::Format(wxT("?%u?"), l_nCount++);
    KR_ColPN_RateFunction l_cPart;
    // Without a closing bracket the rest of the text is the expression, and the text ends with the
    // placeholder.
    l_cPart.m_sColorExpression = l_nClose == wxString::npos
                                     ? p_sText.Mid(l_nOpen + 1)
                                     : p_sText.Mid(l_nOpen + 1, l_nClose - l_nOpen - 1);
    l_mParts[l_sPlaceholder] = l_cPart;
    p_sText = p_sText.Left(l_nOpen) + l_sPlaceholder +
              (l_nClose == wxString::npos ? wxString() : p_sText.Mid(l_nClose + 1));
  }
  p_rmParts.swap(l_mParts);
  return true;
}

bool KR_ColPN_ProcessRateFunction::GetColoredPlaces(const wxString& p_sText, KR_DS_Node*,
                                                    KR_ColPN_RateFunctionMap& p_rmParts,
                                                    std::map<wxString, wxString>& p_rmPlaceColorSets) {
  for (auto& l_rPart : p_rmParts) {
    // The place is the word that stands right before the placeholder.
    const size_t l_nAt = p_sText.find(l_rPart.first);
    // Walks back from the placeholder over word characters: in "k*P?0?" it stops after "*",
    // leaving "P".
    size_t l_nStart = l_nAt;
    while (l_nAt != wxString::npos && l_nStart > 0 && KR_CPN_Text::IsWordChar(p_sText[l_nStart - 1]))
      --l_nStart;
    // With no word in front, only an expression with "val(" is accepted, as it stands for a value
    // and needs no place. Its place and colour set names stay empty.
    if (l_nAt == wxString::npos || l_nStart == l_nAt) {
      if (l_rPart.second.m_sColorExpression.find(wxT("val(")) == wxString::npos) return false;
      continue;
    }
    l_rPart.second.m_sPlaceName = p_sText.Mid(l_nStart, l_nAt - l_nStart);
    // A place missing from the map is entered there with an empty colour set name.
    l_rPart.second.m_sColorSetName = p_rmPlaceColorSets[l_rPart.second.m_sPlaceName];
  }
  return true;
}

bool KR_ColPN_ProcessRateFunction::ProceedRateFunction(wxString& p_sText, KR_DS_Node* p_pcTransition,
                                                       KR_ColPN_RateFunctionMap& p_rmParts,
                                                       std::map<wxString, wxString>& p_rmPlaceColorSets) {
  TransformRateFunction(p_sText, p_rmParts);
  // No "?" means that there were no brackets, so there are no places to find.
  if (p_sText.find(wxT('?')) == wxString::npos) return true;
  return GetColoredPlaces(p_sText, p_pcTransition, p_rmParts, p_rmPlaceColorSets);
}

// For "P?0?" with the value "(1,2)" the result is "P__1_2_"; a "val(" part with the value 3 turns
// "?0?" into just "3". With "all()" and the colours 1 and 2, "P?0?" becomes "(P_1+P_2)".
bool KR_ColPN_ProcessRateFunction::ReplaceRateFunction(wxString& p_sText,
                                                       const KR_ColPN_RateFunctionMap& p_rmParts,
                                                       KR_CPN_ColorSetClass* p_pcRegistry, bool) {
  for (const auto& l_rPart : p_rmParts) {
    const KR_ColPN_RateFunction& l_rcPart = l_rPart.second;
    if (l_rcPart.m_sColorExpression != wxT("all()")) {
      const wxString l_sValue = NameFragment(l_rcPart.m_sColorValue);
      const bool l_bValue = l_rcPart.m_sColorExpression.find(wxT("val(")) != wxString::npos;
      p_sText.Replace(l_rPart.first, l_bValue ? l_sValue : wxT("_") + l_sValue);
      continue;
    }
    KR_CPN_ColorSet* l_pcSet = p_pcRegistry ? p_pcRegistry->LookupColorSet(l_rcPart.m_sColorSetName) : nullptr;
    // Parts handled before this one are already replaced in the text when this returns false.
    if (!l_pcSet) return false;
    wxString l_sSum = wxT("(");
    for (size_t l_n = 0; l_n < l_pcSet->m_vColors.size(); ++l_n)
      l_sSum << (l_n ? wxT("+") : wxT("")) << l_rcPart.m_sPlaceName << wxT("_")
             << NameFragment(l_pcSet->m_vColors[l_n]);
    l_sSum << wxT(")");
    // The place name is replaced along with the placeholder, since every term of the sum already
    // carries it.
    p_sText.Replace(l_rcPart.m_sPlaceName + l_rPart.first, l_sSum);
  }
  return true;
}
