/*
 * Cuts a guard into conjuncts and uses them to drop candidate bindings early, before all variables
 * have values. Control runs from ParseGuard to InitializeParsing and then to EvaluateGuard, which
 * may be called again as the table gains columns, since conjuncts with unbound variables are kept
 * for later. The parsed conjuncts and the evaluation share one registry, where the values of a row
 * are set before a conjunct is evaluated.
 */
#include "kr_ds/extensions/colpn/check/KR_ColPN_ProcessGuard.h"

#include <set>

#include "kr_core/kr_defines.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_Driver.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_Parse_Context.h"

// Tracks the parenthesis depth so that only operators at depth 0 matter. "x>1&(y=2|z=3)" gives
// "x>1" and "(y=2|z=3)"; "x>1|y=2" gives nothing. An empty guard gives one empty text, which
// InitializeParsing passes over.
void KR_ColPN_ProcessGuard::ParseGuard(const wxString& p_sGuard) {
  m_vsConjunctTexts.clear();
  int l_nDepth = 0;
  wxString l_sConjunct;
  for (wxUniChar l_c : p_sGuard) {
    if (l_c == wxT('(')) ++l_nDepth;
    if (l_c == wxT(')')) --l_nDepth;
    // Under a top-level "|" a false part does not make the guard false, so no row could be dropped
    // on the strength of one part.
    if (l_nDepth == 0 && l_c == wxT('|')) {
      m_vsConjunctTexts.clear();
      return;
    }
    if (l_nDepth == 0 && l_c == wxT('&')) {
      m_vsConjunctTexts.push_back(l_sConjunct);
      l_sConjunct.clear();
    } else {
      l_sConjunct += l_c;
    }
  }
  m_vsConjunctTexts.push_back(l_sConjunct);
}

void KR_ColPN_ProcessGuard::InitializeParsing() {
  m_vConjuncts.clear();
  if (m_vsConjunctTexts.size() < 2) return;
  if (!m_cValueAssign.InitializeColorset(m_cColorSetClass, true)) return;
  // Built aside and swapped in at the end, so a conjunct that fails leaves no records rather than
  // a partial set.
  std::vector<KR_CPN_Expr_Guard_Conjunct> l_vConjuncts;
  for (const wxString& l_rsText : m_vsConjunctTexts) {
    // Every conjunct needs a context and driver of its own, because its record keeps both for
    // evaluation later.
    m_pcParseContext = make_CPN_Parse_Context();
    m_pcDriver = make_CPN_Driver(*m_pcParseContext);
    m_pcParseContext->SetColorSetClass(&m_cColorSetClass);
    m_pcParseContext->SetFunctionFlag(false);
    m_pcParseContext->SetPlaceType(KR_DS_DISCRETE_PLACE);
    m_pcParseContext->SetColorSetName(wxEmptyString);
    m_pcParseContext->SetErrorPosition(wxEmptyString);
    if (!m_pcDriver->parse_string(l_rsText)) {
      KR_CPN_LOGERROR(m_pcDriver->m_sErrorMessage + wxT(" in the expression: ") + l_rsText);
      return;
    }
    if (!m_pcParseContext->CheckExpression()) return;
    l_vConjuncts.push_back({l_rsText, m_pcParseContext->GetVariables(), m_pcParseContext, m_pcDriver});
  }
  m_vConjuncts.swap(l_vConjuncts);
}

// With conjuncts "x>1" and "y=2", a column for x only and the rows (1) and (2), the first row is
// removed, "x>1" is done and "y=2" waits for a later call.
void KR_ColPN_ProcessGuard::EvaluateGuard(const std::map<wxString, unsigned>& p_mColumns,
                                          const std::map<wxString, unsigned>&,
                                          std::vector<std::vector<wxString>>& p_rvRows,
                                          KR_CPN_ColorSetClass*) {
  std::vector<bool> l_vEvaluated(m_vConjuncts.size(), false);
  // Rejected rows are noted by index and removed at the end, which keeps the indices valid and
  // lets a failure return with rows and conjuncts unchanged.
  std::set<size_t> l_sRejected;
  for (size_t l_nConjunct = 0; l_nConjunct < m_vConjuncts.size(); ++l_nConjunct) {
    const KR_CPN_Expr_Guard_Conjunct& l_rConjunct = m_vConjuncts[l_nConjunct];
    // Stays true for a conjunct without variables, which is therefore evaluated in the first call.
    bool l_bBound = true;
    for (const KR_CPN_Var_Color& l_rVariable : l_rConjunct.m_vVariables)
      l_bBound &= p_mColumns.count(l_rVariable.m_sVariable) > 0;
    if (!l_bBound) continue;
    l_vEvaluated[l_nConjunct] = true;
    for (size_t l_nRow = 0; l_nRow < p_rvRows.size(); ++l_nRow) {
      for (const auto& l_rColumn : p_mColumns) {
        // All columns of the row are set, not just those this conjunct uses. A row too short for a
        // column abandons the whole call.
        if (l_rColumn.second >= p_rvRows[l_nRow].size() ||
            !m_cColorSetClass.SetVariableValue(l_rColumn.first, p_rvRows[l_nRow][l_rColumn.second]))
          return;
      }
      std::vector<KR_CPN_EvaluatedSingleValue> l_vValues;
      if (!l_rConjunct.m_pcParseContext->EvaluateExpression(l_vValues)) return;
      if (l_vValues.empty() || l_vValues.front().m_ColorValue != wxT("true")) l_sRejected.insert(l_nRow);
    }
  }
  std::vector<KR_CPN_Expr_Guard_Conjunct> l_vLeft;
  for (size_t l_n = 0; l_n < m_vConjuncts.size(); ++l_n)
    if (!l_vEvaluated[l_n]) l_vLeft.push_back(m_vConjuncts[l_n]);
  m_vConjuncts.swap(l_vLeft);
  std::vector<std::vector<wxString>> l_vKept;
  for (size_t l_nRow = 0; l_nRow < p_rvRows.size(); ++l_nRow)
    if (!l_sRejected.count(l_nRow)) l_vKept.push_back(p_rvRows[l_nRow]);
  p_rvRows.swap(l_vKept);
}
