/*
 * Resolves declared names and writes bindings into records reached through links that may be null.
 * Binding one colour text finds the record, then its colour set, and converts the text last, so a
 * step that fails leaves the stored value as it was. For a union the kind is chosen anew with each
 * colour. Argument lists are split at top-level commas and matched to parameters by position:
 * CheckParaTypeMatch keeps the argument texts, which the posting of guard constraints reads, while
 * SetParameterValues stores converted values.
 */
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorSetClass.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"

namespace {

const wxString CAPTION_BINDING = wxT("Variables binding checking");

// Only the text "false" is false; "False", "0" and "" are true.
bool ToBool(const wxString& p_sText) { return p_sText != wxT("false"); }

// Stores a text into the value members of a record of the given kind; false (value unchanged)
// for an int kind and a text that is no 32-bit number.
template <class RECORD>
bool StoreByKind(RECORD& p_rcRecord, KR_CPN_DATATYPE p_eKind, const wxString& p_sText) {
  // Just the member that belongs to the kind is written; the other two keep older values, so
  // readers must go by m_DataType.
  if (p_eKind == CPN_BOOLEAN) {
    p_rcRecord.m_bBoolValue = ToBool(p_sText);
  } else if (p_eKind == CPN_INTEGER) {
    int32_t l_nValue = 0;
    if (!KR_CPN_ToInt32(p_sText, &l_nValue)) return false;
    p_rcRecord.m_nIntValue = l_nValue;
  } else {
    // Enumerations, products, strings and even CPN_NULL all end here as plain text.
    p_rcRecord.m_sStringValue = p_sText;
  }
  return true;
}

// The kind under which a colour of a union set is stored: bool and int as themselves, any
// other kind (and a colour no member holds) as text.
KR_CPN_DATATYPE UnionStoreKind(KR_CPN_ColorSet* p_pcSet, const wxString& p_sColor) {
  const KR_CPN_DATATYPE l_eKind = p_pcSet->GetUnionDataType(p_sColor);
  return l_eKind == CPN_BOOLEAN || l_eKind == CPN_INTEGER ? l_eKind : CPN_STRING;
}

}  // namespace

bool KR_CPN_ToInt32(const wxString& p_sText, int32_t* p_pnValue) {
  const std::string l_sText = p_sText.utf8_string();
  // Both tests must precede strtoll: it skips leading blanks, so " 5" would pass, and for "" it
  // stops at the terminator with 0, which would look like a whole number.
  if (l_sText.empty() || isspace(static_cast<unsigned char>(l_sText[0]))) return false;
  // strtoll sets errno on overflow but does not clear it on success, so an older error would
  // otherwise reject a good number.
  errno = 0;
  char* l_pchEnd = nullptr;
  const long long l_nValue = std::strtoll(l_sText.c_str(), &l_pchEnd, 10);
  // "12a" fails because parsing stops at 'a'; "2147483648" parses as a long long but lies one
  // above INT32_MAX.
  if (errno != 0 || *l_pchEnd != '\0' || l_nValue < INT32_MIN || l_nValue > INT32_MAX) return false;
  *p_pnValue = static_cast<int32_t>(l_nValue);
  return true;
}

KR_CPN_ColorSetClass::KR_CPN_ColorSetClass() {
  // SetNeighbor12DFuncValue overwrites existing entries and adds none, so both keys have to be
  // created here.
  m_mNeighbor12DFunc[wxT("Neighbor1D")] = 0;
  m_mNeighbor12DFunc[wxT("Neighbor2D")] = 0;
}

KR_CPN_ColorSet* KR_CPN_ColorSetClass::FindColorSet(const wxString& p_sName) const {
  if (m_pvColorSets)
    for (KR_CPN_ColorSet* l_pcSet : *m_pvColorSets)
      if (l_pcSet && l_pcSet->m_sName == p_sName) return l_pcSet;
  return nullptr;
}

KR_CPN_ColorSet* KR_CPN_ColorSetClass::LookupColorSet(const wxString& p_sName) {
  if (KR_CPN_ColorSet* l_pcSet = FindColorSet(p_sName)) return l_pcSet;
  KR_CPN_LOGERROR(wxT("\n") + p_sName + wxT(": Colorset is not found"));
  return nullptr;
}

bool KR_CPN_ColorSetClass::SetVariableValue(const wxString& p_sName, unsigned p_nValue) {
  auto l_it = m_pmVariables ? m_pmVariables->find(p_sName) : KR_CPN_VariableMap::iterator();
  // The null test has to stand first: without a map the iterator is merely default-constructed and
  // must not be compared.
  if (!m_pmVariables || l_it == m_pmVariables->end()) {
    KR_CPN_LOGERROR(wxT("\n Variable not found: Variables binding checking"));
    return false;
  }
  // The value is reinterpreted as signed, so 4294967295 is stored as -1.
  l_it->second.m_nIntValue = static_cast<int32_t>(p_nValue);
  l_it->second.m_DataType = CPN_INTEGER;
  return true;
}

bool KR_CPN_ColorSetClass::SetVariableValue(const wxString& p_sName, const wxString& p_sColor) {
  auto l_it = m_pmVariables ? m_pmVariables->find(p_sName) : KR_CPN_VariableMap::iterator();
  if (!m_pmVariables || l_it == m_pmVariables->end()) {
    KR_CPN_ERROR(wxT("Variable not found"), CAPTION_BINDING);
    return false;
  }
  KR_CPN_Variable_Constant& l_rcVariable = l_it->second;
  KR_CPN_ColorSet* l_pcSet = LookupColorSet(l_rcVariable.m_sColorSet);
  if (!l_pcSet) return false;
  const bool l_bUnion = l_pcSet->m_DataType == CPN_UNION;
  // Outside unions the variable's own m_DataType steers the conversion, not the kind of the set
  // just looked up.
  const KR_CPN_DATATYPE l_eKind =
      l_bUnion ? UnionStoreKind(l_pcSet, p_sColor) : l_rcVariable.m_DataType;
  if (!StoreByKind(l_rcVariable, l_eKind, p_sColor)) {
    KR_CPN_ERROR(wxT("Color error"), CAPTION_BINDING);
    return false;
  }
  // The kind changes after the value has been stored, so a refused text leaves value and kind in
  // agreement.
  if (l_bUnion) l_rcVariable.m_DataType = l_eKind;
  return true;
}

void KR_CPN_ColorSetClass::SetFunctionVariableValue(const wxString& p_sFunction,
                                                    const wxString& p_sParameter,
                                                    const wxString& p_sColor) {
  if (!m_pmFunctions) return;
  auto l_itFunction = m_pmFunctions->find(p_sFunction);
  if (l_itFunction == m_pmFunctions->end()) return;
  auto l_itParameter = l_itFunction->second.m_mParameter.find(p_sParameter);
  if (l_itParameter == l_itFunction->second.m_mParameter.end()) return;
  KR_CPN_Parameter& l_rcParameter = l_itParameter->second;
  KR_CPN_ColorSet* l_pcSet = LookupColorSet(l_rcParameter.m_sColorSet);
  if (!l_pcSet) return;
  if (l_pcSet->m_DataType == CPN_UNION) {
    const KR_CPN_DATATYPE l_eKind = UnionStoreKind(l_pcSet, p_sColor);
    // Here too the kind follows a successful store; a text that does not convert is dropped
    // without a report.
    if (StoreByKind(l_rcParameter, l_eKind, p_sColor)) l_rcParameter.m_DataType = l_eKind;
  } else {
    StoreByKind(l_rcParameter, l_rcParameter.m_DataType, p_sColor);
  }
}

void KR_CPN_ColorSetClass::SetParameterValues(const wxString& p_sFunction,
                                              const wxString& p_sValues) {
  if (!m_pmFunctions) return;
  auto l_itFunction = m_pmFunctions->find(p_sFunction);
  if (l_itFunction == m_pmFunctions->end()) return;
  // "(a,1),3" gives the two values "(a,1)" and "3". An empty text still gives one empty part,
  // which the parameter at position 0 receives: a text parameter becomes "", an int one keeps its
  // value.
  const std::vector<wxString> l_vValues = KR_CPN_ColorSet::SplitTopLevel(p_sValues);
  for (auto& l_rcEntry : l_itFunction->second.m_mParameter) {
    KR_CPN_Parameter& l_rcParameter = l_rcEntry.second;
    if (l_rcParameter.m_nPosition < 0 ||
        static_cast<size_t>(l_rcParameter.m_nPosition) >= l_vValues.size())
      continue;
    StoreByKind(l_rcParameter, l_rcParameter.m_DataType, l_vValues[l_rcParameter.m_nPosition]);
  }
}

bool KR_CPN_ColorSetClass::CheckParaTypeMatch(const wxString& p_sFunction,
                                              const wxString& p_sArguments,
                                              const wxString& p_sTypes) {
  if (!m_pmFunctions) return false;
  auto l_itFunction = m_pmFunctions->find(p_sFunction);
  if (l_itFunction == m_pmFunctions->end()) return false;
  const std::vector<wxString> l_vArguments = KR_CPN_ColorSet::SplitTopLevel(p_sArguments);
  const std::vector<wxString> l_vTypes = KR_CPN_ColorSet::SplitTopLevel(p_sTypes);
  const wxString l_sError =
      wxT("Parameters of user defined function error. Error position: ") + p_sFunction;
  // The map runs in order of parameter names, so m_nPosition, not the loop order, links a
  // parameter to its argument. Surplus arguments are not looked at, and a function without
  // parameters accepts any call.
  for (auto& l_rcEntry : l_itFunction->second.m_mParameter) {
    KR_CPN_Parameter& l_rcParameter = l_rcEntry.second;
    const int32_t l_nPosition = l_rcParameter.m_nPosition;
    if (l_nPosition < 0 || static_cast<size_t>(l_nPosition) >= l_vArguments.size() ||
        static_cast<size_t>(l_nPosition) >= l_vTypes.size()) {
      KR_CPN_LOGERROR(l_sError);
      return false;
    }
    // The text is kept before the type is tested, so after a misfit this parameter and those
    // visited earlier already hold the new call's arguments.
    l_rcParameter.m_sArgument = l_vArguments[l_nPosition];
    const wxString& l_rsType = l_vTypes[l_nPosition];
    bool l_bFits = false;
    // A '#' type compares set names, not kinds: "#C" fails for a parameter over D even when both
    // sets are int. Without '#', an int parameter accepts "1", the code of CPN_INTEGER.
    if (l_rsType.Contains(wxT("#"))) {
      l_bFits = l_rsType.AfterFirst(wxT('#')) == l_rcParameter.m_sColorSet;
    } else if (l_rsType ==
               wxString::Format(wxT("%d"), static_cast<int>(l_rcParameter.m_DataType))) {
      l_bFits = true;
    } else {
      // An unknown set name is logged by the lookup and then again as a parameter error below.
      KR_CPN_ColorSet* l_pcSet = LookupColorSet(l_rsType);
      l_bFits = l_pcSet && l_pcSet->m_DataType == l_rcParameter.m_DataType;
    }
    if (!l_bFits) {
      KR_CPN_LOGERROR(l_sError);
      return false;
    }
  }
  return true;
}

bool KR_CPN_ColorSetClass::SetNeighbor12DFuncValue(int32_t p_nValue) {
  for (auto& l_rcEntry : m_mNeighbor12DFunc) l_rcEntry.second = p_nValue;
  return true;
}
