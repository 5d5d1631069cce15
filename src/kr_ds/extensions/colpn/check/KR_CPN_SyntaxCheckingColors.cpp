// The colours of one colour cell of a marking table: constants replaced, predicates and calls
// of colour functions solved, all() and all(component), and explicit colours, lists and ranges
// read by the kind of the colour set; cached per colour set and cell.
#include <algorithm>

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/extensions/colpn/binding/KR_CPN_ColorProcessing.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_Driver.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ParseNode.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_Parse_Context.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"
#include "kr_ds/extensions/colpn/check/KR_CPN_SyntaxChecking.h"

namespace {

const wxString PREDICATE_CHARACTERS = wxT("><=&|!");
const wxString CONSTANT_DELIMITERS = wxT("()+*/^=<>!%&|,-");

bool HasAny(const wxString& p_sText, const wxString& p_sCharacters) {
  return p_sText.find_first_of(p_sCharacters) != wxString::npos;
}

}  // namespace

bool KR_CPN_SyntaxChecking::IsAllCall(const wxString& p_sText) {
  const wxString l_sText = KR_CPN_Text::Stripped(p_sText);
  for (size_t l_nAt = l_sText.find(wxT("all(")); l_nAt != wxString::npos;
       l_nAt = l_sText.find(wxT("all("), l_nAt + 1))
    if (l_nAt == 0 || !KR_CPN_Text::IsWordChar(l_sText[l_nAt - 1])) return true;
  return false;
}

bool KR_CPN_SyntaxChecking::ComputeInitialMarkingStep2(const wxString& p_sText, KR_CPN_ColorSet& p_rcColorSet,
                                                       std::vector<wxString>& p_rvColors) {
  std::shared_ptr<const std::vector<wxString>> l_pvColors = CellColors(p_sText, p_rcColorSet);
  if (!l_pvColors) return false;
  p_rvColors = *l_pvColors;
  return true;
}

std::shared_ptr<const std::vector<wxString>> KR_CPN_SyntaxChecking::CellColors(const wxString& p_sText,
                                                                              KR_CPN_ColorSet& p_rcColorSet,
                                                                              bool p_bColors) {
  const wxString l_sKey = p_rcColorSet.m_sName + wxT(":") + p_sText;
  auto l_it = m_mMarkingColors.find(l_sKey);
  if (l_it != m_mMarkingColors.end()) return l_it->second;
  ++m_nCellEvaluations;
  const wxString l_sText = SubstituteConstants(p_sText);
  // all() of a set of the registry is that set's own list, not a copy of it.
  if (KR_CPN_Text::Stripped(l_sText) == wxT("all()") && !IsDefFunction(l_sText) && m_cColorSetClass.m_pvColorSets &&
      std::find(m_cColorSetClass.m_pvColorSets->begin(), m_cColorSetClass.m_pvColorSets->end(), &p_rcColorSet) !=
          m_cColorSetClass.m_pvColorSets->end()) {
    if (!p_bColors) return std::make_shared<const std::vector<wxString>>();
    std::shared_ptr<const std::vector<wxString>> l_pvAll(std::shared_ptr<void>(), &p_rcColorSet.m_vColors.Texts());
    return m_mMarkingColors[l_sKey] = l_pvAll;
  }
  auto l_pvColors = std::make_shared<std::vector<wxString>>();
  bool l_bDone = false;
  // A cell is a call of a colour function only where a declared name stands as a word before
  // "(": with a function f declared, the colour false stays a colour.
  if (HasAny(l_sText, PREDICATE_CHARACTERS) || IsDefFunction(l_sText))
    l_bDone = ComputeSinglePredicate(l_sText, p_rcColorSet, *l_pvColors);
  else if (IsAllCall(l_sText))
    l_bDone = ComputeAllFunction(l_sText, p_rcColorSet, *l_pvColors);
  else
    l_bDone = ComputeOtherCase(l_sText, wxString(), p_rcColorSet, *l_pvColors);
  if (!l_bDone) return nullptr;
  // A check leaves predicates unsolved: what it found is no list of colours to keep.
  if (!m_bCheckOnly) m_mMarkingColors[l_sKey] = l_pvColors;
  return l_pvColors;
}

bool KR_CPN_SyntaxChecking::IsMultisetCell(const wxString& p_sText) {
  return p_sText.Contains(wxT("++")) || p_sText.Contains(wxT("--")) || p_sText.Contains(wxT("`"));
}

bool KR_CPN_SyntaxChecking::CellMultiset(const wxString& p_sText, KR_CPN_ColorSet& p_rcColorSet,
                                         const wxString& p_sNodeClass,
                                         std::vector<std::pair<wxString, KR_CPN_TokenNum>>& p_rvCounts) {
  std::shared_ptr<KR_CPN_Parse_Context> l_pcContext = make_CPN_Parse_Context();
  std::shared_ptr<KR_CPN::KR_CPN_Driver> l_pcDriver = make_CPN_Driver(*l_pcContext);
  l_pcContext->SetErrorPosition(m_sErrorPosition);
  l_pcContext->SetColorSetClass(&m_cColorSetClass);
  l_pcContext->SetFunctionFlag(false);
  l_pcContext->SetColorSetName(p_rcColorSet.m_sName);
  l_pcContext->SetPlaceType(p_sNodeClass);
  if (!l_pcDriver->parse_string(p_sText)) {
    KR_CPN_LOGERROR(l_pcDriver->m_sErrorMessage + wxT(" : ") + m_sErrorPosition);
    return false;
  }
  if (!l_pcContext->CheckExpression()) return false;
  // A marking is one multiset: nothing in it is bound.
  const std::vector<KR_CPN_Var_Color> l_vVariables = l_pcContext->GetVariables();
  if (!l_vVariables.empty()) {
    KR_CPN_LOGERROR(wxT("A marking names no variable: ") + l_vVariables.front().m_sVariable + wxT(" | ") +
                    m_sErrorPosition);
    return false;
  }
  if (m_bCheckOnly) return true;
  std::vector<KR_CPN_EvaluatedSingleValue> l_vValues;
  if (!l_pcContext->EvaluateExpression(l_vValues)) return false;
  if (l_pcContext->First() && l_pcContext->First()->TookMoreThanThere())
    KR_LOGWARNING_(wxT("the marking ") + p_sText + wxT(" of place ") + m_sErrorPosition.AfterLast(wxT('|')).Trim(false) +
                   wxT(" takes more tokens of a colour than it has: that difference leaves none of the colour"));
  const bool l_bContinuous = p_sNodeClass == KR_DS_CONTINUOUS_PLACE;
  for (const KR_CPN_EvaluatedSingleValue& l_rValue : l_vValues) {
    if (!l_rValue.m_bPredicate) continue;
    if (!p_rcColorSet.IsColor(l_rValue.m_ColorValue)) {
      KR_CPN_LOGERROR(l_rValue.m_ColorValue + wxT(" is not a color of ") + p_rcColorSet.m_sName + wxT(" | ") +
                      m_sErrorPosition);
      m_sOutsideColor = l_rValue.m_ColorValue;
      return false;
    }
    KR_CPN_TokenNum l_cCount;
    if (l_bContinuous)
      l_cCount.m_doubleMultiplicity = l_rValue.m_DoubleMultiplicity;
    else
      l_cCount.m_intMultiplicity = l_rValue.m_Multiplicity;
    p_rvCounts.emplace_back(l_rValue.m_ColorValue, l_cCount);
  }
  return true;
}

wxString KR_CPN_SyntaxChecking::SubstituteConstants(const wxString& p_sText) {
  const KR_CPN_VariableMap* l_pmConstants = m_cColorSetClass.m_pmConstants;
  if (!l_pmConstants) return p_sText;
  wxString l_sResult;
  wxString l_sPiece;
  auto l_fPiece = [&]() -> bool {
    auto l_it = l_pmConstants->find(l_sPiece);
    if (l_it == l_pmConstants->end()) {
      l_sResult << l_sPiece;
    } else if (l_it->second.m_DataType == CPN_INTEGER) {
      l_sResult << wxString::Format(wxT("%d"), l_it->second.m_nIntValue);
    } else {
      KR_CPN_LOGERROR(wxT(": Constant type error: ") + l_sPiece + wxT(" | ") + m_sErrorPosition);
      return false;
    }
    l_sPiece.clear();
    return true;
  };
  for (wxUniChar l_c : p_sText) {
    if (CONSTANT_DELIMITERS.find(l_c) == wxString::npos) {
      l_sPiece << l_c;
      continue;
    }
    if (!l_fPiece()) return p_sText;
    l_sResult << l_c;
  }
  if (!l_fPiece()) return p_sText;
  return l_sResult;
}

bool KR_CPN_SyntaxChecking::ComputeAllFunction(const wxString& p_sText, KR_CPN_ColorSet& p_rcColorSet,
                                               std::vector<wxString>& p_rvColors) {
  const wxString l_sText = KR_CPN_Text::Stripped(p_sText);
  const wxString l_sError = wxT("The usage of all(para) function is wrong. ") + m_sErrorPosition;
  if (l_sText == wxT("all()")) {
    p_rvColors = p_rcColorSet.m_vColors;
    return true;
  }
  const size_t l_nOpen = l_sText.find(wxT("all("));
  const size_t l_nClose = l_sText.rfind(wxT(')'));
  if (l_nOpen == wxString::npos || l_nClose == wxString::npos || l_nClose < l_nOpen + 4) {
    KR_CPN_LOGERROR(l_sError);
    return false;
  }
  const wxString l_sComponent = l_sText.Mid(l_nOpen + 4, l_nClose - l_nOpen - 4);
  if (std::find(p_rcColorSet.m_vComponentNames.begin(), p_rcColorSet.m_vComponentNames.end(), l_sComponent) !=
      p_rcColorSet.m_vComponentNames.end()) {
    auto l_it = p_rcColorSet.m_mComponents.find(l_sComponent);
    KR_CPN_ColorSet* l_pcComponent = l_it != p_rcColorSet.m_mComponents.end() && l_it->second
                                         ? l_it->second
                                         : m_cColorSetClass.LookupColorSet(l_sComponent);
    if (l_pcComponent) {
      p_rvColors = l_pcComponent->m_vColors;
      return true;
    }
  }
  KR_CPN_LOGERROR(l_sError);
  return false;
}

void KR_CPN_SyntaxChecking::SeperateColors(const wxString& p_sText, std::vector<wxString>& p_rvPieces) {
  if (!HasAny(p_sText, wxT(",()"))) {
    p_rvPieces.push_back(p_sText);
    return;
  }
  int l_nDepth = 0;
  size_t l_nStart = 0;
  for (size_t l_n = 0; l_n < p_sText.length(); ++l_n) {
    const wxUniChar l_c = p_sText[l_n];
    if (l_c == wxT('(')) ++l_nDepth;
    if (l_c == wxT(')')) --l_nDepth;
    if (l_c == wxT(',') && l_nDepth == 0 && l_n + 1 < p_sText.length()) {
      p_rvPieces.push_back(p_sText.Mid(l_nStart, l_n - l_nStart));
      l_nStart = l_n + 1;
    }
  }
  p_rvPieces.push_back(p_sText.Mid(l_nStart));
}

bool KR_CPN_SyntaxChecking::ComputeOtherCase(const wxString& p_sText, const wxString& p_sDefinition,
                                             KR_CPN_ColorSet& p_rcColorSet, std::vector<wxString>& p_rvColors) {
  const wxString l_sText = KR_CPN_Text::Stripped(p_sText);
  if (l_sText.IsEmpty()) return true;
  const wxString l_sError = wxT("marking definition error ") + m_sErrorPosition;
  // A colour the set does not hold: the engines name it in their refusal.
  auto l_fOutside = [&](const wxString& p_sColor) {
    m_sOutsideColor = p_sColor;
    KR_CPN_LOGERROR(l_sError);
    return false;
  };
  KR_CPN_ColorProcessing l_cProcessing;
  l_cProcessing.SetColorSetClass(&m_cColorSetClass);
  switch (p_rcColorSet.m_DataType) {
    case CPN_DOT:
    case CPN_BOOLEAN:
      if (!p_rcColorSet.IsColor(l_sText)) return l_fOutside(l_sText);
      p_rvColors.push_back(l_sText);
      break;
    case CPN_INTEGER: {
      std::vector<uint32_t> l_vValues;
      bool l_bSuccessive = false;
      if (!l_cProcessing.ProcessingInt(p_sDefinition, l_sText, l_vValues, l_bSuccessive)) return false;
      for (uint32_t l_nValue : l_vValues) KR_CPN_ColorList::AppendDecimal(p_rvColors, l_nValue);
      break;
    }
    case CPN_STRING: {
      std::vector<wxString> l_vValues;
      if (!l_cProcessing.ProcessingString(p_sDefinition, l_sText, l_vValues)) return false;
      for (const wxString& l_rsValue : l_vValues) p_rvColors.push_back(wxT("\"") + l_rsValue + wxT("\""));
      break;
    }
    case CPN_ENUM: {
      std::vector<wxString> l_vValues;
      if (!l_cProcessing.ProcessingString(p_sDefinition, l_sText, l_vValues)) return false;
      for (const wxString& l_rsValue : l_vValues) {
        if (l_rsValue.IsEmpty() || !KR_CPN_Text::IsWordChar(l_rsValue[0])) {
          KR_CPN_LOGERROR(wxT("The color for the enum type should be an identifier.") + m_sErrorPosition);
          return false;
        }
        p_rvColors.push_back(l_rsValue);
      }
      break;
    }
    case CPN_INDEX:
      if (l_sText.find(wxT('-')) != wxString::npos) {
        wxString l_sBase;
        std::vector<uint32_t> l_vValues;
        if (!l_cProcessing.ProcessingIndex(p_sDefinition, l_sText, l_sBase, l_vValues)) return false;
        for (uint32_t l_nValue : l_vValues)
          p_rvColors.push_back(l_sBase + wxString::Format(wxT("[%u]"), l_nValue));
      } else if (l_sText.find(wxT(',')) != wxString::npos) {
        wxString l_sRest = l_sText;
        for (;;) {
          const size_t l_nComma = l_sRest.find(wxT(','));
          p_rvColors.push_back(l_sRest.Left(l_nComma));
          if (l_nComma == wxString::npos) break;
          l_sRest = l_sRest.Mid(l_nComma + 1);
        }
      } else {
        p_rvColors.push_back(l_sText);
      }
      break;
    case CPN_PRODUCT:
    case CPN_UNION:
      if (l_sText.find(wxT('-')) != wxString::npos) {
        const wxString l_sLow = l_sText.BeforeFirst(wxT('-'));
        const wxString l_sHigh = l_sText.AfterFirst(wxT('-'));
        const std::vector<wxString>& l_rvAll = p_rcColorSet.m_vColors;
        size_t l_nLow = p_rcColorSet.m_vColors.IndexOf(l_sLow);
        size_t l_nHigh = p_rcColorSet.m_vColors.IndexOf(l_sHigh);
        if (l_nLow == KR_CPN_ColorList::npos || l_nHigh == KR_CPN_ColorList::npos)
          return l_fOutside(l_nLow == KR_CPN_ColorList::npos ? l_sLow : l_sHigh);
        if (l_nHigh < l_nLow) std::swap(l_nLow, l_nHigh);
        p_rvColors.insert(p_rvColors.end(), l_rvAll.begin() + static_cast<std::ptrdiff_t>(l_nLow),
                          l_rvAll.begin() + static_cast<std::ptrdiff_t>(l_nHigh) + 1);
      } else {
        std::vector<wxString> l_vPieces;
        SeperateColors(l_sText, l_vPieces);
        for (const wxString& l_rsPiece : l_vPieces)
          if (!l_rsPiece.IsEmpty()) p_rvColors.push_back(l_rsPiece);
      }
      break;
    default:
      KR_CPN_LOGERROR(l_sError);
      return false;
  }
  for (const wxString& l_rsColor : p_rvColors)
    if (!p_rcColorSet.IsColor(l_rsColor)) return l_fOutside(l_rsColor);
  return true;
}
