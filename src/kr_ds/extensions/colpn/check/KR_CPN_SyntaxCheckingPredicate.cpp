// Predicates over a colour set: the colours whose bindings make a predicate true, found by
// constraint search where every variable ranges over successive integers and by enumeration
// otherwise; and the colours of subset colour sets.
#include "kr_ds/extensions/colpn/declarations/KR_CPN_Driver.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_Parse_Context.h"
#include "kr_ds/extensions/colpn/check/KR_CPN_SyntaxChecking.h"

namespace {

// Only the first value counts, compared as the text "true"; an empty result is taken as not true.
bool IsTrue(const std::vector<KR_CPN_EvaluatedSingleValue>& p_vValues) {
  return !p_vValues.empty() && p_vValues.front().m_ColorValue == wxT("true");
}

}  // namespace

// The registry is stored in the member first, because the parent lookup, the parse context and the
// variable bindings further down all go through m_cColorSetClass. m_sErrorPosition is set just as
// early, so that later messages can name the subset and its text.
bool KR_CPN_SyntaxChecking::GenerateSubSetColorSet(const wxString& p_sSubset, const wxString& p_sText,
                                                   const wxString& p_sParent, KR_CPN_ColorSetClass& p_rRegistry,
                                                   std::vector<wxString>& p_rvColors) {
  m_cColorSetClass = p_rRegistry;
  m_sErrorPosition = p_sText + wxT(" | ") + p_sSubset;
  KR_CPN_ColorSet* l_pcParent = m_cColorSetClass.LookupColorSet(p_sParent);
  if (!l_pcParent) {
    KR_CPN_LOGERROR(wxT(": parent colorset is not defined. ") + m_sErrorPosition);
    return false;
  }
  // With this flag still set, ComputeSinglePredicate would stop after its checks and report
  // success without adding a colour.
  m_bCheckOnly = false;
  // The choice rests on a plain text search: "x>2" holds ">" and is solved as a predicate, "x<>2"
  // likewise, while a text with none of the five marks goes to ComputeOtherCase. An empty text
  // takes that second route too.
  for (const wxChar* l_pchMark : {wxT(">"), wxT("="), wxT("<"), wxT("true"), wxT("false")})
    if (p_sText.find(l_pchMark) != wxString::npos)
      return ComputeSinglePredicate(p_sText, *l_pcParent, p_rvColors);
  return ComputeOtherCase(p_sText, p_sSubset, *l_pcParent, p_rvColors);
}

// Parses the predicate, demands a boolean result over variables that belong to the colour set,
// then collects the matching colours through CSPSolve or OrdinarySolve. The context has to be
// configured before parse_string, and CheckExpression has to succeed before the data type and the
// variables are used.
bool KR_CPN_SyntaxChecking::ComputeSinglePredicate(const wxString& p_sPredicate, KR_CPN_ColorSet& p_rcColorSet,
                                                   std::vector<wxString>& p_rvColors) {
  std::shared_ptr<KR_CPN_Parse_Context> l_pcContext = make_CPN_Parse_Context();
  std::shared_ptr<KR_CPN::KR_CPN_Driver> l_pcDriver = make_CPN_Driver(*l_pcContext);
  l_pcContext->SetErrorPosition(p_sPredicate);
  l_pcContext->SetColorSetClass(&m_cColorSetClass);
  l_pcContext->SetFunctionFlag(false);
  l_pcContext->SetColorSetName(wxString());
  l_pcContext->SetPlaceType(wxT("Place"));
  if (!l_pcDriver->parse_string(p_sPredicate)) {
    KR_CPN_LOGERROR(l_pcDriver->m_sErrorMessage + wxT(" : ") + m_sErrorPosition);
    return false;
  }
  if (!l_pcContext->CheckExpression()) return false;
  if (l_pcContext->GetHighLevelNodeDataType() != CPN_BOOLEAN) {
    KR_CPN_LOGERROR(wxT("Predicate should be a boolean expression. : ") + m_sErrorPosition);
    return false;
  }
  const std::vector<KR_CPN_Var_Color> l_vVariables = l_pcContext->GetVariables();
  for (const KR_CPN_Var_Color& l_rVariable : l_vVariables)
    if (!p_rcColorSet.IsVariableofColorSet(l_rVariable.m_sColorSet)) {
      KR_CPN_LOGERROR(l_rVariable.m_sVariable + wxT(" is not defined on the colorset: ") + m_sErrorPosition);
      return false;
    }
  // A check-only run ends here, with p_rvColors untouched.
  if (m_bCheckOnly) return true;
  // False from CSPSolve is no error at this point; it leads on to enumeration. A predicate without
  // variables skips the search, since there is nothing to range over.
  if (!l_vVariables.empty() && CSPSolve(l_pcContext, p_rcColorSet, l_vVariables, p_rvColors)) return true;
  return OrdinarySolve(l_pcContext, p_rcColorSet, l_vVariables, p_rvColors);
}

// One variable with an unknown, non-integer or non-successive colour set is enough to rule out the
// constraint search. An empty list passes, so the caller tests for that case itself.
bool KR_CPN_SyntaxChecking::IntCSSuccessiveTest(const std::vector<KR_CPN_Var_Color>& p_vVariables) {
  for (const KR_CPN_Var_Color& l_rVariable : p_vVariables) {
    KR_CPN_ColorSet* l_pcSet = m_cColorSetClass.LookupColorSet(l_rVariable.m_sColorSet);
    if (!l_pcSet || l_pcSet->m_DataType != CPN_INTEGER || !l_pcSet->m_bSuccessive) return false;
  }
  return true;
}

// Tries each combination of colours for the variables: the combination is set in the registry, the
// parsed predicate is evaluated under it, and a true result adds the colours that belong to it.
bool KR_CPN_SyntaxChecking::OrdinarySolve(const std::shared_ptr<KR_CPN_Parse_Context>& p_pcContext,
                                          KR_CPN_ColorSet& p_rcColorSet,
                                          const std::vector<KR_CPN_Var_Color>& p_vVariables,
                                          std::vector<wxString>& p_rvColors) {
  // Binding takes its variables from this member, so it is reduced to one record for this
  // predicate; records left in it would add their variables to the product.
  m_PredicateExpressions.clear();
  KR_CPN_PredicateExpression l_cRecord;
  l_cRecord.m_vVariables = p_vVariables;
  m_PredicateExpressions.push_back(l_cRecord);
  std::map<wxString, unsigned> l_mIndex;
  std::vector<std::vector<wxString>> l_vvBindings;
  if (!Binding(l_mIndex, l_vvBindings, m_cColorSetClass)) return false;
  // Without variables the predicate is a constant. If true, the whole colour set becomes the
  // result, replacing what p_rvColors held; if false, p_rvColors stays as it is.
  if (p_vVariables.empty()) {
    std::vector<KR_CPN_EvaluatedSingleValue> l_vValues;
    if (!p_pcContext->EvaluateExpression(l_vValues)) return false;
    if (IsTrue(l_vValues)) p_rvColors = p_rcColorSet.m_vColors;
    return true;
  }
  for (const std::vector<wxString>& l_rvBinding : l_vvBindings) {
    std::map<wxString, wxString> l_mBinding;
    for (const auto& l_rIndex : l_mIndex) {
      const wxString& l_rsColor = l_rvBinding[l_rIndex.second];
      // The values must be in the registry before EvaluateExpression runs, as the parse context
      // was given this same registry to work with.
      if (!m_cColorSetClass.SetVariableValue(l_rIndex.first, l_rsColor)) return false;
      auto l_it = m_cColorSetClass.m_pmVariables ? m_cColorSetClass.m_pmVariables->find(l_rIndex.first)
                                                 : KR_CPN_VariableMap::iterator();
      if (m_cColorSetClass.m_pmVariables && l_it != m_cColorSetClass.m_pmVariables->end())
        l_mBinding[l_it->second.m_sColorSet] = l_rsColor;
    }
    std::vector<KR_CPN_EvaluatedSingleValue> l_vValues;
    if (!p_pcContext->EvaluateExpression(l_vValues)) return false;
    if (!IsTrue(l_vValues)) continue;
    // The colour set is pointed at the registry that holds the current values before it is asked
    // for its colours.
    p_rcColorSet.m_pcColorSetClass = &m_cColorSetClass;
    const std::vector<wxString> l_vColors = p_rcColorSet.GetColorsForMarkingPredicat(l_mBinding);
    p_rvColors.insert(p_rvColors.end(), l_vColors.begin(), l_vColors.end());
  }
  return true;
}

// Builds the cross product of the variables' colours, one row per combination, with p_rmIndex
// giving each variable's column. For x over {1,2} and y over {a,b}, x gets column 0 and y column
// 1, and the rows are (1,a), (1,b), (2,a), (2,b).
bool KR_CPN_SyntaxChecking::Binding(std::map<wxString, unsigned>& p_rmIndex,
                                    std::vector<std::vector<wxString>>& p_rvvBindings,
                                    KR_CPN_ColorSetClass& p_rRegistry) {
  // A variable used in several records gets one column; emplace keeps the colour set met first.
  std::map<wxString, wxString> l_mVariables;
  for (const KR_CPN_PredicateExpression& l_rRecord : m_PredicateExpressions)
    for (const KR_CPN_Var_Color& l_rVariable : l_rRecord.m_vVariables)
      l_mVariables.emplace(l_rVariable.m_sVariable, l_rVariable.m_sColorSet);
  p_rmIndex.clear();
  unsigned l_nPosition = 0;
  for (const auto& l_rVariable : l_mVariables) p_rmIndex[l_rVariable.first] = l_nPosition++;
  const size_t l_nCount = l_mVariables.size();
  std::vector<std::vector<wxString>> l_vvCombinations;
  // A flag is used instead of testing for an empty product: a variable with no colours must leave
  // the product empty, not let the next variable start it afresh.
  bool l_bFirst = true;
  for (const auto& l_rVariable : l_mVariables) {
    KR_CPN_ColorSet* l_pcSet = p_rRegistry.LookupColorSet(l_rVariable.second);
    if (!l_pcSet) return false;
    const unsigned l_nAt = p_rmIndex[l_rVariable.first];
    std::vector<std::vector<wxString>> l_vvNext;
    if (l_bFirst) {
      for (const wxString& l_rsColor : l_pcSet->m_vColors) {
        // Each row gets its full width at once, so later variables only fill in their own column.
        l_vvNext.emplace_back(l_nCount);
        l_vvNext.back()[l_nAt] = l_rsColor;
      }
    } else {
      l_vvNext.reserve(l_vvCombinations.size() * l_pcSet->m_vColors.size());
      for (const std::vector<wxString>& l_rvSoFar : l_vvCombinations)
        for (const wxString& l_rsColor : l_pcSet->m_vColors) {
          l_vvNext.push_back(l_rvSoFar);
          l_vvNext.back()[l_nAt] = l_rsColor;
        }
    }
    l_vvCombinations.swap(l_vvNext);
    l_bFirst = false;
  }
  // The caller's rows are replaced only on success; after an unknown colour set they are
  // unchanged, though p_rmIndex is already rewritten.
  p_rvvBindings.swap(l_vvCombinations);
  return true;
}
